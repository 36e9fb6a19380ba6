#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here
constexpr u32 stick_x = 0x1A8C;                // s8, the virtual controller's main stick x
constexpr u32 cpu_type = 0x1A94;               // s32, selects the behaviour mode
constexpr u32 level = 0x1A98;                  // s32, 0 to 9 in play
constexpr u32 situation = 0x1AA0;              // s32, selects the decision
constexpr u32 remembered_situation = 0x1AA4;   // s32, what a decision gives back
constexpr u32 requested_situation = 0x1AA8;    // s32
constexpr u32 item_interest = 0x1AB4;          // s32
constexpr u32 goal_radius = 0x1AC0;            // f32
constexpr u32 ramp_band = 0x1AC4;              // f32, the stick-ramp band of the ground walk
constexpr u32 target = 0x1ACC;                 // u32, Fighter record or 0
constexpr u32 item_of_interest = 0x1AD4;       // u32, Item record or 0
constexpr u32 found_item = 0x1AD8;             // u32, Item record or 0
constexpr u32 goal_x = 0x1ADC;                 // f32
constexpr u32 goal_y = 0x1AE0;                 // f32
constexpr u32 goal_distance = 0x1AE4;          // f32
constexpr u32 detour_timer = 0x1AE8;           // s32, 0 = no waypoint detour
constexpr u32 saved_goal_x = 0x1AEC;           // f32
constexpr u32 saved_goal_y = 0x1AF0;           // f32
constexpr u32 frame_counter = 0x1B04;          // s32
constexpr FlagBit behaviour_bit{0x1B80, 0x80};
constexpr FlagBit canned_script_due{0x1B80, 0x04};
constexpr FlagBit close_range{0x1B80, 0x02};
constexpr FlagBit may_chase{0x1B81, 0x40};
constexpr FlagBit may_answer_near{0x1B81, 0x20};
constexpr FlagBit permission_10{0x1B81, 0x10};
constexpr FlagBit permission_08{0x1B81, 0x08};
constexpr FlagBit permission_04{0x1B81, 0x04};
constexpr FlagBit attack_window{0x1B81, 0x02};
constexpr FlagBit permission_01{0x1B81, 0x01};
constexpr FlagBit level_chance{0x1B82, 0x40};
constexpr FlagBit island_end_chosen{0x1B82, 0x20};
constexpr FlagBit predict_arrival{0x1B82, 0x04};
constexpr FlagBit move_left{0x1B82, 0x02};
constexpr u32 jump_height = 0x1FE0;            // f32
constexpr u32 reach_unit = 0x1FEC;             // f32, horizontal
constexpr u32 height_reach = 0x1FF0;           // f32, extra height

}  // namespace korv::game::fighter_cpu
