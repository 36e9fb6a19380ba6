// The hit-swinging creature in lockstep against guest code written from its
// steps, in both floating-point modes: the set-up's lifetime conversion at
// the integer edges; the per-frame swing over every speed-step case, the
// rest test, the bounce's double product at both limits, the joint rotation
// store and its flags, and the counter damage's conversion and fade; the
// damage reaction's single products, the strict swing and cap comparisons
// and the damage conversion at the edges; the hit-dealt reversal; the life
// counters, state entries and collision steps. The joint assertions stop with
// the texts the guest code names. Stand-ins log their arguments and return
// addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

// Declared at global scope because the definition lives in another translation unit; inside the
// namespaces below this would name a different function and fail to link.
const korv::testing::GuestCode& guest_code_item_gaddel_swing();

namespace korv::game::item_gaddel_swing_lockstep_test {
namespace item_gaddel_swing_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommon = 0x80A22000, kJoints = 0x80A23000, kJoint = 0x80A30000, kOther = 0x80A50000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80920000;  // r3 of the stand-ins that answer, by Answer

enum Answer : u32 { anim_running, fall_ended };

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894, kGroundStep = 0x8026D62C;
constexpr u32 kAirStep = 0x8026E15C, kSetDamage = 0x80272460, kGravity = 0x80272860, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kFlags1 = 0x80275444, kFlags4 = 0x802754BC, kFlags3 = 0x802754D4;
constexpr u32 kFlags2 = 0x802756E0, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFallStep = 0x8027A09C, kLanding = 0x8027A118, kToUnsigned = 0x803228C0, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kSetup = 0x802CD44C, kEmpty = 0x802CD4D8, kEvtUnk = 0x802CD4DC, kStep = 0x802CD4FC;
constexpr u32 kDmgDealt = 0x802CD7B8, kDamaged = 0x802CD7D4, kAnim0 = 0x802CD8E4, kPhys0 = 0x802CD954;
constexpr u32 kColl0 = 0x802CD974, kEnter1 = 0x802CD9C0, kAnim1 = 0x802CDA0C, kPhys1 = 0x802CDA3C;
constexpr u32 kColl1 = 0x802CDA5C, kEnter2 = 0x802CDAA8, kAnim2 = 0x802CDB0C, kPhys2 = 0x802CDB30;
constexpr u32 kColl2 = 0x802CDBB8;

// Addresses of the float constants the guest code loads. The constructor has to fill them, since
// the code would otherwise compute with whatever the memory holds.
constexpr u32 kOne = 0x804DD380, kZero = 0x804DD384, kMinusOne = 0x804DD388, kDegToRad = 0x804DD38C;
constexpr u32 kBounce = 0x804DD390, kBias = 0x804DD398;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Stores go through the raw bits so that a NaN or a negative zero arrives in guest memory
// unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The guest runtime's float-to-unsigned conversion.
u32 to_unsigned(f64 v) {
  // Written as a negated comparison so that NaN, which fails every ordered comparison, also gives
  // 0. With the upper test after it, the cast only sees values that fit: -4.5 gives 0, 5e9 gives
  // 0xFFFFFFFF, and 3e9 passes through.
  if (!(v >= 0.0)) return 0;
  if (v >= 4294967296.0) return 0xFFFFFFFF;
  return u32(v);
}

// Target picks the answer and is logged with the call; Ints and Floats say how many argument
// registers of each kind go into the log. Raising them makes a check stricter, as long as the
// callee really takes that many arguments.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case kAnimRunning: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * anim_running); break;
    case kFallStep: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * fall_ended); break;
    case kToUnsigned: c.regs.gpr[3] = to_unsigned(c.regs.fpr[1].ps0); break;
    case kEnterState:
      // Entering a state wipes five words, 0xD20 to 0xD30 inclusive. A callback stored there
      // before the entry is lost and one stored after it stays, so the order of those two steps
      // shows in the item.
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
      break;
    // This leaves by an exception, so neither side runs on past a failed assertion.
    // SwingingJointAsserts catches it.
    case kAssert: vozaz("assertion failed");
    default: break;
  }
}

