// The hovering creature and its projectile on the port fixture, case by
// case from its behaviour: the set-up's order of stores and calls, the
// target and offset draws, the approach's edge cases, the turn's facing and
// joint flags, the hover and volley timings run frame by frame through the
// ported callbacks, the firing descriptor and sound, and the projectile's
// lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_neddik_creature_states_test {
namespace item_neddik_creature_states_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of the routines under test; the small callbacks in the last test are called by
// literal address instead.
constexpr u32 kSpawned = 0x802D42C4, kEvtUnk = 0x802D43B0, kTarget = 0x802D43EC, kHoverTime = 0x802D4494;
constexpr u32 kShots = 0x802D4510, kAnim0 = 0x802D4564, kPhys0 = 0x802D472C, kApproach = 0x802D48B0;
constexpr u32 kAnim1 = 0x802D49E8, kPhys1 = 0x802D4B14, kHook = 0x802D4B50, kFire = 0x802D4C74;
constexpr u32 kShotSpawned = 0x802D4DE0, kShotHit = 0x802D4EF4, kShotAnim = 0x802D4FFC;

// Guest addresses of the callees. kAssert is not in the constructor's stub list: the test that
// needs its arguments stubs it there.
constexpr u32 kNormalize = 0x8000D2EC, kDiff = 0x8000D4F8, kSound = 0x800263E8, kEffect = 0x8005FDDC;
constexpr u32 kLowest = 0x80086198, kGetPos = 0x80086644, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kItemSound = 0x8026AE84, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kMiddle = 0x8026BB88;
constexpr u32 kAnimRunning = 0x80272C6C, kStop = 0x80273454, kShow = 0x80274740, kSetLife = 0x80275158;
constexpr u32 kAirborne = 0x802762BC, kFaceNearest = 0x80279C48, kRelease = 0x80279CDC, kGrow = 0x80279FF8;
constexpr u32 kFall = 0x8027A09C, kLanding = 0x8027A118, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kMarkDirty = 0x803732E8, kAssert = 0x80388220;

// kFighter stands for the target object, and kSlot is scratch memory outside the item record for
// the value the approach updates.
constexpr u32 kFighter = 0x806A0000, kSlot = 0x806B0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The float nearest to half a pi, kept as bits so that the joint's rotation can be compared
// exactly.
constexpr u32 kHalfPiBits = 0x3FC90FDB;

struct NeddikStates : Projectile {
  NeddikStates() : Projectile({"vantor/it/kinds/itneddik"}) {
    stub_all({kNormalize,   kDiff,    kSound,  kEffect,      kLowest,  kCreate, kEnterState, kItemSound,
              kUngrabbable, kForget,  kMiddle, kAnimRunning, kStop,    kShow,   kSetLife,    kAirborne,
              kFaceNearest, kRelease, kGrow,   kFall,        kLanding, kRandf,  kRandi,      kMarkDirty});
    // The target stands at (40, 8, 3). The nonzero z matters: it shows that the hover point does
    // not take its z from the target.
    f.stub(kGetPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(40.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(8.0f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(3.0f));
    });
    f.set_u32(kItem + 0x518, kOwner);
    // Starts the joint with no flags set, so that a turn neither asserts nor skips marking the
    // joint unless a case asks for it.
    f.set_u32(kRoot + 0x14, 0);
  }
  // Runs one routine with the item's object in r3. Earlier calls are cleared first, so the
  // recorded calls belong to this run alone, and the writes go to log. The stack pointer must be
  // back at the top afterwards. The returned r3 is also meaningful for routines without a result:
  // it shows whether they left the register alone.
  u32 call(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // The addresses called during the last run, in call order, for tests that care about the
  // sequence and not just the arguments.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The item-record offsets stored to, in order.
  std::vector<u32> item_stores() {
    // Filters the write log down to the 0x1000 bytes of the item record. Repeated stores to one
    // offset stay in the list, so a test can check both the order and the exact set of writes.
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= kItem && e.addr < kItem + 0x1000) out.push_back(e.addr - kItem);
    return out;
  }
  // Takes doubles for the register arguments because the registers hold doubles: a caller can pass
  // a value no float can represent. It goes through f.call directly, since the routine wants a
  // pointer in r3 and not the object. The returned value is read from memory; f1 stays available
  // for a separate check.
  f32 approach(f32 v, f64 w, f64 lim, f64 far, f64 near) {
    f.set_f32(kSlot, v);
    f.cpu().regs.gpr[3] = kSlot;
    f.cpu().regs.fpr[1] = {w, w};
    f.cpu().regs.fpr[2] = {lim, lim};
    f.cpu().regs.fpr[3] = {far, far};
    f.cpu().regs.fpr[4] = {near, near};
    f.call(kApproach);
    return get(kSlot);
  }
  // Writes made by the last call(), in order; approach() does not update it.
  mem::WriteLog log;
};

