#pragma once
// The boss kinds' fields: the boss words of the Fighter record (kind
// variables from +0x222C and the state variables from +0x2340), and the two
// bosses' special-attribute blocks. Offsets one field per line, ascending
// within each namespace.
#include "base/ints.h"

namespace korv::game::boss_fighter {

constexpr u32 continuation = 0x2344;     // u32: entry a moving or disappearing state calls when it is over
constexpr u32 target_point = 0x234C;     // 3 x f32: x, y, z of the boss's move toward a point
constexpr u32 target_distance = 0x2358;  // f32: remaining distance, 0.0 once within the snap radius
}  // namespace korv::game::boss_fighter

namespace korv::game::vastrum_attributes {

constexpr u32 approach_factor = 0x28;  // f32: share of the remaining distance covered per frame
constexpr u32 snap_radius = 0x2C;      // f32
constexpr u32 home_point = 0x30;       // 2 x f32: x, y
}  // namespace korv::game::vastrum_attributes

namespace korv::game::skarrum_attributes {

constexpr u32 approach_factor = 0x10;  // f32
constexpr u32 snap_radius = 0x14;      // f32
}  // namespace korv::game::skarrum_attributes
