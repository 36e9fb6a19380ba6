// Lattik's down special on the port fixture, from its steps: the entries by
// the signed fill level; the hold's loop at frame 38 and its window step;
// the turn cooldown and its truncation; the air physics' arguments; the
// situation switches' window step; the absorb's sums and flash; the catch's
// return to holding; the pour's damage through the unsigned conversion (a
// negative amount gives 0, the read-back is unsigned), its capsules and
// switches; the bucket prop's setup and state range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_lattik_down_special {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The down special shares a few fighter words between its states. 0x2238 is the fill level and
// 0x223C the absorbed total, both raised by the absorb and zeroed by the pour. 0x2200 steps the
// absorb window, 0x2204 holds the pour's damage, 0x2340 records a released button and 0x2344
// counts down to the next turn. 0x2268 points to the bucket, and 0x21BC names the setup that
// creates it later.
constexpr u32 kBucketSetup = 0x8014CBF4, kBucketDetach = 0x8014CC9C, kBucketDestroy = 0x8014CCD8;
constexpr u32 kBucketEnterHitlag = 0x8014CD38, kBucketExitHitlag = 0x8014CD68, kBucketCheck = 0x8014CD98;
constexpr u32 kModel = 0x8014CDC0, kEnter = 0x8014CEF0, kAirEnter = 0x8014CF78, kAnim = 0x8014D014;
constexpr u32 kAirAnim = 0x8014D0E0, kIasa = 0x8014D1AC, kAirIasa = 0x8014D264, kPhys = 0x8014D31C;
constexpr u32 kAirPhys = 0x8014D350, kColl = 0x8014D3B4, kAirColl = 0x8014D3F0, kToAir = 0x8014D42C;
constexpr u32 kToGround = 0x8014D4DC, kHold = 0x8014D58C, kAirHold = 0x8014D620, kCatchAnim = 0x8014D6B4;
constexpr u32 kAirCatchAnim = 0x8014D774, kCatchToAir = 0x8014D8F4, kCatchToGround = 0x8014D954;
constexpr u32 kCatchIasa = 0x8014D834, kAirCatchIasa = 0x8014D838, kCatchPhys = 0x8014D83C;
constexpr u32 kAirCatchPhys = 0x8014D85C, kPourIasa = 0x8014DB80, kAirPourIasa = 0x8014DB84;
constexpr u32 kPourPhys = 0x8014DB88, kAirPourPhys = 0x8014DBA8, kPourColl = 0x8014DBC8, kAirPourColl = 0x8014DC04;
constexpr u32 kCatchColl = 0x8014D87C, kAirCatchColl = 0x8014D8B8, kAbsorb = 0x8014D9B4;
constexpr u32 kPourAnim = 0x8014DA60, kAirPourAnim = 0x8014DAF0, kPourToAir = 0x8014DC40;
constexpr u32 kPourToGround = 0x8014DCB4, kRelease = 0x8014DD28, kAirRelease = 0x8014DE0C;

constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730, kGroundPhysics = 0x80084F3C;
constexpr u32 kAirPhysics = 0x80084EEC, kGroundColl = 0x800827A0;
constexpr u32 kAttrFall = 0x8007D494, kDecel = 0x8007CE94, kCommonToAir = 0x8007D5D4;
constexpr u32 kCommonToGround = 0x8007D7FC, kAerialColl = 0x80081D0C, kGroundCollKeep = 0x80082708;
constexpr u32 kBucketSpawn = 0x802C7D60, kBucketRemoval = 0x802C7E94, kBucketItemEnter = 0x802C7EE0;
constexpr u32 kBucketItemExit = 0x802C7F00, kParts = 0x80074B0C, kAbsorbHit = 0x8007B2C4;
constexpr u32 kAbsorbStep = 0x8007AF10, kFacing = 0x8007D9FC, kFlash = 0x800BFFD0, kHitDamage = 0x8007ABD0;
constexpr u32 kToUnsigned = 0x803228C0;

// kOther is a hook address that belongs to none of the tested routines, so finding it later proves
// that a field was left alone.
constexpr u32 kAttrs = 0x80630000, kPartTable = 0x80644000, kJoint = 0x80645000, kProp = 0x80A10000;
constexpr u32 kOther = 0x80123450;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The guest runtime's unsigned conversion: 0 below zero, 0xFFFFFFFF from
// 2^32 on and for NaN.
void to_unsigned(rt::Cpu& cpu) {
  // The argument comes in f1 and the result goes out in r3. NaN needs its own test because every
  // comparison with it is false, which would otherwise end in the zero case.
  const f64 v = cpu.regs.fpr[1].ps0;
  u32 r = 0;
  if (std::isnan(v) || v >= 4294967296.0) {
    r = 0xFFFFFFFF;
  } else if (v > 0.0) {
    // The cast is reached only for values between 0 and 2^32, where the C++ conversion is defined;
    // 7.5 gives 7 and 0.5 gives 0.
    r = u32(v);
  }
  cpu.regs.gpr[3] = r;
}

