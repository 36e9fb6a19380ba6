// Edge cases of the triangular arrangement: the exchanges of the two orders
// and their frame temporaries, the signed keys and the bound 2 (n / 3), the
// conversion scratch, the fused row position, bounds that start beyond the
// slots, and the placement's joint checks and dirty marking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ty_display_scene_fixture.h"

namespace korv::game::ty_display_scene_fixture::triangle_edges {
namespace {

constexpr u32 kSlots = kLayout + 0x14;
constexpr u32 kPositions = kLayout + 0x97C;
constexpr u32 kFrameSize = 160;
constexpr u32 kSentinel = 0xA5A5A5A5;

struct AssertStop {
  u32 file, line, text;
};

struct TyDisplayTriangleEdges : ::testing::Test, DisplayFixture {
  std::vector<i32> keys;
  u32 frame = 0;  // r1 inside the arrangement, as its callees see it

  TyDisplayTriangleEdges() : DisplayFixture(kTriangleLayout) {
    set_f32(0x804DDF74, 0.5f);   // O
    set_f32(0x804DDF90, 100.f);  // Lo
    set_f32(0x804DDF94, -100.f);  // Hi
    set_f32(0x804DDF98, 2.f);    // D
    set_f32(0x804DDFC0, 3.f);    // Dr
    set_f32(0x804DDFC4, 1.f);    // H
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kChooseTrophies, [this](rt::Cpu& c) {
      frame = c.regs.gpr[1];
      for (u32 k = 0; k < keys.size(); ++k) {
        rt::write32(c, kSlots + 8 * k, 10 + k);
        rt::write32(c, kSlots + 8 * k + 4, u32(keys[k]));
      }
    });
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    // The frame below the caller's r1 starts out as a sentinel, so that a
    // temporary written without its exchange shows.
    const u32 sp = f.cpu().regs.gpr[1];
    for (u32 a = sp - kFrameSize; a < sp; a += 4) f.set_u32(a, kSentinel);
  }
  void trophies(i32 n) { f.set_u32(kState + 0x08, u32(n)); }
  std::pair<f32, f32> position(u32 k) { return {single(kPositions + 8 * k), single(kPositions + 8 * k + 4)}; }
  std::pair<u32, u32> slot(u32 k) { return {word(kSlots + 8 * k), word(kSlots + 8 * k + 4)}; }
  std::pair<u32, u32> frame_pair(u32 off) { return {word(frame + off), word(frame + off + 4)}; }
};

TEST_F(TyDisplayTriangleEdges, TwoSlotsOrderedByDepthTakeOnlyTheFinalExchange) {
  set_f32(0x804DDFC0, -3.f);  // row 1 lies before row 0
  trophies(2);
  keys = {4, 9};
  run(kTriangleLayout, 0x80000000u);  // any non-zero argument orders
  EXPECT_EQ(position(0), std::make_pair(-0.5f, -3.f));
  EXPECT_EQ(position(1), std::make_pair(0.5f, 0.5f));
  const auto sorts = f.calls_to(kPositionSort);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[0].arg(3), kPositions);
  EXPECT_EQ(sorts[0].arg(4), 0u);
  EXPECT_EQ(sorts[0].arg(5), 0u);
  EXPECT_EQ(sorts[1].arg(4), 2u);
  EXPECT_EQ(sorts[1].arg(5), 1u);
  // Final exchange only: mid = 0 takes no pivot exchange, last = e no loop one.
  EXPECT_EQ(frame_pair(0x38), std::make_pair(std::bit_cast<u32>(0.5f), std::bit_cast<u32>(0.5f)));
  EXPECT_EQ(frame_pair(0x4C), std::make_pair(kSentinel, kSentinel));
  EXPECT_EQ(frame_pair(0x44), std::make_pair(kSentinel, kSentinel));
  // 2 (2 / 3) = 0: the slot list keeps its order.
  EXPECT_TRUE(f.calls_to(kSlotSort).empty());
  EXPECT_EQ(slot(0), std::make_pair(10u, 4u));
  // Slot 1's row was converted last: row 1.
  EXPECT_EQ(frame_pair(0x78), std::make_pair(0x43300000u, 0x80000001u));
  // Slot k takes position k: the depth order moved the models.
  EXPECT_EQ(single(joint_at(0) + 0x40), -3.f);
  EXPECT_EQ(single(joint_at(1) + 0x40), 0.5f);
}

