// The lipstick's spores in lockstep against guest code written from their
// steps, in both floating-point modes: both spawns and their effects, the
// flying spore's set-up for each variant and one outside them, with
// facings that make the quotient's sign show, the deceleration around zero
// and not-a-number speeds, the resting spore, the contact test's answers,
// the reflection with each kind of joint flags, the shield bounce's answer
// and the callbacks that only answer.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_lipstick_spore();

namespace korv::game::item_lipstick_spore_lockstep_test {
namespace item_lipstick_spore_lockstep_test {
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
using projectile_lockstep::stand_in_word;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kFlyingSpawn = 0x8029A114, kRestingSpawn = 0x8029A218, kFlyingSetUp = 0x8029A31C;
constexpr u32 kRestingSetUp = 0x8029A498, kAnim0 = 0x8029A504, kPhys0 = 0x8029A524, kColl0 = 0x8029A58C;
constexpr u32 kAnim1 = 0x8029A5C0, kPhys1 = 0x8029A5E0, kColl1 = 0x8029A5F8, kDmgDealt = 0x8029A600;
constexpr u32 kClanked = 0x8029A608, kHitShield = 0x8029A610, kAbsorbed = 0x8029A618, kReflected = 0x8029A620;
constexpr u32 kShieldBounced = 0x8029A704, kEvtUnk = 0x8029A728;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kCreateSlot,
  kStateSlot,
  kDebugSlot,
  kEffectSlot,
  kUngrabSlot,
  kResetSlot,
  kLifeSlot,
  kDamageSlot,
  kCountSlot,
  kContactSlot,
  kReflectSlot,
  kAtan2Slot,
  kDirtySlot,
  kBounceSlot,
  kForgetSlot
};

struct LipstickSpore : Bench {
  LipstickSpore() : Bench(guest_code_item_lipstick_spore(), {"vantor/it/kinds/itlipstickspore"}) {
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    // The facing reaches the effect by address in r6, not as a float argument, so the word behind
    // the pointer matters as well as the registers.
    port(0x8005FDDC, stand_in_word<0x8005FDDC, kEffectSlot, 4, 6>, r3);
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
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    port(0x80274740, stand_in<0x80274740, kResetSlot, 1>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
  }
};

TEST(LipstickSporeLockstep, SpawnsAndSetUps) {
  LipstickSpore b;
  struct Case {
    const char* what;
    u32 made, variant;
    f32 facing;
  };
  // Variants 0 to 2 have values of their own. 3 and 0xFFFFFFFF fall outside on either side, the
  // latter being -1 when read as signed. A made of 0 means that creation failed.
  const Case cases[] = {
      {"no spore", 0, 1, 1.0f},
      {"variant 0 right", kMade, 0, 1.0f},
      {"variant 0 left", kMade, 0, -1.0f},
      {"variant 1 right", kMade, 1, 1.0f},
      {"variant 1 left", kMade, 1, -1.0f},
      {"variant 2 stays", kMade, 2, -1.0f},
      {"variant 3 sets nothing", kMade, 3, 1.0f},
      {"a negative variant sets nothing", kMade, 0xFFFFFFFF, 1.0f},
      {"facing not a number", kMade, 1, kNaN},
      {"facing zero", kMade, 0, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 3.5f, -7.25f, 11.0f);
    // The base speed at +0x00 is multiplied by +0x08 for variant 0 and by +0x04 for variant 1.
    // Lifetimes are at +0x10 for variant 0 and +0x0C for the others, with damages at +0x18 and
    // +0x14 in the same way.
    b.put(kAttrs + 0x00, 2.5f);
    b.put(kAttrs + 0x04, 1.75f);
    b.put(kAttrs + 0x08, 0.3f);
    b.put(kAttrs + 0x0C, 24.0f);
    b.put(kAttrs + 0x10, 7.0f);
    b.word(kAttrs + 0x14, 0x80000009);
    b.word(kAttrs + 0x18, 0xFFFFFFF3);
    // The 9.0 in speed and deceleration shows whether a variant outside the range leaves them
    // alone, and the word of ones shows which flag bit the set-ups clear.
    b.put(kItem + 0x40, 9.0f);
    b.put(kItem + 0xDD8, 9.0f);
    b.word(kItem + 0xDCC, 0xFFFFFFFF);
    for (const u32 spawn : {kFlyingSpawn, kRestingSpawn}) {
      b.put(kItem + 0x2C, k.facing);
      b.reset();
      b.answers(kCreateSlot, {k.made});
      b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
      b.check("spawn", spawn, {kOwner, kPos, k.variant});
    }
    // Written directly because a spawn stores the variant only when an item was made; the flying
    // set-up must see the case's variant even after a failed creation.
    b.word(kItem + 0xDD4, k.variant);
    b.check("flying set-up", kFlyingSetUp, {kGObj, kOwner, kItem});
    b.check("resting set-up", kRestingSetUp, {kGObj, kOwner});
  });
}

TEST(LipstickSporeLockstep, Deceleration) {
  LipstickSpore b;
  struct Case {
    const char* what;
    f32 v, decel;
  };
  // A speed that ends smaller than one step becomes zero: 0.4 - 0.5 leaves 0.1 in size, so it
  // stops, while 1.0 - 0.5 equals the step and stays. In the huge case the difference, about 6e38,
  // is beyond the largest single.
  const Case cases[] = {
      {"at rest", 0.0f, 0.5f},         {"negative zero", -0.0f, 0.5f},
      {"no deceleration", 3.0f, 0.0f}, {"slows right", 3.0f, 0.5f},
      {"slows left", -3.0f, 0.5f},     {"stops right", 0.4f, 0.5f},
      {"stops left", -0.4f, 0.5f},     {"ends at the step", 1.0f, 0.5f},
      {"not a number", kNaN, 0.5f},    {"deceleration not a number", 2.0f, kNaN},
      {"tiny", 1e-45f, 1e-45f},        {"huge", 3e38f, -3e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x40, k.v);
    b.put(kItem + 0xDD8, k.decel);
    b.check("deceleration", kPhys0, {kGObj});
  });
}

