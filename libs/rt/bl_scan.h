#pragma once
// The `bl` instructions to one target inside a range of guest code: how call
// sites are found when a caller does not carry its return address.
#include <span>

#include "rt/cpu.h"

namespace korv::rt {

struct BlScan {
  u32 count = 0;           // bl to the target in the range
  u32 return_address = 0;  // the address after the k-th of them, when count > k
};

// Scans the words of [lo, hi) that lie in guest memory.
BlScan scan_bl(const Cpu& cpu, u32 lo, u32 hi, u32 target, u32 k);

// The same for calls through LR or CTR (blrl, bctrl).
BlScan scan_indirect_calls(const Cpu& cpu, u32 lo, u32 hi, u32 k);

// Relative branches in [lo, hi): the target of the last unconditional `b`
// (no link), 0 when there is none; and the last `bl` before the first `bl`
// to `anchor` (count 1, its target and return address), if any.
u32 last_branch_target(const Cpu& cpu, u32 lo, u32 hi);
struct BlBefore {
  u32 count = 0;
  u32 target = 0;
  u32 return_address = 0;
};
BlBefore call_before(const Cpu& cpu, u32 lo, u32 hi, u32 anchor);
// The first `bl` in [lo, hi) to none of `known` (count 0 when there is none).
BlBefore first_call_outside(const Cpu& cpu, u32 lo, u32 hi, std::span<const u32> known);

}  // namespace korv::rt