TEST_F(TyDisplayTriangleEdges, EqualDepthsNeverMoveBeforeThePivot) {
  // Every row lies at the depth of row 0 when the origin and the row
  // distance are both 0.
  set_f32(0x804DDF74, 0.f);
  set_f32(0x804DDFC0, 0.f);
  trophies(4);
  keys = {1, 2, 3, 4};
  run(kTriangleLayout, 1);
  // mid = 1: the pivot exchange, then no z is less, so last = 0.
  EXPECT_EQ(position(0), std::make_pair(-1.f, 0.f));
  EXPECT_EQ(position(1), std::make_pair(0.f, 0.f));
  EXPECT_EQ(position(2), std::make_pair(1.f, 0.f));
  EXPECT_EQ(frame_pair(0x4C), std::make_pair(0u, 0u));
  EXPECT_EQ(frame_pair(0x44), std::make_pair(kSentinel, kSentinel));
  EXPECT_EQ(frame_pair(0x38), std::make_pair(kSentinel, kSentinel));
  const auto sorts = f.calls_to(kPositionSort);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(i32(sorts[0].arg(5)), -1);
  EXPECT_EQ(sorts[1].arg(4), 1u);
  EXPECT_EQ(sorts[1].arg(5), 3u);
}

TEST_F(TyDisplayTriangleEdges, TheSlotListIsOrderedBySignedKeysUpToTwoThirdsOfTheCount) {
  trophies(7);
  keys = {3, 8, 5, -7, 9, 1, 2};
  run(kTriangleLayout, 0);
  // mid = 2: pivot key 5; 8 and 9 go before it, the equal 5 and the
  // negative -7 (large unsigned) do not.
  std::vector<std::pair<u32, u32>> got;
  for (u32 k = 0; k < 7; ++k) got.push_back(slot(k));
  EXPECT_EQ(got, (std::vector<std::pair<u32, u32>>{
                     {14, 9}, {11, 8}, {12, 5}, {13, u32(-7)}, {10, 3}, {15, 1}, {16, 2}}));
  const auto sorts = f.calls_to(kSlotSort);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[0].arg(3), kSlots);
  EXPECT_EQ(sorts[0].arg(4), 0u);
  EXPECT_EQ(sorts[0].arg(5), 1u);
  EXPECT_EQ(sorts[1].arg(4), 3u);
  EXPECT_EQ(sorts[1].arg(5), 4u);
  EXPECT_EQ(frame_pair(0x2C), std::make_pair(10u, 3u));  // entry 0 before the pivot exchange
  EXPECT_EQ(frame_pair(0x24), std::make_pair(10u, 3u));  // entry 2 before its exchange with 4
  EXPECT_EQ(frame_pair(0x18), std::make_pair(12u, 5u));  // the pivot before the final exchange
  EXPECT_TRUE(f.calls_to(kPositionSort).empty());
  // Rows of 1, 2, 3 and the start of row 3, D apart in both directions.
  EXPECT_EQ(position(4), std::make_pair(0.5f, 4.f));
  EXPECT_EQ(position(5), std::make_pair(2.5f, 4.f));
  EXPECT_EQ(position(6), std::make_pair(-2.5f, 6.f));
  EXPECT_EQ(single(kLayout + 0x04), -2.5f);
  EXPECT_EQ(single(kLayout + 0x0C), 2.5f);
  EXPECT_EQ(single(kLayout + 0x08), 0.5f);
  EXPECT_EQ(single(kLayout + 0x10), 6.f);
  std::vector<u32> built;
  for (const auto& c : f.calls_to(kBuildModel)) built.push_back(c.arg(3));
  EXPECT_EQ(built, (std::vector<u32>{14, 11, 12, 13, 10, 15, 16}));
}

