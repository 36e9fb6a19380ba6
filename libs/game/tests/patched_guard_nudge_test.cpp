// The guard hitlag nudge under the playback code, in lockstep with its
// guest code in both floating-point modes: the nudge with the site's own
// word, and under the code a fast raw stick movement in the input proc's
// stick history nudging once the tilt counter has passed its limit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// Drives the host version of 0x80093240 through the bench's comparison and then checks what it
// left in guest memory. The fixture lays out one fighter, the constants it is measured against and
// a stick history inside the block that the input site branches to. Each case then sets the
// fighter, the history and the word at 0x80093294, so the same inputs run first with the plain
// word and then with the placed code. A nudge shows as the value 254 in the tilt counter and as a
// position moved along (0.96, -0.28). The last test calls the host function directly with words it
// must refuse.
const korv::testing::GuestCode& guest_code_patched_guard_nudge();

namespace korv::game::patched_guard_nudge {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x80093240, kSite = 0x80093294;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kCommon = 0x80490000;
constexpr u32 kInputSite = 0x8006B460;  // the input proc's site whose code holds the history
constexpr u32 kHistoryCode = 0x80720000;
constexpr u32 kHistory = kHistoryCode + 4;
constexpr u32 kPort = 2;
constexpr u32 kCode = 0x80700000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct PatchedGuardNudge : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  PatchedGuardNudge() {
    bench.load(guest_code_patched_guard_nudge());
    const patched::PatchedFunction& row = patched_fixture::row("ftCo_80093240");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    rt::write32(c, 0x804D8538, bits(-0.0f));  // the unit's zero
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, kCommon + 0x4B0, bits(0.6f));
    rt::write32(c, kCommon + 0x4B4, 4);
    rt::write32(c, kCommon + 0x4B8, bits(1.3f));
    rt::write32(c, kCommon + 0x4C0, bits(0.7f));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write8(c, kFighter + 0x618, kPort);
    rt::write32(c, kFighter + 0x844, bits(0.28f));
    rt::write32(c, kFighter + 0x848, bits(0.96f));
    rt::write32(c, kInputSite, patched_fixture::branch(kInputSite, kHistoryCode));
  }
  void fighter(u8 hitlag, u32 air, f32 x, u8 counter, u8 second, f32 prev_x) {
    // Bit 0x01 is set either way, so the two settings differ in bit 0x20 alone.
    rt::write8(c, kFighter + 0x221A, hitlag ? 0x20 | 0x01 : 0x01);
    rt::write32(c, kFighter + 0xE0, air);
    rt::write32(c, kFighter + 0x620, bits(x));
    rt::write32(c, kFighter + 0x628, bits(prev_x));
    rt::write8(c, kFighter + 0x670, counter);
    rt::write8(c, kFighter + 0x673, second);
    // The position is written again for each run because a nudge adds to it, and the expected sums
    // start from exactly 10.1 and -3.3.
    rt::write32(c, kFighter + 0xB0, bits(10.1f));
    rt::write32(c, kFighter + 0xB4, bits(-3.3f));
  }
  // The port's ring: the newest x at index `newest`, the one two before it.
  void history(u8 newest, i8 newest_x, i8 older_x) {
    // Each port has 12 bytes: four two-byte entries with x first, then the index of the newest at
    // offset 8. Port 2 therefore starts 24 bytes into the history.
    const u32 entry = kHistory + 12 * kPort;
    for (u32 i = 0; i < 8; ++i) rt::write8(c, entry + i, u8(0x11 * i));
    rt::write8(c, entry + 2 * newest, u8(newest_x));
    // The mask wraps the index within the four entries: newest 1 puts the older x in entry 3, and
    // newest 0 puts it in entry 2.
    rt::write8(c, entry + 2 * ((newest - 2) & 3), u8(older_x));
    rt::write8(c, entry + 8, newest);
  }
  // No case starts the counter at 254, so finding it there means that this run nudged.
  bool nudged() { return rt::read8(c, kFighter + 0x670) == 254; }
};

