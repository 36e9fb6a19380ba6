// The tivvery tree on the port fixture: its on-init and random ranges, the
// strict rectangle test, the wind callback per wind word, and the per-frame
// process through its three modes (idle poses, the blow sequence step by
// step with its wind area and side check, the apple drop with its frame
// rule and the apple's position), the inactive frames and the mode cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_tivvery_tree_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// The tables lie end to end: ten mode words, then 8, 14, 8 and 14 animation numbers, then the wind
// vectors. An index past the end of one reads the next, so the fixture's distinct values per table
// make such a slip visible.
constexpr u32 kCycleModes = 0x803E7734, kIdleTree = 0x803E775C, kIdleCompanion = 0x803E77B4,
              kBlowTree = 0x803E777C, kBlowCompanion = 0x803E77D4, kWindVectors = 0x803E780C;
constexpr u32 kCycle = 0xC4, kMode = 0xC8, kStepWord = 0xCC, kCounter = 0xD0, kEntry = 0xD4, kSide = 0xD8,
              kWindWord = 0xDC, kFrames = 0xE0, kApples = 0xE4, kAppleSide = 0xE8;
// The size of the process's stack frame. Tests take r1 before the call and find a local at sp -
// kFrame + offset, so a changed frame layout fails them.
constexpr u32 kFrame = 200;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

u32 idle_tree(u32 pose) { return 100 + pose; }
u32 idle_companion(u32 pose) { return 200 + pose; }
u32 blow_tree(u32 step, u32 side) { return 300 + 10 * step + side; }
u32 blow_companion(u32 step, u32 side) { return 400 + 10 * step + side; }

// The stubs read ended, looped and opponents when they are called, so a test may set them any time
// before the frame, and they hold until it changes them.
struct TivveryTree : TivveryFixture {
  u32 ended = 0, looped = 0;
  f64 opponents = 1.0;

