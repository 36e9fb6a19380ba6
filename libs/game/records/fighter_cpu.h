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
constexpr u32 cpu_type = 0x1A94;  // u32; 5 leaves the fighter to its player
constexpr u32 level = 0x1A98;  // s32, CPU level
constexpr u32 cpu_param = 0x1A9C;  // u32
constexpr u32 mode = 0x1AA0;  // u32
constexpr u32 resume_mode = 0x1AA4;  // u32, where mode returns when an attack phase ends
constexpr u32 alt_mode = 0x1AA8;  // u32
constexpr u32 word_24 = 0x1AAC;  // u32
constexpr u32 word_28 = 0x1AB0;  // u32
constexpr u32 word_2c = 0x1AB4;  // s32, the least kind score of an item to pick up
constexpr u32 word_30 = 0x1AB8;  // s32, frames the held target stays chosen
constexpr u32 level_timer = 0x1ABC;  // s32, calls until the next attack decision
constexpr u32 target_radius = 0x1AC0;  // f32
constexpr u32 range_3c = 0x1AC4;  // f32
constexpr u32 float_40 = 0x1AC8;  // f32
constexpr u32 target_fighter = 0x1ACC;  // ptr Fighter, 0 = none
constexpr u32 word_48 = 0x1AD0;  // ptr Fighter, the held target
constexpr u32 pickup_item = 0x1AD4;  // ptr Item, 0 = none
constexpr u32 target_item = 0x1AD8;  // ptr Item, 0 = none
constexpr u32 target_x = 0x1ADC;  // f32
constexpr u32 target_y = 0x1AE0;  // f32
constexpr u32 target_distance = 0x1AE4;  // f32
constexpr u32 waypoint_frames = 0x1AE8;  // u32, nonzero while a waypoint stands in for the target
constexpr u32 saved_target_x = 0x1AEC;  // f32
constexpr u32 saved_target_y = 0x1AF0;  // f32
constexpr u32 floats_6c = 0x1AF4;  // f32[4], the chosen attack option's box: left, bottom, right, top
constexpr u32 frame_count = 0x1B04;  // s32, +1 per frame of the CPU main loop
constexpr u32 period_counter = 0x1B08;  // s32, tested modulo a candidate's period
constexpr u32 words_84 = 0x1B0C;  // u32[3]
constexpr u32 attack_count = 0x1B18;  // s32
constexpr u32 word_94 = 0x1B1C;  // s32, how often the hold reaction has used its stored script
constexpr u32 spawn_position = 0x1B20;  // Vec3
constexpr u32 chosen_attack_script = 0x1B2C;  // s32, attack code not yet queued, 0 = none
constexpr u32 allowed_attacks = 0x1B30;  // u32[8]
constexpr u32 allowed_attack_count = 0x1B50;  // u8
constexpr u32 excluded_attacks = 0x1B54;  // u32[8]
constexpr u32 excluded_attack_count = 0x1B74;  // u8
constexpr u32 threat_fighter = 0x1B78;  // ptr Fighter, 0 = none
constexpr u32 threat_item = 0x1B7C;  // ptr Item, 0 = none
constexpr u32 flags_f8 = 0x1B80;  // u8: 0x01 offstage pick, 0x02 target in reach, 0x60 threat code
constexpr u32 flags_f9 = 0x1B81;  // u8: 0x08, 0x10 upward attack enabled, 0x20 attack enabled
constexpr u32 flags_fa = 0x1B82;  // u8; bits 0x18 the target preference (fa_field)
constexpr u32 flags_fb = 0x1B83;  // u8
constexpr u32 history = 0x1B84;  // 30 entries of history_entry_size bytes
constexpr u32 history_read = 0x1ECC;  // ptr, the ring entry read next
constexpr u32 history_write = 0x1ED0;  // ptr, the ring entry written next
constexpr u32 cmd_wait = 0x1ED4;  // u32, calls left before the script continues
constexpr u32 cmd_cursor = 0x1ED8;  // u32, guest address of the next command byte, 0 = no script
constexpr u32 cmd_buffer = 0x1EDC;  // u8[256]
constexpr u32 cmd_write = 0x1FDC;  // ptr, the next free byte; the buffer is full when it equals this field's own offset
constexpr u32 jump_height = 0x1FE0;  // f32
constexpr u32 body_front_extent = 0x1FE4;  // f32
constexpr u32 body_back_extent = 0x1FE8;  // f32
constexpr u32 body_half_width = 0x1FEC;  // f32
constexpr u32 body_height = 0x1FF0;  // f32
constexpr u32 kind_reach = 0x1FF4;  // f32
constexpr u32 float_570 = 0x1FF8;  // f32, the reach scale of the attack choosers
constexpr u32 blast_margin_x = 0x1FFC;  // f32
constexpr u32 blast_margin_y = 0x2000;  // f32

constexpr u32 attack_list_capacity = 8;

// One entry of the history ring.
constexpr u32 history_entries = 30;
constexpr u32 history_entry_size = 28;
constexpr u32 history_buttons = 0x0;  // u32
constexpr u32 history_stick_x = 0x4;  // s8
constexpr u32 history_stick_y = 0x5;  // s8
constexpr u32 history_cstick_x = 0x6;  // s8
constexpr u32 history_cstick_y = 0x7;  // s8
constexpr u32 history_position = 0xC;  // Vec3
constexpr u32 history_facing = 0x18;  // f32

// Flag bits of the four flag bytes.
constexpr FlagBit behaviour_bit{0x1B80, 0x80};
constexpr u8 threat_code_mask = 0x60;  // of flags_f8: 0 none, 1 fighter, 2 item, 3 item with capsule flag
constexpr u8 upward_attack_kind_mask = 0x18;  // of flags_f8
constexpr FlagBit canned_script_due{0x1B80, 0x04};
constexpr FlagBit target_in_reach{0x1B80, 0x02};
constexpr FlagBit offstage_pick{0x1B80, 0x01};
constexpr FlagBit target_held{0x1B81, 0x80};
constexpr FlagBit may_chase{0x1B81, 0x40};
constexpr FlagBit attack_enabled{0x1B81, 0x20};
constexpr FlagBit upward_attack_enabled{0x1B81, 0x10};
constexpr FlagBit air_attack_enabled{0x1B81, 0x08};
constexpr FlagBit target_choice_enabled{0x1B81, 0x04};
constexpr FlagBit paced_actions{0x1B81, 0x02};
constexpr FlagBit item_pickup_enabled{0x1B81, 0x01};
constexpr FlagBit level_chance{0x1B82, 0x40};
constexpr FlagBit edge_search_done{0x1B82, 0x20};
constexpr u8 fa_field_mask = 0x18;  // of flags_fa
constexpr FlagBit no_climb_check{0x1B82, 0x04};
constexpr FlagBit rise_check_only{0x1B82, 0x02};
constexpr FlagBit in_step{0x1B82, 0x01};
constexpr FlagBit separated{0x1B83, 0x80};

}  // namespace korv::game::fighter_cpu
