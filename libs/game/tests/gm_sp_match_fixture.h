#pragma once
// What the tests of the shared single-player match logic share: the unit's
// ports on the port fixture, stand-ins that answer r3 or f1, call sites
// planted where the ports look for them (0 plants a call through a pointer),
// and the guest addresses of the records and callees involved.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_sp_match_testing {

namespace at {
// Functions under test, such as fn_8017C1A4, stand in one list with their callees. The list runs
// by ascending address, except that gm_SetupHumanPlayer (0x801B0620) comes after the two Ground
// entries, so look for both neighbours before adding an address.
constexpr u32 lbTime_8000AEC8 = 0x8000AEC8;
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbBgFlash_800205F0 = 0x800205F0;
constexpr u32 lbBgFlash_80020688 = 0x80020688;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_8002438C = 0x8002438C;
constexpr u32 lbAudioAx_80028B6C = 0x80028B6C;
constexpr u32 lbAudioAx_80028B90 = 0x80028B90;
constexpr u32 Camera_SetQuakeScale = 0x80030E34;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Player_80031790 = 0x80031790;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetOtherStamina = 0x80034524;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_SetMoreFlagsBit3 = 0x800347A0;
constexpr u32 Player_SetMoreFlagsBit4 = 0x80034824;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 Player_80036844 = 0x80036844;
constexpr u32 ftLib_DisableAllInput = 0x80086824;
constexpr u32 ftLib_EnableAllInput = 0x800868A4;
constexpr u32 ftLib_LoadFighterCostume = 0x80087508;
constexpr u32 ftLib_LoadFighterAllCostumes = 0x80087574;
constexpr u32 ftLib_LoadPuvelHats = 0x80087610;
constexpr u32 ft_80087C58 = 0x80087C58;
constexpr u32 ft_80087C64 = 0x80087C64;
constexpr u32 ftBossLib_IsVastrumEntry = 0x8015C270;
constexpr u32 ftBossLib_8015C2A8 = 0x8015C2A8;
constexpr u32 ftBossLib_8015C530 = 0x8015C530;
constexpr u32 ftBossLib_8015C74C = 0x8015C74C;
constexpr u32 ftBossLib_8015C7EC = 0x8015C7EC;
constexpr u32 ftBossLib_8015C88C = 0x8015C88C;
constexpr u32 ftBossLib_8015C9CC = 0x8015C9CC;
constexpr u32 ftBossLib_8015CA6C = 0x8015CA6C;
constexpr u32 ftBossLib_8015CB7C = 0x8015CB7C;
constexpr u32 ftBossLib_8015CB9C = 0x8015CB9C;
constexpr u32 ftBossLib_8015CC14 = 0x8015CC14;
constexpr u32 gmMainLib_8015D134 = 0x8015D134;
constexpr u32 gmMainLib_8015D194 = 0x8015D194;
constexpr u32 gmMainLib_8015D1AC = 0x8015D1AC;
constexpr u32 gmMainLib_8015D1C8 = 0x8015D1C8;
constexpr u32 gm_801623FC = 0x801623FC;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 fn_80162BFC = 0x80162BFC;
constexpr u32 fn_80162DF8 = 0x80162DF8;
constexpr u32 fn_80162FF4 = 0x80162FF4;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_8016A21C = 0x8016A21C;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 fn_8016A450 = 0x8016A450;
constexpr u32 fn_8016A46C = 0x8016A46C;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 fn_8016B4BC = 0x8016B4BC;
constexpr u32 fn_8016B510 = 0x8016B510;
constexpr u32 fn_8016F030 = 0x8016F030;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173224 = 0x80173224;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_8017390C = 0x8017390C;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 fn_8017C1A4 = 0x8017C1A4;
constexpr u32 fn_8017C71C = 0x8017C71C;
constexpr u32 gm_8017C838 = 0x8017C838;
constexpr u32 gm_8017CA38 = 0x8017CA38;
constexpr u32 gm_8017CBAC = 0x8017CBAC;
constexpr u32 gm_8017CD94 = 0x8017CD94;
constexpr u32 gm_8017CE34 = 0x8017CE34;
constexpr u32 gm_8017D7AC = 0x8017D7AC;
constexpr u32 fn_8017D9C0 = 0x8017D9C0;
constexpr u32 fn_8017DD7C = 0x8017DD7C;
constexpr u32 fn_8017DF90 = 0x8017DF90;
constexpr u32 gm_8017E068 = 0x8017E068;
constexpr u32 fn_8017E21C = 0x8017E21C;
constexpr u32 fn_8017E3C8 = 0x8017E3C8;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 fn_8017EDDC = 0x8017EDDC;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_GetCurrentSceneIndex = 0x801A42C4;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 gm_ClearDbPauseFlag = 0x801A4674;
constexpr u32 Ground_801C5A60 = 0x801C5A60;
constexpr u32 Ground_801C5AD0 = 0x801C5AD0;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 Stage_80225074 = 0x80225074;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
}  // namespace at

