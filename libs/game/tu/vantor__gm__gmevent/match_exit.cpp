// The end of an event match: a restart from the first match, a quit, the
// next match of a series, or the event's end with its totals, its record and
// the mode that follows.
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

// Matched against byte 0x10 of the exit data. Any value other than this and kQuit is treated as a
// match that ran to its end.
constexpr u32 kRestart = 8;
constexpr u32 kQuit = 7;
constexpr u32 kNothingToAward = 328;

// The exit record's fields carried into the next match of a series.
constexpr u32 kExitScoreArea = at::vs_exit_data + 12;
constexpr u32 kExitStocks = at::vs_exit_data + 0x6C;
constexpr u32 kExitDamage = at::vs_exit_data + 0x70;

}  // namespace

// Restart and quit return before the totals are touched, so neither adds score or frames. A
// continued series returns before the records and awards, which are reached once, after its last
// match.
void onExitVs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u32 x = call_from<kBody, at::gm_GetGameModeStateExitData>(cpu);
  const u8 e = rt::read8(cpu, d + em::event_id);
  call_from<kBody, at::gm_8016A164>(cpu);
  if (rt::read8(cpu, x + 0x10) == kRestart) {
    // Read before the loop below zeroes series_index; afterwards every restart would look like one
    // from the first match.
    const bool first_match = rt::read32(cpu, d + em::series_index) == 0;
    set_flag(cpu, d, em::flag_93, false);
    for (const u32 off : {em::series_index, em::carry_24, em::carry_28, em::work_2c, em::work_30, em::work_34})
      rt::write32(cpu, d + off, 0);
    rt::write8(cpu, d + em::kind_override, em::kNoKind);
    rt::write32(cpu, d + em::total_56c, 0);
    rt::write32(cpu, d + em::total_frames, 0);
    // Runs after the resets because it derives entry_mode and the opponents' slots from
    // series_index.
    call_from<kBody, at::gm_801BBB64, 0>(cpu);
    if (!first_match && e != 49) {
      const u32 q = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
      // The cache's kind and costume are written between these two calls, the order onEnterVs also
      // keeps for entry mode 4.
      call_from<kBody, at::lbDvd_80018C6C>(cpu);
      rt::write32(cpu, q + 0x10, u32(i32(i8(rt::read8(cpu, d + em::player_kind)))));
      rt::write8(cpu, q + 0x14, rt::read8(cpu, d + em::player_costume));
      call_from<kBody, at::lbDvd_80018254>(cpu);
      call_from<kBody, at::lbDvd_80017700>(cpu, {4});
    }
    call_from<kBody, at::gm_SetNextGameModeStateId, 0>(cpu, {1});
    return;
  }
  if (rt::read8(cpu, x + 0x10) == kQuit) {
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene, 0>(cpu, {1});
    return;
  }
  const u32 score = call_from<kBody, at::gm_80168940>(cpu, {kExitScoreArea});
  // Added for each finished match before the series check, so the totals cover the whole series.
  rt::write32(cpu, d + em::total_56c, rt::read32(cpu, d + em::total_56c) + score);
  rt::write32(cpu, d + em::total_frames, rt::read32(cpu, d + em::total_frames) + rt::read32(cpu, x + 0x14));
  if (flag(cpu, d, em::flag_series) && flag(cpu, d, em::flag_next_match)) {
    // Sign-extended, so a byte of 0xFF is kept as 0xFFFFFFFF; onEnterVs narrows it to a byte
    // again.
    rt::write32(cpu, d + em::carry_24, u32(i32(i8(rt::read8(cpu, kExitStocks)))));
    rt::write32(cpu, d + em::carry_28, rt::read16(cpu, kExitDamage));
    // Cleared here so that the following match must raise it again before the series moves on.
    set_flag(cpu, d, em::flag_next_match, false);
    set_flag(cpu, d, em::flag_93, false);
    // Must come before gm_801BBB64, which picks the opponent by this index: event 9 going from 0
    // to 1 gets entry mode 4 instead of 3.
    rt::write32(cpu, d + em::series_index, rt::read32(cpu, d + em::series_index) + 1);
    call_from<kBody, at::gm_801BBB64, 1>(cpu);
    call_from<kBody, at::gm_SetNextGameModeStateId, 1>(cpu, {1});
    return;
  }
  if (flag(cpu, d, em::flag_won)) {
    const u32 z = rt::read32(cpu, d + em::result_value);
    // For lower-is-better events the unsigned b - 1 wraps to 0xFFFFFFFF when b is 0, so any result
    // passes. With b = 500, a result of 499 passes and 500 does not: a tie never replaces the
    // record.
    const u32 b = call_from<kBody, at::gmMainLib_8015CF5C>(cpu, {e});
    // A lower result counts against any record when none is stored (0).
    const bool counts = flag(cpu, d, em::flag_lower_better) ? b - 1 >= z : z > b;
    if (counts) call_from<kBody, at::gmMainLib_8015CF70>(cpu, {e, z});
    call_from<kBody, at::gmMainLib_8015CEB4>(cpu, {e});
  }
  call_from<kBody, at::gm_8016247C>(cpu, {rt::read32(cpu, d + em::total_56c)});
  // Integer division drops the remainder: 3599 frames are passed as 59, 3600 as 60.
  call_from<kBody, at::gm_80162968>(cpu, {rt::read32(cpu, d + em::total_frames) / 60});
  // Stays kNoKind without a win, which sends the code down the branch that returns early below.
  u8 challenger = em::kNoKind;
  if (flag(cpu, d, em::flag_won))
    challenger = u8(call_from<kBody, at::gm_801732D8>(cpu, {rt::read8(cpu, d + em::event_id)}));
  const u8 last_event = u8(call_from<kBody, at::gm_801BEBC0>(cpu, {50}));
  if (last_event == rt::read8(cpu, d + em::event_id) && rt::read8(cpu, x + 0x6C) == 3)
    call_from<kBody, at::gmMainLib_8015CF84>(cpu);
  if (flag(cpu, d, em::flag_won)) {
    const u16 stage = u16(call_from<kBody, at::gm_8017335C>(cpu));
    if (stage != kNothingToAward) call_from<kBody, at::gm_80164504>(cpu, {stage});
  }
  if (flag(cpu, d, em::flag_won)) call_from<kBody, at::gm_80173D3C>(cpu, {rt::read8(cpu, d + em::event_id)});
  call_from<kBody, at::gm_80173EEC>(cpu);
  call_from<kBody, at::gm_80172898>(cpu, {16});
  if (challenger == em::kNoKind) {
    // A nonzero return leaves here without a mode change being requested.
    if (call_from<kBody, at::gm_80173754>(cpu, {1, rt::read8(cpu, d + em::player_port)}) == 0)
      call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene, 1>(cpu, {1});
    return;
  }
  const u8 kind = rt::read8(cpu, d + em::player_kind);
  const u8 costume = rt::read8(cpu, d + em::player_costume);
  const u8 port = rt::read8(cpu, d + em::player_port);
  const u8 param = rt::read8(cpu, d + em::css_param);
  call_from<kBody, at::gm_InitChallengerData>(cpu, {kind, costume, port, param, challenger, 1});
  call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene, 2>(cpu, {20});
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
