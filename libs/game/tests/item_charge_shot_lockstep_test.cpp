// The charge shot in lockstep against guest code written from its steps,
// in both floating-point modes: the fire for charges below zero, between
// levels, above the maximum, not a number and at the integer limits, a
// maximum of zero and a shot no longer held; the launch's level clamp; the
// held state's three questions for both kinds and the growth by level; the
// flight's scaling, life, velocity and surface test; the full-charge
// effects' counter; and the reflection and the shield bounce bringing the
// angle into range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_item_charge_shot();

namespace korv::game::item_charge_shot_lockstep_test {
namespace item_charge_shot_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::next_answer;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

// Guest entry addresses handed to check as the routine to run. The 0x80A5 values further down are
// data addresses that the bench fills in or returns as answers.
constexpr u32 kSurfaceTest = 0x802B5518, kFire = 0x802B56E4, kHeldAnim = 0x802B5A98, kLaunch = 0x802B5CBC;
constexpr u32 kFlightAnim = 0x802B5D54, kFlightPhys = 0x802B5E50, kFlightColl = 0x802B5EA0, kFlashes = 0x802B5EDC;
constexpr u32 kReflected = 0x802B5FF0, kShieldBounced = 0x802B6144;
constexpr u32 kSpawn = 0x802B55C8, kDestroyed = 0x802B58D8, kRemove = 0x802B5974, kPickedUp = 0x802B59C4;
constexpr u32 kMiddle = 0x80A50400, kShot = 0x80A50800, kPartJoint = 0x80A50C00;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kPi = 3.14159265f;

// Each slot names a queue of answers. Ports that share a slot draw on the same queue, so a case
// can queue one answer without knowing which of two addresses will be called. A test must fill the
// slots whose answers steer its path.
enum Slot : u32 {
  kAirSlot,
  kAtan2Slot,
  kDestroySlot,
  kEffectSlot,
  kFacingSlot,
  kPartSlot,
  kLeftSlot,
  kEndedSlot,
  kLevelsSlot,
  kStateSlot,
  kUngrabSlot,
  kCountSlot,
  kReleaseSlot,
  kLifeSlot,
  kDirtySlot,
  kRotationSlot,
  kMirrorSlot,
  kCreateSlot,
  kScaleSlot,
  kMiscSlot
};

// Target serves twice: it is the address written to the log and it picks the function, cosine for
// 0x80326240 and sine otherwise. The result is computed from the angle and not queued, so an angle
// carries through to whatever is derived from it.
template <u32 Target>
void cosine_or_sine(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 0, 1);
  const f64 x = c.regs.fpr[1].ps0;
  const f32 y = Target == 0x80326240 ? f32(std::cos(x)) : f32(std::sin(x));
  // The double result has been rounded to single and goes into both halves of the register, so
  // code reading either half sees the same value.
  c.regs.fpr[1] = {f64(y), f64(y)};
}

// __cvt_fp2unsigned: the truncation of f1, 0 below zero or not a number.
void to_unsigned(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x803228C0, 0, 1);
  const f64 x = c.regs.fpr[1].ps0;
  // The negated comparison sends not a number to 0 along with zero and negatives, and values from
  // 2^32 up saturate. Both must be caught before the cast, which is undefined outside the range of
  // u32. For example 2.9 gives 2, and 3.0e9 gives 3000000000, which fits unsigned but is above the
  // signed maximum of 2147483647.
  c.regs.gpr[3] = !(x > 0.0) ? 0u : x >= 4294967296.0 ? 0xFFFFFFFFu : u32(x);
}

// The third question: the next two answers stored at r4 and r5, the third
// one in r3.
template <u32 Target>
void levels(rt::Cpu& c) {
  // Logging comes first because r3 is overwritten below, and the log has to show the arguments as
  // they were passed.
  testing::log_guest_registers(c, kLog, Target, 3, 0);
  // One call uses up three answers in a fixed order, so a test queues level, maximum and then the
  // returned word. Swapping these lines would exchange level and maximum in every case.
  rt::write32(c, c.regs.gpr[4], next_answer(c, kLevelsSlot));
  rt::write32(c, c.regs.gpr[5], next_answer(c, kLevelsSlot));
  c.regs.gpr[3] = next_answer(c, kLevelsSlot);
}