TEST_F(NeddikStates, SetUpStoresTimerBeforeWordsAndFlagsThenEntersAndSounds) {
  // Read as signed this is -2147483647, so the timer must go through a signed conversion. An
  // unsigned one would give a large positive time.
  f.set_u32(kAttrs + 0x3C, 0x80000001u);  // a large negative frame count
  // 0xC5 has the top bit set along with mixed lower bits; clearing just the top one leaves 0x45.
  f.set_u8(kItem + 0xDBC, 0xC5);
  words[kLowest] = {kFighter};
  call(kSpawned);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDBC), 0x45);
  EXPECT_EQ(get(kItem + 0xE60), f32(-2147483647.0));
  EXPECT_EQ(word(kItem + 0xE64), kFighter);
  // Order matters here, not just the final values, so the checks compare the positions of the
  // first store to each offset.
  const std::vector<u32> stores = item_stores();
  auto pos = [&](u32 o) { return std::find(stores.begin(), stores.end(), o) - stores.begin(); };
  EXPECT_LT(pos(0x2C), pos(0xDBC));
  EXPECT_LT(pos(0xE60), pos(0xE40));
  // Compares each word with the one four bytes before it, which chains 0xE40 to 0xE54 into one
  // ascending run of stores.
  for (const u32 o : {0xE44u, 0xE48u, 0xE4Cu, 0xE50u, 0xE54u}) EXPECT_LT(pos(o - 4), pos(o)) << o;
  EXPECT_LT(pos(0xE54), pos(0xDAC));
  EXPECT_LT(pos(0xDAC), pos(0xDB0));
  EXPECT_LT(pos(0xDB0), pos(0xD28));  // the state entry comes after the flags
  const std::vector<u32> calls = targets();
  ASSERT_FALSE(calls.empty());
  // The release comes before everything else and the sound after everything else, including the
  // entry into the appearance.
  EXPECT_EQ(calls.front(), kRelease);
  EXPECT_EQ(calls.back(), kItemSound);
  const auto sound = f.calls_to(kItemSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x2738u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
  // The search for an opponent is made on behalf of the owner, not of the item.
  EXPECT_EQ(f.calls_to(kLowest).at(0).arg(3), kOwner);
}

TEST_F(NeddikStates, TargetFallsBackToTheOwnerAndTheTurnMakesMinusZero) {
  struct Case {
    // lowest is what the opponent search returns and owner the fallback. With both zero the target
    // is stored as zero, and the offsets are still drawn.
    u32 lowest, owner, expect;
  };
  for (const Case c : {Case{kFighter, kOwner, kFighter}, Case{0, kOwner, kOwner}, Case{0, 0, 0}}) {
    words[kLowest] = {c.lowest};
    f.set_u32(kItem + 0x518, c.owner);
    // The x draw of 0.0 gives an offset of 0 + 0.0 x 30 = 0, which the sign draw of 1 then
    // negates. The y draw gives 1 + 0.5 x (9 - 1) = 5.
    floats[kRandf] = {0.0f, 0.5f};
    words[kRandi] = {1};
    f.set_f32(kAttrs + 0x04, 30.0f);
    f.set_f32(kAttrs + 0x08, 0.0f);
    f.set_f32(kAttrs + 0x0C, 9.0f);
    f.set_f32(kAttrs + 0x10, 1.0f);
    call(kTarget);
    EXPECT_EQ(word(kItem + 0xE64), c.expect);
    // Compared as bits because -0.0 equals 0.0 as a float, which would hide whether the sign was
    // turned.
    EXPECT_EQ(word(kItem + 0xE34), 0x80000000u);  // a drawn 0.0 turned: -0.0
    EXPECT_EQ(get(kItem + 0xE38), 5.0f);
    // The sign is drawn from two values, 0 or 1.
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
  }
  words[kLowest] = {kFighter};
  floats[kRandf] = {0.25f, 0.5f};
  // A draw of 0 leaves the sign alone: 0.25 x 30 = 7.5.
  words[kRandi] = {0};
  call(kTarget);
  EXPECT_EQ(get(kItem + 0xE34), 7.5f);  // kept as drawn
}

