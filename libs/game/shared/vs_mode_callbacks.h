#pragma once
// The minor-scene callbacks of a versus-like mode: each forwards to the
// versus match flow with the mode's own saved selection (its VsModeData, at
// a fixed offset in the save block, found through the save block pointer at
// every call) and, for the match scenes, the mode's rules or player hook.
// One template per shape; each mode instantiates them under its own guest
// addresses (`Self`), which give the calls their return addresses.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::vs_mode {

namespace at {
constexpr u32 gm_InitVsMode = 0x80167B50;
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
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;  // the save block
}  // namespace at

// Minor scenes a Decide hands the versus flow.
constexpr u32 kFirstScene = 0;
constexpr u32 kSuddenDeathScene = 3;
constexpr u32 kResultsScene = 4;

// The mode's VsModeData.
inline u32 mode_data(Cpu& cpu, u32 offset) { return rt::read32(cpu, at::gmMainLib_804D3EE0) + offset; }

// The callbacks that hand on the entry (r3 as it came), the selection in r4
// and `Rest` in r5 upward.
template <u32 Self, u32 Target, u32 Offset, u32... Rest>
void with_selection(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[4] = mode_data(cpu, Offset);
  [[maybe_unused]] u32 n = 5;
  ((cpu.regs.gpr[n++] = Rest), ...);
  call_guest_at_bl<Self, Target>(cpu);
}

// Character select, Prep: the select screen in the mode's variant.
template <u32 Self, u32 Offset, u32 Variant>
void enter_css(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_EnterCss, Offset, Variant>(cpu);
}

template <u32 Self, u32 Offset>
void exit_css(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_ExitCss, Offset>(cpu);
}

template <u32 Self, u32 Offset>
void enter_sss(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_EnterSss, Offset>(cpu);
}

// Stage select and results, Decide: back to the first minor scene when they
// move on.
template <u32 Self, u32 Offset>
void exit_sss(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_ExitSss, Offset, kFirstScene>(cpu);
}

template <u32 Self, u32 Offset>
void exit_results(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_ExitResults, Offset, kFirstScene>(cpu);
}

// Match and sudden-death Preps: the start record is built from the selection,
// then the rules hook (r5) or the player hook (r6) rewrites it; 0 for none.
template <u32 Self, u32 Offset, u32 RulesHook, u32 PlayerHook>
void enter_vs(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_EnterVs, Offset, RulesHook, PlayerHook>(cpu);
}

template <u32 Self, u32 Offset, u32 RulesHook, u32 PlayerHook>
void enter_sudden_death(Cpu& cpu) {
  with_selection<Self, at::gmVsVantor_EnterSuddenDeath, Offset, RulesHook, PlayerHook>(cpu);
}

// Match Decide: results next, or sudden death after a tie; no statistics.
template <u32 Self>
void exit_vs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[4] = kResultsScene;
  cpu.regs.gpr[5] = kSuddenDeathScene;
  call_guest_at_bl<Self, at::gmVsVantor_ExitVs>(cpu);
}

// The callbacks that pass nothing but what they were given.
template <u32 Self>
void exit_sudden_death(Cpu& cpu) {
  state_callbacks::forward<Self, at::gmVsVantor_ExitSuddenDeath>(cpu);
}

template <u32 Self>
void enter_results(Cpu& cpu) {
  state_callbacks::forward<Self, at::gmVsVantor_EnterResults>(cpu);
}

// Major-mode OnLoad: the KO counters start from zero on each visit.
template <u32 Self>
void reset_ko_counts(Cpu& cpu) {
  state_callbacks::forward<Self, at::gmVsVantor_ResetKOCounts>(cpu);
}

// Major-mode OnInit: the saved selection back to its defaults.
template <u32 Self, u32 Offset>
void init_mode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = mode_data(cpu, Offset);
  call_guest_at_bl<Self, at::gm_InitVsMode>(cpu);
}

// The hooks, called with r3 = a rules block or a player entry of the start
// record; they open no frame and ignore r4.

// A flag of the record set.
template <FlagBit Flag>
void set_flag_hook(Cpu& cpu) {
  set_flag(cpu, cpu.regs.gpr[3], Flag, true);
}

// A word of the record overwritten (a float by its single bits).
template <u32 Offset, u32 Value>
void store_word_hook(Cpu& cpu) {
  rt::write32(cpu, cpu.regs.gpr[3] + Offset, Value);
}

// A player's size: model scale, defense and attack ratios (single bits, in
// that order) and the size class.
template <u32 Scale, u32 Defense, u32 Attack, u8 SizeClass>
void player_size_hook(Cpu& cpu) {
  namespace player = match_start::player;
  const u32 entry = cpu.regs.gpr[3];
  rt::write32(cpu, entry + player::model_scale, Scale);
  rt::write32(cpu, entry + player::defense_ratio, Defense);
  rt::write32(cpu, entry + player::attack_ratio, Attack);
  rt::write8(cpu, entry + player::more_flags_bit6, SizeClass);
}

}  // namespace korv::game::vs_mode
