#pragma once
// The player set-up of the scripted matches: steps hooked on the match
// start (fn_8016E730, whose r3 is the match's start record), run in the
// order they were installed, each seeing what the ones before it changed.
#include <functional>

#include "rt/cpu.h"

namespace korv::run {

// The match start record: the stage at +0x0E (u16), then six player entries
// of 36 bytes from +0x60: kind (+0), slot type (+1: 0 human, 1 computer,
// 3 none), costume (+3).
inline constexpr u32 kStartStage = 0x0E;
inline constexpr u32 kStartPlayers = 0x60;
inline constexpr u32 kStartPlayerSize = 36;
inline constexpr u32 kStartPlayerCount = 6;
inline constexpr u32 kPlayerKind = 0;
inline constexpr u32 kPlayerSlotType = 1;
inline constexpr u32 kPlayerCostume = 3;
inline constexpr u8 kHumanPlayer = 0;
inline constexpr u8 kComputerPlayer = 1;
inline constexpr u8 kNoPlayer = 3;

inline u32 start_player(u32 start_record, u32 index) {
  return start_record + kStartPlayers + kStartPlayerSize * index;
}

using PlayerSetup = std::function<void(rt::Cpu&, u32 start_record)>;

// Adds the step behind the ones already hooked.
void install_player_setup_hook(rt::Cpu& cpu, PlayerSetup setup);

// Every human player of the match start record becomes a computer player.
void humans_become_computers(rt::Cpu& cpu, u32 start_record);

// The computer-player kind list: one fighter kind per player entry, drawn
// from the seed among the fighters of the character select (kinds 0 to 25
// but 0x13, which only kind 0x12 turns into during a match). At every match
// start each computer player gets its entry's kind and costume 0.
void install_cpu_kind_hook(rt::Cpu& cpu, u64 seed);

// MATCH_LOG: at every match start, a line on standard error:
// "match {n}[ in mode {:#04x}]: stage {}, player {i} kind {} ({who}), ..."
// with the matches counted from 1, the last major mode when one was
// entered, and each present player (slot type not 3) numbered from 1, who
// being "human", "computer" or "type {}".
void install_match_log(rt::Cpu& cpu);

// CPU_PLAYERS (the kind list with `cpu_kind_seed`), then MATCH_LOG.
void install_player_settings(rt::Cpu& cpu, u64 cpu_kind_seed);

}  // namespace korv::run
