// The fire item's flame beam in lockstep against guest code written from
// its steps, in both floating-point modes: the sum of the touched surfaces'
// normals for every mix of contact bits, the turn towards it across the
// bounds of pi, pi/2 and zero, the spawn's draws and facing, the set-up one
// frame behind its start point with each effect, the lifetime's exact-one
// test, the flight along the angle, the collision's contact bits and the
// reflection; the angles start outside [-pi, pi] where the wrap shows.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_lgun_beam();

namespace korv::game::item_lgun_beam_lockstep_test {
namespace item_lgun_beam_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::box_centre;
using projectile_lockstep::create;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kDirection = 0x802993E0, kTurn = 0x80299528, kSpawn = 0x802996D0, kSetUp = 0x802998A0;
constexpr u32 kAnim = 0x8029999C, kPhys = 0x802999E4, kColl = 0x80299A68, kReflected = 0x80299B74;
constexpr u32 kEvtUnk = 0x80299C28;
// These item fields link the entry points: the direction step stores the surface normal, the turn
// compares it with the travel direction and changes the angle, and the flight reads angle and
// speed to make the next velocity.
constexpr u32 kSurfaceNormal = kItem + 0xDE0, kTravelDir = kItem + 0xDEC, kAngle = kItem + 0xDF8;
constexpr u32 kSpeed = kItem + 0xDFC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kPiSingle = 3.14159274f;  // 0x40490FDB, above the double pi

enum Slot : u32 {
  kNormalizeSlot,
  kAngleSlot,
  kAtan2Slot,
  kDestroySlot,
  kEffectSlot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kAnimateSlot,
  kUngrabSlot,
  kForgetSlot,
  kStageSlot,
  kShowSlot,
  kCountSlot,
  kLifeSlot,
  kCosSlot,
  kSinSlot,
  kRandfSlot,
  kRandiSlot,
};

struct LgunBeam : Bench {
  LgunBeam() : Bench(guest_code_item_lgun_beam(), {"vantor/it/kinds/itlgunbeam"}) {
    port(0x8000D2EC, stand_in<0x8000D2EC, kNormalizeSlot, 1, 0, 3>, f1);
    port(0x8000D620, stand_in<0x8000D620, kAngleSlot, 2>, f1);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x8005B880, stand_in<0x8005B880, kDestroySlot, 1>, none);
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 5, 0, 7>, r3);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x802694CC, stand_in<0x802694CC, kAnimateSlot, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x8026D9A0, stand_in<0x8026D9A0, kStageSlot, 1>, r3);
    port(0x80272940, stand_in<0x80272940, kShowSlot, 1>, none);
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, f1);
    port(0x80380580, stand_in<0x80380580, kRandiSlot, 1>, r3);
  }
};

TEST(LgunBeamLockstep, DirectionSumsTheTouchedNormals) {
  LgunBeam b;
  // Bits 1, 2, 4 and 8 pick the floor, ceiling, +x wall and -x wall normals. With all four, x sums
  // to 1e-30 - 0.125 - 0.0 + 1.0, about 0.875, and y to about 0.4375. 0x1F0 has none of these bits
  // in its low byte, while 0xFF01 has the floor bit.
  struct Case {
    const char* what;
    u32 bits;
    f32 angle, floor_x, ceiling_y, wall_x, normalized;
  };
  const Case cases[] = {
      {"no contact", 0, 1.0f, 0.5f, -0.5f, 1.0f, 1.0f},
      {"floor", 1, 10.0f, 0.25f, -1.0f, 1.0f, 0.75f},
      {"ceiling", 2, -10.0f, 0.25f, -1.0f, 1.0f, 1.5f},
      {"wall on the +x side", 4, kPiSingle, 0.25f, -1.0f, -1.0f, 1.0f},
      {"wall on the -x side", 8, -kPiSingle, 0.25f, -1.0f, 1.0f, 2.0f},
      {"every contact", 15, 100.0f, 1e-30f, 3.3e-39f, -0.0f, 1.0f},
      {"only the low byte counts", 0x1F0, 0.0f, 0.5f, -0.5f, 1.0f, 1.0f},
      {"bits above the low byte with the floor", 0xFF01, 0.0f, 0.5f, -0.5f, 1.0f, 1.0f},
      {"normals not numbers", 5, kNaN, kNaN, 1.0f, 2.0f, kNaN},
      {"cancelling normals", 9, -4.0f, 1.0f, 0.0f, -1.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kAngle, k.angle);
    // The third component is 9.0 in each normal so that a sum which wrongly took it in would stand
    // out.
    b.put_vec(kItem + 0x4CC, k.floor_x, 0.75f, 9.0f);
    b.put_vec(kItem + 0x508, -0.125f, k.ceiling_y, 9.0f);
    b.put_vec(kItem + 0x4E0, k.wall_x, 0.0625f, 9.0f);
    b.put_vec(kItem + 0x4F4, 1.0f, -0.375f, 9.0f);
    // A stale normal, so that the no-contact case shows whether the sum is written even when
    // nothing is added.
    b.put_vec(kSurfaceNormal, 7.0f, 7.0f, 7.0f);
    b.float_answers(kNormalizeSlot, {k.normalized});
    b.check("direction", kDirection, {kGObj, k.bits});
  });
}