// lbVector_Mirror: logs the velocity and the shield vector, then leaves the
// next two answers as the velocity's x and y.
void mirror(rt::Cpu& c) {
  // The log must be taken before the two writes, which overwrite the velocity in place. The z at v
  // + 4 + 4 is left as it was.
  testing::log_guest_registers(c, kLog, 0x8000DC6C, 2, 0, 4);
  const u32 v = c.regs.gpr[3];
  rt::write32(c, v, next_answer(c, kMirrorSlot));
  rt::write32(c, v + 4, next_answer(c, kMirrorSlot));
}

struct ChargeShot : Bench {
  ChargeShot() : Bench(guest_code_item_charge_shot(), {"vantor/it/kinds/itkerrathchargeshot"}) {
    port(0x8000DC6C, mirror, none);
    port(0x80022C30, stand_in<0x80022C30, kAtan2Slot, 0, 2>, f1);
    port(0x8005B880, stand_in<0x8005B880, kDestroySlot, 1>, none);
    port(0x8005FDDC, stand_in<0x8005FDDC, kEffectSlot, 3>, r3);
    port(0x800865C0, stand_in<0x800865C0, kFacingSlot, 1>, f1);
    port(0x80086630, stand_in<0x80086630, kPartSlot, 2>, r3);
    port(0x800FCC6C, stand_in<0x800FCC6C, kLeftSlot, 1>, r3);
    port(0x800FCCBC, stand_in<0x800FCCBC, kEndedSlot, 1>, r3);
    port(0x800FCC14, levels<0x800FCC14>, r3);
    port(0x80129158, stand_in<0x80129158, kLeftSlot, 1>, r3);
    port(0x801291A8, stand_in<0x801291A8, kEndedSlot, 1>, r3);
    port(0x80129100, levels<0x80129100>, r3);
    port(0x80268E5C, state_change_lockstep::changes_item_state<stand_in<0x80268E5C, kStateSlot, 3>>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026DA08, stand_in<0x8026DA08, kAirSlot, 1>, r3);
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    port(0x8027429C, stand_in<0x8027429C, kReleaseSlot, 2, 0, 4>, none);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x803228C0, to_unsigned, r3);
    port(0x80326240, cosine_or_sine<0x80326240>, f1);
    port(0x803263D4, cosine_or_sine<0x803263D4>, f1);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x80379C24, stand_in<0x80379C24, kRotationSlot, 2>, none);
    port(0x80268B18, projectile_lockstep::create<kCreateSlot>, r3);
    port(0x8026BB68, projectile_lockstep::box_centre, none);
    port(0x800869D4, stand_in<0x800869D4, kScaleSlot, 1>, f1);
    port(0x8026AB54, stand_in<0x8026AB54, kMiscSlot, 3>, none);
    port(0x8026A8EC, stand_in<0x8026A8EC, kMiscSlot, 1>, none);
    port(0x800FCD04, stand_in<0x800FCD04, kMiscSlot, 1>, none);
    port(0x801291F0, stand_in<0x801291F0, kMiscSlot, 1>, none);
    // Links the joints: the word at +0x10 of the root leads to kMiddle, and the one at +0x10 of
    // kMiddle leads to kShot. Tests that write flags at kShot + 0x14 rely on this chain, and no
    // case sets it again.
    word(kRoot + 0x10, kMiddle);
    word(kMiddle + 0x10, kShot);
    // Attributes none of which a port might build in.
    put(kAttrs + 0x00, 61.5f);
    put(kAttrs + 0x08, 1.3f);
    put(kAttrs + 0x0C, 5.7f);
    put(kAttrs + 0x10, 10.3f);
    put(kAttrs + 0x14, 49.9f);
    put(kAttrs + 0x18, 0.45f);
    put(kAttrs + 0x1C, 2.35f);
  }
  // Holder and charger are separate words, so a case can make them differ (held by another), or
  // zero either one, to break the link between the shot and its charger.
  void shot(u32 kind, u32 charger, u32 holder) {
    word(kItem + 0x10, kind);
    word(kItem + 0xE00, charger);
    word(kItem + 0x518, holder);
  }
  // check takes only integer arguments in its list, so float arguments are placed in f1 to f3
  // beforehand, each in both halves.
  void floats(f64 a, f64 b, f64 c) {
    cpu().regs.fpr[1] = {a, a};
    cpu().regs.fpr[2] = {b, b};
    cpu().regs.fpr[3] = {c, c};
  }
};

