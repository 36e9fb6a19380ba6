// The match controller's ports on the port fixture: registered and running
// — the accessors, the controller's initialisation, the clock step, the
// outcome check, the game speed, the opening facings and the scene exit.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_match_controller_smoke {
namespace {

namespace at {
// These guest addresses serve as call targets, as the keys stubs are registered under and as the
// keys recorded calls are looked up by.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80019880 = 0x80019880;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 Camera_SetQuakeScale = 0x80030E34;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_GetFacingDirection = 0x80033024;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetP1Stock = 0x80033C4C;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 gm_80166378 = 0x80166378;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016B110 = 0x8016B110;
constexpr u32 gm_8016B204 = 0x8016B204;
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 gm_8016B350 = 0x8016B350;
constexpr u32 gm_GetFFAOutcome = 0x8016BF74;
constexpr u32 gm_GetTeamBattleOutcome = 0x8016C0C8;
constexpr u32 gm_GetMatchOutcome = 0x8016C35C;
constexpr u32 fn_8016CD98 = 0x8016CD98;
constexpr u32 fn_8016D8AC = 0x8016D8AC;
constexpr u32 fn_8016DCC0 = 0x8016DCC0;
constexpr u32 fn_8016DEEC = 0x8016DEEC;
constexpr u32 gm_Scene_Vs_OnExit = 0x8016E9C8;
constexpr u32 fn_8016A09C = 0x8016A09C;
constexpr u32 fn_8017F294 = 0x8017F294;
constexpr u32 gm_801A4624 = 0x801A4624;
constexpr u32 gm_801A46B8 = 0x801A46B8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 Ground_801C1D84 = 0x801C1D84;
constexpr u32 Ground_801C5ABC = 0x801C5ABC;
constexpr u32 Stage_80224E64 = 0x80224E64;
constexpr u32 ifTime_IsTimerHidden = 0x802F4898;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 gm_Scene_Vs_OnFrame = 0x8016D800;
constexpr u32 fn_80180AC0 = 0x80180AC0;
constexpr u32 gm_DoPauseChecksAndRoutine = 0x8016CA68;
constexpr u32 gm_DefaultVSGetPauser = 0x8016BC74;
constexpr u32 lbAudioAx_80024E84 = 0x80024E84;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 ifAll_802F3394 = 0x802F3394;
constexpr u32 gm_801A0FEC = 0x801A0FEC;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 TUL_PadRumblePauseAll = 0x80378330;
}  // namespace at

constexpr u32 kC = 0x8046B6A0;
// The rules copy lies inside the controller: 0x8046B6A0 + 0x24C8 = 0x8046DB68, so a write through
// kRules changes the controller's own state.
constexpr u32 kRules = kC + 0x24C8;
constexpr u32 kStart = 0x80530000;
constexpr u32 kExit = 0x80540000;
constexpr u32 kSounds = 0x80550000;

struct MatchController : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gmvs"); }
  // Puts the arguments in r3, r4 and so on, as the PowerPC convention passes integers, then
  // returns r3. For a port without a result that value means nothing, so such tests drop it and
  // look at memory instead.
  u32 r3_of(u32 addr, std::vector<u32> args = {}) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(MatchController, AccessorsReadTheControllerAndItsRulesCopy) {
  EXPECT_EQ(r3_of(at::gmVs_GetSceneController), kC);
  EXPECT_EQ(r3_of(at::gmVs_GetSceneState), kC);
  EXPECT_EQ(r3_of(at::gm_GetStartVantorRules), kRules);
  // 0xFF and 0xFE differ in the lowest bit alone, so a port that returned the whole byte or tested
  // another bit would fail one of the two checks.
  f.set_u8(kRules, 0xFF);
  EXPECT_EQ(r3_of(at::gm_8016B110), 1u);  // bit 7, as 0 or 1
  f.set_u8(kRules, 0xFE);
  EXPECT_EQ(r3_of(at::gm_8016B110), 0u);
  // The flag byte is still 0xFE from the check above, which leaves the 0x02 bit set; this check
  // depends on that order.
  f.set_u32(kRules + 0x10, 0);
  EXPECT_EQ(r3_of(at::gm_8016B204), 1u);  // no time limit, clock on
  r3_of(at::gm_8016B33C, {0xFFFFFFFF});
  EXPECT_EQ(rt::read8(f.cpu(), kC + 0x0B), 0u);
  // 0x1FF comes back as 0x200, one more, with the carry passing into the second byte; an addition
  // confined to the low byte would store 0x100.
  r3_of(at::gm_8016B350, {0x1FF});
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x10), 0x200u);
}

