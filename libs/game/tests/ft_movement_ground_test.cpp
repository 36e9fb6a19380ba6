// The grounded movement states' own logic: the turn's countdown, flip, button
// replay and dash marker; the walk's checks and speed multiplier; the special
// button's rest test; the teeter's edge test and distance; the jump squat's
// end and short hop; the wall stop; the run's animation rate and lock; the
// turn while running's freeze and flip.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Comparisons with NaN are false except for not-equal, so the NaN cases pin down which way round
// each test in the code is written.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// kFramesLeft is a question to the animation, and an answer of 0 means it has ended. The other two
// are the states entered when a movement is over or the floor is gone.
constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFallEnter = 0x800CC730;

// Each test registers the unit it runs. Calls pile up within a test, so most checks compare
// against a count taken just before the run.
class Ground : public ft_state_test::FighterStateFixture {};

// --- Turn ---------------------------------------------------------------

TEST_F(Ground, TurnCountsDownThenFlipsOnce) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
  constexpr u32 kInner = 0x800C9924;
  struct Case {
    f32 frames;
    u32 flipped;
    f32 frames_after;
    bool flips;
  };
  // 0.25 drops to -0.75 without flipping, since the flip waits for the next step. NaN is not above
  // zero and therefore flips at once. In the last case the flipped flag is already set, so the
  // facing stays.
  const Case cases[] = {
      {2.0f, 0, 1.0f, false}, {0.25f, 0, -0.75f, false}, {0.0f, 0, 0.0f, true},
      {-0.5f, 0, -0.5f, true}, {kNaN, 0, kNaN, true},    {0.0f, 1, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    set_field(0x2350, c.frames);
    f.set_u32(kFighter + 0x2340, c.flipped);
    f.set_u32(kFighter + 0x2358, 0);
    set_field(0x2C, 1.0f);
    run(kInner);
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(c.frames_after)) {
      EXPECT_TRUE(std::isnan(field(0x2350)));
    } else {
      EXPECT_EQ(field(0x2350), c.frames_after);
    }
    EXPECT_EQ(field(0x2C), c.flips ? -1.0f : 1.0f);
    EXPECT_EQ(word(0x2340), c.flips || c.flipped ? 1u : 0u);
    // This word is set only by the step that flips, while 0x2340 stays set from then on; the input
    // callback relies on the difference.
    EXPECT_EQ(word(0x2358), c.flips ? 1u : 0u);
  }
  // The step works on the fighter's fields alone and must not call out in any of the cases.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Ground, TurnAnimationEndsInTheWaitAfterItsStep) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
  constexpr u32 kAnim = 0x800C9970;
  u32 left = 0;
  // Captured by reference, so changing left between runs changes the answer.
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  plant(kAnim, {kFramesLeft, kWait});
  // With no frames left and no flip yet, the step inside this callback has to flip, which makes it
  // visible that it ran even though the turn ends in the same frame.
  set_field(0x2350, 0.0f);
  f.set_u32(kFighter + 0x2340, 0);
  set_field(0x2C, -1.0f);
  run(kAnim);
  EXPECT_EQ(field(0x2C), 1.0f);  // the step ran
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait}));
  EXPECT_EQ(f.calls()[1].lr, site(kAnim, 1));
  left = 1;
  run(kAnim);
  // Two calls from the first run plus one question: while the animation still runs, the wait is
  // not entered.
  EXPECT_EQ(f.calls().size(), 3u);
}

// Drives the turn's input callback with a stub for each check it calls. Each stub records the
// facing in force at that moment, and at most one of them claims the input.
class TurnInput : public Ground {
 protected:
  static constexpr u32 kIasa = 0x800C99F8, kMark = 0x800C9C2C, kDashEnter = 0x800CA120;
  // The checks in the order the callback makes them. Before the flip these see the facing the
  // fighter is turning to.
  const std::vector<u32> attacks = {0x80096540, 0x800D68C0, 0x800D695C, 0x800D8990, 0x8008BFC4, 0x8008C830,
                                    0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8};
  // These come after the attacks, when the old facing has been put back.
  const std::vector<u32> others = {0x80091A4C, 0x800DE9D8, 0x800CAED0};
  void SetUp() override {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
    std::vector<u32> sites = attacks;
    sites.insert(sites.end(), others.begin(), others.end());
    for (const u32 s : sites)
      stand_in(s, [this, s](rt::Cpu& cpu) {
        facing_seen.push_back(std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x2C)));
        cpu.regs.gpr[3] = s == acting ? 1 : 0;
      });
    stand_in(kDashEnter);
    sites.push_back(kMark);  // the unit's own port runs
    sites.push_back(kDashEnter);
    plant_sites(kIasa, sites);
    // The stick has to reach 0.5 in the new direction, and its counter has to be below 3 for the
    // push to count as a flick.
    common(0x3C, 0.5f);
    f.set_u32(kCommonData + 0x40, 3);
    set_field(0x2C, 1.0f);
  }
  // Sets the turn's own state: the flip flag, the flag for a flip just made, the dash marker, the
  // buttons pressed now and those remembered from the countdown.
  void turn(u32 flipped, u32 just_flipped, f32 marker, u32 pressed, u32 remembered) {
    f.set_u32(kFighter + 0x2340, flipped);
    f.set_u32(kFighter + 0x2358, just_flipped);
    set_field(0x2348, marker);
    // The new direction, opposite to the facing of 1.0 set up above. The dash tests multiply the
    // stick by it, so a push to the left is forward here.
    set_field(0x2344, -1.0f);
    f.set_u32(kFighter + 0x668, pressed);
    f.set_u32(kFighter + 0x235C, remembered);
  }
  // Zero matches no check, so by default none acts and the callback runs through to its end.
  u32 acting = 0;
  std::vector<f32> facing_seen;
};