// Gives each test the attribute block, a part table whose part 0 leads to kJoint, and a facing of
// -1. The model routine is planted here because many tests let it run for real and count its four
// kParts calls.
struct LattikDownSpecial : ft_state_test::FighterStateFixture {
  LattikDownSpecial() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kPartTable);
    f.set_u32(kPartTable, kJoint);
    set_field(0x2C, -1.0f);
    plant(kModel, {kParts, kParts, kParts, kParts});
  }
  // Turns the recorded stores into offsets from the fighter, in the order they were made. Each
  // record begins with the address as eight hex digits, so a change to that format breaks this
  // parsing.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

// The level is compared as signed: 3 and above pours, while 0x80000000 and 0xFFFFFFFF are negative
// and start the hold like 0 does.
TEST_F(LattikDownSpecial, EntriesByTheSignedFillLevel) {
  plant(kEnter, {kRelease, kChangeMotionState, kFirstFrame});
  plant(kAirEnter, {kAirRelease, kChangeMotionState, kFirstFrame});
  // The air entry divides field 0x80 by this value, so 2.0 becomes 0.5; the ground entry leaves it
  // at 2.0.
  f.set_f32(kAttrs + 0x64, 4.0f);
  const struct {
    u32 fill;
    bool release;
  } cases[] = {{0, false},         {2, false},          {3, true},          {4, true},
               {0x7FFFFFFF, true}, {0x80000000, false}, {0xFFFFFFFF, false}};
  for (const u32 fn : {kEnter, kAirEnter}) {
    const bool ground = fn == kEnter;
    for (const auto& c : cases) {
      f.clear_calls();
      f.set_u32(kFighter + 0x2238, c.fill);
      set_field(0x80, 2.0f);
      set_field(0x84, 3.0f);
      // Nonzero patterns make sure that a word the entry forgets to reset is noticed.
      for (const u32 off : {0x2200u, 0x2204u, 0x2340u, 0x2344u}) f.set_u32(kFighter + off, 0x80808080);
      run(fn);
      if (c.release) {
        EXPECT_EQ(order(), (std::vector<u32>{ground ? kRelease : kAirRelease})) << c.fill;
        EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
        EXPECT_TRUE(fighter_stores().empty());
        continue;
      }
      EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame})) << c.fill;
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.state, ground ? 375u : 378u);
      EXPECT_EQ(change.flags, 0u);
      EXPECT_EQ(change.frame, 0.0);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(field(0x80), ground ? 2.0f : 0.5f);
      // Comparing the bits demands positive zero; a plain float comparison would also accept -0.0.
      EXPECT_EQ(bits(field(0x84)), 0u);
      std::vector<u32> words;
      for (const u32 off : store_offsets())
        if (off >= 0x2200) words.push_back(off);
      // Offsets below 0x2200, such as the speeds, are filtered out. What is left must be exactly
      // these four stores in this order.
      EXPECT_EQ(words, (std::vector<u32>{0x2204, 0x2200, 0x2340, 0x2344}));
    }
  }
}

TEST_F(LattikDownSpecial, HoldLoopsAtFrame38WhileHeldAndServesTheWindow) {
  // The last list names the targets that run as ported instead of being replaced, so a drawn model
  // shows up as its kParts calls.
  plant(kAnim, {kHold, kAbsorbHit, kModel, kFramesLeft, kIdle}, {kModel});
  plant(kAirAnim, {kAirHold, kAbsorbHit, kModel, kFramesLeft, kFall}, {kModel});
  // With frames still left, neither the idle nor the fall may be reached.
  answer(kFramesLeft, 1);
  // The loop needs frame 38 exactly: the floats just below and above do not loop, and neither does
  // NaN. Any nonzero released word stops it, 0x80 as much as 1.
  const struct {
    f32 frame;
    u32 released;
    bool loops;
  } frames[] = {{38.0f, 0, true},       {38.0f, 1, false},      {38.0f, 0x80, false},
                {37.999996f, 0, false}, {38.000004f, 0, false}, {kNaN, 0, false}};
  for (const u32 fn : {kAnim, kAirAnim}) {
    const u32 hold = fn == kAnim ? kHold : kAirHold;
    for (const auto& c : frames) {
      f.clear_calls();
      set_field(0x894, c.frame);
      f.set_u32(kFighter + 0x2340, c.released);
      // Window value 2 means already open, so this part of the test makes no new capsule.
      f.set_u32(kFighter + 0x2200, 2);
      run(fn);
      EXPECT_EQ(f.calls_to(hold).size(), c.loops ? 1u : 0u) << c.frame << " " << c.released;
      if (c.loops) {
        // The loop hands frame 5 to the hold routine, which then restarts one frame earlier.
        EXPECT_EQ(f.calls_to(hold).at(0).farg(1), 5.0);
      }
    }
    // The window step: 0 clears the absorb bit only, 1 opens it, others
    // only show the bucket.
    set_field(0x894, 12.0f);
    for (const u32 v : {0u, 1u, 2u, 0x80000000u}) {
      f.clear_calls();
      f.set_u32(kFighter + 0x2200, v);
      f.set_u8(kFighter + 0x2218, 0xFF);
      run(fn);
      EXPECT_EQ(byte(0x2218), v == 0 ? 0xFD : 0xFF);
      // Opening moves the word from 1 to 2, so the capsule is made once and not again on each
      // later frame. The other values are kept as they are.
      EXPECT_EQ(word(0x2200), v == 1 ? 2u : v);
      EXPECT_EQ(f.calls_to(kAbsorbHit).size(), v == 1 ? 1u : 0u);
      if (v == 1) {
        EXPECT_EQ(f.calls_to(kAbsorbHit).at(0).arg(3), kGObj);
        EXPECT_EQ(f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x80);
      }
      EXPECT_EQ(f.calls_to(kParts).size(), v == 0 ? 0u : 4u);
    }
  }
}