TEST(ChargeShotLockstep, FireForEachCharge) {
  ChargeShot b;
  struct Case {
    const char* what;
    f32 angle, charge, maximum;
    u32 charger, holder, part_flags;
  };
  // The rows sit where conversions and clamps part ways: 2.9 truncates to 2, 9 exceeds its maximum
  // of 4, and 3.0e9 fits an unsigned word but not a signed one. Comparisons with not a number are
  // false, so such a row shows which way each test is written. Zero over zero is the input for any
  // division by the maximum.
  const Case cases[] = {
      {"half charged to the right", 0.0f, 2.0f, 4.0f, kOwner, kOwner, 0},
      {"half charged to the left", kPi, 2.0f, 4.0f, kOwner, kOwner, 0x40},
      {"below zero", 0.0f, -3.0f, 4.0f, kOwner, kOwner, 0},
      {"between levels", kPi, 2.9f, 4.0f, kOwner, kOwner, 0},
      {"above the maximum", 0.0f, 9.0f, 4.0f, kOwner, kOwner, 0},
      {"a maximum above seven", 0.0f, 11.0f, 12.0f, kOwner, kOwner, 0},
      {"full at seven", kPi, 7.0f, 7.0f, kOwner, kOwner, 0},
      {"charge not a number", 0.0f, kNaN, 4.0f, kOwner, kOwner, 0},
      {"maximum not a number", 0.0f, 2.0f, kNaN, kOwner, kOwner, 0},
      {"a maximum of zero", 0.0f, 0.0f, 0.0f, kOwner, kOwner, 0},
      {"past the integer limit", 0.0f, 3.0e9f, 5.0e9f, kOwner, kOwner, 0},
      {"negative maximum", 0.0f, 1.0f, -2.0f, kOwner, kOwner, 0},
      {"no charger", 0.0f, 2.0f, 4.0f, 0, kOwner, 0},
      {"held by another", kPi, 2.5f, 4.0f, kOwner, 0x80A61000, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.shot(94, k.charger, k.holder);
    // These item words start non-zero, so a run that clears one of them differs from a run that
    // never stores to it.
    b.word(kItem + 0xDC4, 0x80000032);
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kItem + 0xDF4, 2);
    b.word(kItem + 0xDFC, 1);
    b.put_vec(kPos, 12.5f, -3.25f, 7.0f);
    b.answers(kPartSlot, {kPartJoint});
    // The table uses only 0 and kPi as angles, so the exact comparison is enough: 0 queues a
    // facing of 1, kPi a facing of -1. A new angle would silently get -1.
    b.float_answers(kFacingSlot, {k.angle == 0.0f ? 1.0f : -1.0f});
    b.floats(k.angle, k.charge, k.maximum);
    b.check("fire", kFire, {kGObj, kPos});
  });
}

TEST(ChargeShotLockstep, LaunchClampsTheLevel) {
  ChargeShot b;
  struct Case {
    const char* what;
    u32 level;
  };
  // The words with the top bit set tell signed from unsigned comparison: 0xFFFFFFFF is -1 to a
  // signed clamp and passes under an upper limit, but is the largest value to an unsigned one.
  const Case cases[] = {{"level 0", 0},
                        {"level 7", 7},
                        {"level 8", 8},
                        {"a negative level", 0xFFFFFFFF},
                        {"the lowest word", 0x80000000},
                        {"the highest word", 0x7FFFFFFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDEC, k.level);
    b.word(kItem + 0xDFC, 1);
    b.check("launch", kLaunch, {kGObj, kOwner});
  });
}

