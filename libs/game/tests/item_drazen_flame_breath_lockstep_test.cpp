// The breathed flame in lockstep against guest code written from its steps,
// in both floating-point modes: the sum of the touched normals for mixes of
// contacts, the spawn's ratios (signed integers), draws and mirrored angle
// for each breathing kind, the animation's size capture, hitbox count and
// effect, and the collision's contact mask with the steering it runs.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_drazen_flame_breath();

namespace korv::game::item_drazen_flame_breath_lockstep_test {
namespace item_drazen_flame_breath_lockstep_test {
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

constexpr u32 kDirection = 0x802AC8A8, kSpawn = 0x802ACBA0, kAnim = 0x802ACF9C, kColl = 0x802AD1E4;
constexpr u32 kSteerDir = kItem + 0xDE0, kMotionDir = kItem + 0xDEC, kAngle = kItem + 0xDF8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 {
  kNormalizeSlot = 1,
  kCreateSlot,
  kLifeSlot,
  kRatioSlot,
  kRandfSlot,
  kUngrabSlot,
  kShowSlot,
  kStateSlot,
  kAnimateSlot,
  kSinSlot,
  kCosSlot,
  kStageSlot,
  kDebugSlot,
  kDirtySlot,
  kNoHitsSlot,
  kEffectSlot,
  kCountSlot,
  kAtan2Slot,
  kAngleSlot,
};

struct Flame : Bench {
  Flame() : Bench(guest_code_item_drazen_flame_breath(), {"vantor/it/kinds/itdrazenflame"}) {
    port(0x8000D2EC, stand_in<0x8000D2EC, kNormalizeSlot, 1, 0, 3>, f1);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    // All four ratio getters share one slot. A test can then queue the speed divisor and the size
    // divisor once, in call order, whichever pair the kind selects.
    port(0x80134DE0, stand_in<0x80134DE0, kRatioSlot, 1>, r3);
    port(0x80134E1C, stand_in<0x80134E1C, kRatioSlot, 1>, r3);
    port(0x800FA83C, stand_in<0x800FA83C, kRatioSlot, 1>, r3);
    port(0x800FA878, stand_in<0x800FA878, kRatioSlot, 1>, r3);
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, f1);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x80272940, stand_in<0x80272940, kShowSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x802694CC, stand_in<0x802694CC, kAnimateSlot, 1>, none);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x8026D9A0, stand_in<0x8026D9A0, kStageSlot, 1>, r3);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x802725D4, stand_in<0x802725D4, kNoHitsSlot, 1>, none);
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 5>, r3);
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x8000D620, stand_in<0x8000D620, kAngleSlot, 2>, f1);
    word(kItem + 0x518, kOwner);
    // The start life, the last frame with hitboxes, and the low and high ends of the random speed.
    // The angle's range follows at 0x10 and 0x14 and is set by each spawn case.
    put(kAttrs + 0x00, 45.0f);
    put(kAttrs + 0x04, 6.0f);
    put(kAttrs + 0x08, 1.5f);
    put(kAttrs + 0x0C, 3.7f);
  }
};