TEST_F(MatchController, InitialisationStartsACountdownClockWithoutLimitAndOneGoalSlot) {
  for (const u32 a : {at::memzero, at::Camera_SetQuakeScale, at::Player_InitAllPlayers, at::Player_SetSlottype,
                      at::fn_8016D8AC, at::fn_8016A09C})
    f.stub(a);
  // The branches go to successive words from the start of the function, one per call site.
  // fn_8016D8AC has two sites and is listed twice, though this start block leads to a single call.
  plant_calls(f, at::fn_8016DCC0,
              {at::memzero, at::Camera_SetQuakeScale, at::Player_InitAllPlayers, at::fn_8016D8AC,
               at::Player_SetSlottype, at::fn_8016A09C, at::fn_8016D8AC});
  f.set_u8(kStart + 0, 0x02);         // clock on, counting down
  f.set_u32(kStart + 0x10, 0);        // no time limit
  f.set_u8(kStart + 0x14, 0);         // frame byte 0
  f.set_u32(kStart + 0x54, kSounds);  // a single-player descriptor
  f.set_u8(kSounds + 16, 0x40);
  r3_of(at::fn_8016DCC0, {kStart});
  // Without a limit the clock starts as all ones and 59. Seconds of 0 with 59 would not do, since
  // the outcome check takes that pair for time up.
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x28), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read16(f.cpu(), kC + 0x2C), 59u);
  EXPECT_EQ(rt::read8(f.cpu(), kC + 0x07), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x1C), 0x803D5630u);
  ASSERT_EQ(f.calls_to(at::fn_8016D8AC).size(), 1u);
  // arg takes a register number, so this is r4. The rules fill the first 96 (0x60) bytes of the
  // start block and the first player entry follows them.
  EXPECT_EQ(f.calls_to(at::fn_8016D8AC)[0].arg(4), kStart + 96);
  // One slot set up and five marked empty make six; the last of the five calls is for slot 5.
  ASSERT_EQ(f.calls_to(at::Player_SetSlottype).size(), 5u);
  EXPECT_EQ(f.calls_to(at::Player_SetSlottype)[4].arg(3), 5u);
  for (const auto& call : f.calls_to(at::Player_SetSlottype)) EXPECT_EQ(call.arg(4), 3u) << "no player";
  EXPECT_EQ(f.calls_to(at::fn_8016A09C).size(), 1u);
}

