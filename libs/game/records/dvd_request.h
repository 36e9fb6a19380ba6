#pragma once
// DVDRequest, the disc driver's request record (48 bytes, owned by the
// caller): queue links while it waits, the command and its progress.
#include "base/ints.h"

namespace korv::game::dvd_request {

constexpr u32 next = 0;  // the next request, or the queue head; 0 once taken off the queue
constexpr u32 prev = 4;
constexpr u32 command = 8;
constexpr u32 state = 12;  // s32
constexpr u32 discOffset = 16;
constexpr u32 byteCount = 20;
constexpr u32 bufferAddr = 24;
constexpr u32 chunkSize = 28;
constexpr u32 doneSize = 32;
constexpr u32 id = 36;  // the DVDDiskID a change-disc request expects
constexpr u32 callback = 40;
constexpr u32 kBytes = 48;

}  // namespace korv::game::dvd_request
