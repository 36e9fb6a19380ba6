// The stock unit's icon grids and draw callbacks on the port fixture: the
// pool's layout in rows of five by accumulated single sums, its end marker
// that hides one icon over and over and leaves the rest, the stage-counter
// icons by the stage's two counts, the grid's creation by fused products and
// its layout by sums (which differ in the last bit), the counter's watch of
// the match count, and the draw callbacks gated by the panels' hidden bits.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_stock_grid {
namespace {

namespace at {
constexpr u32 gm_801694A0 = 0x801694A0;
constexpr u32 gm_80169520 = 0x80169520;
constexpr u32 gm_8016A1F8 = 0x8016A1F8;
constexpr u32 gm_8016A944 = 0x8016A944;
constexpr u32 gm_8016A97C = 0x8016A97C;
constexpr u32 gm_8016A98C = 0x8016A98C;
constexpr u32 gm_8016B184 = 0x8016B184;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 ifStatus_GetHUDInfo = 0x802F4910;
constexpr u32 fn_802F8DB0 = 0x802F8DB0;
constexpr u32 fn_802F8E08 = 0x802F8E08;
constexpr u32 fn_802F916C = 0x802F916C;
constexpr u32 fn_802F94E0 = 0x802F94E0;
constexpr u32 fn_802F9548 = 0x802F9548;
constexpr u32 fn_802F9598 = 0x802F9598;
constexpr u32 fn_802F95E8 = 0x802F95E8;
constexpr u32 fn_802F9680 = 0x802F9680;
constexpr u32 ifStock_802F96D0 = 0x802F96D0;
constexpr u32 ifStock_802FA2D0 = 0x802FA2D0;
constexpr u32 fn_802FA8C0 = 0x802FA8C0;
constexpr u32 fn_802FAC34 = 0x802FAC34;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
}  // namespace at

constexpr u32 kPool = 0x804A1774, kStage = 0x804A1A8C, kGrid = 0x804A1ACC, kInfo = 0x804A10C8;
constexpr u32 kSource = 0x80580000, kSource2 = 0x80581000;

constexpr u32 icon(u32 i) { return 0x80600000 + 0x100 * i; }
constexpr u32 icon_joint(u32 i) { return 0x80700000 + 0x100 * i; }
constexpr u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct HudStockGrid : ::testing::Test {
  testing::PortFixture f;
  u32 shown = 0, in_use = 0, count = 0, sw_a = 1, sw_b = 1;
  HudStockGrid() {
    f.register_unit("vantor/if/ifstock");
    f.register_unit("vantor/if/ifstatus");  // the panel records' accessor
    for (const u32 a : {at::TUL_JObjSetMtxDirtySub, at::__assert, at::TUL_GObj_SetupProc, at::TUL_GObjFree,
                        at::TUL_GObj_JObjCallback, at::ifStock_802FA2D0})
      f.stub(a);
    f.stub(at::ifStock_802F96D0, [](rt::Cpu& c) { c.regs.gpr[3] = icon(c.regs.gpr[3] & 0xFF); });
    f.stub(at::gm_80169520, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
    f.stub(at::gm_8016A97C, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
    f.stub(at::gm_8016A98C, [](rt::Cpu& c) { c.regs.gpr[3] = kSource2; });
    f.stub(at::gm_8016A944, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(at::gm_801694A0, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    f.stub(at::gm_8016B184, [this](rt::Cpu& c) { c.regs.gpr[3] = sw_a; });
    f.stub(at::gm_8016A1F8, [this](rt::Cpu& c) { c.regs.gpr[3] = sw_b; });
    f.stub(at::Ground_801C1DE4, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], shown);
      rt::write32(c, c.regs.gpr[4], in_use);
    });
    // Call sites (return addresses are not checked here); the translation
    // routines mark dirty and assert inline, once per routine and caller.
    const std::initializer_list<std::pair<u32, u32>> layout = {{at::gm_80169520, 2}, {at::gm_8016A97C, 2},
                                                               {at::gm_8016A98C, 2}, {at::Ground_801C1DE4, 2},
                                                               {at::__assert, 12},   {at::TUL_JObjSetMtxDirtySub, 12}};
    for (const u32 fn : {at::fn_802F8E08, at::fn_802F916C, at::fn_802FA8C0}) plant_call_counts(f, fn, layout);
    plant_call_counts(f, at::fn_802FAC34,
                      {{at::gm_8016A944, 2},
                       {at::gm_8016A97C, 2},
                       {at::gm_8016A98C, 2},
                       {at::ifStock_802F96D0, 2},
                       {at::TUL_GObj_SetupProc, 2},
                       {at::TUL_GObjFree, 2}});
    plant_call_counts(f, at::fn_802F8DB0, {{at::gm_801694A0, 2}, {at::ifStock_802FA2D0, 2}});
    for (const u32 fn : {at::fn_802F94E0, at::fn_802F9548, at::fn_802F9598, at::fn_802F9680, at::fn_802F95E8})
      plant_call_counts(
          f, fn,
          {{at::ifStatus_GetHUDInfo, 2}, {at::gm_8016B184, 2}, {at::gm_8016A1F8, 2}, {at::TUL_GObj_JObjCallback, 2}});
    for (u32 i = 0; i < 20; ++i) {
      f.set_u32(icon(i) + 0x28, icon_joint(i));
      f.set_u32(icon_joint(i) + 0x14, 0);
      for (u32 a = 0; a < 3; ++a) f.set_u32(icon_joint(i) + 0x38 + 4 * a, 0x7F7F7F7F);
    }
  }
  u32 tr(u32 i, u32 axis) { return rt::read32(f.cpu(), icon_joint(i) + 0x38 + 4 * axis); }
  u32 marks(u32 i) {
    u32 n = 0;
    for (const auto& c : f.calls_to(at::TUL_JObjSetMtxDirtySub)) n += c.arg(3) == icon_joint(i);
    return n;
  }
};

// Accumulated single sums along a row: -21, -18.55, -16.099998, ...
constexpr u32 kX[5] = {0xC1A80000, 0xC1946666, 0xC180CCCC, 0xC15A6665, 0xC1333332};

TEST_F(HudStockGrid, PoolLayoutInRowsOfFive) {
  const u8 states[] = {0, 255, 0, 0, 0, 0, 0};
  for (u32 i = 0; i < 7; ++i) {
    f.set_u8(kSource + i, states[i]);
    f.set_u32(kPool + 0x110 + 4 * i, icon(i));
  }
  f.set_u8(kSource + 7, 0);  // copied only if the list went on
  f.set_u32(kPool + 0x110 + 28, 0);
  f.set_u8(kPool + 1 + 7, 0x99);
  f.call(at::fn_802F8E08);
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(rt::read8(f.cpu(), kPool + 1 + i), states[i]);
  EXPECT_EQ(rt::read8(f.cpu(), kPool + 1 + 7), 0x99u);  // the zero entry ends the list before its copy
  EXPECT_EQ(tr(1, 2), bits(10000.0f));
  EXPECT_EQ(tr(1, 0), 0x7F7F7F7Fu);
  const u32 shown_icons[] = {0, 2, 3, 4, 5};
  for (u32 n = 0; n < 5; ++n) {
    SCOPED_TRACE(shown_icons[n]);
    EXPECT_EQ(tr(shown_icons[n], 0), kX[n]);
    EXPECT_EQ(tr(shown_icons[n], 1), bits(11.0f));
    EXPECT_EQ(tr(shown_icons[n], 2), 0u);
    EXPECT_EQ(marks(shown_icons[n]), 3u);
  }
  EXPECT_EQ(tr(6, 0), bits(-21.0f));
  EXPECT_EQ(tr(6, 1), bits(11.0f - 2.45f));
}

TEST_F(HudStockGrid, PoolEndMarkerHidesOneIconAndStops) {
  for (u32 i = 0; i < 6; ++i) {
    f.set_u8(kSource + i, i == 2 ? 254 : 3);
    f.set_u32(kPool + 0x110 + 4 * i, icon(i));
  }
  f.call(at::fn_802F8E08);
  EXPECT_EQ(tr(2, 2), bits(10000.0f));
  EXPECT_EQ(marks(2), 128u);  // one pass for each of entries 2 to 129, always entry 2's icon
  for (const u32 i : {3u, 4u, 5u}) {
    EXPECT_EQ(tr(i, 0), 0x7F7F7F7Fu);
    EXPECT_EQ(tr(i, 2), 0x7F7F7F7Fu);
    EXPECT_EQ(marks(i), 0u);
  }
  EXPECT_EQ(tr(1, 0), kX[1]);
}

// An icon without a joint stops the pool's layout at the first setter of its
// branch, each from its own assertion site (planted from 32): a hidden icon's
// z, the end marker's z, a shown icon's z (its x and y come after).
TEST_F(HudStockGrid, PoolLayoutStopsAtItsBranchsFirstSetter) {
  struct AssertStop {};
  struct Case {
    u8 state;
    u32 ret;
  };
  f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kPool + 0x110, icon(0));
  f.set_u32(icon(0) + 0x28, 0);
  for (const Case& c : {Case{255, 36}, Case{254, 40}, Case{0, 44}}) {
    SCOPED_TRACE(int(c.state));
    f.set_u8(kSource, c.state);
    f.clear_calls();
    EXPECT_THROW(f.call(at::fn_802F8E08), AssertStop);
    ASSERT_EQ(f.calls_to(at::__assert).size(), 1u);
    EXPECT_EQ(f.calls_to(at::__assert)[0].arg(4), 962u);
    EXPECT_EQ(testing::return_offsets(f, at::fn_802F8E08, at::__assert), (std::vector<u32>{c.ret}));
  }
}

// The stage counter's icons the same way: a shown icon stops at its z setter
// (the first site), a hidden one at the hiding z setter (the fourth).
TEST_F(HudStockGrid, StageCounterStopsAtItsBranchsFirstSetter) {
  struct AssertStop {};
  struct Case {
    u32 shown;
    u32 ret;
  };
  f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kStage, icon(0));
  f.set_u32(icon(0) + 0x28, 0);
  for (const Case& c : {Case{1, 36}, Case{0, 48}}) {
    SCOPED_TRACE(c.shown);
    shown = c.shown;
    in_use = 1;
    f.clear_calls();
    EXPECT_THROW(f.call(at::fn_802F916C), AssertStop);
    ASSERT_EQ(f.calls_to(at::__assert).size(), 1u);
    EXPECT_EQ(f.calls_to(at::__assert)[0].arg(4), 962u);
    EXPECT_EQ(testing::return_offsets(f, at::fn_802F916C, at::__assert), (std::vector<u32>{c.ret}));
  }
}

