#pragma once
// Where the calls of a function planted with plant_calls return: tests give
// each call of a callee its site by number, in the order of the planted list.
#include <vector>

#include "base/ints.h"

namespace korv::game {

// The return offsets of the calls of `target` numbered `ks` (from 0 among
// that target's calls) in a list planted with plant_calls, to compare with
// testing::return_offsets.
inline std::vector<u32> planted_offsets(const std::vector<u32>& targets, u32 target, const std::vector<u32>& ks) {
  std::vector<u32> out;
  for (const u32 k : ks) {
    u32 n = 0;
    for (u32 i = 0; i < targets.size(); ++i)
      if (targets[i] == target && n++ == k) out.push_back(4 * i + 4);
  }
  return out;
}

}  // namespace korv::game
