#pragma once
// Fighter, the user data of a fighter's scheduler object: the fields that
// the effect code reads.
#include "base/ints.h"

namespace korv::game::fighter {

constexpr u32 action_state = 0x10;
constexpr u32 facing = 0x2C;  // f32, only its sign is used
constexpr u32 parts = 0x5E8;  // the table of the model's part joints
constexpr u32 effect_queue = 0x60C;  // head of the deferred-effect queue
constexpr u32 floor_normal_x = 0x844;  // f32
constexpr u32 floor_normal_y = 0x848;  // f32
constexpr u32 flags_2208 = 0x2208;
constexpr u32 ground_flag_220c = 0x220C;
constexpr u32 slope_angle = 0x2344;  // f32 radians
constexpr u32 ground_flag_234c = 0x234C;
constexpr u32 ground_flag_2350 = 0x2350;

}  // namespace korv::game::fighter