// Unlike the frame step, a restart with the window at 2 makes the capsule again and draws the
// model. A window still at 0 stays closed and draws nothing.
TEST_F(LattikDownSpecial, HoldRestartsAtTheFrameBeforeAndMakesTheCapsuleAgain) {
  for (const u32 fn : {kHold, kAirHold}) plant(fn, {kChangeMotionState, kFirstFrame, kAbsorbHit, kModel}, {kModel});
  for (const u32 fn : {kHold, kAirHold}) {
    for (const u32 v : {0u, 1u, 2u}) {
      f.clear_calls();
      f.set_u32(kFighter + 0x2200, v);
      // Both halves of f1 are filled. The state change must then get 5 - 1 = 4 as its frame.
      f.cpu().regs.fpr[1] = {5.0, 5.0};
      run(fn);
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.state, fn == kHold ? 375u : 378u);
      EXPECT_EQ(change.flags, 0x0C4C508Au);
      EXPECT_EQ(change.frame, 4.0);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(word(0x2200), v ? 2u : 0u);
      EXPECT_EQ(f.calls_to(kAbsorbHit).size(), v ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kParts).size(), v ? 4u : 0u);
    }
  }
}

TEST_F(LattikDownSpecial, TurnCooldownAndButtonRelease) {
  for (const u32 fn : {kIasa, kAirIasa}) plant(fn, {kFacing});
  // The first common value is the stick threshold. It must be exceeded, so a stick at exactly 0.5
  // does not turn.
  common(0, 0.5f);
  bool turns = true;
  // Plays the turn by writing a facing of 1 over the -1 set for each case. With turns off the call
  // is still recorded but the facing stays, which must leave the cooldown unloaded.
  stand_in(kFacing, [&turns](rt::Cpu& cpu) {
    if (turns) rt::write32(cpu, kFighter + 0x2C, bits(1.0f));
  });
  // A positive cooldown only counts down, so 1 becomes 0 without turning in that frame. At zero or
  // below, a turn reloads it from the wait, truncated towards zero: 6.9 gives 6 and -2.5 gives -2.
  // Waits that do not fit saturate: 3.0e9 gives 0x7FFFFFFF, while -3.0e9 and NaN give 0x80000000.
  const struct {
    u32 cooldown;
    f32 x;
    bool turn_really;
    f32 wait;
    bool calls;
    u32 after;
  } cases[] = {
      {3, 0.9f, true, 6.9f, false, 2},         {1, 0.9f, true, 6.9f, false, 0},
      {0, 0.9f, true, 6.9f, true, 6},          {0, -0.9f, true, -2.5f, true, 0xFFFFFFFE},
      {0, 0.5f, true, 6.9f, false, 0},         {0, kNaN, true, 6.9f, false, 0},
      {0, 0.9f, false, 6.9f, true, 0},         {0x80000000, 0.9f, true, 3.0e9f, true, 0x7FFFFFFF},
      {0, 0.9f, true, kNaN, true, 0x80000000}, {0, 0.9f, true, -3.0e9f, true, 0x80000000},
  };
  for (const u32 fn : {kIasa, kAirIasa}) {
    for (const auto& c : cases) {
      f.clear_calls();
      turns = c.turn_really;
      set_field(0x2C, -1.0f);
      set_field(0x620, c.x);
      f.set_f32(kAttrs + 0x7C, c.wait);
      f.set_u32(kFighter + 0x2344, c.cooldown);
      // The button bit is held in all of these cases, so the released word has to stay 0.
      f.set_u32(kFighter + 0x65C, 0x200);
      f.set_u32(kFighter + 0x2340, 0);
      run(fn);
      EXPECT_EQ(f.calls_to(kFacing).size(), c.calls ? 1u : 0u) << c.cooldown << " " << c.x;
      if (c.calls) {
        EXPECT_EQ(f.calls_to(kFacing).at(0).arg(3), kFighter);
      }
      EXPECT_EQ(word(0x2344), c.after) << c.cooldown << " " << c.x << " " << c.wait;
      EXPECT_EQ(word(0x2340), 0u);
    }
    // A NaN facing before the turn counts as a change.
    f.clear_calls();
    turns = true;
    set_field(0x2C, kNaN);
    set_field(0x620, 0.9f);
    f.set_f32(kAttrs + 0x7C, 6.9f);
    f.set_u32(kFighter + 0x2344, 0);
    run(fn);
    EXPECT_EQ(word(0x2344), 6u);
    // Only bit 0x200 counts as holding. The second value has every other bit set and must still
    // record a release.
    for (const u32 held : {0u, 0xFFFFFDFFu, 0x200u}) {
      f.set_u32(kFighter + 0x65C, held);
      f.set_u32(kFighter + 0x2340, 0);
      // A running cooldown keeps the turn out of this check.
      f.set_u32(kFighter + 0x2344, 2);
      run(fn);
      EXPECT_EQ(word(0x2340), held & 0x200 ? 0u : 1u);
    }
  }
}

