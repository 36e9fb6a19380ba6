#pragma once
// TUL_SList, the engine's one-way list cell (8 bytes, from its pool): a list
// is the address of its first cell, 0 when empty.
#include "base/ints.h"

namespace korv::game::tul_slist {

constexpr u32 next = 0;
constexpr u32 data = 4;
constexpr u32 kSize = 8;

}  // namespace korv::game::tul_slist
