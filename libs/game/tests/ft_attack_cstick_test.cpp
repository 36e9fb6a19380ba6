// The C-stick predicates in lockstep against guest code written from their
// steps, in both floating-point modes: the flick tests (strict on the old
// value, not on the new), magnitudes of -0.0 and NaN, the radius in single
// products, the angle limit, the facing product, the two-sided crossing, and
// the match-rule and held-item gates with the calls they make.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_attack_cstick();

namespace korv::game::ft_attack_test {
namespace {

constexpr u32 kGate = 0x8016B0FC, kItemClass = 0x8026B30C, kCStickAngle = 0x8007D99C;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Predicate {
  u32 addr;
  u32 threshold;  // the ftCommonData offset its cases straddle
};
// Each threshold its own unusual value, so a wrong offset shows.
constexpr Predicate kPredicates[] = {
    {0x800DF1C8, 0x3C},  {0x800DF21C, 0x3C},  {0x800DF2D8, 0xCC},  {0x800DF30C, 0xCC},  {0x800DF3A8, 0xD4},
    {0x800DF3DC, 0xD4},  {0x800DF478, 0xDC},  {0x800DF50C, 0xE0},  {0x800DF608, 0x4B0}, {0x800DF644, 0x7F4},
    {0x800DF678, 0x248}, {0x800DF6F8, 0x7F8}, {0x800DF72C, 0x7FC}, {0x800DF79C, 0x494}, {0x800DF7F4, 0x98},
    {0x800DF844, 0xAC},  {0x800DF878, 0xB0},  {0x800DF8B0, 0x31C}, {0x800DF8E8, 0x314}, {0x800DF910, 0x70},
};
constexpr u32 kThresholds[] = {0x20,  0x3C,  0x70,  0x98,  0xAC,  0xB0,  0xCC,  0xD4,  0xDC,
                               0xE0,  0x248, 0x314, 0x31C, 0x494, 0x4B0, 0x7F4, 0x7F8, 0x7FC};

f32 threshold_value(u32 offset) {
  if (offset == 0x20) return 0.6875f;  // an angle in radians
  u32 index = 0;
  while (kThresholds[index] != offset) ++index;
  const f32 v = 0.28125f + f32(index) / 32.0f;
  return offset == 0xD4 || offset == 0x314 || offset == 0xB0 ? -v : v;
}

void lay_out_common(FtBench& b) {
  for (const u32 off : kThresholds) b.f32_at(kCommon + off, threshold_value(off));
}

// The stick values a case draws from, around a threshold t.
std::vector<f32> values_around(f32 t) {
  return {0.0f, -0.0f, t, -t, t - 0.0625f, t + 0.0625f, -t - 0.0625f, 1.0f, -1.0f, kNaN, t * 0.5f};
}

struct Stick {
  f32 x_old, y_old, x, y;
};

// A deterministic spread of stick states: every value on each axis at
// least once in each slot, in varying company.
std::vector<Stick> sticks_around(f32 t) {
  const std::vector<f32> v = values_around(t);
  std::vector<Stick> out;
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      out.push_back({v[i], v[(i * 3 + j) % n], v[j], v[(j * 5 + i + 1) % n]});
  return out;
}

class FtCStickLockstep : public FpModeTest {};

TEST_P(FtCStickLockstep, EveryPredicateMatchesTheGuestCodeAroundItsThreshold) {
  for (const Predicate& p : kPredicates) {
    FtBench b(guest_code_ft_attack_cstick(), "vantor/ft/ft_0DF1");
    lay_out_common(b);
    b.answer_f1(kCStickAngle, {0.6875f});
    for (const Stick& s : sticks_around(threshold_value(p.threshold))) {
      SCOPED_TRACE(fmt::format("{:#010x} old ({}, {}) now ({}, {})", p.addr, s.x_old, s.y_old, s.x, s.y));
      b.f32_at(kFighter + 0x640, s.x_old);
      b.f32_at(kFighter + 0x644, s.y_old);
      b.f32_at(kFighter + 0x638, s.x);
      b.f32_at(kFighter + 0x63C, s.y);
      b.check(p.addr, kFighter);
      if (HasFailure()) return;
    }
  }
}

TEST_P(FtCStickLockstep, FacingAngleAndGatesMatchTheGuestCode) {
  struct Case {
    u32 addr;
    f32 facing, angle;
    u32 gate, item_class;
    f32 x_old, x;
  };
  const f32 t = threshold_value(0x7FC), tx = threshold_value(0x248), ta = threshold_value(0x20);
  const Case cases[] = {
      {0x800DF72C, -1.0f, 0, 0, 0, 0.0f, -t},          {0x800DF72C, -1.0f, 0, 0, 0, 0.0f, t},
      {0x800DF72C, 1.0f, 0, 1, 0, 0.0f, t},            {0x800DF72C, 1.0f, 0, 0, 0, t, t},
      {0x800DF72C, kNaN, 0, 0, 0, 0.0f, t},            {0x800DF72C, 0.5f, 0, 0, 0, 0.0f, t * 2.0f},
      {0x800DF678, 1.0f, ta, 0, 0, 0.0f, tx},          {0x800DF678, 1.0f, ta - 0.001f, 0, 0, 0.0f, -tx},
      {0x800DF678, 1.0f, -3.0f, 0, 0, 0.0f, tx},       {0x800DF678, 1.0f, kNaN, 0, 0, 0.0f, tx},
      {0x800DF21C, 1.0f, 0, 0, 7, 0.0f, 1.0f},         {0x800DF21C, 1.0f, 0, 1, 0, 0.0f, 1.0f},
      {0x800DF21C, 1.0f, 0, 1, 2, 0.0f, 1.0f},         {0x800DF30C, 1.0f, 0, 1, 0, 0.0f, 0.0f},
      {0x800DF3DC, 1.0f, 0, 5, 3, 0.0f, 0.0f},         {0x800DF50C, 1.0f, 0, 1, 0, 0.0f, 1.0f},
      {0x800DF50C, 1.0f, 0, 1, 1, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#010x} facing {} angle {} gate {} class {} x {} -> {}", c.addr, c.facing, c.angle,
                             c.gate, c.item_class, c.x_old, c.x));
    FtBench b(guest_code_ft_attack_cstick(), "vantor/ft/ft_0DF1");
    lay_out_common(b);
    b.answer_f1(kCStickAngle, {c.angle});
    b.answer(kGate, {c.gate});
    b.answer(kItemClass, {c.item_class});
    b.u32_at(kFighter + 0x1974, kItem);
    b.f32_at(kFighter + 0x2C, c.facing);
    b.f32_at(kFighter + 0x640, c.x_old);
    b.f32_at(kFighter + 0x638, c.x);
    b.f32_at(kFighter + 0x644, -2.0f);
    b.f32_at(kFighter + 0x63C, 2.0f);
    b.check(c.addr, kFighter);
  }
}

// Results the steps fix, read back after the lockstep check.
TEST_P(FtCStickLockstep, EdgeCasesGiveTheResultsOfTheirSteps) {
  struct Case {
    const char* what;
    u32 addr;
    Stick s;
    u32 expected;
  };
  const f32 t3c = threshold_value(0x3C), td4 = threshold_value(0xD4), tb0 = threshold_value(0xB0);
  const f32 t98 = threshold_value(0x98), t4b0 = threshold_value(0x4B0), tdc = threshold_value(0xDC);
  const f32 te0 = threshold_value(0xE0), t494 = threshold_value(0x494);
  const Case cases[] = {
      {"old exactly at t: no flick", 0x800DF1C8, {t3c, 0, 1.0f, 0}, 0},
      {"new exactly at t: flick", 0x800DF1C8, {0.0f, 0, -t3c, 0}, 1},
      {"already past one frame ago", 0x800DF1C8, {1.0f, 0, 1.0f, 0}, 0},
      {"negative t: old above, new exactly t", 0x800DF3A8, {0, 0.0f, 0, td4}, 1},
      {"Y flick after a failed X flick", 0x800DF478, {1.0f, 0.0f, 1.0f, te0}, 1},
      {"NaN X falls through to Y", 0x800DF478, {kNaN, 0.0f, kNaN, -te0}, 1},
      {"NaN X and no Y flick", 0x800DF478, {0.0f, 0.0f, kNaN, tdc * 0.5f}, 0},
      {"from above +t to below -t", 0x800DF7F4, {1.0f, 0, -t98, 0}, 1},
      {"below -t in both frames", 0x800DF7F4, {-1.0f, 0, -1.0f, 0}, 0},
      {"at or below in both frames", 0x800DF878, {0, tb0, 0, tb0 - 1.0f}, 1},
      {"exactly on the radius", 0x800DF608, {0, 0, t4b0, 0.0f}, 1},
      {"inside the radius", 0x800DF608, {0, 0, t4b0 * 0.5f, t4b0 * 0.5f}, 0},
      {"NaN X then |Y| at t", 0x800DF79C, {0, 0, kNaN, -t494}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtBench b(guest_code_ft_attack_cstick(), "vantor/ft/ft_0DF1");
    lay_out_common(b);
    b.f32_at(kFighter + 0x640, c.s.x_old);
    b.f32_at(kFighter + 0x644, c.s.y_old);
    b.f32_at(kFighter + 0x638, c.s.x);
    b.f32_at(kFighter + 0x63C, c.s.y);
    b.check(c.addr, kFighter);
    EXPECT_EQ(b.cpu().regs.gpr[3], c.expected);
  }
}

// The match rule clear: no call of the item's class and no read of the item.
TEST_P(FtCStickLockstep, TheItemIsAskedOnlyWhenTheMatchRuleIsSet) {
  for (const u32 gate : {0u, 1u}) {
    FtBench b(guest_code_ft_attack_cstick(), "vantor/ft/ft_0DF1");
    lay_out_common(b);
    b.answer(kGate, {gate});
    b.u32_at(kFighter + 0x1974, kItem);
    b.check(0x800DF21C, kFighter);
    const auto calls = b.calls();
    ASSERT_EQ(calls.size(), gate ? 2u : 1u);
    EXPECT_EQ(calls[0].target, kGate);
    EXPECT_EQ(calls[0].r[0], kFighter);  // r3 left as it came
    if (gate) {
      EXPECT_EQ(calls[1].r[0], kItem);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtCStickLockstep, kBothFpModes);

}  // namespace
}  // namespace korv::game::ft_attack_test
