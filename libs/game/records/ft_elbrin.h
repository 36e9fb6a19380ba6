#pragma once
// Fighter kind Elbrin (and the clone kind that runs Elbrin's units): its
// kind word in the Fighter record and the fields of its special-attribute
// block (through +0x2D4) that its units read.
#include "base/ints.h"

namespace korv::game::ft_elbrin {

inline constexpr u32 kElbrin = 18, kAurenz = 26;

// Kind word, kept across states: 1 once the side special was entered in
// the air, cleared on landing from it and at death.
constexpr u32 air_side_special_used = 0x222C;  // u32

// Move word of the neutral special: frames spent in the charging loop.
constexpr u32 charge_frames = 0x2340;  // s32

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0x98;
// Neutral special.
constexpr u32 charge_steps = 0x00;        // s32, charge limit in steps of 30 frames
constexpr u32 early_damage = 0x04;        // s32
constexpr u32 damage_per_step = 0x08;     // s32
constexpr u32 start_divisor = 0x0C;       // f32
constexpr u32 start_deceleration = 0x10;  // f32
// Side special.
constexpr u32 side_air_divisor = 0x14;  // f32
constexpr u32 side_air_deceleration = 0x18;
constexpr u32 side_air_boost = 0x1C;
constexpr u32 side_gravity = 0x20;
constexpr u32 side_fall_limit = 0x24;
// Up special.
constexpr u32 up_drift = 0x28;
constexpr u32 up_landing_lag = 0x2C;
constexpr u32 up_turn_threshold = 0x30;
constexpr u32 up_dead_zone = 0x34;
constexpr u32 up_max_angle = 0x38;  // degrees
constexpr u32 up_air_factor = 0x3C;
constexpr u32 up_rise_damping = 0x40;
constexpr u32 up_gravity = 0x44;
constexpr u32 up_fall_limit = 0x48;
// Counter.
constexpr u32 counter_air_divisor = 0x4C;
constexpr u32 counter_air_deceleration = 0x50;
constexpr u32 counter_gravity = 0x54;
constexpr u32 counter_fall_limit = 0x58;
constexpr u32 counter_damage_factor = 0x5C;
constexpr u32 counter_region_factor = 0x60;
constexpr u32 counter_region = 0x64;  // part index, offset, radius
}  // namespace sa

}  // namespace korv::game::ft_elbrin