  TivveryTree() {
    f.stub(grAnime_801C83D0, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(grAnime_801C84A4, [this](rt::Cpu& c) { c.regs.gpr[3] = looped; });
    f.stub(ftLib_GetOpponentsDir, [this](rt::Cpu& c) { c.regs.fpr[1] = {opponents, opponents}; });
    for (u32 i = 0; i < 8; ++i) {
      f.set_u32(kIdleTree + 4 * i, idle_tree(i));
      f.set_u32(kIdleCompanion + 4 * i, idle_companion(i));
    }
    // A step takes 8 bytes and a side 4 within it, so step 3 on side 1 lies 28 bytes into its
    // table.
    for (u32 s = 0; s < 7; ++s)
      for (u32 side = 0; side < 2; ++side) {
        f.set_u32(kBlowTree + 8 * s + 4 * side, blow_tree(s, side));
        f.set_u32(kBlowCompanion + 8 * s + 4 * side, blow_companion(s, side));
      }
    // The process acts on modes 0, 1 and 2, so 0x70 and up cannot be mistaken for a starting mode,
    // and the value tells the cycle index it came from: 0x74 is index 4.
    for (u32 i = 0; i < 10; ++i) f.set_u32(kCycleModes + 4 * i, 0x70 + i);
    put(kParams + 0x3C, 3.75);
    put(kParams + 0x40, 20.5);
    put(kParams + 0x44, 60.25);
    put(kParams + 0x48, -10.0);
    put(kParams + 0x4C, 50.0);
    f.set_u32(kGround + kFrames, 41);
    // The tree's joint translation.
    put(joint(250) + 0x38, -7.5);
    put(joint(250) + 0x3C, 12.0);
    put(joint(250) + 0x40, 0.25);
  }
  // Cycle, frame count and the two apple words stay as they were, so tests that depend on those
  // must set them separately. The wind word starts nonzero so that a frame which clears it can be
  // told from one that does not touch it.
  void set_tree(u32 mode, u32 step, u32 counter, u32 entry, u32 side) {
    f.set_u32(kGround + kMode, mode);
    f.set_u32(kGround + kStepWord, step);
    f.set_u32(kGround + kCounter, counter);
    f.set_u32(kGround + kEntry, entry);
    f.set_u32(kGround + kSide, side);
    f.set_u32(kGround + kWindWord, 0x55);
  }
  u32 tree(u32 off) { return word(kGround + off); }
  // The animation numbers started, tree's and companion's in turn.
  std::vector<u32> anims() { return args_of(grAnime_801C8138, 5); }
  // This and the next list take r3 and r4 of the same calls as anims(), the object and its map
  // index, so entry i of the three lists describes one call.
  std::vector<u32> anim_objects() { return args_of(grAnime_801C8138, 3); }
  std::vector<u32> anim_indices() { return args_of(grAnime_801C8138, 4); }
  // Clearing the call log first makes targets() and the argument lists cover this frame alone.
  // Guest memory is kept, so two calls in a row run two successive frames.
  void frame() {
    f.clear_calls();
    call(kTree, {kGObj});
  }
};

// The first countdown is the lower of P+0x38 and P+0x34 plus a draw over their distance: 10 and 30
// with a draw of 5 give 15. Equal bounds skip that draw, so the first scripted value then goes to
// the side.
TEST_F(TivveryTree, OnInitRegistersThePushSourceAndResetsTheState) {
  struct Case {
    std::string what;
    i32 a38, a34;  // P+0x38 and P+0x34
    std::vector<u32> draws;
    std::vector<u32> ranges;  // the arguments of the draws
    u32 counter, side;
  } cases[] = {
      {"0x38 below 0x34", 10, 30, {5, 1}, {20, 2}, 15, 1},
      {"0x38 above 0x34", 30, 10, {7, 0}, {20, 2}, 17, 0},
      {"equal bounds draw nothing", 9, 9, {1}, {2}, 9, 1},
      {"negative bounds, signed", -5, 3, {2, 1}, {8, 2}, u32(-3), 1},
      {"far apart", i32(0x80000000), 0x7FFFFFF0, {0, 0}, {0xFFFFFFF0, 2}, 0x80000000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // The bounds are ordered as signed numbers but their distance wraps to 32 bits: 0x7FFFFFF0 -
    // 0x80000000 is passed as 0xFFFFFFF0, and the count still starts from the lower bound,
    // 0x80000000.
    f.set_u32(kParams + 0x38, u32(k.a38));
    f.set_u32(kParams + 0x34, u32(k.a34));
    // Leftovers in the fields that get a fixed starting value; without them a missing store could
    // pass on memory that already held zero.
    for (const u32 off : {kCycle, kMode, kStepWord, kEntry, kFrames, kWindWord}) f.set_u32(kGround + off, 0x99);
    draws.assign(k.draws.begin(), k.draws.end());
    const mem::WriteLog log = call(kTreeInit, {kGObj});
    const auto push = f.calls_to(ftCo_800C06E8);
    ASSERT_EQ(push.size(), 1u);
    EXPECT_EQ(push[0].arg(3), kGObj);
    EXPECT_EQ(push[0].arg(4), 9u);
    EXPECT_EQ(push[0].arg(5), kWind);
    EXPECT_EQ(args_of(TUL_Randi, 3), k.ranges);
    EXPECT_EQ(tree(kCounter), k.counter);
    EXPECT_EQ(tree(kSide), k.side);
    EXPECT_EQ(tree(kCycle), 0u);
    EXPECT_EQ(tree(kMode), 0u);
    EXPECT_EQ(tree(kStepWord), 0u);
    EXPECT_EQ(tree(kEntry), 1u);
    EXPECT_EQ(tree(kFrames), 0u);
    EXPECT_EQ(tree(kWindWord), 0u);
    EXPECT_EQ(anims(), (std::vector<u32>{0}));
    EXPECT_EQ(anim_indices(), (std::vector<u32>{0x87}));
    EXPECT_EQ(targets().front(), ftCo_800C06E8);
    EXPECT_EQ(targets().back(), grAnime_801C8138);
    // The three resets first, in order.
    std::vector<u32> resets;
    for (const auto& w : log)
      if (w.addr == kGround + kCycle || w.addr == kGround + kMode || w.addr == kGround + kStepWord)
        resets.push_back(w.addr - kGround);
    EXPECT_EQ(resets, (std::vector<u32>{kCycle, kMode, kStepWord}));
  }
}

// The point is read through r3 as x then y, with the x bounds in f1 and f2 and the y bounds in f3
// and f4. A point on an edge is outside, equal bounds hold nothing, and the rows with a NaN in the
// point or in a bound give 0.
TEST_F(TivveryTree, RectangleTestIsStrictOrderedAndTakesBoundsInEitherOrder) {
  struct Case {
    f64 x, y, x1, x2, y1, y2;
    u32 inside;
  } cases[] = {
      {5, 5, 0, 10, 0, 10, 1},       {5, 5, 10, 0, 10, 0, 1},      {5, 5, 10, 0, 0, 10, 1},
      {0, 5, 0, 10, 0, 10, 0},       {10, 5, 10, 0, 0, 10, 0},     {5, 0, 0, 10, 0, 10, 0},
      {5, 10, 0, 10, 10, 0, 0},      {-1, 5, 0, 10, 0, 10, 0},     {5, 11, 0, 10, 0, 10, 0},
      {5, 5, 5, 5, 0, 10, 0},        {kNaN, 5, 0, 10, 0, 10, 0},   {5, kNaN, 0, 10, 0, 10, 0},
      {5, 5, kNaN, 10, 0, 10, 0},    {5, 5, 0, 10, 0, kNaN, 0},    {-30, 10, -60.25, -20.5, -10, 50, 1},
      {1e-45, 1e-45, 0, 1, 1, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("({}, {}) in x {}..{}, y {}..{}", k.x, k.y, k.x1, k.x2, k.y1, k.y2));
    // Stored as a single, 1e-45 becomes the smallest positive denormal, which must still count as
    // above 0 in the last row.
    put(kScratch, k.x);
    put(kScratch + 4, k.y);
    auto& r = f.cpu().regs;
    r.fpr[1] = {k.x1, k.x1};
    r.fpr[2] = {k.x2, k.x2};
    r.fpr[3] = {k.y1, k.y1};
    r.fpr[4] = {k.y2, k.y2};
    const mem::WriteLog log = call(kZone, {kScratch});
    EXPECT_EQ(r3(), k.inside);
    EXPECT_TRUE(log.empty());
  }
}

// Wind 2 covers x from 20.5 to 60.25 and pushes by 3.75; wind 1 is the mirror image with -3.75;
// the other words tried push nobody. The y range is -10 to 50 for both, and a fighter on an edge
// is not pushed.
TEST_F(TivveryTree, WindCallbackPushesOnlyInsideTheWindsSide) {
  constexpr u32 kFighter = 0x80770000, kOut = 0x80771000;
  f64 fx = 0, fy = 10;
  f.stub(ftLib_GetPos, [&](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits_of(fx));
    rt::write32(c, c.regs.gpr[4] + 4, bits_of(fy));
    rt::write32(c, c.regs.gpr[4] + 8, bits_of(-999));
  });
  struct Case {
    u32 wind;
    f64 x, y;
    u32 pushed;
    f64 vx;
  } cases[] = {
      {2, 30, 10, 1, 3.75},    {2, -30, 10, 0, 0},  {2, 20.5, 10, 0, 0},  {2, 60.25, 10, 0, 0},
      {2, 30, 50, 0, 0},       {2, 30, -10, 0, 0},  {1, -30, 10, 1, -3.75}, {1, 30, 10, 0, 0},
      {1, -20.5, 10, 0, 0},    {1, -60, 49.9, 1, -3.75}, {0, 30, 10, 0, 0}, {0, -30, 10, 0, 0},
      {3, 30, 10, 0, 0},       {0xFFFFFFFF, -30, 10, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("wind {} at ({}, {})", k.wind, k.x, k.y));
    f.clear_calls();
    fx = k.x;
    fy = k.y;
    f.set_u32(kGround + kWindWord, k.wind);
    // NaN patterns in the output show that the callback stores all three components even when it
    // returns 0, where they must be zero.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kOut + 4 * i, 0x7FC00001);
    const u32 sp = r1();
    call(kWind, {kGObj, kFighter, kOut});
    EXPECT_EQ(r3(), k.pushed);
    EXPECT_EQ(word(kOut), bits_of(k.vx));
    EXPECT_EQ(word(kOut + 4), 0u);
    EXPECT_EQ(word(kOut + 8), 0u);
    const auto pos = f.calls_to(ftLib_GetPos).at(0);
    EXPECT_EQ(pos.arg(3), kFighter);
    EXPECT_EQ(pos.arg(4), sp - 48 + 0x1C);
  }
}

// Both sides pass the larger x bound first, 60.25 then 20.5 or -20.5 then -60.25. The rectangle
// test accepts either order, so a swapped pair would go unseen by a test that looks at the push
// alone.
TEST_F(TivveryTree, WindCallbackHandsTheRectangleOfItsSideToTheRectangleTest) {
  f.stub(kZone, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  const u32 sp = r1();
  for (const u32 wind : {2u, 1u}) {
    f.clear_calls();
    f.set_u32(kGround + kWindWord, wind);
    call(kWind, {kGObj, 0x80770000, 0x80771000});
    ASSERT_EQ(f.calls_to(kZone).size(), 1u);
    const auto zone = f.calls_to(kZone).at(0);
    EXPECT_EQ(zone.arg(3), sp - 48 + 0x1C);
    const std::vector<f64> expected =
        wind == 2 ? std::vector<f64>{60.25, 20.5, -10.0, 50.0} : std::vector<f64>{-20.5, -60.25, -10.0, 50.0};
    EXPECT_EQ((std::vector<f64>{zone.farg(1), zone.farg(2), zone.farg(3), zone.farg(4)}), expected);
    EXPECT_EQ(r3(), 0u);
  }
}

// Either byte makes the frame inactive, and 0x80 counts as much as 1, so the test is for nonzero.
// The wind word is still cleared, but the frame count and the entry flag wait, which leaves the
// mode's entry to be run once the tree is active.
TEST_F(TivveryTree, InactiveTreeOnlyStopsTheWind) {
  struct Case {
    u8 keep, not_started;
  } cases[] = {{1, 0}, {0, 1}, {0x80, 0}, {0, 0x80}, {1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("keep {} not started {}", k.keep, k.not_started));
    set_tree(0, 3, 5, 1, 0);
    f.set_u8(kKeep, k.keep);
    f.set_u8(kNotStarted, k.not_started);
    frame();
    EXPECT_EQ(tree(kWindWord), 0u);
    EXPECT_EQ(tree(kFrames), 41u);
    EXPECT_EQ(tree(kEntry), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetMapGObj}));
    EXPECT_EQ(f.calls_to(Ground_GetMapGObj).at(0).arg(3), 4u);
  }
}

