// The gassing creature and its clouds in lockstep against guest code written
// from its steps, in both floating-point modes: the gas period's saturating
// truncation (negative, past 2^31, NaN) in the set-up and the hook; the
// inline rotation reset over the joint flags and its assertion texts; the
// fall's end with the out-of-line dirty marking; the cloud launch over every
// whole-degree angle edge and draw, its descriptor, the failed spawn and the
// sound toggle; the clouds' set-ups, lifetime and drag by kind. Stand-ins log
// their arguments, CR bit 6 and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_fumbar_gas();

namespace korv::game::item_fumbar_gas_lockstep_test {
namespace item_fumbar_gas_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kRoot = 0x80A30000, kOwner = 0x80A40000, kOther = 0x80A50000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80920000;
// The draw index sits in the word just below the draws, so neither overlaps the answers at the
// start of that region.
constexpr u32 kDraws = 0x80921000, kDrawAt = 0x80920FFC;
constexpr u32 kDescCopy = 0x80922000, kEffectScales = 0x80923000;

// Word indices into kAnswers, so the order fixes the layout: created, the third, is read from
// kAnswers + 8.
enum Answer : u32 { anim_running, fall_ended, created };

constexpr u32 kEffect = 0x8005FDDC, kMarkDirty = 0x800C6AFC, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kClearFlag = 0x8026B3A8, kForget = 0x8026B894, kMiddle = 0x8026BB88;
constexpr u32 kAirStep = 0x8026E15C, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kResetSpin = 0x80274740;
constexpr u32 kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C;
constexpr u32 kLanding = 0x8027A118, kCos = 0x80326240, kSin = 0x803263D4, kDirty = 0x803732E8;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220;

// Entry points under test, followed by the constants and assertion texts that the unit reads from
// guest memory.
constexpr u32 kSetup = 0x802CAFD4, kEmpty = 0x802CB0F4, kEvtUnk = 0x802CB0F8, kAnim0 = 0x802CB118;
constexpr u32 kPhys0 = 0x802CB14C, kColl0 = 0x802CB150, kAnim1 = 0x802CB17C, kPhys1 = 0x802CB280;
constexpr u32 kColl1 = 0x802CB284, kHook = 0x802CB2B0, kEnter2 = 0x802CB350, kAnim2 = 0x802CB3B4;
constexpr u32 kPhys2 = 0x802CB3D8, kColl2 = 0x802CB4C8, kLaunch = 0x802CB4F0, kSpawned32 = 0x802CB690;
constexpr u32 kSpawned33 = 0x802CB704, kCloudEvtUnk = 0x802CB778, kCloudSetup = 0x802CB798;
constexpr u32 kCloudAnim = 0x802CB810, kCloudPhys = 0x802CB844, kCloudColl = 0x802CB8A4;
constexpr u32 kOne = 0x804DD480, kZero = 0x804DD484, kDegToRad = 0x804DD488, kBias = 0x804DD490;
constexpr u32 kRotFile = 0x804D55E0, kRotJointText = 0x804D55E8, kRotQuaternionText = 0x803F7B88;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The callee's address is a template parameter because a registered callback receives only the
// Cpu; this gives each callee its own function. Ints, Floats and Vec say how much of the register
// state goes into the log. Logging comes first, since several cases below overwrite r3 or f1,
// which still hold the arguments at that point.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  switch (Target) {
    case kAnimRunning: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * anim_running); break;
    case kFallStep: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * fall_ended); break;
    // Hands out the prepared draws in call order and ignores the limit passed in r3, which is how
    // a test can feed values a real draw would not give, such as 3 or -1 for the sound.
    case kRandi: {
      const u32 n = rt::read32(c, kDrawAt);
      c.regs.gpr[3] = rt::read32(c, kDraws + 4 * n);
      rt::write32(c, kDrawAt, n + 1);
      break;
    }
    case kCos:
    case kSin: {
      // The argument is narrowed to single precision before the call, and the result fills both
      // halves of the paired register.
      const f32 x = f32(c.regs.fpr[1].ps0);
      const f64 y = f64(Target == kCos ? std::cos(x) : std::sin(x));
      c.regs.fpr[1] = {y, y};
      break;
    }
    // The log keeps only the pointer in r6, so the float behind it is saved separately. The slot
    // is the running log count, not a count of effects, so slots of other calls stay untouched.
    case kEffect:  // the scale the effect was handed, by call
      rt::write32(c, kEffectScales + 4 * rt::read32(c, kLog), rt::read32(c, c.regs.gpr[6]));
      break;
    case kCreate:
      // Copies the 0x48-byte descriptor, 18 words, before r3 is replaced by the answer; afterwards
      // its address would be gone.
      for (u32 i = 0; i < 0x48; i += 4) rt::write32(c, kDescCopy + i, rt::read32(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * created);
      break;
    case kEnterState:
      // Clears the five words from 0xD20 to 0xD30, which makes the order of stores visible: a
      // value the caller writes there before changing state is lost, one written after it
      // survives.
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
      break;
    // Ends the run with an exception, which RotationResetAssertsOnItsJoint catches.
    case kAssert: vozaz("assertion failed");
    default: break;
  }
}

