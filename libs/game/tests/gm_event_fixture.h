#pragma once
// A port fixture for the event mode: the SaveBlock and the event table in
// guest memory, every callee outside the unit a recording stand-in that
// answers r3 and r4 from a table the test fills, and builders of event
// records.
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tu/vantor__gm__gmevent/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_event_fixture {

namespace at = tu::u_vantor_gm_gmevent::at;

inline constexpr u32 kSaveBlock = 0x80500000;
inline constexpr u32 kData = kSaveBlock + 0x530;  // EventModeData
inline constexpr u32 kTable = 0x80520000;
inline constexpr u32 kRecords = 0x80530000;  // event records the tests build
inline constexpr u32 kProcDescs = 0x80538000;
inline constexpr u32 kGobj = 0x80601230;
inline constexpr u32 kController = 0x8046B6A0;

// Every guest function the unit calls outside itself.
inline const std::vector<u32>& outside_callees() {
  static const std::vector<u32> kCallees = {
      at::lbArchive_LoadSymbols,
      at::lbDvd_80017700,
      at::lbDvd_GetPreloadCacheScene,
      at::lbDvd_80018254,
      at::lbDvd_80018C2C,
      at::lbDvd_80018C6C,
      at::lbBgFlash_8002063C,
      at::lbBgFlash_80020688,
      at::lbBgFlash_SetFlashScale,
      at::lbAudioAx_8002438C,
      at::lbAudioAx_80026E84,
      at::lbAudioAx_80026EBC,
      at::lbAudioAx_80026F2C,
      at::lbAudioAx_8002702C,
      at::lbAudioAx_80027168,
      at::lbAudioAx_80027648,
      at::lbAudioAx_80028B6C,
      at::lbAudioAx_80028B90,
      at::Camera_SetQuakeScale,
      at::Camera_RequestQuake,
      at::Player_80031790,
      at::Player_80031DA8,
      at::Player_GetPlayerCharacter,
      at::Player_GetPlayerSlotType,
      at::Player_800325C8,
      at::Player_SetPlayerAndEntityCpuType,
      at::Player_SetModelScale,
      at::Player_GetStocks,
      at::Player_GetP1Stock,
      at::Player_SetStocks,
      at::Player_GetCoins,
      at::Player_GetEntity,
      at::Player_GetEntityAtIndex,
      at::Player_GetRemainingHP,
      at::Player_GetKOsByPlayerIndex,
      at::Player_GetNametagSlotID,
      at::Player_80036394,
      at::Player_80036844,
      at::pl_8003FBFC,
      at::pl_8003FC20,
      at::ftLib_GetKind,
      at::ftLib_IsSleeping_8008731C,
      at::ftLib_LoadFighterCostume,
      at::ftBossLib_8015C74C,
      at::ftBossLib_8015C7EC,
      at::ftBossLib_8015C92C,
      at::ftBossLib_8015CB9C,
      at::ftBossLib_8015CC14,
      at::gmMainLib_8015CEB4,
      at::gmMainLib_8015CF5C,
      at::gmMainLib_8015CF70,
      at::gmMainLib_8015CF84,
      at::gm_8016247C,
      at::gm_80162968,
      at::gm_80164504,
      at::gm_80166378,
      at::gm_801677F0,
      at::gm_RumbleEnabledForPlayer,
      at::gm_80167858,
      at::gm_SetupPlayerDefaults,
      at::gm_SetupRulesDefaults,
      at::gm_80168940,
      at::gm_80168F88,
      at::gm_80169384,
      at::gm_8016A164,
      at::gm_8016A21C,
      at::gm_8016A22C,
      at::gm_8016A404,
      at::gm_8016A414,
      at::gm_8016A424,
      at::gm_8016A434,
      at::gm_8016A92C,
      at::gm_8016A9E8,
      at::gm_8016AC44,
      at::gmVs_GetSceneController,
      at::gmVs_GetSceneState,
      at::gm_GetFrameCount,
      at::gm_8016AEEC,
      at::gm_8016AEFC,
      at::gm_SetGameSpeed,
      at::gm_8016B328,
      at::gm_8016B33C,
      at::gm_8016B350,
      at::gm_8016B364,
      at::gm_8016B378,
      at::gm_8016B774,
      at::gm_8016EDDC,
      at::gm_8016F00C,
      at::gm_LoadRumbleEnabled,
      at::gm_80172898,
      at::gm_801732D8,
      at::gm_8017335C,
      at::gm_InitChallengerData,
      at::gm_80173754,
      at::gm_80173D3C,
      at::gm_80173EEC,
      at::gm_GetGameModeStateEnterData,
      at::gm_GetGameModeStateExitData,
      at::gm_SetGameModeStateId,
      at::gm_SetNextGameModeStateId,
      at::gm_ChangeGameModeAfterCurrentScene,
      at::gm_GetCurrentGameMode,
      at::gm_SetDbPauseFlag,
      at::gm_ClearDbPauseFlag,
      at::gm_801B05F4,
      at::gm_801B06B0,
      at::gm_801B0730,
      at::Ground_801C1D84,
      at::itEvUmvariEgg_Spawn,
      at::ifStock_802FA2D0,
      at::TUL_Randi,
      at::TUL_GObj_SetupProc,
      at::GObj_Create,
      at::TUL_GObjFree,
  };
  return kCallees;
}

struct EventFixture {
  testing::PortFixture f;
  std::map<u32, u32> r3;                   // r3 answers by callee
  std::map<u32, u32> r4;                   // r4 answers by callee
  std::map<u32, std::vector<u32>> r3_seq;  // r3 answers in turn, before r3

  EventFixture() {
    f.register_unit("vantor/gm/gmevent");
    for (const u32 c : outside_callees())
      f.stub(c, [this, c](rt::Cpu& cpu) {
        if (auto s = r3_seq.find(c); s != r3_seq.end() && !s->second.empty()) {
          cpu.regs.gpr[3] = s->second.front();
          s->second.erase(s->second.begin());
        } else if (auto a = r3.find(c); a != r3.end()) {
          cpu.regs.gpr[3] = a->second;
        }
        if (auto b = r4.find(c); b != r4.end()) cpu.regs.gpr[4] = b->second;
      });
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    f.set_u32(at::gm_804D6900, kTable);
  }
  // The event table's entry `id`, its record at kRecords + 0x400 * id with
  // its rules at +0x100 and four player records from +0x200.
  u32 event(u32 id) const { return kRecords + 0x400 * id; }
  u32 rules(u32 id) const { return event(id) + 0x100; }
  u32 player(u32 id, u32 slot) const { return event(id) + 0x200 + 0x20 * slot; }
  u32 extra(u32 id) const { return event(id) + 0x300; }  // slot-1, series or parameter records
  void make_event(u32 id, u8 kind, u8 player_count, std::vector<std::pair<u8, u8>> players) {
    f.set_u32(kTable + 4 * id, event(id));
    f.set_u8(event(id) + 0x00, kind);
    f.set_u8(event(id) + 0x01, u8(player_count << 5));
    f.set_u32(event(id) + 0x08, rules(id));
    for (u32 s = 0; s < players.size(); ++s) {
      f.set_u32(event(id) + 0x14 + 4 * s, player(id, s));
      f.set_u8(player(id, s) + 0x00, players[s].first);
      f.set_u8(player(id, s) + 0x03, players[s].second);
    }
    f.set_u32(kProcDescs + 4 * id, 0);
  }
  void set_event_id(u8 id) { f.set_u8(kData + 0x05, id); }
  u8 data8(u32 off) { return rt::read8(f.cpu(), kData + off); }
  u32 data32(u32 off) { return rt::read32(f.cpu(), kData + off); }
  void run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
  }
  std::vector<testing::StubCall> calls(u32 addr) const { return f.calls_to(addr); }
  // The order of the recorded calls, as callee addresses.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

}  // namespace korv::game::gm_event_fixture
