// The dronfeld walker on the port fixture: its on-init, the start of a walk
// (direction, entry counter, start position, a restart from the hazard
// time), each state of its process, the floor probe and hazard, and the
// joint asserts of its translation read and write.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_dronfeld_walker_test {
namespace stage_dronfeld_walker_test {
namespace {

// Calls the walker's on-init and its per-frame process on a fixture with two linked objects, the
// walker at index 3 and the director at index 2. A test writes the walker's record and joint, sets
// what the stubs will answer, runs a frame, and then reads the record, the joint and the recorded
// calls. The record's state moves from -1 when idle through 0 for the entry, 1 for the walk, 2 for
// the final animation, 3 for the hazard time and 4 for leaving, back to -1. The stubs read the
// fixture's members at the moment they are called, so these have to be set before the frame.
constexpr u32 kLines = 0x80051EC8, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
              kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kHazard = 0x801CA0F8, kRelease = 0x801CA1C0,
              kNoAnims = 0x8036F6B4, kHide = 0x80371D9C, kDirty = 0x803732E8, kRandi = 0x80380580,
              kAssert = 0x80388220;

constexpr u32 kWalkerInit = 0x80217648, kWalkerFrame = 0x802176BC;
constexpr u32 kParams = 0x80640000, kStart = 0x803B8430;

// Each object owns a 0x1000 block with its record at +0x400 and its joint at +0x800. For the
// walker, index 3, that gives 0x80603000, 0x80603400 and 0x80603800.
constexpr u32 gobj(u32 i) { return 0x80600000 + 0x1000 * i; }
constexpr u32 rec(u32 i) { return gobj(i) + 0x400; }
constexpr u32 joint(u32 i) { return gobj(i) + 0x800; }
constexpr u32 kWalker = gobj(3), kRec = rec(3), kJoint = joint(3);

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Thrown by the assert stub to leave the process at that point, so it cannot run on with a joint
// it has just rejected.
struct Stop {};

// The walker's record.
struct Walk {
  u8 request;
  f32 direction;
  u32 handle;
  i32 state, counter;
};

struct DronfeldWalker : ::testing::Test {
  testing::PortFixture f;
  // Answers for the random routine, used from the front. A draw with the queue empty fails the
  // test, and an empty queue afterwards proves that all the expected draws were made.
  std::deque<u32> draws;
  u32 ended = 0, found = 1, line = 7, hazard = 0x80650000;
  bool director = true;

