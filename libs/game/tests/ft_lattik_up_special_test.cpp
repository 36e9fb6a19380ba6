// Lattik's up special on the port fixture, from its steps: the prop spawned
// below part 0 with one fused lowering, its hooks written without a look,
// its members and state test; the entries' stores and calls; the aim at and
// past the dead zone, its tilt sign and the part's quarter turn; the end by
// the landing time's sign and NaN; the collision's frame gate, its two
// branches by the vertical velocity and the facing handed to the ledge test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_lattik_up_special {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kSetup = 0x8014DEF0, kCheck = 0x8014DFB8, kForget = 0x8014DFE4, kDestroy = 0x8014DFFC;
constexpr u32 kEnterHitlag = 0x8014E04C, kExitHitlag = 0x8014E07C, kEnter = 0x8014E0AC, kAirEnter = 0x8014E158;
constexpr u32 kAnim = 0x8014E1F8, kAirAnim = 0x8014E218, kIasa = 0x8014E290, kAirIasa = 0x8014E2B0;
constexpr u32 kPhys = 0x8014E374, kAirPhys = 0x8014E394, kColl = 0x8014E3B4, kAirColl = 0x8014E3D4;

constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC, kModelScale = 0x8007F694;
constexpr u32 kSpawn = 0x802C8038, kRemoval = 0x802C8158, kItemEnter = 0x802C81C8, kItemExit = 0x802C81E8;
constexpr u32 kIntoAir = 0x8007D60C, kFirstFrame = 0x8006EBA4, kSound = 0x80088510, kFramesLeft = 0x8006F238;
constexpr u32 kFall = 0x800CC730, kSpecialFall = 0x80096900, kFacing = 0x8007D9FC, kRotY = 0x80075AF0;
constexpr u32 kTiltPhysics = 0x80085154, kAerialColl = 0x80081D0C, kToGround = 0x8007D7FC;
constexpr u32 kLanding = 0x800D5CB0, kGroundLedge = 0x800822A4, kLedge = 0x80081298, kCatchLedge = 0x80081370;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80644000, kJoint = 0x80645000, kProp = 0x80A10000;
constexpr u32 kOther = 0x80123450;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Gives the fighter an attribute block, a part table and a facing of 1.0; the routines reach the
// first two through the pointers at 0x2D4 and 0x5E8. The attribute values themselves are set by
// the tests that need them.
struct LattikUpSpecial : ft_state_test::FighterStateFixture {
  LattikUpSpecial() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint);
    // Table entries are 16 bytes apart. Giving entry 1 another joint makes a read of the wrong
    // part show up in the joint argument.
    f.set_u32(kParts + 16, kJoint + 0x40);
    set_field(0x2C, 1.0f);
  }
  // The record offsets of the last run's stores, in order.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    // A store text starts with the address as eight hex digits, so those are parsed in base 16 and
    // made relative to the fighter. Log order is kept, which lets tests compare the order of
    // writes.
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST_F(LattikUpSpecial, SetupSpawnsBelowPartZeroWithOneFusedLowering) {
  plant(kSetup, {kJointPosition, kModelScale, kSpawn});
  // 2.5 x 0.1f is 0.25000000372...: a rounded product before the
  // subtraction would give 0.0.
  stand_in(kJointPosition, [](rt::Cpu& cpu) {
    // The position is returned through the pointer in r5, so it lands in the setup's own stack
    // vector, which is lowered in place and then handed to the spawn.
    rt::write32(cpu, cpu.regs.gpr[5], bits(3.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(0.25f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(-4.0f));
  });
  stand_in(kModelScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(0.1f), f64(0.1f)}; });
  answer(kSpawn, kProp);
  // The spawn's r6 is the state less 373, not a yes or no: 374 gives 1, and 0x80000175, which is
  // 373 with the top bit set, gives 0x80000000.
  const struct { u32 state, r6; } cases[] = {{373, 0}, {374, 1}, {0x80000175, 0x80000000}};
  for (const auto& c : cases) {
    f.clear_calls();
    // A nonzero prop word makes the setup return at once, so the prop spawned by the previous case
    // has to be cleared.
    f.set_u32(kFighter + 0x226C, 0);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u32(kFighter + 0x21E4, kOther);
    f.set_u32(kFighter + 0x21DC, kOther);
    f.set_u32(kFighter + 0x21BC, kSetup);
    set_field(0x2C, -1.0f);
    run(kSetup);
    const auto joint = f.calls_to(kJointPosition).at(0);
    EXPECT_EQ(joint.arg(3), kJoint);
    EXPECT_EQ(joint.arg(4), 0u);
    EXPECT_EQ(joint.arg(5), testing::kStackTop - 40 + 0x10);
    EXPECT_EQ(f.calls_to(kModelScale).at(0).arg(3), kFighter);
    const auto spawn = f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), testing::kStackTop - 40 + 0x10);
    EXPECT_EQ(spawn.arg(5), 0u);
    EXPECT_EQ(spawn.arg(6), c.r6);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(spawn.farg(2), 2.5);
    EXPECT_EQ(single(spawn.arg(4)), 3.0f);
    // Just above 0.25 floats lie about 3.0e-8 apart, so the product 0.25000000372 would round to
    // 0.25 on its own. Fused, the difference survives as about -3.7e-9, and comparing bits admits
    // nothing else.
    EXPECT_EQ(bits(single(spawn.arg(4) + 4)), bits(std::fmaf(-2.5f, 0.1f, 0.25f)));
    // Guards the expected value as well: if the host's fmaf rounded the product first, both sides
    // could agree on 0.0.
    EXPECT_NE(single(spawn.arg(4) + 4), 0.0f);
    EXPECT_EQ(single(spawn.arg(4) + 8), -4.0f);
    EXPECT_EQ(word(0x226C), kProp);
    // Written without a look at what the hooks held.
    EXPECT_EQ(word(0x21E4), kOnDamage);
    EXPECT_EQ(word(0x21DC), kOnDamage);
    EXPECT_EQ(word(0x21D4), kEnterHitlag);
    EXPECT_EQ(word(0x21D8), kExitHitlag);
    EXPECT_EQ(word(0x21BC), 0u);
  }
}

