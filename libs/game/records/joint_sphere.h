#pragma once
// JointSphere (36 bytes; a fighter holds three from Fighter + 0x19C0): a
// sphere whose centre is an offset in a joint's space, with its cached world
// centre and the centre's up-to-date bit.
#include "base/ints.h"

namespace korv::game::joint_sphere {

constexpr u32 bone = 0x00;       // u32, the TUL_JObj
constexpr u32 world_pos = 0x08;  // Vec3
constexpr u32 offset = 0x14;     // Vec3, the centre in the joint's space
constexpr u32 radius = 0x20;     // f32, in the joint's space

constexpr u32 world_valid_bit = 32;  // bit 0x80 of +0x04: world_pos is current

constexpr u32 kSize = 0x24;

}  // namespace korv::game::joint_sphere