  DronfeldWalker() {
    f.register_unit("vantor/gr/grdronfeld");
    for (const u32 s : {kInitColl, kUpdateColl, kAnim, kRelease, kNoAnims, kHide, kDirty}) f.stub(s);
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      ASSERT_FALSE(draws.empty()) << "a draw too many";
      c.regs.gpr[3] = draws.front();
      draws.pop_front();
    });
    // Looks the object up by the index asked for. With the director switched off, each lookup
    // gives null.
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = director ? gobj(c.regs.gpr[3]) : 0; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    // Both outputs have to be written before the result goes into r3, since r3 still holds the hit
    // pointer until then. The hit is (1000, 1001, 1002), far from the joint, so the two cannot be
    // confused.
    f.stub(kLines, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], line);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(1000.0f + f32(i)));
      c.regs.gpr[3] = found;
    });
    f.stub(kHazard, [this](rt::Cpu& c) { c.regs.gpr[3] = hazard; });
    for (const u32 i : {2u, 3u}) {
      f.set_u32(gobj(i) + 0x2C, rec(i));
      f.set_u32(gobj(i) + 0x28, joint(i));
      f.set_u32(rec(i) + 0x14, 0x80 + i);
    }
    f.set_u32(0x804D6AB0, kParams);
    // Only y and z of this vector may reach the joint at a start. Its x of 11 is replaced by one
    // of the two side positions in the parameters, so an 11 in the joint would be wrong.
    f.set_f32(kStart + 0, 11.0f);
    f.set_f32(kStart + 4, 100.0f);
    f.set_f32(kStart + 8, -3.0f);
    param(0x20, 7);
    f.set_f32(kParams + 0x24, -61.5f);
    f.set_f32(kParams + 0x28, 61.5f);
    param(0x2C, 3);
    param(0x30, 2);
    param(0x34, 5);
    f.set_f32(kParams + 0x38, 7.25f);
    param(0x3C, 9);
  }
  void param(u32 off, u32 v) { f.set_u32(kParams + off, v); }
  // Writes the five record values as given, with no check that they belong together; tests use
  // this to enter any state directly.
  void set_walk(const Walk& w) {
    f.set_u8(kRec + 0xC4, w.request);
    f.set_f32(kRec + 0xC8, w.direction);
    f.set_u32(kRec + 0xCC, w.handle);
    f.set_u32(kRec + 0xD0, u32(w.state));
    f.set_u32(kRec + 0xD4, u32(w.counter));
  }
  void set_translation(f32 x, f32 y, f32 z) {
    f.set_f32(kJoint + 0x38, x);
    f.set_f32(kJoint + 0x3C, y);
    f.set_f32(kJoint + 0x40, z);
  }
  // r3 is loaded for each frame because the stubs of the previous one have overwritten it.
  mem::WriteLog frame() {
    f.cpu().regs.gpr[3] = kWalker;
    return f.call(kWalkerFrame);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  i32 state() { return i32(word(kRec + 0xD0)); }
  i32 counter() { return i32(word(kRec + 0xD4)); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Gathers the animation numbers of all objects without telling them apart, so it suits only
  // frames in which the director plays nothing.
  std::vector<u32> anims() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kAnim)) out.push_back(c.arg(5));
    return out;
  }
};

TEST_F(DronfeldWalker, OnInitIdlesFacingRight) {
  // The filler shows which parts on-init really writes: at +0xC4 just the top byte is cleared, so
  // 0xA5A5A5A5 must become 0x00A5A5A5.
  for (u32 o = 0xC4; o < 0xD8; o += 4) f.set_u32(kRec + o, 0xA5A5A5A5);
  f.cpu().regs.gpr[3] = kWalker;
  f.call(kWalkerInit);
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kHide}));
  const auto coll = f.calls_to(kInitColl).at(0);
  EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{kJoint, 0x83}));
  const auto hide = f.calls_to(kHide).at(0);
  EXPECT_EQ((std::vector<u32>{hide.arg(3), hide.arg(4)}), (std::vector<u32>{kJoint, 0x10}));
  EXPECT_EQ(word(kRec + 0xC4), 0x00A5A5A5u);
  EXPECT_EQ(single(kRec + 0xC8), 1.0f);
  EXPECT_EQ(word(kRec + 0xCC), 0u);
  EXPECT_EQ(state(), -1);
  EXPECT_EQ(counter(), 0);
}

