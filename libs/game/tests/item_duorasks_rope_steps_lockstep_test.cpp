// The climbing pair's rope steps in lockstep against guest code written from
// their steps, in both floating-point modes: the thrown, hanging and reeling
// steps and the two pull passes they end with, over chains of one to seven
// segments with every pattern of paid-out flags, partner hands that count as
// none or not, pay-out limits from below zero to past the chain, reel
// distances on both sides of the hand's distance, lengths that round, and
// NaN and infinite values. The direction and move steps are the tether
// library's own ports.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"
#include "tether_chain_test_values.h"

const korv::testing::GuestCode& guest_code_item_duorasks_rope_steps_lockstep();

namespace korv::game::item_duorasks_rope_steps_lockstep_test {
namespace {

constexpr u32 kTighten = 0x802C2CA8, kFallAndTighten = 0x802C2DB0, kThrownStep = 0x802C2EC4, kHangingStep = 0x802C30E8,
              kReelStep = 0x802C32D4;
constexpr u32 kItem = 0x80A10000, kAttrs = 0x80A20000, kThrower = 0x80A30000, kFighter = 0x80A32000, kHand = 0x80A40000,
              kSeg = 0x80A50000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 seg(u32 i) { return kSeg + 0x200 * i; }

using Lcg = testing::ChainValues;

struct Segment {
  std::array<f32, 3> pos, vel;
  u8 flags;
};

struct RopeStepsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Lcg g{0x2C2CA8};
  RopeStepsLockstep() {
    bench.load(guest_code_item_duorasks_rope_steps_lockstep());
    bench.register_unit("vantor/it/kinds/itduorasksstring");
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    w32(kItem + 0xDE0, kThrower);
    w32(kThrower + 0x2C, kFighter);
    w32(kAttrs + 0x4, 3);
    set(kAttrs + 0x8, 3.7f);    // segment length
    set(kAttrs + 0xC, 1.3f);    // shortest segment length
    set(kAttrs + 0x14, 0.17f);  // gravity
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void set(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(cpu(), a)); }
  void vec(u32 a, const std::array<f32, 3>& v) {
    for (u32 k = 0; k < 3; ++k) set(a + 4 * k, v[k]);
  }
  // seg(0) the head; +0x0 leads toward the tail, +0x4 back toward the head.
  void chain(const std::vector<Segment>& s) {
    for (u32 i = 0; i < s.size(); ++i) {
      w32(seg(i) + 0x0, i + 1 < s.size() ? seg(i + 1) : 0);
      w32(seg(i) + 0x4, i > 0 ? seg(i - 1) : 0);
      vec(seg(i) + 0x8, s[i].vel);
      vec(seg(i) + 0x14, s[i].pos);
      rt::write8(cpu(), seg(i) + 0x2C, s[i].flags);
    }
  }
  std::vector<Segment> random_chain(u32 n, f32 range, u32 deployed_mask) {
    std::vector<Segment> s(n);
    for (u32 i = 0; i < n; ++i) {
      for (u32 k = 0; k < 3; ++k) s[i].pos[k] = g.coord(range), s[i].vel[k] = g.coord(1.5f);
      s[i].flags = u8((g.next() >> 24 & 0x7F) | (deployed_mask >> i & 1 ? 0x80 : 0));
    }
    return s;
  }
  u32 check(const std::string& what, u32 fn, u32 r3, f32 f1 = 0.0f) {
    cpu().regs.fpr[1] = {f64(f1), f64(f1)};
    return testing::expect_clean_check(bench, checked, what, fn, {r3, kHand, kAttrs, kItem});
  }
  template <typename Body>
  void both_modes(Body body) {
    for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
      ppc::set_fp_mode(mode);
      body(fmt::format("mode {}", mode));
    }
    ppc::set_fp_mode(ppc::kConsoleSemantics);
  }
};

const std::array<f32, 3> kPartners[] = {{0.0f, 0.0f, 5.0f}, {0.0f, 2.5f, 5.0f}, {-1.75f, 0.0f, 0.0f},
                                        {kNaN, 0.0f, 1.0f}, {0.0f, kNaN, 1.0f}, {-0.0f, -0.0f, 3.0f}};

TEST_F(RopeStepsLockstep, ThrownAndHangingStepsOverRandomChains) {
  const i32 limits[] = {3, 0, -1, 1, 7, i32(0x80000000)};
  both_modes([&](const std::string& mode) {
    for (u32 t = 0; t < 216; ++t) {
      const u32 n = 1 + t % 7;
      auto s = random_chain(n, 8.0f, g.next() >> 7);
      chain(s);
      vec(kFighter + 0x2240, kPartners[t / 7 % 6]);
      w32(kAttrs + 0x4, u32(limits[t / 3 % 6]));
      const f32 reach = f32(t % 4) * 2.9f;
      vec(kHand, {s[n - 1].pos[0] + reach, s[n - 1].pos[1] + g.coord(3.0f), g.coord(3.0f)});
      const u32 fn = t % 2 ? kThrownStep : kHangingStep;
      const u32 r = check(fmt::format("{} case {} of {} ({})", fn == kThrownStep ? "thrown" : "hanging", t, n, mode),
                          fn, seg(n - 1));
      EXPECT_TRUE(r == 0 || r == 2);
    }
    // the hand on every segment, a NaN and an infinite hand
    std::vector<Segment> on(4, Segment{{1.0f, 2.0f, 3.0f}, {0.5f, -0.25f, 0.0f}, 0x80});
    for (const std::array<f32, 3> hand :
         {std::array<f32, 3>{1.0f, 2.0f, 3.0f}, {kNaN, 2.0f, 3.0f}, {kInf, 2.0f, 3.0f}, {1.0f, 2.0f, 4.3f}}) {
      for (const u32 fn : {kThrownStep, kHangingStep}) {
        chain(on);
        vec(kHand, hand);
        vec(kFighter + 0x2240, {0, 0, 0});
        check(fmt::format("on the hand {} {} ({})", hand[0], hand[2], mode), fn, seg(3));
      }
    }
  });
}

