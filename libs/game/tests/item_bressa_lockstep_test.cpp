// The bressa creature in lockstep against guest code written from its steps
// at its guest addresses, in both floating-point modes: the walking speeds
// over facings and NaNs, the stop and return lines of both facings at,
// below and above each line, the random timers of the arrival with spans
// that convert to zero, to negatives and out of range, the pauses, the stay
// with its flee turn and joint flags, the egg laying's position and count,
// the end of a hit reaction over every saved state, the damage split at its
// limits with both knock-out slots, the spawn and the destruction report.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_bressa();

namespace korv::game::item_bressa_lockstep_test {
namespace item_bressa_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
using both_fp_modes::for_cases_in_both_fp_modes;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kParams = 0x80A21000;
constexpr u32 kAttrs = 0x80A22000, kJoint = 0x80A23000, kCommon = 0x80A24000, kStage = 0x80A25000;
constexpr u32 kSpawnPos = 0x80A26000, kNewGObj = 0x80A00000;
constexpr u32 kDraws = 0x80B50000;     // count, then the answers of TUL_Randi in turn
constexpr u32 kRandfOut = 0x80B51000;  // the double TUL_Randf answers

constexpr u32 kRandi = 0x80380580, kRandf = 0x80380528;

// Answer slots.
constexpr u32 kAnimSlot = 1, kCreateSlot = 2, kGroundSlot = 3;

constexpr u32 kDestroyed = 0x802ECCDC, kSpawn = 0x802ECD3C, kWalkIn = 0x802ECEB0, kAnim0 = 0x802ECF00,
              kColl0 = 0x802ECF70, kPause1 = 0x802ECFE0, kAnim1 = 0x802ED040, kAnim3 = 0x802ED088,
              kWalkBack = 0x802ED0D0, kAnim2 = 0x802ED124, kColl2 = 0x802ED198, kWalkToStop = 0x802ED25C,
              kAnim4 = 0x802ED2AC, kColl4 = 0x802ED31C, kAnim6 = 0x802ED520, kAnim7 = 0x802ED79C, kAnim8 = 0x802ED92C,
              kPhys9 = 0x802EDD18, kDamage = 0x802EDDC0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Takes its answers from a queue in guest memory: after set_draws({7, 3, 1}) three calls return 7,
// 3 and 1, and the count reaches 3. The requested span is not applied, which lets a case feed
// extreme answers such as 0x80000000. Queue as many answers as the entry draws, because a further
// call reads whatever word follows.
void randi(rt::Cpu& c) {
  lk::stand_in<kRandi, 1>(c);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 + 4 * n);
}
// Moves the stored double as 64 raw bits and puts it in both halves of f1, so either half gives
// the caller the same value.
void randf(rt::Cpu& c) {
  lk::stand_in<kRandf, 0>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kRandfOut));
  c.regs.fpr[1] = {v, v};
}

