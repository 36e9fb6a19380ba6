// The bouncing fireball in lockstep against guest code written from its
// steps, in both floating-point modes: the spawn and launch, the lifetime
// around zero, the fall and spin, and the collision's bounce for speeds
// whose square root comes from the processor's estimate (zero, exact,
// tiny, huge, infinite and not-a-number speeds) against least speeds at
// and around them, with the sound and effect of each kind.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_bellun_fireball();

namespace korv::game::item_bellun_fireball_lockstep_test {
namespace item_bellun_fireball_lockstep_test {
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
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x8029B6F8, kLaunch = 0x8029B7C0, kAnim = 0x8029B868, kPhys = 0x8029B8A0;
constexpr u32 kColl = 0x8029B8EC, kReflected = 0x8029BA40, kShieldBounced = 0x8029BA78, kEvtUnk = 0x8029BA98;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

enum Slot : u32 {
  kEffectSlot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kSoundSlot,
  kForgetSlot,
  kStageSlot,
  kFallSlot,
  kReflectSlot,
  kBounceSlot,
  kSpinSlot,
  kStepSlot,
  kLifeSlot,
  kWallSlot,
  kCosSlot,
  kSinSlot
};

// Gives each callee an address, a slot and the register its result comes back in. The numbers
// after the slot count integer and then float arguments: the cosine has 0 and 1 and answers in f1.
// The box centre has no slot, as no test scripts it.
struct Fireball : Bench {
  Fireball() : Bench(guest_code_item_bellun_fireball(), {"vantor/it/kinds/itbellunfireball"}) {
    port(0x800676F0, stand_in<0x800676F0, kEffectSlot, 5>, none);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kSoundSlot, 4>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x8026D9A0, stand_in<0x8026D9A0, kStageSlot, 1>, r3);
    port(0x80272860, stand_in<0x80272860, kFallSlot, 1, 2>, none);
    port(0x80273030, stand_in<0x80273030, kReflectSlot, 1>, r3);
    port(0x80273078, stand_in<0x80273078, kBounceSlot, 1>, r3);
    port(0x80274658, stand_in<0x80274658, kSpinSlot, 1, 1>, r3);
    port(0x802750F8, stand_in<0x802750F8, kStepSlot, 1>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x8027781C, stand_in<0x8027781C, kWallSlot, 1>, r3);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
  }
};

TEST(BellunFireballLockstep, SpawnLaunchLifetimeAndFall) {
  Fireball b;
  struct Case {
    const char* what;
    u32 made, kind;
    f32 facing, cosine, sine, life;
  };
  // The last row is built to catch shortcuts. 0x80000030 is kind 48 with the top bit set, so
  // comparing only the low bits would mistake it for 48; 1e-40 is a subnormal single; and a NaN
  // fails every ordered comparison, which exposes a test written the wrong way round.
  const Case cases[] = {
      {"no fireball", 0, 48, 1.0f, 0.5f, 0.5f, 3.0f},
      {"the fighter's fireball", kMade, 48, 1.0f, 0.8660254f, -0.5f, 1.0f},
      {"the copied fireball, left", kMade, 130, -1.0f, 0.25f, 0.75f, 0.5f},
      {"odd values", kMade, 0x80000030, kNaN, -0.0f, 1e-40f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 2.0f, 3.0f, 4.0f);
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 0x0, 2.75f);
    b.put(kAttrs + 0x4, 0.5f);
    b.put(kAttrs + 0x8, 120.0f);
    b.answers(kCreateSlot, {k.made});
    // The cosine and sine are scripted separately and need not belong to one angle: 0.25 and 0.75
    // do not. Swapping the two in the launch would therefore show.
    b.float_answers(kCosSlot, {k.cosine});
    b.float_answers(kSinSlot, {k.sine});
    // Both halves of the paired register get the facing, as the spawn takes it as a float argument
    // and not from the item.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.kind});
    // The launch is checked by itself from a fresh state, so the trigonometric answers have to be
    // scripted again.
    b.reset();
    b.float_answers(kCosSlot, {k.cosine});
    b.float_answers(kSinSlot, {k.sine});
    b.check("launch", kLaunch, {kGObj});
    b.put(kItem + 0xD44, k.life);
    b.check("lifetime", kAnim, {kGObj});
    // The case's sine and cosine serve again as plain attribute values, which brings the negative,
    // subnormal and negative-zero numbers into the physics step too.
    b.put(kCommonAttrs + 0x10, k.sine);
    b.put(kCommonAttrs + 0x14, k.cosine);
    b.put(kCommonData + 0x68, 17.5f);
    b.check("fall and spin", kPhys, {kGObj});
  });
}

