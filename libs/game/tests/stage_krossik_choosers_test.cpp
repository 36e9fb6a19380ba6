// The krossik scroll choosers: the random target speed and next segment of
// object 9, the scripted ones of object 10.
#include <gtest/gtest.h>

#include "game/tests/stage_krossik_reader_fixture.h"

namespace korv::game::stage_krossik_reader::choosers_test {
namespace {


// The random stub reads the caller's candidate list off its stack and answers from the queued
// draws, or with 0 once they run out.
struct KrossikRandomTarget : KrossikReader {
  static constexpr u32 gp = record(9);
  std::vector<std::vector<u32>> lists;  // the candidate words each draw sees
  KrossikRandomTarget() {
    f.stub(kRandi, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      // Only the first draw picks from the list. The second chooses the hold time, and its range
      // says nothing about the number of candidates.
      if (lists.empty()) {
        std::vector<u32> words;
        for (u32 k = 0; k < n && k < 12; ++k) words.push_back(rt::read32(c, c.regs.gpr[1] + 0x14 + 4 * k));
        lists.push_back(words);
      }
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.set_u16(kParams + 0x02, 0x0109);
    f.set_u16(kParams + 0x36, 10);
    f.set_u16(kParams + 0x38, 20);
  }
  void cooldowns(std::vector<u16> v) {
    for (u32 k = 0; k < 12; ++k) f.set_u16(gp + 0xDC + 2 * k, v[k]);
  }
};

// Nine of the twelve cool-downs are zero, so the pick is asked for a number below 9. Draw 4
// selects the fifth candidate, target 6, and draw 3 adds to the lower bound 10 for a hold of 13.
TEST_F(KrossikRandomTarget, DrawsAmongTheFreeTargetsAndAgesTheOthers) {
  result(kStageId, 7);
  cooldowns({2, 0, 0, 0, 0, 0x8000, 0, 0, 0, 0, 0, 1});
  draws = {4, 3};
  call(kRandomTarget, {object(9), kOut});
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0], (std::vector<u32>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{9, 10}));
  EXPECT_EQ(sites(kRandomTarget, kRandi)[0], 8u);  // the pick
  EXPECT_EQ(f.calls_to(kStageId).size(), 9u);  // asked for every free target
  EXPECT_EQ(r3(), 6u);
  EXPECT_EQ(half(gp + 0xDC + 0), 1u);
  EXPECT_EQ(half(gp + 0xDC + 10), 0x8000u);  // a negative cool-down does not age
  // This cool-down reaches zero during the call, yet target 11 was not in the list: a target
  // becomes free for the next choice, not the current one.
  EXPECT_EQ(half(gp + 0xDC + 22), 0u);
  EXPECT_EQ(half(gp + 0xDC + 12), 0x0109u);  // the chosen one after the ageing
  EXPECT_EQ(word(kOut), 13u);
}

// Targets 0 to 3 are left out on this stage even when their cool-downs are zero, so draw 0 lands
// on target 4.
TEST_F(KrossikRandomTarget, StageTwoHundredTwelveNeverChoosesTheFirstFour) {
  result(kStageId, 212);
  cooldowns({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  draws = {0};
  call(kRandomTarget, {object(9), kOut});
  EXPECT_EQ(lists.at(0), (std::vector<u32>{4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(f.calls_to(kStageId).size(), 12u);
  EXPECT_EQ(r3(), 4u);
}

TEST_F(KrossikRandomTarget, TheHoldTimeLiesBetweenTheBounds) {
  struct Case {
    u16 a, b;
    u32 draw;
    std::vector<u32> asked;
    u32 hold;
  };
  result(kStageId, 7);
  // The bounds are signed and may come in either order. For -5 and 3 the range asked is 8 and the
  // hold is -5 + 2 = -3, or 0xFFFFFFFD. Equal bounds need no draw.
  for (const Case& c : {Case{10, 20, 3, {10}, 13}, Case{20, 10, 3, {10}, 13}, Case{7, 7, 0, {}, 7},
                        Case{0xFFFB, 3, 2, {8}, 0xFFFFFFFD}, Case{3, 0xFFFB, 2, {8}, 0xFFFFFFFD}}) {
    f.clear_calls();
    lists.clear();
    cooldowns({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    f.set_u16(kParams + 0x36, c.a);
    f.set_u16(kParams + 0x38, c.b);
    draws = {1, c.draw};
    call(kRandomTarget, {object(9), kOut});
    std::vector<u32> asked = args_of(kRandi, 3);
    // Drops the pick's own range, leaving only what was asked for the hold time.
    asked.erase(asked.begin());
    EXPECT_EQ(asked, c.asked) << c.a << " " << c.b;
    // The pick, then the hold draw of the bounds' order: a above b first, then a below b.
    std::vector<u32> want = {8};
    if (i16(c.a) > i16(c.b)) want.push_back(12);
    if (i16(c.a) < i16(c.b)) want.push_back(16);
    EXPECT_EQ(sites(kRandomTarget, kRandi), want) << c.a << " " << c.b;
    EXPECT_EQ(word(kOut), c.hold) << c.a << " " << c.b;
  }
}

TEST_F(KrossikRandomTarget, NoFreeTargetFailsTheAssert) {
  result(kStageId, 212);
  // The four targets without a cool-down are the ones this stage excludes, so the list is empty
  // although not everything is cooling.
  cooldowns({0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1});
  expect_assert(kRandomTarget, {object(9), kOut}, kFile, 2077, 0x804D4730);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kRandomTarget, 20u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

// Segments 3 and 5 are in play at the start, and a chosen segment receives the cool-down of 9.
struct KrossikRandomSegment : KrossikReader {
  static constexpr u32 gp = record(9);
  KrossikRandomSegment() {
    f.set_u16(kParams + 0, 9);
    f.set_u16(gp + 0xC4, 3);  // entry 2
    f.set_u16(gp + 0xC6, 5);  // entry 4
  }
};

// Entry 0 is cooling, 2 and 4 are in play, and 1 has a negative cool-down, which also counts as
// not free. The fifth draw, entry 3, gives segment 4. Entry 0 drops only from 2 to 1, so ageing
// happens once and not at each redraw.
TEST_F(KrossikRandomSegment, RedrawsUntilAFreeSegmentNotInPlay) {
  const std::vector<u16> cool = {2, 0x8000, 0, 0, 0, 1, 4, 4, 4, 4};
  for (u32 k = 0; k < 10; ++k) f.set_u16(gp + 0xF4 + 2 * k, cool[k]);
  draws = {0, 2, 4, 1, 3};
  call(kRandomSegment, {object(9)});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{6, 6, 6, 6, 6}));
  EXPECT_EQ(r3(), 4u);
  // The last four words lie beyond the six entries and must keep their 4.
  const std::vector<u16> after = {1, 0x8000, 0, 9, 0, 0, 4, 4, 4, 4};
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(half(gp + 0xF4 + 2 * k), after[k]) << k;
}

// The halfword 0xFFFF in play has to match the table's 0xFFFFFFFF, so draw 5 is refused and draw 0
// gives segment 1. Zero extension would have let entry 5 through.
TEST_F(KrossikRandomSegment, TheIdsInPlayCompareSignExtended) {
  f.set_u32(kField + 12 * 5, 0xFFFFFFFF);
  f.set_u16(gp + 0xC4, 0xFFFF);
  draws = {5, 0};
  call(kRandomSegment, {object(9)});
  EXPECT_EQ(args_of(kRandi, 3).size(), 2u);
  EXPECT_EQ(r3(), 1u);
}

// With all six entries cooling no draw could succeed, so the chooser must answer -1 and not go on
// drawing.
TEST_F(KrossikRandomSegment, NoChoiceLeftDoesNotHang) {
  for (u32 k = 0; k < 6; ++k) f.set_u16(gp + 0xF4 + 2 * k, 3);
  call(kRandomSegment, {object(9)});
  EXPECT_EQ(r3(), 0xFFFFFFFFu);  // the course ends
}

// Targets and holds are parallel halfword lists indexed by the step at +0xDE of the record.
struct KrossikScriptedTarget : KrossikReader {
  static constexpr u32 gp = record(10), targets_list = 0x80690000, holds = 0x80690100;
  KrossikScriptedTarget() {
    f.set_u32(kParams + 0xB0, targets_list);
    f.set_u32(kParams + 0xB4, holds);
    // Only -1 ends the script: -2 at step 4 is delivered as an ordinary target.
    const std::vector<u16> t = {3, 1, 5, 0xFFFF, 0xFFFE, 2};
    const std::vector<u16> h = {40, 50, 0x8010, 60, 70, 0xFFFF};
    for (u32 k = 0; k < t.size(); ++k) {
      f.set_u16(targets_list + 2 * k, t[k]);
      f.set_u16(holds + 2 * k, h[k]);
    }
  }
};

TEST_F(KrossikScriptedTarget, FollowsTheScriptAndRestartsAtItsEnd) {
  struct Case {
    u16 step;
    u32 target, hold;
    u16 step_after;
    std::vector<std::string> hold_stores;
  };
  const std::vector<Case> cases = {
      {2, 5, 0xFFFF8010, 3, {store(kOut, "FFFF8010")}},
      {4, 0xFFFFFFFE, 70, 5, {store(kOut, "00000046")}},
      // a -1 in the targets: that step's hold is written, then step 0 is delivered
      {3, 3, 40, 1, {store(kOut, "0000003C"), store(kOut, "00000028")}},
      // a -1 in the holds ends the script too
      {5, 3, 40, 1, {store(kOut, "FFFFFFFF"), store(kOut, "00000028")}},
  };
  for (const Case& c : cases) {
    f.set_u16(gp + 0xDE, c.step);
    const mem::WriteLog log = call(kScriptedTarget, {object(10), kOut});
    EXPECT_EQ(r3(), c.target) << c.step;
    EXPECT_EQ(word(kOut), c.hold) << c.step;
    EXPECT_EQ(half(gp + 0xDE), c.step_after) << c.step;
    // The store list shows the order of work: the hold is written before the end is noticed, so a
    // restart leaves two stores, the second from step 0.
    EXPECT_EQ(stores_in(log, kOut, kOut + 4), c.hold_stores) << c.step;
  }
}

// The restart meets another -1 at step 0. The chooser must accept it and move to step 1, since
// restarting again would loop for ever.
TEST_F(KrossikScriptedTarget, AScriptThatEndsAtOnceDoesNotHang) {
  f.set_u16(targets_list, 0xFFFF);
  f.set_u16(gp + 0xDE, 3);
  call(kScriptedTarget, {object(10), kOut});
  EXPECT_EQ(half(gp + 0xDE), 1u);
}

// Step 3 reads 4 from the sequence, and the first word of the field table's entry 4 is returned
// whole, upper half included.
TEST_F(KrossikReader, TheSequenceGivesTheNextSegmentUntilItEnds) {
  const u32 gp = record(10);
  f.set_u16(kSequence + 6, 4);
  f.set_u16(kSequence + 8, 0xFFFF);
  f.set_u32(kField + 12 * 4, 0xABCD0007);
  f.set_u16(gp + 0xE0, 3);
  call(kScriptedSegment, {object(10)});
  EXPECT_EQ(r3(), 0xABCD0007u);
  EXPECT_EQ(half(gp + 0xE0), 4u);
  // Asked again at the end mark, the chooser gives -1 each time without moving the step past it.
  for (int k = 0; k < 2; ++k) {
    const mem::WriteLog log = call(kScriptedSegment, {object(10)});
    EXPECT_EQ(r3(), 0xFFFFFFFFu);
    EXPECT_EQ(half(gp + 0xE0), 4u);
    EXPECT_TRUE(stores_in(log, gp, gp + 0x100).empty());
  }
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::choosers_test
