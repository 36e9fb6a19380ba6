// The thunder jolt's corner piece in lockstep against guest code written
// from its steps, in both floating-point modes: the partner word and the
// follow point with and without a partner; the seeding for each sounding
// kind and another, facings of 1.0, -1.0 and others, with each kind of
// joint flags; the spawn; the release and the set-up; the animation's count
// at 24 and 25 steps and its partner test; the five hit events; and the
// reflection's angle brought into range from below zero, above 2pi and at
// both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_thunder_jolt_air();

namespace korv::game::item_thunder_jolt_air_lockstep_test {
namespace item_thunder_jolt_air_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kPartner = 0x802B3EFC, kFollow = 0x802B3F20, kSeed = 0x802B3F88, kSpawn = 0x802B4224;
constexpr u32 kRelease = 0x802B43B0, kSetUp = 0x802B43D0, kAnim = 0x802B4450, kReflected = 0x802B46C8;
constexpr u32 kHitEvents[] = {0x802B45F0, 0x802B4638, 0x802B4680, 0x802B4A18, 0x802B4A60};
constexpr u32 kGround = 0x80A7E000, kJoints = 0x80A7F000, kJoint4 = 0x80A7F100, kJoint6 = 0x80A7F200;
constexpr u32 kColl = 0x80A7F400, kDir = 0x80A7F800, kOut = 0x80A70200;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kWorldSlot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kAnimateSlot,
  kSoundSlot,
  kUngrabSlot,
  kCapsulesSlot,
  kShowSlot,
  kGroundPartnerSlot,
  kUnpairSlot,
  kDirtySlot
};

// lb_8000B1CC: joint 6's world position, written at r5.
void world_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  const u32 out = c.regs.gpr[5];
  // The three coordinates differ in size and sign and are exact in single precision, so a swapped,
  // dropped or rounded one shows.
  rt::write32(c, out, std::bit_cast<u32>(1.5f));
  rt::write32(c, out + 4, std::bit_cast<u32>(-2.5f));
  rt::write32(c, out + 8, std::bit_cast<u32>(3.25f));
}

// Stands in for the arctangent, cosine and sine with the host's own functions, chosen by Target at
// compile time. Floats is the number of float arguments to log, two for the arctangent and one for
// the others.
template <u32 Target, u32 Floats>
void maths(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 0, Floats);
  const f64 x = c.regs.fpr[1].ps0;
  // The arctangent narrows both arguments to single before the call, while cosine and sine work on
  // the double and round only the result.
  const f32 y = Target == 0x80022C30   ? std::atan2(f32(x), f32(c.regs.fpr[2].ps0))
                : Target == 0x80326240 ? f32(std::cos(x))
                                       : f32(std::sin(x));
  // A single-precision result fills both halves of f1. Setting ps0 alone would leave part of the
  // argument in ps1.
  c.regs.fpr[1] = {f64(y), f64(y)};
}

struct JoltAir : Bench {
  JoltAir() : Bench(guest_code_item_thunder_jolt_air(), {"vantor/it/kinds/itzorviktjoltair"}) {
    // The last argument of each port call names the register that carries the callee's result: r3,
    // f1 or none.
    port(0x8000B1CC, world_position, none);
    port(0x80022C30, maths<0x80022C30, 2>, f1);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x802694CC, stand_in<0x802694CC, kAnimateSlot, 1>, none);
    port(0x8026AF0C, stand_in<0x8026AF0C, kSoundSlot, 4>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x802725D4, stand_in<0x802725D4, kCapsulesSlot, 1>, none);
    port(0x80272940, stand_in<0x80272940, kShowSlot, 1>, none);
    port(0x802B3368, stand_in<0x802B3368, kGroundPartnerSlot, 1>, r3);
    port(0x802B3544, stand_in<0x802B3544, kUnpairSlot, 1>, none);
    port(0x80326240, maths<0x80326240, 1>, f1);
    port(0x803263D4, maths<0x803263D4, 1>, f1);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    // The joint table holds four-byte pointers, so joint 4 is at 4 * 4 = 0x10 and joint 6 at 6 * 4
    // = 0x18.
    word(kItem + 0xBBC, kJoints);
    word(kJoints + 0x10, kJoint4);
    word(kJoints + 0x18, kJoint6);
    // Gives the 103 words of the block different values, 0x01020304 then 0x050A0F14 and so on, so
    // a word copied to the wrong place or skipped cannot match by chance.
    for (u32 k = 0; k < 0x19C; k += 4) word(kColl + k, 0x01020304u * (k + 1));
  }
};

