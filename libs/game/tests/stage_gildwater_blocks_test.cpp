// The gildwater stage's sinking blocks: their set-up, the contact count of a
// fighter, the per-frame states (pressed, shaking, falling, gone, flickering)
// and the routine that shows or hides a joint's display objects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_blocks_test {
namespace {

using stage_stores::byte_store;
using stage_stores::half_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// Checks the sinking blocks step by step: the set-up that fills the 17 entries, the contact
// routine that presses one, the per-frame routine that moves them through their states, and the
// routine that shows or hides a joint's display objects. A block goes from idle 0 through pressed
// 1, shaking 2, falling 3, gone 4 and flickering 5 back to idle. Tests usually put one block into
// a state, leave the others idle, run a frame and compare the entry, the joint's height and the
// calls. Most replace the show-or-hide routine with a stub; the last one runs it for real.
constexpr u32 kBlocks = kHeap;
constexpr u32 block(u32 i) { return kBlocks + 24 * i; }

// The per-frame function's calls in the order of its states and steps.
const std::vector<u32> kSinkStepCalls = {kRandi,     kAssert,    kDirty,  kAssert,     kDirty,
                                         kBottom,    kAssert,    kShowDObjs, kJointOff, kAssert,
                                         kDirty,     kRefresh,   kKeep,   kShowDObjs,  kJointOn,
                                         kShowDObjs, kShowDObjs, kShowDObjs};

struct GildwaterBlocks : GildwaterStage {
  GildwaterBlocks() {
    f.set_u32(ground(1) + 0x130, kBlocks);
    // Press 30 frames, fall from 40, shake every 3 between 0.5 and 0.75,
    // gravity 0.5 up to 3, gone 20 frames, flicker 12 frames every 4.
    f.set_u32(kParams + 0x20, 30);
    f.set_u32(kParams + 0x24, 40);
    f.set_u32(kParams + 0x28, 3);
    f.set_f32(kParams + 0x2C, 0.5f);
    f.set_f32(kParams + 0x30, 0.75f);
    f.set_f32(kParams + 0x34, 0.5f);
    f.set_f32(kParams + 0x38, 3.0f);
    f.set_u32(kParams + 0x3C, 20);
    f.set_u32(kParams + 0x40, 12);
    f.set_u32(kParams + 0x44, 4);
  }
  // Leaves the flicker byte alone, so a test that needs it sets it separately. The joint is part
  // 40 + i, which is why block 2 is checked at part 42 and block 6 at part 46.
  void set_block(u32 i, u8 state, u32 timer, u32 contacts, u16 coll = 0, f32 rest_y = 10.0f, f32 fall = 0.0f) {
    const u32 e = block(i);
    f.set_u8(e, state);
    f.set_u16(e + 2, coll);
    f.set_u32(e + 4, timer);
    f.set_u32(e + 8, contacts);
    f.set_f32(e + 0xC, rest_y);
    f.set_f32(e + 0x10, fall);
    f.set_u32(e + 0x14, part(1, 40 + i));
  }
  // A per-frame run with the show-or-hide routine a stand-in.
  void stub_show() {
    f.stub(kShowDObjs);
    plant_calls(f, kSinkStep, kSinkStepCalls);
  }
};

TEST_F(GildwaterBlocks, SetUpFindsEachBlocksCollisionJointJointAndRestHeight) {
  f.set_u32(ground(1) + 0x14, 0x81);
  // Block 5's joint number is negative: it is passed sign-extended (and
  // the part stand-in finds no joint beyond its table, so it is given one).
  for (u32 i = 0; i < 17; ++i) f.set_u16(kBlockJoints + 2 * i, u16(i == 5 ? 0xFFF0 : 20 + i));
  for (u32 i = 0; i < 17; ++i) f.set_f32(part(1, 20 + i) + 0x3C, 1.5f * f32(i));
  const auto stores = outside_stack(run(kSinkInit, {gobj(1)}));
  EXPECT_EQ(args_of(kCollOf, 3), std::vector<u32>(17, 0x81));
  std::vector<u32> joints;
  for (u32 i = 0; i < 17; ++i) joints.push_back(i == 5 ? 0xFFFFFFF0 : 20 + i);
  EXPECT_EQ(args_of(kCollOf, 4), joints);
  EXPECT_EQ(args_of(kPart, 4), joints);
  for (u32 i = 0; i < 17; ++i) {
    const u32 e = block(i);
    EXPECT_EQ(half(e + 2), u16(100 + joints[i])) << i;
    EXPECT_EQ(word(e + 0x14), part(1, joints[i])) << i;
    // The heights above were given to parts 20 to 36, and block 5 uses none of them, so its rest
    // height is left out.
    if (i != 5) {
      EXPECT_EQ(single(e + 0xC), 1.5f * f32(i)) << i;
    }
  }
  // One block's stores in their order.
  const u32 e = block(2);
  // Six stores for each block, so block 2 owns indices 12 to 17: five are compared as a run and
  // the last, the state byte, on its own. Its joint is 22 and its height 1.5 * 2 = 3.
  ASSERT_EQ(stores.size(), 17u * 6);
  const std::vector<std::string> second(stores.begin() + 12, stores.begin() + 17);
  EXPECT_EQ(second, (std::vector<std::string>{half_store(e + 2, 122), word_store(e + 0x14, part(1, 22)),
                                              word_store(e + 8, 0), word_store(e + 4, 0),
                                              word_store(e + 0xC, bits(3.0f))}));
  EXPECT_EQ(stores[17], byte_store(e, 0));
}

TEST_F(GildwaterBlocks, SetUpAssertsOnABlockWithoutJoint) {
  for (u32 i = 0; i < 17; ++i) f.set_u16(kBlockJoints + 2 * i, u16(20 + i));
  // Part 23 belongs to block 3.
  missing_parts = {{1, 23}};
  EXPECT_THROW(run(kSinkInit, {gobj(1)}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kJointFile);
  EXPECT_EQ(a.arg(4), 1006u);
  EXPECT_EQ(a.arg(5), kNullJoint);
  // Four lookups, for blocks 0 to 3: a block's collision joint is looked up before its joint, and
  // the assert stops the loop there.
  EXPECT_EQ(f.calls_to(kCollOf).size(), 4u);
}

TEST_F(GildwaterBlocks, AFightersContactPressesTheFirstMatchingIdleBlock) {
  struct Case {
    u8 class_byte;
    u32 id;
    u8 state;
    u32 block_hit;  // 99: none
  };
  // The class bytes that count are those whose bits 0x78 hold exactly 0x08, so 0x0F and 0x88 pass
  // while 0x10 and 0x78 do not. The id is compared with the sign-extended halfword: 0xFFFFFFF0
  // finds block 7 and 0x0000FFF0 finds nothing.
  const Case cases[] = {
      {0x08, 130, 0, 3},         {0x0F, 130, 0, 3},        {0x88, 0xFFFFFFF0, 0, 7},  {0x08, 0x0000FFF0, 0, 99},
      {0x10, 130, 0, 99},        {0x00, 130, 0, 99},       {0x08, 131, 0, 99},        {0x08, 130, 2, 3},
      {0x08, 130, 5, 3},         {0x78, 130, 0, 99},
  };
  for (const Case& c : cases) {
    // Timers start at 0x77 so that a reset to 0 is visible.
    for (u32 i = 0; i < 17; ++i) set_block(i, 0, 0x77, 0, u16(200 + i));
    set_block(3, c.state, 0x77, 4, 130);
    set_block(9, 0, 0x77, 4, 130);  // the same joint further on: not looked at
    set_block(7, 0, 0x77, 4, 0xFFF0);
    f.clear_calls();
    f.set_u8(kColl + 0x34, c.class_byte);
    const auto again = outside_stack(run(kSinkContact, {gobj(1), c.id, kColl}));
    SCOPED_TRACE(::testing::PrintToString(int(c.class_byte)) + " " + ::testing::PrintToString(c.id));
    EXPECT_TRUE(f.calls().empty());
    if (c.block_hit == 99) {
      EXPECT_TRUE(again.empty());
      continue;
    }
    const u32 e = block(c.block_hit);
    EXPECT_EQ(word(e + 8), 5u);
    EXPECT_EQ(word(block(9) + 8), 4u);
    // An idle block also gets its timer cleared and goes to state 1; a block in another state only
    // has its contact counted, here from 4 to 5.
    if (c.state == 0) {
      EXPECT_EQ(again, (std::vector<std::string>{word_store(e + 4, 0), byte_store(e, 1), word_store(e + 8, 5)}));
    } else {
      EXPECT_EQ(again, (std::vector<std::string>{word_store(e + 8, 5)}));
      EXPECT_EQ(byte(e), c.state);
    }
  }
}

TEST_F(GildwaterBlocks, APressedBlockCountsWhileTouchedAndFallsBackWithoutContact) {
  stub_show();
  struct Case {
    u32 timer, contacts;
    u8 state;
    u32 timer_after;
  };
  // The limit is 30: a timer of 29 counts up to 30 and stays pressed, while 30 and 31 move on to
  // shaking with the timer unchanged. Without contact both state and timer go back to 0.
  // 0x80000000 is below the limit because the comparison is signed.
  for (const Case& c : {Case{0, 1, 1, 1}, Case{29, 3, 1, 30}, Case{30, 1, 2, 30}, Case{31, 1, 2, 31},
                        Case{12, 0, 0, 0}, Case{0x80000000, 1, 1, 0x80000001}}) {
    f.clear_calls();
    for (u32 i = 0; i < 17; ++i) set_block(i, 0, 0, 0);
    set_block(4, 1, c.timer, c.contacts);
    run(kSinkStep, {gobj(1)});
    EXPECT_EQ(byte(block(4)), c.state) << c.timer << " " << c.contacts;
    EXPECT_EQ(word(block(4) + 4), c.timer_after) << c.timer << " " << c.contacts;
    EXPECT_TRUE(f.calls().empty());
    // Contacts are cleared in each frame, so a block stays pressed only if the contact routine
    // reports it again before the next one.
    for (u32 i = 0; i < 17; ++i) EXPECT_EQ(word(block(i) + 8), 0u) << i;
  }
}

TEST_F(GildwaterBlocks, AShakingBlockJittersOnItsPeriodAndFallsAtItsFrame) {
  stub_show();
  struct Case {
    u32 period, timer;
    f32 min, max;
    int draw_arg;  // -1: no jitter, -2: jitter without a draw
    u8 state;
  };
  // Jitter comes when the timer is a multiple of the period, including a negative period. A period
  // of 0 jitters at timer 0 but not at 5. The draw's range is (0.75 - 0.5) * 100 = 25. At 40 the
  // block starts to fall, and with a period of 5 it jitters in the same frame. Adding 1e-9 to 0.5f
  // rounds back to 0.5f, so that range is empty.
  const Case cases[] = {
      {3, 33, 0.5f, 0.75f, 25, 2},           {3, 34, 0.5f, 0.75f, -1, 2},
      {0, 0, 0.5f, 0.75f, 25, 2},            {0, 5, 0.5f, 0.75f, -1, 2},
      {0xFFFFFFFD, 36, 0.5f, 0.75f, 25, 2},  {0xFFFFFFFF, 0x80000000, 0.5f, 0.75f, -1, 2},
      {3, 39, 0.25f, 0.25f, -2, 2},          {3, 40, 0.5f, 0.75f, -1, 3},
      {5, 40, 0.5f, 0.75f, 25, 3},           {3, 30, 0.5f, 0.5f + 1e-9f, -2, 2},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    draws = {7};
    f.set_u32(kParams + 0x28, c.period);
    f.set_f32(kParams + 0x2C, c.min);
    f.set_f32(kParams + 0x30, c.max);
    for (u32 i = 0; i < 17; ++i) set_block(i, 0, 0, 0);
    set_block(2, 2, c.timer, 0, 0, 10.0f, 4.0f);
    // A height no jitter would produce, so an untouched joint can be recognised.
    f.set_f32(part(1, 42) + 0x3C, -50.0f);
    run(kSinkStep, {gobj(1)});
    SCOPED_TRACE(::testing::PrintToString(c.period) + " " + ::testing::PrintToString(c.timer));
    if (c.draw_arg >= 0) {
      EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{u32(c.draw_arg)}));
      // The offset counts from the rest height, not from the joint's present one: 10 + 0.5 + 0.07
      // = 10.57.
      EXPECT_EQ(single(part(1, 42) + 0x3C), 10.0f + (c.min + 7.0f / 100.0f));
    } else if (c.draw_arg == -2) {
      EXPECT_TRUE(f.calls_to(kRandi).empty());
      // An empty range skips the draw but still moves the joint, to 10 + 0.25 in the first such
      // case.
      EXPECT_EQ(single(part(1, 42) + 0x3C), 10.0f + (c.min + 0.0f / 100.0f));
    } else {
      EXPECT_TRUE(f.calls_to(kRandi).empty());
      EXPECT_EQ(single(part(1, 42) + 0x3C), -50.0f);
    }
    EXPECT_EQ(byte(block(2)), c.state);
    EXPECT_EQ(word(block(2) + 4), c.timer + 1);
    // Falling starts from speed 0, whatever the entry held before.
    EXPECT_EQ(single(block(2) + 0x10), c.state == 3 ? 0.0f : 4.0f);
  }
}

