#pragma once
// TUL_WObj, an animatable world position (32 bytes, a reference-counted
// TUL_Obj): cameras keep their eye and interest in two of them.
#include "base/ints.h"

namespace korv::game::tul_wobj {

constexpr u32 flags = 0x08;
constexpr u32 position = 0x0C;  // Vec3
constexpr u32 aobj = 0x18;      // TUL_AObj, 0 = none
constexpr u32 robj = 0x1C;      // first TUL_RObj of its constraints, 0 = none
constexpr u32 kSize = 0x20;

constexpr u32 WObjFlagLocal = 0x1;  // the position is in the animated joint's space
constexpr u32 WObjFlagMoved = 0x2;  // set since a camera last built its viewing matrix from it

}  // namespace korv::game::tul_wobj
