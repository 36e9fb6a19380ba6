// The tournament mode's minor-scene callbacks: the chosen stage goes to the
// tournament record, each match result to the results screen and the
// bracket; after a tie sudden death or results, after results the bracket's
// own screens as the tournament record says.
#include "game/port.h"
#include "game/records/css_data.h"
#include "game/records/match_exit_info.h"
#include "game/records/match_start.h"
#include "game/records/results_enter_data.h"
#include "game/shared/card_save_steps.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmtoumode {
namespace {

namespace at {
// Each callback takes a scene state in r3, asks for that scene's enter or exit data, and either
// fills the enter data or reads the exit data and names the next scene. Results pass between
// scenes through fixed guest records: sudden death reads the match's start data and result, its
// own result is handed over together with the earlier one, and the results scene gets a copy. The
// record's bracket_screen word decides between scenes 1 and 2 on the way back.
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_SetupHumanResultsScreen = 0x8016260C;
constexpr u32 gm_80162800 = 0x80162800;
constexpr u32 gm_SetupResultsScreenPlayTime = 0x801628C4;
constexpr u32 gm_801629B4 = 0x801629B4;
constexpr u32 gm_80166CCC = 0x80166CCC;
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140;
constexpr u32 gm_801688AC = 0x801688AC;
constexpr u32 gm_8018F1B0 = 0x8018F1B0;
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 gm_801905F0 = 0x801905F0;
constexpr u32 gm_8019A828 = 0x8019A828;
constexpr u32 gm_8019E634 = 0x8019E634;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gmVsVantor_WasAnyPlayerHuman = 0x801A52D0;
constexpr u32 gm_SetupSuddenDeath = 0x801B0474;
// From here to gm_801B1AD4 the addresses are this unit's own entry points, listed again in kPorts;
// the ones before are functions it calls, the four after are guest records.
constexpr u32 gm_801B1724 = 0x801B1724;
constexpr u32 gm_801B174C = 0x801B174C;
constexpr u32 gm_801B1788 = 0x801B1788;
constexpr u32 gm_801B1810 = 0x801B1810;
constexpr u32 gm_801B1834 = 0x801B1834;
constexpr u32 gm_801B18D4 = 0x801B18D4;
constexpr u32 gm_801B1A2C = 0x801B1A2C;
constexpr u32 gm_801B1A84 = 0x801B1A84;
constexpr u32 gm_801B1AD4 = 0x801B1AD4;
constexpr u32 gm_804771C4 = 0x804771C4;
constexpr u32 gm_80477738 = 0x80477738;
constexpr u32 gm_804876D8 = 0x804876D8;
constexpr u32 gm_80487810 = 0x80487810;
}  // namespace at

// The tournament record (gm_804771C4), the fields these scenes touch.
namespace tournament {
constexpr u32 phase = 0;               // u32
constexpr u32 bracket_screen = 4;      // u32, nonzero: minor scene 2 follows, else 1
constexpr u32 stage = 40;              // u32
constexpr u32 stage_select_flag = 50;  // u8, cleared on backing out of stage select
constexpr u32 kPhaseAfterResults = 31;
}  // namespace tournament

// Minor scenes of the mode's table.
constexpr u32 kSetupScene = 1;
// No callback here selects scene 3.
constexpr u32 kBracketScene = 2;
constexpr u32 kMatchScene = 4;
constexpr u32 kSuddenDeathScene = 5;
constexpr u32 kResultsScene = 6;

constexpr u32 kFramesPerSecond = 60;
constexpr u32 kSuddenDeathPlayers = 4;

// Sudden death set-up, the hand-over after it and the results scene all use the result at this
// fixed place, not one in their own scene data.
constexpr u32 kMatchResult = at::gm_80487810 + match_exit_info::match_result;

u32 bracket_screen_set(Cpu& cpu) { return rt::read32(cpu, at::gm_804771C4 + tournament::bracket_screen); }

void gm_801B174C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B174C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  // Sets only the first four bytes, in address order 0, 0, 1, 255; the rest of the enter data
  // stays as it was.
  rt::write8(cpu, e + 1, 0);
  rt::write8(cpu, e + 2, 1);
  rt::write8(cpu, e + 3, 255);
  rt::write8(cpu, e + 0, 0);
}

void gm_801B1788(Cpu& cpu) {
  constexpr u32 self = at::gm_801B1788;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {cpu.regs.gpr[3]});
  if (rt::read8(cpu, x + css_data::stage_chosen) != 0) {
    call_from<self, at::gm_SetNextGameModeStateId, 0>(cpu, {kMatchScene});
    // The stage is a 16-bit value deep inside the start data of the exit record; it is widened to
    // fill the tournament record's 32-bit field.
    const u32 stage = rt::read16(
        cpu, x + css_data::mode_data + match_start::saved_setup::start_data + match_start::rules::stage_kind);
    rt::write32(cpu, call_from<self, at::gm_GetTournamentData, 0>(cpu) + tournament::stage, stage);
    return;
  }
  // The two backing-out paths may share one call of the scene choice; the
  // second one then takes the last site.
  if (bracket_screen_set(cpu) != 0) {
    // Only this path clears the flag; the way back to the set-up scene calls gm_8019A828 instead.
    rt::write8(cpu, call_from<self, at::gm_GetTournamentData, 1>(cpu) + tournament::stage_select_flag, 0);
    call_from<self, at::gm_SetNextGameModeStateId, 1>(cpu, {kBracketScene});
  } else {
    call_from<self, at::gm_8019A828>(cpu);
    call_from<self, at::gm_SetNextGameModeStateId, 2>(cpu, {kSetupScene});
  }
}

