// The scheduler's library set-up: the tables it allocates and clears, the
// copy of the set-up record, the pools it initialises, the kind table built
// from the kind list and the run-state words it resets.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

constexpr u32 R = 0x80479D48;
constexpr u32 kNodes = 0x80500000;  // kind nodes and their entries

// Both stubs must exist before GObjInit runs, since it calls the kind set-up first and the two
// pool set-ups after its allocations.
void prepare(Engine& e) {
  e.stub(AddEngineKinds);
  e.stub(fn::TUL_ObjAllocInit);
  // Old bytes in the heap make the clearing visible: a table word that reads 0 later was written
  // by GObjInit.
  e.fill(kHeapBase, 0x10000, 0xA5);
}

// Lays out the twelve-byte record: the three maxima in bytes 0 to 2, one more byte at 3, the head
// of the kind list at 4 and a word at 8. The tests compare the whole record with its copy, so
// bytes without a part in the table sizes matter as well.
void set_record(Engine& e, u8 l, u8 gx, u8 p, u32 kinds) {
  e.w8(R + 0, l);
  e.w8(R + 1, gx);
  e.w8(R + 2, p);
  e.w8(R + 3, 0x5C);
  e.w32(R + 4, kinds);
  e.w32(R + 8, 0x80479D80);
}

TEST(GObjInit, AllocatesEveryTableBySizeAndClearsIt) {
  struct Case {
    u8 l, gx, p;
  };
  // The maximum 255 shows that the counts are not kept in a byte: 255 + 1 gives 256 lists and
  // tables of 1024 bytes, where a byte would wrap to 0.
  for (const Case c : {Case{0, 0, 0}, Case{3, 2, 24}, Case{255, 0, 3}, Case{1, 7, 0}}) {
    SCOPED_TRACE(fmt::format("p_link_max {} gx_link_max {} p_priority_max {}", c.l, c.gx, c.p));
    Engine e({"tulcore/baselib/gobjinit"});
    prepare(e);
    set_record(e, c.l, c.gx, c.p, 0);
    // These words start out non-zero so that the zeros checked after the call prove that GObjInit
    // resets them.
    for (const u32 w : {RunPhase, CurrentGObj, CurrentProc, Delayed, DrawingLastGObj, DrawingGObj, KindTable})
      e.w32(w, 0xDEADBEEF);
    e.call(GObjInit, {R});

    // For the maxima 3, 2 and 24 there are 4 lists, 4 render lists and 25 priorities, so the sizes
    // are 16, 16, 16, 16, 100 and 400 bytes. The last table has one word for each pair of list and
    // priority.
    const u32 lists = c.l + 1, gx = c.gx + 2, prios = c.p + 1;
    const std::vector<u32> sizes{lists * 4, lists * 4, gx * 4, gx * 4, prios * 4, lists * prios * 4};
    ASSERT_EQ(e.blocks().size(), sizes.size()) << "no kind table for an empty kind list";
    for (u32 i = 0; i < sizes.size(); ++i) EXPECT_EQ(e.blocks()[i].size, sizes[i]) << "allocation " << i;
    // The order must match the order of allocation, because entry i is compared with block i and
    // its size.
    const u32 globals[] = {PHeads, PTails, GXHeads, GXTails, ProcHeads, ProcList};
    for (u32 i = 0; i < 6; ++i) {
      SCOPED_TRACE(fmt::format("table at {:08X}", globals[i]));
      ASSERT_EQ(e.r32(globals[i]), e.blocks()[i].addr);
      for (u32 w = 0; w < sizes[i] / 4; ++w) ASSERT_EQ(table_word(e, globals[i], w), 0u) << "word " << w;
      // Blocks start on 32-byte steps, so a table that fills its last step exactly may be followed
      // at once by the next block. Only the other sizes leave filler bytes to look at.
      if (sizes[i] % 32 != 0) {
        EXPECT_EQ(e.r8(e.blocks()[i].addr + sizes[i]), 0xA5) << "nothing past the table";
      }
    }
    EXPECT_EQ(e.order({AddEngineKinds, fn::TUL_ObjAllocInit, fn::TUL_MemAlloc}),
              (std::vector<u32>{AddEngineKinds, fn::TUL_MemAlloc, fn::TUL_MemAlloc, fn::TUL_MemAlloc, fn::TUL_MemAlloc,
                                fn::TUL_MemAlloc, fn::TUL_MemAlloc, fn::TUL_ObjAllocInit, fn::TUL_ObjAllocInit}));
    EXPECT_EQ(e.calls_to(AddEngineKinds, 1), (std::vector<std::vector<u32>>{{R}}));
    EXPECT_EQ(e.calls_to(fn::TUL_ObjAllocInit, 3),
              (std::vector<std::vector<u32>>{{gobj_alloc_data, 0x38, 4}, {gobjproc_alloc_data, 0x18, 4}}));
    for (const u32 w : {RunPhase, CurrentGObj, CurrentProc, Delayed, DrawingLastGObj, DrawingGObj, KindTable})
      EXPECT_EQ(e.r32(w), 0u) << fmt::format("{:08X}", w);
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(e.r8(LibInitData + i), e.r8(R + i)) << "byte " << i << " of the copy";
  }
}

