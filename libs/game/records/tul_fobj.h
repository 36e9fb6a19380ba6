#pragma once
// TUL_FObj, one keyframe track of an animation state (48 bytes, from its
// pool): its packed key stream and read position, its decoding state and
// the running segment; and the track descriptor of the data files.
#include "base/ints.h"

namespace korv::game::tul_fobj {

constexpr u32 next = 0;
constexpr u32 cursor = 4;        // next unread byte of the stream
constexpr u32 stream = 8;
constexpr u32 stream_size = 12;  // bytes
constexpr u32 flags = 16;        // u8: the state in the low four bits, the bits below
constexpr u32 group_op = 17;     // u8: key kind of the group being read
constexpr u32 segment_op = 18;   // u8: key kind governing the running segment
constexpr u32 track_type = 19;   // u8: handed to the update callback
constexpr u32 value_format = 20;  // u8
constexpr u32 slope_format = 21;  // u8
constexpr u32 group_left = 22;    // u16: keys of the group not yet read
constexpr u32 start_frame = 24;   // s16
constexpr u32 segment_frames = 26;  // u16
constexpr u32 time = 28;            // f32: frames into the running segment
constexpr u32 start_value = 32;     // f32
constexpr u32 end_value = 36;       // f32
constexpr u32 start_slope = 40;     // f32
constexpr u32 end_slope = 44;       // f32
constexpr u32 kSize = 48;

constexpr u8 kStateMask = 0x0F;
constexpr u8 kNewSegment = 0x20;
constexpr u8 kKeyPending = 0x40;
constexpr u8 kKeyReady = 0x80;

// States.
constexpr u32 kIdle = 0;
constexpr u32 kFirstKey = 1;
constexpr u32 kNextKey = 2;
constexpr u32 kReadWait = 3;
constexpr u32 kCheckSegment = 4;
constexpr u32 kInSegment = 5;
constexpr u32 kStreamEnd = 6;  // never stored

// Key kinds.
constexpr u8 kStep = 1;
constexpr u8 kLinear = 2;
constexpr u8 kSplineValue = 3;
constexpr u8 kSplineValueSlope = 4;
constexpr u8 kSlopeOnly = 5;
constexpr u8 kOneShot = 6;

}  // namespace korv::game::tul_fobj

namespace korv::game::tul_fobj_desc {

constexpr u32 next = 0;
constexpr u32 stream_size = 4;
constexpr u32 start_frame = 8;  // f32
constexpr u32 track_type = 12;  // u8
constexpr u32 value_format = 13;  // u8
constexpr u32 slope_format = 14;  // u8
constexpr u32 stream = 16;

}  // namespace korv::game::tul_fobj_desc
