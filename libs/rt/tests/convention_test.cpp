/*
 * Exercises the calling-convention check by simulating calls without running guest code: a test
 * pushes a record, changes registers as a callee might, then pops with a return address. The
 * fixture turns the check on and fills the saved registers, and the outcome is read from the
 * violation fields and the log of open records in the Cpu's host state.
 */
#include <gtest/gtest.h>

#include "rt/convention.h"
#include "rt/cpu_host.h"

namespace korv::rt {
namespace {

class Convention : public ::testing::Test {
 protected:
  Convention() {
    start_convention_check(*cpu);
    cpu->regs.gpr[1] = 0x80400000;
    // Gives registers 14 to 31 distinct values, such as 0x101F in r31 and 10.0 in f20, so a
    // changed one differs from what was recorded.
    for (u32 n = 14; n < 32; ++n) {
      cpu->regs.gpr[n] = 0x1000 + n;
      cpu->regs.fpr[n].ps0 = n * 0.5;
    }
  }
  std::pair<u32, u32> violation() const { return {cpu->host->convention_violation, cpu->host->convention_violation_target}; }
  // The initializer runs before the constructor body, which already uses the Cpu.
  std::unique_ptr<Cpu> cpu = new_cpu();
};

TEST_F(Convention, ABalancedCallAndReturnPasses) {
  push_convention_check(*cpu, 0x80005000, 0x80001004);
  cpu->regs.gpr[3] = 99;        // volatile registers may change
  cpu->regs.fpr[14].ps1 = 3.0;  // and the second half of a saved one
  pop_convention_check(*cpu, 0x80001004);
  EXPECT_EQ(violation(), std::make_pair(0u, 0u));
  EXPECT_TRUE(cpu->host->convention_log->empty());
}

struct BreakCase {
  const char* name;
  std::function<void(Cpu&)> change;
  u32 return_lr;
  bool record_dropped;
};

TEST_F(Convention, ABrokenReturnNotesTheFirstViolation) {
  const BreakCase cases[] = {
      {"saved gpr", [](Cpu& c) { c.regs.gpr[31] ^= 1; }, 0x80001004, true},
      {"saved fpr", [](Cpu& c) { c.regs.fpr[20].ps0 = -0.0; }, 0x80001004, true},
      {"stack pointer moved down", [](Cpu& c) { c.regs.gpr[1] -= 16; }, 0x80001004, false},
      {"wrong return address", [](Cpu&) {}, 0x80001008, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case leaves its registers broken and may leave its record in the log, so registers, flag
    // and log are reset around each one.
    const Regs saved = cpu->regs;
    cpu->host->convention_violation = 0;
    cpu->host->convention_log->clear();
    push_convention_check(*cpu, 0x80005000, 0x80001004);
    c.change(*cpu);
    pop_convention_check(*cpu, c.return_lr);
    EXPECT_EQ(violation(), std::make_pair(1u, 0x80005000u));
    EXPECT_EQ(cpu->host->convention_log->empty(), c.record_dropped);
    cpu->regs = saved;
  }
}

// The inner record was pushed at 0x803FFFC0. Returning at 0x80400000 matches the outer one, and
// the abandoned inner record goes with it.
TEST_F(Convention, FramesLeftWithoutAReturnAreDropped) {
  push_convention_check(*cpu, 0x80005000, 0x80001004);
  cpu->regs.gpr[1] -= 0x40;
  push_convention_check(*cpu, 0x80006000, 0x80005010);  // never returns
  cpu->regs.gpr[1] += 0x40;
  pop_convention_check(*cpu, 0x80001004);
  EXPECT_EQ(violation(), std::make_pair(0u, 0u));
  EXPECT_TRUE(cpu->host->convention_log->empty());
}

TEST_F(Convention, AReturnWithoutACallOnRecord) {
  cpu->regs.gpr[1] -= 0x40;
  push_convention_check(*cpu, 0x80005000, 0x80001004);
  push_convention_check(*cpu, 0x80006000, 0x80005010);
  // Both records were pushed at 0x803FFFC0, so 0x80400040 lies above them and neither matches. The
  // violation names the target of the older call.
  cpu->regs.gpr[1] += 0x80;
  pop_convention_check(*cpu, 0x80001004);
  EXPECT_EQ(violation(), std::make_pair(1u, 0x80005000u));
  EXPECT_TRUE(cpu->host->convention_log->empty());
  // Only the first violation is kept.
  push_convention_check(*cpu, 0x80007000, 0x80001004);
  pop_convention_check(*cpu, 0x80001008);
  EXPECT_EQ(violation(), std::make_pair(1u, 0x80005000u));
}

TEST_F(Convention, NothingHappensWhileTheCheckIsOff) {
  stop_convention_check(*cpu);
  push_convention_check(*cpu, 0x80005000, 0x80001004);
  // The wrong return address would be a violation if the check were on.
  pop_convention_check(*cpu, 0x80001008);
  EXPECT_EQ(violation(), std::make_pair(0u, 0u));
  EXPECT_FALSE(cpu->host->convention_log.has_value());
}

}  // namespace
}  // namespace korv::rt
