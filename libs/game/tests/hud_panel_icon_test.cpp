// The damage panel's character icon on the port fixture: the icon kinds that
// share one icon frame, the frame offset by 0.5 in single precision, the
// object created once and reused, the placement at the player's HUD position
// moved right by 0.25, and the colour queries in their order with the colour
// bytes taken from the word the colour lookup returns.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_panel_icon {
namespace {

namespace at {
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_802F5E50 = 0x802F5E50;
constexpr u32 ifStatus_802F61FC = 0x802F61FC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

constexpr u32 kInfo = 0x804A10C8, kRec = kInfo + 100 * 4;
constexpr u32 kGObj = 0x80500000, kRoot = 0x80510000, kChild = 0x80511000, kTex = 0x80512000;
constexpr u32 kMaterial = 0x80513000, kHudPos = 0x80514000;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct HudPanelIcon : ::testing::Test {
  testing::PortFixture f;
  u32 kind = 0;
  f64 frame = 6.1;
  HudPanelIcon() {
    f.register_unit("vantor/if/ifstatus");
    for (const u32 a : {at::lb_8000C07C, at::OSReport, at::TUL_TObjReqAnimAll, at::TUL_TObjAnim, at::TUL_AObjSetRate,
                        at::TUL_JObjSetMtxDirtySub, at::__assert, at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70,
                        at::ifAll_GetArchive})
      f.stub(a);
    f.stub(at::Player_GetPlayerCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = 0x101; });
    f.stub(at::gm_8016B168, [](rt::Cpu& c) { c.regs.gpr[3] = 0x202; });
    f.stub(at::Player_GetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x303; });
    f.stub(at::Player_GetPadPort, [](rt::Cpu& c) { c.regs.gpr[3] = 0x404; });
    f.stub(at::gm_80160854, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80515000; });
    f.stub(at::gm_80160968, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC1C2C3C4; });
    f.stub(at::gm_80168B34, [this](rt::Cpu& c) { c.regs.fpr[1] = {frame, frame}; });
    f.stub(at::ifAll_GetPlayerHUDPosition, [](rt::Cpu& c) { c.regs.gpr[3] = kHudPos; });
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    plant_call_counts(f, at::ifStatus_802F61FC,
                      {{at::Player_GetPlayerCharacter, 2},
                       {at::ifAll_GetArchive, 2},
                       {at::GObj_Create, 2},
                       {at::OSReport, 3},
                       {at::__assert, 8},
                       {at::TUL_JObjLoadJoint, 2},
                       {at::TUL_GObjObject_80390A70, 2},
                       {at::GObj_SetupGXLink, 2},
                       {at::lb_8000C07C, 2},
                       {at::gm_80168B34, 2},
                       {at::TUL_TObjReqAnimAll, 2},
                       {at::TUL_AObjSetRate, 2},
                       {at::TUL_TObjAnim, 2},
                       {at::ifAll_GetPlayerHUDPosition, 2},
                       {at::TUL_JObjSetMtxDirtySub, 4},
                       {at::Player_GetPlayerSlotType, 2},
                       {at::gm_8016B168, 2},
                       {at::Player_GetTeam, 2},
                       {at::Player_GetPadPort, 2},
                       {at::gm_80160854, 2},
                       {at::gm_80160968, 2}});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kRoot + 0x14, 0x02000000);
    f.set_u32(kChild + 0x18, kChild + 0x40);
    f.set_u32(kChild + 0x40 + 8, kChild + 0x80);
    f.set_u32(kChild + 0x80 + 8, kTex);
    f.set_u32(kChild + 0x80 + 0x0C, kMaterial);
    f.set_u32(kTex + 0x64, 0x80516000);
    f.set_u32(kMaterial + 4, 0x11223344);
    f.set_f32(kHudPos + 0, -12.3f);
    f.set_f32(kHudPos + 4, 4.5f);
    f.set_f32(kHudPos + 8, 0.7f);
    f.set_u32(kInfo + 616, 0x80517000);
    f.set_u32(kInfo + 620, 0x80517100);
    f.set_u32(kInfo + 624, 0x80517200);
    f.set_u32(kInfo + 628, 0x80517300);
  }
  void build() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRec;
    f.cpu().regs.gpr[4] = 4;
    f.call(at::ifStatus_802F61FC);
  }
};

