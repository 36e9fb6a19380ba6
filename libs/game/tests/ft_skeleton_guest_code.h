#pragma once
// Stand-in guest code for the fighter skeleton tests: a function's calls as
// consecutive bl (or blrl for a call through a pointer) instructions, so the
// ports find their return addresses, and a test can tell the sites apart;
// and the stores of a call outside the stack.
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"

namespace korv::game::skeleton_test {

// Marks a call through a pointer in a call list.
inline constexpr u32 kPointerCall = 0;


// The return address of the call planted at position n of the function.
inline u32 site(u32 function, u32 n) { return function + 4 * n + 4; }

inline void plant_calls(testing::PortFixture& f, u32 function, const std::vector<u32>& callees) {
  for (u32 i = 0; i < callees.size(); ++i)
    f.set_u32(function + 4 * i, callees[i] == kPointerCall ? 0x4E800021u : bl_word(function + 4 * i, callees[i]));
  f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
}

// The stores of a write log outside the stack (frames write their back chain
// and saved registers there).
inline std::vector<std::string> heap_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const auto& s : testing::store_texts(log))
    if (s < "81000000") out.push_back(s);
  return out;
}

}  // namespace korv::game::skeleton_test
