#pragma once
// CollData, the stage-collision state every fighter (+0x6F0) and item (+0x378)
// carries: position history, the environment collision box (ECB) in five
// copies, its source, the four surface contacts and the step's flags.
#include "base/ints.h"

namespace korv::game::coll_data {

// An ECB: four points (x, y singles) measured from the position.
namespace ecb_point {
constexpr u32 top = 0x00;
constexpr u32 bottom = 0x08;
constexpr u32 right = 0x10;
constexpr u32 left = 0x18;
constexpr u32 x = 0;
constexpr u32 y = 4;
constexpr u32 kSize = 0x20;
}  // namespace ecb_point

// A surface contact: the line touched (-1 none), its surface flags and normal.
namespace contact {
constexpr u32 line_id = 0x00;
constexpr u32 flags = 0x04;
constexpr u32 normal = 0x08;  // Vec3
constexpr u32 kSize = 0x14;
}  // namespace contact

constexpr u32 owner = 0x000;
constexpr u32 position = 0x004;             // Vec3
constexpr u32 substep_origin = 0x010;       // Vec3
constexpr u32 last_position = 0x01C;        // Vec3
constexpr u32 step_start_position = 0x028;  // Vec3
constexpr u32 state_bits = 0x034;           // u8, the bits below
constexpr u32 init_bits = 0x035;            // u8, initialised = 0x80
constexpr u32 facing = 0x036;               // s16
constexpr u32 update_stamp = 0x038;
constexpr u32 floor_skip_line = 0x03C;
constexpr u32 ledge_line_right = 0x040;
constexpr u32 ledge_line_left = 0x044;
constexpr u32 query_joint_a = 0x048;  // joint whose lines the queries skip
constexpr u32 query_joint_b = 0x04C;  // the only joint the queries consider
constexpr u32 joint_notify_value = 0x050;
constexpr u32 ledge_snap = 0x054;  // Vec3: widening, centre offset, height
constexpr u32 owner_input = 0x060;
constexpr u32 ecb_saved = 0x064;
constexpr u32 ecb_target = 0x084;
constexpr u32 ecb = 0x0A4;
constexpr u32 ecb_before_interp = 0x0C4;
constexpr u32 ecb_last = 0x0E4;
constexpr u32 ecb_source = 0x104;     // 0 none, 1 skeleton joints, 2 fixed sizes
constexpr u32 source_params = 0x108;  // 40 bytes
constexpr u32 source_params_end = 0x130;
constexpr u32 ecb_angle = 0x118;  // fixed source
constexpr u32 ecb_flags = 0x130;
constexpr u32 env_flags = 0x134;
constexpr u32 env_flags_last = 0x138;
constexpr u32 extra_word = 0x13C;
constexpr u32 contact_point = 0x140;  // Vec3
constexpr u32 floor = 0x14C;
constexpr u32 left_wall = 0x160;
constexpr u32 right_wall = 0x174;
constexpr u32 ceiling = 0x188;
constexpr u32 kSize = 0x19C;

// state_bits, as bit-field offsets from the byte's most significant bit.
constexpr u32 ecb_unset_bit = 0;
constexpr u32 owner_class_bit = 1;  // four bits wide
constexpr u32 stop_substeps_bit = 5;
constexpr u32 saved_ecb_pending_bit = 6;
constexpr u32 owner_marker_bit = 7;
constexpr u32 initialised_bit = 0;  // of init_bits

constexpr u32 ecb_source_joints = 1;
constexpr u32 ecb_source_fixed = 2;

// ecb_flags
constexpr u32 ecb_bottom_locked = 0x10;
constexpr u32 ecb_reset = 0x20;

// env_flags
constexpr u32 env_ceiling = 0x00006000;
constexpr u32 env_second_floor = 0x00100000;
constexpr u32 env_second_ceiling = 0x00200000;
constexpr u32 env_second_stage_floor = 0x00800000;

}  // namespace korv::game::coll_data