TEST_F(GildwaterBlocks, AFallingBlockAcceleratesToItsMaximumAndGoesBelowTheCamera) {
  stub_show();
  struct Case {
    f32 fall, y;
    f64 bottom;
    f32 fall_after, y_after;
    bool gone;
  };
  // The speed drops by 0.5 and is then added to the height: -1 becomes -1.5 and 10 becomes 8.5.
  // Both -2.8 and 5 end at the limit of -3. The last three land on 4.5 and show that a block
  // exactly at the camera's bottom is already gone, while one just above it is not.
  const Case cases[] = {
      {-1.0f, 10.0f, -100.0, -1.5f, 8.5f, false}, {-2.8f, 10.0f, -100.0, -3.0f, 7.0f, false},
      {5.0f, 10.0f, -100.0, -3.0f, 7.0f, false},  {-1.0f, 6.0f, 5.0, 0.0f, 4.5f, true},
      {-1.0f, 6.0f, 4.5, 0.0f, 4.5f, true},       {-1.0f, 6.0f, 4.4999, -1.5f, 4.5f, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    bottom = c.bottom;
    for (u32 i = 0; i < 17; ++i) set_block(i, 0, 0, 0);
    set_block(6, 3, 0x33, 2, 0xFFF5, 10.0f, c.fall);
    f.set_f32(part(1, 46) + 0x3C, c.y);
    run(kSinkStep, {gobj(1)});
    SCOPED_TRACE(::testing::PrintToString(c.fall) + " " + ::testing::PrintToString(c.bottom));
    EXPECT_EQ(single(block(6) + 0x10), c.fall_after);
    EXPECT_EQ(single(part(1, 46) + 0x3C), c.y_after);
    EXPECT_EQ(byte(block(6)), c.gone ? 4u : 3u);
    EXPECT_EQ(word(block(6) + 4), c.gone ? 0u : 0x33u);
    EXPECT_EQ(f.calls_to(kBottom).size(), 1u);
    if (c.gone) {
      EXPECT_EQ(args_of(kShowDObjs, 3), (std::vector<u32>{part(1, 46)}));
      EXPECT_EQ(args_of(kShowDObjs, 4), (std::vector<u32>{0}));
      // The collision joint's number is stored as the halfword 0xFFF5 and passed on sign-extended.
      EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{0xFFFFFFF5}));
    } else {
      EXPECT_TRUE(f.calls_to(kShowDObjs).empty());
    }
    // The step has three sites that mark a joint dirty, for shaking, falling and returning; index
    // 1 picks the falling one.
    EXPECT_EQ(offsets(kSinkStep, kDirty), (std::vector<u32>{site(kSinkStepCalls, kDirty, 1)}));
  }
}

