// The hammer, screw and mushroom states on the port fixture: the hammer's
// clock and its head, the turn's swing and flip, the drop's conditions and
// its zero vector, the screw's scaled aerial jump, and the size changes'
// guards, fall choice, velocity snapshot, damage lengthening and the
// mushroom taken during a change.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_hammer_size_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

// The item is just an address here; the tests check that this pointer reaches the callees.
constexpr u32 kHammerItem = 0x80640000;

// This fixture registers the unit with the shared functions and gives the fighter a held item.
// Tests that run a turn, fall, landing or jump register that unit themselves.
struct HammerStates : ft_state_test::FighterStateFixture {
  HammerStates() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_HammerWait");
    f.set_u32(kFighter + 0x1974, kHammerItem);
  }
};

// The clock: the time runs in every state but the pick-up, the head only in
// the hammer states, the drop window down to 0.
TEST_F(HammerStates, ClockRunsTheTimeTheHeadAndTheWindow) {
  constexpr u32 kClock = 0x800C511C;
  constexpr u32 kInHammerState = 0x800C53E4;
  // The state test is planted twice because the clock calls it from two places. It is also in the
  // last list, so it runs as code on the state word and does not show up in order().
  plant(kClock, {kInHammerState, 0x80293E34, 0x8007ECD4, 0x8026A8EC, 0x80088110, 0x800C0694, kInHammerState,
                 0x8007D92C, 0x800C0200},
        {kInHammerState});
  struct Case {
    u32 state, time, head, window;
    u32 time_after, head_after, head_off, window_after;
    std::vector<u32> calls;
  };
  // From state 307 the head drops from 1 to 0, so the mark turns 1 and two calls follow. State 306
  // leaves the head at 1. In state 310 the time runs out and 0x8007D92C leaves the state; state 42
  // makes the same closing calls without that one, having no hammer state to leave.
  const std::vector<Case> cases = {
      {92, 5, 1, 3, 5, 1, 0, 3, {}},
      {307, 5, 1, 3, 4, 0, 1, 2, {0x80293E34, 0x8007ECD4}},
      {306, 5, 1, 0, 4, 1, 0, 0, {}},
      {313, 5, 0, 1, 4, 0, 0, 0, {}},
      {310, 1, 2, 0, 0, 1, 0, 0, {0x8026A8EC, 0x80088110, 0x800C0694, 0x8007D92C}},
      {42, 1, 2, 0, 0, 2, 0, 0, {0x8026A8EC, 0x80088110, 0x800C0694}},
  };
  for (const Case& c : cases) {
    // The fixture lives through the whole loop, so the calls of the last case have to go before
    // order() is compared.
    f.clear_calls();
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u32(kFighter + 0x2330, c.time);
    f.set_u32(kFighter + 0x2334, c.head);
    f.set_u32(kFighter + 0x2338, 0);
    f.set_u32(kFighter + 0x233C, c.window);
    run(kClock);
    EXPECT_EQ(word(0x2330), c.time_after) << c.state;
    EXPECT_EQ(word(0x2334), c.head_after) << c.state;
    EXPECT_EQ(word(0x2338), c.head_off) << c.state;
    EXPECT_EQ(word(0x233C), c.window_after) << c.state;
    EXPECT_EQ(order(), c.calls) << c.state;
  }
}

TEST_F(HammerStates, TimeOverEndsTheHammerColourOnlyWhenItRuns) {
  constexpr u32 kClock = 0x800C511C;
  plant(kClock, {0x800C53E4, 0x80293E34, 0x8007ECD4, 0x8026A8EC, 0x80088110, 0x800C0694, 0x800C53E4, 0x8007D92C,
                 0x800C0200},
        {0x800C53E4});
  // The colour query answers 106, the one value for which the clock makes the call to 0x800C0200.
  // The test above sets no answer and expects no such call.
  answer(0x800C0694, 106);
  f.set_u32(kFighter + 0x10, 308);
  f.set_u32(kFighter + 0x2330, 1);
  run(kClock);
  const auto end = f.calls_to(0x800C0200);
  // The ASSERT guards the indexing below: with an empty list end[0] would be out of range.
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].arg(3), kFighter);
  EXPECT_EQ(end[0].arg(4), 106u);
  EXPECT_EQ(f.calls_to(0x8026A8EC)[0].arg(3), kHammerItem);
  EXPECT_EQ(f.calls_to(0x8007D92C)[0].arg(3), kGObj);
  // Site 7 is the eighth planted call. The state test takes up two places before it, at 0 and 6.
  EXPECT_EQ(f.calls_to(0x8007D92C)[0].lr, ft_state_test::FighterStateFixture::site(kClock, 7));
}