// Map object 4's Ground record is read as the frame begins, as the guest
// does: a stage without object 4 stops even a frame that would not animate it.
TEST_F(TivveryTree, AMissingCompanionStopsEveryFrame) {
  f.stub(Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kNotStarted, 1);
  set_tree(0, 0, 0, 1, 0);
  EXPECT_ANY_THROW(frame());
}

TEST_F(TivveryTree, ModesOutsideTheThreeOnlyCountTheFrame) {
  for (const u32 mode : {3u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(mode);
    set_tree(mode, 4, 7, 1, 1);
    // With both answers set, a mode path entered by mistake would move on and show up in the call
    // list.
    looped = ended = 1;
    frame();
    EXPECT_EQ(tree(kFrames), 42u);
    f.set_u32(kGround + kFrames, 41);
    EXPECT_EQ(tree(kWindWord), 0u);
    EXPECT_EQ(tree(kCounter), 7u);
    EXPECT_EQ(tree(kEntry), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetMapGObj}));
  }
}

// The pose is drawn from a range of 8 and becomes the step word. The length is 20 plus a draw of 4
// from a range of 50 - 20 = 30, hence 24. The tree's animation starts before the companion's, and
// no loop query is made on an entry frame.
TEST_F(TivveryTree, IdleEntryFrameDrawsAPoseThenItsLength) {
  f.set_u32(kParams + 0x38, 50);
  f.set_u32(kParams + 0x34, 20);
  set_tree(0, 0, 0, 1, 0);
  draws = {6, 4};
  frame();
  EXPECT_EQ(args_of(TUL_Randi, 3), (std::vector<u32>{8, 30}));
  EXPECT_EQ(tree(kStepWord), 6u);
  EXPECT_EQ(tree(kCounter), 24u);
  EXPECT_EQ(tree(kEntry), 0u);
  EXPECT_EQ(tree(kFrames), 42u);
  EXPECT_EQ(anims(), (std::vector<u32>{idle_tree(6), idle_companion(6)}));
  EXPECT_EQ(anim_objects(), (std::vector<u32>{kGObj, kCompanion}));
  EXPECT_EQ(anim_indices(), (std::vector<u32>{0x87, 0x44}));
  EXPECT_TRUE(f.calls_to(grAnime_801C84A4).empty());
  // Equal bounds: only the pose is drawn.
  f.set_u32(kParams + 0x34, 50);
  set_tree(0, 0, 0, 1, 0);
  draws = {2, 7};
  frame();
  EXPECT_EQ(args_of(TUL_Randi, 3), (std::vector<u32>{8}));
  EXPECT_EQ(tree(kCounter), 50u);
}