struct GaddelLockstep : ::testing::Test {
  // The last argument of register_port tells whether the callee gives back a value in r3. Here
  // only the questions asked of the animation, the fall, the landing and the conversion do.
  GaddelLockstep() {
    bench.load(guest_code_item_gaddel_swing());
    bench.register_unit("vantor/it/kinds/itgaddel");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, none);
    bench.register_port(kGroundStep, stand_in<kGroundStep, 2>, none);
    bench.register_port(kAirStep, stand_in<kAirStep, 2>, none);
    bench.register_port(kSetDamage, stand_in<kSetDamage, 3>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kAnimRunning, stand_in<kAnimRunning, 1>, r3);
    bench.register_port(kStop, stand_in<kStop, 1>, none);
    bench.register_port(kFlags1, stand_in<kFlags1, 1>, none);
    bench.register_port(kFlags2, stand_in<kFlags2, 1>, none);
    bench.register_port(kFlags3, stand_in<kFlags3, 1>, none);
    bench.register_port(kFlags4, stand_in<kFlags4, 1>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1>, none);
    bench.register_port(kReleaseStart, stand_in<kReleaseStart, 1, 1>, none);
    bench.register_port(kGrowIn, stand_in<kGrowIn, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, r3);
    bench.register_port(kLanding, stand_in<kLanding, 2>, r3);
    bench.register_port(kToUnsigned, stand_in<kToUnsigned, 0, 1>, r3);
    bench.register_port(kDirty, stand_in<kDirty, 1>, none);
    bench.register_port(kAssert, stand_in<kAssert, 3>, none);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0x04, kGObj);
    word(kItem + 0xC4, kKindData);
    word(kItem + 0xCC, kCommon);
    word(kItem + 0xBBC, kJoints);
    word(kJoints + 0x10, kJoint);
    word(kKindData + 4, kAttrs);
    put(kCommon + 0x10, 0.125f);
    put(kCommon + 0x14, 2.5f);
    put(kOne, 1.0f);
    put(kZero, 0.0f);
    put(kMinusOne, -1.0f);
    word(kDegToRad, 0x3C8EFA35);
    // The bounce factor is -0.9 as a double, hence the 64-bit store. Kept as a single it would
    // give other products in the last bit.
    rt::write64(cpu(), kBounce, 0xBFECCCCCCCCCCCCDull);
    // This is the usual PowerPC constant for turning a signed integer into a float, 2^52 + 2^31.
    // The integer, with its sign bit flipped, becomes the low word of a double whose high word is
    // 0x43300000; subtracting the constant leaves the integer's value.
    rt::write64(cpu(), kBias, 0x4330000080000000ull);
    // Most of these factors have no exact binary form, so products round and a difference in
    // precision or in the order of operations can show in the last bit.
    put(kAttrs + 0x00, 0.4f);
    put(kAttrs + 0x04, 0.7f);   // counter_factor
    put(kAttrs + 0x08, 1.3f);   // swing_impulse
    put(kAttrs + 0x0C, 30.0f);  // counter_max
    put(kAttrs + 0x10, 0.35f);  // swing_step_opposite
    put(kAttrs + 0x14, 0.15f);  // swing_step_same
    put(kAttrs + 0x18, 40.0f);  // swing_limit
    put(kAttrs + 0x1C, 0.5f);   // swing_rest
    put(kAttrs + 0x20, 0.3f);   // counter_decay
    word(kAttrs + 0x24, 600);   // lifetime
    // The PowerPC calling convention makes a function preserve r28 to r31 and f31. Recognisable
    // values, such as 0x1C007 in r28, reveal a function that uses one without restoring it.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
    cpu().regs.fpr[31] = {123.0, 123.0};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void answer(Answer a, u32 v) { word(kAnswers + 4 * a, v); }
  void check(const std::string& what, u32 fn) {
    // The first word of the log is its entry count, so zeroing it empties the log. Clearing fpscr
    // keeps status bits raised by one case from carrying over into the next.
    word(kLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  void swing(f32 angle, f32 speed, u32 swinging) {
    put(kItem + 0xE38, angle);
    put(kItem + 0xE34, speed);
    word(kItem + 0xDAC, swinging);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(GaddelLockstep, SetupConvertsTheLifetime) {
  struct Case {
    const char* what;
    u32 lifetime;
  };
  // The lifetime is converted as a signed integer, so 0xFFFFFFFF means -1. Both large values are
  // ties between two singles: 16777217 goes down to 16777216 and 16777219 goes up to 16777220, the
  // even neighbour each time.
  const Case cases[] = {{"frames", 600},        {"negative", 0xFFFFFFFF},     {"largest", 0x7FFFFFFF},
                        {"lowest", 0x80000000}, {"rounds to even", 16777217}, {"rounds up", 16777219}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kAttrs + 0x24, k.lifetime);
    // The fields start at non-zero values, so a clearing store that one side leaves out becomes
    // visible. They are set inside the lambda because the case list is walked again for the second
    // mode.
    word(kItem + 0xDAC, 7);
    put(kItem + 0x2C, -1.0f);
    put(kItem + 0xE3C, 9.0f);
    check(k.what, kSetup);
  });
  word(kAttrs + 0x24, 600);
}

TEST_F(GaddelLockstep, SwingStepsRestsAndBounces) {
  struct Case {
    const char* what;
    u32 swinging;
    f32 angle, speed;
  };
  const f32 tiny = 1e-45f;
  // In the plain bounce row the speed becomes 2 + 0.15 = 2.15 and the angle 41.15. That is past
  // 40, so the angle is held at 40 and the speed turns to about -1.935. In the row at the rest
  // bound, 0.35 + 0.15 lands exactly on 0.5, which shows how equality is treated.
  const Case cases[] = {
      {"at rest nothing swings", 0, 10.0f, 3.0f},
      {"angle and speed positive", 1, 10.0f, 3.0f},
      {"angle and speed negative", 1, -10.0f, -3.0f},
      {"angle positive, speed negative", 1, 10.0f, -3.0f},
      {"angle negative, speed positive", 1, -10.0f, 3.0f},
      {"zero speed counts as negative, angle positive", 1, 10.0f, 0.0f},
      {"zero speed counts as negative, angle zero", 1, 0.0f, -0.0f},
      {"any non-zero flag swings", 0x80000000, 5.0f, 1.0f},
      {"NaN angle takes no step", 1, kNaN, 3.0f},
      {"NaN speed takes no step", 1, 10.0f, kNaN},
      {"comes to rest", 1, 0.25f, -0.3f},
      {"angle at the rest bound", 1, -0.5f, 0.0f},
      {"speed left at the rest bound", 1, 0.1f, 0.35f},
      {"negative zero angle rests", 1, -0.0f, 0.1f},
      {"tiny values rest", 1, tiny, -tiny},
      {"past the limit bounces", 1, 39.0f, 2.0f},
      {"past the negative limit bounces", 1, -39.5f, -1.1f},
      {"exactly at the limit", 1, 39.85f, 0.0f},
      {"double product shows", 1, 45.0f, 1.1f},
      {"huge speed", 1, 3e38f, 3e38f},
      {"infinite angle", 1, -kInf, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 airborne : {1u, 0u}) {
      swing(k.angle, k.speed, k.swinging);
      word(kItem + 0xC0, airborne);
      word(kJoint + 0x14, 0);
      // A rotation of 77 is not a value the swing arrives at from these inputs, so it tells
      // whether the joint was written at all.
      put(kJoint + 0x24, 77.0f);
      put(kItem + 0xE3C, 3.75f);
      check(k.what, kStep);
    }
  });
}

