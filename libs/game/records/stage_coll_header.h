#pragma once
// StageCollHeader, the collision block of a stage's data file (0x2C bytes):
// the file's vertex, line and joint arrays and the five line ranges, each a
// CollLineRange (s16 first id, s16 count; a count below 1 names no line).
#include "base/ints.h"

namespace korv::game::stage_coll_header {

constexpr u32 vtxDescs = 0x00;    // first CollVtxDesc
constexpr u32 vtxCount = 0x04;    // s32
constexpr u32 lineDescs = 0x08;   // first CollLineDesc
constexpr u32 lineCount = 0x0C;   // s32; line ids run from 0 to lineCount - 1
constexpr u32 floorRange = 0x10;  // the five ranges stand in this order
constexpr u32 ceilingRange = 0x14;
constexpr u32 rightWallRange = 0x18;
constexpr u32 leftWallRange = 0x1C;
constexpr u32 mixedRange = 0x20;  // lines of any kind; each is tested for its kind bit
constexpr u32 jointDescs = 0x24;  // first CollJointDesc
constexpr u32 jointCount = 0x28;  // s32
constexpr u32 kSize = 0x2C;

// CollLineRange, also the first 20 bytes of a CollJointDesc.
constexpr u32 range_first = 0;  // s16
constexpr u32 range_count = 2;  // s16
constexpr u32 kRangeSize = 4;

// CollVtxDesc: a vertex in file units.
constexpr u32 vtx_desc_x = 0;
constexpr u32 vtx_desc_y = 4;
constexpr u32 kVtxDescSize = 8;

}  // namespace korv::game::stage_coll_header