struct FumbarLockstep : ::testing::Test {
  FumbarLockstep() {
    bench.load(guest_code_item_fumbar_gas());
    bench.register_unit("vantor/it/kinds/itfumbar");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kEffect, stand_in<kEffect, 4>, r3);
    bench.register_port(kMarkDirty, stand_in<kMarkDirty, 1>, none);
    bench.register_port(kCreate, stand_in<kCreate, 1>, r3);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kClearFlag, stand_in<kClearFlag, 1>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, none);
    bench.register_port(kMiddle, stand_in<kMiddle, 2>, none);
    bench.register_port(kAirStep, stand_in<kAirStep, 2>, none);
    bench.register_port(kAnimRunning, stand_in<kAnimRunning, 1>, r3);
    bench.register_port(kStop, stand_in<kStop, 1>, none);
    bench.register_port(kResetSpin, stand_in<kResetSpin, 1>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1>, none);
    bench.register_port(kReleaseStart, stand_in<kReleaseStart, 1, 1>, none);
    bench.register_port(kGrowIn, stand_in<kGrowIn, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, r3);
    bench.register_port(kLanding, stand_in<kLanding, 2>, r3);
    bench.register_port(kCos, stand_in<kCos, 0, 1>, f1);
    bench.register_port(kSin, stand_in<kSin, 0, 1>, f1);
    bench.register_port(kDirty, stand_in<kDirty, 1>, none);
    bench.register_port(kRandi, stand_in<kRandi, 1>, r3);
    bench.register_port(kAssert, stand_in<kAssert, 3>, none);
    // Links the objects: the object points to its joint and its item, the item points back and on
    // to its kind data, whose second word leads to the attributes.
    word(kGObj + 0x28, kRoot);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0x04, kGObj);
    word(kItem + 0xC4, kKindData);
    word(kItem + 0x518, kOwner);
    word(kKindData + 4, kAttrs);
    put(kOne, 1.0f);
    put(kZero, 0.0f);
    word(kDegToRad, 0x3C8EFA35);
    // As a double this is 2^52 + 2^31, the bias PowerPC code subtracts when turning a signed word
    // into a float. For 90 the low word becomes 0x8000005A, and the subtraction leaves 90.0.
    rt::write64(cpu(), kBias, 0x4330000080000000ull);
    put(kAttrs + 0x00, 0.4f);
    put(kAttrs + 0x04, 30.7f);
    put(kAttrs + 0x08, 3.25f);
    put(kAttrs + 0x0C, -1.5f);
    put(kItem + 0x4C, 12.5f);
    put(kItem + 0x50, -3.0f);
    put(kItem + 0x54, 0.25f);
    put(kItem + 0x2C, -1.0f);
    answer(created, kOther);
    // Recognisable values in registers that a PowerPC callee must preserve, for example 0x1C007 in
    // r28, so a register saved or restored wrongly shows up.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
    cpu().regs.fpr[31] = {123.0, 123.0};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void answer(Answer a, u32 v) { word(kAnswers + 4 * a, v); }
  void draws(std::initializer_list<u32> values) {
    u32 i = 0;
    for (const u32 v : values) word(kDraws + 4 * i++, v);
  }
  // Passes the object in r3 and r4 as the second argument. The test sets any float argument in f1
  // itself before calling.
  void check(const std::string& what, u32 fn, u32 r4 = kOther) {
    word(kLog, 0);
    word(kDrawAt, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(FumbarLockstep, GasPeriodTruncatesInSetupAndHook) {
  struct Case {
    const char* what;
    f32 period;
    u32 flags, timer;
  };
  // With PowerPC truncation 30.7 gives 30, 0.9 gives 0 and -2.5 gives -2; 3e9 and infinity stop at
  // 0x7FFFFFFF, while -3e9 and NaN give 0x80000000.
  const Case cases[] = {
      {"whole part", 30.7f, 0, 1},        {"below one", 0.9f, 0x40, 1},      {"negative", -2.5f, 0x00800040, 1},
      {"past 2^31", 3e9f, 0x02000000, 1}, {"below -2^31", -3e9f, 0, 1},      {"NaN", kNaN, 0, 1},
      {"hook counting", 30.7f, 0, 5},     {"zero timer wraps", 30.7f, 0, 0}, {"infinity", kInf, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kAttrs + 0x04, k.period);
    word(kRoot + 0x14, k.flags);
    // The rotation, 0xDAC and 0xE38 start non-zero so that a store of zero would be seen.
    put(kRoot + 0x20, 1.5f);
    word(kItem + 0xDAC, 7);
    word(kItem + 0xE38, 1);
    check(k.what, kSetup);
    for (const u32 draw : {1u, 0u}) {
      // The hook's own draw comes first, then the angle and the sound that a launch takes.
      draws({draw, 90, 0});
      // The second value has only its sign bit set, which tells a test for non-zero from a test
      // for greater than zero. The call after the loop covers zero itself.
      word(kItem + 0xDAC, draw ? 1u : 0x80000000u);
      word(kItem + 0xE34, k.timer);
      check(k.what, kHook);
    }
    word(kItem + 0xDAC, 0);
    check(k.what, kHook);
  });
  put(kAttrs + 0x04, 30.7f);
}

TEST_F(FumbarLockstep, LaunchAnglesDrawsAndToggle) {
  struct Case {
    const char* what;
    u32 angle, made, toggle, sound;
    f32 speed;
  };
  // The toggle 0xFFFFFFFE is non-zero with its lowest bit clear, so testing the whole word and
  // testing one bit give different results. Angle 0xFFFFFFFF is -1 degree when read as signed.
  const Case cases[] = {
      {"angle 0", 0, kOther, 0, 0, 3.25f},
      {"angle 90", 90, kOther, 0, 1, 3.25f},
      {"angle 359", 359, kOther, 0, 2, -1.5f},
      {"second cloud is quiet", 45, kOther, 1, 0, 3.25f},
      {"failed spawn keeps the toggle", 180, 0, 0, 0, 3.25f},
      {"draw outside 0..2 plays nothing", 270, kOther, 0, 3, 3.25f},
      {"negative draw plays nothing", 1, kOther, 0, 0xFFFFFFFF, 3.25f},
      {"toggle of other bits", 200, kOther, 0xFFFFFFFE, 1, 3.25f},
      {"negative angle", 0xFFFFFFFF, kOther, 0, 0, 7.0f},
      {"NaN speed", 30, kOther, 0, 0, kNaN},
      {"huge speed", 60, kOther, 0, 0, 3e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 kind : {193u, 194u}) {
      draws({k.angle, k.sound});
      answer(created, k.made);
      word(kItem + 0xE38, k.toggle);
      cpu().regs.fpr[1] = {f64(k.speed), f64(k.speed)};
      check(fmt::format("{} kind {}", k.what, kind), kLaunch, kind);
    }
  });
  answer(created, kOther);
}

