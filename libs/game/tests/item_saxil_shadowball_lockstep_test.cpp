// The charged ball in lockstep against guest code written from its steps,
// in both floating-point modes: the inner joint's wobble block by block
// (first frame, counted frames, new directions with each sound, periods of
// zero and below, the joint's dirty flags), the charging state's owner
// checks by kind and its growth by the level, the launch step's clamp and
// launch factor, the per-frame counter's truncating remainder, the flight
// physics, and the angle's normalisation after a reflection or a bounce.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Declared at global scope, ahead of the korv namespaces, because a declaration inside one of them
// would name a different function. Ball passes the result to Bench as the guest side of the
// comparison.
const korv::testing::GuestCode& guest_code_item_saxil_shadowball();

namespace korv::game::item_saxil_shadowball_lockstep_test {
namespace item_saxil_shadowball_lockstep_test {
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

// Guest entry points for check, which takes the general arguments as a list from r3 upward. Float
// arguments are put into the registers by hand before the call.
constexpr u32 kHandSpawn = 0x802C5000, kThrownSpawn = 0x802C519C, kLaunch = 0x802C53F0, kWobble = 0x802C4D10,
              kAnim0 = 0x802C57C8, kLaunchStep = 0x802C5B18, kPhys8 = 0x802C5CF4;
constexpr u32 kCycle = 0x802C5E18, kReflected = 0x802C60CC, kShieldBounced = 0x802C6140;
// kChild and kInner are the two joints below kRoot: the wobble and the charging state write to
// kInner, while the launch marks kChild. kSounds is the wobble's table of three sound ids, filled
// by the constructor.
constexpr u32 kChild = 0x80AB0000, kInner = 0x80AC0000, kSounds = 0x803F7880;
// NaN fails every ordered comparison, so a clamp or branch with its test turned round takes
// another path; the cases use it to tell such forms apart.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// One index per replaced callee. The same index goes into stand_in and into answers or
// float_answers, which is how a case scripts one callee's replies without touching another's.
enum Slot : u32 {
  kRandfSlot,
  kRandiSlot,
  kTrackedSoundSlot,
  kSinSlot,
  kCosSlot,
  kDirtySlot,
  kAssertSlot,
  kLifeSlot,
  kDestroyAllSlot,
  kStateSlot,
  kRemoveSlot,
  kCancelSlot,
  kChargeSlot,
  kCopyRemoveSlot,
  kCopyCancelSlot,
  kCopyChargeSlot,
  kMirrorSlot,
  kAtan2Slot,
  kPartJointSlot,
  kRotationSlot,
  kLetGoSlot,
  kUngrabbableSlot,
  kToUnsignedSlot,
  kFacingDirSlot,
  kCreateSlot,
  kModelScaleSlot,
  kGiveSlot
};

struct Ball : Bench {
  Ball() : Bench(guest_code_item_saxil_shadowball(), {"vantor/it/kinds/itsaxilshadowball"}) {
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, f1);
    port(0x80380580, stand_in<0x80380580, kRandiSlot, 1>, r3);
    port(0x8026AF0C, stand_in<0x8026AF0C, kTrackedSoundSlot, 4>, none);
    port(0x803263D4, stand_in<0x803263D4, kSinSlot, 0, 1>, f1);
    port(0x80326240, stand_in<0x80326240, kCosSlot, 0, 1>, f1);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x80388220, stand_in<0x80388220, kAssertSlot, 3>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x8005B880, stand_in<0x8005B880, kDestroyAllSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80146D24, stand_in<0x80146D24, kRemoveSlot, 1>, r3);
    port(0x80146D74, stand_in<0x80146D74, kCancelSlot, 1>, r3);
    port(0x80146CCC, stand_in<0x80146CCC, kChargeSlot, 3>, r3);
    port(0x80106F9C, stand_in<0x80106F9C, kCopyRemoveSlot, 1>, r3);
    port(0x80106FEC, stand_in<0x80106FEC, kCopyCancelSlot, 1>, r3);
    port(0x80106F44, stand_in<0x80106F44, kCopyChargeSlot, 3>, r3);
    port(0x8000DC6C, stand_in<0x8000DC6C, kMirrorSlot, 2>, none);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x80086630, stand_in<0x80086630, kPartJointSlot, 2>, r3);
    port(0x80379C24, stand_in<0x80379C24, kRotationSlot, 2>, none);
    port(0x8027429C, stand_in<0x8027429C, kLetGoSlot, 2, 0, 4>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabbableSlot, 1>, none);
    port(0x803228C0, stand_in<0x803228C0, kToUnsignedSlot, 0, 1>, r3);
    port(0x800865C0, stand_in<0x800865C0, kFacingDirSlot, 1>, f1);
    port(0x80268B18, projectile_lockstep::create<kCreateSlot>, r3);
    port(0x8026BB68, projectile_lockstep::box_centre, none);
    port(0x800869D4, stand_in<0x800869D4, kModelScaleSlot, 1>, f1);
    port(0x8026AB54, stand_in<0x8026AB54, kGiveSlot, 3>, none);
    // This address is relative to r2, so it depends on what the register holds at this moment;
    // changing r2 afterwards would make the guest code read elsewhere.
    put(cpu().regs.gpr[2] + 0x7110, 2.5f);
    // The word at 0x10 links a joint to the next one down, kRoot to kChild to kInner. With a link
    // missing the joint writes would have nowhere to land.
    word(kRoot + 0x10, kChild);
    word(kChild + 0x10, kInner);
    // The wobble's constants and sound ids, as odd as game data may be.
    rt::write64(cpu(), 0x804DD258, std::bit_cast<u64>(0.7853981633974483));
    put(0x804DD260, 2.0f);
    put(0x804DD264, 0.5f);
    put(0x804DD268, 0.125f);
    // As a double this is 2^52 + 2^31, the usual PowerPC bias for converting a signed word: the
    // word with its sign bit flipped is placed under 0x43300000 and the bias subtracted, so 5
    // becomes 2^52 + 2^31 + 5 and then 5.0.
    rt::write64(cpu(), 0x804DD270, 0x4330000080000000ull);
    // The ids show up a wrong width: 0x80000111 cut to a half is 0x111, and 0x8333 read as a
    // signed half is -31949.
    word(kSounds, 0x80000111);
    word(kSounds + 4, 0x222);
    word(kSounds + 8, 0x8333);
  }
};