TEST_F(LattikDownSpecial, PhysicsAndSwitchesOfTheHold) {
  plant(kPhys, {kGroundPhysics, kAbsorbStep});
  plant(kAirPhys, {kAttrFall, kDecel, kAbsorbStep});
  // Three different values, all exact in binary, show which attribute reaches which argument and
  // can be compared without a tolerance.
  f.set_f32(kAttrs + 0x68, 0.125f);
  f.set_f32(kAttrs + 0x6C, 0.75f);
  f.set_f32(kAttrs + 0x70, 2.5f);
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAbsorbStep, kAttrFall, kDecel, kAbsorbStep}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[1].arg(3), kGObj);
  // The link register tells which planted call site was used, here the second one in the ground
  // physics.
  EXPECT_EQ(calls[1].lr, site(kPhys, 1));
  EXPECT_EQ(calls[2].arg(3), kFighter);
  EXPECT_EQ(calls[2].farg(1), 0.75);
  EXPECT_EQ(calls[2].farg(2), 2.5);
  EXPECT_EQ(calls[3].arg(3), kFighter);
  EXPECT_EQ(calls[3].farg(1), 0.125);
  EXPECT_EQ(calls[4].arg(3), kGObj);

  for (const u32 fn : {kToAir, kToGround})
    plant(fn, {fn == kToAir ? kCommonToAir : kCommonToGround, kChangeMotionState, kAbsorbHit, kModel}, {kModel});
  set_field(0x894, 21.5f);
  for (const u32 fn : {kToAir, kToGround}) {
    // A switch between ground and air keeps the window word. At 0 it clears the absorb bit,
    // turning 0x82 into 0x80. At 1 it makes no capsule and leaves that to the next frame step; at
    // 2 it makes the capsule again. 0x80000002 shows that the whole word is compared.
    for (const u32 v : {0u, 1u, 2u, 0x80000002u}) {
      f.clear_calls();
      f.set_u32(kFighter + 0x2200, v);
      f.set_u8(kFighter + 0x2218, 0x82);
      run(fn);
      EXPECT_EQ(f.calls().at(0).arg(3), kFighter);
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.state, fn == kToAir ? 378u : 375u);
      EXPECT_EQ(change.flags, 0x0C4C508Eu);
      // The new state continues at the frame the old one had reached, so changing ground does not
      // restart the motion.
      EXPECT_EQ(change.frame, 21.5);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(word(0x2200), v);
      EXPECT_EQ(byte(0x2218), v == 0 ? 0x80 : 0x82);
      EXPECT_EQ(f.calls_to(kAbsorbHit).size(), v == 2 ? 1u : 0u) << v;
      EXPECT_EQ(f.calls_to(kParts).size(), v ? 4u : 0u);
    }
  }
  plant(kCatchToAir, {kCommonToAir, kChangeMotionState});
  plant(kCatchToGround, {kCommonToGround, kChangeMotionState});
  plant(kCatchColl, {kGroundCollKeep, kCatchToAir}, {kCatchToAir});
  plant(kAirCatchColl, {kAerialColl, kCatchToGround}, {kCatchToGround});
  // The window is open on purpose: the catch's switches must make no absorb capsule even so, which
  // the last check of this test confirms.
  f.set_u32(kFighter + 0x2200, 2);
  f.clear_calls();
  // The two collision steps answer in opposite senses. The ground step returns 0 when the floor is
  // lost, and the air step returns nonzero on landing, so these first answers mean no switch.
  answer(kGroundCollKeep, 1);
  run(kCatchColl);
  answer(kAerialColl, 0);
  run(kAirCatchColl);
  EXPECT_TRUE(state_changes().empty());
  answer(kGroundCollKeep, 0);
  run(kCatchColl);
  // Any nonzero answer counts as landing, not just 1.
  answer(kAerialColl, 0x80);
  run(kAirCatchColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 379u);
  EXPECT_EQ(changes[1].state, 376u);
  for (const auto& c : changes) {
    EXPECT_EQ(c.flags, 0x0C4C508Eu);
    EXPECT_EQ(c.frame, 21.5);
  }
  EXPECT_TRUE(f.calls_to(kAbsorbHit).empty());
}

