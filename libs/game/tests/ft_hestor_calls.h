#pragma once
// A stand-in's call as "TARGET(r3, r4, ...)" with a given number of integer
// arguments, for callees the guest function table gives no count for.
#include <string>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"

namespace korv::game::ft_hestor_test {

inline std::string call_with(const testing::StubCall& c, u32 ints) {
  std::string text = fmt::format("{:08X}(", c.target);
  for (u32 n = 0; n < ints; ++n) text += fmt::format("{}{:08X}", n ? ", " : "", c.arg(3 + n));
  return text + ")";
}

}  // namespace korv::game::ft_hestor_test