TEST_F(NeddikStates, HoverTimeAndShotCountDraws) {
  // hi and lo are the bounds of the hover time, and arg is the range expected in r3: their
  // difference cut towards zero to a signed word. 90.9 - 60 gives 30 and 59 - 60 gives -1.
  // Differences too large for a word stop at its ends, and NaN gives the smallest value.
  struct Time {
    f32 hi, lo;
    u32 arg;
  };
  for (const Time t : {Time{90.9f, 60.0f, 30}, Time{60.5f, 60.0f, 0}, Time{kNaN, 1.0f, 0x80000000u},
                       Time{3e9f, 0.0f, 0x7FFFFFFF}, Time{-3e9f, 0.0f, 0x80000000u}, Time{59.0f, 60.0f, 0xFFFFFFFFu}}) {
    f.set_f32(kAttrs + 0x14, t.hi);
    f.set_f32(kAttrs + 0x18, t.lo);
    // The draw returns -2, so the stored time lo - 2 shows that the result is treated as signed.
    words[kRandi] = {0xFFFFFFFEu};
    call(kHoverTime);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), t.arg) << t.hi;
    EXPECT_EQ(get(kItem + 0xE58), t.lo - 2.0f) << t.hi;
  }
  // Equal bounds still make the draw, with a range of 0, and the count is then the lower bound.
  f.set_u32(kAttrs + 0x40, 4);
  f.set_u32(kAttrs + 0x44, 4);
  words[kRandi] = {0};
  call(kShots);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0u);
  EXPECT_EQ(word(kItem + 0xE5C), 4u);
  // The subtraction wraps: 0x80000000 - 1 = 0x7FFFFFFF. A draw of -1 added to the lower bound 1
  // then gives a count of 0.
  f.set_u32(kAttrs + 0x40, 0x80000000u);
  f.set_u32(kAttrs + 0x44, 1);
  words[kRandi] = {0xFFFFFFFFu};
  call(kShots);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0x7FFFFFFFu);
  EXPECT_EQ(word(kItem + 0xE5C), 0u);
}

TEST_F(NeddikStates, ApproachEdgeCases) {
  // v starts in memory, w is the wanted value and lim the limit; far and near are the steps for a
  // large and a small difference m = w - v. The middle four are doubles because they are passed in
  // registers.
  struct Case {
    f32 v;
    f64 w, lim, far, near;
    f32 expect;
  };
  // The far and near comparisons are strict, so the rows with a difference equal to a step take w
  // itself. The clamp runs last in every row: with w = 10 the step of 2 is cut to the limit of 1.
  const Case cases[] = {
      {0.0f, 0.0f, 100.0f, 2.0f, 1.0f, -1.0f},   // m = 0 takes -near
      {0.0f, 2.0f, 100.0f, 2.0f, 1.0f, 2.0f},    // |m| = |far|: no far step
      {0.0f, 1.0f, 100.0f, 2.0f, 1.0f, 1.0f},    // |m| = |near|: no near step
      {0.0f, 1.5f, 100.0f, 2.0f, 1.0f, 1.5f},    // neither: w itself
      {0.0f, 5.0f, 100.0f, -2.0f, 1.0f, -2.0f},  // |far| compared, the step added as it is
      {0.0f, 1.5f, 1.5f, 2.0f, 1.0f, 1.5f},      // exactly lim stays
      {0.0f, -1.5f, 1.5f, 2.0f, 1.0f, -1.5f},    // exactly -lim stays
      {0.0f, 1.5f, -1.0f, 2.0f, 1.0f, -1.0f},    // negative lim: positive x becomes lim
      {0.0f, -1.5f, -1.0f, 2.0f, 1.0f, 1.0f},    // and the others -lim
      {0.0f, 10.0f, 1.0f, 2.0f, 1.0f, 1.0f},    {0.0f, -10.0f, 1.0f, 2.0f, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(approach(c.v, c.w, c.lim, c.far, c.near), c.expect) << c.w << " " << c.lim;
    // f1 must agree with memory as a double, which holds for these rows because their results are
    // exact floats.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(c.expect));
  }
  // A NaN difference takes w.
  EXPECT_EQ(approach(kNaN, 1.0, 100.0, 2.0, 1.0), 1.0f);
  // The difference lies just above near and below far, so w is taken unchanged. It is too close to
  // 1 for a float to keep apart.
  EXPECT_EQ(approach(0.0f, 1.0000000001, 100.0, 2.0, 1.0), 1.0f);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 1.0000000001);  // returned as it is, stored rounded
}

