#pragma once
// Guest calls that ports make through the dispatcher. The callee gets the
// return address the guest code would have given it whenever the one call
// site in the caller's guest code can be found, so that LR and the caller
// frame's LR save word match the interpreted code.
#include "rt/call.h"
#include "rt/cpu.h"
#include "rt/guest_args.h"

namespace korv::rt {

// Calls `target`, a bl's target in the caller's guest code, with the
// registers as set and the stack words of `args`.
// Results are read from r3, r4 and f1 afterwards. A jump past the calling
// port is fatal.
// `site` numbers the call among the caller's calls to the target (kSoleSite).
void call_indirect(Cpu& cpu, u32 target, GuestArgs args, u32 site = kSoleSite);

// As call_indirect for a call through a function pointer the port holds: its
// call sites are the blrl and bctrl in the caller's guest code.
void call_through_pointer(Cpu& cpu, u32 target, GuestArgs args, u32 site = kSoleSite);

}  // namespace korv::rt
