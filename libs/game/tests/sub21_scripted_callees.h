#pragma once
// Stand-in callees that follow a script: each logs its call in one shared
// order, answers r3 from its own queue (0 once the queue is empty), and runs
// the record changes its real counterpart would make (`moves`, given the
// call number and the answer) and then a test's own effect (`extra`).
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::sub21_tests {

class ScriptedCallees {
 public:
  using Move = std::function<void(rt::Cpu&, u32 call, u32 answer)>;
  using Extra = std::function<void(rt::Cpu&, u32 call)>;

  void install(testing::PortFixture& f, std::initializer_list<u32> callees) {
    for (const u32 addr : callees) {
      f.stub(addr, [this, addr](rt::Cpu& cpu) {
        order.push_back(addr);
        const u32 n = count[addr]++;
        auto& queue = answers[addr];
        u32 result = 0;
        if (!queue.empty()) {
          result = queue.front();
          queue.pop_front();
        }
        if (auto it = moves.find(addr); it != moves.end()) it->second(cpu, n, result);
        if (auto it = extra.find(addr); it != extra.end()) it->second(cpu, n);
        cpu.regs.gpr[3] = result;
      });
    }
  }
  void answer(u32 addr, std::vector<u32> values) { answers[addr] = std::deque<u32>(values.begin(), values.end()); }

  std::vector<u32> order;
  std::map<u32, std::deque<u32>> answers;
  std::map<u32, u32> count;
  std::map<u32, Move> moves;
  std::map<u32, Extra> extra;
};

}  // namespace korv::game::sub21_tests