struct BressaLockstep : ::testing::Test {
  BressaLockstep() {
    bench.load(guest_code_item_bressa());
    bench.register_unit("vantor/it/kinds/itbressa");
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x8027B5B0, lk::stand_in<0x8027B5B0, 5, kCreateSlot, 1>, rk::r3);
    // set_anim chooses this answer, and so decides whether an entry sees its animation as running
    // or finished.
    bench.register_port(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnimSlot>, rk::r3);
    bench.register_port(kRandi, randi, rk::r3);
    bench.register_port(kRandf, randf, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x800C6AFC, lk::stand_in<0x800C6AFC, 1>, rk::none);
    bench.register_port(0x8026B3A8, lk::stand_in<0x8026B3A8, 1>, rk::none);
    bench.register_port(0x80273454, lk::stand_in<0x80273454, 1>, rk::none);
    bench.register_port(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
    bench.register_port(0x80276100, lk::stand_in<0x80276100, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x802756D0, lk::stand_in<0x802756D0, 1>, rk::none);
    bench.register_port(0x802756E0, lk::stand_in<0x802756E0, 1>, rk::none);
    bench.register_port(0x8027BA54, lk::stand_in<0x8027BA54, 2>, rk::none);
    bench.register_port(0x8027B964, lk::stand_in<0x8027B964, 2>, rk::none);
    bench.register_port(0x801FD4CC, lk::stand_in<0x801FD4CC, 1>, rk::none);
    bench.register_port(0x801FD448, lk::stand_in<0x801FD448, 1>, rk::none);
    bench.register_port(0x802EFA44, lk::stand_in<0x802EFA44, 2, 0, 1, true, 4>, rk::none);
    bench.register_port(0x8027B730, lk::stand_in<0x8027B730, 1>, rk::none);
    // Both ground checks read one slot, so a single set_answer serves the launched and the fallen
    // entry.
    bench.register_port(0x8027C794, lk::stand_in<0x8027C794, 1, kGroundSlot>, rk::r3);
    bench.register_port(0x8027C79C, lk::stand_in<0x8027C79C, 1, kGroundSlot>, rk::r3);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    rt::Cpu& c = bench.cpu();
    put(kSda2Base + 0x700, 1.0f);
    put(kSda2Base + 0x704, 0.0f);
    put(kSda2Base + 0x708, -1.0f);
    rt::write32(c, kSda2Base + 0x70C, 0x40490FDB);
    rt::write64(c, kSda2Base + 0x710, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2Base + 0x718, std::bit_cast<u64>(2.0));
    rt::write64(c, kSda2Base + 0x720, 0x4330000080000000ull);
    // The records must be linked before an entry runs: the object leads to the joint and the item,
    // the item leads back to the object and on to its kind data and attributes, and the kind data
    // leads to the parameters.
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kParams);
    rt::write32(c, kItem + 0xCC, kAttrs);
    rt::write32(c, 0x804D6D40, kCommon);
    // The "chance equal" damage case draws this same 0.5, which puts it exactly on the boundary.
    put(kCommon + 8, 0.5f);
    put(kAttrs + 0x10, 0.3f);
    put(kParams + 0x04, 1.7f);
    put(kParams + 0x08, 12.0f);
    put(kParams + 0x0C, 20.0f);
    put(kParams + 0x10, 100.0f);
    put(kParams + 0x14, 30.5f);
    put(kParams + 0x18, 40.0f);
    put(kParams + 0x1C, 10.75f);
    put(kParams + 0x24, 2.3f);
    // The x positions in the stop and return test straddle these four lines, at -50, 50, -10 and
    // 10.
    put(kParams + 0x28, -50.0f);
    put(kParams + 0x2C, 50.0f);
    put(kParams + 0x30, -10.0f);
    put(kParams + 0x34, 10.0f);
    put(kParams + 0x38, 4.1f);
    put(kParams + 0x3C, 3.3f);
    // The damage limits: totals of 9 and 10 meet the first from both sides, and 29 and 30 the
    // second.
    rt::write32(c, kParams + 0x40, 10);
    rt::write32(c, kParams + 0x44, 30);
    rt::write32(c, kParams + 0x48, 0x80000003);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x5D0, 1.9f);
    // r14 to r31 belong to the caller under the PowerPC convention, so a called function must
    // leave them as found. Each gets a distinct value, 0xE007 for r14, and f31 gets two different
    // halves, so a lost or swapped one is recognisable.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, -456.0};
    set_draws({7, 3, 1});
  }
  // Writes the float's bits, so NaNs and negative zero reach guest memory unchanged.
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  void set_f(u32 offset, f32 v) { put(kItem + offset, v); }
  u32 get(u32 offset) { return rt::read32(bench.cpu(), kItem + offset); }
  // Resets the count, so the next draw starts at the first answer. Words from a longer earlier
  // list stay behind it: set_draws({5}) after the constructor's {7, 3, 1} leaves 5, 3, 1, and a
  // second draw would return 3.
  void set_draws(std::vector<u32> answers) {
    rt::write32(bench.cpu(), kDraws, 0);
    for (u32 i = 0; i < answers.size(); ++i) rt::write32(bench.cpu(), kDraws + 4 + 4 * i, answers[i]);
  }
  void set_anim(u32 running) { lk::set_answer(bench.cpu(), kAnimSlot, running); }
  u32 check(const std::string& what, u32 fn, u32 r4 = lk::kJunk) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Being an aggregate base, it is initialised by its own inner braces, which is why each case below
