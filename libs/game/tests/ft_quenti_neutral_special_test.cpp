// Quenti's neutral special on the port fixture, case by case: the entries'
// stores in order and the blaster's draw with its failure report, the start,
// loop and end states (the repeat with its state-change callback, the fire
// request served after the state change, the end tick and the two ways to
// fall), the shot (its frame locals, the mirrored angle, the sound by kind
// and facing, a shot without a blaster), the accessors over the state
// ranges, the removal and the throw hook's branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_quenti_neutral_special_test {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::kAttrs;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFtHold = 0x800E5CB0, kItHold = 0x800E5D20, kOnChange = 0x800E5D90, kCheckRemove = 0x800E5DC4;
constexpr u32 kGetAction = 0x800E5DE4, kCheckAction = 0x800E5E38, kClear = 0x800E5E90, kRemove = 0x800E5EBC;
constexpr u32 kShotCallback = 0x800E5F28, kEnter = 0x800E608C, kAirEnter = 0x800E61A8, kStart = 0x800E62A4;
constexpr u32 kLoop = 0x800E6368, kEnd = 0x800E65BC, kAirStart = 0x800E667C, kAirLoop = 0x800E6740;
constexpr u32 kAirEnd = 0x800E69BC, kThrow = 0x800E6CDC;
constexpr u32 kIasa[] = {0x800E6AB4, 0x800E6ADC, 0x800E6B08, 0x800E6B30};
// kCleanUp is used here only as the value expected in the two callback slots, 0x21DC and 0x21E4;
// kHasBlaster is a callee with a settable answer.
constexpr u32 kCleanUp = 0x800E5588, kHasBlaster = 0x800E5534;

constexpr u32 kChange = ft_state_test::kChangeMotionState, kLand = 0x8007D7FC, kAnimReset = 0x8006EBA4;
constexpr u32 kBone = 0x8007500C, kSpawn = 0x802AE8A8, kScale = 0x8026BAE8, kReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220, kMode = 0x802ADDD0, kDrawAnim = 0x802AE538, kPutAwayAnim = 0x802AE608;
constexpr u32 kFire = 0x802AE1D0, kBlasterRemove = 0x802AEAB4, kJointPos = 0x8000B1CC, kLaser = 0x8029C6A4;
constexpr u32 kThrowLaser = 0x8029C6CC, kKind = 0x800872A4, kSound = 0x80088148, kPickup = 0x80094818;
constexpr u32 kIdle = 0x8008A2BC, kFall = 0x800CC730, kSpecialFall = 0x80096900, kCallA = 0x800892A0;
constexpr u32 kCallB = 0x80089824, kFrames = 0x8006F238, kAtan2 = 0x80022C30;

// kHand is the bone lookup's answer, so a joint pointer equal to joint(kHand) shows that the
// answer was used as the index into the parts.
constexpr u32 kBlaster = 0x80680000, kNewBlaster = 0x80681000, kHand = 7;
// These are raw float words, compared bit for bit. Both points share the y and differ only in z,
// so a mix-up between muzzle and grip shows in the third word.
constexpr u32 kMuzzleY = 0x3F9DC290, kMuzzleZ = 0x40886F69, kGripZ = 0x3C5ED28A;

struct Stop {};

// Every test starts with a blaster in 0x222C and kind 1, and overrides these where a case needs
// something else.
struct QuentiNeutralSpecial : QuentiFixture {
  QuentiNeutralSpecial() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecialn") {
    attr_f32(0x10, 0.3f);
    // -6.25 is exact in binary, so it can be compared directly with the double in the float
    // register. 0.3f is not, and has to be widened from f32 first.
    attr_f32(0x14, -6.25f);
    attr_u32(0x1C, 0x80000028);
    attr_u32(0x20, 0xFFFFFF29);
    // The order is Quenti right, Quenti left, Pirrow right, Pirrow left for the ordinary shot. The
    // throw hook's shot in state 220 uses the same words with right and left exchanged.
    f.set_u32(0x804D3D80, 0x11110000);
    f.set_u32(0x804D3D84, 0x22220000);
    f.set_u32(0x804D3D88, 0x33330000);
    f.set_u32(0x804D3D8C, 0x44440000);
    set_word(0x222C, kBlaster);
    set_word(0x4, 1);
    answer(kBone, kHand);
    answer(kKind, 1);
    // The joint position: records the offset it was handed, writes a point.
    stand_in(kJointPos, [this](rt::Cpu& c) {
      offsets.push_back(
          {rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4), rt::read32(c, c.regs.gpr[4] + 8)});
      // n is the call's number since offsets was last cleared: the first point is (1.5, -3.0,
      // 9.0), the second (3.0, -4.0, 9.0). A case that compares points must clear offsets
      // beforehand, or the numbers run on from the case before.
      const u32 n = u32(offsets.size());
      rt::write32(c, c.regs.gpr[5], bits(1.5f * f32(n)));
      rt::write32(c, c.regs.gpr[5] + 4, bits(-2.0f - f32(n)));
      rt::write32(c, c.regs.gpr[5] + 8, bits(9.0f));
    });
    // The laser spawns: the point as they find it.
    for (const u32 laser : {kLaser, kThrowLaser})
      stand_in(laser, [this](rt::Cpu& c) {
        // The words are read while the call is running, because the caller clears z in its own
        // frame between the joint lookup and this call, and only the state at this moment counts.
        laser_point = {rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4),
                       rt::read32(c, c.regs.gpr[4] + 8)};
      });
  }
  std::vector<std::vector<u32>> offsets;
  std::vector<u32> laser_point;

  // The shot's call sites after those given.
  static std::vector<Sites> with_shot(std::vector<Sites> s) {
    // The same list goes to sites() and to after(), which works out return addresses from it, so
    // changing the order or the counts here also moves the expected return addresses.
    for (const Sites& t : {Sites{kBone}, Sites{kJointPos}, Sites{kLaser}, Sites{kFire}, Sites{kKind}, Sites{kSound}})
      s.push_back(t);
    return s;
  }
  // A state change that clears the slots a real one clears and runs no
  // callback, noting the one-shot callback it found.
  void clearing_change() {
    stand_in(kChange, [this](rt::Cpu& c) {
      // The word is noted before the loop below zeroes it; this is how a test sees that 0x21EC was
      // set ahead of the state change.
      one_shot.push_back(rt::read32(c, kFighter + 0x21EC));
      // With these slots zeroed, a callback found in 0x21BC, 0x21DC or 0x21E4 afterwards must have
      // been stored after the change. One installed too early would be lost.
      for (const u32 o : {0x21BCu, 0x21C0u, 0x21C4u, 0x21C8u, 0x21DCu, 0x21E4u, 0x21ECu})
        rt::write32(c, kFighter + o, 0);
    });
  }
  std::vector<u32> one_shot;
};

