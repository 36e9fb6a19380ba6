#pragma once
// One lockstep check of a guest function with its argument registers set,
// expected clean: one more completed check for its address, no read of stack
// nobody wrote, no mismatch.
#include <initializer_list>
#include <map>
#include <string_view>

#include "game/testing/lockstep_bench.h"

namespace korv::game::testing {

// Sets r3, r4, ... from args, checks addr and answers r3; counts keeps the
// checks made of each address so far.
u32 expect_clean_check(LockstepBench& bench, std::map<u32, u64>& counts, std::string_view what, u32 addr,
                       std::initializer_list<u32> args);

}  // namespace korv::game::testing