// opens with the description in a second pair.
struct Named {
  std::string what;
};

TEST_F(BressaLockstep, WalkingSpeedsOverFacingsAndSpeeds) {
  struct Case : Named {
    f32 facing, speed;
  };
  std::vector<Case> cases;
  // The values reach the edges of single precision: 3e38 times 3e38 overflows to infinity, 1e-40
  // is subnormal, and -0.0 and NaN test the sign and the propagation of the product.
  for (const f32 facing : {1.0f, -1.0f, 0.5f, -0.0f, kNaN, 3e38f})
    for (const f32 speed : {1.7f, -2.25f, kNaN, 3e38f, 1e-40f})
      cases.push_back({{fmt::format("facing {} speed {}", facing, speed)}, facing, speed});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kWalkIn, kWalkBack, kWalkToStop}) {
      set_f(0x2C, k.facing);
      put(kParams + 0x04, k.speed);
      set(0x40, 0xDEADBEEF);
      check(fmt::format("{:#x}", fn), fn);
    }
    for (const u32 fn : {kAnim0, kAnim2, kAnim4})
      for (const u32 running : {0u, 1u, 0x80000000u}) {
        set_f(0x2C, k.facing);
        put(kParams + 0x04, k.speed);
        set_anim(running);
        EXPECT_EQ(check(fmt::format("{:#x} running {}", fn, running), fn), 0u);
      }
  });
}

TEST_F(BressaLockstep, StopAndReturnLinesOfBothFacings) {
  struct Case : Named {
    f32 facing, x;
  };
  std::vector<Case> cases;
  // 0.99999994 is the largest float below 1.0, so it shows whether a facing must match 1.0
  // exactly. The positions lie on each line, within half a unit inside it and beyond the outer
  // ones, and the NaN cases show which way an unordered comparison falls.
  for (const f32 facing : {1.0f, -1.0f, 0.99999994f, kNaN})
    for (const f32 x : {-60.0f, -50.0f, -49.5f, -10.0f, -9.5f, 0.0f, 9.5f, 10.0f, 49.5f, 50.0f, 60.0f, kNaN})
      cases.push_back({{fmt::format("facing {} x {}", facing, x)}, facing, x});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kColl0, kColl2, kColl4}) {
      set_f(0x2C, k.facing);
      set_f(0x4C, k.x);
      set(0xDF8, 0x11111111);
      set(0xE08, 0x22222222);
      // Refilled for each entry because an arrival uses up draws, and a later one must not start
      // partway through the queue.
      set_draws({7, 3, 1});
      EXPECT_EQ(check(fmt::format("{:#x}", fn), fn), 0u);
    }
  });
}

TEST_F(BressaLockstep, ArrivalTimersOverSpansAndDraws) {
  struct Case : Named {
    f32 stay_span, egg_span;
    std::vector<u32> draws;
  };
  // Spans of 30.5 and 10.75 lose their fractions when converted, so 29 and 9 in the last case are
  // the highest draws that fit them. 0.75 and 0.25 convert to zero, while 5e9, -5e9 and NaN have
  // no 32-bit integer value, and both sides must still agree on the result.
  const std::vector<Case> cases = {
      {{"whole spans"}, 30.5f, 10.75f, {7, 3, 1}},
      {{"spans below one"}, 0.75f, 0.25f, {0, 0, 0}},
      {{"negative spans"}, -3.5f, -0.5f, {0xFFFFFFFD, 0, 2}},
      {{"NaN spans"}, kNaN, kNaN, {0x80000000, 0x7FFFFFFF, 1}},
      {{"out of range spans"}, 5e9f, -5e9f, {0x7FFFFFFF, 0x80000000, 0}},
      {{"no eggs"}, 30.5f, 10.75f, {29, 9, 0}},
  };
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const f32 facing : {1.0f, -1.0f}) {
      set_f(0x2C, facing);
      // 70 units in the facing direction is past the outer line at 50 on either side, so the entry
      // sees an arrival.
      set_f(0x4C, facing * 70.0f);
      put(kParams + 0x14, k.stay_span);
      put(kParams + 0x1C, k.egg_span);
      set_draws(k.draws);
      check(fmt::format("facing {}", facing), kColl4);
    }
  });
}

