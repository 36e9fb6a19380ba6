// The grapple's reel step toward the anchored tip in lockstep against guest
// code written from its blocks, in both floating-point modes: the walk to
// the first segment still out, the tip restored from its saved copy after
// each follow step, segments within the reel step retired (one exactly at
// it kept) with their other flag bits, the pull distance capped at the
// spacing, the taut walk from the tip (a segment exactly at the spacing
// left, the walk going on), the anchor point pulled last, and the result
// when only the tip is left.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_kerrath_grapple_reel_to_tip();

namespace korv::game::item_kerrath_grapple_reel_to_tip_lockstep_test {
namespace item_kerrath_grapple_reel_to_tip_lockstep_test {
namespace {

using rt::return_kind::f1;
using rt::return_kind::none;

constexpr u32 kReelToTip = 0x802BA3BC;
constexpr u32 kLineCarry = 0x802A4454, kFallFollow = 0x802B91C4, kDirection = 0x802A3C98;
constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C40000;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// The tip rides its line: x moves on by a quarter.
void line_carry(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineCarry, 1, 0);
  const u32 t = c.regs.gpr[3];
  put(c, t + 0x14, at(c, t + 0x14) + 0.25f);
  spoil(c);
}

// The follow step moves the segment it pins and spoils the tip, which the
// reel step puts back.
void fall_follow(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kFallFollow, 3, 1);
  const u32 s = c.regs.gpr[3];
  put(c, s + 0x18, at(c, s + 0x18) - 0.125f);
  rt::write32(c, rt::read32(c, kAttrs + 0x100) + 0x14, 0x7F800001);
  rt::write32(c, rt::read32(c, kAttrs + 0x100) + 0x1C, 0xC0000000);
  spoil(c);
}

// The distance from B to A and the unit direction from B toward A.
void direction(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kDirection, 3, 0);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  f32 d3[3], sum = 0.0f;
  for (u32 i = 0; i < 3; ++i) {
    d3[i] = at(c, a + 4 * i) - at(c, b + 4 * i);
    sum += d3[i] * d3[i];
  }
  const f32 d = std::sqrt(sum);
  for (u32 i = 0; i < 3; ++i) put(c, o + 4 * i, d == 0.0f ? 0.0f : d3[i] / d);
  spoil(c);
  c.regs.fpr[1] = {f64(d), f64(d)};
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_kerrath_grapple_reel_to_tip());
    bench.register_unit("vantor/it/kinds/itkerrathgrapple");
    bench.register_port(kLineCarry, line_carry, none);
    bench.register_port(kFallFollow, fall_follow, none);
    bench.register_port(kDirection, direction, f1);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Seg {
  f32 pos[3];
  u8 flags;
};

struct Case {
  const char* what;
  f32 reel, spacing, anchor[3];
  std::vector<Seg> segs;  // from the fighter's end to the tip
};

TEST(KerrathGrappleReelToTipLockstep, RetireFollowAndPullTaut) {
  Bench b;
  const std::vector<Seg> stretched = {{{0.7f, 0.1f, 0.0f}, 0x80},
                                      {{2.1f, -0.3f, 0.2f}, 0x80},
                                      {{3.9f, 0.4f, -0.1f}, 0x80},
                                      {{5.2f, 1.1f, 0.3f}, 0x80},
                                      {{7.5f, 0.9f, 0.0f}, 0x80}};
  const std::vector<Seg> even = {{{1.0f, 0.0f, 0.0f}, 0xFF},
                                 {{2.0f, 0.0f, 0.0f}, 0x80},
                                 {{3.0f, 0.0f, 0.0f}, 0x80},
                                 {{4.0f, 0.0f, 0.0f}, 0x80},
                                 {{4.75f, 0.0f, 0.0f}, 0x80}};
  const std::vector<Seg> some_in = {{{0.2f, 0.0f, 0.0f}, 0x7F},
                                    {{0.3f, 0.0f, 0.0f}, 0x00},
                                    {{1.9f, 0.2f, 0.0f}, 0xC0},
                                    {{3.3f, -0.6f, 0.5f}, 0x80},
                                    {{4.1f, 0.0f, 0.0f}, 0x80}};
  const std::vector<Seg> only_tip = {
      {{0.2f, 0.0f, 0.0f}, 0x7F}, {{0.3f, 0.0f, 0.0f}, 0x00}, {{3.3f, -0.6f, 0.5f}, 0x20}};
  const Case cases[] = {
      {"stretched, a short reel", 0.5f, 1.0f, {0.0f, 0.0f, 0.0f}, stretched},
      {"stretched, a long reel", 2.5f, 1.0f, {0.0f, 0.0f, 0.0f}, stretched},
      {"stretched, the spacing wide", 0.5f, 3.0f, {0.0f, 0.0f, 0.0f}, stretched},
      {"even, reel and spacing exact", 1.0f, 1.0f, {0.0f, 0.0f, 0.0f}, even},
      {"even, reel just over", 1.0000001f, 0.99999994f, {0.0f, 0.0f, 0.0f}, even},
      {"even, the anchor far", 0.25f, 0.5f, {-6.0f, 2.0f, 1.0f}, even},
      {"some in, others out", 0.75f, 0.8f, {0.0f, 0.1f, 0.0f}, some_in},
      {"only the tip out", 0.75f, 0.8f, {0.0f, 0.0f, 0.0f}, only_tip},
      {"a reel not a number", kNaN, 1.0f, {0.0f, 0.0f, 0.0f}, stretched},
      {"a spacing not a number", 0.5f, kNaN, {0.0f, 0.0f, 0.0f}, stretched},
      {"the anchor at the fighter end", 0.5f, 1.0f, {0.7f, 0.1f, 0.0f}, stretched},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = b.cpu();
    rt::write32(c, kLog, 0);
    const u32 n = u32(k.segs.size());
    for (u32 i = 0; i < n; ++i) {
      const u32 s = seg_at(i);
      rt::write32(c, s + 0x0, i + 1 < n ? seg_at(i + 1) : 0);
      rt::write32(c, s + 0x4, i > 0 ? seg_at(i - 1) : 0);
      for (u32 j = 0; j < 3; ++j) put(c, s + 0x14 + 4 * j, k.segs[i].pos[j]);
      rt::write8(c, s + 0x2C, k.segs[i].flags);
    }
    rt::write32(c, kAttrs + 0x100, seg_at(n - 1));
    put(c, kAttrs + 0x38, k.spacing);
    for (u32 j = 0; j < 3; ++j) put(c, kAnchor + 4 * j, k.anchor[j]);
    c.regs.fpr[1] = {f64(k.reel), f64(k.reel)};
    b.check("reel to tip", kReelToTip, {seg_at(0), seg_at(n - 1), kAnchor, kAttrs});
  });
}

}  // namespace
}  // namespace item_kerrath_grapple_reel_to_tip_lockstep_test
}  // namespace korv::game::item_kerrath_grapple_reel_to_tip_lockstep_test