TEST_F(NeddikStates, HoverPhysicsRunsTheApproachPerAxis) {
  // The creature at (10, 20, 0.5), the fighter at (40, 8, 3), the offset
  // (2, 1): the hover point (42, 9, 0) and the difference (32, -11, -0.5).
  f.stub(kDiff, [](rt::Cpu& c) {
    // A working subtraction, r5 = r3 - r4 for each of the three floats, so that the result depends
    // on the order in which the routine passes its two points.
    for (u32 i = 0; i < 12; i += 4) {
      const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
      const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
      rt::write32(c, c.regs.gpr[5] + i, std::bit_cast<u32>(a - b));
    }
  });
  f.stub(kNormalize, [](rt::Cpu& c) {
    // Scales by 1/16 instead of normalising. That is exact in binary, and it lets the test tell
    // whether the vector passed through here.
    for (u32 i = 0; i < 12; i += 4) {
      const u32 at = c.regs.gpr[3] + i;
      rt::write32(c, at, std::bit_cast<u32>(std::bit_cast<f32>(rt::read32(c, at)) * 0.0625f));
    }
  });
  f.set_f32(kItem + 0x4C, 10.0f);
  f.set_f32(kItem + 0x50, 20.0f);
  f.set_f32(kItem + 0x54, 0.5f);
  f.set_f32(kItem + 0xE34, 2.0f);
  f.set_f32(kItem + 0xE38, 1.0f);
  f.set_u32(kItem + 0xE64, kFighter);
  // Steps and limits that let the value through: the velocity is the
  // (scaled) difference itself.
  for (const u32 a : {0x1Cu, 0x28u}) f.set_f32(kAttrs + a, 0.0f);
  // A near step of 0 is never larger than the difference, and 1e30 is never exceeded by it, so
  // both axes fall through to the wanted value and the clamp leaves it alone.
  for (const u32 a : {0x20u, 0x24u, 0x2Cu, 0x30u}) f.set_f32(kAttrs + a, 1e30f);
  // The length, about 33.8, stays below this threshold, so the difference becomes the velocity
  // directly.
  f.set_f32(kAttrs + 0x38, 1000.0f);
  f.set_f32(kItem + 0x48, 6.0f);
  call(kPhys0);
  EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(3), kFighter);
  const auto d = f.calls_to(kDiff).at(0);
  // The frame is 72 bytes, with the hover point at 0x28 and the difference at 0x1C. Both are read
  // back from the stack after the return.
  EXPECT_EQ(d.arg(3), testing::kStackTop - 72 + 0x28);
  EXPECT_EQ(d.arg(4), kItem + 0x4C);
  EXPECT_EQ(d.arg(5), testing::kStackTop - 72 + 0x1C);
  EXPECT_EQ(get(testing::kStackTop - 72 + 0x30), 0.0f);  // the hover point's z
  EXPECT_TRUE(f.calls_to(kNormalize).empty());
  EXPECT_EQ(get(kItem + 0x40), 32.0f);
  EXPECT_EQ(get(kItem + 0xE40), 32.0f);
  EXPECT_EQ(get(kItem + 0x44), -11.0f);
  EXPECT_EQ(get(kItem + 0xE44), -11.0f);
  EXPECT_EQ(get(kItem + 0x48), 6.0f);  // z is not touched
  // Far from the point: the unit difference scaled by the distance times
  // the factor; the stand-in's 1/16 and the factor 0.5 give x = L / 8 x 4.
  f.set_f32(kAttrs + 0x38, 1.0f);
  f.set_f32(kAttrs + 0x34, 0.5f);
  call(kPhys0);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), testing::kStackTop - 72 + 0x1C);
  // The z difference counts towards the length although z velocity is not set: 32 x 32 + 11 x 11 +
  // 0.5 x 0.5 = 1145.25.
  const f32 length = f32(std::sqrt(1145.25));
  EXPECT_EQ(get(kItem + 0x40), 2.0f * (length * 0.5f));
  // -11 / 16 = -0.6875, scaled by the same length times factor as x, so the direction is kept.
  EXPECT_EQ(get(kItem + 0x44), -0.6875f * (length * 0.5f));
  // At the point exactly: no distance, no normalising.
  f.set_f32(kItem + 0xE34, -30.0f);
  f.set_f32(kItem + 0xE38, 12.0f);
  f.set_f32(kItem + 0x54, 0.0f);
  call(kPhys0);
  EXPECT_TRUE(f.calls_to(kNormalize).empty());
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  // No target: nothing at all.
  f.set_u32(kItem + 0xE64, 0);
  f.set_f32(kItem + 0x40, 9.0f);
  call(kPhys0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(get(kItem + 0x40), 9.0f);
}