// Before the flip the callback reverses the facing around the attack checks and restores it for
// the others. An attack begun during the countdown thus already points the new way.
TEST_F(TurnInput, AttacksSeeTheNewFacingAndTheRestTheOldOne) {
  turn(0, 0, 0.0f, 0, 0);
  // A resting stick keeps the dash part out of this test.
  set_field(0x620, 0.0f);
  run(kIasa);
  ASSERT_EQ(facing_seen.size(), attacks.size() + others.size());
  for (std::size_t i = 0; i < attacks.size(); ++i) EXPECT_EQ(facing_seen[i], -1.0f) << i;
  for (std::size_t i = attacks.size(); i < facing_seen.size(); ++i) EXPECT_EQ(facing_seen[i], 1.0f) << i;
  EXPECT_EQ(field(0x2C), 1.0f);
  // After the flip nothing is turned around for the checks.
  facing_seen.clear();
  // With the flip done the facing field is already right, and a further reversal would point the
  // attacks backwards.
  turn(1, 0, 0.0f, 0, 0);
  run(kIasa);
  for (const f32 seen : facing_seen) EXPECT_EQ(seen, 1.0f);
}

// The acting check is the eighth of the attacks. The callback returns right after it, so there are
// eight calls and the restoring of the facing is never reached.
TEST_F(TurnInput, AnAttackThatActsLeavesTheFacingTurned) {
  turn(0, 0, 0.0f, 0, 0);
  acting = 0x8008B658;
  const std::size_t before = f.calls().size();
  run(kIasa);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls().size() - before, 8u);
}

// During the countdown the presses 0x100 and 0x200 are gathered into the word at 0x235C; on the
// frame after the flip they are added to the pressed buttons.
TEST_F(TurnInput, ButtonsOfTheCountdownAreReplayedAfterTheFlip) {
  turn(0, 0, 0.0f, 0x00000100 | 0x00000200 | 0x00000008, 0x10000000);
  run(kIasa);
  // Of 0x308 only 0x300 is kept, as 0x008 is not one of the remembered buttons, and what was
  // stored before stays: 0x10000000 | 0x300.
  EXPECT_EQ(word(0x235C), 0x10000300u);
  turn(1, 1, 0.0f, 0x00000001, 0x00000300);
  run(kIasa);
  // 0x001 | 0x300 gives 0x301. The just-flipped flag is cleared, so the replay happens once, while
  // the remembered word keeps its value.
  EXPECT_EQ(word(0x668), 0x00000301u);
  EXPECT_EQ(word(0x2358), 0u);
  EXPECT_EQ(word(0x235C), 0x00000300u);
}

// A dash needs three things together: the flip made just before, a marker other than zero, and
// stick times direction at or above the threshold. The marker may come from an earlier frame or
// from a flick in this very callback.
TEST_F(TurnInput, DashesAfterTheFlipWhenMarkedAndTheStickHoldsTheNewWay) {
  struct Case {
    u32 just_flipped;
    f32 marker, stick;
    u8 counter;
    bool dash;
    f32 marker_after;
  };
  // A stick of -0.5 times the direction -1.0 is 0.5 and passes, while -0.49 does not. Negative
  // zero equals zero and so is no mark; NaN differs from zero and is one.
  const Case cases[] = {
      {1, -1.0f, -0.5f, 200, true, -1.0f},  // marked, exactly at the threshold
      {1, -1.0f, -0.49f, 200, false, -1.0f},
      {0, -1.0f, -0.9f, 200, false, -1.0f},  // not the frame after the flip
      {1, 0.0f, -0.9f, 200, false, 0.0f},    // not marked, no flick
      {1, 0.0f, -0.9f, 2, true, -1.0f},      // a flick marks it in the same callback
      {1, 0.0f, -0.9f, 3, false, 0.0f},      // the counter at the limit is no flick
      {1, -0.0f, -0.9f, 200, false, -0.0f},
      {1, kNaN, -0.9f, 200, true, kNaN},     // a NaN marker counts as marked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.just_flipped << " " << c.marker << " " << c.stick << " " << int(c.counter));
    turn(1, c.just_flipped, c.marker, 0, 0);
    set_field(0x620, c.stick);
    f.set_u8(kFighter + 0x670, c.counter);
    const std::size_t dashes = f.calls_to(kDashEnter).size();
    run(kIasa);
    // A fatal assertion, because the argument checks below read the latest dash call.
    ASSERT_EQ(f.calls_to(kDashEnter).size(), dashes + (c.dash ? 1 : 0));
    if (c.dash) {
      EXPECT_EQ(f.calls_to(kDashEnter).back().arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kDashEnter).back().arg(4), 0u);
    }
    if (std::isnan(c.marker_after)) {
      EXPECT_TRUE(std::isnan(field(0x2348)));
    } else {
      // Compared as bits, since 0.0 and -0.0 are equal as floats and the marker must be left
      // exactly as it was.
      EXPECT_EQ(word(0x2348), bits(c.marker_after));
    }
  }
}