// The scripted draws, sines and cosines make a case repeatable, and the counters choose the path:
// flight frame 0 takes the first-frame block, 1 counted frame of 6 is an ordinary one, and a count
// that has reached the period, such as 6 of 6 or 9 of 4, brings a new direction.
TEST(SaxilShadowballLockstep, WobbleBlockByBlock) {
  Ball b;
  struct Case {
    const char* what;
    // The counters and the period are signed words written as u32, so 0xFFFFFFFD is a period of
    // -3. randi is the index into the three sound ids, 0 to 2.
    u32 flight_frames, wobble_frames, period, randi, flags;
    f32 randf, angle, speed, step, factor, sine, cosine;
  };
  const Case cases[] = {
      {"first flight frame", 0, 0x80000005, 6, 0, 0, 0.3f, 1.0f, 2.0f, 0.5f, 0.75f, 0.5f, 0.5f},
      {"first frame, counter below zero", 0x80000000, 3, 6, 0, 0x40, 0.3f, 1.0f, 2.0f, 0.5f, 0.75f, 0.5f, 0.5f},
      {"a counted frame", 3, 1, 6, 0, 0, 0.3f, 1.0f, 2.0f, -0.25f, 0.75f, 0.8414709f, 0.5403023f},
      {"new direction, first sound", 1, 6, 6, 0, 0, 0.0f, 1.0f, 2.5f, 0.1f, 0.5f, -0.3f, 0.95f},
      {"new direction, second sound", 7, 9, 4, 1, 0x00800040, 0.9999999f, 6.0f, -1.5f, 0.0f, 1.0f, 0.2f, -0.98f},
      {"new direction, third sound", 2, 0x7FFFFFFF, 3, 2, 0x02000000, 0.123f, -2.0f, 3e38f, 1.0f, 3.0f, 1.0f, -1.0f},
      {"period zero", 5, 0, 0, 1, 0x40, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f},
      {"period zero, speed zero", 5, 0, 0, 0, 0, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
      {"period below zero", 5, 0, 0xFFFFFFFD, 2, 0, 0.25f, 1e-30f, 1e-20f, 0.0f, 1.0f, 1e-30f, 1.0f},
      {"not a number", 5, 9, 9, 1, 0, kNaN, kNaN, 1.0f, kInf, -0.0f, kNaN, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The reset has to come first, because the run before has already moved the offset, the
    // counters and the joint.
    b.reset();
    b.word(kItem + 0xE20, k.flight_frames);
    b.word(kItem + 0xE1C, k.wobble_frames);
    b.word(kAttrs + 0x20, k.period);
    b.word(kInner + 0x14, k.flags);
    b.put(kItem + 0xE10, k.angle);
    b.put(kItem + 0xE14, k.speed);
    b.put(kItem + 0xE18, k.step);
    b.put(kItem + 0xE24, k.factor);
    // Offset and joint start from values other than zero, so a component that just one side writes
    // shows as a difference.
    b.put_vec(kItem + 0xE04, 9.0f, -1.25f, 3.5f);
    b.put_vec(kInner + 0x38, 7.0f, 7.0f, 7.0f);
    b.float_answers(kRandfSlot, {k.randf});
    b.answers(kRandiSlot, {k.randi});
    b.float_answers(kSinSlot, {k.sine});
    b.float_answers(kCosSlot, {k.cosine});
    b.check("wobble", kWobble, {kGObj});
  });
}

// Comparing the two sides would not notice a call missing from both, so the calls are counted as
// well. 4 counted frames are enough for a period of 5, the present frame being the fifth.
TEST(SaxilShadowballLockstep, WobbleCallsEachSiteWithItsArguments) {
  Ball b;
  b.reset();
  b.word(kItem + 0xE20, 1);
  b.word(kItem + 0xE1C, 4);
  b.word(kAttrs + 0x20, 5);
  // Flags of zero mean a clean joint, so its write adds the dirty mark as sixth call; 0x40 alone
  // would suppress it.
  b.word(kInner + 0x14, 0);
  b.answers(kRandiSlot, {2});
  b.check("new direction", kWobble, {kGObj});
  // Randf, Randi, the sound, sinf, cosf and the dirty mark, in that order.
  EXPECT_EQ(b.logged_calls(), 6u);
}

// The hooks are asked when the kind is 112 or 144 and the owner is set and equal to the holder at
// 0x518. A nonzero remove or cancel answer, or a charge answer of -1 as a whole word, ends the
// state before the growth.
TEST(SaxilShadowballLockstep, ChargingChecksAndGrowth) {
  Ball b;
  struct Case {
    const char* what;
    u32 kind, owner, holder, remove, cancel, charge, level, full, flags;
    // The rest offset is taken from the joint when all three components equal zero, which -0.0
    // does and NaN does not. scale is the factor the offset is then multiplied by.
    f32 rest_x, rest_y, rest_z, scale;
  };
  const Case cases[] = {
      {"the fighter's ball, charging", 112, kOwner, kOwner, 0, 0, 0, 3, 7, 0, 0.0f, 0.0f, 0.0f, 1.25f},
      {"the fighter's ball must go", 112, kOwner, kOwner, 0x80000000, 0, 0, 3, 7, 0, 0.0f, 0.0f, 0.0f, 1.0f},
      {"the fighter cancels", 112, kOwner, kOwner, 0, 1, 0, 3, 7, 0, 0.0f, 0.0f, 0.0f, 1.0f},
      {"the fighter's level ends", 112, kOwner, kOwner, 0, 0, 0xFFFFFFFF, 3, 7, 0, 0.0f, 0.0f, 0.0f, 1.0f},
      {"a low half of -1 is a level", 112, kOwner, kOwner, 0, 0, 0x0000FFFF, 0, 7, 0x40, 0.0f, 0.0f, 0.0f, 1.0f},
      {"the copy's ball, charging", 144, kOwner, kOwner, 0, 0, 0, 7, 7, 0x00800040, 1.5f, -0.0f, 2.0f, 0.9f},
      {"the copy's ball must go", 144, kOwner, kOwner, 1, 0, 0, 7, 7, 0, 0.0f, 0.0f, 0.0f, 1.0f},
      {"the copy cancels", 144, kOwner, kOwner, 0, 0x100, 0, 7, 7, 0, 0.0f, 0.0f, 0.0f, 1.0f},
      {"the copy's level ends", 144, kOwner, kOwner, 0, 0, 0xFFFFFFFF, 7, 7, 0, 0.0f, 0.0f, 0.0f, 1.0f},
      {"another kind asks no hook", 0x80000070, kOwner, kOwner, 1, 1, 0xFFFFFFFF, 1, 2, 0, -0.0f, 0.0f, -0.0f, 1.0f},
      {"no owner asks no hook", 112, 0, 0, 1, 1, 0xFFFFFFFF, 1, 2, 0x02000000, 0.5f, 0.0f, 0.0f, 1.0f},
      {"held by another asks no hook", 112, kOwner, kOwner + 8, 1, 1, 0xFFFFFFFF, 2, 2, 0, 0.0f, 0.0f, 1.0f, 2.0f},
      {"full level zero", 112, kOwner, kOwner, 0, 0, 0, 0, 0, 0, kNaN, 0.0f, 0.0f, 1.0f},
      {"level above zero, full zero", 144, kOwner, kOwner, 0, 0, 0, 5, 0, 0, 0.0f, kNaN, 0.0f, -3.0f},
      {"levels at the ends of the word", 112, kOwner, kOwner, 0, 0, 0, 0x80000000, 0x7FFFFFFF, 0, 1e-45f, 0.0f, 0.0f,
       3e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xE00, k.owner);
    b.word(kItem + 0x518, k.holder);
    b.word(kItem + 0xDEC, k.level);
    b.word(kItem + 0xDF0, k.full);
    b.word(kInner + 0x14, k.flags);
    // For level 3 of 7 the scale is 0.3 + 3 * (1.7 - 0.3) / 7 = 0.9. With a full level of zero,
    // level 5 gives infinity, and level 0 gives zero times infinity, which is NaN.
    b.put(kAttrs + 0x18, 0.3f);
    b.put(kAttrs + 0x1C, 1.7f);
    b.put_vec(kItem + 0xE2C, k.rest_x, k.rest_y, k.rest_z);
    b.put(kItem + 0xE28, k.scale);
    b.put_vec(kInner + 0x38, 0.75f, -2.5f, 1e-3f);
    // The hooks of both kinds get the same answers, so a case states an answer once and its kind
    // decides which three are asked.
    for (const u32 slot : {kRemoveSlot, kCopyRemoveSlot}) b.answers(slot, {k.remove});
    for (const u32 slot : {kCancelSlot, kCopyCancelSlot}) b.answers(slot, {k.cancel});
    for (const u32 slot : {kChargeSlot, kCopyChargeSlot}) b.answers(slot, {k.charge});
    b.check("charging", kAnim0, {kGObj});
  });
}

