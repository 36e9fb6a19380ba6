// Loading a stage's collision block: the three allocations and their
// assertions, the joints chained in index order, the five line ranges, the
// scaled vertices and the stage box, the islands and the cleared marks; the
// pruning of empty lines from the stage data.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpPruneEmptyLines = 0x8004D184, mpLibLoad = 0x8004D288;
constexpr u32 TUL_MemAlloc = 0x8037F1E4, grDynamicAttr_801CA0B4 = 0x801CA0B4, Ground_801C0498 = 0x801C0498,
              mpIsland_8005A6F8 = 0x8005A6F8, mpIsland_8005A728 = 0x8005A728, mpUncheckBounding = 0x80058AA0;
// The stage box is four floats in the order top, bottom, left, right.
constexpr u32 kStageId = 0x8049E750, kBox = 0x80458868;
constexpr u32 kNewVtx = 0x80900000, kNewLines = 0x80910000, kNewJoints = 0x80920000;
// Neither 1 nor a power of two, so an unscaled or twice scaled coordinate differs from the
// expected one unless it is zero.
constexpr f32 kScale = 1.5f;

f32 fl(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// A block of four vertices, six lines (ranges: floor 0..1, ceiling none,
// right wall 2, left wall a negative count, mixed 3..4; line 5 in none) and
// two joints.
class LoadFixture : public StageFixture {
 public:
  // Handed out in the order in which the loader asks: vertices, lines, joints. A test makes one
  // allocation fail by setting its entry to 0.
  std::vector<u32> allocations{kNewVtx, kNewLines, kNewJoints};
  LoadFixture() {
    // Header counts: vertices at +0x04, lines at +0x0C and joints at +0x28.
    set_u32(addr::kHeader + 0x04, 4);
    set_u32(addr::kHeader + 0x0C, 6);
    set_u32(addr::kHeader + 0x28, 2);
    // Pairs of first line and count, stored from +0x10 in steps of 4. The count is signed: -1 must
    // fill nothing, like 0, instead of being taken as 65535.
    const i16 ranges[5][2] = {{0, 2}, {2, 0}, {2, 1}, {3, -1}, {3, 2}};
    for (u32 r = 0; r < 5; ++r) {
      set_u16(addr::kHeader + 0x10 + 4 * r, u16(ranges[r][0]));
      set_u16(addr::kHeader + 0x12 + 4 * r, u16(ranges[r][1]));
    }
    // Each side of the stage box comes from a different vertex. Scaled by 1.5, the top is 20 * 1.5
    // = 30, the bottom -10.5, the left -15 and the right 15.
    const f32 vs[4][2] = {{-10, 0}, {10, 0.5f}, {3, 20}, {-4, -7}};
    for (u32 v = 0; v < 4; ++v) {
      set_f32(addr::kVtxDescs + 8 * v, vs[v][0]);
      set_f32(addr::kVtxDescs + 8 * v + 4, vs[v][1]);
    }
    for (u32 i = 0; i < 6; ++i) {
      const u32 d = line_desc(i);
      set_u16(d + 0, u16(i % 4));
      set_u16(d + 2, u16((i + 1) % 4));
      set_u16(d + 12, u16(0x8000 | (1u << (i % 4))));
    }
    for (u32 j = 0; j < 2; ++j) {
      const u32 jd = addr::kJointDescs + 40 * j;
      for (u32 k = 0; k < 4; ++k) set_f32(jd + 0x14 + 4 * k, f32(j * 10 + k) + 0.25f);
      // Bits already present in the fresh memory at +14. The loader sets 0x80 there and must leave
      // the others alone, so 0x15 becomes 0x95.
      set_u8(kNewJoints + 52 * j + 14, 0x15);
    }
    // Marks the line array, so that entries outside the five ranges can be recognized as
    // untouched.
    for (u32 a = kNewLines; a < kNewLines + 6 * 8; a += 4) set_u32(a, 0xEEEEEEEE);
    set_u32(kStageId, 3);
    // Start values of the box: top and right begin at -1000, bottom and left at 1000, so the first
    // ordinary vertex replaces all four.
    set_f32(0x804D8018, -1000.0f);
    set_f32(0x804D801C, 1000.0f);
    // Stands in for the allocator: it returns the next prepared address in r3, or 0 when the list
    // is used up.
    stub(TUL_MemAlloc, [this](rt::Cpu& c) {
      c.regs.gpr[3] = allocations.empty() ? 0 : allocations.front();
      if (!allocations.empty()) allocations.erase(allocations.begin());
    });
    stub(grDynamicAttr_801CA0B4);
    // The scale is returned in f1, and both halves of the register are filled with it.
    stub(Ground_801C0498, [](rt::Cpu& c) { c.regs.fpr[1] = {kScale, kScale}; });
    stub(mpIsland_8005A6F8);
    stub(mpIsland_8005A728);
    stub(mpUncheckBounding);
  }
  // Passes the block's address in r3; 0 selects the built-in block.
  mem::WriteLog load(u32 header) {
    cpu().regs.gpr[3] = header;
    return call(mpLibLoad);
  }
};

TEST(CollisionLoad, CallsInOrderWithTheirReturnAddresses) {
  LoadFixture f;
  f.load(addr::kHeader);
  struct Expect {
    u32 target, lr;
  };
  // The scale is fetched after the arrays exist and before any coordinates are multiplied, and the
  // island and bounding calls come last.
  const Expect order[] = {{TUL_MemAlloc, 0x8004D2C0},     {TUL_MemAlloc, 0x8004D2E8},
                          {TUL_MemAlloc, 0x8004D310},     {grDynamicAttr_801CA0B4, 0x8004D334},
                          {Ground_801C0498, 0x8004D34C},  {mpIsland_8005A728, 0x8004DB54},
                          {mpUncheckBounding, 0x8004DB60}};
  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), std::size(order));
  for (u32 k = 0; k < std::size(order); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(calls[k].target, order[k].target);
    EXPECT_EQ(calls[k].lr, order[k].lr);
    EXPECT_EQ(calls[k].sp, testing::kStackTop - 56);
  }
  // The sizes are fixed and do not follow the block's counts: 0xC000 is 2048 vertices of 24 bytes,
  // 0x3000 is 1536 lines of 8 and 0x3400 is 256 joints of 52.
  EXPECT_EQ(calls[0].arg(3), 0xC000u);
  EXPECT_EQ(calls[1].arg(3), 0x3000u);
  EXPECT_EQ(calls[2].arg(3), 0x3400u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 56), testing::kStackTop);
}