// Tests the marking function on its own. It answers 1 and stores the new direction as the marker
// when the stick is far enough that way and the counter is below the limit; otherwise the marker
// is not touched.
TEST_F(Ground, DashFlickMarksTheTurnWithTheNewDirection) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
  constexpr u32 kMark = 0x800C9C2C;
  common(0x3C, 0.5f);
  f.set_u32(kCommonData + 0x40, 3);
  set_field(0x2344, -1.0f);
  struct Case {
    f32 stick;
    u8 counter;
    u32 result;
  };
  // The stick limit is inclusive and the counter limit exclusive: -0.5 with counter 2 passes, -0.9
  // with counter 3 fails. A push of 0.9 goes against the new direction and fails despite its size.
  const Case cases[] = {{-0.5f, 2, 1}, {-0.4999f, 0, 0}, {-0.9f, 3, 0}, {-0.9f, 0, 1}, {0.9f, 0, 0}, {kNaN, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick << " " << int(c.counter));
    set_field(0x620, c.stick);
    f.set_u8(kFighter + 0x670, c.counter);
    set_field(0x2348, 0.0f);
    run(kMark);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(field(0x2348), c.result ? -1.0f : 0.0f);
  }
}

// Backward means stick times facing at or below the negative threshold. The check repeats this
// test and, when it holds, enters the turn.
TEST_F(Ground, BackwardStickTestsAndTheBasicTurnsCheck) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
  constexpr u32 kTest = 0x800C97A8, kCheck = 0x800C97DC;
  // The check reaches the unit's own entry function, whose state change is what the count below
  // observes.
  plant_sites(kCheck, {0x800C98AC});
  plant(0x800C98AC, {kChangeMotionState, 0x8006EBA4});
  common(0x34, -0.25f);
  set_field(0x2C, -1.0f);
  struct Case {
    f32 stick;
    u32 result;
  };
  // With facing -1.0 a stick of 0.25 gives -0.25, which is just enough; 0.2499999 is not, and -1.0
  // points forward.
  for (const Case c : {Case{0.25f, 1}, Case{0.2499999f, 0}, Case{1.0f, 1}, Case{-1.0f, 0}, Case{kNaN, 0}}) {
    SCOPED_TRACE(c.stick);
    set_field(0x620, c.stick);
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    const std::size_t changes = state_changes().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    // Adding the result ties the return value to the effect: a 1 must come with one new state
    // change and a 0 with none.
    EXPECT_EQ(state_changes().size(), changes + c.result);
  }
}

// --- Walk ---------------------------------------------------------------

TEST_F(Ground, WalkChecksAndTheirThresholds) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Walk");
  constexpr u32 kCheck = 0x800C9468, kTeeterCheck = 0x800C94B4, kEnter = 0x800C9528;
  constexpr u32 kForward = 0x800DFC70, kCommonEntry = 0x800DFCA4;
  u32 forward = 0;
  stand_in(kForward, [&forward](rt::Cpu& cpu) { cpu.regs.gpr[3] = forward; });
  plant_sites(kCheck, {kForward, kEnter});
  plant_sites(kTeeterCheck, {kForward, kEnter});
  plant(kEnter, {kCommonEntry});
  common(0x474, 0.75f);
  set_field(0x2C, -1.0f);
  // A scale of 1.0 keeps the entry from calling the scaling function, for which no site is planted
  // in this test.
  set_field(0x38, 1.0f);
  struct Case {
    u32 fn;
    u32 forward;
    f32 stick;
    u32 result;
  };
  // With facing -1.0 a stick of -0.75 counts as 0.75 and meets the teeter's threshold. In the
  // second case the stick points backward and the walk still starts, as the plain check goes by
  // the common test's answer alone.
  const Case cases[] = {
      {kCheck, 0, -1.0f, 0},        {kCheck, 1, 1.0f, 1},
      {kTeeterCheck, 1, -0.75f, 1},  {kTeeterCheck, 1, -0.7499999f, 0},
      {kTeeterCheck, 0, -1.0f, 0},   {kTeeterCheck, 1, kNaN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.stick);
    forward = c.forward;
    set_field(0x620, c.stick);
    const std::size_t entries = f.calls_to(kCommonEntry).size();
    const std::size_t asked = f.calls_to(kForward).size();
    run(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.calls_to(kCommonEntry).size(), entries + c.result);
    // The teeter's own threshold comes first and spares the common test.
    const bool asks = c.fn == kCheck || !(std::isnan(c.stick) || c.stick > -0.75f);
    EXPECT_EQ(f.calls_to(kForward).size(), asked + (asks ? 1 : 0));
    if (c.result) {
      EXPECT_EQ(f.calls_to(kCommonEntry).back().farg(1), 0.0);
    }
  }
}

