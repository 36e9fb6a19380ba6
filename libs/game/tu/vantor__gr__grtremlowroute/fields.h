#pragma once
// The records of the tremlow route that its map objects share: the stage
// parameter block, the route controller's and the car traffic's fields of
// their Ground records, and the 44-byte car record.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

// The stage parameter block behind yakumono_param.
namespace param {
constexpr u32 enemy_chance = 0x00;
constexpr u32 car_scale = 0x04;
constexpr u32 road_speed = 0x20;
constexpr u32 course_speed = 0x3C;
constexpr u32 car_limit = 0x40;
constexpr u32 spawn_delay_a = 0x44, spawn_delay_b = 0x48;
constexpr u32 first_delay = 0x4C;  // also the frames of the hazard warning
}  // namespace param

// The route controller's Ground fields.
namespace controller {
constexpr u32 map4_gobj = 0xC4;
constexpr u32 section = 0xC8;  // s16, 0 to 3
constexpr u32 anchor4 = 0xCC;
constexpr u32 followers = 0xD8;  // four {x, y, z offset; joint}
constexpr u32 kFollowerSize = 16, kFollowerJoint = 12;
constexpr u32 kFollowers = 4, kMovedFollowers = 3;
constexpr u32 kLastSection = 3;
}  // namespace controller

// The car traffic's Ground fields.
namespace traffic {
constexpr u32 flags = 0xC4;
constexpr u8 kWarningShown = 0x80, kPassSoundDone = 0x40;
constexpr u32 cars = 0xC8;
constexpr u32 course_spline = 0xCC, road_edge_0 = 0xD0, road_edge_1 = 0xD4;
constexpr u32 course_start = 0xD8, course_end = 0xE4, road_start = 0xF0, road_end = 0xFC;
constexpr u32 car_count = 0x108;    // s16
constexpr u32 spawn_timer = 0x10A;  // s16
}  // namespace traffic

// A car record of the traffic's buffer: records 0 to 29 carry the visible
// cars, record 30 the warning car.
namespace car {
constexpr u32 flags = 0x00;
constexpr u8 kActive = 0x80, kWarningCar = 0x40, kState = 0x3C, kNearPassDone = 0x02;
constexpr u32 road_pos = 0x04, road_speed = 0x08, lane = 0x0C, lane_target = 0x10;
constexpr u32 course_pos = 0x14, course_speed = 0x18, roll = 0x1C, roll_target = 0x20;
constexpr u32 blend_start = 0x24, hazard_item = 0x28;
constexpr u32 kSize = 44;
constexpr u32 kRecords = 31, kVisible = 30, kWarning = 30;
constexpr u32 kBufferSize = kSize * kRecords;
}  // namespace car

// The car's place on the route (car::kState).
namespace route {
constexpr u32 road = 0, course = 1, to_course = 2, to_road = 3;
}  // namespace route

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute
