// Map-object joint loading on the port fixture: the n-th descriptor of a
// tree by the countdown word, the fresh joint loaded for it, the scale reset
// with its assertion and dirty-matrix rule, and the stage parameter query.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C0508 = 0x801C0508;
constexpr u32 Ground_801C11AC = 0x801C11AC;
constexpr u32 Ground_801C126C = 0x801C126C;
constexpr u32 Ground_801C13D0 = 0x801C13D0;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;

// The descriptor tree root -> {a -> {a1}, b}.
constexpr u32 kRoot = 0x80618000;
constexpr u32 kA = 0x80618100;
constexpr u32 kA1 = 0x80618200;
constexpr u32 kB = 0x80618300;
constexpr u32 kLoaded = 0x80619000;
constexpr u32 kCount = 0x8061A000;

// Runs the registered unit's own routines against a small tree in fixture memory, with the file
// lookup, the joint load, the dirty mark and the assertion replaced by stubs. The lookup stub
// reads file when it is called, so a test may clear the flag at any point before run().
struct Bench {
  PortFixture f;
  bool file = true;
  u32 countdown_at_load = 0;
  Bench() {
    f.register_unit("vantor/gr/ground");
    // Callees are listed in the order of their call sites: index 0 is the file lookup, 1 the
    // search and 2 the joint load. The search is not stubbed, so it runs for real and leaves no
    // entry in calls().
    plant_sites(f, Ground_801C13D0, {grDatFiles_801C6330, Ground_801C126C, TUL_JObjLoadJoint});
    plant_sites(f, Ground_801C126C, {Ground_801C126C, Ground_801C126C});
    plant_sites(f, Ground_801C11AC, {assert_, assert_, TUL_JObjSetMtxDirtySub});
    f.stub(grDatFiles_801C6330, [this](rt::Cpu& c) { c.regs.gpr[3] = file ? kRecord : 0; });
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) {
      // The countdown word sits at +0x10 of the caller's 40-byte frame and means nothing once that
      // frame is popped, so it has to be read while the load is running.
      countdown_at_load = rt::read32(c, testing::kStackTop - 40 + 0x10);
      c.regs.gpr[3] = kLoaded;
    });
    f.stub(TUL_JObjSetMtxDirtySub);
    // Throwing keeps the code after a failed assertion from running, so a test sees the assertion
    // as the last thing that happened.
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 0x08, kDescs);
    // A count of 4 makes 0 to 3 the valid indexes. Index 3 starts 52 × 3 = 156 bytes into the
    // table, and its first word is the tree's root.
    f.set_u32(kHeader + 0x0C, 4);
    f.set_u32(kDescs + 52 * 3, kRoot);
    f.set_u32(kRoot + 0x08, kA);
    f.set_u32(kA + 0x08, kA1);
    f.set_u32(kA + 0x0C, kB);
  }
  u32 run(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

// Each visited descriptor takes one off the countdown, and the one found at zero is the hit, which
// leaves -1. With n = 2 the word goes 2, 1, 0 over root, a and a1, then -1. With n = 9 the four
// nodes leave 5, and the load is still called, with descriptor 0.
TEST(MapObjectJointLoad, LoadsTheNthDescriptorInPreOrderAndPassesAMissOnAsZero) {
  struct Case {
    u32 n;
    u32 descriptor;
    u32 countdown;  // the frame's countdown word when the joint is loaded
  };
  const Case cases[] = {{1, kA, u32(-1)}, {2, kA1, u32(-1)}, {3, kB, u32(-1)}, {4, 0, 0}, {9, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Bench b;
    EXPECT_EQ(b.run(Ground_801C13D0, 3, c.n), kLoaded);
    const auto loads = b.f.calls_to(TUL_JObjLoadJoint);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].arg(3), c.descriptor);
    EXPECT_EQ(loads[0].lr, site(Ground_801C13D0, 2));
    EXPECT_EQ(loads[0].sp, testing::kStackTop - 40);
    EXPECT_EQ(b.countdown_at_load, c.countdown);
    const auto asks = b.f.calls_to(grDatFiles_801C6330);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].arg(3), 3u);
    EXPECT_EQ(asks[0].lr, site(Ground_801C13D0, 0));
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(MapObjectJointLoad, TheRootNeedsNoSearchAndMissingObjectsLoadNothing) {
  Bench root;
  EXPECT_EQ(root.run(Ground_801C13D0, 3, 0), kLoaded);
  ASSERT_EQ(root.f.calls_to(TUL_JObjLoadJoint).size(), 1u);
  EXPECT_EQ(root.f.calls_to(TUL_JObjLoadJoint)[0].arg(3), kRoot);

  struct Case {
    const char* name;
    bool file;
    u32 index;
  };
  // The index is checked against the count as index < count, so 4 of 4 already fails. Unlike a
  // joint number that is not found, a missing object or file returns 0 without reaching the joint
  // load.
  const Case cases[] = {{"index equal to the count", true, 4}, {"no file record", false, 3}, {"index past", true, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.file = c.file;
    EXPECT_EQ(b.run(Ground_801C13D0, c.index, 1), 0u);
    EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{grDatFiles_801C6330}));
  }
}

