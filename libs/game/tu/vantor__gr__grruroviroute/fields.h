#pragma once
// The records of the rurovi route that several of its functions share: the
// stage parameter block, the follower object's and the route controller's
// fields of their Ground records.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

namespace param {
constexpr u32 enemy_chance = 0x00;
constexpr u32 enemy_params = 0x04;
}  // namespace param

// The follower object's Ground fields.
namespace follower {
constexpr u32 entries = 0xC4;  // four {x, y, z offset; joint}
constexpr u32 kEntrySize = 16, kJoint = 12, kEntries = 4;
}  // namespace follower

// The route controller's Ground fields.
namespace controller {
constexpr u32 flags = 0xC4;
constexpr u8 kCollRefresh = 0x80;
constexpr u32 route_state = 0xC6;  // s16
constexpr u32 area_id = 0xC8;      // s16, -1 for none
constexpr u32 section = 0xCA;      // s16, 0 to 2
constexpr u32 cam_ease = 0xCC;     // s16
constexpr u32 joint4_home = 0xD0;
}  // namespace controller

// controller::route_state.
namespace route {
constexpr i32 roaming = 0, encounter = 2, encounter_over = 3;
}  // namespace route

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
