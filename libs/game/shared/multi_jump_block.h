#pragma once
// The start of the kind attribute block of the fighters with several aerial
// jumps: the turn of a backward jump, the jump velocities and the runs of
// action states the jumps use.
#include "base/ints.h"

namespace korv::game::multi_jump {

inline constexpr u32 turn_frames = 0x0;          // s32
inline constexpr u32 turn_threshold = 0x4;       // f32, of the stick pointing backwards
inline constexpr u32 h_velocity_factor = 0x8;    // f32
inline constexpr u32 drift_accel_factor = 0xC;   // f32
inline constexpr u32 drift_speed_factor = 0x10;  // f32
inline constexpr u32 jump_velocities = 0x14;     // f32 array, by jumps used - 1
inline constexpr u32 run_length = 0x28;          // s32
inline constexpr u32 run_first_states = 0x2C;    // s32[2], -1 for none

}  // namespace korv::game::multi_jump
