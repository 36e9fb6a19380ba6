#pragma once
// TUL_AObj, an animation state (28 bytes, from its pool): the frames of one
// running animation, its rate and state bits, its keyframe tracks and the
// joint its descriptor names.
#include "base/ints.h"

namespace korv::game::tul_aobj {

constexpr u32 flags = 0x00;          // the bits below
constexpr u32 current_frame = 0x04;  // f32
constexpr u32 rewind_frame = 0x08;   // f32: where a looping animation wraps back to
constexpr u32 end_frame = 0x0C;      // f32
constexpr u32 rate = 0x10;           // f32: frames per advance
constexpr u32 fobj = 0x14;           // first TUL_FObj of the tracks it owns, or 0
constexpr u32 object = 0x18;         // TUL_JObj it holds one reference to, or 0
constexpr u32 kSize = 28;

constexpr u32 kStopped = 0x40000000;
constexpr u32 kLooping = 0x20000000;
constexpr u32 kNoUpdate = 0x10000000;
constexpr u32 kRequested = 0x08000000;  // the next interpretation does not advance
constexpr u32 kEndReached = 0x04000000;
constexpr u32 kCallerBits = kLooping | kNoUpdate;  // the only bits callers and descriptors set

}  // namespace korv::game::tul_aobj

namespace korv::game::tul_aobj_desc {

constexpr u32 flags = 0x00;      // only tul_aobj::kCallerBits are taken
constexpr u32 end_frame = 0x04;  // f32
constexpr u32 fobj_desc = 0x08;  // TUL_FObjDesc list
constexpr u32 object_id = 0x0C;  // 0, a key of the default ID table, or a joint descriptor

}  // namespace korv::game::tul_aobj_desc
