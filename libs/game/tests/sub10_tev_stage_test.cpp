// TEV stages and registers: stage ids handed out in turn, the stage and
// texture-coordinate counts set once per draw, one stage programmed from
// its description, a list of them, pending colour registers, the pools and
// the small conversions with their checks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_render.h"

namespace korv::game::sub10 {
namespace {

using namespace st;
using Calls = std::vector<std::vector<u32>>;

// Four register records of 12 bytes start at kTevReg: eight colour bytes, then a word that is
// non-zero while the record waits to be uploaded.
constexpr u32 kCurrentTev = 0x804D75F8, kNumTexGens = 0x804D75FC, kTevReg = 0x80405B98;
constexpr u32 kTevFile = 0x804D5CD0, kTevExpr = 0x804D5CD8;

// The checks in these tests share the file and expression strings, so the line number alone tells
// them apart.
std::string tev_assert(u32 line) { return sub8::assert_text(kTevFile, line, kTevExpr); }

struct Tev {
  RenderMachine m{{"tulcore/baselib/tev"}};
  // An __assert that returns, to see how the code goes on after it.
  void returning_assert() { m.engine().stub(eng::assert_); }
};

TEST(TUL_StateAssignTev, HandsOutStagesInTurnUntilTheCountIsSet) {
  Tev t;
  // A leftover count shows that the reset really writes 0. Each assignment then returns the old
  // count and raises it, so after ids 0, 1 and 2 the count is 3; sending it starts again from 0.
  t.m.w32(kCurrentTev, 9);
  t.m.call(TUL_StateInitTev);
  EXPECT_EQ(t.m.r32(kCurrentTev), 0u);
  for (const u32 want : {0u, 1u, 2u}) EXPECT_EQ(t.m.call(TUL_StateAssignTev), want);
  EXPECT_EQ(t.m.call(TUL_StateGetNumTevStages), 3u);
  EXPECT_EQ(t.m.stores(TUL_StateSetNumTevStages), (std::vector<std::string>{store(kCurrentTev, 0, 4)}));
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetNumTevStages(0x3)"}));
  t.m.w32(kCurrentTev, 0x105);
  t.m.call(TUL_StateSetNumTevStages);
  EXPECT_EQ(t.m.gx_calls().back(), "GXSetNumTevStages(0x5)") << "the count's low byte";
  t.m.w32(kCurrentTev, 7);
  EXPECT_EQ(t.m.stores(_TUL_StateInvalidateTevStage), (std::vector<std::string>{store(kCurrentTev, 0, 4)}));
}

TEST(TUL_StateAssignTev, PastSixteenStagesTheIdStaysAtFifteen) {
  Tev t;
  t.m.w32(kCurrentTev, 16);
  EXPECT_EQ(t.m.stop_of(TUL_StateAssignTev), tev_assert(709));
  t.returning_assert();
  // Set again so that the second run starts from 16 whatever the stopped call left behind. The id
  // is held at 15 but the count still rises to 17.
  t.m.w32(kCurrentTev, 16);
  EXPECT_EQ(t.m.call(TUL_StateAssignTev), 15u);
  EXPECT_EQ(t.m.r32(kCurrentTev), 17u) << "the count goes on";
}

TEST(TevConversions, IdsCountsAndTheirChecks) {
  struct Case {
    u32 fn, arg, want;
    u32 assert_line;  // 0: none
  };
  // The pairs sit on both sides of each limit. After a failed check the code goes on with 15 for
  // TUL_Index2TevStage and with 0 for the others. 0x80000000 fails too, so a negative index does
  // not slip through. Channel ids give 1 when even and 2 when odd, and 255 counts as none without
  // a check.
  for (const Case c : std::vector<Case>{
           {TUL_Index2TevStage, 0, 0, 0},        {TUL_Index2TevStage, 15, 15, 0},
           {TUL_Index2TevStage, 16, 15, 709},    {TUL_Index2TevStage, 0x80000000, 15, 709},
           {TUL_TevStage2Index, 7, 7, 0},        {TUL_TevStage2Index, 16, 0, 762},
           {TUL_TevStage2Num, 0, 1, 0},          {TUL_TevStage2Num, 15, 16, 0},
           {TUL_TevStage2Num, 0xFFFFFFFF, 0, 793}, {TUL_Channel2Num, 0, 1, 0},
           {TUL_Channel2Num, 1, 2, 0},           {TUL_Channel2Num, 2, 1, 0},
           {TUL_Channel2Num, 3, 2, 0},           {TUL_Channel2Num, 4, 1, 0},
           {TUL_Channel2Num, 5, 2, 0},           {TUL_Channel2Num, 255, 0, 0},
           {TUL_Channel2Num, 6, 0, 656},         {TUL_TexCoordID2Num, 0, 1, 0},
           {TUL_TexCoordID2Num, 7, 8, 0},        {TUL_TexCoordID2Num, 255, 0, 0},
           {TUL_TexCoordID2Num, 8, 0, 1010},
       }) {
    SCOPED_TRACE(fmt::format("{:#x}({:#x})", c.fn, c.arg));
    Tev t;
    if (c.assert_line != 0) {
      EXPECT_EQ(t.m.stop_of(c.fn, {c.arg}), tev_assert(c.assert_line));
    }
    t.returning_assert();
    // The run that stopped may already have logged its check, so only the calls added by the
    // second run are counted.
    const std::size_t before = t.m.calls_to(eng::assert_, 3).size();
    EXPECT_EQ(t.m.call(c.fn, {c.arg}), c.want) << "and what the code goes on with after the check";
    EXPECT_EQ(t.m.calls_to(eng::assert_, 3).size() - before, c.assert_line != 0 ? 1u : 0u);
  }
}

TEST(TUL_StateRegisterTexGen, KeepsTheLargestCoordinateCount) {
  Tev t;
  t.m.w32(kNumTexGens, 0);
  // Coordinate 2 needs three generators, so the count becomes 3. Coordinate 0 needs only one and
  // 255 needs none, so neither lowers it.
  t.m.call(TUL_StateRegisterTexGen, {2});
  EXPECT_TRUE(t.m.stores(TUL_StateRegisterTexGen, {0}).empty()) << "smaller: nothing written";
  t.m.call(TUL_StateRegisterTexGen, {255});
  EXPECT_EQ(t.m.r32(kNumTexGens), 3u);
  EXPECT_EQ(t.m.stores(TUL_StateSetNumTexGens), (std::vector<std::string>{store(kNumTexGens, 0, 4)}));
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetNumTexGens(0x3)"}));
  // As a signed number this is -1, which is below the 1 that coordinate 0 needs, so it is
  // replaced; an unsigned comparison would have kept it.
  t.m.w32(kNumTexGens, 0xFFFFFFFF);
  t.m.call(TUL_StateRegisterTexGen, {0});
  EXPECT_EQ(t.m.r32(kNumTexGens), 1u) << "compared as signed";
  t.m.w32(kNumTexGens, 5);
  EXPECT_EQ(t.m.stores(_TUL_StateInvalidateTexCoordGen), (std::vector<std::string>{store(kNumTexGens, 0, 4)}));
}

// A stage description with distinct words: field at 4 i holds 0x100 + i.
void put_desc(RenderMachine& m, u32 d, u32 flags, u32 stage, u32 next = 0) {
  // The distinct words are laid down first and the special fields written over them. In an
  // expected call, 0x106 therefore means the word at 4 * 6 = 0x18, which shows at once if two
  // fields are swapped.
  for (u32 i = 0; i < 29; ++i) m.w32(d + 4 * i, 0x100 + i);
  m.w32(d, next);
  m.w32(d + 4, flags);
  m.w32(d + 8, stage);
  m.w32(d + 0x34, 0x01FFFFFF);  // the colour clamp byte 1, padding behind it
  m.w32(d + 0x58, 0x00EEEEEE);  // the alpha clamp byte 0
}

TEST(TUL_SetupTevStage, TheSimpleAndTheFullForm) {
  Tev t;
  // Flags of 0 select the simple form: order, one operation and the swap mode with both tables 0.
  // The separate inputs and constant selectors in the description are not sent.
  put_desc(t.m, 0x80650000, 0, 2);
  t.m.call(TUL_SetupTevStage, {0x80650000});
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetTevOrder(0x2, 0x103, 0x104, 0x105)",
                                                      "GXSetTevOp(0x2, 0x106)", "GXSetTevSwapMode(0x2, 0x0, 0x0)"}));
  t.m.clear_gx();
  put_desc(t.m, 0x80650000, 0x80000000, 5);
  EXPECT_TRUE(t.m.stores(TUL_SetupTevStage, {0x80650000}).empty()) << "nothing written";
  // The description holds scale before bias, at 0x2C and 0x30 for colour, while GX takes bias
  // first, hence 0x10c before 0x10b. The clamps arrive as 1 and 0 because only their first byte is
  // read.
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{
                                "GXSetTevOrder(0x5, 0x103, 0x104, 0x105)",
                                "GXSetTevColorOp(0x5, 0x106, 0x10c, 0x10b, 0x1, 0x10e)",
                                "GXSetTevColorIn(0x5, 0x107, 0x108, 0x109, 0x10a)",
                                "GXSetTevAlphaOp(0x5, 0x10f, 0x115, 0x114, 0x0, 0x117)",
                                "GXSetTevAlphaIn(0x5, 0x110, 0x111, 0x112, 0x113)",
                                "GXSetTevSwapMode(0x5, 0x119, 0x11a)", "GXSetTevKColorSel(0x5, 0x11b)",
                                "GXSetTevKAlphaSel(0x5, 0x11c)"}))
      << "bias before scale; the clamp byte; spare unread";
  EXPECT_EQ(t.m.r32(kCurrentTev), 0u) << "no count touched";
}

