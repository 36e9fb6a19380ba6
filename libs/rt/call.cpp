/*
 * Settles what becomes of a guest call that ends in a jump instead of a return: a fatal stop, a
 * pending jump, or a resume point.
 */
#include "rt/call.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"

namespace korv::rt {

void jumped_past_port(Cpu& cpu, u32 target) {
  u32 jump = 0;
  take_pending_jump(cpu, jump);
  vozaz(fmt::format("{} jumped to {} past a port", describe_address(cpu, target), describe_address(cpu, jump)));
}

void jump_guest(Cpu& cpu, u32 target) {
  if (lookup_fn(cpu, target)) {
    tail_call_guest(cpu, target);
  } else {
    set_pending_jump(cpu, target);
  }
}

ResumePoint call_guest_resumable(Cpu& cpu, u32 target, u32 return_address) {
  // Set before entry, because the callee's prologue may store LR.
  cpu.regs.lr = return_address;
  enter_call(cpu, target);
  if (const std::optional<u32> jump = take_pending_jump(cpu)) return {1, *jump};
  return {0, 0};
}

// A copy, unaffected by later calls.
std::vector<u32> fn_stack(Cpu& cpu) { return std::vector<u32>(cpu.fn_stack.begin(), cpu.fn_stack.end()); }

void check_unset_register(Cpu& cpu) {
  if (cpu.strict) check_stop("read a register no one set");
}

}  // namespace korv::rt
