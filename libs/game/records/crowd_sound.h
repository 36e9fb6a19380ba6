#pragma once
// CrowdSound, the crowd sound state of a match (one record, reached through
// `crowdsfx_ptr`), and CrowdConfig, the crowd's thresholds in the common
// fighter data (reached through `gCrowdConfig`).
#include "base/ints.h"

namespace korv::game::crowd_sound {

constexpr u32 crowdsfx = 0x804A2F08;
constexpr u32 crowdsfx_ptr = 0x804D7050;
constexpr u32 gCrowdConfig = 0x804D6500;

constexpr u32 kSize = 48;
constexpr u32 last_hit_spawn = 0x00;     // u32
constexpr u32 frames_since_hit = 0x04;   // s32, stops at 0x10000
constexpr u32 last_hit_strength = 0x08;  // f32
constexpr u32 chant_spawn = 0x0C;        // u32
constexpr u32 cooldown = 0x10;           // s32
constexpr u32 chant_sound = 0x14;        // u32, kNoChant for none
constexpr u32 chant_count = 0x18;        // s32
constexpr u32 chant_stop = 0x1C;         // u32
constexpr u32 stop_cheer = 0x20;         // u32
constexpr u32 low_count = 0x24;          // s32
constexpr u32 reaction_handle = 0x28;    // s32, -1 none
constexpr u32 chant_handle = 0x2C;       // s32, -1 none

constexpr u32 kNoChant = 540000;
constexpr u32 kFramesSinceHitStart = 0x10000;
constexpr u32 kNoHandle = 0xFFFFFFFF;

namespace config {
constexpr u32 level1 = 0x00;             // f32
constexpr u32 level2 = 0x04;             // f32
constexpr u32 level3 = 0x08;             // f32
constexpr u32 scale_above = 0x0C;        // f32
constexpr u32 scale_below = 0x10;        // f32
constexpr u32 scale_factor = 0x14;       // f32
constexpr u32 repeat_window = 0x18;      // f32
constexpr u32 chant_min_percent = 0x1C;  // s32
constexpr u32 chant_cooldown = 0x20;     // s32
constexpr u32 chant_stop_from = 0x24;    // s32
constexpr u32 chant_repeats = 0x28;      // s32
constexpr u32 side_margin = 0x2C;        // f32
constexpr u32 level3_height = 0x30;      // f32
constexpr u32 level2_height = 0x34;      // f32
constexpr u32 lowest_height = 0x38;      // f32
constexpr u32 low_trigger = 0x3C;        // s32
constexpr u32 low_margin = 0x40;         // f32
}  // namespace config

}  // namespace korv::game::crowd_sound