// The icon grid's layout proc likewise: a hidden icon's z, the end marker's
// z and a shown icon's z each from its own assertion site.
TEST_F(HudStockGrid, GridLayoutStopsAtItsBranchsFirstSetter) {
  struct AssertStop {};
  struct Case {
    u8 costume;
    u32 ret;
  };
  f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kGrid + 0x10C, icon(0));
  f.set_u32(icon(0) + 0x28, 0);
  for (const Case& c : {Case{255, 36}, Case{254, 40}, Case{3, 44}}) {
    SCOPED_TRACE(int(c.costume));
    f.set_u8(kSource, c.costume);
    f.clear_calls();
    EXPECT_THROW(f.call(at::fn_802FA8C0), AssertStop);
    ASSERT_EQ(f.calls_to(at::__assert).size(), 1u);
    EXPECT_EQ(f.calls_to(at::__assert)[0].arg(4), 962u);
    EXPECT_EQ(testing::return_offsets(f, at::fn_802FA8C0, at::__assert), (std::vector<u32>{c.ret}));
  }
}

TEST_F(HudStockGrid, StageCounterIconsByTheStagesCounts) {
  for (u32 i = 0; i < 16; ++i) f.set_u32(kStage + 4 * i, icon(i));
  struct Case {
    u32 shown, in_use;
  };
  for (const Case k : {Case{3, 7}, Case{9, 40}}) {
    SCOPED_TRACE(k.in_use);
    shown = k.shown;
    in_use = k.in_use;
    for (u32 i = 0; i < 16; ++i) f.set_u32(icon_joint(i) + 0x40, 0x7F7F7F7F);
    f.clear_calls();
    f.call(at::fn_802F916C);
    const auto ground = f.calls_to(at::Ground_801C1DE4);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].arg(3), testing::kStackTop - 96 + 20);
    EXPECT_EQ(ground[0].arg(4), testing::kStackTop - 96 + 24);
    for (u32 i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      if (i < k.shown) {
        EXPECT_EQ(tr(i, 2), 0u);
        EXPECT_EQ(tr(i, 0), kX[i % 5]);
        EXPECT_EQ(tr(i, 1), bits(i < 5 ? 11.0f : 11.0f - 2.45f));
      } else if (i < k.in_use) {
        EXPECT_EQ(tr(i, 2), bits(10000.0f));
      } else {
        EXPECT_EQ(tr(i, 2), 0x7F7F7F7Fu);
      }
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F916Cu, 0x803732E8u),
            (std::vector<u32>{84, 88, 92, 84, 88, 92, 84, 88, 92, 84, 88, 92, 84, 88, 92, 84, 88,
                              92, 84, 88, 92, 84, 88, 92, 84, 88, 92, 96, 96, 96, 96, 96, 96, 96}));
}

