#pragma once
// What the stage-core tests of the map objects, hooks, points, lights and
// sounds share: a port fixture with the stage-core unit registered, one call
// site planted per call of a function, and the calls made as short texts.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub36b_fixture.h"

namespace korv::game::sub36c_tests {

inline constexpr u32 kStageInfo = 0x8049E6C8;
inline constexpr u32 kStageDatas = 0x803DFEDC;
// A planted call through a register (blrl) in place of a bl to a callee.
inline constexpr u32 kPointerCall = sub36b::kIndirect;

struct Stage {
  testing::PortFixture f;
  explicit Stage(const char* unit = "vantor/gr/ground") { f.register_unit(unit); }

  // One bl per call site (a blrl for kPointerCall), in the order the steps
  // make the calls; the return address of call site k is then
  // function + 4 (k + 1).
  void sites(u32 function, std::initializer_list<u32> callees) {
    sub36b::plant_sites(f, function, callees);
    u32 at = function;
    for (const u32 callee : callees) returns[callee][function].push_back(at += 4);
  }
  // The planted return addresses of each callee, by calling function.
  std::map<u32, std::map<u32, std::vector<u32>>> returns;

  // Whether lr is one of several planted return addresses of target inside
  // one function.
  bool one_of_several(u32 target, u32 lr) const {
    const auto planted = returns.find(target);
    if (planted == returns.end()) return false;
    for (const auto& [function, rets] : planted->second)
      if (rets.size() > 1 && std::find(rets.begin(), rets.end(), lr) != rets.end()) return true;
    return false;
  }

  // Stand-ins that answer r3 (and record their calls).
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }

  // How many word arguments a callee takes, where `calls` is to show fewer.
  std::map<u32, u32> widths;

  // The callees called so far, in hexadecimal, in order.
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(fmt::format("{:X}", c.target));
    return out;
  }

  // Every call made so far as "TARGET(r3, r4, ...) @LR", with n word
  // arguments (or the callee's width). A callee with several planted call
  // sites shows "@site" when LR is the return address of one of them: which
  // site is which depends on the guest's code layout, a stale LR does not.
  std::vector<std::string> calls(u32 n = 3) const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) {
      std::string args;
      const auto width = widths.find(c.target);
      for (u32 k = 0; k < (width == widths.end() ? n : width->second); ++k) args += fmt::format("{}{:X}", k ? ", " : "", c.r[k]);
      out.push_back(one_of_several(c.target, c.lr) ? fmt::format("{:X}({}) @site", c.target, args)
                              : fmt::format("{:X}({}) @{:X}", c.target, args, c.lr));
    }
    return out;
  }
};

// Callee addresses as `Stage::targets` gives them.
inline std::vector<std::string> hex(std::initializer_list<u32> targets) {
  std::vector<std::string> out;
  for (const u32 t : targets) out.push_back(fmt::format("{:X}", t));
  return out;
}

// The text `Stage::calls` gives for one call; lr 0 stands for "one of the
// callee's several call sites".
inline std::string call_text(u32 target, std::initializer_list<u32> args, u32 lr) {
  std::string text;
  u32 k = 0;
  for (const u32 a : args) text += fmt::format("{}{:X}", k++ ? ", " : "", a);
  return lr ? fmt::format("{:X}({}) @{:X}", target, text, lr) : fmt::format("{:X}({}) @site", target, text);
}

}  // namespace korv::game::sub36c_tests
