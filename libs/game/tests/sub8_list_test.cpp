// One-way list cells from their pool: allocation cleared, appending as the
// second cell, prepending, and removing the first cell back into the pool.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 InitAllocData = 0x8037E3FC, SGetAllocData = 0x8037E440, DGetAllocData = 0x8037E44C;
constexpr u32 Alloc = 0x8037E458, AllocAppend = 0x8037E4B4, AllocPrepend = 0x8037E538, Append = 0x8037E5BC;
constexpr u32 Prepend = 0x8037E62C, Remove = 0x8037E67C;
constexpr u32 slist = 0x804C2580, dlist = 0x804C25AC, kFile = 0x804D5F48;

// A cell is two words, the next cell's address at +0 and the data at +4. The heap is filled with
// 0xA5 first, so a cell that was handed out uncleared would show those bytes instead of 0.
// InitAllocData has to run before the first allocation, since it sets up the pools.
struct Lists {
  Engine e{{"tulcore/baselib/list", "tulcore/baselib/objalloc"}};
  Lists() {
    e.fill(kHeapBase, 0x1000, 0xA5);
    e.call(InitAllocData);
  }
  // The cap of 50 ends the walk when a wrong link closes the list into a ring, so the comparison
  // fails instead of hanging.
  std::vector<u32> walk(u32 list) {
    std::vector<u32> out;
    for (u32 x = list; x && out.size() < 50; x = e.r32(x)) out.push_back(x);
    return out;
  }
  // Appending to list 0 answers the new cell alone, so the tests get cells that are not linked
  // yet.
  u32 cell(u32 data) { return e.call(AllocAppend, {0, data}); }
};

TEST(TUL_ListInitAllocData, InitialisesBothPools) {
  Engine e({"tulcore/baselib/list"});
  e.stub(fn::TUL_ObjAllocInit);
  e.call(InitAllocData);
  EXPECT_EQ(e.calls_to(fn::TUL_ObjAllocInit, 3), (Calls{{slist, 8, 4}, {dlist, 12, 4}}));
  EXPECT_EQ(e.sites(InitAllocData, fn::TUL_ObjAllocInit), (std::vector<u32>{0, 1}));
  EXPECT_EQ(e.call(SGetAllocData), slist);
  EXPECT_EQ(e.call(DGetAllocData), dlist);
}

TEST(TUL_SListAlloc, HandsOutAClearedCell) {
  Lists w;
  const u32 c = w.e.call(Alloc);
  EXPECT_EQ(w.e.r32(c), 0u);
  EXPECT_EQ(w.e.r32(c + 4), 0u);
  EXPECT_EQ(w.e.calls_to(os::memset, 3).back(), (std::vector<u32>{c, 0, 8}));
  // With the pool answering 0, the three functions stop at the same assertion, so no null cell
  // reaches the linking.
  w.e.answer(fn::TUL_ObjAlloc, 0);
  for (const u32 f : {Alloc, AllocAppend, AllocPrepend})
    EXPECT_EQ(w.e.stop_of(f, {0, 1}), assert_text(kFile, 76, 0x804D5F50));
}

TEST(TUL_SListAppendList, PutsTheCellSecond) {
  Lists w;
  const u32 a = w.cell(1), b = w.cell(2), c = w.cell(3);
  EXPECT_EQ(w.e.call(Append, {0, a}), a);
  EXPECT_EQ(w.e.r32(a), 0u) << "alone: its next is 0";
  EXPECT_EQ(w.e.call(Append, {a, b}), a);
  EXPECT_EQ(w.walk(a), (std::vector<u32>{a, b}));
  // c takes over a's link to b and a then points to c, giving a, c, b. The head is still a, hence
  // the answer.
  EXPECT_EQ(w.e.call(Append, {a, c}), a);
  EXPECT_EQ(w.walk(a), (std::vector<u32>{a, c, b})) << "the rest is not walked";
  EXPECT_EQ(w.e.stop_of(Append, {a, 0}), assert_text(kFile, 179, 0x804D5F58));
}

TEST(TUL_SListPrependList, PutsTheCellFirst) {
  Lists w;
  const u32 a = w.cell(1), b = w.cell(2), c = w.cell(3);
  w.e.call(Append, {a, b});
  // Prepending changes the head, so a caller must go on with the answer and not with a.
  EXPECT_EQ(w.e.call(Prepend, {a, c}), c);
  EXPECT_EQ(w.walk(c), (std::vector<u32>{c, a, b}));
  EXPECT_EQ(w.e.stop_of(Prepend, {a, 0}), assert_text(kFile, 202, 0x804D5F60));
}

TEST(TUL_SListAllocAnd, FillTheDataAndLinkThroughTheGuestFunctions) {
  Lists w;
  const u32 a = w.e.call(AllocAppend, {0, 0x11});
  EXPECT_EQ(w.e.r32(a), 0u);
  EXPECT_EQ(w.e.r32(a + 4), 0x11u);
  // The stubs put recognisable addresses in r3, the result register, and link nothing.
  w.e.stub(Append, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  w.e.stub(Prepend, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700010; });
  EXPECT_EQ(w.e.call(AllocAppend, {a, 0x22}), 0x80700000u) << "the callee's answer";
  EXPECT_EQ(w.e.call(AllocPrepend, {a, 0x33}), 0x80700010u);
  const auto app = w.e.calls_to(Append, 2), pre = w.e.calls_to(Prepend, 2);
  ASSERT_EQ(app.size(), 1u);
  ASSERT_EQ(pre.size(), 1u);
  EXPECT_EQ(app[0][0], a);
  // As the stub stores nothing, the data word was written by AllocAppend itself.
  EXPECT_EQ(w.e.r32(app[0][1] + 4), 0x22u);
  EXPECT_EQ(w.e.r32(pre[0][1] + 4), 0x33u);
}

TEST(TUL_SListRemove, GivesTheFirstCellBackAndAnswersTheRest) {
  Lists w;
  const u32 a = w.cell(1), b = w.cell(2);
  w.e.call(Append, {a, b});
  EXPECT_EQ(w.e.call(Remove, {a}), b);
  EXPECT_EQ(w.e.r32(slist + 4), a) << "at the head of the pool's free list";
  EXPECT_EQ(w.e.call(Alloc), a);
  w.e.mark();
  EXPECT_EQ(w.e.call(Remove, {0}), 0u);
  // Cells a and b are both out again here, so the count must still be 2.
  EXPECT_EQ(w.e.r32(slist + 8), 2u) << "nothing freed for the empty list";
}

}  // namespace
}  // namespace korv::game::sub8
