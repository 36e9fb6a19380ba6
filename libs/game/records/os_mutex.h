#pragma once
// The guest OS's mutex record (24 bytes): its wait queue, its owner and the
// links of the owner's held mutexes.
#include "base/ints.h"

namespace korv::game::os_mutex {

constexpr u32 queue_head = 0;  // the mutex's wait queue (an OSThreadQueue) starts the record
constexpr u32 queue_tail = 4;
constexpr u32 thread = 8;  // the owner, 0 when free
constexpr u32 count = 12;  // the owner's recursion count
constexpr u32 next = 16;   // the owner's next held mutex
constexpr u32 prev = 20;
constexpr u32 kBytes = 24;

}  // namespace korv::game::os_mutex