TEST_F(TyDisplayTriangleEdges, TheColumnPositionIsOneFusedMultiplyAdd) {
  // D x 3 rounds on its own; fused with the row start -3 it is exact.
  const f32 d = 1.f + std::ldexp(1.f, -23);
  set_f32(0x804DDF74, 0.f);
  set_f32(0x804DDF98, d);
  trophies(10);
  run(kTriangleLayout, 0);
  EXPECT_EQ(std::bit_cast<u32>(position(9).first), std::bit_cast<u32>(std::fmaf(d, 3.f, -3.f)));
  EXPECT_NE(std::bit_cast<u32>(position(9).first), std::bit_cast<u32>(d * 3.f - 3.f));
  EXPECT_EQ(position(9).second, d * 3.f);
  EXPECT_EQ(frame_pair(0x78), std::make_pair(0x43300000u, 0x80000003u));
}

TEST_F(TyDisplayTriangleEdges, OneSlotLiesAtTheOriginAndMovesOnlyTheBoundsItPasses) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 o, lo, hi;
    f32 low, high;  // both axes
  };
  for (const Case& k : {Case{0.5f, 100.f, -100.f, 0.5f, 0.5f}, Case{0.5f, -100.f, 100.f, -100.f, 100.f},
                        Case{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, Case{nan, 100.f, -100.f, 100.f, -100.f}}) {
    f.clear_calls();
    made = 0;
    set_f32(0x804DDF74, k.o);
    set_f32(0x804DDF90, k.lo);
    set_f32(0x804DDF94, k.hi);
    trophies(1);
    run(kTriangleLayout, 1);
    EXPECT_EQ(single(kLayout + 0x04), k.low) << k.o << ' ' << k.lo;
    EXPECT_EQ(single(kLayout + 0x08), k.low) << k.o << ' ' << k.lo;
    EXPECT_EQ(single(kLayout + 0x0C), k.high) << k.o << ' ' << k.lo;
    EXPECT_EQ(single(kLayout + 0x10), k.high) << k.o << ' ' << k.lo;
    EXPECT_TRUE(f.calls_to(kPositionSort).empty());
    EXPECT_TRUE(f.calls_to(kSlotSort).empty());
    EXPECT_EQ(f.calls_to(kBuildModel).size(), 1u);
    // Slot 0 converts nothing.
    EXPECT_EQ(frame_pair(0x78), std::make_pair(kSentinel, kSentinel));
  }
}

TEST_F(TyDisplayTriangleEdges, TheJointFlagsDecideTheDirtyMarking) {
  struct Case {
    u32 flags;
    u32 marks;
  };
  for (const Case& k : {Case{0, 2}, Case{0x40, 0}, Case{0x00800040, 2}, Case{0x00800000, 2}, Case{0x02000000, 0},
                        Case{0x02800000, 0}}) {
    f.clear_calls();
    made = 0;
    f.stub(kBuildModel, [&k](rt::Cpu& c) {
      rt::write32(c, gobj_at(0) + 0x28, joint_at(0));
      rt::write32(c, joint_at(0) + 0x14, k.flags);
      c.regs.gpr[3] = gobj_at(0);
    });
    trophies(1);
    run(kTriangleLayout, 0);
    EXPECT_EQ(single(joint_at(0) + 0x38), 0.5f) << std::hex << k.flags;
    EXPECT_EQ(single(joint_at(0) + 0x40), 0.5f) << std::hex << k.flags;
    const auto marks = f.calls_to(kMarkDirty);
    EXPECT_EQ(marks.size(), k.marks) << std::hex << k.flags;
    for (const auto& m : marks) EXPECT_EQ(m.arg(3), joint_at(0));
  }
}