TEST_F(MatchController, ClockStepPlaysTheCountdownAndTheCueSounds) {
  for (const u32 a : {at::lbAudioAx_800237A8, at::lbAudioAx_80023870, at::ifTime_IsTimerHidden})
    f.stub(a, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::gm_801A4624, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::gm_801A46B8);
  plant_calls(f, at::fn_8016CD98,
              {at::gm_801A4624, at::gm_801A46B8, at::ifTime_IsTimerHidden, at::lbAudioAx_800237A8,
               at::lbAudioAx_80023870, at::lbAudioAx_80023870});
  f.set_u8(kC + 0x05, 1);
  f.set_u8(kRules, 0x02);
  // Seconds 5 with a sub-count of 59 is the last frame of a second: the step wraps 59 to 0 and
  // takes 5 to 4.
  f.set_u32(kC + 0x28, 5);
  f.set_u16(kC + 0x2C, 59);
  // The countdown sound is looked up by the seconds before the step, entry 5, and 1234 is the
  // 000004D2 expected below. The cue table at 0x20 is indexed by slot instead: entry 1 holds 777,
  // or 00000309.
  f.set_u32(kC + 0x1C, kSounds);
  f.set_u32(kSounds + 4 * 5, 1234);
  f.set_u32(kC + 0x20, kSounds + 0x100);
  f.set_u32(kSounds + 0x100 + 4 * 1, 777);
  // Slot records lie 14 bytes apart from 0x38 with the cue counter at +1, so slot 1's counter is
  // at kC + 0x47.
  f.set_u8(kC + 0x38 + 14 * 1 + 1, 81);  // slot 1's cue reaches 80
  f.set_u8(kC + 0x38 + 14 * 4 + 1, 1);   // slot 4 is never counted down
  r3_of(at::fn_8016CD98, {kC});
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x24), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x28), 4u);
  EXPECT_EQ(rt::read16(f.cpu(), kC + 0x2C), 0u);
  ASSERT_EQ(f.calls_to(at::lbAudioAx_800237A8).size(), 1u);
  EXPECT_EQ(testing::call_text(f.calls_to(at::lbAudioAx_800237A8)[0]), "800237A8(000004D2, 0000007F, 00000040)");
  ASSERT_EQ(f.calls_to(at::lbAudioAx_80023870).size(), 1u);
  EXPECT_EQ(testing::call_text(f.calls_to(at::lbAudioAx_80023870)[0]),
            "80023870(00000309, 0000007F, 00000040, 00000019)");
  EXPECT_EQ(rt::read8(f.cpu(), kC + 0x38 + 14 * 4 + 1), 1u);
}

