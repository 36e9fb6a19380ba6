// The aerial landing under the recording code, in lockstep with its guest
// code in both floating-point modes: the landing state and lag of each
// aerial attack, shortened by a timely L-cancel input, and under the code
// the L-cancel status noted in the fighter (1 in time, 2 not).
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs the guest landing function through the lockstep check, once with the game's own word at one
// site and once with a branch there to the placed code. Two small host functions stand in for the
// callees and write what they were handed into a log in guest memory, which the test reads after
// each check. Both passes must give the same landing and lag; just the status byte may differ. A
// last loop expects the host version to stop on a site word it does not know.
const korv::testing::GuestCode& guest_code_patched_landing_lag();

namespace korv::game::patched_landing_lag {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8008D5FC, kSite = 0x8008D698;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kCommon = 0x80490000;
constexpr u32 kLog = 0x80494000;  // basic landings, the lag landing's state and lag
constexpr u32 kCode = 0x80700000;
// Neither 1 nor 2, so a status byte that was not written can be told from both results.
constexpr u8 kUntouched = 0x5A;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void basic(rt::Cpu& c) { rt::write32(c, kLog, rt::read32(c, kLog) + 1); }
// Keeps r4 and the lag from f1, narrowed to single so that its bits compare exactly with the
// expected value.
void with_lag(rt::Cpu& c) {
  rt::write32(c, kLog + 4, c.regs.gpr[4]);
  rt::write32(c, kLog + 8, bits(f32(c.regs.fpr[1].ps0)));
}

// State and window are unsigned words so that 0xFFFFFFFF can stand for a negative value.
struct Case {
  const char* what;
  u32 script_flag, state;
  u8 press_age;
  u32 window;
  f32 divisor;
  // expected: 0 for the basic landing, else the landing state, its lag and
  // the status the code notes
  u32 landing;
  f32 lag;
  u8 status;
};

TEST(PatchedLandingLag, TheLandingAndItsLCancelStatus) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_landing_lag());
  bench.register_port(0x800D5BF8, basic, rt::return_kind::none);
  bench.register_port(0x8008D708, with_lag, rt::return_kind::none);
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_LandingAir_EnterWithLag");
  bench.register_port(row.guest_address, row.host, rt::return_kind::none);
  rt::write32(c, 0x804D6554, kCommon);
  rt::write64(c, 0x804D84B8, 0x4330000080000000ull);
  rt::write32(c, kGObj + 0x2C, kFighter);
  const f32 lags[] = {10.0f, 17.0f, 24.0f, 0.4f, 7.0f};  // states 65 to 69
  // One lag per state, indexed by state - 65: state 67 reads the third, 24.0.
  for (u32 i = 0; i < 5; ++i) rt::write32(c, kFighter + 0x1F8 + 4 * i, bits(lags[i]));
  const std::vector<u32> code =
      patched_fixture::site_code(guest_code_patched_landing_lag(), "get_lcancel_status", row, 0);

  // A landing state is the attack state plus 5. In time means age < window, so 7 against 7 is late
  // and keeps the full 24.0. In time, the lag is divided and truncated, 17 / 2 = 8.5 giving 8, but
  // is at least 1: 0.4 / 2 gives 1.
  const Case cases[] = {
      {"not an aerial landing", 0, 65, 0, 7, 2.0f, 0, 0, kUntouched},
      {"a state below the aerials", 1, 64, 0, 7, 2.0f, 0, 0, kUntouched},
      {"a state above the aerials", 1, 70, 0, 7, 2.0f, 0, 0, kUntouched},
      {"a negative state", 1, 0xFFFFFFFF, 0, 7, 2.0f, 0, 0, kUntouched},
      {"the first aerial, in time", 1, 65, 0, 7, 2.0f, 70, 5.0f, 1},
      {"a lag that halves to a fraction", 1, 66, 6, 7, 2.0f, 71, 8.0f, 1},
      {"the age at the window", 1, 67, 7, 7, 2.0f, 72, 24.0f, 2},
      {"a quotient truncated to 0", 1, 68, 3, 7, 2.0f, 73, 1.0f, 1},
      {"the last aerial, late", 1, 69, 255, 7, 2.0f, 74, 7.0f, 2},
      {"a window of 0", 1, 69, 0, 0, 2.0f, 74, 7.0f, 2},
      {"a negative window", 1, 65, 0, 0xFFFFFFFF, 2.0f, 70, 10.0f, 2},
      {"an age of 255 within a wide window", 1, 65, 255, 300, 3.0f, 70, 3.0f, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      // The site is rewritten on every pass, since the patched pass of the case before leaves its
      // branch there.
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x7C050000);
      rt::write32(c, kFighter + 0x2200, k.script_flag);
      rt::write32(c, kFighter + 0x10, k.state);
      rt::write8(c, kFighter + 0x67F, k.press_age);
      rt::write32(c, kCommon + 0xE4, k.window);
      rt::write32(c, kCommon + 0xE8, bits(k.divisor));
      rt::write8(c, kFighter + 0x25FF, kUntouched);
      // The landing count adds up and a lag landing's words stay, so an uncleared log would carry
      // over into the next pass.
      for (u32 n = 0; n < 3; ++n) rt::write32(c, kLog + 4 * n, 0);
      c.regs.gpr[3] = kGObj;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      EXPECT_EQ(rt::read32(c, kLog), k.landing == 0 ? 1u : 0u);
      EXPECT_EQ(rt::read32(c, kLog + 4), k.landing);
      EXPECT_EQ(rt::read32(c, kLog + 8), k.landing == 0 ? 0u : bits(k.lag));
      EXPECT_EQ(rt::read8(c, kFighter + 0x25FF), patched ? k.status : kUntouched);
    }
  });

  // Each word differs from an accepted one in its lowest bit alone, so the host must compare the
  // whole word.
  for (const u32 word : {0x7C050001u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    rt::write32(c, kFighter + 0x2200, 1);
    rt::write32(c, kFighter + 0x10, 65);
    c.regs.gpr[3] = kGObj;
    // The host is called directly here, without the lockstep check, so its argument and return
    // address are set by hand.
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_LandingAir_EnterWithLag: unknown word 0x{:08x} at 0x8008d698", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_landing_lag
