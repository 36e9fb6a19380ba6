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
  // The switches, the budget and the calls whose return address
  // call_indirect could not find (the innermost may be this one, whose LR
  // store is then not made), in one test.
  const u64 off_path = (call_switch_word(cpu) ^ (u64(Interpreting) << kInterpretingShift)) | cpu.call_stack.size() |
                       cpu.call_budget.complement();
  if (off_path != 0 || !has_direct_port(target)) [[unlikely]]
    return false;
  // The slot holds a port only when the call needs nothing prepared but the
  // LR store. That store is left to the general path when the memory is
  // journaled or logged (the memory's store bound is 0 then) and when r1 + 4
  // is no word of the cached view of RAM.
  const DirectPort callee = direct_port(cpu, target);
  const HostFn host = callee.host;
  if (!host || cpu.fn_stack.full()) [[unlikely]]
    return false;
  if (callee.stores_lr) {
    const u32 slot = cpu.regs.gpr[1] + 4;
    if (!detail::fast_store<u32>(cpu, slot)) [[unlikely]]
      return false;
    detail::store_be<u32>(cpu.memory.ram + (slot - 0x80000000u), cpu.regs.lr);
  }
  cpu.fn_stack.push_back(target);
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
