// The fire spell and its explosion in lockstep against guest code written
// from their steps, in both floating-point modes: the travel state's growth
// and its release by the owner and by the countdown (each from its own
// sites), the steering by the stick against the dead zone, the angle
// limit and the top speed, the turn on a reflection, and the explosion's
// entry with the rumble and quake of each charge band and its animation's
// scale, damage and hitbox size.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared at global scope because that is where the constructor below looks the function up;
// inside the namespaces it would name a different function.
const korv::testing::GuestCode& guest_code_item_quiralle_pyrewisp();

namespace korv::game::item_quiralle_pyrewisp_lockstep_test {
namespace item_quiralle_pyrewisp_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kOwner;
using projectile_lockstep::kRoot;
using projectile_lockstep::next_answer;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kTravelEntry = 0x802C3D74, kTravelAnim = 0x802C3E94, kTravelPhys = 0x802C4208, kReflected = 0x802C443C;
constexpr u32 kExplosionEntry = 0x802C46C4, kExplosionAnim = 0x802C4820;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

enum Slot : u32 {
  kAssertSlot,
  kDirtySlot,
  kDestroyAllSlot,
  kStateSlot,
  kEffectSlot,
  kReleasesSlot,
  kHoldsSlot,
  kCountDownSlot,
  kStickSlot,
  kCosSlot,
  kSinSlot,
  kUngrabbableSlot,
  kHitResetSlot,
  kLifeSlot,
  kModelSlot,
  kRumbleSlot,
  kQuakeSlot,
  kDbSlot,
  kToUnsignedSlot,
  kDamageSlot
};

// ftLib_GetLStick: x 0.5 at r4, y from its queue at r5.
void stick(rt::Cpu& c) {
  // The call is logged before the writes, under the address the port is registered for, with its
  // three integer arguments and no float ones.
  testing::log_guest_registers(c, kLog, 0x800865D8, 3, 0);
  rt::write32(c, c.regs.gpr[4], 0x3F000000);
  rt::write32(c, c.regs.gpr[5], next_answer(c, kStickSlot));
}

struct Spell : Bench {
  Spell()
      : Bench(guest_code_item_quiralle_pyrewisp(),
              {"vantor/it/kinds/itquirallepyrewisp", "vantor/it/kinds/itquirallepyrewispexplode"}) {
    // The template arguments are the callee's address, its slot, and how many integer and float
    // arguments are logged; the last argument of port says which register, if any, carries the
    // answer.
    port(0x80388220, stand_in<0x80388220, kAssertSlot, 3>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x8005B880, stand_in<0x8005B880, kDestroyAllSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 3>, r3);
    port(0x8013B574, stand_in<0x8013B574, kReleasesSlot, 1>, r3);
    port(0x8013B540, stand_in<0x8013B540, kHoldsSlot, 1>, r3);
    port(0x80273130, stand_in<0x80273130, kCountDownSlot, 1>, r3);
    port(0x800865D8, stick, none);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabbableSlot, 1>, none);
    port(0x80272940, stand_in<0x80272940, kHitResetSlot, 1>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x802694CC, stand_in<0x802694CC, kModelSlot, 1>, none);
    port(0x80273598, stand_in<0x80273598, kRumbleSlot, 3>, none);
    port(0x80030E44, stand_in<0x80030E44, kQuakeSlot, 2>, none);
    port(0x80225DD8, stand_in<0x80225DD8, kDbSlot, 2>, none);
    port(0x803228C0, stand_in<0x803228C0, kToUnsignedSlot, 0, 1>, r3);
    port(0x80272460, stand_in<0x80272460, kDamageSlot, 3>, none);
    // The explosion's constants, reached through r2: the life of 60 and the three charge bands.
    // The bands are 7/16, 10/16 and 13/16, exact in binary, so a span of 16 lets a case land right
    // on each of them.
    const u32 k = cpu().regs.gpr[2] + 0x7100;
    put(k, 60.0f);
    put(k + 4, 0.4375f);
    put(k + 8, 0.625f);
    put(k + 12, 0.8125f);
    word(kItem + 0x518, kOwner);
  }
};