// The count drops by one before a loop is acted on, and it is signed. At a loop, 5 becomes 4 and a
// new pose is drawn, while 1 becomes 0 and the next mode begins. Without a loop the count simply
// runs on below zero.
TEST_F(TivveryTree, IdleFramesCountDownAndEndAtALoopOnceTheCountRanOut) {
  struct Case {
    std::string what;
    u32 counter, looped;
    u32 counter_after, mode_after, step_after;
    std::vector<u32> anims;
  } cases[] = {
      {"no loop", 5, 0, 4, 0, 2, {}},
      {"no loop, count already out", 0, 0, u32(-1), 0, 2, {}},
      {"loop with frames left: a new pose", 5, 1, 4, 0, 5, {idle_tree(5), idle_companion(5)}},
      {"loop as the count runs out", 1, 1, 0, 0x74, 2, {}},
      {"loop after the count ran out", u32(-3), 1, u32(-4), 0x74, 2, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_tree(0, 2, k.counter, 0, 0);
    f.set_u32(kGround + kCycle, 3);
    looped = k.looped;
    draws = {5};
    frame();
    EXPECT_EQ(tree(kCounter), k.counter_after);
    EXPECT_EQ(tree(kMode), k.mode_after);
    EXPECT_EQ(tree(kStepWord), k.step_after);
    EXPECT_EQ(anims(), k.anims);
    // A nonzero mode here means a change: the cycle went from 3 to 4, and the entry flag is raised
    // so that the next frame can run the new mode's entry. The step word keeps the old pose.
    const bool next = k.mode_after != 0;
    EXPECT_EQ(tree(kCycle), next ? 4u : 3u);
    EXPECT_EQ(tree(kEntry), next ? 1u : 0u);
    EXPECT_EQ(args_of(TUL_Randi, 3), k.anims.empty() ? std::vector<u32>{} : std::vector<u32>{8});
    EXPECT_EQ(args_of(grAnime_801C84A4, 3), (std::vector<u32>{kGObj}));
    EXPECT_EQ(args_of(grAnime_801C84A4, 4), (std::vector<u32>{0}));
    EXPECT_EQ(args_of(grAnime_801C84A4, 5), (std::vector<u32>{7}));
    EXPECT_EQ(tree(kWindWord), 0u);
  }
}

// Index 9 is the last of ten words, so the index must go back to 0 before the table is read.
// Without that the mode would come from the idle pose table right behind it, here 100.
TEST_F(TivveryTree, TheCycleWrapsAfterItsTenthMode) {
  set_tree(0, 2, 1, 0, 0);
  f.set_u32(kGround + kCycle, 9);
  looped = 1;
  frame();
  EXPECT_EQ(tree(kCycle), 0u);
  EXPECT_EQ(tree(kMode), 0x70u);
  EXPECT_EQ(tree(kEntry), 1u);
}

// Side 1 needs an answer of exactly 1.0: NaN, 0.5 and even 1.0000001 give side 0, so the
// comparison is an equality and not a sign test.
TEST_F(TivveryTree, BlowEntryTakesTheSideOfMostFightersFromTheTreesJoint) {
  struct Case {
    f64 dir;
    u32 side;
  } cases[] = {{1.0, 1}, {-1.0, 0}, {0.5, 0}, {kNaN, 0}, {1.0000001, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dir);
    // The side word starts at the opposite value, and step and count at 5 and 9, so a store that
    // is left out cannot pass.
    set_tree(1, 5, 9, 1, 1 - k.side);
    opponents = k.dir;
    const u32 sp = r1();
    frame();
    const auto dir = f.calls_to(ftLib_GetOpponentsDir);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].arg(3), sp - kFrame + 0x6C);
    EXPECT_EQ(dir[0].arg(4), 0u);
    // The callee is handed a copy of the joint's translation in the process's own frame, and the
    // words can still be read there, below r1, after the return.
    EXPECT_EQ(single(sp - kFrame + 0x6C), -7.5);
    EXPECT_EQ(single(sp - kFrame + 0x70), 12.0);
    EXPECT_EQ(single(sp - kFrame + 0x74), 0.25);
    EXPECT_EQ(tree(kSide), k.side);
    EXPECT_EQ(tree(kStepWord), 0u);
    EXPECT_EQ(tree(kCounter), 0u);
    EXPECT_EQ(tree(kEntry), 0u);
    EXPECT_EQ(anims(), (std::vector<u32>{blow_tree(0, k.side), blow_companion(0, k.side)}));
    EXPECT_EQ(anim_objects(), (std::vector<u32>{kGObj, kCompanion}));
    EXPECT_EQ(tree(kWindWord), 0u);
  }
}

TEST_F(TivveryTree, BlowEntryWithoutAJointStopsAtLine979) {
  set_tree(1, 0, 0, 1, 0);
  f.set_u32(kGObj + 0x28, 0);
  f.clear_calls();
  EXPECT_EQ(call_stopped(kTree, {kGObj}), 979u);
  const auto stop = f.calls_to(__assert).at(0);
  EXPECT_EQ(stop.arg(3), kJointFile);
  EXPECT_EQ(stop.arg(5), kNullJoint);
}

// These steps wait for the end answer, then go up by one and start the pair of the new step: step
// 5 on side 1 leads to 361 and 461. The count is left at 3. Going from step 1 to step 2 also plays
// a sound, after both animations have started.
TEST_F(TivveryTree, BlowStepsThatWaitForTheirAnimationsEnd) {
  struct Case {
    u32 step, ended;
    u32 step_after;
    std::vector<u32> sounds;
  } cases[] = {
      {0, 0, 0, {}}, {0, 1, 1, {}}, {5, 0, 5, {}}, {5, 1, 6, {}}, {1, 0, 1, {}}, {1, 1, 2, {0x68FB8}},
  };
  for (const u32 side : {0u, 1u})
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("step {} ended {} side {}", k.step, k.ended, side));
      set_tree(1, k.step, 3, 0, side);
      ended = k.ended;
      frame();
      EXPECT_EQ(tree(kStepWord), k.step_after);
      EXPECT_EQ(tree(kCounter), 3u);
      EXPECT_EQ(args_of(grAnime_801C83D0, 4), (std::vector<u32>{0}));
      EXPECT_EQ(args_of(grAnime_801C83D0, 5), (std::vector<u32>{7}));
      if (k.ended) {
        EXPECT_EQ(anims(), (std::vector<u32>{blow_tree(k.step_after, side), blow_companion(k.step_after, side)}));
      } else {
        EXPECT_TRUE(anims().empty());
      }
      EXPECT_EQ(args_of(lbAudioAx_800237A8, 3), k.sounds);
      if (!k.sounds.empty()) {
        EXPECT_EQ(targets().back(), lbAudioAx_800237A8);
        EXPECT_EQ(args_of(lbAudioAx_800237A8, 4), (std::vector<u32>{127}));
        EXPECT_EQ(args_of(lbAudioAx_800237A8, 5), (std::vector<u32>{64}));
      }
      EXPECT_EQ(tree(kWindWord), 0u);
    }
}

