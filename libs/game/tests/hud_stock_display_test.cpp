// The player stock display on the port fixture: its creation in each mode
// (icon frames, hidden joints, the icon steps with the character texture),
// the stock clamp, the tint chosen by the controller byte, the first update
// dispatched by mode, the stops of a creation out of objects or joints
// (which leave no freed display behind), the tint routine, the free and the
// process-flag clear with their whole-register player; then the number
// counter's digits by value, the coin digits by count and the start of a
// stock hand-over with its results and its flight path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_stock_display {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetCoins = 0x80033D60;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_80168BF8 = 0x80168BF8;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifStock_802F7EFC = 0x802F7EFC;
constexpr u32 ifStock_802F8298 = 0x802F8298;
constexpr u32 ifStock_802F89F8 = 0x802F89F8;
constexpr u32 ifStock_802F98E8 = 0x802F98E8;
constexpr u32 ifStock_802FA2D0 = 0x802FA2D0;
constexpr u32 ifStock_802FB4EC = 0x802FB4EC;
constexpr u32 ifStock_802FB650 = 0x802FB650;
constexpr u32 ifStock_802FB6AC = 0x802FB6AC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390CAC = 0x80390CAC;
constexpr u32 fn_802F9410 = 0x802F9410;
constexpr u32 fn_802F94E0 = 0x802F94E0;
}  // namespace at

constexpr u32 kHud = 0x804A1378, kDisplays = 0x804A157C, kController = 0x8046B6A0;
constexpr u32 kModelTable = 0x80540000, kModelSet = 0x80540100, kJointDesc = 0x80540200;
constexpr u32 kGObj = 0x80550000, kOldGObj = 0x80558000, kHudPos = 0x80541000;
constexpr u32 kColour1 = 0x804DDAF8, kColour2 = 0x804DDAFC;