TEST_F(LattikDownSpecial, AbsorbSumsFlashesAndCatches) {
  plant(kAbsorb, {kFlash, kChangeMotionState, kModel}, {kModel});
  // The flash depends on the new level as signed: 2 + 1 = 3 flashes, while 0x7FFFFFFF + 1 wraps to
  // a negative level and does not. The total wraps as well, so 0xFFFFFFFF + 1 gives 0. Any nonzero
  // air word selects the air catch.
  const struct {
    u32 fill, hits, total, damage, air;
    bool flash;
  } cases[] = {
      {0, 1, 0, 9, 0, false},          {2, 1, 5, 7, 0, true},           {2, 2, 10, 7, 0x80, true},
      {0x7FFFFFFF, 1, 0, 0, 0, false}, {1, 0, 0xFFFFFFFF, 1, 1, false},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2238, c.fill);
    f.set_u32(kFighter + 0x223C, c.total);
    f.set_u32(kFighter + 0x1A48, c.hits);
    f.set_u32(kFighter + 0x1A44, c.damage);
    f.set_u32(kFighter + 0xE0, c.air);
    run(kAbsorb);
    EXPECT_EQ(word(0x2238), c.fill + c.hits);
    EXPECT_EQ(word(0x223C), c.total + c.damage);
    EXPECT_EQ(f.calls_to(kFlash).size(), c.flash ? 1u : 0u) << c.fill << " " << c.hits;
    if (c.flash) {
      EXPECT_EQ(f.calls_to(kFlash).at(0).arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kFlash).at(0).arg(4), 5u);
    }
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.state, c.air ? 379u : 376u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    // The ported model reads the new level: a sum past 0x7FFFFFFF is
    // negative and shows every level.
    const auto parts = f.calls_to(kParts);
    ASSERT_EQ(parts.size(), 4u);
    const i32 fill = i32(c.fill + c.hits);
    const i32 levels = fill >= 0 && fill <= 2 ? fill : 3;
    // An argument of 0 shows a level and -1 hides it. A fill of 1 shows only the first of the
    // three, and a fill of 3 shows them all. The first kParts call is not one of the levels, hence
    // the 1 + n.
    for (u32 n = 0; n < 3; ++n) EXPECT_EQ(parts[1 + n].arg(5), i32(n) < levels ? 0u : 0xFFFFFFFFu) << fill;
  }
  plant(kCatchAnim, {kFramesLeft, kChangeMotionState, kFirstFrame, kAbsorbHit, kModel, kIdle}, {kModel});
  plant(kAirCatchAnim, {kFramesLeft, kChangeMotionState, kFirstFrame, kAbsorbHit, kModel, kFall}, {kModel});
  for (const u32 fn : {kCatchAnim, kAirCatchAnim}) {
    answer(kFramesLeft, 1);
    f.clear_calls();
    run(fn);
    // While the catch still has frames left, its step must ask for them and do nothing more.
    EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
    answer(kFramesLeft, 0);
    for (const u32 fill : {0u, 2u, 3u, 0x80000000u}) {
      for (const u32 v : {0u, 1u}) {
        f.clear_calls();
        f.set_u32(kFighter + 0x2238, fill);
        f.set_u32(kFighter + 0x2200, v);
        run(fn);
        // A bucket at 3 or more ends the catch in idle or fall. A lower or negative level goes
        // back to holding at frame 4, just as the loop does.
        if (i32(fill) >= 3) {
          EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, fn == kCatchAnim ? kIdle : kFall}));
          continue;
        }
        const auto change = state_changes().at(0);
        EXPECT_EQ(change.state, fn == kCatchAnim ? 375u : 378u);
        EXPECT_EQ(change.flags, 0x0C4C508Au);
        EXPECT_EQ(change.frame, 4.0);
        EXPECT_EQ(f.calls_to(kFirstFrame).size(), 1u);
        // The window value 1 or 0 equals the number of capsules expected, so it serves directly as
        // the count.
        EXPECT_EQ(f.calls_to(kAbsorbHit).size(), v);
        EXPECT_EQ(word(0x2200), v ? 2u : 0u);
        EXPECT_EQ(f.calls_to(kParts).size(), v ? 4u : 0u);
      }
    }
  }
}