// A second fixture inside one test, for a case that ends in a throw.
struct Fresh : QuentiNeutralSpecial {
  // googletest leaves TestBody pure virtual, so an empty body is what allows the fixture to be
  // created as a local object.
  void TestBody() override {}
};

// ---- the shot ----

struct ShotCase {
  const char* what;
  u32 kind;
  f32 facing;
  u32 sound;  // 0: none
};

TEST_F(QuentiNeutralSpecial, ShotCallbackFiresOnceFromItsFrameWithTheAngleAndSound) {
  // Facing 0.5 separates two decisions: the angle is mirrored for anything but 1.0, yet the sound
  // is still the right-hand one. The kind 0x16000001 holds 22 in its top byte and 1 in its lowest,
  // so a read of a single byte would wrongly match Pirrow or Quenti.
  const ShotCase cases[] = {
      {"Quenti right", 1, 1.0f, 0x11110000},          {"Quenti left", 1, -1.0f, 0x22220000},
      {"Pirrow right", 22, 1.0f, 0x33330000},         {"Pirrow left", 22, -1.0f, 0x44440000},
      {"Quenti facing neither", 1, 0.5f, 0x11110000}, {"another kind", 0x16000001, -1.0f, 0},
  };
  for (const ShotCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    offsets.clear();
    sites(kShotCallback, with_shot({}));
    answer(kKind, k.kind);
    set_field(0x2C, k.facing);
    // Only the top bit is set, because any nonzero request has to fire. The shot then writes zero
    // back, so one request gives one shot.
    set_word(0x2208, 0x80000000);
    run(kShotCallback);
    EXPECT_EQ(word(0x2208), 0u);
    ASSERT_EQ(f.calls_to(kBone).size(), 1u);
    EXPECT_EQ(f.calls_to(kBone)[0].arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kBone)[0].arg(4), 49u);
    const auto pos = f.calls_to(kJointPos).at(0);
    // The chain runs from bone 49 through the answer kHand to that joint's pointer, which then
    // goes to the position lookup with the offset and the output point, both in the caller's
    // frame.
    EXPECT_EQ(pos.arg(3), joint(kHand));
    EXPECT_EQ(pos.arg(4), pos.sp + 0x1C);
    EXPECT_EQ(pos.arg(5), pos.sp + 0x2C);
    EXPECT_EQ(offsets.at(0), (std::vector<u32>{0, kMuzzleY, kMuzzleZ}));
    const auto laser = f.calls_to(kLaser).at(0);
    EXPECT_EQ(laser.arg(3), kGObj);
    EXPECT_EQ(laser.arg(4), pos.sp + 0x2C);
    EXPECT_EQ(laser.arg(5), 0x80000028u);
    EXPECT_EQ(laser_point, (std::vector<u32>{bits(1.5f), bits(-3.0f), 0}));  // z cleared
    // Facing 1.0 keeps the attribute's angle. Otherwise it is taken from pi in double precision
    // and rounded to f32 once at the end: 3.14159265 - 0.30000001 gives about 2.8415926. Doing the
    // subtraction in f32 could change the last bit.
    const f32 angle = k.facing == 1.0f ? 0.3f : f32(3.141592653589793 - f64(0.3f));
    EXPECT_EQ(laser.farg(1), f64(angle));
    EXPECT_EQ(laser.farg(2), -6.25);
    ASSERT_EQ(f.calls_to(kFire).size(), 1u);
    EXPECT_EQ(f.calls_to(kFire)[0].arg(3), kBlaster);
    EXPECT_EQ(f.calls_to(kKind).at(0).arg(3), kGObj);
    const auto sounds = f.calls_to(kSound);
    // A kind that is neither Quenti nor Pirrow still fires the laser but makes no sound call at
    // all, rather than one with a zero sound.
    ASSERT_EQ(sounds.size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(sounds[0].arg(3), kFighter);
      EXPECT_EQ(sounds[0].arg(4), k.sound);
      EXPECT_EQ(sounds[0].arg(5), 127u);
      EXPECT_EQ(sounds[0].arg(6), 64u);
    }
  }
  // No request: nothing at all, and the slot stays.
  f.clear_calls();
  // The request word is still zero from the last shot, so this run starts without one.
  set_word(0x21BC, kShotCallback);
  run(kShotCallback);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(QuentiNeutralSpecial, AShotWithoutABlasterStillSpawnsTheLaserAndPlaysTheSound) {
  sites(kShotCallback, with_shot({}));
  set_word(0x222C, 0);
  set_word(0x2208, 1);
  run(kShotCallback);
  EXPECT_EQ(f.calls_to(kLaser).size(), 1u);
  // The loop also passes when there is no call. What it rules out is a call with a null blaster.
  for (const auto& c : f.calls_to(kFire)) EXPECT_NE(c.arg(3), 0u);
  EXPECT_EQ(f.calls_to(kSound).size(), 1u);
}

// ---- entries ----

