// The gildwater touch platforms' per-frame states in lockstep against guest
// code written from their steps: the three platforms in every pairing of
// states, with their flicker periods at zero, minus one and ordinary values,
// the two copies of the reset sequence and their call sites.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs one frame step over three 16-byte platform records in lockstep with guest code. The fixture
// plants the object, the parameter pointer and the joint numbers once; each case then fills the
// periods and all three records. The end-of-animation answer comes from slot kEnded, so one value
// serves every platform of a case.
const korv::testing::GuestCode& guest_code_stage_gildwater_touch_lockstep();

namespace korv::game::stage_gildwater_touch_lockstep_test {
namespace stage_gildwater_touch_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kStep = 0x80200154;
constexpr u32 kPlatforms = 0x80A00000, kParams = 0x80A20000, kParamGlobal = 0x804D6A10, kJoints = 0x804D4790;
constexpr u32 kEnded = 1;

// The object's data starts 0x100 into it and the records another 0x100 further on, so record(2) is
// 0x80A00220.
constexpr u32 record(u32 i) { return kPlatforms + 0x100 + 0x100 + 16 * i; }

struct GildwaterTouchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GildwaterTouchLockstep() {
    bench.load(guest_code_stage_gildwater_touch_lockstep());
    bench.register_unit("vantor/gr/grgildwater");
    bench.register_port(0x80201B60, lk::stand_in<0x80201B60, 2>, rk::none);
    bench.register_port(0x801C7BA0, lk::stand_in<0x801C7BA0, 3, 0, 1>, rk::none);
    bench.register_port(0x801C7A94, lk::stand_in<0x801C7A94, 3, 0, 1>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    for (const u32 t : {0x80057BC0u, 0x80055E9Cu, 0x80057424u, 0x80057638u, 0x801C2FE0u})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kPlatforms + 0x2C, kPlatforms + 0x100);
    // 0xFF80 is -128 as a signed halfword, so a load that fails to extend the sign would pass on
    // 0x0000FF80 instead of 0xFFFFFF80.
    const u16 joints[3] = {40, 0xFF80, 42};
    for (u32 i = 0; i < 3; ++i) rt::write16(c, kJoints + 2 * i, joints[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GildwaterTouchLockstep, ThreePlatformsInOneFrame) {
  struct Platform {
    u8 state, flicker;
    u32 timer, contacts;
  };
  struct Case {
    std::string what;
    Platform p[3];
    u32 flicker_period, held_period, ended;
  };
  // A timer is tested against its period before it advances, so the timers given here are the
  // dividends. A period of zero divides by zero, and 0x80000000 divided by minus one overflows a
  // signed word. In the negative row 0xFFFFFFFA is -6, a multiple of -3, while 0xFFFFFFF9 is -7,
  // no multiple of -2.
  const std::vector<Case> cases = {
      {"reset, idle and touched", {{0, 0x00, 9, 0}, {1, 0x40, 9, 2}, {2, 0x00, 9, 1}}, 3, 2, 0},
      {"touched ends, left, waits", {{2, 0x00, 9, 2}, {2, 0x00, 9, 0}, {3, 0xFF, 9, 0}}, 3, 2, 1},
      {"waits out, flickers, holds", {{3, 0xFF, 10, 0}, {4, 0x7F, 3, 0}, {5, 0x00, 4, 0}}, 3, 2, 0},
      {"both resets", {{4, 0x7F, 9, 0}, {5, 0x00, 6, 0}, {7, 0x12, 9, 4}}, 3, 2, 0},
      {"zero periods", {{4, 0x00, 1, 0}, {5, 0x80, 0, 0}, {5, 0x80, 0xFFFFFFFF, 0}}, 0, 0, 0},
      {"minus one periods", {{4, 0x80, 0x80000000, 0}, {5, 0x00, 0x80000000, 0}, {4, 0x00, 12, 0}}, 0xFFFFFFFF,
       0xFFFFFFFF, 0},
      {"negative periods", {{4, 0x80, 0xFFFFFFFA, 0}, {5, 0x00, 0xFFFFFFF9, 0}, {6, 0x00, 0, 0}}, 0xFFFFFFFD,
       0xFFFFFFFE, 1},
  };
  for (const Case& k : cases) {
    rt::Cpu& c = cpu();
    rt::write32(c, kParams + 0x0C, 10);
    rt::write32(c, kParams + 0x10, 9);
    rt::write32(c, kParams + 0x14, k.flicker_period);
    rt::write32(c, kParams + 0x18, 6);
    rt::write32(c, kParams + 0x1C, k.held_period);
    lk::set_answer(c, kEnded, k.ended);
    // Each record is rebuilt in full for every case, because a run moves states and timers on. The
    // halfword at 2 is negative as a signed value, which again exercises sign extension.
    for (u32 i = 0; i < 3; ++i) {
      const u32 p = record(i);
      rt::write8(c, p, k.p[i].state);
      rt::write8(c, p + 1, k.p[i].flicker);
      rt::write16(c, p + 2, u16(0xFFF0 + i));
      rt::write32(c, p + 4, k.p[i].timer);
      rt::write32(c, p + 8, k.p[i].contacts);
      rt::write32(c, p + 0xC, 0x80A10000 + 0x100 * i);
      rt::write32(c, 0x80A10000 + 0x100 * i + 0x10, 0x80A18000 + 0x100 * i);
    }
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kStep, {kPlatforms});
  }
}

}  // namespace
}  // namespace stage_gildwater_touch_lockstep_test
}  // namespace korv::game::stage_gildwater_touch_lockstep_test
