// The ground thunder jolt in lockstep against guest code written from its
// steps, in both floating-point modes: the launch's angle for each facing
// and kind, the flight along the angle, the companion's facing across the
// bounds of pi and of the wrap, the ride's turn limit, and the reflection's
// and the shield bounce's angle wrap with each step rounded to single.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Checks the ground jolt's launch, flight, contact, ride, reflection and shield bounce against
// guest code, with each outside call replaced by a port. Jolt registers the ports on a shared
// projectile bench, and a test keeps one Jolt for all its cases, so each case begins with a reset.
// Sines, arc tangents and turns come from the case instead of being computed, which places the
// angle arithmetic exactly on its bounds. Two tests run a second function on the item without a
// reset in between.
const korv::testing::GuestCode& guest_code_item_zorvik_ground_jolt();

namespace korv::game::item_zorvik_ground_jolt_lockstep_test {
namespace item_zorvik_ground_jolt_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kOwner;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kLaunch = 0x802B3554, kPhys0 = 0x802B3790, kColl0 = 0x802B3808, kColl1 = 0x802B397C;
constexpr u32 kReflected = 0x802B3AF8, kBounced = 0x802B3D70;
// Item fields the cases plant: the angle, the partner, the contact count and the surface normal.
constexpr u32 kAngle = kItem + 0xDD4, kPartner = kItem + 0xDDC, kContacts = kItem + 0xDE4;
constexpr u32 kNormal = kItem + 0xDF4;
// The single nearest to pi is 3.14159274, about 9e-8 above the double 3.14159265, so a comparison
// with the double puts it on the far side of pi.
constexpr f32 kPiSingle = 3.14159274f;  // 0x40490FDB, above the double pi

// One slot per port, so answers queued for one call can't be taken by another. Numbering starts at
// 1 and runs on, so a new name in the middle renumbers those after it.
enum Slot : u32 {
  kUngrabSlot = 1,
  kShowSlot,
  kStateSlot,
  kEffectSlot,
  kDebugSlot,
  kCosSlot,
  kSinSlot,
  kLineSlot,
  kDestroySlot,
  kAtan2Slot,
  kCompanionSlot,
  kHandSlot,
  kNoHitsSlot,
  kAngleSlot,
  kMirrorSlot,
  kDirtySlot,
};

// lbVector_Mirror: the velocity the case left at a word pair.
constexpr u32 kMirrored = 0x80AB0000;
void mirror(rt::Cpu& c) {
  stand_in<0x8000DC6C, kMirrorSlot, 2, 0, 3>(c);
  rt::write32(c, kItem + 0x40, rt::read32(c, kMirrored));
  rt::write32(c, kItem + 0x44, rt::read32(c, kMirrored + 4));
}

struct Jolt : Bench {
  Jolt() : Bench(guest_code_item_zorvik_ground_jolt(), {"vantor/it/kinds/itzorviktjoltground"}) {
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x80272940, stand_in<0x80272940, kShowSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 5>, r3);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    // The last template numbers count general and then float arguments: none and one here, none
    // and two for the arc tangent. Ports that answer with a float must be registered as returning
    // f1.
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x8026E9A4, stand_in<0x8026E9A4, kLineSlot, 4>, r3);
    port(0x8005B880, stand_in<0x8005B880, kDestroySlot, 1>, none);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x802B4224, stand_in<0x802B4224, kCompanionSlot, 4, 1>, r3);
    port(0x802B3F88, stand_in<0x802B3F88, kHandSlot, 4>, none);
    port(0x802725D4, stand_in<0x802725D4, kNoHitsSlot, 1>, none);
    port(0x8000D620, stand_in<0x8000D620, kAngleSlot, 2>, f1);
    port(0x8000DC6C, mirror, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    word(kItem + 0x518, kOwner);
    // Attribute defaults. The launch test replaces +0x04 and the ride test +0x0C in each case.
    put(kAttrs + 0x00, 90.0f);
    put(kAttrs + 0x04, -0.5f);
    put(kAttrs + 0x08, 2.25f);
    put(kAttrs + 0x0C, 0.75f);
  }
};