TEST_F(QuentiNeutralSpecial, GroundEntryStoresInOrderAndDrawsTheBlaster) {
  // The report and the assertion are listed although this path must not reach them, so that the
  // checks for no calls below have something to watch.
  sites(kEnter, {{kLand}, {kChange}, {kAnimReset}, {kBone}, {kSpawn}, {kScale}, {kReport}, {kAssert}});
  answer(kSpawn, kNewBlaster);
  set_field(0x2C, -1.0f);
  // All bits set makes each of the command words differ from the zero it should become.
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u}) set_word(o, 0xFFFFFFFF);
  for (const u32 o : {0x80u, 0x84u, 0x88u, 0xECu}) set_field(o, 3.0f);
  run(kEnter);
  EXPECT_EQ(f.calls_to(kLand).at(0).arg(3), kFighter);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 341u);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].rate, 1.0);
  EXPECT_EQ(f.calls_to(kAnimReset).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 49u);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0xB0);
  EXPECT_EQ(spawn.arg(5), kHand);
  EXPECT_EQ(spawn.arg(6), 0xFFFFFF29u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  const auto scale = f.calls_to(kScale).at(0);
  EXPECT_EQ(scale.arg(3), kNewBlaster);
  // Float arguments are read back as doubles, so the f32 made from the raw word is widened before
  // comparing.
  EXPECT_EQ(scale.farg(1), f64(std::bit_cast<f32>(0x3F59999Au)));
  EXPECT_TRUE(f.calls_to(kReport).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(order(), (std::vector<u32>{kLand, kChange, kAnimReset, kBone, kSpawn, kScale}));
  // The order is part of the check. The blaster goes into its slot before the two clean-up
  // callbacks, so a failed draw can leave the slot at zero with no callback installed.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061220C: 00000000", "80612208: 00000000", "80612204: 00000000",
                                      "80612200: 00000000", "806100EC: 00000000", "80610088: 00000000",
                                      "80610084: 00000000", "80610080: 00000000", "80612340: 00000000",
                                      "8061222C: 80681000", "806121DC: 800E5588", "806121E4: 800E5588"}));
}

TEST_F(QuentiNeutralSpecial, AirEntryKeepsTheVelocitiesAndClearsTheCommandWords) {
  sites(kAirEnter, {{kChange}, {kAnimReset}, {kBone}, {kSpawn}, {kScale}, {kReport}, {kAssert}});
  answer(kSpawn, kNewBlaster);
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u}) set_word(o, 0xFFFFFFFF);
  set_field(0x80, 3.0f);
  run(kAirEnter);
  EXPECT_EQ(state_changes().at(0).state, 344u);
  EXPECT_EQ(field(0x80), 3.0f);
  // Compared with the ground entry, the four stores to 0x80, 0x84, 0x88 and 0xEC are absent, and
  // there is no landing call; the rest keeps its order.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061220C: 00000000", "80612208: 00000000", "80612204: 00000000",
                                      "80612200: 00000000", "80612340: 00000000", "8061222C: 80681000",
                                      "806121DC: 800E5588", "806121E4: 800E5588"}));
}

// The state change clears the per-state callback words as it records the
// new state: both entries install the clean-up after it, with the blaster.
TEST_F(QuentiNeutralSpecial, EntriesInstallTheCleanUpAfterTheStateChange) {
  for (const auto& [fn, state] : {std::pair{kEnter, 341u}, std::pair{kAirEnter, 344u}}) {
    SCOPED_TRACE(state);
    f.clear_calls();
    // Only the ground entry calls the landing function, so the two entries need different site
    // lists.
    if (fn == kEnter) {
      sites(kEnter, {{kLand}, {kChange}, {kAnimReset}, {kBone}, {kSpawn}, {kScale}, {kReport}, {kAssert}});
    } else {
      sites(kAirEnter, {{kChange}, {kAnimReset}, {kBone}, {kSpawn}, {kScale}, {kReport}, {kAssert}});
    }
    stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    answer(kSpawn, kNewBlaster);
    // The filler is neither zero nor the clean-up address, so the slots can only match below if
    // the entry itself stored the callback.
    for (const u32 o : {0x21DCu, 0x21E4u}) set_word(o, 0x80808080);
    run(fn);
    EXPECT_EQ(word(0x10), state);
    EXPECT_EQ(word(0x222C), kNewBlaster);
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
  }
}

TEST_F(QuentiNeutralSpecial, AFailedDrawReportsAndAssertsWithTheEntrysLine) {
  // The two entries share the report and the assertion's texts and differ in the line number
  // passed as the second argument.
  for (const auto& [fn, line] : {std::pair{kEnter, 305u}, {kAirEnter, 333u}}) {
    SCOPED_TRACE(line);
    // Stop leaves the guest function halfway, with its frame still open, so each entry gets a
    // fixture of its own instead of reusing this one.
    Fresh t;
    t.sites(fn, {{kLand}, {kChange}, {kAnimReset}, {kBone}, {kSpawn}, {kScale}, {kReport}, {kAssert}});
    t.answer(kSpawn, 0);
    t.stand_in(kAssert, [](rt::Cpu&) { throw Stop{}; });
    // On PowerPC a caller of a variadic function uses condition register bit 6 to say whether
    // floats are passed in registers. Starting with every bit set means float_args() is false only
    // if the code cleared it before the report.
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    EXPECT_THROW(t.run(fn), Stop);
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_TRUE(t.f.calls_to(kScale).empty());
    const auto report = t.f.calls_to(kReport).at(0);
    EXPECT_EQ(report.arg(3), 0x803C7DE8u);
    EXPECT_FALSE(report.float_args());
    const auto assertion = t.f.calls_to(kAssert).at(0);
    EXPECT_EQ(assertion.arg(3), 0x803C7E08u);
    EXPECT_EQ(assertion.arg(4), line);
    EXPECT_EQ(assertion.arg(5), 0x804D3D90u);
    // The clean-up is installed only after the assertion's place in the code, so a failed draw
    // must not have reached it.
    EXPECT_NE(t.word(0x21DC), kCleanUp);
  }
}

// ---- start, loop, end ----

