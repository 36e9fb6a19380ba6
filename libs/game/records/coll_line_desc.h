#pragma once
// CollLineDesc, a line of a stage's collision block (16 bytes, in the stage
// data, line n at lineDescs + 16 n): its end points and chain neighbours.
#include "base/ints.h"

namespace korv::game::coll_line_desc {

constexpr u32 vtx0 = 0x0;        // u16 vertex index of the first end point
constexpr u32 vtx1 = 0x2;        // u16
constexpr u32 prev = 0x4;        // s16 line id, -1 none
constexpr u32 next = 0x6;        // s16
constexpr u32 altPrev = 0x8;     // s16 alternative neighbours, taken when usable and close
constexpr u32 altNext = 0xA;     // s16
constexpr u32 flags = 0xC;       // u16: kind bits and file flags, copied into CollLine flags
constexpr u32 attributes = 0xE;  // u16 surface attributes
constexpr u32 kSize = 0x10;

}  // namespace korv::game::coll_line_desc
