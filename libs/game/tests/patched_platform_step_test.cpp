// A floating platform's update step under the recording code, in lockstep
// with its guest code in both floating-point modes: the five states with
// their waits, draws, drifts and clamps, the joint update, and under the
// code a platform-height event for each store of the height in a recorded
// scene.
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

const korv::testing::GuestCode& guest_code_patched_platform_step();

namespace korv::game::patched_platform_step {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x801CC358, kSite = 0x801CC998;
constexpr u32 kGObj = 0x80480000, kGround = 0x80481000, kRoot = 0x80482000, kChild = 0x80482100;
constexpr u32 kPlatform = 0x80482200, kParams = 0x80483000;
constexpr u32 kRecord = 0x80484000, kBuffer = 0x80484100;
constexpr u32 kDraws = 0x80490000;  // the Randf values, then the recorded answer
constexpr u32 kLog = 0x80490100;    // draws taken, dirty marks, flag calls, animations, collision joint
constexpr u32 kCode = 0x80700000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(u32 w) { return std::bit_cast<f32>(w); }
void bump(rt::Cpu& c, u32 n) { rt::write32(c, kLog + 4 * n, rt::read32(c, kLog + 4 * n) + 1); }
// Half the limit in place of a random number makes a drawn wait predictable: state 0 and a renewed
// wait both end with the timer at 5.
void randi(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 2; }
void randf(rt::Cpu& c) {
  // The count is read before the bump, so the first draw of a step takes slot 0, the second slot
  // 1.
  const u32 n = rt::read32(c, kLog);
  bump(c, 0);
  c.regs.fpr[1] = {f64(single(rt::read32(c, kDraws + 4 * n))), 0.0};
}
void dirty(rt::Cpu& c) { bump(c, 1); }
void flags(rt::Cpu& c) { bump(c, 2); }
void anim(rt::Cpu& c) { bump(c, 3); }
void collide(rt::Cpu& c) { rt::write32(c, kLog + 16, c.regs.gpr[3]); }
void recorded(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kDraws + 0x20); }

// One step's input and expected outcome. The timer is a halfword read as signed: 0xFFFF is -1,
// which counts as run out and still goes down to 0xFFFE, while 3 just becomes 2 and the state
// stays.
struct Case {
  const char* what;
  u16 state;
  u16 timer;
  f32 height, target;
  f32 draws[3];
  // expected
  u16 state_after, timer_after;
  f32 height_after, target_after;
  bool stored;  // the joint update ran: the platform's height stored (an event when recorded)
};