TEST_F(FumbarLockstep, CreatureStatesAndTheFallsEnd) {
  struct Case {
    const char* what;
    u32 running, ended, flags;
    u8 dd1;
  };
  // The dd1 bytes isolate bit 0x40: 0xBF has every other bit set and 0x40 has none of them. An
  // ended answer of 0x80000000 checks that any non-zero word counts, not just 1.
  const Case cases[] = {
      {"going on", 1, 0, 0, 0x00},
      {"ended", 0, 1, 0, 0x00},
      {"dirty already", 0, 0x80000000, 0x40, 0xBF},
      {"own matrix", 0, 1, 0x00800040, 0xFF},
      {"not to be marked", 0, 1, 0x02000000, 0x40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    answer(anim_running, k.running);
    answer(fall_ended, k.ended);
    word(kRoot + 0x14, k.flags);
    put(kRoot + 0x20, -2.0f);
    rt::write8(cpu(), kItem + 0xDD1, k.dd1);
    word(kItem + 0xD28, 0x11111111);
    word(kItem + 0xD20, 0x22222222);
    for (const u32 fn : {kAnim0, kAnim1, kPhys2, kEnter2, kColl0, kColl1, kColl2, kAnim2, kPhys0, kPhys1, kEmpty,
                         kEvtUnk, kCloudEvtUnk})
      check(fmt::format("{} at {:#x}", k.what, fn), fn);
  });
}