TEST(BellunFireballLockstep, BounceSpeedAgainstTheLeastSpeed) {
  Fireball b;
  struct Case {
    const char* what;
    u32 bounced, kind;
    f32 vx, vy, least;
  };
  // Velocity (3, 4) has speed exactly 5, so the least speeds 2, 6 and 5 fall below, above and on
  // it, and 5.0000005 is the very next single. Squaring 1e-20 gives a subnormal in single
  // precision, and squaring 3e38 overflows to infinity. The zero speeds matter because a
  // reciprocal square root of zero is infinite.
  const Case cases[] = {
      {"no bounce", 0, 48, 3.0f, 4.0f, 100.0f},
      {"fast enough", 1, 48, 3.0f, 4.0f, 2.0f},
      {"too slow", 1, 48, 3.0f, 4.0f, 6.0f},
      {"at exactly the least speed", 1, 48, 3.0f, 4.0f, 5.0f},
      {"just above it", 1, 130, 3.0f, 4.0f, 5.0000005f},
      {"standing still, positive least", 1, 48, 0.0f, 0.0f, 0.5f},
      {"standing still, zero least", 1, 130, -0.0f, 0.0f, 0.0f},
      {"a slant", 1, 130, -1.3f, 0.7f, 0.25f},
      {"tiny", 1, 48, 1e-20f, -3e-21f, 0.0f},
      {"huge", 1, 48, 3e38f, 3e38f, 1e38f},
      {"infinite", 1, 48, kInf, 1.0f, 1.0f},
      {"not a number", 0x80000000, 48, kNaN, 1.0f, 1.0f},
      {"least not a number", 1, 0x30, 3.0f, 4.0f, kNaN},
      {"another kind", 1, 0x80000030, 3.0f, 4.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // 0x80000000 in the table is nonzero only in its top bit, so the bounce must be decided on the
    // whole word.
    b.answers(kWallSlot, {k.bounced});
    b.word(kItem + 0x10, k.kind);
    b.put(kItem + 0x40, k.vx);
    b.put(kItem + 0x44, k.vy);
    b.put(kAttrs + 0x10, k.least);
    b.check("collision", kColl, {kGObj});
  });
}

TEST(BellunFireballLockstep, ForwardingAndAnsweringCallbacks) {
  Fireball b;
  struct Case {
    const char* what;
    u32 answer;
  };
  // 0x80000003 shows whether the callee's word is treated exactly as the guest code treats it;
  // reducing it to 0 or 1 would be noticed if the guest passes it on.
  const Case cases[] = {{"answers 0", 0}, {"answers something else", 0x80000003}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kReflectSlot, {k.answer});
    b.answers(kBounceSlot, {k.answer});
    b.check("reflected", kReflected, {kGObj});
    b.check("shield bounce", kShieldBounced, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    for (const u32 one : {0x8029BA38u, 0x8029BA60u, 0x8029BA68u, 0x8029BA70u})
      b.check("an answering callback", one, {kGObj});
  });
}

}  // namespace
}  // namespace item_bellun_fireball_lockstep_test
}  // namespace korv::game::item_bellun_fireball_lockstep_test