TEST_F(GaddelLockstep, SwingLimitsAndRestAtTheirValues) {
  struct Case {
    const char* what;
    f32 limit, rest, same, opposite;
  };
  // With a limit of -5 every angle below lies above the limit and also below its negation. The
  // outcome then depends on which of the two bounds is tested first, an order the port has to
  // keep.
  const Case cases[] = {
      {"zero limit", 0.0f, 0.5f, 0.15f, 0.35f}, {"negative limit", -5.0f, 0.5f, 0.15f, 0.35f},
      {"NaN limit", kNaN, 0.5f, 0.15f, 0.35f},  {"NaN rest", 40.0f, kNaN, 0.15f, 0.35f},
      {"zero rest", 40.0f, 0.0f, 0.15f, 0.35f}, {"negative steps", 40.0f, 0.5f, -0.15f, -0.35f},
      {"NaN steps", 40.0f, 0.5f, kNaN, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kAttrs + 0x18, k.limit);
    put(kAttrs + 0x1C, k.rest);
    put(kAttrs + 0x14, k.same);
    put(kAttrs + 0x10, k.opposite);
    // The angles are one near rest and one well away from it on each side, and the speed of -0.1
    // is too small to carry them across zero.
    for (const f32 angle : {0.2f, -3.0f, 8.0f}) {
      swing(angle, -0.1f, 1);
      check(k.what, kStep);
    }
  });
  put(kAttrs + 0x18, 40.0f);
  put(kAttrs + 0x1C, 0.5f);
  put(kAttrs + 0x14, 0.15f);
  put(kAttrs + 0x10, 0.35f);
}

