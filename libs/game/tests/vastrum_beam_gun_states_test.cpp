// The first boss's finger beam and finger gun states, checked against what
// each callback hands its callees and stores, at the edges: flags and counts
// that are zero, negative or at a threshold, a part table that moves between
// beams, truncations of odd aiming spans.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::vastrum_beam_gun_states {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The same constants serve setup and check: plant, stand_in and answer take them, and order() and
// calls_to() are compared against them.
constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kPercent = 0x80087120;
constexpr u32 kSetRate = 0x8006F190;
constexpr u32 kRandom = 0x80380580;
constexpr u32 kRootMotion = 0x80085134;
constexpr u32 kNearest = 0x8015C208;
constexpr u32 kDiff = 0x8000D4F8;
constexpr u32 kNormalize = 0x8000D2EC;
constexpr u32 kJointPosition = 0x8000B1CC;
constexpr u32 kBeamItem = 0x802F0340;
constexpr u32 kBeamSignal = 0x802F046C;
constexpr u32 kSoundStop = 0x800236B8;

// Memory blocks the fighter's pointers lead to. The two part tables lie 0x2000 bytes apart, while
// the furthest entry used is 16 * 26 = 0x1A0 bytes in, so entries written to one never land in the
// other.
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttributes = 0x80631000;
constexpr u32 kParts = 0x80632000;
constexpr u32 kOtherParts = 0x80634000;

// Beam unit.
constexpr u32 kBeamStartEntry = 0x80152BCC;
constexpr u32 kBeamStartAnim = 0x80152C34;
constexpr u32 kBeamLoopEntry = 0x80152CD8;
constexpr u32 kBeamLoopAnim = 0x80152D44;
// Serves two ways: as the value the loop entry must leave in the slot at 0x21BC, and as a callback
// run directly in its own test.
constexpr u32 kBeamSpawner = 0x80152E28;
constexpr u32 kBeamEndEntry = 0x80152F80;
// Gun units.
constexpr u32 kGunStart = 0x801530A4;
constexpr u32 kAimAnim = 0x80153160;
constexpr u32 kAimPhys = 0x80153254;
constexpr u32 kFireEntry = 0x801533CC;
constexpr u32 kFireAnim = 0x8015346C;
constexpr u32 kFireRequests = 0x801535B0;
constexpr u32 kShot = 0x8015364C;
constexpr u32 kCloseEntry = 0x80153730;
constexpr u32 kGun3Entry = 0x80153820;

// Wires the pointer chain the callbacks follow: fighter + 0x10C leads to the kind data, whose word
// at 4 leads to the attributes, and fighter + 0x5E8 leads to the part table. Tests set only the
// values behind these pointers.
struct BeamGun : ft_state_test::FighterStateFixture {
  BeamGun() {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kFighter + 0x5E8, kParts);
  }
  void attribute(u32 offset, f32 v) { f.set_f32(kAttributes + offset, v); }
  // Stores the raw word, for attributes compared or copied as integers. The f32 helper above would
  // store a float's bit pattern instead.
  void attribute_word(u32 offset, u32 v) { f.set_u32(kAttributes + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // Looks only at the latest state change, so a test that needs exactly one must check the count
  // itself. A failed ASSERT here leaves this helper, not the calling test.
  void expect_standard_change(u32 state) {
    ASSERT_FALSE(state_changes().empty());
    const auto c = state_changes().back();
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
  // Stand-in for the state change that clears the per-frame slot as the
  // pipeline's state change does.
  void clearing_state_change() {
    // With this in place, an entry that filled the slot before changing state would end with zero
    // there, so the slot check also proves the order.
    stand_in(kChangeMotionState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x21BC, 0); });
  }
};

TEST_F(BeamGun, StartEntryForgetsTheSoundHandlesWithoutStoppingThem) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  plant(kBeamStartEntry, {kChangeMotionState, kAnimStep});
  stand_in(kSoundStop);
  // Seeds 0x10, 0x11 and 0x12, so the 0xFFFFFFFF expected below can only come from the entry's own
  // stores.
  for (u32 i = 0; i < 3; ++i) set_word(0x2368 + 4 * i, 0x10 + i);
  set_word(0x2374, 0x80900000);
  run(kBeamStartEntry);
  expect_standard_change(361);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimStep}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(0x2368 + 4 * i), 0xFFFFFFFFu);
  EXPECT_EQ(word(0x2374), 0x80900000u);  // the beams are not this entry's
}

