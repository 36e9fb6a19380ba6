#pragma once
// Scripted-match hooks on the loading of game modes and on the save data:
// each runs when its guest function is entered and writes the game's own
// settings bytes in the save block B (the block whose address the word
// gmMainLib_804D3EE0 holds) or in the tournament record, as if the player
// had chosen them.
#include <optional>

#include "rt/cpu.h"

namespace korv::run {

// Offsets in the save block.
inline constexpr u32 kSaveClassicStage = 1313;
inline constexpr u32 kSaveAdventureStage = 1319;
inline constexpr u32 kSaveEventFighterKind = 1330;
inline constexpr u32 kSaveEventFighterColor = 1331;
inline constexpr u32 kSaveEvent = 1333;

struct EventFighter {
  i8 kind;
  u8 color;
};

// Hook on gm_Mode_Event_OnLoad: B + 1333 = event, with a fighter B + 1330 =
// its kind and B + 1331 = its colour, then the bytes state_machine + 3 and
// + 4 = 1.
void event_mode_hook(rt::Cpu& cpu, u8 event, std::optional<EventFighter> fighter);

// The mode of a stage hook: classic (mark 0) or adventure (mark 1).
enum class StageMode : u8 { classic = 0, adventure = 1 };

// Hook on gm_Mode_Classic_OnLoad (B + 1313 = stage) or
// gm_Mode_Adventure_OnLoad (B + 1319 = stage).
void stage_hook(rt::Cpu& cpu, StageMode mode, u8 stage);

// Hook on gmMainLib_8015F600 (a save region's reset) that leaves B's first
// byte, the language setting, at 0. The hook writes it when the reset is
// entered: the reset reads that byte (it copies the setting into the saved
// language) and never writes it, so it is 0 after the reset too.
void install_data_reset_hook(rt::Cpu& cpu);

// Hook on fn_80192938 (the tournament's entrant generation): the
// tournament record (gm_804771C4) gets +0x04 = 0 (a bracket tournament) and
// +0x0C = the index of `count` in 4, 6, 8, 12, 16, 24, 32, 48, 64 (its
// two-player bracket layout). Any other count is fatal
// "TOU_ENTRANTS: one of 4, 6, 8, 12, 16, 24, 32, 48, 64".
void hook_tournament_entrants(rt::Cpu& cpu, u32 count);

// The settings that install these hooks, in their order: GAME_LANGUAGE
// ("jp" alone acts); EVENT (a value that is not a u8 installs nothing) with
// EVENT_FIGHTER=CKIND,COLOR; CLASSIC_STAGE=N; ADVENTURE_STAGE=N;
// TOU_ENTRANTS=N. Bad values of the last four are fatal with their syntax,
// ": " and the error.
void install_data_reset_setting(rt::Cpu& cpu);
void install_event_settings(rt::Cpu& cpu);
void install_stage_settings(rt::Cpu& cpu);
void install_tournament_setting(rt::Cpu& cpu);

}  // namespace korv::run