constexpr u32 joints_of(u32 p) { return kHud + 8 + 80 * p + 4; }
constexpr u32 display(u32 p) { return kDisplays + 84 * p; }
// Player p's display joint i, with its texture chain and colour record.
constexpr u32 jnt(u32 p, u32 i) { return 0x80600000 + 0x10000 * p + 0x200 * i; }
constexpr u32 tex(u32 p, u32 i) { return jnt(p, i) + 0xC0; }
constexpr u32 colour(u32 p, u32 i) { return jnt(p, i) + 0x100; }
constexpr u32 anim(u32 p, u32 i) { return jnt(p, i) + 0x180; }

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct HudStock : ::testing::Test {
  testing::PortFixture f;
  u32 create_result = kGObj, load_result = 0, stocks = 3, coins = 0;
  std::vector<u32> stock_answers;  // Player_GetStocks results in turn, then `stocks`
  f64 texture_frame = 12.3;
  u32 tint_seen = 0;  // the colour word the tint routine was handed
  HudStock() {
    f.register_unit("vantor/if/ifstock");
    // Call sites for each function's calls (return addresses are not checked
    // here): a few of each callee, within the function's guest bytes.
    plant_call_counts(f, at::ifStock_802F98E8,
                      {{at::memzero, 2},
                       {at::gm_8016895C, 2},
                       {at::ifAll_GetPlayerHUDPosition, 2},
                       {at::TUL_TObjReqAnimAll, 15},
                       {at::TUL_AObjSetRate, 15},
                       {at::TUL_JObjReqAnimAll, 15},
                       {at::TUL_JObjAnimAll, 15},
                       {at::TUL_JObjSetFlagsAll, 20},
                       {at::TUL_JObjSetMtxDirtySub, 4},
                       {at::__assert, 6},
                       {at::TUL_GObj_SetupProc, 2},
                       {at::TUL_GObjFree, 4},
                       {at::GObj_SetupGXLink, 2},
                       {at::TUL_GObjObject_80390A70, 2},
                       {at::ifStock_802F8298, 3},
                       {at::ifStock_802F89F8, 3},
                       {at::ifStock_802FB4EC, 3},
                       {at::gmVs_GetSceneState, 2},
                       {at::Player_GetCoins, 2},
                       {at::Player_GetStocks, 2},
                       {at::gm_80168BF8, 15},
                       {at::TUL_JObjLoadJoint, 2},
                       {at::GObj_Create, 2},
                       {at::lb_80011E24, 2}});
    plant_call_counts(
        f, at::ifStock_802F7EFC,
        {{at::Player_GetStocks, 8}, {at::TUL_JObjReqAnimAll, 4}, {at::TUL_JObjAnimAll, 4}, {at::__assert, 12}});
    plant_call_counts(f, at::ifStock_802F89F8,
                      {{at::Player_GetCoins, 4},
                       {at::TUL_JObjReqAnimAll, 12},
                       {at::gm_80168BF8, 2},
                       {at::TUL_TObjReqAnimAll, 2},
                       {at::TUL_AObjSetRate, 2},
                       {at::TUL_JObjClearFlagsAll, 8},
                       {at::TUL_JObjSetFlagsAll, 8},
                       {at::TUL_JObjAnimAll, 2}});
    plant_call_counts(f, at::ifStock_802FA2D0, {{at::TUL_JObjReqAnimAll, 14}, {at::TUL_JObjAnimAll, 2}});
    plant_call_counts(f, at::ifStock_802FB650, {{at::TUL_GObjFree, 2}, {at::memzero, 2}});
    plant_call_counts(f, at::ifStock_802FB6AC, {{at::TUL_GObj_80390CAC, 2}});
    f.stub(at::memzero);
    f.stub(at::gm_8016895C);
    f.stub(at::ifAll_GetPlayerHUDPosition, [](rt::Cpu& c) { c.regs.gpr[3] = kHudPos; });
    for (const u32 a : {at::TUL_TObjReqAnimAll, at::TUL_AObjSetRate, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
                        at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub, at::__assert,
                        at::TUL_GObj_SetupProc, at::TUL_GObjFree, at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70,
                        at::TUL_GObj_80390CAC, at::ifStock_802F8298, at::ifStock_802F89F8})
      f.stub(a);
    f.stub(at::ifStock_802FB4EC, [this](rt::Cpu& c) { tint_seen = rt::read32(c, c.regs.gpr[4]); });
    f.stub(at::gmVs_GetSceneState, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    f.stub(at::Player_GetCoins, [this](rt::Cpu& c) { c.regs.gpr[3] = coins; });
    f.stub(at::Player_GetStocks, [this](rt::Cpu& c) {
      if (!stock_answers.empty()) {
        c.regs.gpr[3] = stock_answers.front();
        stock_answers.erase(stock_answers.begin());
      } else {
        c.regs.gpr[3] = stocks;
      }
    });
    f.stub(at::gm_80168BF8, [this](rt::Cpu& c) { c.regs.fpr[1] = {texture_frame, texture_frame}; });
    f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = load_result; });
    f.stub(at::GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = create_result; });
    // The joint walk fills 17 words at r4 with player p's joints (r4 tells p).
    f.stub(at::lb_80011E24, [](rt::Cpu& c) {
      const u32 p = (c.regs.gpr[4] - joints_of(0)) / 80;
      for (u32 i = 0; i < 17; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, jnt(p, i));
    });
    f.set_u32(kHud, kModelTable);
    f.set_u32(kModelTable, kModelSet);
    f.set_u32(kModelSet, kJointDesc);
    f.set_u32(kColour1, 0x12345678);
    f.set_u32(kColour2, 0x9ABCDEF0);
    for (u32 p = 0; p < 6; ++p)
      for (u32 i = 0; i < 17; ++i) {
        const u32 j = jnt(p, i);
        f.set_u32(j + 0x14, 0x02000000);
        f.set_u32(j + 0x18, j + 0x40);
        f.set_u32(j + 0x40 + 8, j + 0x80);
        f.set_u32(j + 0x80 + 8, tex(p, i));
        f.set_u32(j + 0x80 + 0x0C, colour(p, i));
        f.set_u32(tex(p, i) + 0x64, anim(p, i));
        f.set_u32(colour(p, i) + 4, 0xA1A2A3A4);
      }
  }
  void create(u32 r3, u32 r4) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(at::ifStock_802F98E8);
  }
  std::vector<u32> hidden() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::TUL_JObjSetFlagsAll)) {
      EXPECT_EQ(c.arg(4), 16u);
      out.push_back(c.arg(3));
    }
    return out;
  }
  std::vector<u8> frames(u32 p) {
    std::vector<u8> out;
    for (u32 k = 0; k < 7; ++k) out.push_back(rt::read8(f.cpu(), display(p) + 5 + k));
    return out;
  }
};

TEST_F(HudStock, CreationWithoutTheArchiveDoesNothing) {
  f.set_u32(kHud, 0);
  load_result = jnt(2, 0);
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 0;
  const auto log = f.call(at::ifStock_802F98E8);
  EXPECT_TRUE(f.calls().empty());
  for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x1000) << std::hex << e.addr;
}