TEST_F(BeamGun, StartAnimEntersTheLoopOnlyOnceTheAnimationEnds) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  // The loop entry is planted with its own callees because the checks need its real effects: state
  // 362, the slot and the flag.
  plant(kBeamStartAnim, {kFramesLeft, kBeamLoopEntry}, {kBeamLoopEntry});
  plant(kBeamLoopEntry, {kChangeMotionState, kAnimStep});
  clearing_state_change();
  answer(kFramesLeft, 2);
  run(kBeamStartAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  answer(kFramesLeft, 0);
  set_word(0x21BC, 0x12345678);
  set_word(0x2200, 0);
  run(kBeamStartAnim);
  expect_standard_change(362);
  // The slot goes in after the state change, which clears it.
  EXPECT_EQ(word(0x21BC), kBeamSpawner);
  EXPECT_EQ(word(0x2200), 1u);
  // Only the last two stores matter: the slot first, then the flag. With the fighter at
  // 0x80610000, offset 0x21BC appears as 806121BC.
  const auto stores = fighter_stores();
  const std::vector<std::string> tail(stores.end() - 2, stores.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"806121BC: 80152E28", "80612200: 00000001"}));
}

TEST_F(BeamGun, SpawnerReadsThePartTableAfreshForEachBeamAndIdlesWithoutTheFlag) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  plant(kBeamSpawner, {kJointPosition, kBeamItem, kJointPosition, kBeamItem, kJointPosition, kBeamItem,
                       kJointPosition, kBeamItem, 0x800237A8, 0x800237A8, 0x800237A8});
  set_word(0x2200, 0);
  run(kBeamSpawner);
  EXPECT_TRUE(f.calls().empty());

  // Part numbers, one per beam. Table entries are 16 bytes with the joint in the first word, so
  // part 11 is read at 0xB0. The low digit of each joint value gives the beam and the upper part
  // gives the table.
  const u32 tips[] = {11, 16, 21, 26};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(kParts + 16 * tips[i], 0x80700000 + i);
    f.set_u32(kOtherParts + 16 * tips[i], 0x80710000 + i);
  }
  // The first beam's item call moves the table: the later beams use the new one.
  stand_in(kBeamItem, [](rt::Cpu& cpu) {
    // A spawner that kept the table pointer in a register across this call would pass 0x80700001
    // for the second beam instead of 0x80710001.
    rt::write32(cpu, kFighter + 0x5E8, kOtherParts);
    cpu.regs.gpr[3] = 0x80800000 + cpu.regs.gpr[6];
  });
  set_word(0x2200, 0x80000000);  // any non-zero word
  run(kBeamSpawner);
  const auto joints = f.calls_to(kJointPosition);
  ASSERT_EQ(joints.size(), 4u);
  EXPECT_EQ(joints[0].arg(3), 0x80700000u);
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(joints[i].arg(3), 0x80710000 + i);
  // The flag is used up by the run, so without a new request the next run idles like the first one
  // above.
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(BeamGun, LoopAnimWithFramesLeftTouchesNothing) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  plant(kBeamLoopAnim, {kFramesLeft, kBeamEndEntry, kBeamSignal, kBeamSignal, kBeamSignal, kBeamSignal});
  answer(kFramesLeft, 1);
  // A non-zero word here gives the later steps something to act on, so the absence of calls and
  // stores shows that the callback returned right after the frame check.
  set_word(0x2374, 0x80900000);
  run(kBeamLoopAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(BeamGun, EndEntryStopsWhateverTheHandlesHoldAfterTheStateChange) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  plant(kBeamEndEntry, {kChangeMotionState, kAnimStep, kSoundStop, kSoundStop, kSoundStop});
  // All ones, zero and a word with the top bit set: the entry applies no validity test, so each
  // must reach the sound stop unchanged and in slot order.
  set_word(0x2368, 0xFFFFFFFF);
  set_word(0x236C, 0);
  set_word(0x2370, 0x80000001);
  run(kBeamEndEntry);
  expect_standard_change(363);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimStep, kSoundStop, kSoundStop, kSoundStop}));
  const auto stops = f.calls_to(kSoundStop);
  EXPECT_EQ(stops[0].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(stops[1].arg(3), 0u);
  EXPECT_EQ(stops[2].arg(3), 0x80000001u);
  // The same value the start entry stores, so a handle already stopped is not kept for a later
  // stop.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(0x2368 + 4 * i), 0xFFFFFFFFu);
}

