// A tivvery block's frame on the port fixture: the early returns (empty,
// removal asked, detonating, riding and resting), the fall with its clamp,
// the catch-up that makes a rider, the strict landing test, the touched
// block's break, the riders carried in the air and landed with their block,
// and the two joints' positions through the stage factor, from the three
// joint-update sites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_tivvery_block_step_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// Drives one block's frame step in column 4 and compares state, flag byte, speed, height and joint
// positions with values computed in single precision. The constructor gives five rows their homes,
// models, items and joints; a test then fills in the changing fields with set_block, calls step,
// and reads the same records back. Rows count upward, so a block's support is the row below it and
// its riders are the rows above. Records persist between cases of a table, so each case writes its
// blocks again before stepping.
constexpr u32 kModelBase = 0x80780000, kStepFrame = 0x78, kColumn = 4;

// Adds a fully linked column to the shared fixture. In a block record, +4 is the speed, +8 the
// height, +0x0C the model whose +0x28 holds the model joint, +0x10 the item and +0x14 the stage
// joint.
struct TivveryBlockStep : TivveryFixture {
  f64 max_speed = 5.0, acceleration = 0.75;

  TivveryBlockStep() {
    f.stub(kBreak);
    factor = 3.0;
    for (u32 row = 0; row < 5; ++row) {
      put(home(row, kColumn), 7.25 + row);
      put(home(row, kColumn) + 4, 10.1 * row + 2.3);
      // The third home coordinate is a marker: expect_joints wants z to be 0, so a step that
      // copied this value would fail.
      put(home(row, kColumn) + 8, 999.0);
      const u32 b = block(row, kColumn), model = kModelBase + 0x100 * row;
      f.set_u32(b + 0x0C, model);
      f.set_u32(model + 0x28, joint(10 + row));
      f.set_u32(b + 0x10, kItems + 0x100 * row);
      f.set_u32(b + 0x14, joint(20 + row));
    }
    put(kParams + 0x2C, max_speed);
    put(kParams + 0x30, acceleration);
  }
  // Homes are read back from memory because 10.1 * row + 2.3 is rounded when stored as a single;
  // recomputing it as a double would not compare equal.
  f64 home_x(u32 row) { return single(home(row, kColumn)); }
  f64 home_y(u32 row) { return single(home(row, kColumn) + 4); }
  // Writes only the fields that change from frame to frame; the model, item and joint pointers
  // from the constructor stay as they are.
  void set_block(u32 row, u32 s, u8 byte1, f64 speed, f64 y) {
    set_state(row, kColumn, s);
    set_flags(row, kColumn, byte1);
    put(block(row, kColumn) + 4, speed);
    put(block(row, kColumn) + 8, y);
  }
  f64 speed(u32 row) { return single(block(row, kColumn) + 4); }
  f64 height(u32 row) { return single(block(row, kColumn) + 8); }
  // Clears the call log first, so the expectations after a step see that step's calls alone.
  void step(u32 row) {
    f.clear_calls();
    call(kStep, {kGObj, kColumn, row});
  }
  // The model joint at (x, y, 0), the stage joint at them over the factor.
  void expect_joints(u32 row, f64 x, f64 y, f64 stage_factor) {
    SCOPED_TRACE(fmt::format("joints of row {}", row));
    EXPECT_EQ(word(joint(10 + row) + 0x38), bits_of(x));
    EXPECT_EQ(word(joint(10 + row) + 0x3C), bits_of(y));
    EXPECT_EQ(word(joint(10 + row) + 0x40), 0u);
    // The inverse is rounded to single first and then multiplied. Dividing x by the factor
    // directly can differ in the last bit, which the bit comparison would catch.
    const f64 inv = ppc::fdivs(1.0, stage_factor);
    EXPECT_EQ(word(joint(20 + row) + 0x38), bits_of(ppc::fmuls(x, inv)));
    EXPECT_EQ(word(joint(20 + row) + 0x3C), bits_of(ppc::fmuls(y, inv)));
    EXPECT_EQ(word(joint(20 + row) + 0x40), 0u);
  }
  // Relies on the x words still being zero from the start, so it holds only for rows that no
  // earlier step in the same test has moved.
  bool joints_untouched(u32 row) { return word(joint(10 + row) + 0x38) == 0 && word(joint(20 + row) + 0x38) == 0; }
};