TEST_F(HudStockGrid, GridCreationByFusedProductsAndLayoutBySums) {
  for (u32 i = 0; i < 7; ++i) {
    f.set_u8(kSource + i, u8(0x80 + i));  // costumes, sign-extended when passed
    f.set_u8(kSource2 + i, u8(i));        // characters
  }
  f.set_u8(kSource + 7, 254);
  f.set_u8(kSource2 + 7, 5);
  f.set_u8(kGrid, 0);
  f.call(at::fn_802FAC34);
  EXPECT_EQ(rt::read8(f.cpu(), kGrid), 1u);
  const auto made = f.calls_to(at::ifStock_802F96D0);
  ASSERT_EQ(made.size(), 7u);
  const u32 want_x[7] = {0xC1A80000, 0xC1946666, 0xC180CCCD, 0xC15A6666, 0xC1333333, 0xC1A80000, 0xC1946666};
  for (u32 n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(made[n].arg(3), n);
    EXPECT_EQ(made[n].arg(4), 0xFFFFFF80 + n);
    EXPECT_EQ(bits(f32(made[n].farg(1))), want_x[n]);
    EXPECT_EQ(f32(made[n].farg(2)), n < 5 ? 11.0f : f32(11.0 - f64(2.45f)));
    EXPECT_EQ(rt::read32(f.cpu(), kGrid + 0x10C + 4 * n), icon(n));
    EXPECT_EQ(rt::read8(f.cpu(), kGrid + 0x083 + n), 0x80 + n);
    EXPECT_EQ(rt::read8(f.cpu(), kGrid + 0x001 + n), n);
  }
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), icon(0));
  EXPECT_EQ(proc[0].arg(4), at::fn_802FA8C0);
  EXPECT_EQ(proc[0].arg(5), 17u);
  // The layout proc places the same icons by sums.
  f.clear_calls();
  for (u32 i = 0; i < 7; ++i) f.set_u8(kSource + i, 3);
  f.call(at::fn_802FA8C0);
  for (u32 n = 0; n < 7; ++n) {
    EXPECT_EQ(tr(n, 0), kX[n % 5]) << n;
    EXPECT_EQ(tr(n, 1), bits(n < 5 ? 11.0f : 11.0f - 2.45f)) << n;
  }
  // A second run while built creates nothing.
  f.clear_calls();
  f.call(at::fn_802FAC34);
  EXPECT_TRUE(f.calls_to(at::ifStock_802F96D0).empty());
}

