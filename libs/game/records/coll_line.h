#pragma once
// CollLine, a line of the loaded stage collision (8 bytes, line n at
// groundCollLine + 8 n), and its flag bits.
#include "base/ints.h"

namespace korv::game::coll_line {

constexpr u32 desc = 0;   // its CollLineDesc in the stage data
constexpr u32 flags = 4;  // u32, the bits below
constexpr u32 kSize = 8;

constexpr u32 kindFloor = 0x1;
constexpr u32 kindCeiling = 0x2;
constexpr u32 kindRightWall = 0x4;
constexpr u32 kindLeftWall = 0x8;
constexpr u32 kindMask = 0xF;
constexpr u32 lineEmpty = 0x80;  // end points coincided in the file
constexpr u32 lineEnabled = 0x10000;
constexpr u32 lineHidden = 0x40000;
constexpr u32 usableMask = lineEnabled | lineHidden;  // usable: (flags & usableMask) == lineEnabled

}  // namespace korv::game::coll_line
