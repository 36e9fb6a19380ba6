#pragma once
// A port fixture for the event mode: the SaveBlock and the event table in
// guest memory, every callee outside the unit a recording stand-in that
// answers r3 and r4 from a table the test fills, and builders of event
// records.
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_event_fixture {

// The unit's guest addresses, its callees' and its data's.
namespace at {
// Addresses rise through the whole list. Where a name ends in eight hex digits they are the
// address itself, so the name and the value have to change together.
inline constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
inline constexpr u32 lbDvd_80017700 = 0x80017700;
inline constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
inline constexpr u32 lbDvd_80018254 = 0x80018254;
inline constexpr u32 lbDvd_80018C2C = 0x80018C2C;
inline constexpr u32 lbDvd_80018C6C = 0x80018C6C;
inline constexpr u32 lbBgFlash_8002063C = 0x8002063C;
inline constexpr u32 lbBgFlash_80020688 = 0x80020688;
inline constexpr u32 lbBgFlash_SetFlashScale = 0x80021A10;
inline constexpr u32 lbAudioAx_8002438C = 0x8002438C;
inline constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
inline constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
inline constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
inline constexpr u32 lbAudioAx_8002702C = 0x8002702C;
inline constexpr u32 lbAudioAx_80027168 = 0x80027168;
inline constexpr u32 lbAudioAx_80027648 = 0x80027648;
inline constexpr u32 lbAudioAx_80028B6C = 0x80028B6C;
inline constexpr u32 lbAudioAx_80028B90 = 0x80028B90;
inline constexpr u32 Camera_SetQuakeScale = 0x80030E34;
inline constexpr u32 Camera_RequestQuake = 0x80030E44;
inline constexpr u32 Player_80031790 = 0x80031790;
inline constexpr u32 Player_80031DA8 = 0x80031DA8;
inline constexpr u32 Player_GetPlayerCharacter = 0x80032330;
inline constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
inline constexpr u32 Player_800325C8 = 0x800325C8;
inline constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
inline constexpr u32 Player_SetModelScale = 0x80033B3C;
inline constexpr u32 Player_GetStocks = 0x80033BD8;
inline constexpr u32 Player_GetP1Stock = 0x80033C4C;
inline constexpr u32 Player_SetStocks = 0x80033C60;
inline constexpr u32 Player_GetCoins = 0x80033D60;
inline constexpr u32 Player_GetEntity = 0x80034110;
inline constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
inline constexpr u32 Player_GetRemainingHP = 0x800345A4;
inline constexpr u32 Player_GetKOsByPlayerIndex = 0x80034F24;
inline constexpr u32 Player_GetNametagSlotID = 0x8003556C;
inline constexpr u32 Player_80036394 = 0x80036394;
inline constexpr u32 Player_80036844 = 0x80036844;
inline constexpr u32 pl_8003FBFC = 0x8003FBFC;
inline constexpr u32 pl_8003FC20 = 0x8003FC20;
inline constexpr u32 ftLib_GetKind = 0x800872A4;
inline constexpr u32 ftLib_IsSleeping_8008731C = 0x8008731C;
inline constexpr u32 ftLib_LoadFighterCostume = 0x80087508;
inline constexpr u32 ftBossLib_8015C74C = 0x8015C74C;
inline constexpr u32 ftBossLib_8015C7EC = 0x8015C7EC;
inline constexpr u32 ftBossLib_8015C92C = 0x8015C92C;
inline constexpr u32 ftBossLib_8015CB9C = 0x8015CB9C;
inline constexpr u32 ftBossLib_8015CC14 = 0x8015CC14;
inline constexpr u32 gmMainLib_8015CEB4 = 0x8015CEB4;
inline constexpr u32 gmMainLib_8015CF5C = 0x8015CF5C;
inline constexpr u32 gmMainLib_8015CF70 = 0x8015CF70;
inline constexpr u32 gmMainLib_8015CF84 = 0x8015CF84;
inline constexpr u32 gm_8016247C = 0x8016247C;
inline constexpr u32 gm_80162968 = 0x80162968;
inline constexpr u32 gm_80164504 = 0x80164504;
inline constexpr u32 gm_80166378 = 0x80166378;
inline constexpr u32 gm_801677F0 = 0x801677F0;
inline constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8;
inline constexpr u32 gm_80167858 = 0x80167858;
inline constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
inline constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
inline constexpr u32 gm_80168940 = 0x80168940;
inline constexpr u32 gm_80168F88 = 0x80168F88;
inline constexpr u32 gm_80169384 = 0x80169384;
inline constexpr u32 gm_8016A164 = 0x8016A164;
inline constexpr u32 gm_8016A21C = 0x8016A21C;
inline constexpr u32 gm_8016A22C = 0x8016A22C;
inline constexpr u32 gm_8016A404 = 0x8016A404;
inline constexpr u32 gm_8016A414 = 0x8016A414;
inline constexpr u32 gm_8016A424 = 0x8016A424;
inline constexpr u32 gm_8016A434 = 0x8016A434;
inline constexpr u32 gm_8016A92C = 0x8016A92C;
inline constexpr u32 gm_8016A9E8 = 0x8016A9E8;
inline constexpr u32 gm_8016AC44 = 0x8016AC44;
inline constexpr u32 gmVs_GetSceneController = 0x8016AE38;
inline constexpr u32 gmVs_GetSceneState = 0x8016AE44;
inline constexpr u32 gm_GetFrameCount = 0x8016AEDC;
inline constexpr u32 gm_8016AEEC = 0x8016AEEC;
inline constexpr u32 gm_8016AEFC = 0x8016AEFC;
inline constexpr u32 gm_SetGameSpeed = 0x8016B274;
inline constexpr u32 gm_8016B328 = 0x8016B328;
inline constexpr u32 gm_8016B33C = 0x8016B33C;
inline constexpr u32 gm_8016B350 = 0x8016B350;
inline constexpr u32 gm_8016B364 = 0x8016B364;
inline constexpr u32 gm_8016B378 = 0x8016B378;
inline constexpr u32 gm_8016B774 = 0x8016B774;
inline constexpr u32 gm_8016EDDC = 0x8016EDDC;
inline constexpr u32 gm_8016F00C = 0x8016F00C;
inline constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
inline constexpr u32 gm_80172898 = 0x80172898;
inline constexpr u32 gm_801732D8 = 0x801732D8;
inline constexpr u32 gm_8017335C = 0x8017335C;
inline constexpr u32 gm_InitChallengerData = 0x801736E8;
inline constexpr u32 gm_80173754 = 0x80173754;
inline constexpr u32 gm_80173D3C = 0x80173D3C;
inline constexpr u32 gm_80173EEC = 0x80173EEC;
inline constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
inline constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
inline constexpr u32 gm_SetGameModeStateId = 0x801A428C;
inline constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
inline constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
inline constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
inline constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
inline constexpr u32 gm_ClearDbPauseFlag = 0x801A4674;
inline constexpr u32 gm_801B05F4 = 0x801B05F4;
inline constexpr u32 gm_801B06B0 = 0x801B06B0;
inline constexpr u32 gm_801B0730 = 0x801B0730;
inline constexpr u32 gm_801BA8FC = 0x801BA8FC;
inline constexpr u32 gm_801BA938 = 0x801BA938;
inline constexpr u32 onEnterCss = 0x801BAA60;
inline constexpr u32 onExitCss = 0x801BAAD0;
inline constexpr u32 gm_801BAB40 = 0x801BAB40;
inline constexpr u32 gm_801BAC9C = 0x801BAC9C;
inline constexpr u32 onEnterVs = 0x801BAD70;
inline constexpr u32 onExitVs = 0x801BB758;
inline constexpr u32 gm_Mode_Event_OnInit = 0x801BBA60;
inline constexpr u32 gm_801BBB64 = 0x801BBB64;
inline constexpr u32 gm_Mode_Event_OnLoad = 0x801BBEA8;
inline constexpr u32 gm_Mode_Event_OnUnload = 0x801BBFE4;
inline constexpr u32 fn_801BBFE8 = 0x801BBFE8;
inline constexpr u32 gm_801BC00C = 0x801BC00C;
inline constexpr u32 gm_801BC488 = 0x801BC488;
inline constexpr u32 gm_801BC4F4 = 0x801BC4F4;
inline constexpr u32 gm_801BC670 = 0x801BC670;
inline constexpr u32 gm_801BC754 = 0x801BC754;
inline constexpr u32 gm_801BC9E8 = 0x801BC9E8;
inline constexpr u32 gm_801BCAF0 = 0x801BCAF0;
inline constexpr u32 gm_801BCC9C = 0x801BCC9C;
inline constexpr u32 gm_801BCF20 = 0x801BCF20;
inline constexpr u32 gm_801BCF40 = 0x801BCF40;
inline constexpr u32 gm_801BD028 = 0x801BD028;
inline constexpr u32 gm_801BD164 = 0x801BD164;
inline constexpr u32 gm_801BD30C = 0x801BD30C;
inline constexpr u32 gm_801BD44C = 0x801BD44C;
inline constexpr u32 gm_801BD46C = 0x801BD46C;
inline constexpr u32 gm_801BD658 = 0x801BD658;
inline constexpr u32 gm_801BD7FC = 0x801BD7FC;
inline constexpr u32 gm_801BD93C = 0x801BD93C;
inline constexpr u32 gm_801BDAD4 = 0x801BDAD4;
inline constexpr u32 gm_801BDAF4 = 0x801BDAF4;
inline constexpr u32 gm_801BDC08 = 0x801BDC08;
inline constexpr u32 gm_801BDD44 = 0x801BDD44;
inline constexpr u32 gm_801BDE94 = 0x801BDE94;
inline constexpr u32 gm_801BE37C = 0x801BE37C;
inline constexpr u32 gm_801BE39C = 0x801BE39C;
inline constexpr u32 gm_801BE618 = 0x801BE618;
inline constexpr u32 gm_801BE638 = 0x801BE638;
inline constexpr u32 gm_801BEA10 = 0x801BEA10;
inline constexpr u32 gm_801BEA4C = 0x801BEA4C;
inline constexpr u32 gm_801BEA88 = 0x801BEA88;
inline constexpr u32 gm_801BEAF0 = 0x801BEAF0;
inline constexpr u32 gm_801BEB2C = 0x801BEB2C;
inline constexpr u32 gm_801BEB68 = 0x801BEB68;
inline constexpr u32 gm_801BEB74 = 0x801BEB74;
inline constexpr u32 gm_801BEB80 = 0x801BEB80;
inline constexpr u32 gm_801BEB8C = 0x801BEB8C;
inline constexpr u32 gm_801BEBA8 = 0x801BEBA8;
inline constexpr u32 gm_801BEBC0 = 0x801BEBC0;
inline constexpr u32 gm_801BEBF8 = 0x801BEBF8;
inline constexpr u32 gm_801BEC54 = 0x801BEC54;
inline constexpr u32 Ground_801C1D84 = 0x801C1D84;
inline constexpr u32 itEvUmvariEgg_Spawn = 0x8029B0C8;
inline constexpr u32 ifStock_802FA2D0 = 0x802FA2D0;
inline constexpr u32 TUL_Randi = 0x80380580;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 TUL_GObjFree = 0x80390228;
// From here on the addresses are data: nothing below may be stubbed or handed to run.
inline constexpr u32 gm_Mode_Event_States = 0x803DF618;
inline constexpr u32 event_file_name = 0x803DF660;
inline constexpr u32 event_table_symbol = 0x803DF66C;
// The letters run against the addresses: c lies lowest, b 0xA0 bytes above it and a another 0xA0
// above that.
inline constexpr u32 match_start_table_c = 0x803DF724;
inline constexpr u32 match_start_table_b = 0x803DF7C4;
inline constexpr u32 match_start_table_a = 0x803DF864;
inline constexpr u32 gm_803DF918 = 0x803DF918;
inline constexpr u32 gm_803DF94C = 0x803DF94C;
inline constexpr u32 vs_exit_data = 0x804979D8;
// The address of a guest pointer, not of the block itself: the constructor stores kSaveBlock here,
// and offsets such as 0x530 are added to that stored word.
inline constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
inline constexpr u32 gm_804D6900 = 0x804D6900;
inline constexpr u32 gm_804DAC7C = 0x804DAC7C;
}  // namespace at

inline constexpr u32 kSaveBlock = 0x80500000;
inline constexpr u32 kData = kSaveBlock + 0x530;  // EventModeData
inline constexpr u32 kTable = 0x80520000;
// Records are 0x400 bytes apart, so the 0x8000 bytes up to kProcDescs hold ids 0 to 31; the record
// of id 32 would start on kProcDescs itself.
inline constexpr u32 kRecords = 0x80530000;  // event records the tests build
inline constexpr u32 kProcDescs = 0x80538000;
inline constexpr u32 kGobj = 0x80601230;
inline constexpr u32 kController = 0x8046B6A0;

// Every guest function the unit calls outside itself.
inline const std::vector<u32>& outside_callees() {
  // Built on the first call and shared by later ones. A callee missing from the list gets no stub
  // from EventFixture, so a new outside call in the unit needs its address both in at and here.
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

// The stubs made in the constructor hold a pointer to this object and read its maps when they are
// called, so the maps may be changed between runs, but the object has to stay at its address.
struct EventFixture {
  testing::PortFixture f;
  std::map<u32, u32> r3;                   // r3 answers by callee
  // Kept apart from r3 for callees that return a pair. There is no sequence for this register, so
  // a callee gets the same r4 answer on repeated calls until the test changes it.
  std::map<u32, u32> r4;                   // r4 answers by callee
  // Used up from the front, then r3 takes over: {1, 0} here with 5 in r3 answers 1, 0, 5, 5. A
  // test that wants the same sequence in a second run has to refill it.
  std::map<u32, std::vector<u32>> r3_seq;  // r3 answers in turn, before r3

  EventFixture() {
    f.register_unit("vantor/gm/gmevent");
    // The address is captured by value because it is the key of the lookups and the loop variable
    // is gone when the stub runs.
    for (const u32 c : outside_callees())
      f.stub(c, [this, c](rt::Cpu& cpu) {
        if (auto s = r3_seq.find(c); s != r3_seq.end() && !s->second.empty()) {
          cpu.regs.gpr[3] = s->second.front();
          s->second.erase(s->second.begin());
        } else if (auto a = r3.find(c); a != r3.end()) {
          cpu.regs.gpr[3] = a->second;
        }
        // Outside the chain above, so an r4 answer is given whether or not r3 had one.
        if (auto b = r4.find(c); b != r4.end()) cpu.regs.gpr[4] = b->second;
      });
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    f.set_u32(at::gm_804D6900, kTable);
  }
  // The event table's entry `id`, its record at kRecords + 0x400 * id with
  // its rules at +0x100 and four player records from +0x200.
  u32 event(u32 id) const { return kRecords + 0x400 * id; }
  // A record's parts sit at fixed offsets, so rules(2) is 0x80530800 + 0x100 = 0x80530900.
  u32 rules(u32 id) const { return event(id) + 0x100; }
  // Slots are 0x20 bytes apart: player(2, 3) is 0x80530800 + 0x200 + 0x60 = 0x80530A60. Eight
  // slots would fill the space up to extra.
  u32 player(u32 id, u32 slot) const { return event(id) + 0x200 + 0x20 * slot; }
  u32 extra(u32 id) const { return event(id) + 0x300; }  // slot-1, series or parameter records
  // Links the table entry to the record, the record to its rules and each given player to a slot,
  // writing little else. The contents of the rules and the words at +0x04 and +0x10 stay as they
  // were, so a test that needs them writes them itself. A second call for the same id with fewer
  // players leaves the old pointers of the later slots in place.
  void make_event(u32 id, u8 kind, u8 player_count, std::vector<std::pair<u8, u8>> players) {
    f.set_u32(kTable + 4 * id, event(id));
    f.set_u8(event(id) + 0x00, kind);
    // The count goes in the top three bits: 4 becomes 0x80. Counts above 7 lose their high bits in
    // the cast, so 8 gives 0. It is not tied to the length of players.
    f.set_u8(event(id) + 0x01, u8(player_count << 5));
    f.set_u32(event(id) + 0x08, rules(id));
    for (u32 s = 0; s < players.size(); ++s) {
      f.set_u32(event(id) + 0x14 + 4 * s, player(id, s));
      // Each pair is kind, then costume; bytes 1 and 2 between them keep their old content.
      f.set_u8(player(id, s) + 0x00, players[s].first);
      f.set_u8(player(id, s) + 0x03, players[s].second);
    }
    // Clears this id's word at kProcDescs, so it starts at zero whatever an earlier step put
    // there.
    f.set_u32(kProcDescs + 4 * id, 0);
  }
  // Selects the event by its index in the table; make_event has to have filled that entry, or it
  // leads to no record.
  void set_event_id(u8 id) { f.set_u8(kData + 0x05, id); }
  // Offsets count from kData, not from the save block: the flags byte at save block +0x53B is
  // data8(0x0B).
  u8 data8(u32 off) { return rt::read8(f.cpu(), kData + off); }
  u32 data32(u32 off) { return rt::read32(f.cpu(), kData + off); }
  // Arguments go into r3 upwards, so {a, b} sets r3 and r4. Registers beyond the given ones are
  // not cleared and hold whatever was there before. The PowerPC convention passes eight integer
  // arguments in registers, r3 to r10, which bounds the length of args.
  void run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
  }
  // The list is returned by value, so a later run does not alter one already taken.
  std::vector<testing::StubCall> calls(u32 addr) const { return f.calls_to(addr); }
  // The order of the recorded calls, as callee addresses.
  std::vector<u32> order() const {
    // One entry per recorded call, so a callee reached twice appears twice, and comparing the
    // vector checks both order and number.
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

}  // namespace korv::game::gm_event_fixture
