#pragma once
// ParticleGenerator, a generator of the engine's particle system (148-byte
// pool records on one active list), and ParticleAppSRT, the application
// transform a generator or a particle can carry.
#include "base/ints.h"

namespace korv::game::particle_generator {

constexpr u32 next = 0x00;             // next generator of the active list
constexpr u32 flags = 0x04;            // u32 kind flags, handed to every particle
constexpr u32 rate = 0x08;             // f32
constexpr u32 accumulator = 0x0C;      // f32, one unit per particle due
constexpr u32 joint = 0x10;            // the joint it is bound to
constexpr u32 life = 0x14;             // u16 frames left, 0 = unlimited
constexpr u32 flags16 = 0x16;          // u16; bits 0-3 the shape type
constexpr u32 bank = 0x18;             // u8
constexpr u32 group = 0x19;            // u8, the particle list
constexpr u32 tex_group = 0x1A;        // u8
constexpr u32 srt_key = 0x1C;          // u16 id, shared with its particles and its transform
constexpr u32 particle_param0 = 0x1E;  // u16
constexpr u32 commands = 0x20;         // the bank entry's data + 60
constexpr u32 position = 0x24;         // three f32
constexpr u32 velocity = 0x30;         // three f32
constexpr u32 particle_param1 = 0x3C;  // f32
constexpr u32 particle_param2 = 0x40;  // f32
constexpr u32 particle_param3 = 0x44;  // f32
constexpr u32 radius = 0x48;           // f32
constexpr u32 angle = 0x4C;            // f32
constexpr u32 particle_count = 0x50;   // live particles that point back to it
constexpr u32 app_srt = 0x54;          // ParticleAppSRT or 0
constexpr u32 user_word = 0x58;
constexpr u32 shape = 0x60;        // twelve f32 shape parameters
constexpr u32 shape_flags = 0x90;  // u16, the box face mask
constexpr u32 kSize = 0x94;

constexpr u32 kKindInitialRule = 0x00000100;  // in flags
constexpr u32 kKindStill = 0x00000800;
constexpr u32 kKindCameraFacing = 0x00010000;
constexpr u32 kKindAppSrt = 0x00020000;
constexpr u32 kKindNoJointFrame = 0x00030000;
constexpr u16 kShapeType = 0x000F;  // in flags16
constexpr u16 kKillParticles = 0x0080;
constexpr u16 kAttached = 0x0100;
constexpr u16 kFollowPosition = 0x0200;
constexpr u16 kFollowScale = 0x1000;

constexpr u32 kFacingBelow = 0x00040000;  // in flags
constexpr u16 kBindingDrawn = 0x0400;     // in flags16, set by the binding
constexpr u16 kAppSrtCleared = 0x0600;    // in flags16, cleared when a transform is bound
constexpr u16 kAppSrtBound = 0x0800;
constexpr u16 kEffectFlag1000 = 0x1000;  // set by the effect library for three generators

// The record of functions at user_word: called for each new particle, for a
// particle being removed, and with a particle's parameters.
constexpr u32 created_callback = 0x00;
constexpr u32 removed_callback = 0x04;
constexpr u32 param_callback = 0x08;

}  // namespace korv::game::particle_generator

namespace korv::game::particle_app_srt {

constexpr u32 generator = 0x04;
constexpr u32 translate = 0x08;  // three f32
constexpr u32 rotate = 0x14;     // four f32
constexpr u32 rotate_y = 0x18;
constexpr u32 rotate_z = 0x1C;
constexpr u32 scale = 0x24;             // three f32
constexpr u32 flag = 0x30;              // u8
constexpr u32 key = 0x31;               // u8
constexpr u32 share_count = 0x32;       // u16
constexpr u32 camera_facing = 0xA2;     // u8
constexpr u32 mtx = 0x34;               // 3x4 f32 built from scale, rotate and translate
constexpr u32 destroy_callback = 0x9C;  // called with the record when its last holder goes
constexpr u32 family_id = 0xA0;         // u16

}  // namespace korv::game::particle_app_srt
