#pragma once
// Fighter kind Quessa: its kind variables in the Fighter record (kept across
// states, reset by the death hook) and the fields of its special-attribute
// block (the fighter's own 192-byte copy, through +0x2D4) that its move
// units read.
#include "base/ints.h"

namespace korv::game::ft_quessa {

inline constexpr u32 kKind = 9;

// Kind variables.
inline constexpr u32 float_ready = 0x222C;           // u32, nonzero: a float may start
inline constexpr u32 float_time_left = 0x2230;       // f32, frames
inline constexpr u32 last_attack_s4_state = 0x2234;  // s32, -1 for none
inline constexpr u32 parasol_item = 0x2238;          // GObj of the up special's parasol, 0 for none
inline constexpr u32 stashed_item = 0x223C;          // GObj of the item set aside for the parasol
inline constexpr u32 air_lift_used = 0x2240;         // u32, 1 once the air counter rose
inline constexpr u32 fungle_item = 0x2244;           // GObj of the counter's item, 0 for none
inline constexpr u32 veg_item = 0x2248;              // GObj of the pulled item, 0 for none

// The special-attribute block.
namespace sa {
inline constexpr u32 kSize = 0xC0;
inline constexpr u32 float_fall_start_f = 0x00;       // f32, written by the load hook
inline constexpr u32 float_fall_start_b = 0x04;       // f32, written by the load hook
inline constexpr u32 float_fall_start_offset = 0x08;  // f32
inline constexpr u32 float_duration = 0x0C;           // f32, frames
// Down special: the weighted table of rare pulls.
inline constexpr u32 veg_entries = 0x10;     // s32
inline constexpr u32 veg_rare_range = 0x14;  // s32, the table is used when a draw below it is 0
inline constexpr u32 veg_table = 0x18;       // {s32 weight, s32 item kind} per entry
// Side special.
inline constexpr u32 side_strong_frames = 0x30;  // s32, the strong form below it
inline constexpr u32 side_ground_speed = 0x34;   // f32, times the facing
inline constexpr u32 side_ground_accel = 0x38;   // f32, times the facing
inline constexpr u32 side_ground_target = 0x3C;  // f32, times the facing
inline constexpr u32 side_air_lift = 0x40;       // f32
inline constexpr u32 dash_speed = 0x44;          // f32, times the facing
inline constexpr u32 dash_speed_strong = 0x48;   // f32, times the facing
inline constexpr u32 dash_lift = 0x4C;           // f32
inline constexpr u32 dash_gravity = 0x50;        // f32
inline constexpr u32 dash_late_decel = 0x54;     // f32
inline constexpr u32 dash_late_gravity = 0x58;   // f32
inline constexpr u32 dash_fall_limit = 0x5C;     // f32
inline constexpr u32 rebound_speed = 0x60;       // f32, times the facing
inline constexpr u32 rebound_lift = 0x64;        // f32
inline constexpr u32 air_end_divisor_x = 0x68;   // f32
inline constexpr u32 air_end_divisor_y = 0x6C;   // f32
// Up special.
inline constexpr u32 parasol_fall_drift = 0x70;         // f32
inline constexpr u32 parasol_landing_lag = 0x74;        // f32
inline constexpr u32 parasol_turn_threshold = 0x78;     // f32
inline constexpr u32 parasol_tilt_dead_zone = 0x7C;     // f32
inline constexpr u32 parasol_max_tilt = 0x80;           // f32, degrees
inline constexpr u32 parasol_air_start_speed = 0x84;    // f32, factor
inline constexpr u32 parasol_air_start_gravity = 0x88;  // f32
inline constexpr u32 parasol_air_motion = 0x8C;         // f32, factor
// Neutral special (the counter).
inline constexpr u32 counter_air_divisor = 0x94;  // f32, first of the counter's six values
inline constexpr u32 counter_area = 0xAC;         // the detection area's descriptor
}  // namespace sa

// Offsets in the common tuning block (ftCommonData) that her float reads.
namespace common {
inline constexpr u32 jump_stick_y = 0x70;  // f32, stick y at or above which the jump input is held
inline constexpr u32 back_stick_x = 0x78;  // f32, stick x in the facing at or below whose negative it points back
inline constexpr u32 down_stick_y = 0x88;  // f32, stick y at or below whose negative it is held down
}  // namespace common

// Action states.
inline constexpr u32 kFloat = 341;
inline constexpr u32 kFloatFallForward = 342;
inline constexpr u32 kFloatFallBackward = 343;

}  // namespace korv::game::ft_quessa
