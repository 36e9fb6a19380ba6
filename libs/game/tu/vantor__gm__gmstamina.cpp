// The stamina mode: a versus match with health in place of stocks, its start
// record built here, and a per-frame watcher that slows the game after each
// knock-out and ends the match once one contender is left.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/vs_mode_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gm_gmstamina {
namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_UpdateMatchFrameCount = 0x80035184;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_80168710 = 0x80168710;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gmVsVantor_ExitVs = 0x801A5AF0;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_801B91C8 = 0x801B91C8;
constexpr u32 gm_801B922C = 0x801B922C;
constexpr u32 gm_801B9254 = 0x801B9254;
constexpr u32 gm_801B927C = 0x801B927C;
constexpr u32 gm_801B931C = 0x801B931C;
constexpr u32 gm_801B9560 = 0x801B9560;
constexpr u32 gm_Mode_StaminaVs_OnInit = 0x801B95B0;
constexpr u32 gm_Mode_StaminaVs_OnLoad = 0x801B95D8;
constexpr u32 gm_801B9600 = 0x801B9600;
constexpr u32 fn_801B96E8 = 0x801B96E8;
constexpr u32 gm_801B97C4 = 0x801B97C4;
constexpr u32 fn_801B9850 = 0x801B9850;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 gmVsVantor_VsExitInfo = 0x80479D98;
constexpr u32 gm_804975F8 = 0x804975F8;  // the watcher's state
}  // namespace at

// The match result, inside the versus mode's exit record.
constexpr u32 kMatchResult = at::gmVsVantor_VsExitInfo + 0x0C;

// The mode's VsModeData in the save block, and its saved start record.
constexpr u32 kModeData = 4304;
constexpr u32 kSavedStart = match_start::saved_setup::start_data;

// The watcher's state.
namespace watch {
constexpr u32 end_timer = 0x00;     // u16: frames with at most one contender left
constexpr u32 out = 0x04;           // u32 per player: knocked out, or no player
constexpr u32 slow_counter = 0x14;  // u16 per player: 0 idle, 1 to 100 running
}  // namespace watch

// Enter and exit records of the select screens.
constexpr u32 kVariantByte = 0x02;      // u8: the select screen's variant
constexpr u32 kKoCounters = 0x04;       // u32: none, unlike the versus mode
constexpr u32 kSelection = 0x08;        // the whole VsModeData, copied in and out
constexpr u32 kStageChosen = 0x04;      // u8 of the exit record
constexpr u32 kStageHeaderByte = 0x03;  // u8 of the exit record

constexpr u8 kStaminaVariant = 2;  // the stamina select screen
constexpr u32 kWatchedPlayers = 4;
constexpr u32 kNoPlayer = 3;  // slot type
constexpr u8 kMatchType = 1;
constexpr u8 kStocks = 1;
constexpr u16 kHealth = 150;
constexpr u32 kStageBankSlot = 24;
constexpr u32 kStageBankGroup = 8;

constexpr u32 kSlowMotionFrames = 100;
constexpr u32 kEndDelayFrames = 100;
constexpr u32 kEndReason = 5;
constexpr u32 kNormalSpeed = 0x3F800000;  // 1.0
constexpr u32 kSlowSpeed = 0x3ECCCCCD;    // 0.4

constexpr u32 kWatcherClass = 15;
constexpr u32 kWatcherList = 17;
constexpr u32 kWatcherPriority = 0;
constexpr u32 kWatcherProcPriority = 21;

u32 selection(Cpu& cpu) { return vs_mode::mode_data(cpu, kModeData); }
u32 out_flag(u32 player) { return at::gm_804975F8 + watch::out + 4 * player; }
u32 slow_counter(u32 player) { return at::gm_804975F8 + watch::slow_counter + 2 * player; }

template <u32 Self, u32 K>
void set_game_speed(Cpu& cpu, u32 speed) {
  set_fpr(cpu.regs, 1, ppc::single_to_double(speed));
  call_from<Self, at::gm_SetGameSpeed, K>(cpu);
}

