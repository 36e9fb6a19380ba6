// The joint reset and the loaded-file records on the port fixture: the count
// through the descriptor tree (first children, then next siblings, never back
// up), the rest pose of one joint, the file check with its assertion, and the
// release of a record by its kind.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 memzero = 0x8000C160;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 Ground_801C498C = 0x801C498C;
constexpr u32 grAnime_801C65B0 = 0x801C65B0;
constexpr u32 grAnime_801C8578 = 0x801C8578;
constexpr u32 grAnime_801C86D4 = 0x801C86D4;
constexpr u32 grAnime_801C8780 = 0x801C8780;
constexpr u32 TUL_JObjResetRST = 0x8036EE10;

constexpr u32 kCounter = 0x80760000;
constexpr u32 kGObj = 0x80761000;
constexpr u32 kJoint = 0x80762000;

// Descriptor nodes: +0x08 first child, +0x0C next sibling.
constexpr u32 node(u32 i) { return 0x80770000 + 0x40 * i; }

// Joins a real descriptor count with stubbed lookups. Tests build their own tree with link() and,
// for the rest pose, store its root in the table entry of the object they ask for.
struct Bench {
  PortFixture f;
  bool file = true;
  u32 counter_at_reset = 0;
  Bench() {
    f.register_unit("vantor/gr/granime");
    // Ground_801C3FA4 is called from two places, index 0 and index 4, and both have to be planted
    // in order for the return addresses to match. Index 3 is the descriptor count, which runs
    // unstubbed.
    plant_sites(f, grAnime_801C86D4, {Ground_801C3FA4, grDatFiles_801C6330, assert_, grAnime_801C8578,
                                      Ground_801C3FA4, TUL_JObjResetRST});
    plant_sites(f, grAnime_801C8578, {grAnime_801C8578, grAnime_801C8578});
    plant_sites(f, grAnime_801C8780, {Ground_801C498C, grDatFiles_801C6330, assert_});
    plant_sites(f, grAnime_801C65B0, {lbArchive_80016EFC, lbHeap_80015CA8, memzero});
    f.stub(grDatFiles_801C6330, [this](rt::Cpu& c) { c.regs.gpr[3] = file ? kRecord : 0; });
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // The joint number is added to the returned address, so a later argument tells which number
    // was looked up: number 2 gives kJoint + 2.
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint + c.regs.gpr[4]; });
    // The counter is a local at +24 of the 56-byte frame, so it can be read only while the reset
    // call is active.
    f.stub(TUL_JObjResetRST,
           [this](rt::Cpu& c) { counter_at_reset = rt::read32(c, testing::kStackTop - 56 + 24); });
    f.stub(Ground_801C498C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x498C; });
    f.stub(lbArchive_80016EFC);
    f.stub(lbHeap_80015CA8);
    // This stub really clears the bytes, r4 of them from r3. The release test depends on that when
    // it checks that the word just past the record survives.
    f.stub(memzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 8, kDescs);
  }
  void link(u32 parent, u32 child, u32 sibling) {
    f.set_u32(parent + 0x08, child);
    f.set_u32(parent + 0x0C, sibling);
  }
  // The counter is passed by address and updated in place, so the caller gets two results: the
  // descriptor in r3 and the steps left over at kCounter.
  u32 count(u32 from, u32 n) {
    f.set_u32(kCounter, n);
    f.cpu().regs.gpr[3] = from;
    f.cpu().regs.gpr[4] = kCounter;
    f.call(grAnime_801C8578);
    return f.cpu().regs.gpr[3];
  }
};

