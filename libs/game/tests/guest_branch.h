#pragma once
// The word of a guest `bl` placed at `from` that calls `to`: tests plant call
// sites with it so that a port's return addresses fall where the test expects.
#include <utility>
#include <vector>

#include "base/ints.h"

namespace korv::game {

inline constexpr u32 bl_word(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

// Plants a function at `addr` that calls `targets` in turn and returns, so that
// the K-th call of a port to a target returns where the K-th bl stands; a
// target 0 stands for a call through a pointer (blrl).
template <class Fixture>
void plant_calls(Fixture& f, u32 addr, const std::vector<u32>& targets) {
  for (u32 k = 0; k < targets.size(); ++k)
    f.set_u32(addr + 4 * k, targets[k] == 0 ? 0x4E800021u : bl_word(addr + 4 * k, targets[k]));
  f.set_u32(addr + 4 * u32(targets.size()), 0x4E800020u);  // blr
}

// Every callee of `function` a stub that records its calls, one bl of each
// planted in the function's code.
template <class Fixture>
void stub_and_plant(Fixture& f, u32 function, const std::vector<u32>& callees) {
  for (const u32 c : callees) f.stub(c);
  plant_calls(f, function, callees);
}

// Plants at `addr` n calls of each callee in turn (callee by callee), for
// tests that need a port's call sites to exist but do not tell apart the
// sites of one callee.
template <class Fixture>
void plant_call_counts(Fixture& f, u32 addr, const std::vector<std::pair<u32, u32>>& callees) {
  std::vector<u32> targets;
  for (const auto& [callee, n] : callees) targets.insert(targets.end(), n, callee);
  plant_calls(f, addr, targets);
}

// The same with every callee a stub that records its calls.
template <class Fixture>
void stub_and_plant_copies(Fixture& f, u32 function, const std::vector<std::pair<u32, u32>>& callees) {
  for (const auto& [callee, n] : callees) f.stub(callee);
  plant_call_counts(f, function, callees);
}

template <class Fixture>
void stub_and_plant_copies(Fixture& f, u32 function, const std::vector<u32>& callees, u32 copies) {
  std::vector<std::pair<u32, u32>> each;
  for (const u32 c : callees) each.push_back({c, copies});
  stub_and_plant_copies(f, function, each);
}

}  // namespace korv::game
