// The shield platform-drop check under the playback code, in lockstep with
// its guest code in both floating-point modes: the stick, frame and
// platform tests with the site's own word, and under the code a failed
// stick test passed by the input proc's quick-push count for the port.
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

const korv::testing::GuestCode& guest_code_patched_platform_drop();

namespace korv::game::patched_platform_drop {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8009A080, kSite = 0x8009A0B8;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kCommon = 0x80490000;
constexpr u32 kAnswers = 0x80494000;
constexpr u32 kInputSite = 0x8006B460;
constexpr u32 kHistoryCode = 0x80004F00;  // below the site: a negative displacement
constexpr u32 kPort = 3;
constexpr u32 kCode = 0x80700000;
// An ordered comparison with NaN is false, so a NaN stick fails the down test, and the pass
// expected with count 2 has to come from the count.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void on_platform(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void pass(rt::Cpu& c) { rt::write32(c, kAnswers + 4, rt::read32(c, kAnswers + 4) + 1); }

struct Case {
  const char* what;
  u32 buttons;
  f32 y;
  u8 counter, count;
  u32 platform;
  bool unpatched, patched;
};

TEST(PatchedPlatformDrop, TheStickTestOrTheQuickPushCount) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_platform_drop());
  bench.register_port(0x8004CBC0, on_platform, rt::return_kind::r3);
  bench.register_port(0x8009A228, pass, rt::return_kind::none);
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_8009A080");
  bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
  rt::write32(c, 0x804D6554, kCommon);
  rt::write32(c, kCommon + 0x464, bits(0.7f));
  rt::write32(c, kCommon + 0x468, bits(6.0f));
  rt::write64(c, 0x804D86A0, 0x4330000000000000ull);
  rt::write32(c, kGObj + 0x2C, kFighter);
  rt::write8(c, kFighter + 0x618, kPort);
  // This branch ties the input site to kHistoryCode, the base of the per-port counts that the
  // cases write below.
  rt::write32(c, kInputSite, patched_fixture::branch(kInputSite, kHistoryCode));
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_platform_drop(), "quick_push", row, 0);

  // The limits are 0.7 for the stick and 6.0 for the counter: -0.7 and 5 still pass, -0.5 and 6 do
  // not. A count of 2 makes up for the stick alone, so a counter at 255 or a platform answer of 0
  // still fails with it. 0x7FFFFFFF holds all bits but the guard's.
  const Case cases[] = {
      {"no guard button", 0x7FFFFFFF, -0.9f, 0, 2, 1, false, false},
      {"down, on a platform", 0x80000000, -0.9f, 0, 0, 1, true, true},
      {"at the threshold", 0x80000000, -0.7f, 5, 0, 1, true, true},
      {"a negative platform answer", 0x80000000, -0.9f, 0, 0, 0xFFFFFFFF, true, true},
      {"not on a platform", 0x80000000, -0.9f, 0, 2, 0, false, false},
      {"the counter at the threshold", 0x80000000, -0.9f, 6, 0, 1, false, false},
      {"the counter at 255", 0x80000000, -0.9f, 255, 2, 1, false, false},
      {"not down, count 0", 0x80000000, -0.5f, 0, 0, 1, false, false},
      {"not down, count 1", 0x80000000, -0.5f, 0, 1, 1, false, false},
      {"not down, count 2", 0x80000000, -0.5f, 0, 2, 1, false, true},
      {"not down, count 255", 0x80000000, 0.9f, 3, 255, 1, false, true},
      {"a NaN stick, count 2", 0x80000000, kNaN, 0, 2, 1, false, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x4C401382);
      rt::write32(c, kFighter + 0x65C, k.buttons);
      rt::write32(c, kFighter + 0x624, bits(k.y));
      rt::write8(c, kFighter + 0x671, k.counter);
      // Port 3's count lies at 4 + 12 * 3 + 9 = 49 bytes into the history code. The other ports
      // get 0x77, which is above 2, so reading a wrong port would turn the count 0 and count 1
      // cases into passes.
      for (u32 p = 0; p < 4; ++p) rt::write8(c, kHistoryCode + 4 + 12 * p + 9, p == kPort ? k.count : 0x77);
      rt::write32(c, kAnswers, k.platform);
      rt::write32(c, kAnswers + 4, 0);
      c.regs.gpr[8] = 0x88888888;
      c.regs.gpr[31] = 0x31313131;
      const bool passes = patched ? k.patched : k.unpatched;
      EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj}), passes ? 1u : 0u);
      EXPECT_EQ(rt::read32(c, kAnswers + 4), passes ? 1u : 0u);
      EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
      // r8 has to survive with the site's own word only; under the code its value is left open.
      if (!patched) {
        EXPECT_EQ(c.regs.gpr[8], 0x88888888u);
      }
    }
  });

  // Each word is one low bit away from an accepted one: the own word with bit 0 set, and the right
  // branch in its linking form.
  for (const u32 word : {0x4C401383u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    rt::write32(c, kFighter + 0x65C, 0x80000000);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_8009A080: unknown word 0x{:08x} at 0x8009a0b8", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_platform_drop
