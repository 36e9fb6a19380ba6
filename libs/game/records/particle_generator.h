#pragma once
// ParticleGenerator, a generator of the engine's particle system, and
// ParticleAppSRT, the application transform a generator or a particle can
// carry: the fields the game's effect code reads and writes.
#include "base/ints.h"

namespace korv::game::particle_generator {

constexpr u32 flags = 0x04;     // u32
constexpr u32 joint = 0x10;     // the joint it is bound to
constexpr u32 flags16 = 0x16;   // u16, the follow bits below
constexpr u32 list_index = 0x19;  // u8, the particle list of its particles
constexpr u32 srt_key = 0x1C;   // u16 family number, passed on when a transform is taken
constexpr u32 commands = 0x20;  // the bank entry's data + 60
constexpr u32 position = 0x24;  // three f32
constexpr u32 tornado_spin = 0x3C;
constexpr u32 tornado_radius = 0x48;
constexpr u32 tornado_angle = 0x4C;  // radians
constexpr u32 particle_count = 0x50;  // u32, its live particles
constexpr u32 app_srt = 0x54;   // ParticleAppSRT or 0
constexpr u32 user_word = 0x58;  // 0 or the callback record below
constexpr u32 tornado_rise = 0x60;

// The callback record at user_word: functions of a new particle, of a
// particle being removed, and of command 0xEC's parameters.
constexpr u32 created_callback = 0x00;
constexpr u32 removed_callback = 0x04;
constexpr u32 param_callback = 0x08;

constexpr u32 kNoFollow = 0x800;  // in flags

constexpr u32 kFacingBelow = 0x00040000;  // in flags
constexpr u16 kFollowJoint = 0x0100;     // in flags16
constexpr u16 kFollowPosition = 0x0200;  // in flags16: the joint's position becomes `position`
constexpr u16 kBindingDrawn = 0x0400;     // in flags16, set by the binding
constexpr u16 kAppSrtCleared = 0x0600;    // in flags16, cleared when a transform is bound
constexpr u16 kAppSrtBound = 0x0800;
constexpr u16 kEffectFlag1000 = 0x1000;  // set by the effect library for three generators; follow the joint's scale

}  // namespace korv::game::particle_generator

namespace korv::game::particle_app_srt {

constexpr u32 generator = 0x04;  // the owner whose joint drives it
constexpr u32 translate = 0x08;  // three f32
constexpr u32 rotate = 0x14;     // four f32
constexpr u32 rotate_y = 0x18;
constexpr u32 rotate_z = 0x1C;
constexpr u32 scale = 0x24;  // three f32
constexpr u32 flag = 0x30;   // u8, the kind given at creation
constexpr u32 key = 0x31;    // u8
constexpr u32 ref_count = 0x32;         // u16 holders
constexpr u32 mtx = 0x34;               // 3x4 f32 built from scale, rotate, translate
constexpr u32 destroy_callback = 0x9C;  // called with the record when the last holder goes
constexpr u32 family_id = 0xA0;         // u16
constexpr u32 keep_mtx = 0xA2;          // u8: while nonzero mtx is not rebuilt

}  // namespace korv::game::particle_app_srt
