#pragma once
// The race-track stage parameter block (its address in yakumono_param),
// by offset.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlow::param {

constexpr u32 track_height = 0x00;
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
constexpr u32 runner_from_count = 0xDC;  // s32
constexpr u32 runner_sure_count = 0xE0;  // s32
constexpr u32 crossing_from_count = 0x11C;  // s32
constexpr u32 crossing_until_count = 0x120;  // s32

}  // namespace korv::game::tu::u_vantor_gr_grtremlow::param