// The riding and resting cases also carry 0x08, the touched bit, and still expect no calls: a
// touch breaks a block only while it falls.
TEST_F(TivveryBlockStep, BlocksThatDoNotMoveByThemselvesAreLeftAlone) {
  struct Case {
    std::string what;
    u32 s;
    u8 byte1;
  } cases[] = {{"empty", 0, 0x00},       {"empty with flags", 0, 0xFE}, {"removal asked", 1, 0x10},
               {"removal asked, detonating", 1, 0x30}, {"riding", 2, 0x08}, {"resting", 3, 0x0C}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_block(2, k.s, k.byte1, 1.5, 40.0);
    step(2);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(flags(2, kColumn), k.byte1);
    EXPECT_EQ(speed(2), 1.5);
    EXPECT_EQ(height(2), 40.0);
    EXPECT_TRUE(joints_untouched(2));
  }
}

TEST_F(TivveryBlockStep, ADetonatingBlockWaitsForItsItemFrozen) {
  // The value 0x100 has a zero low byte, so the answer must be tested as a whole word. A nonzero
  // answer adds 0x10 to the flags, 0x60 becoming 0x70, and the block moves no further in that
  // frame.
  for (const u32 done : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(done);
    f.stub(grMaterial_801C8E48, [done](rt::Cpu& c) { c.regs.gpr[3] = done; });
    set_block(1, 1, 0x60, 1.5, 40.0);
    step(1);
    EXPECT_EQ(targets(), (std::vector<u32>{grMaterial_801C8E48}));
    EXPECT_EQ(args_of(grMaterial_801C8E48, 3), (std::vector<u32>{kItems + 0x100}));
    EXPECT_EQ(flags(1, kColumn), done != 0 ? 0x70 : 0x60);
    EXPECT_EQ(height(1), 40.0);
    EXPECT_TRUE(joints_untouched(1));
  }
}

TEST_F(TivveryBlockStep, AFallingBlockSpeedsUpToItsLimitAndFalls) {
  struct Case {
    std::string what;
    f64 speed, y;
    f64 speed_after;
  } cases[] = {
      {"accelerating", 1.1, 60.0, ppc::fadds(f32(1.1), 0.75)},
      {"onto the limit", 4.25, 60.0, 5.0},
      {"past the limit: clamped", 4.9, 60.0, 5.0},
      {"far past it", 1e30, 60.0, 5.0},
      {"from rest", 0.0, 33.3, 0.75},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_block(0, 1, 0x00, k.speed, k.y);
    step(0);
    EXPECT_EQ(speed(0), k.speed_after);
    const f64 y = ppc::fsubs(f32(k.y), k.speed_after);
    EXPECT_EQ(word(block(0, kColumn) + 8), bits_of(y));
    EXPECT_EQ(state(0, kColumn), 1u);
    expect_joints(0, home_x(0), y, 3.0);
    EXPECT_TRUE(f.calls_to(kBreak).empty());
  }
}

