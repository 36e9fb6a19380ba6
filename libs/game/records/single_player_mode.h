#pragma once
// The run record of a single-player mode with a run of matches (classic and
// all-star at 0x80472CB0 and 0x80473A18, adventure at 0x80472C30): the human
// player's choices, the coming stage, the run's counters and totals, the
// teammates, and the mode's parameter accessors. One field per line,
// ascending offset.
#include "base/ints.h"

namespace korv::game::single_player_mode {

constexpr u32 fighter_kind = 0x00;  // u8, 33 = none
constexpr u32 costume = 0x01;  // u8
constexpr u32 difficulty = 0x02;  // u8, 0..4
constexpr u32 port = 0x03;  // u8, controller port of the human player
constexpr u32 name_index = 0x04;  // u8, 120 = none
constexpr u32 stocks = 0x05;  // u8
constexpr u32 scene_id = 0x07;  // u8, the scene after a continue
constexpr u32 stage_flags = 0x08;  // u8
constexpr u32 stage_variant = 0x09;  // u8, the special stage's kind under flag 0x80
constexpr u32 stage_byte8 = 0x0B;  // u8, the rules' 3-bit field at bit 3
constexpr u32 match_kind = 0x0C;  // u8, 1..8
constexpr u32 continues = 0x0D;  // u8, at most 255
constexpr u32 alt_form = 0x12;  // u8
constexpr u32 allies = 0x24;  // three 12-byte teammate records
constexpr u32 callbacks = 0x48;  // eleven accessor words, +0x48..+0x70

}  // namespace korv::game::single_player_mode
