#pragma once
// The boss kinds' fields: the boss words of the Fighter record (kind
// variables from +0x222C and the state variables from +0x2340), and the two
// bosses' special-attribute blocks. Offsets one field per line, ascending
// within each namespace.
#include "base/ints.h"

namespace korv::game::boss_fighter {

constexpr u32 easing_active = 0x2200;    // s32: Vastrum's back crush scale easing runs (action-script variable 0)
constexpr u32 release_pending = 0x2200;  // s32: Vastrum's cancel state has yet to let go (action-script variable 0)
constexpr u32 homing = 0x2208;           // s32: Vastrum's finger-gun homing switch (action-script variable 2)
constexpr u32 grab_flags = 0x221E;       // u8: bit 0x02, the boss's grab is armed
constexpr u32 nearest_opponent_at_start = 0x222C;  // u32: opponent nearest the boss when it was created
constexpr u32 attack_wait_divisor = 0x2238;     // f32
constexpr u32 attack_wait = 0x223C;             // f32: frames left before the next attack choice
constexpr u32 idle_anchor = 0x2240;             // 3 x f32: position at which the idle period began
constexpr u32 last_category = 0x224C;           // s32: category of the last automatic attack choice
constexpr u32 next_action = 0x2250;             // s32: action the decision code has chosen
constexpr u32 choices_since_category2 = 0x2254;  // s32
constexpr u32 state_word = 0x2258;              // s32: idle or hover state last entered
constexpr u32 state_var0 = 0x2340;              // 4 bytes: first per-state variable (counter, countdown, camera phase)
constexpr u32 continuation = 0x2344;     // u32: entry a moving or disappearing state calls when it is over
constexpr u32 pursuit_switch = 0x2344;   // f32: nonzero while a pursuit steers the boss
constexpr u32 state_var2 = 0x2348;              // s32: per-state frame countdown
constexpr u32 target_point = 0x234C;     // 3 x f32: x, y, z of the boss's move toward a point
constexpr u32 target_distance = 0x2358;  // f32: remaining distance, 0.0 once within the snap radius
constexpr u32 zeroed_at_set_up = 0x235C;        // f32: 0.0 after the kind set-up
constexpr u32 holding = 0x2360;                 // s32: 1 while the boss's grab holds a fighter
constexpr u32 release_timer = 0x2364;           // f32: frames before a held fighter is let go
constexpr u32 items_and_sounds = 0x2368;        // 7 x u32: item GObjs and sound handles (order by kind)
constexpr u32 vastrum_sounds = 0x2368;   // 3 x u32: Vastrum's sound handles, 0xFFFFFFFF none
constexpr u32 skarrum_items = 0x2368;           // 4 x u32: Skarrum's item GObjs, 0 empty
constexpr u32 vastrum_items = 0x2374;    // 4 x u32: Vastrum's item GObjs, 0 empty
constexpr u32 skarrum_sounds = 0x2378;          // 3 x u32: Skarrum's sound handles
constexpr u32 skarrum_scale_step = 0x2384;      // 3 x f32: Skarrum's 373: scale step of the root joint
constexpr u32 state_var_0x2390 = 0x2390;        // per-state: Skarrum 373 entry scale, Vastrum 364 aiming countdown
constexpr u32 state_var_0x2394 = 0x2394;        // per-state: Vastrum 365 firing cycles left
constexpr u32 state_var_0x2398 = 0x2398;        // per-state: Vastrum 371 easing step of the root scale
constexpr u32 state_var_0x239C = 0x239C;        // per-state: Skarrum 373 scale steps left
constexpr u32 skarrum_defeat_events = 0x23A0;   // s32: Skarrum defeat: script events
constexpr u32 skarrum_defeat_second_events = 0x23A4;  // s32: Skarrum defeat: second-tier events
constexpr u32 vastrum_saved_scale = 0x23A4;     // 3 x f32: Vastrum 371: root-joint scale at entry
constexpr u32 vastrum_easing_countdown = 0x23B0;  // s32: Vastrum 371
constexpr u32 vastrum_defeat_events = 0x23B4;   // s32: Vastrum defeat: script events
constexpr u32 vastrum_defeat_second_events = 0x23B8;  // s32: Vastrum defeat: second-tier events
}  // namespace korv::game::boss_fighter