// A state change between hammer states keeps the frame and the capsules;
// one from another state starts afresh.
TEST_F(HammerStates, CarryOverFlagsAndFrameOnlyBetweenHammerStates) {
  // 7.5 is exact in single and double, so the frame can be compared with ==.
  set_field(0x894, 7.5f);
  // 306 and 314 lie just outside the range and 307 and 313 are its ends, which pins both limits
  // for the three functions.
  for (const auto& [state, held] :
       std::vector<std::pair<u32, bool>>{{306, false}, {307, true}, {313, true}, {314, false}}) {
    f.set_u32(kFighter + 0x10, state);
    run(0x800C54C4, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], held ? 0x85898u : 0u) << state;
    run(0x800C53E4, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], held ? 1u : 0u) << state;
    run(0x800C548C, kFighter);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, held ? 7.5 : 0.0) << state;
  }
}

TEST_F(HammerStates, HammerTestMakesNoCallWithoutAnItem) {
  plant(0x800C5240, {0x8026B300});
  f.set_u32(kFighter + 0x1974, 0);
  run(0x800C5240);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x1974, kHammerItem);
  // 30 is the kind the screw's own test looks for; a held screw must not pass as a hammer.
  for (const auto& [kind, result] : std::vector<std::pair<u32, u32>>{{28, 1}, {30, 0}}) {
    answer(0x8026B300, kind);
    run(0x800C5240);
    EXPECT_EQ(f.cpu().regs.gpr[3], result) << kind;
  }
}

TEST_F(HammerStates, TakingTheHammerCountsAHeadThatWillComeOff) {
  constexpr u32 kStart = 0x800C5284;
  plant(kStart, {0x80293DCC, 0x800403C0, 0x800880AC});
  f.set_u32(kCommonData + 0x6AC, 600);
  f.set_u8(kFighter + 0x0C, 3);
  f.set_u8(kFighter + 0x221F, 0x08);
  f.set_u32(kFighter + 0x233C, 9);
  // A head count of 40 is stored and also makes the statistic call, with the byte 3 from +0x0C and
  // the index 1 taken from bit 0x08 of +0x221F.
  answer(0x80293DCC, 40);
  run(kStart);
  EXPECT_EQ(word(0x2330), 600u);
  EXPECT_EQ(word(0x2334), 40u);
  EXPECT_EQ(word(0x233C), 0u);
  const auto stat = f.calls_to(0x800403C0);
  ASSERT_EQ(stat.size(), 1u);
  EXPECT_EQ(stat[0].arg(3), 3u);
  EXPECT_EQ(stat[0].arg(4), 1u);
  // The second run has no head, so the statistic call drops out and the other two remain.
  f.clear_calls();
  answer(0x80293DCC, 0);
  run(kStart);
  EXPECT_EQ(order(), (std::vector<u32>{0x80293DCC, 0x800880AC}));
}