// The damage is the absorbed total times the scale, truncated, plus the addend, truncated again.
// The second case needs both steps: 4.5 becomes 4 and 4.75 becomes 4, while truncating once would
// turn 5.25 into 5.
TEST_F(LattikDownSpecial, PourDamageIsTruncatedUnsignedTwice) {
  for (const u32 fn : {kRelease, kAirRelease})
    plant(fn, {kChangeMotionState, kFirstFrame, kToUnsigned, kToUnsigned, kModel}, {kModel});
  stand_in(kToUnsigned, to_unsigned);
  // The large cases show the rounding of single precision: 0x60000000 doubled is 0xC0000000, and
  // adding 2 is too small to change it. A product that reaches 2^32 saturates to 0xFFFFFFFF, and
  // so does NaN.
  const struct {
    u32 absorbed;
    f32 scale, add;
    u32 damage;
  } cases[] = {
      {5, 1.5f, 2.0f, 9},   // 7.5 -> 7, + 2
      {3, 1.5f, 0.75f, 4},  // 4.5 -> 4, 4.75 -> 4
      {0, 1.0f, 2.9f, 2},
      {0, 1.0f, -3.0f, 0},
      {5, -1.0f, 2.0f, 2},                   // a negative product gives 0
      {0xFFFFFFFF, 2.0f, 1.0f, 1},           // -1 absorbed, as signed
      {0x60000000, 2.0f, 2.0f, 0xC0000000},  // read back unsigned
      {0x7FFFFFFF, 2.0f, 2.0f, 0xFFFFFFFF},
      {0x80, kNaN, 0.0f, 0xFFFFFFFF},
  };
  for (const u32 fn : {kRelease, kAirRelease}) {
    for (const auto& c : cases) {
      f.clear_calls();
      f.set_u32(kFighter + 0x223C, c.absorbed);
      // The level starts above zero so that both its reset and the empty drawing can be seen.
      f.set_u32(kFighter + 0x2238, 4);
      f.set_u32(kFighter + 0x21BC, 0);
      f.set_f32(kAttrs + 0x78, c.scale);
      f.set_f32(kAttrs + 0x74, c.add);
      run(fn);
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.state, fn == kRelease ? 377u : 380u);
      EXPECT_EQ(change.flags, 0u);
      EXPECT_EQ(change.frame, 0.0);
      EXPECT_EQ(change.rate, 1.0);
      const auto conversions = f.calls_to(kToUnsigned);
      ASSERT_EQ(conversions.size(), 2u);
      // Sites count from 0 in the planted list, so 2 and 3 are its two conversion calls, used in
      // that order.
      EXPECT_EQ(conversions[0].lr, site(fn, 2));
      EXPECT_EQ(conversions[1].lr, site(fn, 3));
      EXPECT_EQ(word(0x2204), c.damage) << c.absorbed << " " << c.scale << " " << c.add;
      EXPECT_EQ(word(0x2238), 0u);
      EXPECT_EQ(word(0x223C), 0u);
      // The bucket is drawn empty.
      const auto parts = f.calls_to(kParts);
      ASSERT_EQ(parts.size(), 4u);
      // All three levels are hidden only if the fill level is cleared before the model is drawn;
      // drawing first would show a full bucket.
      for (u32 n = 1; n < 4; ++n) EXPECT_EQ(parts[n].arg(5), 0xFFFFFFFFu);
      EXPECT_EQ(word(0x21BC), kBucketSetup);
      std::vector<u32> tail;
      for (const u32 off : store_offsets())
        if (off == 0x2238 || off == 0x223C || off == 0x21BC) tail.push_back(off);
      // Other stores may lie in between, but these three must each happen once and in this order.
      EXPECT_EQ(tail, (std::vector<u32>{0x2238, 0x223C, 0x21BC}));
    }
  }
}

TEST_F(LattikDownSpecial, PourCapsulesAndSwitches) {
  for (const u32 fn : {kPourAnim, kAirPourAnim}) plant(fn, {kHitDamage, kFramesLeft, fn == kPourAnim ? kIdle : kFall});
  // The top bit is set to show that the damage is passed on as a whole word and is not clamped as
  // a negative number.
  f.set_u32(kFighter + 0x2204, 0x80000012);
  // A capsule gets the damage only if its first word is exactly 1. The capsules are 0x138 bytes
  // apart, so the first and the fourth match, while 0 and 0x80000001 are passed over.
  const u32 firsts[] = {1, 0, 0x80000001, 1};
  for (u32 i = 0; i < 4; ++i) f.set_u32(kFighter + 0x914 + 0x138 * i, firsts[i]);
  answer(kFramesLeft, 1);
  run(kPourAnim);
  const auto hits = f.calls_to(kHitDamage);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].arg(3), kFighter + 0x914);
  EXPECT_EQ(hits[1].arg(3), kFighter + 0x914 + 3 * 0x138);
  for (const auto& h : hits) {
    EXPECT_EQ(h.arg(4), 0x80000012u);
    EXPECT_EQ(h.arg(5), kGObj);
  }
  EXPECT_TRUE(f.calls_to(kIdle).empty());

  plant(kPourToAir, {kCommonToAir, kChangeMotionState, kModel}, {kModel});
  plant(kPourToGround, {kCommonToGround, kChangeMotionState, kModel}, {kModel});
  set_field(0x894, 9.25f);
  for (const u32 fn : {kPourToAir, kPourToGround}) {
    f.clear_calls();
    // The hook is emptied before each run, so the setup found afterwards was named by this switch.
    f.set_u32(kFighter + 0x21BC, 0);
    run(fn);
    EXPECT_EQ(f.calls().at(0).arg(3), kFighter);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.state, fn == kPourToAir ? 380u : 377u);
    EXPECT_EQ(change.flags, 0x0C4C508Eu);
    EXPECT_EQ(change.frame, 9.25);
    EXPECT_EQ(f.calls_to(kParts).size(), 4u);
    EXPECT_EQ(word(0x21BC), kBucketSetup);
    // The damage worked out at the release must survive the switch, since the capsules go on
    // reading it after the change.
    EXPECT_EQ(word(0x2204), 0x80000012u);
  }
}