// The multiplier starts at 1.0 and passes three optional steps in a fixed order: the flag's factor
// 0.625, the scaling call for a scale other than 1.0, and the mark's factor 0.5.
TEST_F(Ground, WalkMultiplierFromTheTableTheScaleAndTheMark) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Walk");
  constexpr u32 kEnter = 0x800C9528, kScaled = 0x800CF594, kCommonEntry = 0x800DFCA4;
  constexpr u32 kStart = 0x80700000, kMarked = 0x80700100, kScale = 0x80700200;
  // Multiplying by 4 leaves a recognisable trace of this step without imitating the real formula.
  stand_in(kScaled, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps0 * 4.0; });
  plant(kEnter, {kScaled, kCommonEntry});
  // These three globals hold pointers, so the code reads each number through one more load.
  f.set_u32(0x804D651C, kStart);
  f.set_u32(0x804D6520, kMarked);
  f.set_u32(0x804D6524, kScale);
  f.set_f32(kStart, 0.625f);
  f.set_f32(kMarked, 0.5f);
  f.set_f32(kScale + 0x0C, 0.37f);
  // Six different speeds, three from 0x2DC and three from 0x11C, so that a swap in the argument
  // order would show.
  const f32 walk[6] = {1.1f, 1.2f, 1.3f, 2.1f, 2.2f, 2.3f};
  for (u32 i = 0; i < 3; ++i) set_field(0x2DC + 4 * i, walk[i]);
  for (u32 i = 0; i < 3; ++i) set_field(0x11C + 4 * i, walk[3 + i]);
  struct Case {
    u8 flag;
    f32 scale;
    u32 marked;
    f64 multiplier;
    bool scaled;
  };
  // Flag 0x01 with scale 1.5 gives 0.625 * 4 = 2.5, and the last case 0.625 * 4 * 0.5 = 1.25. Flag
  // 0xFE shows that only the lowest bit counts, 0x80000000 that any nonzero mark does, and NaN
  // that the scale is tested for being unequal to 1.0.
  const Case cases[] = {
      {0x00, 1.0f, 0, 1.0, false},      {0x01, 1.0f, 0, 0.625, false},  {0xFE, 1.0f, 0, 1.0, false},
      {0x01, 1.5f, 0, 2.5, true},       {0x00, kNaN, 0, 4.0, true},     {0x00, 1.0f, 7, 0.5, false},
      {0x01, 0.5f, 0x80000000, 1.25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.flag) << " " << c.scale << " " << c.marked);
    f.set_u8(kFighter + 0x2223, c.flag);
    set_field(0x38, c.scale);
    f.set_u32(kFighter + 0x197C, c.marked);
    const std::size_t scaled = f.calls_to(kScaled).size();
    // One third does not fit a single, so the entry's first float argument shows whether the value
    // was rounded on the way through.
    f.cpu().regs.fpr[1].ps0 = 1.0 / 3.0;
    run(kEnter);
    ASSERT_EQ(f.calls_to(kScaled).size(), scaled + (c.scaled ? 1 : 0));
    if (c.scaled) {
      const auto s = f.calls_to(kScaled).back();
      // The scaling call receives the value before the mark's factor is applied.
      EXPECT_EQ(s.farg(1), c.flag & 1 ? 0.625 : 1.0);
      if (std::isnan(c.scale)) {
        EXPECT_TRUE(std::isnan(s.farg(2)));
      } else {
        EXPECT_EQ(s.farg(2), c.scale);
      }
      EXPECT_EQ(s.farg(3), f64(0.37f));
    }
    const auto e = f.calls_to(kCommonEntry).back();
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), 15u);
    EXPECT_EQ(e.arg(5), 0u);
    EXPECT_EQ(e.farg(1), f64(f32(1.0 / 3.0)));
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(e.farg(2 + i), f64(walk[i])) << i;
    // The array counts from f1, so index 7 is f8, the argument after the six speeds.
    EXPECT_EQ(e.f[7], c.multiplier);  // f8
    EXPECT_EQ(e.lr, site(kEnter, 1));
  }
}

// --- Special-button rest test ------------------------------------------

