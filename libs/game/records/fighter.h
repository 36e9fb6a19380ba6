#pragma once
// Fighter, the user data of a fighter's scheduler object (0x23EC bytes from
// the fighter pool): the field offsets, and the flag bits by byte and mask.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter {

constexpr u32 body_centre_offset = 0x02C4;  // f32, in front of the reference position along the facing
constexpr u32 body_half_width = 0x02C8;  // f32
constexpr u32 damage_direction = 0x1844;  // f32, its sign mirrors the launch angle
constexpr u32 damage_pos = 0x1854;  // 2 x f32
constexpr u32 received_attack = 0x18D4;  // attack record, 28 bytes
constexpr u32 received_attack_instance = 0x18EC;  // u16
constexpr u32 grab_mash_timer = 0x1A4C;  // f32
constexpr u32 grab_mash_dir_x = 0x1A50;  // u8: 0xFF left, 1 right, 0 none
constexpr u32 grab_mash_dir_y = 0x1A51;  // u8
constexpr u32 catch_mask = 0x1A68;  // u16
constexpr u32 saved_bone_translation = 0x1A7C;  // Vec3
constexpr u32 cpu_control = 0x1A94;  // 3 x u32
constexpr u32 attached_item_b_dir_x = 0x2020;  // s8
constexpr u32 attached_item_b_dir_y = 0x2021;  // s8
constexpr u32 attached_item_b_amount = 0x2024;  // s32
constexpr u32 stale_attack_id = 0x2068;  // u32
constexpr u32 stale_attack_instance = 0x206C;  // u16
constexpr u32 x2134 = 0x2134;  // u8
constexpr u32 kSize = 0x23EC;