TEST(DrazenFlameLockstep, DirectionSumsTheTouchedNormals) {
  Flame b;
  struct Case {
    const char* what;
    u32 mask;
    f32 angle, floor_x, ceiling_x, wall_y;
  };
  // The mask's bits are floor 1, ceiling 2, left wall 4 and right wall 8, so 10 is ceiling with
  // right wall. Near 1e8 a single steps by 8: summed in order, 1.0, 3.5, 1.0 and 0.25 each round
  // away and x stays 1e8, while adding the small ones first gives 5.75 and rounds up to 1e8 + 8.
  // The angle 10.0 is still above pi after one turn is taken off, which tells a single wrap from a
  // loop.
  const Case cases[] = {
      {"floor", 1, 0.5f, 0.1f, -0.3f, 0.7f},
      {"every contact, the order of the sums", 15, 4.0f, 1e8f, 3.5f, 0.7f},
      {"ceiling and right wall", 10, -4.0f, 0.1f, -0.3f, 1e-30f},
      {"left wall", 4, 10.0f, 0.1f, -0.3f, -0.7f},
      {"none", 0, 1.0f, 0.1f, -0.3f, 0.7f},
      {"not a number", 3, 0.0f, kNaN, 1.0f, 0.7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kAngle, k.angle);
    // The z of 66.0, like the 9.0 in each normal, is there to show up if a sum ever reached the
    // third component.
    b.put_vec(kSteerDir, 1.0f, 0.5f, 66.0f);
    b.put_vec(kItem + 0x4CC, k.floor_x, 2.0f, 9.0f);
    b.put_vec(kItem + 0x508, k.ceiling_x, 0.5f, 9.0f);
    b.put_vec(kItem + 0x4E0, 1.0f, k.wall_y, 9.0f);
    b.put_vec(kItem + 0x4F4, 0.25f, 8.0f, 9.0f);
    b.check("direction", kDirection, {kGObj, k.mask});
  });
}

TEST(DrazenFlameLockstep, SpawnRatiosDrawsAndAngle) {
  Flame b;
  struct Case {
    const char* what;
    u32 made, kind, speed_n, size_n, speed_d, size_d;
    f32 facing, draw1, draw2, amin, amax;
  };
  // Divisors and numerators are signed words: 0xFFFFFFFD over 4 is -3 / 4 = -0.75, where an
  // unsigned reading would give about 1.07e9. The numerators 0x7FFFFFFF and 0x80000000 sit at the
  // two ends of the signed range, and the first has no exact single. Kind 101 asks for no ratio,
  // so its divisors go unread.
  const Case cases[] = {
      {"no item", 0, 100, 3, 5, 7, 9, 1.0f, 0.5f, 0.5f, 0.25f, 1.25f},
      {"the fighter's breath", kMade, 100, 3, 5, 7, 9, 1.0f, 0.3f, 0.6f, 0.25f, 1.25f},
      {"the copy, facing left", kMade, 154, 0xFFFFFFFD, 7, 4, 0xFFFFFFFE, -1.0f, 0.9f, 0.1f, 0.25f, 1.25f},
      {"another kind", kMade, 101, 3, 5, 7, 9, 1.0f, 0.3f, 0.6f, 0.25f, 1.25f},
      {"a large numerator", kMade, 100, 0x7FFFFFFF, 0x80000000, 3, 1, 1.0f, 0.3f, 0.6f, 0.25f, 1.25f},
      {"an angle past pi mirrored", kMade, 154, 1, 1, 1, 1, 0.5f, 0.0f, 0.99f, 1.0f, 10.0f},
      {"facing not a number", kMade, 100, 1, 1, 1, 1, kNaN, 0.0f, 0.99f, 1.0f, 10.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 10.5f, -20.25f, 30.0f);
    b.put(kAttrs + 0x10, k.amin);
    b.put(kAttrs + 0x14, k.amax);
    b.word(kItem + 0x10, k.kind);
    b.put(kItem + 0x2C, k.facing);
    b.put_vec(kItem + 0x4C, 5.0f, 6.0f, 7.0f);
    // All bits start set so that the flags the spawn clears differ from the ones it leaves alone.
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kItem + 0xDCC, 0xFFFFFFFF);
    // Both ratios start at 1.0 because a kind that takes none still has its speed scaled by
    // whatever the field holds.
    b.word(kItem + 0xE0C, 0x3F800000);
    b.word(kItem + 0xE10, 0x3F800000);
    b.answers(kCreateSlot, {k.made});
    // The speed getter is called before the size getter, so this order matters.
    b.answers(kRatioSlot, {k.speed_d, k.size_d});
    b.float_answers(kRandfSlot, {k.draw1, k.draw2});
    b.float_answers(kSinSlot, {0.5f});
    b.float_answers(kCosSlot, {-0.25f});
    // The facing travels in the first floating-point argument register, and both halves of the
    // pair are filled.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, 0x80000009, 3, k.speed_n, k.size_n, k.kind});
  });
}