// Character select, Prep: the select screen starts from the saved selection.
void gm_801B91C8(Cpu& cpu) {
  constexpr u32 self = at::gm_801B91C8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  rt::write8(cpu, enter + kVariantByte, kStaminaVariant);
  rt::write32(cpu, enter + kKoCounters, 0);
  call_from<self, at::memcpy>(cpu, {enter + kSelection, selection(cpu), match_start::saved_setup::kSize});
  call_from<self, at::lbDvd_SetupVsPreloadCache>(cpu);
}

// Stage select, Decide: a chosen stage is saved and its sound banks loaded;
// backing out returns to character select.
void gm_801B927C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B927C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 exit = call_from<self, at::gm_GetGameModeStateExitData>(cpu);
  if (rt::read8(cpu, exit + kStageChosen) == 0) {
    call_from<self, at::gm_SetNextGameModeStateId>(cpu, {vs_mode::kFirstScene});
    return;
  }
  call_from<self, at::memcpy>(cpu, {selection(cpu), exit + kSelection, match_start::saved_setup::kSize});
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kStageBankSlot});
  call_from<self, at::lbAudioAx_80026EBC>(cpu, {rt::read8(cpu, exit + kStageHeaderByte)});
  // The 64-bit bank mask comes back in r3:r4 and goes on in r5:r6.
  cpu.regs.gpr[5] = cpu.regs.gpr[3];
  cpu.regs.gpr[6] = cpu.regs.gpr[4];
  call_from<self, at::lbAudioAx_8002702C>(cpu, {kStageBankGroup});
  call_from<self, at::lbAudioAx_80027168>(cpu);
}

// Match, Prep: the start record from the saved selection with the stamina
// rules: no time limit, one stock and fixed health for ports 0-3.
void gm_801B931C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B931C;
  namespace rules = match_start::rules;
  namespace player = match_start::player;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 start = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  const u32 saved = selection(cpu);
  call_from<self, at::gm_80167BC8>(cpu, {saved});
  const u32 saved_start = saved + kSavedStart;
  copy_words(cpu, start, saved_start, rules::kSize);
  set_flag(cpu, start, rules::status_flag_04, false);
  set_flag(cpu, start, rules::timer_enabled, false);
  const u8 mode = rt::read8(cpu, start + rules::mode_byte);
  rt::write8(cpu, start + rules::mode_byte, u8((mode & 0x1F) | (kMatchType << 5)));
  rt::write32(cpu, start + rules::match_callback, at::fn_801B9850);
  set_flag(cpu, start, rules::default_flag_80, false);
  call_from<self, at::gm_SetupAllPlayerDefaults>(cpu, {start + match_start::players});
  for (u32 i = 0; i < kWatchedPlayers; ++i) {
    const u32 entry = start + match_start::players + player::kSize * i;
    copy_words(cpu, entry, saved_start + match_start::players + player::kSize * i, player::kSize);
    set_flag(cpu, entry, player::stamina_rule, true);
    rt::write8(cpu, entry + player::stocks, kStocks);
    rt::write16(cpu, entry + player::stamina, kHealth);
  }
  call_from<self, at::gm_SetupSubColors>(cpu, {start});
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {start});
  call_from<self, at::gm_LoadAnnouncer>(cpu);
}

// Match, Decide: the result goes into the saved selection; character select
// follows whatever the result, so a tie has no sudden death.
void gm_801B9560(Cpu& cpu) {
  constexpr u32 self = at::gm_801B9560;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = cpu.regs.gpr[3];
  call_from<self, at::gm_80168710>(cpu, {kMatchResult, selection(cpu)});
  call_from<self, at::gmVsVantor_ExitVs>(cpu, {entry, vs_mode::kFirstScene, vs_mode::kFirstScene});
}

// OnLoad: the game back at normal speed and the KO counters cleared.
void gm_Mode_StaminaVs_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_StaminaVs_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_game_speed<self, rt::kSoleSite>(cpu, kNormalSpeed);
  call_from<self, vs_mode::at::gmVsVantor_ResetKOCounts>(cpu);
}