TEST_F(MatchController, OutcomeTimeUpBeforeStocksAndALonePlayerEndsTheMatch) {
  // The slot comes in and the answer goes out in r3. Slot 0 is the one occupied slot; 3 stands for
  // no player.
  f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 0 : 3; });
  f.stub(at::Player_GetStocks, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  f.stub(at::Player_GetP1Stock, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::Ground_801C1D84, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  plant_calls(f, at::gm_GetMatchOutcome, {at::gm_GetFFAOutcome, at::gm_GetTeamBattleOutcome, at::Ground_801C1D84});
  // gm_GetFFAOutcome has no stub, so its port runs inside the outcome check and needs branches for
  // its own callees.
  plant_calls(f, at::gm_GetFFAOutcome, {at::Player_GetP1Stock, at::Player_GetPlayerSlotType, at::Player_GetStocks});
  f.set_u8(kRules, 0x22);  // match kind 1, clock on, counting down
  // Time is up at seconds 0 and sub-count 59. The lone player would give 2 in the same state, so
  // the answer 1 shows that time is tested first.
  f.set_u32(kC + 0x28, 0);
  f.set_u16(kC + 0x2C, 59);
  EXPECT_EQ(r3_of(at::gm_GetMatchOutcome), 1u);
  f.set_u16(kC + 0x2C, 10);
  EXPECT_EQ(r3_of(at::gm_GetMatchOutcome), 2u);
  // An end reason already stored in the controller is returned as it stands, ahead of the
  // lone-player result that the same state gave just before.
  f.set_u8(kC + 0x08, 7);
  EXPECT_EQ(r3_of(at::gm_GetMatchOutcome), 7u);
}

TEST_F(MatchController, GameSpeedGivesTicksPerFrame) {
  std::vector<f64> products;
  // The converter takes a double in f1 and answers with a 64-bit integer in r3 and r4, high word
  // first. The raw double is kept because the integer loses the fraction under test.
  f.stub(at::__cvt_dbl_usll, [&products](rt::Cpu& cpu) {
    products.push_back(cpu.regs.fpr[1].ps0);
    cpu.regs.gpr[3] = 0;
    cpu.regs.gpr[4] = u32(cpu.regs.fpr[1].ps0);
  });
  f.stub(at::lb_80019880);
  plant_calls(f, at::gm_SetGameSpeed, {at::__cvt_dbl_usll, at::lb_80019880});
  f.set_u32(0x800000F8, 162000000);
  for (const f64 factor : {1.0, 2.0}) {
    f.cpu().regs.fpr[1] = {factor, factor};
    f.call(at::gm_SetGameSpeed);
  }
  // 162,000,000 / 240 = 675,000. Singles of this size are 1/16 apart, so the expected product is
  // one step above that; factor 2 halves it exactly.
  EXPECT_EQ(products, (std::vector<f64>{675000.0625, 337500.03125}));
  ASSERT_EQ(f.calls_to(at::lb_80019880).size(), 2u);
  EXPECT_EQ(f.calls_to(at::lb_80019880)[0].arg(4), 675000u);
}

TEST_F(MatchController, OpenFacingsTurnTowardTheOtherPlayer) {
  f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 2 ? 0 : 3; });
  f.stub(at::Stage_80224E64, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(cpu.regs.gpr[3] == 0 ? -40.0f : 40.0f));
  });
  // 0.0 equals the unset constant written below, which is what makes both facings open.
  f.stub(at::Player_GetFacingDirection, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.0, 0.0}; });
  std::vector<f64> facings;
  f.stub(at::Player_SetFacingDirection, [&facings](rt::Cpu& cpu) { facings.push_back(cpu.regs.fpr[1].ps0); });
  plant_calls(f, at::fn_8016DEEC,
              {at::Player_GetPlayerSlotType, at::Stage_80224E64, at::Player_GetPlayerSlotType,
               at::Player_GetFacingDirection, at::Player_GetPlayerSlotType, at::Player_SetFacingDirection});
  for (u32 i = 0; i < 6; ++i) f.set_u8(kC + 0x38 + 14 * i + 3, 0xFF);  // each slot's own point
  // The port loads these constants from guest memory, so they must be in place before the call.
  // The players stand 80 apart, well outside the thresholds of -8 and 8, so the sign decides: slot
  // 0 sees +80 and gets 1.0, slot 1 sees -80 and gets -1.0.
  f.set_f32(0x804DA2C8, 0.0f);                                         // unset
  f.set_f32(0x804DA2AC, 1.0f);                                         // toward +x
  f.set_f32(0x804DA2D8, -1.0f);                                        // toward -x
  f.set_f32(0x804DA2DC, -8.0f);
  f.set_f32(0x804DA2E0, 8.0f);
  f.call(at::fn_8016DEEC);
  EXPECT_EQ(facings, (std::vector<f64>{1.0, -1.0}));
}

TEST_F(MatchController, ExitOfAFilledMatchCopiesTheRecordAndWritesTheHeader) {
  f.stub(at::Ground_801C5ABC, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5A5A; });
  f.stub(at::gm_GetCurrentGameMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::gm_80166378);
  f.stub(at::fn_8017F294);
  plant_calls(f, at::gm_Scene_Vs_OnExit,
              {at::gm_80166378, at::fn_8017F294, at::Ground_801C5ABC, at::gm_GetCurrentGameMode,
               at::gm_GetCurrentGameMode, at::gm_GetCurrentGameMode});
  f.set_u8(kC + 0x0E, 1);
  f.set_u8(kC + 0x24C + 4, 3);
  // The record is copied to 0x0C of the exit block, so its byte 4 lands at 0x10 and this one at
  // 0x2287; checking it catches a copy that stops short.
  f.set_u8(kC + 0x24C + 0x227B, 0x77);  // the record's last byte
  f.set_u32(kRules + 0x18, 0xCAFE);
  f.set_u32(kC + 0x28, 42);
  r3_of(at::gm_Scene_Vs_OnExit, {kExit});
  EXPECT_EQ(rt::read8(f.cpu(), kExit + 0x10), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kExit + 0x0C + 0x227B), 0x77u);
  EXPECT_EQ(rt::read32(f.cpu(), kExit + 0), 0xCAFEu);
  EXPECT_EQ(rt::read32(f.cpu(), kExit + 4), 42u);
  EXPECT_EQ(rt::read32(f.cpu(), kExit + 8), 0x5A5Au);
  EXPECT_TRUE(f.calls_to(at::gm_80166378).empty());
  EXPECT_EQ(f.calls_to(at::gm_GetCurrentGameMode).size(), 3u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8016E9C8u, 0x801A4310u), (std::vector<u32>{16, 20, 24}));
}

