// The boss beam in lockstep against guest code written from its steps, in
// both floating-point modes: the state entry and the looping animation with
// their truncating conversion of the effect interval, and the floor update
// with its three end-joint translations, the three inline square roots, the
// ratio that pulls the beam back to the floor, and the effect countdown; the
// per-frame hook that stretches the first hit capsule from the boss part to
// the beam's end. The bench compares the return address of every call, so
// the sites of the translation steps' asserts and dirty marking show.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// Supplies the guest code that the bench loads and runs beside the port.
const korv::testing::GuestCode& guest_code_item_vastrum_laser_beam();

namespace korv::game::item_vastrum_laser_beam_lockstep_test {
namespace item_vastrum_laser_beam_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kEnterState0 = 0x802F0484, kAnim = 0x802F04F0, kHook = 0x802F05A8, kUpdate = 0x802F063C;
constexpr u32 kEnter = 0x80268E5C, kRunning = 0x80272C6C, kUnbind = 0x8000C390, kLb = 0x8000B1CC;
constexpr u32 kCapsuleState = 0x80275788, kCapsuleSpan = 0x80275820, kReset = 0x8000B804;
constexpr u32 kCheck = 0x80051EC8, kEffect = 0x8005FDDC, kAssert = 0x80388220, kDirty = 0x803732E8;

// kZ is a single; kH and kT are doubles, stored below as 0.5 and 3.0, the two factors of the usual
// Newton step for a reciprocal square root.
constexpr u32 kZ = 0x804DD978, kH = 0x804DD980, kT = 0x804DD988;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kChild = 0x80A21000;
constexpr u32 kKindData = 0x80A30000, kAttrs = 0x80A31000, kDescs = 0x80A32000, kJoints = 0x80A40000;
constexpr u32 kEnd = 0x80A41000, kOwner = 0x80A50000, kFighter = 0x80A51000, kParts = 0x80A52000;
constexpr u32 kPart = 0x80A53000;
// An entry of the parts table is 16 bytes, so index 3 is read at kParts + 48.
constexpr u32 kPartIndex = 3;

// Answer slots.
constexpr u32 kRunningAnswer = 0x00, kCheckAnswer = 0x04, kHit = 0x08;  // the floor point, three singles
// Kept apart from the three words of the floor point, which occupy 0x08 to 0x13 of the answer
// block.
constexpr u32 kCheckR9 = 0x20;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Writes the bits unchanged, so NaN cases reach guest memory with the exact word chosen here.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void put3(rt::Cpu& c, u32 a, f32 x, f32 y, f32 z) {
  put(c, a, x);
  put(c, a + 4, y);
  put(c, a + 8, z);
}

// A joint's world position: its translation plus its parent's origin, kept
// at +0x50 of the joint.
void position_stand_in(rt::Cpu& c) {
  // Logging comes first, while the argument registers are still those of the caller.
  si::logged<kLb, 3, 0>(c);
  const u32 j = c.regs.gpr[3];
  // For an end joint with origin (12, 45, -1) and translation (0, -30, 0) this gives (12, 15, -1).
  // The answer depends on the translation currently stored, so a translation written too late
  // shows up as a different position.
  for (u32 k = 0; k < 12; k += 4)
    put(c, c.regs.gpr[5] + k, si::single_at(c, j + 0x38 + k) + si::single_at(c, j + 0x50 + k));
  // Spoils floating-point registers on purpose, so that neither side can get by with a value left
  // in one across the call.
  si::clobber_floats(c);
}
void check_stand_in(rt::Cpu& c) {
  si::logged<kCheck, 6, 4>(c);
  rt::write32(c, si::kAnswers + kCheckR9, c.regs.gpr[9]);  // beyond the log's registers
  // On a zero answer no floor point is written, and the caller's buffer keeps what it held.
  const u32 answer = rt::read32(c, si::kAnswers + kCheckAnswer);
  if (answer != 0)
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[3] + k, rt::read32(c, si::kAnswers + kHit + k));
  si::clobber_floats(c);
  // Must come last: until here r3 is the address the floor point is written to.
  c.regs.gpr[3] = answer;
}
// The capsule's two ends, logged as two entries.
void capsule_span_stand_in(rt::Cpu& c) {
  si::logged<kCapsuleSpan, 4, 0, 4>(c);
  si::logged<kCapsuleSpan, 0, 0, 5>(c);
}