// Crosses the sign of the facing with the sign of the launch angle over several kinds. The last
// kind word, 0xFFFFFFA7, is -89 as a signed number, so it must not be taken for kind 89.
TEST(ZorvikGroundJoltLockstep, LaunchAngleByFacingAndKind) {
  Jolt b;
  struct Case {
    const char* what;
    u32 kind;
    f32 facing, launch;
  };
  const Case cases[] = {
      {"facing right", 89, 1.0f, -0.5f},
      {"facing left", 91, -1.0f, -0.5f},
      {"a positive angle", 147, -1.0f, 0.5f},
      {"an angle that rounds", 149, 0.5f, 0.1f},
      {"-0.0", 89, -1.0f, -0.0f},
      {"another kind", 150, -1.0f, 1e-30f},
      {"a negative kind word", 0xFFFFFFA7, -1.0f, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 4, k.launch);
    // Old contents that are not zero, so that a store, or a clearing of single bits, can be seen.
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kItem + 0xDE0, 0x55);
    b.check("launch", kLaunch, {kGObj, 0x80A68000});
  });
}

// Each case first flies the jolt along its angle and then lets it touch the ground, where two arc
// tangents give the companion's facing.
TEST(ZorvikGroundJoltLockstep, FlightAndTheCompanionsFacing) {
  Jolt b;
  struct Case {
    const char* what;
    // cosine and sine need not belong to one angle: 0.25 and -0.75 have squares that sum to 0.625,
    // not 1. a1 and a2 are the arc tangent's answers, in the order of the calls.
    f32 angle, cosine, sine, a1, a2;
    u32 hit, companion;
  };
  // The next single under kPiSingle, about 3.1415925. The double pi lies between the two, so
  // together they test both sides of the bound with no single in between.
  const f32 below = std::bit_cast<f32>(0x40490FDAu);
  // The difference is a2 less a1: -3.0 less 2.0 is -5.0, below zero; 3.3 less -3.1 is 6.4, just
  // above two pi; -30.0 less 30.0 is -60.0, more than nine turns below. The 3e-39 is a denormal
  // single.
  const Case cases[] = {
      {"no contact", 0.5f, 0.25f, -0.75f, 0.0f, 0.0f, 0, 0},
      {"pi as a single", 1.0f, 0.3f, 0.1f, 0.0f, kPiSingle, 1, 0x80A78000},
      {"the single below", 1.0f, 0.3f, 0.1f, 0.0f, below, 1, 0x80A78000},
      {"a negative difference", 1.0f, 0.3f, 0.1f, 2.0f, -3.0f, 1, 0x80A78000},
      {"a difference above two pi", 1.0f, 0.3f, 0.1f, -3.1f, 3.3f, 1, 0x80A78000},
      {"far below", 1.0f, 0.3f, 0.1f, 30.0f, -30.0f, 1, 0x80A78000},
      {"no companion", 1.0f, 1e-30f, 3e-39f, 0.0f, 0.5f, 1, 0},
      {"an inexact speed", 1.0f, 0.1f, 0.7f, -1.0f, -1.0f, 1, 0x80A78000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kAngle, k.angle);
    b.float_answers(kCosSlot, {k.cosine});
    b.float_answers(kSinSlot, {k.sine});
    // A velocity no case would produce, so a component the flight fails to set stands out.
    b.put_vec(kItem + 0x40, 9.0f, 9.0f, 9.0f);
    b.check("flight", kPhys0, {kGObj});
    b.word(kItem + 0x10, 147);
    b.put_vec(kNormal, 0.25f, 0.5f, 0.0f);
    b.word(kContacts, 7);
    b.answers(kLineSlot, {k.hit});
    b.float_answers(kAtan2Slot, {k.a1, k.a2});
    b.answers(kCompanionSlot, {k.companion});
    b.check("first contact", kColl0, {kGObj});
  });
}