namespace korv::game::vastrum_attributes {

constexpr u32 stamina = 0x00;               // 6 x s32: for index 0 to 4, then any other index
constexpr u32 attack_wait_base = 0x18;      // s32
constexpr u32 attack_wait_low = 0x1C;       // s32
constexpr u32 attack_wait_high = 0x20;      // s32: exclusive
constexpr u32 repeat_limit = 0x24;          // s32
constexpr u32 approach_factor = 0x28;  // f32: share of the remaining distance covered per frame
constexpr u32 snap_radius = 0x2C;      // f32
constexpr u32 home_point = 0x30;       // 2 x f32: x, y
constexpr u32 sweep_height = 0x38;          // f32
constexpr u32 sweep_step = 0x3C;            // f32
constexpr u32 walk_start = 0x40;            // 2 x f32
constexpr u32 walk_speed = 0x48;            // f32
constexpr u32 walk_reach = 0x4C;            // f32
constexpr u32 walk_strike_height = 0x50;    // f32
constexpr u32 action349_start_y = 0x54;     // f32
constexpr u32 tracking_limit = 0x58;        // f32: largest x-velocity change per frame while following
constexpr u32 reappear_height = 0x5C;       // f32
constexpr u32 back_airplane3_position = 0x60;  // 2 x f32
constexpr u32 back_punch_height = 0x68;     // f32
constexpr u32 back_punch_tracking = 0x6C;   // s32
constexpr u32 back_crush_height = 0x70;     // s32
constexpr u32 back_crush_tracking = 0x74;   // s32
constexpr u32 back_crush_scale = 0x78;      // f32
constexpr u32 back_crush_easing = 0x7C;     // s32
constexpr u32 drill_speed = 0x80;           // f32
constexpr u32 drill_window = 0x84;          // f32
constexpr u32 drill_start = 0x88;           // 2 x f32
constexpr u32 poke_countdown_high = 0x90;   // s32: exclusive
constexpr u32 poke_countdown_low = 0x94;    // s32
constexpr u32 poke_offset = 0x98;           // 2 x f32
constexpr u32 rock_crush_wait = 0xA0;       // s32
constexpr u32 rock_crush_speed = 0xA4;      // f32
constexpr u32 rock_crush_start = 0xA8;      // 2 x f32
constexpr u32 paper_crush_window = 0xB0;    // 2 x f32: low, high
constexpr u32 paper_crush_speed = 0xB8;     // f32
constexpr u32 paper_crush_start = 0xBC;     // 2 x f32
constexpr u32 finger_beam_centre = 0xC4;    // 2 x f32
constexpr u32 finger_beam_half_width = 0xCC;  // 2 x f32
constexpr u32 bullet_speed = 0xD4;          // 2 x f32: x (times facing), y
constexpr u32 finger_gun_aim_offset = 0xDC;  // 2 x f32
constexpr u32 aim_time_min = 0xE4;          // f32
constexpr u32 aim_time_max = 0xE8;          // f32
constexpr u32 finger_gun_threshold = 0xEC;  // s32: damage percent
constexpr u32 finger_gun_cycles = 0xF0;     // s32
constexpr u32 finger_gun_rate = 0xF4;       // f32
constexpr u32 muzzle_offsets = 0xF8;        // 4 x f32: x, y of the first and second finger
constexpr u32 hover_offset = 0x108;         // 2 x f32
constexpr u32 hover_length = 0x110;         // f32
constexpr u32 hover_rate = 0x114;           // f32
constexpr u32 squeeze_point = 0x118;        // 2 x f32
constexpr u32 cancel_delay = 0x120;         // f32
constexpr u32 partner_targets = 0x124;      // 8 x f32: x, y for partner actions 377 to 380
constexpr u32 defeat_first_events = 0x144;  // s32
constexpr u32 defeat_second_events = 0x148;  // s32
constexpr u32 defeat_velocity_y = 0x14C;    // f32
constexpr u32 defeat_gravity_y = 0x150;     // f32
constexpr u32 defeat_velocity_z = 0x154;    // f32
constexpr u32 defeat_gravity_z = 0x158;     // f32
constexpr u32 defeat_frames = 0x15C;        // f32
constexpr u32 timing_counts = 0x164;        // 5 x s32: the single-player controller's timing
constexpr u32 camera_eye_z = 0x178;         // f32
constexpr u32 kSize = 380;
}  // namespace korv::game::vastrum_attributes