// The state change clears the per-state callback words: the pour's ground
// and air switches name the bucket's setup after it.
TEST_F(LattikDownSpecial, BucketSetupOutlastsTheStateChange) {
  plant(kPourToAir, {kCommonToAir, kChangeMotionState, kModel}, {kModel});
  plant(kPourToGround, {kCommonToGround, kChangeMotionState, kModel}, {kModel});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  for (const u32 fn : {kPourToAir, kPourToGround}) {
    SCOPED_TRACE(fn);
    f.set_u32(kFighter + 0x21BC, kOther);
    run(fn);
    EXPECT_EQ(word(0x10), fn == kPourToAir ? 380u : 377u);
    EXPECT_EQ(word(0x21BC), kBucketSetup);
  }
}

TEST_F(LattikDownSpecial, BucketPropSetupAndStates) {
  plant(kBucketSetup, {kJointPosition, kBucketSpawn});
  // The spawn may fail and return 0. The setup then stores the 0 and leaves both damage hooks
  // alone, but still installs the hitlag hooks and clears itself from 0x21BC.
  for (const u32 spawned : {kProp, 0u}) {
    f.clear_calls();
    answer(kBucketSpawn, spawned);
    f.set_u32(kFighter + 0x2268, 0);
    f.set_u32(kFighter + 0x21E4, kOther);
    f.set_u32(kFighter + 0x21DC, kOther);
    f.set_u32(kFighter + 0x21BC, kBucketSetup);
    run(kBucketSetup);
    const auto joint = f.calls_to(kJointPosition).at(0);
    EXPECT_EQ(joint.arg(3), kJoint);
    EXPECT_EQ(joint.arg(4), 0u);
    // The position goes into the routine's own stack frame, 48 bytes below the top at offset 0x1C,
    // and the spawn must be given that same place.
    EXPECT_EQ(joint.arg(5), testing::kStackTop - 48 + 0x1C);
    const auto spawn = f.calls_to(kBucketSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), testing::kStackTop - 48 + 0x1C);
    EXPECT_EQ(spawn.arg(5), 0u);
    // The spawn receives the fighter's facing, set to -1 by the fixture.
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(word(0x2268), spawned);
    EXPECT_EQ(word(0x21E4), spawned ? kOnDamage : kOther);
    EXPECT_EQ(word(0x21DC), spawned ? kOnDamage : kOther);
    EXPECT_EQ(word(0x21D4), kBucketEnterHitlag);
    EXPECT_EQ(word(0x21D8), kBucketExitHitlag);
    EXPECT_EQ(word(0x21BC), 0u);
  }
  // With a bucket: no spawn, the hooks again.
  f.clear_calls();
  // Any nonzero word counts as an existing bucket. 0x80 is no real pointer, which is harmless here
  // because the setup must not spawn or call anything.
  f.set_u32(kFighter + 0x2268, 0x80);
  f.set_u32(kFighter + 0x21E4, 0);
  f.set_u32(kFighter + 0x21BC, kBucketSetup);
  run(kBucketSetup);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(word(0x21BC), 0u);

  plant(kBucketEnterHitlag, {kBucketItemEnter});
  plant(kBucketExitHitlag, {kBucketItemExit});
  // The exit-hitlag routine runs as ported inside both of these, so its item call appears in the
  // order after the removal.
  plant(kBucketDestroy, {kBucketRemoval, kBucketExitHitlag}, {kBucketExitHitlag});
  plant(kBucketDetach, {kBucketExitHitlag}, {kBucketExitHitlag});
  for (const u32 prop : {0u, kProp}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2268, prop);
    f.set_u32(kFighter + 0x21E4, kOther);
    run(kBucketEnterHitlag);
    run(kBucketDestroy);
    if (prop) {
      EXPECT_EQ(order(), (std::vector<u32>{kBucketItemEnter, kBucketRemoval, kBucketItemExit}));
    } else {
      EXPECT_TRUE(order().empty());
    }
    // Destroying without a bucket leaves the damage hook as it was; with one, the hook is cleared.
    EXPECT_EQ(word(0x21E4), prop ? 0u : kOther);
    f.set_u32(kFighter + 0x2268, prop);
    run(kBucketDetach);
    // The detach writes the bucket word and both damage hooks whether or not there was a bucket.
    EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2268, 0x21E4, 0x21DC}));
  }
  // The check answers 0 for the tested states from 377 to 380 and 1 for those on either side.
  // 0x80000179 is 377 with the top bit added and must count as outside.
  const struct {
    u32 state, out;
  } states[] = {{375, 1}, {376, 1}, {377, 0}, {378, 0}, {380, 0}, {381, 1}, {0x80000179, 1}};
  for (const auto& s : states) {
    f.set_u32(kFighter + 0x10, s.state);
    run(kBucketCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], s.out) << s.state;
  }
}

