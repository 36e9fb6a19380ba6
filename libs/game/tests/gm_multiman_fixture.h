/*
 * Runs single functions of the unit against planted guest memory, with the calls they make outside
 * the unit answered by stubs. The constructor installs a stub for each address in outside_callees,
 * then points the SaveBlock global and three scene getters at fixed guest regions. A test plants
 * bytes and r3 answers, enters a function through run or f.call, and reads back the recorded calls
 * and the memory. The answer tables are looked up when a stub runs, so a test may change them
 * between two runs.
 */
#pragma once
// A port fixture for the target-test and multi-man controllers: the SaveBlock
// in guest memory, every callee outside the unit a recording stand-in that
// answers r3 from a table the test fills (in turn where a sequence is given),
// and the scene records the callbacks read.
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multiman_fixture {

namespace at {
inline constexpr u32 lbTime_8000AF74 = 0x8000AF74;
inline constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
inline constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
inline constexpr u32 lbDvd_80018254 = 0x80018254;
inline constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
inline constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
inline constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
inline constexpr u32 gmMainLib_8015D438 = 0x8015D438;
inline constexpr u32 gmMainLib_8015D450 = 0x8015D450;
inline constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
inline constexpr u32 gmMainLib_8015D4E8 = 0x8015D4E8;
inline constexpr u32 gmMainLib_8015D6A4 = 0x8015D6A4;
inline constexpr u32 gmMainLib_8015D6BC = 0x8015D6BC;
inline constexpr u32 gmMainLib_8015D6D8 = 0x8015D6D8;
inline constexpr u32 gmMainLib_8015D6F8 = 0x8015D6F8;
inline constexpr u32 gmMainLib_8015D710 = 0x8015D710;
inline constexpr u32 gmMainLib_8015D72C = 0x8015D72C;
inline constexpr u32 gmMainLib_8015D74C = 0x8015D74C;
inline constexpr u32 gmMainLib_8015D780 = 0x8015D780;
inline constexpr u32 gmMainLib_8015D7A4 = 0x8015D7A4;
inline constexpr u32 gmMainLib_8015D7BC = 0x8015D7BC;
inline constexpr u32 gmMainLib_8015D7D4 = 0x8015D7D4;
inline constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
inline constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
inline constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
inline constexpr u32 gm_8016247C = 0x8016247C;
inline constexpr u32 gm_80162968 = 0x80162968;
inline constexpr u32 gm_CKindToSelKind = 0x80164024;
inline constexpr u32 gm_80164504 = 0x80164504;
inline constexpr u32 gm_801647F8 = 0x801647F8;
inline constexpr u32 gm_801677F0 = 0x801677F0;
inline constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
inline constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
inline constexpr u32 gm_InitVsMode = 0x80167B50;
inline constexpr u32 gm_80168F88 = 0x80168F88;
inline constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
inline constexpr u32 gm_80172898 = 0x80172898;
inline constexpr u32 gm_801733D8 = 0x801733D8;
inline constexpr u32 gm_8017341C = 0x8017341C;
inline constexpr u32 gm_80173460 = 0x80173460;
inline constexpr u32 gm_80173498 = 0x80173498;
inline constexpr u32 gm_InitChallengerData = 0x801736E8;
inline constexpr u32 gm_80173754 = 0x80173754;
inline constexpr u32 gm_80173AA4 = 0x80173AA4;
inline constexpr u32 gm_80173C70 = 0x80173C70;
inline constexpr u32 gm_80173EEC = 0x80173EEC;
inline constexpr u32 gm_80181A14 = 0x80181A14;
inline constexpr u32 gm_80181A24 = 0x80181A24;
inline constexpr u32 gm_80181A34 = 0x80181A34;
inline constexpr u32 gm_80181A44 = 0x80181A44;
inline constexpr u32 gm_80181AC8 = 0x80181AC8;
inline constexpr u32 gm_80181B64 = 0x80181B64;
inline constexpr u32 gm_80182554 = 0x80182554;
inline constexpr u32 gm_80182578 = 0x80182578;
inline constexpr u32 gm_80182DF0 = 0x80182DF0;
inline constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
inline constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
inline constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
inline constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
inline constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
inline constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
inline constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
inline constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
inline constexpr u32 gm_801B06B0 = 0x801B06B0;
inline constexpr u32 gm_801B0730 = 0x801B0730;
inline constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
// The unit's own functions.
inline constexpr u32 gm_801B6320 = 0x801B6320;
inline constexpr u32 gm_801B632C = 0x801B632C;
inline constexpr u32 gm_801B63C4 = 0x801B63C4;
inline constexpr u32 gm_801B6428 = 0x801B6428;
inline constexpr u32 gm_801B65D4 = 0x801B65D4;
inline constexpr u32 gm_Mode_TargetTest_OnInit = 0x801B67E8;
inline constexpr u32 gm_Mode_TargetTest_OnLoad = 0x801B6808;
inline constexpr u32 gm_Mode_10ManVs_OnInit = 0x801B6834;
inline constexpr u32 gm_Mode_10ManVs_OnLoad = 0x801B685C;
inline constexpr u32 gm_801B688C = 0x801B688C;
inline constexpr u32 gm_801B69C0 = 0x801B69C0;
// Data.
inline constexpr u32 lbl_80490970 = 0x80490970;
inline constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
inline constexpr u32 gm_804D68E8 = 0x804D68E8;
inline constexpr u32 gm_804D68E9 = 0x804D68E9;
inline constexpr u32 gm_804D68F0 = 0x804D68F0;
inline constexpr u32 gm_804D68F1 = 0x804D68F1;
}  // namespace at

// The six multi-man modes' callbacks, by mode - 33.
inline constexpr u32 kSelectEnter[6] = {0x801B6AD8, 0x801B7044, 0x801B75F0, 0x801B7B74, 0x801B8110, 0x801B863C};
inline constexpr u32 kSelectExit[6] = {0x801B6B70, 0x801B70DC, 0x801B7688, 0x801B7C0C, 0x801B81A8, 0x801B86D4};
// Indexed by mode - 33 like the others: mode 35 enters its match at entry 2, 0x801B7700.
inline constexpr u32 kMatchEnter[6] = {0x801B6BE8, 0x801B7154, 0x801B7700, 0x801B7C84, 0x801B8220, 0x801B874C};
inline constexpr u32 kMatchExit[6] = {0x801B6F44, 0x801B74F0, 0x801B7AA0, 0x801B8024, 0x801B8580, 0x801B8AF8};

// The regions below lie far enough apart for the offsets the tests use. The six saved player
// entries, for example, end at 0x14F8 + 6 * 36 = 0x15D0 from here, well short of kState.
inline constexpr u32 kSaveBlock = 0x80600000;
inline constexpr u32 kState = 0x80620000;  // the minor scene's GameModeState
// A match record here takes 96 bytes of rules and six entries of 36 bytes, 312 bytes in all, so it
// stays clear of kExit.
inline constexpr u32 kEnter = 0x80621000;  // its enter data
inline constexpr u32 kExit = 0x80623000;   // its exit data
inline constexpr u32 kCache = 0x80625000;  // the preload-cache scene record
inline constexpr u32 kRecords = 0x80626000;  // what the accessors hand out

// The unit's own functions are left out on purpose, so that a match enter runs the real
// gm_801B69C0. A new outside callee has to be added here to get a stub from the constructor. The
// list is built on the first call and the reference stays valid afterwards.
inline const std::vector<u32>& outside_callees() {
  static const std::vector<u32> kCallees = {
      at::lbTime_8000AF74,        at::lbDvd_SetupVsPreloadCache,
      at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254,
      at::lbCardNew_AllocWorkArea, at::lbCardGame_SaveChanges,
      at::lbCardGame_LoadArchive, at::gmMainLib_8015D438,
      at::gmMainLib_8015D450,     at::gmMainLib_8015D48C,
      at::gmMainLib_8015D4E8,     at::gmMainLib_8015D6A4,
      at::gmMainLib_8015D6BC,     at::gmMainLib_8015D6D8,
      at::gmMainLib_8015D6F8,     at::gmMainLib_8015D710,
      at::gmMainLib_8015D72C,     at::gmMainLib_8015D74C,
      at::gmMainLib_8015D780,     at::gmMainLib_8015D7A4,
      at::gmMainLib_8015D7BC,     at::gmMainLib_8015D7D4,
      at::gmMainLib_8015ED98,     at::gmMainLib_8015EDB0,
      at::gmMainLib_8015EDBC,     at::gm_8016247C,
      at::gm_80162968,            at::gm_CKindToSelKind,
      at::gm_80164504,            at::gm_801647F8,
      at::gm_801677F0,            at::gm_SetupAllPlayerDefaults,
      at::gm_SetupRulesDefaults,  at::gm_InitVsMode,
      at::gm_80168F88,            at::gm_LoadRumbleEnabled,
      at::gm_80172898,            at::gm_801733D8,
      at::gm_8017341C,            at::gm_80173460,
      at::gm_80173498,            at::gm_InitChallengerData,
      at::gm_80173754,            at::gm_80173AA4,
      at::gm_80173C70,            at::gm_80173EEC,
      at::gm_80181A14,            at::gm_80181A24,
      at::gm_80181A34,            at::gm_80181A44,
      at::gm_80181AC8,            at::gm_80181B64,
      at::gm_80182554,            at::gm_80182578,
      at::gm_80182DF0,            at::gm_GetGameModeStateEnterData,
      at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId,
      at::gm_SetNewGameModePending, at::gm_SetPendingGameMode,
      at::gm_ChangeGameModeAfterCurrentScene, at::gm_GetCurrentGameMode,
      at::gm_SetupHumanPlayer,    at::gm_801B06B0,
      at::gm_801B0730,            at::Ground_801C1DE4,
  };
  return kCallees;
}

// The stubs capture this, so the object must stay at one address for as long as they can be
// called.
struct MultiManFixture {
  testing::PortFixture f;
  // A callee found in neither table keeps r3 as it was on entry, so its caller gets its own first
  // argument back as the answer. Entries stay until a test overwrites them.
  std::map<u32, u32> r3;                   // r3 answers by callee
  // Used up from the front, one answer a call. With {5, 6} here and 9 in r3, four calls answer 5,
  // 6, 9, 9.
  std::map<u32, std::vector<u32>> r3_seq;  // r3 answers in turn, before r3
  // Signed for the tests' sake and written as the same 32 bits, so -1 reaches the guest as
  // 0xFFFFFFFF.
  i32 targets_left = 0, targets_start = 0;  // what the stage's target counters give

  MultiManFixture() {
    f.register_unit("vantor/gm/gmmultiman");
    for (const u32 c : outside_callees())
      f.stub(c, [this, c](rt::Cpu& cpu) {
        // This callee answers through two out pointers in r3 and r4. The words have to be written
        // first, because the answer below may replace r3.
        if (c == at::Ground_801C1DE4) {
          rt::write32(cpu, cpu.regs.gpr[3], u32(targets_left));
          rt::write32(cpu, cpu.regs.gpr[4], u32(targets_start));
        }
        // A used-up sequence stays in the map as an empty vector, so finding the key is not enough
        // and emptiness is tested too.
        if (auto s = r3_seq.find(c); s != r3_seq.end() && !s->second.empty()) {
          cpu.regs.gpr[3] = s->second.front();
          s->second.erase(s->second.begin());
        } else if (auto a = r3.find(c); a != r3.end()) {
          cpu.regs.gpr[3] = a->second;
        }
      });
    // The unit finds the SaveBlock through this global, and the tests' save offsets count from the
    // address planted here.
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    // Without these answers a getter would hand back its own argument, kState, in place of the
    // record's address.
    r3[at::gm_GetGameModeStateEnterData] = kEnter;
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = kCache;
  }
  // r3 is loaded again for each run because the previous call leaves its own value there. A
  // function that takes something else, such as gm_801B69C0 with its rules record, is called
  // through f instead.
  void run(u32 addr) {
    f.cpu().regs.gpr[3] = kState;
    f.call(addr);
  }
  std::vector<testing::StubCall> calls(u32 addr) const { return f.calls_to(addr); }
  // Repeated targets are kept, so a test can compare a whole call sequence at once. The unit's own
  // functions have no stub and do not show up.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  u8 read8(u32 a) { return rt::read8(f.cpu(), a); }
  // Wider reads use guest byte order: the bytes 0x84, 0x00 read as 0x8400.
  u16 read16(u32 a) { return rt::read16(f.cpu(), a); }
  u32 read32(u32 a) { return rt::read32(f.cpu(), a); }
};

}  // namespace korv::game::gm_multiman_fixture
