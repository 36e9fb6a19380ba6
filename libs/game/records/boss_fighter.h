#pragma once
// The boss kinds' fields: the boss words of the Fighter record (kind
// variables from +0x222C and the state variables from +0x2340), and the two
// bosses' special-attribute blocks. Offsets one field per line, ascending
// within each namespace.
#include "base/ints.h"

namespace korv::game::boss_fighter {

constexpr u32 cpu_level = 0x1A98;        // s32: the computer player's level, divisor of the attack wait's base
constexpr u32 nearest_opponent = 0x222C;  // u32: GObj of the opponent nearest to the boss at its creation
constexpr u32 wait_divisor = 0x2238;     // f32: divisor of the attack wait
constexpr u32 attack_wait = 0x223C;      // f32: frames left before the next attack choice
constexpr u32 idle_anchor = 0x2240;      // 3 x f32: position at which the current idle spell began
constexpr u32 last_category = 0x224C;    // s32: category of the last automatic attack choice
constexpr u32 chosen_action = 0x2250;    // s32: action id of the last chosen attack
constexpr u32 choices_since_category_2 = 0x2254;  // s32
constexpr u32 rest_state = 0x2258;       // s32: idle or hover state last entered
constexpr u32 action_counter = 0x2340;   // f32 or s32: the current action's counter or stage
constexpr u32 continuation = 0x2344;     // u32: entry a moving or disappearing state calls when it is over
constexpr u32 pursuit_switch = 0x2344;   // f32: nonzero while a pursuit steers the boss
constexpr u32 countdown = 0x2348;        // s32: frame or call countdown of the current action
constexpr u32 target_point = 0x234C;     // 3 x f32: x, y, z of the boss's move toward a point
constexpr u32 target_distance = 0x2358;  // f32: remaining distance, 0.0 once within the snap radius
constexpr u32 x235C = 0x235C;            // f32: cleared at set-up, read by nothing
constexpr u32 holds_capture = 0x2360;    // s32: nonzero while the boss holds a captured fighter
constexpr u32 vastrum_sounds = 0x2368;   // 3 x u32: Vastrum's sound handles, 0xFFFFFFFF none
constexpr u32 vastrum_items = 0x2374;    // 4 x u32: Vastrum's item GObjs, 0 empty
constexpr u32 vastrum_defeat_events = 0x23B4;  // s32: Vastrum's defeat script events
constexpr u32 vastrum_defeat_late_events = 0x23B8;  // s32: of them, those past the first sound's count
}  // namespace korv::game::boss_fighter

namespace korv::game::vastrum_attributes {

constexpr u32 wait_base = 0x18;        // s32: base of the attack wait, divided by the level
constexpr u32 wait_low = 0x1C;         // s32: low end of the wait's random part
constexpr u32 wait_high = 0x20;        // s32: high end (exclusive) of the wait's random part
constexpr u32 repeat_limit = 0x24;     // s32: automatic choices after which category 2 is forced
constexpr u32 approach_factor = 0x28;  // f32: share of the remaining distance covered per frame
constexpr u32 snap_radius = 0x2C;      // f32
constexpr u32 home_point = 0x30;       // 2 x f32: x, y
constexpr u32 sweep_height = 0x38;     // f32: y of the sweep's start and of every step's target
constexpr u32 sweep_step = 0x3C;       // f32: length of one sweep step, leftward
constexpr u32 walk_start = 0x40;       // 2 x f32
constexpr u32 walk_speed = 0x48;       // f32
constexpr u32 walk_reach = 0x4C;       // f32
constexpr u32 strike_height = 0x50;    // f32: y taken when the walk's strike starts
constexpr u32 slap_start_y = 0x54;     // f32
constexpr u32 drill_max_speed = 0x80;  // f32
constexpr u32 drill_window = 0x84;     // s32: tracking while the counter is at most this
constexpr u32 drill_start = 0x88;      // 2 x f32
constexpr u32 poke_count_upper = 0x90;  // s32, exclusive
constexpr u32 poke_count_lower = 0x94;  // s32
constexpr u32 poke_offset_x = 0x98;    // f32
constexpr u32 poke_offset_y = 0x9C;    // f32
constexpr u32 rock_crush_wait = 0xA0;  // s32: calls of the wait's animation callback
constexpr u32 rock_crush_max_speed = 0xA4;  // f32
constexpr u32 rock_crush_start = 0xA8;  // 2 x f32
constexpr u32 paper_crush_window_start = 0xB0;  // s32, exclusive
constexpr u32 paper_crush_window_end = 0xB4;    // s32, exclusive
constexpr u32 paper_crush_max_speed = 0xB8;     // f32
constexpr u32 paper_crush_start = 0xBC;  // 2 x f32
constexpr u32 beam_centre = 0xC4;      // 2 x f32: centre of the finger beam's random start point
constexpr u32 beam_half_width = 0xCC;  // 2 x f32
constexpr u32 tag_targets = 0x124;     // 4 x (2 x f32): answers to the partner's 377 .. 380
constexpr u32 defeat_first_events = 0x144;   // s32
constexpr u32 defeat_second_events = 0x148;  // s32
constexpr u32 defeat_velocity_y = 0x14C;     // f32
constexpr u32 defeat_gravity_y = 0x150;      // f32
constexpr u32 defeat_velocity_z = 0x154;     // f32
constexpr u32 defeat_gravity_z = 0x158;      // f32
constexpr u32 defeat_frames = 0x15C;         // f32
constexpr u32 kSize = 380;
}  // namespace korv::game::vastrum_attributes

namespace korv::game::skarrum_attributes {

constexpr u32 approach_factor = 0x10;  // f32
constexpr u32 snap_radius = 0x14;      // f32
}  // namespace korv::game::skarrum_attributes
