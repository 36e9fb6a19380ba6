// The arena stage's display-object step under the playback code, in
// lockstep with its guest code in both floating-point modes: the states of
// its jump table with their calls and countdowns, and in state 8 the
// watched player's visibility, from the screen-space check with the site's
// own word and from the code's box on the player's position under the code.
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

const korv::testing::GuestCode& guest_code_patched_arena_display();

namespace korv::game::patched_arena_display {
namespace {

using korv::testing::fatal_text_of;

// kSite is a call inside the function at kEntry. Its own word, 0x48000DD5, is a bl 0xDD4 bytes
// ahead, to 0x801D32D0.
constexpr u32 kEntry = 0x801D2344, kSite = 0x801D24FC;
constexpr u32 kMap = 0x80480000, kGround = 0x80481000;
constexpr u32 kShown = 0x80482000, kShownRecord = 0x80482100, kWatched = 0x80483000, kWatchedRecord = 0x80483100;
constexpr u32 kPlayer = 0x80484000, kFighter = 0x80485000;
constexpr u32 kAnswers = 0x80490000;  // entity present, sleeping, visible
constexpr u32 kLog = 0x80490100;      // calls by callee, then the state passed to 0x801D3F40
constexpr u32 kCode = 0x80700000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The callees, in the order of their bits in a case's call mask.
enum Callee : u32 { k4194, k39A0, k3A0C, k3BBC, k3F40, k2A60, k32D0, kCallees };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
template <Callee N>
void logged(rt::Cpu& c) {
  // Counts the call in the callee's own word. The word after the last counter holds the state
  // passed to 0x801D3F40, and the visibility check returns the case's answer.
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
  if (N == k3F40) rt::write32(c, kLog + 4 * kCallees, c.regs.gpr[4]);
  if (N == k32D0) c.regs.gpr[3] = rt::read32(c, kAnswers + 8);
}
// Answers only for slot 2, the number stored at kGround + 0xEE, so asking for a wrong slot looks
// like an empty one.
void entity(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 && rt::read32(c, kAnswers) ? kPlayer : 0; }
void sleeping(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }

struct Case {
  const char* what;
  u16 state;
  // Unsigned here, but the step treats it as signed: 0xFFFFFFFF is -1 and has run out.
  u32 countdown;
  u32 present, asleep, visible;
  f32 x, y;
  // expected
  u32 calls, patched_calls;  // masks of Callee bits
  u32 countdown_after;
  // 0xFF means the step left the byte alone, 0x7F that it cleared the top bit.
  u8 shown_flag, watched_flag;
};

constexpr u32 bit(Callee n) { return 1u << n; }
constexpr u32 kNext = bit(k2A60), kCheck = bit(k32D0);

TEST(PatchedArenaDisplay, TheStatesAndTheWatchedPlayer) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_arena_display());
  bench.register_port(0x801D4194, logged<k4194>, rt::return_kind::none);
  bench.register_port(0x801D39A0, logged<k39A0>, rt::return_kind::none);
  bench.register_port(0x801D3A0C, logged<k3A0C>, rt::return_kind::none);
  bench.register_port(0x801D3BBC, logged<k3BBC>, rt::return_kind::none);
  bench.register_port(0x801D3F40, logged<k3F40>, rt::return_kind::none);
  bench.register_port(0x801D2A60, logged<k2A60>, rt::return_kind::none);
  bench.register_port(0x801D32D0, logged<k32D0>, rt::return_kind::r3);
  bench.register_port(0x80034110, entity, rt::return_kind::r3);
  bench.register_port(0x8003219C, sleeping, rt::return_kind::r3);
  const patched::PatchedFunction& row = patched_fixture::row("grArdvale_801D2344");
  bench.register_port(row.guest_address, row.host, rt::return_kind::none);
  const u32 blocks[17] = {0x801D2384, 0x801D2390, 0x801D2418, 0x801D2418, 0x801D2418, 0x801D2418,
                          0x801D2418, 0x801D2438, 0x801D2474, 0x801D23B8, 0x801D2408, 0x801D2408,
                          0x801D2408, 0x801D2408, 0x801D23E0, 0x801D2418, 0x801D2418};
  // One block address for each of the states 0 to 16; states 17 and 0xFFFF lie outside the table
  // and must do nothing.
  for (u32 i = 0; i < 17; ++i) rt::write32(c, 0x803E1448 + 4 * i, blocks[i]);
  // The links the step follows: the map object leads to the ground's data, which names the shown
  // and the watched object, and each of those leads to the record whose byte 0x18 is checked.
  rt::write32(c, kMap + 0x2C, kGround);
  rt::write32(c, kGround + 0xD8, kShown);
  rt::write32(c, kGround + 0xDC, kWatched);
  rt::write32(c, kShown + 0x2C, kShownRecord);
  rt::write32(c, kWatched + 0x2C, kWatchedRecord);
  rt::write16(c, kGround + 0xEE, 2);
  rt::write32(c, kPlayer + 0x2C, kFighter);
  // A copy, so the bounds in words 2 to 5 can be changed here and again after the cases.
  std::vector<u32> code = patched_fixture::site_code(guest_code_patched_arena_display(), "watched_box", row, 0);
  // The y bounds come upper first, unlike the x bounds; swapping them would leave a box that no
  // ordinary position is inside.
  const f32 bounds[] = {-10.0f, 10.0f, 20.0f, -5.0f};  // x from, x to, y to, y from
  for (u32 k = 0; k < 4; ++k) code[2 + k] = bits(bounds[k]);
  bench.add_inline_code(kCode, kCode + 4 * 48);

