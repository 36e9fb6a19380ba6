#pragma once
// The HUD tests' call traces: plants a function's call sites at its guest
// address in the order its steps give (0 stands for a `blrl`), and prints
// the calls made from it as "name@site" so that a test reads the callee and
// the return address of each call at once.
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"

namespace korv::game::hud_call_trace {

inline void plant(testing::PortFixture& f, u32 addr, const std::vector<u32>& targets) {
  for (u32 k = 0; k < targets.size(); ++k)
    f.set_u32(addr + 4 * k, targets[k] == 0 ? 0x4E800021u : bl_word(addr + 4 * k, targets[k]));
  f.set_u32(addr + 4 * u32(targets.size()), 0x4E800020u);  // blr
}

// The calls recorded so far whose return lies in the planted code at addr.
inline std::string trace(const testing::PortFixture& f, u32 addr, const std::map<u32, std::string>& names) {
  std::string out;
  for (const auto& c : f.calls()) {
    if (c.lr <= addr || c.lr > addr + 0x400) continue;
    auto it = names.find(c.target);
    out += fmt::format("{}@{} ", it == names.end() ? fmt::format("{:08X}", c.target) : it->second,
                       (c.lr - addr) / 4 - 1);
  }
  return out;
}

}  // namespace korv::game::hud_call_trace
