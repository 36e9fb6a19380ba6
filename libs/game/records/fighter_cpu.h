#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here
constexpr u32 buttons = 0x1A88;  // u32, console pad bit layout
constexpr u32 stick_x = 0x1A8C;  // s8
constexpr u32 stick_y = 0x1A8D;  // s8
constexpr u32 cstick_x = 0x1A8E;  // s8
constexpr u32 cstick_y = 0x1A8F;  // s8
constexpr u32 trigger_l = 0x1A90;  // u8
constexpr u32 trigger_r = 0x1A91;  // u8
constexpr u32 cpu_type = 0x1A94;  // u32
constexpr u32 level = 0x1A98;  // s32
constexpr u32 mode = 0x1AA0;  // u32
constexpr u32 resume_mode = 0x1AA4;  // u32, where mode returns when an attack phase ends
constexpr u32 alt_mode = 0x1AA8;  // u32
constexpr u32 word_2c = 0x1AB4;  // u32
constexpr u32 target_radius = 0x1AC0;  // f32
constexpr u32 float_40 = 0x1AC8;  // f32
constexpr u32 target_fighter = 0x1ACC;  // ptr Fighter, 0 = none
constexpr u32 pickup_item = 0x1AD4;  // ptr Item, 0 = none
constexpr u32 target_item = 0x1AD8;  // ptr Item, 0 = none
constexpr u32 target_x = 0x1ADC;  // f32
constexpr u32 target_y = 0x1AE0;  // f32
constexpr u32 target_distance = 0x1AE4;  // f32
constexpr u32 waypoint_frames = 0x1AE8;  // u32, nonzero while a waypoint stands in for the target
constexpr u32 floats_6c = 0x1AF4;  // f32[4]
constexpr u32 frame_count = 0x1B04;  // s32
constexpr u32 words_84 = 0x1B0C;  // u32[3]
constexpr u32 word_94 = 0x1B1C;  // u32
constexpr u32 flags_f8 = 0x1B80;  // u8
constexpr u32 flags_f9 = 0x1B81;  // u8
constexpr u32 flags_fa = 0x1B82;  // u8
constexpr u32 flags_fb = 0x1B83;  // u8
constexpr u32 history = 0x1B84;  // 30 entries of history_entry_size bytes
constexpr u32 history_read = 0x1ECC;  // u32, guest address of a ring entry
constexpr u32 history_write = 0x1ED0;  // u32, guest address of a ring entry
constexpr u32 body_front_extent = 0x1FE4;  // f32
constexpr u32 body_back_extent = 0x1FE8;  // f32
constexpr u32 body_height = 0x1FF0;  // f32
constexpr u32 blast_margin_x = 0x1FFC;  // f32
constexpr u32 blast_margin_y = 0x2000;  // f32
constexpr FlagBit offstage_pick{0x1B80, 0x01};
constexpr FlagBit target_in_reach{0x1B80, 0x02};
constexpr FlagBit canned_script_due{0x1B80, 0x04};
constexpr FlagBit behaviour_bit{0x1B80, 0x80};
constexpr FlagBit attack_enabled{0x1B81, 0x20};
constexpr FlagBit may_chase{0x1B81, 0x40};
constexpr FlagBit target_held{0x1B81, 0x80};
constexpr FlagBit in_step{0x1B82, 0x01};
constexpr FlagBit edge_search_done{0x1B82, 0x20};
constexpr FlagBit level_chance{0x1B82, 0x40};
constexpr FlagBit separated{0x1B83, 0x80};

}  // namespace korv::game::fighter_cpu
