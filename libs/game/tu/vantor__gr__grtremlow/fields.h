#pragma once
// The race-track stage's own fields: the parameter block, the platform
// object's and car object's Ground records, the four track cars and the
// segment chain of the track object.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The stage's parameter block (the address kept in yakumono_param).
namespace param {
constexpr u32 height_base = 0x00;      // f32
constexpr u32 drift_low = 0x04;        // f32, before scaling
constexpr u32 drift_high = 0x08;       // f32, before scaling
constexpr u32 holder_scale = 0x0C;     // f32
constexpr u32 launch_interval_a = 0x10;  // s32
constexpr u32 launch_interval_b = 0x14;  // s32
constexpr u32 car_count = 0x18;        // s32
constexpr u32 spacing_span = 0x1C;     // s32
constexpr u32 max_speed = 0x24;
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
constexpr u32 entry_margin = 0x68;
constexpr u32 gravity = 0x80;
constexpr u32 launch_speed = 0x84;
constexpr u32 seat_height = 0xCC;
constexpr u32 seat_count = 0xD8;
constexpr u32 placed_translation = 0x134;  // 3 x f32
constexpr u32 placed_scale = 0x140;
}  // namespace param

// The platform object, map object 32.
namespace platforms {
constexpr u32 kMapObject = 32;
constexpr u32 state = 0xC4;        // u8
constexpr u32 marker = 0xC5;       // u8
constexpr u32 requests = 0xC8;     // 3 x u32
constexpr u32 joints = 0xD4;       // 3 x u32
constexpr u32 last_value = 0xE0;   // u32
constexpr u32 records = 0xE4;      // 3 x 84 bytes
constexpr u32 kRecordSize = 84;
constexpr u32 kCount = 3;
// Fields of a platform record.
constexpr u32 index = 0x00;        // u8
constexpr u32 record_state = 0x01; // u8
constexpr u32 record_marker = 0x02;  // u8
constexpr u32 load_beyond = 0x24;  // f32, contacts at a greater x than the joint
constexpr u32 load_other = 0x28;   // f32
constexpr u32 contacts = 0x2C;     // u32
constexpr u32 item = 0x50;         // u32 GObj
}  // namespace platforms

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

// A track car (TrackCar), from the car object's Ground +0xD4.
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

// The track object's segment chain.
namespace track_chain {
constexpr u32 segments = 0xC4;  // bit fields of the word, from its top bit
constexpr u32 restricted_bit = 0;
constexpr u32 previous_bit = 3, current_bit = 10, next_bit = 17, kIndexBits = 7;
constexpr u32 special_bit = 24, kSpecialBits = 4;
constexpr u32 offset_x = 0xC8, offset_y = 0xCC, offset_z = 0xD0;
constexpr u32 drift = 0xF0;  // s16
constexpr u32 kEntrySize = 20;
constexpr u32 entry_joint = 0x00;  // s16
constexpr u32 entry_step = 0x08;   // 3 x f32
}  // namespace track_chain

// The seated and second objects of the on-inits that register with the
// platform object.
namespace seated {
constexpr u32 state = 0xC4;  // u8
constexpr u32 count = 0xC8;  // s32
constexpr u32 lift = 0xD8;   // f32
}  // namespace seated

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
