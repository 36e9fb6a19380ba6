#pragma once
// What the versus-like mode tests share: a port fixture with the mode units
// registered, the save block behind its pointer at an address of its own,
// every callee a recording stand-in (the record accessors, the versus flow
// and the tournament answer addresses no port could fold in), call sites
// planted where the ports look for them, and runs from a sentinel register
// file so that an argument a port leaves unset shows.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "mem/journal.h"
#include "rt/access.h"

namespace korv::game::gm_vs_modes_testing {

namespace at {
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gmVsVantor_GetVsData = 0x801A5244;
constexpr u32 gmVsVantor_WasAnyPlayerHuman = 0x801A52D0;
constexpr u32 gmVsVantor_ResetKOCounts = 0x801A55C4;
constexpr u32 gmVsVantor_EnterCss = 0x801A5618;
constexpr u32 gmVsVantor_ExitCss = 0x801A5680;
constexpr u32 gmVsVantor_EnterSss = 0x801A5754;
constexpr u32 gmVsVantor_ExitSss = 0x801A57A8;
constexpr u32 gmVsVantor_EnterVs = 0x801A583C;
constexpr u32 gmVsVantor_ExitVs = 0x801A5AF0;
constexpr u32 gmVsVantor_EnterSuddenDeath = 0x801A5C3C;
constexpr u32 gmVsVantor_ExitSuddenDeath = 0x801A5EC8;
constexpr u32 gmVsVantor_EnterResults = 0x801A5F00;
constexpr u32 gmVsVantor_ExitResults = 0x801A5F64;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_80162A98 = 0x80162A98;
constexpr u32 gm_RecordSelfDestructs = 0x80162B4C;
constexpr u32 gm_80162A4C = 0x80162A4C;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 gm_801623A4 = 0x801623A4;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_80164F18 = 0x80164F18;
constexpr u32 gm_80164A0C = 0x80164A0C;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 gm_8019A828 = 0x8019A828;
constexpr u32 gm_801905F0 = 0x801905F0;
constexpr u32 gm_SetupHumanResultsScreen = 0x8016260C;
constexpr u32 gm_80162800 = 0x80162800;
constexpr u32 gm_SetupResultsScreenPlayTime = 0x801628C4;
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140;
constexpr u32 gm_8018F1B0 = 0x8018F1B0;
constexpr u32 gm_SetupSuddenDeath = 0x801B0474;
constexpr u32 gm_801629B4 = 0x801629B4;
constexpr u32 gm_80166CCC = 0x80166CCC;
constexpr u32 gm_801688AC = 0x801688AC;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_8019E634 = 0x8019E634;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80168710 = 0x80168710;
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_UpdateMatchFrameCount = 0x80035184;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 gm_8016B328 = 0x8016B328;
}  // namespace at

// Where the stand-ins' answers lead: none of them is a guest symbol.
inline constexpr u32 kBlock = 0x80600000;   // the save block, behind its pointer
inline constexpr u32 kEntry = 0x80700000;   // the GameModeState entry in r3
inline constexpr u32 kEnter = 0x80710000;   // what the enter-data accessor answers
inline constexpr u32 kExit = 0x80720000;    // what the exit-data accessor answers
inline constexpr u32 kVsData = 0x80740000;  // what gmVsVantor_GetVsData answers
inline constexpr u32 kTour = 0x80750000;    // what gm_GetTournamentData answers
inline constexpr u32 kGObj = 0x80760000;    // what GObj_Create answers

// The value a run leaves in an argument register nobody set.
inline constexpr u32 sentinel(u32 reg) { return 0x5EB70000u | (reg << 8) | reg; }

struct ModeFixture {
  testing::PortFixture f;

