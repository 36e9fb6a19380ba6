// The leaping creature in lockstep against guest code written from its
// steps, in both floating-point modes: the set-up's copies and the spread's
// saturating truncation (negative, past 2^31, NaN); the landing's flag
// nibble over every byte; the leap over the script variables and the strict
// top test; the dust hook's countdown and the puff's fused jitter; the
// drop's wait, start and bottom test; the inline joint scale setter over the
// joint flags, and its assertion texts. Stand-ins log their arguments, CR
// bit 6 and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <exception>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

// Runs an item unit's port and its guest code on the same inputs and expects no difference between
// them. The fixture loads the guest code, registers stubs for the services the unit calls, and
// lays out object, item, joint and attribute records in guest memory. A test writes the fields of
// a case and the answers the stubs shall give, then calls check, which restarts the log and the
// random draws before comparing. Stubs keep their answers and log in guest memory, so answers must
// be in place before check runs.
const korv::testing::GuestCode& guest_code_item_moldun_drop();

namespace korv::game::item_moldun_drop_lockstep_test {
namespace item_moldun_drop_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommon = 0x80A22000, kRoot = 0x80A30000, kOther = 0x80A50000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80920000;

// Word indices into kAnswers. random0 and random1 must stay adjacent and in this order, because
// the random stub adds its draw count to random0; random_at is the word that holds that count.
enum Answer : u32 { anim_running, top, bottom, random0, random1, random_at };

constexpr u32 kQuake = 0x80030E44, kStopQuake = 0x80031044, kEffect = 0x8005FDDC, kTop = 0x80224B68;
constexpr u32 kBottom = 0x80224B80, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kGravity = 0x80272860, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFallStep = 0x8027A09C, kLanding = 0x8027A118, kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlagsAll = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kAssert = 0x80388220;

constexpr u32 kSetup = 0x802C9D40, kEmpty = 0x802C9DFC, kDestroyed = 0x802C9E00, kEvtUnk = 0x802C9E24;
constexpr u32 kLanded = 0x802C9E44, kEnter0 = 0x802C9E8C, kAnim0 = 0x802C9EF0, kPhys0 = 0x802C9F74;
constexpr u32 kColl0 = 0x802C9FBC, kHook = 0x802CA014, kEnter1 = 0x802CA074, kAnim1 = 0x802CA198;
constexpr u32 kPhys1 = 0x802CA318, kColl1 = 0x802CA31C, kEnter2 = 0x802CA324, kAnim2 = 0x802CA388;
constexpr u32 kPhys2 = 0x802CA3AC, kColl2 = 0x802CA3CC, kPuff = 0x802CA3F4;
constexpr u32 kTwo = 0x804DD460, kZero = 0x804DD464;
constexpr u32 kScaleFile = 0x804D55C0, kScaleJointText = 0x804D55C8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f64 answer_f(rt::Cpu& c, Answer a) { return ppc::single_to_double(rt::read32(c, kAnswers + 4 * a)); }

// Ints and Floats say how many integer and float arguments to log, and Vec names the register that
// points at a vector, 0 for none. The function keeps no state of its own outside guest memory.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  switch (Target) {
    case kAnimRunning: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * anim_running); break;
    case kTop: c.regs.fpr[1] = {answer_f(c, top), answer_f(c, top)}; break;
    case kBottom: c.regs.fpr[1] = {answer_f(c, bottom), answer_f(c, bottom)}; break;
    // Successive draws return random0 and then random1, so there are answers for two draws per
    // check, and the count must be zero when a check starts.
    case kRandf: {
      const u32 n = rt::read32(c, kAnswers + 4 * random_at);
      const f64 v = answer_f(c, Answer(random0 + n));
      c.regs.fpr[1] = {v, v};
      rt::write32(c, kAnswers + 4 * random_at, n + 1);
      break;
    }
    // The five words from 0xD20 to 0xD30 are wiped as a state is entered. A hook stored before
    // this call would be lost, so storing it too early leaves different memory behind.
    case kEnterState:
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
      break;
    case kAssert: vozaz("assertion failed");
    default: break;
  }
}