TEST_F(Ground, SpecialPressWithTheStickAtRest) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D67");
  constexpr u32 kTest = 0x800D67C4;
  common(0x218, 0.25f);
  common(0x21C, 0.5f);
  struct Case {
    u32 pressed;
    f32 x, y;
    u32 result;
  };
  // Only bit 0x200 matters: 0x1FF lacks it, and so does 0xFFFFFDFF with all the others set. The
  // limits are exclusive, so x = 0.25 fails while -0.2499 with 0.4999 passes. NaN on either axis
  // fails.
  const Case cases[] = {
      {0x200, 0.0f, 0.0f, 1},      {0x200, -0.0f, -0.0f, 1},    {0x1FF, 0.0f, 0.0f, 0},
      {0xFFFFFDFF, 0.0f, 0.0f, 0}, {0x200, 0.25f, 0.0f, 0},     {0x200, -0.2499f, 0.4999f, 1},
      {0x200, 0.0f, -0.5f, 0},     {0x200, kNaN, 0.0f, 0},      {0x200, 0.0f, kNaN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pressed << " " << c.x << " " << c.y);
    f.set_u32(kFighter + 0x668, c.pressed);
    set_field(0x620, c.x);
    set_field(0x624, c.y);
    // This function takes the fighter's data itself, not the object that the other tests pass by
    // default.
    run(kTest, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_TRUE(fighter_stores().empty());
  }
}

// --- Teeter -------------------------------------------------------------

TEST_F(Ground, TeeterNeedsTheEdgeBitAndNoLock) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Ottotto");
  constexpr u32 kCheck = 0x8009A3C8, kEnter = 0x8009A410;
  plant_sites(kCheck, {kEnter});
  plant(kEnter, {kChangeMotionState});
  struct Case {
    u32 flags;
    u8 lock;
    u32 result;
  };
  // The words with every other bit set or cleared show that no neighbouring bit influences the
  // decision.
  const Case cases[] = {{0x00800000, 0x00, 1}, {0xFF7FFFFF, 0x00, 0}, {0x00800000, 0x20, 0},
                        {0xFFFFFFFF, 0xDF, 1}, {0x00000000, 0x20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kFighter + 0x824, c.flags);
    f.set_u8(kFighter + 0x2228, c.lock);
    const std::size_t changes = state_changes().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(state_changes().size(), changes + c.result);
  }
}

// Without a floor the fighter falls. With one, the code fetches the line's end on the facing side
// and goes to the wait once the fighter is more than 1.5 + 0.5 = 2.0 away from it.
TEST_F(Ground, TeeterEndsFarEnoughFromTheEdgeOfItsLine) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Ottotto");
  constexpr u32 kFloor = 0x800827A0, kRight = 0x80053FF4, kLeft = 0x80054158;
  u32 floor = 1;
  stand_in(kFloor, [&floor](rt::Cpu& cpu) { cpu.regs.gpr[3] = floor; });
  for (const u32 end : {kRight, kLeft})
    stand_in(end, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(10.0f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(-3.0f));
    });
  struct Coll {
    u32 fn, local;
  };
  // Two collision functions follow the same rules and differ in where the edge point lies in their
  // frames, which is the second number.
  const Coll colls[] = {{0x8009A5F8, 0x10}, {0x8009A750, 0x20}};
  for (const Coll& coll : colls) plant(coll.fn, {kFloor, kFallEnter, kRight, kLeft, kWait});
  common(0x478, 1.5f);
  common(0x47C, 0.5f);
  // An arbitrary line number that has to be handed on unchanged to the edge function.
  f.set_u32(kFighter + 0x83C, 0x1234);
  struct Case {
    u32 floor;
    f32 facing, x;
    std::vector<u32> calls;
  };
  // 12.0 is exactly 2.0 from the edge and stays, 12.0001 leaves. On the left side 7.9 is 2.1 away
  // and leaves, 8.5 is 1.5 away and stays. With NaN the comparison fails, so the teeter goes on.
  const Case cases[] = {
      {0, 1.0f, 10.0f, {kFloor, kFallEnter}},
      {1, 1.0f, 12.0f, {kFloor, kRight}},         // exactly the distance: keeps teetering
      {1, 1.0f, 12.0001f, {kFloor, kRight, kWait}},
      {1, 0.0f, 7.9f, {kFloor, kLeft, kWait}},    // facing 0.0 measures against the left end
      {1, -1.0f, 8.5f, {kFloor, kLeft}},
      {1, -1.0f, kNaN, {kFloor, kLeft}},
  };
  for (const Coll& coll : colls) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << coll.fn << " " << c.facing << " " << c.x);
      floor = c.floor;
      set_field(0x2C, c.facing);
      set_field(0xB0, c.x);
      const std::size_t before = f.calls().size();
      run(coll.fn);
      EXPECT_EQ(targets_since(before), c.calls);
      for (std::size_t i = before; i < f.calls().size(); ++i) {
        const auto& call = f.calls()[i];
        if (call.target == kRight || call.target == kLeft) {
          EXPECT_EQ(call.arg(3), 0x1234u);
          // The first argument here is the line and the second the local's address; the other
          // calls take the object.
          EXPECT_EQ(call.arg(4), call.sp + coll.local);
        } else {
          EXPECT_EQ(call.arg(3), kGObj);
        }
      }
    }
  }
}

// --- Jump squat ---------------------------------------------------------