TEST_F(BressaLockstep, PausesCountDownAndEnd) {
  struct Case : Named {
    f32 timer;
  };
  std::vector<Case> cases;
  // 1e-45 becomes the smallest positive subnormal. 16777217 cannot be held in a float and becomes
  // 16777216, the end of the range in which consecutive whole numbers are exact.
  for (const f32 t : {0.0f, -0.0f, 1.0f, 0.5f, 1.5f, 12.0f, 1e-45f, -1e30f, kNaN, 16777217.0f})
    cases.push_back({{fmt::format("timer {}", t)}, t});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kAnim1, kAnim3}) {
      set_f(0xDF8, k.timer);
      EXPECT_EQ(check(fmt::format("{:#x}", fn), fn), 0u);
    }
    // The same value now serves as the configured pause length, which the entry reads from the
    // parameters instead of the item.
    put(kParams + 0x08, k.timer);
    check("pause entry", kPause1);
  });
}

TEST_F(BressaLockstep, StayTimersFleeTurnAndJointFlags) {
  struct Case : Named {
    f32 stay, egg, spawn_facing, factor;
    u32 flags, running;
  };
  std::vector<Case> cases;
  // Crosses both timers with the animation answer, 24 cases in all, while the spawn facing and the
  // joint flags stay fixed.
  for (const f32 stay : {0.5f, 1.0f, 5.0f, kNaN})
    for (const f32 egg : {0.5f, 1.0f, 5.0f})
      for (const u32 running : {0u, 1u})
        cases.push_back(
            {{fmt::format("stay {} egg {} running {}", stay, egg, running)}, stay, egg, -1.0f, 1.9f, 0, running});
  // Now the timers are held at 0.25 and the facing and flags vary, giving 42 cases. The flag words
  // set the bits 0x02000000, 0x00800000, 0x20000 and 0x40 singly or together, since a turn may
  // depend on what the joint already has set.
  for (const f32 e : {-1.0f, 1.0f, 0.5f, -0.0f, kNaN, 3e38f})
    for (const u32 flags : {0u, 0x20000u, 0x02000000u, 0x00800040u, 0x40u, 0x00800000u, 0x02820040u})
      cases.push_back({{fmt::format("spawn facing {} flags {:#x}", e, flags)}, 0.25f, 0.25f, e, 2.7f, flags, 1});
  cases.push_back({{"NaN factor"}, 0.25f, 5.0f, 1.0f, kNaN, 0, 1});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_f(0xE00, k.stay);
    set_f(0xDFC, k.egg);
    set_f(0xE04, k.spawn_facing);
    // 0.5 differs from both 1.0 and -1.0, so a turn to either side is visible in the stored
    // facing.
    set_f(0x2C, 0.5f);
    set_f(0x5D0, k.factor);
    // A mix of set and clear bits shows a change to one bit as well as damage to its neighbours.
    rt::write8(bench.cpu(), kItem + 0xDCC, 0xA5);
    rt::write32(bench.cpu(), kJoint + 0x14, k.flags);
    set_anim(k.running);
    EXPECT_EQ(check("stay", kAnim6), 0u);
  });
}

TEST_F(BressaLockstep, LayingPlacesTheEggAndCountsTheRun) {
  struct Case : Named {
    u32 left, running;
    f32 facing, x, y;
  };
  std::vector<Case> cases;
  // 0x80000000 and 0x7FFFFFFF are the ends of the signed range; the first is negative when signed
  // but large when unsigned, so the two readings of the count part there.
  for (const u32 left : {0u, 1u, 2u, 0x80000000u, 0x7FFFFFFFu})
    for (const u32 running : {0u, 1u})
      cases.push_back({{fmt::format("left {:#x} running {}", left, running)}, left, running, -1.0f, 5.5f, 6.25f});
  cases.push_back({{"NaN facing"}, 1, 0, kNaN, 5.5f, 6.25f});
  // Above 16777216 floats are 2 apart, so an offset multiplied by the facing and added to x can
  // land on a different float if the product is rounded before the addition instead of being fused
  // with it.
  cases.push_back({{"fused rounding"}, 1, 0, 1.0000001f, 16777216.0f, 1e-40f});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set(0xE08, k.left);
    set_anim(k.running);
    set_f(0x2C, k.facing);
    set_f(0x4C, k.x);
    set_f(0x50, k.y);
    set_f(0x54, -7.5f);
    set_draws({5});
    EXPECT_EQ(check("lay", kAnim7), 0u);
  });
}

