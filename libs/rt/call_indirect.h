#pragma once
// Calls through guest function pointers. The callee gets the return address
// the guest code would have given it whenever the one call site in the
// caller's guest code can be found, so that LR and the caller frame's LR save
// word match the interpreted code.
#include "rt/cpu.h"
#include "rt/guest_args.h"

namespace korv::rt {

// Calls `target` with the registers as set and the stack words of `args`.
// Results are read from r3, r4 and f1 afterwards. A jump past the calling
// port is fatal.
void call_indirect(Cpu& cpu, u32 target, GuestArgs args);

}  // namespace korv::rt
