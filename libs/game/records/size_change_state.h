#pragma once
// The state words of the mushroom size-change states, shared by the four
// transition units and their helpers.
#include "base/ints.h"

namespace korv::game::size_change_state {

constexpr u32 fall_entry = 0x2340;   // u32, the fall entry for a finish in the air
constexpr u32 finish_fn = 0x2344;    // u32, the finish of the transition in progress
constexpr u32 by_opposite = 0x2348;  // u32, 1 when the opposite mushroom started the end state
constexpr u32 from_scale = 0x234C;   // f32
constexpr u32 to_scale = 0x2350;     // f32
// The velocities saved while the size changes.
constexpr u32 saved_ground_vel_add_a = 0x2354;  // f32
constexpr u32 saved_ground_vel_add_b = 0x2358;  // f32
constexpr u32 saved_ground_vel = 0x235C;        // f32
constexpr u32 saved_ground_kb_vel = 0x2360;     // f32
constexpr u32 saved_ground_shield_kb_vel = 0x2364;  // f32
constexpr u32 saved_self_vel_delta = 0x2368;    // Vec3
constexpr u32 saved_self_vel = 0x2374;          // Vec3
constexpr u32 saved_kb_vel = 0x2380;            // Vec3
constexpr u32 saved_shield_kb_vel = 0x238C;     // Vec3
constexpr u32 saved_pending_pos_delta = 0x2398; // Vec3

}  // namespace korv::game::size_change_state
