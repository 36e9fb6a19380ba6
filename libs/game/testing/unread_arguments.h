#pragma once
// Argument registers that the guest tables count for a callee but that it
// does not read: the gap before a 64-bit argument, or registers before the
// one argument some entries take. The tests' lockstep does not compare them.
#include <string_view>

#include "base/ints.h"

namespace korv::game::testing {

// Bit k stands for r(3 + k).
u32 unread_int_arguments(std::string_view callee);

}  // namespace korv::game::testing
