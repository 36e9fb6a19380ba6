#pragma once
// CollJointDesc, a joint of a stage's collision block (40 bytes, in the stage
// data): five line ranges as in the header, a box in file units, a vertex run.
#include "base/ints.h"

namespace korv::game::coll_joint_desc {

constexpr u32 floorRange = 0x00;
constexpr u32 ceilingRange = 0x04;
constexpr u32 rightWallRange = 0x08;
constexpr u32 leftWallRange = 0x0C;
constexpr u32 mixedRange = 0x10;
constexpr u32 minX = 0x14;
constexpr u32 minY = 0x18;
constexpr u32 maxX = 0x1C;
constexpr u32 maxY = 0x20;
constexpr u32 firstVtx = 0x24;  // s16
constexpr u32 vtxCount = 0x26;  // s16
constexpr u32 kSize = 0x28;

}  // namespace korv::game::coll_joint_desc