TEST_F(DronfeldWalker, StartTakesADirectionAndItsEntry) {
  struct Case {
    std::vector<u32> draws;  // the direction, then the steps when the entry ends at once
    u32 entry;
    f32 direction, x;
    i32 state, counter;  // after this call's entry step
    std::vector<u32> anims;
    bool director_anim;
  };
  // Direction 1 starts on the left with half the entry time, and direction -1 on the right with
  // all of it. The call that starts the walk also runs the first entry frame, so 8 starts at 4 and
  // is seen as 3. For 0x7FFFFFFF the start rounds to 0x40000000, one above the whole-number half,
  // so the entry animation does not come yet.
  const Case cases[] = {
      {{1}, 7, 1.0f, -61.5f, 0, 2, {0}, false},  // half of 7 is 3: the check matches at once
      {{5}, 8, 1.0f, -61.5f, 0, 3, {0}, false},
      {{0}, 7, -1.0f, 61.5f, 0, 6, {}, true},  // the full time, the check halfway
      {{0, 2}, 1, -1.0f, 61.5f, 1, 12, {2}, true},
      {{1}, 0x7FFFFFFF, 1.0f, -61.5f, 0, 0x3FFFFFFF, {}, false},  // 2^31 / 2 in single precision
      {{1, 1}, 0xFFFFFFF9, 1.0f, -61.5f, 1, 9, {0, 0}, false},    // -7: -3.5 truncates to -3
  };
  for (const Case& c : cases) {
    f.clear_calls();
    param(0x20, c.entry);
    set_walk({1, 1.0f, 0, -1, 0});
    set_translation(0.0f, 0.0f, 0.0f);
    // The joint's flags are cleared before each start, so the dirty call expected below does not
    // depend on what an earlier case left.
    f.set_u32(kJoint + 0x14, 0);
    draws.assign(c.draws.begin(), c.draws.end());
    frame();
    EXPECT_EQ(byte(kRec + 0xC4), 0);
    EXPECT_EQ(single(kRec + 0xC8), c.direction) << i32(c.entry);
    // The first draw asks for 2 and picks the direction, where any value but 0 means right. The
    // second asks for 5 - 2 = 3 and comes only if the entry runs out in the same call.
    EXPECT_EQ(args_of(kRandi, 3), c.draws.size() == 1 ? std::vector<u32>{2} : (std::vector<u32>{2, 3}));
    // Compared as bits, so the start position has to be the parameter itself with no rounding on
    // the way.
    EXPECT_EQ(word(kJoint + 0x38), bits(c.x));
    EXPECT_EQ(single(kJoint + 0x3C), 100.0f);
    EXPECT_EQ(single(kJoint + 0x40), -3.0f);
    EXPECT_EQ(state(), c.state) << i32(c.entry);
    EXPECT_EQ(counter(), c.counter) << i32(c.entry);
    std::vector<u32> walker_anims, director_anims;
    for (const auto& a : f.calls_to(kAnim)) {
      if (a.arg(3) == kWalker) {
        EXPECT_EQ(a.arg(4), 0x83u);
        walker_anims.push_back(a.arg(5));
      } else {
        EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(4)}), (std::vector<u32>{gobj(2), 0x82}));
        director_anims.push_back(a.arg(5));
      }
    }
    EXPECT_EQ(walker_anims, c.anims) << i32(c.entry);
    // Only a start from the right plays animation 1 on the director.
    EXPECT_EQ(director_anims, c.director_anim ? std::vector<u32>{1} : std::vector<u32>{});
    EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{kJoint}));
    EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{kWalker}));
    EXPECT_TRUE(draws.empty());
  }
}

