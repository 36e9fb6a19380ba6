#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here
constexpr u32 cpu_type = 0x1A94;  // u32, selects the behaviour by CPU type
constexpr u32 level = 0x1A98;  // s32
constexpr u32 mode = 0x1AA0;  // u32, selects the mode block of the dispatcher
constexpr u32 resume_mode = 0x1AA4;  // u32, the mode a finished mode returns to
constexpr u32 alt_mode = 0x1AA8;  // u32
constexpr u32 word_30 = 0x1AB8;  // s32, the hold countdown of the surroundings checks
constexpr u32 target_radius = 0x1AC0;  // f32
constexpr u32 target_fighter = 0x1ACC;  // ptr Fighter, 0 none
constexpr u32 pickup_item = 0x1AD4;  // ptr, 0 none
constexpr u32 target_item = 0x1AD8;  // ptr, 0 none
constexpr u32 target_x = 0x1ADC;  // f32
constexpr u32 target_y = 0x1AE0;  // f32
constexpr u32 target_distance = 0x1AE4;  // f32
constexpr u32 waypoint_frames = 0x1AE8;  // u32, no target point is stored while nonzero
constexpr u32 saved_target_x = 0x1AEC;  // f32
constexpr u32 saved_target_y = 0x1AF0;  // f32
constexpr u32 frame_count = 0x1B04;  // s32
constexpr u32 period_counter = 0x1B08;  // s32, counts the command lists the dispatcher starts
constexpr u32 words_84 = 0x1B0C;  // u32[3]; the first counts the frames without movement
constexpr u32 spawn_position = 0x1B20;  // Vec3
constexpr u32 flags_f8 = 0x1B80;  // u8
constexpr u32 flags_f9 = 0x1B81;  // u8
constexpr u32 flags_fa = 0x1B82;  // u8
constexpr u32 cmd_wait = 0x1ED4;  // u32
constexpr u32 cmd_cursor = 0x1ED8;  // u32, 0 no script running
constexpr u32 jump_height = 0x1FE0;  // f32
constexpr u32 body_half_width = 0x1FEC;  // f32
constexpr u32 body_height = 0x1FF0;  // f32
constexpr u32 kind_reach = 0x1FF4;  // f32
constexpr u32 float_570 = 0x1FF8;  // f32, the level factor of the surroundings checks
constexpr u32 blast_margin_x = 0x1FFC;  // f32
constexpr u32 blast_margin_y = 0x2000;  // f32

constexpr FlagBit offstage_pick{0x1B80, 0x01};
constexpr FlagBit target_in_reach{0x1B80, 0x02};
constexpr FlagBit edge_search_done{0x1B82, 0x20};
constexpr FlagBit no_climb_check{0x1B82, 0x04};
constexpr FlagBit rise_check_only{0x1B82, 0x02};

}  // namespace korv::game::fighter_cpu