namespace korv::game::skarrum_attributes {

constexpr u32 attack_wait_base = 0x00;      // s32
constexpr u32 attack_wait_low = 0x04;       // s32
constexpr u32 attack_wait_high = 0x08;      // s32: exclusive
constexpr u32 repeat_limit = 0x0C;          // s32
constexpr u32 approach_factor = 0x10;  // f32
constexpr u32 snap_radius = 0x14;      // f32
constexpr u32 home_point = 0x18;            // 2 x f32: x, y
constexpr u32 action343_start_y = 0x20;     // f32
constexpr u32 hop_height = 0x24;            // f32
constexpr u32 hop_step = 0x28;              // f32
constexpr u32 action347_start = 0x2C;       // 2 x f32
constexpr u32 slide_start = 0x34;           // 2 x f32
constexpr u32 slide_stop_x = 0x3C;          // f32
constexpr u32 slide_push = 0x40;            // f32
constexpr u32 rock_crush_speed = 0x44;      // f32
constexpr u32 rock_crush_window = 0x48;     // f32
constexpr u32 action357_start = 0x4C;       // 2 x f32
constexpr u32 rock_crush_countdown_high = 0x54;  // s32: exclusive
constexpr u32 rock_crush_countdown_low = 0x58;   // s32
constexpr u32 rock_crush_offset = 0x5C;     // 2 x f32
constexpr u32 walk_follow_frames = 0x64;    // s32
constexpr u32 walk_follow_speed = 0x68;     // f32
constexpr u32 walk_start = 0x6C;            // 2 x f32
constexpr u32 drill_window = 0x74;          // 2 x f32: low, high
constexpr u32 drill_speed = 0x7C;           // f32
constexpr u32 action354_start = 0x80;       // 2 x f32
constexpr u32 finger_beam_centre = 0x88;    // 2 x f32
constexpr u32 finger_beam_half_width = 0x90;  // 2 x f32
constexpr u32 action361_start = 0x98;       // 2 x f32
constexpr u32 bomb_offsets = 0xA0;          // 8 x f32: x, y of fingers 1 to 4
constexpr u32 finger_beam_chase_offset = 0xC0;  // 2 x f32
constexpr u32 finger_beam_loop_length = 0xC8;   // f32
constexpr u32 finger_beam_loop_rate = 0xCC;     // f32
constexpr u32 catch_target = 0xD0;          // 2 x f32
constexpr u32 finger_gun1_hold = 0xD8;      // f32
constexpr u32 follow_step = 0xDC;           // f32: largest x-velocity step while following
constexpr u32 state375_height = 0xE0;       // f32
constexpr u32 squeezing0_position = 0xE4;   // 2 x f32
constexpr u32 vanish_height = 0xEC;         // f32
constexpr u32 vanish_tracking = 0xF0;       // s32
constexpr u32 reappear_height = 0xF4;       // s32
constexpr u32 reappear_following = 0xF8;    // s32
constexpr u32 reappear_scale = 0xFC;        // f32
constexpr u32 reappear_scale_steps = 0x100;  // s32
constexpr u32 partner_targets = 0x104;      // 8 x f32: x, y for partner actions 377 to 380
constexpr u32 defeat_first_events = 0x124;  // s32
constexpr u32 defeat_second_events = 0x128;  // s32
constexpr u32 defeat_velocity_y = 0x12C;    // f32
constexpr u32 defeat_gravity_y = 0x130;     // f32
constexpr u32 defeat_velocity_z = 0x134;    // f32
constexpr u32 defeat_gravity_z = 0x138;     // f32
constexpr u32 defeat_frames = 0x13C;        // f32
}  // namespace korv::game::skarrum_attributes