TEST(SaxilShadowballLockstep, CreationInTheHand) {
  Ball b;
  struct Case {
    const char* what;
    u32 made, kind, period;
    f32 angle_draw, speed_draw, facing;
  };
  const Case cases[] = {
      {"no ball", 0, 112, 6, 0.3f, 0.9f, 1.0f},
      {"draws of zero", projectile_lockstep::kMade, 112, 4, 0.0f, 0.0f, 1.0f},
      {"the copy's ball", projectile_lockstep::kMade, 144, 6, 0.3f, 0.9f, -1.0f},
      {"the last draw below one", projectile_lockstep::kMade, 112, 7, 0.99999994f, 0.99999994f, -1.0f},
      {"a period of zero", projectile_lockstep::kMade, 112, 0, 0.5f, 0.5f, 1.0f},
      {"a period below zero", projectile_lockstep::kMade, 112, 0x80000000, 0.1f, 0.2f, 1.0f},
      {"draws of NaN", projectile_lockstep::kMade, 112, 6, kNaN, kNaN, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // The word at 0x2C leads from the new object to its record, so the creation's stores land in
    // kItem.
    b.word(projectile_lockstep::kMade + 0x2C, kItem);
    b.put_vec(projectile_lockstep::kPos, 2.0f, 3.0f, 4.0f);
    b.put(kAttrs + 0x00, 75.0f);
    b.word(kAttrs + 0x20, k.period);
    b.answers(kCreateSlot, {k.made});
    // Order matters: the first draw becomes the angle, the second the speed.
    b.float_answers(kRandfSlot, {k.angle_draw, k.speed_draw});
    b.float_answers(kModelScaleSlot, {1.125f});
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("creation", kHandSpawn, {kOwner, projectile_lockstep::kPos, 35, k.kind});
  });
}