// The span is high minus low, cut to an integer, and the countdown is low plus the draw. For 10
// and 15.75 the span 5.75 becomes 5, and a draw of 3 gives 13.
TEST_F(BeamGun, GunStartTruncatesTheAimingSpanAndAddsASignedDraw) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  plant(kGunStart, {kChangeMotionState, kAnimStep, kRandom});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 low, high;
    u32 span;  // handed to the random draw
    u32 draw;
    f32 countdown;
  };
  // The second row's span of -2.5 becomes -2, and its draw of 0xFFFFFFFF counts as -1, giving 9.
  // Beyond the integer range the PowerPC conversion saturates: 3.0e9 gives 0x7FFFFFFF, while
  // -3.0e9 and NaN both give 0x80000000.
  const Case cases[] = {
      {10.0f, 15.75f, 5, 3, 13.0f},
      {10.0f, 7.5f, 0xFFFFFFFE, 0xFFFFFFFF, 9.0f},  // a negative span truncates toward zero; the draw is signed
      {0.0f, 3.0e9f, 0x7FFFFFFF, 7, 7.0f},
      {0.0f, -3.0e9f, 0x80000000, 0, 0.0f},
      {2.5f, nan, 0x80000000, 2, 4.5f},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    attribute(0xE4, c.low);
    attribute(0xE8, c.high);
    answer(kRandom, c.draw);
    // Non-zero seeds, renewed for each case, so the zeros checked below must be written by every
    // run.
    for (const u32 o : {0x2200u, 0x2204u, 0x2208u}) set_word(o, 0xA5);
    run(kGunStart);
    expect_standard_change(364);
    ASSERT_EQ(f.calls_to(kRandom).size(), 1u);
    EXPECT_EQ(f.calls_to(kRandom)[0].arg(3), c.span) << c.high;
    EXPECT_EQ(field(0x2390), c.countdown) << c.high;
    for (const u32 o : {0x2200u, 0x2204u, 0x2208u}) EXPECT_EQ(word(o), 0u);
  }
}

// Each run with no frames left takes 1 from the countdown, so 0.25 becomes -0.75 and firing
// starts. The cycle count is then the word at 0xF0 if the percent is above the threshold at 0xEC,
// otherwise 1.
TEST_F(BeamGun, AimingEndsBelowZeroAndCountsCyclesBySignedThreshold) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  plant(kAimAnim, {kFramesLeft, kFireEntry, kPercent}, {kFireEntry});
  plant(kFireEntry, {kChangeMotionState, kAnimStep, kPercent, kSetRate});
  struct Case {
    u32 percent, threshold;
    bool above;
  };
  // An unsigned compare would flip the first two rows. The last row catches a compare made by
  // subtracting, since 0x80000000 - 0x7FFFFFFF wraps to 1 and would look above. Equal values do
  // not count as above.
  const Case cases[] = {
      {0xFFFFFFFF, 5, false},   // -1 is below 5
      {10, 0xFFFFFFF0, true},   // 10 is above -16
      {50, 50, false},
      {0x80000000, 0x7FFFFFFF, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(kFramesLeft, 0);
    answer(kPercent, c.percent);
    attribute_word(0xEC, c.threshold);
    // Negative as a signed number, which shows that the count is copied as a whole word without
    // clamping.
    attribute_word(0xF0, 0x80000003);
    attribute(0xF4, 0.75f);
    set_field(0x2390, 0.25f);
    set_word(0x2208, 0);
    run(kAimAnim);
    EXPECT_EQ(field(0x2390), -0.75f);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, 365u);
    EXPECT_EQ(word(0x2394), c.above ? 0x80000003u : 1u) << c.percent;
    // The rate call comes from the fire entry, which makes its own percent test against the same
    // threshold.
    EXPECT_EQ(f.calls_to(kSetRate).size(), c.above ? 1u : 0u) << c.percent;
    EXPECT_EQ(word(0x2208), 0u);
    // The cycles are counted from a percent read after the state change.
    const auto seq = order();
    // The fire entry reads the percent too, but above the threshold its rate call follows that
    // read. A percent read in last place is therefore the aiming callback's own.
    EXPECT_EQ(seq.back(), kPercent);
    EXPECT_EQ(seq.front(), kFramesLeft);
  }
  // A NaN countdown never falls below zero: the homing goes on.
  f.clear_calls();
  answer(kFramesLeft, 0);
  set_field(0x2390, std::numeric_limits<f32>::quiet_NaN());
  set_word(0x2208, 0);
  run(kAimAnim);
  EXPECT_TRUE(state_changes().empty());
  // The switch is raised on a frame where the countdown has not fallen below zero; the aiming
  // physics reads this same word.
  EXPECT_EQ(word(0x2208), 1u);
  // Frames left: the countdown and the homing switch stay as they are.
  f.clear_calls();
  answer(kFramesLeft, 1);
  set_field(0x2390, 0.25f);
  set_word(0x2208, 0);
  run(kAimAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(field(0x2390), 0.25f);
  EXPECT_EQ(word(0x2208), 0u);
}