TEST_F(HammerStates, AnimationStepCopiesAnAttackOnlyAtACycleStart) {
  constexpr u32 kStep = 0x800C4FEC;  // the wait's copy of the step
  plant(kStep, {0x8007AFF8, 0x800892A0, 0x80089824, 0x8027B070});
  set_field(0x89C, 1.0f);
  struct Case {
    f32 frame;
    u32 head_off;
    std::vector<u32> calls;
  };
  // With the rate at 1.0, frame 0.5 lies in the first step of the cycle and 1.0 is already past
  // it. A negative frame and a quiet NaN, built from its bits, fail the range test. In the last
  // case the head is off, so the capsules are cleared even though frame 0.0 would start a cycle.
  for (const Case& c : {Case{0.5f, 0, {0x800892A0, 0x80089824, 0x8027B070}}, Case{1.0f, 0, {}},
                        Case{-0.5f, 0, {}}, Case{std::bit_cast<f32>(0x7FC00000u), 0, {}},
                        Case{0.0f, 1, {0x8007AFF8}}}) {
    f.clear_calls();
    set_field(0x894, c.frame);
    f.set_u32(kFighter + 0x2338, c.head_off);
    run(kStep);
    EXPECT_EQ(order(), c.calls) << c.frame;
  }
  // The calls are cleared at the top of the loop, so those of the last case, the one with the head
  // off, are still there to look at.
  EXPECT_EQ(f.calls_to(0x8007AFF8)[0].lr, ft_state_test::FighterStateFixture::site(kStep, 0));
}

TEST_F(HammerStates, TurnSwingsPartOneThenFlipsIntoTheWait) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_HammerTurn");
  constexpr u32 kAnim = 0x800C5848;
  constexpr u32 kParts = 0x80650000;
  constexpr u32 kJoint = 0x80660000;
  // 0x80388220 is planted twice since the code calls it from two places. The step and the wait
  // entry are replaced as well, so this test sees the turn's own work alone.
  plant(kAnim, {0x800C4F64, 0x8007500C, 0x80075AF0, 0x80388220, 0x80388220, 0x803732E8, 0x800C4ED8});
  answer(0x8007500C, 2);
  f.set_u32(kFighter + 0x5E8, kParts);
  // Part records are 16 bytes with the joint pointer at +4. Part 2, the one answered above,
  // therefore has its pointer at kParts + 36.
  f.set_u32(kParts + 2 * 16 + 4, kJoint);
  f.set_u32(kCommonData + 0x6B0, 4);
  // A counter of 2 with length 4 leaves one swinging frame and then the frame that ends the turn.
  set_field(0x2350, 2.0f);
  run(kAnim);
  EXPECT_EQ(field(0x2350), 1.0f);
  // pi * (4 - 1) / 4, rounded to single
  const f32 angle = f32(3.141592653589793 * f64(f32(3.0f / 4.0f)));
  ASSERT_EQ(f.calls_to(0x80075AF0).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80075AF0)[0].arg(4), 2u);
  EXPECT_EQ(f32(f.calls_to(0x80075AF0)[0].farg(1)), angle);
  // The same angle goes both to the call and into the joint at +0x20.
  EXPECT_EQ(single(kJoint + 0x20), angle);
  EXPECT_EQ(f.calls_to(0x803732E8).size(), 1u);
  EXPECT_TRUE(f.calls_to(0x800C4ED8).empty());
  // The facing is still as it began: the first frame swings without flipping it.
  EXPECT_EQ(field(0x2C), 1.0f);
  // The last frame flips the facing; with part turning off there is no swing.
  f.clear_calls();
  f.set_u8(kFighter + 0x2222, 0x02);
  run(kAnim);
  EXPECT_TRUE(f.calls_to(0x80075AF0).empty());
  // The counter went from 1 to 0 in this run, so the facing changes from 1.0 to -1.0 and the wait
  // is entered once.
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(0x800C4ED8).size(), 1u);
  // A counter already at zero leaves everything but the animation step.
  f.clear_calls();
  run(kAnim);
  EXPECT_EQ(order(), (std::vector<u32>{0x800C4F64}));
}

// The constructor plants the drop's four calls and sets the least count at +0x1C to 4, which the
// count at +0x683 has to reach.
struct HammerDrop : HammerStates {
  HammerDrop() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_HammerFall");
    plant(kDrop, {0x8026ABD8, 0x800CC730, 0x800C544C, 0x8003FDF4});
    f.set_u32(kCommonData + 0x1C, 4);
  }
  static constexpr u32 kDrop = 0x800C5DDC;
  // Writes the four inputs of the drop: the window, the pressed and held button words, and the
  // count byte.
  void arm(u32 window, u32 pressed, u32 held, u8 count) {
    f.set_u32(kFighter + 0x233C, window);
    f.set_u32(kFighter + 0x668, pressed);
    f.set_u32(kFighter + 0x65C, held);
    f.set_u8(kFighter + 0x683, count);
  }
};