// Any nonzero mode answer keeps a built grid; 0 frees its icons from the last.
TEST_F(HudStockGrid, TheGridIsFreedOnlyWhenTheModeAnswersZero) {
  for (u32 k = 0; k < 130; ++k) f.set_u32(kGrid + 0x10C + 4 * k, 0);
  f.set_u32(kGrid + 0x10C, icon(0));
  f.set_u32(kGrid + 0x10C + 4 * 3, icon(3));
  for (const u32 mode : {2u, 0x80000000u, 0u}) {
    SCOPED_TRACE(mode);
    f.stub(at::gm_8016A944, [mode](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.set_u8(kGrid, 1);
    f.clear_calls();
    f.call(at::fn_802FAC34);
    EXPECT_TRUE(f.calls_to(at::ifStock_802F96D0).empty());
    if (mode) {
      EXPECT_EQ(rt::read8(f.cpu(), kGrid), 1u);
      EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
      continue;
    }
    EXPECT_EQ(rt::read8(f.cpu(), kGrid), 0u);
    std::vector<u32> freed;
    for (const auto& c : f.calls_to(at::TUL_GObjFree)) freed.push_back(c.arg(3));
    EXPECT_EQ(freed, (std::vector<u32>{icon(3), icon(0)}));
    EXPECT_EQ(rt::read32(f.cpu(), kGrid + 0x10C), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kGrid + 0x10C + 4 * 3), 0u);
  }
}

TEST_F(HudStockGrid, GridStartingWithTheEndMarkerCreatesNothing) {
  f.set_u8(kSource, 254);
  f.call(at::fn_802FAC34);
  EXPECT_EQ(rt::read8(f.cpu(), kGrid), 1u);
  EXPECT_TRUE(f.calls_to(at::ifStock_802F96D0).empty());
  EXPECT_TRUE(f.calls_to(at::TUL_GObj_SetupProc).empty());
}

TEST_F(HudStockGrid, CounterRefreshesOnAChangedCount) {
  struct Case {
    i32 last;
    u32 count;
    bool refresh;
  };
  for (const Case k : {Case{-1, 0, true}, Case{5, 5, false}, Case{5, 6, true}}) {
    SCOPED_TRACE(k.count);
    f.clear_calls();
    f.set_u32(kPool + 0x108, u32(k.last));
    count = k.count;
    const auto log = f.call(at::fn_802F8DB0);
    const auto refresh = f.calls_to(at::ifStock_802FA2D0);
    ASSERT_EQ(refresh.size(), k.refresh ? 1u : 0u);
    if (k.refresh) {
      EXPECT_EQ(refresh[0].arg(3), k.count);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kPool + 0x108), k.count);
    u32 stores = 0;
    for (const auto& e : log) stores += e.addr == kPool + 0x108;
    EXPECT_EQ(stores, 1u);
  }
}