// The count is decremented first and then compared with zero: 3 becomes 2 and repeats, 1 becomes 0
// and closes. A count of 0 wraps to 0xFFFFFFFF and repeats as well, so the test is for equality,
// not for zero or less.
TEST_F(BeamGun, FiringCyclesRepeatUntilTheDecrementedCountIsExactlyZero) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  // The rate setter has two call sites, index 4 for a repeated cycle and index 5 for closing. The
  // link register checks below tell them apart, which the callee address alone could not.
  plant(kFireAnim, {kFramesLeft, kChangeMotionState, kAnimStep, kPercent, kSetRate, kSetRate, kCloseEntry},
        {kCloseEntry});
  plant(kCloseEntry, {kChangeMotionState, kAnimStep});
  attribute_word(0xEC, 20);
  attribute(0xF4, 2.5f);
  struct Case {
    u32 count;
    u32 percent;
    bool closes;
  };
  for (const Case c : {Case{3, 21, false}, Case{3, 20, false}, Case{1, 21, true}, Case{0, 5, false}}) {
    f.clear_calls();
    answer(kFramesLeft, 0);
    answer(kPercent, c.percent);
    set_word(0x2394, c.count);
    set_field(0x80, 4.0f);
    set_field(0x84, -4.0f);
    set_field(0x88, 9.0f);
    set_word(0x21BC, 0);
    run(kFireAnim);
    EXPECT_EQ(word(0x2394), c.count - 1);
    ASSERT_EQ(state_changes().size(), 1u);
    const auto rates = f.calls_to(kSetRate);
    if (c.closes) {
      expect_standard_change(366);
      ASSERT_EQ(rates.size(), 1u);
      EXPECT_EQ(rates[0].farg(1), 1.0);
      EXPECT_EQ(rates[0].lr, site(kFireAnim, 5));  // the closing rate, after the cycle's
      // Closing skips the zeroing that a repeated cycle does, so the seeded 4.0 survives.
      EXPECT_EQ(field(0x80), 4.0f);
    } else {
      expect_standard_change(365);
      EXPECT_EQ(rates.size(), c.percent > 20 ? 1u : 0u);
      if (!rates.empty()) {
        EXPECT_EQ(rates[0].farg(1), 2.5);
        EXPECT_EQ(rates[0].lr, site(kFireAnim, 4));
      }
      EXPECT_EQ(field(0x80), 0.0f);
      EXPECT_EQ(field(0x84), 0.0f);
      EXPECT_EQ(field(0x88), 9.0f);
      // The slot was zeroed before the run, so each repeated cycle must install the request
      // callback again.
      EXPECT_EQ(word(0x21BC), kFireRequests);
    }
  }
  f.clear_calls();
  answer(kFramesLeft, 1);
  set_word(0x2394, 2);
  run(kFireAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(word(0x2394), 2u);
}