TEST_F(NeddikStates, TurnFacesTheTargetAndMarksTheJoint) {
  // The facing is -1 only when the target's x is less than the creature's; equal and NaN both face
  // right.
  struct Case {
    f32 fighter_x;  // the creature is at x = 40
    u32 flags;
    f32 facing;
    bool dirty;
  };
  // The flag words show when the joint is marked. 0x02000000 suppresses it outright. 0x40 alone
  // suppresses it too, but not when 0x00800000 is also set.
  const Case cases[] = {{39.0f, 0, -1.0f, true},           {40.0f, 0, 1.0f, true},
                        {41.0f, 0x40, 1.0f, false},        {kNaN, 0x00800040, 1.0f, true},
                        {39.0f, 0x02800000, -1.0f, false}, {39.0f, 0x00800000, -1.0f, true}};
  for (const Case& c : cases) {
    // Only x is written, because the turn looks at nothing else of the target's position.
    f.stub(kGetPos, [x = c.fighter_x](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(x)); });
    f.set_f32(kItem + 0x4C, 40.0f);
    f.set_u32(kItem + 0xE64, kFighter);
    // Must be zero, or the callback would return 1 and skip the turn.
    f.set_u32(kItem + 0xDAC, 0);
    // Reloaded for each case: one step takes it to -0.5, which ends the hover and triggers the
    // turn.
    f.set_f32(kItem + 0xE58, 0.5f);
    f.set_u32(kRoot + 0x14, c.flags);
    words[kAnimRunning] = {1};
    EXPECT_EQ(call(kAnim0), 0u);
    EXPECT_EQ(get(kItem + 0x2C), c.facing) << c.fighter_x;
    EXPECT_EQ(word(kRoot + 0x20), std::bit_cast<u32>(c.facing * std::bit_cast<f32>(kHalfPiBits)));
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), c.dirty ? 1u : 0u) << std::hex << c.flags;
    EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(3), kFighter);
    // Then state 1, the stop and the sound.
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
    EXPECT_EQ(word(kItem + 0xD20), kHook);
    // Entering the volley clears the x velocity left over from the hover, so the recoil starts
    // from rest.
    EXPECT_EQ(get(kItem + 0x40), 0.0f);
    EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x2738u);
    EXPECT_EQ(targets().back(), kItemSound);
  }
  // A quaternion joint asserts at line 661 with its texts.
  f.set_u32(kRoot + 0x14, 0x00020000);
  f.set_f32(kItem + 0xE58, 0.5f);
  // Throwing stands in for an assertion that does not return. The line number comes from r4, and
  // stubbing the callee here also records the other two arguments.
  f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
  try {
    call(kAnim0);
    FAIL();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 661u);
  }
  // Still readable after the throw, because call() clears the record on entry and not on exit.
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5620u);
  EXPECT_EQ(a.arg(5), 0x803F8158u);
  // The joint pointer is checked before the joint's flags, so the null pointer stops at 660.
  f.set_u32(kGObj + 0x28, 0);
  f.set_f32(kItem + 0xE58, 0.5f);
  try {
    call(kAnim0);
    FAIL();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 660u);
  }
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D5628u);
}

