// The hammer's loose head in lockstep against guest code written from its
// steps, in both floating-point modes: the spawn's launch along its
// direction and facing, the state entries with the air flag set or not,
// the lifetime of states 2 and 3 against flicker starts read unsigned and
// rounded to single, the gravity and spin, the collision steps and their
// callbacks, the reflection and the callbacks that only answer.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared at global scope because the definition lives there. Inside the namespaces below it
// would name a different function and fail to link.
const korv::testing::GuestCode& guest_code_item_hammer_head();

namespace korv::game::item_hammer_head_lockstep_test {
namespace item_hammer_head_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::box_centre;
using projectile_lockstep::create;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kCommonData;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x80299C48, kSpawned = 0x80299D4C, kLaunched = 0x80299D7C, kPickedUp = 0x80299DD0;
constexpr u32 kAnim1 = 0x80299E1C, kPhys1 = 0x80299E24, kDropped = 0x80299E28, kThrown = 0x80299E48;
constexpr u32 kAnim2 = 0x80299E9C, kPhys2 = 0x80299F1C, kColl2 = 0x80299F68, kLanding = 0x80299F94;
constexpr u32 kAtRest = 0x80299FB4, kAnim3 = 0x8029A000, kPhys3 = 0x8029A080, kColl3 = 0x8029A084;
constexpr u32 kDmgDealt = 0x8029A0B0, kClanked = 0x8029A0B8, kHitShield = 0x8029A0C0, kReflected = 0x8029A0C8;
constexpr u32 kDmgReceived = 0x8029A0EC, kEvtUnk = 0x8029A0F4;
// Ordered comparisons with it are false, so it shows which way round a branch is tested.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kCreateSlot,
  kStateSlot,
  kAirSlot,
  kGrabSlot,
  kLifeSlot,
  kFlickerSlot,
  kFallSlot,
  kSpinSlot,
  kAirStepSlot,
  kGroundStepSlot,
  kReflectSlot,
  kForgetSlot,
  kDebugSlot
};

// Loads the guest code, registers the unit and replaces the services they call. The return kind
// says whether a service has a result in r3, so it must be r3 wherever the caller uses the answer.
struct HammerHead : Bench {
  HammerHead() : Bench(guest_code_item_hammer_head(), {"vantor/it/kinds/ithammerhead"}) {
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026B390, stand_in<0x8026B390, kGrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x8026D62C, stand_in<0x8026D62C, kGroundStepSlot, 2>, none);
    port(0x8026E15C, stand_in<0x8026E15C, kAirStepSlot, 2>, none);
    port(0x80272860, stand_in<0x80272860, kFallSlot, 1, 2>, none);
    port(0x802728C8, stand_in<0x802728C8, kFlickerSlot, 1>, none);
    port(0x80273030, stand_in<0x80273030, kReflectSlot, 1>, r3);
    port(0x80274658, stand_in<0x80274658, kSpinSlot, 1, 1>, r3);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x802762BC, stand_in<0x802762BC, kAirSlot, 1>, none);
  }
};

TEST(HammerHeadLockstep, SpawnLaunchesAlongItsDirection) {
  HammerHead b;
  struct Case {
    const char* what;
    u32 made, air;
    f32 facing, dir_x, dir_y, speed;
  };
  const Case cases[] = {
      {"no item", 0, 0, 1.0f, 1.0f, 0.0f, 2.0f},
      {"left along x", kMade, 0, -1.0f, 1.0f, 0.0f, 3.0f},
      {"straight up", kMade, 1, 1.0f, 0.0f, 1.0f, 2.0f},
      {"straight up facing left", kMade, 0, -1.0f, 0.0f, 1.0f, 2.0f},
      {"a slant, already in the air", kMade, 1, 1.0f, 0.6f, 0.8f, 1.7f},
      {"an air word of 2", kMade, 2, 1.0f, -0.3f, -0.9f, 1e30f},
      {"facing not a number", kMade, 0, kNaN, 0.5f, 0.5f, 1.0f},
      {"a facing no single holds", kMade, 0, 0.1f, 0.5f, 0.5f, 1.0f},
  };
  // One bench serves all cases in both modes, so each pass starts with reset and writes its inputs
  // anew.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, -4.5f, 8.25f, 12.0f);
    // The third component of 99 is large enough to show if it ever entered the launch.
    b.put_vec(kPos + 0x10, k.dir_x, k.dir_y, 99.0f);
    b.put(kAttrs, k.speed);
    // The air word is tried as 0, 1 and 2, which tells a test for nonzero from a test of the
    // lowest bit.
    b.word(kItem + 0xC0, k.air);
    b.answers(kCreateSlot, {k.made});
    // The table holds singles, so the case marked by 0.1f is swapped for the double 0.1, which no
    // single equals. It shows where the facing gets rounded; the other values widen exactly.
    const f64 facing = k.facing == 0.1f ? 0.1 : f64(k.facing);
    b.cpu().regs.fpr[1] = {facing, facing};
    b.check("spawn", kSpawn, {kOwner, kPos, kPos + 0x10});
  });
}

