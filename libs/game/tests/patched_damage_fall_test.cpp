// The damage-fall interrupt check under the replay's wiggle-timing insert,
// in lockstep with its guest code in both floating-point modes: the checks
// and the window test with the site's own word, and under the insert the
// wiggle on the first frame or, after a fast raw flick, on the second.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_damage_fall();

namespace korv::game::patched_damage_fall {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x80090828, kSite = 0x800908F4;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kCommon = 0x80490000;
constexpr u32 kAnswers = 0x80494000, kLog = 0x80494100;
constexpr u32 kInputSite = 0x8006B460, kHistoryCode = 0x80720000, kHistory = kHistoryCode + 4;
constexpr u32 kPort = 3;
constexpr u32 kCode = 0x80700000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// Counts the call in log word N and answers 1 only while kAnswers holds N. One number thus picks
// the check that takes over, and 0 picks none, since N starts at 1.
template <u32 N>
void check(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers) == N ? 1 : 0;
}

struct Case {
  const char* what;
  u32 taker;  // the check that answers nonzero: 1 state, 2-8 interrupts, 10 closing
  f32 x, prev_x;
  u8 n;
  i32 window;
  i8 newest, older;
  u8 index;
  bool falls, p_falls;
};

TEST(PatchedDamageFall, TheWiggleByWindowOrByTheInsert) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_damage_fall());
  const u32 callees[] = {0x800C5240, 0x8009665C, 0x80095328, 0x800D7100, 0x800C3B10, 0x8008CD68,
                         0x800D705C, 0x800CB870, 0x800CC730, 0x800C5DDC, 0x800C5CD4};
  const rt::HostFn fns[] = {check<1>, check<2>, check<3>, check<4>,  check<5>, check<6>,
                            check<7>, check<8>, check<9>, check<10>, check<11>};
  // The arrays pair by position, so check<N> serves callees[N - 1]. The log assertions rely on it:
  // word 9 is 0x800CC730 and word 10 is 0x800C5DDC.
  for (u32 i = 0; i < 11; ++i) bench.register_port(callees[i], fns[i], rt::return_kind::r3);
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_DamageFall_IASA");
  bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
  rt::write32(c, 0x804D6554, kCommon);
  set_f32(c, kCommon + 0x210, 0.7f);
  rt::write32(c, kGObj + 0x2C, kFighter);
  rt::write8(c, kFighter + 0x618, kPort);
  rt::write32(c, kInputSite, patched_fixture::branch(kInputSite, kHistoryCode));
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With the game's word the counter at +0x670 must be below the window: 2 < 5 falls, 0 < 0 does
  // not. The insert ignores the window. It accepts counter 0, and for counter 1 it wants a
  // previous stick short of 0.7 and a raw change above 75, so 76 - 0 passes and -75 - 0 does not.
  const Case cases[] = {
      {"the state check skips all", 1, 0.9f, 0.0f, 0, 5, 100, 0, 1, false, false},
      {"an interrupt takes over", 5, 0.9f, 0.0f, 0, 5, 100, 0, 1, false, false},
      {"the stick short of the magnitude", 0, -0.6f, 0.0f, 0, 5, 100, 0, 1, false, false},
      {"a NaN stick", 0, nan, 0.0f, 0, 5, 100, 0, 1, false, false},
      {"the first frame", 0, -0.7f, 0.0f, 0, 0, 100, 0, 1, false, true},
      {"within the window, the third frame", 0, 0.9f, 0.0f, 2, 5, 100, 0, 1, true, false},
      {"the second frame, a flick of 76", 0, 0.9f, 0.5f, 1, 0, 76, 0, 3, false, true},
      {"the second frame, a flick of -75", 0, 0.9f, 0.5f, 1, 0, -75, 0, 2, false, false},
      {"the second frame, the ring wraps", 0, 0.9f, -0.5f, 1, 2, -100, 100, 0, true, true},
      {"the second frame, already at the magnitude", 0, 0.9f, 0.7f, 1, 2, 100, 0, 1, true, false},
      {"a NaN previous stick: refused", 0, 0.9f, nan, 1, 0, 100, 0, 1, false, false},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_damage_fall(), "wiggle_timing", row, 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x7C030000);
      rt::write32(c, kAnswers, k.taker);
      for (u32 n = 0; n < 12; ++n) rt::write32(c, kLog + 4 * n, 0);
      set_f32(c, kFighter + 0x620, k.x);
      set_f32(c, kFighter + 0x628, k.prev_x);
      rt::write8(c, kFighter + 0x670, k.n);
      rt::write32(c, kCommon + 0x214, u32(k.window));
      const u32 entry = kHistory + 12 * kPort;
      // The filler exposes a read from the wrong slot: 0x11 is 17, so 76 would become 59 and fail,
      // while -75 would become -92 and pass.
      for (u32 i = 0; i < 8; ++i) rt::write8(c, entry + i, 0x11);
      rt::write8(c, entry + 2 * k.index, u8(k.newest));
      // The ring has four two-byte slots and the mask wraps the index: from index 0, (0 - 2) & 3
      // gives slot 2.
      rt::write8(c, entry + 2 * ((k.index - 2) & 3), u8(k.older));
      rt::write8(c, entry + 8, k.index);
      c.regs.gpr[30] = 0x30303030;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      const bool falls = patched ? k.p_falls : k.falls;
      EXPECT_EQ(rt::read32(c, kLog + 4 * 9), falls ? 1u : 0u);
      // The closing check runs once unless a fall or one of checks 2 to 8 ended the function
      // first. The state check skips those but still leads here, so taker 1 expects 1.
      EXPECT_EQ(rt::read32(c, kLog + 4 * 10), falls || (k.taker >= 2 && k.taker <= 8) ? 0u : 1u);
      EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    }
  });
  // One word is the game's own with its lowest bit changed, the other the right branch with its
  // link bit set. No check answers and 0.9 exceeds the magnitude, so control reaches the site.
  for (const u32 word : {0x7C030001u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    rt::write32(c, kAnswers, 0);
    set_f32(c, kFighter + 0x620, 0.9f);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_DamageFall_IASA: unknown word 0x{:08x} at 0x800908f4", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_damage_fall
