#pragma once
// StageInfo, the stage core's global stage state (`stage_info`, 1,864 bytes):
// camera bounds and tuning, blast zones, stage flags, the map-object, stage
// point and camera-object tables, the loaded stage file's pointers and the
// small values that single stages and modes keep there.
#include "base/ints.h"

namespace korv::game::stage_info {

constexpr u32 kAddress = 0x8049E6C8;
constexpr u32 kSize = 0x748;

constexpr u32 cam_bounds_left = 0x000;  // singles, before the camera offset
constexpr u32 cam_bounds_right = 0x004;
constexpr u32 cam_bounds_top = 0x008;
constexpr u32 cam_bounds_bottom = 0x00C;
constexpr u32 cam_offset_x = 0x010;
constexpr u32 cam_offset_y = 0x014;
constexpr u32 cam_param_18 = 0x018;
constexpr u32 cam_pan_angle = 0x01C;  // degrees
constexpr u32 cam_info_20 = 0x020;
constexpr u32 cam_info_24 = 0x024;
constexpr u32 cam_track_ratio = 0x028;
constexpr u32 cam_fixed_zoom = 0x02C;
constexpr u32 cam_track_smooth = 0x030;
constexpr u32 cam_zoom_rate = 0x034;
constexpr u32 cam_max_depth = 0x038;
constexpr u32 cam_param_3c = 0x03C;
constexpr u32 pause_cam_zpos_min = 0x040;
constexpr u32 pause_cam_zpos_init = 0x044;
constexpr u32 pause_cam_zpos_max = 0x048;
constexpr u32 cam_angle_up = 0x04C;  // degrees; down, left, right follow
constexpr u32 cam_angle_down = 0x050;
constexpr u32 cam_angle_left = 0x054;
constexpr u32 cam_angle_right = 0x058;
constexpr u32 fixed_cam_pos = 0x05C;  // x, y, z
constexpr u32 fixed_cam_fov = 0x068;
constexpr u32 cam_param_6c = 0x06C;
constexpr u32 cam_param_70 = 0x070;
constexpr u32 blast_zone_left = 0x074;  // singles, before the camera offset
constexpr u32 blast_zone_right = 0x078;
constexpr u32 blast_zone_top = 0x07C;
constexpr u32 blast_zone_bottom = 0x080;
constexpr u32 flags = 0x084;     // u32 stage event flags
constexpr u32 stage_id = 0x088;  // s32 internal stage id, index into stage_datas
constexpr u32 state_bits = 0x08C;  // u8, bit numbers below
constexpr u32 watch_callback_1 = 0x090;
constexpr u32 watch_callback_2 = 0x094;
constexpr u32 music_id = 0x098;
constexpr u32 last_drop_frame = 0x09C;
constexpr u32 item_spawn = 0x0A0;  // 35 item weights
constexpr u32 fog_gobj = 0x12C;
constexpr u32 positions = 0x130;  // six Vec3
constexpr u32 bury_callback = 0x178;
constexpr u32 stage_data_24 = 0x17C;
constexpr u32 map_gobjs = 0x180;  // 64 entity addresses
constexpr u32 points = 0x280;     // 261 joint addresses
constexpr u32 camera_objects = 0x694;  // 4 slots
constexpr u32 start_callbacks = 0x6A4;  // head of the deferred start-callback list
constexpr u32 item_tables = 0x6A8;
constexpr u32 coll_data = 0x6AC;
constexpr u32 map_data = 0x6B0;  // StageParams of the stage file, 0 = none
constexpr u32 item_data = 0x6B4;
constexpr u32 particle_params = 0x6B8;
constexpr u32 particle_textures = 0x6BC;
constexpr u32 yakumono_param = 0x6C0;
constexpr u32 light_set = 0x6C4;  // and a second word at +0x6C8
constexpr u32 quake_data = 0x6CC;
constexpr u32 clear_value = 0x6D0;  // s16
constexpr u32 target_count_a = 0x6D2;  // s16
constexpr u32 target_count_b = 0x6D4;  // s16
constexpr u32 route_state = 0x6D8;
constexpr u32 route_progress = 0x6DC;  // s16
constexpr u32 home_run_value = 0x6E0;  // single
constexpr u32 trophy_id = 0x6E4;
constexpr u32 walker_value = 0x708;  // s16
constexpr u32 watch_half_w_1 = 0x70C;
constexpr u32 watch_half_h_1 = 0x710;
constexpr u32 watch_result_1 = 0x714;
constexpr u32 watch_half_w_2 = 0x718;
constexpr u32 watch_half_h_2 = 0x71C;
constexpr u32 watch_result_2 = 0x720;
constexpr u32 level_y = 0x724;
constexpr u32 level_y_prev = 0x728;
constexpr u32 barrel_gobj = 0x72C;
constexpr u32 barrel_pos = 0x730;
constexpr u32 barrel_value = 0x73C;
constexpr u32 event_flag = 0x740;

constexpr u32 kMapGObjs = 64;
constexpr u32 kPoints = 261;
constexpr u32 kCameraObjects = 4;

// Bits of state_bits, numbered from the most significant (bit 0 = 0x80).
constexpr u32 alt_music_bit = 0;
constexpr u32 state_bit_1 = 1;
constexpr u32 fog_drawn_bit = 2;
constexpr u32 positions_set_bit = 3;
constexpr u32 stage_bit_4 = 4;
constexpr u32 stage_bit_5 = 5;
constexpr u32 watch_1_bit = 6;
constexpr u32 watch_2_bit = 7;

inline constexpr u32 at(u32 field) { return kAddress + field; }

}  // namespace korv::game::stage_info