  // The countdown is tested before it is decremented: 0 goes on and becomes -1, and 0x80000000
  // runs out although the decrement makes it positive. In state 8 the site's own word moves on
  // when the check answers 0, while the code still makes that call but goes by the box, edges
  // included. A NaN coordinate fails no comparison and so counts as inside.
  const Case cases[] = {
      {"state 17: nothing", 17, 5, 1, 0, 1, 0, 0, 0, 0, 5, 0xFF, 0xFF},
      {"a negative state: nothing", 0xFFFF, 5, 1, 0, 1, 0, 0, 0, 0, 5, 0xFF, 0xFF},
      {"state 0", 0, 5, 1, 0, 1, 0, 0, bit(k4194), bit(k4194), 5, 0xFF, 0xFF},
      {"state 1, counting", 1, 3, 1, 0, 1, 0, 0, bit(k39A0), bit(k39A0), 2, 0xFF, 0xFF},
      {"state 1, 0 goes on", 1, 0, 1, 0, 1, 0, 0, bit(k39A0), bit(k39A0), 0xFFFFFFFF, 0xFF, 0xFF},
      {"state 1, run out", 1, 0xFFFFFFFF, 1, 0, 1, 0, 0, bit(k39A0) | kNext, bit(k39A0) | kNext, 0xFFFFFFFE, 0xFF,
       0xFF},
      {"state 9, run out", 9, 0xFFFFFFFF, 1, 0, 1, 0, 0, bit(k3A0C) | kNext, bit(k3A0C) | kNext, 0xFFFFFFFE, 0xFF,
       0xFF},
      {"state 14, counting", 14, 1, 1, 0, 1, 0, 0, bit(k3BBC), bit(k3BBC), 0, 0xFF, 0xFF},
      {"state 12: no countdown", 12, 1, 1, 0, 1, 0, 0, bit(k3F40), bit(k3F40), 1, 0xFF, 0xFF},
      {"state 2, run out", 2, 0xFFFFFFFF, 1, 0, 1, 0, 0, kNext, kNext, 0xFFFFFFFE, 0xFF, 0xFF},
      {"state 16, counting", 16, 7, 1, 0, 1, 0, 0, 0, 0, 6, 0xFF, 0xFF},
      {"state 7, counting", 7, 7, 1, 0, 1, 0, 0, 0, 0, 6, 0x7F, 0xFF},
      {"state 7, run out", 7, 0x80000000, 1, 0, 1, 0, 0, kNext, kNext, 0x7FFFFFFF, 0xFF, 0xFF},
      {"state 8, run out", 8, 0xFFFFFFFF, 1, 0, 1, 0, 0, kNext, kNext, 0xFFFFFFFE, 0xFF, 0xFF},
      {"state 8, the slot empty", 8, 9, 0, 0, 1, 0, 0, kNext, kNext, 8, 0xFF, 0xFF},
      {"state 8, the player asleep", 8, 9, 1, 1, 1, 0, 0, kNext, kNext, 8, 0xFF, 0xFF},
      {"state 8, seen, in the box", 8, 9, 1, 0, 1, 0, 0, kCheck, kCheck, 8, 0xFF, 0x7F},
      {"state 8, seen with 2, in the box", 8, 9, 1, 0, 2, 0, 0, kCheck, kCheck, 8, 0xFF, 0x7F},
      {"state 8, seen with the sign bit, right of the box", 8, 9, 1, 0, 0x80000000, 10.001f, 0, kCheck,
       kCheck | kNext, 8, 0xFF, 0x7F},
      {"state 8, unseen, in the box", 8, 9, 1, 0, 0, 3, 15, kCheck | kNext, kCheck, 8, 0xFF, 0x7F},
      {"state 8, seen, just right of the box", 8, 9, 1, 0, 1, 10.001f, 0, kCheck, kCheck | kNext, 8, 0xFF, 0x7F},
      {"state 8, unseen, on the box's corner", 8, 9, 1, 0, 0, 10, -5, kCheck | kNext, kCheck, 8, 0xFF, 0x7F},
      {"state 8, on the other corner", 8, 9, 1, 0, 0, -10, 20, kCheck | kNext, kCheck, 8, 0xFF, 0x7F},
      {"state 8, left of the box", 8, 9, 1, 0, 1, -10.5f, 0, kCheck, kCheck | kNext, 8, 0xFF, 0x7F},
      {"state 8, above the box", 8, 9, 1, 0, 1, 0, 20.5f, kCheck, kCheck | kNext, 8, 0xFF, 0x7F},
      {"state 8, below the box", 8, 9, 1, 0, 1, 0, -5.5f, kCheck, kCheck | kNext, 8, 0xFF, 0x7F},
      {"state 8, a NaN position passes", 8, 9, 1, 0, 0, kNaN, kNaN, kCheck | kNext, kCheck, 8, 0xFF, 0x7F},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The site is rewritten on both turns, because the previous turn leaves the other word there.
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0x48000DD5);
      // Inputs and flag bytes are set again for each run, since a step decrements the countdown
      // and clears bits that the next run would otherwise inherit.
      rt::write16(c, kGround + 0xE4, k.state);
      rt::write32(c, kGround + 0xE0, k.countdown);
      rt::write32(c, kAnswers, k.present);
      rt::write32(c, kAnswers + 4, k.asleep);
      rt::write32(c, kAnswers + 8, k.visible);
      rt::write32(c, kFighter + 0xB0, bits(k.x));
      rt::write32(c, kFighter + 0xB4, bits(k.y));
      rt::write8(c, kShownRecord + 0x18, 0xFF);
      rt::write8(c, kWatchedRecord + 0x18, 0xFF);
      // Up to and including kCallees, to clear the word with the logged state as well.
      for (u32 n = 0; n <= kCallees; ++n) rt::write32(c, kLog + 4 * n, 0);
      // r20 to r31 belong to the caller. Each gets its own pattern, r20 for example 0x14141414, so
      // that a lost or swapped register shows up in the check below.
      for (u32 n = 20; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kMap});
      u32 calls = 0;
      // Turns the counters into a mask, so a case says which callees ran but not how often.
      for (u32 n = 0; n < kCallees; ++n)
        if (rt::read32(c, kLog + 4 * n) != 0) calls |= 1u << n;
      EXPECT_EQ(calls, patched ? k.patched_calls : k.calls);
      EXPECT_EQ(rt::read32(c, kGround + 0xE0), k.countdown_after);
      EXPECT_EQ(rt::read8(c, kShownRecord + 0x18), k.shown_flag);
      EXPECT_EQ(rt::read8(c, kWatchedRecord + 0x18), k.watched_flag);
      if (calls & bit(k3F40)) {
        EXPECT_EQ(rt::read32(c, kLog + 4 * kCallees), k.state);
      }
      for (u32 n = 20; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
    }
  });

  // New bounds are read on the next step.
  code[2 + 1] = bits(20.0f);
  patched_fixture::place_code(c, kSite, code, kCode);
  rt::write16(c, kGround + 0xE4, 8);
  rt::write32(c, kAnswers + 8, 0);
  rt::write32(c, kFighter + 0xB0, bits(15.0f));
  rt::write32(c, kLog + 4 * k2A60, 0);
  testing::expect_clean_check(bench, checked, "a wider box", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, kLog + 4 * k2A60), 0u);

  // Strictly checked, with the code in place and without: the step's states
  // and the watched player's box as before, the stand-ins on both sides.
  bench.set_strict(true);
  for (const bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "strict, patched" : "strict, unpatched");
    if (patched)
      patched_fixture::place_code(c, kSite, code, kCode);
    else
      rt::write32(c, kSite, 0x48000DD5);
    for (const u16 state : {u16(1), u16(8)}) {
      rt::write16(c, kGround + 0xE4, state);
      // Both countdowns are above 0, so neither state runs out and each reaches its own callee:
      // 0x801D39A0 in state 1 and the visibility check in state 8.
      rt::write32(c, kGround + 0xE0, state == 1 ? 3 : 9);
      rt::write32(c, kAnswers + 8, 0);
      for (u32 n = 0; n <= kCallees; ++n) rt::write32(c, kLog + 4 * n, 0);
      testing::expect_clean_check(bench, checked, fmt::format("strict, state {}", state), kEntry, {kMap});
      EXPECT_EQ(rt::read32(c, kLog + 4 * (state == 1 ? k39A0 : k32D0)), 1u);
    }
  }
  EXPECT_EQ(c.strict, 0);
}

