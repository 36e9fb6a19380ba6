// The Z-sorted display list: the stable merge sort by view-space depth, the
// sort of both sublists, their display (texture edge first) and the clear
// that frees every entry once, and the pool set-up.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/hooks.h"
#include "sub11_displayfunc.h"

namespace korv::game::sub11_tests {
namespace {

using namespace disp;
// Exercises the depth-sorted display list from the sort itself up to drawing and freeing. An entry
// can sit on three chains at once, each with its own next field: 0x3C for texture edges, 0x40 for
// translucent entries and 0x44 for the main list. The sort takes the field's offset as an argument
// and is used for the first two chains; the display walks those two in turn, and the clear walks
// the main one. The tests build entries by raw offsets in guest memory, then follow the links or
// compare the recorded stores and calls.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Entries with these keys chained through the next field at `offset`.
std::vector<u32> entries(DisplayFixture& f, const std::vector<f32>& keys, u32 offset) {
  // Each entry is 0x48 bytes with its depth key at 0x2C. Only the link at the given offset is
  // written, so a test that needs an entry on a second chain must add those links itself.
  std::vector<u32> out;
  for (const f32 k : keys) {
    out.push_back(f.alloc(0x48));
    f.set_f32(out.back() + 0x2C, k);
  }
  for (std::size_t i = 0; i + 1 < out.size(); ++i) f.set_u32(out[i] + offset, out[i + 1]);
  return out;
}
std::vector<u32> chain(DisplayFixture& f, u32 head, u32 offset) {
  std::vector<u32> out;
  // Stops after 16 entries, so a list wrongly linked into a ring fails the comparison instead of
  // looping for ever.
  for (u32 e = head; e != 0 && out.size() < 16; e = f.word(e + offset)) out.push_back(e);
  return out;
}

TEST(ZListSort, SortsAscendingByDepthKeepingEqualKeysInListingOrder) {
  struct Case {
    const char* name;
    std::vector<f32> keys;
    u32 count;
    std::vector<int> order;
  };
  // The order lists indexes into the keys. With keys 1, 1, 0 the result is 2, 0, 1: the two equal
  // entries keep their places relative to each other. A comparison with a NaN is false, so at each
  // merge the other half's entry goes first and the NaN ends up last.
  const Case cases[] = {
      {"three", {3.0f, 1.0f, 2.0f}, 3, {1, 2, 0}},
      {"equal keys", {1.0f, 1.0f, 0.0f}, 3, {2, 0, 1}},
      {"-1 then -5", {-1.0f, -5.0f}, 2, {1, 0}},
      {"-5 then -1", {-5.0f, -1.0f}, 2, {0, 1}},
      {"zero and negative zero are equal", {0.0f, -0.0f}, 2, {0, 1}},
      {"a NaN moves behind what it meets", {kNaN, 1.0f, 0.0f}, 3, {2, 1, 0}},
      {"five reversed", {5.0f, 4.0f, 3.0f, 2.0f, 1.0f}, 5, {4, 3, 2, 1, 0}},
      {"a count short of the list drops the rest", {3.0f, 1.0f, 2.0f}, 2, {1, 0}},
      {"one", {7.0f, 1.0f}, 1, {0}},
      {"zero ends the list after its first entry", {7.0f, 1.0f}, 0, {0}},
      {"a negative count too", {7.0f, 1.0f}, 0x80000000, {0}},
  };
  for (const u32 offset : {0x3Cu, 0x40u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{}, next at {:X}", c.name, offset));
      DisplayFixture f;
      const std::vector<u32> es = entries(f, c.keys, offset);
      f.call_with(zlist_sort, {es[0], c.count, offset});
      const u32 head = f.cpu().regs.gpr[3];
      std::vector<u32> expected;
      for (const int i : c.order) expected.push_back(es[i]);
      EXPECT_EQ(head, expected[0]);
      EXPECT_EQ(chain(f, head, offset), expected);
    }
  }
}

TEST(ZListSort, AnEmptyListGivesZeroAndWritesNothing) {
  DisplayFixture f;
  EXPECT_TRUE(stores_off_stack(f.call_with(zlist_sort, {0, 0, 0x40})).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const std::vector<u32> es = entries(f, {1.0f}, 0x40);
  // Even a single entry costs one store: its next field is set to zero, which is what cuts off
  // anything after it.
  EXPECT_EQ(stores_off_stack(f.call_with(zlist_sort, {es[0], 1, 0x40})),
            (std::vector<std::string>{store(es[0] + 0x40, 0)}));
  EXPECT_EQ(f.cpu().regs.gpr[3], es[0]);
}

// Where each entry into `callee` returns inside `caller`, as offsets; a hook
// sees the calls of the sort, which runs as its port.
void returns_inside(u32 callee, u32 caller, DisplayFixture& f, std::vector<u32>& out) {
  // On entry the link register holds the return address, so its distance from the caller's start
  // identifies the call site. Calls from elsewhere, such as the test's own first call, fall
  // outside the 0x100-byte window and are not recorded.
  rt::add_hook(f.cpu(), callee, rt::make_hook([caller, &out](rt::Cpu& cpu) {
    if (cpu.regs.lr > caller && cpu.regs.lr < caller + 0x100) out.push_back(cpu.regs.lr - caller);
  }));
}

TEST(ZListSort, SortsTheFirstHalfFromItsFirstSiteAndTheSecondFromItsSecond) {
  DisplayFixture f;
  const std::vector<u32> es = entries(f, {4.0f, 3.0f, 2.0f, 1.0f}, 0x40);
  std::vector<u32> returns;
  returns_inside(zlist_sort, zlist_sort, f, returns);
  f.call_with(zlist_sort, {es[0], 4, 0x40});
  EXPECT_EQ(chain(f, f.cpu().regs.gpr[3], 0x40), (std::vector<u32>{es[3], es[2], es[1], es[0]}));
  // Depth first: the first half and its halves, then the second half and its halves.
  EXPECT_EQ(returns, (std::vector<u32>{12, 12, 16, 16, 12, 16}));
}

// The two bottoms get recognisable marker values rather than real link addresses, so a test can
// tell whether the code under test wrote to them.
void set_lists(DisplayFixture& f, u32 texedge, u32 texedge_nb, u32 xlu, u32 xlu_nb) {
  f.set_u32(zlist_texedge_top, texedge);
  f.set_u32(zlist_texedge_nb, texedge_nb);
  f.set_u32(zlist_xlu_top, xlu);
  f.set_u32(zlist_xlu_nb, xlu_nb);
  f.set_u32(zlist_texedge_bottom, 0x80123450);
  f.set_u32(zlist_xlu_bottom, 0x80123460);
}

TEST(ZListSortBoth, SortsBothSublistsByTheirOwnNextFieldsWhenSortingIsOn) {
  for (const bool sorting : {true, false}) {
    SCOPED_TRACE(sorting ? "sorting" : "not sorting");
    DisplayFixture f;
    // The switch is set to 0x100, which has a zero low byte, so the whole word has to be tested.
    // When it is zero the sort is not called at all and both chains keep their order.
    f.set_u32(zsort_sorting, sorting ? 0x100 : 0);
    const std::vector<u32> t = entries(f, {2.0f, 1.0f}, 0x3C), x = entries(f, {9.0f, -9.0f, 0.0f}, 0x40);
    set_lists(f, t[0], 2, x[0], 3);
    std::vector<u32> returns;
    returns_inside(zlist_sort, _TUL_ZListSort, f, returns);
    f.call(_TUL_ZListSort);
    EXPECT_EQ(returns, sorting ? (std::vector<u32>{12, 16}) : std::vector<u32>{}) << "the texture edges', then the rest";
    EXPECT_EQ(chain(f, f.word(zlist_texedge_top), 0x3C), sorting ? (std::vector<u32>{t[1], t[0]}) : t);
    EXPECT_EQ(chain(f, f.word(zlist_xlu_top), 0x40), sorting ? (std::vector<u32>{x[1], x[2], x[0]}) : x);
    EXPECT_EQ(f.word(zlist_texedge_bottom), 0x80123450u) << "the bottoms are not updated";
    EXPECT_EQ(f.word(zlist_xlu_bottom), 0x80123460u);
  }
}

// The eight stores that empty the lists, in order.
std::vector<std::string> emptying_stores() {
  // An empty list has a zero top and a bottom holding the address of that top, so that a store
  // through the bottom lands in the top. The main list has no count, which is why there are eight
  // stores and not nine.
  return {store(zlist_top, 0),      store(zlist_bottom, zlist_top),
          store(zlist_texedge_top, 0), store(zlist_texedge_bottom, zlist_texedge_top),
          store(zlist_texedge_nb, 0), store(zlist_xlu_top, 0),
          store(zlist_xlu_bottom, zlist_xlu_top), store(zlist_xlu_nb, 0)};
}

struct ClearFixture : DisplayFixture {
  ClearFixture() {
    stub(a::TUL_MtxFree);
    // A pool that scribbles over what it gets back.
    stub(a::TUL_ObjFree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 0x44, 0xDEAD0000); });
  }
};

TEST(ZListClear, FreesEveryEntryAndItsViewMatrixThenEmptiesTheLists) {
  ClearFixture f;
  const std::vector<u32> es = entries(f, {1.0f, 2.0f, 3.0f}, 0x44);
  f.set_u32(es[0] + 0x30, 0x80670000);
  f.set_u32(es[2] + 0x30, 0x80670030);
  f.set_u32(zlist_top, es[0]);
  const auto stores = stores_off_stack(f.call(_TUL_ZListClear));
  // For each entry the matrix at 0x30 is freed before the entry that points to it. The second
  // entry has none, so its free stands alone between the other two pairs.
  EXPECT_EQ(f.targets(), (std::vector<u32>{a::TUL_MtxFree, a::TUL_ObjFree, a::TUL_ObjFree, a::TUL_MtxFree,
                                           a::TUL_ObjFree}));
  EXPECT_EQ(f.args_of(a::TUL_MtxFree, 1), (std::vector<std::vector<u32>>{{0x80670000}, {0x80670030}}));
  EXPECT_EQ(f.args_of(a::TUL_ObjFree, 2), (std::vector<std::vector<u32>>{{zlist_alloc_data, es[0]},
                                                                          {zlist_alloc_data, es[1]},
                                                                          {zlist_alloc_data, es[2]}}));
  const std::vector<std::string> emptying = emptying_stores();
  ASSERT_GE(stores.size(), emptying.size());
  // Only the last eight stores are compared, since others may come before them while the entries
  // are being freed. The lists are emptied after the final free.
  EXPECT_EQ(std::vector<std::string>(stores.end() - 8, stores.end()), emptying);
}

TEST(ZListClear, ForgettingTheMemoryEmptiesTheListsWithoutFreeing) {
  ClearFixture f;
  const std::vector<u32> es = entries(f, {1.0f}, 0x44);
  f.set_u32(zlist_top, es[0]);
  // All stores must match here, not just the tail: the entry and its links are left alone, and
  // only the list heads are reset.
  EXPECT_EQ(stores_off_stack(f.call(_TUL_DispForgetMemory)), emptying_stores());
  EXPECT_TRUE(f.calls().empty());
}

TEST(ZListDisp, DrawsTheTextureEdgeListThenTheTranslucentListThenClears) {
  ClearFixture f;
  const u32 camera = f.alloc(0x90);
  f.stub_r3(a::TUL_CObjGetCurrent, camera);
  // e1 is in both lists, e2 only translucent, e3 only texture edge.
  const std::vector<u32> es = entries(f, {1.0f, 2.0f, 3.0f}, 0x44);
  const u32 e1 = es[0], e2 = es[1], e3 = es[2];
  const u32 j1 = f.joint(), j2 = f.joint(), j3 = f.joint();
  const std::pair<u32, u32> jobjs[] = {{e1, j1}, {e2, j2}, {e3, j3}};
  for (const auto& [e, j] : jobjs) f.set_u32(e + 0x34, j);
  f.set_u32(e1 + 0x38, 0x111);
  f.set_u32(e2 + 0x38, 0x222);
  f.set_u32(e3 + 0x38, 0x333);
  f.set_u32(e2 + 0x30, 0x80670000);
  // The texture edge chain becomes e1, e3 and the translucent chain e1, e2, while the main list
  // links all three through 0x44.
  f.set_u32(e1 + 0x3C, e3);
  f.set_u32(e1 + 0x40, e2);
  set_lists(f, e1, 2, e1, 2);
  f.set_u32(zlist_top, e1);
  // The low bit pair of the class slot is set to 2, yet the call is expected at dslot::disp
  // itself: an indirect branch on PowerPC ignores the two lowest address bits.
  f.set_u32(f.joint_class + 0x48, dslot::disp | 2);
  f.call(_TUL_ZListDisp);
  const u32 view = camera + 0x54;
  // The second argument is the entry's own matrix at 0x30 if it has one, as e2 does, and otherwise
  // the current camera's at 0x54. The fourth tells the passes apart, 4 for texture edges and 2 for
  // translucent, so e1 is drawn once with each. The word at 0x38 is handed on unchanged.
  EXPECT_EQ(f.args_of(dslot::disp, 5), (std::vector<std::vector<u32>>{{j1, view, e1, 4, 0x111},
                                                                      {j3, view, e3, 4, 0x333},
                                                                      {j1, view, e1, 2, 0x111},
                                                                      {j2, 0x80670000, e2, 2, 0x222}}));
  // Freeing follows the main list, where each entry appears once however many sublists it is on.
  EXPECT_EQ(f.calls_to(a::TUL_ObjFree).size(), 3u) << "an entry in both lists is freed once";
  for (const u32 at : {zlist_top, zlist_texedge_top, zlist_texedge_nb, zlist_xlu_top, zlist_xlu_nb})
    EXPECT_EQ(f.word(at), 0u);
}

TEST(ZListInitAllocData, SetsUpThePoolOf72ByteEntries) {
  DisplayFixture f;
  f.stub(a::TUL_ObjAllocInit);
  f.call(TUL_ZListInitAllocData);
  // The size of 72 is the 0x48 bytes the tests allocate for an entry, with the next field at 0x44
  // as its last word. A new field in the entry would need a larger size here.
  EXPECT_EQ(f.args_of(a::TUL_ObjAllocInit, 3), (std::vector<std::vector<u32>>{{zlist_alloc_data, 72, 4}}));
}

}  // namespace
}  // namespace korv::game::sub11_tests
