#pragma once
// The game-over record of the single-player modes (`gm_8049C178`): what the
// finished run leaves for the game-over and ending scenes.
#include "base/ints.h"

namespace korv::game::game_over {

constexpr u32 kRecord = 0x8049C178;  // `gm_8049C178`
constexpr u32 kSize = 16;

constexpr u32 fighter_kind = 0x00;    // u8
constexpr u32 costume = 0x01;         // u8
constexpr u32 ending_value = 0x02;    // u8, read by the ending scenes
constexpr u32 mode = 0x08;            // u8, 0, 1 or 2: which single-player mode ended
constexpr u32 port = 0x09;            // u8, the player's controller port
constexpr u32 challenge_byte = 0x0A;  // u8, handed on to the challenger record's +3

}  // namespace korv::game::game_over