TEST(ChargeShotLockstep, HeldShotAsksAndGrows) {
  ChargeShot b;
  struct Case {
    const char* what;
    u32 kind, charger, holder, left, ended, level, maximum, answer, flags;
  };
  // The answer is compared as a whole word: 0xFFFFFFFF means no shot is kept, while 0xFFFF is
  // 65535 and counts as kept although its low halfword reads as -1. Likewise an ended answer of
  // 0x80000000 is non-zero only in its top bit, which a narrowed test would lose. The rows that
  // only grow queue 1 for left and ended, so asking by mistake would change the outcome.
  const Case cases[] = {
      {"keeps charging", 94, kOwner, kOwner, 0, 0, 3, 5, 0, 0},
      {"the copy keeps charging", 151, kOwner, kOwner, 0, 0, 1, 6, 0, 0x40},
      {"has left the move", 94, kOwner, kOwner, 1, 0, 3, 5, 0, 0},
      {"the copy's move ended", 151, kOwner, kOwner, 0, 0x80000000, 3, 5, 0, 0},
      {"no shot kept", 94, kOwner, kOwner, 0, 0, 3, 5, 0xFFFFFFFF, 0},
      {"a halfword -1 is kept", 151, kOwner, kOwner, 0, 0, 3, 5, 0xFFFF, 0},
      {"another answer is kept", 94, kOwner, kOwner, 0, 0, 5, 5, 0xFFFFFFFE, 0x00800040},
      {"another kind only grows", 95, kOwner, kOwner, 1, 1, 2, 4, 0, 0},
      {"no charger only grows", 94, 0, kOwner, 1, 1, 2, 4, 0, 0x02000000},
      {"a lost holder only grows", 94, kOwner, 0, 1, 1, 2, 4, 0, 0},
      {"a maximum of zero", 94, kOwner, kOwner, 0, 0, 0, 0, 0, 0},
      {"a level past zero's maximum", 94, kOwner, kOwner, 0, 0, 3, 0, 0, 0},
      {"a negative level", 151, kOwner, kOwner, 0, 0, 0xFFFFFFFD, 4, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.shot(k.kind, k.charger, k.holder);
    // No row uses the pair 1 and 2, so growth worked out from these old values differs from growth
    // by the answered pair.
    b.word(kItem + 0xDEC, 1);
    b.word(kItem + 0xDF0, 2);
    b.word(kShot + 0x14, k.flags);
    b.answers(kLeftSlot, {k.left});
    b.answers(kEndedSlot, {k.ended});
    b.answers(kLevelsSlot, {k.level, k.maximum, k.answer});
    // In these three rows the questions are not asked, so the queued level and maximum would never
    // arrive. They are written into the item instead; another kind, for example, grows by level 2
    // of 4.
    if (k.charger == 0 || k.holder == 0 || k.kind == 95) {
      b.word(kItem + 0xDEC, k.level);
      b.word(kItem + 0xDF0, k.maximum);
    }
    b.check("held", kHeldAnim, {kGObj});
  });
}

