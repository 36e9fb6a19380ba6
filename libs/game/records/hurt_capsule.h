#pragma once
// HurtCapsule, a fighter's body capsule (0x4C bytes, an array at
// Fighter + 0x11A0; items hold records of the same layout up to +0x3F): two
// end points in a joint's space, the radius, the joint, and the cached world
// positions of the ends with their up-to-date bit.
#include "base/ints.h"

namespace korv::game::hurt_capsule {

constexpr u32 state = 0x00;     // u32
constexpr u32 offset_a = 0x04;  // Vec3, end a in the joint's space
constexpr u32 offset_b = 0x10;  // Vec3, end b in the joint's space
constexpr u32 radius = 0x1C;    // f32
constexpr u32 bone = 0x20;      // u32, the TUL_JObj
constexpr u32 world_a = 0x28;   // Vec3
constexpr u32 world_b = 0x34;   // Vec3

constexpr u32 world_valid_bit = 288;  // bit 0x80 of +0x24: world_a and world_b are current

constexpr u32 kSize = 0x4C;

}  // namespace korv::game::hurt_capsule