// Each step goes to the first child, or to the next sibling if there is no child, and takes one
// off the counter. When neither exists the walk ends there and returns that node with the rest of
// the count, never zero. This differs from the map-object search, which returns 0 on a miss and
// leaves -1 on a hit.
TEST(JointDescriptorCount, FollowsChildrenThenSiblingsAndNeverGoesBackUp) {
  struct Case {
    const char* name;
    std::vector<std::array<u32, 3>> links;  // node, child, sibling (node numbers, 0 = none)
    u32 n;
    u32 want;
    u32 left;
  };
  // Tree A: 1 -> {2 -> {3}, 4 -> {5}}, 1's sibling 6.
  const std::vector<std::array<u32, 3>> a = {{1, 2, 6}, {2, 3, 4}, {3, 0, 0}, {4, 5, 0}, {5, 0, 0}, {6, 0, 0}};
  // Tree B: 1 -> {2}, 1's sibling 3.
  const std::vector<std::array<u32, 3>> b = {{1, 2, 3}, {2, 0, 0}, {3, 0, 0}};
  // Tree C: 1 -> {2, 3}, 1's sibling 4.
  const std::vector<std::array<u32, 3>> c = {{1, 2, 4}, {2, 0, 3}, {3, 0, 0}, {4, 0, 0}};
  // In tree A a count of 3 goes 1, 2, 3 and stops with 1 left: node 4 is skipped because node 2
  // had a child to follow. In tree C node 2 has no child, so a count of 2 reaches its sibling 3
  // with 0 left.
  const Case cases[] = {
      {"zero is the root", a, 0, 1, 0},
      {"one is the first child", a, 1, 2, 0},
      {"two is the grandchild", a, 2, 3, 0},
      {"a branch ending early gives its last node", a, 3, 3, 1},
      {"the root's sibling is never reached", b, 2, 2, 1},
      {"a child's sibling is", c, 2, 3, 0},
      {"past the child's sibling", c, 3, 3, 1},
      {"a lone root", {{1, 0, 0}}, 5, 1, 5},
      {"a root with only a sibling", {{1, 0, 2}, {2, 0, 0}}, 1, 2, 0},
      {"a root with only a sibling, counted past it", {{1, 0, 2}, {2, 0, 0}}, 3, 2, 2},
  };
  // Number 0 stands for no link and must become address 0, because node(0) would be a real,
  // non-zero address that the walk would follow.
  auto addr = [](u32 i) { return i == 0 ? 0 : node(i); };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Bench bench;
    for (const auto& l : k.links) bench.link(node(l[0]), addr(l[1]), addr(l[2]));
    EXPECT_EQ(bench.count(node(1), k.n), node(k.want));
    EXPECT_EQ(rt::read32(bench.f.cpu(), kCounter), k.left);
    EXPECT_EQ(bench.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Pins the order of the checks: the counter is tested before the node's links are read, so a count
// of zero works for an address that cannot be read.
TEST(JointDescriptorCount, ZeroReturnsTheArgumentWithoutReadingIt) {
  Bench b;
  EXPECT_EQ(b.count(0x00000040, 0), 0x40u);  // an address no read may reach
}

TEST(JointRestPose, PairsTheCountedDescriptorWithTheNumberedJoint) {
  Bench b;
  constexpr u32 m = 3;
  // Entry 3 of the table holds node 1. Joint number 2 then walks from 1 to its child 2 and on to
  // that node's sibling 3, which uses up the counter and makes node 3 the descriptor for the
  // reset.
  b.f.set_u32(kDescs + 52 * m, node(1));
  b.link(node(1), node(2), 0);
  b.link(node(2), 0, node(3));
  rt::Cpu& c = b.f.cpu();
  c.regs.gpr[3] = m;
  c.regs.gpr[4] = kGObj;
  c.regs.gpr[5] = 2;
  b.f.call(grAnime_801C86D4);
  const auto& calls = b.f.calls();
  ASSERT_EQ(targets_of(calls),
            (std::vector<u32>{Ground_801C3FA4, grDatFiles_801C6330, Ground_801C3FA4, TUL_JObjResetRST}));
  // Indexes 2 and 3 are left out: the assertion is not reached when a file exists, and the count
  // is not stubbed and so is not recorded.
  const u32 sites[] = {0, 1, 4, 5};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].lr, site(grAnime_801C86D4, sites[i]));
    EXPECT_EQ(calls[i].sp, testing::kStackTop - 56);
  }
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[0].arg(4), 2u);
  EXPECT_EQ(calls[1].arg(3), m);
  EXPECT_EQ(calls[2].arg(4), 2u);
  // The reset takes the joint in r3 and its descriptor in r4. Both come from the same number, one
  // through the object and one through the tree, so the two orders have to agree.
  EXPECT_EQ(calls[3].arg(3), kJoint + 2);
  EXPECT_EQ(calls[3].arg(4), node(3));
  EXPECT_EQ(b.counter_at_reset, 0u);
  EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x801C86D4u, 0x801C3FA4u), (std::vector<u32>{4, 20}));
}

TEST(JointRestPose, AnObjectWithoutAFileAsserts) {
  Bench b;
  b.file = false;
  b.f.cpu().regs.gpr[3] = 3;
  b.f.cpu().regs.gpr[4] = kGObj;
  b.f.cpu().regs.gpr[5] = 1;
  EXPECT_THROW(b.f.call(grAnime_801C86D4), std::runtime_error);
  const auto a = b.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x803E0958, 1538, 0x804D4550}));
  EXPECT_EQ(a[0].lr, site(grAnime_801C86D4, 2));
}