TEST(QuirallePyrewispLockstep, TravelGrowthAndRelease) {
  Spell b;
  struct Case {
    const char* what;
    u32 reflected, caster, releases, ended, effect, flags;
    f32 growth, frames, detonation;
  };
  // A growth of 9.5 steps past the limit of 10 and is held there. The answers of 2 tell a compare
  // with 1 from a test for nonzero. The caster at kOwner + 4 fails the match with the item's
  // owner. NaN fails the compare behind the clamp, and growth frames of zero make the divisor
  // zero.
  const Case cases[] = {
      {"growing", 0, kOwner, 0, 0, 1, 0, 3.0f, 10.0f, 20.0f},
      {"reaching the growth frames", 0, kOwner, 0, 0, 1, 0x40, 9.5f, 10.0f, 20.0f},
      {"held at the growth frames", 0, kOwner, 0, 0, 0, 0x00800040, 10.0f, 10.0f, 20.0f},
      {"released by the owner", 0, kOwner, 1, 0, 1, 0, 4.0f, 10.0f, 20.0f},
      {"released twice in one frame", 0, kOwner, 1, 1, 1, 0, 4.0f, 10.0f, 1.0f},
      {"an answer of 2 is no release", 0, kOwner, 2, 0, 1, 0, 4.0f, 10.0f, 20.0f},
      {"released by the countdown", 0, kOwner, 0, 1, 0, 0x02000000, 4.0f, 10.0f, 20.0f},
      {"a countdown answer of 2 is no release", 0, kOwner, 0, 2, 1, 0, 4.0f, 10.0f, 20.0f},
      {"a caster no longer the owner", 0, kOwner + 4, 1, 0, 1, 0, 4.0f, 10.0f, 20.0f},
      {"no caster", 0, 0, 1, 0, 1, 0, 4.0f, 10.0f, 20.0f},
      {"reflected: no growth, no release by the owner", 1, kOwner, 1, 1, 1, 0, 4.0f, 10.0f, 20.0f},
      {"a growth of NaN is never clamped", 0, kOwner, 0, 0, 1, 0, kNaN, 10.0f, 20.0f},
      {"growth frames of zero", 0, kOwner, 0, 0, 1, 0, 0.0f, 0.0f, 20.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDDC, k.reflected);
    b.word(kItem + 0xDE0, k.caster);
    b.word(kItem + 0xDF4, k.effect);
    // The joint's flags vary along with the cases because changing the scale may mark the joint
    // dirty, depending on this word.
    b.word(kRoot + 0x14, k.flags);
    b.put(kItem + 0xDD8, k.growth);
    b.put(kAttrs + 0x04, k.frames);
    // Neither 0.35 nor 1.9 is exact in binary, so the rounding of the scale is part of the
    // comparison. The first case grows from 3 to 4 of 10 frames, which gives about 0.35 + 1.55 *
    // 0.4 = 0.97.
    b.put(kAttrs + 0x08, 0.35f);
    b.put(kAttrs + 0x0C, 1.9f);
    b.put(kAttrs + 0x2C, k.detonation);
    // Both slots are filled in every case, though a case may not reach the call; which calls are
    // made is part of what is compared.
    b.answers(kReleasesSlot, {k.releases});
    b.answers(kCountDownSlot, {k.ended});
    b.check("travel animation", kTravelAnim, {kGObj});
  });
}