void gm_801B1810(Cpu& cpu) {
  constexpr u32 self = at::gm_801B1810;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The inner call runs first, and the enter data it returns is what gm_801905F0 works on.
  call_from<self, at::gm_801905F0>(cpu, {call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]})});
}

void gm_801B1834(Cpu& cpu) {
  constexpr u32 self = at::gm_801B1834;
  namespace mx = match_exit_info;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {cpu.regs.gpr[3]});
  const u32 result = x + mx::match_result;
  // The results screen figures are prepared only if a human took part; choosing the next scene
  // below happens either way.
  if (call_from<self, at::gmVsVantor_WasAnyPlayerHuman>(cpu, {result}) != 0) {
    call_from<self, at::gm_SetupHumanResultsScreen>(
        cpu, {rt::read8(cpu, x + mx::result_byte_17), rt::read8(cpu, x + mx::end_kind)});
    const u32 t = call_from<self, at::gm_80162800>(cpu, {result});
    // Whole seconds, rounded down: 3599 frames give 59, 3600 give 60.
    call_from<self, at::gm_SetupResultsScreenPlayTime>(cpu,
                                                       {rt::read32(cpu, x + mx::match_frames) / kFramesPerSecond, t});
  }
  u32 next = kResultsScene;
  // gm_8018F1B0 is asked only on a tie, and a nonzero answer means sudden death. A single winner,
  // or an answer of 0, leads to the results.
  if (call_from<self, at::gm_MatchHasMultipleWinners>(cpu, {result}) != 0)
    next = call_from<self, at::gm_8018F1B0>(cpu, {result}) != 0 ? kSuddenDeathScene : kResultsScene;
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {next});
}

// Only players 0-3 of the match come back for sudden death.
void gm_801B18D4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B18D4;
  namespace ms = match_start;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 a = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  for (u32 i = 0; i < kSuddenDeathPlayers; ++i) {
    // The offset is the same in both records, since source and target share the match start
    // layout.
    const u32 offset = ms::players + ms::player::kSize * i;
    rt::guest_memmove(cpu, a + offset, at::gm_804876D8 + offset, ms::player::kSize);
  }
  // Called after the copy, so the set-up finds the players already in the enter data and gets the
  // tied result beside them.
  call_from<self, at::gm_SetupSuddenDeath>(cpu, {a, kMatchResult});
}

void gm_801B1A2C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B1A2C;
  namespace mx = match_exit_info;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {cpu.regs.gpr[3]});
  call_from<self, at::gm_801629B4>(cpu, {rt::read32(cpu, x + mx::match_frames) / kFramesPerSecond});
  // The first argument is the result kept from before, the second the one sudden death has just
  // produced.
  call_from<self, at::gm_80166CCC>(cpu, {kMatchResult, x + mx::match_result});
}

void gm_801B1A84(Cpu& cpu) {
  constexpr u32 self = at::gm_801B1A84;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  // Copies the whole result into the enter data, so the results scene works on its own copy.
  rt::guest_memmove(cpu, e + results_enter_data::match_result, kMatchResult, match_exit_info::kMatchResultSize);
}

void gm_801B1AD4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B1AD4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  const u32 result = e + results_enter_data::match_result;
  // The result is put into the record at gm_80477738 first; the call after it is still given the
  // one in the enter data.
  rt::guest_memmove(cpu, at::gm_80477738, result, match_exit_info::kMatchResultSize);
  call_from<self, at::gm_801688AC>(cpu, {result});
  call_from<self, at::gm_8016247C>(cpu);
  if (bracket_screen_set(cpu) != 0) {
    call_from<self, at::gm_8019E634>(cpu);
    call_from<self, at::gm_SetNextGameModeStateId, 0>(cpu, {kBracketScene});
    return;
  }
  // Only on this way back is the phase set to 31; the bracket path returns earlier and leaves that
  // word alone here.
  call_from<self, at::gm_SetNextGameModeStateId, 1>(cpu, {kSetupScene});
  rt::write32(cpu, call_from<self, at::gm_GetTournamentData>(cpu) + tournament::phase, tournament::kPhaseAfterResults);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Entries must stay in ascending address order, or the static_assert below stops the build. The
// first one uses a shared card-save callback instead of a function of this file.
constexpr Port kPorts[] = {
    {at::gm_801B1724, card_save::load_archive_callback, kNone},
    {at::gm_801B174C, gm_801B174C, kNone},
    {at::gm_801B1788, gm_801B1788, kNone},
    {at::gm_801B1810, gm_801B1810, kNone},
    {at::gm_801B1834, gm_801B1834, kNone},
    {at::gm_801B18D4, gm_801B18D4, kNone},
    {at::gm_801B1A2C, gm_801B1A2C, kNone},
    {at::gm_801B1A84, gm_801B1A84, kNone},
    {at::gm_801B1AD4, gm_801B1AD4, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtoumode
