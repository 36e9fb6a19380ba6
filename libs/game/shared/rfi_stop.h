#pragma once
// Where translated guest code reaches a return from interrupt: exceptions are
// not emulated, so the run stops there.
#include "base/ints.h"

namespace korv::game {

// "rfi at {pc:#010x}: exceptions are not emulated".
[[noreturn, gnu::cold]] void stop_at_rfi(u32 pc);

}  // namespace korv::game