TEST(QuirallePyrewispLockstep, TravelEntryLaunchesByTheFacing) {
  Spell b;
  struct Case {
    const char* what;
    f32 facing, angle, speed;
  };
  // The base angle depends on the facing being exactly 1.0, so zero, NaN and the next float above
  // 1.0 all belong on the other side. The last case sends an infinite speed through the products.
  const Case cases[] = {
      {"right", 1.0f, 0.25f, 1.5f},        {"left", -1.0f, 0.25f, 1.5f},
      {"zero", 0.0f, 0.25f, 1.5f},         {"minus zero", -0.0f, -0.5f, 2.0f},
      {"not a number", kNaN, 0.25f, 1.5f}, {"just above one", 1.0000001f, 3.0f, 1e30f},
      {"huge angle", 1.0f, 3e38f, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 0x00, 80.0f);
    b.put(kAttrs + 0x10, k.angle);
    b.put(kAttrs + 0x14, k.speed);
    // Starts the flag word with all bits set, so that a bit cleared by the entry, and one wrongly
    // cleared beside it, would both show.
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.float_answers(kCosSlot, {0.5f});
    b.float_answers(kSinSlot, {-0.5f});
    b.check("travel entry", kTravelEntry, {kGObj});
  });
}

TEST(QuirallePyrewispLockstep, SteeringByTheStick) {
  Spell b;
  struct Case {
    const char* what;
    u32 reflected, holds;
    f32 facing, y, steer, speed;
  };
  // The limits are hit exactly where the arithmetic allows it: 5.5 + 0.25 is just the top speed of
  // 5.75, while 5.75 + 0.25 = 6.0 is past it. The first case steers 0.1 + 0.8 * 0.3 = 0.34, within
  // the limit of 0.5; the one beyond the limit would reach 0.6 + 0.3 = 0.9.
  const Case cases[] = {
      {"a turn up", 0, 1, 1.0f, 0.8f, 0.1f, 2.0f},
      {"a turn down, facing left", 0, 1, -1.0f, -0.6f, 0.1f, 2.0f},
      {"at the dead zone", 0, 1, 1.0f, 0.25f, 0.1f, 2.0f},
      {"at minus the dead zone", 0, 1, 1.0f, -0.25f, 0.1f, 2.0f},
      {"at the angle limit", 0, 1, 1.0f, 0.5f, 0.5f, 2.0f},
      {"beyond the limit", 0, 1, 1.0f, 1.0f, 0.6f, 2.0f},
      {"beyond minus the limit", 0, 1, 1.0f, -1.0f, -0.6f, 2.0f},
      {"at the top speed", 0, 1, 1.0f, 0.0f, 0.0f, 5.5f},
      {"beyond the top speed", 0, 1, 1.0f, 0.0f, 0.0f, 5.75f},
      {"not held", 0, 0, 1.0f, 1.0f, 0.2f, 2.0f},
      {"a hook answer of 2", 0, 2, 1.0f, 1.0f, 0.2f, 2.0f},
      {"reflected", 1, 1, 1.0f, 1.0f, 0.2f, 2.0f},
      {"a stick of NaN", 0, 1, 1.0f, kNaN, 0.2f, 2.0f},
      {"a steer of NaN", 0, 1, 1.0f, 1.0f, kNaN, 2.0f},
      {"a facing of zero", 0, 1, 0.0f, 1.0f, -0.0f, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDDC, k.reflected);
    // The caster matches the owner in every case, so where steering is refused it is the
    // reflection or the hold answer that refuses it.
    b.word(kItem + 0xDE0, kOwner);
    b.put(kItem + 0x2C, k.facing);
    b.put(kItem + 0xDE8, k.steer);
    b.put(kItem + 0xDEC, 3.1415927f);
    b.put(kItem + 0xDF0, k.speed);
    // Three different old velocities make it visible which components a case rewrites and which it
    // leaves, for instance when the spell is not held.
    b.put_vec(kItem + 0x40, 7.0f, 8.0f, 9.0f);
    b.put(kAttrs + 0x18, 0.25f);
    b.put(kAttrs + 0x1C, 5.75f);
    b.put(kAttrs + 0x20, 0.25f);
    b.put(kAttrs + 0x24, 0.3f);
    b.put(kAttrs + 0x28, 0.5f);
    b.answers(kHoldsSlot, {k.holds});
    b.float_answers(kStickSlot, {k.y});
    b.float_answers(kCosSlot, {-0.75f});
    b.float_answers(kSinSlot, {0.375f});
    b.check("travel physics", kTravelPhys, {kGObj});
  });
}

