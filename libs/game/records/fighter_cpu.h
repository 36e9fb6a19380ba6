#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here
constexpr u32 word_2c = 0x1AB4;  // s32, the least kind score of an item to pick up
constexpr u32 target_radius = 0x1AC0;  // f32
constexpr u32 target_fighter = 0x1ACC;  // ptr Fighter, 0 = none
constexpr u32 pickup_item = 0x1AD4;  // ptr Item, 0 = none
constexpr u32 target_x = 0x1ADC;  // f32
constexpr u32 target_y = 0x1AE0;  // f32
constexpr u32 waypoint_frames = 0x1AE8;  // u32, nonzero: no new target point is stored
constexpr u32 flags_fa = 0x1B82;  // u8
constexpr FlagBit no_climb_check{0x1B82, 0x04};
constexpr FlagBit rise_check_only{0x1B82, 0x02};
constexpr u32 body_half_width = 0x1FEC;  // f32
constexpr u32 kind_reach = 0x1FF4;  // f32
constexpr u32 blast_margin_x = 0x1FFC;  // f32
constexpr u32 blast_margin_y = 0x2000;  // f32

}  // namespace korv::game::fighter_cpu