TEST_F(HammerDrop, NeedsTheWindowThePressTheHoldAndTheCount) {
  struct Case {
    u32 window, pressed, held;
    u8 count;
    u32 dropped;
  };
  // The first case meets every condition, with the count equal to the least. Each of the next four
  // breaks one: a closed window, a press without 0x100, a hold without the top bit, and a count of
  // 3. The last has the smallest open window, and its count of 255 must be read as unsigned, since
  // -1 would fail.
  for (const Case c : {Case{5, 0x100, 0x80000000, 4, 1}, Case{0, 0x100, 0x80000000, 9, 0},
                       Case{5, 0x200, 0x80000000, 9, 0}, Case{5, 0x100, 0x7FFFFFFF, 9, 0},
                       Case{5, 0x100, 0x80000000, 3, 0}, Case{1, 0x100, 0xFFFFFFFF, 255, 1}}) {
    f.clear_calls();
    arm(c.window, c.pressed, c.held, c.count);
    run(kDrop);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.dropped) << c.window << " " << c.pressed << " " << int(c.count);
    // A drop makes all four planted calls and a refusal makes none, so a refused drop cannot get
    // halfway.
    EXPECT_EQ(f.calls().size(), c.dropped ? 4u : 0u);
  }
}

TEST_F(HammerDrop, ThrowsTheHammerWithAZeroVector) {
  arm(5, 0x100, 0x80000000, 4);
  f.set_u8(kFighter + 0x0C, 2);
  // The stack pointer is read before the run, since the vector's address is worked out from it.
  const u32 sp = f.cpu().regs.gpr[1];
  run(kDrop);
  const auto drop = f.calls_to(0x8026ABD8);
  ASSERT_EQ(drop.size(), 1u);
  // The function opens a frame of 40 bytes and keeps the vector 20 bytes into it, so the vector
  // starts 20 bytes below the old stack pointer.
  const u32 vector = sp - 40 + 20;
  EXPECT_EQ(drop[0].arg(3), kHammerItem);
  EXPECT_EQ(drop[0].arg(4), vector);
  EXPECT_EQ(drop[0].farg(1), 1.0);
  // Picks the stores to the three words of the vector out of the log and keeps their order, so a
  // missing or repeated store changes the list.
  std::vector<std::string> stack;
  for (const std::string& s : testing::store_texts(log))
    for (const u32 at : {vector, vector + 4, vector + 8})
      if (s.rfind(fmt::format("{:08X}:", at), 0) == 0) stack.push_back(s);
  // The third component is cleared first and the first one last.
  EXPECT_EQ(stack, (std::vector<std::string>{fmt::format("{:08X}: 00000000", vector + 8),
                                             fmt::format("{:08X}: 00000000", vector + 4),
                                             fmt::format("{:08X}: 00000000", vector)}));
  EXPECT_EQ(f.calls_to(0x800CC730)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(0x8003FDF4)[0].arg(3), 2u);
}

TEST_F(HammerStates, LandingCountsDownAfterItsTestAndReturnsToTheWait) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_HammerLanding");
  constexpr u32 kAnim = 0x800C6020;
  plant(kAnim, {0x800C4F64, 0x800C4ED8});
  // The counter is tested before 1 is taken off. With 1.0 the first run still finds time left and
  // stores 0.0; the second finds 0.0, enters the wait and still stores -1.0. The landing so lasts
  // one run longer than its counter.
  set_field(0x2344, 1.0f);
  run(kAnim);
  EXPECT_EQ(field(0x2344), 0.0f);
  EXPECT_TRUE(f.calls_to(0x800C4ED8).empty());
  run(kAnim);
  EXPECT_EQ(f.calls_to(0x800C4ED8).size(), 1u);
  EXPECT_EQ(field(0x2344), -1.0f);
}