TEST(LipstickSporeLockstep, CallbacksAndReflection) {
  LipstickSpore b;
  struct Case {
    const char* what;
    u32 answer, flags;
    f32 angle;
  };
  // In the flags 0x40 means already dirty, 0x02000000 turns the marking off and 0x00800000 forces
  // the test past the dirty bit. 0xFD7DFFBF sets every bit except these three and 0x00020000, the
  // quaternion bit that would stop the setter with an assertion.
  const Case cases[] = {
      {"answers 0, matrix clean", 0, 0, 0.5f},
      {"answers 1, matrix already dirty", 1, 0x40, -2.0f},
      {"any answer, no dirty marking", 0x80000000, 0x02000040, 3.0f},
      {"the forced test", 2, 0x00800040, kNaN},
      {"other flags", 0xFFFF, 0xFD7DFFBF, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // Two answers because both the flying and the resting lifetime callback count down in each
    // case.
    b.answers(kCountSlot, {k.answer, k.answer});
    b.answers(kContactSlot, {k.answer});
    b.answers(kReflectSlot, {k.answer});
    b.answers(kBounceSlot, {k.answer});
    b.float_answers(kAtan2Slot, {k.angle});
    b.word(kRoot + 0x14, k.flags);
    b.put_vec(kItem + 0x40, 1.5f, -2.5f, 3.5f);
    b.check("flying lifetime", kAnim0, {kGObj});
    b.check("resting lifetime", kAnim1, {kGObj});
    b.check("contact", kColl0, {kGObj});
    b.check("rest", kPhys1, {kGObj});
    b.check("reflected", kReflected, {kGObj});
    b.check("shield bounce", kShieldBounced, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    // These five make no calls and need no answers; the bench still compares what they return.
    for (const u32 trivial : {kColl1, kDmgDealt, kClanked, kHitShield, kAbsorbed})
      b.check("an answering callback", trivial, {kGObj});
  });
}

}  // namespace
}  // namespace item_lipstick_spore_lockstep_test
}  // namespace korv::game::item_lipstick_spore_lockstep_test