struct MoldunLockstep : ::testing::Test {
  MoldunLockstep() {
    bench.load(guest_code_item_moldun_drop());
    bench.register_unit("vantor/it/kinds/itmoldun");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    // The template numbers follow the callee's arguments, and the last parameter names the
    // register that carries its result: r3, f1 or none.
    bench.register_port(kQuake, stand_in<kQuake, 2>, none);
    bench.register_port(kStopQuake, stand_in<kStopQuake, 1>, none);
    bench.register_port(kEffect, stand_in<kEffect, 3, 0, 5>, r3);
    bench.register_port(kTop, stand_in<kTop, 0>, f1);
    bench.register_port(kBottom, stand_in<kBottom, 0>, f1);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, none);
    bench.register_port(kGroundStep, stand_in<kGroundStep, 2>, none);
    bench.register_port(kAirStep, stand_in<kAirStep, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kAnimRunning, stand_in<kAnimRunning, 1>, r3);
    bench.register_port(kStop, stand_in<kStop, 1>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1>, none);
    bench.register_port(kReleaseStart, stand_in<kReleaseStart, 1, 1>, none);
    bench.register_port(kGrowIn, stand_in<kGrowIn, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, r3);
    bench.register_port(kLanding, stand_in<kLanding, 2>, r3);
    bench.register_port(kSetFlagsAll, stand_in<kSetFlagsAll, 2>, none);
    bench.register_port(kClearFlagsAll, stand_in<kClearFlagsAll, 2>, none);
    bench.register_port(kDirty, stand_in<kDirty, 1>, none);
    bench.register_port(kRandf, stand_in<kRandf, 0>, f1);
    bench.register_port(kAssert, stand_in<kAssert, 3>, none);
    // The object points at its root joint and its item, the item back at the object and on to its
    // kind data, whose second word leads to the attributes.
    word(kGObj + 0x28, kRoot);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0x04, kGObj);
    word(kItem + 0xC4, kKindData);
    word(kItem + 0xCC, kCommon);
    word(kKindData + 4, kAttrs);
    put(kCommon + 0x10, 0.125f);
    put(kCommon + 0x14, 2.5f);
    put(kTwo, 2.0f);
    put(kZero, 0.0f);
    put(kAttrs + 0x00, 0.4f);
    put(kAttrs + 0x04, 6.5f);
    put(kAttrs + 0x08, -4.25f);
    put(kAttrs + 0x0C, 1.75f);
    word(kAttrs + 0x10, 30);
    word(kAttrs + 0x14, 4);
    put(kAttrs + 0x18, 12.7f);
    put(kItem + 0xE3C, 1.75f);
    // Callee-saved registers get distinct values, such as 0x1C007 in r28, so one that comes back
    // changed or swapped can be told apart.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
    cpu().regs.fpr[31] = {123.0, 123.0};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void answer(Answer a, u32 v) { word(kAnswers + 4 * a, v); }
  void answer(Answer a, f32 v) { put(kAnswers + 4 * a, v); }
  // The log count and the draw count restart here, so the log describes the latest check. kOther
  // is the second argument, for functions that take another object.
  void check(const std::string& what, u32 fn) {
    word(kLog, 0);
    answer(random_at, 0u);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(MoldunLockstep, SetupTruncatesTheSpread) {
  struct Case {
    const char* what;
    f32 spread;
    u8 flags;
  };
  // Truncation goes toward zero: 12.7 gives 12, -12.7 gives -12 and 0.999 gives 0. Out of range it
  // saturates: 3e9 and infinity give 0x7FFFFFFF, -3e9 and NaN give 0x80000000.
  const Case cases[] = {{"whole part", 12.7f, 0x00},
                        {"negative toward zero", -12.7f, 0xEF},
                        {"past 2^31", 3e9f, 0x10},
                        {"below -2^31", -3e9f, 0xFF},
                        {"NaN", kNaN, 0x80},
                        {"infinity", kInf, 0x01},
                        {"just below one", 0.999f, 0x6F}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kAttrs + 0x18, k.spread);
    rt::write8(cpu(), kItem + 0xDCC, k.flags);
    // The script variables start as neither 0 nor 1, so a store of either value shows.
    for (u32 v = 0xDAC; v <= 0xDB4; v += 4) word(kItem + v, 0x80000002);
    check(k.what, kSetup);
  });
  put(kAttrs + 0x18, 12.7f);
}