TEST(PatchedArenaDisplay, AnyOtherWordAtTheSiteStops) {
  testing::LockstepBench bench;
  rt::Cpu& c = bench.cpu();
  const patched::PatchedFunction& row = patched_fixture::row("grArdvale_801D2344");
  bench.register_port(0x80034110, entity, rt::return_kind::r3);
  bench.register_port(0x8003219C, sleeping, rt::return_kind::r3);
  // Only state 8 has a table entry, as it is the state that reaches the site.
  rt::write32(c, 0x803E1448 + 4 * 8, 0x801D2474);
  rt::write32(c, kMap + 0x2C, kGround);
  rt::write32(c, kGround + 0xDC, kWatched);
  rt::write32(c, kWatched + 0x2C, kWatchedRecord);
  rt::write16(c, kGround + 0xE4, 8);
  rt::write16(c, kGround + 0xEE, 2);
  rt::write32(c, kAnswers, 1);
  // Each word is one bit away from an accepted one: the site's own bl with its absolute-address
  // bit set, and the branch to the code with its link bit set.
  for (const u32 word : {0x48000DD7u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    // Not negative, and set for each word, so the step doesn't run out before it gets to the site.
    rt::write32(c, kGround + 0xE0, 5);
    c.regs.gpr[3] = kMap;
    // The host function is called directly instead of through the bench, so the argument and the
    // return address are set by hand.
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("grArdvale_801D2344: unknown word 0x{:08x} at 0x801d24fc", word));
  }
  // A jump-table word into the function but at no block.
  rt::write32(c, 0x803E1448 + 4 * 8, 0x801D2478);
  // The site has its own word again, so the table entry, one instruction past the start of state
  // 8's block, is the only thing left to stop at.
  rt::write32(c, kSite, 0x48000DD5);
  c.regs.gpr[3] = kMap;
  c.regs.lr = testing::kReturnAddress;
  EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
            "internal error: entered unreachable code: grArdvale_801D2344: no block at 0x801d2478");
}

}  // namespace
}  // namespace korv::game::patched_arena_display
