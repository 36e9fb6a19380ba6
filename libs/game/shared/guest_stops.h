#pragma once
// Where translated guest code reaches a point this system does not emulate
// past: the wait for the console's hardware reset (a return from interrupt
// stops with rt::stop_at_rfi, rt/rfi_stop.h) and the guest's endless loops.
#include "base/ints.h"

namespace korv::game {

// "the console resets (reset register {value:#010x})": the guest has written
// the reset register and waits for the reset.
[[noreturn, gnu::cold]] void stop_at_reset(u32 value);

// "the guest loops forever in {function:#010x}": the guest reported a
// caller's error and spins in an endless loop that nothing ends.
[[noreturn, gnu::cold]] void stop_in_endless_loop(u32 function);

}  // namespace korv::game