TEST_F(DronfeldWalker, EntryAnimationComesHalfwayAndTheWalkIsDrawn) {
  struct Case {
    f32 direction;
    i32 counter;
    u32 lo, hi;
    std::vector<u32> draws;
    std::vector<u32> asked;
    i32 state_after, counter_after;
    std::vector<u32> anims;
    u32 removed;
  };
  // The entry animation is started twice, first halfway and again when the entry runs out. Halfway
  // the joint's animations are also removed, which the last column counts; at the end they stay
  // on.
  const Case cases[] = {
      {1.0f, 3, 2, 5, {}, {}, 0, 2, {0}, 1},            // 7 / 2: the entry animation
      {-1.0f, 3, 2, 5, {}, {}, 0, 2, {2}, 1},
      {1.0f, 4, 2, 5, {}, {}, 0, 3, {}, 0},
      {1.0f, 1, 2, 5, {2}, {3}, 1, 12, {0}, 0},         // (2 + 2) x 3
      {-1.0f, 1, 2, 5, {1}, {3}, 1, 9, {2}, 0},
      {1.0f, 1, 4, 4, {}, {}, 1, 12, {0}, 0},           // equal bounds: no draw
      {1.0f, 0, 2, 5, {0}, {3}, 1, 6, {0}, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    param(0x30, c.lo);
    param(0x34, c.hi);
    set_walk({0, c.direction, 0, 0, c.counter});
    draws.assign(c.draws.begin(), c.draws.end());
    frame();
    EXPECT_EQ(args_of(kRandi, 3), c.asked) << c.direction << " " << c.counter;
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(counter(), c.counter_after);
    EXPECT_EQ(anims(), c.anims);
    EXPECT_EQ(f.calls_to(kNoAnims).size(), c.removed);
    for (const auto& r : f.calls_to(kNoAnims)) EXPECT_EQ(r.arg(3), kJoint);
  }
}

TEST_F(DronfeldWalker, WalkStepsWhenTheRemainderIsOne) {
  struct Case {
    u32 per_step;
    i32 counter;
    f32 direction;
    bool moves;
  };
  // A step is taken when the remainder, with the quotient rounded towards zero, is exactly 1: 7 -
  // 2 x 3 = 1 moves, 6 leaves 0 and 5 leaves 2. With 3 frames per step the walker thus moves once
  // in three frames.
  const Case cases[] = {
      {3, 7, 1.0f, true},   {3, 4, -1.0f, true}, {3, 6, 1.0f, false}, {3, 5, 1.0f, false},
      {1, 5, 1.0f, false},  // frames per step 1: never a remainder of 1
      {0, 1, 1.0f, true},   // a divisor of 0 leaves the counter as the remainder
      {0, 3, 1.0f, false},  {0xFFFFFFFF, 0x7FFFFFFF, 1.0f, false},
      {0xFFFFFFFD, 7, 1.0f, true},  // 7 = -2 x -3 + 1
      {3, 1, 1.0f, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    param(0x2C, c.per_step);
    set_walk({0, c.direction, 0, 1, c.counter});
    set_translation(20.5f, 33.0f, 4.0f);
    frame();
    // Mirrors a fused multiply-add, which rounds once. From 20.5 a step of 7.25 ends at 27.75
    // facing right and at 13.25 facing left.
    const f32 x = c.moves ? std::fma(7.25f, c.direction, 20.5f) : 20.5f;
    EXPECT_EQ(word(kJoint + 0x38), bits(x)) << c.per_step << " " << c.counter;
    EXPECT_EQ(single(kJoint + 0x3C), 33.0f);  // read from the joint, not the start vector
    EXPECT_EQ(single(kJoint + 0x40), 4.0f);
    EXPECT_EQ(f.calls_to(kDirty).size(), c.moves ? 1u : 0u);
    // The step is decided before the counter drops, so a counter of 1 still moves the joint and
    // ends the walk in the same frame.
    EXPECT_EQ(counter(), c.counter - 1 > 0 ? c.counter - 1 : 0);
    EXPECT_EQ(state(), c.counter - 1 > 0 ? 1 : 2);
    // The walk's end starts the final animation, 1 facing right and 3 facing left; until then no
    // animation is started.
    EXPECT_EQ(anims(), c.counter - 1 > 0 ? std::vector<u32>{} : std::vector<u32>{c.direction == 1.0f ? 1u : 3u});
  }
}

TEST_F(DronfeldWalker, FinalAnimationWaitsForItsEnd) {
  set_walk({0, 1.0f, 0, 2, 0});
  ended = 0;
  frame();
  EXPECT_EQ(state(), 2);
  const auto e = f.calls_to(kAnimEnded).at(0);
  // The process asks about the walker itself with the arguments 0 and 1. As long as the answer is
  // 0 it stays in state 2 and does not probe the floor.
  EXPECT_EQ((std::vector<u32>{e.arg(3), e.arg(4), e.arg(5)}), (std::vector<u32>{kWalker, 0, 1}));
  EXPECT_TRUE(f.calls_to(kLines).empty());
}

TEST_F(DronfeldWalker, FinalAnimationsEndProbesTheFloorAheadAndLeavesAHazard) {
  struct Case {
    f32 direction;
    u32 found, line;
    bool hazard, director_anim;
  };
  // A hazard needs a non-zero found result, where 2 is as good as 1, and a line other than -1. The
  // director's animation depends on the direction alone.
  const Case cases[] = {
      {1.0f, 1, 7, true, false},   {-1.0f, 1, 7, true, true},         {1.0f, 0, 7, false, false},
      {1.0f, 1, 0xFFFFFFFF, false, false}, {-1.0f, 2, 0x80, true, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_walk({0, c.direction, 0, 2, 0});
    set_translation(-13.3f, 71.1f, 2.0f);
    f.set_u8(rec(2) + 0xC7, 0);
    ended = 1;
    found = c.found;
    line = c.line;
    frame();
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(counter(), 9);
    // The joint itself stays.
    EXPECT_EQ(single(kJoint + 0x38), -13.3f);
    EXPECT_EQ(single(kJoint + 0x3C), 71.1f);
    // The probe stands 36 units ahead of the joint: -13.3 + 36 = 22.7 facing right, -49.3 facing
    // left.
    const f32 x = std::fma(36.0f, c.direction, -13.3f);
    // Both ends come from the same rounded height: 71.1 - 27 = 44.1, then about 49.1 for the upper
    // and 39.1 for the lower. The steps are kept apart because the results are compared exactly.
    f32 y = 71.1f - 27.0f;
    const f32 q = y + 5.0f;
    y = y - 5.0f;
    const auto probe = f.calls_to(kLines).at(0);
    EXPECT_EQ((std::vector<u32>{probe.arg(4), probe.arg(5), probe.arg(6), probe.arg(7), probe.arg(8), probe.arg(9)}),
              (std::vector<u32>{probe.sp + 0x18, 0, 0, 1, 0xFFFFFFFF, 50}));
    // The hit point and the line id are written to the caller's stack at +0x1C and +0x18. The
    // hazard call below is handed that same hit address, so the hazard lies where the probe struck
    // and not at the joint.
    EXPECT_EQ(probe.arg(3), probe.sp + 0x1C);
    EXPECT_EQ((std::vector<f64>{probe.farg(1), probe.farg(2), probe.farg(3), probe.farg(4)}),
              (std::vector<f64>{x, q, x, y}))
        << c.direction;
    const auto hazards = f.calls_to(kHazard);
    ASSERT_EQ(hazards.size(), c.hazard ? 1u : 0u) << c.found << " " << i32(c.line);
    if (c.hazard) {
      // The last argument, 9, is the hazard time from the parameters, the same value the walker's
      // own counter gets.
      EXPECT_EQ((std::vector<u32>{hazards[0].arg(3), hazards[0].arg(4), hazards[0].arg(5), hazards[0].arg(6)}),
                (std::vector<u32>{17, probe.sp + 0x1C, c.line, 9}));
      EXPECT_EQ(hazards[0].farg(1), 22.0);
      EXPECT_EQ(word(kRec + 0xCC), hazard);
    } else {
      EXPECT_EQ(word(kRec + 0xCC), 0u);
    }
    EXPECT_EQ(byte(rec(2) + 0xC7), 1);  // the director is released at once
    std::vector<u32> director_anims;
    for (const auto& a : f.calls_to(kAnim))
      if (a.arg(3) == gobj(2)) director_anims.push_back(a.arg(5));
    EXPECT_EQ(director_anims, c.director_anim ? std::vector<u32>{0} : std::vector<u32>{});
  }
}

TEST_F(DronfeldWalker, HazardEntryMayBeMissing) {
  hazard = 0;
  ended = 1;
  // The old handle 0x1234 has to be overwritten by the null answer; the walk and the hand-back go
  // on without a hazard.
  set_walk({0, 1.0f, 0x1234, 2, 0});
  frame();
  EXPECT_EQ(word(kRec + 0xCC), 0u);
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(byte(rec(2) + 0xC7), 1);
}

TEST_F(DronfeldWalker, WithoutTheDirectorTheWalkStillEnds) {
  director = false;
  ended = 1;
  set_walk({0, -1.0f, 0, 2, 0});
  frame();
  EXPECT_EQ(state(), 3);
  // With no director found, the call that would play its animation has to be left out, not made
  // with a null object.
  for (const auto& a : f.calls_to(kAnim)) EXPECT_NE(a.arg(3), 0u);
  // And a start from the -1 side plays nothing on it.
  f.clear_calls();
  set_walk({1, 1.0f, 0, -1, 0});
  // A draw of 0 picks direction -1, the one start that would use the director. The entry counter
  // goes from 7 to 6, short of the halfway 3, so the walker plays nothing either.
  draws = {0};
  frame();
  EXPECT_TRUE(f.calls_to(kAnim).empty());
  EXPECT_EQ(state(), 0);
}

TEST_F(DronfeldWalker, HandBackReachesTheDirectorsNextFrame) {
  // The ported walker releases the ported director, which shows a waiting
  // display through the ported panel routine and loads a new wait.
  constexpr u32 kTable = 0x803E7A68;
  // Fills eight rows of five halfwords, 10 bytes a row, with values that name their own place: row
  // 4, column 3 holds 0x43.
  for (u32 r = 0; r < 8; ++r)
    for (u32 col = 0; col < 5; ++col) f.set_u16(kTable + 10 * r + 2 * col, u16(0x10 * r + col));
  for (const u32 i : {5u}) {
    f.set_u32(gobj(i) + 0x2C, rec(i));
    f.set_u32(gobj(i) + 0x28, joint(i));
    f.set_u32(rec(i) + 0x14, 0x80 + i);
  }
  f.stub(0x800115F4);
  f.set_u8(rec(5) + 0xC8, 8);
  param(0x00, 30);
  param(0x04, 20);
  param(0x08, 6);
  param(0x0C, 6);
  f.set_u8(rec(2) + 0xC4, 0);
  // The director starts with no request and no wait left, so what its frame does below follows
  // from the byte the walker has just set.
  f.set_u16(rec(2) + 0xC8, 0);
  set_walk({0, 1.0f, 0, 2, 0});
  ended = 1;
  frame();
  EXPECT_EQ(byte(rec(2) + 0xC7), 1);
  // The draws are used in this order. The second is one less than its column, so 2 leads to column
  // 3. The last is added to the shortest wait: 20 + 7 = 27.
  draws = {4, 2, 7};  // row 4, column 3, the wait
  f.cpu().regs.gpr[3] = gobj(2);
  f.call(0x802171D4);
  EXPECT_EQ(byte(rec(5) + 0xC7), 4);
  EXPECT_EQ(byte(rec(5) + 0xC9), 3);
  EXPECT_EQ(byte(rec(5) + 0xC5), 0x43);
  EXPECT_EQ(rt::read16(f.cpu(), rec(2) + 0xC8), 27u);
  EXPECT_TRUE(draws.empty());
}

TEST_F(DronfeldWalker, HazardTimeThenLeaving) {
  struct Case {
    i32 counter;
    i32 state_after, counter_after;
  };
  // Unlike the entry and the walk, this time ends while a frame is still left: 3 drops to 2 and
  // stays, but 2 moves on to state 4 with the counter set to 0. Counters already at or below zero
  // move on too.
  for (const Case& c : {Case{9, 3, 8}, Case{3, 3, 2}, Case{2, 4, 0}, Case{0, 4, 0}, Case{-5, 4, 0}}) {
    f.clear_calls();
    set_walk({0, 1.0f, 0x80650000, 3, c.counter});
    frame();
    EXPECT_EQ(state(), c.state_after) << c.counter;
    EXPECT_EQ(counter(), c.counter_after);
    // While the hazard time runs the walker does nothing but update its collision, also in the
    // frame that switches to state 4.
    EXPECT_EQ(targets(), (std::vector<u32>{kUpdateColl}));
  }
  f.clear_calls();
  set_walk({0, 1.0f, 0x80650000, 4, 0});
  frame();
  EXPECT_EQ(targets(), (std::vector<u32>{kNoAnims, kHide, kUpdateColl}));
  EXPECT_EQ(args_of(kNoAnims, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  EXPECT_EQ(word(kRec + 0xCC), 0u);  // forgotten, not released
  EXPECT_EQ(state(), -1);
}

TEST_F(DronfeldWalker, OtherStatesOnlyUpdateTheCollision) {
  // Numbers on both sides of the known states. The counter, the state and the joint must stay as
  // they are.
  for (const i32 s : {-1, 5, 0x7FFFFFFF, -2}) {
    f.clear_calls();
    set_walk({0, 1.0f, 0, s, 4});
    set_translation(1.0f, 2.0f, 3.0f);
    frame();
    EXPECT_EQ(targets(), (std::vector<u32>{kUpdateColl})) << s;
    EXPECT_EQ(state(), s);
    EXPECT_EQ(counter(), 4);
    EXPECT_EQ(single(kJoint + 0x38), 1.0f);
  }
}

TEST_F(DronfeldWalker, RestartFromTheHazardTimeHidesTheWalkerFirst) {
  struct Case {
    u32 handle;
    bool released;
  };
  for (const Case& c : {Case{0, true}, Case{0x80650000, false}}) {
    f.clear_calls();
    set_walk({1, -1.0f, c.handle, 3, 5});
    // One draw is enough: 1 turns the walker from left to right, and half of 7 leaves 3 - 1 = 2
    // frames, so no number of steps is asked for yet.
    draws = {1};
    frame();
    // Hiding has to come before anything of the new walk, whose first entry frame runs in this
    // same call.
    EXPECT_EQ(targets().front(), kHide);
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
    EXPECT_EQ(args_of(kRelease, 3), c.released ? std::vector<u32>{0} : std::vector<u32>{});
    EXPECT_EQ(word(kRec + 0xCC), c.handle);
    EXPECT_EQ(state(), 0);  // and the new entry ran in this call
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(single(kRec + 0xC8), 1.0f);
  }
  // From other states no hiding.
  for (const i32 s : {-1, 0, 1, 2, 4}) {
    f.clear_calls();
    set_walk({1, 1.0f, 0, s, 5});
    // A draw of 0 takes the full entry time, so the entry cannot run out here and ask for a second
    // draw.
    draws = {0};
    frame();
    EXPECT_TRUE(f.calls_to(kHide).empty()) << s;
    EXPECT_TRUE(f.calls_to(kRelease).empty());
  }
}

// NaN compares unequal to everything, so a test for direction 1 fails and the other branch runs:
// the walker plays animation 2 halfway and the director plays 0 at the end.
TEST_F(DronfeldWalker, ANaNDirectionTakesTheLeftBranches) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  set_walk({0, nan, 0, 0, 3});
  frame();
  EXPECT_EQ(anims(), (std::vector<u32>{2}));
  f.clear_calls();
  set_walk({0, nan, 0, 2, 0});
  ended = 1;
  frame();
  std::vector<u32> director_anims;
  for (const auto& a : f.calls_to(kAnim))
    if (a.arg(3) == gobj(2)) director_anims.push_back(a.arg(5));
  EXPECT_EQ(director_anims, (std::vector<u32>{0}));
}

TEST_F(DronfeldWalker, JointAssertsOnItsTranslation) {
  struct Case {
    i32 state, counter;
    u32 line, condition;
  };
  // Writing at the start; reading in a step and at the final animation's end.
  for (const Case& c : {Case{-1, 0, 916, 0x804D4928}, Case{1, 4, 979, 0x804D4928}, Case{2, 0, 979, 0x804D4928}}) {
    f.clear_calls();
    f.set_u32(kWalker + 0x28, 0);
    set_walk({u8(c.state == -1 ? 1 : 0), 1.0f, 0, c.state, c.counter});
    draws = {1};
    ended = 1;
    // The stub's exception passes through the process, so the single recorded assert is the one
    // that stopped it.
    EXPECT_THROW(frame(), Stop) << c.line;
    const auto a = f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u) << c.line;
    EXPECT_EQ((std::vector<u32>{a[0].arg(3), a[0].arg(4), a[0].arg(5)}),
              (std::vector<u32>{0x804D4920, c.line, c.condition}));
  }
}

}  // namespace
}  // namespace stage_dronfeld_walker_test
}  // namespace korv::game::stage_dronfeld_walker_test