// The count goes up by the loop answer, is converted to a single and must be strictly above the
// limit. The comparison runs without a loop too, so 2 against 1.5 advances. Advancing sets the
// count back to 0, and a NaN limit holds the step.
TEST_F(TivveryTree, GatheringStepCountsLoopsAndComparesTheCountAsASingle) {
  struct Case {
    std::string what;
    u32 counter, looped;
    f64 limit;
    bool advance;
    u32 counter_after;
  } cases[] = {
      {"loop below the limit", 1, 1, 2.5, false, 2},
      {"loop past the limit", 2, 1, 2.5, true, 0},
      {"loop onto the limit", 1, 1, 2.0, false, 2},
      {"no loop, count past the limit", 2, 0, 1.5, true, 0},
      {"no loop, below", 2, 0, 2.5, false, 2},
      {"2^24 + 1 rounds onto the limit", 16777216, 1, 16777216.0, false, 16777217},
      {"2^24 + 3 rounds past it", 16777218, 1, 16777216.0, true, 0},
      {"negative count", u32(-5), 1, -5.0, true, 0},
      {"NaN limit", 9, 1, kNaN, false, 10},
  };
  for (const u32 side : {0u, 1u})
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{}, side {}", k.what, side));
      // Above 2^24 a single holds just the even numbers: 16777217 rounds to 16777216 and is not
      // above the limit, while 16777219 rounds to 16777220 and is. An integer comparison would
      // advance in both cases.
      set_tree(1, 2, k.counter, 0, side);
      put(kParams + 0x50, k.limit);
      looped = k.looped;
      frame();
      EXPECT_EQ(tree(kCounter), k.counter_after);
      EXPECT_EQ(tree(kStepWord), k.advance ? 3u : 2u);
      if (k.advance) {
        EXPECT_EQ(anims(), (std::vector<u32>{blow_tree(3, side), blow_companion(3, side)}));
        EXPECT_EQ(args_of(lbAudioAx_800237A8, 3), (std::vector<u32>{side == 0 ? 0x68FB0u : 0x68FB1u}));
        EXPECT_EQ(targets().back(), lbAudioAx_800237A8);
      } else {
        EXPECT_TRUE(anims().empty());
        EXPECT_TRUE(f.calls_to(lbAudioAx_800237A8).empty());
      }
    }
}

// Nothing starts until the end answer. The corners run low x, low y, high x, high y, and side 0
// mirrors x, turning 20.5 to 60.25 into -60.25 to -20.5. Each side has its own vector of three
// singles, side 1's 12 bytes after side 0's.
TEST_F(TivveryTree, StepThreeStartsBlowingAndRegistersTheWindAreaBetweenTheTwoAnimations) {
  struct Case {
    u32 side, vector;
    std::vector<f64> corners;
  } cases[] = {
      {1, kWindVectors + 12, {20.5, -10.0, 60.25, 50.0}},
      {0, kWindVectors, {-60.25, -10.0, -20.5, 50.0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side);
    set_tree(1, 3, 0, 0, k.side);
    ended = 0;
    frame();
    EXPECT_EQ(tree(kStepWord), 3u);
    EXPECT_TRUE(f.calls_to(lb_80011A50).empty());
    ended = 1;
    frame();
    EXPECT_EQ(tree(kStepWord), 4u);
    EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetMapGObj, grAnime_801C83D0, grAnime_801C8138, lb_80011A50,
                                           grAnime_801C8138}));
    EXPECT_EQ(anims(), (std::vector<u32>{blow_tree(4, k.side), blow_companion(4, k.side)}));
    const auto area = f.calls_to(lb_80011A50).at(0);
    EXPECT_EQ(area.arg(3), k.vector);
    EXPECT_EQ(area.arg(4), 15u);
    EXPECT_EQ((std::vector<f64>{area.farg(1), area.farg(2), area.farg(3)}), (std::vector<f64>{0.5, 0.0, 0.0}));
    EXPECT_EQ((std::vector<f64>{area.farg(4), area.farg(5), area.farg(6), area.farg(7)}), k.corners);
    // Registering the area does not yet make the wind callback push fighters: the wind word stays
    // 0 in this frame and is set by step 4.
    EXPECT_EQ(tree(kWindWord), 0u);
  }
}

