#pragma once
// How the guest's interrupt handlers run a callback: inside a fresh context
// record in their own stack frame (cleared and made current), then the
// interrupted context made current again.
#include <optional>

#include "game/shared/guest_calls.h"

namespace korv::game {

namespace scratch_context {
namespace at {
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
}  // namespace at
}  // namespace scratch_context

// Calls `callback` (its low two bits cleared) from Function, whose first two
// calls of each context function are the ones made here; r3 of the callback
// is `r3` when given, else what OSSetCurrentContext left.
template <u32 Function>
void call_in_scratch_context(rt::Cpu& cpu, u32 callback, u32 scratch, u32 interrupted, std::optional<u32> r3) {
  namespace at = scratch_context::at;
  call_from<Function, at::OSClearContext, 0>(cpu, {scratch});
  call_from<Function, at::OSSetCurrentContext, 0>(cpu, {scratch});
  if (r3) cpu.regs.gpr[3] = *r3;
  call_pointer_from<kBody>(cpu, callback);
  call_from<Function, at::OSClearContext, 1>(cpu, {scratch});
  call_from<Function, at::OSSetCurrentContext, 1>(cpu, {interrupted});
}

}  // namespace korv::game