TEST_F(QuentiNeutralSpecial, StartTicksTheBlasterAndEntersTheLoopWhenItsAnimationEnds) {
  struct Case {
    u32 fn, next;
    u32 frames, cmd3, blaster;
  };
  // Drawing needs 0x220C to be exactly 1 and a blaster to exist. The cases cover the value 1 with
  // and without a blaster, and the values 0 and 2, which have to stay in the word.
  const Case cases[] = {
      {kStart, 342, 0, 1, kBlaster},       {kAirStart, 345, 0, 0, kBlaster}, {kStart, 342, 1, 1, kBlaster},
      {kAirStart, 345, 0x80, 2, kBlaster}, {kStart, 342, 0, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << " frames " << k.frames << " cmd3 " << k.cmd3);
    f.clear_calls();
    one_shot.clear();
    sites(k.fn, {{kMode, 2}, {kDrawAnim}, {kFrames}, {kChange}});
    clearing_change();
    answer(kFrames, k.frames);
    set_word(0x222C, k.blaster);
    set_word(0x220C, k.cmd3);
    // A marker that is no callback address: if frames remain, the slot must still hold it, and
    // after a state change it must hold the shot callback.
    set_word(0x21BC, 0x12345678);
    run(k.fn);
    const auto modes = f.calls_to(kMode);
    // The tick comes once on every frame and a second time after the change into the loop. It is
    // made with a null blaster too, as the last case expects r3 to be 0; only the draw checks for
    // one.
    ASSERT_EQ(modes.size(), k.frames ? 1u : 2u);
    for (const auto& m : modes) {
      EXPECT_EQ(m.arg(3), k.blaster);
      EXPECT_EQ(m.arg(4), 1u);
    }
    const bool draws = k.cmd3 == 1 && k.blaster;
    ASSERT_EQ(f.calls_to(kDrawAnim).size(), draws ? 1u : 0u);
    if (draws) {
      EXPECT_EQ(f.calls_to(kDrawAnim)[0].arg(3), k.blaster);
    }
    EXPECT_EQ(word(0x220C), draws ? 0u : k.cmd3);
    if (k.frames) {
      EXPECT_TRUE(state_changes().empty());
      EXPECT_EQ(word(0x21BC), 0x12345678u);
      continue;
    }
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, k.next);
    EXPECT_EQ(state_changes()[0].flags, 0x12u);
    // clearing_change zeroed all three slots, so these values show that they were installed after
    // the change.
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
    EXPECT_EQ(word(0x21BC), kShotCallback);
    EXPECT_EQ(order().back(), kMode);  // the second tick after the change
    // The return address tells the two ticks apart: the second must come from the second call
    // site, not from the first one run again.
    EXPECT_EQ(modes[1].lr, QuentiFixture::after(k.fn, {{kMode, 2}}, kMode, 1));
  }
}

struct LoopCase {
  const char* what;
  u32 fn;
  bool air;
  u32 repeat, fire;
};

TEST_F(QuentiNeutralSpecial, LoopRepeatsOrEndsAndServesAFireRequestAfterTheChange) {
  // Only 1 repeats. 0x80000001 has the right low bit and must still end, while a fire request of 2
  // counts like any nonzero value.
  const LoopCase cases[] = {
      {"ground repeat", kLoop, false, 1, 0},
      {"ground end", kLoop, false, 0, 0},
      {"air repeat", kAirLoop, true, 1, 0},
      {"air end with a shot", kAirLoop, true, 0x80000001, 2},
      {"ground repeat with a shot", kLoop, false, 1, 1},
  };
  for (const LoopCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    one_shot.clear();
    offsets.clear();
    // The counts are places in the code, not calls in one run. There are three tick sites, but a
    // run with no frames left passes two: the first, then the one on the repeat path or the one on
    // the end path.
    sites(k.fn, with_shot({{kMode, 3}, {kDrawAnim}, {kFrames}, {kChange, 2}}));
    clearing_change();
    answer(kFrames, 0);
    set_word(0x2340, k.repeat);
    set_word(0x2208, k.fire);
    // 7 is a value the loop does not use, so it shows that a repeat leaves 0x2204 alone and an end
    // writes 1 there. The ticks pass 1 in both cases, so they do not take their mode from this
    // word.
    set_word(0x2204, 7);
    run(k.fn);
    const bool repeat = k.repeat == 1;
    ASSERT_EQ(state_changes().size(), 1u);
    const auto change = state_changes()[0];
    EXPECT_EQ(change.state, repeat ? (k.air ? 345u : 342u) : (k.air ? 346u : 343u));
    // A repeat adds 0x02000000 to the ordinary flags, 0x12, and is also the only path that sets
    // the one-shot callback before the change.
    EXPECT_EQ(change.flags, repeat ? 0x02000012u : 0x12u);
    EXPECT_EQ(one_shot.at(0), repeat ? kOnChange : 0u);
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
    if (repeat) {
      // A repeat goes on shooting, so it installs the shot callback again and uses up the repeat
      // request. An end leaves the callback slot cleared and the request word as it was.
      EXPECT_EQ(word(0x21BC), kShotCallback);
      EXPECT_EQ(word(0x2340), 0u);
      EXPECT_EQ(word(0x2204), 7u);
    } else {
      EXPECT_EQ(word(0x21BC), 0u);
      EXPECT_EQ(word(0x2204), 1u);
      EXPECT_EQ(word(0x2340), k.repeat);
    }
    const auto modes = f.calls_to(kMode);
    ASSERT_EQ(modes.size(), 2u);
    for (const auto& m : modes) EXPECT_EQ(m.arg(4), 1u);
    const auto s = with_shot({{kMode, 3}, {kDrawAnim}, {kFrames}, {kChange, 2}});
    EXPECT_EQ(modes[0].lr, QuentiFixture::after(k.fn, s, kMode, 0));
    EXPECT_EQ(modes[1].lr, QuentiFixture::after(k.fn, s, kMode, repeat ? 1 : 2));
    EXPECT_EQ(change.lr, QuentiFixture::after(k.fn, s, kChange, repeat ? 0 : 1));
    const auto lasers = f.calls_to(kLaser);
    ASSERT_EQ(lasers.size(), k.fire ? 1u : 0u);
    EXPECT_EQ(word(0x2208), 0u);
    if (k.fire) {
      const auto pos = f.calls_to(kJointPos).at(0);
      // The ground and the air loop have different frame layouts, 8 bytes apart, but in both the
      // point lies 0x10 above its offset.
      EXPECT_EQ(pos.arg(4), pos.sp + (k.air ? 0x2Cu : 0x24u));
      EXPECT_EQ(pos.arg(5), pos.sp + (k.air ? 0x3Cu : 0x34u));
      EXPECT_EQ(offsets.at(0), (std::vector<u32>{0, kMuzzleY, kMuzzleZ}));
      // The shot comes after the state change.
      const auto targets = order();
      EXPECT_LT(std::find(targets.begin(), targets.end(), kChange) - targets.begin(),
                std::find(targets.begin(), targets.end(), kLaser) - targets.begin());
    }
  }
}

