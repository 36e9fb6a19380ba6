// The CPU steering of a guided object in lockstep against guest code written
// from its steps, in both floating-point modes: no object, no opponent, the
// object beyond the opponent, level with it in x near and far in y, the
// up-or-down choice at equal heights, and NaN positions.
#include <gtest/gtest.h>

#include <bit>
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

const korv::testing::GuestCode& guest_code_cpu_guided_object_lockstep();

namespace korv::game::cpu_guided_object_lockstep_test {
namespace cpu_guided_object_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSteer = 0x800B9504;
constexpr u32 kFighter = 0x80A00000, kObject = 0x80A10000, kJoint = 0x80A20000, kOpponent = 0x80A30000;
constexpr u32 kOpponentSlot = 1;
// Ordered comparisons with NaN are false, so a test written as "not less" takes another path than
// one written as "greater or equal".
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct GuidedObjectLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GuidedObjectLockstep() {
    bench.load(guest_code_cpu_guided_object_lockstep());
    bench.register_unit("vantor/ft/ftcpuattack");
    bench.register_port(0x800A0C8C, lk::stand_in<0x800A0C8C, 1>, rk::none);
    // This is the one callee with a result: it answers in r3 with whatever set_answer last stored
    // for kOpponentSlot.
    bench.register_port(0x800A4E8C, lk::stand_in<0x800A4E8C, 2, kOpponentSlot>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x800B463C, lk::stand_in<0x800B463C, 2>, rk::none);
    bench.register_port(0x800B46B8, lk::stand_in<0x800B46B8, 3>, rk::none);
    put(0x804D89D8, 0.25f);
    rt::write64(cpu(), 0x804D8AE8, std::bit_cast<u64>(5.5));
    rt::write64(cpu(), 0x804D89E8, std::bit_cast<u64>(0.125));
    put(0x804D8A2C, 3.25f);
    rt::write32(cpu(), kObject + 0x28, kJoint);
    rt::write32(cpu(), kFighter + 0x1AA4, 6);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(GuidedObjectLockstep, StopsOrSteersTowardTheNearestOpponent) {
  struct Case {
    std::string what;
    // Both are guest addresses, and 0 stands for none.
    u32 object, opponent;
    f32 own_x, px, py, tx, ty;
  };
  // The fighter stands at x 0, so 30 is past an opponent at 20 and -30 is past one at -20, while
  // 18 is 2 away. The equal-heights row uses the 3.25 planted by the fixture over an opponent at y
  // 0; change both together.
  const std::vector<Case> cases = {
      {"no object", 0, kOpponent, 0, 10, 0, 20, 0},
      {"no opponent", kObject, 0, 0, 10, 0, 20, 0},
      {"beyond the opponent", kObject, kOpponent, 0, 30, 0, 20, 0},
      {"beyond on the left", kObject, kOpponent, 0, -30, 0, -20, 0},
      {"short, above the target's mark", kObject, kOpponent, 0, 10, 9, 20, 0},
      {"short, below it", kObject, kOpponent, 0, 10, 1, 20, 0},
      {"at equal heights", kObject, kOpponent, 0, 10, 3.25f, 20, 0},
      {"level in x, near in y", kObject, kOpponent, 0, 18, 5.0f, 20, 0},
      {"level in x, far in y", kObject, kOpponent, 0, 18, 40, 20, 0},
      {"level in x, just inside the bound", kObject, kOpponent, 0, 18, 0.125f, 20, 0.125f},
      {"NaN object x", kObject, kOpponent, 0, kNaN, 0, 20, 0},
      {"NaN opponent y", kObject, kOpponent, 0, 18, 0, 20, kNaN},
      {"NaN object y", kObject, kOpponent, 0, 10, kNaN, 20, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kFighter + 0x222C, k.object);
    rt::write32(cpu(), kFighter + 0x1ACC, kOpponent);
    rt::write32(cpu(), kFighter + 0x1AA0, 2);
    lk::set_answer(cpu(), kOpponentSlot, k.opponent);
    put(kFighter + 0xB0, k.own_x);
    put(kJoint + 0x38, k.px);
    put(kJoint + 0x3C, k.py);
    // No row uses 7 as an x or y, so reading the wrong coordinate would show.
    put(kJoint + 0x40, 7.0f);
    put(kOpponent + 0xB0, k.tx);
    put(kOpponent + 0xB4, k.ty);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kSteer, {kFighter});
  });
}

}  // namespace
}  // namespace cpu_guided_object_lockstep_test
}  // namespace korv::game::cpu_guided_object_lockstep_test