TEST_F(TivveryTree, BlowingStepQuakesEveryFrameAndEndsByCountOrByTheFightersSide) {
  struct Case {
    std::string what;
    u32 counter, looped;
    f64 blow, recheck, dir;
    bool advance, checks_side, area;
  } cases[] = {
      {"no loop", 10, 0, 5.0, 1.0, -1.0, false, false, false},
      {"loop within both counts", 0, 1, 5.0, 3.0, -1.0, false, false, true},
      {"loop past the blow count", 5, 1, 5.5, 3.0, -1.0, true, false, false},
      {"loop onto the blow count", 4, 1, 5.0, 9.0, -1.0, false, false, true},
      {"past the recheck, side unchanged", 3, 1, 9.0, 3.5, 1.0, false, true, true},
      {"past the recheck, side changed", 3, 1, 9.0, 3.5, -1.0, true, true, false},
      {"onto the recheck", 2, 1, 9.0, 3.0, -1.0, false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Side 1 unless the fighters' side says so: the tree blew toward x > 0.
    set_tree(1, 4, k.counter, 0, 1);
    put(kParams + 0x54, k.blow);
    put(kParams + 0x58, k.recheck);
    looped = k.looped;
    opponents = k.dir;
    const u32 sp = r1();
    frame();
    EXPECT_EQ(args_of(Camera_RequestQuake, 3), (std::vector<u32>{1}));
    EXPECT_EQ(args_of(Camera_RequestQuake, 4), (std::vector<u32>{0}));
    // The wind word is set even on a frame that leaves the step, so the push still applies at its
    // end.
    EXPECT_EQ(tree(kWindWord), 2u);
    EXPECT_EQ(tree(kStepWord), k.advance ? 5u : 4u);
    EXPECT_EQ(tree(kCounter), k.advance ? 0u : k.counter + k.looped);
    EXPECT_EQ(anims(), (k.advance ? std::vector<u32>{blow_tree(5, 1), blow_companion(5, 1)} : std::vector<u32>{}));
    const auto dir = f.calls_to(ftLib_GetOpponentsDir);
    EXPECT_EQ(dir.size(), k.checks_side ? 1u : 0u);
    if (!dir.empty()) {
      EXPECT_EQ(dir[0].arg(3), sp - kFrame + 0x5C);
      EXPECT_EQ(dir[0].arg(4), 0u);
      EXPECT_EQ(single(sp - kFrame + 0x5C), -7.5);
      EXPECT_EQ(single(sp - kFrame + 0x64), 0.25);
    }
    const auto area = f.calls_to(lb_80011A50);
    // A new area is registered at a loop that stays in the step; a frame that advances registers
    // none.
    EXPECT_EQ(area.size(), k.area ? 1u : 0u);
    if (!area.empty()) {
      EXPECT_EQ(area[0].arg(3), kWindVectors + 12);
      EXPECT_EQ(area[0].farg(4), 20.5);
      EXPECT_EQ(area[0].farg(7), 50.0);
    }
  }
}

// The wind word is the side plus one, the coding the wind callback reads: 1 pushes toward negative
// x. One counted loop is below both limits of 5.0, so the frame stays in the step and registers
// its area.
TEST_F(TivveryTree, BlowingToSideZeroSetsWindOneAndItsOwnArea) {
  set_tree(1, 4, 0, 0, 0);
  put(kParams + 0x54, 5.0);
  put(kParams + 0x58, 5.0);
  looped = 1;
  frame();
  EXPECT_EQ(tree(kWindWord), 1u);
  const auto area = f.calls_to(lb_80011A50).at(0);
  EXPECT_EQ(area.arg(3), kWindVectors);
  EXPECT_EQ((std::vector<f64>{area.farg(4), area.farg(5), area.farg(6), area.farg(7)}),
            (std::vector<f64>{-60.25, -10.0, -20.5, 50.0}));
}

// Step 6 starts no animation at its end: it goes straight to the next mode, from cycle 5 to 6 and
// so to mode 0x76. From step 7 on the process asks for neither an end nor a loop, so such a step
// cannot leave the mode by itself.
TEST_F(TivveryTree, LastBlowStepEndsTheModeAndStepsPastItDoNothing) {
  set_tree(1, 6, 2, 0, 1);
  f.set_u32(kGround + kCycle, 5);
  ended = 0;
  frame();
  EXPECT_EQ(tree(kMode), 1u);
  ended = 1;
  frame();
  EXPECT_EQ(tree(kMode), 0x76u);
  EXPECT_EQ(tree(kCycle), 6u);
  EXPECT_EQ(tree(kEntry), 1u);
  EXPECT_TRUE(anims().empty());
  for (const u32 step : {7u, 8u, 0xFFFFFFFFu}) {
    set_tree(1, step, 2, 0, 1);
    ended = looped = 1;
    frame();
    EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetMapGObj})) << step;
    EXPECT_EQ(tree(kStepWord), step);
    EXPECT_EQ(tree(kWindWord), 0u);
  }
}