TEST_F(BeamGun, FireRequestsShootFromEachRaisedJointFirstJointFirst) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  plant(kFireRequests, {kShot, kShot});
  // Entries are 16 bytes, so 0x80 is part 8 and 0xD0 is part 13. Each has its own offset pair in
  // the attributes: 0xF8 and 0xFC for the first, 0x100 and 0x104 for the second.
  f.set_u32(kParts + 0x80, 0x80700080);
  f.set_u32(kParts + 0xD0, 0x807000D0);
  attribute(0xF8, 1.5f);
  attribute(0xFC, -2.5f);
  attribute(0x100, 3.5f);
  attribute(0x104, -4.5f);
  struct Case {
    u32 first, second;
  };
  for (const Case c : {Case{1, 1}, Case{0, 7}, Case{7, 0}, Case{0, 0}}) {
    f.clear_calls();
    set_word(0x2200, c.first);
    set_word(0x2204, c.second);
    run(kFireRequests);
    const auto shots = f.calls_to(kShot);
    ASSERT_EQ(shots.size(), u32(c.first != 0) + u32(c.second != 0));
    // Index of the next expected shot. When only the second flag is raised, its shot is the first
    // one recorded, so the index stays 0.
    std::size_t n = 0;
    if (c.first) {
      EXPECT_EQ(shots[n].lr, site(kFireRequests, 0));
      EXPECT_EQ(shots[n].arg(3), kGObj);
      EXPECT_EQ(shots[n].arg(4), 0x80700080u);
      EXPECT_EQ(shots[n].farg(1), 1.5);
      EXPECT_EQ(shots[n].farg(2), -2.5);
      ++n;
    }
    if (c.second) {
      EXPECT_EQ(shots[n].lr, site(kFireRequests, 1));
      EXPECT_EQ(shots[n].arg(4), 0x807000D0u);
      EXPECT_EQ(shots[n].farg(1), 3.5);
      EXPECT_EQ(shots[n].farg(2), -4.5);
    }
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x2204), 0u);
  }
}

TEST_F(BeamGun, ShotKeepsTheJointPositionInItsOwnSlotAndFlagsBelowTheThresholdSlow) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  plant(kShot, {kJointPosition, kPercent, 0x802F0AE0});
  // Writes (10, 20, -30) through the third argument, the address where the shot wants the joint
  // position.
  stand_in(kJointPosition, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], bits(10.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(20.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(-30.0f));
  });
  attribute_word(0xEC, 40);
  answer(kPercent, 40);
  // Taken before the run because the callback opens an 88-byte frame below it. The two vectors sit
  // side by side there, 12 bytes each, at 0x1C and 0x28.
  const u32 sp = u32(f.cpu().regs.gpr[1]);
  f.cpu().regs.gpr[4] = 0x80700080;
  // Neighbouring single-precision values near 10 are about 9.5e-7 apart, so adding 1.0e-7 rounds
  // back to 10.
  f.cpu().regs.fpr[1] = {1.0e-7, 1.0e-7};  // too small to move 10.0 in single precision
  f.cpu().regs.fpr[2] = {-0.5, -0.5};
  run(kShot);
  const auto shot = f.calls_to(0x802F0AE0);
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_EQ(f.calls_to(kJointPosition)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kJointPosition)[0].arg(5), sp - 88 + 0x28);
  EXPECT_EQ(shot[0].arg(4), sp - 88 + 0x28);
  EXPECT_EQ(shot[0].arg(5), sp - 88 + 0x1C);
  EXPECT_EQ(single(shot[0].arg(4)), 10.0f);
  // The fourth register argument points to the offset position, 20 - 0.5 = 19.5, while the fifth
  // still holds the joint's own 20. Both are read from the released frame, so nothing else may run
  // on that stack first.
  EXPECT_EQ(single(shot[0].arg(4) + 4), 19.5f);
  EXPECT_EQ(single(shot[0].arg(5) + 4), 20.0f);
  EXPECT_EQ(single(shot[0].arg(5) + 8), -30.0f);
  // The percent equals the threshold of 40, so the flag stays 0: only a percent above it could
  // raise it.
  EXPECT_EQ(shot[0].arg(7), 0u);
}

