#pragma once
// The calls a match-flow port made, as "name ARG ..." texts in order: each
// stand-in is named with the number of argument registers worth showing.
#include <fmt/format.h>

#include <span>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::gm_match_call_trace {

using Trace = std::vector<std::string>;

struct Stand {
  u32 addr;
  const char* name;
  u32 args;
};

inline Trace trace_of(const std::vector<testing::StubCall>& calls, std::span<const Stand> stands) {
  Trace out;
  for (const auto& k : calls) {
    for (const Stand& s : stands) {
      if (s.addr != k.target) continue;
      std::string t = s.name;
      for (u32 a = 0; a < s.args; ++a) t += fmt::format(" {:X}", k.arg(3 + a));
      out.push_back(t);
    }
  }
  return out;
}

}  // namespace korv::game::gm_match_call_trace
