#pragma once
// The stop at a return from interrupt, which the guest machine does not
// emulate: one text for the interpreter and the ports, so that lockstep
// compares like with like.
#include "base/ints.h"

namespace korv::rt {

// "rfi at 0x{pc:08X}: exceptions are not emulated", the pc in upper-case
// digits as in the interpreter's other stops.
[[noreturn, gnu::cold]] void stop_at_rfi(u32 pc);

}  // namespace korv::rt