struct Case {
  const char* what;
  u8 hitlag;
  u32 air;
  f32 x;
  u8 counter, second;
  f32 prev_x;
  u8 newest;
  i8 newest_x, older_x;
  bool unpatched, patched;  // nudged
};

TEST_F(PatchedGuardNudge, NudgesByTheCounterOrByTheStickHistory) {
  // The fast-movement cases differ from older to newest x by 63, 64 or 100 in either direction and
  // may nudge, while 62 does not. The previous stick is compared with its sign: 0.6 rules the
  // nudge out, but -0.9 in the leftward case does not.
  const Case cases[] = {
      {"no hitlag", 0, 0, 0.9f, 0, 0, 0.0f, 1, 100, 0, false, false},
      {"airborne", 1, 1, 0.9f, 0, 0, 0.0f, 1, 100, 0, false, false},
      {"below the threshold", 1, 0, 0.5f, 0, 0, 0.0f, 1, 100, 0, false, false},
      {"a NaN stick", 1, 0, kNaN, 0, 0, 0.0f, 1, 100, 0, false, false},
      {"at the threshold, a new tilt", 1, 0, 0.6f, 3, 0, 0.0f, 1, 100, 0, true, true},
      {"to the left", 1, 0, -0.8f, 0, 0, 0.0f, 1, 100, 0, true, true},
      {"the counter at its limit, a fast movement", 1, 0, 0.8f, 4, 1, 0.2f, 1, 63, 0, false, true},
      {"a fast movement to the left", 1, 0, -0.8f, 9, 0, -0.9f, 0, -64, 0, false, true},
      {"a movement of exactly 62", 1, 0, 0.8f, 4, 1, 0.2f, 3, 0, -62, false, false},
      {"a movement of 63 the other way", 1, 0, 0.8f, 4, 1, 0.2f, 2, -63, 0, false, true},
      {"the second counter at 2", 1, 0, 0.8f, 4, 2, 0.2f, 1, 100, 0, false, false},
      {"the previous stick past the threshold", 1, 0, 0.8f, 4, 0, 0.6f, 1, 100, 0, false, false},
      {"a NaN previous stick", 1, 0, 0.8f, 4, 0, kNaN, 1, 100, 0, false, false},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_guard_nudge(), "history_nudge",
                                                           patched_fixture::row("ftCo_80093240"), 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x7C030000);
      fighter(k.hitlag, k.air, k.x, k.counter, k.second, k.prev_x);
      history(k.newest, k.newest_x, k.older_x);
      // Marks r6 so that the unpatched run can be shown to leave it alone; with the code placed no
      // such claim is made.
      c.regs.gpr[6] = 0x66666666;
      c.regs.fpr[12] = {5.0, 6.0};
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      const bool expect = patched ? k.patched : k.unpatched;
      EXPECT_EQ(nudged(), expect);
      if (expect) {
        // The products are taken in this order and each sum is rounded once, because the
        // comparison is of exact bits. For x = 0.8, d is about 0.728, which moves the position to
        // about (10.799, -3.504).
        const f32 d = 0.7f * (k.x * 1.3f);
        EXPECT_EQ(rt::read32(c, kFighter + 0xB0), bits(std::fma(0.96f, d, 10.1f)));
        EXPECT_EQ(rt::read32(c, kFighter + 0xB4), bits(std::fma(-0.28f, d, -3.3f)));
      } else {
        EXPECT_EQ(rt::read32(c, kFighter + 0xB0), bits(10.1f));
      }
      if (!patched) {
        EXPECT_EQ(c.regs.gpr[6], 0x66666666u);
      }
    }
  });
}

TEST_F(PatchedGuardNudge, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_80093240");
  fighter(1, 0, 0.8f, 4, 0, 0.0f);
  // The first word differs from the accepted one in its lowest bit, and the second is the right
  // branch with its link bit set, so neither near miss may pass as known.
  for (const u32 word : {0x7C030001u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_80093240: unknown word 0x{:08x} at 0x80093294", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_guard_nudge
