// The lying states' functions where bits matter, in lockstep against guest
// code written from their steps, in both floating-point modes: the impact
// sound's thresholds, the knockdown's impact speed (a fused multiply-add,
// the inline root), the floor look-up's sounds and effect, the lying timers,
// the damage limit converted through the stack, the wall test and bounce of
// a lying fighter, and the lying recovery's constants.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "ft_damage_bench.h"
#include "game/shared/square_root.h"

// Runs the lying states' functions as guest code and as the port side by side, once for each entry
// of kFpModes. A bench is built from the guest code, the unit's name and the callees that are
// stood in for; a test then fills Fighter and common fields, sets the callees' answers and calls
// check with the function's address. The floor look-up takes its result from memory at
// kFloorAnswer. Each case gets its own bench, so that stores of one run cannot feed the next.
// Expected results are not listed, and one test computes a threshold so that the last bit of a
// speed decides the sound.
const korv::testing::GuestCode& guest_code_ft_damage_lying_bound();
const korv::testing::GuestCode& guest_code_ft_damage_lying_damage();
const korv::testing::GuestCode& guest_code_ft_damage_lying_reflect();
const korv::testing::GuestCode& guest_code_ft_damage_lying_spot();
const korv::testing::GuestCode& guest_code_ft_damage_floor_lookup();

