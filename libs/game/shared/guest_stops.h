#pragma once
// Where translated guest code reaches a point this system does not emulate
// past: a return from interrupt (exceptions are not emulated) and the wait
// for the console's hardware reset.
#include "base/ints.h"

namespace korv::game {

// "rfi at {pc:#010x}: exceptions are not emulated".
[[noreturn, gnu::cold]] void stop_at_rfi(u32 pc);

// "the console resets (reset register {value:#010x})": the guest has written
// the reset register and waits for the reset.
[[noreturn, gnu::cold]] void stop_at_reset(u32 value);

}  // namespace korv::game