constexpr u32 gobj = 0x0000;  // ptr GObj
constexpr u32 kind = 0x0004;  // s32
constexpr u32 spawn_num = 0x0008;  // s32
constexpr u32 player_slot = 0x000C;  // u8
constexpr u32 motion_state_id = 0x0010;  // s32
constexpr u32 anim_id = 0x0014;  // s32
constexpr u32 common_state_count = 0x0018;  // u32
constexpr u32 common_state_table = 0x001C;  // ptr
constexpr u32 kind_state_table = 0x0020;  // ptr
constexpr u32 kind_data_0c = 0x0024;  // u32
constexpr u32 kind_data_10 = 0x0028;  // u32
constexpr u32 facing_dir = 0x002C;  // f32
constexpr u32 spawn_facing_dir = 0x0030;  // f32
constexpr u32 player_model_scale = 0x0034;  // f32
constexpr u32 scale = 0x0038;  // f32
constexpr u32 stage_x_scale = 0x003C;  // f32
constexpr u32 x0040 = 0x0040;  // f32
constexpr u32 stage_scale_mtx = 0x0044;  // Mtx, 48 bytes
constexpr u32 self_vel_delta = 0x0074;  // Vec3
constexpr u32 self_vel = 0x0080;  // Vec3
constexpr u32 kb_vel = 0x008C;  // Vec3
constexpr u32 shield_kb_vel = 0x0098;  // Vec3
constexpr u32 vel_blend_from = 0x00A4;  // Vec3
constexpr u32 cur_pos = 0x00B0;  // Vec3
constexpr u32 prev_pos = 0x00BC;  // Vec3
constexpr u32 pos_delta = 0x00C8;  // Vec3
constexpr u32 pending_pos_delta = 0x00D4;  // Vec3
constexpr u32 ground_or_air = 0x00E0;  // u32
constexpr u32 ground_vel_add_a = 0x00E4;  // f32
constexpr u32 ground_vel_add_b = 0x00E8;  // f32
constexpr u32 ground_vel = 0x00EC;  // f32
constexpr u32 ground_kb_vel = 0x00F0;  // f32
constexpr u32 ground_shield_kb_vel = 0x00F4;  // f32
constexpr u32 extra_vel_x = 0x00F8;  // f32
constexpr u32 extra_vel_z = 0x00FC;  // f32
constexpr u32 x0100 = 0x0100;  // f32
constexpr u32 pulse_timer = 0x0104;  // u8
constexpr u32 model_desc = 0x0108;  // ptr
constexpr u32 kind_data = 0x010C;  // ptr FighterKindData
constexpr u32 attrs = 0x0110;  // FighterAttributes, 388 bytes
constexpr u32 attr_walk_speed_max = 0x0118;  // f32
constexpr u32 attr_walk_params = 0x011C;  // 3 x f32, handed to the common walk entry
constexpr u32 attr_friction = 0x0128;  // f32
constexpr u32 attr_dash_initial_speed = 0x012C;  // f32
constexpr u32 attr_run_accel = 0x0130;  // f32, per unit of stick
constexpr u32 attr_run_accel_base = 0x0134;  // f32, in the stick's direction
constexpr u32 attr_ground_vel_limit = 0x0138;  // f32
constexpr u32 attr_run_anim_speed = 0x013C;  // f32, ground speed of the run animation at rate 1.0
constexpr u32 attr_brake_time = 0x0140;  // f32, frames
constexpr u32 attr_jump_squat_frames = 0x0148;  // f32
constexpr u32 attr_jump_h_per_stick = 0x014C;  // f32
constexpr u32 attr_jump_v_full = 0x0150;  // f32
constexpr u32 attr_jump_ground_carry = 0x0154;  // f32
constexpr u32 attr_jump_h_max = 0x0158;  // f32
constexpr u32 attr_jump_v_short = 0x015C;  // f32
constexpr u32 attr_aerial_jump_v_mul = 0x0160;  // f32
constexpr u32 attr_aerial_jump_h_mul = 0x0164;  // f32
constexpr u32 attr_jump_count = 0x0168;  // s32
constexpr u32 attr_gravity = 0x016C;  // f32
constexpr u32 attr_terminal_fall_speed = 0x0170;  // f32
constexpr u32 attr_air_accel_per_stick = 0x0174;  // f32
constexpr u32 attr_air_accel_base = 0x0178;  // f32
constexpr u32 attr_air_speed_max = 0x017C;  // f32, horizontal
constexpr u32 attr_air_slowing = 0x0180;  // f32
constexpr u32 attr_jab2_window = 0x018C;  // f32, frames in which a press leads to the second jab
constexpr u32 attr_jab3_window = 0x0190;  // f32, the same for the third jab
constexpr u32 attr_turn_frames = 0x0194;  // f32, before the basic turn flips
constexpr u32 attr_push_mass = 0x0198;  // f32
constexpr u32 attr_model_scale = 0x019C;  // f32
constexpr u32 attr_shield_size = 0x01A0;  // f32, full-health shield scale
constexpr u32 attr_extra_hit_effect_mode = 0x01B0;  // u32: 0 random extra effect, 1 random draw only
constexpr u32 attr_landing_lag = 0x01F4;  // f32, frames before input cuts a landing
constexpr u32 attr_aerial_landing_lags = 0x01F8;  // f32[5], one per aerial attack
constexpr u32 attr_name_tag_height = 0x020C;  // f32
constexpr u32 attr_wall_tech_speed = 0x0210;  // f32, push-off speed x of the wall tech
constexpr u32 attr_wall_jump_speed_x = 0x0214;  // f32
constexpr u32 attr_wall_jump_speed_y = 0x0218;  // f32
constexpr u32 attr_ceiling_tech_drift = 0x021C;  // f32, stick x factor after a ceiling tech
constexpr u32 attr_entry_object_size = 0x0220;  // f32
constexpr u32 attr_screw_rise = 0x0250;  // f32, upward speed of the screw spin
constexpr u32 attr_wall_jump_speed = 0x0258;  // f32, relative speed that starts a wall contact
constexpr u32 attr_platform_size = 0x0270;  // f32, of the respawn platform
constexpr u32 attr_camera_bone_offset = 0x0280;  // Vec3
constexpr u32 attr_edge_span_height = 0x028C;  // f32
constexpr u32 scaled_lengths = 0x0294;  // f32[12], size-proportional kind values
constexpr u32 scaled_pair = 0x02C4;  // f32[2], size-proportional kind values
constexpr u32 kind_param_block = 0x02CC;  // ptr, valid under load_flag_g
constexpr u32 multi_jump = 0x02D0;  // ptr, multi-jump values, 0 for none
constexpr u32 special_attrs = 0x02D4;  // ptr
constexpr u32 dat_attrs = 0x02D8;  // ptr
constexpr u32 anim_frames_7 = 0x02DC;  // f32
constexpr u32 anim_frames_8 = 0x02E0;  // f32
constexpr u32 anim_frames_9 = 0x02E4;  // f32
constexpr u32 anim_frames_37 = 0x02E8;  // f32
constexpr u32 anim_frames_35 = 0x02EC;  // f32
constexpr u32 dynamic_bones = 0x02F0;  // DynamicBoneSet[10], 24 bytes each
constexpr u32 dynamic_bone_count = 0x03E0;  // u32
constexpr u32 script_timer = 0x03E4;  // f32
constexpr u32 script_ptr = 0x03EC;  // u32
constexpr u32 script_aux = 0x03F0;  // u32
constexpr u32 col_anim_slots = 0x0408;  // ColAnimState[3], 128 bytes each
constexpr u32 lobj_list = 0x0588;  // ptr LObj
constexpr u32 motion_count = 0x058C;  // u32, entries of the MotionAnimEntry table
constexpr u32 anim_ready = 0x0590;  // u32
constexpr u32 anim_flags = 0x0594;  // u32
constexpr u32 anim_secondary = 0x0598;  // u32, animation tree of the secondary buffer
constexpr u32 x59C_buffer = 0x059C;  // ptr
constexpr u32 x5A0_buffer = 0x05A0;  // ptr
constexpr u32 x59C_source = 0x05A4;  // u32, source held by the primary buffer
constexpr u32 x5A0_source = 0x05A8;  // u32, source held by the secondary buffer
constexpr u32 model_variants = 0x05AC;  // FighterModelVariants, 32 bytes
constexpr u32 part_groups_on = 0x05BC;  // u32, nonzero: the part groups are set up outside the model pass
constexpr u32 x05C8 = 0x05C8;  // u32, camera mode 1 draws only when nonzero
constexpr u32 tex_anim_set = 0x05CC;  // TexAnimSet, 28 bytes
constexpr u32 parts = 0x05E8;  // ptr
constexpr u32 model_parts = 0x05EC;  // the model-parts record
constexpr u32 dobj_list = 0x05F0;  // ptr
constexpr u32 variant_default = 0x05F4;  // s8 per variant set, stride 2; -1 for none
constexpr u32 variant_current = 0x05F5;  // s8 per variant set, stride 2; -1 for none
constexpr u32 effect_queue = 0x060C;  // u32
constexpr u32 color_variant_rgba = 0x0610;  // u8x4
constexpr u32 direct_colour_rgba = 0x0614;  // u8x4, the colour of the direct-colour look
constexpr u32 pad_port = 0x0618;  // u8
constexpr u32 costume_id = 0x0619;  // u8
constexpr u32 color_variant = 0x061A;  // u8
constexpr u32 team = 0x061B;  // u8
constexpr u32 spawn_x5 = 0x061C;  // u8
constexpr u32 x061D = 0x061D;  // u8
constexpr u32 lstick_x = 0x0620;  // f32
constexpr u32 lstick_y = 0x0624;  // f32
constexpr u32 lstick_prev_x = 0x0628;  // f32
constexpr u32 lstick_prev_y = 0x062C;  // f32
constexpr u32 lstick_saved_x = 0x0630;  // f32
constexpr u32 lstick_saved_y = 0x0634;  // f32
constexpr u32 cstick_x = 0x0638;  // f32
constexpr u32 cstick_y = 0x063C;  // f32
constexpr u32 cstick_prev_x = 0x0640;  // f32
constexpr u32 cstick_prev_y = 0x0644;  // f32
constexpr u32 cstick_saved_x = 0x0648;  // f32
constexpr u32 cstick_saved_y = 0x064C;  // f32
constexpr u32 trigger = 0x0650;  // f32
constexpr u32 trigger_prev = 0x0654;  // f32
constexpr u32 trigger_saved = 0x0658;  // f32
constexpr u32 buttons = 0x065C;  // u32
constexpr u32 buttons_prev = 0x0660;  // u32
constexpr u32 buttons_saved = 0x0664;  // u32
constexpr u32 buttons_pressed = 0x0668;  // u32
constexpr u32 buttons_released = 0x066C;  // u32
constexpr u32 lstick_x_push_frames = 0x0670;  // u8
constexpr u32 lstick_y_push_frames = 0x0671;  // u8
constexpr u32 trigger_push_frames = 0x0672;  // u8
constexpr u32 lstick_x_push_frames_b = 0x0673;  // u8
constexpr u32 lstick_y_push_frames_b = 0x0674;  // u8
constexpr u32 trigger_push_frames_b = 0x0675;  // u8
constexpr u32 lstick_x_entry_age = 0x0676;  // u8
constexpr u32 lstick_y_entry_age = 0x0677;  // u8
constexpr u32 trigger_entry_age = 0x0678;  // u8
constexpr u32 lstick_x_push_frames_c = 0x0679;  // u8
constexpr u32 lstick_y_push_frames_c = 0x067A;  // u8
constexpr u32 trigger_push_frames_c = 0x067B;  // u8
constexpr u32 a_press_age = 0x067C;  // u8
constexpr u32 b_press_age = 0x067D;  // u8
constexpr u32 xy_press_age = 0x067E;  // u8
constexpr u32 trigger_press_age = 0x067F;  // u8
constexpr u32 lr_press_age = 0x0680;  // u8
constexpr u32 dpad_up_press_age = 0x0681;  // u8
constexpr u32 dpad_down_press_age = 0x0682;  // u8
constexpr u32 a_press_interval = 0x0683;  // u8
constexpr u32 lr_press_interval = 0x0684;  // u8
constexpr u32 jump_input_age = 0x0685;  // u8
constexpr u32 special_hi_input_age = 0x0686;  // u8
constexpr u32 special_lw_input_age = 0x0687;  // u8
constexpr u32 special_s_input_age = 0x0688;  // u8
constexpr u32 special_n_input_age = 0x0689;  // u8
constexpr u32 jump_input_interval = 0x068A;  // u8
constexpr u32 special_hi_input_interval = 0x068B;  // u8
constexpr u32 anim_motion_a_origin = 0x068C;  // Vec3
constexpr u32 ceiling_stand_off = 0x0690;  // f32, inside anim_motion_a_origin: y added below a ceiling contact
constexpr u32 wall_stand_off = 0x0694;  // f32, inside anim_motion_a_origin: distance kept from a wall contact
constexpr u32 anim_motion_a_last = 0x0698;  // Vec3
constexpr u32 anim_motion_a = 0x06A4;  // f32[6], 24 bytes
constexpr u32 part_rot_x_value = 0x06BC;  // f32
constexpr u32 anim_motion_b_origin = 0x06C0;  // Vec3
constexpr u32 anim_motion_b_last = 0x06CC;  // Vec3
constexpr u32 anim_motion_b = 0x06D8;  // f32[6], 24 bytes
constexpr u32 coll_data = 0x06F0;  // CollData, 412 bytes
constexpr u32 coll_contact_flags = 0x0824;  // u32, the CollData contact flags
constexpr u32 coll_floor_line = 0x083C;  // u32
constexpr u32 coll_floor_normal = 0x0844;  // Vec3
constexpr u32 ecb_lock_timer = 0x088C;  // s32
constexpr u32 camera_box = 0x0890;  // ptr CameraBox
constexpr u32 anim_frame = 0x0894;  // f32
constexpr u32 anim_frame_aux = 0x0898;  // f32
constexpr u32 pulse_value = 0x089C;  // f32, the animation rate
constexpr u32 pulse_step = 0x08A0;  // f32
constexpr u32 anim_blend_a = 0x08A4;  // f32
constexpr u32 anim_blend_b = 0x08A8;  // f32
constexpr u32 anim_jobj_2 = 0x08AC;  // ptr JObj
constexpr u32 part_anim_slots = 0x08B0;  // five 20-byte part-animation slots
constexpr u32 hitboxes = 0x0914;  // HitCapsule[4], 1248 bytes
constexpr u32 release_hit = 0x0F2C;  // HitCapsule, the hit dealt to the partner when a throw, release, carry or capture ends
constexpr u32 push_capsule = 0x1064;  // HitCapsule, 312 bytes
constexpr u32 x1198 = 0x1198;  // u32
constexpr u32 credit_owner_team = 0x119C;  // u8
constexpr u32 credit_owner_slot = 0x119D;  // u8
constexpr u32 hurtbox_count = 0x119E;  // u8
constexpr u32 hurtboxes = 0x11A0;  // HurtCapsule[15], 1140 bytes
constexpr u32 chain_sphere_count = 0x166C;  // u8
constexpr u32 chain_spheres = 0x1670;  // ChainSphere[11], 0x28 bytes each
constexpr u32 coin_spheres = 0x1614;  // CollSphere[2], 88 bytes
constexpr u32 hit_reaction_kind = 0x1828;  // s32
constexpr u32 x182C = 0x182C;  // f32
constexpr u32 percent = 0x1830;  // f32
constexpr u32 x1834 = 0x1834;  // f32
constexpr u32 hit_damage = 0x1838;  // f32
constexpr u32 hit_lag_damage = 0x183C;  // s32
constexpr u32 delayed_hit_lag_damage = 0x1840;  // s32
constexpr u32 hit_angle = 0x1848;  // s32, degrees; 361 the special angle
constexpr u32 hit_state_column = 0x184C;  // s32, column of the damage state tables
constexpr u32 reduced_damage_record = 0x1870;  // DamageRecord of the second damage log
constexpr u32 hit_knockback = 0x1850;  // f32
constexpr u32 hit_attribute = 0x1860;  // u32
constexpr u32 x1868_gobj = 0x1868;  // ptr GObj
constexpr u32 delayed_hit_timer = 0x189C;  // f32
constexpr u32 delayed_hit = 0x18A0;  // f32
constexpr u32 crowd_knockback = 0x18A4;  // f32
constexpr u32 x18A8 = 0x18A8;  // f32
constexpr u32 frame_counter_i = 0x18AC;  // s32
constexpr u32 x18B0 = 0x18B0;  // f32
constexpr u32 x18B4 = 0x18B4;  // f32
constexpr u32 shake_offset_x = 0x18B8;  // f32
constexpr u32 shake_offset_y = 0x18BC;  // f32
constexpr u32 x18C0 = 0x18C0;  // u32
constexpr u32 last_attacker_slot = 0x18C4;  // s32
constexpr u32 last_attacker_timer = 0x18C8;  // s32
constexpr u32 last_hit_source_type = 0x18CC;  // s32
constexpr u32 last_hit_source_kind = 0x18D0;  // s32
constexpr u32 last_hit_block = 0x18D8;  // 20 bytes, hit statistics record of the last hit
constexpr u32 last_knockback = 0x18E0;  // f32
constexpr u32 heal_timer = 0x18F0;  // s32
constexpr u32 item_guard_word = 0x18F4;  // u32
constexpr u32 x18F8 = 0x18F8;  // u8
constexpr u32 cycle_timer = 0x18FA;  // u16
constexpr u32 cycle_index = 0x18FC;  // u8
constexpr u32 cycle_length = 0x18FD;  // u8
constexpr u32 shake_dir = 0x1900;  // 2 x f32
constexpr u32 x1908 = 0x1908;  // u32
constexpr u32 x190C = 0x190C;  // u32
constexpr u32 low_percent_frames = 0x1910;  // s32
constexpr u32 attack_hit_lag_damage = 0x1914;  // s32
constexpr u32 recoil_lag_damage = 0x1918;  // s32
constexpr u32 recoil_amount = 0x191C;  // f32
constexpr u32 recoil_side = 0x1920;  // f32, +1.0 or -1.0
constexpr u32 shield_contact_lag_damage = 0x1924;  // s32
constexpr u32 shield_contact_push = 0x1928;  // f32
constexpr u32 shield_contact_dir = 0x192C;  // f32
constexpr u32 edge_span_prev = 0x1930;  // 3 x f32
constexpr u32 edge_span_cur = 0x193C;  // 3 x f32
constexpr u32 vel_blend_frames = 0x1948;  // s32
constexpr u32 vel_blend_left = 0x194C;  // s32
constexpr u32 hit_misc = 0x1950;  // u32
constexpr u32 hitlag_frames = 0x1954;  // f32
constexpr u32 hitlag_request = 0x1958;  // f32
constexpr u32 hitlag_hold_frames = 0x195C;  // f32
constexpr u32 hitlag_mult = 0x1960;  // f32
constexpr u32 hitlag_min = 0x1964;  // f32
constexpr u32 x1968 = 0x1968;  // u8
constexpr u32 x1969 = 0x1969;  // u8
constexpr u32 x196C = 0x196C;  // f32
constexpr u32 jab_chain_state = 0x1970;  // s32, the jab that opened the window (44 or 45)
constexpr u32 held_item = 0x1974;  // ptr GObj
constexpr u32 held_item_2 = 0x1978;  // ptr GObj
constexpr u32 attached_item_a = 0x197C;  // ptr GObj
constexpr u32 attached_item_b = 0x1980;  // ptr GObj
constexpr u32 held_special_item = 0x1984;  // ptr GObj
constexpr u32 x1988 = 0x1988;  // u32
constexpr u32 body_state = 0x198C;  // s32
constexpr u32 body_state_2_timer = 0x1990;  // s32
constexpr u32 body_state_1_timer = 0x1994;  // s32
constexpr u32 shield_health = 0x1998;  // f32
constexpr u32 shield_input = 0x199C;  // f32
constexpr u32 shield_hit_damage = 0x19A0;  // s32
constexpr u32 shield_hit_lag_damage = 0x19A4;  // s32
constexpr u32 shield_hit_aux = 0x19A8;  // u32
constexpr u32 shield_hit_side = 0x19AC;  // f32
constexpr u32 shield_hit_element = 0x19B0;  // u32
constexpr u32 x19B4 = 0x19B4;  // f32
constexpr u32 x19B8 = 0x19B8;  // f32
constexpr u32 shield_hit_source = 0x19BC;  // u32
constexpr u32 shield_bubble = 0x19C0;  // BubbleRecord, 0x24 bytes
constexpr u32 reflect_bubble = 0x19E4;  // BubbleRecord
constexpr u32 absorb_bubble = 0x1A08;  // BubbleRecord
constexpr u32 reflect_hit = 0x1A2C;  // f32
constexpr u32 reflect_damage_limit = 0x1A30;  // s32
constexpr u32 reflect_factors = 0x1A34;  // 2 x f32
constexpr u32 guard_reflect_hit = 0x1A3C;  // u32
constexpr u32 absorb_hit = 0x1A40;  // f32
constexpr u32 absorb_aux_a = 0x1A44;  // u32
constexpr u32 absorb_aux_b = 0x1A48;  // u32
constexpr u32 x1A52 = 0x1A52;  // u8
constexpr u32 x1A53 = 0x1A53;  // u8
constexpr u32 rapid_jab_presses = 0x1A54;  // s32
constexpr u32 grab_holder = 0x1A58;  // u32
constexpr u32 hitlag_partner = 0x1A5C;  // u32
constexpr u32 eat_holder = 0x1A60;  // u32
constexpr u32 x1A64 = 0x1A64;  // u32
constexpr u32 x1A6A = 0x1A6A;  // u16
constexpr u32 part2_height_ratio = 0x1A6C;  // f32
constexpr u32 part_offset_1_2 = 0x1A70;  // Vec3
constexpr u32 item_effect_timer = 0x2004;  // s32
constexpr u32 mushroom_timer = 0x2008;  // s32
constexpr u32 growth_mushroom_pending = 0x200C;  // u32
constexpr u32 shrink_mushroom_pending = 0x2010;  // u32
constexpr u32 attached_item_a_timer = 0x2014;  // s32
constexpr u32 attached_item_b_life = 0x2018;  // s32
constexpr u32 attached_item_b_dmg_timer = 0x201C;  // s32
constexpr u32 dmg_countdown_a_on = 0x2028;  // u32
constexpr u32 dmg_countdown_a = 0x202C;  // s32
constexpr u32 damage_immune_timer = 0x2030;  // s32
constexpr u32 dmg_countdown_b_on = 0x2034;  // u32
constexpr u32 dmg_countdown_b = 0x2038;  // s32
constexpr u32 metal_dobj_list = 0x203C;  // DObj list record {count, array}
constexpr u32 x2040_block = 0x2040;  // ptr
constexpr u32 timer_2064 = 0x2064;  // u32
constexpr u32 move_info = 0x2070;  // u32
constexpr u32 status_nibble_byte = 0x2071;  // u8, its top four bits block some forced states
constexpr u32 state_attack_byte = 0x2073;  // u8
constexpr u32 hit_stat_record = 0x2074;  // 20 bytes
constexpr u32 stat_attack_number = 0x2088;  // u16
constexpr u32 x208C = 0x208C;  // u32
constexpr u32 x2090 = 0x2090;  // u16
constexpr u32 x2092 = 0x2092;  // u16
constexpr u32 x2094 = 0x2094;  // u32
constexpr u32 x2098 = 0x2098;  // u16
constexpr u32 state_countdown = 0x209A;  // u16
constexpr u32 x209C = 0x209C;  // u16
constexpr u32 x20A0 = 0x20A0;  // ptr JObj
constexpr u32 shadow = 0x20A4;  // shadow record
constexpr u32 detect_hit = 0x20AC;  // u32
constexpr u32 swing_trail_ring = 0x20B0;  // 3 swing-trail samples of 24 bytes: position, axis
constexpr u32 swing_trail_base = 0x20F8;  // f32, the trail's inner bound along the weapon axis
constexpr u32 swing_trail_tip = 0x20FC;  // f32, its outer bound
constexpr u32 x2100 = 0x2100;  // u8
constexpr u32 swing_trail_flags = 0x2101;  // u8: bit 0 the held item, bits 1-7 the next ring entry
constexpr u32 item_state_timer = 0x2104;  // s32
constexpr u32 timer_2108 = 0x2108;  // u32
constexpr u32 x210C = 0x210C;  // u8
constexpr u32 wall_side = 0x2110;  // f32, -1.0 or +1.0
constexpr u32 vorsh_charge_phase = 0x2114;  // s32
constexpr u32 charge_frames = 0x2118;  // f32, frames of the attack charge
constexpr u32 charge_limit = 0x211C;  // f32
constexpr u32 charge_multiplier = 0x2120;  // f32, damage factor at the limit
constexpr u32 charge_saved_rate = 0x2124;  // f32, animation rate restored on release
constexpr u32 charge_colour_anim = 0x2128;  // u32, 123 for none
constexpr u32 charge_shake_index = 0x212C;  // u8
constexpr u32 charge_shake_count = 0x212D;  // u8
constexpr u32 charge_sound_played = 0x2130;  // u32
constexpr u32 x2135 = 0x2135;  // u8
constexpr u32 frame_counter_f = 0x2138;  // f32
constexpr u32 x213C = 0x213C;  // s32
constexpr u32 x2140 = 0x2140;  // f32
constexpr u32 x2144 = 0x2144;  // u32
constexpr u32 x2148 = 0x2148;  // u32
constexpr u32 x214C = 0x214C;  // u32
constexpr u32 x2150 = 0x2150;  // u32
constexpr u32 x2154 = 0x2154;  // u32
constexpr u32 x2158 = 0x2158;  // u32
constexpr u32 x215C = 0x215C;  // u32
constexpr u32 x2160 = 0x2160;  // u32
constexpr u32 x2164 = 0x2164;  // u32
constexpr u32 x2168 = 0x2168;  // u32
constexpr u32 caught_distance = 0x216C;  // f32
constexpr u32 x2170 = 0x2170;  // f32
constexpr u32 bound_joint_translate = 0x2174;  // Vec3, the grip joint's translation while it is bound
constexpr u32 x2180 = 0x2180;  // u32
constexpr u32 x2184_jobj = 0x2184;  // ptr JObj
constexpr u32 screen_pos = 0x2188;  // 2 x f32, 8 bytes
constexpr u32 cb_grab_held = 0x2190;  // ptr fn
constexpr u32 cb_eaten = 0x2194;  // ptr fn
constexpr u32 cb_grab_held_holder = 0x2198;  // ptr fn
constexpr u32 cb_input = 0x219C;  // ptr fn
constexpr u32 cb_anim = 0x21A0;  // ptr fn
constexpr u32 cb_physics = 0x21A4;  // ptr fn
constexpr u32 cb_map = 0x21A8;  // ptr fn
constexpr u32 cb_camera = 0x21AC;  // ptr fn
constexpr u32 cb_accessory = 0x21B0;  // ptr fn
constexpr u32 cb_accessory_2 = 0x21B4;  // ptr fn
constexpr u32 cb_accessory_hitlag = 0x21B8;  // ptr fn
constexpr u32 cb_coll_pos = 0x21BC;  // ptr fn
constexpr u32 cb_attack_hit = 0x21C0;  // ptr fn
constexpr u32 cb_shield_hit = 0x21C4;  // ptr fn
constexpr u32 cb_reflect = 0x21C8;  // ptr fn
constexpr u32 cb_anim_pre = 0x21CC;  // ptr fn
constexpr u32 cb_update_post = 0x21D0;  // ptr fn
constexpr u32 cb_enter_hitlag = 0x21D4;  // ptr fn
constexpr u32 cb_hitlag_end = 0x21D8;  // ptr fn
constexpr u32 x21DC = 0x21DC;  // u32
constexpr u32 x21E0 = 0x21E0;  // u32
constexpr u32 x21E4 = 0x21E4;  // u32
constexpr u32 x21E8 = 0x21E8;  // u32
constexpr u32 cb_leave_state = 0x21EC;  // ptr fn
constexpr u32 cb_take_damage = 0x21F0;  // ptr fn
constexpr u32 cb_detect = 0x21F4;  // ptr fn
constexpr u32 x21F8 = 0x21F8;  // u32
constexpr u32 x21FC = 0x21FC;  // u8
constexpr u32 script_var0 = 0x2200;  // s32, first action-script variable
constexpr u32 x2210 = 0x2210;  // u32
constexpr u32 x2214 = 0x2214;  // f32
constexpr u32 state_field_k = 0x221C;  // u16 bits, mask 0x01C0 of the halfword
constexpr u32 x222C = 0x222C;  // u32
constexpr u32 accessory_root = 0x223C;  // ptr JObj, root of an accessory model
constexpr u32 device_stage_id = 0x2324;  // s32, stage id taken at spawn
constexpr u32 surface_hit_cooldown = 0x2328;  // s32, frames after a damaging device or surface hit
constexpr u32 device_hit_cooldown = 0x232C;  // s32, frames after a type-3 device hit
constexpr u32 held_ledge_line = 0x2340;  // s32, action-state variable of the ledge states