TEST_F(QuentiNeutralSpecial, LoopWithFramesLeftOnlyTicksAndServesTheRequest) {
  sites(kLoop, with_shot({{kMode, 3}, {kDrawAnim}, {kFrames}, {kChange, 2}}));
  answer(kFrames, 1);
  set_word(0x2340, 1);
  set_word(0x2208, 0);
  set_word(0x220C, 1);
  run(kLoop);
  EXPECT_TRUE(state_changes().empty());
  EXPECT_EQ(f.calls_to(kMode).size(), 1u);
  // The draw depends only on the command word and the blaster, so it happens even while the
  // animation runs. The repeat request below has to wait for the animation's end and therefore
  // stays 1.
  EXPECT_EQ(f.calls_to(kDrawAnim).size(), 1u);
  EXPECT_TRUE(f.calls_to(kLaser).empty());
  EXPECT_EQ(word(0x2340), 1u);
}

struct EndCase {
  const char* what;
  u32 fn;
  u32 cmd1, cmd3, blaster, frames;
  f32 fall;
  u32 exit;  // 0: none
};

TEST_F(QuentiNeutralSpecial, EndTickThenTheExitByGroundOrFallValue) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The fall value is compared with zero as a float: -0.0f is equal and falls plainly, not a
  // number is unequal and takes the special fall. The command words cover 2, which triggers the
  // pickup call and the putting away.
  const EndCase cases[] = {
      {"ground ends", kEnd, 1, 0, kBlaster, 0, 0.0f, kIdle},
      {"ground frames left", kEnd, 2, 2, kBlaster, 1, 0.0f, 0},
      {"air plain fall", kAirEnd, 0, 0, kBlaster, 0, 0.0f, kFall},
      {"air minus zero falls plainly", kAirEnd, 0x80000000, 2, 0, 0, -0.0f, kFall},
      {"air special fall", kAirEnd, 2, 2, kBlaster, 0, 0.75f, kSpecialFall},
      {"air not a number", kAirEnd, 1, 1, kBlaster, 0, nan, kSpecialFall},
  };
  for (const EndCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(k.fn, {{kMode}, {kPickup}, {kPutAwayAnim}, {kFrames}, {kIdle}, {kFall}, {kSpecialFall}});
    answer(kFrames, k.frames);
    set_word(0x2204, k.cmd1);
    set_word(0x220C, k.cmd3);
    set_word(0x222C, k.blaster);
    set_word(0x21DC, kCleanUp);
    set_word(0x21E4, kCleanUp);
    f.set_f32(kAttrs + 0x18, k.fall);
    run(k.fn);
    const auto mode = f.calls_to(kMode).at(0);
    EXPECT_EQ(mode.arg(3), k.blaster);
    // Unlike the loops, the end states pass the command word through unchanged as the mode, even
    // 0x80000000.
    EXPECT_EQ(mode.arg(4), k.cmd1);
    ASSERT_EQ(f.calls_to(kPickup).size(), k.cmd1 == 2 ? 1u : 0u);
    if (k.cmd1 == 2) {
      EXPECT_EQ(f.calls_to(kPickup)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kPickup)[0].arg(4), 0u);
    }
    const bool puts_away = k.cmd3 == 2 && k.blaster;
    EXPECT_EQ(f.calls_to(kPutAwayAnim).size(), puts_away ? 1u : 0u);
    EXPECT_EQ(word(0x220C), puts_away ? 0u : k.cmd3);
    if (!k.exit) {
      EXPECT_EQ(word(0x222C), k.blaster);
      EXPECT_EQ(word(0x21DC), kCleanUp);
      continue;
    }
    // The exit empties the slot and both callbacks itself. With frames left, nothing is cleared
    // and no exit is called.
    EXPECT_EQ(word(0x222C), 0u);
    EXPECT_EQ(word(0x21DC), 0u);
    EXPECT_EQ(word(0x21E4), 0u);
    EXPECT_EQ(order().back(), k.exit);
    const auto exit = f.calls_to(k.exit).at(0);
    EXPECT_EQ(exit.arg(3), kGObj);
    if (k.exit == kSpecialFall) {
      EXPECT_EQ(exit.arg(4), 1u);
      EXPECT_EQ(exit.arg(5), 0u);
      EXPECT_EQ(exit.arg(6), 1u);
      EXPECT_EQ(exit.farg(1), 1.0);
      // Not a number never equals itself, so the bits are compared instead of the values. This
      // also keeps the sign of a zero.
      EXPECT_EQ(bits(f32(exit.farg(2))), bits(k.fall));
    }
  }
}