// Builds guest memory once and serves every case. The pointers follow the path the code walks:
// object to item, item to owner, owner to fighter, fighter to parts table, entry 3 to the part's
// joint. The item's joint table leads to the beam's end.
struct Bench {
  Bench() {
    bench.load(guest_code_item_vastrum_laser_beam());
    bench.register_unit("vantor/it/kinds/itvastrumlaser");
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); };
    // Entering a state is more than a logged call: the wrapper also applies a state change to the
    // item, so what the caller stores before and after it matters.
    stand_in(kEnter, state_change_lockstep::changes_item_state<si::logged<kEnter, 3, 0>>, rt::return_kind::none);
    stand_in(kRunning, si::answering<kRunning, 1, kRunningAnswer>, rt::return_kind::r3);
    stand_in(kUnbind, si::logged<kUnbind, 1, 0>, rt::return_kind::none);
    stand_in(kLb, position_stand_in, rt::return_kind::none);
    stand_in(kCapsuleState, si::logged<kCapsuleState, 1, 0>, rt::return_kind::none);
    stand_in(kCapsuleSpan, capsule_span_stand_in, rt::return_kind::none);
    stand_in(kReset, si::logged<kReset, 2, 0>, rt::return_kind::none);
    stand_in(kCheck, check_stand_in, rt::return_kind::r3);
    stand_in(kEffect, si::logged<kEffect, 3, 0, 5>, rt::return_kind::r3);
    stand_in(kAssert, si::logged<kAssert, 3, 0>, rt::return_kind::none);
    stand_in(kDirty, si::logged<kDirty, 1, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    put(c, kZ, 0.0f);
    rt::write64(c, kH, std::bit_cast<u64>(0.5));
    rt::write64(c, kT, std::bit_cast<u64>(3.0));
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xC8, kDescs);
    rt::write32(c, kDescs + 8, 0x80A33000);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 8, kEnd);
    rt::write32(c, kItem + 0x518, kOwner);
    rt::write32(c, kOwner + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 16 * kPartIndex, kPart);
    rt::write32(c, kItem + 0xDD8, kPartIndex);
    rt::write32(c, kItem + 0xDE0, kRoot);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Run before each check. It empties the log and gives the registers a callee must preserve
  // distinct patterns, such as 0x0E0E0E0E for r14, so that a swapped or missing restore is seen.
  void reset() {
    rt::write32(cpu(), si::kLog, 0);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    // The two halves of each pair differ, which tells a restore of the pair from one that copies a
    // single half to both.
    cpu().regs.fpr[30] = {-30.5, 30.25};
    cpu().regs.fpr[31] = {-31.5, 31.25};
    cpu().regs.fpscr = 0;
  }
  // Compares port and guest for one function and hands back its r3, so a test can also state the
  // expected answer outright.
  u32 check(const std::string& what, u32 fn) {
    reset();
    return testing::expect_clean_check(bench, counts, what, fn, {kGObj, 0x5A5A0004});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct VastrumBeamLockstep : ::testing::Test {
  Bench b;
  rt::Cpu& c = b.cpu();
};

TEST_F(VastrumBeamLockstep, StateEntryAndLoopingAnimation) {
  struct Case {
    const char* what;
    f32 interval;
    u32 running, end_request;
    u32 result;  // of the animation
  };
  // While the animation runs, any nonzero request word ends the beam. Once it has run out the
  // state is entered again, which clears the request, so the answer is 0 even when one was
  // waiting. The intervals test the conversion: 3.7 truncates to 3, 3.0e9 saturates at the largest
  // i32, and both -3.0e9 and NaN give the lowest.
  const Case cases[] = {
      {"running, no request", 3.7f, 1, 0, 0},
      {"running, end requested", 3.7f, 1, 1, 1},
      {"running, any request word ends", -2.5f, 0x80000000, 0x80000000, 1},
      {"ran out: the request is cleared first", 3.7f, 0, 1, 0},
      {"ran out with a NaN interval", kNaN, 0, 0, 0},
      {"ran out with a huge interval", 3.0e9f, 0, 0, 0},
      {"ran out with a huge negative interval", -3.0e9f, 0, 1, 0},
      {"ran out with negative zero", -0.0f, 0, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kAttrs + 4, k.interval);
    rt::write32(c, si::kAnswers + kRunningAnswer, k.running);
    rt::write32(c, kItem + 0xDD4, k.end_request);
    // Filled with a pattern so that a store left out by one side cannot be hidden by an old value
    // that happens to match.
    rt::write32(c, kItem + 0xDDC, 0xA5A5A5A5);
    rt::write32(c, kItem + 0xD20, 0xA5A5A5A5);
    EXPECT_EQ(b.check(k.what, kAnim), k.result);
    // The animation may have cleared the request, so it is set again for the direct check of the
    // state entry.
    rt::write32(c, kItem + 0xDD4, k.end_request);
    b.check(k.what, kEnterState0);
  });
}