TEST(CollisionLoad, FillsTheArraysAndPublishesThem) {
  LoadFixture f;
  f.load(addr::kHeader);
  rt::Cpu& c = f.cpu();
  EXPECT_EQ(rt::read32(c, addr::groundCollVtx), kNewVtx);
  EXPECT_EQ(rt::read32(c, addr::groundCollLine), kNewLines);
  EXPECT_EQ(rt::read32(c, addr::groundCollJoint), kNewJoints);
  EXPECT_EQ(rt::read32(c, addr::header), addr::kHeader);
  // Joints, in a list of index order.
  EXPECT_EQ(rt::read32(c, addr::jointListStart), kNewJoints);
  EXPECT_EQ(rt::read32(c, addr::jointListEnd), kNewJoints + 52);
  for (u32 j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    const u32 at = kNewJoints + 52 * j;
    // The list link comes first in the joint; the last one ends with 0.
    EXPECT_EQ(rt::read32(c, at + 0), j == 0 ? kNewJoints + 52 : 0u);
    EXPECT_EQ(rt::read32(c, at + 4), addr::kJointDescs + 40 * j);
    EXPECT_EQ(rt::read32(c, at + 8), 0x10000u);
    EXPECT_EQ(rt::read8(c, at + 14), 0x95u);
    // Four floats from +0x14 of the 40-byte descriptor, scaled. The first of joint 1 is 1.5 *
    // 10.25 = 15.375.
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(fl(c, at + 16 + 4 * k), kScale * (f32(j * 10 + k) + 0.25f));
    // The rest of the joint is cleared, including the scene joint at +32.
    for (u32 k = 32; k < 52; k += 4) EXPECT_EQ(rt::read32(c, at + k), 0u);
  }
  // Lines of the ranges: the file's flags halfword plus enabled.
  const u32 filled[] = {0, 1, 2, 3, 4};
  for (const u32 i : filled) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rt::read32(c, kNewLines + 8 * i), f.line_desc(i));
    EXPECT_EQ(rt::read32(c, kNewLines + 8 * i + 4), 0x10000u + (0x8000 | (1u << (i % 4))));
  }
  EXPECT_EQ(rt::read32(c, kNewLines + 8 * 5), 0xEEEEEEEEu);
  EXPECT_EQ(rt::read32(c, kNewLines + 8 * 5 + 4), 0xEEEEEEEEu);
  // Vertices: file, scaled, scaled.
  const f32 vs[4][2] = {{-10, 0}, {10, 0.5f}, {3, 20}, {-4, -7}};
  for (u32 v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    const u32 at = kNewVtx + 24 * v;
    // The file coordinates are kept unscaled at +0, while +8 and +16 both start as the scaled
    // position.
    EXPECT_EQ(fl(c, at + 0), vs[v][0]);
    EXPECT_EQ(fl(c, at + 4), vs[v][1]);
    EXPECT_EQ(fl(c, at + 8), kScale * vs[v][0]);
    EXPECT_EQ(fl(c, at + 12), kScale * vs[v][1]);
    EXPECT_EQ(fl(c, at + 16), kScale * vs[v][0]);
    EXPECT_EQ(fl(c, at + 20), kScale * vs[v][1]);
  }
  // Stage box: top, bottom, left, right.
  EXPECT_EQ(fl(c, kBox + 0), 30.0f);
  EXPECT_EQ(fl(c, kBox + 4), -10.5f);
  EXPECT_EQ(fl(c, kBox + 8), -15.0f);
  EXPECT_EQ(fl(c, kBox + 12), 15.0f);
}

