// The fired missile's flight in lockstep against guest code written from its
// steps, in both floating-point modes: the lifetime tick at and around its
// bounds, the homing steer's target search, its test of the single 0.001
// and its bound, the start of the homing variant with its one conversion,
// the two-missile limit across the counter's wrap, the homing physics
// steering and coasting at the squared minimum, and the straight speed-up
// with its clamp.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_kerrath_missile_flight();

namespace korv::game::item_kerrath_missile_flight_lockstep_test {
namespace item_kerrath_missile_flight_lockstep_test {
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

constexpr u32 kTick = 0x802B63F8, kSteer = 0x802B64FC, kHoming = 0x802B66A8, kAnim0 = 0x802B6774;
constexpr u32 kPhys0 = 0x802B67E4, kPhys1 = 0x802B6B8C;
// Zero in kVariant means homing. The straight cases use 1, 2, 7 and 0x80000000, so the choice is
// between zero and non-zero, not between 0 and 1.
constexpr u32 kVariant = kItem + 0xDD4, kSerial = kItem + 0xDD8, kAngle = kItem + 0xDDC;
constexpr u32 kMissileOwner = kItem + 0xDE0, kLife = kItem + 0xD44;
constexpr u32 kChild = 0x80A58000, kGrandchild = 0x80A5C000;
// The point the target searches write: two words a case sets.
constexpr u32 kPoint = 0x80AB0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kDestroySlot = 1,
  kTargetSlot,
  kTargetItemSlot,
  kCentreSlot,
  kNormalizeSlot,
  kAngleSlot,
  kSubSlot,
  kRotateSlot,
  kConvertSlot,
  kLifeSlot,
  kUngrabSlot,
  kStateSlot,
  kEffectSlot,
  kFiredSlot,
  kHideSlot,
  kNoHitsSlot,
  kBlastLifeSlot,
  kStopSlot,
  kBlastSlot,
  kBlast2Slot,
  kDirtySlot,
  kBounceSlot,
  kAtan2Slot,
  kReflectSlot,
};

// The velocity the case leaves for a shield bounce or a reflection, and the
// facing a reflection turns.
constexpr u32 kTurned = 0x80AB1000;
// Logs the call, then replaces the x and y velocity, so the code that follows works with the
// turned one. The z part at +0x48 is left alone.
void bounce(rt::Cpu& c) {
  stand_in<0x80273078, kBounceSlot, 1>(c);
  rt::write32(c, kItem + 0x40, rt::read32(c, kTurned));
  rt::write32(c, kItem + 0x44, rt::read32(c, kTurned + 4));
}
void reflect(rt::Cpu& c) {
  bounce(c);
  // Flipping the sign bit turns 1.0 into -1.0, 0x3F800000 into 0xBF800000, and works just as well
  // for 0.7, with no rounding.
  rt::write32(c, kItem + 0x2C, rt::read32(c, kItem + 0x2C) ^ 0x80000000);
}

// A target search: logged, the case's point written at r4, r3 from its queue.
template <u32 Target, u32 Slot, u32 Ints, u32 Floats>
void search(rt::Cpu& c) {
  // The point is written whatever the queue answers, even when an answer of 0 says no target was
  // found, and before stand_in can touch r4. The third word at +8 is left alone.
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kPoint));
  rt::write32(c, c.regs.gpr[4] + 4, rt::read32(c, kPoint + 4));
  stand_in<Target, Slot, Ints, Floats>(c);
}
// it_8026C258 leaves r4 alone: only the item's centre is written.
void item_search(rt::Cpu& c) { stand_in<0x8026C258, kTargetItemSlot, 1, 1>(c); }

struct Missile : Bench {
  Missile() : Bench(guest_code_item_kerrath_missile_flight(), {"vantor/it/kinds/itkerrathmissile"}) {
    port(0x8005B880, stand_in<0x8005B880, kDestroySlot, 1>, none);
    port(0x8026B634, search<0x8026B634, kTargetSlot, 3, 1>, r3);
    port(0x8026C258, item_search, r3);
    port(0x8026BB88, search<0x8026BB88, kCentreSlot, 2, 0>, none);
    port(0x8000D3B0, stand_in<0x8000D3B0, kNormalizeSlot, 1, 0, 3>, f1);
    port(0x8000D790, stand_in<0x8000D790, kAngleSlot, 2, 0>, f1);
    port(0x8000D4C4, stand_in<0x8000D4C4, kSubSlot, 2, 0, 4>, r3);
    port(0x8000DB00, stand_in<0x8000DB00, kRotateSlot, 2, 1, 3>, none);
    port(0x803228C0, stand_in<0x803228C0, kConvertSlot, 0, 1>, r3);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 5>, r3);
    port(0x8012A068, stand_in<0x8012A068, kFiredSlot, 1>, r3);
    port(0x8026BB44, stand_in<0x8026BB44, kHideSlot, 1>, none);
    port(0x8026BD24, stand_in<0x8026BD24, kNoHitsSlot, 1>, none);
    port(0x8027518C, stand_in<0x8027518C, kBlastLifeSlot, 1>, none);
    port(0x80273454, stand_in<0x80273454, kStopSlot, 1>, none);
    port(0x80272B40, stand_in<0x80272B40, kBlastSlot, 1>, none);
    port(0x80272A60, stand_in<0x80272A60, kBlast2Slot, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x80273078, bounce, r3);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x80273030, reflect, r3);
    const u32 k = cpu().regs.gpr[2] + 0x7100;
    word(k, 0x40490FDB);
    put(k + 4, 2.0f);
    put(k + 8, 270.0f);
    word(k + 12, 0x3C8EFA35);
    word(kRoot + 0x10, kChild);
    word(kChild + 0x10, kGrandchild);
    word(kItem + 0x518, kOwner);
    // homing: life 120, steer 30, speed 2.5, drag 0.9375, min 1.25,
    // step 0.0625, bound 0.75, tolerance 0.125; straight: life 200, delay
    // 20, speed 3.5, accel 0.375, top 9.
    const f32 attrs[] = {99.0f, 120.0f, 30.0f,  2.5f,  0.9375f, 1.25f,  0.0625f,
                         0.75f, 0.125f, 200.0f, 20.0f, 3.5f,    0.375f, 9.0f};
    // Entry i lands at kAttrs + 4 * i: the steer time, entry 2, at +0x08 and the acceleration,
    // entry 12, at +0x30. Two tests below overwrite those offsets, so the order of the list
    // matters.
    for (u32 i = 0; i < std::size(attrs); ++i) put(kAttrs + 4 * i, attrs[i]);
    put(0x804DD068, 0.4375f);
  }
};

TEST(KerrathMissileLockstep, TickAtAndAroundItsBounds) {
  Missile b;
  struct Case {
    const char* what;
    u32 variant;
    // The boundaries follow from the attributes: 120 - 30 = 90 for homing and 200 - 20 = 180 for
    // straight. A steer of 120 moves the homing boundary to 0, with a life of 1e-7 just above it.
    f32 life, steer;
  };
  const Case cases[] = {
      {"steering", 0, 91.0f, 30.0f},
      {"the steering boundary", 0, 90.0f, 30.0f},
      {"the boundary, straight", 1, 90.0f, 30.0f},
      {"the straight bound", 1, 180.0f, 30.0f},
      {"above it", 2, 180.5f, 30.0f},
      {"one frame left", 0, 1.0f, 30.0f},
      {"zero, homing", 0, 0.0f, 30.0f},
      {"below zero, straight", 0x80000000, -0.0f, 30.0f},
      {"a boundary of a tiny step", 0, 1e-7f, 120.0f},
      {"an inexact decrement", 1, 16777217.0f, 30.0f},
      {"a subnormal life", 0, 1e-40f, 30.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kVariant, k.variant);
    b.put(kLife, k.life);
    b.put(kAttrs + 0x08, k.steer);
    // 0x77 is neither 0 nor 1 and the next word starts at 0, so clearing the first or raising the
    // second shows, as does leaving them alone.
    b.word(kItem + 0xDAC, 0x77);
    b.word(kItem + 0xDB0, 0);
    b.check("tick", kTick, {kGObj});
  });
}