TEST_F(TyDisplayTriangleEdges, AModelWithoutARootJointStopsAtTheXStore) {
  trophies(2);
  f.set_u32(kJointTable, 0x12345678);
  f.stub(kBuildModel, [](rt::Cpu& c) {
    rt::write32(c, gobj_at(0) + 0x28, 0);
    c.regs.gpr[3] = gobj_at(0);
  });
  try {
    run(kTriangleLayout, 0);
    FAIL() << "no stop";
  } catch (const AssertStop& s) {
    EXPECT_EQ(s.file, 0x804D5AACu);
    EXPECT_EQ(s.line, 932u);
    EXPECT_EQ(s.text, 0x804D5AB4u);
  }
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr, 0x80319DECu);
  EXPECT_EQ(word(kJointTable), 0u);
  EXPECT_EQ(word(kState + 0x78), gobj_at(0));
  EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
}

TEST_F(TyDisplayTriangleEdges, ANegativeCountPlacesNothing) {
  trophies(-3);
  run(kTriangleLayout, 1);
  EXPECT_EQ(single(kLayout + 0x04), 100.f);
  EXPECT_TRUE(f.calls_to(kPositionSort).empty());
  EXPECT_TRUE(f.calls_to(kSlotSort).empty());
  EXPECT_TRUE(f.calls_to(kBuildModel).empty());
  ASSERT_EQ(f.calls_to(kChooseTrophies).size(), 1u);
  EXPECT_EQ(i32(f.calls_to(kChooseTrophies)[0].arg(3)), -3);
}

TEST_F(TyDisplayTriangleEdges, TheZStoreReadsTheTableAddressAndItsJointAgain) {
  constexpr u32 kOtherTable = 0x80602C00;
  struct Case {
    u32 other_joint;  // word 0 of the table the marking switches to
  };
  for (const Case& k : {Case{joint_at(50)}, Case{0}}) {
    f.clear_calls();
    made = 0;
    f.set_u32(kJointTableWord, kJointTable);
    f.set_u32(kOtherTable, k.other_joint);
    f.stub(kMarkDirty, [](rt::Cpu& c) { rt::write32(c, kJointTableWord, kOtherTable); });
    trophies(1);
    try {
      run(kTriangleLayout, 0);
      EXPECT_NE(k.other_joint, 0u);
      EXPECT_EQ(single(joint_at(50) + 0x40), 0.5f);
      EXPECT_EQ(single(joint_at(0) + 0x40), 0.f);
      const auto marks = f.calls_to(kMarkDirty);
      ASSERT_EQ(marks.size(), 2u);
      EXPECT_EQ(marks[0].arg(3), joint_at(0));
      EXPECT_EQ(marks[1].arg(3), joint_at(50));
    } catch (const AssertStop& s) {
      EXPECT_EQ(k.other_joint, 0u);
      EXPECT_EQ(s.file, 0x804D5AACu);
      EXPECT_EQ(s.line, 962u);
      EXPECT_EQ(s.text, 0x804D5AB4u);
      EXPECT_EQ(f.calls_to(kAssert).at(0).lr, 0x80319E68u);
      EXPECT_EQ(single(joint_at(0) + 0x38), 0.5f);
    }
  }
}

