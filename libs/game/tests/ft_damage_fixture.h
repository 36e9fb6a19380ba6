#pragma once
// The fighter-state fixture as the frozen and lying-state tests use it, one
// instance per row of a table: the callees a run reached in order, the n-th
// call of one callee, and stand-ins that answer in f1.
#include <fmt/format.h>

#include <vector>

#include "fighter_states_fixture.h"

namespace korv::game::fighter_states {

struct DamageFixture : Fixture {
  void TestBody() override {}
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  const testing::StubCall& call_to(u32 target, u32 n = 0) {
    u32 seen = 0;
    for (const auto& c : f.calls())
      if (c.target == target && seen++ == n) return c;
    ADD_FAILURE() << fmt::format("no call {} of {:#x}", n, target);
    static const testing::StubCall none;
    return none;
  }
  void answer_f1(u32 callee, f32 v) {
    effects[callee] = [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; };
  }
};

}  // namespace korv::game::fighter_states
