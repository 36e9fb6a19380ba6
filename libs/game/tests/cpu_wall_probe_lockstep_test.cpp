// The CPU player's wall probe toward its target fighter in lockstep against
// guest code written from its steps at its guest address, in both
// floating-point modes: no target, facing on either side of the game's
// constant, equal to it, and NaN on either side.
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

const korv::testing::GuestCode& guest_code_cpu_wall_probe_lockstep();

namespace korv::game::cpu_wall_probe_lockstep_test {
namespace cpu_wall_probe_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSelf = 0x800A1BA8;
constexpr u32 kRightWall = 0x800509B8;
constexpr u32 kLeftWall = 0x800501CC;
constexpr u32 kFacingConstant = 0x804D8828;
constexpr u32 kOwn = 0x80A20000;
constexpr u32 kTarget = 0x80A30000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Case {
  std::string what;
  f32 facing;
  // A double while the facing is a single, so it can lie between two singles: 0.1f is about
  // 0.1000000015 and compares above 0.1, where a constant rounded to single would compare equal.
  f64 constant;
  bool has_target = true;
};

struct WallProbeLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  WallProbeLockstep() {
    bench.load(guest_code_cpu_wall_probe_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kRightWall, lk::stand_in<kRightWall, 6, 1, 2, true>, rk::r3);
    bench.register_port(kLeftWall, lk::stand_in<kLeftWall, 6, 2, 2, true>, rk::r3);
    lk::set_answer(cpu(), 1, 0x80000011);
    lk::set_answer(cpu(), 2, 0x00000022);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The cast keeps the exact bits, so minus zero and a NaN reach guest memory unchanged.
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(WallProbeLockstep, AsksTheWallAsTheGuestCodeDoes) {
  const std::vector<Case> cases = {
      {"no target", 1.0f, 0.0, false},
      {"facing right of the constant", 1.0f, 0.0},
      {"facing left of the constant", -1.0f, 0.0},
      {"facing equal to the constant", 0.25f, 0.25},
      {"minus zero against zero", -0.0f, 0.0},
      {"just above a constant between singles", 0.1f, 0.1},
      {"just below a constant between singles", 0.3f, 0.3},
      {"a NaN facing", kNaN, 0.0},
      {"a NaN constant", 1.0f, std::numeric_limits<f64>::quiet_NaN()},
      {"a constant below every facing", -3.0e38f, -1e300},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write64(cpu(), kFacingConstant, std::bit_cast<u64>(k.constant));
    put(kOwn + 0x2C, k.facing);
    put(kOwn + 0xB0, 1.5f);
    put(kOwn + 0xB4, -2.25f);
    put(kTarget + 0xB0, 0.1f);
    put(kTarget + 0xB4, 3.0e38f);
    // The target is a pointer in the fighter's own record, and 0 stands for no target.
    rt::write32(cpu(), kOwn + 0x1ACC, k.has_target ? kTarget : 0);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kSelf, {kOwn});
  });
}

}  // namespace
}  // namespace cpu_wall_probe_lockstep_test
}  // namespace korv::game::cpu_wall_probe_lockstep_test
