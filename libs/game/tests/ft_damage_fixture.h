#pragma once
// The fighter-state fixture as the frozen and lying-state tests use it, one
// instance per row of a table: the n-th call of one callee, and stand-ins
// that answer in f1.
#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {

struct DamageFixture : FighterStateFixture {
  void TestBody() override {}
  const testing::StubCall& call_to(u32 target, u32 n = 0) {
    u32 seen = 0;
    for (const auto& c : f.calls())
      if (c.target == target && seen++ == n) return c;
    ADD_FAILURE() << fmt::format("no call {} of {:#x}", n, target);
    static const testing::StubCall none;
    return none;
  }
  void answer_f1(u32 callee, f32 v) {
    stand_in(callee, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; });
  }
};

}  // namespace korv::game::ft_state_test
