#pragma once
// Tool work done once per video field, at each field's first tick, through
// the console's event queue.
#include <functional>

#include "rt/cpu.h"

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// Calls `body` with the field number at the tick of field `first` and of
// every field after it, for the rest of the run.
void every_field(sdk::Sdk& sdk, u64 first, std::function<void(rt::Cpu&, u64 field)> body);

}  // namespace korv::run
