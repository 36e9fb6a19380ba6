#pragma once
// Fighter kind Gubran: its kind variable in the Fighter record (the neutral
// special's stored charge) and the fields of its special-attribute block that
// its units read, both through +0x2D4 (the special moves) and +0x2CC (the
// states it uses while carrying a heavy item).
#include "base/ints.h"

namespace korv::game::ft_gubran {

// Kind variable, kept across states; cleared at each spawn.
constexpr u32 stored_charge = 0x222C;  // s32, completed charge loops, up to sa::full_charge

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0x74;
constexpr u32 carry_base_state = 0x00;  // s32, the carry states are numbered from it
constexpr u32 anim_296_frames = 0x08;   // f32, written by the load hook
constexpr u32 anim_297_frames = 0x0C;   // f32
constexpr u32 anim_298_frames = 0x10;   // f32
constexpr u32 carry_walk = 0x08;        // 6 x f32, the carry walk's parameters
constexpr u32 carry_turn = 0x20;        // f32, the carry turn's f2
constexpr u32 carry_squat_frames = 0x24;    // f32
constexpr u32 carry_landing_frames = 0x28;  // f32
constexpr u32 full_charge = 0x2C;           // s32
constexpr u32 charge_damage = 0x30;         // s32, damage per unit of charge
constexpr u32 charge_speed = 0x34;          // f32, forward ground speed per unit of charge
constexpr u32 punch_landing_lag = 0x38;     // f32, 0.0: the plain fall after an air punch
constexpr u32 side_air_speed_divisor = 0x3C;  // f32
constexpr u32 side_air_decel = 0x40;          // f32
constexpr u32 side_gravity = 0x44;            // f32
constexpr u32 up_air_lift = 0x4C;             // f32, vertical velocity of the air entry
constexpr u32 up_gravity_factor = 0x50;       // f32, until the script switches full gravity on
constexpr u32 up_speed_limit = 0x54;          // f32
constexpr u32 up_air_speed_limit = 0x58;      // f32
constexpr u32 up_ground_accel = 0x5C;         // f32
constexpr u32 up_air_drift = 0x60;            // f32
constexpr u32 up_landing_lag = 0x64;          // f32, 0.0: the plain fall
constexpr u32 slap_spacing = 0x68;            // f32, between the four slap hitboxes
constexpr u32 slap_ahead = 0x6C;              // f32, times the facing
constexpr u32 slap_floor_reach = 0x70;        // f32
}  // namespace sa

// Carry states, from the base id.
constexpr u32 kCarryWalk = 1;
constexpr u32 kCarryTurn = 4;
constexpr u32 kCarrySquat = 5;
constexpr u32 kCarryFall = 6;
constexpr u32 kCarryJump = 7;
constexpr u32 kCarryLanding = 8;
constexpr u32 kCarryDamage = 9;

}  // namespace korv::game::ft_gubran