TEST(SaxilShadowballLockstep, ThrownBall) {
  Ball b;
  struct Case {
    const char* what;
    // The full level is a whole word that divides the scale and damage ranges, hence 0, -1 and the
    // largest word among the cases. The ball starts at level 0, so a full level of 4 leaves the
    // scale at 0.3 and the damage at 6.
    u32 made, full;
    f32 angle, facing, low_scale, low_damage;
  };
  const Case cases[] = {
      {"no ball", 0, 4, 0.5f, 1.0f, 0.3f, 6.0f},
      {"a full level", projectile_lockstep::kMade, 4, 0.5f, 1.0f, 0.3f, 6.0f},
      {"a full level of zero", projectile_lockstep::kMade, 0, -2.0f, -1.0f, 0.3f, 6.0f},
      {"a full level below zero", projectile_lockstep::kMade, 0xFFFFFFFF, 3.0f, -1.0f, -0.0f, -6.0f},
      {"the largest full level", projectile_lockstep::kMade, 0x7FFFFFFF, kNaN, kNaN, kNaN, 1e30f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(projectile_lockstep::kMade + 0x2C, kItem);
    b.put_vec(projectile_lockstep::kPos, 2.0f, 3.0f, 4.0f);
    b.put(kAttrs + 0x00, 75.0f);
    b.put(kAttrs + 0x10, k.low_damage);
    b.put(kAttrs + 0x14, 30.0f);
    b.put(kAttrs + 0x18, k.low_scale);
    b.put(kAttrs + 0x1C, 1.7f);
    b.word(kAttrs + 0x20, 9);
    b.put(kAttrs + 0x2C, 3.25f);
    b.answers(kCreateSlot, {k.made});
    b.answers(kToUnsignedSlot, {0xFFFFFFFF});
    b.float_answers(kModelScaleSlot, {0.875f});
    // With the speed of 3.25 these answers give a velocity of 0.8125 across and -1.625 up.
    b.float_answers(kCosSlot, {0.25f});
    b.float_answers(kSinSlot, {-0.5f});
    b.cpu().regs.fpr[1] = {f64(k.angle), f64(k.angle)};
    b.cpu().regs.fpr[2] = {f64(k.facing), f64(k.facing)};
    b.check("thrown ball", kThrownSpawn, {kOwner, projectile_lockstep::kPos, 112, k.full});
  });
}

