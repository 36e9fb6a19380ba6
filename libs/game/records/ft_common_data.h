#pragma once
// ftCommonData, the common fighter tuning block of the common fighter data
// file, reached through the guest global p_ftCommonData: the offsets the
// fighter object's code reads (f32 unless marked).
#include "base/ints.h"

namespace korv::game::ft_common_data {

// The global that holds the block's address.
constexpr u32 p_ftCommonData = 0x804D6554;

constexpr u32 stick_dead_zone_x = 0x000;
constexpr u32 stick_dead_zone_y = 0x004;
constexpr u32 stick_threshold_x = 0x008;
constexpr u32 stick_threshold_y = 0x00C;
constexpr u32 trigger_dead_zone = 0x010;
constexpr u32 z_trigger_value = 0x014;
constexpr u32 trigger_threshold = 0x018;
constexpr u32 coll_state_argument = 0x134;
constexpr u32 hitlag_max = 0x194;
constexpr u32 hitlag_damage_mult = 0x198;
constexpr u32 hitlag_damage_add = 0x19C;
constexpr u32 hitlag_guard_mult = 0x1A0;
constexpr u32 kb_ground_friction = 0x200;
constexpr u32 kb_air_decel = 0x204;
constexpr u32 special_stick_x = 0x218;
constexpr u32 special_stick_y = 0x21C;
constexpr u32 shield_health_init = 0x260;
constexpr u32 shield_regen = 0x27C;
constexpr u32 shield_after_break = 0x280;
constexpr u32 shield_drain_factor = 0x284;
constexpr u32 shield_drain_per_frame = 0x288;
constexpr u32 shield_scale_low = 0x2DC;
constexpr u32 shield_scale_high = 0x2E0;
constexpr u32 size_scaled_value = 0x310;
constexpr u32 hit_push_factor = 0x3E0;
constexpr u32 hit_push_base = 0x3E4;
constexpr u32 shield_kb_air_decel = 0x3E8;
constexpr u32 shield_kb_ground_friction = 0x3EC;
constexpr u32 knock_loose_range = 0x418;       // s32
constexpr u32 knock_loose_used_range = 0x41C;  // s32
constexpr u32 hitstun_end_count = 0x4CC;
constexpr u32 vel_blend_frames = 0x6CC;
constexpr u32 vel_blend_y = 0x6D0;
constexpr u32 sub_colours = 0x6D8;              // u8 x 4 per sub-colour n at +4n: red, green, blue, alpha
constexpr u32 attached_item_b_damage = 0x6F4;   // s32
constexpr u32 attached_item_b_period = 0x6F8;   // s32
constexpr u32 attached_item_b_frames = 0x6FC;   // s32
constexpr u32 offscreen_damage_frames = 0x7AC;  // s32
constexpr u32 offscreen_percent_limit = 0x7B0;  // s32
constexpr u32 offscreen_damage = 0x7B4;         // s32
constexpr u32 immune_flash_mark = 0x7D0;        // s32
constexpr u32 push_factor = 0x7D4;
constexpr u32 stage27_x_scale = 0x7E4;
constexpr u32 last_attacker_frames = 0x814;  // s32

}  // namespace korv::game::ft_common_data