// The first stub overwrites r3 with 0x498C, yet the file lookup must receive 7. This shows that
// the object number is kept across the first call and that the call's result is not used as the
// lookup's argument.
TEST(StageFileCheck, AsksForTheObjectInR4AfterTheQueryAndAssertsWithoutAFile) {
  for (const bool file : {true, false}) {
    SCOPED_TRACE(file);
    Bench b;
    b.file = file;
    b.f.cpu().regs.gpr[3] = 0x3333;
    b.f.cpu().regs.gpr[4] = 7;
    if (file) {
      b.f.call(grAnime_801C8780);
    } else {
      EXPECT_THROW(b.f.call(grAnime_801C8780), std::runtime_error);
    }
    const auto& calls = b.f.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, Ground_801C498C);
    EXPECT_EQ(calls[0].arg(3), 0x3333u);
    EXPECT_EQ(calls[0].arg(4), 7u);
    EXPECT_EQ(calls[0].lr, site(grAnime_801C8780, 0));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 40);
    EXPECT_EQ(calls[1].target, grDatFiles_801C6330);
    EXPECT_EQ(calls[1].arg(3), 7u);
    EXPECT_EQ(calls[1].lr, site(grAnime_801C8780, 1));
    ASSERT_EQ(b.f.calls_to(assert_).size(), file ? 0u : 1u);
    if (!file) {
      EXPECT_EQ(b.f.calls_to(assert_)[0].arg(4), 1559u);
    }
  }
}

// The handle is tested first: 0xFFFFFFFF marks an empty record and skips the release whatever the
// kind. After that kind 0 goes to the archive routine, kind 1 to the heap routine, and other kinds
// release nothing. A zeroed record is not an empty one: handle 0 with kind 0 still reaches the
// archive routine.
TEST(LoadedFileRecordRelease, ReleasesByKindAndAlwaysZeroes) {
  constexpr u32 kFile = 0x80780000;
  struct Case {
    const char* name;
    u32 handle;
    u32 kind;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"archive", 0x81001000, 0, {lbArchive_80016EFC, memzero}},
      {"heap block", 0x81002000, 1, {lbHeap_80015CA8, memzero}},
      {"nothing to release", 0x81003000, 2, {memzero}},
      {"negative kind", 0x81003000, 0xFFFFFFFF, {memzero}},
      {"empty record", 0xFFFFFFFF, 0, {memzero}},
      {"zeroed record", 0, 0, {lbArchive_80016EFC, memzero}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kFile, c.handle);
    b.f.set_u32(kFile + 4, 0x44444444);
    b.f.set_u32(kFile + 8, c.kind);
    b.f.set_u32(kFile + 12, 0x55555555);
    b.f.cpu().regs.gpr[3] = kFile;
    b.f.call(grAnime_801C65B0);
    const auto& calls = b.f.calls();
    ASSERT_EQ(targets_of(calls), c.calls);
    for (const testing::StubCall& call : calls) {
      EXPECT_EQ(call.sp, testing::kStackTop - 24);
      if (call.target == lbArchive_80016EFC) {
        EXPECT_EQ(call.arg(3), c.handle);
        EXPECT_EQ(call.lr, site(grAnime_801C65B0, 0));
      }
      if (call.target == lbHeap_80015CA8) {
        // The heap routine takes the handle as its second argument, after a 0, while the archive
        // routine takes it as its first.
        EXPECT_EQ(call.arg(3), 0u);
        EXPECT_EQ(call.arg(4), c.handle);
        EXPECT_EQ(call.lr, site(grAnime_801C65B0, 1));
      }
      if (call.target == memzero) {
        EXPECT_EQ(call.arg(3), kFile);
        EXPECT_EQ(call.arg(4), 12u);
        EXPECT_EQ(call.lr, site(grAnime_801C65B0, 2));
      }
    }
    // The record is 12 bytes long, and the word after it belongs to someone else, so it must keep
    // its filler.
    EXPECT_EQ(rt::read32(b.f.cpu(), kFile + 12), 0x55555555u);
  }
  // A null record returns at once, without even the clearing call that the other cases share.
  Bench none;
  none.f.cpu().regs.gpr[3] = 0;
  none.f.call(grAnime_801C65B0);
  EXPECT_TRUE(none.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub36b