TEST_F(HammerStates, KneeBendEntryKeepsTheInputAndTheAttributeFrames) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_HammerKneeBend");
  constexpr u32 kEnter = 0x800C5B88;
  plant(kEnter, {0x800C54C4, 0x800C548C, kChangeMotionState, 0x800C4E94}, {0x800C54C4, 0x800C548C});
  set_field(0x148, 3.0f);
  set_field(0x894, 4.0f);
  // State 307 is a hammer state, so the flags and the frame 4.0 carry over into the knee bend.
  f.set_u32(kFighter + 0x10, 307);
  f.set_u32(kFighter + 0x2340, 7);
  // The input is the second argument, so it is put into r4 directly.
  f.cpu().regs.gpr[4] = 2;
  run(kEnter);
  // The input is kept at +0x2344 as an integer, while the landing uses the same word for its float
  // counter. Such words belong to the current state and must be set again on entry.
  EXPECT_EQ(word(0x2344), 2u);
  EXPECT_EQ(word(0x2340), 0u);
  // The number of frames is copied from the fighter's own value at +0x148.
  EXPECT_EQ(field(0x2348), 3.0f);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 310u);
  EXPECT_EQ(changes[0].flags, 0x85898u);
  EXPECT_EQ(changes[0].frame, 4.0);
  EXPECT_EQ(changes[0].rate, 1.0);
  EXPECT_EQ(f.calls_to(0x800C4E94)[0].arg(3), kFighter);
}

TEST_F(HammerStates, ScrewScalesTheAerialJumpInPlace) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemScrew");
  constexpr u32 kScrew = 0x800D2E7C;
  constexpr u32 kVector = 0x80670000;
  plant(kScrew, {0x8007D5D4, 0x800CBAC4});
  // The factor 1.5 applies to the first two components: 2.0 becomes 3.0 and -3.0 becomes -4.5,
  // while the third stays 9.0.
  common(0x800, 1.5f);
  f.set_f32(kVector, 2.0f);
  f.set_f32(kVector + 4, -3.0f);
  f.set_f32(kVector + 8, 9.0f);
  f.cpu().regs.gpr[4] = kVector;
  run(kScrew);
  EXPECT_EQ(single(kVector), 3.0f);
  EXPECT_EQ(single(kVector + 4), -4.5f);
  EXPECT_EQ(single(kVector + 8), 9.0f);
  const auto jump = f.calls_to(0x800CBAC4);
  ASSERT_EQ(jump.size(), 1u);
  EXPECT_EQ(jump[0].arg(4), 155u);
  // The jump gets the caller's own vector, scaled in place, so the caller sees the changed values
  // afterwards.
  EXPECT_EQ(jump[0].arg(5), kVector);
  EXPECT_EQ(jump[0].arg(6), 1u);
  EXPECT_EQ(f.calls_to(0x8007D5D4)[0].arg(3), kFighter);
}

struct SizeChanges : ft_state_test::FighterStateFixture {
  SizeChanges() { f.register_unit("vantor/ft/ft_0D27"); }
};

TEST_F(SizeChanges, GuardsOfAStartAndAnEnd) {
  struct Case {
    u32 state;
    u8 status;
    u32 may_start, may_end;
  };
  // A start is refused in state 325 and for a status with upper half 12 or 13, while 11 and 14
  // pass. An end is refused in states 314 and 321 but not in 313 and 322 beside them. 0xC0 and
  // 0xC8 differ in bit 0x08 alone, and that bit turns the end's answer from 0 to 1.
  for (const Case c : {Case{325, 0x00, 0, 0}, Case{14, 0xC0, 0, 0}, Case{14, 0xD8, 0, 1}, Case{14, 0xB0, 1, 0},
                       Case{14, 0xE8, 1, 1}, Case{314, 0x00, 1, 0}, Case{321, 0x50, 1, 0}, Case{313, 0x50, 1, 1},
                       Case{322, 0x08, 1, 1}, Case{324, 0x00, 1, 1}, Case{14, 0xC8, 0, 1}}) {
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u8(kFighter + 0x2071, c.status);
    run(0x800D27C4, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.may_start) << c.state << " " << int(c.status);
    run(0x800D2818, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.may_end) << c.state << " " << int(c.status);
  }
}

