// The thrown pill in lockstep against guest code written from its steps, in
// both floating-point modes: the spawn with its variant frame, the launch at
// the kind's angle by the facing, the lifetime around zero, and the bounce
// for speeds whose square root comes from the processor's estimate (zero,
// exact, tiny, huge, infinite and not-a-number speeds) against least speeds
// at and around them.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Stays at global scope, before the namespaces open, and supplies the pill's guest code for the
// Bench constructor.
const korv::testing::GuestCode& guest_code_item_ferrund_pill();

namespace korv::game::item_ferrund_pill_lockstep_test {
namespace item_ferrund_pill_lockstep_test {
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

constexpr u32 kSpawn = 0x802C0510, kFollow = 0x802C061C, kLaunch = 0x802C0B5C, kAnim = 0x802C0C0C, kColl = 0x802C0CC4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// One index for each callee with a scripted answer. The position and box functions have none,
// since they write a result to memory instead of taking an answer from a slot.
enum Slot : u32 {
  kCreateSlot,
  kAnimSlot,
  kDbSlot,
  kStepSlot,
  kUngrabbableSlot,
  kCosSlot,
  kSinSlot,
  kLifeSlot,
  kStateSlot,
  kStageSlot,
  kBounceSlot,
  kSoundSlot,
  kAssertSlot,
  kDirtySlot
};

// ftLib_GetPos: a position at r4.
void owner_position(rt::Cpu& c) {
  // Logs the call before writing, then stores 2.0, -3.0 and 0.5. Three different values make a
  // swapped or dropped coordinate visible in whatever the pill does with the position.
  testing::log_guest_registers(c, projectile_lockstep::kLog, 0x80086644, 2, 0);
  rt::write32(c, c.regs.gpr[4], 0x40000000);
  rt::write32(c, c.regs.gpr[4] + 4, 0xC0400000);
  rt::write32(c, c.regs.gpr[4] + 8, 0x3F000000);
}

// Replaces the pill's callees, so the comparison covers only its own arithmetic and the arguments
// it hands on.
struct Pill : Bench {
  Pill() : Bench(guest_code_item_ferrund_pill(), {"vantor/it/kinds/itferrundpill"}) {
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x80273670, stand_in<0x80273670, kAnimSlot, 2, 1>, none);
    port(0x80225DD8, stand_in<0x80225DD8, kDbSlot, 2>, none);
    port(0x802750F8, stand_in<0x802750F8, kStepSlot, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabbableSlot, 1>, none);
    // Cosine and sine take no integer argument and one float, and answer in f1. Their results are
    // scripted, so a case may pair values that no real angle has.
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026D9A0, stand_in<0x8026D9A0, kStageSlot, 1>, r3);
    port(0x8027781C, stand_in<0x8027781C, kBounceSlot, 1>, r3);
    port(0x8026AE84, stand_in<0x8026AE84, kSoundSlot, 4>, none);
    port(0x80086644, owner_position, none);
    port(0x80388220, stand_in<0x80388220, kAssertSlot, 3>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
  }
};

TEST(FerrundPillLockstep, SpawnLaunchAndLifetime) {
  Pill b;
  struct Case {
    const char* what;
    u32 made, variant, kind;
    f32 facing, cosine, sine, speed, life;
  };
  // Variants and kinds reach the sign bit: 0x80000000 is the lowest signed variant, 0x7FFFFFFF the
  // highest, and 0x80000031 is kind 49 with the top bit set. A port that narrows either word or
  // treats it as unsigned would part from the guest there.
  const Case cases[] = {
      {"no pill", 0, 3, 49, 1.0f, 0.5f, 0.5f, 2.0f, 3.0f},
      {"the fighter's pill", kMade, 0, 49, 1.0f, 0.8660254f, 0.5f, 2.5f, 1.0f},
      {"the copy's pill, left", kMade, 8, 131, -1.0f, 0.8660254f, 0.5f, 2.5f, 0.5f},
      {"a variant below zero", kMade, 0x80000000, 0x80000031, 1.0f, -0.3f, 0.1f, 1.1f, 1.5f},
      {"the largest variant", kMade, 0x7FFFFFFF, 49, kNaN, 1e-40f, -0.0f, 3e38f, kNaN},
      {"infinite speed", kMade, 1, 49, -1.0f, 0.0f, 1.0f, kInf, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 2.0f, 3.0f, 4.0f);
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 0x0, k.speed);
    // The launch angle in radians, 30 degrees; the cosine 0.8660254 and sine 0.5 in two of the
    // cases belong to it.
    b.put(kAttrs + 0x4, 0.5235988f);
    b.put(kAttrs + 0x8, 120.0f);
    b.answers(kCreateSlot, {k.made});
    b.float_answers(kCosSlot, {k.cosine});
    b.float_answers(kSinSlot, {k.sine});
    // The facing is a float argument and travels in f1, apart from the integer arguments listed in
    // the check below.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.variant, k.kind});
    // Starts the launch from fresh memory, so nothing the spawn wrote can affect it. The reset is
    // followed by scripting the cosine and sine again for the launch.
    b.reset();
    b.float_answers(kCosSlot, {k.cosine});
    b.float_answers(kSinSlot, {k.sine});
    b.check("launch", kLaunch, {kGObj});
    // Written after the launch, so the lifetime step starts from the case's own value.
    b.put(kItem + 0xD44, k.life);
    b.check("lifetime", kAnim, {kGObj});
  });
}

