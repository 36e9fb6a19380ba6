#pragma once
// How many argument registers the guest function table names for a guest
// function: integers from r3, floating-point values from f1.
#include <optional>

#include "base/ints.h"

namespace korv::game::testing {

struct ArgumentRegisters {
  u32 ints = 0;
  u32 floats = 0;
};

// Nothing when the table gives no count for `function`.
std::optional<ArgumentRegisters> argument_registers(u32 function);

}  // namespace korv::game::testing