TEST_F(SizeChanges, FallEntryByThePreviousState) {
  struct Case {
    u32 state, kind, entry;
  };
  // The function stores the address of the fall to enter later. State 370 depends on the kind as
  // well: kind 9 gets 0x800968C8 and kind 8 the ordinary 0x800CC730, while state 0 with kind 9
  // stays ordinary.
  for (const Case c : {Case{32, 9, 0x800CCDA8}, Case{35, 2, 0x800968C8}, Case{146, 2, 0x800968C8},
                       Case{370, 9, 0x800968C8}, Case{370, 8, 0x800CC730}, Case{0, 9, 0x800CC730},
                       Case{314, 2, 0x800CC730}}) {
    f.set_u32(kFighter + 0x4, c.kind);
    // The previous state comes in r4 and is not read from the fighter, which may have changed
    // state by then.
    f.cpu().regs.gpr[4] = c.state;
    run(0x800D2890);
    EXPECT_EQ(word(0x2340), c.entry) << c.state << " " << c.kind;
  }
}

TEST_F(SizeChanges, SnapshotSavesClearsAndRestoresAsEdited) {
  plant(0x800D2B30, {0x8007E2FC});
  plant(0x800D2CA0, {0x8007D7FC});
  const std::vector<u32> scalars = {0xE4, 0xE8, 0xEC, 0xF0, 0xF4};
  const std::vector<u32> vectors = {0x74, 0x80, 0x8C, 0x98, 0xD4};
  f32 v = 1.0f;
  // The values count up from 1.0, so each number names its field: the scalars hold 1 to 5 and the
  // vectors 6 to 20, with the first component of +0x80 at 9.
  for (const u32 o : scalars) set_field(o, v++);
  for (const u32 o : vectors)
    for (u32 i = 0; i < 3; ++i) set_field(o + 4 * i, v++);
  stand_in(0x8007E2FC, [this, scalars, vectors](rt::Cpu&) {
    for (const u32 o : scalars) set_field(o, 0.0f);
    for (const u32 o : vectors)
      for (u32 i = 0; i < 3; ++i) set_field(o + 4 * i, 0.0f);
  });
  run(0x800D2B30);
  EXPECT_EQ(f.calls_to(0x8007E2FC)[0].arg(3), kGObj);
  EXPECT_EQ(field(0x2354), 1.0f);
  EXPECT_EQ(field(0x235C), 3.0f);
  EXPECT_EQ(field(0x2374), 9.0f);  // first component of +0x80
  EXPECT_EQ(field(0x2398 + 8), 20.0f);
  EXPECT_EQ(field(0xEC), 0.0f);
  // This step works on the saved copy: the value for +0xEC, saved as 3.0, is replaced by the saved
  // 9.0 from +0x80. The restore after it then brings back the edited value.
  run(0x800D2CA0, kFighter);
  EXPECT_EQ(f.calls_to(0x8007D7FC)[0].arg(3), kFighter);
  run(0x800D2BF8);
  EXPECT_EQ(field(0xEC), 9.0f);  // the landing's edit
  EXPECT_EQ(field(0xE4), 1.0f);
  EXPECT_EQ(field(0x80), 9.0f);
  EXPECT_EQ(field(0xD4 + 8), 20.0f);
}

