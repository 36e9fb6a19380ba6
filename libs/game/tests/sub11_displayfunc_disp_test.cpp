// Joint display: one joint in one pass or its particle spawns, the drawing
// path with its matrix, passes and the Z-sorted list, and the display slot
// that draws the display objects of one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub11_displayfunc.h"

namespace korv::game::sub11_tests {
namespace {

using namespace disp;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kCallback = 0x80560000;

// ---- TUL_JObjDisp --------------------------------------------------------------

TEST(JObjDisp, AJointWithoutSplineOrParticlesGoesToTheDrawingPath) {
  DisplayFixture f;
  f.stub(TUL_JObjDispDObj);
  // The hidden bit 0x10 is set on purpose: the joint is handed on regardless, since visibility is
  // decided in the drawing path.
  const u32 j = f.joint(0x00040010);
  f.call_with(TUL_JObjDisp, {j, 0x80650000, 3, 0x04000001});
  EXPECT_EQ(f.args_of(TUL_JObjDispDObj, 4), (std::vector<std::vector<u32>>{{j, 0x80650000, 3, 0x04000001}}));
  // The count of 1 below is the call recorded before this one.
  f.call_with(TUL_JObjDisp, {0, 0x80650000, 3, 0});
  EXPECT_EQ(f.calls().size(), 1u) << "a null joint draws nothing";
}

// A particle joint's spawn chain: the spawn words of its nodes.
u32 spawn_chain(DisplayFixture& f, u32 joint, std::initializer_list<u32> spawns, std::vector<u32>& nodes) {
  // A node holds its link at 0 and its spawn word at 4. The chain hangs from the joint's offset
  // 0x18, the same field that holds the display objects of an ordinary joint. At least one spawn
  // is needed, because the first node is returned.
  u32 prev = 0;
  for (const u32 s : spawns) {
    const u32 n = f.alloc(8);
    f.set_u32(n + 4, s);
    if (prev) f.set_u32(prev, n);
    else f.set_u32(joint + 0x18, n);
    prev = n;
    nodes.push_back(n);
  }
  return nodes.front();
}

TEST(JObjDisp, AParticleJointFiresEachPendingSpawnOnceAndClearsEveryPendingBit) {
  DisplayFixture f;
  f.stub(kCallback);
  f.set_u32(sptcl_callback, kCallback | 3);  // the low two bits are not part of the address
  const u32 j = f.joint(0x20);
  std::vector<u32> nodes;
  // Bit 31 marks a pending spawn, the low six bits and the 24 bits above them become the second
  // and third arguments. The first word thus gives 0x2A and 0x123456, the last 0x3F and 0xFFFFFF.
  // The middle word lacks bit 31 and must not fire.
  const u32 fired1 = 0x80000000 | (0x123456 << 6) | 0x2A, done = 0x00000FC1, fired2 = 0xBFFFFFFF;
  spawn_chain(f, j, {fired1, done, fired2}, nodes);
  f.call_with(TUL_JObjDisp, {j, 0x80650000, 1, 0});
  EXPECT_EQ(f.args_of(kCallback, 4),
            (std::vector<std::vector<u32>>{{0, 0x2A, 0x123456, j}, {0, 0x3F, 0xFFFFFF, j}}));
  // Only bit 31 is cleared and the rest of the word survives: 0xBFFFFFFF becomes 0x3FFFFFFF.
  EXPECT_EQ(f.word(nodes[0] + 4), fired1 & 0x7FFFFFFF);
  EXPECT_EQ(f.word(nodes[1] + 4), done);
  EXPECT_EQ(f.word(nodes[2] + 4), fired2 & 0x7FFFFFFF);
}

TEST(JObjDisp, TheCallbackIsReadAgainForEveryNode) {
  DisplayFixture f;
  // The first callback installs another one. A function that kept the pointer in a register across
  // the loop would call the first one twice.
  f.stub(kCallback, [](rt::Cpu& c) { rt::write32(c, sptcl_callback, kCallback + 0x10); });
  f.stub(kCallback + 0x10);
  f.set_u32(sptcl_callback, kCallback);
  const u32 j = f.joint(0x20);
  std::vector<u32> nodes;
  spawn_chain(f, j, {0x80000001, 0x80000002}, nodes);
  f.call_with(TUL_JObjDisp, {j, 0, 1, 0});
  EXPECT_EQ(f.targets(), (std::vector<u32>{kCallback, kCallback + 0x10}));
}

TEST(JObjDisp, ASplineJointOrAParticleJointWithoutCallbackDrawsAndChangesNothing) {
  struct Case {
    const char* name;
    u32 flags, callback;
    bool fires;
  };
  const Case cases[] = {{"spline", 0x4000, kCallback, false},
                        {"particles without callback", 0x20, 0, false},
                        {"the particle bit decides, whatever the spline bit", 0x4020, kCallback, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayFixture f;
    f.stub(kCallback);
    f.set_u32(sptcl_callback, c.callback);
    const u32 j = f.joint(c.flags);
    std::vector<u32> nodes;
    // Even the spline joint gets a pending spawn, so a wrong turn into the particle path would
    // show as a call or a cleared bit.
    spawn_chain(f, j, {0x80000001}, nodes);
    // Saves to the stack are left out, so the list holds just the lasting changes: a single store
    // that turns 0x80000001 into 1, or none.
    const auto stores = stores_off_stack(f.call_with(TUL_JObjDisp, {j, 0, 1, 0}));
    EXPECT_EQ(stores, c.fires ? std::vector<std::string>{store(nodes[0] + 4, 1)} : std::vector<std::string>{});
    EXPECT_EQ(f.calls().size(), c.fires ? 1u : 0u);
  }
}

TEST(JObjSetSPtclCallback, StoresTheCallback) {
  DisplayFixture f;
  // The pointer is stored with its low bit intact. The low bits are dropped when it is called, not
  // here.
  EXPECT_EQ(stores_off_stack(f.call_with(TUL_JObjSetSPtclCallback, {0x80123457})),
            (std::vector<std::string>{store(sptcl_callback, 0x80123457)}));
}

// ---- TUL_JObjDispDObj ------------------------------------------------------------

struct DObjFixture : DisplayFixture {
  u32 camera = 0;
  DObjFixture() {
    // Large enough for the view matrix at 0x54, whose 0x30 bytes end at 0x84.
    camera = alloc(0x90);
    stub_r3(a::TUL_CObjGetCurrent, camera);
    stub(TUL_JObjSetupMatrixSub);
  }
};

TEST(JObjDispDObj, DrawsThePassesOfTheMaskInOrderOpaqueTextureEdgeTranslucent) {
  struct Case {
    const char* name;
    u32 flags, mask;
    std::vector<u32> passes;
  };
  // The joint's bits 18, 19 and 20 stand for passes 1, 2 and 4, so the mask shifted left by 18
  // selects them. Mask 5 becomes 0x140000, which misses 0x00080000, and nothing is drawn. Texture
  // edges go before translucent parts although their pass number is higher.
  const Case cases[] = {
      {"opaque and translucent", 0x000C0000, 3, {1, 2}},
      {"all three", 0x001C0000, 7, {1, 4, 2}},
      {"a mask narrower than the joint", 0x001C0000, 4, {4}},
      {"a hidden joint builds no matrix", 0x001C0010, 7, {}},
      {"nothing for the mask", 0x00080000, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DObjFixture f;
    const u32 j = f.joint(c.flags);
    f.call_with(TUL_JObjDispDObj, {j, 0x80650000, c.mask, 0x1234});
    // The model-view matrix is a local at 0x24 in the function's 112-byte stack frame.
    const u32 p = kTop - 112 + 0x24;
    if (c.passes.empty()) {
      // Without a pass to draw, the function leaves before the matrix slot, so not even that call
      // is recorded.
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    EXPECT_EQ(f.args_of(dslot::make_pmtx, 3), (std::vector<std::vector<u32>>{{j, 0x80650000, p}}));
    std::vector<std::vector<u32>> expected;
    for (const u32 pass : c.passes) expected.push_back({j, 0x80650000, p, pass, 0x1234});
    EXPECT_EQ(f.args_of(dslot::disp, 5), expected);
    EXPECT_TRUE(f.calls_to(a::TUL_CObjGetCurrent).empty()) << "a view matrix was given";
  }
}

TEST(JObjDispDObj, RebuildsADirtyMatrixFirstAndTakesTheCamerasViewWithoutAViewMatrix) {
  struct Case {
    const char* name;
    u32 flags;
    bool rebuilt;
  };
  // Bit 0x40 marks the matrix as dirty, but bit 0x00800000 overrides it: a matrix supplied by the
  // user is not rebuilt.
  const Case cases[] = {{"dirty", 0x00040040, true}, {"clean", 0x00040000, false}, {"user matrix", 0x00840040, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DObjFixture f;
    const u32 j = f.joint(c.flags);
    f.call_with(TUL_JObjDispDObj, {j, 0, 1, 0});
    std::vector<u32> expected;
    if (c.rebuilt) expected.push_back(TUL_JObjSetupMatrixSub);
    for (const u32 t : {a::TUL_CObjGetCurrent, dslot::make_pmtx, dslot::disp}) expected.push_back(t);
    // The order matters: the joint's matrix must be current before the slot combines it with the
    // view.
    EXPECT_EQ(f.targets(), expected);
    EXPECT_EQ(f.calls_to(dslot::make_pmtx)[0].arg(4), f.camera + 0x54);
    EXPECT_EQ(f.calls_to(dslot::disp)[0].arg(4), f.camera + 0x54);
  }
}

TEST(JObjDispDObj, TheSlotsAreReadFromTheJointsClassWithTheirLowBitsCleared) {
  DObjFixture f;
  const u32 other = f.make_class({});
  // The class is filled in by hand to get low bits into the slots. The display slot leads to an
  // address of its own, so a call to the fixture's usual one would be noticed.
  f.set_u32(other + 0x44, dslot::make_pmtx | 1);
  f.set_u32(other + 0x48, 0x80550100 | 2);
  f.stub(0x80550100);
  const u32 j = f.joint(0x00040000);
  f.set_u32(j, other);
  f.call_with(TUL_JObjDispDObj, {j, 0x80650000, 1, 0});
  EXPECT_EQ(f.targets(), (std::vector<u32>{dslot::make_pmtx, 0x80550100}));
}

// The list state: tops 0, bottoms at the tops.
void empty_lists(DisplayFixture& f) {
  // A bottom holds the address of the cell that takes the next entry. In an empty list that is the
  // top itself, so the first append needs no special case. The counts are not reset here; the
  // tests expect them to begin at zero.
  f.set_u32(zlist_top, 0);
  f.set_u32(zlist_bottom, zlist_top);
  f.set_u32(zlist_texedge_top, 0);
  f.set_u32(zlist_texedge_bottom, zlist_texedge_top);
  f.set_u32(zlist_xlu_top, 0);
  f.set_u32(zlist_xlu_bottom, zlist_xlu_top);
}

struct ListFixture : DObjFixture {
  std::vector<u32> entries, matrices;
  ListFixture() {
    // Switches from drawing at once to listing the later passes.
    set_u32(zsort_listing, 1);
    empty_lists(*this);
    stub(a::TUL_ObjAlloc, [this](rt::Cpu& c) {
      const u32 e = alloc(0x48);
      // Filled with a pattern so that a field the function fails to clear or write does not pass
      // for zero.
      for (u32 i = 0; i < 0x48; i += 4) rt::write32(c, e + i, 0xEEEEEEEE);
      entries.push_back(e);
      c.regs.gpr[3] = e;
    });
    stub(a::TUL_MtxAlloc, [this](rt::Cpu& c) {
      matrices.push_back(alloc(0x30));
      c.regs.gpr[3] = matrices.back();
    });
    stub(a::memset, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
    });
    // Copies are recorded but not carried out, so the tests check their addresses and not the
    // matrices.
    stub(a::PSMTXCopy);
  }
};

TEST(JObjDispDObj, WithListingOnTheOpaquePassIsDrawnAndTheOthersAreListedOnce) {
  struct Case {
    const char* name;
    u32 flags, mask;
    bool texedge, xlu, listed;
  };
  const Case cases[] = {
      {"all three", 0x001C0000, 7, true, true, true},
      {"translucent only", 0x000C0000, 2, false, true, true},
      {"texture edge only", 0x00100000, 4, true, false, true},
      {"opaque only", 0x00040000, 7, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListFixture f;
    const u32 j = f.joint(c.flags);
    f.call_with(TUL_JObjDispDObj, {j, 0x80650000, c.mask, 0x00ABCDEF});
    const u32 p = kTop - 112 + 0x24;
    // The shift binds tighter than the ands. Mask 2 becomes 0x80000, so the second case draws
    // nothing at once although the joint has the opaque bit.
    EXPECT_EQ(f.calls_to(dslot::disp).size(), (c.flags & c.mask << 18 & 0x40000) ? 1u : 0u);
    if (!c.listed) {
      EXPECT_TRUE(f.entries.empty());
      continue;
    }
    // One entry serves both lists, as each list has its own link field in it.
    ASSERT_EQ(f.entries.size(), 1u);
    const u32 e = f.entries[0];
    EXPECT_EQ(f.args_of(a::TUL_ObjAlloc, 1), (std::vector<std::vector<u32>>{{zlist_alloc_data}}));
    // The clear starts behind the model-view matrix, which fills the first 0x30 bytes, and its 24
    // bytes reach the end of the entry at 0x48.
    EXPECT_EQ(f.args_of(a::memset, 3), (std::vector<std::vector<u32>>{{e + 0x30, 0, 24}}));
    EXPECT_EQ(f.args_of(a::PSMTXCopy, 2),
              (std::vector<std::vector<u32>>{{p, e}, {0x80650000, f.matrices.at(0)}}));
    // The model-view copy before the view matrix is allocated, the view copy after it.
    EXPECT_EQ(testing::return_offsets(f, TUL_JObjDispDObj, a::PSMTXCopy), (std::vector<u32>{28, 36}));
    EXPECT_EQ(f.word(e + 0x30), f.matrices[0]);
    EXPECT_EQ(f.word(e + 0x34), j);
    EXPECT_EQ(f.word(e + 0x38), 0x00ABCDEFu);
    EXPECT_EQ(f.word(zlist_top), e);
    // The bottom moves on to the new entry's link, 0x44 for the main list, 0x3C for texture edges
    // and 0x40 for translucent parts. A list that gets no entry keeps its empty state.
    EXPECT_EQ(f.word(zlist_bottom), e + 0x44);
    EXPECT_EQ(f.word(zlist_texedge_top), c.texedge ? e : 0u);
    EXPECT_EQ(f.word(zlist_texedge_bottom), c.texedge ? e + 0x3C : zlist_texedge_top);
    EXPECT_EQ(f.word(zlist_texedge_nb), c.texedge ? 1u : 0u);
    EXPECT_EQ(f.word(zlist_xlu_top), c.xlu ? e : 0u);
    EXPECT_EQ(f.word(zlist_xlu_bottom), c.xlu ? e + 0x40 : zlist_xlu_top);
    EXPECT_EQ(f.word(zlist_xlu_nb), c.xlu ? 1u : 0u);
    EXPECT_EQ(f.word(e + 0x3C), 0u);
    EXPECT_EQ(f.word(e + 0x40), 0u);
    EXPECT_EQ(f.word(e + 0x44), 0u);
  }
}

TEST(JObjDispDObj, ListedJointsAreAppendedBehindTheEarlierOnes) {
  ListFixture f;
  // The first joint is translucent, the second both, the third texture edge only. Mask 6 lets both
  // passes through, so the main list has three entries and the others two each, sharing the
  // second.
  const u32 j1 = f.joint(0x00080000), j2 = f.joint(0x00180000), j3 = f.joint(0x00100000);
  for (const u32 j : {j1, j2, j3}) f.call_with(TUL_JObjDispDObj, {j, 0x80650000, 6, 0});
  ASSERT_EQ(f.entries.size(), 3u);
  const u32 e1 = f.entries[0], e2 = f.entries[1], e3 = f.entries[2];
  EXPECT_EQ((std::vector<u32>{f.word(zlist_top), f.word(e1 + 0x44), f.word(e2 + 0x44), f.word(e3 + 0x44)}),
            (std::vector<u32>{e1, e2, e3, 0}));
  EXPECT_EQ((std::vector<u32>{f.word(zlist_xlu_top), f.word(e1 + 0x40), f.word(e2 + 0x40)}),
            (std::vector<u32>{e1, e2, 0}));
  EXPECT_EQ((std::vector<u32>{f.word(zlist_texedge_top), f.word(e2 + 0x3C), f.word(e3 + 0x3C)}),
            (std::vector<u32>{e2, e3, 0}));
  EXPECT_EQ(f.word(zlist_xlu_nb), 2u);
  EXPECT_EQ(f.word(zlist_texedge_nb), 2u);
  EXPECT_EQ(f.word(zlist_bottom), e3 + 0x44);
  EXPECT_EQ(f.word(zlist_xlu_bottom), e2 + 0x40);
  EXPECT_EQ(f.word(zlist_texedge_bottom), e3 + 0x3C);
}

// ---- TUL_JObjDispSub -------------------------------------------------------------

struct SubFixture : DisplayFixture {
  // The calls that set global state are only recorded, which leaves their order as the thing to
  // check.
  SubFixture() {
    stub_all({TUL_JObjSetCurrent, a::TUL_LObjSetupSpecularInit, TUL_PObjClearMtxMark, TUL_DObjSetCurrent});
  }
};

TEST(JObjDispSub, DrawsTheShownDisplayObjectsOfThePassBetweenSettingAndClearingTheCurrentObjects) {
  SubFixture f;
  const u32 j = f.joint(0x00010000);
  // Pass 2 draws objects with flag 0x4; hidden ones never.
  const u32 d1 = f.dobj(0x4), d2 = f.dobj(0x2), d3 = f.dobj(0x5), d4 = f.dobj(0xE);
  f.set_u32(j + 0x18, d1);
  f.set_u32(d1 + 4, d2);
  f.set_u32(d2 + 4, d3);
  f.set_u32(d3 + 4, d4);
  f.call_with(TUL_JObjDispSub, {j, 0x80650000, 0x80660000, 2, 0x77});
  EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_JObjSetCurrent, a::TUL_LObjSetupSpecularInit, TUL_PObjClearMtxMark,
                                           TUL_DObjSetCurrent, dslot::dobj_disp, TUL_DObjSetCurrent, dslot::dobj_disp,
                                           TUL_DObjSetCurrent, TUL_JObjSetCurrent}));
  EXPECT_EQ(f.args_of(TUL_JObjSetCurrent, 1), (std::vector<std::vector<u32>>{{j}, {0}}));
  EXPECT_EQ(f.args_of(a::TUL_LObjSetupSpecularInit, 1), (std::vector<std::vector<u32>>{{0x80660000}}));
  EXPECT_EQ(f.args_of(TUL_PObjClearMtxMark, 2), (std::vector<std::vector<u32>>{{0, 0}}));
  // Skipped objects never become current, and the final null leaves none set after the loop.
  EXPECT_EQ(f.args_of(TUL_DObjSetCurrent, 1), (std::vector<std::vector<u32>>{{d1}, {d4}, {0}}));
  // The slot gets the object, both matrices and the mode. The pass is used up by the selection and
  // not handed on.
  EXPECT_EQ(f.args_of(dslot::dobj_disp, 4),
            (std::vector<std::vector<u32>>{{d1, 0x80650000, 0x80660000, 0x77}, {d4, 0x80650000, 0x80660000, 0x77}}));
  // The loop's current objects from one site, the clearing ones from the sites after it.
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjDispSub, TUL_JObjSetCurrent), (std::vector<u32>{12, 32}));
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjDispSub, TUL_DObjSetCurrent), (std::vector<u32>{24, 24, 28}));
}