TEST_F(QuentiNeutralSpecial, RepeatRequestNeedsTheWindowAndTheButtonPress) {
  struct Case {
    u32 window, pressed, expected;
  };
  // Both conditions are needed: any nonzero window, and bit 0x200 in the pressed word. 0xFFFFFDFF
  // has every bit except that one. An expected 5 is the value set beforehand, so a refused press
  // leaves the request as it was and does not clear it.
  const Case cases[] = {{1, 0x200, 1}, {0x80000000, 0xFFFFFFFF, 1}, {0, 0x200, 5}, {1, 0xFFFFFDFF, 5}, {1, 0, 5}};
  for (const u32 fn : kIasa) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << k.window << " " << k.pressed);
      set_word(0x2200, k.window);
      set_word(0x668, k.pressed);
      set_word(0x2340, 5);
      run(fn);
      EXPECT_EQ(word(0x2340), k.expected);
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(QuentiNeutralSpecial, StateChangeCallbackCallsBothCommonSteps) {
  sites(kOnChange, {{kCallA}, {kCallB}});
  run(kOnChange);
  EXPECT_EQ(order(), (std::vector<u32>{kCallA, kCallB}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

// ---- accessors ----

TEST_F(QuentiNeutralSpecial, HoldPointsWriteTheirOffsetInTheFrameAndLeaveZ) {
  for (const auto& [fn, z] : {std::pair{kFtHold, kMuzzleZ}, {kItHold, kGripZ}}) {
    f.clear_calls();
    offsets.clear();
    sites(fn, {{kBone}, {kJointPos}});
    // The second argument is the output point, which is passed straight on to the joint lookup.
    // Unlike the shot, these functions leave its z at the 9.0 written there.
    f.cpu().regs.gpr[4] = 0x80690000;
    run(fn);
    const auto pos = f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), joint(kHand));
    EXPECT_EQ(pos.arg(4), pos.sp + 0x14);
    EXPECT_EQ(pos.arg(5), 0x80690000u);
    EXPECT_EQ(pos.sp, testing::kStackTop - 40);
    EXPECT_EQ(offsets.at(0), (std::vector<u32>{0, kMuzzleY, z}));
    EXPECT_EQ(rt::read32(f.cpu(), 0x80690008), bits(9.0f));  // z as the joint gave it
    // The offset stays in the closed frame.
    EXPECT_EQ(rt::read32(f.cpu(), pos.sp + 0x1C), z);
  }
}

TEST_F(QuentiNeutralSpecial, BlasterActionsOverTheStateRanges) {
  struct Case {
    u32 state, action, check;
  };
  // States 341 to 346 map to actions 0 to 5 and 220 to 222 map to 6 to 8; the rest give 9. The
  // cases sit on both sides of each range's ends. 0x80000155 is 341 with the top bit set, so it
  // tests that the whole word is compared.
  const Case cases[] = {{340, 9, 1}, {341, 0, 0}, {343, 2, 0}, {346, 5, 0}, {347, 9, 1},       {219, 9, 1},
                        {220, 6, 0}, {221, 7, 0}, {222, 8, 0}, {223, 9, 1}, {0x80000155, 9, 1}};
  // 0xFD sets every bit but 0x02, and the second value sets only that one. With it, the check
  // answers 1 even in the states that would otherwise give 0; the action number ignores it.
  for (const u8 flags : {u8(0xFD), u8(0x02)}) {
    f.set_u8(kFighter + 0x2071, flags);
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << k.state << " flags " << int(flags));
      set_word(0x10, k.state);
      run(kGetAction);
      EXPECT_EQ(f.cpu().regs.gpr[3], k.action);
      run(kCheckAction);
      EXPECT_EQ(f.cpu().regs.gpr[3], k.check ? 1u : (flags & 2 ? 1u : 0u));
    }
  }
  // With 0 in place of the GObj, both functions give their answers for a state outside the ranges,
  // 9 and 1. The last lines do the same for a GObj whose fighter pointer is null.
  run(kGetAction, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  run(kCheckAction, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_u32(kGObj + 0x2C, 0);
  run(kGetAction);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
}

TEST_F(QuentiNeutralSpecial, RemovalChecksAndClearing) {
  // The answer is 1 when the slot is empty, not when there is something to remove.
  for (const auto& [blaster, expected] : {std::pair{kBlaster, 0u}, {0u, 1u}}) {
    set_word(0x222C, blaster);
    run(kCheckRemove);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
  }
  set_word(0x222C, kBlaster);
  run(kClear);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061222C: 00000000", "806121DC: 00000000", "806121E4: 00000000"}));
  // The slot is now empty, so its store is skipped, but the two callbacks are zeroed again
  // regardless.
  run(kClear);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806121DC: 00000000", "806121E4: 00000000"}));
}

TEST_F(QuentiNeutralSpecial, RemoveBlasterRemovesTheItemAndEmptiesTheSlotsWhenNoneIsLeft) {
  struct Case {
    u32 blaster, still_has;
    bool removes, empties;
  };
  // The three cases separate the two conditions: the item is removed if the slot holds one, and
  // the callbacks are emptied according to the later answer of kHasBlaster.
  for (const Case& k : {Case{kBlaster, 0, true, true}, Case{0, 0, false, true}, Case{kBlaster, 1, true, false}}) {
    SCOPED_TRACE(::testing::Message() << k.blaster << " " << k.still_has);
    f.clear_calls();
    sites(kRemove, {{kBlasterRemove}, {kHasBlaster}});
    answer(kHasBlaster, k.still_has);
    set_word(0x222C, k.blaster);
    set_word(0x21DC, kCleanUp);
    set_word(0x21E4, kCleanUp);
    run(kRemove);
    ASSERT_EQ(f.calls_to(kBlasterRemove).size(), k.removes ? 1u : 0u);
    if (k.removes) {
      EXPECT_EQ(f.calls_to(kBlasterRemove)[0].arg(3), kBlaster);
    }
    // The slot is cleared even if kHasBlaster still answers 1; that answer protects only the two
    // callbacks.
    EXPECT_EQ(word(0x222C), 0u);
    ASSERT_EQ(f.calls_to(kHasBlaster).size(), 1u);
    EXPECT_EQ(f.calls_to(kHasBlaster)[0].arg(3), kGObj);
    EXPECT_EQ(word(0x21DC), k.empties ? 0u : kCleanUp);
    EXPECT_EQ(word(0x21E4), k.empties ? 0u : kCleanUp);
  }
}

// ---- the throw hook ----

std::vector<Sites> throw_sites() {
  // One list serves all throw tests, so each must name every callee the hook can reach, whichever
  // branch a case takes.
  return {{kFrames},   {kPickup},      {kKind, 2},     {kSound, 2}, {kBone, 3},    {kSpawn}, {kScale}, {kMode},
          {kDrawAnim}, {kPutAwayAnim}, {kJointPos, 2}, {kAtan2},    {kThrowLaser}, {kLaser}, {kFire}};
}

TEST_F(QuentiNeutralSpecial, ThrowHookDoesNothingForOtherKinds) {
  // Only 1 and 22 are handled. The values next to them and 1 with the top bit set must leave
  // before the first call, with the blaster slot untouched.
  for (const u32 kind : {0u, 2u, 21u, 0x80000001u}) {
    f.clear_calls();
    sites(kThrow, throw_sites());
    set_word(0x4, kind);
    set_word(0x222C, kBlaster);
    run(kThrow);
    EXPECT_TRUE(f.calls().empty()) << kind;
    EXPECT_EQ(word(0x222C), kBlaster);
  }
}

struct ThrowCase {
  const char* what;
  u32 kind, frames, cmd1, blaster;
  bool clears, picks_up;
  u32 sound;
};

TEST_F(QuentiNeutralSpecial, ThrowHookByAnimationEndAndBlasterMode) {
  // The end of the animation wins over the mode. With frames left, mode 0 clears the slots and
  // calls the pickup function, mode 2 clears them and plays a sound by kind but only with a
  // blaster, and other values such as 3 do nothing. 0x80000001 must not pass for mode 1.
  const ThrowCase cases[] = {
      {"animation over", 1, 0, 1, kBlaster, true, false, 0},
      {"mode 0", 22, 1, 0, kBlaster, true, true, 0},
      {"mode 2 Quenti", 1, 1, 2, kBlaster, true, false, 110100},
      {"mode 2 Pirrow", 22, 1, 2, kBlaster, true, false, 100096},
      {"mode 2 no blaster", 1, 1, 2, 0, false, false, 0},
      {"mode 3", 1, 1, 3, kBlaster, false, false, 0},
      {"mode with high bits", 1, 1, 0x80000001, kBlaster, false, false, 0},
  };
  for (const ThrowCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kThrow, throw_sites());
    answer(kFrames, k.frames);
    answer(kKind, k.kind);
    set_word(0x4, k.kind);
    set_word(0x2204, k.cmd1);
    set_word(0x222C, k.blaster);
    set_word(0x21DC, kCleanUp);
    set_word(0x21E4, kCleanUp);
    run(kThrow);
    EXPECT_EQ(word(0x222C), k.clears ? 0u : k.blaster);
    EXPECT_EQ(word(0x21DC), k.clears ? 0u : kCleanUp);
    EXPECT_EQ(word(0x21E4), k.clears ? 0u : kCleanUp);
    ASSERT_EQ(f.calls_to(kPickup).size(), k.picks_up ? 1u : 0u);
    if (k.picks_up) {
      EXPECT_EQ(f.calls_to(kPickup)[0].arg(4), 0u);
    }
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(sounds[0].arg(3), kFighter);
      EXPECT_EQ(sounds[0].arg(4), k.sound);
      EXPECT_EQ(sounds[0].arg(5), 127u);
      EXPECT_EQ(sounds[0].arg(6), 64u);
    }
    // None of these cases is mode 1 with frames left, the only combination that draws or ticks the
    // blaster.
    EXPECT_TRUE(f.calls_to(kSpawn).empty());
    EXPECT_TRUE(f.calls_to(kMode).empty());
  }
}

