#pragma once
// The Oldplonder's variables in its Item record (after the walking-enemy
// block) and its attribute block (the kind data's word at +4), which the
// Oldplonder's two units both read.
#include "base/ints.h"

namespace korv::game::oldplonder {

namespace var {
constexpr u32 freeze_gobj = 0xDF4;   // u32, the GObj of the freeze block it pushes, 0 for none
constexpr u32 move_frame = 0xDF8;    // s32, physics steps since the walk or lunge began
constexpr u32 wait_timer = 0xDFC;    // s32, the idle's and the turn's countdown
constexpr u32 freeze_ready = 0xE00;  // s16, 1: the next walk start spawns a freeze block
}  // namespace var

namespace attr {
constexpr u32 stats = 0x00;                    // ptr: +0 s32 hit points, +4 f32 walking speed
constexpr u32 carry_speed_scale = 0x04;        // f32, on vel.x when a fall starts
constexpr u32 lunge_speed = 0x08;              // f32
constexpr u32 lunge_decel = 0x0C;              // f32
constexpr u32 stop_odds = 0x10;                // s8, range of the draw at a walk's end
constexpr u32 freeze_offset = 0x14;            // f32, spawn distance ahead; the push range
constexpr u32 freeze_release_distance = 0x18;  // f32
constexpr u32 push_scale_walk = 0x1C;          // f32
constexpr u32 push_scale_lunge = 0x20;         // f32
constexpr u32 freeze_friction = 0x24;          // f32, the block's sliding deceleration
constexpr u32 freeze_odds = 0x28;              // s8, range of the set-up draw
constexpr u32 stats_hp = 0x00, stats_walk_speed = 0x04;
}  // namespace attr

// The states that both units enter or test.
constexpr u32 kFall = 4, kLungePushing = 7, kHeld = 8, kThrown = 9;

}  // namespace korv::game::oldplonder