TEST_F(MoldunLockstep, LandingKeepsTheHighNibble) {
  // The low nibble becomes 0xE and the high one stays: 0xA5 gives 0xAE, 0xF1 gives 0xFE, and 0x0E
  // is unchanged.
  for (const u8 flags : {0x00, 0xFF, 0xA5, 0x0E, 0xF1, 0x10}) {
    rt::write8(cpu(), kItem + 0xDCC, flags);
    check(fmt::format("flags {:#x}", flags), kLanded);
  }
}

TEST_F(MoldunLockstep, LeapOverScriptVariablesAndTheTop) {
  struct Case {
    const char* what;
    u32 leaping, first, air;
    f32 y, top_offset;
  };
  // A leaping value of 0x80000000 checks that the variable is tested for nonzero and not for 1.
  // The top test is strict, so 150.0 against 150.0 stays while 150.5 is above; a comparison with
  // NaN is false.
  const Case cases[] = {
      {"standing", 0, 1, 1, 0.0f, 150.0f},           {"standing on the ground", 0, 1, 0, 0.0f, 150.0f},
      {"first leap frame", 1, 1, 1, 10.0f, 150.0f},  {"leaping", 0x80000000, 0, 0, 100.0f, 150.0f},
      {"at the top stays", 1, 0, 1, 150.0f, 150.0f}, {"above the top", 1, 0, 1, 150.5f, 150.0f},
      {"NaN height", 1, 1, 1, kNaN, 150.0f},         {"NaN top", 0, 0, 1, 1e30f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xDB0, k.leaping);
    word(kItem + 0xDB4, k.first);
    word(kItem + 0xC0, k.air);
    put(kItem + 0x50, k.y);
    // The old vertical speed differs from the launch speed at 0xE34, so the frame that starts the
    // leap shows as 7.5 replacing -3.0.
    put(kItem + 0x44, -3.0f);
    put(kItem + 0xE34, 7.5f);
    answer(top, k.top_offset);
    word(kRoot + 0x14, 0);
    check(k.what, kAnim0);
    check(k.what, kPhys0);
    check(k.what, kColl0);
  });
}

TEST_F(MoldunLockstep, DustHookAndPuff) {
  struct Case {
    const char* what;
    u32 leaping, timer;
    f32 spread, r0, r1;
  };
  const f32 below_one = std::bit_cast<f32>(0x3F7FFFFFu);
  // The countdown is lowered before it is tested: 1 reaches 0 and puffs, 3 goes to 2, and 0 wraps
  // to 0xFFFFFFFF without a puff. The jitter is 2s r - s, so s = 12.7 and r = 0.3 give about
  // -5.08; doubling 3e38 leaves the single range.
  const Case cases[] = {
      {"not leaping", 0, 1, 12.7f, 0.5f, 0.5f},
      {"counting", 1, 3, 12.7f, 0.5f, 0.5f},
      {"puff", 1, 1, 12.7f, 0.3f, below_one},
      {"zero period wraps", 1, 0, 12.7f, 0.3f, 0.7f},
      {"fused rounding shows", 0x80000000, 1, 3.3333333f, 0.1f, 0.9f},
      {"negative spread", 1, 1, -5.5f, 0.0f, 0.25f},
      {"NaN spread", 1, 1, kNaN, 0.5f, 0.5f},
      {"huge spread", 1, 1, 3e38f, 1.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xDB0, k.leaping);
    word(kItem + 0xE44, k.timer);
    put(kAttrs + 0x18, k.spread);
    answer(random0, k.r0);
    answer(random1, k.r1);
    put(kItem + 0x4C, 20.5f);
    put(kItem + 0x50, -7.25f);
    put(kItem + 0x54, 3.0f);
    check(k.what, kHook);
    check(k.what, kPuff);
  });
  put(kAttrs + 0x18, 12.7f);
}