TEST(TUL_SetupTevStageAll, SetsTheCountFromTheHighestStage) {
  Tev t;
  t.m.engine().stub(TUL_SetupTevStage);
  put_desc(t.m, 0x80650000, 1, 3, 0x80650100);
  put_desc(t.m, 0x80650100, 1, 1);
  // The old 7 plays no part: the highest stage in the list is 3, so 4 is stored, sent and then
  // reset to 0. The highest stage comes first here, so the count is not just that of the last
  // entry.
  t.m.w32(kCurrentTev, 7);
  EXPECT_EQ(t.m.stores(TUL_SetupTevStageAll, {0x80650000}),
            (std::vector<std::string>{store(kCurrentTev, 4, 4), store(kCurrentTev, 0, 4)}));
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetNumTevStages(0x4)"}));
  EXPECT_EQ(t.m.calls_to(TUL_SetupTevStage, 1), (Calls{{0x80650000}, {0x80650100}}));
  t.m.clear_gx();
  t.m.call(TUL_SetupTevStageAll, {0});
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetNumTevStages(0x0)"}));
  // Stage 16 fails its check, and with an assert that returns its count comes out as 0, so the
  // list ends with no stages.
  t.returning_assert();
  put_desc(t.m, 0x80650200, 1, 16);
  t.m.clear_gx();
  t.m.call(TUL_SetupTevStageAll, {0x80650200});
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetNumTevStages(0x0)"})) << "a bad stage counts as none";
}

