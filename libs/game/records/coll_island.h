#pragma once
// CollIsland, a run of connected floor or ceiling lines of the stage (44
// bytes, from the engine heap): its end vertices and their positions.
#include "base/ints.h"

namespace korv::game::coll_island {

constexpr u32 next = 0x00;       // next island of its list, 0 last
constexpr u32 leftVtx = 0x04;    // u16
constexpr u32 rightVtx = 0x06;   // u16
constexpr u32 leftPos = 0x08;    // x, y, z singles
constexpr u32 rightPos = 0x14;   // x, y, z singles
constexpr u32 flags = 0x20;      // u32, the bit below
constexpr u32 firstLine = 0x24;  // s16
constexpr u32 lastLine = 0x26;   // s16
constexpr u32 joint = 0x28;      // s16, -1 none
constexpr u32 kSize = 0x2C;

constexpr u32 islandDisabled = 0x2;

}  // namespace korv::game::coll_island
