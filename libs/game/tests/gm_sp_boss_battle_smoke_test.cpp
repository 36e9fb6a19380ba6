// The boss battle controller on the port fixture: the match-start callback's
// set-up, a battle against one boss from its entrance to the end of the
// match, and the turn to the second boss's entrance at half stamina.
#include <gtest/gtest.h>

#include <vector>

#include "gm_sp_match_fixture.h"

namespace korv::game::gm_sp_boss_battle_smoke {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

constexpr u32 kState = t::kBossState, kKoSlot = t::kBossState + 4, kTimer = t::kBossState + 8,
              kStamina = t::kBossState + 12;

// The proc's calls in the order of its guest code, state by state.
const std::vector<u32> kProcSites = {
    at::ftBossLib_8015C74C, at::ftBossLib_8015C7EC, at::ftBossLib_8015C88C, at::ftBossLib_8015C9CC,
    // entrance of the first boss
    at::gmVs_GetSceneController, at::lbAudioAx_800237A8, at::ftLib_DisableAllInput, at::ftBossLib_IsVastrumEntry,
    // start of the fight
    at::gmVs_GetSceneController, at::Stage_80225074, at::ftLib_EnableAllInput, at::ftBossLib_8015CC14,
    // one boss
    at::Player_GetRemainingHP, at::Player_GetRemainingHP, at::fn_8017EDDC,
    // entrance of the second boss
    at::gmVs_GetSceneController, at::lbAudioAx_800236DC, at::ftBossLib_8015CA6C, at::Player_SetMoreFlagsBit4,
    at::Player_SetMoreFlagsBit3, at::Player_GetEntity, at::ft_80087C58, at::Player_GetEntity, at::ft_80087C64,
    at::Player_GetEntity, at::ft_80087C58, at::Player_GetEntity, at::ft_80087C64, at::lbAudioAx_800237A8,
    0x8017C0C8, at::ftBossLib_8015C2A8, at::gmVs_GetSceneController, at::Stage_80225074, at::ftBossLib_8015CB7C,
    at::Player_SetMoreFlagsBit4, at::Player_SetMoreFlagsBit3, at::Player_GetEntity, at::ft_80087C64,
    at::Player_GetEntity, at::ft_80087C64, at::ftBossLib_8015CC14,
    // two bosses, one left
    at::Player_GetRemainingHP, at::Player_GetRemainingHP, at::Player_GetRemainingHP, at::Player_GetRemainingHP,
    at::Player_GetRemainingHP, at::Player_GetRemainingHP,
    // one of two knocked out
    at::Player_GetRemainingHP, at::ftBossLib_8015CB9C, at::gm_SetDbPauseFlag, at::lbAudioAx_8002438C,
    at::ftBossLib_8015CC14, at::gm_ClearDbPauseFlag, at::gm_SetGameSpeed, at::gm_SetGameSpeed,
    at::Player_GetRemainingHP, at::Player_GetRemainingHP,
    // the finish
    at::gmVs_GetSceneController, at::ftBossLib_8015CB9C, at::gm_SetDbPauseFlag, at::Player_80031790,
    at::Player_80036844, at::gmVs_GetSceneController, at::lbAudioAx_8002438C, at::ftBossLib_8015CC14,
    at::gm_ClearDbPauseFlag, at::gm_SetGameSpeed, at::lbBgFlash_80020688, at::lbBgFlash_800205F0,
    at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B328, at::lbAudioAx_80028B6C,
    at::Player_GetNametagSlotID, at::Player_GetPadPort, at::gm_80167858, at::Camera_RequestQuake};

// The offset after the k-th planted call of target.
u32 site_after(u32 target, u32 k) {
  u32 seen = 0;
  for (u32 i = 0; i < kProcSites.size(); ++i)
    if (kProcSites[i] == target && seen++ == k) return 4 * i + 4;
  return 0;
}

struct SpMatchBoss : t::SpMatch, ::testing::Test {
  i32 hp2 = 100, hp1 = 100;
  u32 eddc = 0;
  SpMatchBoss() {
    plant(at::fn_8017C1A4, kProcSites);
    for (const u32 a : kProcSites)
      if (a != 0x8017C0C8) stub(a);
    answer(at::ftBossLib_8015C74C, 2);  // u
    answer(at::ftBossLib_8015C7EC, 3);  // v
    answer(at::ftBossLib_8015C88C, 1);  // w
    answer(at::ftBossLib_8015C9CC, 2);  // x
    answer(at::gmVs_GetSceneController, t::kController);
    answer(at::ftBossLib_IsVastrumEntry, 0);
    stub(at::Player_GetRemainingHP, [this](rt::Cpu& c) { return u32(c.regs.gpr[3] == 2 ? hp2 : hp1); });
    stub(at::fn_8017EDDC, [this](rt::Cpu&) { return eddc; });
    answer(at::Player_GetNametagSlotID, 0x1207);
    answer(at::Player_GetPadPort, 3);
  }
  void frame() {
    cpu().regs.gpr[3] = 0x80900000;
    f.call(at::fn_8017C1A4);
  }
};

TEST_F(SpMatchBoss, TheMatchStartCallbackResetsTheStateAndSetsTheBossStamina) {
  const std::vector<u32> sites = {at::GObj_Create,         at::TUL_GObj_SetupProc,     at::gm_8017E068,
                                  at::ftBossLib_8015C530,  at::Player_SetOtherStamina, at::ftLib_LoadFighterCostume};
  plant(at::fn_8017C71C, sites);
  stub_all(sites);
  answer(at::GObj_Create, 0x80800000);
  answer(at::gm_8017E068, 0xFFFFFFFF);
  answer(at::ftBossLib_8015C530, 301);
  for (u32 w = 0; w < 6; ++w) f.set_u32(t::kBossState + 4 * w, 0xDEAD0000 + w);
  f.call(at::fn_8017C71C);

  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"803901F0(0000000F, 00000011, 00000000)",
                                      "8038FD54(80800000, 8017C1A4, 00000015)", "8017E068()",
                                      "8015C530(FFFFFFFF)", "80034524(00000002, 0000012D)",
                                      "80087508(0000001C, 00000000)"}));
  EXPECT_EQ(u32_at(kState), 0u);
  EXPECT_EQ(u32_at(kKoSlot), 1u);
  EXPECT_EQ(u32_at(kTimer), 0u);
  EXPECT_EQ(u32_at(kStamina), 301u);
  EXPECT_EQ(u32_at(t::kBossState + 16), 0xDEAD0004u);  // the saved words stay
}

