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
constexpr u32 next_action = 0x2250;      // s32: the action the decision code has chosen, as a state number
constexpr u32 tracking_countdown = 0x2340;  // f32: Vastrum's back punch and back crush chase frames left
constexpr u32 continuation = 0x2344;     // u32: entry a moving or disappearing state calls when it is over
constexpr u32 hover_countdown = 0x2348;  // s32: Vastrum's wait 1_1 callbacks left before the grab
constexpr u32 target_point = 0x234C;     // 3 x f32: x, y, z of the boss's move toward a point
constexpr u32 target_distance = 0x2358;  // f32: remaining distance, 0.0 once within the snap radius
constexpr u32 holding = 0x2360;          // s32: 1 while a boss holds a caught fighter
constexpr u32 release_timer = 0x2364;    // f32: frames before a held fighter is let go
constexpr u32 finger_beam_sounds = 0x2368;  // 3 x s32: Vastrum's finger-beam sound handles, -1 for none
constexpr u32 finger_beams = 0x2374;        // 4 x u32: Vastrum's finger-beam item GObjs, 0 for none
constexpr u32 aim_countdown = 0x2390;       // f32: Vastrum's finger-gun aiming frames left
constexpr u32 firing_cycles = 0x2394;       // s32: Vastrum's finger-gun firing cycles left
constexpr u32 easing_step = 0x2398;         // 3 x f32: Vastrum's back crush root-joint scale step
constexpr u32 saved_scale = 0x23A4;         // 3 x f32: the root joint's scale when the back crush began
constexpr u32 easing_countdown = 0x23B0;    // s32: back crush easing calls left
}  // namespace korv::game::boss_fighter

namespace korv::game::vastrum_attributes {

constexpr u32 approach_factor = 0x28;  // f32: share of the remaining distance covered per frame
constexpr u32 snap_radius = 0x2C;      // f32
constexpr u32 home_point = 0x30;       // 2 x f32: x, y
constexpr u32 tracking_limit = 0x58;      // f32: largest change of velocity x per frame while chasing
constexpr u32 airplane3_start = 0x60;     // 2 x f32: x, y where back airplane 3 begins
constexpr u32 back_punch_height = 0x68;   // f32
constexpr u32 back_punch_tracking_time = 0x6C;  // s32: back punch chase frames
constexpr u32 back_crush_height = 0x70;   // s32
constexpr u32 back_crush_tracking_time = 0x74;  // s32: back crush chase frames
constexpr u32 back_crush_scale = 0x78;    // f32: the root joint's scale when the back crush begins
constexpr u32 back_crush_easing_time = 0x7C;  // s32: easing calls, also the step's divisor
constexpr u32 hover_offset = 0x108;       // 2 x f32: wait 1_1 point's offset from the nearest opponent
constexpr u32 hover_time = 0x110;         // f32: wait 1_1 length in animation callbacks
constexpr u32 hover_rate = 0x114;         // f32: wait 1_1 animation rate
constexpr u32 held_point = 0x118;         // 2 x f32: where the boss carries a caught fighter
constexpr u32 release_delay = 0x120;      // f32: cancel state's frames before letting go
constexpr u32 bullet_speed_x = 0xD4;      // f32: finger-gun bullet horizontal speed, times the facing
constexpr u32 bullet_speed_y = 0xD8;      // f32
constexpr u32 aim_offset = 0xDC;          // 2 x f32: x, y added to the nearest opponent's position
constexpr u32 aim_time_min = 0xE4;        // f32: shortest finger-gun aiming time in frames
constexpr u32 aim_time_max = 0xE8;        // f32: upper bound of the aiming time
constexpr u32 damage_threshold = 0xEC;    // s32: damage percent above which the finger gun grows
constexpr u32 angry_firing_cycles = 0xF0; // s32: firing cycles above the threshold
constexpr u32 angry_firing_rate = 0xF4;   // f32: firing animation rate above the threshold
constexpr u32 first_muzzle = 0xF8;        // 2 x f32: muzzle offset x, y of the first finger joint
constexpr u32 second_muzzle = 0x100;      // 2 x f32: of the second finger joint
}  // namespace korv::game::vastrum_attributes

namespace korv::game::skarrum_attributes {

constexpr u32 approach_factor = 0x10;  // f32
constexpr u32 snap_radius = 0x14;      // f32
}  // namespace korv::game::skarrum_attributes
