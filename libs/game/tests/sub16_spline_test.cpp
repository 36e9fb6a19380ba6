// The spline tangent in lockstep with its guest code, in both floating-point
// modes: every spline kind, the parameter limits, the last segment and a
// single-point spline; and its writes on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"

// Lays a spline record, its points and a block of constants into guest memory, then runs the
// routine at 0x8000E9F0 on them. The laying helpers take a setter, so the same words reach both
// the lockstep bench and the port fixture. One test hands check_both_modes a bench factory and a
// set-up step for each case; the other pins the exact stores for a segment worked out by hand.
const korv::testing::GuestCode& guest_code_sub16_spline();

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lbShadow_8000E9F0 = 0x8000E9F0;
constexpr u32 kSpline = 0x80610000, kPoints = 0x80611000, kOut = 0x80612000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The kind constants and limits: plausible basis values that are not the
// game's, so that a built-in constant shows.
template <class Set32>
void lay_constants(Set32 set) {
  const std::pair<u32, f32> singles[] = {{0x804D7B30, -3.0f}, {0x804D7B34, 4.0f},  {0x804D7B38, 1.0f},
                                         {0x804D7B3C, 3.0f},  {0x804D7B40, 2.0f},  {0x804D7B44, 0.5f},
                                         {0x804D7B48, 0.0f}};
  for (const auto& [addr, v] : singles) set(addr, std::bit_cast<u32>(v));
  set(0x804D7B50, 0x43300000);
  set(0x804D7B54, 0x80000000);
}

// The kind fills the top byte of the first word and n its low half: kind 3 with n 9 gives
// 0x03000009. The cast to u16 keeps a negative n from spreading into the kind.
template <class Set32>
void lay_spline(Set32 set, u8 kind, i16 n, f32 tension) {
  set(kSpline, (u32(kind) << 24) | u16(n));
  set(kSpline + 4, std::bit_cast<u32>(tension));
  set(kSpline + 8, kPoints);
  // Forty points of three floats, more than the largest n used (30). The two cycles of 7 and 5
  // make neighbouring points differ: word 8 is 1.25 - 1.125 + 0.1 = 0.225.
  for (u32 i = 0; i < 3 * 40; ++i) set(kPoints + 4 * i, std::bit_cast<u32>(f32(i % 7) * 1.25f - f32(i % 5) * 0.375f + 0.1f));
}

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_spline(), std::vector<std::string_view>{"vantor/lb/lbshadow"});
  lay_constants([&](u32 a, u32 v) { b->w32(a, v); });
  return b;
}

TEST(SplineTangentLockstep, EveryKindAndLimitMatchesItsGuestCode) {
  struct Case {
    const char* name;
    u8 kind;
    i16 n;
    f32 t;
    f32 tension;
  };
  const Case cases[] = {
      {"polyline", 0, 5, 0.3f, 0},          {"polyline at the end", 0, 5, 1.0f, 0},
      {"polyline at the start", 0, 5, 0.0f, 0},
      {"three per segment", 1, 7, 0.61f, 0}, {"three per segment at the end", 1, 3, 1.0f, 0},
      {"four points", 2, 9, 0.123f, 0},     {"four points at the end", 2, 5, 1.0f, 0},
      {"tension", 3, 9, 0.77f, 0.35f},      {"tension NaN", 3, 9, 0.5f, kNaN},
      {"below the range", 2, 5, -0.01f, 0}, {"above the range", 2, 5, 1.01f, 0},
      {"NaN parameter", 2, 5, kNaN, 0},     {"kind 4", 4, 5, 0.5f, 0},
      {"one point", 2, 1, 0.9f, 0},         {"one point, polyline", 0, 1, 0.4f, 0},
      {"many segments", 3, 30, 0.999f, -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, lbShadow_8000E9F0, [&](sub12::Bench& b) {
      lay_spline([&](u32 a, u32 v) { b.w32(a, v); }, c.kind, c.n, c.tension);
      // A recognisable fill, so an output word that was left alone cannot pass for a computed
      // zero.
      for (u32 i = 0; i < 3; ++i) b.w32(kOut + 4 * i, 0xEEEEEEEE);
      b.cpu().regs.gpr[3] = kOut;
      b.cpu().regs.gpr[4] = kSpline;
      b.f(1, c.t);
    });
  }
}

TEST(SplineTangent, PolylineAtTheEndIsTheLastSegmentsDirection) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbshadow");
  auto set = [&](u32 a, u32 v) { f.set_u32(a, v); };
  lay_constants(set);
  lay_spline(set, 0, 4, 0);
  // These points replace the pattern from lay_spline, so they must be set after it. Points are 12
  // bytes apart, which puts point 2 at offset 24.
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kPoints + 24 + 4 * i, f32(i));         // point 2
    f.set_f32(kPoints + 36 + 4 * i, f32(10 + 3 * i));  // point 3
  }
  f.cpu().regs.gpr[3] = kOut;
  f.cpu().regs.gpr[4] = kSpline;
  f.cpu().regs.fpr[1].ps0 = 1.0;
  const auto log = f.call(lbShadow_8000E9F0);
  // Point 3 minus point 2 is (10 - 0, 13 - 1, 16 - 2) = (10, 12, 14), not scaled by the number of
  // segments.
  EXPECT_EQ(heap_stores(log), (std::vector<std::string>{"80612000: 41200000", "80612004: 41400000",
                                                        "80612008: 41600000"}));
  // Parameters outside 0 to 1 must leave the heap alone and still restore the stack pointer.
  for (const f64 t : {-0.5, 2.0}) {
    f.cpu().regs.fpr[1].ps0 = t;
    EXPECT_TRUE(heap_stores(f.call(lbShadow_8000E9F0)).empty()) << t;
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