TEST_F(SpMatchBoss, OneBossFromItsEntranceToTheEndOfTheMatch) {
  f.set_u32(kStamina, 300);
  f.set_u32(kKoSlot, 1);
  f.set_u8(t::kController + 5, 0x33);
  f.set_u8(t::kController + 0x24C8, 0xFF);
  f.set_u8(t::kController + 0x24CA, 0xFF);

  frame();  // entrance begins: input off
  EXPECT_EQ(u8_at(t::kController + 0x24CA), 0xF7);
  EXPECT_EQ(u8_at(t::kController + 5), 0);
  EXPECT_EQ(u32_at(kTimer), 1u);
  frame();  // the entrance action is over
  EXPECT_EQ(u32_at(kState), 2u);
  frame();  // the fight begins
  EXPECT_EQ(u32_at(kState), 3u);
  EXPECT_EQ(u8_at(t::kController + 5), 1);
  EXPECT_EQ(f.calls_to(at::ftLib_EnableAllInput).size(), 1u);

  hp2 = 0;
  f.clear_calls();
  frame();  // knocked out
  EXPECT_EQ(u32_at(kState), 7u);
  EXPECT_EQ(u32_at(kTimer), 0u);

  // u = 2, H = u + w = 3, E = H + x = 5.
  for (int n = 0; n < 7; ++n) frame();
  EXPECT_EQ(u32_at(kState), 7u);
  EXPECT_EQ(u32_at(kTimer), 5u);  // stays at E
  EXPECT_EQ(u32_at(kKoSlot), 2u);
  EXPECT_EQ(u8_at(t::kController + 5), 0);
  EXPECT_EQ(u8_at(t::kController + 0x24C8), 0xFD);
  const auto ko = f.calls_to(at::ftBossLib_8015CB9C);
  ASSERT_EQ(ko.size(), 1u);
  EXPECT_EQ(ko[0].arg(3), 2u);
  std::vector<f64> speeds;
  for (const testing::StubCall& c : f.calls_to(at::gm_SetGameSpeed)) speeds.push_back(c.farg(1));
  EXPECT_EQ(speeds, (std::vector<f64>{0.5, 1.0, 1.0}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_8017C1A4, at::gm_SetGameSpeed),
            (std::vector<u32>{site_after(at::gm_SetGameSpeed, 2), site_after(at::gm_SetGameSpeed, 3),
                               site_after(at::gm_SetGameSpeed, 3)}));
  EXPECT_EQ(f.calls_to(at::lbBgFlash_80020688)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::lbBgFlash_800205F0)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80028B6C).size(), 3u);  // frames u .. E - 1
  EXPECT_EQ(f.calls_to(at::gm_8016B33C).size(), 2u);         // the end repeats while the match lasts
  // Feedback and a quake on frame 0 only (the next multiple of 30 lies past H).
  const auto rumble = f.calls_to(at::gm_80167858);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(std::vector<u32>(rumble[0].r.begin(), rumble[0].r.begin() + 4), (std::vector<u32>{3, 7, 2, 30}));
  EXPECT_EQ(f.calls_to(at::Camera_RequestQuake).size(), 1u);
}

struct HalfStamina {
  i32 hp;
  u32 agrees;
  u32 state;
};

TEST_F(SpMatchBoss, AtHalfStaminaTheSecondBossEntersWhenTheRunAgrees) {
  for (const HalfStamina c : {HalfStamina{151, 1, 3}, HalfStamina{150, 0, 3}, HalfStamina{150, 1, 1},
                              HalfStamina{0, 1, 7}}) {
    SCOPED_TRACE(c.hp);
    f.set_u32(kState, 3);
    f.set_u32(kTimer, 9);
    f.set_u32(kStamina, 301);  // half is 150.5
    hp2 = c.hp;
    eddc = c.agrees;
    frame();
    EXPECT_EQ(u32_at(kState), c.state);
    EXPECT_EQ(u32_at(kTimer), c.state == 3 ? 9u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::gm_sp_boss_battle_smoke