TEST(JoltAirLockstep, PartnerAndFollowPoint) {
  JoltAir b;
  struct Case {
    const char* what;
    u32 partner;
  };
  const Case cases[] = {{"paired", kGround}, {"broken", 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDD8, k.partner);
    // The output starts nonzero because the unpaired piece writes zeros there, which would not
    // show over memory that was already clear.
    b.put_vec(kOut, 9.0f, 8.0f, 7.0f);
    b.check("partner", kPartner, {kGObj});
    b.check("no object", kPartner, {0});
    // An object with a null record is a different path from a null object. The pointer is put back
    // below, before the checks that use the real item.
    b.word(kMade + 0x2C, 0);
    b.check("no record", kPartner, {kMade});
    b.check("release of no record", kRelease, {kMade});
    b.word(kMade + 0x2C, kItem);
    b.check("release of nothing", kRelease, {0});
    b.check("follow point", kFollow, {kGObj, kOut});
    // The release comes last because it clears the partner word that the follow point branches on.
    b.check("release", kRelease, {kGObj});
  });
}

TEST(JoltAirLockstep, SeedingForEachKindAndFacing) {
  JoltAir b;
  struct Case {
    const char* what;
    u32 kind;
    f32 facing, dx, dy;
    u32 flags;
  };
  // The facings include 0.5, minus zero and a NaN, which equal neither 1.0 nor -1.0. The first
  // five directions have length one; the last, 0.3 and 0.4, has length 0.5.
  const Case cases[] = {
      {"kind 90 facing right", 90, 1.0f, 0.6f, -0.8f, 0},
      {"kind 148 facing left", 148, -1.0f, -0.28f, 0.96f, 0x40},
      {"kind 92", 92, 1.0f, 0.0f, 1.0f, 0x00800040},
      {"kind 150, another facing", 150, 0.5f, 1.0f, 0.0f, 0x02000000},
      {"another kind", 91, -0.0f, -1.0f, -0.0f, 0},
      {"facing not a number", 93, kNaN, 0.3f, 0.4f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.put(kItem + 0x2C, k.facing);
    // A nonzero step count makes the seeding's reset to zero visible.
    b.word(kItem + 0xDF4, 17);
    b.word(kRoot + 0x14, k.flags);
    b.put_vec(kPos, -31.5f, 4.75f, 0.5f);
    b.put_vec(kDir, k.dx, k.dy, 0.125f);
    b.check("seeding", kSeed, {kGObj, kPos, kColl, kDir});
    b.word(kMade + 0x2C, 0);
    b.check("a seeding without a record", kSeed, {kMade, kPos, kColl, kDir});
    b.word(kMade + 0x2C, kItem);
  });
}

TEST(JoltAirLockstep, SpawnAndSetUp) {
  JoltAir b;
  struct Case {
    const char* what;
    u32 made;
    f32 facing, item_facing;
    u32 flags;
  };
  const Case cases[] = {{"to the right", kMade, 1.0f, 1.0f, 0},
                        {"to the left", kMade, -1.0f, -1.0f, 0x40},
                        {"a double facing", kMade, 0.1f, -1.0f, 0x02000000},
                        {"none made", 0, 1.0f, 1.0f, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // An answer of 0 is a creation that failed, and the spawn has to cope with it.
    b.answers(kCreateSlot, {k.made});
    b.put_vec(kPos, 7.5f, -1.25f, 9.0f);
    b.put(kItem + 0x2C, k.item_facing);
    // With all bits set beforehand, a bit that gets cleared shows up; over zeros it would go
    // unseen.
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kRoot + 0x14, k.flags);
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    // The last argument is the kind, 0x94 or 148, with the top bit also set, so a kind narrowed on
    // its way to the descriptor would differ.
    b.check("spawn", kSpawn, {kOwner, kGround, kPos, 0x80000094});
    b.check("set-up", kSetUp, {kGObj, kOwner});
  });
}

