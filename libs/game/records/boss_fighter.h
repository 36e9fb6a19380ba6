#pragma once
// The boss kinds' fields: the boss words of the Fighter record (kind
// variables from +0x222C and the state variables from +0x2340), and the two
// bosses' special-attribute blocks. Offsets one field per line, ascending
// within each namespace.
#include "base/ints.h"

namespace korv::game::boss_fighter {

constexpr u32 cpu_level = 0x1A98;        // s32: the computer player's level, divisor of the attack wait's base
constexpr u32 current_target = 0x222C;   // u32: GObj of the opponent nearest to the boss
constexpr u32 wait_divisor = 0x2238;     // f32: divisor of the attack wait
constexpr u32 attack_wait = 0x223C;      // f32: frames until the idle state chooses the next attack
constexpr u32 idle_anchor = 0x2240;      // 3 x f32: position at which the current idle spell began
constexpr u32 last_category = 0x224C;    // s32: category of the last automatic attack choice
constexpr u32 chosen_action = 0x2250;    // s32: action id of the last chosen attack
constexpr u32 choices_since_category2 = 0x2254;  // s32
constexpr u32 idle_state = 0x2258;       // s32: idle or hover state last entered
constexpr u32 state_counter = 0x2340;    // f32: countdown or frame counter of the current action
constexpr u32 continuation = 0x2344;     // u32: entry a moving or disappearing state calls when it is over
constexpr u32 pursuit_switch = 0x2344;   // f32: 0.0 while a pursuit state only follows its animation
constexpr u32 state_frames = 0x2348;     // s32: frames left in the current action state
constexpr u32 target_point = 0x234C;     // 3 x f32: x, y, z of the boss's move toward a point
constexpr u32 target_distance = 0x2358;  // f32: remaining distance, 0.0 once within the snap radius
constexpr u32 unused_235c = 0x235C;      // f32: cleared at load, read by no boss code
constexpr u32 catch_flag = 0x2360;       // s32: 1 while the boss's grab holds a caught fighter
constexpr u32 release_timer = 0x2364;    // f32: frames before a held fighter is let go
constexpr u32 kind_slots = 0x2368;       // 7 x u32: item GObjs and sound handles, in an order of each kind
}  // namespace korv::game::boss_fighter

namespace korv::game::vastrum_attributes {

constexpr u32 approach_factor = 0x28;  // f32: share of the remaining distance covered per frame
constexpr u32 snap_radius = 0x2C;      // f32
constexpr u32 home_point = 0x30;       // 2 x f32: x, y
}  // namespace korv::game::vastrum_attributes

namespace korv::game::skarrum_attributes {

constexpr u32 wait_base = 0x00;        // s32: base part of the attack wait, divided by the level
constexpr u32 wait_low = 0x04;         // s32: low end of the wait's random part
constexpr u32 wait_high = 0x08;        // s32: high end (exclusive) of the wait's random part
constexpr u32 repeat_limit = 0x0C;     // s32: automatic choices before category 2 is forced
constexpr u32 approach_factor = 0x10;  // f32
constexpr u32 snap_radius = 0x14;      // f32
constexpr u32 home_point = 0x18;       // 2 x f32: x, y
constexpr u32 entry_height = 0x20;     // f32: y of action 343
constexpr u32 hop_height = 0x24;       // f32: y of action 345 and of every hop
constexpr u32 hop_step = 0x28;         // f32: each hop's target lies this far left of its start
constexpr u32 sweep_start = 0x2C;      // 2 x f32: target of action 347
constexpr u32 slide_start = 0x34;      // 2 x f32: target of action 349
constexpr u32 slide_stop_x = 0x3C;     // f32: x beyond which the slide stops
constexpr u32 slide_push = 0x40;       // f32: push added to the animation's velocity in the slide
constexpr u32 rock_crush_down_speed = 0x44;   // f32: largest tracking speed of action 357
constexpr u32 rock_crush_down_window = 0x48;  // s32: last tracking frame of action 357
constexpr u32 rock_crush_down_start = 0x4C;   // 2 x f32: target of action 357
constexpr u32 pursuit_upper = 0x54;    // s32: exclusive upper bound of the rock crush countdown
constexpr u32 pursuit_lower = 0x58;    // s32: lower bound of the rock crush countdown
constexpr u32 pursuit_offset = 0x5C;   // 2 x f32: pursuit point relative to the nearest opponent
constexpr u32 follow_frames = 0x64;    // s32: frames of the walk's follow phase
constexpr u32 follow_speed = 0x68;     // f32: largest speed of the follow phase
constexpr u32 walk_start = 0x6C;       // 2 x f32: target of action 351
constexpr u32 drill_window_start = 0x74;  // s32
constexpr u32 drill_window_end = 0x78;    // s32
constexpr u32 drill_speed = 0x7C;         // f32
constexpr u32 drill_start = 0x80;         // 2 x f32: target of action 354
constexpr u32 poke_centre = 0x88;         // 2 x f32: centre of action 359's random target
constexpr u32 poke_half_width = 0x90;     // 2 x f32
constexpr u32 finger_beam_start = 0x98;   // 2 x f32: target of action 361
constexpr u32 finger_offsets = 0xA0;      // 4 x (2 x f32): bomb point of each finger from its joint
constexpr u32 chase_offset = 0xC0;        // 2 x f32: chase point relative to the nearest opponent
constexpr u32 finger_beam_frames = 0xC8;  // f32: length of state 362
constexpr u32 finger_beam_rate = 0xCC;    // f32: rate of state 362's first pass
constexpr u32 hold_time = 0xD8;           // f32: frames finger gun 1 holds a caught fighter
constexpr u32 tag_points = 0x104;         // 4 x (2 x f32): tag-team positions of actions 377 to 380
}  // namespace korv::game::skarrum_attributes
