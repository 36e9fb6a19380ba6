#pragma once
// The race-track stage's own parts of the map objects' Ground records and
// the stage parameter block.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// Map object 32's words that the other map objects read and raise.
namespace car_links {
constexpr u32 request_word_0 = 0xC8;
constexpr u32 request_word_1 = 0xCC;
constexpr u32 request_word_2 = 0xD0;
constexpr u32 handover_joint = 0xE0;
constexpr u32 slots = 0xE4;  // three slots of kSlotSize
constexpr u32 slot_state = 0x01;
constexpr u32 slot_timer = 0x04;
constexpr u32 kSlotSize = 0x54;
constexpr u32 kSlots = 3;
}  // namespace car_links

// The crossing map object (36).
namespace crossing_object {
constexpr u32 state = 0xC4;      // s8: 0 idle, 1 armed, 2 moving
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

// The track map object, as its per-frame update reads it.
namespace track_update {
constexpr u32 segment_bits = 0xC4;  // word; flags in its first byte, gate phase in the high nibble of +0xC7
constexpr u32 gate_byte = 0xC7;
constexpr u32 pos = 0xC8;
constexpr u32 prev_pos = 0xD4;
constexpr u32 takeoff_delta = 0xE0;
constexpr u32 fall_speed = 0xEC;
constexpr u32 tilt = 0xF8;
constexpr u8 kAirborne = 0x40;
constexpr u8 kSlopeFollow = 0x20;
constexpr u32 kEntrySize = 20;
constexpr u32 entry_end_joint = 0x04;  // s16
constexpr u32 entry_span_x = 0x08;
constexpr u32 entry_span_z = 0x10;
constexpr u32 kTrackEntriesFromBase = 0x5A0;
}  // namespace track_update

// The platform map object (33): four slots of 64 bytes.
namespace platform_slots {
constexpr u32 first = 0xD4;
constexpr u32 kSize = 0x40;
constexpr u32 kCount = 4;
constexpr u32 anchor_x = 0x04;
constexpr u32 offset_x = 0x08;
constexpr u32 pos_x = 0x0C;
constexpr u32 pos_y = 0x10;
constexpr u32 volume = 0x18;
constexpr u32 timer = 0x1C;
constexpr u32 speed_x = 0x28;
constexpr u32 accel_x = 0x2C;
}  // namespace platform_slots

// The stage parameter block fields these objects read.
namespace param {
constexpr u32 track_height = 0x00;
constexpr u32 slot_spacing = 0x20;  // s32
constexpr u32 platform_accel = 0x28;
constexpr u32 blast_margin = 0x68;
constexpr u32 scroll_speed = 0x6C;
constexpr u32 floor_offset_limit = 0x70;
constexpr u32 step_damping = 0x74;
constexpr u32 fall_gravity = 0x78;
constexpr u32 takeoff_speed = 0x7C;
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
}  // namespace param

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