TEST_F(BressaLockstep, HitReactionEndResumesEverySavedState) {
  struct Case : Named {
    u32 saved, running;
  };
  std::vector<Case> cases;
  // Beyond the states 0 to 9, the last two words lie outside any small table. 0x80000005 ends in
  // the same bits as 5, so it must not be mistaken for that state.
  for (const u32 saved : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0xFFFFFFFFu, 0x80000005u})
    for (const u32 running : {0u, 1u})
      cases.push_back({{fmt::format("saved {:#x} running {}", saved, running)}, saved, running});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const f32 e : {-1.0f, 1.0f}) {
      set(0xE10, k.saved);
      set(0x24, 0x80000008);
      set_f(0xE04, e);
      set_f(0x2C, 0.75f);
      // The joint starts with 0x40 set for the right-facing spawn and clear for the left, so the
      // resumed state meets both conditions.
      rt::write32(bench.cpu(), kJoint + 0x14, e == 1.0f ? 0x40u : 0u);
      set_anim(k.running);
      EXPECT_EQ(check(fmt::format("spawn facing {}", e), kAnim8), 0u);
    }
  });
}

TEST_F(BressaLockstep, DamageSplitsAtItsLimitsAndKnocksOut) {
  struct Case : Named {
    u32 total, hit;
    f32 drawn;
  };
  // The total before the hit plus the hit decides the case: 9 + 20 is 29, just under the heavy
  // limit, and 20 + 10 reaches it. 12 plus 0xFFFFFFFD is 9, since the hit counts as -3, and
  // 0x7FFFFFFF + 1 wraps to the most negative value. At heavy damage, draws of 0.25, 0.5 and 0.75
  // fall below, on and above the chance.
  const std::vector<Case> cases = {
      {{"light"}, 0, 9, 0.0f},
      {{"at the light limit"}, 0, 10, 0.0f},
      {{"below the heavy limit"}, 9, 20, 0.0f},
      {{"at the heavy limit, launched"}, 20, 10, 0.25f},
      {{"at the heavy limit, chance equal"}, 20, 10, 0.5f},
      {{"far past, falls"}, 0, 500, 0.75f},
      {{"NaN draw"}, 0, 500, kNaN},
      {{"wraps to negative"}, 0x7FFFFFFF, 1, 0.25f},
      {{"negative hit"}, 12, 0xFFFFFFFD, 0.25f},
      {{"unsigned-large total"}, 0x80000000, 0, 0.25f},
  };
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Each case runs six times, with and without a stage and over three joint flag words, because
    // a knock-out must also cope with a creature that has no stage.
    for (const u32 stage : {kStage, 0u})
      for (const u32 flags : {0u, 0x02000000u, 0x20000u}) {
        set(0xE0C, k.total);
        set(0xCA0, k.hit);
        set(0x24, 0x80000004);
        set(0xDF4, stage);
        set(0xDEC, 0x33333333);
        set_f(0xE04, 1.0f);
        set_f(0x4C, -3.5f);
        set_f(0x50, 2.25f);
        set_f(0x54, 9.0f);
        rt::write8(bench.cpu(), kItem + 0xDCC, 0x01);
        rt::write32(bench.cpu(), kJoint + 0x14, flags);
        // The draw is widened to a double first, since randf reads eight bytes.
        rt::write64(bench.cpu(), kRandfOut, std::bit_cast<u64>(f64(k.drawn)));
        EXPECT_EQ(check(fmt::format("stage {:#x} flags {:#x}", stage, flags), kDamage), 0u);
      }
  });
}

