#pragma once
// Fighter kind Drazen (and the larger kind that runs on its attribute
// layout): its kind variables in the Fighter record and the fields of its
// special-attribute block (through +0x2D4) that its units read.
#include "base/ints.h"

namespace korv::game::ft_drazen {

// Kind variables, kept across states: the breath's two fuel values, full
// after each death, spent by the breath and regained outside it.
constexpr u32 fuel_a = 0x222C;  // f32
constexpr u32 fuel_b = 0x2230;  // f32

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0xA0;
constexpr u32 knockback_value = 0x00;    // f32, given to Fighter +0x18B0 at death
constexpr u32 breath_min_frames = 0x04;  // s32
constexpr u32 fuel_a_regain = 0x08;      // f32 per frame
constexpr u32 fuel_b_regain = 0x0C;      // f32 per frame
constexpr u32 fuel_a_max = 0x10;         // f32
constexpr u32 fuel_a_min = 0x14;         // f32
constexpr u32 fuel_b_max = 0x18;         // f32
constexpr u32 fuel_b_min = 0x1C;         // f32
constexpr u32 quake_period = 0x20;       // s32, loop frames
constexpr u32 flame_ahead = 0x24;        // f32, times the facing and the scale
constexpr u32 flame_up = 0x28;           // f32, times the scale
constexpr u32 repeat_hit_damage = 0x2C;  // u32
constexpr u32 throw_stick = 0x30;        // f32
}  // namespace sa

}  // namespace korv::game::ft_drazen
