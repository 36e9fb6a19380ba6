// The laid bomb in lockstep against guest code written from its steps, in
// both floating-point modes: the fuse at and around the fast time and zero
// with the turn of the model at the speed threshold, and the knocked speed
// limit through the inline square root at, below and above the limit.
#include <gtest/gtest.h>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_kerrath_bomb_fuse();

namespace korv::game::item_kerrath_bomb_fuse_lockstep_test {
namespace item_kerrath_bomb_fuse_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kAnim1 = 0x802B4D1C, kAnim2 = 0x802B4FA0, kPhys2 = 0x802B51A0;

enum Slot : u32 {
  kFastSlot = 1,
  kTurnSlot,
  kDirtySlot,
  kNormalizeSlot,
  kStateSlot,
  kStopSlot,
  kHideSlot,
  kBlastSlot,
  kUngrabSlot,
  kNoHitsSlot,
  kBlastLifeSlot,
};

struct Bomb : Bench {
  Bomb() : Bench(guest_code_item_kerrath_bomb_fuse(), {"vantor/it/kinds/itkerrathbomb"}) {
    port(0x8000BA0C, stand_in<0x8000BA0C, kFastSlot, 1, 1>, none);
    port(0x80272980, stand_in<0x80272980, kTurnSlot, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    // This is the one port here with an answer, given in f1; the others are registered as
    // answering nothing.
    port(0x8000D3B0, stand_in<0x8000D3B0, kNormalizeSlot, 1, 0, 3>, f1);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80273454, stand_in<0x80273454, kStopSlot, 1>, none);
    port(0x8026BB44, stand_in<0x8026BB44, kHideSlot, 1>, none);
    port(0x80272B40, stand_in<0x80272B40, kBlastSlot, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026BD24, stand_in<0x8026BD24, kNoHitsSlot, 1>, none);
    port(0x8027518C, stand_in<0x8027518C, kBlastLifeSlot, 1>, none);
    // The cases lean on these values: the fast time 40, the fast animation's rate 2.5 and the
    // speed limit 5, which the limit test overwrites for each case.
    put(kAttrs + 0x04, 40.0f);
    put(kAttrs + 0x08, 2.5f);
    put(kAttrs + 0x0C, 5.0f);
  }
};

TEST(KerrathBombLockstep, FuseAndTurn) {
  Bomb b;
  struct Case {
    const char* what;
    f32 life, vx, facing;
    u32 flags;
  };
  // The two constants are neighbouring single-precision values, so the cases pin the speed
  // comparison to its last bit: a speed of 0x38D1B717 turns the model and 0x38D1B716 does not.
  const f32 threshold = std::bit_cast<f32>(0x38D1B717u);
  const f32 under = std::bit_cast<f32>(0x38D1B716u);
  const Case cases[] = {
      {"early, still", 41.0f, 0.0f, 1.0f, 0},
      {"at the fast time", 40.0f, threshold, 1.0f, 0},
      {"just under the threshold", 12.0f, under, -1.0f, 0},
      {"at the threshold leftward", 12.0f, -threshold, -1.0f, 0x800040},
      {"a facing of 0.0", 12.0f, 3.0f, 0.0f, 0x40},
      {"the matrix kept", 12.0f, 3.0f, 1.0f, 0x2000000},
      {"one frame left", 1.0f, 3.0f, 1.0f, 0},
      {"zero explodes", 0.0f, 3.0f, 1.0f, 0},
      {"below zero", -5.0f, -3.0f, -1.0f, 0},
      {"an inexact count", 16777217.0f, 1.0f, 1.0f, 0},
      {"a subnormal life", 1e-40f, 1.0f, 1.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 anim : {kAnim1, kAnim2}) {
      b.reset();
      b.put(kItem + 0xD44, k.life);
      b.put(kItem + 0x40, k.vx);
      b.put(kItem + 0x2C, k.facing);
      b.word(kRoot + 0x14, k.flags);
      // Neither outcome of a turn gives this yaw, so a stray or missing write to the joint stands
      // out.
      b.word(kRoot + 0x20, 0x12345678);
      b.check("fuse and turn", anim, {kGObj});
    }
  });
}

TEST(KerrathBombLockstep, KnockedSpeedLimit) {
  Bomb b;
  struct Case {
    const char* what;
    f32 ix, iy, limit;
  };
  // A length equal to the limit is kept: 9 + 16 = 25 gives 5, which is not over 5. The tiny case
  // squares to a sum near 2.5e-39, below the normal single-precision range, and the negative limit
  // puts even a zero vector over it.
  const Case cases[] = {
      {"at the limit", 3.0f, 4.0f, 5.0f},
      {"the length rounds just above", 3.0f, 4.0000005f, 5.0f},
      {"faster", 6.0f, -8.0f, 5.0f},
      {"slower", 1.0f, -1.0f, 5.0f},
      {"zero", 0.0f, -0.0f, 5.0f},
      {"an inexact root", 1.0f, 1.0f, 1.4142135f},
      {"just over the inexact root", 1.0f, 1.0f, 1.4142134f},
      {"large", 3e18f, 4e18f, 1e18f},
      {"tiny", 3e-20f, 4e-20f, 1e-20f},
      {"a negative limit", 0.0f, 0.0f, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kItem + 0x7C, k.ix, k.iy, 77.0f);
    b.put(kAttrs + 0x0C, k.limit);
    b.check("speed limit", kPhys2, {kGObj});
  });
}

}  // namespace
}  // namespace item_kerrath_bomb_fuse_lockstep_test
}  // namespace korv::game::item_kerrath_bomb_fuse_lockstep_test