TEST_F(HudStockGrid, DrawCallbacksFollowThePanelsHiddenBits) {
  struct Case {
    const char* what;
    u32 fn;
    u32 player;               // of the display, for the player callback
    std::vector<u32> hidden;  // players whose hidden bit is set
    u32 a, b;                 // the pool's switches
    bool draws;
  };
  const Case cases[] = {
      {"display of player 2, shown", at::fn_802F94E0, 2, {0, 1, 3}, 1, 1, true},
      {"display of player 2, hidden", at::fn_802F94E0, 2, {2}, 1, 1, false},
      {"gated by player 0, others hidden", at::fn_802F9548, 2, {1, 2, 3, 4, 5}, 1, 1, true},
      {"gated by player 0, hidden", at::fn_802F9598, 2, {0}, 1, 1, false},
      {"the third copy", at::fn_802F9680, 2, {0}, 1, 1, false},
      {"pool with players 0-3 shown", at::fn_802F95E8, 0, {4, 5}, 1, 1, true},
      {"pool with player 3 hidden", at::fn_802F95E8, 0, {3}, 1, 1, false},
      {"pool with the first switch off", at::fn_802F95E8, 0, {}, 0, 1, false},
      {"pool with the second switch off", at::fn_802F95E8, 0, {}, 1, 0, false},
  };
  const u32 kDisplay = 0x804A157C + 84 * 2, kObj = 0x80590000;
  f.set_u8(kDisplay, 2);
  f.set_u32(kObj + 0x2C, kDisplay);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 p = 0; p < 6; ++p) f.set_u8(kInfo + 100 * p + 16, 0xF7);
    for (const u32 p : k.hidden) f.set_u8(kInfo + 100 * p + 16, 0x08);
    sw_a = k.a;
    sw_b = k.b;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kObj;
    f.cpu().regs.gpr[4] = 0x13;
    f.call(k.fn);
    const auto draw = f.calls_to(at::TUL_GObj_JObjCallback);
    ASSERT_EQ(draw.size(), k.draws ? 1u : 0u);
    if (k.draws) {
      EXPECT_EQ(draw[0].arg(3), kObj);
      EXPECT_EQ(draw[0].arg(4), 0x13u);
    }
    if (k.fn == at::fn_802F95E8) {
      EXPECT_EQ(f.calls_to(at::gm_8016A1F8).size(), k.a ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::hud_stock_grid