struct ModeCase {
  const char* what;
  u32 mode, stocks;
  std::vector<u8> frames;       // icon_frame after creation (0xEE: left as it was)
  std::vector<u32> hidden;      // joint indices hidden, in order
  std::vector<u32> icon_steps;  // icons k given the animation step, in order
  u32 update;                   // the first update called, or 0
};

TEST_F(HudStock, CreationLayoutsByModeAndCount) {
  const u8 L = 0xEE;
  const ModeCase cases[] = {
      {"mode 0, 3 stocks",
       0,
       3,
       {0, 0, 0, 10, 10, 0, 0},
       {8, 14, 4, 5, 6, 7},
       {0, 1, 2, 3, 4, 5, 6},
       at::ifStock_802F8298},
      {"mode 0, 5 stocks", 0, 5, {0, 0, 0, 0, 0, 0, 0}, {8, 14, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, at::ifStock_802F8298},
      {"mode 0, 0 stocks",
       0,
       0,
       {10, 10, 10, 10, 10, 0, 0},
       {8, 14, 1, 2, 3, 4, 5, 6, 7},
       {0, 1, 2, 3, 4, 5, 6},
       at::ifStock_802F8298},
      {"mode 0, -1 stocks count as 1",
       0,
       u32(-1),
       {0, 10, 10, 10, 10, 0, 0},
       {8, 14, 2, 3, 4, 5, 6, 7},
       {0, 1, 2, 3, 4, 5, 6},
       at::ifStock_802F8298},
      {"mode 0, 6 stocks: left to the update", 0, 6, {L, L, L, L, L, L, L}, {8}, {}, at::ifStock_802F8298},
      {"mode 1: one icon", 1, 4, {0, 10, 10, 10, 10, 10, 10}, {8, 14, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4}, 0},
      {"mode 2: one icon and coins",
       2,
       4,
       {0, 10, 10, 10, 10, 10, 10},
       {9, 10, 11, 12, 14, 2, 3, 4, 5, 6, 7},
       {0, 1, 2, 3, 4},
       at::ifStock_802F89F8},
      {"mode 3: nothing", 3, 4, {L, L, L, L, L, L, L}, {}, {}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 i = 0; i < 7; ++i) f.set_u8(display(4) + 5 + i, L);
    stocks = k.stocks;
    coins = 321;
    load_result = jnt(4, 0);
    f.set_u32(kGObj + 0x28, jnt(4, 0));  // what attaching the model would leave
    create(0x104, 0x300 | k.mode);       // only the low bytes count
    EXPECT_EQ(rt::read8(f.cpu(), display(4) + 0), 4u);
    EXPECT_EQ(rt::read8(f.cpu(), display(4) + 1), k.mode);
    EXPECT_EQ(rt::read8(f.cpu(), display(4) + 2), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x2C), display(4));
    EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 4), kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 4 + 0x48), 321u);
    EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 4 + 0x4C), k.stocks == u32(-1) ? 1u : k.stocks);
    EXPECT_EQ(frames(4), k.frames);
    std::vector<u32> want_hidden;
    for (const u32 i : k.hidden) want_hidden.push_back(jnt(4, i));
    EXPECT_EQ(hidden(), want_hidden);
    // Each icon step: the joint's frame, then the character texture.
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll);
    const auto tex_req = f.calls_to(at::TUL_TObjReqAnimAll);
    const auto rates = f.calls_to(at::TUL_AObjSetRate);
    const u32 refresh = k.mode == 1 ? 1 : 0;  // mode 1's first update resets icon 1 once more
    ASSERT_EQ(req.size(), 1 + k.icon_steps.size() + refresh);
    EXPECT_EQ(req[0].arg(3), jnt(4, 0));  // the model's first frame
    EXPECT_EQ(req[0].farg(1), 0.0);
    ASSERT_EQ(tex_req.size(), k.icon_steps.size() + refresh);
    ASSERT_EQ(rates.size(), k.icon_steps.size() + refresh);
    for (u32 n = 0; n < k.icon_steps.size(); ++n) {
      const u32 icon = k.icon_steps[n];
      EXPECT_EQ(req[1 + n].arg(3), jnt(4, icon + 1));
      EXPECT_EQ(req[1 + n].farg(1), f64(rt::read8(f.cpu(), display(4) + 5 + icon)));
      EXPECT_EQ(tex_req[n].arg(3), tex(4, icon + 1));
      EXPECT_EQ(tex_req[n].farg(1), f64(f32(texture_frame)));
      EXPECT_EQ(rates[n].arg(3), anim(4, icon + 1));
      EXPECT_EQ(rates[n].farg(1), 0.0);
    }
    for (const auto& c : f.calls_to(at::gm_80168BF8)) EXPECT_EQ(c.arg(3), 4u);
    // The first update, by the stored mode.
    const auto upd0 = f.calls_to(at::ifStock_802F8298), upd2 = f.calls_to(at::ifStock_802F89F8);
    EXPECT_EQ(upd0.size(), k.update == at::ifStock_802F8298 ? 1u : 0u);
    EXPECT_EQ(upd2.size(), k.update == at::ifStock_802F89F8 ? 1u : 0u);
    for (const auto& c : upd0) EXPECT_EQ(c.arg(3), kGObj);
    for (const auto& c : upd2) EXPECT_EQ(c.arg(3), kGObj);
    if (refresh) {
      EXPECT_EQ(req.back().arg(3), jnt(4, 1));
      EXPECT_EQ(req.back().farg(1), 0.0);
      EXPECT_EQ(tex_req.back().arg(3), tex(4, 1));
    }
    // The model is animated once after the layout (and mode 1's refresh once more).
    const auto animate = f.calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(animate.size(), 1u + refresh);
    for (const auto& c : animate) EXPECT_EQ(c.arg(3), jnt(4, 0));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x80370928u), (std::vector<u32>{208}));
}

