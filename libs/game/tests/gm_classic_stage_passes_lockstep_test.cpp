// The classic run's passes over the stage table in lockstep against guest
// code written from its steps, the pool draw stood in for: every stage kind,
// stages of two kinds, the fixed entries and the stop of the last pass.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_classic_stage_passes_lockstep();

namespace korv::game::gm_classic_stage_passes_lockstep_test {
namespace {

constexpr u32 kPasses = 0x801B2D54;
constexpr u32 kStages = 0x803DDEC8;

namespace rk = rt::return_kind;
// Each pool answers an address of its own.
void pool_draw(rt::Cpu& c) { c.regs.gpr[3] += 0x10000; }

struct ClassicStagePassesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClassicStagePassesLockstep() {
    bench.load(guest_code_gm_classic_stage_passes_lockstep());
    bench.register_unit("vantor/gm/gmclassic");
    bench.register_port(0x801B2BA4, pool_draw, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(ClassicStagePassesLockstep, EveryStageKind) {
  struct Stage {
    u8 flags, variant;
  };
  const std::vector<std::vector<Stage>> tables = {
      {{0x00, 0}, {0x04, 0}, {0x08, 0}, {0x0A, 0}, {0x02, 0}, {0x12, 0}, {0x10, 0}, {0x80, 1}, {0x80, 2}, {0x80, 3}},
      {{0x80, 0}, {0x84, 1}, {0x81, 1}, {0x40, 0}, {0xC0, 1}, {0x88, 2}, {0x0C, 0}, {0x20, 0}, {0x20, 0}, {0x30, 0}},
      {{0x28, 0}, {0xA0, 1}, {0x22, 0}},
      {{0x30, 0}, {0x18, 0}},
      {},
  };
  for (u32 n = 0; n < tables.size(); ++n) {
    const std::vector<Stage>& t = tables[n];
    for (u32 i = 0; i < t.size(); ++i) {
      rt::write8(cpu(), kStages + 16 * i, u8(i));
      rt::write8(cpu(), kStages + 16 * i + 1, t[i].flags);
      rt::write8(cpu(), kStages + 16 * i + 2, t[i].variant);
      rt::write32(cpu(), kStages + 16 * i + 12, 0x80660000 + i);
    }
    rt::write8(cpu(), kStages + 16 * u32(t.size()), 13);
    rt::write8(cpu(), kStages + 16 * u32(t.size()) + 1, 0x28);  // the end mark's flags are not read
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, "table " + std::to_string(n), kPasses, {kStages});
  }
}

}  // namespace
}  // namespace korv::game::gm_classic_stage_passes_lockstep_test