TEST_F(BressaLockstep, SpawnRoundsTheFacingAndTurnsOnlyFacingRight) {
  struct Case : Named {
    f64 facing;
    u32 made, flags;
  };
  std::vector<Case> cases;
  // 1.00000000001 and 0.99999999999 both become exactly 1.0 in single precision, so they must turn
  // like 1.0 does; comparing the unrounded double would miss them.
  for (const f64 facing : {1.0, -1.0, 0.5, 1.00000000001, 0.99999999999, f64(kNaN)})
    for (const u32 flags : {0u, 0x20000u, 0x02000000u, 0x00800040u, 0x40u})
      cases.push_back({{fmt::format("facing {} flags {:#x}", facing, flags)}, facing, kNewGObj, flags});
  cases.push_back({{"nothing made"}, 1.0, 0, 0});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(bench.cpu(), kCreateSlot, k.made);
    set(0xDF4, 0x44444444);
    set(0xE0C, 0x55555555);
    rt::write8(bench.cpu(), kItem + 0xDCC, 0xFF);
    rt::write32(bench.cpu(), kJoint + 0x14, k.flags);
    // The second half carries the opposite sign, so reading it by mistake would turn the creature
    // the other way.
    bench.cpu().regs.fpr[1] = {k.facing, -k.facing};
    EXPECT_EQ(check("spawn", kSpawn, kSpawnPos), k.made);
  });
}

TEST_F(BressaLockstep, DestroyedReportsAndClearsTheStage) {
  // The word must end as zero whether it held a stage, nothing, or an odd address. The egg keeps
  // its broken mark at this same offset, so its meaning depends on the kind of item.
  for (const u32 stage : {kStage, 0u, 0x80000001u}) {
    set(0xDF4, stage);
    check(fmt::format("stage {:#x}", stage), kDestroyed);
    EXPECT_EQ(get(0xDF4), 0u);
  }
}

TEST_F(BressaLockstep, LaunchedFallPhysics) {
  struct Case : Named {
    f32 vy, gravity;
  };
  // In the overflow case, subtracting gravity 3e38 from -3e38 leaves the single range and gives
  // negative infinity, while adding it would give zero. The tiny case keeps both inputs subnormal.
  const std::vector<Case> cases = {
      {{"plain"}, 2.5f, 0.3f}, {{"NaN"}, kNaN, 0.3f}, {{"overflow"}, -3e38f, 3e38f}, {{"tiny"}, 1e-40f, -1e-40f}};
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_f(0x44, k.vy);
    put(kAttrs + 0x10, k.gravity);
    check("fall", kPhys9);
  });
}

TEST_F(BressaLockstep, SmallEntriesAndDefeatedStates) {
  for (const u32 running : {0u, 1u, 0x80000000u}) {
    set_anim(running);
    for (const u32 fn : {0x802ED8E4u, 0x802EDCD0u, 0x802EDD54u})
      EXPECT_EQ(check(fmt::format("{:#x} running {:#x}", fn, running), fn), 0u);
  }
  // The ground answer must come back as the same word, so 0x80000000 may not be turned into 1.
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    lk::set_answer(bench.cpu(), kGroundSlot, answer);
    EXPECT_EQ(check("launched ground", 0x802EDD34), answer);
    EXPECT_EQ(check("fallen ground", 0x802EDDA0), answer);
  }
  for (const u32 fn : {0x802ECE90u, 0x802ED4F8u, 0x802ED774u, 0x802ED8BCu, 0x802EDD9Cu})
    check(fmt::format("{:#x}", fn), fn);
  check("reference drop", 0x802EE1E0, 0x80A30000);
  set(0x4C, 0x80FF0001);
  set(0x50, 0xFFFFFFFF);
  set(0x54, 0x7FC00001);
  // r4 is the destination here. The three position words are copied bit for bit, and two of them
  // are NaN patterns that arithmetic could alter.
  check("position", 0x802ECD1C, 0x80A31000);
  EXPECT_EQ(rt::read32(bench.cpu(), 0x80A31000), 0x80FF0001u);
  EXPECT_EQ(rt::read32(bench.cpu(), 0x80A31008), 0x7FC00001u);
}

}  // namespace
}  // namespace item_bressa_lockstep_test
}  // namespace korv::game::item_bressa_lockstep_test
