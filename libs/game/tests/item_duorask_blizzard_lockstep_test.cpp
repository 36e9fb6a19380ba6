// The blizzard's flake in lockstep against guest code written from its
// steps, in both floating-point modes: the launch angle from the random
// draw across the fan, mirrored unless the facing is exactly 1.0, turned
// by a quarter in double precision and brought into [0, 2 pi] by the two
// loops, the count-down and the vertical drift.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_duorask_blizzard();

namespace korv::game::item_duorask_blizzard_lockstep_test {
namespace item_duorask_blizzard_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;

constexpr u32 kLaunch = 0x802C2248, kAnim = 0x802C2380, kPhys = 0x802C23B4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kRandfSlot, kCosSlot, kSinSlot, kLifeSlot, kStateSlot };

struct Flake : Bench {
  Flake() : Bench(guest_code_item_duorask_blizzard(), {"vantor/it/kinds/itduorasksblizzard"}) {
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, f1);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
  }
};

TEST(DuoraskBlizzardLockstep, LaunchAngleSpeedAndDrift) {
  Flake b;
  struct Case {
    const char* what;
    f32 draw, low, high, facing, life;
  };
  const Case cases[] = {
      {"the middle of the fan", 0.5f, 1.2f, 1.9f, 1.0f, 2.0f},
      {"mirrored", 0.5f, 1.2f, 1.9f, -1.0f, 1.0f},
      {"a facing of zero mirrors", 0.25f, 1.2f, 1.9f, 0.0f, 0.0f},
      {"a facing near one mirrors", 0.25f, 1.2f, 1.9f, 0.99999994f, -1.0f},
      {"a closed fan", 0.9f, 1.5707964f, 1.5707964f, 1.0f, 0.5f},
      {"exactly a quarter: zero", 0.0f, 1.5707963267948966f, 2.0f, 1.0f, 3.0f},
      {"far below zero", 0.0f, -20.0f, -19.0f, 1.0f, 3.0f},
      {"far above two pi", 1.0f, 30.0f, 40.0f, 1.0f, 3.0f},
      {"just above two pi", 0.0f, 7.8539820f, 8.0f, 1.0f, 3.0f},
      {"a draw of NaN", kNaN, 1.0f, 2.0f, 1.0f, kNaN},
      {"a facing of NaN", 0.5f, 1.0f, 2.0f, kNaN, 1e-30f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kAttrs + 0x00, 240.0f);
    b.put(kAttrs + 0x04, 1.75f);
    b.put(kAttrs + 0x08, -0.0625f);
    b.put(kAttrs + 0x0C, k.low);
    b.put(kAttrs + 0x10, k.high);
    b.put(kItem + 0x2C, k.facing);
    b.word(kItem + 0xDD8, 0x3C000000);
    b.float_answers(kRandfSlot, {k.draw});
    b.float_answers(kCosSlot, {0.6f});
    b.float_answers(kSinSlot, {-0.8f});
    b.check("launch", kLaunch, {kGObj});
    b.check("drift", kPhys, {kGObj});
    b.put(kItem + 0xD44, k.life);
    b.check("count-down", kAnim, {kGObj});
  });
}

}  // namespace
}  // namespace item_duorask_blizzard_lockstep_test
}  // namespace korv::game::item_duorask_blizzard_lockstep_test
