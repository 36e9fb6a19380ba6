#pragma once
// Fighter kind Hestor: its kind variables in the Fighter record (the items it
// owns, by GObj, and the side special's two flags) and the fields of its
// special-attribute block that its units read.
#include "base/ints.h"

namespace korv::game::ft_hestor {

constexpr u32 kKind = 6;

// Kind variables, kept across states; every word is cleared at each spawn
// but the strong-throw flag, which each side special sets afresh.
constexpr u32 boomerang_out = 0x222C;  // s32, 1 from the boomerang's spawn to its removal
constexpr u32 strong_throw = 0x2230;   // s32
constexpr u32 boomerang = 0x2234;      // GObj, 0 for none
constexpr u32 tether = 0x2238;         // GObj
constexpr u32 arrow = 0x223C;          // GObj
constexpr u32 bow = 0x2240;            // GObj
constexpr u32 drink = 0x2244;          // GObj of the clone kind's drink item

// The special-attribute block (Fighter +0x2D4).
namespace sa {
constexpr u32 kSize = 0xDC;
constexpr u32 full_charge = 0x00;                // f32, frames
constexpr u32 draw_rate = 0x04;                  // f32, animation rate of the bow's draw
constexpr u32 bow_landing_lag = 0x08;            // f32, 0.0: the plain fall
constexpr u32 arrow_kind = 0x0C;                 // s32
constexpr u32 bow_kind = 0x10;                   // s32
constexpr u32 aim_stick_threshold = 0x14;        // f32, vertical stick
constexpr u32 aim_limit_a = 0x18;                // f32, the angle limit is a x b radians
constexpr u32 aim_limit_b = 0x1C;                // f32
constexpr u32 strong_throw_speed = 0x20;         // f32
constexpr u32 throw_speed = 0x24;                // f32
constexpr u32 return_height = 0x28;              // f32, scaled by the model scale on a rebuild
constexpr u32 boomerang_kind = 0x2C;             // s32
constexpr u32 spin_landing_lag = 0x30;           // f32
constexpr u32 spin_vel_x_factor = 0x34;          // f32
constexpr u32 spin_drift_factor = 0x38;          // f32
constexpr u32 spin_speed_limit_factor = 0x3C;    // f32
constexpr u32 spin_vel_y = 0x40;                 // f32
constexpr u32 spin_gravity_factor = 0x44;        // f32
constexpr u32 bomb_kind = 0x48;                  // s32
constexpr u32 down_aerial_hit_vel_y = 0x4C;      // f32
constexpr u32 down_aerial_capsule_delay = 0x50;  // f32, animation frames
constexpr u32 down_aerial_end_frame = 0x54;      // f32, written into the kind's template at load
constexpr u32 down_aerial_damage = 0x58;         // s32 x 3, hit capsules 0 to 2
constexpr u32 tether_kind = 0xBC;                // s32
constexpr u32 bubble = 0xC4;                     // descriptor of the hit-stopping bubble, 20 bytes
constexpr u32 pushback_factor = 0xD8;            // f32, read from the template
}  // namespace sa

}  // namespace korv::game::ft_hestor
