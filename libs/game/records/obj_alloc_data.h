#pragma once
// TUL_ObjAllocData, the 44-byte header of a fixed-size object pool: its free
// list, counts, ceilings, object size and alignment, and its link in the list
// of registered pools.
#include "base/ints.h"

namespace korv::game::tul_obj_alloc_data {

constexpr u32 flags = 0;      // the ceiling bits below
constexpr u32 free_head = 4;  // free objects chained through their first word
constexpr u32 used = 8;
constexpr u32 free = 12;
constexpr u32 peak = 16;
constexpr u32 num_limit = 20;
constexpr u32 heap_limit_size = 24;
constexpr u32 heap_limit_num = 28;
constexpr u32 size = 32;   // object size, rounded up to the alignment
constexpr u32 align = 36;  // alignment - 1
constexpr u32 next = 40;   // next registered pool
constexpr u32 kSize = 44;

constexpr u32 kNumLimitOn = 0x80000000;
constexpr u32 kHeapLimitOn = 0x40000000;
constexpr u32 kNoLimit = 0xFFFFFFFF;

}  // namespace korv::game::tul_obj_alloc_data