TEST_F(TyDisplayTriangleEdges, TheCountIsReadAgainForTheSlotOrderAndEachPlacement) {
  trophies(3);
  keys = {3, 8, 5, -7, 9, 1, 2};
  f.stub(kChooseTrophies, [this](rt::Cpu& c) {
    for (u32 k = 0; k < keys.size(); ++k) {
      rt::write32(c, kSlots + 8 * k, 10 + k);
      rt::write32(c, kSlots + 8 * k + 4, u32(keys[k]));
    }
    rt::write32(c, kState + 0x08, 7);
  });
  f.stub(kBuildModel, [this](rt::Cpu& c) {
    const u32 g = gobj_at(made);
    rt::write32(c, g + 0x28, joint_at(made));
    ++made;
    c.regs.gpr[3] = g;
    rt::write32(c, kState + 0x08, 2);
  });
  run(kTriangleLayout, 0);
  const auto sorts = f.calls_to(kSlotSort);
  ASSERT_EQ(sorts.size(), 2u);
  EXPECT_EQ(sorts[1].arg(5), 4u);  // 2 (7 / 3)
  EXPECT_EQ(f.calls_to(kBuildModel).size(), 2u);
}

TEST_F(TyDisplayTriangleEdges, CalleesSeeTheHeldRegistersAndTheCallerGetsItsOwnBack) {
  struct Seen {
    u32 r27, r29, r30, r31;
    f64 f31;
  };
  std::vector<Seen> at_choice, at_build;
  const auto seen = [](rt::Cpu& c) {
    return Seen{c.regs.gpr[27], c.regs.gpr[29], c.regs.gpr[30], c.regs.gpr[31], c.regs.fpr[31].ps0};
  };
  f.stub(kChooseTrophies, [&](rt::Cpu& c) {
    frame = c.regs.gpr[1];
    EXPECT_EQ(c.regs.gpr[28], kState);
    at_choice.push_back(seen(c));
  });
  f.stub(kBuildModel, [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[28], kState);
    at_build.push_back(seen(c));
    const u32 g = gobj_at(made);
    rt::write32(c, g + 0x28, joint_at(made));
    ++made;
    c.regs.gpr[3] = g;
  });
  rt::Cpu& c = f.cpu();
  const u32 entry[5] = {0x27272727, 0x28282828, 0x29292929, 0x30303030, 0x31313131};
  for (u32 i = 0; i < 5; ++i) c.regs.gpr[27 + i] = entry[i];
  c.regs.fpr[31] = {-1234.5, 6.25};
  const u32 sp = c.regs.gpr[1];
  trophies(3);
  run(kTriangleLayout, 5);
  // The pass ends with row 2 begun at xs = -1.5; the depth order's pivot
  // ends at 1.
  ASSERT_EQ(at_choice.size(), 1u);
  EXPECT_EQ(at_choice[0].r27, kLayout);
  EXPECT_EQ(at_choice[0].r29, 5u);
  EXPECT_EQ(at_choice[0].r30, 2u);
  EXPECT_EQ(at_choice[0].r31, 1u);
  EXPECT_EQ(at_choice[0].f31, -1.5);
  ASSERT_EQ(at_build.size(), 3u);
  EXPECT_EQ(at_build[0].r27, kLayout);
  EXPECT_EQ(at_build[0].f31, -1.5);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(at_build[k].r29, k);
    EXPECT_EQ(at_build[k].r30, 4 * k);
    EXPECT_EQ(at_build[k].r31, kLayout + 8 * k);
  }
  EXPECT_EQ(at_build[1].r27, joint_at(0));
  EXPECT_EQ(at_build[1].f31, 0.5);  // slot 0's z, the last coordinate read
  EXPECT_EQ(at_build[2].r27, joint_at(1));
  EXPECT_EQ(at_build[2].f31, 3.0);
  // The saved block and the restored registers.
  EXPECT_EQ(frame, sp - kFrameSize);
  EXPECT_EQ(word(frame), sp);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(word(frame + 0x84 + 4 * i), entry[i]) << i;
  EXPECT_EQ(rt::read64(c, frame + 0x98), std::bit_cast<u64>(-1234.5));
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(c.regs.gpr[27 + i], entry[i]) << i;
  EXPECT_EQ(c.regs.fpr[31].ps0, -1234.5);
  EXPECT_EQ(c.regs.gpr[1], sp);
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::triangle_edges