// The level is clamped as a double to between zero and the full level, and the record keeps both
// truncated to words: -1.0 is stored as 0, 9.0 of 4.0 as 4 and 2.5 as 2. Values too large for a
// word, such as 5e9, stop at its ends.
TEST(SaxilShadowballLockstep, LaunchFromTheHand) {
  Ball b;
  struct Case {
    const char* what;
    f64 level, full;
    // A ball without an owner, or held by another object, gets its angle, life and levels but
    // isn't set flying.
    u32 owner, holder;
  };
  const Case cases[] = {
      {"below zero", -1.0, 4.0, kOwner, kOwner},
      {"above full", 9.0, 4.0, kOwner, kOwner},
      {"between", 2.5, 4.0, kOwner, kOwner},
      {"a charge finer than a single", 0.1000000000000001, 3.0, kOwner, kOwner},
      {"minus zero", -0.0, 7.0, kOwner, kOwner},
      {"a full level of zero", 1.0, 0.0, kOwner, kOwner},
      {"a charge of NaN", f64(kNaN), 4.0, kOwner, kOwner},
      {"beyond the word", 5e9, 6e9, kOwner, kOwner},
      {"below the word", -5e9, -6e9, kOwner, kOwner},
      {"no longer held", 2.0, 4.0, kOwner, kOwner + 4},
      {"no owner", 2.0, 4.0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xE00, k.owner);
    b.word(kItem + 0x518, k.holder);
    b.word(kItem + 0xDC4, 35);
    // All bits are set so that one cleared by the launch can be seen.
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kChild + 0x14, 0);
    b.put(kAttrs + 0x00, 90.0f);
    b.put(kAttrs + 0x08, 2.0f);
    b.put(kAttrs + 0x0C, 6.5f);
    b.put(kAttrs + 0x10, 10.0f);
    b.put(kAttrs + 0x14, 26.3f);
    b.put(kAttrs + 0x18, 0.3f);
    b.put(kAttrs + 0x1C, 1.7f);
    b.put_vec(0x80A70000, 3.0f, 4.0f, 5.0f);
    b.answers(kPartJointSlot, {0x80AD0000});
    b.answers(kToUnsignedSlot, {0x8000000B});
    b.float_answers(kFacingDirSlot, {-1.0f});
    b.float_answers(kCosSlot, {0.5f});
    b.float_answers(kSinSlot, {-0.75f});
    b.cpu().regs.fpr[1] = {0.25, 0.25};
    b.cpu().regs.fpr[2] = {k.level, k.level};
    b.cpu().regs.fpr[3] = {k.full, k.full};
    b.check("launch", kLaunch, {kGObj, 0x80A70000});
  });
}

