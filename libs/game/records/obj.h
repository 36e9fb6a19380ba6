#pragma once
// TUL_Obj, the engine's reference-counted base object (8 bytes at the start
// of every object of its class and the classes below it).
#include "base/ints.h"

namespace korv::game::tul_obj {

constexpr u32 class_info = 0;      // its TUL_ClassInfo
constexpr u32 ref_count = 4;       // u16; kReleased is tested for by its users
constexpr u32 ref_count_this = 6;  // u16
constexpr u32 kSize = 8;

constexpr u16 kReleased = 0xFFFF;

}  // namespace korv::game::tul_obj