TEST_F(Ground, JumpSquatEndsByItsLengthOrItsAnimation) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_KneeBend");
  constexpr u32 kAnim = 0x800CB528, kScrewHeld = 0x800D2D0C, kScrew = 0x800D2D50, kJump = 0x800CB250;
  u32 left = 1, screw = 0;
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  stand_in(kScrewHeld, [&screw](rt::Cpu& cpu) { cpu.regs.gpr[3] = screw; });
  plant(kAnim, {kFramesLeft, kScrewHeld, kScrew, kJump});
  struct Case {
    f32 frame, length;
    u32 left, screw;
    std::vector<u32> calls;
  };
  // Comparing 3.0 with 3.0 already ends it. At 2.9 the animation decides, and NaN in either value
  // also leaves the decision to the animation.
  const Case cases[] = {
      {3.0f, 3.0f, 1, 0, {kScrewHeld, kJump}},             // the length reached: no animation test
      {0.0f, 0.0f, 1, 1, {kScrewHeld, kScrew}},
      {2.9f, 3.0f, 1, 0, {kFramesLeft}},
      {2.9f, 3.0f, 0, 0, {kFramesLeft, kScrewHeld, kJump}},
      {9.0f, kNaN, 1, 0, {kFramesLeft}},                   // a NaN length never ends it by the frame
      {kNaN, 1.0f, 0, 0, {kFramesLeft, kScrewHeld, kJump}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame << " " << c.length);
    set_field(0x894, c.frame);
    set_field(0x148, c.length);
    left = c.left;
    screw = c.screw;
    const std::size_t before = f.calls().size();
    run(kAnim);
    EXPECT_EQ(targets_since(before), c.calls);
    for (std::size_t i = before; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj);
  }
}

// The word at 0x2344 tells which input started the jump, and only that input is looked at: 1 the
// stick, 2 the second stick, 3 the buttons. Once it is let go, the flag at 0x2340 makes the hop
// short.
TEST_F(Ground, ShortHopByTheInputThatStartedTheJump) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_KneeBend");
  constexpr u32 kTest = 0x800CB59C;
  common(0x7C, 0.5f);
  struct Case {
    u32 source, held;
    f32 stick, cstick;
    u32 before, after;
  };
  // For buttons, holding either 0x0400 or 0x0800 is enough to avoid the short hop; 0xFFFFF3FF has
  // neither. For a stick, 0.4999 counts as released and 0.5 does not. The source is compared as a
  // whole word, so 4 and 0x80000001 match nothing.
  const Case cases[] = {
      {3, 0x0400, 0.0f, 0.0f, 0, 0},   {3, 0x0800, 0.0f, 0.0f, 0, 0},  {3, 0xFFFFF3FF, 1.0f, 1.0f, 0, 1},
      {1, 0, 0.4999f, 1.0f, 0, 1},     {1, 0, 0.5f, -1.0f, 0, 0},       {2, 0, -1.0f, 0.4999f, 0, 1},
      {2, 0, -1.0f, 0.5f, 0, 0},       {1, 0, kNaN, kNaN, 0, 0},        {4, 0, -1.0f, -1.0f, 0, 0},
      {0x80000001, 0, -1.0f, -1.0f, 0, 0},
      {1, 0x0400, 1.0f, 1.0f, 1, 1},   // never cleared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " " << c.held << " " << c.stick << " " << c.cstick);
    f.set_u32(kFighter + 0x2344, c.source);
    f.set_u32(kFighter + 0x65C, c.held);
    set_field(0x624, c.stick);
    set_field(0x63C, c.cstick);
    f.set_u32(kFighter + 0x2340, c.before);
    run(kTest);
    EXPECT_EQ(word(0x2340), c.after);
    // One store when the flag goes from 0 to 1 and none otherwise, so an already set flag is not
    // written again.
    EXPECT_EQ(fighter_stores().size(), c.after && !c.before ? 1u : 0u);
  }
  EXPECT_TRUE(f.calls().empty());
}

// --- Wall stop ----------------------------------------------------------