// The character's texture frame goes over rounded to single: a NaN as it
// came, a value past the single range as an infinity, -0.0 with its sign.
TEST_F(HudStock, TheIconTextureFrameIsRoundedToSingleAndANaNKept) {
  for (const auto& [frame, passed] : {std::pair{0xFFF8000120000000ull, 0xFFF8000120000000ull},
                                      {0x7E37E43C8800759Cull, 0x7FF0000000000000ull},
                                      {0x8000000000000000ull, 0x8000000000000000ull}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << frame);
    texture_frame = std::bit_cast<f64>(frame);
    load_result = jnt(4, 0);
    f.set_u32(kGObj + 0x28, jnt(4, 0));
    create(4, 2);
    const auto tex_req = f.calls_to(at::TUL_TObjReqAnimAll);
    ASSERT_EQ(tex_req.size(), 5u);
    for (const auto& c : tex_req) EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), passed);
  }
}

// Each hide of the layout comes from its own site: mode 0's joint 8 and
// joint 14, then its icon loop's hide of the two spare icons and of a gone
// icon; modes 1 and 2 their own hides, then the single-icon loop's.
TEST_F(HudStock, LayoutHidesFromTheirOwnSites) {
  struct Case {
    const char* what;
    u32 mode, stocks;
    std::vector<u32> sites;
  };
  const Case cases[] = {
      {"mode 0, 3 stocks", 0, 3, {0, 1, 3, 3, 2, 2}},
      {"mode 0, 0 stocks", 0, 0, {0, 1, 3, 3, 3, 3, 3, 2, 2}},
      {"mode 0, 6 stocks", 0, 6, {0}},
      {"mode 1", 1, 4, {4, 5, 11, 11, 11, 11, 11, 11}},
      {"mode 2", 2, 4, {6, 7, 8, 9, 10, 11, 11, 11, 11, 11, 11}},
  };
  constexpr u32 kFirstHide = 264;  // the planted bls of the hide stand from here, 4 bytes apart
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    stocks = k.stocks;
    load_result = jnt(4, 0);
    f.set_u32(kGObj + 0x28, jnt(4, 0));
    create(4, k.mode);
    std::vector<u32> want;
    for (const u32 site : k.sites) want.push_back(kFirstHide + 4 * site + 4);
    EXPECT_EQ(testing::return_offsets(f, at::ifStock_802F98E8, at::TUL_JObjSetFlagsAll), want);
  }
}

