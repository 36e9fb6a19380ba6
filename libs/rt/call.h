#pragma once
// Guest calls made by ports: the common entry path (call budget and depth),
// how an unpinned port is run (hooks, the emulated LR store of its prologue,
// the running-port stack), and the pending-jump protocol by which a callee
// that leaves without returning is reported to the port that called it.
#include <cstddef>

#include "rt/cpu.h"

namespace korv::rt {

// A call's number among the caller's calls to one target (or through a
// pointer), from 0 in the order of its guest code: the call returns after
// that site, or after the last when the code holds fewer. kSoleSite: the
// port does not number the call, which then needs the one site there is.
inline constexpr u32 kSoleSite = ~0u;

// The path of every guest call: budget, depth, then dispatch. call_depth is
// restored when the call unwinds.
void enter_call(Cpu& cpu, u32 target);

// How dispatch runs an unpinned port: hooks, the prologue's LR store into the
// caller's frame, fn_stack. An unwind leaves fn_stack to its catcher.
void call_prepared(Cpu& cpu, u32 addr, HostFn host);

// The stop of a call that left a jump pending: "{target} jumped to {jump}
// past a port".
[[noreturn, gnu::cold]] void jumped_past_port(Cpu& cpu, u32 target);

// A call from a port: LR = return_address (the guest address after the bl).
// A jump past this port is fatal.
inline void call_guest(Cpu& cpu, u32 target, u32 return_address) {
  cpu.regs.lr = return_address;
  enter_call(cpu, target);
  if (cpu.pending_jump) [[unlikely]]
    jumped_past_port(cpu, target);
}
// A tail call: the caller's LR is passed on.
inline void tail_call_guest(Cpu& cpu, u32 target) {
  enter_call(cpu, target);
  if (cpu.pending_jump) [[unlikely]]
    jumped_past_port(cpu, target);
}
// A computed branch: a tail call to a function start, else a pending jump
// that the port's caller sees when the port returns.
void jump_guest(Cpu& cpu, u32 target);

struct ResumePoint {
  u32 jumped;  // 1 when the callee left by a jump
  u32 resume;  // the jump's target (only when jumped)
};
// call_guest for code that can continue anywhere in its own function: a
// jump is handed back instead of being fatal.
ResumePoint call_guest_resumable(Cpu& cpu, u32 target, u32 return_address);

// The pending jump: set by a function that leaves without returning, taken
// (read and cleared) by the entry point that called it.
inline void set_pending_jump(Cpu& cpu, u32 target) {
  cpu.pending_jump = 1;
  cpu.pending_jump_target = target;
}
inline bool take_pending_jump(Cpu& cpu, u32& target) {
  if (!cpu.pending_jump) return false;
  cpu.pending_jump = 0;
  target = cpu.pending_jump_target;
  return true;
}

// The running-port stack, innermost last.
inline std::size_t fn_stack_depth(Cpu& cpu) { return cpu.fn_stack.size(); }
inline void truncate_fn_stack(Cpu& cpu, std::size_t depth) {
  if (cpu.fn_stack.size() > depth) cpu.fn_stack.resize(u32(depth));
}

// Where translated code reads a register no path of the guest function set:
// fatal in strict mode, nothing otherwise.
void check_unset_register(Cpu& cpu);

}  // namespace korv::rt
