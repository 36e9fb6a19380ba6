#pragma once
// A port fixture for the training mode's two units: both registered, every
// callee outside them a recording stand-in whose r3 and r4 answers a test
// sets, and each port's guest code planted as one bl per callee, so that
// its call sites resolve.
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_training_fixture {

namespace at {
inline constexpr u32 lbTime_8000AF74 = 0x8000AF74;
inline constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
inline constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
inline constexpr u32 memzero = 0x8000C160;
inline constexpr u32 lb_80011E24 = 0x80011E24;
inline constexpr u32 lbArchive_80016DBC = 0x80016DBC;
inline constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
inline constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
inline constexpr u32 lbDvd_80018254 = 0x80018254;
inline constexpr u32 lb_80019880 = 0x80019880;
inline constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
inline constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
inline constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
inline constexpr u32 lbAudioAx_80024030 = 0x80024030;
inline constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
inline constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
inline constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
inline constexpr u32 lbAudioAx_8002702C = 0x8002702C;
inline constexpr u32 lbAudioAx_80027168 = 0x80027168;
inline constexpr u32 Player_GetPlayerCharacter = 0x80032330;
inline constexpr u32 Player_800328D4 = 0x800328D4;
inline constexpr u32 Player_SetFacingDirection = 0x80033094;
inline constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
inline constexpr u32 Player_GetEntity = 0x80034110;
inline constexpr u32 Player_SetHUDDamage = 0x80034330;
inline constexpr u32 pl_800412D0 = 0x800412D0;
inline constexpr u32 pl_80041300 = 0x80041300;
inline constexpr u32 pl_8004134C = 0x8004134C;
inline constexpr u32 gm_8016247C = 0x8016247C;
inline constexpr u32 gm_80162968 = 0x80162968;
inline constexpr u32 gm_80163298 = 0x80163298;
inline constexpr u32 fn_801650E8 = 0x801650E8;
inline constexpr u32 fn_80165190 = 0x80165190;
inline constexpr u32 fn_801651FC = 0x801651FC;
inline constexpr u32 fn_801652B0 = 0x801652B0;
inline constexpr u32 gm_801677F0 = 0x801677F0;
inline constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
inline constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
inline constexpr u32 gm_InitVsMode = 0x80167B50;
inline constexpr u32 gm_8016895C = 0x8016895C;
inline constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
inline constexpr u32 gm_8016B328 = 0x8016B328;
inline constexpr u32 fn_8016B388 = 0x8016B388;
inline constexpr u32 gm_8016EDDC = 0x8016EDDC;
inline constexpr u32 fn_8016EF98 = 0x8016EF98;
inline constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
inline constexpr u32 gm_80173754 = 0x80173754;
inline constexpr u32 gm_80173BC4 = 0x80173BC4;
inline constexpr u32 gm_80173EEC = 0x80173EEC;
inline constexpr u32 gm_80188454 = 0x80188454;
inline constexpr u32 fn_8018846C = 0x8018846C;
inline constexpr u32 fn_801884F8 = 0x801884F8;
inline constexpr u32 fn_80188550 = 0x80188550;
inline constexpr u32 fn_80188644 = 0x80188644;
inline constexpr u32 fn_80188738 = 0x80188738;
inline constexpr u32 fn_80188910 = 0x80188910;
inline constexpr u32 fn_80188B3C = 0x80188B3C;
inline constexpr u32 fn_80188D3C = 0x80188D3C;
inline constexpr u32 fn_80188EE8 = 0x80188EE8;
inline constexpr u32 fn_801891F4 = 0x801891F4;
inline constexpr u32 fn_80189B88 = 0x80189B88;
inline constexpr u32 gm_80189CDC = 0x80189CDC;
inline constexpr u32 fn_8018A000 = 0x8018A000;
inline constexpr u32 gm_801A36C0 = 0x801A36C0;
inline constexpr u32 gm_801A36E0 = 0x801A36E0;
inline constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
inline constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
inline constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
inline constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
inline constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
inline constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
inline constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
inline constexpr u32 gm_801B06B0 = 0x801B06B0;
inline constexpr u32 gm_801B0730 = 0x801B0730;
inline constexpr u32 gm_801B07B4 = 0x801B07B4;
inline constexpr u32 gm_801B07E8 = 0x801B07E8;
// The ports of the second unit start here. They lie outside the range tested in plant, which works
// because none of them is listed as a callee below.
inline constexpr u32 gm_801B1B74 = 0x801B1B74;
inline constexpr u32 gm_801B1C24 = 0x801B1C24;
inline constexpr u32 gm_801B1EB8 = 0x801B1EB8;
inline constexpr u32 gm_801B1EEC = 0x801B1EEC;
inline constexpr u32 fn_801B1F6C = 0x801B1F6C;
inline constexpr u32 gm_801B1F70 = 0x801B1F70;
inline constexpr u32 gm_801B2204 = 0x801B2204;
inline constexpr u32 gm_Mode_Training_OnInit = 0x801B2298;
inline constexpr u32 gm_Mode_Training_OnLoad = 0x801B23C4;
inline constexpr u32 Stage_80224E64 = 0x80224E64;
inline constexpr u32 it_8026D258 = 0x8026D258;
inline constexpr u32 ifAll_GetHUDGObj = 0x802F3404;
inline constexpr u32 ifStatus_802F6508 = 0x802F6508;
inline constexpr u32 __cvt_dbl_usll = 0x80322E54;
inline constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_JObjSetFlags = 0x80371D00;
inline constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
inline constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
inline constexpr u32 __assert = 0x80388220;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
inline constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
inline constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
inline constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
// The constants from here on are not planted as call targets.
inline constexpr u32 lbl_803B7C68 = 0x803B7C68;
inline constexpr u32 gmTraining_ItemTable = 0x803D9828;
// Holds a pointer, which the constructor aims at kSaveBlock.
inline constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
inline constexpr u32 lbl_804D662C = 0x804D662C;
inline constexpr u32 gm_804D68C0 = 0x804D68C0;
inline constexpr u32 gm_804D68C1 = 0x804D68C1;
}  // namespace at

// The records of the in-match logic.
inline constexpr u32 kState = 0x80473700;
// Lies 0x114 bytes after kState, so a write past that many bytes of the state record would run
// into the menu.
inline constexpr u32 kMenu = 0x80473814;
// The following records are offsets into the menu block, so moving kMenu moves them too. They are
// not listed in address order: the joints at 0xA8 come first, then their frames at 0x144, the rows
// at 0x1E0 and the label at 0x1FC.
inline constexpr u32 kRows = kMenu + 0x1E0;
inline constexpr u32 kJoints = kMenu + 0xA8;
// Starts 0x9C bytes after the joints, which leaves room for 39 words there.
inline constexpr u32 kJointFrames = kMenu + 0x144;
inline constexpr u32 kLabel = kMenu + 0x1FC;
inline constexpr u32 kSaveBlock = 0x80600000;

struct Fixture {
  testing::PortFixture f;
  // A callee without an entry leaves both registers as they were when it was called, so a port
  // that uses such a result reads back its own argument.
  std::map<u32, std::pair<u32, u32>> answers;  // target -> r3, r4

  Fixture() {
    f.register_unit("vantor/gm/gm_1884");
    f.register_unit("vantor/gm/gmtrainingmode");
    // Code that follows this pointer lands in plain memory at kSaveBlock, where a test can place
    // the save data it needs.
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    // Each port's callees in the order it calls them.
    plant(at::fn_8018846C, {at::pl_8004134C, at::Player_GetPlayerCharacter});
    plant(at::fn_801884F8, {at::pl_80041300});
    plant(at::fn_80188550, {at::gm_8016EDDC, at::fn_8016EF98});
    plant(at::fn_80188644, {at::Player_SetFacingDirection, at::Player_SetHUDDamage, at::Stage_80224E64,
                            at::Player_800328D4, at::ifStatus_802F6508, at::fn_8016EF98, at::gm_8016EDDC});
    for (u32 fn : {at::fn_80188738, at::fn_80188910, at::fn_80188B3C, at::fn_80188D3C})
      plant(fn, {at::pl_800412D0, at::pl_8004134C, at::Player_GetPlayerCharacter, at::pl_80041300, at::fn_8018846C,
                 at::fn_801884F8, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
    // Four of these callees, fn_80188738, fn_80188910, fn_80188B3C and fn_80188D3C, are the ports
    // planted just above. A run of this one therefore also records what they call.
    plant(at::fn_80188EE8,
          {at::gm_GetDbPauseFlag, at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A6368, at::TUL_JObjSetFlagsAll,
           at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::__assert, at::fn_80188738, at::fn_80188910, at::fn_80188B3C,
           at::lbLang_IsSettingUS, at::fn_80188D3C, at::TUL_JObjSetFlags});
    // fn_80188644 and fn_80188550 run as ports here, so their effects on the player and the HUD
    // are recorded along with this port's own calls.
    plant(at::fn_801891F4,
          {at::gm_801A36C0, at::gm_GetDbPauseFlag, at::fn_801651FC, at::Player_SetPlayerAndEntityCpuType,
           at::lbAudioAx_80024030, at::gm_801A36E0, at::fn_801652B0, at::fn_80165190, at::fn_801650E8,
           at::Player_GetEntity, at::__assert, at::it_8026D258, at::fn_80188644, at::gm_8016B328, at::__cvt_dbl_usll,
           at::lb_80019880, at::fn_80188550, at::Player_SetHUDDamage, at::fn_8016B388});
    plant(at::fn_80189B88,
          {at::GObj_Create, at::TUL_GObj_SetupProc, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70,
           at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::lb_80011E24});
    plant(at::fn_8018A000, {at::memzero, at::lbArchive_80016DBC, at::fn_80189B88, at::ifAll_GetHUDGObj,
                            at::TUL_SisLib_803A611C, at::lbLang_IsSavedLanguageUS, at::TUL_SisLib_803A62A0,
                            at::__assert, at::TUL_SisLib_803A5ACC, at::lbLang_IsSettingUS, at::TUL_SisLib_803A6368});
    plant(at::gm_801B1B74, {at::gm_GetGameModeStateEnterData, at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive,
                            at::lbCardGame_SaveChanges, at::gm_801B06B0, at::gm_801B07B4, at::lbDvd_SetupVsPreloadCache,
                            at::lbTime_8000AF74});
    plant(at::gm_801B1C24,
          {at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene, at::gm_SetupAllPlayerDefaults,
           at::gm_801B0730, at::gm_801B07E8, at::gm_GetNumCostumesForCKind, at::lbDvd_GetPreloadCacheScene,
           at::lbDvd_80018254, at::lbAudioAx_80026E84, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C,
           at::lbAudioAx_80027168});
    plant(at::gm_801B1EB8, {at::gm_GetGameModeStateEnterData});
    plant(at::gm_801B1EEC, {at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId, at::lbAudioAx_80026F2C,
                            at::lbAudioAx_80026EBC, at::lbAudioAx_8002702C, at::lbAudioAx_80027168});
    plant(at::gm_801B1F70, {at::gm_GetGameModeStateEnterData, at::gm_SetupRulesDefaults, at::gm_SetupAllPlayerDefaults,
                            at::gm_SetupHumanPlayer, at::gm_SetupCpuPlayer, at::gm_LoadRumbleEnabled, at::gm_80189CDC});
    // gm_80188454 is the lower bound of that range and counts as inside, so it is not replaced
    // either.
    plant(at::gm_801B2204,
          {at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C, at::gm_80188454, at::gm_80163298,
           at::gm_80173BC4, at::gm_80173EEC, at::gm_80173754, at::gm_SetNextGameModeStateId, at::lbAudioAx_80024030});
    plant(at::gm_Mode_Training_OnInit, {at::gm_InitVsMode});
    plant(at::gm_Mode_Training_OnLoad, {at::gm_801677F0});
  }

  // Stand-ins for every callee named, except the units' own ports.
  void plant(u32 fn, std::initializer_list<u32> callees) {
    // The words are written over the start of the port, 4 bytes apart: for fn_8018846C the first
    // branch is at 0x8018846C and the second at 0x80188470. A list must stay short enough not to
    // reach the next planted port.
    u32 pc = fn;
    for (const u32 target : callees) {
      // A bl holds the distance to its target and not the address, so the word depends on where it
      // is placed and cannot be reused at another pc.
      f.set_u32(pc, bl_word(pc, target));
      pc += 4;
      // Own ports must not be replaced, or a test would record the call and never run the code
      // behind it.
      if (target < at::gm_80188454 || target > at::fn_8018A000) stub(target);
    }
  }
  void stub(u32 target) {
    f.stub(target, [this, target](rt::Cpu& c) {
      const auto it = answers.find(target);
      if (it == answers.end()) return;
      c.regs.gpr[3] = it->second.first;
      // r4 is always written along with r3. A 64-bit result needs both, high word in r3: for
      // __cvt_dbl_usll the answer 0, 60 stands for 60.
      c.regs.gpr[4] = it->second.second;
    });
  }
  // Replaces an earlier answer and holds until the next one. With r4 left out, the callee returns
  // 0 there and does not keep the old value.
  void answer(u32 target, u32 r3, u32 r4 = 0) { answers[target] = {r3, r4}; }

  void run(u32 fn, std::initializer_list<u32> args = {}) {
    // Integer arguments start at r3, so run(fn, {1, 2}) sets r3 to 1 and r4 to 2. Registers
    // without an argument keep what an earlier run left in them, and eight is the most that fit,
    // r3 to r10.
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(fn);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Widened without sign, so a stored 0xFF compares equal to 255.
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // The first argument of each call of `target`, in order.
  std::vector<u32> first_args(u32 target) {
    std::vector<u32> out;
    // Empty when the target was not called, so a comparison with an empty vector also checks that
    // there was no call.
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

}  // namespace korv::game::gm_training_fixture