TEST_F(LattikDownSpecial, CollisionsSwitchOnTheirOwnStepsAnswers) {
  // on_zero holds the sense of each step's answer: the ground steps switch on 0, the air steps on
  // anything else. Mixing up the two would switch on every frame without a change of ground.
  const struct {
    u32 fn, step, swap;
    bool on_zero;
  } colls[] = {
      {kColl, kGroundColl, kToAir, true},
      {kAirColl, kAerialColl, kToGround, false},
      {kPourColl, kGroundCollKeep, kPourToAir, true},
      {kAirPourColl, kAerialColl, kPourToGround, false},
  };
  for (const auto& c : colls) {
    plant(c.fn, {c.step, c.swap});
    for (const u32 answer_r3 : {0u, 1u, 0x80u}) {
      f.clear_calls();
      answer(c.step, answer_r3);
      run(c.fn);
      const bool swaps = c.on_zero ? answer_r3 == 0 : answer_r3 != 0;
      std::vector<u32> want{c.step};
      if (swaps) want.push_back(c.swap);
      EXPECT_EQ(order(), want) << c.fn << " " << answer_r3;
      for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
      if (swaps) {
        EXPECT_EQ(f.calls().at(1).lr, site(c.fn, 1));
      }
    }
  }
  // The pour's end in the air is the fall; the catch and pour states'
  // physics are the common steps and their input callbacks do nothing.
  plant(kAirPourAnim, {kHitDamage, kFramesLeft, kFall});
  answer(kFramesLeft, 0);
  // Clearing the first word of each capsule keeps the damage call out of the expected order.
  for (u32 i = 0; i < 4; ++i) f.set_u32(kFighter + 0x914 + 0x138 * i, 0);
  f.clear_calls();
  run(kAirPourAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kFall}));
  plant(kCatchPhys, {kGroundPhysics});
  plant(kAirCatchPhys, {kAirPhysics});
  plant(kPourPhys, {kGroundPhysics});
  plant(kAirPourPhys, {kAirPhysics});
  f.clear_calls();
  // These four callbacks must store nothing in the fighter. They must also call nothing, since the
  // order checked below holds only the physics steps.
  for (const u32 fn : {kCatchIasa, kAirCatchIasa, kPourIasa, kAirPourIasa}) {
    run(fn);
    EXPECT_TRUE(fighter_stores().empty());
  }
  for (const u32 fn : {kCatchPhys, kAirCatchPhys, kPourPhys, kAirPourPhys}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAirPhysics, kGroundPhysics, kAirPhysics}));
  for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
}

TEST_F(LattikDownSpecial, EntryWithAFullBucketRunsThePortedPour) {
  // Unlike the earlier entry test, the release runs for real here, so one run goes from the fill
  // level through the damage to the emptied bucket.
  plant(kEnter, {kRelease, kChangeMotionState, kFirstFrame}, {kRelease});
  plant(kAirEnter, {kAirRelease, kChangeMotionState, kFirstFrame}, {kAirRelease});
  for (const u32 fn : {kRelease, kAirRelease})
    plant(fn, {kChangeMotionState, kFirstFrame, kToUnsigned, kToUnsigned, kModel}, {kModel});
  stand_in(kToUnsigned, to_unsigned);
  // A scale of 1 and an addend of 0 pass the absorbed 6 through unchanged, so the damage must be
  // 6.
  f.set_f32(kAttrs + 0x78, 1.0f);
  f.set_f32(kAttrs + 0x74, 0.0f);
  for (const u32 fn : {kEnter, kAirEnter}) {
    // 3 and 0x7FFFFFFF count as full. 0x80000000 is negative, so the entry starts the hold, keeps
    // the level, clears the damage word and draws no model.
    for (const u32 fill : {3u, 0x7FFFFFFFu, 0x80000000u}) {
      f.clear_calls();
      f.set_u32(kFighter + 0x2238, fill);
      f.set_u32(kFighter + 0x223C, 6);
      run(fn);
      const bool full = i32(fill) >= 3;
      const auto change = state_changes().at(0);
      EXPECT_EQ(change.state, full ? (fn == kEnter ? 377u : 380u) : (fn == kEnter ? 375u : 378u)) << fill;
      EXPECT_EQ(word(0x2238), full ? 0u : fill);
      EXPECT_EQ(word(0x2204), full ? 6u : 0u);
      EXPECT_EQ(f.calls_to(kParts).size(), full ? 4u : 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_down_special
