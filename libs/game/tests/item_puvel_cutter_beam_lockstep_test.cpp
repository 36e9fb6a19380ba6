// The cutter beam in lockstep against guest code written from its steps,
// in both floating-point modes: the spawn, the launch along the owner's
// body angle, the slide with its slope boost, speed floor and last frames'
// flag, the collision in the air and on the floor (and off its end) with
// every side of contact, and the reflection and shield bounce across the
// ends of [0, 2pi].
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Runs the cutter beam's routines against matching guest code on the same inputs, once in each
// floating-point mode. The CutterBeam bench answers the routines that the beam calls, and each
// Slot names the queue a case fills to decide what one of them returns. Every test resets the
// bench, writes item, joint and attribute memory by offset, queues its answers, then calls check
// with an entry address and the argument registers. Reset has to come before the writes and the
// answers, and a second check in the same case needs any state that the first one turned round to
// be written again.
const korv::testing::GuestCode& guest_code_item_puvel_cutter_beam();

namespace korv::game::item_puvel_cutter_beam_lockstep_test {
namespace item_puvel_cutter_beam_lockstep_test {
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

constexpr u32 kSpawn = 0x8029BAB8, kLaunch = 0x8029BB90, kAnim = 0x8029BC88, kPhys = 0x8029BCA8;
constexpr u32 kColl = 0x8029BDD4, kReflected = 0x8029BFCC, kShieldBounced = 0x8029C208, kEvtUnk = 0x8029C4B4;
// Stored at 0x10 of the root joint as its child; the slide flags this joint, not the root itself.
constexpr u32 kChild = 0x80A5C000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The single nearest to pi lies slightly above it, so adding pi to this answer gives a sum just
// past 2pi and forces the wrap.
constexpr f32 kPiSingle = 3.14159274f;

enum Slot : u32 {
  kMirrorSlot,
  kAtan2Slot,
  kBodySlot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kForgetSlot,
  kGroundSlot,
  kAirSlot,
  kCountSlot,
  kStepSlot,
  kLifeSlot,
  kOnGroundSlot,
  kInAirSlot,
  kCosSlot,
  kSinSlot,
  kSetFlagsSlot,
  kClearFlagsSlot,
  kDirtySlot
};

// No routine outside the beam runs for real here: each address it calls is ported to a function
// that answers from a slot, so the results depend on the case alone.
struct CutterBeam : Bench {
  CutterBeam() : Bench(guest_code_item_puvel_cutter_beam(), {"vantor/it/kinds/itpuvelcutterbeam"}) {
    port(0x8000DC6C, stand_in<0x8000DC6C, kMirrorSlot, 2>, none);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x800F21C0, stand_in<0x800F21C0, kBodySlot, 1>, f1);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x8026D564, stand_in<0x8026D564, kGroundSlot, 1>, r3);
    port(0x8026DA08, stand_in<0x8026DA08, kAirSlot, 1>, r3);
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    port(0x802750F8, stand_in<0x802750F8, kStepSlot, 1>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x802762B0, stand_in<0x802762B0, kOnGroundSlot, 1>, none);
    port(0x802762BC, stand_in<0x802762BC, kInAirSlot, 1>, none);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x80371D9C, stand_in<0x80371D9C, kSetFlagsSlot, 2>, none);
    port(0x80371F9C, stand_in<0x80371F9C, kClearFlagsSlot, 2>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    word(kRoot + 0x10, kChild);
    // The launch speed 3.5, the lifetime 45 and the speed lost per frame, 0.125. The last is a
    // power of two, so 2.0 steps down to 1.875 without rounding.
    put(kAttrs + 0x0, 3.5f);
    put(kAttrs + 0x8, 45.0f);
    put(kAttrs + 0xC, 0.125f);
  }
};

