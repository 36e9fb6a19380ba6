#pragma once
// The saved character-select choice of a single-player mode with a run of
// matches: six bytes in the save block that seed the character select and
// take the player's choices back. One field per line, ascending offset.
#include "base/ints.h"

namespace korv::game::single_player_selection {

constexpr u32 fighter_kind = 0x00;  // s8, 33 = none chosen
constexpr u32 stocks = 0x01;  // u8
constexpr u32 costume = 0x02;  // u8
constexpr u32 difficulty = 0x03;  // u8
constexpr u32 name_index = 0x04;  // u8, 120 = no name
constexpr u32 start_stage = 0x05;  // u8, the stage index the run starts at
constexpr u32 kSize = 0x06;

}  // namespace korv::game::single_player_selection