TEST(LgunBeamLockstep, TurnAcrossTheBoundsOfTheDifference) {
  LgunBeam b;
  // The difference is the travel angle minus the normal's angle. Angles of -3.0 and 3.0 give 6.0,
  // which is above pi, and the swapped pair gives -6.0, so the wrap is reached from both sides.
  struct Case {
    const char* what;
    u32 r4;
    f32 normal_angle, travel_angle_of_dir, between, angle;
  };
  // Two neighbouring singles with the double pi/2 between them. No single equals that bound, so
  // these are the closest values on either side.
  const f32 half_pi_above = std::bit_cast<f32>(0x3FC90FDBu);  // above the double pi/2
  const f32 half_pi_below = std::bit_cast<f32>(0x3FC90FDAu);
  const Case cases[] = {
      {"no request", 0, 1.0f, 2.0f, 0.5f, 0.25f},
      {"floor, moving right", 1, 0.0f, half_pi_above, half_pi_above, half_pi_above},
      {"just below pi/2", 1, 0.0f, half_pi_below, 0.3f, 0.5f},
      {"negative difference", 1, 1.0f, 0.25f, 0.75f, -0.5f},
      {"difference above pi", 1, -3.0f, 3.0f, 0.5f, 2.0f},
      {"difference below -pi", 1, 3.0f, -3.0f, 0.5f, -2.0f},
      {"no difference", 1, 0.75f, 0.75f, 0.5f, 9.0f},
      {"difference not a number", 1, kNaN, 0.5f, 0.5f, 1.0f},
      {"angle between not a number", 1, 0.5f, 2.5f, kNaN, 1.0f},
      {"any word asks", 0x80000000, -1.5f, 1.5f, 3.0f, -3.0f},
      {"difference exactly pi as a single", 1, 0.0f, kPiSingle, 1.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kSurfaceNormal, 0.0f, 1.0f, 0.0f);
    b.put_vec(kTravelDir, 1.0f, 0.0f, 0.0f);
    b.put(kAngle, k.angle);
    // The surface normal's angle is answered first and the travel direction's second; swapping
    // them would flip the sign of the difference.
    b.float_answers(kAtan2Slot, {k.normal_angle, k.travel_angle_of_dir});
    b.float_answers(kAngleSlot, {k.between});
    b.check("turn", kTurn, {kGObj, k.r4});
  });
}

TEST(LgunBeamLockstep, SpawnDrawsAndSetsTheBeamUp) {
  LgunBeam b;
  // The first draw sets the speed and the second the angle, each scaled into its range. Facing
  // right gives a speed of 1.25 + 0.5 * 2.5 = 2.5 and an angle of -0.5 + 0.25 * 2.0 = 0.0. In the
  // wrap case 1.0 + 0.99 * 9.0 = 9.91 lies well outside [-pi, pi]. A facing of 0.5 counts as not
  // 1.0 and mirrors the angle.
  struct Case {
    const char* what;
    u32 made, variant, word;
    f32 facing, item_facing, draw1, draw2, angle_min, angle_max;
  };
  const Case cases[] = {
      {"no item", 0, 0, 0x12345678, 1.0f, 1.0f, 0.5f, 0.5f, 0.0f, 1.0f},
      {"facing right", kMade, 0, 0x80000001, 1.0f, 1.0f, 0.5f, 0.25f, -0.5f, 1.5f},
      {"facing left mirrors the angle", kMade, 3, 7, -1.0f, -1.0f, 0.75f, 1.0f, -0.5f, 1.5f},
      {"facing not a number mirrors", kMade, 2, 0, kNaN, kNaN, 0.0f, 0.0f, 0.25f, 3.0f},
      {"a draw past pi wraps", kMade, 1, 0, 1.0f, 1.0f, 0.9f, 0.99f, 1.0f, 10.0f},
      {"a mirrored draw past pi wraps", kMade, 1, 0, 0.5f, 0.5f, 0.1f, 0.95f, 1.0f, 10.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 10.5f, -20.25f, 30.0f);
    b.put(kAttrs + 0x00, 12.0f);
    b.put(kAttrs + 0x04, 1.25f);
    b.put(kAttrs + 0x08, 3.75f);
    b.put(kAttrs + 0x0C, k.angle_min);
    b.put(kAttrs + 0x10, k.angle_max);
    b.put(kItem + 0x2C, k.item_facing);
    b.put_vec(kItem + 0x4C, 5.0f, 6.0f, 7.0f);
    // These words start with all bits set, so any bit the spawn clears, or fails to clear, makes a
    // visible difference.
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kItem + 0xDCC, 0xFFFFFFFF);
    b.word(kItem + 0xE04, 0xFFFFFFFF);
    b.answers(kCreateSlot, {k.made});
    b.float_answers(kRandfSlot, {k.draw1, k.draw2});
    b.answers(kRandiSlot, {k.variant});
    b.float_answers(kSinSlot, {0.5f});
    b.float_answers(kCosSlot, {-0.25f});
    b.answers(kStageSlot, {1});
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.word});
  });
}

