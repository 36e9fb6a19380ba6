#pragma once
// The menu tests' port fixture with one unit registered: a call with its
// argument registers set, its r3, and the stores of the last call that fell
// in a range of guest addresses.
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::menu_port_bench {

struct MenuBench {
  testing::PortFixture f;
  mem::WriteLog last;
  explicit MenuBench(std::string_view unit) { f.register_unit(unit); }
  // r3, r4, ... = args; calls fn and answers r3.
  u32 run(u32 fn, const std::vector<u32>& args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    last = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  std::vector<std::string> stores_in(u32 lo, u32 hi) const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : last)
      if (e.addr >= lo && e.addr < hi) out.push_back(testing::store_texts({e})[0]);
    return out;
  }
};

}  // namespace korv::game::menu_port_bench