TEST_F(VastrumBeamLockstep, FloorUpdatePullsTheBeamBackAndCountsTheEffectDown) {
  struct Case {
    const char* what;
    f32 part[3];  // the boss part's world position
    f32 base[3];  // the origin the end joint hangs from
    // The end joint is moved down by this much: with a base y of 45 and a length of 30 the end
    // lies at y 15.
    f32 length;
    // The floor check's answer; the cases use 1 and 2, since any nonzero word means crossed.
    u32 crossed;
    // Distances use x and y alone. That is why a floor point of (5, 5, 9) has distance zero from a
    // part at (5, 5, 1).
    f32 hit[3];
    // The lowest i32 is among the cases because counting down from it wraps to the largest.
    i32 countdown;
    f32 interval;
    // Flags of the end joint. They vary whether a new translation is followed by a dirty marking.
    u32 end_flags;
    // False clears the object's joint pointer for that case.
    bool root;
  };
  // The degenerate rows aim at the ratio of distances. A base at y 35 with length 30 puts the end
  // exactly on the part at y 5, so the divisor is zero; with the floor point there too it is zero
  // over zero. The tiny row squares 1e-20 to 1e-40, below the smallest normal single of about
  // 1.18e-38, where the two floating-point modes may part.
  const Case cases[] = {
      {"no floor crossed", {10.0f, 50.0f, 2.0f}, {12.0f, 45.0f, -1.0f}, 30.0f, 0, {}, 5, 3.7f, 0, true},
      {"crossed, countdown running",
       {10.0f, 50.0f, 2.0f},
       {12.0f, 45.0f, -1.0f},
       30.0f,
       1,
       {11.0f, 30.0f, 0.0f},
       4,
       3.7f,
       0,
       true},
      {"crossed, countdown out",
       {10.0f, 50.0f, 2.0f},
       {12.0f, 45.0f, -1.0f},
       30.0f,
       1,
       {11.0f, 30.0f, 0.0f},
       0,
       3.7f,
       0x00800040,
       true},
      {"crossed, countdown below zero, NaN interval",
       {-3.3f, 7.1f, 0.4f},
       {2.9f, 1.7f, 8.8f},
       44.4f,
       2,
       {0.1f, -9.9f, 5.0f},
       -7,
       kNaN,
       0x40,
       true},
      {"crossed, huge interval",
       {-3.3f, 7.1f, 0.4f},
       {2.9f, 1.7f, 8.8f},
       44.4f,
       2,
       {0.1f, -9.9f, 5.0f},
       0,
       3.0e9f,
       0x02000000,
       true},
      {"crossed, lowest countdown wraps",
       {-3.3f, 7.1f, 0.4f},
       {2.9f, 1.7f, 8.8f},
       44.4f,
       1,
       {0.1f, -9.9f, 5.0f},
       std::numeric_limits<i32>::min(),
       2.0f,
       0,
       true},
      {"end straight below the part: zero end distance",
       {5.0f, 5.0f, 1.0f},
       {5.0f, 35.0f, 1.0f},
       30.0f,
       1,
       {5.0f, 2.0f, 0.0f},
       3,
       2.0f,
       0,
       true},
      {"floor at the part: zero hit distance",
       {5.0f, 5.0f, 1.0f},
       {6.0f, 30.0f, 1.0f},
       30.0f,
       1,
       {5.0f, 5.0f, 9.0f},
       3,
       2.0f,
       0,
       true},
      {"everything at one point",
       {5.0f, 5.0f, 1.0f},
       {5.0f, 35.0f, 1.0f},
       30.0f,
       1,
       {5.0f, 5.0f, 1.0f},
       0,
       2.0f,
       0,
       true},
      {"part not a number", {kNaN, 5.0f, 1.0f}, {6.0f, 30.0f, 1.0f}, 30.0f, 1, {5.0f, 5.0f, 9.0f}, 0, 2.0f, 0, true},
      {"tiny distances",
       {1e-20f, 0.0f, 0.0f},
       {0.0f, 1e-19f, 0.0f},
       1e-19f,
       1,
       {1e-21f, 1e-22f, 0.0f},
       0,
       2.0f,
       0,
       true},
      {"no root joint", {10.0f, 50.0f, 2.0f}, {12.0f, 45.0f, -1.0f}, 30.0f, 0, {}, 5, 3.7f, 0, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put3(c, kPart + 0x38, k.part[0], k.part[1], k.part[2]);
    // With a zero origin the part's world position is just its translation, so the case table can
    // state it directly.
    put3(c, kPart + 0x50, 0.0f, 0.0f, 0.0f);
    // A stale translation that matches no case: a component the update fails to overwrite would
    // shift the end and be noticed.
    put3(c, kEnd + 0x38, 9.0f, 9.0f, 9.0f);
    put3(c, kEnd + 0x50, k.base[0], k.base[1], k.base[2]);
    rt::write32(c, kEnd + 0x14, k.end_flags);
    put(c, kAttrs, k.length);
    put(c, kAttrs + 4, k.interval);
    rt::write32(c, si::kAnswers + kCheckAnswer, k.crossed);
    put3(c, si::kAnswers + kHit, k.hit[0], k.hit[1], k.hit[2]);
    rt::write32(c, kItem + 0xDDC, u32(k.countdown));
    rt::write32(c, kGObj + 0x28, k.root ? kRoot : 0);
    b.check(k.what, kUpdate);
    // The update has just changed the countdown. The hook runs the update itself, so it needs the
    // same starting value again.
    rt::write32(c, kItem + 0xDDC, u32(k.countdown));
    b.check(k.what, kHook);
    rt::write32(c, kGObj + 0x28, kRoot);
  });
}

}  // namespace
}  // namespace item_vastrum_laser_beam_lockstep_test
}  // namespace korv::game::item_vastrum_laser_beam_lockstep_test
