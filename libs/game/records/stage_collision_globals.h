#pragma once
// Guest globals of the stage-collision library: the loaded block, its three
// arrays, the joint list, the bounding-check flag and the stage box.
#include "base/ints.h"

namespace korv::game::stage_collision {

constexpr u32 didCheckBounding = 0x804D64B0;  // nonzero while joint bounding marks are in force
constexpr u32 header = 0x804D64B4;            // StageCollHeader in use (mpLib_804D64B4)
constexpr u32 groundCollVtx = 0x804D64B8;
constexpr u32 groundCollLine = 0x804D64BC;
constexpr u32 groundCollJoint = 0x804D64C0;
constexpr u32 jointListStart = 0x804D64C4;
constexpr u32 jointListEnd = 0x804D64C8;
constexpr u32 stageBox = 0x80458868;  // mpLib_80458868: top, bottom, left, right singles
constexpr u32 stageBoxTop = stageBox + 0;
constexpr u32 stageBoxBottom = stageBox + 4;
constexpr u32 stageBoxLeft = stageBox + 8;
constexpr u32 stageBoxRight = stageBox + 12;
constexpr u32 liveBox = stageBox + 16;  // the box of the floor lines of the listed joints

}  // namespace korv::game::stage_collision