// The apple word lies between P+0x5C - 1 and P+0x60, in either order: 6 and 2 give bounds 5 and 2,
// a range of 3, and a draw of 1 makes 3. 0x80000000 - 1 wraps to 0x7FFFFFFF, which equals the
// other bound, so just the side is drawn.
TEST_F(TivveryTree, AppleEntryStartsTheShakeAndDrawsTheCountThenTheSide) {
  struct Case {
    std::string what;
    i32 a5c, a60;
    std::vector<u32> draws, ranges;
    u32 apples, apple_side;
  } cases[] = {
      {"0x60 below 0x5C - 1", 6, 2, {1, 1}, {3, 2}, 3, 1},
      {"0x60 above 0x5C - 1", 3, 7, {4, 0}, {5, 2}, 6, 0},
      {"equal: no draw for the count", 4, 3, {1}, {2}, 3, 1},
      {"0x5C = 0x80000000: the subtraction first", i32(0x80000000), 0x7FFFFFFF, {0}, {2}, 0x7FFFFFFF, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_tree(2, 5, 9, 1, 0);
    f.set_u32(kParams + 0x5C, u32(k.a5c));
    f.set_u32(kParams + 0x60, u32(k.a60));
    draws.assign(k.draws.begin(), k.draws.end());
    frame();
    EXPECT_EQ(args_of(TUL_Randi, 3), k.ranges);
    EXPECT_EQ(tree(kApples), k.apples);
    EXPECT_EQ(tree(kAppleSide), k.apple_side);
    EXPECT_EQ(tree(kStepWord), 0u);
    // The entry frame already counts as one, so the first frame after it works with a count of 1.
    EXPECT_EQ(tree(kCounter), 1u);
    EXPECT_EQ(tree(kEntry), 0u);
    EXPECT_EQ(anims(), (std::vector<u32>{7, 7}));
    EXPECT_EQ(anim_objects(), (std::vector<u32>{kGObj, kCompanion}));
    EXPECT_EQ(args_of(lbAudioAx_800237A8, 3), (std::vector<u32>{0x68FB2}));
    EXPECT_TRUE(f.calls_to(it_802EE200).empty());
  }
}

// In these rows an apple falls when the count less the first frame is a multiple of the interval
// and the apple word is not negative. A word of 0 still drops one and becomes -1, so a word of n
// stands for n + 1 apples.
TEST_F(TivveryTree, AppleFramesFollowTheFirstFrameAndTheInterval) {
  struct Case {
    std::string what;
    u32 counter;
    i32 first, interval;
    u32 apples;
    bool drop;
  } cases[] = {
      {"the first apple frame", 5, 5, 3, 2, true},
      {"one interval later", 8, 5, 3, 2, true},
      {"between", 7, 5, 3, 2, false},
      {"before the first", 4, 5, 3, 2, false},
      {"no apples left", 5, 5, 3, u32(-1), false},
      {"last apple", 11, 5, 3, 0, true},
      {"zero interval at the first frame", 5, 5, 0, 2, true},
      {"zero interval later", 8, 5, 0, 2, false},
      {"negative interval", 11, 5, -3, 2, true},
      {"negative first frame", 1, -5, 3, 2, true},
      {"the difference overflows", 0x7FFFFFFF, -1, -1, 2, false},
      {"a large count over -1", 0x7FFFFFFF, 0, -1, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_tree(2, 0, k.counter, 0, 0);
    f.set_u32(kGround + kApples, k.apples);
    f.set_u32(kGround + kAppleSide, 1);
    f.set_u32(kParams + 0x64, u32(k.first));
    // A zero interval, and 0x80000000 divided by -1, have no defined remainder in C++, so the rows
    // pin the outcome: a difference of 3 with interval 0 drops nothing, a difference of 0 does
    // drop, and the overflowing difference drops nothing.
    f.set_u32(kParams + 0x68, u32(k.interval));
    ended = 0;
    frame();
    EXPECT_EQ(f.calls_to(it_802EE200).size(), k.drop ? 1u : 0u);
    EXPECT_EQ(tree(kApples), k.drop ? k.apples - 1 : k.apples);
    EXPECT_EQ(tree(kAppleSide), k.drop ? 0u : 1u);
    EXPECT_EQ(tree(kCounter), k.counter + 1);
    EXPECT_TRUE(anims().empty());
  }
}

// The first fraction gives x as 40 times itself, negated for side 0, and the second places the
// height between 10.1 and 37.3. With 0.3 and 0.7 on side 1 the apple starts near x 12 and y 29.14.
TEST_F(TivveryTree, AnAppleFallsOnItsSideAtARandomHeight) {
  put(kParams + 0x6C, 10.1);
  put(kParams + 0x70, 37.3);
  put(kParams + 0x74, 0.125);
  put(kParams + 0x78, -0.75);
  f.set_u32(kParams + 0x64, 0);
  f.set_u32(kParams + 0x68, 1);
  struct Case {
    u32 apple_side;
    f64 r, r2;
  } cases[] = {{1, 0.3, 0.7}, {0, 0.123457, 0.987654}, {1, 0.999999, 0.0}, {0, 0.0, 0.5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("side {} r {} r' {}", k.apple_side, k.r, k.r2));
    const f64 r = f32(k.r), r2 = f32(k.r2);
    set_tree(2, 0, 4, 0, 0);
    f.set_u32(kGround + kApples, 3);
    f.set_u32(kGround + kAppleSide, k.apple_side);
    fractions = {r, r2};
    const u32 sp = r1();
    frame();
    const f64 x = ppc::fmuls(k.apple_side != 0 ? 1.0 : -1.0, ppc::fmuls(40.0, r));
    const f64 lo = f32(10.1), hi = f32(37.3);
    const f64 y = ppc::fmadds(ppc::fsubs(hi, lo), r2, lo);
    const auto apple = f.calls_to(it_802EE200);
    ASSERT_EQ(apple.size(), 1u);
    EXPECT_EQ(apple[0].arg(3), kGObj);
    EXPECT_EQ(apple[0].arg(4), sp - kFrame + 0x78);
    // Comparing bits rather than values also tells -0.0 from 0.0; side 0 with a first fraction of
    // 0 gives -0.0.
    EXPECT_EQ(word(apple[0].arg(4)), bits_of(x));
    EXPECT_EQ(word(apple[0].arg(4) + 4), bits_of(y));
    EXPECT_EQ(single(apple[0].arg(4) + 8), -40.0);
    EXPECT_EQ(apple[0].farg(1), 0.125);
    EXPECT_EQ(apple[0].farg(2), -0.75);
    EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetMapGObj, grAnime_801C83D0, TUL_Randf, TUL_Randf,
                                           lbAudioAx_800237A8, it_802EE200}));
    EXPECT_EQ(args_of(lbAudioAx_800237A8, 3), (std::vector<u32>{0x68FB3}));
    EXPECT_EQ(tree(kApples), 2u);
    EXPECT_EQ(tree(kAppleSide), k.apple_side == 0 ? 1u : 0u);
  }
}

TEST_F(TivveryTree, TheHeightIsOneFusedMultiplyAdd) {
  // Values where a separate multiply and add round apart.
  const f64 lo = f32(0.1), hi = f32(16777215.0), r2 = f32(0.33333334);
  const f64 fused = ppc::fmadds(ppc::fsubs(hi, lo), r2, lo);
  const f64 split = ppc::fadds(ppc::fmuls(ppc::fsubs(hi, lo), r2), lo);
  // If these inputs rounded alike, the comparison of the height below could not tell the two forms
  // apart.
  ASSERT_NE(bits_of(fused), bits_of(split));
  put(kParams + 0x6C, lo);
  put(kParams + 0x70, hi);
  f.set_u32(kParams + 0x64, 0);
  f.set_u32(kParams + 0x68, 1);
  set_tree(2, 0, 4, 0, 0);
  f.set_u32(kGround + kApples, 0);
  fractions = {0.5, r2};
  frame();
  const auto apple = f.calls_to(it_802EE200);
  ASSERT_EQ(apple.size(), 1u);
  EXPECT_EQ(word(apple[0].arg(4) + 4), bits_of(fused));
  EXPECT_EQ(single(apple[0].arg(4)), -20.0);
}