// Without a vertex the box stays inside out, with its top below its bottom. A NaN gives the same
// result because its comparisons are false, so no side is replaced.
TEST(CollisionLoad, NoVerticesKeepsTheStartBoxAndNaNsAreIgnored) {
  for (const bool nan : {false, true}) {
    SCOPED_TRACE(nan ? "a NaN vertex" : "no vertices");
    LoadFixture f;
    if (nan) {
      f.set_u32(addr::kHeader + 0x04, 1);
      f.set_f32(addr::kVtxDescs, std::numeric_limits<f32>::quiet_NaN());
      f.set_f32(addr::kVtxDescs + 4, std::numeric_limits<f32>::quiet_NaN());
    } else {
      f.set_u32(addr::kHeader + 0x04, 0);
    }
    f.load(addr::kHeader);
    EXPECT_EQ(fl(f.cpu(), kBox + 0), -1000.0f);
    EXPECT_EQ(fl(f.cpu(), kBox + 4), 1000.0f);
    EXPECT_EQ(fl(f.cpu(), kBox + 8), 1000.0f);
    EXPECT_EQ(fl(f.cpu(), kBox + 12), -1000.0f);
  }
}

TEST(CollisionLoad, NoBlockLoadsTheBuiltInOne) {
  LoadFixture f;
  constexpr u32 kBuiltIn = 0x803BF760;
  // An empty block apart from one joint: no vertices, no lines, and the joint descriptors reached
  // through the pointer at +0x24.
  f.set_u32(kBuiltIn + 0x04, 0);
  f.set_u32(kBuiltIn + 0x0C, 0);
  f.set_u32(kBuiltIn + 0x28, 1);
  f.set_u32(kBuiltIn + 0x24, addr::kJointDescs);
  f.load(0);
  EXPECT_EQ(rt::read32(f.cpu(), addr::header), kBuiltIn);
  EXPECT_EQ(f.calls_to(mpIsland_8005A728).size(), 1u);
  EXPECT_TRUE(f.calls_to(mpIsland_8005A6F8).empty());
}

TEST(CollisionLoad, FailedAllocationsAssert) {
  // The source line and the address of the asserted expression, for vertices, lines and joints in
  // turn.
  const std::pair<u32, u32> cases[] = {{412, 0x803BF480}, {413, 0x803BF490}, {414, 0x803BF4A0}};
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].first);
    LoadFixture f;
    // The entries before k stay valid, so the loader gets as far as allocation k and stops there.
    f.allocations[k] = 0;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.load(addr::kHeader); }),
              assert_text(addr::kFile, cases[k].first, cases[k].second));
    EXPECT_TRUE(f.calls_to(addr::OSReport).empty());
    const auto asserts = f.calls_to(addr::assert_);
    ASSERT_EQ(asserts.size(), 1u);
    // Each assertion returns 0x20 bytes after the allocation it checks, for example 0x8004D2C0 and
    // 0x8004D2E0.
    const u32 lrs[] = {0x8004D2E0, 0x8004D308, 0x8004D330};
    EXPECT_EQ(asserts[0].lr, lrs[k]);
  }
}

