// The guest entry, its pad set-up callback and the developer-level
// selection in lockstep against guest code written from their steps: every
// call's order, arguments and return address, the stores of the start-up
// (arena size, seed, item switch, pad settings, developer level) and the
// branches on the console's memory size, the developer marker, the launch
// buttons and the development host's answers.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "gm_shell_main_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

namespace korv::game::gm_shell_main_lockstep {
namespace {

using namespace gm_shell_main_bench;

TEST_F(MainLockstep, StartUpChain) {
  struct Case {
    const char* what;
    u32 mem_size;
    i32 level;
    u16 buttons;
    u32 host, polls;
  };
  // The mask 0x0024 holds 0x20, the bit the poll check below tests, while 0x0004 lacks it. The
  // host answer 0x100 has a zero low byte, so a test of that byte alone would take the wrong
  // branch.
  const Case cases[] = {
      {"24 MiB console, no developer", 0x01800000, 0, 0, 1, 0},
      {"48 MiB console", 0x03000000, 0, 0, 1, 0},
      {"developer without R held", 0x03000000, 1, 0x0004, 1, 0},
      {"developer with R, no host", 0x01800000, 1, 0x0024, 0, 0},
      {"developer with R, host ready at once", 0x01800000, 1, 0x0024, 1, 0},
      {"developer with R, host ready after three polls", 0x01800000, 1, 0x0024, 0x100, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set(kMemSize, k.mem_size);
    set(kHost, k.host);
    // The counter lives in guest memory and outlasts a case, so it starts again from zero here.
    rt::write32(bench.cpu(), kPolls, 0);
    rt::write32(bench.cpu(), kPollsUntilReady, k.polls);
    rt::write32(bench.cpu(), kDbLevel, u32(k.level));
    rt::write16(bench.cpu(), kLaunch, k.buttons);
    // A filler value, so the zero expected afterwards proves that the entry stored it.
    rt::write32(bench.cpu(), kItemSwitch, 0xEEEEEEEE);
    const u32 r3 = testing::expect_clean_check(bench, counts, k.what, kMain, {0x11111111, 0x22222222});
    EXPECT_EQ(r3, 0x55u) << "r3 as the mode loop leaves it";
    EXPECT_EQ(at(kArena), 0x81700000u - 0x80523460u);
    EXPECT_EQ(at(kSeed), 0x12345678u);
    EXPECT_EQ(at(kItemSwitch), 0u);
    // Polling needs a nonzero level, bit 0x20 and a nonzero host answer. The successful poll
    // counts too: three refusals give 4.
    EXPECT_EQ(at(kPolls), k.level && (k.buttons & 0x20) && k.host ? k.polls + 1 : 0u);
  }
}

TEST_F(MainLockstep, DeveloperLevelChoice) {
  // Only 0xFFFFFFFF counts as no entry; 0 is a valid one. Mask 0xC holds both deciding bits, and
  // 0xFFF3 holds every bit except those two.
  for (const u32 entry : {0xFFFFFFFFu, 0u, 7u})
    for (const u16 buttons : {u16(0), u16(4), u16(8), u16(0xC), u16(0xFFF3)})
      for (const i32 level : {0, 1, 2, 3, 4, -1, 9}) {
        const std::string what = fmt::format("entry {:#x} buttons {:#x} level {}", entry, buttons, level);
        SCOPED_TRACE(what);
        set(kEntry, entry);
        rt::write16(bench.cpu(), kLaunch, buttons);
        rt::write32(bench.cpu(), kDbLevel, u32(level));
        rt::write32(bench.cpu(), kMarker, 0xEEEEEEEE);
        testing::expect_clean_check(bench, counts, what, kLevelChoice, {});
        const i32 got = i32(at(kDbLevel));
        // Without an entry the level is forced to 0 and the marker keeps its filler.
        if (entry == 0xFFFFFFFF) {
          EXPECT_EQ(got, 0);
          EXPECT_EQ(at(kMarker), 0xEEEEEEEEu);
        } else if (buttons & 4) {
          // Bit 4 wins over bit 8, so 0xC lands here. Level 3 goes back to 1, and 0, 4, -1 and 9
          // all become 2.
          EXPECT_EQ(got, level == 1 ? 3 : level == 2 ? 4 : level == 3 ? 1 : 2);
          EXPECT_EQ(at(kMarker), 1u);
        } else if (buttons & 8) {
          // Bit 8 alone raises 1 to 3 and 2 to 4, keeps other levels, and is the one case that
          // clears the marker.
          EXPECT_EQ(got, level == 1 ? 3 : level == 2 ? 4 : level);
          EXPECT_EQ(at(kMarker), 0u);
        } else {
          EXPECT_EQ(got, level);
          EXPECT_EQ(at(kMarker), 1u);
        }
      }
}

TEST_F(MainLockstep, PadSetUpCallback) {
  // The filler covers the whole 52-byte block, so bytes the callback leaves alone can be told from
  // bytes it writes.
  for (u32 i = 0; i < 52; ++i) rt::write8(bench.cpu(), 0x804C1F78 + i, 0xEE);
  testing::expect_clean_check(bench, counts, "pad set-up", kPadSetUp, {});
  const u8 want[] = {0, 1, 80, 0, 1, 140, 0};
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(rt::read8(bench.cpu(), 0x804C1F78 + 0x1C + i), want[i]) << i;
  // Byte 0x23 is a gap that must keep its filler, while 0x26 and 0x27 repeat the 80 and 140 found
  // at 0x1E and 0x21.
  EXPECT_EQ(rt::read8(bench.cpu(), 0x804C1F78 + 0x23), 0xEEu);
  EXPECT_EQ(rt::read8(bench.cpu(), 0x804C1F78 + 0x26), 80u);
  EXPECT_EQ(rt::read8(bench.cpu(), 0x804C1F78 + 0x27), 140u);
}

}  // namespace
}  // namespace korv::game::gm_shell_main_lockstep
