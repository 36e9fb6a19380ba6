// The frozen state's float steps in lockstep against guest code written from
// their steps, in both floating-point modes: the ice a hit takes off (fused,
// and element 1), the block's impact speed (separate single products and
// sums, then the inline root) against the shatter threshold, the bounce's
// scaling and placement, and the burst timer.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "ft_damage_bench.h"
#include "game/shared/square_root.h"

const korv::testing::GuestCode& guest_code_ft_damage_frozen();

namespace korv::game::ft_damage_tests {
namespace {

constexpr u32 ftCo_DamageIce_OnHit2 = 0x80091274;
constexpr u32 ftCo_DamageIce_Collide = 0x80091620;
constexpr u32 ftCo_DamageIceJump_Anim = 0x80091988;
constexpr u32 ft_80081D0C = 0x80081D0C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// A new bench for each row, so no memory or call log carries over. An entry gives the callee's
// address, then how many integer and float arguments are compared.
DamageBench frozen_bench() {
  return DamageBench({&guest_code_ft_damage_frozen()}, "vantor/ft/kinds/ftCommon/ftCo_DamageIce",
                     {{0x80022C30, 0, 2},     // atan2f
                      {0x800676F0, 7, 0, true},  // efAsync_Spawn
                      {0x80030E44, 2},        // Camera_RequestQuake
                      {0x8007EBAC, 3},        // ftCommon_8007EBAC
                      {0x80088148, 4},        // ft_PlaySFX
                      {0x80090780},           // ftCo_80090780
                      {0x8000DC6C, 2},        // lbVector_Mirror
                      {ft_80081D0C},
                      {0x8007D7FC},            // ftCommon_8007D7FC
                      {0x800CC730}});          // ftCo_Fall_Enter
}

struct FrozenMode : FpModes {};

INSTANTIATE_TEST_SUITE_P(BothModes, FrozenMode, ::testing::ValuesIn(kFpModes));

TEST_P(FrozenMode, TheIceAHitTakesOffMatchesTheGuestCode) {
  struct Case {
    const char* what;
    f32 ice, damage, per_damage;
    u32 element;
  } const cases[] = {
      {"ordinary hit", 37.3f, 13.7f, 0.61f, 5},
      {"element 1 frees", 37.3f, 13.7f, 0.61f, 1},
      {"element with the top bit", 5.0f, 1.1f, 0.3f, 0x80000001u},
      {"rounding of one fused step", 1.0e7f, 3.3333333f, 1.0000001f, 0},
      {"NaN damage", 2.0f, kNaN, 0.5f, 0},
      {"more damage than ice", 1.5f, 100.0f, 0.77f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageBench b = frozen_bench();
    b.f_at(0x1A4C, c.ice);
    b.f_at(0x1838, c.damage);
    b.u32_at(kFighter + 0x1860, c.element);
    b.cd_at(0x79C, c.per_damage);
    b.check(ftCo_DamageIce_OnHit2);
  }
}

// One collision of the block: v is its velocity, n the surface normal and d the offset to the
// contact point. In contacts, 0x800 is the -x wall, 0x20 the +x wall and 0x4000 the ceiling.
struct Impact {
  const char* what;
  f32 vx, vy, vz;
  f32 nx, ny, nz;
  f32 dx, dy, dz;
  u32 contacts;  // Fighter+0x824
  f32 facing;
  f32 shatter;  // ftCommonData+0x780, or the block's own speed:
  u32 on_floor;
};
// A NaN in the shatter field is a marker, not a threshold: the test replaces it with the speed it
// computes. The sign bit then selects the speed itself or the single just below it.
constexpr f32 kAtSpeed = kNaN;
constexpr f32 kBelowSpeed = -kNaN;  // the next single below the speed

// The block's speed as the steps give it: z² + (x² + y²), every product and
// sum rounded to single, then the guest's root.
f32 block_speed(f32 x, f32 y, f32 z) {
  // Keep the order and the separate steps. If one product were fused into a sum, the result could
  // move by one single, and the rows placed exactly at the threshold would no longer test it.
  const f32 s = z * z + (x * x + y * y);
  return f32(guest_sqrtf(f64(s)));
}

// Shattering needs a speed strictly above the threshold. The 85.3 of the fast row exceeds 40,
// while a speed equal to its threshold bounces, and so does NaN, since the comparison fails.
// 3.0e19 squared passes the largest single and becomes infinity. The denormal row's squares
// underflow to 0, which is not above a threshold of 0.
const Impact kImpacts[] = {
    {"bounce off a -x wall", -31.7f, 7.3f, 0.9f, 0.98f, 0.17f, 0.0f, -3.1f, 4.7f, 0.0f, 0x800, 1.0f, 80.0f, 0},
    {"bounce off a +x wall places by y", 29.3f, -5.1f, 0.0f, -0.93f, 0.36f, 0.0f, 3.3f, 4.1f, 0.0f, 0x20, -1.0f,
     80.0f, 0},
    {"bounce off the ceiling lands", 0.7f, 41.9f, 1.3f, 0.05f, -0.99f, 0.0f, 0.0f, 9.7f, 0.0f, 0x4000, 1.0f,
     80.0f, 1},
    {"a floor answer of 2 lands", 0.7f, 41.9f, 1.3f, 0.05f, -0.99f, 0.0f, 0.0f, 9.7f, 0.0f, 0x4000, 1.0f, 80.0f,
     2},
    {"a floor answer of the sign bit lands", 0.7f, 41.9f, 1.3f, 0.05f, -0.99f, 0.0f, 0.0f, 9.7f, 0.0f, 0x4000, 1.0f,
     80.0f, 0x80000000},
    {"both walls place by x", 11.1f, 3.3f, 0.0f, 0.7071f, 0.7071f, 0.0f, 1.5f, 2.5f, 0.25f, 0x820, -1.0f, 80.0f,
     0},
    {"too fast shatters", -77.7f, 35.1f, 2.9f, 1.0f, 0.0f, 0.0f, -3.1f, 4.7f, 0.5f, 0x800, 1.0f, 40.0f, 0},
    {"exactly at the threshold bounces", 0.1f, 0.2f, 0.3f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x800, 1.0f,
     kAtSpeed, 0},
    // One fused step anywhere in the speed makes it a single greater here.
    {"a speed of separate steps bounces at itself", 40.306259f, 29.928698f, 22.330725f, 1.0f, 0.0f, 0.0f, 0.0f,
     0.0f, 0.0f, 0x800, 1.0f, kAtSpeed, 0},
    {"a speed of separate steps shatters just below", 40.306259f, 29.928698f, 22.330725f, 1.0f, 0.0f, 0.0f, 0.0f,
     0.0f, 0.0f, 0x800, 1.0f, kBelowSpeed, 0},
    {"sums whose order shows", 1.0e-3f, 3.0e4f, 7.77e-2f, 0.6f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f, 0x20, 1.0f, 1.0e9f,
     0},
    {"at rest takes no root", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x4000, 1.0f, 10.0f, 0},
    {"at rest shatters below a negative threshold", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x4000,
     1.0f, -1.0f, 0},
    {"NaN speed bounces", kNaN, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0x800, 1.0f, 10.0f, 0},
    {"huge velocity overflows to infinity", 3.0e19f, 3.0e19f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x800,
     1.0f, 1.0e30f, 0},
    {"denormal velocity", 1.0e-40f, 2.0e-39f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x800, -1.0f, 0.0f, 1},
};

TEST_P(FrozenMode, TheBlocksImpactMatchesTheGuestCode) {
  for (const Impact& c : kImpacts) {
    SCOPED_TRACE(c.what);
    DamageBench b = frozen_bench();
    b.f_at(0x80, c.vx);
    b.f_at(0x84, c.vy);
    b.f_at(0x88, c.vz);
    b.f_at(0xB0, 123.25f);
    b.f_at(0xB4, -17.75f);
    b.f_at(0xB8, 0.125f);
    b.f_at(0x2C, c.facing);
    b.f_at(0x690, 1.37f);
    b.f_at(0x694, 2.91f);
    b.u32_at(kFighter + 0x824, c.contacts);
    // All bits start set, so a bit that the code clears can be seen.
    b.u8_at(kFighter + 0x2227, 0xFF);
    f32 shatter = c.shatter;
    // True for NaN only, which is how the two markers are recognised.
    if (shatter != shatter) {
      shatter = block_speed(c.vx, c.vy, c.vz);
      if (std::signbit(c.shatter)) shatter = std::nextafter(shatter, -kInf);
    }
    b.cd_at(0x780, shatter);
    b.cd_at(0x784, 0.83f);
    // Both vectors are passed by address, the normal in r4 and the offset in r5, as the air step
    // passes them.
    b.f32_at(kScratch, c.nx);
    b.f32_at(kScratch + 4, c.ny);
    b.f32_at(kScratch + 8, c.nz);
    b.f32_at(kScratch + 0x10, c.dx);
    b.f32_at(kScratch + 0x14, c.dy);
    b.f32_at(kScratch + 0x18, c.dz);
    b.answer(0x80022C30, 0, 0.7853982f);
    // Values other than 0 and 1 in this answer show whether the port tests the whole word.
    b.answer(ft_80081D0C, c.on_floor);
    b.cpu().regs.gpr[4] = kScratch;
    b.cpu().regs.gpr[5] = kScratch + 0x10;
    b.check(ftCo_DamageIce_Collide);
  }
}

TEST_P(FrozenMode, TheBurstTimerMatchesTheGuestCode) {
  // The values lie around one frame and around zero, with both zeros, a denormal and NaN, since
  // those are the places where a step or a comparison done differently would change when the timer
  // ends.
  for (const f32 t : {1.0f, 2.5f, 1.0000001f, 0.5f, 0.0f, -0.0f, -3.0f, kNaN, 1.0e-45f}) {
    SCOPED_TRACE(fmt::format("timer {}", t));
    DamageBench b = frozen_bench();
    b.f_at(0x2340, t);
    b.check(ftCo_DamageIceJump_Anim);
  }
}

}  // namespace
}  // namespace korv::game::ft_damage_tests
