// The fireball in lockstep against guest code written from its steps, in
// both floating-point modes: the launch along the facing, the lifetime
// around zero, and the bounce for speeds whose square root comes from the
// processor's estimate against least speeds at and around them, with the
// effect of each kind.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_jaskel_fireball();

namespace korv::game::item_jaskel_fireball_lockstep_test {
namespace item_jaskel_fireball_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kLaunch = 0x802C027C, kAnim = 0x802C02E4, kColl = 0x802C0368;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

enum Slot : u32 { kLifeSlot, kStateSlot, kStageSlot, kBounceSlot, kEffectSlot };

struct Fireball : Bench {
  Fireball() : Bench(guest_code_item_jaskel_fireball(), {"vantor/it/kinds/itjaskelfireball"}) {
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026D9A0, stand_in<0x8026D9A0, kStageSlot, 1>, r3);
    port(0x8027781C, stand_in<0x8027781C, kBounceSlot, 1>, r3);
    port(0x800676F0, stand_in<0x800676F0, kEffectSlot, 5>, none);
  }
};

TEST(JaskelFireballLockstep, LaunchAndLifetime) {
  Fireball b;
  struct Case {
    const char* what;
    f32 facing, speed, life;
  };
  // The odd pairs probe float behaviour: 1e-30 * 1e-20 is too small for a single and vanishes,
  // -1.0 times infinity stays infinite, and a NaN facing must give the same bits on both sides.
  const Case cases[] = {
      {"right", 1.0f, 2.5f, 1.0f}, {"left", -1.0f, 2.5f, 0.5f},      {"odd facing", 0.3f, 1.1f, 1.5f},
      {"NaN", kNaN, 3e38f, kNaN},  {"infinite", -1.0f, kInf, -1.0f}, {"tiny", 1e-30f, 1e-20f, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 0x0, k.speed);
    b.put(kAttrs + 0x4, 75.0f);
    b.put_vec(kItem + 0x40, 9.0f, 9.0f, 9.0f);
    b.check("launch", kLaunch, {kGObj});
    // Written after the launch check so that the lifetime step starts from the case's value,
    // whatever the launch left there.
    b.put(kItem + 0xD44, k.life);
    b.check("lifetime", kAnim, {kGObj});
  });
}

TEST(JaskelFireballLockstep, BounceSpeedAndEffectByKind) {
  Fireball b;
  struct Case {
    const char* what;
    u32 bounced, kind;
    f32 vx, vy, least;
  };
  // Speeds 3 and 4 give a length of 5, so the least speeds 2, 6, 5 and the next single above 5
  // cover both sides of the comparison. Kind 0x80000069 shares its low byte with 105 and shows
  // that the whole word is compared. Squaring 3e38 overflows a single, while 1e-20 squared is a
  // denormal. The NaN case also answers 7, a nonzero bounce result other than 1.
  const Case cases[] = {
      {"no bounce", 0, 105, 3.0f, 4.0f, 100.0f},
      {"the fighter's fireball", 1, 105, 3.0f, 4.0f, 2.0f},
      {"the copy's fireball", 1, 132, 3.0f, 4.0f, 2.0f},
      {"another kind", 1, 0x80000069, 3.0f, 4.0f, 2.0f},
      {"too slow", 1, 105, 3.0f, 4.0f, 6.0f},
      {"at exactly the least speed", 1, 105, 3.0f, 4.0f, 5.0f},
      {"just above it", 1, 132, 3.0f, 4.0f, 5.0000005f},
      {"standing still", 1, 105, 0.0f, -0.0f, 0.0f},
      {"a slant", 1, 105, -1.3f, 0.7f, 1.4764823f},
      {"tiny", 1, 105, 1e-20f, -3e-21f, 0.0f},
      {"huge", 1, 105, 3e38f, 3e38f, 1e38f},
      {"infinite", 1, 105, kInf, 1.0f, 1.0f},
      {"not a number", 7, 105, kNaN, 1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kBounceSlot, {k.bounced});
    b.word(kItem + 0x10, k.kind);
    b.put(kItem + 0x40, k.vx);
    b.put(kItem + 0x44, k.vy);
    b.put(kAttrs + 0xC, k.least);
    b.check("collision", kColl, {kGObj});
  });
}

}  // namespace
}  // namespace item_jaskel_fireball_lockstep_test
}  // namespace korv::game::item_jaskel_fireball_lockstep_test
