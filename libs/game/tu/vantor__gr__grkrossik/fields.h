#pragma once
// The krossik stage's own parts of its map objects' Ground records, the
// collapsing-floor record, the course-segment table and the stage parameter
// block.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

// The course segment objects (1 to 6).
namespace segment {
constexpr u32 flags = 0xC4;  // u8
constexpr u8 kNearest = 0x80, kPointsPending = 0x40;
constexpr u32 point_joints = 0xC8;  // four joints
constexpr u32 extra_joints = 0xD8;  // eight joints
constexpr u32 block_items = 0xF8;
constexpr u32 floor_a = 0x100, floor_b = 0x10E;  // object 2
constexpr u32 floor = 0x108;                     // object 4
}  // namespace segment

// CollapseFloor, 14 bytes of s16.
namespace collapse_floor {
constexpr u32 state = 0, timer = 2, anim_joint = 4, anim_joint2 = 6, coll_joint = 8;
constexpr u32 coll_off_frame = 10, coll_on_frame = 12;
}  // namespace collapse_floor

// The scroll objects (9 and 10).
namespace scroll {
constexpr u32 segment_ids = 0xC4;  // s16[2]: upper, lower; -1 none
constexpr u32 speed_ctl = 0xC8;
constexpr u32 ramp_phase = 0xC8, hold_timer = 0xCA, ramp_left = 0xCC, override_frames = 0xCE;
constexpr u32 target_index = 0xD0, speed = 0xD4;
// Object 9.
constexpr u32 scroll_held = 0xD8;
constexpr u32 cleared_da = 0xDA;
constexpr u32 speed_cooldowns = 0xDC;    // s16[12]
constexpr u32 segment_cooldowns = 0xF4;  // s16[10]
// Object 10.
constexpr u32 course_flags = 0xD8;  // u8
constexpr u8 kHeld = 0x80, kClimbBoost = 0x40, kFinalApproach = 0x20, kGoalReached = 0x10, kTouchRequest = 0x08;
constexpr u32 climb_boost_timer = 0xDA;
constexpr u32 cleared_dc = 0xDC;
constexpr u32 speed_step = 0xDE;
constexpr u32 sequence_next = 0xE0;
constexpr u32 climb_speed = 0xE4;
}  // namespace scroll

// ScrollSpeedCtl, from its own start.
namespace speed_ctl {
constexpr u32 ramp_phase = 0, hold_timer = 2, ramp_left = 4, override_frames = 6, target_index = 8, speed = 12;
}  // namespace speed_ctl

// The background layer (object 8).
namespace background {
constexpr u32 scroll_speed = 0xC4;
}  // namespace background

// krossik_field entries.
namespace field {
constexpr u32 segment_id = 0, segment_top = 4, segment_bottom = 8;
constexpr u32 kSize = 12, kEntries = 6;
}  // namespace field

// KrossikParams.
namespace param {
constexpr u32 segment_cooldown = 0x00, speed_cooldown = 0x02, target_speeds = 0x04, ramp_frames = 0x34;
constexpr u32 hold_bound_a = 0x36, hold_bound_b = 0x38, override_length = 0x3A, override_factor = 0x3C;
constexpr u32 segment_gap = 0x40;
constexpr u32 climb_height = 0x98, boost_max = 0x9C, boost_step = 0xA0, boost_frames = 0xA4, goal_step = 0xA6;
constexpr u32 stop_height = 0xA8, segment_sequence = 0xAC, speed_script_targets = 0xB0, speed_script_holds = 0xB4;
constexpr u32 enemy_chance = 0xB8, enemy_params = 0xBC;
}  // namespace param

constexpr u32 kFixedCourseStage = 76;
constexpr u16 kNoSegment = 0xFFFF;

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