TEST_F(Ground, WallStopNeedsTheFacingSideTheWallAndTheSpeed) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_StopWall");
  constexpr u32 kTest = 0x8009EDA4, kEnter = 0x8009EE30;
  stand_in(kEnter);
  plant(kTest, {kEnter});
  // The unit loads its constants from these addresses, so the test must supply them; with other
  // numbers the facing comparisons would change.
  f.set_f32(0x804D8780, 1.0f);   // A
  f.set_f32(0x804D8784, -1.0f);  // B
  f.set_f32(0x804D8788, 0.0f);   // C
  set_field(0x118, 2.0f);
  struct Case {
    f32 facing;
    u32 walls;
    f32 speed;
    u32 result;
  };
  // A speed of -2.5 passes by its size and 2.0 fails as it only equals the limit. With facing 0.5
  // no wall bit helps, even when all twelve low bits are set.
  const Case cases[] = {
      {1.0f, 0x800, 2.5f, 1},   {1.0f, 0x800, -2.5f, 1},  {1.0f, 0x800, 2.0f, 0},  {1.0f, 0x020, 9.0f, 0},
      {-1.0f, 0x020, 2.01f, 1}, {-1.0f, 0x800, 9.0f, 0},  {0.5f, 0xFFF, 9.0f, 0},  {1.0f, 0x800, kNaN, 0},
      {kNaN, 0xFFF, 9.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.walls << " " << c.speed);
    set_field(0x2C, c.facing);
    f.set_u32(kFighter + 0x824, c.walls);
    set_field(0xEC, c.speed);
    const std::size_t before = f.calls().size();
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.calls().size(), before + c.result);
  }
  // NaN as the limit must refuse too, even at a speed of 9.0 with the right wall and facing.
  f.set_f32(kFighter + 0x118, kNaN);
  set_field(0x2C, 1.0f);
  f.set_u32(kFighter + 0x824, 0x800);
  set_field(0xEC, 9.0f);
  run(kTest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

// The entry picks one of two contact offsets by the wall flags, shows the effect there, changes
// state, then moves the fighter by that offset and by the animation's own offset turned to the
// facing.
TEST_F(Ground, WallStopMovesByThePointAndTheAnimationOffsetThenStops) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_StopWall");
  constexpr u32 kEnter = 0x8009EE30, kEffect = 0x800F1F1C, kStep = 0x800843FC, kStill = 0x8007E2FC;
  std::vector<f32> point;
  stand_in(kEffect, [&point](rt::Cpu& cpu) {
    // The point is a local of the running function, so it is copied during the call; afterwards
    // its stack space may hold something else.
    for (u32 i = 0; i < 3; ++i) point.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i)));
  });
  plant(kEnter, {kEffect, kChangeMotionState, kStep, kStill});
  // Different values from those in the previous test, chosen so that each argument reveals which
  // constant it came from.
  f.set_f32(0x804D8784, 0.75f);  // B: the rate
  f.set_f32(0x804D8788, 0.125f);  // C: frame, blend and the point's third word
  set_field(0x7A4, 1.0f);
  set_field(0x7A8, 2.0f);
  set_field(0x7AC, 3.0f);
  set_field(0x7B0, 4.0f);
  set_field(0x694, 0.5f);
  struct Case {
    u32 flags;
    f32 facing;
    f32 px, py, x_after;
  };
  // A flag inside 0xFC0, here 0x40, selects the second pair (3, 4); with none of them the first
  // pair (1, 2) is used. The second case ends at 10 + 1 - 0.5 = 10.5, as facing -1.0 reverses the
  // animation offset.
  const Case cases[] = {
      {0x00000040, 1.0f, 3.0f, 4.0f, 10.0f + 3.0f + 0.5f},
      {0x00000020, -1.0f, 1.0f, 2.0f, 10.0f + 1.0f - 0.5f},
      {0xFFFFF03F, 1.0f, 1.0f, 2.0f, 10.0f + 1.0f + 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    point.clear();
    f.set_u32(kFighter + 0x824, c.flags);
    set_field(0x2C, c.facing);
    set_field(0xB0, 10.0f);
    const std::size_t before = f.calls().size();
    run(kEnter);
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kEffect, kChangeMotionState, kStep, kStill}));
    EXPECT_EQ(point, (std::vector<f32>{c.px, c.py, 0.125f}));
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 249u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.125);
    EXPECT_EQ(change.rate, 0.75);
    EXPECT_EQ(change.blend, 0.125);
    EXPECT_EQ(field(0xB0), c.x_after);
    for (std::size_t i = before; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj);
    EXPECT_EQ(f.calls()[before].arg(4), f.calls()[before].sp + 16);
  }
}

// --- Run animation and the turn while running ------------------------------

TEST_F(Ground, RunAnimationRateFollowsTheSpeedAndTheLockCountsDown) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Run");
  constexpr u32 kAnim = 0x800CA77C, kFriction = 0x80084A40, kRate = 0x8006F190;
  f64 friction = 1.0;
  stand_in(kFriction, [&friction](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = friction; });
  plant(kAnim, {kFriction, kRate});
  set_field(0x13C, 2.0f);
  set_field(0xEC, -3.0f);
  set_field(0x2344, 1.0f);
  struct Case {
    f64 friction;
    f32 facing;
    f64 rate;
  };
  // At friction 1.0: -3 * -1 / 2 = 1.5, and with the facing reversed the negative result becomes
  // 0. At 0.5 the other speed gives 1 * 1 / 2 = 0.5. NaN is not under 1.0 and therefore uses the
  // first speed.
  const Case cases[] = {
      {1.0, -1.0f, 1.5}, {1.0, 1.0f, 0.0}, {0.5, 1.0f, 0.5}, {0.5, -1.0f, 0.0},
      {std::numeric_limits<f64>::quiet_NaN(), -1.0f, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.friction << " " << c.facing);
    friction = c.friction;
    set_field(0x2C, c.facing);
    set_field(0x2340, 0.0f);
    run(kAnim);
    EXPECT_EQ(f.calls_to(kFriction).back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kRate).back().arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kRate).back().farg(1), c.rate);
    EXPECT_EQ(field(0x2340), 0.0f);
  }
  friction = 1.0;
  set_field(0x2340, 2.5f);
  std::vector<f32> locks;
  for (int i = 0; i < 5; ++i) {
    run(kAnim);
    locks.push_back(field(0x2340));
  }
  // The lock loses 1.0 per run while it is above zero. It passes from 0.5 to -0.5 and rests there,
  // so code that reads it must not expect it to stop at exactly zero.
  EXPECT_EQ(locks, (std::vector<f32>{1.5f, 0.5f, -0.5f, -0.5f, -0.5f}));
}