TEST(MapObjectJointSearch, CountsEveryVisitInTheWord) {
  struct Case {
    u32 root;
    i32 start;
    u32 want;
    i32 left;
  };
  // The start node's own sibling is searched too: from a with 5, the visits to a, a1 and b leave
  // 2. A negative word therefore means a hit, and zero or more means the tree ran out.
  const Case cases[] = {
      {kRoot, 0, kRoot, -1}, {kRoot, 2, kA1, -1}, {kRoot, 3, kB, -1}, {kRoot, 4, 0, 0}, {kA, 1, kA1, -1},
      {kA, 5, 0, 2},  // a's subtree and its sibling b: three visits
      {kA1, 0, kA1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.root) + " " + std::to_string(c.start));
    Bench b;
    b.f.set_u32(kCount, u32(c.start));
    EXPECT_EQ(b.run(Ground_801C126C, c.root, kCount), c.want);
    EXPECT_EQ(i32(rt::read32(b.f.cpu(), kCount)), c.left);
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

constexpr u32 kGObj = 0x8061B000;
constexpr u32 kJoint = 0x8061C000;

// The rows fit one rule: no dirty call when 0x02000000 is set; otherwise a call, unless 0x40000000
// is set while 0x00800000 is clear. So 0x40800000 marks the matrix and 0x40000000 does not.
TEST(MapObjectScaleReset, SetsScaleOneAndMarksTheMatrixDirtyByTheFlags) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  const Case cases[] = {
      {0x00000000, true},  {0x40000000, false}, {0x40800000, true},
      {0x42000000, false}, {0x02800000, false}, {0x00800000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.flags));
    Bench b;
    b.f.set_u32(kGObj + 0x28, kJoint);
    b.f.set_u32(kJoint + 0x14, c.flags);
    // The filler differs from 1.0, so a scale word that the reset fails to write shows up in the
    // check after the call.
    for (u32 k = 0; k < 3; ++k) b.f.set_u32(kJoint + 0x2C + 4 * k, 0x40404040);
    b.f.cpu().regs.gpr[3] = kGObj;
    std::vector<std::string> ones;
    const u32 frame = testing::kStackTop - 40;
    // Keeps just the stores to the 12-byte vector built at +0x10 of the frame. Its words are
    // written from the last to the first, each 0x3F800000, the bits of 1.0f, and the joint's three
    // scale words end up with the same value.
    for (const mem::WriteLogEntry& e : b.f.call(Ground_801C11AC))
      if (e.addr >= frame + 0x10 && e.addr < frame + 0x1C) ones.push_back(testing::store_texts({e})[0]);
    EXPECT_EQ(ones, (std::vector<std::string>{hex(frame + 0x18) + ": 3F800000", hex(frame + 0x14) + ": 3F800000",
                                              hex(frame + 0x10) + ": 3F800000"}));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(b.f.cpu(), kJoint + 0x2C + 4 * k), 0x3F800000u);
    const auto dirty = b.f.calls_to(TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), c.dirty ? 1u : 0u);
    if (c.dirty) {
      EXPECT_EQ(dirty[0].arg(3), kJoint);
      EXPECT_EQ(dirty[0].lr, site(Ground_801C11AC, 2));
      EXPECT_EQ(dirty[0].sp, frame);
    }
    EXPECT_TRUE(b.f.calls_to(assert_).empty());
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(MapObjectScaleReset, AnObjectWithoutAJointAsserts) {
  Bench b;
  b.f.set_u32(kGObj + 0x28, 0);
  b.f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(b.f.call(Ground_801C11AC), std::runtime_error);
  const auto a = b.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x804D44E8, 760, 0x804D44F0}));
  EXPECT_EQ(a[0].lr, site(Ground_801C11AC, 0));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x801C11ACu, 0x80388220u), (std::vector<u32>{4}));
}

// The parameter block's address is read from the stage info and the halfword from +4 of the block:
// 0x8000 becomes 0xFFFF8000, while 0x7FFF stays as it is. A zero address gives 128 whatever the
// halfword holds.
TEST(StageParameterQuery, SignExtendsTheHalfwordOrGives128) {
  struct Case {
    u32 params;
    u16 half;
    u32 want;
  };
  const Case cases[] = {{0x8061D000, 0xFFFF, 0xFFFFFFFF}, {0x8061D000, 0x7FFF, 0x7FFF}, {0x8061D000, 0x8000, 0xFFFF8000},
                        {0, 0x1234, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.want));
    Bench b;
    b.f.set_u32(kStageInfo + 0x6B0, c.params);
    b.f.set_u16(0x8061D004, c.half);
    // A different neighbour makes a read of the wrong width or offset visible: a full word at +4
    // would give 0xFFFF5A5A in the first row.
    b.f.set_u16(0x8061D006, 0x5A5A);
    EXPECT_EQ(b.run(Ground_801C0508, 0xDEAD), c.want);
    EXPECT_TRUE(b.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub36b