TEST(PuvelCutterBeamLockstep, SpawnAndLaunch) {
  CutterBeam b;
  struct Case {
    const char* what;
    u32 made;
    f32 facing, angle, cosine, sine;
  };
  // The last case mixes a NaN facing and angle with a negative zero and 1e-40, which is below the
  // smallest normal single (about 1.18e-38) and so shows how each mode treats subnormals.
  const Case cases[] = {
      {"no beam", 0, 1.0f, 0.5f, 0.8f, 0.6f},
      {"right", kMade, 1.0f, 0.25f, 0.75f, 0.5f},
      {"left", kMade, -1.0f, -0.5f, 0.5f, -0.25f},
      {"odd values", kMade, kNaN, kNaN, -0.0f, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 8.0f, 9.0f, 10.0f);
    b.put(kItem + 0x2C, k.facing);
    b.put_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
    b.answers(kCreateSlot, {k.made});
    b.float_answers(kBodySlot, {k.angle});
    // The launch asks for the cosine and the sine twice, first for the velocity and later for the
    // direction it stores. Opposite signs make a reused or swapped answer visible.
    b.float_answers(kCosSlot, {k.cosine, -k.cosine});
    b.float_answers(kSinSlot, {k.sine, -k.sine});
    // The facing is a float argument, so it travels in f1 and is not in the list of integer
    // registers given to check.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos});
    b.reset();
    // The spawn has run the launch itself when a beam was made, so the direct launch gets its own
    // answers.
    b.float_answers(kBodySlot, {k.angle});
    b.float_answers(kCosSlot, {k.cosine, -k.cosine});
    b.float_answers(kSinSlot, {k.sine, -k.sine});
    b.check("launch", kLaunch, {kGObj, kOwner});
    // The lifetime callback passes on the countdown's answer; the case's object address serves as
    // a nonzero answer and 0 as the other.
    b.answers(kCountSlot, {k.made});
    b.check("lifetime", kAnim, {kGObj});
  });
}

TEST(PuvelCutterBeamLockstep, Slide) {
  CutterBeam b;
  struct Case {
    const char* what;
    u32 air, root;
    f32 speed, sine, life;
  };
  // Downhill means a positive sine, as the y velocity is minus speed times sine: 2.0 and 0.5 give
  // -1.0, boosted to about -1.05. The speeds 0.1 and 0.01 drop below the floor after losing 0.125,
  // while 0.135 ends a hair above it. The lives 5.0000005 and 4.9999995 are the singles next to
  // 5.0 on either side. An air word of 2 tells a test against 0 from a test against 1.
  const Case cases[] = {
      {"on the ground, downhill", 0, kRoot, 2.0f, 0.5f, 30.0f},
      {"on the ground, uphill", 0, kRoot, 2.0f, -0.5f, 30.0f},
      // Boosts that a product rounded on its own would change.
      {"downhill, a boost rounded once", 0, kRoot, 4.195249080657959f, 0.46112871170043945f, 30.0f},
      {"downhill, another boost rounded once", 0, kRoot, 2.6525981426239014f, 0.42359232902526855f, 30.0f},
      {"on the ground, level", 0, kRoot, 2.0f, 0.0f, 5.0f},
      {"in the air, downhill", 1, kRoot, 2.0f, 0.5f, 5.0f},
      {"an air word of 2", 2, kRoot, 2.0f, 0.5f, 4.0f},
      {"the speed falls to the floor", 0, kRoot, 0.1f, 0.5f, 5.5f},
      {"the speed at the floor", 0, kRoot, 0.135f, 0.5f, 5.0000005f},
      {"the speed exactly the floor", 0, kRoot, 0.01f, 0.5f, 4.9999995f},
      {"a speed not a number", 0, kRoot, kNaN, 0.5f, kNaN},
      {"no root joint", 0, 0, 2.0f, 0.5f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kGObj + 0x28, k.root);
    b.word(kItem + 0xC0, k.air);
    b.put(kItem + 0xDD8, k.speed);
    b.put(kItem + 0xDD4, 0.3f);
    b.put(kItem + 0x2C, -1.0f);
    b.put(kItem + 0xD44, k.life);
    b.put_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
    b.float_answers(kCosSlot, {0.9f});
    b.float_answers(kSinSlot, {k.sine});
    b.check("slide", kPhys, {kGObj});
    // The case without a root joint has put 0 here, so the joint is put back before anything else
    // runs.
    b.word(kGObj + 0x28, kRoot);
  });
}

