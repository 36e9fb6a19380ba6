// The test stage's controller process in lockstep against guest code written
// from its steps, in both floating-point modes: toggles with and without
// their joints, turns at and past the limits, both buttons in one frame, and
// the rotation write's assert and dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_test_stage_lockstep();

namespace korv::game::stage_test_stage_lockstep_test {
namespace stage_test_stage_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kJoints = 0x80A10000;
constexpr u32 kJointTable = 0x80A20000;  // the joint answered for each index, 0 for none
constexpr u32 kAngle = 0x804D6A48, kButtons = 0x804C1FF0, kToggle16 = 0x804C1FFA, kToggle17 = 0x804C203E;
constexpr u32 kProcess = 0x802071C4;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

void part(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kJointTable + 4 * (n & 0x1F));
}
// The joint pointer is saved first for the same reason as the index in part.
void get_flags(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}

struct TestStageLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TestStageLockstep() {
    bench.load(guest_code_stage_test_stage_lockstep());
    bench.register_unit("vantor/gr/grtest");
    // These two return a value in r3 that the process uses; the four registered with none have no
    // result.
    bench.register_port(0x801C3FA4, part, rk::r3);
    bench.register_port(0x80371CE8, get_flags, rk::r3);
    bench.register_port(0x80371D00, lk::stand_in<0x80371D00, 2>, rk::none);
    bench.register_port(0x80371F00, lk::stand_in<0x80371F00, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TestStageLockstep, Process) {
  // Given by its bits, so the cases at and next to the limit begin from the exact value and not
  // from a rounded decimal.
  const f32 limit = std::bit_cast<f32>(0x3F9C61AAu);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    f32 angle;
    u32 buttons;
    u8 toggle16 = 0, toggle17 = 0;
    // By default joint 16 has flag 0x10 and joint 17 has not, so with both toggles on, one case
    // covers a clear and a set.
    u32 flags16 = 0x10, flags17 = 0, flags11 = 0;
    bool has16 = true, has17 = true, has11 = true;
  };
  // The values after buttons follow the member order: both toggle bytes, three flag words, then
  // which joints exist.
  const std::vector<Case> cases = {
      {"no input", 0.3f, 0},
      {"one step up", 0.0f, 0x800},
      {"one step down", 0.0f, 0x400},
      {"up at the limit", limit, 0x800},
      {"up just under the limit", std::nextafter(limit, 0.0f), 0x800},
      {"down at the limit", -limit, 0x400},
      {"down just over the limit", std::nextafter(-limit, 0.0f), 0x400},
      {"both buttons", 0.7f, 0xC00},
      {"both buttons at the top", limit, 0xC00},
      {"other buttons", 0.2f, 0xFFFFF3FF},
      {"odd angle", 0.123456789f, 0x400},
      {"NaN angle", nan, 0xC00},
      {"toggle 16 shown", 0.5f, 0x800, 1},
      {"toggle 16 hidden", 0.5f, 0x400, 0xFF, 0, 0},
      {"toggle 17", 0.5f, 0, 0, 0x81, 0x10, 0x10},
      {"both toggles, turn after", 1.0f, 0x400, 1, 1},
      {"toggle without its joint", 0.5f, 0, 1, 0, 0x10, 0, 0, false},
      {"no joint 11", 0.5f, 0x800, 0, 0, 0x10, 0, 0, true, true, false},
      {"joint 11 already dirty", 0.5f, 0x800, 0, 0, 0x10, 0, 0x40},
      {"joint 11 dirty ignored", 0.5f, 0x800, 0, 0, 0x10, 0, 0x00800040},
      {"joint 11 matrix held", 0.5f, 0x800, 0, 0, 0x10, 0, 0x02000000},
      {"quaternion joint 11", 0.5f, 0x800, 0, 0, 0x10, 0, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The process stores a new angle, so it has to be written again for every run.
    put(kAngle, k.angle);
    rt::write32(cpu(), kButtons, k.buttons);
    rt::write8(cpu(), kToggle16, k.toggle16);
    rt::write8(cpu(), kToggle17, k.toggle17);
    // A 0 in the table makes part answer null for that joint.
    rt::write32(cpu(), kJointTable + 4 * 16, k.has16 ? joint(16) : 0);
    rt::write32(cpu(), kJointTable + 4 * 17, k.has17 ? joint(17) : 0);
    rt::write32(cpu(), kJointTable + 4 * 11, k.has11 ? joint(11) : 0);
    rt::write32(cpu(), joint(16) + 0x14, k.flags16);
    rt::write32(cpu(), joint(17) + 0x14, k.flags17);
    rt::write32(cpu(), joint(11) + 0x14, k.flags11);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_test_stage_lockstep_test
}  // namespace korv::game::stage_test_stage_lockstep_test
