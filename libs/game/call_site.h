#pragma once
// Return addresses of guest calls that a port makes without knowing the
// address after its guest `bl`: the k-th `bl` to the target inside the
// calling guest function, found in the guest code in memory on first use and
// kept per call site (one per template instance) for the Cpu that found it.
#include <cstddef>

#include "rt/call.h"

namespace korv::game {

struct CallSite {
  u64 cpu_serial = 0;  // the Cpu the address was found for; 0 for none
  u32 return_address = 0;
};

// Scans the guest code of `function` for its k-th (from 0) `bl` to `target`
// and fills the site; fatal when the code holds fewer, unless `or_last` asks
// for the last of them then (fatal still when it holds none).
[[gnu::cold]] u32 find_call_site(rt::Cpu& cpu, CallSite& site, u32 function, u32 target, u32 k, bool or_last = false);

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

// As return_after_bl_or_last for a call site chosen at run time: the k-th
// (k < N) bl to Target in Function, for code that repeats one call in an
// unrolled sequence.
template <u32 Function, u32 Target, u32 N>
inline u32 return_after_bl_number(rt::Cpu& cpu, u32 k) {
  static CallSite sites[N];
  CallSite& site = sites[k];
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.return_address;
  return find_call_site(cpu, site, Function, Target, k, true);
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

// Callees that no description names, read from the guest code once per Cpu:
// the target of Function's last unconditional `b` (its tail call), and the
// callee of the last `bl` before its first `bl` to Anchor, with that call's
// return address. Fatal when there is none.
struct BranchSite {
  u64 cpu_serial = 0;
  u32 target = 0;
  u32 return_address = 0;
};
[[gnu::cold]] void find_tail_branch(rt::Cpu& cpu, BranchSite& site, u32 function);
[[gnu::cold]] void find_call_before(rt::Cpu& cpu, BranchSite& site, u32 function, u32 anchor);

template <u32 Function>
inline u32 tail_branch_target(rt::Cpu& cpu) {
  static BranchSite site;
  if (site.cpu_serial != cpu.serial) [[unlikely]]
    find_tail_branch(cpu, site, Function);
  return site.target;
}

// The callee of Function's first `bl` to none of Known, for a callee no
// description places (a C-library routine) among callees it does place.
[[gnu::cold]] void find_call_outside(rt::Cpu& cpu, BranchSite& site, u32 function, const u32* known,
                                     std::size_t count);

template <u32 Function, u32... Known>
inline u32 callee_outside(rt::Cpu& cpu) {
  static constexpr u32 kKnown[] = {Known...};
  static BranchSite site;
  if (site.cpu_serial != cpu.serial) [[unlikely]]
    find_call_outside(cpu, site, Function, kKnown, sizeof...(Known));
  return site.target;
}

template <u32 Function, u32 Anchor>
inline void call_guest_before(rt::Cpu& cpu) {
  static BranchSite site;
  if (site.cpu_serial != cpu.serial) [[unlikely]]
    find_call_before(cpu, site, Function, Anchor);
  rt::call_guest(cpu, site.target, site.return_address);
}

}  // namespace korv::game
