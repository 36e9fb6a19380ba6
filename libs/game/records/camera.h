#pragma once
// Camera, the match camera record (924 bytes at game_camera), its two view
// transforms, and CameraBox, the subject record fighters, items and stage
// objects take from the camera's pool and refresh every frame.
#include "base/ints.h"

namespace korv::game::camera {

constexpr u32 kGameCamera = 0x80452C68;  // game_camera
constexpr u32 kSize = 0x39C;

constexpr u32 gobj = 0x000;
constexpr u32 mode = 0x004;      // s32, 0 to 8
constexpr u32 bg_color = 0x008;  // u8 r, g, b
constexpr u32 near = 0x00C;
constexpr u32 far = 0x010;
constexpr u32 transform = 0x014;      // CameraTransform, the main engine camera's
constexpr u32 aux_transform = 0x04C;  // CameraTransform, the second engine camera's
constexpr u32 screen_shift_x = 0x084;
constexpr u32 screen_shift_y = 0x088;
constexpr u32 quake_timer = 0x08C;  // u32 x 5, one per quake kind
constexpr u32 quake_gobj = 0x0A0;
constexpr u32 quake_offset_x = 0x0A4;
constexpr u32 quake_offset_y = 0x0A8;
constexpr u32 quake_scale = 0x0AC;
constexpr u32 quake_requests = 0x0B0;       // 16 x {f32 x, y, z; u32 kind}
constexpr u32 quake_requests_prev = 0x1B0;  // the previous frame's
constexpr u32 bounds_width_mean = 0x2B0;
constexpr u32 bounds_width_sum = 0x2B4;
constexpr u32 bounds_width_count = 0x2B8;  // s16
constexpr u32 zoom_countdown = 0x2BA;      // s16
constexpr u32 zoom_factor = 0x2BC;
constexpr u32 zoom_base_distance = 0x2C0;
constexpr u32 subject_slot = 0x2C4;  // s8: player slot, kStagePointSlot or kNoSlot
constexpr u32 control_port = 0x2C5;  // u8
constexpr u32 subject_pitch = 0x2C8;
constexpr u32 subject_yaw = 0x2CC;
constexpr u32 follow_limits = 0x2D0;  // FollowLimits, 52 bytes
constexpr u32 follow_slot = 0x304;    // s8
constexpr u32 follow_port = 0x305;    // u8
constexpr u32 subject_focus = 0x308;
constexpr u32 focus_interest_offset = 0x314;
constexpr u32 focus_eye_offset = 0x320;
constexpr u32 follow_fov = 0x32C;
constexpr u32 follow_distance = 0x330;
constexpr u32 follow_up = 0x334;
constexpr u32 transition_sources = 0x341;  // interest 0x60, eye 0x18, progress kind 0x06, done 0x01
constexpr u32 interest_param = 0x344;
constexpr u32 start_interest = 0x350;
constexpr u32 eye_param = 0x35C;
constexpr u32 start_eye = 0x368;
constexpr u32 start_fov = 0x374;
constexpr u32 progress = 0x378;
constexpr u32 progress_param = 0x37C;
constexpr u32 mode_state = 0x380;    // 24 bytes
constexpr u32 render_flags = 0x398;  // six flags 0xFC, render pass 0x03
constexpr u32 flags_399 = 0x399;
constexpr u32 flags_39A = 0x39A;

constexpr u8 kStagePointSlot = 10;
constexpr u8 kNoSlot = 11;
constexpr u8 kNoPort = 5;

// Bit numbers of the record's one-bit flags and two-bit fields, counted from
// the top bit of byte 0.
constexpr u32 kTransitionDoneBit = 6671;
constexpr u32 kRenderFlagBits = 7360;  // six flags
constexpr u32 kRenderPassBit = 7366;   // two bits
constexpr u32 kPassSelectBit = 7368;   // two bits
constexpr u32 kDepthHoldBit = 7370;
constexpr u32 kCollLinesBit = 7371;
constexpr u32 kZonesBit = 7372;
constexpr u32 kStageHiddenBit = 7373;
constexpr u32 kShadowBit = 7375;
constexpr u32 kFlag7376Bit = 7376;
constexpr u32 kFlag7377Bit = 7377;
constexpr u32 kSpecialPointsBit = 7378;

}  // namespace korv::game::camera

namespace korv::game::camera_transform {

constexpr u32 interest = 0x00;
constexpr u32 target_interest = 0x0C;
constexpr u32 eye = 0x18;
constexpr u32 target_eye = 0x24;
constexpr u32 fov = 0x30;
constexpr u32 target_fov = 0x34;
constexpr u32 kSize = 0x38;

}  // namespace korv::game::camera_transform

namespace korv::game::camera_box {

constexpr u32 next = 0x00;
constexpr u32 prev = 0x04;  // also the next free box while free
constexpr u32 kind = 0x08;
constexpr u32 flags = 0x0C;       // 0x80, 0x40 never frame, 0x20 framed last time
constexpr u32 hold_timer = 0x0E;  // u16
constexpr u32 pos = 0x10;
constexpr u32 bone_pos = 0x1C;
constexpr u32 extent_left = 0x2C;
constexpr u32 extent_right = 0x30;
constexpr u32 extent_top = 0x34;
constexpr u32 extent_bottom = 0x38;
constexpr u32 size = 0x3C;
constexpr u32 target_extents = 0x40;  // five f32, the goals of 0x2C to 0x3C
constexpr u32 kSize = 0x6C;

constexpr u8 kNeverFrame = 0x40;
constexpr u8 kFramed = 0x20;

}  // namespace korv::game::camera_box