TEST_F(GildwaterBlocks, AGoneBlockReturnsAtItsRestHeightAndFlickersBackToIdle) {
  stub_show();
  for (u32 i = 0; i < 17; ++i) set_block(i, 0, 0, 0);
  // The absence lasts until the timer reads 20, so from 19 the first frame only counts and the
  // second brings the block back.
  set_block(8, 4, 19, 0, 0xFFF7, 12.5f);
  f.set_u8(block(8) + 1, 0xFF);
  f.set_f32(part(1, 48) + 0x3C, -99.0f);
  run(kSinkStep, {gobj(1)});
  EXPECT_EQ(word(block(8) + 4), 20u);
  EXPECT_EQ(byte(block(8)), 4u);
  EXPECT_TRUE(f.calls().empty());
  f.clear_calls();
  run(kSinkStep, {gobj(1)});
  EXPECT_EQ(single(part(1, 48) + 0x3C), 12.5f);
  EXPECT_EQ(targets(), (std::vector<u32>{kDirty, kRefresh, kKeep, kShowDObjs, kJointOn}));
  EXPECT_EQ(offsets(kSinkStep, kDirty), (std::vector<u32>{site(kSinkStepCalls, kDirty, 2)}));
  for (const u32 t : {kRefresh, kKeep, kJointOn}) EXPECT_EQ(args_of(t, 3), (std::vector<u32>{0xFFFFFFF7})) << t;
  EXPECT_EQ(args_of(kShowDObjs, 4), (std::vector<u32>{1}));
  EXPECT_EQ(byte(block(8)), 5u);
  // Only the top bit is cleared; the other seven keep their ones.
  EXPECT_EQ(byte(block(8) + 1), 0x7F);
  EXPECT_EQ(word(block(8) + 4), 1u);
  // Flicker: toggled on multiples of 4, shown for good at 12.
  struct Frame {
    u32 timer;
    std::vector<u32> shows;  // the show flags passed, in order
    u8 flag_byte, state;
  };
  // The flag byte carries over from one frame to the next, its top bit being set when the objects
  // are hidden and cleared when they are shown. At 12 the timer is a multiple of 4 and also the
  // end, so the objects are hidden and then shown in one frame, and the top bit stays set.
  const Frame frames[] = {{1, {}, 0x7F, 5}, {4, {0}, 0xFF, 5}, {8, {1}, 0x7F, 5}, {12, {0, 1}, 0xFF, 0}};
  for (const Frame& fr : frames) {
    f.clear_calls();
    f.set_u32(block(8) + 4, fr.timer);
    f.set_u8(block(8), 5);
    run(kSinkStep, {gobj(1)});
    EXPECT_EQ(args_of(kShowDObjs, 4), fr.shows) << fr.timer;
    EXPECT_EQ(byte(block(8) + 1), fr.flag_byte) << fr.timer;
    EXPECT_EQ(byte(block(8)), fr.state) << fr.timer;
    EXPECT_EQ(word(block(8) + 4), fr.state == 0 ? 1u : fr.timer + 1) << fr.timer;
  }
}

