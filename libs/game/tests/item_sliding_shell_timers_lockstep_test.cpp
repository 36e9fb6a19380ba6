// The sliding shell's per-frame counters in lockstep against guest code
// written from their steps, in both floating-point modes: the trail step,
// the hit-timer step, the fall's touch delay, the thrown and dropped
// shell's hit timer, the floor and air slides' frames and the slow slide's
// hitbox switch, over timers at and around 0.0 and 1.0, -0.0, NaNs and
// denormals, every gate flag, the states that leave a trail and odd
// facings; the effect's offset is compared through the stand-in's log.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_sliding_shell_timers();

namespace korv::game::item_sliding_shell_timers_lockstep_test {
namespace item_sliding_shell_timers_lockstep_test {
namespace {

// Entry points of the guest functions under test. Both the port and the guest code are run from
// these addresses, so a wrong address here would compare some other function.
constexpr u32 kTrail = 0x8028B8D8, kHitTimer = 0x8028B988, kFallAnim = 0x8028C054, kThrownAnim = 0x8028C1FC;
constexpr u32 kDroppedAnim = 0x8028C328, kSlideAnim = 0x8028C52C, kSlowSlidePhys = 0x8028C6E4;
constexpr u32 kAirSlideAnim = 0x8028CA14;
// check_all runs every case through all eight entries, including functions that a row was not
// written for, so a row named for the trail also checks that the hit timer and the slides agree on
// the same memory.
constexpr u32 kFunctions[] = {kTrail,     kHitTimer,      kFallAnim,    kThrownAnim,
                              kDroppedAnim, kSlideAnim, kSlowSlidePhys, kAirSlideAnim};

constexpr u32 kEffect = 0x800676F0, kHitboxesHeld = 0x8026B390, kHitboxesOff = 0x802725D4;
constexpr u32 kTouchable = 0x80274CAC, kSlideDelayOver = 0x80275444, kSlideStopped = 0x802754D4;
constexpr u32 kRestoreHits = 0x802756E0, kHitboxOn = 0x8027572C;

// The effect gets a log of its own, apart from the plain calls in kLog, so the word at kEffectLog
// counts effect calls alone and a test can require exactly one.
constexpr u32 kLog = 0x80900000, kEffectLog = 0x80920000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000;

// Floats go to guest memory as raw bits through this helper, so the sign of -0.0 is kept.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

void effect(rt::Cpu& c) { testing::log_guest_registers(c, kEffectLog, kEffect, 6, 0, 8); }

// The two NaNs differ in the top mantissa bit, which is set in the quiet one and clear in the
// signalling one. The denormal is the smallest positive single, so a test against 0.0 must not
// flush it.
constexpr u32 kNaN = 0x7FC00001, kSignallingNaN = 0x7F800001, kNegZero = 0x80000000, kDenormal = 0x00000001;

// One row feeds every function. The single counter fills five item fields and the single gate byte
// fills three, so whichever timer a function steps, it meets the value under test.
struct Case {
  const char* what;
  u32 counter;  // bits of every timer and of the life
  u8 flags;     // shell_flags
  u8 gates;     // bytes +0xDCA, +0xDCD and +0xDD0
  u32 state;
  f32 facing;
  // Held as bits, unlike the facing, because the rows pass NaNs whose exact payload and sign must
  // reach guest memory without going through a float.
  u32 vx;  // bits
};

// GoogleTest builds a new fixture for each test, so the bench, the attributes and the checked map
// start fresh there. Within a test they persist from case to case, and set_up resets only the
// fields it names.
struct SlidingShellTimers : ::testing::Test {
  SlidingShellTimers() {
    bench.load(guest_code_item_sliding_shell_timers());
    bench.register_unit("vantor/it/kinds/itgshell");
    bench.register_port(kEffect, effect, rt::return_kind::none);
    bench.register_port(kHitboxesHeld, testing::logged_call<kLog, kHitboxesHeld, 1>, rt::return_kind::none);
    bench.register_port(kHitboxesOff, testing::logged_call<kLog, kHitboxesOff, 1>, rt::return_kind::none);
    bench.register_port(kTouchable, testing::logged_call<kLog, kTouchable, 1>, rt::return_kind::none);
    bench.register_port(kSlideDelayOver, testing::logged_call<kLog, kSlideDelayOver, 1>, rt::return_kind::none);
    bench.register_port(kSlideStopped, testing::logged_call<kLog, kSlideStopped, 1>, rt::return_kind::none);
    bench.register_port(kRestoreHits, testing::logged_call<kLog, kRestoreHits, 1>, rt::return_kind::none);
    bench.register_port(kHitboxOn, testing::logged_call<kLog, kHitboxOn, 2>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    // The guest code's 1.0 and 0.0.
    put(c, kSda2Base + 0x7000, 1.0f);
    put(c, kSda2Base + 0x7004, 0.0f);
    // The functions receive only the object, so these links must stand before any run: object
    // +0x2C to the item, item +0xC4 to the kind data, and kind data +4 to the attributes.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    // 1.75 is exact in binary, so the cases at 1.75 meet the threshold with true equality, and
    // 1.7499999f is the single directly below it.
    put(c, kAttrs + 0x08, 1.75f);  // smallest fast-slide speed
    put(c, kAttrs + 0x28, 13.0f);  // hit timer
    put(c, kAttrs + 0x30, 7.0f);   // trail interval
    put(c, kAttrs + 0x34, 0.3f);   // trail offset
    put(c, kAttrs + 0x38, -2.5f);
    put(c, kAttrs + 0x3C, 0.125f);
    // r28 to r31 belong to the caller under the PowerPC calling convention. Each holds a distinct
    // value, 0x1C005 in r28 for example, so one left unrestored or swapped with another would
    // show.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 5;
  }
  // Must run before each checked call, because the functions change the timers and flags they
  // read. Zeroing the first word of each log restarts its count, so calls from an earlier run are
  // not counted again.
  void set_up(const Case& k) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kEffectLog, 0);
    for (const u32 field : {0xDD4u, 0xDD8u, 0xDDCu, 0xDE0u, 0xDE4u}) rt::write32(c, kItem + field, k.counter);
    rt::write8(c, kItem + 0xDEC, k.flags);
    for (const u32 gate : {0xDCAu, 0xDCDu, 0xDD0u}) rt::write8(c, kItem + gate, k.gates);
    rt::write32(c, kItem + 0x24, k.state);
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kItem + 0x40, k.vx);
    rt::write32(c, kItem + 0xD30, 0);
  }
  // The setup is repeated inside the loop so that each function starts from the row's values and
  // not from what the previous function left. The address in the message tells the eight runs of a
  // row apart.
  void check_all(const Case& k) {
    for (const u32 fn : kFunctions) {
      set_up(k);
      testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", k.what, fn), fn, {kGObj});
    }
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(SlidingShellTimers, CountersAroundTheirEnds) {
  const Case cases[] = {
      {"two frames left", bits(2.0f), 0x70, 0x00, 6, 1.0f, bits(1.0f)},
      {"one frame left", bits(1.0f), 0x70, 0x00, 5, -1.0f, bits(-1.5f)},
      {"spent", bits(0.0f), 0x70, 0x00, 6, -1.0f, bits(1.75f)},
      {"-0.0 is spent", kNegZero, 0x50, 0x00, 5, 1.0f, bits(-1.75f)},
      {"overrun, every gate set", bits(-3.0f), 0x70, 0xFF, 6, 1.0f, bits(0.5f)},
      {"gates set but their own bits", bits(0.0f), 0x70, 0x7B, 5, 1.0f, bits(0.5f)},
      {"half a frame", bits(0.5f), 0x60, 0x00, 8, 1.0f, kNegZero},
      {"quiet NaN counts down", kNaN, 0x70, 0x00, 6, 1.0f, kNaN},
      {"signalling NaN is quieted", kSignallingNaN, 0x70, 0x00, 5, -1.0f, 0xFFC00002},
      {"denormal is not spent", kDenormal, 0x70, 0x00, 6, 1.0f, bits(-0.0f)},
      {"large", bits(16777216.0f), 0x70, 0x00, 6, 1.0f, bits(1e30f)},
      {"hit timer off", bits(1.0f), 0x30, 0x00, 6, 1.0f, bits(1.0f)},
      {"hit timer without restore", bits(1.0f), 0x40, 0x00, 6, 1.0f, bits(1.0f)},
      {"nothing pending", bits(0.0f), 0x00, 0x00, 7, 1.0f, bits(3.0f)},
      {"fast air slide", bits(0.0f), 0x70, 0x00, 7, 1.0f, bits(2.0f)},
      {"another state", bits(0.0f), 0x70, 0x00, 0, 1.0f, bits(1.0f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check_all(k); });
}

// Every counter here is zero or below, so the trail is due and the effect must be called. The
// facings then cover both signs, zero, infinity and NaN, and 1.0000001f is the next single above
// 1.0.
TEST_F(SlidingShellTimers, TrailOffsetMirroredByOddFacings) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  const Case cases[] = {
      {"facing right", bits(0.0f), 0x00, 0x00, 6, 1.0f, 0},
      {"facing left", bits(0.0f), 0x00, 0x00, 5, -1.0f, 0},
      {"half a facing", bits(-1.0f), 0x00, 0x00, 6, -0.5f, 0},
      {"a facing not quite one", bits(0.0f), 0x00, 0x00, 6, 1.0000001f, 0},
      {"no facing", bits(0.0f), 0x00, 0x00, 6, 0.0f, 0},
      {"no facing, negative", bits(0.0f), 0x00, 0x00, 6, -0.0f, 0},
      {"infinite facing", bits(0.0f), 0x00, 0x00, 5, -inf, 0},
      {"NaN facing", bits(0.0f), 0x00, 0x00, 6, std::bit_cast<f32>(0xFFC00003u), 0},
  };
  // Requiring one logged effect keeps a row from passing when both sides agree only because
  // neither spawned it.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kTrail, kSlideAnim}) {
      set_up(k);
      testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", k.what, fn), fn, {kGObj});
      EXPECT_EQ(rt::read32(bench.cpu(), kEffectLog), 1u) << k.what;
    }
  });
  // Without a root joint the effect is attached to nothing.
  rt::write32(bench.cpu(), kGObj + 0x28, 0);
  // set_up does not touch the object's root link, so the zero written just before survives it.
  set_up(cases[0]);
  testing::expect_clean_check(bench, checked, "no root joint", kTrail, {kGObj});
  // Skips the count word, then 20 bytes into the first logged entry, to the argument that must be
  // zero without a root joint.
  EXPECT_EQ(rt::read32(bench.cpu(), kEffectLog + 4 + 20), 0u);
}

