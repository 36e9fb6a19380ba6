#pragma once
// Particle, one live particle of the engine's particle system (152 bytes,
// from the particle pool): list link, flags, bank and texture, fades,
// command stream position, motion, drawing state and its ties to a
// generator, an application transform and a per-frame function; and the
// bank records a particle is made from.
#include "base/ints.h"

namespace korv::game::particle {

constexpr u32 next = 0x00;  // the record's address doubles as a chain word
constexpr u32 flags = 0x04;
constexpr u32 bank = 0x08;       // u8
constexpr u32 tex_group = 0x09;  // u8
constexpr u32 tex_frame = 0x0A;  // u8
constexpr u32 pal_index = 0x0B;  // u8, 255 = none
constexpr u32 size_frames = 0x0C;
constexpr u32 prim_color_fade_len = 0x0E;  // u16, 0 = no fade
constexpr u32 env_color_fade_len = 0x10;   // u16
constexpr u32 prim_color = 0x12;           // u8[4] RGBA
constexpr u32 env_color = 0x16;            // u8[4] RGBA
constexpr u32 wait_frames = 0x1A;          // u16
constexpr u32 loop_count = 0x1C;           // u8
constexpr u32 list_index = 0x1D;           // u8
constexpr u32 family_id = 0x1E;            // u16
constexpr u32 cmd_list = 0x20;
constexpr u32 cmd_offset = 0x24;   // u16 from cmd_list
constexpr u32 mark_offset = 0x26;  // u16
constexpr u32 loop_offset = 0x28;  // u16
constexpr u32 life = 0x2A;         // u16
constexpr u32 velocity = 0x2C;     // f32[3]; tornado: angle, radius scale, axial distance
constexpr u32 gravity = 0x38;      // f32; tornado: first axis angle
constexpr u32 friction = 0x3C;     // f32; tornado: second axis angle
constexpr u32 position = 0x40;     // f32[3]
constexpr u32 size = 0x4C;
constexpr u32 rotation = 0x50;
constexpr u32 alpha_ref_fade_len = 0x54;  // u16
constexpr u32 alpha_mode = 0x56;          // u8
constexpr u32 alpha_ref = 0x57;           // u8[2]
constexpr u32 joint_slot_base = 0x59;     // u8
constexpr u32 pair_a_fade_len = 0x5A;     // u16
constexpr u32 pair_b_fade_len = 0x5C;     // u16
constexpr u32 rotation_frames = 0x5E;     // u16
constexpr u32 size_target = 0x60;
constexpr u32 rotation_target = 0x64;
constexpr u32 prim_color_timer = 0x68;   // u16
constexpr u32 env_color_timer = 0x6A;    // u16
constexpr u32 prim_color_target = 0x6C;  // u8[4]
constexpr u32 env_color_target = 0x70;   // u8[4]
constexpr u32 pair_a_timer = 0x74;       // u16
constexpr u32 pair_b_timer = 0x76;       // u16
constexpr u32 alpha_ref_timer = 0x78;    // u16
constexpr u32 alpha_ref_target = 0x7A;   // u8[2]
constexpr u32 pair_a = 0x7C;             // u8[2]
constexpr u32 pair_b = 0x7E;             // u8[2]
constexpr u32 pair_a_target = 0x80;      // u8[2]
constexpr u32 pair_b_target = 0x82;      // u8[2]
constexpr u32 draw_param = 0x84;         // f32, valid while kDrawParam
constexpr u32 generator = 0x88;          // ParticleGenerator or 0
constexpr u32 app_srt = 0x8C;            // ParticleAppSRT or 0
constexpr u32 param_table = 0x90;        // f32[] or 0
constexpr u32 frame_callback = 0x94;     // guest function, -1 from it kills the particle
constexpr u32 kSize = 0x98;

// flags
constexpr u32 kGravity = 0x1;
constexpr u32 kFriction = 0x2;
constexpr u32 kTornado = 0x4;
constexpr u32 kSharedPalette = 0x10;
constexpr u32 kTextured = 0x400;
constexpr u32 kStandStill = 0x800;
constexpr u32 kJointSlotShift = 12;  // 3 bits
constexpr u32 kJointSlotInUse = 0x8000;
constexpr u32 kDrawParam = 0x100000;

}  // namespace korv::game::particle

// ParticleDesc, a bank's particle template.
namespace korv::game::particle_desc {

constexpr u32 tex_group = 0x02;  // u16
constexpr u32 life = 0x06;       // u16
constexpr u32 kind_flags = 0x08;
constexpr u32 gravity = 0x0C;
constexpr u32 friction = 0x10;
constexpr u32 velocity = 0x14;  // f32[3]
constexpr u32 size = 0x2C;
constexpr u32 commands = 0x3C;  // the command stream

}  // namespace korv::game::particle_desc

// ParticleTexGroup, a bank's texture group.
namespace korv::game::particle_tex_group {

constexpr u32 image_count = 0x00;
constexpr u32 format = 0x04;
constexpr u32 palette_count = 0x14;  // u16
constexpr u32 palette_flags = 0x16;  // u16, bit 0: one palette for all images
constexpr u32 images = 0x18;         // u32[image_count], then the palettes

}  // namespace korv::game::particle_tex_group