TEST_F(HudStock, CreationCallsAndTheirArguments) {
  f.set_u32(kHud + 8 + 80 * 2, kOldGObj);
  load_result = jnt(2, 0);
  create(2, 0);
  const auto freed = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0].arg(3), kOldGObj);
  const auto created = f.calls_to(at::GObj_Create);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].arg(3), 14u);
  EXPECT_EQ(created[0].arg(4), 15u);
  EXPECT_EQ(created[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), kJointDesc);
  const auto gx = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ(gx.arg(3), kGObj);
  EXPECT_EQ(gx.arg(4), at::fn_802F94E0);
  EXPECT_EQ(gx.arg(5), 11u);
  EXPECT_EQ(gx.arg(6), 0u);
  const auto model = f.calls_to(at::gm_8016895C)[0];
  EXPECT_EQ(model.arg(3), jnt(2, 0));
  EXPECT_EQ(model.arg(4), kModelSet);
  EXPECT_EQ(model.arg(5), 0u);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(proc.arg(3), kGObj);
  EXPECT_EQ(proc.arg(4), at::fn_802F9410);
  EXPECT_EQ(proc.arg(5), 17u);
  EXPECT_EQ(f.calls_to(at::ifAll_GetPlayerHUDPosition)[0].arg(3), 2u);
  const auto walk = f.calls_to(at::lb_80011E24)[0];
  EXPECT_EQ(walk.arg(3), jnt(2, 0));
  EXPECT_EQ(walk.arg(4), joints_of(2));
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(walk.arg(5 + i), i);
  EXPECT_FALSE(walk.float_args());
  for (const auto& c : f.calls_to(at::Player_GetStocks)) EXPECT_EQ(c.arg(3), 2u);
  EXPECT_EQ(f.calls_to(at::Player_GetCoins)[0].arg(3), 2u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x80168BF8u),
            (std::vector<u32>{488, 488, 488, 488, 488, 488, 488}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x8035E800u), (std::vector<u32>{28, 28, 28, 28, 28, 28, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x8036530Cu), (std::vector<u32>{88, 88, 88, 88, 88, 88, 88}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x8036F8BCu),
            (std::vector<u32>{148, 152, 152, 152, 152, 152, 152, 152}));
}

TEST_F(HudStock, CreationPlacesTheDisplayAtThePlayersHudPosition) {
  f.set_f32(kHudPos + 0, -31.5f);
  f.set_f32(kHudPos + 4, -22.25f);
  f.set_f32(kHudPos + 8, 0.125f);
  load_result = jnt(1, 0);
  create(1, 0);
  EXPECT_EQ(get(f.cpu(), jnt(1, 0) + 0x38), -31.5f);
  EXPECT_EQ(get(f.cpu(), jnt(1, 0) + 0x3C), -22.25f);
  EXPECT_EQ(get(f.cpu(), jnt(1, 0) + 0x40), 0.125f);
}

TEST_F(HudStock, CreationAssertsAMissingHudPosition) {
  struct AssertStop {};
  f.stub(at::ifAll_GetPlayerHUDPosition, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
  load_result = jnt(1, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 0;
  EXPECT_THROW(f.call(at::ifStock_802F98E8), AssertStop);
  const auto asserts = f.calls_to(at::__assert);
  ASSERT_EQ(asserts.size(), 1u);
  // The joint is there: only the vector's check fires, before any store to it.
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x804D57D8, 917, 0x803F97B4}));
  EXPECT_EQ(f.calls().back().target, at::__assert);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x80388220u), (std::vector<u32>{368}));
}

TEST_F(HudStock, TintChosenByTheControllerByte) {
  struct Case {
    u8 byte;
    u32 colour_word;  // 0: no tint
    u32 local;
  };
  const Case cases[] = {{0x40, 0x12345678, 0x58}, {0xC0, 0x12345678, 0x58}, {0x80, 0x9ABCDEF0, 0x5C}, {0x3F, 0, 0}};
  // The first colour's tint returns after the first planted bl of the tint
  // (at 448), the second colour's after the second.
  const auto tint_return = [](u32 local) { return local == 0x58 ? 452u : 456u; };
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.byte));
    f.set_u8(kController + 0x3C + 14 * 3, k.byte);
    load_result = jnt(3, 0);
    create(3, 0);
    const auto tint = f.calls_to(at::ifStock_802FB4EC);
    if (k.colour_word == 0) {
      EXPECT_TRUE(tint.empty());
      continue;
    }
    ASSERT_EQ(tint.size(), 1u);
    EXPECT_EQ(tint[0].arg(3), 3u);
    EXPECT_EQ(tint[0].arg(4), testing::kStackTop - 152 + k.local);
    EXPECT_EQ(tint_seen, k.colour_word);
    EXPECT_EQ(testing::return_offsets(f, at::ifStock_802F98E8, at::ifStock_802FB4EC),
              (std::vector<u32>{tint_return(k.local)}));
  }
}

TEST_F(HudStock, CreationOutOfObjectsLeavesNoFreedDisplayBehind) {
  // No object: the old display is freed, nothing is stored through the null
  // object, and the record no longer names the freed display.
  f.set_u32(kHud + 8 + 80 * 2, kOldGObj);
  create_result = 0;
  create(2, 0);
  EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 2), 0u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjFree).size(), 1u);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjLoadJoint).empty());
  // No joint: the new object is freed too, and the record is cleared.
  f.set_u32(kHud + 8 + 80 * 2, kOldGObj);
  create_result = kGObj;
  load_result = 0;
  create(2, 0);
  const auto freed = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_EQ(freed[0].arg(3), kOldGObj);
  EXPECT_EQ(freed[1].arg(3), kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 2), 0u);
  EXPECT_TRUE(f.calls_to(at::TUL_GObjObject_80390A70).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F98E8u, 0x80390228u), (std::vector<u32>{396, 400}));
}