TEST_F(NeddikStates, HoverLeavesInStepHPlusOneAndANaNTimerNever) {
  // Without a target the creature calls kFaceNearest on leaving, which gives the loop a clear mark
  // for the step in which the hover ends.
  f.set_u32(kItem + 0xE64, 0);
  for (const f32 h : {0.0f, 3.0f}) {
    f.set_f32(kItem + 0xE58, h);
    words[kAnimRunning] = {1, 1, 1, 1, 1};
    u32 step = 0;
    f.clear_calls();
    // The limit of 10 steps keeps a timer that never runs out from looping forever.
    while (f.calls_to(kFaceNearest).empty() && step < 10) {
      ++step;
      EXPECT_EQ(call(kAnim0), 0u);
    }
    // The hover ends below zero, not at zero. From 3 the timer reads 2, 1, 0, -1, so it leaves in
    // step 4; from 0 it leaves in step 1.
    EXPECT_EQ(step, u32(h) + 1) << h;
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  }
  // NaN minus 1 is still NaN, and it never compares below zero.
  f.set_f32(kItem + 0xE58, kNaN);
  for (int i = 0; i < 3; ++i) {
    words[kAnimRunning] = {1};
    call(kAnim0);
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
  // An ended animation restarts state 0 and keeps the timer running.
  f.set_f32(kItem + 0xE58, 5.0f);
  words[kAnimRunning] = {0};
  call(kAnim0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(get(kItem + 0xE58), 4.0f);
}

TEST_F(NeddikStates, VolleyRemovesTheCreatureInStepNPlusOneTimesTPlusOne) {
  // shots and interval are the n and t of the test's name; target says whether there is anything
  // to fire at.
  struct Case {
    u32 shots, interval;
    bool target;
  };
  for (const Case c : {Case{2, 3, true}, Case{0, 2, true}, Case{3, 0, false}}) {
    f.set_u32(kItem + 0xE64, c.target ? kFighter : 0);
    f.set_u32(kItem + 0xE5C, c.shots);
    f.set_u32(kAttrs + 0x3C, c.interval);
    // The timer starts at a full interval, as the set-up leaves it. Starting at zero would bring
    // the first shot forward.
    f.set_f32(kItem + 0xE60, f32(c.interval));
    f.set_u32(kItem + 0xDAC, 0);
    f.set_u32(kItem + 0xDB0, 0);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kAttrs + 0x48, 4.0f);
    u32 step = 0, fired = 0;
    u32 removed = 0;
    while (removed == 0 && step < 50) {
      ++step;
      words[kAnimRunning] = {1};
      words[kCreate] = {0x80700000};
      removed = call(kAnim1);
      fired += f.calls_to(kCreate).size();
    }
    // Each interval t takes t + 1 steps to fall below zero, and after n shots one more expiry ends
    // the creature. With 2 shots and interval 3 it fires in steps 4 and 8 and leaves in step 12.
    EXPECT_EQ(step, (c.shots + 1) * (c.interval + 1)) << c.shots << " " << c.interval;
    // Without a target the count still runs down and the creature still leaves, but nothing is
    // created.
    EXPECT_EQ(fired, c.target ? c.shots : 0u);
    // The recoil flag is set by a shot and by nothing else in the volley, so it stays 0 when no
    // shot was fired.
    EXPECT_EQ(word(kItem + 0xDB0), c.target && c.shots > 0 ? 1u : 0u);
    if (c.target && c.shots > 0) {
      EXPECT_EQ(get(kItem + 0x40), 4.0f);
    }  // -(-1) x 4
  }
}

TEST_F(NeddikStates, RecoilRecoveryIsOneFusedStep) {
  // -((-f) x a - v) rounded once: with f = a = 1 + 2^-23 and
  // v = -(1 + 2^-22) only the fused step keeps the product's 2^-46.
  const f32 one_up = std::nextafter(1.0f, 2.0f);
  f.set_u32(kItem + 0xDB0, 1);
  f.set_f32(kItem + 0x2C, one_up);
  f.set_f32(kAttrs + 0x4C, one_up);
  // The next float after 1 + 2^-23 is 1 + 2^-22, which is exactly the product rounded to a float.
  // A separate multiply and add would therefore cancel to 0.
  f.set_f32(kItem + 0x40, -std::nextafter(one_up, 2.0f));
  call(kPhys1);
  EXPECT_EQ(get(kItem + 0x40), std::ldexp(1.0f, -46));
  // Without the recoil flag the callback must write nothing at all; an unchanged velocity alone
  // would not prove that.
  f.set_u32(kItem + 0xDB0, 0);
  f.set_f32(kItem + 0x40, 9.0f);
  call(kPhys1);
  EXPECT_EQ(get(kItem + 0x40), 9.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(NeddikStates, FiringSoundOnlyForAFacingOfExactlyOne) {
  // id is the sound expected for the facing. The test is for equality with 1.0, so zero, NaN and
  // even the float just below 1 take the same sound as facing left.
  struct Case {
    f32 facing;
    u32 id;
  };
  for (const Case c : {Case{1.0f, 0x2739}, Case{-1.0f, 0x273A}, Case{0.0f, 0x273A}, Case{kNaN, 0x273A},
                       Case{std::nextafter(1.0f, 0.0f), 0x273A}}) {
    f.set_f32(kItem + 0x2C, c.facing);
    f.set_f32(kAttrs + 0x50, 6.0f);
    words[kCreate] = {0x80700000};
    const u32 sp = f.cpu().regs.gpr[1];
    call(kFire);
    const auto s = f.calls_to(kSound).at(0);
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), 1u);
    EXPECT_EQ(s.arg(5), c.id) << c.facing;
    EXPECT_EQ(s.arg(6), 0x7Fu);
    EXPECT_EQ(s.arg(7), 0x7Fu);
    EXPECT_EQ(s.arg(8), 0u);
    EXPECT_EQ(s.arg(9), 0x7Fu);
    EXPECT_EQ(s.arg(10), 60u);
    EXPECT_EQ(s.farg(1), 3.0);
    // The ninth and tenth integer arguments no longer fit in registers and lie 8 and 12 bytes into
    // the routine's 120-byte frame.
    EXPECT_EQ(word(sp - 120 + 8), 0u);
    EXPECT_EQ(word(sp - 120 + 12), 0xFFFFFFFFu);
    const u32 d = sp - 120 + 0x18;
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), d);
    // The descriptor sits on the stack, so these fields hold leftovers unless the routine clears
    // them. Of the byte at 0x44 only the top bit is checked.
    EXPECT_EQ(rt::read16(f.cpu(), d + 0x3C), 0u);
    EXPECT_EQ(word(d + 0x40), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x44) & 0x80, 0u);
    // The shot flies level: y and z velocity are zero, and the speed goes into x alone.
    EXPECT_EQ(get(d + 0x30), 0.0f);
    EXPECT_EQ(get(d + 0x34), 0.0f);
  }
}