TEST(DrazenFlameLockstep, AnimationSizeCountAndEffect) {
  Flame b;
  struct Case {
    const char* what;
    u32 capsule, base, frames, kind, done, flags;
    f32 ratio;
  };
  // A base size of 0x80000000 is -0.0, which equals zero and so counts as not yet captured. The
  // frame count is raised before it is compared with the limit of 6.0: 5 becomes 6 and is not past
  // it, 6 becomes 7 and is, and 0x7FFFFFFF becomes a negative count.
  const Case cases[] = {
      {"captures", 1, 0, 0, 100, 0, 0, 1.5f},
      {"captures again after -0.0", 1, 0x80000000, 5, 154, 0, 0x40, 0.3f},
      {"keeps", 1, 0x40800000, 5, 154, 1, 0x800040, 0.3f},
      {"inactive", 0, 0, 6, 101, 0, 0x2000000, 1e-30f},
      {"a count past the sign bit", 1, 0x40800000, 0x7FFFFFFF, 100, 1, 0, 1.5f},
      {"a count at the hit frames", 1, 0x40800000, 5, 100, 1, 0, 1.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x5D4, k.capsule);
    b.put(kItem + 0x5F0, 2.3f);
    b.word(kItem + 0xE08, k.base);
    b.put(kItem + 0xE10, k.ratio);
    b.word(kItem + 0xE14, k.frames);
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xE18, k.done);
    // An offset of -1 steps the effect's number down, so the addition is tried with a negative
    // word.
    b.word(kItem + 0xE1C, 0xFFFFFFFF);
    b.word(kRoot + 0x14, k.flags);
    // The life countdown answers 0 or 1 by the parity of the frame count, so both results pass
    // through the routine's own return.
    b.answers(kCountSlot, {k.frames & 1});
    b.check("animation", kAnim, {kGObj});
  });
}

TEST(DrazenFlameLockstep, CollisionSteersOnContact) {
  Flame b;
  struct Case {
    const char* what;
    u32 flags;
    f32 angle, a1, a2, between;
  };
  // The mask 0x1EFFF holds the bits of the four contact groups and 0xFFFE1000 is its exact
  // complement, which must lead to no steering. In 0x6020 both ceiling bits and one left-wall bit
  // are set, giving contact mask 6.
  const Case cases[] = {
      {"no contact", 0, 4.0f, 0.0f, 0.0f, 0.0f},
      {"floor", 0x8000, 0.5f, 0.0f, 1.5707964f, 1.5707964f},
      {"ceiling and a wall", 0x6020, -4.0f, 1.0f, 0.25f, 0.75f},
      {"every group", 0x1EFFF, 2.0f, -3.0f, 3.0f, 0.5f},
      {"other bits only", 0xFFFE1000, 1.0f, 0.0f, 0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kAngle, k.angle);
    b.word(kItem + 0x4AC, k.flags);
    b.put_vec(kSteerDir, 0.0f, 1.0f, 0.0f);
    b.put_vec(kMotionDir, 1.0f, 0.0f, 0.0f);
    b.put_vec(kItem + 0x4CC, 0.0f, 1.0f, 0.0f);
    b.put_vec(kItem + 0x508, 0.0f, -1.0f, 0.0f);
    b.put_vec(kItem + 0x4E0, -1.0f, 0.0f, 0.0f);
    b.put_vec(kItem + 0x4F4, 1.0f, 0.0f, 0.0f);
    b.float_answers(kNormalizeSlot, {1.0f});
    // The two arctangents are answered in call order, so swapping the calls would change the
    // steering's inputs.
    b.float_answers(kAtan2Slot, {k.a1, k.a2});
    b.float_answers(kAngleSlot, {k.between});
    b.check("collision", kColl, {kGObj});
  });
}

}  // namespace
}  // namespace item_drazen_flame_breath_lockstep_test
}  // namespace korv::game::item_drazen_flame_breath_lockstep_test
