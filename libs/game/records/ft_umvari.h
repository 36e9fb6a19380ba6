#pragma once
// Fighter kind Umvari: its kind variables in the Fighter record and the
// fields of its special-attribute block (reached through +0x2D4) that its
// units read.
#include "base/ints.h"

namespace korv::game::ft_umvari {

// Kind variables, kept across states.
constexpr u32 root_scale = 0x222C;  // 3 x f32, the root joint's scale saved by the side special
constexpr u32 held_egg = 0x2238;    // u32, GObj of the up special's egg while it is held (0 = none)

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0x138;
constexpr u32 shield_end_frame = 0x0C;       // f32, the shield material animations' end frame, set at load
constexpr u32 egg_speed_x = 0x10;            // f32, the laid egg's horizontal speed (against the facing)
constexpr u32 egg_speed_y = 0x14;            // f32
constexpr u32 egg_escape_timer = 0x18;       // f32
constexpr u32 egg_attr_1c = 0x1C;            // f32
constexpr u32 egg_attr_20 = 0x20;            // f32
constexpr u32 egg_attr_24 = 0x24;            // f32
constexpr u32 egg_attr_28 = 0x28;            // f32
constexpr u32 egg_attr_2c = 0x2C;            // f32
constexpr u32 egg_attr_30 = 0x30;            // f32
constexpr u32 egg_attr_34 = 0x34;            // f32
constexpr u32 egg_attr_38 = 0x38;            // u32
constexpr u32 egg_escape_vel = 0x3C;         // 2 x f32
constexpr u32 egg_hit_dividend = 0x44;       // f32, divided by egg_escape_timer
constexpr u32 aim_stick_range = 0xEC;        // f32, the stick x magnitude is divided by it
constexpr u32 aim_max = 0xF0;                // f32, largest aim deviation (radians)
constexpr u32 aim_dead_zone = 0xF4;          // f32
constexpr u32 throw_angle = 0xF8;            // f32, radians, for a fighter facing right
constexpr u32 throw_speed = 0xFC;            // f32
constexpr u32 throw_speed_per_hold = 0x100;  // f32
constexpr u32 throw_offset_x = 0x104;        // f32, times the facing
constexpr u32 throw_offset_y = 0x108;        // f32
constexpr u32 throw_spin = 0x10C;            // f32, degrees
constexpr u32 throw_spin_per_hold = 0x110;   // f32
constexpr u32 drop_fall_speed = 0x114;       // f32, the down special's lowest vertical velocity
constexpr u32 star_distance = 0x118;         // f32
constexpr u32 star_height = 0x11C;           // f32
constexpr u32 capture_value = 0x120;         // f32, read by the common capture states
}  // namespace sa

}  // namespace korv::game::ft_umvari
