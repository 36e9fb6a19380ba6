#pragma once
// The recorded calls of a port fixture as plain lists to compare with an
// expected one: the first integer arguments of a call, and the callees of
// all calls in order.
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::testing {

// r3 .. r(2 + n) of the call.
inline std::vector<u32> int_args(const StubCall& c, u32 n) {
  std::vector<u32> v;
  for (u32 r = 3; r < 3 + n; ++r) v.push_back(c.arg(r));
  return v;
}

inline std::vector<u32> callees(const PortFixture& f) {
  std::vector<u32> v;
  for (const StubCall& c : f.calls()) v.push_back(c.target);
  return v;
}

}  // namespace korv::game::testing