TEST(TUL_SetTevRegAll, UploadsThePendingRegisters) {
  Tev t;
  for (u32 i = 0; i < 4; ++i) {
    for (u32 k = 0; k < 8; ++k) t.m.w8(kTevReg + 12 * i + k, u8(0x10 * i + k));
    t.m.w32(kTevReg + 12 * i + 8, 0);
  }
  EXPECT_TRUE(t.m.stores(TUL_SetTevRegAll).empty());
  EXPECT_TRUE(t.m.gx_calls().empty());
  // The whole word is tested, so 5 and 0x100 count as pending just like 1. Record i goes to
  // register id (i + 1) & 3: record 0 to id 1, record 2 to id 3 and record 3 to id 0. Each
  // uploaded record has its word cleared, and record 1 is skipped.
  t.m.w32(kTevReg + 8, 5);
  t.m.w32(kTevReg + 12 * 2 + 8, 1);
  t.m.w32(kTevReg + 12 * 3 + 8, 0x100);
  EXPECT_EQ(t.m.stores(TUL_SetTevRegAll), (std::vector<std::string>{store(kTevReg + 8, 0, 4), store(kTevReg + 32, 0, 4),
                                                                    store(kTevReg + 44, 0, 4)}));
  EXPECT_EQ(t.m.gx_calls(), (std::vector<std::string>{"GXSetTevColorS10(0x1, #0001020304050607)",
                                                      "GXSetTevColorS10(0x3, #2021222324252627)",
                                                      "GXSetTevColorS10(0x0, #3031323334353637)"}));
  // Invalidation drops what is pending: it stores 0 in all four words, including the two that are
  // already 0.
  t.m.w32(kTevReg + 8, 1);
  t.m.w32(kTevReg + 20, 1);
  EXPECT_EQ(t.m.stores(_TUL_StateInvalidateTevRegister),
            (std::vector<std::string>{store(kTevReg + 8, 0, 4), store(kTevReg + 20, 0, 4), store(kTevReg + 32, 0, 4),
                                      store(kTevReg + 44, 0, 4)}));
}

TEST(TUL_RenderInitAllocData, InitialisesThreePoolsAndTheirGetters) {
  Tev t;
  t.m.call(TUL_RenderInitAllocData);
  // The three objects lie 44 bytes apart and are set up in this order, each from its own call
  // site. The getters must return the same addresses, or their users would work on a pool that was
  // never initialised.
  EXPECT_EQ(t.m.calls_to(eng::TUL_ObjAllocInit, 3),
            (Calls{{0x804C07F8, 28, 4}, {0x804C0824, 20, 4}, {0x804C0850, 48, 4}}));
  EXPECT_EQ(t.m.sites(TUL_RenderInitAllocData, eng::TUL_ObjAllocInit), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(t.m.call(TUL_RenderGetAllocData), 0x804C07F8u);
  EXPECT_EQ(t.m.call(TUL_TevRegGetAllocData), 0x804C0824u);
  EXPECT_EQ(t.m.call(TUL_ChanGetAllocData), 0x804C0850u);
}

}  // namespace
}  // namespace korv::game::sub10