TEST_F(BeamGun, AimingPhysicsHomesOnlyWhileSwitchedOnAndSnapsStrictlyInsideTheDistance) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  plant(kAimPhys, {kRootMotion, kNearest, kDiff, kNormalize});
  set_word(0x2208, 0);
  run(kAimPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kRootMotion}));

  // Reports the opponent at (1, 2, 55). The odd z makes it visible when the callback clears that
  // component before taking the difference.
  stand_in(kNearest, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], bits(1.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(2.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(55.0f));
  });
  stand_in(kDiff, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i) {
      const f32 a = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i));
      const f32 b = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, bits(a - b));
    }
  });
  // Divides by a fixed 5, which is the right length only for the (3, 4, 0) difference built below.
  stand_in(kNormalize, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i)
      rt::write32(cpu, cpu.regs.gpr[3] + 4 * i, bits(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i)) / 5));
  });
  attribute(0xDC, 2.0f);  // aim point (3, 6, 0); position (0, 2, 0): a 3-4-5 triangle
  attribute(0xE0, 4.0f);
  attribute(0x28, 0.25f);
  struct Case {
    f32 snap;
    bool snaps;
    f32 vx, vy;
  };
  // The first snap distance is the next single above 5, so a distance of 5 lies inside it and the
  // whole difference (3, 4) becomes the velocity. At exactly 5 it does not snap: the unit vector
  // (0.6, 0.8) is scaled by 5 * 0.25 = 1.25, giving (0.75, 1).
  for (const Case c : {Case{5.0000005f, true, 3.0f, 4.0f}, Case{5.0f, false, 0.75f, 1.0f}}) {
    f.clear_calls();
    const u32 sp = u32(f.cpu().regs.gpr[1]);
    attribute(0x2C, c.snap);
    set_word(0x2208, 1);
    set_field(0xB0, 0.0f);
    set_field(0xB4, 2.0f);
    set_field(0xB8, 0.0f);
    set_field(0x88, -6.0f);
    run(kAimPhys);
    ASSERT_EQ(f.calls_to(kNearest).size(), 1u);
    EXPECT_EQ(f.calls_to(kNearest)[0].arg(4), sp - 72 + 0x28);
    EXPECT_EQ(f.calls_to(kDiff)[0].arg(3), sp - 72 + 0x28);
    EXPECT_EQ(f.calls_to(kDiff)[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(f.calls_to(kDiff)[0].arg(5), sp - 72 + 0x1C);
    EXPECT_EQ(single(sp - 72 + 0x28 + 8), 0.0f);  // the opponent's z is not aimed at
    EXPECT_EQ(f.calls_to(kNormalize).size(), c.snaps ? 0u : 1u);
    EXPECT_EQ(field(0x80), c.vx);
    EXPECT_EQ(field(0x84), c.vy);
    EXPECT_EQ(field(0x88), -6.0f);
  }
}

// A percent equal to the threshold leaves the rate alone. The state change here wipes the slot, so
// finding the request callback there afterwards shows it was installed later.
TEST_F(BeamGun, FireEntryBelowTheThresholdKeepsTheRateAndInstallsTheRequests) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  plant(kFireEntry, {kChangeMotionState, kAnimStep, kPercent, kSetRate});
  clearing_state_change();
  attribute_word(0xEC, 30);
  answer(kPercent, 30);
  set_field(0x80, 1.0f);
  set_field(0x84, 2.0f);
  set_field(0x88, 3.0f);
  run(kFireEntry);
  expect_standard_change(365);
  EXPECT_TRUE(f.calls_to(kSetRate).empty());
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x88), 3.0f);
  EXPECT_EQ(word(0x21BC), kFireRequests);
}

TEST_F(BeamGun, ClosingAndNextEntriesEnterTheirStates) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun3");
  plant(kCloseEntry, {kChangeMotionState, kAnimStep});
  plant(kGun3Entry, {kChangeMotionState, kAnimStep});
  run(kCloseEntry);
  expect_standard_change(366);
  run(kGun3Entry);
  expect_standard_change(367);
  // One animation step for each entry, counted across both runs because the calls are not cleared
  // between them.
  EXPECT_EQ(f.calls_to(kAnimStep).size(), 2u);
}

}  // namespace
}  // namespace korv::game::vastrum_beam_gun_states
