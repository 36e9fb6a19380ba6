#pragma once
// The `bl` instructions to one target inside a range of guest code: how call
// sites are found when a caller does not carry its return address.
#include "rt/cpu.h"

namespace korv::rt {

struct BlScan {
  u32 count = 0;           // bl to the target in the range
  u32 return_address = 0;  // the address after the k-th of them, when count > k
};

// Scans the words of [lo, hi) that lie in guest memory.
BlScan scan_bl(const Cpu& cpu, u32 lo, u32 hi, u32 target, u32 k);

}  // namespace korv::rt