TEST_F(GaddelLockstep, JointFlagsAndCounterDamage) {
  struct Case {
    const char* what;
    u32 flags;
    f32 counter, decay;
  };
  // The second and third rows share the dirty bit 0x40 and differ by 0x00800000, so together they
  // show whether that bit changes the decision to mark the joint. The counter rows cover the
  // conversion: 3e9 fits an unsigned word but not a signed one, and 5e9 fits neither.
  const Case cases[] = {
      {"plain joint", 0, 3.75f, 0.3f},
      {"marked dirty already", 0x40, 12.0f, 0.3f},
      {"dirty bit with its own matrix", 0x00800040, 12.0f, 0.3f},
      {"not to be marked", 0x02000000, 12.0f, 0.3f},
      {"negative counter gives 0", 0, -4.5f, 0.3f},
      {"counter past 2^32", 0, 5e9f, 1.0f},
      {"counter past 2^31", 0, 3e9f, -1.0f},
      {"NaN counter", 0, kNaN, 0.3f},
      {"NaN decay", 0, 2.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    swing(12.0f, 1.0f, 1);
    word(kJoint + 0x14, k.flags);
    put(kItem + 0xE3C, k.counter);
    put(kAttrs + 0x20, k.decay);
    check(k.what, kStep);
  });
  put(kAttrs + 0x20, 0.3f);
}

TEST_F(GaddelLockstep, DamageReactionTurnsDamageIntoSwingAndCounter) {
  struct Case {
    const char* what;
    u32 swinging, damage;
    f32 direction, speed;
  };
  // The row with equal magnitudes depends on rounding: 10 times the single nearest 1.3 falls
  // halfway between two singles and rounds to 13, the same as the running speed. As the comparison
  // is strict, the old speed stays. The stronger hit gives 20 * 1.3 * -1 = -26, which beats 3.
  const Case cases[] = {
      {"first hit", 0, 12, 1.0f, 0.0f},
      {"first hit of zero damage still swings", 0, 0, -1.0f, 5.0f},
      {"stronger hit replaces", 1, 20, -1.0f, 3.0f},
      {"weaker hit keeps", 1, 2, 1.0f, -30.0f},
      {"equal magnitudes keep", 1, 10, -1.0f, 13.0f},
      {"NaN speed keeps", 1, 10, 1.0f, kNaN},
      {"NaN direction", 1, 10, kNaN, 1.0f},
      {"counter at the cap stays as computed", 0, 0, 1.0f, 0.0f},
      {"negative damage", 0, 0xFFFFFFF6, 0.5f, 0.0f},
      {"lowest damage", 1, 0x80000000, 1.0f, 1.0f},
      {"largest damage", 0, 0x7FFFFFFF, -0.25f, 0.0f},
      {"damage not exact as a single", 1, 16777217, 1.0f, 0.0f},
      {"single products round", 1, 7, 0.3f, 0.1f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xDAC, k.swinging);
    word(kItem + 0xCA0, k.damage);
    put(kItem + 0xCCC, k.direction);
    put(kItem + 0xE34, k.speed);
    // The counter starts at a value the damages below do not produce, so a missing store cannot
    // pass for a result.
    put(kItem + 0xE3C, -2.0f);
    check(k.what, kDamaged);
  });
  // A product exactly at the cap, and one just above it.
  for (const f32 cap : {8.4f, 8.399999f}) {
    put(kAttrs + 0x0C, cap);
    word(kItem + 0xCA0, 12);
    check("cap", kDamaged);
  }
  put(kAttrs + 0x0C, 30.0f);
}