  explicit ModeFixture(std::initializer_list<const char*> units) {
    for (const char* u : units) f.register_unit(u);
    f.set_u32(at::gmMainLib_804D3EE0, kBlock);
    answer(at::gm_GetGameModeStateEnterData, kEnter);
    answer(at::gm_GetGameModeStateExitData, kExit);
    answer(at::gmVsVantor_GetVsData, kVsData);
    answer(at::gm_GetTournamentData, kTour);
    answer(at::GObj_Create, kGObj);
    // A guest memcpy copies and answers the destination.
    f.stub(at::memcpy, [](rt::Cpu& c) {
      const u32 d = c.regs.gpr[3], s = c.regs.gpr[4], n = c.regs.gpr[5];
      for (u32 k = 0; k < n; ++k) rt::write8(c, d + k, rt::read8(c, s + k));
    });
    for (const u32 a : {at::gm_SetNextGameModeStateId, at::gmVsVantor_ResetKOCounts, at::gmVsVantor_EnterCss,
                        at::gmVsVantor_ExitCss, at::gmVsVantor_EnterSss, at::gmVsVantor_ExitSss,
                        at::gmVsVantor_EnterVs, at::gmVsVantor_ExitVs, at::gmVsVantor_EnterSuddenDeath,
                        at::gmVsVantor_ExitSuddenDeath, at::gmVsVantor_EnterResults, at::gmVsVantor_ExitResults,
                        at::gm_InitVsMode, at::gm_80162A98, at::gm_RecordSelfDestructs, at::gm_80162A4C,
                        at::gm_801623A4, at::gm_SetupRulesDefaults, at::gm_SetupPlayerDefaults,
                        at::gm_SetupAllPlayerDefaults, at::gm_LoadAnnouncer, at::gm_80164F18, at::gm_80164A0C,
                        at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::gm_8019A828, at::gm_801905F0,
                        at::gm_SetupHumanResultsScreen, at::gm_SetupResultsScreenPlayTime, at::gm_SetupSuddenDeath,
                        at::gm_801629B4, at::gm_80166CCC, at::gm_801688AC, at::gm_8016247C, at::gm_8019E634,
                        at::lbDvd_SetupVsPreloadCache, at::lbAudioAx_80026F2C, at::lbAudioAx_80026EBC,
                        at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::gm_80167BC8, at::gm_SetupSubColors,
                        at::gm_LoadRumbleEnabled, at::gm_80168710, at::gm_SetGameSpeed, at::Player_GetPlayerSlotType,
                        at::Player_GetStocks, at::Player_GetTeam, at::Player_UpdateMatchFrameCount,
                        at::TUL_GObj_SetupProc, at::gm_8016B33C, at::gm_8016B328, at::gm_WasMatchCanceled,
                        at::gmVsVantor_WasAnyPlayerHuman, at::gm_80162800, at::gm_MatchHasMultipleWinners,
                        at::gm_8018F1B0})
      f.stub(a);
  }
  rt::Cpu& cpu() { return f.cpu(); }

  // A stand-in answering r3 with `value` (after `effect`, when given).
  void answer(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }

  // `bl` words from the function's start to the targets in order, so that
  // the k-th call of the port to a target returns after its k-th bl.
  void plant(u32 function, const std::vector<u32>& targets) { plant_calls(f, function, targets); }
  // The return address of the k-th word plant() put at the function.
  static u32 site(u32 function, u32 k) { return function + 4 * k + 4; }

  // Calls addr from a register file of sentinels with r3.. = args.
  u32 run(u32 addr, std::initializer_list<u32> args = {}) {
    for (u32 r = 0; r < 32; ++r)
      if (r != 1 && r != 2 && r != 13) cpu().regs.gpr[r] = sentinel(r);
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    f.clear_calls();
    log = f.call(addr);
    return cpu().regs.gpr[3];
  }

  // The stores of the last run inside [lo, lo + size), in order.
  std::vector<std::string> stores_in(u32 lo, u32 size) const {
    mem::WriteLog inside;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < lo + size) inside.push_back(e);
    return testing::store_texts(inside);
  }
  // Whether the last run stored anything outside the stack and [lo, lo + size).
  std::vector<std::string> stores_outside(u32 lo, u32 size) const {
    mem::WriteLog outside;
    for (const mem::WriteLogEntry& e : log)
      if ((e.addr < lo || e.addr >= lo + size) && (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop))
        outside.push_back(e);
    return testing::store_texts(outside);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }

  void fill(u32 addr, u32 size, u8 seed) {
    for (u32 k = 0; k < size; ++k) rt::write8(cpu(), addr + k, u8(seed + 7 * k));
  }
  bool same(u32 a, u32 b, u32 size) {
    for (u32 k = 0; k < size; ++k)
      if (rt::read8(cpu(), a + k) != rt::read8(cpu(), b + k)) return false;
    return true;
  }
  u8 u8_at(u32 addr) { return rt::read8(cpu(), addr); }
  u16 u16_at(u32 addr) { return rt::read16(cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(cpu(), addr); }

  mem::WriteLog log;
};

}  // namespace korv::game::gm_vs_modes_testing
