// The spirewand's star in lockstep against guest code written from its
// steps, in both floating-point modes: the spawn, the set-up for variant 0
// and the others, the life count with the spin with each kind of joint
// flags, the contact test, the reflection and shield bounce turning the
// model, and the callbacks that only answer.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_spirewand_star();

namespace korv::game::item_spirewand_star_lockstep_test {
namespace item_spirewand_star_lockstep_test {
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
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x802988E4, kSetUp = 0x802989C8, kAnim = 0x80298ACC, kPhys = 0x80298BAC;
constexpr u32 kColl = 0x80298BB0, kReflected = 0x80298C04, kShieldBounced = 0x80298CE8, kEvtUnk = 0x80298DCC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kAtan2Slot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kUngrabSlot,
  kForgetSlot,
  kContactSlot,
  kDamageSlot,
  kReflectSlot,
  kBounceSlot,
  kResetSlot,
  kLifeSlot,
  kDirtySlot
};

// In stand_in the numbers after the slot are the integer and float arguments the callee takes:
// atan2 has 0 and 2, the life setter 1 and 1.
struct SpirewandStar : Bench {
  SpirewandStar() : Bench(guest_code_item_spirewand_star(), {"vantor/it/kinds/itspirewandstar"}) {
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x8026DFB0, stand_in<0x8026DFB0, kContactSlot, 1>, r3);
    port(0x80272460, stand_in<0x80272460, kDamageSlot, 3>, none);
    port(0x80273030, stand_in<0x80273030, kReflectSlot, 1>, r3);
    port(0x80273078, stand_in<0x80273078, kBounceSlot, 1>, r3);
    port(0x80274740, stand_in<0x80274740, kResetSlot, 1>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    // Variant 0 uses 0x04, 0x0C and 0x14, other variants 0x08, 0x10 and 0x18, and both share 0x00
    // and 0x1C. The paired values differ so that reading the wrong set shows: the speed is 3.25 *
    // 1.5 = 4.875 for variant 0 and about 2.275 otherwise.
    put(kAttrs + 0x00, 3.25f);
    put(kAttrs + 0x04, 1.5f);
    put(kAttrs + 0x08, 0.7f);
    put(kAttrs + 0x0C, 40.0f);
    put(kAttrs + 0x10, 25.0f);
    word(kAttrs + 0x14, 0x80000004);
    word(kAttrs + 0x18, 0xFFFFFFF9);
    put(kAttrs + 0x1C, 0.35f);
  }
};

TEST(SpirewandStarLockstep, SpawnAndSetUpForEachVariant) {
  SpirewandStar b;
  struct Case {
    const char* what;
    u32 made, variant;
    f32 facing;
  };
  const Case cases[] = {
      {"no star", 0, 0, 1.0f},
      {"variant 0 right", kMade, 0, 1.0f},
      {"variant 0 left", kMade, 0, -1.0f},
      {"variant 1 left", kMade, 1, -1.0f},
      {"a negative variant", kMade, 0xFFFFFFFF, 1.0f},
      {"facing not a number", kMade, 5, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 7.0f, -0.5f, 2.0f);
    b.put(kItem + 0x2C, k.facing);
    // With every bit set beforehand, a flag bit that gets cleared is visible in the result.
    b.word(kItem + 0xDCC, 0xFFFFFFFF);
    // An answer of 0 means that no object was created, so the spawn has no item to fill in.
    b.answers(kCreateSlot, {k.made});
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.variant});
    b.reset();
    // Set-up reads the variant from the item, not from an argument, so it has to be stored before
    // the direct call.
    b.word(kItem + 0xDD4, k.variant);
    b.check("set-up", kSetUp, {kGObj, kOwner});
  });
}

TEST(SpirewandStarLockstep, LifeSpinAndTurns) {
  SpirewandStar b;
  struct Case {
    const char* what;
    u32 flags, contact;
    f32 life, spin, angle;
  };
  // The count drops by one before it is tested: 1.0 becomes 0 and ends, 0.25 becomes -0.75 and
  // ends, and a NaN compares false and goes on to spin.
  const Case cases[] = {
      {"spins on", 0, 0, 20.0f, 0.35f, 0.5f},
      {"ends at one", 0, 1, 1.0f, 0.35f, -2.5f},
      {"ends below zero", 0x40, 2, 0.25f, 0.35f, 3.0f},
      {"a life not a number spins", 0x40, 0x80000000, kNaN, -0.35f, kNaN},
      {"no dirty marking", 0x02000000, 0, 9.0f, 1e-40f, -0.0f},
      {"the forced test", 0x00800040, 0, 9.0f, 3e38f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kRoot + 0x14, k.flags);
    // So large a rotation covers both rounding extremes: adding 0.35 or 1e-40 leaves it unchanged,
    // while adding 3e38 gives 6e38, past the single-precision limit of about 3.4e38, and becomes
    // infinity.
    b.put(kRoot + 0x24, 3.0e38f);
    b.put(kItem + 0xD44, k.life);
    b.put(kItem + 0xDD8, k.spin);
    b.check("life and spin", kAnim, {kGObj});
    b.answers(kContactSlot, {k.contact});
    b.check("contact", kColl, {kGObj});
    b.answers(kReflectSlot, {k.contact});
    b.answers(kBounceSlot, {k.contact});
    // Two angles are supplied because the reflection and the shield bounce both ask for one.
    b.float_answers(kAtan2Slot, {k.angle, -k.angle});
    b.put_vec(kItem + 0x40, 1.25f, -0.75f, 0.0f);
    b.check("reflected", kReflected, {kGObj});
    b.check("shield bounce", kShieldBounced, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    b.check("physics", kPhys, {kGObj});
    for (const u32 trivial : {0x80298BE4u, 0x80298BECu, 0x80298BF4u, 0x80298BFCu})
      b.check("an answering callback", trivial, {kGObj});
  });
}

}  // namespace
}  // namespace item_spirewand_star_lockstep_test
}  // namespace korv::game::item_spirewand_star_lockstep_test