TEST_F(GaddelLockstep, HitDealtReversesTheSwing) {
  struct Case {
    const char* what;
    f32 speed;
  };
  // Reversing zero has to give negative zero. Subtracting from zero would give positive zero, a
  // difference that float equality cannot see but the stored bits do.
  const Case cases[] = {{"positive", 3.5f},       {"zero gives negative zero", 0.0f},
                        {"negative zero", -0.0f}, {"NaN", kNaN},
                        {"infinite", -kInf},      {"tiny", 1e-45f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kItem + 0xE34, k.speed);
    check(k.what, kDmgDealt);
  });
}

TEST_F(GaddelLockstep, LifeCountersAndStates) {
  struct Case {
    const char* what;
    f32 life;
    u32 running;
  };
  // A life of 0.5 drops to -0.5 and never equals zero, which tells a test for exactly zero from a
  // test for at most zero. A running answer of 0x80000000 counts as true although it is negative
  // as a signed number.
  const Case cases[] = {{"running", 10.0f, 1},      {"ended", 10.0f, 0}, {"last frame", 1.0f, 0x80000000},
                        {"below zero", 0.5f, 0},    {"NaN", kNaN, 1},    {"not exact", 16777217.0f, 0},
                        {"negative zero", -0.0f, 1}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    answer(anim_running, k.running);
    put(kItem + 0xD44, k.life);
    word(kItem + 0xD28, 0x11111111);
    check(k.what, kAnim0);
    // The first animation step has already counted the timer down, so it is set again to give the
    // second function the same start.
    put(kItem + 0xD44, k.life);
    check(k.what, kAnim1);
  });
}

TEST_F(GaddelLockstep, EntriesPhysicsAndCollisions) {
  struct Case {
    const char* what;
    u32 state;
  };
  // The values 2 and 0x80000001 separate three tests that agree on 0 and 1: equal to one, not
  // zero, and lowest bit set.
  const Case cases[] = {{"airborne", 1}, {"grounded", 0}, {"other air state", 2}, {"high bit", 0x80000001}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xC0, k.state);
    swing(1.0f, 1.0f, 0);
    put(kItem + 0xE3C, 1.0f);
    for (const u32 fn : {kColl0, kColl1, kPhys0, kPhys1, kEnter1, kEnter2, kAnim2, kColl2, kEvtUnk, kEmpty})
      check(k.what, fn);
    for (const u32 ended : {0u, 1u, 0x80000000u}) {
      answer(fall_ended, ended);
      // The mark lies in the range that the state entry wipes. It should survive while the fall
      // goes on and be gone or replaced once the fall ends.
      word(kItem + 0xD28, 0x11111111);
      check(k.what, kPhys2);
    }
  });
}

// The stop of the joint rotation store: the guest code's file name, line and
// expression texts reach the assertion, and both sides stop there.
TEST_F(GaddelLockstep, SwingingJointAsserts) {
  struct Case {
    const char* what;
    u32 joint, flags, line;
    const char* text;
  };
  const Case cases[] = {
      {"no joint", 0, 0, 681, "NULL_TEXT"},
      {"quaternion joint", kJoint, 0x00020000, 682, "QUATERNION_TEXT"},
  };
  const korv::testing::GuestCode& code = guest_code_item_gaddel_swing();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kJoints + 0x10, k.joint);
    word(kJoint + 0x14, k.flags);
    swing(3.0f, 1.0f, 1);
    word(kLog, 0);
    // bench.check is called directly here, since expect_clean_check is meant for runs that finish.
    // That leaves r3 and the log to be set by hand.
    cpu().regs.gpr[3] = kGObj;
    std::string stop;
    try {
      bench.check(kStep);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    // A difference between the two sides could also surface as an exception. The stop must
    // therefore carry the assertion's text and must not speak of a mismatch.
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    // The entries follow the count word, so with three calls logged the last begins at kLog + 4
    // plus two entry sizes. An entry opens with the callee's address, and then come r3, r4 and r5:
    // file text, line and expression text.
    const u32 last = kLog + 4 + testing::kWideCallLogEntry * (rt::read32(cpu(), kLog) - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    EXPECT_EQ(rt::read32(cpu(), last + 4), code.symbol("FILE_TEXT"));
    EXPECT_EQ(rt::read32(cpu(), last + 8), k.line);
    EXPECT_EQ(rt::read32(cpu(), last + 12), code.symbol(k.text));
  });
  word(kJoints + 0x10, kJoint);
}

}  // namespace
}  // namespace item_gaddel_swing_lockstep_test
}  // namespace korv::game::item_gaddel_swing_lockstep_test
