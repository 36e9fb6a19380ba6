#pragma once
// The race-track stage's own fields: the parameter block, the map objects'
// Ground records (car object, crossing object, runner) and the track cars;
// the track's and map object 32's records are in records.h.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The crossing map object (36).
namespace crossing_object {
constexpr u32 kMapId = 36;
constexpr u32 state = 0xC4;      // s8: 0 idle, 1 armed, 2 moving (the vehicle query reads it as a u8)
constexpr u8 kMoving = 2;
constexpr u32 direction = 0xC5;  // s8: +1 or -1
constexpr u32 arm_delay = 0xC8;
constexpr u32 xspeed_timer = 0xCC;
constexpr u32 ydrift_timer = 0xD0;
constexpr u32 height_offset = 0xD4;
constexpr u32 target_y = 0xDC;
constexpr u32 xspeed = 0xE4;
constexpr u32 ydrift = 0xE8;
constexpr u32 speed_spare = 0xEC;
}  // namespace crossing_object

// The centre-stop runner.
namespace runner {
constexpr u32 state = 0xC4;  // u8: 0 idle, 1 entering, 2 stopped, 3 leaving
constexpr u32 stop_timer = 0xC8;
constexpr u32 tilt_target = 0xCC;
constexpr u32 target_y = 0xD0;
constexpr u32 xspeed = 0xD8;
}  // namespace runner

// The stage parameter block fields these objects read.
namespace param {
constexpr u32 track_height = 0x00;
constexpr u32 drift_low = 0x04;        // f32, before scaling
constexpr u32 drift_high = 0x08;       // f32, before scaling
constexpr u32 holder_scale = 0x0C;     // f32
constexpr u32 launch_interval_a = 0x10;  // s32
constexpr u32 launch_interval_b = 0x14;  // s32
constexpr u32 car_count = 0x18;        // s32
constexpr u32 spacing_span = 0x1C;     // s32
constexpr u32 slot_spacing = 0x20;  // s32
constexpr u32 max_speed = 0x24;
constexpr u32 platform_accel = 0x28;
constexpr u32 ride_height = 0x2C;
constexpr u32 bob_amp_reverse = 0x30;
constexpr u32 bob_amp_rest = 0x34;
constexpr u32 bob_amp_forward = 0x38;
constexpr u32 bob_amp_ease = 0x3C;
constexpr u32 bob_phase_step = 0x40;
constexpr u32 contact_factor = 0x44;
constexpr u32 suspension_accel = 0x48;
constexpr u32 suspension_limit = 0x4C;
constexpr u32 tilt_ease_ground = 0x50;
constexpr u32 tilt_ease_air = 0x54;
constexpr u32 tilt_air_target = 0x58;
constexpr u32 timer_bound_a = 0x5C;
constexpr u32 timer_bound_b = 0x60;
constexpr u32 blast_margin = 0x68;
constexpr u32 scroll_speed = 0x6C;
constexpr u32 floor_offset_limit = 0x70;
constexpr u32 step_damping = 0x74;
constexpr u32 fall_gravity = 0x78;
constexpr u32 takeoff_speed = 0x7C;
constexpr u32 gravity = 0x80;
constexpr u32 launch_speed = 0x84;
constexpr u32 car_wait_base = 0x88;    // s32
constexpr u32 car_wait_range = 0x8C;   // s32, 0 none
constexpr u32 car_height_low = 0x90;   // also the near-ground height of the tilt limits
constexpr u32 car_height_high = 0x94;
constexpr u32 car_speed = 0x98;
constexpr u32 car_tilt_easing = 0x9C;
constexpr u32 car_tilt_per_load = 0xA0;
constexpr u32 car_tilt_speed_limit = 0xA4;
constexpr u32 car_sink_per_frame = 0xA8;
constexpr u32 car_rise_speed = 0xAC;
constexpr u32 car_load_frames = 0xB0;  // s32
constexpr u32 car_rise_timer = 0xB4;   // s32
constexpr u32 car_item_chance = 0xB8;  // s32
constexpr u32 car_up_divisor = 0xBC;
constexpr u32 car_up_step = 0xC0;
constexpr u32 car_down_divisor = 0xC4;
constexpr u32 car_down_step = 0xC8;
constexpr u32 runner_ride_height = 0xCC;
constexpr u32 runner_speed = 0xD0;
constexpr u32 runner_tilt_easing = 0xD4;
constexpr u32 runner_stop_time = 0xD8;
constexpr u32 runner_from_count = 0xDC;  // s32
constexpr u32 runner_sure_count = 0xE0;  // s32
constexpr u32 runner_rise_divisor = 0xE4;
constexpr u32 runner_rise_limit = 0xE8;
constexpr u32 runner_fall_divisor = 0xEC;
constexpr u32 runner_fall_limit = 0xF0;
constexpr u32 crossing_height_min = 0xF4;
constexpr u32 crossing_height_end = 0xF8;
constexpr u32 crossing_xspeed_min = 0xFC;
constexpr u32 crossing_xspeed_end = 0x100;
constexpr u32 crossing_ydrift_min = 0x104;
constexpr u32 crossing_ydrift_end = 0x108;
constexpr u32 crossing_redraw_min = 0x10C;  // s32
constexpr u32 crossing_redraw_end = 0x110;  // s32
constexpr u32 crossing_from_count = 0x11C;  // s32
constexpr u32 crossing_until_count = 0x120;  // s32
constexpr u32 crossing_rise_divisor = 0x124;
constexpr u32 crossing_rise_limit = 0x128;
constexpr u32 crossing_fall_divisor = 0x12C;
constexpr u32 crossing_fall_limit = 0x130;
constexpr u32 placed_translation = 0x134;  // 3 x f32
constexpr u32 placed_scale = 0x140;
}  // namespace param

// The car object, map object 33.
namespace car_object {
constexpr u32 kMapObject = 33;
constexpr u32 kModelsObject = 4;
constexpr u32 pool_joints = 0xC8;       // address of 30 holder joints
constexpr u32 pool_use = 0xCC;          // address of 30 use bytes
constexpr u32 car_launch_timer = 0xD0;  // s16
constexpr u32 cars = 0xD4;              // 4 x 64 bytes
constexpr u32 kCarSize = 64;
constexpr u32 kCars = 4;
constexpr u32 kPool = 30;
}  // namespace car_object

// A track car (TrackCar), one of the car object's four slots from its Ground
// +0xD4.
namespace track_car {
constexpr u32 state_bits = 6;  // the top six bits of the first byte
constexpr u8 kAirborne = 0x02; // bit 6 of the first byte
constexpr u32 pool_slot_bit = 7, pool_slot_bits = 5;
constexpr u32 base_x = 0x04;
constexpr u32 travel_x = 0x08;
constexpr u32 position = 0x0C;  // 3 x f32
constexpr u32 position_y = 0x10;
constexpr u32 position_z = 0x14;
constexpr u32 volume = 0x18;
constexpr u32 timer = 0x1C;     // s32
constexpr u32 suspension_speed = 0x20;
constexpr u32 suspension = 0x24;
constexpr u32 speed = 0x28;
constexpr u32 accel = 0x2C;
constexpr u32 bob_phase = 0x30;
constexpr u32 bob_amplitude = 0x34;
constexpr u32 vertical_speed = 0x38;
}  // namespace track_car

// The seated and second objects of the on-inits that register with the
// platform object.
namespace seated {
constexpr u32 state = 0xC4;  // u8
constexpr u32 count = 0xC8;  // s32
constexpr u32 lift = 0xD8;   // f32
}  // namespace seated

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
