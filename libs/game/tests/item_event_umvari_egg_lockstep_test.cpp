// The event match's egg in lockstep against guest code written from its
// steps, in both floating-point modes: the spawn and every state entry,
// the collision steps and their callbacks, the fall and spin, the pop up
// of the four hit callbacks, the break test around the threshold with
// signed damage, the break countdown around 40 and 1, and the callbacks
// that answer or do nothing.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared ahead of the korv::game namespaces so that it names a function at global scope. It
// supplies the guest code that Egg hands to Bench for comparison with the ported unit.
const korv::testing::GuestCode& guest_code_item_event_umvari_egg();

namespace korv::game::item_event_umvari_egg_lockstep_test {
namespace item_event_umvari_egg_lockstep_test {
namespace {

using projectile_lockstep::Bench;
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
using projectile_lockstep::stand_in_word;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x8029B0C8, kDestroyed = 0x8029B188, kSpawned = 0x8029B1AC, kLanded = 0x8029B1D8;
constexpr u32 kColl0 = 0x8029B23C, kFalling = 0x8029B268, kPhys1 = 0x8029B298, kColl1 = 0x8029B2C8;
constexpr u32 kPickedUp = 0x8029B2F4, kDropped = 0x8029B328, kThrown = 0x8029B348, kPhys3 = 0x8029B370;
constexpr u32 kColl3 = 0x8029B3BC, kAnim5 = 0x8029B400, kDmgReceived = 0x8029B56C, kEnteredAir = 0x8029B670;
constexpr u32 kColl4 = 0x8029B6A4, kEvtUnk = 0x8029B6D8;
// The four hit callbacks: damage dealt, clanked, hit shield and reflected. They are kept in one
// list because all of them must pop the egg up in the same way.
constexpr u32 kPopUps[] = {0x8029B46C, 0x8029B4AC, 0x8029B4EC, 0x8029B52C};
// Callbacks without calls or memory writes. Some answer 0 and the others leave r3 as it was, so
// the comparison covers the return register as well.
constexpr u32 kAnswering[] = {0x8029B230, 0x8029B238, 0x8029B290, 0x8029B31C, 0x8029B324,
                              0x8029B460, 0x8029B464, 0x8029B698, 0x8029B6A0};
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each index ties a replaced callee to its scripted answers: port() takes it as a template
// argument, and answers() uses the same index to set what that callee returns. Two callees sharing
// an index would share answers.
enum Slot : u32 {
  kEffectSlot,
  kReportSlot,
  kCreateSlot,
  kStateSlot,
  kSoundSlot,
  kGrabSlot,
  kUngrabSlot,
  kForgetSlot,
  kGroundSlot,
  kAirSlot,
  kFallStepSlot,
  kLandSlot,
  kFallSlot,
  kSpinSlot,
  kMovingSlot,
  kHideSlot
};

// Runs the egg's unit with each of its callees replaced, so a difference between the two sides
// comes from the egg's own steps and not from the engine functions it calls.
struct Egg : Bench {
  Egg() : Bench(guest_code_item_event_umvari_egg(), {"vantor/it/kinds/itevumvariegg"}) {
    // The effect call is set up apart from the rest because it passes a pointer in r6 to a word on
    // the stack, and so it names that register after its four arguments.
    port(0x8005FDDC, stand_in_word<0x8005FDDC, kEffectSlot, 4, 6>, r3);
    port(0x801BEB68, stand_in<0x801BEB68, kReportSlot, 1>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kSoundSlot, 4>, none);
    port(0x8026B390, stand_in<0x8026B390, kGrabSlot, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026D62C, stand_in<0x8026D62C, kGroundSlot, 2>, none);
    port(0x8026DA08, stand_in<0x8026DA08, kAirSlot, 1>, r3);
    port(0x8026E32C, stand_in<0x8026E32C, kFallStepSlot, 2>, r3);
    port(0x8026E8C4, stand_in<0x8026E8C4, kLandSlot, 3>, none);
    // The numbers after the slot are the argument counts, integers first and then floats: the fall
    // takes the object and two floats, the spin below takes the object and one.
    port(0x80272860, stand_in<0x80272860, kFallSlot, 1, 2>, none);
    port(0x80274658, stand_in<0x80274658, kSpinSlot, 1, 1>, r3);
    port(0x802756D0, stand_in<0x802756D0, kMovingSlot, 1>, none);
    port(0x80371D9C, stand_in<0x80371D9C, kHideSlot, 2>, none);
  }
};

TEST(EventUmvariEggLockstep, SpawnAndStates) {
  Egg b;
  struct Case {
    const char* what;
    u32 made, contact;
    f32 accel, spin;
  };
  // The float columns are only handed on to the fall and the spin, so minus zero, not-a-number, a
  // denormal (1e-40) and a value near the float limit check that they arrive unaltered in both
  // modes. The contact 0x80000000 checks that any nonzero word counts as a contact.
  const Case cases[] = {
      {"no egg", 0, 0, 0.1f, 12.0f},
      {"an egg, no contact", kMade, 0, 0.1f, 12.0f},
      {"an egg, a contact", kMade, 1, -0.0f, kNaN},
      {"a contact of any word", kMade, 0x80000000, 3e38f, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 12.5f, -8.0f, 99.0f);
    // A nonzero broken mark beforehand makes the spawn's clearing of it visible, and makes it
    // equally visible if the mark were cleared when no egg is made.
    b.word(kItem + 0xDD4, 0xFFFFFFFF);
    b.answers(kCreateSlot, {k.made});
    b.check("spawn", kSpawn, {kPos});
    b.put(kCommonAttrs + 0x10, k.accel);
    b.put(kCommonAttrs + 0x14, 2.5f);
    b.put(kCommonData + 0x68, k.spin);
    // Nonzero components let the landing, which clears the velocity, and the pop ups, which
    // replace only x and y, show what they change and what they leave.
    b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
    // Only the thrown egg's collision, kColl3, depends on this answer: zero keeps it thrown, and a
    // contact pops it up.
    b.answers(kAirSlot, {k.contact});
    for (const u32 fn : {kDestroyed, kSpawned, kLanded, kColl0, kFalling, kPhys1, kColl1, kPickedUp, kDropped, kThrown,
                         kPhys3, kColl3, kEnteredAir, kColl4})
      b.check("state function", fn, {kGObj});
    for (const u32 fn : kPopUps) b.check("pop up", fn, {kGObj});
    for (const u32 fn : kAnswering) b.check("an answering callback", fn, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
  });
}

TEST(EventUmvariEggLockstep, BreakTestAndCountdown) {
  Egg b;
  struct Case {
    const char* what;
    u32 broken, damage, threshold, frames;
  };
  // Damage and threshold compare as signed words. 0xFFFFFFFF is -1 and stays below 5, and the
  // threshold 0x80000000 is the lowest value, so even 0 damage reaches it. An unsigned comparison
  // would turn both results around. The count 0x80000000 wraps to 0x7FFFFFFF when lowered, which
  // separates a test before the subtraction from one after it.
  const Case cases[] = {
      {"whole, below the threshold", 0, 49, 50, 60},
      {"whole, exactly the threshold", 0, 50, 50, 41},
      {"whole, above it", 0, 999, 50, 40},
      {"negative damage is below", 0, 0xFFFFFFFF, 5, 39},
      {"a negative threshold", 0, 0, 0x80000000, 2},
      {"already broken", 1, 999, 50, 1},
      {"broken of any word", 0x80000000, 999, 50, 0},
      {"a count below zero", 0, 0, 50, 0xFFFFFFFB},
      {"the smallest count", 0, 0, 50, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDD4, k.broken);
    b.word(kItem + 0xC9C, k.damage);
    b.word(kAttrs, k.threshold);
    // A recognisable count: a break must replace it with 60, and an egg that stays whole must
    // leave it alone.
    b.word(kItem + 0xDD8, 0x7777);
    b.put_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
    b.check("damage received", kDmgReceived, {kGObj});
    // Set after the damage check because a break writes 60 to this same word, which would
    // otherwise hide the count the case asks for.
    b.word(kItem + 0xDD8, k.frames);
    b.check("countdown", kAnim5, {kGObj});
  });
}

}  // namespace
}  // namespace item_event_umvari_egg_lockstep_test
}  // namespace korv::game::item_event_umvari_egg_lockstep_test
