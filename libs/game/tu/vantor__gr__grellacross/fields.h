#pragma once
// The race-track stage's own parts of the map objects' Ground records, the
// race car record and the stage parameter block.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

// The main map object (30).
namespace main_object {
constexpr u32 timeline_index = 0xC4;  // s16
constexpr u32 timeline_wait = 0xC6;   // s16
constexpr u32 spin_gobj = 0xC8;
constexpr u32 car_gobj = 0xCC;
constexpr u32 platform_flags = 0xD0;  // 0x80 platform on, 0x40 second quake sound set, 0x30 end-piece shape
constexpr u32 unused_d2 = 0xD2;       // u16, cleared at init
constexpr u32 end_b_parameter = 0xD4;
constexpr u32 end_a_parameter = 0xD8;
constexpr u32 edge_b_joint = 0xDC;  // joint 5, its payload the track of edge B
constexpr u32 edge_a_joint = 0xE0;  // joint 9, edge A
constexpr u32 end_a = 0xE4;         // x, y, z
constexpr u32 end_b = 0xF0;
constexpr u32 surface_joints = 0xFC;  // joints 12 to 16
constexpr u32 light = 0x110;
constexpr u32 kept_bounds = 0x114;  // camera top, bottom, left, right, then blast zones the same
constexpr u8 kPlatformOn = 0x80;
constexpr u8 kSecondSoundSet = 0x40;
constexpr u8 kEndShape = 0x30;
constexpr u32 kSurfaceJoints = 5;
}  // namespace main_object

// The spin map object (29).
namespace spin_object {
constexpr u32 lights_overridden = 0xC4;  // bit 0x80
constexpr u32 joint = 0xC8;
constexpr u32 target = 0xCC;
constexpr u32 factor = 0xD0;
constexpr u32 saved_colours = 0xD4;  // four colours
constexpr u32 override_colour = 0x6C;
}  // namespace spin_object

// The car map object (2): the pass-by cooldown all cars share.
namespace car_object {
constexpr u32 cooldown = 0xC4;  // s16
}  // namespace car_object

// TrackCar, 44 bytes: the thirty race cars.
namespace track_car {
constexpr u32 progress = 0x00;
constexpr u32 parameter = 0x04;
constexpr u32 speed = 0x08;
constexpr u32 lane = 0x0C;
constexpr u32 damage = 0x10;
constexpr u32 position = 0x14;  // x, y, z
constexpr u32 traffic = 0x20;   // u16, the bits below
constexpr u32 state = 0x22;     // u8: 0x80 wrecked, 0x40 inside the quake box
constexpr u32 hazard_item = 0x24;
constexpr u32 effect = 0x28;
constexpr u32 kSize = 44;
constexpr u32 kCars = 30;
constexpr u16 kBlocked = 0x01, kSteerDown = 0x02, kSteerUp = 0x04, kNear = 0x08, kLeader = 0x10, kTrailer = 0x20;
constexpr u8 kWrecked = 0x80, kInQuakeBox = 0x40;
}  // namespace track_car

// The stage parameter block.
namespace stage_param {
constexpr u32 main_material = 0x00;
constexpr u32 spin_material = 0x04;
constexpr u32 end_line_value = 0x08;
constexpr u32 middle_line_value = 0x0C;
constexpr u32 smoke_limit = 0x2C;
constexpr u32 wreck_limit = 0x30;
constexpr u32 top_speed = 0x34;
constexpr u32 leader_top_speed = 0x38;
constexpr u32 trailer_top_speed = 0x3C;
constexpr u32 acceleration = 0x40;
constexpr u32 steering = 0x44;
constexpr u32 recentring = 0x48;
constexpr u32 braking = 0x4C;
}  // namespace stage_param

}  // namespace korv::game::tu::u_vantor_gr_grellacross
