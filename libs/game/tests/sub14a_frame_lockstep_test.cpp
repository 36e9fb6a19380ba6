// Applying the game clock's request in lockstep with guest code written from
// its steps, in both floating-point modes and over bus clocks whose quarter
// does not fit a single exactly.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub14a_frame_apply();
const korv::testing::GuestCode& guest_code_sub14a_frame_callees();

namespace korv::game::sub14a_frame_lockstep_test {
namespace {

constexpr u32 kClocks = 0x804329F0, kApply = 0x80019628;

// The high word goes to the lower address, the guest's big-endian order.
void set_dword(rt::Cpu& cpu, u32 addr, u64 v) {
  rt::write32(cpu, addr, u32(v >> 32));
  rt::write32(cpu, addr + 4, u32(v));
}

struct Case {
  const char* what;
  u32 bus;
  u64 request, clock0, accumulator, clock1, period;
  u32 rate, armed;
};

TEST(FrameClocksLockstep, ApplyingARequestMatchesTheGuestCode) {
  // The rows pick different exits and roundings. With the slow clock of 48000 the shortest
  // interval is 7, and 7 / (48000 / 4000) gives rate 0, equal to the stored rate, so only the
  // alarm changes. With 0x7FFFFFFC the quarter 536870911 rounds to 536870912 as a single, and
  // 2000000 / 536870 gives the stored rate 3.
  const Case cases[] = {
      {"unchanged", 162000000, 675000, 675000, 5, 675000, 675000, 11, 1},
      {"double speed", 162000000, 337500, 675000, 400000, 675000, 675000, 11, 1},
      {"half speed", 162000000, 1350000, 675000, 5, 675000, 675000, 11, 1},
      {"first arming", 162000000, 675000, 0, 0, 675000, 0, 0, 0},
      {"an odd bus clock", 162000013, 300001, 675000, 0, 675000, 675000, 11, 1},
      {"a bus clock past single precision", 0x7FFFFFFC, 2000000, 675000, 0, 9000000, 0, 3, 0},
      {"a slow bus clock", 4000 * 12, 7, 10, 9, 600, 20, 0, 1},
  };
  // The floating-point mode is set outside the bench, so each mode gets a new bench and the
  // console mode is put back at the end.
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    testing::LockstepBench bench;
    bench.load(guest_code_sub14a_frame_apply());
    bench.load(guest_code_sub14a_frame_callees());
    bench.register_unit("vantor/lb/lb_0195");
    u64 checks = 0;
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{} (fp mode {})", k.what, mode));
      rt::Cpu& cpu = bench.cpu();
      rt::write32(cpu, 0x800000F8, k.bus);
      set_dword(cpu, kClocks, k.clock0);
      set_dword(cpu, kClocks + 8, k.accumulator);
      set_dword(cpu, kClocks + 24, k.clock1);
      // Clock 1's accumulator. Every field that the apply steps read is rewritten for each case,
      // so the order of the rows does not matter.
      set_dword(cpu, kClocks + 32, 0);
      rt::write32(cpu, kClocks + 0x30, k.rate);
      set_dword(cpu, kClocks + 0x38, k.request);
      set_dword(cpu, kClocks + 0x40, k.period);
      rt::write32(cpu, kClocks + 0x48, k.armed);
      const testing::CheckResult r = bench.check(kApply);
      // The bench's count runs on across cases, so it must grow by exactly one per call; a call
      // that was not checked would show here.
      EXPECT_EQ(r.checks, ++checks);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub14a_frame_lockstep_test