TEST(LgunBeamLockstep, LifetimeFlightAndCollision) {
  LgunBeam b;
  // 0x1EFFF and 0xFFFE1000 are exact complements, so the last two cases together cover all 32 flag
  // bits: one holds the bits that mean contact, the other those that must be ignored. The speed
  // 3.3e-39 is below the smallest normal single, about 1.18e-38, so its product with the sine of
  // -1.0 depends on how the floating-point mode treats such small values.
  struct Case {
    const char* what;
    u32 counted, flags, stage;
    f32 angle, speed, sine, cosine;
  };
  const Case cases[] = {
      {"alive, no contact", 0, 0, 0, 1.0f, 4.0f, 0.5f, 0.25f},
      {"ran out", 1, 0x8000, 1, 10.0f, 3.3e-39f, -1.0f, 1e30f},
      {"an answer of 2 is not the end", 2, 0x10000, 1, -10.0f, -2.0f, 0.75f, -0.75f},
      {"any word is not the end", 0xFFFFFFFF, 0x4000, 0, kPiSingle, kNaN, 0.0f, -0.0f},
      {"ceiling", 0, 0x2000, 0, -kPiSingle, 1.0f, 1.0f, 1.0f},
      {"wall on the +x side", 0, 0x20, 0, 0.0f, 1.0f, 1.0f, 1.0f},
      {"wall on the -x side", 0, 0x800, 0, 0.0f, 1.0f, 1.0f, 1.0f},
      {"every contact", 0, 0x1EFFF, 0, 0.0f, 1.0f, 1.0f, 1.0f},
      {"other flag bits only", 0, 0xFFFE1000, 0, 0.0f, 1.0f, 1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kCountSlot, {k.counted});
    b.check("lifetime", kAnim, {kGObj});
    b.put(kAngle, k.angle);
    b.put(kSpeed, k.speed);
    b.put_vec(kItem + 0x4C, 1.5f, -2.5f, 3.5f);
    b.float_answers(kSinSlot, {k.sine});
    b.float_answers(kCosSlot, {k.cosine});
    b.check("flight", kPhys, {kGObj});
    // The collision now runs on the item as the flight left it, including the travel direction
    // that the flight has just written.
    b.word(kItem + 0x4AC, k.flags);
    b.answers(kStageSlot, {k.stage});
    b.put_vec(kItem + 0x4CC, 0.0f, 1.0f, 0.0f);
    b.put_vec(kItem + 0x508, 0.0f, -1.0f, 0.0f);
    b.put_vec(kItem + 0x4E0, -1.0f, 0.0f, 0.0f);
    b.put_vec(kItem + 0x4F4, 1.0f, 0.0f, 0.0f);
    b.float_answers(kNormalizeSlot, {1.0f});
    b.float_answers(kAtan2Slot, {0.5f, 2.0f});
    b.float_answers(kAngleSlot, {1.0f});
    b.check("collision", kColl, {kGObj});
    // The collision may have turned the beam, so the angle is put back to make the reflection
    // start from the case's own value.
    b.put(kAngle, k.angle);
    // The case's sine, cosine and speed serve again here as facing and velocity. This brings a
    // NaN, a subnormal and 1e30 to the reflection without a second table.
    b.put(kItem + 0x2C, k.sine);
    b.put(kItem + 0x40, k.cosine);
    b.put(kItem + 0x44, k.speed);
    b.check("reflection", kReflected, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
  });
}

TEST(LgunBeamLockstep, SetUpEachEffect) {
  LgunBeam b;
  struct Case {
    const char* what;
    u32 variant;
  };
  // The effect number is 1102 plus the variant, so the four variants cover the whole range that
  // the spawn's draw below 4 can give.
  const Case cases[] = {{"effect 1102", 0}, {"effect 1103", 1}, {"effect 1104", 2}, {"effect 1105", 3}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kItem + 0x4C, 5.5f, -6.25f, 7.0f);
    b.put(kAngle, 0.5f);
    // One frame of flight is 2.0 * 0.5 = 1.0 along x and 2.0 * -0.75 = -1.5 along y. Both are
    // exact in single precision, so the shift from the start point adds no rounding.
    b.put(kSpeed, 2.0f);
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.float_answers(kSinSlot, {0.5f});
    b.float_answers(kCosSlot, {-0.75f});
    b.check("set-up", kSetUp, {kMade, kOwner, k.variant});
  });
}

}  // namespace
}  // namespace item_lgun_beam_lockstep_test
}  // namespace korv::game::item_lgun_beam_lockstep_test