TEST_F(HudStock, TintRoutineColoursTheSevenIconJoints) {
  f.register_unit("vantor/if/ifstock");  // the port again in place of the creation's stand-in
  for (u32 i = 0; i < 17; ++i) f.set_u32(joints_of(5) + 4 * i, jnt(5, i));
  f.set_u32(0x80570000, 0x0A0B0C0D);
  f.cpu().regs.gpr[3] = 5;
  f.cpu().regs.gpr[4] = 0x80570000;
  const auto log = f.call(at::ifStock_802FB4EC);
  for (u32 i = 0; i < 17; ++i)
    EXPECT_EQ(rt::read32(f.cpu(), colour(5, i) + 4), i >= 1 && i <= 7 ? 0x0A0B0CA4u : 0xA1A2A3A4u) << i;
  std::vector<u32> order;
  for (const auto& e : log) order.push_back(e.addr);
  std::vector<u32> want;
  for (u32 i = 1; i <= 7; ++i)
    for (u32 b = 4; b < 7; ++b) want.push_back(colour(5, i) + b);
  EXPECT_EQ(order, want);  // no guest frame
}

TEST_F(HudStock, FreeAndFlagClearUseTheWholeRegister) {
  struct Case {
    u32 r3;
    u32 gobj;
  };
  for (const Case k : {Case{2, kOldGObj}, Case{2, 0}, Case{0x105, kOldGObj}}) {
    SCOPED_TRACE(k.r3);
    const u32 rec = kHud + 8 + 80 * k.r3;
    f.set_u32(rec, k.gobj);  // for 0x105 beyond the six records, as the address arithmetic goes
    f.clear_calls();
    f.cpu().regs.gpr[3] = k.r3;
    f.call(at::ifStock_802FB650);
    const auto freed = f.calls_to(at::TUL_GObjFree);
    ASSERT_EQ(freed.size(), k.gobj ? 1u : 0u);
    const auto zero = f.calls_to(at::memzero);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].arg(3), rec);
    EXPECT_EQ(zero[0].arg(4), 80u);
    f.set_u32(rec, k.gobj);
    f.clear_calls();
    f.cpu().regs.gpr[3] = k.r3;
    f.call(at::ifStock_802FB6AC);
    const auto cleared = f.calls_to(at::TUL_GObj_80390CAC);
    ASSERT_EQ(cleared.size(), k.gobj ? 1u : 0u);
    if (k.gobj) {
      EXPECT_EQ(cleared[0].arg(3), k.gobj);
    }
  }
}

struct CounterCase {
  i32 value;
  std::vector<std::pair<u32, f64>> digits;  // counter joint index and frame, in order
};

TEST_F(HudStock, CounterDigitsByValue) {
  const CounterCase cases[] = {
      {-5, {{5, 0}}},
      {0, {{5, 0}}},
      {7, {{5, 7}}},
      {9, {{5, 9}}},
      {10, {{4, 0}, {5, 1}}},
      {42, {{4, 2}, {5, 4}}},
      {99, {{4, 9}, {5, 9}}},
      {100, {{3, 0}, {4, 0}, {5, 1}}},
      {305, {{3, 5}, {4, 0}, {5, 3}}},
      {999, {{3, 9}, {4, 9}, {5, 9}}},
      {1000, {{2, 0}, {3, 0}, {4, 0}, {5, 1}}},
      {1234, {{2, 4}, {3, 3}, {4, 2}, {5, 1}}},
      {12345, {{2, 9}, {3, 9}, {4, 9}, {5, 9}}},
  };
  const u32 kCounter = 0x80580000;
  for (u32 i = 0; i < 6; ++i) f.set_u32(kHud + 0x1EC + 4 * i, kCounter + 0x100 * i);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.value);
    f.clear_calls();
    f.cpu().regs.gpr[3] = u32(k.value);
    f.call(at::ifStock_802FA2D0);
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(req.size(), 1 + k.digits.size());
    EXPECT_EQ(req[0].arg(3), kCounter);
    EXPECT_EQ(req[0].farg(1), 10.0);
    for (u32 n = 0; n < k.digits.size(); ++n) {
      EXPECT_EQ(req[1 + n].arg(3), kCounter + 0x100 * k.digits[n].first) << n;
      EXPECT_EQ(req[1 + n].farg(1), k.digits[n].second) << n;
    }
    const auto animate = f.calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(animate.size(), 1u);
    EXPECT_EQ(animate[0].arg(3), kCounter);
  }
}

