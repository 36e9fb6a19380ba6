// The damage panels' floating-point steps in lockstep with guest code written
// from them, in both floating-point modes: the shake of the four glyphs (idle,
// settle, jitter with its amplitude clamps and its push away from the base
// by 0.2028, the timer count-down) and the flying digits of the death
// animation (the launch with its side toggle, then the flight with its box
// limits and gravity). The random generator is a stand-in giving the values
// a case lists; glyph flags vary so that every dirty-marking site is reached.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_hud_panel_float();

namespace korv::game::hud_panel_float_lockstep {
namespace {

constexpr u32 kDeath = 0x802F491C, kShake = 0x802F4B84;
constexpr u32 kTULRandf = 0x80380528, kAssert = 0x80388220, kSetMtxDirtySub = 0x803732E8;
constexpr u32 kPool = 0x80B80000, kRandom = 0x80B81000, kToggle = 0x804D6D61;
constexpr u32 kRecord = 0x804A10C8 + 100 * 2;  // slot 2's panel
constexpr u32 kGlyph = 0x80B00000;             // glyph g's joint at +0x100 g

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Gives the singles at kRandom + 4 in turn (the count of calls at kRandom),
// so both sides of a check see the same sequence.
void randf(rt::Cpu& c) {
  const u32 n = rt::read32(c, kRandom);
  rt::write32(c, kRandom, n + 1);
  const f32 r = std::bit_cast<f32>(rt::read32(c, kRandom + 4 + 4 * (n % 8)));
  c.regs.fpr[1] = {f64(r), f64(r)};
}
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_hud_panel_float());
    b.register_unit("vantor/if/ifstatus");
    b.register_port(kTULRandf, randf, rt::return_kind::f1);
    b.register_port(kAssert, nothing, rt::return_kind::none);
    b.register_port(kSetMtxDirtySub, nothing, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    const f32 pool[] = {0.1014f, 1.5207f, 0.5f,   2.0f,    0.2028f, 0.0f,
                        0.6083f, 0.3041f, 0.811f, 1.2165f, 100.0f,  -100.0f};
    for (u32 i = 0; i < 12; ++i) put(c, kPool + 4 * i, pool[i]);
    rt::write32(c, kPool + 48, 0x43300000);
    rt::write32(c, kPool + 52, 0);
    for (u32 g = 0; g < 4; ++g) {
      rt::write32(c, kRecord + 84 + 4 * g, kGlyph + 0x100 * g);
      put(c, kRecord + 20 + 4 * g, -3.25f + 1.125f * f32(g));  // base_x
      put(c, kRecord + 36 + 4 * g, 7.5f - 0.375f * f32(g));    // base_y
      put(c, kGlyph + 0x100 * g + 0x38, 11.0f);
      put(c, kGlyph + 0x100 * g + 0x3C, -13.0f);
    }
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void randoms(const std::array<f32, 8>& r) {
    rt::write32(cpu(), kRandom, 0);
    for (u32 k = 0; k < 8; ++k) put(cpu(), kRandom + 4 + 4 * k, r[k]);
  }
  void flags(const std::array<u32, 4>& f) {
    for (u32 g = 0; g < 4; ++g) rt::write32(cpu(), kGlyph + 0x100 * g + 0x14, f[g]);
  }
  void check(u32 fn, u32 r4, u32 r5) { testing::expect_clean_check(b, checked, "", fn, {kRecord, r4, r5}); }
};

// Flags of the four glyphs: marked each time, never (0x02000000), already
// dirty (0x40 alone), and 0x40 with 0x00800000 (marked again).
constexpr std::array<u32, 4> kMixedFlags = {0x00000000, 0x02000000, 0x00000040, 0x00800040};

struct ShakeCase {
  const char* what;
  u8 timer, strength;
  std::array<f32, 8> random;
  std::array<u32, 4> flags;
};

TEST(HudPanelFloatLockstep, ShakeOfTheFourGlyphs) {
  const std::array<f32, 8> spread = {0.0f, 0.999999f, 0.25f, 0.75f, 0.5f, 0.125f, 0.8125f, 0.4999f};
  const ShakeCase cases[] = {
      {"idle: nothing", 0, 9, spread, kMixedFlags},
      {"settle: back to the bases", 1, 9, spread, kMixedFlags},
      {"settle with every glyph marked", 1, 0, spread, {0, 0, 0, 0x00800000}},
      {"jitter of strength 0: the smallest amplitude", 10, 0, spread, kMixedFlags},
      {"jitter of strength 1", 9, 1, spread, kMixedFlags},
      {"jitter of strength 7", 5, 7, spread, kMixedFlags},
      {"jitter of strength 14 just below the limit", 2, 14, spread, kMixedFlags},
      {"jitter of strength 15: the largest amplitude", 2, 15, spread, kMixedFlags},
      {"jitter of strength 200 clamped", 255, 200, spread, kMixedFlags},
      {"random exactly 0.5 pushes by +0.2028", 3, 3, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, kMixedFlags},
      {"random just under 0.5", 3, 12, {0.49999997f, 0.4f, 0.3f, 0.2f, 0.1f, 0.05f, 0.01f, 0.0f}, {0, 0, 0, 0}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ShakeCase& k) {
    Bench bench;
    bench.randoms(k.random);
    bench.flags(k.flags);
    rt::write8(bench.cpu(), kRecord + 14, k.strength);
    rt::write8(bench.cpu(), kRecord + 15, k.timer);
    bench.check(kShake, 0xDEADBEEF, 0);  // r4 is passed by the caller and not read
  });
}

struct DeathCase {
  const char* what;
  bool start;
  u8 toggle;
  std::array<f32, 8> random;
  std::array<f32, 4> x, y;
};

TEST(HudPanelFloatLockstep, FlyingDigitsOfTheDeathAnimation) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  const std::array<f32, 8> spread = {0.0f, 0.0f, 0.999999f, 0.5f, 0.3333f, 0.875f, 0.0625f, 1.0f};
  const std::array<f32, 4> near = {1.5f, -2.25f, 0.0f, 40.0f}, high = {3.0f, 5.5f, -7.0f, 12.0f};
  const DeathCase cases[] = {
      {"launch with the toggle at 0", true, 0, spread, near, high},
      {"launch with the toggle at 1", true, 1, spread, near, high},
      {"launch with a toggle of 0x80", true, 0x80, spread, near, high},
      {"flight inside the box", false, 0, spread, near, high},
      {"x at the box edge, -0.0, just inside, and outside",
       false,
       0,
       spread,
       {100.0f, -0.0f, 99.99999f, -150.0f},
       high},
      {"x of -100 and 100.00001", false, 1, spread, {-100.0f, 100.00001f, -99.99999f, 0.5f}, high},
      {"y at the floor, just above, below and high", false, 0, spread, near, {-100.0f, -99.99999f, -300.0f, 250.0f}},
      // A NaN fails both limits: the glyph neither moves sideways nor falls.
      {"x and y NaN, of either sign", false, 0, spread, {kNaN, -kNaN, 1.5f, kNaN}, {3.0f, kNaN, -kNaN, kNaN}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const DeathCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    bench.randoms(k.random);
    bench.flags(kMixedFlags);
    rt::write8(c, kToggle, k.toggle);
    rt::write8(c, kRecord + 16, k.start ? 0xE5 : 0xA5);  // dying with or without its first frame
    for (u32 g = 0; g < 4; ++g) {
      put(c, kGlyph + 0x100 * g + 0x38, k.x[g]);
      put(c, kGlyph + 0x100 * g + 0x3C, k.y[g]);
      put(c, kRecord + 52 + 4 * g, 0.6083f * f32(g) - 0.91f);  // vel_x
      put(c, kRecord + 68 + 4 * g, 1.2165f - 0.4f * f32(g));   // vel_y
    }
    // The display proc hands over r4 = record index and r5 = record; neither is read.
    bench.check(kDeath, 2, kRecord);
    if (!k.start) {
      // A second frame of the same flight, from where the first left it.
      rt::write32(c, kRandom, 0);
      bench.check(kDeath, 2, kRecord);
    }
  });
}

}  // namespace
}  // namespace korv::game::hud_panel_float_lockstep
