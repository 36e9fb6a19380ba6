#pragma once
// TUL_JObj, the scene graph's joint: its tree links, flags, transform, world
// matrix and attached animation, constraint and descriptor records.
#include "base/ints.h"

namespace korv::game::tul_jobj {

constexpr u32 next = 0x08;         // next sibling
constexpr u32 parent = 0x0C;       // 0 for a root
constexpr u32 child = 0x10;        // first child
constexpr u32 flags = 0x14;        // u32, the bits below
constexpr u32 dobj = 0x18;         // display-object list
constexpr u32 rotation = 0x1C;     // four words: Euler angles x, y, z or a quaternion x, y, z, w
constexpr u32 scale = 0x2C;        // three f32
constexpr u32 translation = 0x38;  // three f32
constexpr u32 world_mtx = 0x44;    // Mtx; its fourth column is the world position
constexpr u32 aobj = 0x7C;         // TUL_AObj
constexpr u32 robj = 0x80;         // constraint list
constexpr u32 desc = 0x84;         // TUL_JObjDesc

// flags bits.
constexpr u32 kFollowsAnimBit0 = 0x8;          // follows bit 0 of an animation's flags
constexpr u32 kMtxDirty = 0x40;                // the world matrix is stale
constexpr u32 kSkipChildren = 0x1000;          // the joints below are not walked
constexpr u32 kQuaternion = 0x20000;           // the rotation words hold a quaternion
constexpr u32 kMtxFixed = 0x00800000;          // the matrix is never recomputed from the transform
constexpr u32 kDescCopyKeepsMtx = 0x02000000;  // the descriptor pose copies do not mark it stale

}  // namespace korv::game::tul_jobj