TEST_F(NeddikStates, ProjectileLifetimeAndHit) {
  // The timer loses 1 before it is tested and ends the projectile at zero or below, so 1.0 ends at
  // once and 1.5 lives on with 0.5. NaN never ends it, but any nonzero hit word does, whatever the
  // timer says.
  struct Case {
    f32 timer;
    u32 hit, expect;
  };
  for (const Case c : {Case{1.0f, 0, 1}, Case{2.0f, 0, 0}, Case{1.5f, 0, 0}, Case{0.5f, 0, 1}, Case{kNaN, 0, 0},
                       Case{kNaN, 1, 1}, Case{5.0f, 0x80000000u, 1}}) {
    f.set_f32(kItem + 0xD44, c.timer);
    f.set_u32(kItem + 0xDB4, c.hit);
    EXPECT_EQ(call(kShotAnim), c.expect) << c.timer;
    // NaN does not compare equal to itself, so the stored timer is checked for ordinary values
    // only.
    if (!std::isnan(c.timer)) {
      EXPECT_EQ(get(kItem + 0xD44), c.timer - 1.0f);
    }
  }
  // The hit returns 0, so the projectile outlives it; the flag it sets makes the next animation
  // step return 1.
  f.set_u32(kItem + 0xDB4, 0);
  EXPECT_EQ(call(kShotHit), 0u);
  EXPECT_EQ(word(kItem + 0xDB4), 1u);
  // The turn uses the facing after the entry: -0.0 gives -0.0.
  f.set_f32(kItem + 0x2C, -0.0f);
  f.set_f32(kAttrs, 12.0f);
  call(kShotSpawned);
  EXPECT_EQ(word(kRoot + 0x20), 0x80000000u);
  EXPECT_EQ(targets().front(), kSetLife);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 12.0);
  const auto e = f.calls_to(kEffect).at(0);
  EXPECT_EQ(e.arg(3), 1132u);
  EXPECT_EQ(e.arg(4), kGObj);
  EXPECT_EQ(e.arg(5), kRoot);
  // The effect takes this value by address, which is why the call has no floating-point arguments.
  EXPECT_EQ(get(e.arg(6)), 1.0f);
  EXPECT_FALSE(e.float_args());
  // The flag was still 1 from the hit above, so the set-up has to have cleared it.
  EXPECT_EQ(word(kItem + 0xDB4), 0u);
}