TEST_F(HudPanelIcon, KindsSharingOneIconFrame) {
  struct Case {
    u32 kind, passed;
  };
  for (const Case k :
       {Case{26, 27}, Case{29, 27}, Case{30, 27}, Case{28, 28}, Case{27, 27}, Case{31, 31}, Case{0, 0}, Case{25, 25}}) {
    SCOPED_TRACE(k.kind);
    kind = k.kind;
    build();
    const auto q = f.calls_to(at::gm_80168B34);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].arg(3), k.passed);
    EXPECT_EQ(q[0].arg(4), 0u);
    EXPECT_EQ(q[0].arg(5), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 72 + 8), k.passed);
    EXPECT_EQ(f.calls_to(at::Player_GetPlayerCharacter)[0].arg(3), 4u);
  }
}

TEST_F(HudPanelIcon, CreatedOnceFramedPlacedAndColoured) {
  kind = 3;
  build();
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kRec + 4), kGObj);
  const auto gx = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(gx.size(), 1u);
  EXPECT_EQ(gx[0].arg(4), at::ifStatus_802F5E50);
  EXPECT_EQ(gx[0].arg(5), 11u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80517000u);
  const auto add = f.calls_to(at::lb_8000C07C)[0];
  EXPECT_EQ(add.arg(3), kRoot);
  EXPECT_EQ(add.arg(4), 0u);
  EXPECT_EQ(add.arg(5), 0x80517100u);
  EXPECT_EQ(add.arg(6), 0x80517200u);
  EXPECT_EQ(add.arg(7), 0x80517300u);
  const auto req = f.calls_to(at::TUL_TObjReqAnimAll);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), kTex);
  EXPECT_EQ(req[0].farg(1), f64(f32(0.5 + 6.1)));  // the sum rounded once to single
  const auto rate = f.calls_to(at::TUL_AObjSetRate);
  ASSERT_EQ(rate.size(), 1u);
  EXPECT_EQ(rate[0].arg(3), 0x80516000u);
  EXPECT_EQ(rate[0].farg(1), f64(0.1f));
  EXPECT_EQ(f.calls_to(at::TUL_TObjAnim)[0].arg(3), kTex);
  EXPECT_EQ(f.calls_to(at::ifAll_GetPlayerHUDPosition)[0].arg(3), 4u);
  EXPECT_EQ(get(f.cpu(), kRoot + 0x38), -12.3f + 0.25f);
  EXPECT_EQ(get(f.cpu(), kRoot + 0x3C), 4.5f);
  EXPECT_EQ(get(f.cpu(), kRoot + 0x40), 0.7f);
  // Slot type, match switch, team, pad port; their low bytes go to the lookup.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == at::Player_GetPlayerSlotType || c.target == at::gm_8016B168 || c.target == at::Player_GetTeam ||
        c.target == at::Player_GetPadPort)
      order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::Player_GetPlayerSlotType, at::gm_8016B168, at::Player_GetTeam,
                                     at::Player_GetPadPort}));
  const auto lookup = f.calls_to(at::gm_80160854);
  ASSERT_EQ(lookup.size(), 1u);
  EXPECT_EQ(lookup[0].arg(3), 0x04u);
  EXPECT_EQ(lookup[0].arg(4), 0x03u);
  EXPECT_EQ(lookup[0].arg(5), 0x02u);
  EXPECT_EQ(lookup[0].arg(6), 0x01u);
  EXPECT_EQ(f.calls_to(at::gm_80160968)[0].arg(3), 0x80515000u);
  EXPECT_EQ(rt::read32(f.cpu(), kMaterial + 4), 0xC1C2C344u);  // alpha untouched
  // A second build reuses the object.
  build();
  EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_TRUE(f.calls_to(at::OSReport).empty());
}

}  // namespace
}  // namespace korv::game::hud_panel_icon
