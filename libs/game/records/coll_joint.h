#pragma once
// CollJoint, a joint of the loaded stage collision (52 bytes, joint j at
// groundCollJoint + 52 j): list link, flags, box in stage units, callbacks.
#include "base/ints.h"

namespace korv::game::coll_joint {

constexpr u32 next = 0;        // next joint of the joint list, 0 ends it
constexpr u32 desc = 4;        // its CollJointDesc
constexpr u32 flags = 8;       // u32, the bits below
constexpr u32 stateBits = 14;  // u8; bit 0x80: changed since the floor-extent pass looked
constexpr u32 minX = 16;
constexpr u32 minY = 20;
constexpr u32 maxX = 24;
constexpr u32 maxY = 28;
constexpr u32 jobj = 32;  // the TUL_JObj that drives it
constexpr u32 cb1 = 36;
constexpr u32 cb1Arg = 40;
constexpr u32 cb2 = 44;
constexpr u32 cb2Arg = 48;
constexpr u32 kSize = 52;

constexpr u32 jointB8 = 0x100;  // moved at its last refresh
constexpr u32 jointB9 = 0x200;
constexpr u32 jointB10 = 0x400;
constexpr u32 jointRemapMask = 0x700;  // the remapping queries remap joints with any of these
constexpr u32 jointNoIsland = 0x800;
constexpr u32 jointOutOfBounds = 0x1000;
constexpr u32 jointEnabled = 0x10000;  // in the joint list
constexpr u32 jointHidden = 0x40000;
constexpr u8 stateChanged = 0x80;

}  // namespace korv::game::coll_joint
