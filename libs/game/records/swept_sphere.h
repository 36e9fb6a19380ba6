#pragma once
// SweptSphere (0x2C bytes; two in a fighter at +0x1614 and +0x1640, one in
// an item at +0xDF0): a plain sphere swept from its previous to its current
// world position, and the contact point the x-y pair test writes.
#include "base/ints.h"

namespace korv::game::swept_sphere {

constexpr u32 radius = 0x00;    // f32, before the owner's scale
constexpr u32 jobj = 0x04;      // TUL_JObj of the bone it follows
constexpr u32 pos = 0x08;       // Vec3, end of the sweep
constexpr u32 prev_pos = 0x14;  // Vec3, start of the sweep
constexpr u32 hit_pos = 0x20;   // Vec3

constexpr u32 kSize = 0x2C;

}  // namespace korv::game::swept_sphere