TEST(JoltAirLockstep, AnimationCountsAndTestsThePair) {
  JoltAir b;
  struct Case {
    const char* what;
    u32 count, partner, partners_partner;
    f32 facing;
  };
  const Case cases[] = {
      {"step 1", 0, kGround, kGObj, 1.0f},
      {"step 24", 23, kGround, kGObj, -1.0f},
      {"step 25", 24, kGround, kGObj, 1.0f},
      {"a negative count", 0xFFFFFFF0, kGround, kGObj, 1.0f},
      {"the count wraps", 0x7FFFFFFF, kGround, kGObj, 1.0f},
      {"no partner", 3, 0, kGObj, 1.0f},
      {"the partner names another", 3, kGround, kMade, 2.0f},
  };
  // The count rises by one before it is compared with 25. 0xFFFFFFF0 is -16 when signed, and
  // 0x7FFFFFFF plus one wraps to the lowest signed value; in both cases a signed and an unsigned
  // comparison disagree.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDF4, k.count);
    b.word(kItem + 0xDD8, k.partner);
    b.put(kItem + 0x2C, k.facing);
    b.put_vec(kItem + 0xDE8, 0.6f, 0.8f, 0.0f);
    // The pair holds only if the ground piece names this object in return, so answering kMade
    // breaks it although the partner word is set.
    b.answers(kGroundPartnerSlot, {k.partners_partner});
    b.check("animation", kAnim, {kGObj});
    for (const u32 event : kHitEvents) {
      // A hit event clears the partner word. Without planting it again, the events after the first
      // would run unpaired.
      b.word(kItem + 0xDD8, k.partner);
      b.check("hit event", event, {kGObj});
    }
  });
}

TEST(JoltAirLockstep, ReflectionBringsTheAngleIntoRange) {
  JoltAir b;
  struct Case {
    const char* what;
    f32 facing, root_x, joint4_x;
    u32 flags;
  };
  // The nearest single is about 3.14159274, slightly above pi, which matters in the rows that aim
  // at the ends of the range.
  const f32 pi = 3.14159265f;
  // For a piece facing right the angle is pi minus joint 4's angle minus the root's. The row with
  // 30.0 gives about -26.858, and five turns of 2pi bring it to about 4.557, so the correction has
  // to repeat and not run once.
  const Case cases[] = {
      {"facing left turns right", -1.0f, 0.5f, 0.25f, 0},
      {"facing right turns left", 1.0f, 0.5f, 0.25f, 0x40},
      {"below zero", -1.0f, -4.0f, 0.5f, 0},
      {"far below zero", 1.0f, 30.0f, 0.0f, 0x00800040},
      {"above 2pi", -1.0f, 5.0f, -3.0f, 0},
      {"far above 2pi", -1.0f, 50.0f, -20.0f, 0x02000000},
      {"exactly zero", -1.0f, -pi, 0.0f, 0},
      {"just below zero", -1.0f, -pi, 1e-7f, 0},
      {"the single of 2pi", -1.0f, pi, 0.0f, 0},
      {"another facing", 0.5f, 1.0f, 2.0f, 0},
      {"not a number", -1.0f, kNaN, 0.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x2C, k.facing);
    b.put(kRoot + 0x1C, k.root_x);
    b.put(kJoint4 + 0x1C, k.joint4_x);
    b.word(kRoot + 0x14, k.flags);
    b.word(kItem + 0xDF4, 9);
    b.check("reflection", kReflected, {kGObj});
  });
}

}  // namespace
}  // namespace item_thunder_jolt_air_lockstep_test
}  // namespace korv::game::item_thunder_jolt_air_lockstep_test
