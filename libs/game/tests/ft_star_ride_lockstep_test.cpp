// The star ride in lockstep against guest code written from its steps, in
// both floating-point modes: the mount and its saved values, the drop
// callbacks, the rise frame by frame until the frames run out or the
// blast-zone height is passed (strictly), the rise's velocity from the
// joint's movement, the fall's entry with the joint's matrix marked or not,
// the fall's drift by stick side (zero and NaN), and the landing's push and
// its clamp (below, at, above the limit, NaN) with the effect's point, angle
// and the variadic call's CR bit.
#include <cmath>

#include "ft_item_use_bench.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_star_ride();

namespace korv::game::item_use_bench {
namespace {

// The eleven guest addresses that the tests below hand to check(), one per callback of the ride. A
// wrong digit here would run another function, so a new callback needs its own constant and a
// matching unit registration.
constexpr u32 kMount = 0x800C4724, kDrop = 0x800C4858, kDeathDrop = 0x800C48AC, kRiseAnim = 0x800C4900,
              kRisePhys = 0x800C4968, kRiseCam = 0x800C4A18, kFallEntry = 0x800C4A38, kFallPhys = 0x800C4BAC,
              kFallColl = 0x800C4C30, kLanding = 0x800C4C60, kFallCam = 0x800C4E2C;
constexpr u32 kFlightPath = 0x80AC0000;
enum : u32 { kPath, kTop, kStarBox };

// A plain f64 function, because std::atan2 is an overload set and math_f1_f2 takes a single
// function as its template argument.
f64 host_atan2(f64 y, f64 x) { return std::atan2(y, x); }
// Keeps CR bit 6 of the variadic call where both runs compare it.
void effect_spawn(rt::Cpu& c) { rt::write32(c, kOut, c.regs.cr & 0x02000000); }
// Fills the six floats behind r4 with 0.5, 1.75, 3.0, 4.25, 5.5 and 6.75. They all differ, so a
// port that reads the wrong field gets a different number.
void star_box(rt::Cpu& c) {
  for (u32 i = 0; i < 6; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(0.5f + 1.25f * f32(i)));
}

// Bench with one set of ride inputs. The tests build a new one per case or facing where leftovers
// of an earlier ride would matter, and keep one where the steps should build on each other.
struct RideBench : Bench {
  explicit RideBench(u8 mode)
      : Bench(mode, {&guest_code_ft_star_ride()}, "vantor/ft/kinds/ftCommon/ftCo_Zephlet",
              {{0x80294430, does_nothing, rt::return_kind::none},
               {0x8007D5D4, does_nothing, rt::return_kind::none},
               {0x800693AC, state_change_lockstep::changes_fighter_state<does_nothing>, rt::return_kind::none},
               {0x8007B6A0, does_nothing, rt::return_kind::none},
               {0x8007E2FC, does_nothing, rt::return_kind::none},
               {0x80294364, answer_r3<kPath>, rt::return_kind::r3},
               {0x8036FA10, does_nothing, rt::return_kind::none},
               {0x80070734, does_nothing, rt::return_kind::none},
               {0x80370780, does_nothing, rt::return_kind::none},
               {0x8007B6EC, does_nothing, rt::return_kind::none},
               {0x8026ABD8, does_nothing, rt::return_kind::none},
               {0x80224B68, answer_f1<kTop>, rt::return_kind::f1},
               {0x80388220, failed_assertion, rt::return_kind::none},
               {0x800762F4, does_nothing, rt::return_kind::none},
               {0x802944AC, star_box, rt::return_kind::none},
               {0x803732E8, does_nothing, rt::return_kind::none},
               {0x802946B0, does_nothing, rt::return_kind::none},
               {0x80043680, does_nothing, rt::return_kind::none},
               {0x8007D494, does_nothing, rt::return_kind::none},
               {0x8007D174, does_nothing, rt::return_kind::none},
               {0x80083E64, does_nothing, rt::return_kind::none},
               {0x802947CC, does_nothing, rt::return_kind::none},
               {0x80022C30, math_f1_f2<host_atan2>, rt::return_kind::f1},
               {0x800676F0, effect_spawn, rt::return_kind::none},
               {0x80030E44, does_nothing, rt::return_kind::none},
               {0x8007EBAC, does_nothing, rt::return_kind::none}}) {
    // Default answers: a usable path pointer, and a height of 180 that lies far above the
    // fighter's 40.25, so the height does not end a rise unless a case lowers it.
    answer(kPath, kFlightPath);
    answer(kTop, 180.0f);
    fighter(0x274, 1.15f);
    fighter(0x2C8, 0.85f);
    fighter(0xB0, -12.5f);
    fighter(0xB4, 40.25f);
    fighter(0xB8, 3.0f);
    // Attributes +0x14C and +0x154 and common +0x78 supply the 0.35, 0.9 and 1.7 that the numbers
    // of LandingPushAndClamp are worked out from; changing one here moves those cases off their
    // limits.
    fighter(0x14C, 0.35f);
    fighter(0x150, 1.65f);
    fighter(0x154, 0.9f);
    fighter(0x158, 2.4f);
    fighter(0x7A0, 1.3f);
    fighter(0x844, 0.2f);
    fighter(0x848, 0.97f);
    common(0x78, 1.7f);
    common(0x438, 0.45f);
    common(0x694, 0.11f);
    common(0x698, 2.3f);
    common(0x69C, 0.07f);
    common(0x6A0, 0.015f);
    common(0x6A4, 1.35f);
    common(0x6A8, 0.025f);
    rt::write32(cpu(), kJoint + 0x14, 0x40);
    rt::write32(cpu(), kJoint + 0x38, bits(4.5f));
    rt::write32(cpu(), kJoint + 0x3C, bits(-7.25f));
    rt::write32(cpu(), kJoint + 0x40, bits(0.125f));
  }
};

using StarRide = FpModes;

// The five checks share a bench, so the drops and cameras run on the fighter as the mount left it.
TEST_P(StarRide, MountDropAndCameras) {
  for (const f32 facing : {1.0f, -1.0f}) {
    RideBench b(GetParam());
    b.fighter(0x2C, facing);
    // Bits are already set in the three flag bytes, so a port that stores a whole byte where the
    // guest code changes single bits gives a different result.
    b.byte(0x2219, 0x42);
    b.byte(0x2222, 0x80);
    b.byte(0x221E, 0x01);
    b.check(fmt::format("mount facing {}", facing), kMount);
    b.fighter(0x80, 5.5f);
    b.check("drop", kDrop);
    // A facing of 0.0 has neither sign, unlike the two facings of the loop.
    b.fighter(0x2C, 0.0f);
    b.check("death drop", kDeathDrop);
    b.check("rise camera", kRiseCam);
    b.check("fall camera", kFallCam);
  }
}

TEST_P(StarRide, RiseFrameByFrame) {
  struct Case {
    const char* what;
    u32 frames;
    f32 top, y;
  };
  // A count of 3 is used up within four frames and 50 is not, so in the second case only the
  // height, 40.25 against 39, can end the ride. Equal heights and NaN do not count as passed.
  // Starting at 0, a u32 count steps to 0xFFFFFFFF.
  const Case cases[] = {
      {"frames run out", 3, 180.0f, 40.25f},
      {"height passed", 50, 39.0f, 40.25f},
      {"height equal", 2, 40.25f, 40.25f},
      {"NaN height", 2, kNaN, 40.25f},
      {"counter at zero wraps", 0, 180.0f, 40.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RideBench b(GetParam());
    b.answer(kTop, k.top);
    b.fighter(0xB4, k.y);
    b.word(0x235C, k.frames);
    for (u32 frame = 0; frame < 4; ++frame) {
      b.check(k.what, kRiseAnim);
      // Moves the joint between the two callbacks because the physics takes the velocity from its
      // movement. Frame 0 writes the bench's own 4.5, so there is no movement yet; after that x
      // grows by 1.75 per frame: 6.25, 8.0, 9.75.
      rt::write32(b.cpu(), kJoint + 0x38, bits(4.5f + 1.75f * f32(frame)));
      b.check(k.what, kRisePhys);
    }
  }
}

TEST_P(StarRide, FallEntryAndDrift) {
  // Bits 0x40 and 0x00800000 appear in their four combinations, which takes the marking of the
  // joint's matrix through both outcomes.
  for (const u32 flags : {0x40u, 0x0u, 0x00800040u, 0x02800000u}) {
    RideBench b(GetParam());
    rt::write32(b.cpu(), kJoint + 0x14, flags);
    b.fighter(0x2340, -12.5f);
    b.fighter(0x2344, 99.0f);
    b.byte(0x2222, 0x10);
    b.check(fmt::format("joint flags {:#x}", flags), kFallEntry);
  }
  RideBench b(GetParam());
  // Covers both stick sides, the two zeros, which compare equal, and NaN, which fails every
  // ordered comparison. The speed at +0x80 is set again each round so that one drift does not feed
  // the next.
  for (const f32 x : {0.7f, -0.7f, 0.0f, -0.0f, kNaN, 1.0f}) {
    b.fighter(0x620, x);
    b.fighter(0x80, -0.6f);
    b.check(fmt::format("stick {}", x), kFallPhys);
  }
  b.check("fall collision", kFallColl);
}

TEST_P(StarRide, LandingPushAndClamp) {
  struct Case {
    const char* what;
    f32 facing, speed, limit;
  };
  // The push is 0.35 x -facing x 1.7 = -+0.595; the limit is attribute +0x158.
  const Case cases[] = {
      {"below the limit", 1.0f, 1.0f, 2.4f},
      {"above the limit", -1.0f, 3.0f, 2.4f},
      {"below the negative limit", 1.0f, -3.0f, 2.4f},
      {"at the limit", 1.0f, 2.995f / 0.9f, 2.4f},
      {"NaN speed", 1.0f, kNaN, 2.4f},
      {"NaN limit", -1.0f, 1.0f, kNaN},
      {"zero limit", 1.0f, 0.0f, 0.0f},
  };
  // With facing 1 the push is -0.595, so a speed of 2.995 / 0.9 gives 2.995 - 0.595 = 2.4, the
  // limit up to rounding. A speed of 3 with facing -1 gives 2.7 + 0.595 = 3.295, above it.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RideBench b(GetParam());
    // The push's facing is the saved one at +0x2358. The live facing at +0x2C is 0.0, so a port
    // that used it would get no push at all.
    b.fighter(0x2358, k.facing);
    b.fighter(0x2C, 0.0f);
    b.fighter(0x80, k.speed);
    b.fighter(0x84, -4.5f);
    b.fighter(0x158, k.limit);
    // Filled with ones beforehand, so the 0 expected below can only come from effect_spawn having
    // run with the bit clear. Were the effect not spawned, the ones would remain and the test
    // would fail.
    rt::write32(b.cpu(), kOut, 0xFFFFFFFF);
    b.check(k.what, kLanding);
    EXPECT_EQ(b.at(kOut), 0u) << "CR bit 6 at the effect's call";
  }
}

// Runs every StarRide test once per floating-point mode; GetParam() hands the mode to RideBench.
INSTANTIATE_TEST_SUITE_P(FpModes, StarRide, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