TEST(ChargeShotLockstep, FlightScalesCountsMovesAndMeetsSurfaces) {
  ChargeShot b;
  struct Case {
    const char* what;
    f32 angle, vx, vy;
    u32 contacts, life_over, flags;
  };
  // The contact word splits into 0x3F for the right wall, 0xFC0 for the left, 0x6000 for ceilings
  // and 0x18000 for floors; 0xFFFE1000 is everything left over. The sign of the velocity picks the
  // masks: above zero tests right wall or ceiling, while zero, negative and not a number test left
  // wall or floor.
  const Case cases[] = {
      {"right and up, the right wall", 0.3f, 1.5f, 0.5f, 0x3F, 0, 0},
      {"right and up, a ceiling", 0.3f, 1.5f, 0.5f, 0x6000, 1, 0x40},
      {"right and up, the left wall and a floor", 0.3f, 1.5f, 0.5f, 0x18FC0, 0, 0},
      {"left and down, the left wall", 3.5f, -1.5f, -0.5f, 0xFC0, 0, 0},
      {"left and down, a floor", 3.5f, -1.5f, -0.5f, 0x8000, 1, 0x00800040},
      {"level, the floor is tested", 0.0f, 1.0f, 0.0f, 0x10000, 0, 0},
      {"still, the left wall is tested", 1.5f, 0.0f, 0.0f, 0x40, 0, 0},
      {"not a number is not moving up", 0.0f, kNaN, kNaN, 0x18FC0, 0, 0},
      {"left, the highest left-wall bit alone", 3.5f, -1.5f, 0.5f, 0x800, 0, 0},
      {"right, the highest right-wall bit alone", 0.5f, 1.5f, -0.5f, 0x20, 0, 0},
      {"up, the higher ceiling bit alone", 1.0f, 0.0f, 0.5f, 0x4000, 0, 0},
      {"down, the lower floor bit alone", 4.0f, 0.0f, -0.5f, 0x8000, 0, 0},
      {"every other bit", 2.0f, 1.0f, 1.0f, 0xFFFE1000, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0xDD8, k.angle);
    b.put(kItem + 0xDDC, 3.7f);
    b.put(kItem + 0xDE4, 1.85f);
    b.put_vec(kItem + 0x40, k.vx, k.vy, 0.75f);
    // The surface test receives kItem + 0x378 as its second argument, so the contact word lies at
    // 0x134 within that block.
    b.word(kItem + 0x378 + 0x134, k.contacts);
    b.word(kShot + 0x14, k.flags);
    b.answers(kCountSlot, {k.life_over});
    b.answers(kAirSlot, {0x80000001});
    b.check("surface test", kSurfaceTest, {kGObj, kItem + 0x378});
    b.check("collision", kFlightColl, {kGObj});
    b.check("animation", kFlightAnim, {kGObj});
    b.check("physics", kFlightPhys, {kGObj});
  });
}

TEST(ChargeShotLockstep, FullChargeEffectsEveryThirdRun) {
  ChargeShot b;
  struct Case {
    const char* what;
    u32 kind, level, maximum, counter;
  };
  // 0xFFFFFFFC is -4 as a signed word, and its remainder by three is -1 signed but 0 unsigned, so
  // the row exposes the wrong type. Adding one to 0x7FFFFFFF must wrap to 0x80000000, which plain
  // signed addition in C++ does not guarantee.
  const Case cases[] = {
      {"full, first run", 94, 4, 4, 0},
      {"full, the copy", 151, 7, 7, 0},
      {"full, second run", 94, 4, 4, 1},
      {"full, third run", 151, 4, 4, 2},
      {"full, another kind", 96, 4, 4, 0},
      {"below full", 94, 3, 4, 0},
      {"a negative counter", 94, 4, 4, 0xFFFFFFFC},
      {"the counter overflows", 151, 4, 4, 0x7FFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    b.word(kItem + 0xDEC, k.level);
    b.word(kItem + 0xDF0, k.maximum);
    b.word(kItem + 0xDF4, k.counter);
    b.check("effects", kFlashes, {kGObj});
  });
}

