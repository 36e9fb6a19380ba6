#pragma once
// TUL_CObj, the camera: the field the scene graph's drawing reads (the rest
// of the record belongs to the camera units).
#include "base/ints.h"

namespace korv::game::tul_cobj {

constexpr u32 view_mtx = 0x54;  // Mtx

}  // namespace korv::game::tul_cobj
