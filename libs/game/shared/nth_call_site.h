#pragma once
// Return addresses of a guest function's repeated calls to one target when
// its guest code may hold a bl for each call or share one bl among several
// (a loop, a call made from one place for several cases): the call numbered
// k goes out through the k-th bl to the target, or through the last one when
// the code holds no more than k. Found once per Cpu from the guest code.
#include <array>

#include "rt/call.h"
#include "rt/cpu.h"

namespace korv::game {

struct NthCallSites {
  static constexpr u32 kMax = 32;
  u64 cpu_serial = 0;
  u32 count = 0;  // bl to the target found, at most kMax kept
  std::array<u32, kMax> return_addresses{};
};

// Fills the sites from the guest code of `function`; fatal when it holds no
// bl to `target`.
[[gnu::cold]] void find_nth_call_sites(rt::Cpu& cpu, NthCallSites& sites, u32 function, u32 target);

template <u32 Function, u32 Target>
inline u32 return_after_nth_bl(rt::Cpu& cpu, u32 k) {
  static NthCallSites sites;
  if (sites.cpu_serial != cpu.serial) [[unlikely]]
    find_nth_call_sites(cpu, sites, Function, Target);
  return sites.return_addresses[k < sites.count ? k : sites.count - 1];
}

template <u32 Function, u32 Target>
inline void call_guest_at_nth_bl(rt::Cpu& cpu, u32 k) {
  rt::call_guest(cpu, Target, return_after_nth_bl<Function, Target>(cpu, k));
}

}  // namespace korv::game