// The spawn's answer decides only the damage hooks; the hitlag hooks are set and the setup hook is
// cleared either way. With a prop already held, the routine ends before any call or store.
TEST_F(LattikUpSpecial, SetupWithoutAnItemKeepsTheHooksAndWithAPropDoesNothing) {
  plant(kSetup, {kJointPosition, kModelScale, kSpawn});
  answer(kSpawn, 0);
  f.set_u32(kFighter + 0x10, 373);
  f.set_u32(kFighter + 0x21E4, kOther);
  f.set_u32(kFighter + 0x21DC, 0);
  f.set_u32(kFighter + 0x21BC, kSetup);
  run(kSetup);
  EXPECT_EQ(word(0x226C), 0u);
  EXPECT_EQ(word(0x21E4), kOther);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x21D4), kEnterHitlag);
  EXPECT_EQ(word(0x21D8), kExitHitlag);
  EXPECT_EQ(word(0x21BC), 0u);

  f.clear_calls();
  // The value 0x80 is no usable pointer, yet it counts as a held prop: the test is against zero
  // alone.
  f.set_u32(kFighter + 0x226C, 0x80);
  f.set_u32(kFighter + 0x21BC, kSetup);
  f.set_u32(kFighter + 0x21D4, 0);
  run(kSetup);
  EXPECT_TRUE(order().empty());
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_EQ(word(0x21BC), kSetup);
}

TEST_F(LattikUpSpecial, MembersOfTheProp) {
  plant(kEnterHitlag, {kItemEnter});
  plant(kExitHitlag, {kItemExit});
  plant(kDestroy, {kRemoval});
  // Zero must skip the calls and the stores, while 0x80 must be passed on just like kProp, since
  // the guards look only for zero.
  for (const u32 prop : {0u, 0x80u, kProp}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x226C, prop);
    f.set_u32(kFighter + 0x21E4, kOther);
    f.set_u32(kFighter + 0x21DC, kOther);
    // Destroy goes last because it clears the prop word that the two hitlag routines pass on. The
    // call list then covers the three runs, but the store list only the destroy.
    run(kEnterHitlag);
    run(kExitHitlag);
    run(kDestroy);
    if (prop == 0) {
      EXPECT_TRUE(order().empty());
      EXPECT_TRUE(fighter_stores().empty());
      EXPECT_EQ(word(0x21E4), kOther);
      continue;
    }
    EXPECT_EQ(order(), (std::vector<u32>{kItemEnter, kItemExit, kRemoval}));
    // The removal gets the old pointer although the word is zero afterwards, so the pointer has to
    // be read before the detach.
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), prop);
    // No exit hitlag call in the destroy.
    EXPECT_EQ(store_offsets(), (std::vector<u32>{0x226C, 0x21E4, 0x21DC}));
    EXPECT_EQ(word(0x226C), 0u);
    EXPECT_EQ(word(0x21E4), 0u);
    EXPECT_EQ(word(0x21DC), 0u);
  }
  // The detach writes without a test, in this order.
  f.clear_calls();
  f.set_u32(kFighter + 0x226C, 0);
  f.set_u32(kFighter + 0x21E4, kOther);
  f.set_u32(kFighter + 0x21DC, kOther);
  run(kForget);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x226C, 0x21E4, 0x21DC}));
  EXPECT_EQ(word(0x21DC), 0u);

  // The answer is 0 in the two states of the move and 1 elsewhere. The whole word counts:
  // 0x80000175 matches 373 in its low bits and still gives 1.
  const struct {
    u32 state, out;
  } states[] = {{372, 1}, {373, 0}, {374, 0}, {375, 1}, {0, 1}, {0x80000175, 1}, {0xFFFFFFFF, 1}};
  for (const auto& s : states) {
    f.set_u32(kFighter + 0x10, s.state);
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], s.out) << s.state;
  }
}

