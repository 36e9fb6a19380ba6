// The quarnth escape route's exit-object process in lockstep against guest
// code written from its steps, in both floating-point modes: heights around
// -50, no fighter, NaNs, and the quake delay at and around 0.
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

const korv::testing::GuestCode& guest_code_stage_quarnth_route_lockstep();

namespace korv::game::stage_quarnth_route_lockstep_test {
namespace stage_quarnth_route_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kFighter = 0x80A20000;
constexpr u32 kPosition = 0x80A30000;  // what ftLib_GetPos writes
constexpr u32 kStart = 0x803B83A0;
constexpr u32 kProcess = 0x8020B42C;

void fighter_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kPosition + 4 * k));
}

struct QuarnthLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  QuarnthLockstep() {
    bench.load(guest_code_stage_quarnth_route_lockstep());
    bench.register_unit("vantor/gr/grquarnthroute");
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, 1>, rk::r3);
    bench.register_port(0x80086644, fighter_position, rk::none);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    // The start words are 3.5, 4.5 and 5.5, all different, so code that read the wrong one of the
    // three would give a different value.
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu(), kStart + 4 * k, std::bit_cast<u32>(3.5f + f32(k)));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(QuarnthLockstep, ExitProcess) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    u32 fighter;
    f32 x, y;
    u16 delay;
  };
  // The heights sit on both sides of the -50 limit: exactly -50, and the next single above it. The
  // delays take in 0, 1 and 0xFFFF, and also 0x7FFF and 0x8000, which differ in sign if the
  // halfword is read as signed.
  const std::vector<Case> cases = {
      {"above", kFighter, 12.0f, 80.0f, 10},
      {"below", kFighter, -7.0f, -50.5f, 1},
      {"at -50", kFighter, 0.0f, -50.0f, 0},
      {"just above -50", kFighter, 1.0f, std::nextafter(-50.0f, 0.0f), 0xFFFF},
      {"far below", kFighter, 1.0e30f, -1.0e30f, 0x8000},
      {"NaN height", kFighter, 2.0f, nan, 0x7FFF},
      {"no fighter", 0, 0.0f, 0.0f, 3},
      {"no fighter, quake", 0, 0.0f, 0.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), 1, k.fighter);
    put(kPosition, k.x);
    put(kPosition + 4, k.y);
    put(kPosition + 8, 9.0f);
    // The process counts this halfword down in guest memory, so it must be written again for each
    // case, or a case would start from the delay its predecessor left.
    rt::write16(cpu(), kGp + 0xC4, k.delay);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_quarnth_route_lockstep_test
}  // namespace korv::game::stage_quarnth_route_lockstep_test