TEST_F(MatchController, HandOffStateLeavesWhenTheFollowUpScreenIsDoneBetweenTheRulesCallbacks) {
  constexpr u32 kPre = 0x80560000;
  constexpr u32 kPost = 0x80560100;
  f.stub(kPre);
  f.stub(kPost);
  f.stub(at::fn_80180AC0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  // The rules' callbacks are reached by an indirect call through the link register, which has no
  // fixed target to encode, so these words are written one by one in call order.
  f.set_u32(at::gm_Scene_Vs_OnFrame, 0x4E800021);  // blrl
  f.set_u32(at::gm_Scene_Vs_OnFrame + 4, bl_word(at::gm_Scene_Vs_OnFrame + 4, at::fn_80180AC0));
  f.set_u32(at::gm_Scene_Vs_OnFrame + 8, 0x4E800021);
  f.set_u32(kRules + 0x48, kPre | 1);  // low bits are cleared before the call
  f.set_u32(kRules + 0x4C, kPost);
  f.set_u8(kC, 2);
  f.call(at::gm_Scene_Vs_OnFrame);
  EXPECT_EQ(rt::read8(f.cpu(), kC), 3u);
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, kPre);
  EXPECT_EQ(f.calls()[2].target, kPost);
}

TEST_F(MatchController, PauseRecordsThePortAndArmsTheUnpauseDelay) {
  for (const u32 a : {at::lbAudioAx_80024E84, at::lbAudioAx_80024030, at::ifAll_802F3394, at::gm_801A0FEC,
                      at::gm_SetDbPauseFlag, at::TUL_PadRumblePauseAll})
    f.stub(a);
  f.stub(at::gm_DefaultVSGetPauser, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  plant_calls(f, at::gm_DoPauseChecksAndRoutine,
              {at::gm_DefaultVSGetPauser, at::lbAudioAx_80024E84, at::lbAudioAx_80024030, at::ifAll_802F3394,
               at::gm_801A0FEC, at::gm_SetDbPauseFlag, at::TUL_PadRumblePauseAll});
  f.set_u8(kC + 0x05, 1);
  // Options are numbered from the top bit of a 32-bit word: byte 3 holds 24 to 31, so 0x40 is 25
  // and 0x10 is 27.
  f.set_u8(kRules + 3, 0x50);  // display options 25 and 27
  r3_of(at::gm_DoPauseChecksAndRoutine, {kC, 1});
  EXPECT_EQ(rt::read8(f.cpu(), kC + 0x01), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kC + 0x02), 10u);
  ASSERT_EQ(f.calls_to(at::gm_801A0FEC).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_801A0FEC)[0].arg(4), 6u);
  ASSERT_EQ(f.calls_to(at::gm_SetDbPauseFlag).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_SetDbPauseFlag)[0].arg(3), 1u);
  // The calls of the first pause would otherwise spoil the check for none. While the byte at 0x04
  // is nonzero the routine returns before it even asks for the pauser.
  f.clear_calls();
  f.set_u8(kC + 0x04, 3);  // pause delay still running
  r3_of(at::gm_DoPauseChecksAndRoutine, {kC, 1});
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::gm_match_controller_smoke
