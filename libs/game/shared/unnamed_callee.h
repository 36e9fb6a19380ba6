#pragma once
// Guest functions that ports call but the guest manifest names nowhere with
// an address (C library routines such as strlen, strncpy, srand and rand):
// found in the calling function's guest code as the distinct call targets
// at which no known function starts, in the order of their first call.
#include <array>

#include "rt/cpu.h"

namespace korv::game {

struct UnnamedCallees {
  static constexpr u32 kTargets = 4;
  static constexpr u32 kSites = 24;
  u64 cpu_serial = 0;  // the Cpu they were found for; 0 for none
  u32 function = 0;
  u32 count = 0;
  std::array<u32, kTargets> targets{};
  std::array<u32, kTargets> site_count{};
  std::array<std::array<u32, kSites>, kTargets> return_addresses{};
};

// Scans `function`'s code: its known extent, else up to the next known
// function.
[[gnu::cold]] const UnnamedCallees& find_unnamed_callees(rt::Cpu& cpu, u32 function, UnnamedCallees& callees);

template <u32 Function>
inline const UnnamedCallees& unnamed_callees(rt::Cpu& cpu) {
  static UnnamedCallees callees;
  if (callees.cpu_serial == cpu.serial) [[likely]]
    return callees;
  return find_unnamed_callees(cpu, Function, callees);
}

// Calls the n-th unnamed callee from its k-th call site, the arguments set;
// fatal when the code holds no such call.
void call_unnamed(rt::Cpu& cpu, const UnnamedCallees& callees, u32 n, u32 k);

}  // namespace korv::game