// The contenders still in: players of ports 0-3 not out, each team once in
// a team match. A player whose stocks ran out is out from now on.
void gm_801B9600(Cpu& cpu) {
  constexpr u32 self = at::gm_801B9600;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 count = 0;
  for (u32 i = 0; i < kWatchedPlayers; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) != kNoPlayer &&
        call_from<self, at::Player_GetStocks>(cpu, {i}) == 0)
      rt::write32(cpu, out_flag(i), 1);
    if (rt::read32(cpu, out_flag(i)) != 0) continue;
    if (rt::read8(cpu, selection(cpu) + kSavedStart + match_start::rules::team_match) == 0) {
      ++count;
      continue;
    }
    const u32 team = call_from<self, at::Player_GetTeam, 0>(cpu, {i});
    bool counted_team = false;
    for (u32 j = 0; j < i && !counted_team; ++j)
      counted_team = rt::read32(cpu, out_flag(j)) == 0 && call_from<self, at::Player_GetTeam, 1>(cpu, {j}) == team;
    if (!counted_team) ++count;
  }
  cpu.regs.gpr[3] = count;
}

// The watcher, once a frame: each knock-out's slow motion runs out after
// 100 frames; the match ends 100 frames after one contender is left.
void fn_801B96E8(Cpu& cpu) {
  constexpr u32 self = at::fn_801B96E8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 i = 0; i < kWatchedPlayers; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) == kNoPlayer) continue;
    const u32 c = rt::read16(cpu, slow_counter(i));
    if (c >= 1 && c < kSlowMotionFrames) {
      rt::write16(cpu, slow_counter(i), u16(c + 1));
    } else if (c == kSlowMotionFrames) {
      rt::write16(cpu, slow_counter(i), 0);
      set_game_speed<self, 0>(cpu, kNormalSpeed);
    }
  }
  if (i32(call_from<self, at::gm_801B9600>(cpu)) > 1) return;
  const u32 timer = at::gm_804975F8 + watch::end_timer;
  const u16 frames = u16(rt::read16(cpu, timer) + 1);
  rt::write16(cpu, timer, frames);
  if (frames <= kEndDelayFrames) return;
  set_game_speed<self, 1>(cpu, kNormalSpeed);
  call_from<self, at::gm_8016B33C>(cpu, {kEndReason});
  call_from<self, at::gm_8016B328>(cpu);
}

// A fighter of port r3 was knocked out (ignored when r4 is nonzero): the
// first knock-out of a player records its match time and starts the slow
// motion.
void gm_801B97C4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B97C4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 player = cpu.regs.gpr[3];
  if (i32(player) >= i32(kWatchedPlayers) || cpu.regs.gpr[4] != 0) return;
  if (rt::read32(cpu, out_flag(player)) == 0) {
    call_from<self, at::Player_UpdateMatchFrameCount>(cpu, {player, 0});
    rt::write16(cpu, slow_counter(player), 1);
    set_game_speed<self, rt::kSoleSite>(cpu, kSlowSpeed);
  }
  rt::write32(cpu, out_flag(player), 1);
}

// The match callback, once at the match start: the watcher's state reset
// and its process created.
void fn_801B9850(Cpu& cpu) {
  constexpr u32 self = at::fn_801B9850;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write16(cpu, at::gm_804975F8 + watch::end_timer, 0);
  for (u32 i = 0; i < kWatchedPlayers; ++i) {
    const bool absent = call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) == kNoPlayer;
    rt::write32(cpu, out_flag(i), absent ? 1 : 0);
    rt::write16(cpu, slow_counter(i), 0);
  }
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kWatcherClass, kWatcherList, kWatcherPriority});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_801B96E8, kWatcherProcPriority});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::gm_801B91C8, gm_801B91C8, rk::none},
    {at::gm_801B922C, vs_mode::exit_css<at::gm_801B922C, kModeData>, rk::none},
    {at::gm_801B9254, vs_mode::enter_sss<at::gm_801B9254, kModeData>, rk::none},
    {at::gm_801B927C, gm_801B927C, rk::none},
    {at::gm_801B931C, gm_801B931C, rk::none},
    {at::gm_801B9560, gm_801B9560, rk::none},
    {at::gm_Mode_StaminaVs_OnInit, vs_mode::init_mode<at::gm_Mode_StaminaVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_StaminaVs_OnLoad, gm_Mode_StaminaVs_OnLoad, rk::none},
    {at::gm_801B9600, gm_801B9600, rk::r3},
    {at::fn_801B96E8, fn_801B96E8, rk::none},
    {at::gm_801B97C4, gm_801B97C4, rk::none},
    {at::fn_801B9850, fn_801B9850, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmstamina
