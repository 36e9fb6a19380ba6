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
constexpr u32 start_byte_6 = 0x0A;  // u8, byte +6 of the human player's entry
constexpr u32 stage_byte8 = 0x0B;  // u8, the rules' 3-bit field at bit 3
constexpr u32 match_kind = 0x0C;  // u8, 1..8
constexpr u32 continues = 0x0D;  // u8, at most 255
constexpr u32 match_flag_0e = 0x0E;  // u8, set to 1 after a match
constexpr u32 match_flag_0f = 0x0F;  // u8, set to 1 after a match
constexpr u32 retries = 0x10;  // u8, repeats of the current scene after a lost stock
constexpr u32 queue_set_up = 0x11;  // u8, the opponent queue was set up already
constexpr u32 alt_form = 0x12;  // u8
constexpr u32 time_total = 0x14;  // u16, saturating
constexpr u32 run_total = 0x18;  // u32, handed to the records with the kind
constexpr u32 damage_total = 0x1C;  // u32, saturating
constexpr u32 frame_total = 0x20;  // u32, saturating
constexpr u32 allies = 0x24;  // three 12-byte teammate records
constexpr u32 callbacks = 0x48;  // eleven accessor words, +0x48..+0x70
constexpr u32 item_setting_fn = 0x48;  // (stage, difficulty) -> byte
constexpr u32 cpu_level_fn = 0x4C;  // (stage, difficulty, opponent) -> byte, 0 = none
constexpr u32 cpu_type_fn = 0x50;  // (stage, difficulty, opponent) -> byte, 0 = none
constexpr u32 costume_fn = 0x54;  // (stage, difficulty, opponent) -> costume choice, 0 = none
constexpr u32 ally_fn = 0x58;  // (stage, difficulty, 0) -> byte, 0 = none
constexpr u32 ally_fn_c = 0x5C;  // the teammate set-up's third callback
constexpr u32 ally_fn_a = 0x60;  // the teammate set-up's first callback
constexpr u32 attack_ratio_fn = 0x64;  // (stage, difficulty) -> f1
constexpr u32 defense_ratio_fn = 0x68;  // (stage, difficulty) -> f1
constexpr u32 ally_fn_d = 0x6C;  // the teammate set-up's fourth callback
constexpr u32 ally_fn_e = 0x70;  // the teammate set-up's fifth callback

// From +0x74 on, each mode lays out its record its own way.
namespace adventure {
constexpr u32 special_opponent = 0x74;  // u8, met its special opponent
constexpr u32 result_flag_75 = 0x75;  // u8
constexpr u32 result_flag_76 = 0x76;  // u8
constexpr u32 time_flag = 0x77;  // u8, the stage was cleared in time
constexpr u32 result_flag_78 = 0x78;  // u8
constexpr u32 chosen_opponent = 0x7C;  // u8, the drawn opponent kind
}  // namespace adventure

namespace all_star {
constexpr u32 carry_value = 0x74;  // u16, handed from one match to the next
constexpr u32 opponent_slots = 0x76;  // u8[26], kinds placed between matches, 33 = empty
constexpr u32 load_marks = 0x90;  // u8[4], set to 1 at load
constexpr u32 next_stage = 0x94;  // u8, the stage after the interlude
constexpr u32 next_count = 0x95;  // u8, its number of opponents
constexpr u32 next_kinds = 0x96;  // u8[count], their fighter kinds
constexpr u32 time_total = 0x9C;  // u32, the summed time of the stage matches
}  // namespace all_star

}  // namespace korv::game::single_player_mode