TEST(ChargeShotLockstep, ReflectionAndShieldBounceBringTheAngleIntoRange) {
  ChargeShot b;
  struct Case {
    const char* what;
    f32 angle, facing, bounced, mirrored_x;
    u32 flags;
  };
  // 6.2831855 as a single lies just above 2pi, so the precision of the constant compared against
  // matters. -40 and 50 are each seven turns away from 0 to 2pi (-40 becomes about 3.98, 50 about
  // 6.02), so a single correction is not enough. The -0.0 row checks that the sign of zero is
  // handled alike.
  const Case cases[] = {
      {"angle 0", 0.0f, 1.0f, 0.5f, 1.0f, 0},
      {"angle 5 comes down once", 5.0f, -1.0f, -2.5f, -1.0f, 0x40},
      {"the single nearest 2pi", 6.2831855f, 1.0f, 6.2831855f, -0.0f, 0},
      {"just below pi", 3.1415925f, 1.0f, -0.1f, 0.0f, 0x00800040},
      {"far below zero", -40.0f, -1.0f, -40.0f, 2.0f, 0x02000000},
      {"far above 2pi", 50.0f, 1.0f, 50.0f, -2.0f, 0},
      {"not a number", kNaN, kNaN, kNaN, kNaN, 0},
      {"facing zero", 1.0f, 0.0f, 3.0f, 0.25f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0xDD8, k.angle);
    b.put(kItem + 0x2C, k.facing);
    // The flags go on the root joint here, unlike the held and flight tests, which set them on
    // kShot.
    b.word(kRoot + 0x14, k.flags);
    b.put_vec(kItem + 0xC58, 0.6f, 0.8f, 0.0f);
    b.check("reflection", kReflected, {kGObj});
    // Resetting again keeps the reflection's angle and facing out of the bounce, whose new angle
    // comes from the queued kAtan2Slot answer.
    b.reset();
    // Answers are words, so the floats are passed by bit pattern. That keeps -0.0 and not a number
    // intact, where a numeric conversion would not.
    b.answers(kMirrorSlot, {std::bit_cast<u32>(k.mirrored_x), std::bit_cast<u32>(-0.75f)});
    b.float_answers(kAtan2Slot, {k.bounced});
    b.check("shield bounce", kShieldBounced, {kGObj});
  });
}

TEST(ChargeShotLockstep, SpawnPickUpRemovalAndDestruction) {
  ChargeShot b;
  struct Case {
    const char* what;
    u32 made, kind, fired, charger, holder;
  };
  // A made of 0 is the item creation failing, which spawn has to survive. That column matters to
  // spawn alone; fired, charger and holder matter only to the checks after the second reset.
  const Case cases[] = {
      {"the shot, unfired", projectile_lockstep::kMade, 94, 0, kOwner, kOwner},
      {"the copy, unfired", projectile_lockstep::kMade, 151, 0, kOwner, kOwner},
      {"another kind", projectile_lockstep::kMade, 93, 0, kOwner, kOwner},
      {"fired", projectile_lockstep::kMade, 94, 1, kOwner, kOwner},
      {"held by another", projectile_lockstep::kMade, 151, 0, kOwner, 0x80A61000},
      {"no charger", projectile_lockstep::kMade, 94, 0, 0, kOwner},
      {"none made", 0, 94, 0, kOwner, kOwner},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kCreateSlot, {k.made});
    b.float_answers(kScaleSlot, {1.25f});
    b.put_vec(kPos, 2.0f, 3.5f, -7.0f);
    // Spawn takes a float argument in f1 besides its four integer ones; it is set after the reset
    // and directly before the check.
    b.cpu().regs.fpr[1] = {-1.0, -1.0};
    b.check("spawn", kSpawn, {kOwner, kPos, 0x80000032, k.kind});
    b.reset();
    b.shot(k.kind, k.charger, k.holder);
    b.word(kItem + 0xDE8, k.fired);
    b.word(kItem + 0xDC8, 0xFFFFFFFF);
    b.word(kItem + 0xDFC, 0);
    b.check("pick-up", kPickedUp, {kGObj});
    b.check("destroyed", kDestroyed, {kGObj});
    // Destruction and removal are also run with a null object, which both must accept. Pick-up is
    // run only with a real one.
    b.check("destroyed nothing", kDestroyed, {0});
    b.check("removal", kRemove, {kGObj});
    b.check("removal of nothing", kRemove, {0});
  });
}

}  // namespace
}  // namespace item_charge_shot_lockstep_test
}  // namespace korv::game::item_charge_shot_lockstep_test
