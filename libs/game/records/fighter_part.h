#pragma once
// A fighter's parts array (the word at Fighter +0x5E8): one 16-byte entry per
// part index, the part's joint in the skeleton and in the blend skeleton, its
// flags and the depth of its joint in the tree.
#include "base/ints.h"

namespace korv::game::fighter_part {

constexpr u32 kEntrySize = 16;

constexpr u32 joint = 0x0;        // TUL_JObj of the skeleton
constexpr u32 blend_joint = 0x4;  // TUL_JObj of the blend skeleton
constexpr u32 flags = 0x8;        // u8, the bits below
constexpr u32 depth = 0xC;        // u8

constexpr u8 kNoAnim = 0x80;      // takes no animation
constexpr u8 kAnimated = 0x40;    // takes part in the animation walks
constexpr u8 kGroupYield = 0x20;  // gives way to the next index when its part group is off
constexpr u8 kOwnTracks = 0x10;   // takes foreign-layout tracks with the joint-flag form
constexpr u8 kCopyPose = 0x08;    // the pose hand-over copies instead of blending
constexpr u8 kSlotDriven = 0x04;  // a part-animation slot drives it

}  // namespace korv::game::fighter_part