TEST(HammerHeadLockstep, StateEntriesAndEvents) {
  HammerHead b;
  struct Case {
    const char* what;
    u32 air;
    f32 life;
  };
  const Case cases[] = {{"on the ground", 0, 30.0f},
                        {"in the air", 1, 1.0f},
                        {"air word 2", 2, kNaN},
                        {"air word with high bits", 0x80000001, -3.0f}};
  // The entries run one after another on the same item without a reset, so each starts from what
  // the one before it left.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xC0, k.air);
    b.put(kAttrs + 4, k.life);
    b.put_vec(kItem + 0x40, 5.0f, -6.0f, 7.0f);
    b.check("launched", kLaunched, {kGObj});
    b.check("thrown", kThrown, {kGObj});
    b.check("dropped", kDropped, {kGObj});
    b.check("spawned", kSpawned, {kGObj});
    b.check("picked up", kPickedUp, {kGObj});
    b.check("landing", kLanding, {kGObj});
    b.check("at rest", kAtRest, {kGObj});
    // Written again so that the reflection starts from a known nonzero vector, whatever the
    // earlier entries did to it.
    b.put_vec(kItem + 0x40, 5.0f, -6.0f, 7.0f);
    // A nonzero answer, so that a result passed on differs from a fixed 0 or 1.
    b.answers(kReflectSlot, {0x55});
    b.check("reflected", kReflected, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    for (const u32 trivial : {kAnim1, kPhys1, kPhys3, kDmgDealt, kClanked, kHitShield, kDmgReceived})
      b.check("an answering callback", trivial, {kGObj});
  });
}

TEST(HammerHeadLockstep, LifetimeAndFlicker) {
  HammerHead b;
  struct Case {
    const char* what;
    f32 life;
    u32 start;
  };
  // Each lifetime is compared after losing one: 6 becomes 5 and equals the start. Read as signed,
  // 0x80000000 would be negative and never start a flicker. In single, 16777219 rounds to 16777220
  // and 16777222 - 1 also gives 16777220, so they meet; an unrounded start would stay below the
  // lifetime.
  const Case cases[] = {
      {"lives on, no flicker", 30.0f, 5},
      {"last frames flicker", 5.0f, 5},
      {"flicker start equal to the lifetime", 6.0f, 5},
      {"ends at one", 1.0f, 5},
      {"ends below zero", 0.5f, 100},
      {"a flicker start of zero", 2.0f, 0},
      {"a start read unsigned", 10.0f, 0x80000000},
      {"the largest start", 1e30f, 0xFFFFFFFF},
      {"a start rounded to single", 16777222.0f, 16777219},
      {"a lifetime not a number", kNaN, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kCommonData + 0x34, k.start);
    for (const u32 anim : {kAnim2, kAnim3}) {
      // Restored for each state because the step before has already counted it down; otherwise a
      // 6.0 would reach kAnim3 as 5.0.
      b.put(kItem + 0xD44, k.life);
      b.check("lifetime", anim, {kGObj});
    }
  });
}

TEST(HammerHeadLockstep, GravitySpinAndCollisionSteps) {
  HammerHead b;
  struct Case {
    const char* what;
    f32 accel, limit, spin;
  };
  // The odd row brings a negative zero, a limit that compares false with everything and a spin of
  // 1e-40, below the smallest normal single, which a flush to zero would lose.
  const Case cases[] = {{"usual", 0.11f, 3.0f, 12.5f}, {"odd values", -0.0f, kNaN, 1e-40f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kCommonAttrs + 0x10, k.accel);
    b.put(kCommonAttrs + 0x14, k.limit);
    // The spin comes from the data common to all items, while acceleration and limit come from the
    // item's own common attributes.
    b.put(kCommonData + 0x68, k.spin);
    b.check("gravity and spin", kPhys2, {kGObj});
    b.check("airborne collision", kColl2, {kGObj});
    b.check("grounded collision", kColl3, {kGObj});
  });
}

}  // namespace
}  // namespace item_hammer_head_lockstep_test
}  // namespace korv::game::item_hammer_head_lockstep_test