TEST(PuvelCutterBeamLockstep, CollisionInTheAirAndOnTheFloor) {
  CutterBeam b;
  struct Case {
    const char* what;
    u32 air, step, flags, joint_flags;
    f32 vx;
  };
  // Contact bits 0x3F belong to the +x side and 0xFC0 to the -x side, and 0x1000 to neither. A
  // step answer of 0x80000000 is nonzero but negative when signed, which separates a test for
  // nonzero from a test for positive.
  const Case cases[] = {
      {"in the air, still flying", 1, 0, 0, 0, 1.0f},
      {"in the air, landing", 1, 1, 0x3F, 0x40, 1.0f},
      {"on the floor", 0, 1, 0xFC0, 0, -1.0f},
      {"on the floor, the ground step answered 2", 0, 2, 0xFC0, 0, -1.0f},
      {"on the floor, the ground step answered the sign bit", 0, 0x80000000, 0x3F, 0, 1.0f},
      {"off the floor's end", 0, 0, 0x1, 0x02000000, 1.0f},
      {"at rest, a wall either side", 0, 1, 0x800, 0x00800040, 0.0f},
      {"at rest, no wall", 0, 1, 0x1000, 0, -0.0f},
      {"right, a wall behind", 1, 0x80000000, 0xFC0, 0, 2.0f},
      {"left, a wall ahead", 0, 1, 0x40, 0, -2.0f},
      {"not a number, the left wall", 0, 1, 0x40, 0, kNaN},
      {"not a number, the right wall", 0, 1, 0x1, 0, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xC0, k.air);
    // Both steps get the same answer because the air word alone picks which of them runs.
    b.answers(kAirSlot, {k.step});
    b.answers(kGroundSlot, {k.step});
    b.word(kItem + 0x4AC, k.flags);
    b.word(kRoot + 0x14, k.joint_flags);
    b.put(kItem + 0x40, k.vx);
    // Zero, negative zero and NaN all fail this comparison and therefore face right.
    b.put(kItem + 0x2C, k.vx < 0.0f ? -1.0f : 1.0f);
    b.put(kItem + 0xDD4, 0.75f);
    b.put_vec(kItem + 0x4CC, 0.25f, 0.9f, 0.0f);
    b.put(kItem + 0x50, 12.0f);
    b.put(kItem + 0x398, 11.99f);
    // On the floor two angles are taken, from the normal before the step and from the one after
    // it; unequal answers show which of them is kept.
    b.float_answers(kAtan2Slot, {0.35f, -0.2f});
    b.check("collision", kColl, {kGObj});
  });
}

TEST(PuvelCutterBeamLockstep, ReflectionAndShieldBounceAcrossTheEndsOfTheRange) {
  CutterBeam b;
  struct Case {
    const char* what;
    u32 air;
    f32 facing, vx, first, second;
  };
  // Angles beyond either end test the wrap in both directions: 7.0 is above 2pi and comes down to
  // about 0.717, while -0.5 goes up to about 5.783.
  const Case cases[] = {
      {"in the air facing right", 1, -1.0f, -2.0f, 0.5f, 0.75f},
      {"in the air facing left", 1, 1.0f, 2.0f, kPiSingle, 2.5f},
      {"in the air, a negative angle", 1, -1.0f, 2.0f, -0.5f, -3.0f},
      {"on the floor", 0, 1.0f, 2.0f, -0.25f, 0.3f},
      {"on the floor, facing left", 0, -1.0f, -2.0f, 7.0f, -7.0f},
      {"exactly zero", 0, -1.0f, 0.0f, 0.0f, -0.0f},
      {"not a number", 1, 1.0f, kNaN, kNaN, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xC0, k.air);
    b.put(kItem + 0x2C, k.facing);
    b.put(kItem + 0x40, k.vx);
    b.put(kItem + 0x44, 0.5f);
    b.put_vec(kItem + 0x4CC, 0.25f, 0.9f, 0.0f);
    // The reflection takes one angle and the shield bounce two, hence three answers.
    b.float_answers(kAtan2Slot, {k.first, k.second, k.first});
    b.check("reflected", kReflected, {kGObj});
    // The reflection has reversed the facing and the x velocity, so both are set again for the
    // bounce to start from the case's own values.
    b.put(kItem + 0x2C, k.facing);
    b.put(kItem + 0x40, k.vx);
    b.check("shield bounce", kShieldBounced, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    for (const u32 trivial : {0x8029BFB4u, 0x8029BFBCu, 0x8029BFC4u, 0x8029C4ACu})
      b.check("an answering callback", trivial, {kGObj});
  });
}

}  // namespace
}  // namespace item_puvel_cutter_beam_lockstep_test
}  // namespace korv::game::item_puvel_cutter_beam_lockstep_test
