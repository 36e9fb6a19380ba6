/*
 * Runs ports of the home-run contest by guest address and lets a test script what their callees
 * answer. Construction registers the chosen units, plants their call sites and stubs the outside
 * callees; the test then seeds guest memory through `f`, fills the answer maps, calls `run` and
 * reads back r3, memory and the recorded calls. The stubs look the maps up at the moment of each
 * call, so answers may be set or changed between runs without building a new fixture.
 */
#pragma once
// A port fixture for the home-run contest's two units: every callee outside
// them a recording stand-in whose r3 (and f1) answers a test fills in.
#include <functional>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_home_run_fixture {

namespace at {
// Guest addresses: functions first, then, from TUL_PadCopyStatus on, data. They must be the
// addresses the guest code itself uses, since the stubs, the planted call sites and the memory
// reads are all keyed by them.
inline constexpr u32 lbTime_8000AF74 = 0x8000AF74;
inline constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
inline constexpr u32 lbArchive_80016DBC = 0x80016DBC;
inline constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
inline constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
inline constexpr u32 lbDvd_80018254 = 0x80018254;
inline constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
inline constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
inline constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
inline constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
inline constexpr u32 lbAudioAx_80023870 = 0x80023870;
inline constexpr u32 Player_80031790 = 0x80031790;
inline constexpr u32 Player_GetPadPort = 0x8003345C;
inline constexpr u32 Player_GetEntity = 0x80034110;
inline constexpr u32 Player_GetNametagSlotID = 0x8003556C;
inline constexpr u32 gmMainLib_8015D06C = 0x8015D06C;
inline constexpr u32 gmMainLib_8015D084 = 0x8015D084;
inline constexpr u32 gm_8016247C = 0x8016247C;
inline constexpr u32 gm_80162968 = 0x80162968;
inline constexpr u32 gm_CKindToSelKind = 0x80164024;
inline constexpr u32 gm_80164504 = 0x80164504;
inline constexpr u32 gm_801677F0 = 0x801677F0;
inline constexpr u32 gm_80167858 = 0x80167858;
inline constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
inline constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
inline constexpr u32 gm_InitVsMode = 0x80167B50;
inline constexpr u32 gm_8016895C = 0x8016895C;
inline constexpr u32 gm_80168F88 = 0x80168F88;
inline constexpr u32 gm_8016AEEC = 0x8016AEEC;
inline constexpr u32 gm_8016AEFC = 0x8016AEFC;
inline constexpr u32 gm_8016B328 = 0x8016B328;
inline constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
inline constexpr u32 gm_80172898 = 0x80172898;
inline constexpr u32 gm_801734D0 = 0x801734D0;
inline constexpr u32 gm_80173754 = 0x80173754;
inline constexpr u32 gm_80173B30 = 0x80173B30;
inline constexpr u32 gm_80173EEC = 0x80173EEC;
// From here to gm_80181A00 are ports of the contest's own first unit. They are left out of
// outside_callees, so a test that registers just the mode unit has to name the ones it reaches in
// `stubbed`.
inline constexpr u32 gm_80180AE4 = 0x80180AE4;
inline constexpr u32 gm_80180AF4 = 0x80180AF4;
inline constexpr u32 gm_80180B18 = 0x80180B18;
inline constexpr u32 gm_80180BA0 = 0x80180BA0;
inline constexpr u32 fn_80180C14 = 0x80180C14;
inline constexpr u32 fn_80180C60 = 0x80180C60;
inline constexpr u32 fn_80181598 = 0x80181598;
inline constexpr u32 fn_80181708 = 0x80181708;
inline constexpr u32 gm_80181998 = 0x80181998;
inline constexpr u32 gm_80181A00 = 0x80181A00;
inline constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
inline constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
inline constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
inline constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
inline constexpr u32 gm_801A4624 = 0x801A4624;
inline constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
inline constexpr u32 gm_801B06B0 = 0x801B06B0;
inline constexpr u32 gm_801B0730 = 0x801B0730;
// The ports of the second unit, the contest mode, up to gm_Mode_Homerun_OnLoad. These too are
// absent from outside_callees, because stubbing them would replace the code under test.
inline constexpr u32 gm_801B98E8 = 0x801B98E8;
inline constexpr u32 gm_801B999C = 0x801B999C;
inline constexpr u32 gm_801B9A3C = 0x801B9A3C;
inline constexpr u32 gm_801B9DD8 = 0x801B9DD8;
inline constexpr u32 gm_Mode_Homerun_OnInit = 0x801B9EB8;
inline constexpr u32 gm_Mode_Homerun_OnLoad = 0x801B9EE4;
inline constexpr u32 Ground_801C1DC0 = 0x801C1DC0;
inline constexpr u32 Ground_801C57F0 = 0x801C57F0;
inline constexpr u32 ifTime_HideTimers = 0x802F405C;
inline constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
inline constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
// The word for a port lies at 68 * port + 8: for port 3 that is 0x804C20BC + 204 + 8 = 0x804C2190,
// the word the end process lockstep test seeds.
inline constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
inline constexpr u32 HomeRunState = 0x80472E48;
// This word directly follows the best table in HomeRunState: the table starts at + 0x14 and holds
// 27 words, so it ends at 0x14 + 27 * 4 = 0x80, and 0x80472E48 + 0x80 = 0x80472EC8. A write at
// index 27 of the table would land here.
inline constexpr u32 HomeRunDistance = 0x80472EC8;
inline constexpr u32 gmHomeRun_VsModeData = 0x80497618;
inline constexpr u32 lbl_804D65C8 = 0x804D65C8;
inline constexpr u32 lbl_804D65CC = 0x804D65CC;
inline constexpr u32 lbl_804D65D0 = 0x804D65D0;
inline constexpr u32 lbl_804D65D4 = 0x804D65D4;
inline constexpr u32 lbl_804D65D8 = 0x804D65D8;
inline constexpr u32 gm_804D68F8 = 0x804D68F8;
inline constexpr u32 gm_804D68F9 = 0x804D68F9;
inline constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

inline const std::vector<u32>& outside_callees() {
  static const std::vector<u32> kCallees = {
      at::lbTime_8000AF74,
      at::lbLang_IsSavedLanguageUS,
      at::lbArchive_80016DBC,
      at::lbDvd_SetupVsPreloadCache,
      at::lbDvd_GetPreloadCacheScene,
      at::lbDvd_80018254,
      at::lbCardNew_AllocWorkArea,
      at::lbCardGame_SaveChanges,
      at::lbCardGame_LoadArchive,
      at::lbAudioAx_800237A8,
      at::lbAudioAx_80023870,
      at::Player_80031790,
      at::Player_GetPadPort,
      at::Player_GetEntity,
      at::Player_GetNametagSlotID,
      at::gmMainLib_8015D06C,
      at::gmMainLib_8015D084,
      at::gm_8016247C,
      at::gm_80162968,
      at::gm_CKindToSelKind,
      at::gm_80164504,
      at::gm_801677F0,
      at::gm_80167858,
      at::gm_SetupAllPlayerDefaults,
      at::gm_SetupRulesDefaults,
      at::gm_InitVsMode,
      at::gm_8016895C,
      at::gm_80168F88,
      at::gm_8016AEEC,
      at::gm_8016AEFC,
      at::gm_8016B328,
      at::gm_LoadRumbleEnabled,
      at::gm_80172898,
      at::gm_801734D0,
      at::gm_80173754,
      at::gm_80173B30,
      at::gm_80173EEC,
      at::gm_GetGameModeStateEnterData,
      at::gm_GetGameModeStateExitData,
      at::gm_SetNextGameModeStateId,
      at::gm_ChangeGameModeAfterCurrentScene,
      at::gm_801A4624,
      at::gm_SetupHumanPlayer,
      at::gm_801B06B0,
      at::gm_801B0730,
      at::Ground_801C1DC0,
      at::Ground_801C57F0,
      at::ifTime_HideTimers,
      at::TUL_JObjReqAnimAll,
      at::TUL_JObjAnimAll,
      at::TUL_JObjLoadJoint,
      at::TUL_JObjSetFlagsAll,
      at::TUL_JObjClearFlagsAll,
      at::TUL_GObj_SetupProc,
      at::GObj_Create,
      at::GObj_SetupGXLink,
      at::TUL_GObjObject_80390A70,
  };
  return kCallees;
}

// The call sites of each port of the two units, as many per callee as the
// port has, so that every numbered site resolves.
inline void plant_home_run_calls(testing::PortFixture& f) {
  // The number beside a callee counts places in the port's code, not calls made at run time: one
  // site inside a loop is still 1.
  plant_call_counts(f, at::gm_80180AF4, {{at::Player_GetEntity, 1}});
  // Loading and saving the best table have the same callees in the same numbers, so one entry
  // serves both.
  for (const u32 fn : {at::gm_80180B18, at::gm_80180BA0})
    plant_call_counts(f, fn, {{at::gm_CKindToSelKind, 2}, {at::gmMainLib_8015D06C, 1}});
  plant_call_counts(f, at::fn_80180C14, {{at::TUL_JObjClearFlagsAll, 1}, {at::TUL_JObjAnimAll, 1}});
  // Several callees have more than one site here, up to 12 for TUL_JObjReqAnimAll. A port change
  // that adds or drops a call has to change the number with it.
  plant_call_counts(f, at::fn_80180C60,
                    {{at::Ground_801C57F0, 1},
                     {at::ifTime_HideTimers, 4},
                     {at::gm_8016AEEC, 1},
                     {at::gm_8016AEFC, 1},
                     {at::Player_80031790, 3},
                     {at::Ground_801C1DC0, 1},
                     {at::TUL_JObjReqAnimAll, 12},
                     {at::TUL_JObjSetFlagsAll, 1},
                     {at::gm_CKindToSelKind, 1},
                     {at::lbAudioAx_800237A8, 2},
                     {at::Player_GetNametagSlotID, 1},
                     {at::gm_80167858, 1},
                     {at::TUL_JObjClearFlagsAll, 1},
                     {at::lbLang_IsSavedLanguageUS, 1},
                     {at::TUL_JObjAnimAll, 1},
                     {at::lbAudioAx_80023870, 1}});
  plant_call_counts(
      f, at::fn_80181598,
      {{at::gm_801A4624, 1}, {at::lbAudioAx_800237A8, 2}, {at::gm_8016B328, 3}, {at::gm_CKindToSelKind, 2}});
  plant_call_counts(f, at::fn_80181708,
                    {{at::Player_GetPadPort, 1},
                     {at::GObj_Create, 3},
                     {at::TUL_GObj_SetupProc, 3},
                     {at::TUL_JObjLoadJoint, 2},
                     {at::TUL_GObjObject_80390A70, 2},
                     {at::GObj_SetupGXLink, 2},
                     {at::gm_8016895C, 2},
                     {at::TUL_JObjReqAnimAll, 2},
                     {at::TUL_JObjAnimAll, 2},
                     {at::TUL_JObjSetFlagsAll, 2},
                     {at::TUL_JObjClearFlagsAll, 2},
                     {at::gm_80168F88, 1}});
  // fn_80181708 is a port of the same unit, yet its site is planted too: calls inside a unit need
  // a site just as calls out of it do.
  plant_call_counts(f, at::gm_80181998, {{at::lbArchive_80016DBC, 2}, {at::fn_80181708, 1}});
  // From here the sites are listed one by one instead of counted, so a callee with one site
  // appears once.
  plant_calls(f, at::gm_801B98E8,
              {at::gm_GetGameModeStateEnterData, at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive,
               at::lbCardGame_SaveChanges, at::gm_801B06B0, at::lbDvd_GetPreloadCacheScene,
               at::lbDvd_SetupVsPreloadCache, at::lbDvd_80018254, at::lbTime_8000AF74});
  plant_calls(f, at::gm_801B999C,
              {at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene, at::gm_SetupAllPlayerDefaults,
               at::gm_801B0730});
  // The last two callees belong to the other unit, so this port needs that unit registered or both
  // of them stubbed.
  plant_calls(f, at::gm_801B9A3C,
              {at::gm_GetGameModeStateEnterData, at::gm_SetupRulesDefaults, at::gm_SetupHumanPlayer,
               at::gm_LoadRumbleEnabled, at::gm_80181A00, at::gm_80180B18});
  // gm_SetNextGameModeStateId is listed twice because the port has two sites for it: one on the
  // cancelled path, before the records are touched, and one at the end of the full path. Dropping
  // the repeat would leave the second site unplanted.
  plant_calls(f, at::gm_801B9DD8,
              {at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C, at::gm_80180BA0,
               at::gm_SetNextGameModeStateId, at::gm_CKindToSelKind, at::gm_80180AE4, at::gm_801734D0, at::gm_80164504,
               at::gmMainLib_8015D084, at::gm_80173B30, at::gm_80173EEC, at::gm_80172898, at::gm_80173754,
               at::gm_SetNextGameModeStateId});
  plant_calls(f, at::gm_Mode_Homerun_OnInit, {at::gm_InitVsMode});
  plant_calls(f, at::gm_Mode_Homerun_OnLoad, {at::gm_801677F0});
}

// `units` are registered; the callees of the other unit can be stubbed by
// naming them in `stubbed`.
struct HomeRunFixture {
  // The stubs installed in `f` capture `this`, so a HomeRunFixture has to stay where it was built:
  // stubs in a copy would still read the answer maps of the original.
  testing::PortFixture f;
  std::map<u32, u32> r3;                            // r3 answers by callee
  // Each call takes one answer off the front. With {5, 6} here and 9 in `r3`, the calls answer 5,
  // 6, 9, 9 and so on. A sequence left over from one run carries into the next.
  std::map<u32, std::vector<u32>> r3_seq;           // r3 answers in turn, before r3
  // Looked up apart from the r3 answers, so one callee can return in both registers. Without an
  // entry f1 keeps its value.
  std::map<u32, f64> f1;                            // f1 answers by callee
  // Wins over both other r3 maps. The function receives r3 as the caller passed it, which suits
  // callees whose result depends on their argument.
  std::map<u32, std::function<u32(u32)>> r3_of_r3;  // r3 answers from r3, first