// The end answer goes before the drop rule: count 5 is due, yet no apple falls. While the apple
// word is 0 or more the shake restarts with animation 7; a negative word moves the cycle from 1 to
// 2 and the mode to 0x72.
TEST_F(TivveryTree, AnimationEndsOfTheShakeRestartItUntilTheApplesRanOut) {
  struct Case {
    u32 apples;
    bool next;
  } cases[] = {{0, false}, {5, false}, {u32(-1), true}, {0x80000000, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(i32(k.apples));
    set_tree(2, 0, 5, 0, 0);
    f.set_u32(kGround + kCycle, 1);
    f.set_u32(kGround + kApples, k.apples);
    f.set_u32(kParams + 0x64, 5);
    f.set_u32(kParams + 0x68, 1);
    ended = 1;
    frame();
    EXPECT_TRUE(f.calls_to(it_802EE200).empty());
    EXPECT_EQ(tree(kCounter), 6u);
    EXPECT_EQ(tree(kMode), k.next ? 0x72u : 2u);
    EXPECT_EQ(tree(kEntry), k.next ? 1u : 0u);
    EXPECT_EQ(anims(), (k.next ? std::vector<u32>{} : std::vector<u32>{7, 7}));
    EXPECT_EQ(tree(kApples), k.apples);
  }
}

// Each number is the position of a call site among the function's sites for that callee, so two
// paths that make the same call can still be told apart. Steps 0 and 5 share one pair of sites, 6
// and 7.
TEST_F(TivveryTree, EachPathCallsFromItsOwnSites) {
  const u32 anim = grAnime_801C8138;
  struct Case {
    std::string what;
    u32 mode, step, counter, entry;
    u32 ended, looped;
    u32 callee;
    std::vector<int> sites;
  } cases[] = {
      {"idle entry: pose, length", 0, 0, 0, 1, 0, 0, TUL_Randi, {0, 1}},
      {"idle entry's pair", 0, 0, 0, 1, 0, 0, anim, {0, 1}},
      {"idle loop: a new pose", 0, 3, 9, 0, 0, 1, TUL_Randi, {2}},
      {"idle loop's pair", 0, 3, 9, 0, 0, 1, anim, {2, 3}},
      {"blow entry", 1, 0, 0, 1, 0, 0, anim, {4, 5}},
      {"blow entry's side", 1, 0, 0, 1, 0, 0, ftLib_GetOpponentsDir, {0}},
      {"step 0", 1, 0, 0, 0, 1, 0, anim, {6, 7}},
      {"step 5", 1, 5, 0, 0, 1, 0, anim, {6, 7}},
      {"step 0's end", 1, 0, 0, 0, 1, 0, grAnime_801C83D0, {0}},
      {"step 1", 1, 1, 0, 0, 1, 0, anim, {8, 9}},
      {"step 1's sound", 1, 1, 0, 0, 1, 0, lbAudioAx_800237A8, {0}},
      {"step 1's end", 1, 1, 0, 0, 1, 0, grAnime_801C83D0, {1}},
      {"step 2", 1, 2, 9, 0, 0, 1, anim, {10, 11}},
      {"step 2's loop", 1, 2, 9, 0, 0, 1, grAnime_801C84A4, {1}},
      {"step 2's sound", 1, 2, 9, 0, 0, 1, lbAudioAx_800237A8, {1}},
      {"step 3", 1, 3, 0, 0, 1, 0, anim, {12, 13}},
      {"step 3's end", 1, 3, 0, 0, 1, 0, grAnime_801C83D0, {2}},
      {"step 3's area, side 1", 1, 3, 0, 0, 1, 0, lb_80011A50, {0}},
      {"step 4 advancing", 1, 4, 9, 0, 0, 1, anim, {14, 15}},
      {"step 4's loop", 1, 4, 9, 0, 0, 1, grAnime_801C84A4, {2}},
      {"step 4's area, side 1", 1, 4, 0, 0, 0, 1, lb_80011A50, {2}},
      {"step 4's side check", 1, 4, 3, 0, 0, 1, ftLib_GetOpponentsDir, {1}},
      {"step 6's end", 1, 6, 0, 0, 1, 0, grAnime_801C83D0, {3}},
      {"apple entry", 2, 0, 0, 1, 0, 0, anim, {16, 17}},
      {"apple entry's draws", 2, 0, 0, 1, 0, 0, TUL_Randi, {3, 4}},
      {"apple entry's sound", 2, 0, 0, 1, 0, 0, lbAudioAx_800237A8, {2}},
      {"apple shake again", 2, 0, 0, 0, 1, 0, anim, {18, 19}},
      {"apple shake's end", 2, 0, 0, 0, 1, 0, grAnime_801C83D0, {4}},
      {"an apple's sound", 2, 0, 5, 0, 0, 0, lbAudioAx_800237A8, {3}},
  };
  // Unequal bounds make both entries draw their counts; equal ones would skip a site. With the
  // limits below, count 9 becomes 10 and advances steps 2 and 4, while count 3 becomes 4, above
  // the recheck of 2.0 but below the blow limit of 5.0.
  f.set_u32(kParams + 0x38, 10);
  f.set_u32(kParams + 0x34, 20);
  f.set_u32(kParams + 0x5C, 9);
  f.set_u32(kParams + 0x60, 2);
  f.set_u32(kParams + 0x64, 5);
  f.set_u32(kParams + 0x68, 2);
  put(kParams + 0x50, 5.0);
  put(kParams + 0x54, 5.0);
  put(kParams + 0x58, 2.0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_tree(k.mode, k.step, k.counter, k.entry, 1);
    f.set_u32(kGround + kApples, 3);
    ended = k.ended;
    looped = k.looped;
    opponents = 1.0;
    frame();
    EXPECT_EQ(sites_used(kTree, k.callee), k.sites);
  }
  // Side 0's areas from the sites after side 1's.
  set_tree(1, 3, 0, 0, 0);
  ended = 1;
  frame();
  EXPECT_EQ(sites_used(kTree, lb_80011A50), (std::vector<int>{1}));
  // The count goes from 0 to 1, under both limits, so step 4 stays and registers side 0's area
  // again.
  set_tree(1, 4, 0, 0, 0);
  ended = 0;
  looped = 1;
  frame();
  EXPECT_EQ(sites_used(kTree, lb_80011A50), (std::vector<int>{3}));
}

TEST_F(TivveryTree, OnInitAndWindCallbackCallFromTheirOwnSites) {
  // The bounds must differ here, since equal ones would leave the first draw's site unused.
  f.set_u32(kParams + 0x38, 10);
  f.set_u32(kParams + 0x34, 20);
  call(kTreeInit, {kGObj});
  EXPECT_EQ(sites_used(kTreeInit, TUL_Randi), (std::vector<int>{0, 1}));
  f.stub(kZone, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const auto& [wind, site] : {std::pair{2u, 0}, std::pair{1u, 1}}) {
    f.clear_calls();
    f.set_u32(kGround + kWindWord, wind);
    call(kWind, {kGObj, 0x80770000, 0x80771000});
    EXPECT_EQ(sites_used(kWind, kZone), (std::vector<int>{site})) << wind;
  }
}

}  // namespace
}  // namespace korv::game::stage_tivvery_tree_test