TEST_F(RopeStepsLockstep, ReelStepOverRandomChainsAndDistances) {
  const f32 reels[] = {2.25f, 0.0f, 9.5f, -1.0f, kNaN, std::bit_cast<f32>(0x4010CCCDu)};
  both_modes([&](const std::string& mode) {
    for (u32 t = 0; t < 168; ++t) {
      const u32 n = 1 + t % 7;
      chain(random_chain(n, 6.0f, t / 7 % 4 == 0 ? 0 : g.next() >> 5));
      vec(kHand, {g.coord(2.0f), g.coord(2.0f), g.coord(2.0f)});
      const u32 r = check(fmt::format("reel case {} of {} ({})", t, n, mode), kReelStep, seg(0), reels[t % 6]);
      EXPECT_LE(r, 1u);
    }
  });
}

TEST_F(RopeStepsLockstep, PullPassesOverRandomChainsAndLengths) {
  const f32 lengths[] = {3.7f, 0.0f, -2.0f, 1e-38f, kNaN, std::bit_cast<f32>(0x3FB33333u)};
  both_modes([&](const std::string& mode) {
    for (u32 t = 0; t < 120; ++t) {
      const u32 n = 1 + t % 5;
      chain(random_chain(n, 7.0f, g.next() >> 9));
      vec(kHand, {g.coord(3.0f), g.coord(3.0f), t % 10 == 9 ? kNaN : g.coord(3.0f)});
      check(fmt::format("{} case {} of {} ({})", t % 2 ? "tighten" : "fall", t, n, mode),
            t % 2 ? kTighten : kFallAndTighten, seg(0), lengths[t / 2 % 6]);
    }
  });
}

// What the steps leave, read back on the machine after the check.
TEST_F(RopeStepsLockstep, ThrownStepPinsTheTailAndTakesInNearTheHand) {
  // the tail pinned to the partner's hand and stopped; the next segment on
  // the hand near its neighbour: taken in; the one after it pays out no more
  std::vector<Segment> s{{{0, 0, 0}, {0, 0, 0}, 0x00}, {{0, 0, 0}, {0, 0, 0}, 0x80}, {{5, 5, 5}, {1, 2, 3}, 0x80}};
  chain(s);
  vec(kFighter + 0x2240, {0.0f, 1.0f, 0.5f});
  vec(kHand, {0.5f, 1.0f, 0.5f});
  EXPECT_EQ(check("taken in", kThrownStep, seg(2)), 0u);
  EXPECT_EQ(get(seg(2) + 0x14), 0.0f);
  EXPECT_EQ(get(seg(2) + 0x18), 1.0f);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(get(seg(2) + 0x8 + 4 * k), 0.0f);
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C), 0x00);
  EXPECT_EQ(get(seg(1) + 0x14), 0.5f);
  // a single segment: pinned, stopped, 2
  chain({s[2]});
  vec(kFighter + 0x2240, {0.0f, 0.0f, 9.0f});
  EXPECT_EQ(check("single", kThrownStep, seg(0)), 2u);
  EXPECT_EQ(get(seg(0) + 0x14), 5.0f);
}

TEST_F(RopeStepsLockstep, HangingStepWithoutPayOutReachesTheHead) {
  w32(kAttrs + 0x4, 0);
  std::vector<Segment> s(3, Segment{{9, 0, 0}, {0.5f, 0.0f, 0.0f}, 0x00});
  s[2].flags = 0x80;
  chain(s);
  vec(kFighter + 0x2240, {0, 0, 0});
  vec(kHand, {0, 0, 0});
  EXPECT_EQ(check("no pay-out", kHangingStep, seg(2)), 2u);
  // every unpaid segment put on the hand, then the head at the length
  EXPECT_EQ(get(seg(1) + 0x14), 0.0f);
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C), 0x00);
  EXPECT_EQ(get(seg(2) + 0x8), 0.5f * 0.9f);
}

TEST_F(RopeStepsLockstep, ReelStepAtTheTailIsIn) {
  std::vector<Segment> s{{{1, 0, 0}, {0, 0, 0}, 0x00}, {{2, 0, 0}, {0, 0, 0}, 0x00}};
  chain(s);
  vec(kHand, {0, 0, 0});
  EXPECT_EQ(check("tail", kReelStep, seg(0), 2.25f), 1u);
  // the tail placed 0.25 beyond the hand, opposite its old side
  EXPECT_EQ(get(seg(1) + 0x14), -0.25f);
  s[0].flags = 0x80;
  s[0].pos = {8, 0, 0};
  chain(s);
  EXPECT_EQ(check("head far", kReelStep, seg(0), 2.25f), 0u);
  EXPECT_EQ(get(seg(0) + 0x14), 3.7f);
  EXPECT_EQ(rt::read8(cpu(), seg(0) + 0x2C), 0x80);
}

}  // namespace
}  // namespace korv::game::item_duorasks_rope_steps_lockstep_test