TEST_F(GildwaterBlocks, OtherStatesDoNothingButTheContactsAreCleared) {
  stub_show();
  // The states run from 19 to 214 in steps of 13, so none falls on 1 to 5, and block 0 is idle.
  for (u32 i = 0; i < 17; ++i) set_block(i, u8(i == 0 ? 0 : 6 + i * 13), 5, 9);
  const auto stores = outside_stack(run(kSinkStep, {gobj(1)}));
  EXPECT_TRUE(f.calls().empty());
  std::vector<std::string> expected;
  for (u32 i = 0; i < 17; ++i) expected.push_back(word_store(block(i) + 8, 0));
  EXPECT_EQ(stores, expected);
}

TEST_F(GildwaterBlocks, ShowOrHideSetsEveryDisplayObjectsFlag) {
  set_dobjs(part(1, 3), {0x80680000 + 0x40, 0x80680000 + 0x80, 0x80680000 + 0xC0});
  struct Case {
    u32 show, target;
  };
  // The argument is tested as a whole word: 0x100 has a zero low byte and still shows. Showing
  // clears flag 1 on each object in the chain, and hiding sets it.
  for (const Case& c : {Case{1, kDObjClear}, Case{0x100, kDObjClear}, Case{0, kDObjSet}}) {
    f.clear_calls();
    run(kShowDObjs, {part(1, 3), c.show});
    EXPECT_EQ(targets(), (std::vector<u32>{kGetDObj, c.target, c.target, c.target})) << c.show;
    EXPECT_EQ(args_of(c.target, 3), (std::vector<u32>{0x80680040, 0x80680080, 0x806800C0}));
    EXPECT_EQ(args_of(c.target, 4), (std::vector<u32>{1, 1, 1}));
    EXPECT_EQ(f.calls_to(kGetDObj)[0].arg(3), part(1, 3));
  }
  f.clear_calls();
  // This joint was given no display objects, so the routine ends after asking for the first.
  run(kShowDObjs, {part(1, 4), 1});
  EXPECT_EQ(targets(), (std::vector<u32>{kGetDObj}));
}

// Without stub_show the per-frame routine reaches the real show-or-hide code, so the flag calls on
// both objects prove the two work together. From -200 the block drops to -201.5 and is gone within
// this frame.
TEST_F(GildwaterBlocks, AFallingBlockHidesItsDisplayObjectsThroughTheRoutine) {
  set_dobjs(part(1, 46), {0x80681000, 0x80682000});
  for (u32 i = 0; i < 17; ++i) set_block(i, 0, 0, 0);
  set_block(6, 3, 0, 0, 40, 10.0f, -1.0f);
  f.set_f32(part(1, 46) + 0x3C, -200.0f);
  run(kSinkStep, {gobj(1)});
  EXPECT_EQ(args_of(kDObjSet, 3), (std::vector<u32>{0x80681000, 0x80682000}));
  EXPECT_EQ(byte(block(6)), 4u);
}

}  // namespace
}  // namespace stage_gildwater_blocks_test
}  // namespace korv::game::stage_gildwater_fixture