TEST_F(QuentiNeutralSpecial, ThrowHookDrawsAScaledBlasterWithoutAnAssertion) {
  for (const u32 made : {kNewBlaster, 0u}) {
    SCOPED_TRACE(made);
    f.clear_calls();
    sites(kThrow, throw_sites());
    answer(kFrames, 1);
    answer(kSpawn, made);
    set_word(0x2204, 1);
    // Mode 1 with an empty slot is what leads to the draw; with a blaster in the slot the hook
    // ticks it and may fire instead.
    set_word(0x222C, 0);
    set_word(0x21DC, 0);
    set_field(0x2C, -1.0f);
    set_field(0x38, 1.1f);
    set_field(0x19C, 1.3f);
    run(kThrow);
    const auto spawn = f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(4), kFighter + 0xB0);
    EXPECT_EQ(spawn.arg(5), kHand);
    EXPECT_EQ(spawn.arg(6), 0xFFFFFF29u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The result is stored even when it is zero, and the failure shows only in the missing scale
    // call and callbacks.
    EXPECT_EQ(word(0x222C), made);
    const auto scales = f.calls_to(kScale);
    ASSERT_EQ(scales.size(), made ? 1u : 0u);
    if (made) {
      // The two fighter values are multiplied and rounded to f32 first, about 1.43, and the
      // product with the constant is rounded again, about 1.2155. Multiplying in another order
      // could differ in the last bit.
      const f32 inner = 1.1f * 1.3f;
      EXPECT_EQ(scales[0].arg(3), made);
      EXPECT_EQ(scales[0].farg(1), f64(f32(std::bit_cast<f32>(0x3F59999Au) * inner)));
      EXPECT_EQ(word(0x21DC), kCleanUp);
      EXPECT_EQ(word(0x21E4), kCleanUp);
    } else {
      EXPECT_EQ(word(0x21DC), 0u);
    }
    // The frame that draws does not tick the blaster as well, so mode calls start only on a later
    // run.
    EXPECT_TRUE(f.calls_to(kMode).empty());
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

struct ThrowShotCase {
  const char* what;
  u32 kind, state, cmd3;
  f32 facing;
  bool fires;
  u32 laser, sound;
};

TEST_F(QuentiNeutralSpecial, ThrowHookShotByStateKindAndFacing) {
  // In state 220 the sound comes from the four words by kind and facing, with right and left the
  // other way round from the ordinary shot. States 221 and 222 use fixed numbers, and another
  // state fires through kLaser without a sound.
  const ThrowShotCase cases[] = {
      {"220 Quenti right", 1, 220, 1, 1.0f, true, kThrowLaser, 0x22220000},
      {"220 Quenti left", 1, 220, 2, -1.0f, true, kThrowLaser, 0x11110000},
      {"220 Pirrow right", 22, 220, 0, 1.0f, true, kThrowLaser, 0x44440000},
      {"220 Pirrow left", 22, 220, 0, -1.0f, true, kThrowLaser, 0x33330000},
      {"221 Quenti", 1, 221, 0, 1.0f, true, kThrowLaser, 110109},
      {"222 Pirrow", 22, 222, 0, -1.0f, true, kThrowLaser, 100105},
      {"another state", 1, 219, 0, 1.0f, true, kLaser, 0},
      {"no fire flag", 1, 220, 1, 1.0f, false, 0, 0},
  };
  for (const ThrowShotCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    offsets.clear();
    sites(kThrow, throw_sites());
    answer(kFrames, 1);
    answer(kKind, k.kind);
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    set_word(0x4, k.kind);
    set_word(0x10, k.state);
    set_word(0x2204, 1);
    set_word(0x220C, k.cmd3);
    set_field(0x2C, k.facing);
    // 0x80 is the request to fire, and the 0x41 beside it must survive. The shot takes away only
    // the top bit.
    f.set_u8(kFighter + 0x2210, k.fires ? 0xC1 : 0x41);
    run(kThrow);
    const auto mode = f.calls_to(kMode).at(0);
    EXPECT_EQ(mode.arg(3), kBlaster);
    EXPECT_EQ(mode.arg(4), 1u);
    EXPECT_EQ(f.calls_to(kDrawAnim).size(), k.cmd3 == 1 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kPutAwayAnim).size(), k.cmd3 == 2 ? 1u : 0u);
    EXPECT_EQ(word(0x220C), k.cmd3 == 1 || k.cmd3 == 2 ? 0u : k.cmd3);
    EXPECT_EQ(byte(0x2210), 0x41);
    // Without the request, the tick and the draw animation have still happened; only the
    // positions, the laser and the blaster's fire call are left out.
    if (!k.fires) {
      EXPECT_TRUE(f.calls_to(kJointPos).empty());
      EXPECT_TRUE(f.calls_to(kFire).empty());
      continue;
    }
    const auto pos = f.calls_to(kJointPos);
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_EQ(pos[0].arg(4), pos[0].sp + 0x08);
    EXPECT_EQ(pos[0].arg(5), pos[0].sp + 0x50);
    EXPECT_EQ(pos[1].arg(4), pos[1].sp + 0x18);
    EXPECT_EQ(pos[1].arg(5), pos[1].sp + 0x44);
    EXPECT_EQ(offsets.at(0), (std::vector<u32>{0, kMuzzleY, kMuzzleZ}));
    EXPECT_EQ(offsets.at(1), (std::vector<u32>{0, kMuzzleY, kGripZ}));
    // Muzzle (1.5, -3.0), grip (3.0, -4.0).
    const auto atan = f.calls_to(kAtan2).at(0);
    // The arguments are muzzle minus grip: y is -3.0 - (-4.0) = 1.0 and x is 1.5 - 3.0 = -1.5,
    // which gives an angle of about 2.55. No mirroring by facing is applied to it.
    EXPECT_EQ(atan.farg(1), 1.0);
    EXPECT_EQ(atan.farg(2), -1.5);
    EXPECT_EQ(laser_point, (std::vector<u32>{bits(1.5f), bits(-3.0f), 0}));
    EXPECT_EQ(rt::read32(f.cpu(), pos[1].sp + 0x4C), 0u);  // the grip's z
    const auto laser = f.calls_to(k.laser).at(0);
    EXPECT_EQ(laser.arg(4), pos[0].sp + 0x50);
    EXPECT_EQ(laser.arg(5), 0x80000028u);
    EXPECT_EQ(laser.farg(1), f64(f32(std::atan2(1.0, -1.5))));
    EXPECT_EQ(laser.farg(2), -6.25);
    EXPECT_EQ(f.calls_to(k.laser == kLaser ? kThrowLaser : kLaser).size(), 0u);
    EXPECT_EQ(f.calls_to(kFire).at(0).arg(3), kBlaster);
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(sounds[0].arg(4), k.sound);
    }
  }
}

