#pragma once
// Where translated guest code reaches a point this system does not emulate
// past: the wait for the console's hardware reset (a return from interrupt
// stops with rt::stop_at_rfi, rt/rfi_stop.h).
#include "base/ints.h"

namespace korv::game {

// "the console resets (reset register {value:#010x})": the guest has written
// the reset register and waits for the reset.
[[noreturn, gnu::cold]] void stop_at_reset(u32 value);

}  // namespace korv::game
