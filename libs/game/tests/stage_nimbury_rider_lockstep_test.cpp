// The floating-platform stage's rider process in lockstep against guest code
// written from its steps: roots whose matrix is never marked, already marked
// or marked by the first copy, and the hidden flag of joint and root in every
// combination, with flag words full of other bits.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_nimbury_rider_lockstep();

namespace korv::game::stage_nimbury_rider_lockstep_test {
namespace stage_nimbury_rider_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kSource = 0x80A30000;
constexpr u32 kProcess = 0x8021231C;

// The engine's joint calls as far as the process sees them: marking sets the
// marked flag, and the flag calls act on the one joint.
void mark(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803732E8, 1>(c);
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}
void get_flags(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}
template <u32 Target, bool Set>
void flags_all(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], bits = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  const u32 f = rt::read32(c, j + 0x14);
  rt::write32(c, j + 0x14, Set ? f | bits : f & ~bits);
}

struct NimburyRiderLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburyRiderLockstep() {
    bench.load(guest_code_stage_nimbury_rider_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, mark, rk::none);
    bench.register_port(0x80371CE8, get_flags, rk::r3);
    bench.register_port(0x80371D9C, flags_all<0x80371D9C, true>, rk::none);
    bench.register_port(0x80371F9C, flags_all<0x80371F9C, false>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xC8, kSource);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(NimburyRiderLockstep, Process) {
  struct Case {
    std::string what;
    u32 source_flags, root_flags;
  };
  const std::vector<Case> cases = {
      {"both shown", 0, 0},
      {"joint hidden", 0x10, 0},
      {"root hidden", 0, 0x10},
      {"both hidden", 0x10, 0x10},
      {"root never marked", 0, 0x02000000},
      {"root marked already", 0x10, 0x40},
      {"marked but forced", 0, 0x00800040},
      {"other bits", 0xFFFFFFEF, 0xFDFFFFBF},
      {"other bits, hidden", 0xFFFFFFFF, 0xFD7FFFAF},
  };
  for (const Case& k : cases) {
    for (u32 w = 0; w < 10; ++w) {
      rt::write32(cpu(), kSource + 0x1C + 4 * w, 0x3F800000 + 0x10001 * w);
      rt::write32(cpu(), kRoot + 0x1C + 4 * w, 0xBAD00000 + w);
    }
    rt::write32(cpu(), kSource + 0x14, k.source_flags);
    rt::write32(cpu(), kRoot + 0x14, k.root_flags);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  }
}

}  // namespace
}  // namespace stage_nimbury_rider_lockstep_test
}  // namespace korv::game::stage_nimbury_rider_lockstep_test