TEST_F(LattikUpSpecial, EntriesPutTheFighterInTheAirThenChangeState) {
  for (const u32 fn : {kEnter, kAirEnter}) plant(fn, {kIntoAir, kChangeMotionState, kFirstFrame, kSound});
  for (const u32 fn : {kEnter, kAirEnter}) {
    const bool ground = fn == kEnter;
    f.clear_calls();
    set_field(0x78, 6.0f);
    set_field(0x84, 3.0f);
    for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) f.set_u32(kFighter + off, 0x80808080);
    // The fighter's velocity as the air step sees it.
    f.set_u32(0x80700000, 0);
    // The velocities are copied out at the moment of the call, because the values left after the
    // run could not tell whether the ground entry cleared them before or after it.
    stand_in(kIntoAir, [](rt::Cpu& cpu) {
      rt::write32(cpu, 0x80700000, rt::read32(cpu, kFighter + 0x84));
      rt::write32(cpu, 0x80700004, rt::read32(cpu, kFighter + 0x78));
    });
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kIntoAir, kChangeMotionState, kFirstFrame, kSound}));
    EXPECT_EQ(f.calls_to(kIntoAir).at(0).arg(3), kFighter);
    EXPECT_EQ(single(0x80700000), ground ? 0.0f : 3.0f);
    EXPECT_EQ(single(0x80700004), ground ? 0.0f : 6.0f);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, ground ? 373u : 374u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 290066u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    std::vector<u32> words;
    for (const u32 off : store_offsets())
      if (off >= 0x2200 && off <= 0x220C) words.push_back(off);
    EXPECT_EQ(words, (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200}));
    for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) EXPECT_EQ(word(off), 0u);
    EXPECT_EQ(word(0x21BC), kSetup);
  }
}

// The state change clears the per-state callback words: the entries name
// the prop's setup after it.
TEST_F(LattikUpSpecial, SetupOutlastsTheStateChange) {
  for (const u32 fn : {kEnter, kAirEnter}) {
    plant(fn, {kIntoAir, kChangeMotionState, kFirstFrame, kSound});
    stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    // Reset on every pass, since the first entry leaves kSetup behind and the second could
    // otherwise pass on that leftover.
    f.set_u32(kFighter + 0x21BC, kOther);
    run(fn);
    EXPECT_EQ(word(0x10), fn == kEnter ? 373u : 374u);
    EXPECT_EQ(word(0x21BC), kSetup);
  }
}

