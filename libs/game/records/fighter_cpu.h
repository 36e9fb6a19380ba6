#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here
constexpr u32 buttons = 0x1A88;  // u32
constexpr u32 stick_x = 0x1A8C;  // s8
constexpr u32 stick_y = 0x1A8D;  // s8
constexpr u32 cstick_x = 0x1A8E;  // s8
constexpr u32 cstick_y = 0x1A8F;  // s8
constexpr u32 trigger_l = 0x1A90;  // u8
constexpr u32 trigger_r = 0x1A91;  // u8
constexpr u32 cpu_type = 0x1A94;  // u32; 5 leaves the fighter to its player
constexpr u32 mode = 0x1AA0;  // u32
constexpr u32 resume_mode = 0x1AA4;  // u32
constexpr u32 word_30 = 0x1AB8;  // s32, frames the held target stays chosen
constexpr u32 target_radius = 0x1AC0;  // f32
constexpr u32 target_fighter = 0x1ACC;  // ptr Fighter
constexpr u32 word_48 = 0x1AD0;  // ptr Fighter, the held target
constexpr u32 target_x = 0x1ADC;  // f32
constexpr u32 target_y = 0x1AE0;  // f32
constexpr u32 waypoint_frames = 0x1AE8;  // u32
constexpr u32 saved_target_x = 0x1AEC;  // f32
constexpr u32 saved_target_y = 0x1AF0;  // f32
constexpr FlagBit target_held{0x1B81, 0x80};
constexpr u32 flags_fa = 0x1B82;  // u8; bits 0x18 the target preference (fa_field)
constexpr u32 blast_margin_x = 0x1FFC;  // f32
constexpr u32 blast_margin_y = 0x2000;  // f32

}  // namespace korv::game::fighter_cpu