// The rows test magnitude, not direction: -1.0 is below 1.75 and -2.0 is above it. A NaN is
// neither below nor equal, so the port must take the same branch as the guest comparison. Gate
// 0x04 alone is the bit already held, and 0xFB is every other bit.
TEST_F(SlidingShellTimers, SlowSlideSwitchesTheHitboxesOffBelowTheFastSpeed) {
  const Case cases[] = {
      {"just below", bits(0.0f), 0x00, 0x00, 6, 1.0f, bits(1.7499999f)},
      {"backwards", bits(0.0f), 0x00, 0x00, 6, 1.0f, bits(-1.0f)},
      {"at the speed", bits(0.0f), 0x00, 0x00, 6, 1.0f, bits(1.75f)},
      {"above, backwards", bits(0.0f), 0x00, 0x00, 6, 1.0f, bits(-2.0f)},
      {"-0.0", bits(0.0f), 0x00, 0x00, 6, 1.0f, kNegZero},
      {"NaN", bits(0.0f), 0x00, 0x00, 6, 1.0f, kNaN},
      {"negative NaN", bits(0.0f), 0x00, 0x00, 6, 1.0f, 0xFFC00001},
      {"held already", bits(0.0f), 0x00, 0x04, 6, 1.0f, bits(0.5f)},
      {"other bits only", bits(0.0f), 0x00, 0xFB, 6, 1.0f, bits(0.5f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_up(k);
    testing::expect_clean_check(bench, checked, k.what, kSlowSlidePhys, {kGObj});
  });
}

}  // namespace
}  // namespace item_sliding_shell_timers_lockstep_test
}  // namespace korv::game::item_sliding_shell_timers_lockstep_test