TEST_F(QuentiNeutralSpecial, CommonCallbacksForwardTheGObjFromAFrameOfTheirOwn) {
  struct Case {
    u32 fn, callee;
  };
  // Each callee is shared by three of the functions, so a table entry pointing to the wrong
  // neighbour would show in the call's target.
  const Case cases[] = {
      {0x800E6B5C, 0x80084F3C}, {0x800E6B7C, 0x80084F3C}, {0x800E6B9C, 0x80084F3C}, {0x800E6BBC, 0x80084DB0},
      {0x800E6BDC, 0x80084DB0}, {0x800E6BFC, 0x80084DB0}, {0x800E6C1C, 0x80083F88}, {0x800E6C3C, 0x80083F88},
      {0x800E6C5C, 0x80083F88}, {0x800E6C7C, 0x80082B78}, {0x800E6C9C, 0x80082B78}, {0x800E6CBC, 0x80082B78},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn);
    f.clear_calls();
    sites(k.fn, {{k.callee}});
    f.cpu().regs.gpr[4] = 0x12345678;
    run(k.fn);
    ASSERT_EQ(f.calls().size(), 1u);
    const auto c = f.calls()[0];
    EXPECT_EQ(c.target, k.callee);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.lr, k.fn + 4);
    // The callee sees an 8-byte frame below the caller's stack, and the next check makes sure that
    // it has been given back.
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_TRUE(fighter_stores().empty());
  }
  // Each of these lies one 4-byte instruction before the next function, at 0x800E6B08 and
  // 0x800E6B5C, which leaves room for a return and nothing else. So the whole store log must be
  // empty, not just the fighter's part.
  for (const u32 empty : {0x800E6B04u, 0x800E6B58u}) {
    f.clear_calls();
    run(empty);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_neutral_special_test