TEST(QuirallePyrewispLockstep, TurnOnAReflection) {
  Spell b;
  struct Case {
    const char* what;
    u32 flags;
    f32 facing;
  };
  // A facing of 0.5 or NaN separates arithmetic on the facing from a choice between two fixed
  // values. The flags cover joints that get marked dirty and one that does not.
  const Case cases[] = {
      {"facing right", 0, 1.0f},        {"facing left", 0x40, -1.0f},     {"a quaternion joint", 0x00020000, 1.0f},
      {"not marked", 0x02000000, 0.5f}, {"facing NaN", 0x00800000, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kRoot + 0x14, k.flags);
    b.put(kItem + 0x2C, k.facing);
    b.put_vec(kItem + 0x40, 1.5f, -2.5f, 3.0f);
    b.check("reflected", kReflected, {kGObj});
  });
}

TEST(QuirallePyrewispLockstep, ExplosionByTheChargeBand) {
  Spell b;
  struct Case {
    const char* what;
    f32 charge, span;
    u32 hitbox;
    f32 base_size, size;
  };
  // The band is chosen by charge over span: 7 / 16 = 0.4375 and 10 / 16 = 0.625 sit on the edges,
  // and 9.999999 / 16 stays just under the second. A span of zero with no charge divides zero by
  // zero. A hitbox word of 0x80000000 is active like 1, since it is not zero.
  const Case cases[] = {
      {"small", 1.0f, 16.0f, 0, 0.0f, 2.0f},
      {"at the first band", 7.0f, 16.0f, 1, 0.0f, 2.0f},
      {"just below the second", 9.9999990f, 16.0f, 1, 0.0f, 2.0f},
      {"at the second band", 10.0f, 16.0f, 1, 0.0f, 3.0f},
      {"at the third band", 13.0f, 16.0f, 1, 1.5f, 3.0f},
      {"full", 16.0f, 16.0f, 0x80000000, -0.0f, 3.0f},
      {"beyond", 40.0f, 16.0f, 1, 0.0f, 0.0f},
      {"a span of zero", 0.0f, 0.0f, 1, 0.0f, 1.0f},
      {"a charge of NaN", kNaN, 16.0f, 1, 0.0f, 1.0f},
      {"a negative charge", -5.0f, 16.0f, 1, 0.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0xDD4, k.charge);
    b.put(kItem + 0xDD8, 4.0f);
    b.put(kItem + 0xD44, 60.0f);
    b.word(kItem + 0x5D4, k.hitbox);
    b.put(kItem + 0x5F0, k.size);
    // Written at an address that is not word-aligned on purpose of coverage: the first byte of the
    // word is the flag byte at 0xDCA, and all its bits start set.
    b.word(kItem + 0xDCA, 0xFFFFFFFF);
    b.word(kRoot + 0x14, 0);
    b.put(kAttrs + 0x00, k.span);
    b.put(kAttrs + 0x04, 0.5f);
    b.put(kAttrs + 0x08, 1.75f);
    b.put(kAttrs + 0x0C, 4.0f);
    b.put(kAttrs + 0x10, 0.625f);
    b.answers(kToUnsignedSlot, {9, 9});
    b.check("explosion entry", kExplosionEntry, {kGObj, kItem});
    b.reset();
    // The second half runs the animation alone with its own kept size: 1.5 is used as it stands,
    // while 0.0 and -0.0 both compare equal to zero and make the size be taken again.
    b.put(kItem + 0xDD8, k.base_size);
    // An answer with the top bit set shows whether the damage is passed on as a full 32-bit value.
    b.answers(kToUnsignedSlot, {0x80000001});
    b.answers(kCountDownSlot, {1});
    b.check("explosion animation", kExplosionAnim, {kGObj});
  });
}

}  // namespace
}  // namespace item_quiralle_pyrewisp_lockstep_test
}  // namespace korv::game::item_quiralle_pyrewisp_lockstep_test