TEST(GObjInit, CopiesTheRecordAfterTheEngineKindsWereAdded) {
  Engine e({"tulcore/baselib/gobjinit"});
  prepare(e);
  set_record(e, 1, 1, 1, 0);
  // The stub edits the record through the pointer it receives in r3. Priority maximum 4 then gives
  // 5 words, or 20 bytes, in the fifth block; sizes taken from the record before this call would
  // give 2 words, or 8 bytes.
  e.stub(AddEngineKinds, [](rt::Cpu& c) {
    rt::write8(c, c.regs.gpr[3] + 3, 0x77);
    rt::write8(c, c.regs.gpr[3] + 2, 4);
  });
  e.call(GObjInit, {R});
  EXPECT_EQ(e.r8(LibInitData + 3), 0x77);
  EXPECT_EQ(e.r8(LibInitData + 2), 4);
  EXPECT_EQ(e.blocks()[4].size, 20u) << "the priority tables follow the record as the kinds left it";
}

TEST(GObjInit, BuildsTheKindTableFromEveryNodeInListOrder) {
  Engine e({"tulcore/baselib/gobjinit"});
  prepare(e);
  // Three nodes of 2, 0 and 3 entries, then one of 200 and one of 100: the
  // count is a 32-bit sum, not a byte.
  const std::vector<u32> counts{2, 0, 3, 200, 100};
  u32 entry_word = kNodes + 0x100;
  std::vector<u32> expected;
  for (u32 n = 0; n < counts.size(); ++n) {
    // Nodes lie 16 bytes apart, with the next pointer at 0, the entry count as a byte at 4 and the
    // pointer to the entries at 8. The last node ends the list with 0.
    const u32 node = kNodes + 16 * n;
    e.w32(node + 0, n + 1 < counts.size() ? node + 16 : 0);
    e.w8(node + 4, u8(counts[n]));
    e.w32(node + 8, entry_word);
    for (u32 i = 0; i < counts[n]; ++i) {
      // The node number sits above bit 12 and the largest offset is 4 * 199 = 796, so no two
      // entries share a value and a misplaced one shows up.
      const u32 value = 0x80300000 + (n << 12) + 4 * i;
      e.w32(entry_word + 4 * i, value);
      expected.push_back(value);
    }
    // The gap of 8 bytes keeps the entry arrays apart, so running past the end of one does not
    // pick up the next node's valid entries.
    entry_word += 4 * counts[n] + 8;
  }
  set_record(e, 0, 0, 0, kNodes);
  e.call(GObjInit, {R});
  ASSERT_EQ(e.blocks().size(), 7u);
  // The counts add up to 305. A sum kept in a byte would be 49 and give a block of 196 bytes.
  EXPECT_EQ(e.blocks()[6].size, 4 * 305u);
  ASSERT_EQ(e.r32(KindTable), e.blocks()[6].addr);
  for (u32 i = 0; i < expected.size(); ++i) ASSERT_EQ(table_word(e, KindTable, i), expected[i]) << "entry " << i;
}

TEST(GObjInit, NodesWithoutEntriesLeaveNoKindTable) {
  Engine e({"tulcore/baselib/gobjinit"});
  prepare(e);
  e.w32(kNodes + 0, kNodes + 16);
  e.w8(kNodes + 4, 0);
  e.w32(kNodes + 16, 0);
  e.w8(kNodes + 20, 0);
  set_record(e, 2, 2, 2, kNodes);
  // An old value shows that the word is cleared even when the list has nodes but their counts add
  // up to 0, in which case no seventh block is allocated.
  e.w32(KindTable, 0x12345678);
  e.call(GObjInit, {R});
  EXPECT_EQ(e.blocks().size(), 6u);
  EXPECT_EQ(e.r32(KindTable), 0u);
}

TEST(GObjInit, ClearsTailBeforeHeadAndTheRunStateInItsOrder) {
  Engine e({"tulcore/baselib/gobjinit"});
  prepare(e);
  set_record(e, 1, 0, 0, 0);
  const std::vector<std::string> stores = e.stores(GObjInit, {R});
  const u32 heads = kHeapBase, tails = kHeapBase + 32;  // the first two bump blocks
  std::vector<std::string> lists, last;
  for (const std::string& s : stores) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // With p_link_max 1 both tables are 8 bytes long. The window runs from the first heads word to
    // the end of the tails, so it keeps the four list stores in the order they were made.
    if (a >= heads && a < tails + 8) lists.push_back(s);
  }
  EXPECT_EQ(lists, (std::vector<std::string>{
                       fmt::format("{:08X}: 00000000", tails), fmt::format("{:08X}: 00000000", heads),
                       fmt::format("{:08X}: 00000000", tails + 4), fmt::format("{:08X}: 00000000", heads + 4)}));
  ASSERT_GE(stores.size(), 6u);
  last.assign(stores.end() - 6, stores.end());
  EXPECT_EQ(last, (std::vector<std::string>{"804D783C: 00000000", "804D781C: 00000000", "804D7838: 00000000",
                                            "804CE3E4: 00000000", "804D7818: 00000000", "804D7814: 00000000"}));
}

TEST(GObjSetInitDefaults, CopiesTheTwelveDefaultBytes) {
  Engine e({"tulcore/baselib/gobjinit"});
  // The bytes run from 0xF0 down to 0xA3 without a repeat, so a swapped or skipped byte is
  // noticed. The 0x11 filler at offset 12 then shows that the copy stops after twelve.
  for (u32 i = 0; i < 12; ++i) e.w8(InitDefaults + i, u8(0xF0 - 7 * i));
  e.fill(R, 16, 0x11);
  e.call(SetInitDefaults, {R});
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(e.r8(R + i), u8(0xF0 - 7 * i)) << "byte " << i;
  EXPECT_EQ(e.r8(R + 12), 0x11);
  EXPECT_TRUE(e.fixture().calls().empty());
}

}  // namespace
}  // namespace korv::game::sub8::sched
