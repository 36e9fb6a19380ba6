#pragma once
// Call sites planted in a stage port's guest code, as lists of callees in the
// order of the function's steps.
#include <vector>

#include "base/ints.h"

namespace korv::game::stage_call_sites {

// Where the k-th planted call of target returns, from the function's start.
inline u32 site(const std::vector<u32>& planted, u32 target, u32 k) {
  for (u32 i = 0; i < planted.size(); ++i)
    if (planted[i] == target && k-- == 0) return 4 * i + 4;
  return 0;
}

}  // namespace korv::game::stage_call_sites