// Records of the tests: a MatchStartData, a run record, the opponent list,
// exit data, a saved selection; the unit's own data.
inline constexpr u32 kStart = 0x80600000;
inline constexpr u32 kRun = 0x80472CB0;
// The records placed by the tests lie 0x10000 bytes apart, from kStart at 0x80600000 to
// kController at 0x80640000, so one can be filled at any offset below 0x10000 without touching the
// next.
inline constexpr u32 kOpponents = 0x80610000;
inline constexpr u32 kExit = 0x80620000;
inline constexpr u32 kSelection = 0x80630000;
// Four words are used from here in the lockstep test: the state at +0, a count at +4, a timer at
// +8 and the stamina at +12.
inline constexpr u32 kBossState = 0x804706C0;
// A list of kinds, one byte each, that ends at the byte 33. A test that writes its own pool has to
// write the 33 too.
inline constexpr u32 kKindPool = 0x803D79F0;
inline constexpr u32 kSceneTable = 0x803B7C08;
// Holds a signed word: the lockstep test also stores -1 and 0x80000000 here.
inline constexpr u32 kDbLevel = 0x804D4A08;
inline constexpr u32 kController = 0x80640000;

// Stand-ins for the run record's callback words (+72 .. +104).
inline constexpr u32 kItemSettingFn = 0x80700000, kLevelFn = 0x80700100, kTypeFn = 0x80700200,
                     kCostumeFn = 0x80700300, kAllyFn = 0x80700400, kAttackFn = 0x80700500, kDefenseFn = 0x80700600;

// Entries start 0x60 bytes into the match data and are 0x24 bytes long, so entry 2 is at kStart +
// 0xA8. Six entries end at 0x138, which is the 312 bytes that the lockstep set-up test fills.
// There is no check on n.
inline constexpr u32 player_entry(u32 n) { return kStart + 0x60 + 0x24 * n; }

struct SpMatch {
  testing::PortFixture f;

  SpMatch() { f.register_unit("vantor/gm/gm_17C0"); }
  rt::Cpu& cpu() { return f.cpu(); }

  void plant(u32 function, const std::vector<u32>& targets) { plant_calls(f, function, targets); }
  // A stand-in whose r3 is `answer` of the call (r3 left as it came without one).
  void stub(u32 addr, std::function<u32(rt::Cpu&)> answer = nullptr) {
    // The closure owns its copy of the function, so a test may pass a temporary lambda. What that
    // lambda captures by reference must still outlive the last call. The answer is worked out at
    // each call from the registers as they are then, so it can depend on the arguments.
    f.stub(addr, [answer = std::move(answer)](rt::Cpu& c) {
      if (answer) c.regs.gpr[3] = answer(c);
    });
  }
  void answer(u32 addr, u32 value) {
    stub(addr, [value](rt::Cpu&) { return value; });
  }
  // A stand-in answering f1 in both halves.
  void answer_f1(u32 addr, f64 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; });
  }
  void stub_all(const std::vector<u32>& addrs) {
    // No answer is given, so r3 keeps the first argument. Use answer() instead for a callee whose
    // result the port reads, or the port will take its own argument for the result.
    for (const u32 a : addrs) stub(a);
  }
  // Widened to u32 so that gtest prints a failed comparison as a number and not as a character.
  u32 u8_at(u32 addr) { return rt::read8(cpu(), addr); }
  u32 u16_at(u32 addr) { return rt::read16(cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(cpu(), addr); }
  // One entry per recorded call, repeats included, so comparing the whole vector checks the order
  // and the number of calls as well as their targets.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const testing::StubCall& c : f.calls()) t.push_back(c.target);
    return t;
  }
};

}  // namespace korv::game::gm_sp_match_testing