TEST(KerrathMissileLockstep, SteerTowardTheTarget) {
  Missile b;
  struct Case {
    const char* what;
    u32 fighter, item;
    // dx and dy are the target point as the searches write it, not an offset from the item at (10,
    // 0, 5). between is the angle helper's answer, set against the tolerance of 0.125. angle is
    // the stored turn: with the step of 0.0625, 0.7 would reach 0.7625 and is cut to the bound of
    // 0.75.
    f32 dx, dy, between, angle;
  };
  const Case cases[] = {
      {"A.y exactly 0.001", 1, 0, 3.0f, 0.001f, 1.0f, 0.25f},
      {"above", 1, 0, 3.0f, 10.0f, 1.0f, 0.25f},
      {"below", 1, 0, 3.0f, -18.0f, 1.0f, -0.25f},
      {"within the tolerance", 1, 0, 3.0f, -18.0f, 0.0625f, 5.0f},
      {"at the tolerance", 1, 0, 3.0f, -18.0f, 0.125f, 5.0f},
      {"cut to the bound", 1, 0, 3.0f, -18.0f, 1.0f, 0.7f},
      {"cut to the negative bound", 1, 0, 3.0f, 10.0f, 1.0f, -0.7f},
      {"at the bound", 1, 0, 3.0f, 0.001f, 1.0f, -0.75f},
      {"an item", 0, 0x80A78000, -4.0f, 1.0f, 2.0f, 0.0f},
      {"nothing to aim at", 0, 0, 3.0f, -18.0f, 1.0f, 0.25f},
      {"a target at the origin", 1, 0, 0.0f, -0.0f, 1.0f, 0.25f},
      {"a target on the y axis", 1, 0, 0.0f, 5.0f, 1.0f, 0.25f},
      {"a tiny step", 1, 0, 3.0f, 10.0f, 1.0f, 1e-9f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kItem + 0x4C, 10.0f, 0.0f, 5.0f);
    b.put_vec(kItem + 0x40, 4.0f, -1.0f, 9.0f);
    b.put(kItem + 0x2C, -1.0f);
    b.put(kAngle, k.angle);
    b.put(kPoint, k.dx);
    b.put(kPoint + 4, k.dy);
    b.answers(kTargetSlot, {k.fighter});
    // The item search writes no point, so in the item case (-4, 1) arrives through the centre
    // search, which shares kPoint.
    b.answers(kTargetItemSlot, {k.item});
    b.float_answers(kAngleSlot, {k.between});
    b.check("steer", kSteer, {kGObj});
  });
}

TEST(KerrathMissileLockstep, HomingStartAndTheLimit) {
  Missile b;
  struct Case {
    const char* what;
    // The limit cases differ in count less serial: 6 - 4 is two more, 5 - 4 one more. From
    // 0xFFFFFFFF to 1 is also 2 in 32-bit arithmetic, while 3 - 5 gives 0xFFFFFFFE, huge if
    // unsigned and -2 if signed.
    u32 converted, var3, owner, serial, count;
    f32 facing;
  };
  const Case cases[] = {
      {"two more", 0, 0, 0x80A60000, 4, 6, 1.0f},
      {"one more", 0xFFFFFFFF, 0, 0x80A60000, 4, 5, -1.0f},
      {"across the wrap", 0, 0, 0x80A60000, 0xFFFFFFFF, 1, 1.0f},
      {"below the serial", 0, 0, 0x80A60000, 5, 3, 1.0f},
      {"reflected", 0, 1, 0x80A60000, 4, 9, 1.0f},
      {"no owner", 0, 0, 0, 4, 9, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x2C, k.facing);
    b.answers(kConvertSlot, {k.converted});
    b.answers(kEffectSlot, {0x1234});
    b.check("homing start", kHoming, {kGObj});
    // There is no reset after the homing start, so the life, variant and owner words are set here;
    // otherwise the limit could depend on what the start stored.
    b.put(kLife, 50.0f);
    b.word(kVariant, 0);
    b.word(kItem + 0x24, 0);
    b.word(kItem + 0xDB8, k.var3);
    b.word(kMissileOwner, k.owner);
    b.word(kSerial, k.serial);
    b.answers(kFiredSlot, {k.count});
    b.check("limit", kAnim0, {kGObj});
  });
}

