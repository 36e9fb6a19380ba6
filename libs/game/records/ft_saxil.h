#pragma once
// Fighter kind Saxil: its kind variables in the Fighter record and the
// fields of its special-attribute block (through +0x2D4) that its units read.
#include "base/ints.h"

namespace korv::game::ft_saxil {

inline constexpr u32 kKind = 16;

// Kind variables, kept across states (all cleared at death).
constexpr u32 disable_item = 0x222C;    // GObj of the down special's projectile, 0 for none
constexpr u32 held_ball = 0x2230;       // GObj of the neutral special's held ball, 0 for none
constexpr u32 charge = 0x2234;          // s32 charge counter of the neutral special
constexpr u32 charge_effect = 0x2238;   // nonzero: the fighter's effects go with the ball
constexpr u32 air_side_boost = 0x223C;  // 1 once the aerial side special has given its lift

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0x88;
constexpr u32 full_charge = 0x00;         // f32, charge steps of a full charge
constexpr u32 ground_recoil = 0x04;       // f32, per charge step
constexpr u32 air_recoil = 0x08;          // f32, per charge step
constexpr u32 charge_step = 0x0C;         // s32, frames of a step minus one
constexpr u32 charge_delay = 0x10;        // s32, loop frames before a fresh charge starts
constexpr u32 shot_landing_lag = 0x14;    // f32, 0.0: a plain fall after the aerial shot
constexpr u32 side_lift = 0x18;           // f32, upward velocity of the aerial side special
constexpr u32 reflect_desc = 0x1C;        // the side special's reflect area
constexpr u32 hi_air_div_x = 0x40;        // f32
constexpr u32 hi_air_div_y = 0x44;        // f32
constexpr u32 hi_start_gravity = 0x48;    // f32
constexpr u32 hi_start_fall_max = 0x4C;   // f32
constexpr u32 hi_travel_frames = 0x50;    // s32
constexpr u32 hi_air_land_frames = 0x54;  // f32
constexpr u32 hi_stick_threshold = 0x58;  // f32
constexpr u32 hi_speed_per_stick = 0x5C;  // f32
constexpr u32 hi_base_speed = 0x60;       // f32
constexpr u32 hi_end_drift = 0x64;        // f32
constexpr u32 hi_slide_tolerance = 0x68;  // s32, degrees
constexpr u32 hi_kept_velocity = 0x6C;    // f32
constexpr u32 hi_fall_drift = 0x70;       // f32
constexpr u32 hi_landing_lag = 0x74;      // f32
constexpr u32 lw_gravity = 0x78;          // f32
constexpr u32 lw_fall_max = 0x7C;         // f32
constexpr u32 lw_shot_ahead = 0x80;       // f32, scaled by the model scale
constexpr u32 lw_shot_up = 0x84;          // f32, scaled by the model scale
}  // namespace sa

}  // namespace korv::game::ft_saxil