// The flag at 0x2204 starts a pause: the first run sets the animation rate to 0.0, and later runs
// wait until the speed no longer carries the fighter the old way, then flip the facing and restore
// the rate.
TEST_F(Ground, TurnWhileRunningFreezesThenFlipsWhenTheSpeedHasTurned) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_TurnRun");
  constexpr u32 kAnim = 0x800C9E10, kRate = 0x8006F190, kRunOn = 0x800CA644;
  u32 left = 1, run_on = 0;
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  stand_in(kRunOn, [&run_on](rt::Cpu& cpu) { cpu.regs.gpr[3] = run_on; });
  plant(kAnim, {kRate, kRate, kFramesLeft, kRunOn, kWait});
  set_field(0x234C, -1.0f);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x2354, 0);
  // This speed would pass the test on a later frame, so the unchanged facing proves that freezing
  // and testing never share a run.
  set_field(0xEC, -0.005f);  // already turned: the freezing frame does not test it
  run(kAnim);
  ASSERT_EQ(f.calls_to(kRate).size(), 1u);
  EXPECT_EQ(f.calls_to(kRate)[0].farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kRate)[0].lr, site(kAnim, 1));
  EXPECT_EQ(word(0x2354), 1u);
  EXPECT_EQ(field(0x2C), -1.0f);
  struct Case {
    f32 speed;
    bool resumes;
  };
  // Against the old direction -1.0 the speed must have dropped to 0.01 or less: 0.0100001 is still
  // too fast and NaN never passes. The case that resumes comes last because the facing is not
  // reset between runs.
  for (const Case c : {Case{-0.0100001f, false}, Case{kNaN, false}, Case{-0.01f, true}}) {
    SCOPED_TRACE(c.speed);
    set_field(0xEC, c.speed);
    f.set_u32(kFighter + 0x2204, 1);
    const std::size_t rates = f.calls_to(kRate).size();
    run(kAnim);
    EXPECT_EQ(f.calls_to(kRate).size(), rates + (c.resumes ? 1 : 0));
    EXPECT_EQ(word(0x2204), c.resumes ? 0u : 1u);
    EXPECT_EQ(field(0x2C), c.resumes ? 1.0f : -1.0f);
  }
  EXPECT_EQ(f.calls_to(kRate).back().farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kRate).back().lr, site(kAnim, 0));
  // The end: the run when the stick holds forward, else the wait.
  left = 0;
  // Cleared so that the turning part stays out of the remaining runs, which look only at the end
  // of the animation.
  f.set_u32(kFighter + 0x2204, 0);
  run(kAnim);
  EXPECT_EQ(order().back(), kWait);
  // Any nonzero answer means the run has been entered, so the wait must not follow; the values
  // cover more than a plain 1.
  for (const u32 answer : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(answer);
    run_on = answer;
    run(kAnim);
    EXPECT_EQ(order().back(), kRunOn);
  }
}

// The floor is asked about first. Without one the fighter falls and the wall flags no longer
// matter; with one, either wall bit stops it.
TEST_F(Ground, TurnWhileRunningCollisionFallsOrStopsAgainstWalls) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_TurnRun");
  constexpr u32 kColl = 0x800CA024, kFloor = 0x800827A0, kStill = 0x8007E2FC;
  u32 floor = 0;
  stand_in(kFloor, [&floor](rt::Cpu& cpu) { cpu.regs.gpr[3] = floor; });
  plant(kColl, {kFloor, kFallEnter, kStill});
  struct Case {
    u32 floor, flags;
    std::vector<u32> calls;
  };
  // 0x00100000 and 0x00200000 each suffice alone, and 0xFFCFFFFF shows that no other bit does. In
  // the first case both are set and the fall still wins.
  const Case cases[] = {{0, 0x00300000, {kFloor, kFallEnter}},
                        {1, 0xFFCFFFFF, {kFloor}},
                        {1, 0x00100000, {kFloor, kStill}},
                        {1, 0x00200000, {kFloor, kStill}}};
  for (const Case& c : cases) {
    floor = c.floor;
    f.set_u32(kFighter + 0x824, c.flags);
    const std::size_t before = f.calls().size();
    run(kColl);
    EXPECT_EQ(targets_since(before), c.calls);
    for (std::size_t i = before; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_test
