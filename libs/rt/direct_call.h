#pragma once
// The common guest call, a port calling a port or interpreted code calling a
// port with no check or tool on: what the general path (dispatch) does for
// it, without its look-ups. Inline in the call path and the interpreter.
#include "base/inline.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::rt {

// Restores call_depth however the call ends.
struct DepthScope {
  Cpu& cpu;
  ~DepthScope() { --cpu.call_depth; }
};

// The common call, a port calling a port or interpreted code calling a port
// with no check or tool on: the steps of the general path that are left,
// each in as few instructions as it takes (bench/calls.cpp). Every test
// comes before the first effect, so that a call that fails one is made by
// the general path from the start. `interpreting` is what the caller runs
// with and gets back.
template <u8 Interpreting>
KORV_ALWAYS_INLINE bool enter_direct_port(Cpu& cpu, u32 target) {
  // One load for five switches (cpu.h keeps them in one word).
  const bool plain = cpu.write_watch_len == 0 && cpu.watch_on == 0 && cpu.strict == 0 && cpu.call_recording == 0 &&
                     cpu.interpreting == Interpreting;
  if (!plain || cpu.call_budget != kNoCallBudget || !has_direct_port(target)) [[unlikely]]
    return false;
  // The slot holds a port only when the call needs nothing prepared but the
  // LR store. That store is left to the general path when the memory is
  // journaled or logged (the memory's store bound is 0 then), when r1 + 4 is
  // no word of the cached view of RAM, and when call_indirect could not find
  // a return address (it may be this call's).
  const DirectPort callee = direct_port(cpu, target);
  const HostFn host = callee.host;
  if (!host || cpu.fn_stack.full()) [[unlikely]]
    return false;
  const u32 slot = cpu.regs.gpr[1] + 4;
  if (callee.stores_lr && (!detail::fast_store<u32>(cpu, slot) || !cpu.call_stack.empty())) [[unlikely]]
    return false;
  // Pushed before the store, so that the stack's size is not loaded again
  // after it.
  cpu.fn_stack.push_back(target);
  if (callee.stores_lr) detail::store_be<u32>(cpu.memory.ram + (slot - 0x80000000u), cpu.regs.lr);
  ++cpu.call_depth;
  DepthScope depth{cpu};
  if constexpr (Interpreting) cpu.interpreting = 0;
  host(cpu);
  cpu.interpreting = Interpreting;
  cpu.fn_stack.pop_back_unless_empty();
  return true;
}

// The interpreter's branch to a registered function: the common call when it
// applies (true), else nothing done.
KORV_ALWAYS_INLINE bool enter_port_from_interpreter(Cpu& cpu, u32 target) { return enter_direct_port<1>(cpu, target); }

}  // namespace korv::rt
