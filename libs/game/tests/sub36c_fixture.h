#pragma once
// What the stage-core tests of the map objects, hooks, points, lights and
// sounds share: a port fixture with the stage-core unit registered, one `bl`
// planted per call site of a function, and the calls made as short texts.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub36c_tests {

inline constexpr u32 kStageInfo = 0x8049E6C8;
inline constexpr u32 kStageDatas = 0x803DFEDC;

struct Stage {
  testing::PortFixture f;
  explicit Stage(const char* unit = "vantor/gr/ground") { f.register_unit(unit); }

  // One bl per call site, in the order the steps make the calls; the return
  // address of call site k is then function + 4 (k + 1).
  void sites(u32 function, std::initializer_list<u32> callees) { engine_smoke::plant_calls(f, function, callees); }

  // Stand-ins that answer r3 (and record their calls).
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }

  // How many word arguments a callee takes, where `calls` is to show fewer.
  std::map<u32, u32> widths;

  // Every call made so far as "TARGET(r3, r4, ...) @LR", with n word
  // arguments (or the callee's width).
  std::vector<std::string> calls(u32 n = 3) const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) {
      std::string args;
      const auto width = widths.find(c.target);
      for (u32 k = 0; k < (width == widths.end() ? n : width->second); ++k) args += fmt::format("{}{:X}", k ? ", " : "", c.r[k]);
      out.push_back(fmt::format("{:X}({}) @{:X}", c.target, args, c.lr));
    }
    return out;
  }
};

// The text `Stage::calls` gives for one call.
inline std::string call_text(u32 target, std::initializer_list<u32> args, u32 lr) {
  std::string text;
  u32 k = 0;
  for (const u32 a : args) text += fmt::format("{}{:X}", k++ ? ", " : "", a);
  return fmt::format("{:X}({}) @{:X}", target, text, lr);
}

}  // namespace korv::game::sub36c_tests
