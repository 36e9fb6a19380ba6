#pragma once
// Return addresses of guest calls that a port makes without knowing the
// address after its guest `bl`: the k-th `bl` to the target inside the
// calling guest function, found in the guest code in memory on first use and
// kept per call site (one per template instance) for the Cpu that found it.
#include "rt/call.h"

namespace korv::game {

struct CallSite {
  u64 cpu_serial = 0;  // the Cpu the address was found for; 0 for none
  u32 return_address = 0;
};

// Scans the guest code of `function` for its k-th (from 0) `bl` to `target`
// and fills the site; fatal when the code holds fewer, unless `or_last` asks
// for the last of them then (fatal still when it holds none).
[[gnu::cold]] u32 find_call_site(rt::Cpu& cpu, CallSite& site, u32 function, u32 target, u32 k,
                                 bool or_last = false);

template <u32 Function, u32 Target, u32 K = 0>
inline u32 return_after_bl(rt::Cpu& cpu) {
  static CallSite site;
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.return_address;
  return find_call_site(cpu, site, Function, Target, K);
}

// call_guest to Target with the return address of the K-th bl to it in Function.
template <u32 Function, u32 Target, u32 K = 0>
inline void call_guest_at_bl(rt::Cpu& cpu) {
  rt::call_guest(cpu, Target, return_after_bl<Function, Target, K>(cpu));
}

// As return_after_bl, for a call that the port makes on one of several paths
// the guest compiler may have joined into one call site (a shared exit, a
// loop): the K-th bl to Target, or the last one when Function holds fewer.
template <u32 Function, u32 Target, u32 K = 0>
inline u32 return_after_bl_or_last(rt::Cpu& cpu) {
  static CallSite site;
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.return_address;
  return find_call_site(cpu, site, Function, Target, K, true);
}

template <u32 Function, u32 Target, u32 K = 0>
inline void call_guest_at_bl_or_last(rt::Cpu& cpu) {
  rt::call_guest(cpu, Target, return_after_bl_or_last<Function, Target, K>(cpu));
}

// Calls through a function pointer (blrl, bctrl), found the same way; fatal
// when Function holds none.
[[gnu::cold]] u32 find_indirect_call_site(rt::Cpu& cpu, CallSite& site, u32 function, u32 k);

// The K-th call through LR or CTR in Function, or the last one.
template <u32 Function, u32 K = 0>
inline u32 return_after_indirect_call(rt::Cpu& cpu) {
  static CallSite site;
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.return_address;
  return find_indirect_call_site(cpu, site, Function, K);
}

// Targets that no description names, read from the guest code once per Cpu
// (kept in the site's return_address): with anchor 0 the target of
// Function's last unconditional `b` (its tail call), otherwise the callee of
// the last `bl` before its first `bl` to anchor. Fatal when there is none.
[[gnu::cold]] u32 find_branch_target(rt::Cpu& cpu, CallSite& site, u32 function, u32 anchor);

template <u32 Function>
inline u32 tail_branch_target(rt::Cpu& cpu) {
  static CallSite site;
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.return_address;
  return find_branch_target(cpu, site, Function, 0);
}

template <u32 Function, u32 Anchor>
inline u32 call_target_before(rt::Cpu& cpu) {
  static CallSite site;
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.return_address;
  return find_branch_target(cpu, site, Function, Anchor);
}

}  // namespace korv::game