TEST(JObjDispSub, SpecularLightingOnlyForItsFlagAndNotWhenTheMaterialIsSkipped) {
  struct Case {
    u32 flags, mode;
    bool specular;
  };
  // Bit 0x00010000 of the joint asks for specular light, and bit 0x04000000 of the mode suppresses
  // it.
  const Case cases[] = {{0x00010000, 0x0, true}, {0x00010000, 0x04000000, false}, {0x0, 0x0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:X} mode {:X}", c.flags, c.mode));
    SubFixture f;
    const u32 j = f.joint(c.flags);
    f.call_with(TUL_JObjDispSub, {j, 0x80650000, 0x80660000, 1, c.mode});
    EXPECT_EQ(f.calls_to(a::TUL_LObjSetupSpecularInit).size(), c.specular ? 1u : 0u);
    // These joints have no display objects, yet the current joint is still cleared at the end.
    EXPECT_EQ(f.targets().back(), TUL_JObjSetCurrent);
  }
}

TEST(JObjDispSub, TheDisplayObjectsDisplaySlotIsReadFromItsClassWithTheLowBitsCleared) {
  SubFixture f;
  const u32 other = f.make_class({});
  // Both low bits are set to show that the two of them are dropped from the address.
  f.set_u32(other + 0x3C, 0x80550200 | 3);
  f.stub(0x80550200);
  // Flag 0x2 matches pass 1, so the object is picked and its slot reached.
  const u32 j = f.joint(), d = f.dobj(0x2);
  f.set_u32(d, other);
  f.set_u32(j + 0x18, d);
  f.call_with(TUL_JObjDispSub, {j, 0, 0, 1, 0});
  EXPECT_EQ(f.calls_to(0x80550200).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub11_tests
