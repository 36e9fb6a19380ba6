// The timer's hundredths in lockstep against guest code written from its
// steps: the conversion temporaries in the frame, the single-precision
// rounding and both clock directions.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_match_clock_lockstep();

namespace korv::game::gm_match_clock_lockstep_test {
namespace {

constexpr u32 kC = 0x8046B6A0;
constexpr u32 kHundredths = 0x8016AF0C;

struct GmMatchClockLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmMatchClockLockstep() {
    bench.load(guest_code_gm_match_clock_lockstep());
    bench.register_unit("vantor/gm/gmvs");
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GmMatchClockLockstep, HundredthsOfEveryFrameBothWays) {
  for (const u8 rules : {u8(0x02), u8(0x03)}) {
    rt::write8(cpu(), kC + 0x24C8, rules);
    for (u16 frames = 0; frames <= 60; ++frames) {
      rt::write16(cpu(), kC + 0x2C, frames);
      testing::expect_clean_check(bench, checked, "hundredths", kHundredths, {});
    }
  }
  rt::write16(cpu(), kC + 0x2C, 0xFFFF);
  testing::expect_clean_check(bench, checked, "past the second", kHundredths, {});
}

}  // namespace
}  // namespace korv::game::gm_match_clock_lockstep_test