TEST_F(FumbarLockstep, CloudSetupLifetimeAndDrag) {
  struct Case {
    const char* what;
    u32 kind;
    f32 life, drag_a, drag_b;
  };
  // Odd values of drag_a are paired with kind 193 and those of drag_b with 194. Kind 0xFFFFFF3F is
  // -193. In the tiny case -1e-30 times 1e-20 is about -1e-50, below the smallest single-precision
  // subnormal.
  const Case cases[] = {
      {"kind 193", 193, 2.0f, 0.9f, 0.5f},         {"kind 194", 194, 1.0f, 0.9f, 0.5f},
      {"other kind stops", 195, 0.5f, 0.9f, 0.5f}, {"negative kind", 0xFFFFFF3F, 0.0f, 0.9f, 0.5f},
      {"NaN life", 193, kNaN, kNaN, 0.5f},         {"negative life", 194, -1.0f, 0.9f, -0.0f},
      {"tiny life", 193, 1e-45f, 1e-20f, 0.5f},    {"infinite drag", 194, kInf, 0.9f, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0x10, k.kind);
    // These are the same attribute words that the creature's tests fill, here holding a lifetime
    // and two drags.
    put(kAttrs + 0x00, k.life);
    put(kAttrs + 0x04, k.drag_a);
    put(kAttrs + 0x08, k.drag_b);
    put(kItem + 0x40, 3.0f);
    put(kItem + 0x44, -1e-30f);
    put(kItem + 0x48, 1e30f);
    // The lifetime also goes into the item's own field, so a function reading either place meets
    // the edge value.
    put(kItem + 0xD44, k.life);
    for (const u32 fn : {kSpawned32, kSpawned33, kCloudSetup, kCloudAnim, kCloudPhys, kCloudColl})
      check(fmt::format("{} at {:#x}", k.what, fn), fn);
  });
  put(kAttrs + 0x00, 0.4f);
  put(kAttrs + 0x04, 30.7f);
  put(kAttrs + 0x08, 3.25f);
}

// The rotation reset's stops, with the texts at their guest addresses.
TEST_F(FumbarLockstep, RotationResetAssertsOnItsJoint) {
  struct Case {
    const char* what;
    u32 root, flags, line, text;
  };
  const Case cases[] = {{"no joint", 0, 0, 660, kRotJointText},
                        {"quaternion joint", kRoot, 0x00020000, 661, kRotQuaternionText}};
  for (const Case& k : cases)
    for (const u32 fn : {kSetup, kAnim1, kPhys2}) {
      word(kGObj + 0x28, k.root);
      word(kRoot + 0x14, k.flags);
      // An animation that has finished and a fall that has ended steer kAnim1 and kPhys2 to the
      // rotation reset.
      answer(anim_running, 0);
      answer(fall_ended, 1);
      word(kLog, 0);
      cpu().regs.gpr[3] = kGObj;
      std::string stop;
      try {
        // Calls the bench directly, because here a stopped run is the expected outcome. The stop
        // must come from the assertion and not from a difference between the two sides.
        bench.check(fn);
      } catch (...) {
        stop = rt::describe_vozaz(std::current_exception());
      }
      EXPECT_NE(stop.find("assertion failed"), std::string::npos) << k.what << stop;
      EXPECT_EQ(stop.find("mismatch"), std::string::npos) << k.what << stop;
      // The log is a count followed by fixed-size entries, so the last of n starts n - 1 entries
      // after the count. Its first word is the callee, followed by the integer arguments: file,
      // line and text.
      const u32 last = kLog + 4 + testing::kWideCallLogEntry * (rt::read32(cpu(), kLog) - 1);
      EXPECT_EQ(rt::read32(cpu(), last), kAssert);
      EXPECT_EQ(rt::read32(cpu(), last + 4), kRotFile);
      EXPECT_EQ(rt::read32(cpu(), last + 8), k.line);
      EXPECT_EQ(rt::read32(cpu(), last + 12), k.text);
    }
  word(kGObj + 0x28, kRoot);
}

}  // namespace
}  // namespace item_fumbar_gas_lockstep_test
}  // namespace korv::game::item_fumbar_gas_lockstep_test