// Each start lies 0.75 above the wanted height, because a block at speed 0 falls 0.75 in its first
// step. Ending at 2.05, below the home of 2.3, it takes state 3, gains flag 0x04 and is set back
// to 2.3; ending exactly at 2.3 it keeps falling.
TEST_F(TivveryBlockStep, ABlockLandsOnlyBelowItsHomeHeight) {
  const f64 h0 = home_y(0);
  struct Case {
    std::string what;
    f64 y;  // after the fall of 0.75
    bool lands;
  } cases[] = {{"above", ppc::fadds(h0, 0.5), false}, {"exactly at home", h0, false}, {"below", ppc::fsubs(h0, 0.25), true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_block(0, 1, 0x80, 0.0, ppc::fadds(k.y, 0.75));
    // Guards the table itself: if adding and removing 0.75 did not round back to the same single,
    // the exact case would test a different height.
    ASSERT_EQ(ppc::fsubs(ppc::fadds(k.y, 0.75), 0.75), k.y);
    step(0);
    EXPECT_EQ(state(0, kColumn), k.lands ? 3u : 1u);
    EXPECT_EQ(flags(0, kColumn), k.lands ? 0x84 : 0x80);
    EXPECT_EQ(height(0), k.lands ? h0 : k.y);
    expect_joints(0, home_x(0), k.lands ? h0 : k.y, 3.0);
  }
}

TEST_F(TivveryBlockStep, AFallingBlockCatchingUpWithAMovingOneRidesOnIt) {
  // Home heights whose spacing and sums are exact, so that "exactly the
  // spacing" is exact.
  put(home(1, kColumn) + 4, 12.5);
  put(home(2, kColumn) + 4, 22.75);
  // The gap is 22.75 - 12.5 = 10.25. Above a block at 30, a fall to 39.75 is too close, so the
  // block becomes a rider and is lifted to 40.25. A fall to 40.25 itself leaves it in state 1.
  const f64 gap = ppc::fsubs(home_y(2), home_y(1));
  struct Case {
    std::string what;
    u32 below_state;
    f64 below_y, y;  // y after the fall
    bool rides;
  } cases[] = {
      {"closer than the home spacing", 1, 30.0, ppc::fadds(30.0, ppc::fsubs(gap, 0.5)), true},
      {"on a rider", 2, 30.0, ppc::fadds(30.0, ppc::fsubs(gap, 0.5)), true},
      {"exactly the spacing", 1, 30.0, ppc::fadds(30.0, gap), false},
      {"farther", 1, 30.0, ppc::fadds(30.0, ppc::fadds(gap, 2.0)), false},
      {"a resting block below", 3, 30.0, ppc::fadds(30.0, ppc::fsubs(gap, 0.5)), false},
      {"an empty cell below", 0, 30.0, ppc::fadds(30.0, ppc::fsubs(gap, 0.5)), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_block(1, k.below_state, 0x00, 0.0, k.below_y);
    set_block(2, 1, 0x00, 0.0, ppc::fadds(k.y, 0.75));
    step(2);
    const f64 fallen = ppc::fsubs(ppc::fadds(k.y, 0.75), 0.75);
    EXPECT_EQ(state(2, kColumn), k.rides ? 2u : 1u);
    const f64 y = k.rides ? ppc::fadds(gap, k.below_y) : fallen;
    EXPECT_EQ(word(block(2, kColumn) + 8), bits_of(y));
    EXPECT_EQ(flags(2, kColumn), 0x00);
    expect_joints(2, home_x(2), y, 3.0);
    EXPECT_EQ(height(1), k.below_y);
  }
}

// The touch bit 0x08 is consumed, and the speed drops to 0 without the frame's acceleration, so
// the height stays at 50. The landing test still runs afterwards: from height 1 the block moves up
// to its home and gains 0x04, leaving 0x06.
TEST_F(TivveryBlockStep, ATouchedFallingBlockStopsBreaksAndStillLands) {
  struct Case {
    std::string what;
    f64 y;
    bool lands;
  } cases[] = {{"in the air", 50.0, false}, {"already below home", 1.0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_block(0, 1, 0x0A, 3.5, k.y);  // touched, removed bit waiting
    const u32 sp = r1();
    step(0);
    EXPECT_EQ(speed(0), 0.0);
    EXPECT_EQ(flags(0, kColumn), k.lands ? 0x06 : 0x02);
    EXPECT_EQ(height(0), k.lands ? home_y(0) : k.y);
    const auto brk = f.calls_to(kBreak);
    ASSERT_EQ(brk.size(), 1u);
    EXPECT_EQ(brk[0].arg(3), kGround);
    EXPECT_EQ(brk[0].arg(4), kColumn);
    EXPECT_EQ(brk[0].arg(5), 0u);
    EXPECT_EQ(brk[0].arg(6), 0u);
    // The break has to come before the joint updates, so it must be the first call of the frame.
    EXPECT_EQ(targets().front(), kBreak);
    expect_joints(0, home_x(0), k.lands ? home_y(0) : k.y, 3.0);
    // Reads a word left in the step's own stack frame, kStepFrame bytes below the caller's stack
    // pointer: the home x times the rounded inverse of 3.
    EXPECT_EQ(word(sp - kStepFrame + 0x34), bits_of(ppc::fmuls(home_x(0), ppc::fdivs(1.0, 3.0))));
  }
}

TEST_F(TivveryBlockStep, RidersAreCarriedAtTheirHomeSpacingWhileTheBlockFalls) {
  set_block(1, 1, 0x00, 1.0, 40.0);
  // The riders' speed of 9 and height of 1000 are decoys. Their heights must come from the block
  // below plus the home spacing, and their speed must stay unused.
  set_block(2, 2, 0x00, 9.0, 1000.0);
  set_block(3, 2, 0x00, 9.0, 1000.0);
  set_block(4, 1, 0x00, 9.0, 1000.0);  // not a rider: the chain ends below it
  // One factor for each update in call order. The riders must take the two 2.5 values and the
  // block the 3.0, which shows that the block is updated last.
  factors = {2.5, 2.5, 3.0};
  step(1);
  // The block falls 1.75 to 38.25. Row 2 then sits about 10.1 above it, near 48.35, and row 3 the
  // same distance above row 2, near 58.45.
  const f64 y1 = ppc::fsubs(40.0, ppc::fadds(1.0, 0.75));
  EXPECT_EQ(word(block(1, kColumn) + 8), bits_of(y1));
  const f64 y2 = ppc::fadds(ppc::fsubs(home_y(2), home_y(1)), y1);
  const f64 y3 = ppc::fadds(ppc::fsubs(home_y(3), home_y(2)), y2);
  EXPECT_EQ(word(block(2, kColumn) + 8), bits_of(y2));
  EXPECT_EQ(word(block(3, kColumn) + 8), bits_of(y3));
  EXPECT_EQ(height(4), 1000.0);
  EXPECT_EQ(state(2, kColumn), 2u);
  EXPECT_EQ(state(3, kColumn), 2u);
  EXPECT_EQ(speed(2), 9.0);
  expect_joints(2, home_x(2), y2, 2.5);
  expect_joints(3, home_x(3), y3, 2.5);
  expect_joints(1, home_x(1), y1, 3.0);
  EXPECT_TRUE(joints_untouched(4));
  // The riders' updates from the in-air site, the block's from its own.
  EXPECT_EQ(sites_used(kStep, Ground_801C0498), (std::vector<int>{1, 1, 2}));
}

TEST_F(TivveryBlockStep, RidersLandWithTheirBlockAtTheirOwnHomeHeights) {
  // Speed 0.25 grows to 1.0, which takes the block from 0.5 above its home to 0.5 below it, so it
  // lands in this step.
  set_block(0, 1, 0x80, 0.25, ppc::fadds(home_y(0), 0.5));
  set_block(1, 2, 0x01, 9.0, 1000.0);
  set_block(2, 2, 0x00, 9.0, 1000.0);
  // A resting block ends the chain of riders, so row 3 keeps its odd height of 1000 and its
  // joints.
  set_block(3, 3, 0x00, 9.0, 1000.0);
  step(0);
  for (const u32 row : {0u, 1u, 2u}) {
    EXPECT_EQ(state(row, kColumn), 3u) << row;
    EXPECT_EQ(height(row), home_y(row)) << row;
    expect_joints(row, home_x(row), home_y(row), 3.0);
  }
  EXPECT_EQ(flags(0, kColumn), 0x84);
  EXPECT_EQ(flags(1, kColumn), 0x05);
  EXPECT_EQ(flags(2, kColumn), 0x04);
  EXPECT_EQ(height(3), 1000.0);
  EXPECT_EQ(flags(3, kColumn), 0x00);
  EXPECT_TRUE(joints_untouched(3));
  // Riders first, then the block itself.
  EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub, 3),
            (std::vector<u32>{joint(11), joint(21), joint(12), joint(22), joint(10), joint(20)}));
  EXPECT_EQ(sites_used(kStep, Ground_801C0498), (std::vector<int>{0, 0, 2}));
}

// State 5 gets no acceleration, fall or landing, yet the joints are still written from the home x
// and the stored height.
TEST_F(TivveryBlockStep, AStateAboveThreeOnlyMovesItsJoints) {
  set_block(3, 5, 0x00, 2.0, 77.5);
  step(3);
  EXPECT_EQ(speed(3), 2.0);
  EXPECT_EQ(height(3), 77.5);
  EXPECT_EQ(state(3, kColumn), 5u);
  expect_joints(3, home_x(3), 77.5, 3.0);
}

// In these cases 0x40 alone suppresses the dirty call, 0x00800000 beside it brings the call back,
// and 0x02000000 suppresses it without 0x40. Both joints carry the same flags, so they are called
// together or not at all.
TEST_F(TivveryBlockStep, TheJointsFollowTheDirtyRule) {
  struct Case {
    u32 flags;
    bool dirty;
  } cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x02800000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#010x}", k.flags));
    f.set_u32(joint(12) + 0x14, k.flags);
    f.set_u32(joint(22) + 0x14, k.flags);
    set_block(2, 1, 0x00, 0.0, 500.0);
    // An empty cell below keeps block 2 from becoming a rider, so its own pair of joints is the
    // only one updated.
    set_block(1, 0, 0x00, 0.0, 0.0);
    step(2);
    EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub, 3), (k.dirty ? std::vector<u32>{joint(12), joint(22)} : std::vector<u32>{}));
  }
}

TEST_F(TivveryBlockStep, AMissingModelJointStopsAtLine916) {
  set_block(2, 1, 0x00, 0.0, 500.0);
  f.set_u32(kModelBase + 0x200 + 0x28, 0);
  // The log is cleared by hand because this test calls the routine directly instead of through
  // step(), and at(0) must be this call's assert.
  f.clear_calls();
  EXPECT_EQ(call_stopped(kStep, {kGObj, kColumn, 2}), 916u);
  EXPECT_EQ(f.calls_to(__assert).at(0).arg(3), kJointFile);
  EXPECT_EQ(f.calls_to(__assert).at(0).arg(5), kNullJoint);
}

}  // namespace
}  // namespace korv::game::stage_tivvery_block_step_test
