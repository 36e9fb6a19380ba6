#pragma once
// ParticleGenerator, a generator of the engine's particle system, and
// ParticleAppSRT, the application transform a generator or a particle can
// carry: the fields the game's effect code reads and writes.
#include "base/ints.h"

namespace korv::game::particle_generator {

constexpr u32 flags = 0x04;     // u32
constexpr u32 joint = 0x10;     // the joint it is bound to
constexpr u32 flags16 = 0x16;   // u16
constexpr u32 srt_key = 0x1C;   // u16 passed on when a transform is taken
constexpr u32 commands = 0x20;  // the bank entry's data + 60
constexpr u32 position = 0x24;  // three f32
constexpr u32 app_srt = 0x54;   // ParticleAppSRT or 0
constexpr u32 user_word = 0x58;

constexpr u32 kFacingBelow = 0x00040000;  // in flags
constexpr u16 kBindingDrawn = 0x0400;     // in flags16, set by the binding
constexpr u16 kAppSrtCleared = 0x0600;    // in flags16, cleared when a transform is bound
constexpr u16 kAppSrtBound = 0x0800;
constexpr u16 kEffectFlag1000 = 0x1000;  // set by the effect library for three generators

}  // namespace korv::game::particle_generator

namespace korv::game::particle_app_srt {

constexpr u32 generator = 0x04;
constexpr u32 translate = 0x08;  // three f32
constexpr u32 rotate = 0x14;     // four f32
constexpr u32 rotate_y = 0x18;
constexpr u32 rotate_z = 0x1C;
constexpr u32 scale = 0x24;  // three f32
constexpr u32 flag = 0x30;   // u8
constexpr u32 key = 0x31;    // u8

}  // namespace korv::game::particle_app_srt