TEST_F(SizeChanges, BlendFromTheStartScaleAndEndOfAnimation) {
  constexpr u32 kStep = 0x800D2A3C;
  constexpr u32 kJoint = 0x80680000;
  plant(kStep, {0x80370780, 0x80388220, 0x800866A4, 0x80364004});
  // Two pointers lead to the animation: the joint from +0x2184 of the fighter, and the object at
  // +0x7C of that joint, which is passed to 0x80364004.
  f.set_u32(kFighter + 0x2184, kJoint);
  f.set_u32(kJoint + 0x7C, 0x80690000);
  set_field(0x234C, 1.0f);
  set_field(0x2350, 1.6f);
  struct Case {
    f32 t;
    u32 flags;
    u32 running;
  };
  // The joint's value at +0x2C is the position from 0 to 1. The flag 0x40000000 marks the end of
  // the animation, and the step then answers 0 for not running.
  for (const Case c : {Case{0.0f, 0, 1}, Case{0.5f, 0, 1}, Case{1.0f, 0x40000000, 0}}) {
    f.clear_calls();
    f.set_f32(kJoint + 0x2C, c.t);
    answer(0x80364004, c.flags);
    run(kStep);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.running) << c.t;
    // The blend is one fused multiply-add, start + t * (end - start), rounded once. For t = 0.5 it
    // gives about 1.3 between the scales 1.0 and 1.6.
    const f32 expected = std::fma(c.t, 1.6f - 1.0f, 1.0f);
    EXPECT_EQ(f32(f.calls_to(0x800866A4)[0].farg(1)), expected) << c.t;
    EXPECT_EQ(f.calls_to(0x80364004)[0].arg(3), 0x80690000u);
  }
  // Calls are cleared for each case, so this covers the last one, t = 1.0.
  EXPECT_TRUE(f.calls_to(0x80388220).empty());
}

// The time for the big size is set up as 1000 frames, lengthened by the damage above 100, with at
// most 300 extra.
struct Mushrooms : SizeChanges {
  Mushrooms() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_RuroviGiantStart");
    plant(kGiantFinish, {0x800D2BF8, 0x800D2770, 0x8007E2FC, kPointerCall, 0x8008A324});
    f.set_u32(kCommonData + 0x688, 1000);
    f.set_u32(kCommonData + 0x68C, 100);
    f.set_u32(kCommonData + 0x690, 300);
  }
  static constexpr u32 kGiantFinish = 0x800D15D0;
  static constexpr u32 kApply = 0x800D14E4;
};

TEST_F(Mushrooms, GiantFinishLengthensByDamageAboveTheThreshold) {
  struct Case {
    f32 percent;
    u32 frames;
  };
  // 150.5 is 50.5 above the threshold and adds 50, the half being dropped. 401 would add 301 but
  // is held to 300, and exactly 100 adds nothing. NaN must leave the plain 1000.
  for (const Case c : {Case{50.0f, 1000}, Case{100.0f, 1000}, Case{150.5f, 1050}, Case{401.0f, 1300},
                       Case{999.0f, 1300}, Case{std::bit_cast<f32>(0x7FC00000u), 1000}}) {
    f.clear_calls();
    set_field(0x1830, c.percent);
    set_field(0x2350, 1.5f);
    run(kGiantFinish);
    EXPECT_EQ(word(0x2008), c.frames) << c.percent;
    EXPECT_EQ(byte(0x2220) & 0x04, 0x04) << c.percent;
    EXPECT_EQ(f.calls_to(0x800D2770)[0].farg(1), 1.5);
    EXPECT_EQ(f.calls_to(0x8008A324).size(), 1u);  // on the ground: the wait
  }
}

TEST_F(Mushrooms, FinishInTheAirEntersTheChosenFall) {
  f.set_u32(kFighter + 0xE0, 1);
  // The two lowest bits do not count: a PowerPC branch through a register ignores them, so the
  // call still lands on 0x800CCDA8.
  f.set_u32(kFighter + 0x2340, 0x800CCDA8 | 2);
  stand_in(0x800CCDA8);
  run(kGiantFinish);
  const auto fall = f.calls_to(0x800CCDA8);
  ASSERT_EQ(fall.size(), 1u);
  EXPECT_EQ(fall[0].arg(3), kGObj);
  // Site 3 is the place of kPointerCall in the planted list, so the fall was reached through the
  // stored address.
  EXPECT_EQ(fall[0].lr, ft_state_test::FighterStateFixture::site(kGiantFinish, 3));
  EXPECT_TRUE(f.calls_to(0x8008A324).empty());
}