namespace korv::game::ft_damage_tests {
namespace {

constexpr u32 ftCo_80097630 = 0x80097630;
constexpr u32 ftCo_800976A4 = 0x800976A4;
constexpr u32 ftCo_DownWait_Anim = 0x80097FC0;
constexpr u32 ftCo_8009F0F0 = 0x8009F0F0;
constexpr u32 ftCo_DownDamage_Anim = 0x8009F1E0;
constexpr u32 ftCo_800C7CA0 = 0x800C7CA0;
constexpr u32 ftCo_DownSpot_Enter = 0x800C8B74;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 kSfxIds = 0x803C5700;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

constexpr Callee kPlaySfx{0x80088148, 4};
constexpr Callee kQuake{0x80030E44, 2};
constexpr Callee kRumble{0x8007EBAC, 3};
constexpr Callee kChangeMotionState{0x800693AC, 4, 3};
constexpr Callee kSetUpdate{0x8007E2F4, 2};  // ftCommon_8007E2F4

struct LyingMode : FpModes {};

INSTANTIATE_TEST_SUITE_P(BothModes, LyingMode, ::testing::ValuesIn(kFpModes));

// The floor look-up's guest code is loaded beside the bounce's, because a landing runs through
// both of them.
DamageBench bound_bench() {
  return DamageBench({&guest_code_ft_damage_lying_bound(), &guest_code_ft_damage_floor_lookup()},
                     "vantor/ft/kinds/ftCommon/ftCo_DownBound",
                     {kPlaySfx, kQuake, kRumble, {0x8009F834, 7, 1} /* ftCo_8009F834 */, {0x80098160, 2}});
}

void set_thresholds(DamageBench& b) {
  b.cd_at(0x1F0, 20.0f);
  b.cd_at(0x1F4, 8.5f);
}

// The four ids are consecutive, so the id that is played tells which entry was chosen: with first
// 0x1100, entry 2 is 0x1102.
void set_table(DamageBench& b, u32 at, u32 first) {
  for (u32 i = 0; i < 4; ++i) b.u32_at(at + 4 * i, first + i);
}

TEST_P(LyingMode, TheImpactSoundChoiceMatchesTheGuestCode) {
  // 19.999998 and 8.499999 are the singles next below 20.0 and 8.5, so each threshold is tried at
  // its own value and one step under it.
  for (const f32 s : {25.0f, 20.0f, 19.999998f, 8.5f, 8.499999f, 0.0f, -3.0f, kNaN, kInf, -kInf}) {
    SCOPED_TRACE(fmt::format("speed {}", s));
    DamageBench b = bound_bench();
    set_thresholds(b);
    set_table(b, kScratch, 0x1100);
    b.cpu().regs.gpr[4] = kScratch;
    b.cpu().regs.fpr[1] = {f64(s), f64(s)};
    b.check(ftCo_80097630, kFighter);
  }
}

struct Landing {
  const char* what;
  f32 sx, sy, kx, ky;  // self and knockback velocity x, y
  f32 factor;          // Fighter+0x198
  u32 found;           // ft_80084C74's r3
  u32 first_id;        // its first sound id (the others follow)
  // The flag goes to kFloorAnswer + 0x14 and the effect to + 0x18; 0xFFFFFFFF as the effect asks
  // for the default one.
  u32 default_flag, effect;
};

// Found answers of 2 and 0x80000000 tell a test for nonzero apart from a test for 1 or for a
// signed value above 0. In the row of cancelling speeds both axes add up to zero (12.5 - 12.5 and
// -8.25 + 8.25), so the root is taken of 0.0 before the factor 3.0 comes in.
const Landing kLandings[] = {
    {"floor sounds and the default ones", 3.3f, -41.7f, 1.9f, -7.3f, 0.71f, 1, 0x2200, 1, 0x4B1},
    {"floor sounds only", 13.3f, -21.7f, 0.0f, -3.1f, 1.13f, 1, 0x2200, 0, 0x4B1},
    {"found answered 2", 3.3f, -41.7f, 1.9f, -7.3f, 0.71f, 2, 0x2200, 1, 0x4B1},
    {"found answered the sign bit", 13.3f, -21.7f, 0.0f, -3.1f, 1.13f, 0x80000000, 0x2200, 0, 0x4B1},
    {"no floor sound, the default effect", 13.3f, -21.7f, 0.0f, -3.1f, 1.13f, 1, 0xFFFFFFFF, 1, 0xFFFFFFFF},
    {"nothing found", 0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0, 0x2200, 1, 0x4B1},
    {"nothing found, no default", 0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0, 0x2200, 0, 0x4B1},
    {"at rest", 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 1, 0x2200, 1, 0x4B1},
    {"fused rounding shows", 1.0000001f, 3.0e-4f, 2.3841858e-7f, 1.7320508f, 1.0f, 1, 0x2200, 1, 0x10},
    {"speeds that cancel", 12.5f, -8.25f, -12.5f, 8.25f, 3.0f, 1, 0x2200, 1, 0x10},
    {"NaN velocity", kNaN, 1.0f, 1.0f, 1.0f, 1.0f, 1, 0x2200, 1, 0x10},
    {"infinite velocity", kInf, 1.0f, 1.0f, 1.0f, 0.5f, 1, 0x2200, 1, 0x10},
};

TEST_P(LyingMode, TheKnockdownImpactEffectsMatchTheGuestCode) {
  for (const Landing& c : kLandings) {
    SCOPED_TRACE(c.what);
    DamageBench b = bound_bench();
    set_thresholds(b);
    set_table(b, kSfxIds, 0x3300);
    b.f_at(0x80, c.sx);
    b.f_at(0x84, c.sy);
    b.f_at(0x8C, c.kx);
    b.f_at(0x90, c.ky);
    b.f_at(0x198, c.factor);
    b.u32_at(kFloorAnswer, c.found);
    // An id of ~0u is written to all four words as it is. Counting up from it would wrap, and the
    // second id would become 0, which is a different id and not a missing one.
    for (u32 i = 0; i < 4; ++i) b.u32_at(kFloorAnswer + 4 + 4 * i, c.first_id == ~0u ? ~0u : c.first_id + i);
    b.u32_at(kFloorAnswer + 0x14, c.default_flag);
    b.u32_at(kFloorAnswer + 0x18, c.effect);
    b.check(ftCo_800976A4);
  }
}

// The speed is seen only through the sound it picks: the first threshold at
// the speed of one fused step (x·x + y·y rounded once) and one single above
// it; separate steps give a single more here.
TEST_P(LyingMode, TheKnockdownSpeedIsOneFusedStep) {
  const f32 vx = 27.644281f, vy = 29.123117f;
  // vy * vy is formed as a single and so is rounded before the fused step, while the square of vx
  // goes in exactly. Rounding both squares to single and then adding them gives another result for
  // these two inputs.
  const f32 speed = f32(guest_sqrtf(f64(f32(std::fma(f64(vx), f64(vx), f64(vy * vy))))));
  // A speed one single too high compares differently with one of these two thresholds, whether the
  // comparison takes in the threshold's own value or not.
  for (const f32 threshold : {speed, std::nextafter(speed, kInf)}) {
    SCOPED_TRACE(fmt::format("threshold {}", threshold));
    DamageBench b = bound_bench();
    b.cd_at(0x1F0, threshold);
    b.cd_at(0x1F4, 8.5f);
    set_table(b, kSfxIds, 0x3300);
    b.f_at(0x80, vx);
    b.f_at(0x84, vy);
    // A factor of 1.0 adds no rounding of its own, so the sound depends on the root alone.
    b.f_at(0x198, 1.0f);
    b.u32_at(kFloorAnswer + 0x14, 1);
    b.check(ftCo_800976A4);
  }
}

TEST_P(LyingMode, TheLyingWaitTimerMatchesTheGuestCode) {
  // 0x20 is the flag bit under test and 0xDF is each other bit of the byte, so a test of the wrong
  // bit shows. For the timer, a step of 1.0 takes 1.0 to exactly 0.0 but leaves 1.0000001 just
  // above it.
  for (const u32 state : {184u, 192u})
    for (const u8 flags : {u8(0x00), u8(0x20), u8(0xDF)})
      for (const f32 t : {30.0f, 1.0f, 0.5f, 0.0f, -0.0f, -2.0f, kNaN, 1.0000001f}) {
        SCOPED_TRACE(fmt::format("state {} flags {:#x} timer {}", state, flags, t));
        DamageBench b = bound_bench();
        b.u32_at(kFighter + 0x10, state);
        b.u8_at(kFighter + 0x2224, flags);
        b.f_at(0x2340, t);
        b.check(ftCo_DownWait_Anim);
      }
}

DamageBench damage_bench() {
  return DamageBench({&guest_code_ft_damage_lying_damage()}, "vantor/ft/kinds/ftCommon/ftCo_DownDamage",
                     {{0x8008DCE0, 2, 1} /* ftCo_8008DCE0 */, kSetUpdate, {ftAnim_IsFramesRemaining}, {0x80098160, 2},
                      {0x80097F38}, {0x80090780}, {0x800CC730} /* ftCo_Fall_Enter */});
}

TEST_P(LyingMode, TheHitWhileLyingMatchesTheGuestCode) {
  // The limit is a signed word and the damage a single. 16777217 does not fit a single: rounded to
  // one it would be 16777216 and equal the damage, while as a double it stays one above. As
  // signed, u32(-5) lies between -5.5 and the positive damages, and 0x80000000 is the lowest limit
  // there is, with -1.0e10 still under it.
  struct Case {
    u32 state;
    u8 flags;
    u32 limit;
    f32 damage;
  } const cases[] = {
      {184, 0, 20, 19.5f},          {184, 0, 20, 20.0f},         {183, 0, 20, 20.5f},
      {185, 0, 20, 3.0f},           {191, 0, 20, 3.0f},          {192, 0, 20, 3.0f},
      {193, 0, 20, 3.0f},           {186, 0, 20, 3.0f},          {190, 0, 20, 3.0f},
      {182, 0, 20, 3.0f},           {194, 0, 20, 3.0f},          {184, 0x20, 20, 99.0f},
      {192, 0x20, 0, kNaN},         {184, 0xDF, 20, 19.0f},      {184, 0, u32(-5), -5.5f},
      {184, 0, u32(-5), -5.0f},     {184, 0, 0x7FFFFFFF, 1.0e9f}, {184, 0, 0x80000000u, -1.0e10f},
      {184, 0, 16777217, 16777216.0f}, {184, 0, 20, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {} flags {:#x} limit {} damage {}", c.state, c.flags, i32(c.limit), c.damage));
    DamageBench b = damage_bench();
    b.u32_at(kFighter + 0x10, c.state);
    b.u8_at(kFighter + 0x2224, c.flags);
    b.u32_at(kCommon + 0x428, c.limit);
    b.f_at(0x1838, c.damage);
    b.f_at(0x2C, -1.0f);
    b.check(ftCo_8009F0F0);
  }
}

TEST_P(LyingMode, TheLyingDamageTimerMatchesTheGuestCode) {
  // The five loops give 80 combinations in each mode, so a port that tests the flag, the air word,
  // the frames left and the timer in another order is caught where two of them point to different
  // exits.
  for (const u32 state : {185u, 193u})
    for (const u8 flags : {u8(0x00), u8(0x20)})
      for (const u32 air : {0u, 1u})
        for (const u32 remaining : {0u, 1u})
          for (const f32 t : {1.0f, 0.5f, 7.0f, -0.0f, kNaN}) {
            SCOPED_TRACE(fmt::format("state {} flags {:#x} air {} remaining {} timer {}", state, flags, air,
                                     remaining, t));
            DamageBench b = damage_bench();
            b.u32_at(kFighter + 0x10, state);
            b.u8_at(kFighter + 0x2224, flags);
            b.u32_at(kFighter + 0xE0, air);
            b.f_at(0x2340, t);
            b.answer(ftAnim_IsFramesRemaining, remaining);
            b.check(ftCo_DownDamage_Anim);
          }
}

// One wall contact: the knockback speed along x, the speed threshold, the contact bits, the side
// of the last bounce and the wall's normal.
struct WallCase {
  const char* what;
  f32 vx, threshold;
  // 0x800 is the contact with the -x wall and 0x20 the one with the +x wall; 0x820 has both and
  // 0x4000 neither.
  u32 contacts;
  // 0 before a bounce, 1 after the -x wall and 2 after the +x wall. A further contact with the
  // same wall is refused, while the opposite wall still counts.
  u8 last_side;
  f32 nx, ny, nz;
};

// A speed of -30.5 is well past -12.25, and the two rows named exactly stand on the bound itself.
// With a threshold of -1.0 the negated bound is 1.0, so a speed of 0.0 is below the one and above
// the other at once. NaN passes neither comparison.
const WallCase kWalls[] = {
    {"-x wall", -30.5f, 12.25f, 0x800, 0, 0.96f, 0.28f, 0.01f},
    {"+x wall places by y", 30.5f, 12.25f, 0x20, 0, -0.96f, 0.28f, -0.02f},
    {"both walls, moving -x, places by x", -30.5f, 12.25f, 0x820, 0, 0.8f, 0.6f, 0.0f},
    {"both walls, moving +x, still places by x", 30.5f, 12.25f, 0x820, 0, -0.8f, 0.6f, 0.0f},
    {"same wall refused", -30.5f, 12.25f, 0x800, 1, 1.0f, 0.0f, 0.0f},
    {"the other wall after one", 30.5f, 12.25f, 0x20, 1, -1.0f, 0.0f, 0.0f},
    {"+x wall refused", 30.5f, 12.25f, 0x20, 2, -1.0f, 0.0f, 0.0f},
    {"exactly -t", -12.25f, 12.25f, 0x800, 0, 1.0f, 0.0f, 0.0f},
    {"exactly t", 12.25f, 12.25f, 0x20, 0, -1.0f, 0.0f, 0.0f},
    {"NaN speed", kNaN, 12.25f, 0x820, 0, 1.0f, 0.0f, 0.0f},
    {"no contact", -30.5f, 12.25f, 0x4000, 0, 1.0f, 0.0f, 0.0f},
    {"wrong side's contact", -30.5f, 12.25f, 0x20, 0, 1.0f, 0.0f, 0.0f},
    {"normal x 0 gives a new x of zero", -30.5f, 12.25f, 0x800, 0, 0.0f, 1.0f, 0.0f},
    {"negative zero normal x", 30.5f, 12.25f, 0x20, 0, -0.0f, 1.0f, 0.0f},
    {"negative threshold", 0.0f, -1.0f, 0x800, 0, 0.5f, 0.5f, 0.5f},
};

TEST_P(LyingMode, TheWallBounceOfALyingFighterMatchesTheGuestCode) {
  for (const WallCase& c : kWalls) {
    SCOPED_TRACE(c.what);
    DamageBench b({&guest_code_ft_damage_lying_reflect()}, "vantor/ft/ftCo_800C7CA0",
                  {{0x8007D5D4} /* ftCommon_8007D5D4 */, {atan2f, 0, 2}, {0x800676F0, 7, 0, true} /* efAsync_Spawn */,
                   kQuake, kChangeMotionState, {0x80090574}, kRumble, {0x8007B760, 2} /* ftColl_8007B760 */,
                   {0x800F1F1C, 2} /* ftPv_SpecialN_800F1F1C */});
    b.cd_at(0x1B0, c.threshold);
    b.cd_at(0x1BC, 0.77f);
    b.u32_at(kCommon + 0x1B8, 41);
    b.f_at(0x8C, c.vx);
    // The velocity and position words each get a value of their own, so a read or store at a
    // neighbouring offset shows as a mismatch.
    b.f_at(0x90, -3.5f);
    b.f_at(0x94, 0.75f);
    b.f_at(0x80, 5.5f);
    b.f_at(0x84, 6.5f);
    b.f_at(0x88, 7.5f);
    b.f_at(0xB0, -61.125f);
    b.f_at(0xB4, 22.625f);
    b.f_at(0xB8, 0.375f);
    b.f_at(0xF0, 17.3f);
    b.f_at(0x2C, -1.0f);
    b.f_at(0x690, 3.7f);
    b.f_at(0x694, 4.9f);
    b.f_at(0x7A4, 2.2f);
    b.f_at(0x7A8, 5.1f);
    b.f_at(0x7AC, -2.3f);
    b.f_at(0x7B0, 4.9f);
    b.u32_at(kFighter + 0x824, c.contacts);
    b.u8_at(kFighter + 0x2344, c.last_side);
    // Both normals get the same vector, so a row's normal holds whichever of the two walls the
    // bounce reads it from.
    for (const u32 normal : {0x858u, 0x86Cu}) {
      b.f_at(normal, c.nx);
      b.f_at(normal + 4, c.ny);
      b.f_at(normal + 8, c.nz);
    }
    // The angle is a fixed answer, so both runs work on from the same bits and the test does not
    // depend on an arctangent.
    b.answer(atan2f, 0, -0.3f);
    b.check(ftCo_800C7CA0);
  }
}

TEST_P(LyingMode, TheLyingRecoveryEntryMatchesTheGuestCode) {
  for (const u32 word : {0u, 1u, 0x80000000u})
    for (const u32 state : {184u, 192u}) {
      SCOPED_TRACE(fmt::format("entry word {:#x} state {}", word, state));
      DamageBench b({&guest_code_ft_damage_lying_spot()}, "vantor/ft/kinds/ftCommon/ftCo_DownSpot",
                    {{ftData_80085FD4, 2}, kChangeMotionState, {0x8006EBA4} /* ftAnim_8006EBA4 */, kSetUpdate});
      // The planted constants are neither 0.0 nor 1.0, so a port that used such literals in place
      // of reading these words would differ from the guest code.
      b.f32_at(0x804DF9E0 - 0x6B88, 0.375f);
      b.f32_at(0x804DF9E0 - 0x6B84, 1.625f);
      // The look-up answers kScratch as its record, and this is the word at +20 in it. 0x80000000
      // is nonzero but negative as a signed value, so it parts a test for nonzero from a test for
      // above 0.
      b.u32_at(kScratch + 20, word);
      b.answer(ftData_80085FD4, kScratch);
      b.u32_at(kFighter + 0x10, state);
      // A nonzero byte is planted because clearing a byte that is already 0 would leave no trace
      // in memory.
      b.u8_at(kFighter + 0x2344, 0xA5);
      b.check(ftCo_DownSpot_Enter);
    }
}

}  // namespace
}  // namespace korv::game::ft_damage_tests
