#pragma once
// Particle, one live particle of the engine's particle system (152 bytes,
// pool records chained into sixteen lists): its flags, bank and texture,
// colour and alpha fades, motion, size and rotation, and its ties to a
// generator and an application transform.
#include "base/ints.h"

namespace korv::game::particle {

constexpr u32 next = 0x00;                // next particle of its list, 0 at the end
constexpr u32 flags = 0x04;               // u32, the bits below
constexpr u32 bank = 0x08;                // u8, data bank 0-64
constexpr u32 tex_group = 0x09;           // u8
constexpr u32 tex_frame = 0x0A;           // u8, image index (also the shape index)
constexpr u32 pal_index = 0x0B;           // u8, 255 = none
constexpr u32 size_frames = 0x0C;         // u16
constexpr u32 prim_color_fade_len = 0x0E;  // u16, 0 = none
constexpr u32 env_color_fade_len = 0x10;   // u16
constexpr u32 prim_color = 0x12;          // u8[4] RGBA
constexpr u32 env_color = 0x16;           // u8[4] RGBA
constexpr u32 wait_frames = 0x1A;         // u16
constexpr u32 loop_count = 0x1C;          // u8
constexpr u32 list_index = 0x1D;          // u8, 0-15
constexpr u32 family_id = 0x1E;           // u16, shared with its generator
constexpr u32 cmd_list = 0x20;
constexpr u32 cmd_offset = 0x24;          // u16
constexpr u32 mark_offset = 0x26;         // u16
constexpr u32 loop_offset = 0x28;         // u16
constexpr u32 life = 0x2A;                // u16
constexpr u32 velocity = 0x2C;            // f32[3]; tornado angle, radius scale, height for tornado motion
constexpr u32 gravity = 0x38;             // f32; with friction, the tornado axis angles
constexpr u32 friction = 0x3C;            // f32
constexpr u32 position = 0x40;            // f32[3]
constexpr u32 size = 0x4C;                // f32
constexpr u32 rotation = 0x50;            // f32, radians
constexpr u32 alpha_ref_fade_len = 0x54;  // u16
constexpr u32 alpha_mode = 0x56;          // u8
constexpr u32 alpha_ref = 0x57;           // u8[2]
constexpr u32 joint_slot_base = 0x59;     // u8
constexpr u32 pair_a_fade_len = 0x5A;     // u16
constexpr u32 pair_b_fade_len = 0x5C;     // u16
constexpr u32 rotation_frames = 0x5E;     // u16
constexpr u32 size_target = 0x60;         // f32
constexpr u32 rotation_target = 0x64;     // f32
constexpr u32 prim_color_timer = 0x68;    // u16
constexpr u32 env_color_timer = 0x6A;     // u16
constexpr u32 prim_color_target = 0x6C;   // u8[4]
constexpr u32 env_color_target = 0x70;    // u8[4]
constexpr u32 pair_a_timer = 0x74;        // u16
constexpr u32 pair_b_timer = 0x76;        // u16
constexpr u32 alpha_ref_timer = 0x78;     // u16
constexpr u32 alpha_ref_target = 0x7A;    // u8[2]
constexpr u32 pair_a = 0x7C;              // u8[2]
constexpr u32 pair_b = 0x7E;              // u8[2]
constexpr u32 pair_a_target = 0x80;       // u8[2]
constexpr u32 pair_b_target = 0x82;       // u8[2]
constexpr u32 draw_param = 0x84;          // f32, valid while kDrawParam is set
constexpr u32 generator = 0x88;           // ParticleGenerator or 0
constexpr u32 app_srt = 0x8C;             // ParticleAppSRT or 0
constexpr u32 param_table = 0x90;         // f32 array or 0
constexpr u32 frame_callback = 0x94;      // guest function or 0
constexpr u32 kSize = 0x98;

constexpr u32 kGravity = 0x00000001;
constexpr u32 kFriction = 0x00000002;
constexpr u32 kTornado = 0x00000004;
constexpr u32 kDepthUpdate = 0x00000008;
constexpr u32 kSharedPalette = 0x00000010;
constexpr u32 kMirrorS = 0x00000020;
constexpr u32 kMirrorT = 0x00000040;
constexpr u32 kEnvColor = 0x00000080;
constexpr u32 kPointSampled = 0x00000200;
constexpr u32 kTextured = 0x00000400;
constexpr u32 kStill = 0x00000800;
constexpr u32 kJointSlot = 0x00007000;
constexpr u32 kJointSlotInUse = 0x00008000;
constexpr u32 kShapeMirrorS = 0x00040000;
constexpr u32 kShapeMirrorT = 0x00080000;
constexpr u32 kDrawParam = 0x00100000;  // also: vertex colour, a line or a trail in the drawing
constexpr u32 kMotionAngle = 0x00200000;
constexpr u32 kBlend = 0x00C00000;
constexpr u32 kFog = 0x01000000;
constexpr u32 kSortKey = 0x0E000000;
constexpr u32 kPointLine = 0x40000000;
constexpr u32 kLit = 0x80000000;

}  // namespace korv::game::particle