TEST_F(Mushrooms, GrowthWhileGiantRenewsTheTimeAndStartsNothing) {
  // The guard 0x800D27C4 is also in the last list and runs as code, so the state word decides
  // whether the mushroom is refused.
  plant(kApply, {0x800D27C4, kPointerCall, 0x800D2600, 0x800D2490, 0x800D18CC, 0x800D170C}, {0x800D27C4});
  f.set_u8(kFighter + 0x2220, 0x04);
  f.set_u32(kFighter + 0x2008, 1234);
  f.set_u32(kFighter + 0x10, 14);
  run(kApply);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The time is set back to the full 1000 and not added to the 1234 that were left. The answer 0
  // says that no change of size was started.
  EXPECT_EQ(word(0x2008), 1000u);
  EXPECT_TRUE(f.calls().empty());
  // Small: the growth ends the small size, in the air with the flag.
  f.set_u8(kFighter + 0x2220, 0x02);
  f.set_u32(kFighter + 0xE0, 1);
  run(kApply);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(order(), (std::vector<u32>{0x800D2600}));
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  // Refused: nothing at all.
  f.clear_calls();
  f.set_u32(kFighter + 0x10, 325);
  run(kApply);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Mushrooms, GrowthDuringTheGrowthFinishesItFirst) {
  plant(kApply, {0x800D27C4, kPointerCall, 0x800D2600, 0x800D2490, 0x800D18CC, 0x800D170C}, {0x800D27C4});
  f.set_u32(kFighter + 0x10, 314);
  f.set_u32(kFighter + 0x2344, kGiantFinish);
  set_field(0x1830, 0.0f);
  stand_in(0x800D2BF8);
  stand_in(0x800D2770);
  stand_in(0x8007E2FC);
  stand_in(0x8008A324);
  run(kApply);
  // The finish has set the bit 0x04, so the new mushroom finds the fighter already big. It renews
  // the time, starts nothing and answers 0.
  EXPECT_EQ(byte(0x2220) & 0x04, 0x04);
  EXPECT_EQ(word(0x2008), 1000u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(0x800D2BF8).size(), 1u);
}

TEST_F(Mushrooms, StartEnterSetsUpTheBlendAndTheFinish) {
  constexpr u32 kEnter = 0x800D170C;
  plant(kEnter, {0x800D290C, kChangeMotionState, 0x800D2B30, 0x800D2890, 0x800D299C, 0x800D2AD8, 0x8007EBAC});
  set_field(0x34, 1.0f);
  set_field(0x38, 1.25f);
  common(0x678, 2.0f);
  common(0x67C, 3.0f);
  // The fall is chosen by the state before the change. It has to be read first, because the state
  // change overwrites this word.
  f.set_u32(kFighter + 0x10, 32);
  run(kEnter);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 314u);
  EXPECT_EQ(changes[0].flags, 0x90u);
  EXPECT_EQ(f.calls_to(0x800D2890)[0].arg(4), 32u);
  const auto blend = f.calls_to(0x800D299C);
  ASSERT_EQ(blend.size(), 1u);
  EXPECT_EQ(blend[0].arg(4), 0u);
  EXPECT_EQ(blend[0].farg(1), 1.25);
  // The end scale is the current 1.25 times the factor 2.0 from +0x678; the other factor, 3.0,
  // would give 3.75.
  EXPECT_EQ(blend[0].farg(2), 2.5);  // normal scale 1.0 is not above 1.0
  EXPECT_EQ(f.calls_to(0x800D2AD8)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(0x8007EBAC)[0].arg(4), 12u);
  // The address of the finish is stored twice. A second mushroom during the growth goes through
  // the word at +0x2344.
  EXPECT_EQ(word(0x2344), kGiantFinish);
  EXPECT_EQ(word(0x21DC), kGiantFinish);
}

}  // namespace
}  // namespace korv::game::ft_hammer_size_smoke