TEST_F(NeddikStates, EventLeavesOnEveryCall) {
  // No object, the target itself and an unrelated one all have the same effect: the argument is
  // only passed on to kForget and never compared with the target.
  for (const u32 r4 : {0u, kFighter, 0x80700000u}) {
    f.set_u32(kItem + 0xE64, kFighter);
    f.set_u32(kItem + 0xDAC, 0);
    call(kEvtUnk, r4);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), r4);
    EXPECT_EQ(word(kItem + 0xE64), 0u);
    EXPECT_EQ(word(kItem + 0xDAC), 1u);
    // The target is cleared before the leave flag is set, and no other word of the record is
    // touched.
    EXPECT_EQ(item_stores(), (std::vector<u32>{0xE64, 0xDAC}));
  }
}

TEST_F(NeddikStates, AppearanceAndSmallCallbacks) {
  // The appearance ends when the entrance motion reports its end.
  for (const u32 done : {0u, 1u, 0x80000000u}) {
    words[kFall] = {done};
    // A marker value: it must survive while the motion is still running and be replaced by the
    // freeze callback once the motion ends.
    f.set_u32(kItem + 0xD28, 0x1111);
    call(0x802D4BDC);
    if (done == 0) {
      EXPECT_EQ(targets(), (std::vector<u32>{kFall}));
      EXPECT_EQ(word(kItem + 0xD28), 0x1111u);
      continue;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kFall, kStop, kEnterState}));
    EXPECT_EQ(f.calls_to(kStop).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
  }
  words[kLanding] = {0};
  EXPECT_EQ(call(0x802D4C4C), 0u);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), 0x802D43ACu);
  // The growth helper's result is dropped: it returns 5 and the callback still returns 0.
  words[kGrow] = {5};
  EXPECT_EQ(call(0x802D4BB8), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kGrow}));
  // State 2 at spawn: airborne first, with the record.
  call(0x802D4B54);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  // The projectile's state entry stores the local 1.0 before the change.
  call(0x802D4F78);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kEffect}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  // The 1.0 for the effect is a local, 0x14 bytes into a 40-byte frame.
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(6), testing::kStackTop - 40 + 0x14);
  // Returns only, each touching nothing.
  struct Small {
    u32 fn, r3;
  };
  for (const Small c :
       {Small{0x802D48A8, 0}, Small{0x802D4B48, 0}, Small{0x802D5048, 0}, Small{0x802D4F48, 1}, Small{0x802D4F50, 1}}) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(call(c.fn), c.r3) << std::hex << c.fn;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
  // These routines have no result, so r3 still holds the object that call() put there.
  for (const u32 fn : {0x802D43ACu, 0x802D4B50u, 0x802D5044u}) {
    EXPECT_EQ(call(fn), kGObj);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace item_neddik_creature_states_test
}  // namespace korv::game::item_neddik_creature_states_test
