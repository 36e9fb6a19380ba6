#pragma once
// BoneSphere (at Fighter + 0x1670): a sphere given only in a joint's space,
// without a cached world position.
#include "base/ints.h"

namespace korv::game::bone_sphere {

constexpr u32 centre = 0x00;  // Vec3, in the joint's space
constexpr u32 radius = 0x0C;  // f32
constexpr u32 bone = 0x10;    // u32, the TUL_JObj

}  // namespace korv::game::bone_sphere
