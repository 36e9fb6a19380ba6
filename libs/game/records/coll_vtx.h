#pragma once
// CollVtx, a vertex of the loaded stage collision (24 bytes, vertex v at
// groundCollVtx + 24 v): file position, current and previous positions.
#include "base/ints.h"

namespace korv::game::coll_vtx {

constexpr u32 baseX = 0x00;  // file units
constexpr u32 baseY = 0x04;
constexpr u32 x = 0x08;  // stage units, current
constexpr u32 y = 0x0C;
constexpr u32 prevX = 0x10;  // previous frame
constexpr u32 prevY = 0x14;
constexpr u32 kSize = 0x18;

}  // namespace korv::game::coll_vtx
