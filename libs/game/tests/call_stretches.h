#pragma once
// Call sites planted callee by callee: one bl per call site of each callee of
// a function, in the order of the function's steps, each callee in a stretch
// of the function's code of its own, so that a test can tell which of a
// callee's sites each call returned after without a listing of the whole
// function.
#include <map>
#include <utility>
#include <vector>

#include "base/ints.h"
#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"

namespace korv::game {

class CallStretches {
 public:
  static constexpr u32 kFirst = 0x100, kLength = 0x40;  // room for 16 sites a callee

  // Plants `fn`'s stretches, from kFirst on, for the (callee, sites) given.
  void plant(testing::PortFixture& f, u32 fn, const std::vector<std::pair<u32, u32>>& callees) {
    u32 at = kFirst;
    for (const auto& [callee, n] : callees) {
      base_[{fn, callee}] = at;
      plant_calls(f, fn + at, std::vector<u32>(n, callee));
      at += kLength;
    }
  }
  // The site of `target` (0 for the first in the steps) each recorded call of
  // it returned after in `fn`; ~0 for a return elsewhere.
  std::vector<u32> sites(const testing::PortFixture& f, u32 fn, u32 target) const {
    const u32 base = base_.at({fn, target});
    std::vector<u32> out;
    for (const u32 off : testing::return_offsets(f, fn, target))
      out.push_back(off > base && off <= base + kLength && off % 4 == 0 ? (off - base) / 4 - 1 : ~0u);
    return out;
  }

 private:
  std::map<std::pair<u32, u32>, u32> base_;  // (function, callee) -> offset of the stretch
};

}  // namespace korv::game