// The ride compares the turn the port answers with the limit at +0x0C. A turn equal to the limit
// is paired with one just above it, and a limit of 0.0 or -0.0 means there is none.
TEST(ZorvikGroundJoltLockstep, RideTurnLimit) {
  Jolt b;
  struct Case {
    const char* what;
    u32 contacts, hit, partner;
    f32 limit, turn;
  };
  // The contact count is signed: 0xFFFFFFFE is -2, and one more than 0x7FFFFFFF would wrap to a
  // negative number.
  const Case cases[] = {
      {"no contact", 3, 0, 0x80A78000, 0.75f, 0.0f},
      {"followed", 3, 1, 0x80A78000, 0.75f, 0.5f},
      {"at the limit", 3, 1, 0x80A78000, 0.75f, 0.75f},
      {"sharper", 3, 1, 0x80A78000, 0.75f, 0.7500001f},
      {"a negative limit", 3, 1, 0x80A78000, -0.75f, 0.8f},
      {"no limit", 3, 1, 0x80A78000, 0.0f, 3.0f},
      {"-0.0 is no limit", 3, 1, 0x80A78000, -0.0f, 3.0f},
      {"no partner", 3, 1, 0, 0.75f, 0.5f},
      {"negative frames", 0xFFFFFFFE, 1, 0x80A78000, 0.75f, 9.0f},
      {"the last positive count", 0x7FFFFFFF, 0, 0x80A78000, 0.75f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kContacts, k.contacts);
    b.word(kPartner, k.partner);
    b.put(kAttrs + 0x0C, k.limit);
    b.put_vec(kNormal, 0.0f, 1.0f, 0.0f);
    b.answers(kLineSlot, {k.hit});
    b.float_answers(kAngleSlot, {k.turn});
    b.check("ride", kColl1, {kGObj});
  });
}

// Reflects the jolt and then bounces it off a shield, with no reset between. The reflection starts
// from the planted angle, the bounce from the arc tangent's answer.
TEST(ZorvikGroundJoltLockstep, ReflectionAndShieldBounceWrapTheAngle) {
  Jolt b;
  struct Case {
    const char* what;
    f32 angle, facing, vx, vy, bounced;
    u32 flags;
  };
  // Pi as a single plus pi is 6.2831854, just above two pi, so it needs a wrap that exact
  // arithmetic on pi would not. Adding two pi to -1e-8 and rounding to single gives 6.2831855,
  // again above two pi, so the order of wrapping and rounding matters. The vx values include both
  // zeros and tiny numbers of either sign.
  const Case cases[] = {
      {"0.5", 0.5f, 1.0f, 2.0f, 3.0f, 0.5f, 0},
      {"pi as a single lands above two pi", kPiSingle, -1.0f, -2.0f, 3.0f, -1.0f, 0x40},
      {"below zero", -4.0f, 1.0f, 0.0f, 1.0f, 7.0f, 0x800040},
      {"far below", -40.0f, 1.0f, -0.0f, 1.0f, -40.0f, 0x2000000},
      {"far above", 40.0f, -1.0f, 1e-30f, 1.0f, 40.0f, 0},
      {"two pi as a single", 6.2831855f, 0.5f, -1e-30f, 1.0f, 6.2831855f, 0},
      {"just below zero", -1e-8f, 1.0f, 5.0f, 1.0f, -1e-8f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kRoot + 0x14, k.flags);
    b.put(kAngle, k.angle);
    b.put(kItem + 0x2C, k.facing);
    b.put_vec(kItem + 0x40, 8.0f, 8.0f, 8.0f);
    b.check("reflection", kReflected, {kGObj});
    // Set before the bounce, since the mirror port reads this pair when the guest calls it.
    b.put(kMirrored, k.vx);
    b.put(kMirrored + 4, k.vy);
    b.float_answers(kAtan2Slot, {k.bounced});
    b.check("shield bounce", kBounced, {kGObj});
  });
}

}  // namespace
}  // namespace item_zorvik_ground_jolt_lockstep_test
}  // namespace korv::game::item_zorvik_ground_jolt_lockstep_test
