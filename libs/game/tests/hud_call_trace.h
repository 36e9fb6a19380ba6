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

// Short names of the engine functions that most HUD parts call.
inline const std::map<u32, std::string>& engine_names() {
  static const std::map<u32, std::string> n = {
      {0x803901F0, "create"}, {0x80390228, "free"},     {0x80370E44, "load"},    {0x80390A70, "attach"},
      {0x8039069C, "link"},   {0x8039075C, "link_max"}, {0x8016895C, "anims"},   {0x8038FD54, "proc"},
      {0x8036F8BC, "req"},    {0x80370928, "anim"},     {0x803732E8, "dirty"},   {0x80388220, "assert"},
      {0x80391070, "draw"},   {0x80016AF0, "sections"}, {0x802F3690, "archive"}, {0x8000C160, "memzero"},
  };
  return n;
}

// The calls recorded so far whose return lies in the planted code at addr,
// named by `names` or else by the engine's names.
inline std::string trace(const testing::PortFixture& f, u32 addr, const std::map<u32, std::string>& names) {
  std::string out;
  for (const auto& c : f.calls()) {
    if (c.lr <= addr || c.lr > addr + 0x400) continue;
    std::string name = fmt::format("{:08X}", c.target);
    if (auto it = names.find(c.target); it != names.end())
      name = it->second;
    else if (auto e = engine_names().find(c.target); e != engine_names().end())
      name = e->second;
    out += fmt::format("{}@{} ", name, (c.lr - addr) / 4 - 1);
  }
  return out;
}

}  // namespace korv::game::hud_call_trace