TEST(FerrundPillLockstep, FollowTheOwner) {
  Pill b;
  struct Case {
    const char* what;
    u32 owner, flags;
    f32 facing;
  };
  // The facings go beyond 1 and -1: 0.3, minus zero and not-a-number tell apart a test for
  // equality, a test of the sign and an ordered comparison. The last case has no owner to follow.
  const Case cases[] = {
      {"facing right", kOwner, 0, 1.0f},
      {"facing left", kOwner, 0x40, -1.0f},
      {"an odd facing", kOwner, 0x00800040, 0.3f},
      {"minus zero", kOwner, 0x02000000, -0.0f},
      {"not a number", kOwner, 0, kNaN},
      {"a quaternion joint", kOwner, 0x00020000, 1.0f},
      {"no owner", 0, 0, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDD8, k.owner);
    b.put(kItem + 0xDD4, k.facing);
    b.word(kRoot + 0x14, k.flags);
    // A start value unlike any facing in the table, so a write to this word, or a missing one,
    // shows up.
    b.put(kRoot + 0x24, 9.0f);
    b.check("follow", kFollow, {kGObj});
  });
}

TEST(FerrundPillLockstep, BounceSpeedAgainstTheLeastSpeed) {
  Pill b;
  struct Case {
    const char* what;
    u32 bounced;
    f32 vx, vy, least;
  };
  // The velocity (3, 4) has speed 5, set against least speeds of 2, 6, exactly 5 and one float
  // step to either side, where an error in the last bit of the square root changes the result. In
  // single precision the square of 1e-20 is a denormal, that of 1e-30 vanishes and that of 3e38
  // overflows. In the first row, speed 5 is far below 100, so a port that ignored the missing
  // bounce would be caught.
  const Case cases[] = {
      {"no bounce", 0, 3.0f, 4.0f, 100.0f},
      {"fast enough", 1, 3.0f, 4.0f, 2.0f},
      {"too slow", 1, 3.0f, 4.0f, 6.0f},
      {"at exactly the least speed", 1, 3.0f, 4.0f, 5.0f},
      {"just above it", 1, -3.0f, -4.0f, 5.0000005f},
      {"just below it", 1, -3.0f, 4.0f, 4.9999995f},
      {"standing still, positive least", 1, 0.0f, 0.0f, 0.5f},
      {"standing still, zero least", 1, -0.0f, 0.0f, 0.0f},
      {"a slant", 1, -1.3f, 0.7f, 1.4764823f},
      {"tiny", 1, 1e-20f, -3e-21f, 0.0f},
      {"denormal squares", 1, 1e-30f, 1e-30f, 1e-31f},
      {"huge", 1, 3e38f, 3e38f, 1e38f},
      {"infinite", 1, kInf, 1.0f, 1.0f},
      {"not a number", 0x80000000, kNaN, 1.0f, 1.0f},
      {"least not a number", 1, 3.0f, 4.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // The bounce answer is a word too: the not-a-number case uses 0x80000000 to show that any
    // nonzero value counts.
    b.answers(kBounceSlot, {k.bounced});
    b.put(kItem + 0x40, k.vx);
    b.put(kItem + 0x44, k.vy);
    b.put(kAttrs + 0x10, k.least);
    b.check("collision", kColl, {kGObj});
  });
}

}  // namespace
}  // namespace item_ferrund_pill_lockstep_test
}  // namespace korv::game::item_ferrund_pill_lockstep_test