TEST_F(LattikUpSpecial, AimOncePastTheDeadZone) {
  plant(kAirIasa, {kFacing, kRotY});
  // The ground routine runs the real air routine instead of a recorded stub, so the order lists
  // below are the same for both and do not show the forwarding call.
  plant(kIasa, {kAirIasa}, {kAirIasa});
  // Facing follows the stick's sign here, because the part's turn depends on the facing after this
  // call: for -0.75 it changes from 1.0 to -1.0 and the angle becomes minus a quarter turn.
  // Reading the facing earlier would give the plus sign.
  stand_in(kFacing, [](rt::Cpu& cpu) {
    const f32 x = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x620));
    rt::write32(cpu, kFighter + 0x2C, bits(x >= 0.0f ? 1.0f : -1.0f));
  });
  f.set_f32(kAttrs + 0x58, 0.5f);
  f.set_f32(kAttrs + 0x5C, 2.0f);
  const f32 half_pi = f32(3.141592653589793 / 2.0);
  // Past the 0.5 dead zone the excess is scaled by 2.0 and negated: 0.75 gives -(0.25 x 2) = -0.5,
  // -0.75 gives 0.5 and 1.0 gives -1.0. Exactly 0.5 on either side is still inside, and NaN fails
  // the comparison, so nothing is written.
  const struct {
    f32 x;
    bool aims;
    f32 tilt;
    f32 angle;
  } cases[] = {
      {0.5f, false, 0, 0},           {-0.5f, false, 0, 0},           {0.25f, false, 0, 0},         {kNaN, false, 0, 0},
      {0.75f, true, -0.5f, half_pi}, {-0.75f, true, 0.5f, -half_pi}, {1.0f, true, -1.0f, half_pi},
  };
  for (const u32 fn : {kIasa, kAirIasa}) {
    for (const auto& c : cases) {
      f.clear_calls();
      // The word at 0x2200 marks the aim as taken, so each case starts with it clear; the 9.0 put
      // in the tilt shows whether a stick inside the dead zone leaves it alone.
      f.set_u32(kFighter + 0x2200, 0);
      set_field(0x6BC, 9.0f);
      set_field(0x2C, 1.0f);
      set_field(0x620, c.x);
      run(fn);
      if (!c.aims) {
        EXPECT_TRUE(order().empty()) << c.x;
        EXPECT_EQ(word(0x2200), 0u);
        EXPECT_EQ(field(0x6BC), 9.0f);
        continue;
      }
      EXPECT_EQ(f.calls_to(kFacing).at(0).arg(3), kFighter);
      const auto rot = f.calls_to(kRotY).at(0);
      EXPECT_EQ(rot.arg(3), kFighter);
      EXPECT_EQ(rot.arg(4), 0u);
      EXPECT_EQ(rot.farg(1), f64(c.angle)) << c.x;
      EXPECT_EQ(field(0x6BC), c.tilt) << c.x;
      EXPECT_EQ(word(0x2200), 1u);
      // Taken once.
      f.clear_calls();
      // The opposite stick would flip both the tilt and the angle if the aim ran again, so an
      // unchanged tilt and no calls show that the mark stops it.
      set_field(0x620, -c.x);
      run(fn);
      EXPECT_TRUE(order().empty());
      EXPECT_EQ(field(0x6BC), c.tilt);
    }
  }
  // A negative slope turns the signs round; the tilt is the negated product.
  f.set_f32(kAttrs + 0x5C, -2.0f);
  f.set_u32(kFighter + 0x2200, 0);
  set_field(0x620, 0.75f);
  run(kAirIasa);
  EXPECT_EQ(field(0x6BC), 0.5f);
}

TEST_F(LattikUpSpecial, AnimEndByTheLandingTime) {
  plant(kAirAnim, {kFramesLeft, kFall, kSpecialFall});
  plant(kAnim, {kAirAnim}, {kAirAnim});
  // Only a landing time equal to zero leads to the plain fall, and -0.0 equals zero. Negative and
  // NaN times go to the special fall, so a test for a value above zero would not do.
  const struct {
    f32 landing;
    bool helpless;
  } cases[] = {{0.0f, false}, {-0.0f, false}, {12.0f, true}, {-3.0f, true}, {kNaN, true}};
  for (const u32 fn : {kAnim, kAirAnim}) {
    answer(kFramesLeft, 1);
    f.clear_calls();
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
    answer(kFramesLeft, 0);
    for (const auto& c : cases) {
      f.clear_calls();
      f.set_f32(kAttrs + 0x60, c.landing);
      run(fn);
      if (!c.helpless) {
        EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kFall}));
        EXPECT_EQ(f.calls_to(kFall).at(0).arg(3), kGObj);
        continue;
      }
      const auto fall = f.calls_to(kSpecialFall).at(0);
      EXPECT_EQ(fall.arg(3), kGObj);
      EXPECT_EQ(fall.arg(4), 1u);
      EXPECT_EQ(fall.arg(5), 0u);
      EXPECT_EQ(fall.arg(6), 1u);
      EXPECT_EQ(fall.farg(1), 1.0);
      EXPECT_EQ(bits(f32(fall.farg(2))), bits(c.landing));
    }
  }
  plant(kAirPhys, {kTiltPhysics});
  plant(kPhys, {kAirPhys}, {kAirPhys});
  f.clear_calls();
  run(kPhys);
  EXPECT_EQ(f.calls_to(kTiltPhysics).at(0).arg(3), kGObj);
}