TEST_F(MoldunLockstep, DropWaitStartBottomAndScale) {
  struct Case {
    const char* what;
    u32 falling, delay, running, flags;
    f32 y, bottom_offset;
  };
  // The delay is tested as a signed number: 5 and 1 are lowered and still wait, while 0 and
  // 0x80000000 start the drop. A falling item leaves when strictly below the bottom, so -100.0
  // stays and -100.5 goes. The joint flags vary the path through the scale setter.
  const Case cases[] = {
      {"waiting", 0, 5, 1, 0, 200.0f, -100.0f},
      {"last wait", 0, 1, 1, 0, 200.0f, -100.0f},
      {"drop starts", 0, 0, 1, 0, 200.0f, -100.0f},
      {"negative delay starts", 0, 0x80000000, 0, 0x40, 200.0f, -100.0f},
      {"falling", 1, 0, 1, 0, 0.0f, -100.0f},
      {"falling, animation ended", 1, 0, 0, 0x00800040, 0.0f, -100.0f},
      {"at the bottom stays", 1, 0, 0, 0x02000000, -100.0f, -100.0f},
      {"below the bottom", 1, 0, 0, 0, -100.5f, -100.0f},
      {"NaN height", 1, 0, 0, 0, kNaN, -100.0f},
      {"waiting, animation ended", 0, 7, 0, 0x40, 200.0f, -100.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    word(kItem + 0xDAC, k.falling);
    word(kItem + 0xE40, k.delay);
    answer(anim_running, k.running);
    word(kRoot + 0x14, k.flags);
    put(kItem + 0x50, k.y);
    answer(bottom, k.bottom_offset);
    // On the frame the drop starts, the height jumps from 200.0 to this 180.5 and the vertical
    // speed becomes the -9.5 at 0xE38.
    answer(top, 180.5f);
    put(kItem + 0xE38, -9.5f);
    put(kItem + 0xE3C, 0.625f);
    word(kItem + 0xD28, 0x11111111);
    check(k.what, kAnim1);
    check(k.what, kEnter1);
  });
}

TEST_F(MoldunLockstep, EntriesAndSharedSteps) {
  for (const u32 fn : {kEnter0, kEnter2, kDestroyed, kEvtUnk, kEmpty, kPhys1, kColl1, kAnim2, kPhys2, kColl2}) {
    // Markers in two of the words that a state entry wipes tell a function that enters a state
    // from one that leaves them alone.
    word(kItem + 0xD28, 0x11111111);
    word(kItem + 0xD20, 0x22222222);
    check(fmt::format("{:#x}", fn), fn);
  }
}

// The inline scale setter's stop on a missing root joint, with the texts.
TEST_F(MoldunLockstep, ScaleSetterAssertsOnAMissingJoint) {
  word(kGObj + 0x28, 0);
  for (const u32 fn : {kEnter1, kAnim1}) {
    // Falling, with the animation ended and the height above the bottom, sends kAnim1 back into
    // the state entry and so to the scale setter.
    word(kItem + 0xDAC, 1);
    answer(anim_running, 0u);
    answer(bottom, -100.0f);
    put(kItem + 0x50, 0.0f);
    word(kLog, 0);
    cpu().regs.gpr[3] = kGObj;
    // If nothing is raised this stays empty, and the search for the assertion text fails the test.
    std::string stop;
    try {
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    // The log's first word counts its entries, which follow from kLog + 4. The assertion ends the
    // run, so its entry is the last one: the callee's address, then r3, r4 and r5.
    const u32 last = kLog + 4 + testing::kWideCallLogEntry * (rt::read32(cpu(), kLog) - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    EXPECT_EQ(rt::read32(cpu(), last + 4), kScaleFile);
    EXPECT_EQ(rt::read32(cpu(), last + 8), 760u);
    EXPECT_EQ(rt::read32(cpu(), last + 12), kScaleJointText);
  }
  word(kGObj + 0x28, kRoot);
}

}  // namespace
}  // namespace item_moldun_drop_lockstep_test
}  // namespace korv::game::item_moldun_drop_lockstep_test
