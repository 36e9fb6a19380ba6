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
constexpr u32 tech_release_frames_min = 0x01C;  // s32
constexpr u32 kb_frame_limit = 0x0FC;  // s32
constexpr u32 launch_speed_per_kb = 0x100;
constexpr u32 knockback_floor = 0x104;
constexpr u32 kb_factor_state_39_40 = 0x124;
constexpr u32 hitlag_exit_request_kb = 0x12C;
constexpr u32 hitlag_exit_argument = 0x130;  // s32
constexpr u32 coll_state_argument = 0x134;
constexpr u32 absorb_margin = 0x140;
constexpr u32 angle_361_air = 0x144;
constexpr u32 angle_361_ground_max = 0x148;
constexpr u32 angle_361_ramp_start = 0x14C;
constexpr u32 angle_361_ramp_end = 0x150;
constexpr u32 hitstun_per_kb = 0x154;
constexpr u32 damage_level_1 = 0x158;
constexpr u32 damage_level_2 = 0x15C;
constexpr u32 damage_level_3 = 0x160;
constexpr u32 shake_frames_per_hitlag = 0x168;
constexpr u32 shake_frames_add = 0x16C;
constexpr u32 quake_stun_medium = 0x170;
constexpr u32 quake_stun_large = 0x174;
constexpr u32 flash_kb_other = 0x178;
constexpr u32 flash_kb_element_1 = 0x17C;
constexpr u32 flash_kb_element_2 = 0x180;
constexpr u32 flash_kb_element_5 = 0x184;
constexpr u32 flash_kb_element_13 = 0x188;
constexpr u32 air_motion_lr_age_max = 0x18C;  // s32
constexpr u32 air_motion_speed_scale = 0x190;
constexpr u32 hitlag_max = 0x194;
constexpr u32 hitlag_damage_mult = 0x198;
constexpr u32 hitlag_damage_add = 0x19C;
constexpr u32 hitlag_guard_mult = 0x1A0;
constexpr u32 stick_turn_degrees = 0x1A8;
constexpr u32 hitlag_exit_rescale = 0x1AC;
constexpr u32 capsule_removal_speed = 0x1C8;
constexpr u32 jump_out_limit = 0x1D0;
constexpr u32 bounce_landing_speed = 0x1E0;
constexpr u32 plain_landing_speed = 0x1E4;
constexpr u32 ground_bounce_margin = 0x1E8;
constexpr u32 ground_bounce_factor = 0x1EC;
constexpr u32 kb_ground_friction = 0x200;
constexpr u32 kb_air_decel = 0x204;
constexpr u32 hit_sound_stun_small = 0x208;
constexpr u32 hit_sound_stun_large = 0x20C;
constexpr u32 fall_exit_stick = 0x210;
constexpr u32 fall_exit_frames = 0x214;  // s32
constexpr u32 special_stick_x = 0x218;
constexpr u32 special_stick_y = 0x21C;
constexpr u32 launch_state_angle_low = 0x234;
constexpr u32 launch_state_angle_high = 0x238;
constexpr u32 spin_state_percent = 0x23C;  // s32
constexpr u32 spin_state_chance = 0x240;
constexpr u32 shield_health_init = 0x260;
constexpr u32 shield_regen = 0x27C;
constexpr u32 shield_after_break = 0x280;
constexpr u32 shield_drain_factor = 0x284;
constexpr u32 shield_drain_per_frame = 0x288;
constexpr u32 shield_scale_low = 0x2DC;
constexpr u32 shield_scale_high = 0x2E0;
constexpr u32 size_scaled_value = 0x310;
constexpr u32 grab_hold_damage = 0x3C0;  // s32
constexpr u32 hit_push_factor = 0x3E0;
constexpr u32 hit_push_base = 0x3E4;
constexpr u32 shield_kb_air_decel = 0x3E8;
constexpr u32 shield_kb_ground_friction = 0x3EC;
constexpr u32 knock_loose_range = 0x418;       // s32
constexpr u32 knock_loose_used_range = 0x41C;  // s32
constexpr u32 hit_timer_2064 = 0x498;  // word
constexpr u32 hitlag_stick_threshold = 0x4B0;
constexpr u32 hitlag_stick_frames = 0x4B4;  // s32
constexpr u32 hitlag_stick_shift = 0x4B8;
constexpr u32 hitlag_exit_shift = 0x4BC;
constexpr u32 hitstun_end_count = 0x4CC;
constexpr u32 launch_band_speeds = 0x568;  // 5 x f32, ascending
constexpr u32 launch_band_values = 0x57C;  // 4 x s32
constexpr u32 fire_item_min_shots = 0x5A4;  // s32, shot attempts before the flame stream may stop
constexpr u32 fire_item_shot_frames = 0x5A8;
constexpr u32 fire_item_effect_frames = 0x5AC;
constexpr u32 fire_item_release_frames = 0x5B0;  // without a new press before the stream may stop
constexpr u32 fire_item_bookkeeping_period = 0x5B4;  // s32, in shot attempts
constexpr u32 scope_full_charge = 0x5B8;  // frames
constexpr u32 scope_rapid_loops = 0x5BC;  // s32, animation loops of a rapid fire
constexpr u32 launch_rumble_speed = 0x5E8;
constexpr u32 launch_rumble_argument = 0x5EC;  // s32
constexpr u32 vel_blend_frames = 0x6CC;
constexpr u32 vel_blend_y = 0x6D0;
constexpr u32 sub_colours = 0x6D8;              // u8 x 4 per sub-colour n at +4n: red, green, blue, alpha
constexpr u32 extra_kb_reduction = 0x6F0;
constexpr u32 attached_item_b_damage = 0x6F4;   // s32
constexpr u32 attached_item_b_period = 0x6F8;   // s32
constexpr u32 attached_item_b_frames = 0x6FC;   // s32
constexpr u32 kb_factor_frozen = 0x718;
constexpr u32 offscreen_damage_frames = 0x7AC;  // s32
constexpr u32 offscreen_percent_limit = 0x7B0;  // s32
constexpr u32 offscreen_damage = 0x7B4;         // s32
constexpr u32 kb_factor_mode_2 = 0x7C4;
constexpr u32 immune_flash_mark = 0x7D0;        // s32
constexpr u32 push_factor = 0x7D4;
constexpr u32 collapse_colour = 0x7D8;  // 4 bytes
constexpr u32 slot_option_count_a = 0x7DC;  // s32
constexpr u32 slot_option_count_b = 0x7E0;  // s32
constexpr u32 stage27_x_scale = 0x7E4;
constexpr u32 angle_range_value = 0x7F0;  // s32, its low byte
constexpr u32 last_attacker_frames = 0x814;  // s32

}  // namespace korv::game::ft_common_data
