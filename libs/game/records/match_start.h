#pragma once
// MatchStartData, the record every match starts from: the rules block
// (MatchStartRules, 96 bytes) and six per-player entries (MatchPlayerStart,
// 36 bytes each); SavedMatchSetup holds one after eight leading bytes.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::match_start {

namespace rules {
constexpr u32 kSize = 0x60;
constexpr u32 mode_byte = 0x00;  // bits 0-2 match mode, bits 3-5 (mask 0x1C)
constexpr u8 kMask3to5 = 0x1C;
constexpr u8 kMatchTypeMask = 0xE0;  // bits 0-2
constexpr FlagBit timer_enabled{0x00, 0x02};
constexpr FlagBit timer_flag_02{0x01, 0x02};
constexpr FlagBit single_button{0x02, 0x10};
constexpr FlagBit status_flag_04{0x02, 0x04};
constexpr FlagBit status_flag_02{0x02, 0x02};
constexpr FlagBit default_flag_80{0x03, 0x80};
constexpr FlagBit default_flag_40{0x03, 0x40};
constexpr FlagBit frame_flag_08{0x03, 0x08};
constexpr FlagBit default_flag_04{0x03, 0x04};
constexpr FlagBit unpause_flag_80{0x04, 0x80};
constexpr FlagBit mode_flag_02{0x04, 0x02};
constexpr FlagBit mode_flag_01{0x04, 0x01};
constexpr u32 team_match = 0x08;  // u8, nonzero in a team match
constexpr u32 reserved_0a = 0x0A;  // u8
constexpr u32 item_setting = 0x0B;  // s8: the item frequency, -1 for items off
constexpr u32 self_destruct_score = 0x0C;  // s8
constexpr u32 controller_0d = 0x0D;  // u8
constexpr u32 stage_kind = 0x0E;  // u16
constexpr u32 item_kind_mask = 0x20;  // u64
constexpr u32 item_word_28 = 0x28;  // u32
constexpr u32 ratio_2c = 0x2C;  // f32
constexpr u32 damage_ratio = 0x30;  // f32
constexpr u32 game_speed = 0x34;  // f32
constexpr u32 start_hook = 0x38;  // guest function called before the match camera is set up; 0 for none
constexpr u32 match_callback = 0x44;  // guest function the match set-up calls once
}  // namespace rules

namespace player {
constexpr u32 kSize = 0x24;
constexpr u32 character_kind = 0x00;  // u8
constexpr u32 slot_type = 0x01;  // u8
constexpr u32 stocks = 0x02;  // u8
constexpr u32 costume = 0x03;  // u8
constexpr u32 pad_port = 0x04;  // u8, port + 1
constexpr u32 controller_byte = 0x05;  // u8
constexpr u32 facing = 0x06;  // s8
constexpr u32 sub_colour = 0x07;  // u8
constexpr u32 handicap = 0x08;  // u8
constexpr u32 team = 0x09;  // u8
constexpr u32 name_index = 0x0A;  // u8
constexpr u32 more_flags_bit6 = 0x0B;  // u8
constexpr FlagBit flags_bit0{0x0C, 0x80};
constexpr FlagBit grows_controller_byte{0x0C, 0x40};
constexpr FlagBit invisible{0x0C, 0x08};
constexpr FlagBit stamina_rule{0x0C, 0x01};
constexpr FlagBit flags_bit108{0x0D, 0x08};
constexpr u32 cpu_type = 0x0E;  // u8
constexpr u32 cpu_level = 0x0F;  // u8
constexpr u32 hud_damage = 0x10;  // u16
constexpr u32 start_damage = 0x12;  // u16
constexpr u32 stamina = 0x14;  // u16
constexpr u32 attack_ratio = 0x18;  // f32
constexpr u32 defense_ratio = 0x1C;  // f32
constexpr u32 model_scale = 0x20;  // f32
}  // namespace player

constexpr u32 kPlayers = 6;
constexpr u32 players = 0x60;  // MatchPlayerStart x 6
constexpr u32 kSize = 0x138;

namespace saved_setup {
constexpr u32 kSize = 0x140;
constexpr u32 last_stage_picker = 0x00;  // u8
constexpr u32 last_stage_index = 0x01;  // u8
constexpr u32 last_placed_human = 0x02;  // u8
constexpr u32 start_data = 0x08;  // MatchStartData
}  // namespace saved_setup

}  // namespace korv::game::match_start