TEST(PatchedPlatformStep, TheStatesAndTheHeightEvent) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_platform_step());
  bench.register_port(0x80380580, randi, rt::return_kind::r3);
  bench.register_port(0x80380528, randf, rt::return_kind::f1);
  bench.register_port(0x803732E8, dirty, rt::return_kind::none);
  // Three callees share one counter, so the log does not tell their calls apart.
  bench.register_port(0x80371D9C, flags, rt::return_kind::none);
  bench.register_port(0x8036F6B4, flags, rt::return_kind::none);
  bench.register_port(0x80371F9C, flags, rt::return_kind::none);
  bench.register_port(0x801C7FF8, anim, rt::return_kind::none);
  bench.register_port(0x80055E9C, collide, rt::return_kind::none);
  bench.register_port(0x80005604, recorded, rt::return_kind::r3);
  const patched::PatchedFunction& row = patched_fixture::row("grSelvune_801CC358");
  bench.register_port(row.guest_address, row.host, rt::return_kind::none);
  const std::vector<u32> code =
      patched_fixture::site_code(guest_code_patched_platform_step(), "platform_height", row, 0);
  // The end is the address after the last word: 26 words of 4 bytes, 104 bytes in all. Code of
  // more words at the site needs a larger number here.
  bench.add_inline_code(kCode, kCode + 4 * 26);

  rt::write32(c, kGObj + 0x28, kRoot);
  rt::write32(c, kGObj + 0x2C, kGround);
  rt::write32(c, kRoot + 0x10, kChild);
  rt::write32(c, kRoot + 0x3C, bits(3.0f));
  rt::write32(c, kGround + 0xCC, kPlatform);
  rt::write16(c, kGround + 0xC8, 0x0123);
  rt::write32(c, kGround + 0xD8, bits(4.0f));
  rt::write32(c, kGround + 0xDC, bits(2.0f));
  rt::write32(c, kPlatform + 0x38, bits(-7.5f));
  rt::write32(c, 0x804D6968, kParams);
  // The cases' expected numbers follow from these values, such as the clamps 20 and -5, the rise
  // of 0.5 and the sinking of 0.75 a step. The 12.9 is cut to a whole number, hence the timer of
  // 12 after "just sunk". Changing an entry means working out those cases again.
  const f32 params[] = {1.0f, 3.0f, 20.0f, -5.0f, 0.5f, 0.75f, 0.3f, 0.6f, 3.0f, 7.0f, 1.0f, 1.0f, 2.0f, 12.9f, 12.9f};
  for (u32 k = 0; k < 15; ++k) rt::write32(c, kParams + 24 + 4 * k, bits(params[k]));
  const std::pair<u32, f32> singles[] = {
      {0x804DADD8, 0.0f}, {0x804DADDC, 1.0f}, {0x804DADE8, -1.0f}, {0x804DAE00, 0.01f}, {0x804DAE04, 0.5f}};
  for (const auto& [at, v] : singles) rt::write32(c, at, bits(v));
  rt::write64(c, 0x804DADE0, std::bit_cast<u64>(0.0));
  rt::write64(c, 0x804DADF0, std::bit_cast<u64>(0.5));
  rt::write64(c, 0x804DADF8, std::bit_cast<u64>(-1.0));
  // The buffer is reached in two steps: this global points to kRecord, whose first word points to
  // kBuffer.
  rt::write32(c, 0x804D6CEC, kRecord);
  rt::write32(c, kRecord, kBuffer);

  // With the wait out, a first draw of 0.1 sinks the platform, 0.5 drifts it and 0.9 waits again.
  // A drift moves the target, not the height, by a size from the second draw: 0.5 gives 2 (4 to
  // 2), 0.0 gives 1 (4 to 5), and 19 + 3 = 22 is clamped to 20. A moving height stops at its
  // target: 3.8 + 0.5 = 4.3 becomes 4.0, and -5.5 - 0.75 = -6.25 becomes -6.0, which lies below
  // the clamp of -5 and so leads to state 3 instead of 0.
  const Case cases[] = {
      {"state 0: a wait drawn", 0, 9, 1.0f, 1.0f, {}, 1, 5, 1.0f, 1.0f, true},
      {"waiting", 1, 3, 1.0f, 1.0f, {}, 1, 2, 1.0f, 1.0f, false},
      {"the wait out: the platform sinks", 1, 0xFFFF, 1.0f, 1.0f, {0.1f}, 2, 0xFFFE, 1.0f, -1.0f, false},
      {"a drift down below home", 1, 0xFFFF, 0.0f, 4.0f, {0.5f, 0.5f, 0.1f}, 2, 0xFFFE, 0.0f, 2.0f, false},
      {"a drift up above home", 1, 0xFFFF, 5.0f, 4.0f, {0.5f, 0.0f, 0.1f}, 2, 0xFFFE, 5.0f, 5.0f, false},
      {"a drift at home, clamped high", 1, 0xFFFF, 2.0f, 19.0f, {0.5f, 1.0f, 0.2f}, 2, 0xFFFE, 2.0f, 20.0f, false},
      {"a drift clamped low", 1, 0xFFFF, 0.0f, -3.0f, {0.5f, 1.0f, 0.1f}, 2, 0xFFFE, 0.0f, -5.0f, false},
      {"a new wait", 1, 0xFFFF, 1.0f, 1.0f, {0.9f}, 1, 5, 1.0f, 1.0f, false},
      {"rising", 2, 0, 0.0f, 4.0f, {}, 2, 0, 0.5f, 4.0f, true},
      {"rising to the target", 2, 0, 3.8f, 4.0f, {}, 0, 0, 4.0f, 4.0f, true},
      {"sinking", 2, 0, 4.0f, 0.0f, {}, 2, 0, 3.25f, 0.0f, true},
      {"arriving below the clamp sinks", 2, 0, -5.5f, -6.0f, {}, 3, 0, -6.0f, -6.0f, true},
      {"arriving above the clamp", 2, 0, 1.5f, 1.0f, {}, 0, 0, 1.0f, 1.0f, true},
      {"at the target", 2, 0, 1.0f, 1.0f, {}, 0, 0, 1.0f, 1.0f, true},
      {"just sunk", 3, 0, 1.0f, 1.0f, {}, 4, 12, 1.0f, 1.0f, false},
      {"submerged", 4, 2, 1.0f, 1.0f, {}, 4, 1, 1.0f, 1.0f, false},
      {"rising from below", 4, 0xFFFF, 1.0f, 1.0f, {}, 2, 0xFFFE, 1.0f, 2.0f, true},
      {"state 5: nothing", 5, 2, 1.0f, 1.0f, {}, 5, 2, 1.0f, 1.0f, false},
      {"a negative state: nothing", 0xFFFF, 2, 1.0f, 1.0f, {}, 0xFFFF, 2, 1.0f, 1.0f, false},
      {"a negative height: the scale at its least", 2, 0, -1.0f, -1.0f, {}, 0, 0, -1.0f, -1.0f, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The site's word, the recorded answer and the frame number are all written anew for each
    // mode, so none inherits a setting from the one before.
    for (const u32 mode : {0u, 1u, 2u, 3u}) {  // unpatched; patched, recorded; not recorded; before the first frame
      SCOPED_TRACE(mode);
      if (mode != 0)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0xD3FB003C);
      rt::write32(c, kDraws + 0x20, mode == 2 ? 0 : 1);
      rt::write32(c, 0x804D6CF4, mode == 3 ? u32(-124) : 77);
      rt::write32(c, 0x804D6CF0, 4);
      rt::write16(c, kGround + 0xC4, k.state);
      rt::write16(c, kGround + 0xC6, k.timer);
      rt::write32(c, kGround + 0xD0, bits(k.height));
      rt::write32(c, kGround + 0xD4, bits(k.target));
      for (u32 n = 0; n < 3; ++n) rt::write32(c, kDraws + 4 * n, bits(k.draws[n]));
      for (u32 n = 0; n < 5; ++n) rt::write32(c, kLog + 4 * n, 0);
      rt::write32(c, kPlatform + 0x3C, 0);
      // r27 to r31 and f31 are callee-saved, so the step must hand these marks back; r27, for
      // example, holds 0x1B1B1B1B.
      for (u32 n = 27; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
      c.regs.fpr[31] = {31.0, 31.0};
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      for (u32 n = 27; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
      EXPECT_EQ(c.regs.fpr[31].ps0, 31.0);
      EXPECT_EQ(rt::read16(c, kGround + 0xC4), k.state_after);
      EXPECT_EQ(rt::read16(c, kGround + 0xC6), k.timer_after);
      EXPECT_EQ(rt::read32(c, kGround + 0xD0), bits(k.height_after));
      EXPECT_EQ(rt::read32(c, kGround + 0xD4), bits(k.target_after));
      // The collision call is expected in every case, even in the states that do nothing else,
      // with the halfword at 0xC8 of the ground as its argument.
      EXPECT_EQ(rt::read32(c, kLog + 16), 0x0123u);
      if (k.stored) {
        EXPECT_EQ(rt::read32(c, kPlatform + 0x3C), bits(k.height_after));
      }
      // An event needs both a stored height and mode 1. It takes 1 + 4 + 1 + 4 = 10 bytes from the
      // write position, so the position goes from 4 to 14; otherwise it must stay at 4.
      const bool event = k.stored && mode == 1;
      EXPECT_EQ(rt::read32(c, 0x804D6CF0), event ? 14u : 4u);
      if (event) {
        EXPECT_EQ(rt::read8(c, kBuffer + 4), 0x3Fu);
        EXPECT_EQ(rt::read32(c, kBuffer + 5), 77u);
        EXPECT_EQ(rt::read8(c, kBuffer + 9), 1u);  // the joint's x is negative
        EXPECT_EQ(rt::read32(c, kBuffer + 10), bits(k.height_after));
      }
    }
  });

  for (const u32 word : {0xD3FB0038u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    // State 2 stores the height in all the cases above, so the step gets as far as the site and
    // meets the unknown word.
    rt::write16(c, kGround + 0xC4, 2);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("grSelvune_801CC358: unknown word 0x{:08x} at 0x801cc998", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_platform_step