// Levels and counter are signed: 0xFFFFFFFD is -3 and clamps to 0, and 9 of 4 clamps to 4. A
// truncating remainder takes the sign of the number divided, so counters below zero, such as -2,
// set it apart from a floored one.
TEST(SaxilShadowballLockstep, LaunchStepAndCounter) {
  Ball b;
  struct Case {
    const char* what;
    u32 level, full, counter;
  };
  const Case cases[] = {
      {"below zero", 0xFFFFFFFD, 4, 0},
      {"above the full level", 9, 4, 1},
      {"between", 2, 4, 2},
      {"at the full level", 4, 4, 0xFFFFFFFE},
      {"full level zero", 0, 0, 0xFFFFFFFF},
      {"full level below zero", 1, 0xFFFFFFFE, 0x7FFFFFFF},
      {"the lowest level", 0x80000000, 7, 0x80000000},
      {"the highest level", 0x7FFFFFFF, 0x7FFFFFFF, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDEC, k.level);
    b.word(kItem + 0xDF0, k.full);
    b.word(kItem + 0xDF4, k.counter);
    b.put(kAttrs + 0x00, 45.5f);
    b.check("launch step", kLaunchStep, {kGObj, kOwner});
    // There is no reset between the checks: the counter runs on the record the launch step left,
    // and its second run starts from the count stored by the first.
    b.check("counter", kCycle, {kGObj});
    b.check("counter again", kCycle, {kGObj});
  });
}

TEST(SaxilShadowballLockstep, FlightPhysics) {
  Ball b;
  struct Case {
    const char* what;
    u32 flight_frames;
    f32 speed, cosine, sine;
  };
  const Case cases[] = {
      {"first flight frame keeps the launch velocity", 0, 3.0f, 0.5f, 0.25f},
      {"second flight frame", 1, 3.0f, 0.5f, 0.25f},
      {"a later frame", 40, -2.5f, -0.8660254f, 0.5f},
      {"counter below zero", 0xFFFFFFFF, 3.0f, 0.5f, 0.25f},
      {"odd speeds", 2, kNaN, kInf, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xE20, k.flight_frames);
    // 0 counted frames of 100 keep the wobble away from a new direction, so no draws need
    // scripting.
    b.word(kItem + 0xE1C, 0);
    b.word(kAttrs + 0x20, 100);
    b.put(kItem + 0xDDC, k.speed);
    b.put(kItem + 0xDD8, 0.75f);
    // On flight frame 0 this velocity has to survive; on later frames it is replaced by one
    // rebuilt from the speed and the angle.
    b.put_vec(kItem + 0x40, 4.0f, 5.0f, 0.0f);
    b.float_answers(kCosSlot, {k.cosine, 0.5f});
    b.float_answers(kSinSlot, {k.sine, 0.5f});
    b.check("flight physics", kPhys8, {kGObj});
  });
}

TEST(SaxilShadowballLockstep, AngleAfterReflectionAndShieldBounce) {
  Ball b;
  struct Case {
    const char* what;
    f32 angle;
  };
  const Case cases[] = {
      {"4.0 goes round once", 4.0f},
      {"-0.0 needs no loop", -0.0f},
      {"far below zero", -20.0f},
      {"far above two pi", 40.0f},
      {"the single nearest two pi", 6.2831854820251465f},
      {"just below zero", -1e-8f},
      {"just below minus pi", -3.1415930f},
      {"pi", 3.1415927410125732f},
      {"not a number", kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0xDD8, k.angle);
    b.check("reflected", kReflected, {kGObj});
    // Removes the angle the reflection has just stored, so the shield bounce can't pass on a
    // leftover.
    b.reset();
    b.put_vec(kItem + 0x40, 1.0f, -2.0f, 0.0f);
    b.float_answers(kAtan2Slot, {k.angle});
    b.check("shield bounced", kShieldBounced, {kGObj});
  });
}

}  // namespace
}  // namespace item_saxil_shadowball_lockstep_test
}  // namespace korv::game::item_saxil_shadowball_lockstep_test