TEST_F(LattikUpSpecial, CollisionByFrameAndVerticalVelocity) {
  // The list follows the call sites in code order, and kLanding stands in it twice: site index 3
  // is the landing while rising, index 5 the one while falling.
  plant(kAirColl, {kAerialColl, kRemoval, kToGround, kLanding, kGroundLedge, kLanding, kLedge, kCatchLedge});
  plant(kColl, {kAirColl}, {kAirColl});
  f.set_f32(kAttrs + 0x60, 14.0f);
  for (const f32 frame : {0.0f, 4.0f, kNaN, -1.0f}) {
    f.clear_calls();
    set_field(0x894, frame);
    run(kColl);
    EXPECT_TRUE(order().empty()) << frame;
  }
  set_field(0x894, 4.5f);
  // Rising or at the top: a landing (any nonzero answer) destroys the prop
  // itself.
  const struct {
    f32 vy;
    u32 landed;
  } rising[] = {{0.0f, 1}, {-0.0f, 2}, {2.0f, 0x80000000}};
  for (const auto& [vy, landed] : rising) {
    for (const u32 prop : {0u, kProp}) {
      f.clear_calls();
      set_field(0x84, vy);
      // The run without a landing comes first and shows that a rise ends after the aerial test: no
      // ledge is looked for.
      answer(kAerialColl, 0);
      run(kAirColl);
      EXPECT_EQ(order(), (std::vector<u32>{kAerialColl}));
      f.clear_calls();
      answer(kAerialColl, landed);
      f.set_u32(kFighter + 0x226C, prop);
      f.set_u32(kFighter + 0x21E4, kOther);
      f.set_u32(kFighter + 0x21DC, kOther);
      run(kAirColl);
      if (prop != 0) {
        EXPECT_EQ(order(), (std::vector<u32>{kAerialColl, kRemoval, kToGround, kLanding}));
        EXPECT_EQ(f.calls_to(kRemoval).at(0).arg(3), kProp);
      } else {
        EXPECT_EQ(order(), (std::vector<u32>{kAerialColl, kToGround, kLanding}));
      }
      EXPECT_EQ(f.calls_to(kAerialColl).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
      const auto landing = f.calls_to(kLanding).at(0);
      EXPECT_EQ(landing.arg(3), kGObj);
      EXPECT_EQ(landing.arg(4), 0u);
      EXPECT_EQ(landing.farg(1), 14.0);
      EXPECT_EQ(landing.lr, site(kAirColl, 3));
      EXPECT_EQ(word(0x226C), 0u);
      // The hooks are cleared here even with no prop, unlike in kDestroy, which leaves them alone
      // when the prop word is zero. The landing can therefore not be replaced by a call of
      // kDestroy.
      EXPECT_EQ(word(0x21E4), 0u);
      EXPECT_EQ(word(0x21DC), 0u);
    }
  }
  // Falling (or a NaN velocity): the ground-and-ledge test with the facing.
  // Any nonzero answer is a landing.
  const struct {
    // The side is 1 only for a facing of exactly 1.0; 0.5 and NaN both give -1, held as
    // 0xFFFFFFFF, so a test by sign would differ on 0.5.
    f32 facing;
    u32 side, landed;
  } facings[] = {{1.0f, 1, 1}, {-1.0f, 0xFFFFFFFF, 2}, {kNaN, 0xFFFFFFFF, 0x80000000}, {0.5f, 0xFFFFFFFF, 1}};
  // NaN ends up in this branch because the rising one asks for a velocity of at least zero, which
  // NaN does not meet.
  for (const f32 vy : {-1.0f, kNaN}) {
    for (const auto& fc : facings) {
      f.clear_calls();
      set_field(0x84, vy);
      set_field(0x2C, fc.facing);
      f.set_u32(kFighter + 0x226C, kProp);
      f.set_u32(kFighter + 0x21E4, kOnDamage);
      answer(kGroundLedge, fc.landed);
      run(kAirColl);
      EXPECT_EQ(order(), (std::vector<u32>{kGroundLedge, kLanding}));
      const auto test = f.calls_to(kGroundLedge).at(0);
      EXPECT_EQ(test.arg(3), kGObj);
      EXPECT_EQ(test.arg(4), fc.side) << fc.facing;
      const auto landing = f.calls_to(kLanding).at(0);
      EXPECT_EQ(landing.arg(4), 0u);
      EXPECT_EQ(landing.farg(1), 14.0);
      EXPECT_EQ(landing.lr, site(kAirColl, 5));
      // The prop and its hooks stay.
      EXPECT_EQ(word(0x226C), kProp);
      EXPECT_EQ(word(0x21E4), kOnDamage);
    }
  }
  set_field(0x84, -1.0f);
  answer(kGroundLedge, 0);
  for (const u32 ledge : {0u, 1u, 0x80000000u}) {
    f.clear_calls();
    answer(kLedge, ledge);
    run(kAirColl);
    std::vector<u32> want{kGroundLedge, kLedge};
    if (ledge) want.push_back(kCatchLedge);
    EXPECT_EQ(order(), want);
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_up_special