TEST(KerrathMissileLockstep, HomingPhysicsSteersOrCoasts) {
  Missile b;
  struct Case {
    const char* what;
    u32 steering, flags;
    // The minimum of 1.25 is compared as a square, 1.5625. The speed (1.25, 0) meets it exactly
    // and (3, -4) gives 25. For 1e-20 the square is about 1e-40, below the smallest normal single.
    f32 facing, angle, vx, vy;
  };
  const Case cases[] = {
      {"steering right", 1, 0, 1.0f, 0.3f, 4.0f, 1.0f},
      {"steering left", 1, 0x800040, -1.0f, -0.7f, 4.0f, 1.0f},
      {"any word steers", 0x80000000, 0x40, -1.0f, 1e-30f, 4.0f, 1.0f},
      {"coasting fast", 0, 0, 1.0f, 0.5f, 3.0f, -4.0f},
      {"at the squared minimum", 0, 0, 1.0f, 0.5f, 1.25f, 0.0f},
      {"just above it", 0, 0x2000000, 1.0f, 0.5f, 1.2500001f, 0.0f},
      {"an inexact square", 0, 0, -1.0f, -0.1f, 1.1f, 0.7f},
      {"a speed not a number", 0, 0, 1.0f, 0.5f, kNaN, 1.0f},
      {"subnormal speeds", 0, 0, 1.0f, 0.5f, 1e-20f, 3e-39f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDAC, k.steering);
    b.word(kChild + 0x14, k.flags);
    b.put(kItem + 0x2C, k.facing);
    b.put(kAngle, k.angle);
    b.put_vec(kItem + 0x40, k.vx, k.vy, 6.0f);
    b.answers(kTargetSlot, {0});
    b.answers(kTargetItemSlot, {0});
    // r30, r31 and f31 must survive a call under the PowerPC calling convention. Recognisable
    // values, with unlike halves in f31, make a lost save or restore visible.
    b.cpu().regs.gpr[30] = 0x13572468;
    b.cpu().regs.gpr[31] = 0x24681357;
    b.cpu().regs.fpr[31] = {-123.375, 77.0};
    b.check("homing physics", kPhys0, {kGObj});
  });
}

TEST(KerrathMissileLockstep, StraightSpeedUpAndClamp) {
  Missile b;
  struct Case {
    const char* what;
    u32 var1;
    // 8.625 + 0.375 lands exactly on the top speed of 9. A speed of -12 with a facing of 1.0 is
    // beyond the top in magnitude but points against the facing, so the case shows which of the
    // two gives the clamped speed its sign.
    f32 facing, vx, accel;
  };
  const Case cases[] = {
      {"not yet", 0, 1.0f, 3.0f, 0.375f},       {"speeding up", 1, 1.0f, 3.0f, 0.375f},
      {"a fused step", 1, 1.0f, 0.2f, 0.1f},    {"left", 1, -1.0f, -3.0f, 0.375f},
      {"at the top", 1, 1.0f, 8.625f, 0.375f},  {"above, the facing picks the sign", 1, 1.0f, -12.0f, 0.375f},
      {"above, left", 1, -1.0f, 12.0f, 0.375f}, {"a facing other than 1.0", 0x80000000, 0.5f, 20.0f, 0.375f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDB0, k.var1);
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 0x30, k.accel);
    b.put_vec(kItem + 0x40, k.vx, 0.25f, 0.5f);
    b.check("straight physics", kPhys1, {kGObj});
  });
}

TEST(KerrathMissileLockstep, ShieldBounceAndReflection) {
  Missile b;
  struct Case {
    const char* what;
    u32 variant, flags;
    f32 facing, vx, vy, a, scale;
  };
  const Case cases[] = {
      {"homing", 0, 0, 1.0f, 2.0f, -3.0f, 0.5f, 1.5f},
      {"straight, right", 1, 0, 1.0f, 2.0f, -3.0f, 0.5f, 1.5f},
      {"straight, left", 7, 0x40, -1.0f, -2.0f, 3.0f, 2.5f, 0.3f},
      {"a facing not a unit", 1, 0x800040, 0.7f, 0.1f, -0.1f, -1.0f, 1.1f},
      {"an inexact angle", 1, 0x2000000, 1.0f, 1.0f, 1e-30f, 0.1f, 3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kVariant, k.variant);
    b.word(kChild + 0x14, k.flags);
    b.word(kRoot + 0x14, k.flags);
    b.put(kItem + 0x2C, k.facing);
    b.put(kItem + 0xC70, k.scale);
    b.put(kTurned, k.vx);
    b.put(kTurned + 4, k.vy);
    b.float_answers(kAtan2Slot, {k.a});
    b.check("shield bounce", 0x802B6D24, {kGObj});
    b.check("reflection", 0x802B6E4C, {kGObj});
  });
}

}  // namespace
}  // namespace item_kerrath_missile_flight_lockstep_test
}  // namespace korv::game::item_kerrath_missile_flight_lockstep_test