// Pruning: line 1 runs between two vertices at one place; line 3 between
// vertex 3 and itself.
class PruneFixture : public StageFixture {
 public:
  PruneFixture() {
    set_line_count(5);
    set_u32(kStageId, 4);
    const f32 vs[5][2] = {{0, 0}, {5, 1}, {5, 1}, {-0.0f, 2}, {0, 2}};
    for (u32 v = 0; v < 5; ++v) {
      set_f32(addr::kVtxDescs + 8 * v, vs[v][0]);
      set_f32(addr::kVtxDescs + 8 * v + 4, vs[v][1]);
    }
    // vtx0, vtx1, prev, next, altPrev, altNext, flags
    const i16 ls[5][7] = {{0, 1, -1, 1, 1, 1, 0x0001},
                          {1, 2, 0, 2, 0, 2, 0x0001},
                          {2, 3, 1, 3, 1, 3, 0x0004},
                          {3, 4, 2, 4, 2, 4, 0x0008},
                          {4, 0, 3, -1, 3, 0, 0x0001}};
    for (u32 i = 0; i < 5; ++i)
      for (u32 k = 0; k < 7; ++k) set_u16(line_desc(i) + (k < 6 ? 2 * k : 12), u16(ls[i][k]));
  }
  // Reads a link as a signed number, so that "none" compares as -1.
  i16 field(u32 line, u32 offset) { return i16(rt::read16(cpu(), line_desc(line) + offset)); }
};

TEST(PruneEmptyLines, EmptyLinesCutOutOfTheirChains) {
  PruneFixture f;
  f.cpu().regs.gpr[3] = addr::kHeader;
  f.call(mpPruneEmptyLines);
  // Line 1 (5,1)-(5,1) is empty; line 3 (-0,2)-(0,2) too: +0 equals -0.
  for (const u32 empty : {1u, 3u}) {
    SCOPED_TRACE(empty);
    // Bit 0x80 of the flags marks a removed line. The line keeps its place in the array, so the
    // ids of the others remain valid.
    EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(empty) + 12) & 0x80, 0x80);
    for (u32 off = 4; off <= 10; off += 2) EXPECT_EQ(f.field(empty, off), -1);
  }
  // Line 0's next and altNext went to line 1's next (2); altPrev to 1's prev (0).
  EXPECT_EQ(f.field(0, 6), 2);
  EXPECT_EQ(f.field(0, 8), 0);
  EXPECT_EQ(f.field(0, 10), 2);
  // Line 2: prev to 0, next and altNext to 4 (through line 3's next).
  EXPECT_EQ(f.field(2, 4), 0);
  EXPECT_EQ(f.field(2, 6), 4);
  EXPECT_EQ(f.field(2, 8), 0);
  EXPECT_EQ(f.field(2, 10), 4);
  // Line 4: prev and altPrev to line 3's prev, which was 2.
  EXPECT_EQ(f.field(4, 4), 2);
  EXPECT_EQ(f.field(4, 8), 2);
  EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(4) + 12), 0x0001);
}

TEST(PruneEmptyLines, StageSeventeenAndNaNVerticesKeepEveryLine) {
  for (const bool seventeen : {true, false}) {
    SCOPED_TRACE(seventeen ? "stage 17" : "NaN coordinates");
    PruneFixture f;
    if (seventeen) {
      f.set_u32(kStageId, 17);
    } else {
      for (const u32 v : {1u, 2u, 3u, 4u})
        f.set_f32(addr::kVtxDescs + 8 * v + 4, std::numeric_limits<f32>::quiet_NaN());
    }
    f.cpu().regs.gpr[3] = addr::kHeader;
    const auto log = f.call(mpPruneEmptyLines);
    // An empty log shows that no flag was marked and no link rewritten.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.field(0, 6), 1);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