struct CoinCase {
  u32 coins;
  std::vector<f64> shown;  // frames of joints 13, 12, ... that are shown
};

TEST_F(HudStock, CoinDigitsByCount) {
  const CoinCase cases[] = {
      {0, {0}},
      {7, {7}},
      {10, {1, 0}},
      {12345, {1, 2, 3, 4, 5}},
      {99999, {9, 9, 9, 9, 9}},
      {100000, {9, 9, 9, 9, 9}},
      {0x80000000, {9, 9, 9, 9, 9}},
  };
  f.register_unit("vantor/if/ifstock");  // the port again in place of the creation's stand-in
  for (u32 i = 0; i < 17; ++i) f.set_u32(joints_of(3) + 4 * i, jnt(3, i));
  f.set_u8(display(3), 3);
  f.set_u32(kGObj + 0x28, jnt(3, 0));
  f.set_u32(kGObj + 0x2C, display(3));
  for (const auto& k : cases) {
    SCOPED_TRACE(k.coins);
    f.clear_calls();
    coins = k.coins;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::ifStock_802F89F8);
    EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * 3 + 0x48), k.coins);
    EXPECT_EQ(f.calls_to(at::Player_GetCoins).size(), 2u);
    std::map<u32, f64> frame;
    for (const auto& c : f.calls_to(at::TUL_JObjReqAnimAll)) frame[c.arg(3)] = c.farg(1);
    EXPECT_EQ(frame.at(jnt(3, 1)), 0.0);  // the character icon
    std::vector<u32> shown, hidden_joints;
    for (const auto& c : f.calls_to(at::TUL_JObjClearFlagsAll)) shown.push_back(c.arg(3));
    for (const auto& c : f.calls_to(at::TUL_JObjSetFlagsAll)) hidden_joints.push_back(c.arg(3));
    std::vector<u32> want_shown;
    for (u32 a = 0; a < k.shown.size(); ++a) {
      want_shown.push_back(jnt(3, 13 - a));
      EXPECT_EQ(frame.at(jnt(3, 13 - a)), k.shown[a]) << a;
    }
    if (k.coins == 0) {
      // The zero count hides all five positions, then shows joint 13 alone.
      EXPECT_EQ(hidden_joints.size(), 5u);
    } else {
      EXPECT_EQ(hidden_joints.size(), 5 - k.shown.size());
    }
    EXPECT_EQ(shown, want_shown);
    const auto tex_req = f.calls_to(at::TUL_TObjReqAnimAll);
    ASSERT_EQ(tex_req.size(), 1u);
    EXPECT_EQ(tex_req[0].arg(3), tex(3, 1));
    EXPECT_EQ(tex_req[0].farg(1), f64(f32(texture_frame))) << "the icon frame rounded to single";
    const auto animate = f.calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(animate.size(), 1u);
    EXPECT_EQ(animate.back().arg(3), jnt(3, 0));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F89F8u, 0x80033D60u), (std::vector<u32>{4, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F89F8u, 0x8036F8BCu), (std::vector<u32>{20, 24, 24, 24, 24, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F89F8u, 0x80371F9Cu), (std::vector<u32>{92, 92, 92, 92, 92}));
}

struct HandOverCase {
  const char* what;
  std::vector<u32> stock_answers;  // giver twice, then the receiver's
  u8 busy0, busy1;
  u32 result;
  i32 flag_icon;   // icon_frame entry set to 10, or -1
  u32 from_joint;  // the giver's joint the flight starts at
  u32 c;           // the receiver's slot
};