// Words past the fields above that the effect code reads; their meaning
// belongs to the fighter kinds that set them.
constexpr u32 kind_flags_2208 = 0x2208;
constexpr u32 kind_ground_flag_220c = 0x220C;
constexpr u32 kind_slope_angle = 0x2344;  // f32 radians
constexpr u32 kind_ground_flag_234c = 0x234C;
constexpr u32 kind_ground_flag_2350 = 0x2350;

// Flag bits, one at a time as the guest code reads and writes them.
constexpr FlagBit flush_pending_delta{0x0594, 0x01};
constexpr FlagBit life_flag_l{0x2101, 0x80};
constexpr FlagBit life_flag_m{0x2101, 0x40};
constexpr FlagBit life_flag_n{0x2101, 0x20};
constexpr FlagBit life_flag_o{0x2101, 0x10};
constexpr FlagBit life_flag_p{0x2101, 0x08};
constexpr FlagBit life_flag_q{0x2101, 0x04};
constexpr FlagBit life_flag_r{0x2101, 0x02};
constexpr FlagBit script_shot{0x2210, 0x80};  // set by the action script: fire the held item now
constexpr FlagBit flush_pending_once{0x2210, 0x20};
constexpr FlagBit script_request{0x2210, 0x10};  // set by the action script: a loop's decision point, a roll's turn
constexpr FlagBit script_item_idle{0x2210, 0x08};  // set by the action script: the held item back to idle
constexpr FlagBit draw_model{0x21FC, 0x01};
constexpr FlagBit draw_capsules{0x21FC, 0x02};
constexpr FlagBit draw_records{0x21FC, 0x04};
constexpr FlagBit draw_edge_span{0x21FC, 0x08};
constexpr FlagBit draw_cpu_shapes{0x21FC, 0x10};
constexpr FlagBit draw_boxes{0x21FC, 0x20};
constexpr FlagBit draw_push_capsule{0x21FC, 0x40};
constexpr FlagBit draw_coin_spheres{0x21FC, 0x80};
constexpr FlagBit interrupt_allowed{0x2218, 0x80};  // set by the action script
constexpr FlagBit next_jab_allowed{0x2218, 0x40};
constexpr FlagBit rapid_jab_allowed{0x2218, 0x20};
constexpr FlagBit state_flag_c{0x2218, 0x10};
constexpr FlagBit life_flag_j{0x2218, 0x08};
constexpr FlagBit state_flag_d{0x2218, 0x02};
constexpr FlagBit life_flag_k{0x2218, 0x01};
constexpr FlagBit state_effects_active{0x2219, 0x80};
constexpr FlagBit coll_interactions_off{0x2219, 0x40};
constexpr FlagBit state_flag_f{0x2219, 0x20};
constexpr FlagBit attack_hitboxes_active{0x2219, 0x10};
constexpr FlagBit hammer_state_flag{0x2219, 0x08};
constexpr FlagBit hitlag_active{0x2219, 0x04};
constexpr FlagBit hitlag_active_prev{0x2219, 0x02};
constexpr FlagBit hitlag_wait_partner{0x2219, 0x01};
constexpr FlagBit hitlag_join_request{0x221A, 0x80};
constexpr FlagBit hitlag_release_request{0x221A, 0x40};
constexpr FlagBit hitlag_hold{0x221A, 0x20};
constexpr FlagBit hitlag_hold_callback{0x221A, 0x10};
constexpr FlagBit state_flag_g{0x221A, 0x08};
constexpr FlagBit hurt_state_b{0x221A, 0x04};
constexpr FlagBit hurt_state_c{0x221A, 0x02};
constexpr FlagBit shield_active{0x221A, 0x01};
constexpr FlagBit state_flag_h{0x221B, 0x80};
constexpr FlagBit life_flag_e{0x221B, 0x40};
constexpr FlagBit life_flag_f{0x221B, 0x10};
constexpr FlagBit life_flag_g{0x221B, 0x08};
constexpr FlagBit life_flag_a{0x221B, 0x04};
constexpr FlagBit life_flag_b{0x221B, 0x02};
constexpr FlagBit life_flag_c{0x221B, 0x01};
constexpr FlagBit life_flag_d{0x221C, 0x80};
constexpr FlagBit life_flag_h{0x221C, 0x40};
constexpr FlagBit life_flag_i{0x221C, 0x20};
constexpr FlagBit state_flag_i{0x221C, 0x10};
constexpr FlagBit state_flag_j{0x221C, 0x08};
constexpr FlagBit hit_marker{0x221C, 0x04};
constexpr FlagBit in_hitstun{0x221C, 0x02};
constexpr FlagBit parts_state_active{0x221D, 0x20};
constexpr FlagBit input_live{0x221D, 0x10};
constexpr FlagBit input_disabled{0x221D, 0x08};
constexpr FlagBit state_flag_l{0x221D, 0x04};
constexpr FlagBit item_effect_active{0x221D, 0x02};
constexpr FlagBit state_flag_m{0x221D, 0x01};
constexpr FlagBit is_hidden{0x221E, 0x80};
constexpr FlagBit hide_shadow{0x221E, 0x40};
constexpr FlagBit no_magnifier{0x221E, 0x20};
constexpr FlagBit show_held_item{0x221E, 0x10};
constexpr FlagBit show_other_items{0x221E, 0x08};
constexpr FlagBit hide_items{0x221E, 0x04};
constexpr FlagBit state_flag_n{0x221E, 0x02};
constexpr FlagBit anim_state_active{0x221E, 0x01};
constexpr FlagBit offscreen{0x221F, 0x80};
constexpr FlagBit state_flag_a{0x221F, 0x40};
constexpr FlagBit state_flag_b{0x221F, 0x20};
constexpr FlagBit is_sleeping{0x221F, 0x10};
constexpr FlagBit is_sub_fighter{0x221F, 0x08};
constexpr FlagBit last_attacker_is_sub{0x221F, 0x04};
constexpr FlagBit shield_hit_source_is_sub{0x221F, 0x02};
constexpr FlagBit load_flag_a{0x2220, 0x80};
constexpr FlagBit load_flag_b{0x2220, 0x40};
constexpr FlagBit load_flag_c{0x2220, 0x20};
constexpr FlagBit item_drop_guard_a{0x2220, 0x10};
constexpr FlagBit item_drop_guard_b{0x2220, 0x08};
constexpr FlagBit growth_mushroom_active{0x2220, 0x04};
constexpr FlagBit shrink_mushroom_active{0x2220, 0x02};
constexpr FlagBit no_screen_track_state{0x2220, 0x01};
constexpr FlagBit body_state_2_hold{0x2221, 0x80};
constexpr FlagBit coll_state_active{0x2221, 0x40};
constexpr FlagBit load_flag_d{0x2221, 0x20};
constexpr FlagBit load_flag_f{0x2221, 0x10};
constexpr FlagBit item_state_active{0x2221, 0x08};
constexpr FlagBit item_state_end_kind103{0x2221, 0x04};
constexpr FlagBit ground_state_flag_b{0x2221, 0x02};
constexpr FlagBit ground_state_flag_a{0x2221, 0x01};
constexpr FlagBit load_flag_g{0x2222, 0x80};
constexpr FlagBit load_flag_h{0x2222, 0x40};
constexpr FlagBit state_flag_o{0x2222, 0x20};
constexpr FlagBit state_flag_p{0x2222, 0x10};
constexpr FlagBit load_flag_i{0x2222, 0x08};
constexpr FlagBit load_flag_j{0x2222, 0x04};
constexpr FlagBit pending_delta_active{0x2222, 0x02};
constexpr FlagBit pending_delta_bypass{0x2222, 0x01};
constexpr FlagBit pulse_active{0x2223, 0x80};
constexpr FlagBit load_flag_k{0x2223, 0x40};
constexpr FlagBit part_pass_drawn{0x2223, 0x20};
constexpr FlagBit second_part_pass{0x2223, 0x10};
constexpr FlagBit edge_item_catch_off_b{0x2223, 0x08};
constexpr FlagBit edge_item_caught{0x2223, 0x04};
constexpr FlagBit slot_flag_bit5{0x2223, 0x02};
constexpr FlagBit dmg_countdown_a_active{0x2223, 0x01};  // the metal look
constexpr FlagBit load_flag_p{0x2224, 0x80};
constexpr FlagBit ground_state_flag_c{0x2224, 0x40};
constexpr FlagBit controller_off{0x2224, 0x20};  // also: keeps a collapsed fighter lying, no ledge catch
constexpr FlagBit life_flag_s{0x2224, 0x10};
constexpr FlagBit state_flag_s{0x2224, 0x08};
constexpr FlagBit state_flag_r{0x2224, 0x04};
constexpr FlagBit load_flag_l{0x2224, 0x01};
constexpr FlagBit below_cam_line{0x2225, 0x80};
constexpr FlagBit state_flag_t{0x2225, 0x40};
constexpr FlagBit state_flag_v{0x2225, 0x20};
constexpr FlagBit motion_state_flag_80{0x2225, 0x10};
constexpr FlagBit state_flag_u{0x2225, 0x08};
constexpr FlagBit slot_more_flag_bit1{0x2225, 0x04};
constexpr FlagBit slot_more_flag_bit1_spawn{0x2225, 0x02};
constexpr FlagBit slot_more_flag_bit2{0x2225, 0x01};
constexpr FlagBit load_flag_m{0x2226, 0x80};
constexpr FlagBit load_flag_n{0x2226, 0x40};
constexpr FlagBit no_item_knock_loose{0x2226, 0x20};  // also: the anchor joint is placed from outside
constexpr FlagBit damage_gate_open{0x2226, 0x10};
constexpr FlagBit damage_immune{0x2226, 0x08};
constexpr FlagBit refraction_draw{0x2226, 0x04};
constexpr FlagBit slot_flag_bit7{0x2226, 0x02};
constexpr FlagBit damage_immune_flash_done{0x2226, 0x01};
constexpr FlagBit load_flag_o{0x2227, 0x80};
constexpr FlagBit ground_state_flag_d{0x2227, 0x40};
constexpr FlagBit state_flag_w{0x2227, 0x20};
constexpr FlagBit dmg_countdown_b_active{0x2227, 0x10};
constexpr FlagBit slot_notice_pending{0x2227, 0x08};
constexpr FlagBit ground_state_flag_e{0x2227, 0x04};
constexpr FlagBit life_flag_v{0x2227, 0x02};
constexpr FlagBit model_drawn{0x2227, 0x01};
constexpr FlagBit reduced_draw{0x2228, 0x80};
constexpr FlagBit life_flag_u{0x2228, 0x40};
constexpr FlagBit padrow_kb_decel{0x2228, 0x20};
constexpr FlagBit slot_more_flags_bit6_hi{0x2228, 0x10};
constexpr FlagBit slot_more_flags_bit6_lo{0x2228, 0x08};
constexpr FlagBit offstage_checks_off_b{0x2228, 0x04};
constexpr FlagBit ground_state_flag_f{0x2228, 0x02};
constexpr FlagBit lstick_x_entry_positive{0x2228, 0x01};
constexpr FlagBit lstick_y_entry_negative{0x2229, 0x80};
constexpr FlagBit slot_flag_ae_bit0{0x2229, 0x40};
constexpr FlagBit no_screen_track_kind{0x2229, 0x10};
constexpr FlagBit coin_skip_frame{0x2229, 0x08};
constexpr FlagBit boss_kind{0x2229, 0x04};
constexpr FlagBit spawn_airborne_forced{0x2229, 0x02};
constexpr FlagBit boss_reaction{0x2229, 0x01};
constexpr FlagBit load_flag_e{0x222A, 0x80};
constexpr FlagBit offstage_checks_off_a{0x222A, 0x40};

}  // namespace korv::game::fighter