  // `units` are the names under which the ports are registered. Sites are planted for both units
  // whichever is registered, so a test can pick one unit and stub the other's ports through
  // `stubbed`.
  explicit HomeRunFixture(std::vector<const char*> units, std::vector<u32> stubbed = {}) {
    for (const char* u : units) f.register_unit(u);
    plant_home_run_calls(f);
    std::vector<u32> callees = outside_callees();
    callees.insert(callees.end(), stubbed.begin(), stubbed.end());
    // `c` is captured by value because the stub outlives the loop; it is the key that finds this
    // callee's answers in the maps.
    for (const u32 c : callees)
      f.stub(c, [this, c](rt::Cpu& cpu) {
        // The three sources exclude each other, in this order, so a call answered by a function
        // does not use up a queued answer.
        if (auto g = r3_of_r3.find(c); g != r3_of_r3.end()) {
          cpu.regs.gpr[3] = g->second(cpu.regs.gpr[3]);
        } else if (auto s = r3_seq.find(c); s != r3_seq.end() && !s->second.empty()) {
          cpu.regs.gpr[3] = s->second.front();
          s->second.erase(s->second.begin());
        } else if (auto a = r3.find(c); a != r3.end()) {
          cpu.regs.gpr[3] = a->second;
        }
        // Both halves of the register pair get the value, so a port that reads either half sees
        // the same number.
        if (auto b = f1.find(c); b != f1.end()) cpu.regs.fpr[1] = {b->second, b->second};
      });
  }
  // Arguments go into r3, r4 and upward, following the PowerPC convention that passes integers in
  // r3 to r10, so at most eight fit. Registers beyond the given arguments are not cleared here.
  // The returned r3 means something just for ports that have a result; for the others it is
  // whatever was left there.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Returns its own vector, so a test can keep the list after clear_calls. Calls pile up over
  // several runs until that is called.
  std::vector<testing::StubCall> calls(u32 addr) const { return f.calls_to(addr); }
  u8 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }
  u16 u16_at(u32 addr) { return rt::read16(f.cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
};

}  // namespace korv::game::gm_home_run_fixture