TEST_F(HudStock, HandOverStartResultsAndPath) {
  const HandOverCase cases[] = {
      {"giver without stock", {0}, 0, 0, 1, -1, 0, 0},
      {"both flying icons busy", {3, u32(-2)}, 4, 9, 2, -1, 0, 0},
      {"giver with 1 stock, receiver with 0", {1, 1, 0, 0}, 0, 0, 0, 0, 1, 0},
      {"giver with 3, second icon, receiver with 2", {3, 3, 2, 2, 2}, 5, 0, 0, 2, 3, 2},
      {"giver with 7, receiver with 5", {7, 7, 5}, 0, 0, 0, -1, 1, 0},
      {"receiver with 4", {2, 2, 4, 4, 4}, 0, 0, 0, 1, 2, 4},
  };
  const u32 G = 1, R = 4;
  for (u32 p : {G, R})
    for (u32 i = 0; i < 17; ++i) {
      f.set_u32(joints_of(p) + 4 * i, jnt(p, i));
      f.set_f32(jnt(p, i) + 0x38, 1.5f * f32(i) + (p == G ? 0.3f : -40.7f));
      f.set_f32(jnt(p, i) + 0x3C, -2.25f * f32(i) + (p == G ? 13.1f : 7.9f));
      f.set_f32(jnt(p, i) + 0x40, 0.1f * f32(i) + (p == G ? 0.0f : 0.2f));
    }
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    for (u32 i = 0; i < 7; ++i) f.set_u8(display(G) + 5 + i, 0x33);
    f.set_u8(display(G) + 5 + 5, k.busy0);
    f.set_u8(display(G) + 5 + 6, k.busy1);
    f.set_u8(display(R) + 2, 1);
    f.set_u32(kHud + 8 + 80 * G + 0x4C, 0x5555);
    stock_answers = k.stock_answers;
    stocks = 0xDEAD;
    f.cpu().regs.gpr[3] = R;
    f.cpu().regs.gpr[4] = G;
    const auto log = f.call(at::ifStock_802F7EFC);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_TRUE(stock_answers.empty());
    if (k.result == 1) {
      EXPECT_EQ(f.calls().size(), 1u);
      for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x1000);
      continue;
    }
    const i32 n = i32(k.stock_answers[1]);
    EXPECT_EQ(rt::read32(f.cpu(), kHud + 8 + 80 * G + 0x4C), u32(n < 0 ? 1 : n));
    if (k.result == 2) {
      EXPECT_EQ(rt::read8(f.cpu(), display(R) + 2), 1u);
      EXPECT_EQ(rt::read8(f.cpu(), display(G) + 5 + 5), k.busy0);
      continue;
    }
    const u32 slot = k.busy0 ? 1 : 0;
    EXPECT_EQ(rt::read8(f.cpu(), display(G) + 5 + 5 + slot), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), display(G) + 3 + slot), R);
    EXPECT_EQ(rt::read8(f.cpu(), display(R) + 2), 0u);
    for (i32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(f.cpu(), display(G) + 5 + i), i == k.flag_icon ? 10u : 0x33u) << i;
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(req[0].arg(3), jnt(G, k.from_joint));
    EXPECT_EQ(req[1].arg(3), jnt(R, k.c));
    for (const auto& r : req) EXPECT_EQ(r.farg(1), 0.0) << "back to frame 0";
    const auto animate = f.calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(animate.size(), 2u);
    EXPECT_EQ(animate[0].arg(3), jnt(G, k.from_joint));
    EXPECT_EQ(animate[1].arg(3), jnt(R, k.c));
    // The path: start at the giver's icon, end at the receiver's slot c.
    rt::Cpu& c = f.cpu();
    const u32 P = display(G) + 0x0C + 36 * slot;
    auto tr = [&](u32 p, u32 i, u32 axis) { return get(c, jnt(p, i) + 0x38 + 4 * axis); };
    const f32 sx = tr(G, k.from_joint, 0) + tr(G, 0, 0), sy = tr(G, k.from_joint, 1) + tr(G, 0, 1),
              sz = tr(G, k.from_joint, 2) + tr(G, 0, 2);
    const f32 ex = tr(R, 1, 0) + f32(std::fma(2.4f, f64(f32(k.c)), f64(tr(R, 0, 0)))), ez = tr(R, 1, 2) + tr(R, 0, 2);
    EXPECT_EQ(get(c, P + 0), sx);
    EXPECT_EQ(get(c, P + 4), sy);
    EXPECT_EQ(get(c, P + 8), sz);
    EXPECT_EQ(get(c, P + 24), ex);
    EXPECT_EQ(get(c, P + 28), sy);
    EXPECT_EQ(get(c, P + 32), ez);
    EXPECT_EQ(get(c, P + 12), 0.5f * (ex + sx));
    EXPECT_EQ(get(c, P + 16), 10.0f + sy);
    EXPECT_EQ(get(c, P + 20), 0.5f * (ez + sz));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F7EFCu, 0x80033BD8u), (std::vector<u32>{4, 8, 12, 16, 20}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F7EFCu, 0x8036F8BCu), (std::vector<u32>{36, 40}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F7EFCu, 0x80370928u), (std::vector<u32>{52, 56}));
}

}  // namespace
}  // namespace korv::game::hud_stock_display
