// The barrel's lifetime countdown in lockstep against guest code written
// from its steps, in both floating-point modes: the resting barrel's effect
// at a countdown of 1.0 or less, and the flying and slow-roll countdown that
// ends the barrel at 0.0 and switches the joint flag once the countdown is
// at most the common data's threshold converted as an unsigned integer.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_barrel_countdown();

namespace korv::game::item_barrel_countdown_lockstep_test {
namespace item_barrel_countdown_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kCommonData = 0x80A40000;
constexpr u32 kAnim0 = 0x80287B28, kAnim3 = 0x80287F5C, kAnim4 = 0x80288454;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}

struct Bench {
  Bench() {
    bench.load(guest_code_item_barrel_countdown());
    bench.register_unit("vantor/it/kinds/ittaru");
    bench.register_port(0x802787B4, nothing, rt::return_kind::none);
    bench.register_port(0x802728C8, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, 0x804D6D28, kCommonData);
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    rt::write64(c, kSda2Base + 0x708, 0x4330000000000000ull);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BarrelCountdownLockstep, EffectsEndAndFlagSwitch) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 countdown;
    u32 threshold;
  };
  const Case cases[] = {
      {"long to go", 300.0f, 60},
      {"just above the threshold", 61.5f, 60},
      {"reaching the threshold", 61.0f, 60},
      {"under the threshold", 30.25f, 60},
      {"last frame", 1.0f, 60},
      {"between the last two frames", 1.5f, 60},
      {"already out", 0.0f, 60},
      {"below zero", -4.0f, 0},
      {"no threshold", 5.0f, 0},
      {"threshold too large for a single", 16777216.0f, 16777217},
      {"threshold with the top bit", 3e9f, 0x80000001},
      {"countdown not a number", kNaN, 60},
      {"countdown tiny", 1e-40f, 60},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kAnim0, kAnim3, kAnim4}) {
      put(c, kItem + 0xD44, k.countdown);
      rt::write32(c, kCommonData + 0x34, k.threshold);
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, "countdown", function, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_barrel_countdown_lockstep_test
}  // namespace korv::game::item_barrel_countdown_lockstep_test
