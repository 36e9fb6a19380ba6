#pragma once
// The records of a particle data bank that particles are made from:
// ParticleDesc, the template of a particle (ending in its command stream),
// and ParticleTexGroup, a texture group with its images and palettes.
#include "base/ints.h"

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
