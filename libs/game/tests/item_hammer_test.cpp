// The hammer on the port fixture: the hit-pause hook's two bits; the random
// count's draws, bounds and chance, once with the engine's own random ports
// and seed behind it; the head throw's calls, frame vectors, side and
// direction (a signed zero kept as it is), its count and its headless
// second call at the third joint look-up; the head step after every entry
// and the pick-up's order; and every other callback as a table.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <optional>
#include <vector>

#include "guest_branch.h"
#include "item_kind_port.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_hammer_test {
namespace item_hammer_head_test {
namespace {

// Drives the guest functions at their fixed addresses against one item built in guest memory, then
// reads back the recorded calls, stack pointers and stores. Each test makes a fresh fixture, so no
// head count or hook carries over between cases. These are the made-up guest objects; head and
// handle get different addresses so that a call's r3 shows which joint was meant.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80631000,
              kCommonAttrs = 0x80632000, kOwner = 0x80650000, kHead = 0x80660300, kHandle = 0x80660100,
              kDeparting = 0x80680000, kSeed = 0x80690000;

// Callees of the code under test. The fixture replaces them with stubs, so a test sees the order
// and arguments of calls and not their effects.
constexpr u32 kEnterState = 0x80268E5C, kHitPause = 0x8026BC14, kRandf = 0x80380528, kRandi = 0x80380580,
              kJointN = 0x80272CC0, kWorldPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kThrowHead = 0x80299C48,
              kHideAll = 0x80272A3C, kOnFloor = 0x8026B390, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C,
              kPlainAirStep = 0x8026DF34, kResetHits = 0x802725D4, kFloorTest = 0x8026DA08, kEitherStep = 0x8026E8C4,
              kDropRefs = 0x8026B894, kFall = 0x80272860;

// Entry points under test. Some also turn up as data: the rest and fall entries are handed to the
// collision steps as callbacks, and the hook's address is stored in the item at 0xD28.
constexpr u32 kHook = 0x80293D94, kCount = 0x80293DCC, kThrow = 0x80293E34, kSpawned = 0x80293F58, kRest = 0x80293F84,
              kFallEntry = 0x8029402C, kPickedUp = 0x802940FC, kAnim3 = 0x80294170, kEnter3 = 0x802941A4,
              kDropped = 0x802941F8, kEnteredAir = 0x802942B0;

// The throw runs in an 80-byte frame holding three 12-byte vectors back to back: the direction at
// 0x18, the handle's position at 0x24 and the head's position at 0x30.
constexpr u32 kThrowFrame = testing::kStackTop - 80;

// Comparing bit patterns tells -0.0 from 0.0, which are equal as floats, and lets a NaN match
// itself.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Item with stubbed surroundings. The stubs capture the fixture and read its fields when called,
// so a test may change positions or draws after construction, up to the run.
struct Hammer : item_kind_port::KindPort {
  explicit Hammer(bool ported_random = false) {
    f.register_unit("vantor/it/kinds/ithammer");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // The throw hands this word to the head-throwing call as its first argument.
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    // Joint 3 is the head; every other index answers with the handle.
    f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 3 ? kHead : kHandle; });
    f.stub(kWorldPos, [this](rt::Cpu& c) {
      const bool head = c.regs.gpr[3] == kHead;
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(head ? head_at[i] : handle_at[i]));
    });
    // Does not normalise: it records the incoming vector and replaces x only when a test supplies
    // one. Expected directions are therefore plain differences, such as 5 - 1 = 4.
    f.stub(kNormalize, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) before_normalising.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
      if (normalised_x) rt::write32(c, c.regs.gpr[3], *normalised_x);
    });
    // With the ported random unit registered, the two draws stay unstubbed, so the seed in guest
    // memory really advances.
    if (ported_random) {
      f.register_unit("tulcore/baselib/random");
    } else {
      f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {drawn, drawn}; });
      f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn_int; });
    }
    for (const u32 s : {kEnterState, kHitPause, kThrowHead, kHideAll, kOnFloor, kGroundStep, kAirStep, kResetHits,
                        kEitherStep, kDropRefs, kFall})
      f.stub(s);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
  }
  // The object goes in r3 and an optional second argument in r4; the result is the guest's r3.
  u32 run(u32 fn, u32 r4 = 0) { return call(fn, {}, kGObj, r4); }
  // The head count is a signed word at 0xD4C. Zero and negative counts both mean no head to most
  // callbacks, but not to all of them.
  void heads(i32 n) { f.set_u32(kItem + 0xD4C, u32(n)); }
  // The z values differ by 14 (7 - -7) on purpose: a direction that kept its z would not pass for
  // the flat one the throw builds.
  f32 head_at[3] = {5.0f, 6.0f, 7.0f};
  f32 handle_at[3] = {1.0f, 2.0f, -7.0f};
  // Held as raw bits so that a signed zero, a NaN or a denormal reaches the guest unchanged.
  std::optional<u32> normalised_x;
  std::vector<u32> before_normalising;
  f64 drawn = 0.0;
  u32 drawn_int = 0;
};

// Both bits decide together. 0x20 and 0xEF count, since 0x10 is clear and 0x20 set; 0x30 fails on
// the first bit and 0xDF on both. The mixed values show that the other six bits have no say.
TEST(HammerHook, CountsTheHitPauseOnlyWithTheFirstBitClearAndTheSecondSet) {
  for (const u8 b : {u8(0x00), u8(0x10), u8(0x20), u8(0x30), u8(0xEF), u8(0xDF), u8(0xFF), u8(0x2F)}) {
    SCOPED_TRACE(int(b));
    Hammer t;
    t.f.set_u8(kItem + 0xDC9, b);
    t.run(kHook);
    const bool counts = (b & 0x10) == 0 && (b & 0x20) != 0;
    if (counts) {
      t.expect_single_call(kHitPause, kGObj);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    } else {
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

// The chance is a percentage: the float draw must be strictly below chance / 100, and the result
// is then the lower bound plus an integer draw. Otherwise the result is 0, whatever the bounds.
TEST(HammerCount, DrawsAFloatAlwaysAndTheCountOnlyBelowTheChance) {
  struct Case {
    f64 drawn;
    f32 chance;
    i32 lo, hi;
    u32 drawn_int;
    bool rolls;
    u32 result;
  };
  // With chance 25, a draw of 0.24 gives 3 + 6 = 9, while 0.25 is not below 0.25 and gives 0. A
  // chance of 0 fails even for a draw of 0.0, and one above 100 passes every draw below 1.
  // 50.000004 is just enough for a draw of 0.5 to pass.
  for (const Case c : {Case{0.24, 25.0f, 3, 10, 6, true, 9}, Case{0.25, 25.0f, 3, 10, 6, false, 0},
                       Case{0.9, 25.0f, 3, 10, 6, false, 0}, Case{0.99999994, 100.0f, -3, 4, 0, true, u32(-3)},
                       Case{0.99999994, 400.0f, -3, 4, 6, true, 3}, Case{0.0, 0.0f, 1, 2, 0, false, 0},
                       Case{0.5, 50.000004f, INT_MIN, INT_MAX, 5, true, u32(INT_MIN) + 5}}) {
    SCOPED_TRACE(::testing::Message() << c.drawn << " " << c.chance);
    Hammer t;
    t.drawn = c.drawn;
    t.drawn_int = c.drawn_int;
    t.f.set_u32(kAttrs, u32(c.lo));
    t.f.set_u32(kAttrs + 4, u32(c.hi));
    t.f.set_f32(kAttrs + 8, c.chance);
    EXPECT_EQ(t.run(kCount), c.result);
    // The float draw comes first even when the chance is 0, so the random sequence moves on in
    // every case.
    std::vector<u32> want = {kRandf};
    if (c.rolls) want.push_back(kRandi);
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 32);
    if (c.rolls) {
      // The integer draw gets the width of the range, 10 - 3 = 7. Unsigned subtraction keeps the
      // widest case defined: INT_MAX - INT_MIN becomes 0xFFFFFFFF.
      EXPECT_EQ(t.f.calls()[1].arg(3), u32(c.hi) - u32(c.lo));
    }
  }
}

// Runs a copy of the generator beside the guest and compares seeds after every call, so one draw
// too many or too few shows at once.
TEST(HammerCount, WithTheEnginesOwnRandomPortsStaysInItsBoundsAndDrawsOnceOrTwice) {
  Hammer t(true);
  // The generator finds its seed through a pointer at r13 - 0x570C. If that is null, the test
  // points it at its own seed word.
  const u32 pointer = rt::read32(t.f.cpu(), t.f.cpu().regs.gpr[13] - 0x570C);
  const u32 seed_at = pointer != 0 ? pointer : kSeed;
  t.f.set_u32(t.f.cpu().regs.gpr[13] - 0x570C, seed_at);
  t.f.set_u32(seed_at, 0x1234567);
  t.f.set_f32(0x804DE790, 65536.0f);            // the draw's divisor
  t.f.set_f64(0x804DE798, 4503599627370496.0);  // the integer conversion's bias
  t.f.set_u32(kAttrs, u32(-2));
  t.f.set_u32(kAttrs + 4, 5);
  t.f.set_f32(kAttrs + 8, 40.0f);
  u32 seed = 0x1234567, rolled = 0;
  for (int i = 0; i < 200; ++i) {
    const u32 before = seed;
    // One generator step, wrapping modulo 2^32 as u32 does.
    seed = seed * 214013 + 2531011;
    // The upper 16 bits over 65536 give a value from 0 up to but not including 1.
    const f32 x = f32(f64(seed >> 16) / 65536.0);
    // The quotient is rounded to single precision before it is widened. With 40 percent, upper
    // halves up to 26214 roll, since 0.4 * 65536 is 26214.4.
    const bool rolls = f64(x) < f64(40.0f / 100.0f);
    // The integer draw takes a second step, and only when the chance was met.
    if (rolls) seed = seed * 214013 + 2531011;
    const u32 got = t.run(kCount);
    SCOPED_TRACE(::testing::Message() << std::hex << before);
    ASSERT_EQ(rt::read32(t.f.cpu(), seed_at), seed);
    if (rolls) {
      ++rolled;
      // The lower bound is included and the upper one is not: results run from -2 to 4.
      EXPECT_GE(i32(got), -2);
      EXPECT_LT(i32(got), 5);
    } else {
      EXPECT_EQ(got, 0u);
    }
  }
  // About 80 of 200 calls should roll. The wide limits only make sure that both branches were used
  // often; the fixed seed makes the number the same on each run.
  EXPECT_GT(rolled, 40u);
  EXPECT_LT(rolled, 120u);
}

// The side is -1 only when the normalised x is below zero, and x is then negated so that the
// direction points to positive x. Otherwise the side is 1 and x stays as it is.
TEST(HammerThrow, SendsTheHeadAlongTheHandleToHeadDirectionWithTheSideInF1) {
  struct Case {
    f32 head_x;
    std::optional<u32> normalised_x;
    f64 side;
    u32 dir_x;
  };
  // The handle's x is 1, so a head at -3 gives -4, side -1 and x 4. Negative zero and the NaN are
  // not below zero, so both keep their bits with side 1. The smallest negative denormal,
  // 0x80000001, is below zero and becomes 0x00000001.
  for (const Case c :
       {Case{5.0f, {}, 1.0, bits(4.0f)}, Case{-3.0f, {}, -1.0, bits(4.0f)}, Case{1.0f, {}, 1.0, bits(0.0f)},
        Case{1.0f, 0x80000000, 1.0, 0x80000000}, Case{1.0f, bits(-0.25f), -1.0, bits(0.25f)},
        Case{1.0f, 0xFFC00000, 1.0, 0xFFC00000}, Case{1.0f, 0x80000001, -1.0, 0x00000001}}) {
    SCOPED_TRACE(::testing::Message() << c.head_x << " " << std::hex << c.normalised_x.value_or(0));
    Hammer t;
    // Gives the eight calls successive return addresses: call k returns to kThrow + 4 * (k + 1).
    // That tells the two uses of the head look-up apart.
    plant_calls(t.f, kThrow, {kJointN, kWorldPos, kJointN, kWorldPos, kNormalize, kThrowHead, kJointN, kHideAll});
    t.head_at[0] = c.head_x;
    t.normalised_x = c.normalised_x;
    // The only head is thrown, which leaves 0, so the same run also goes on to hide the joint.
    t.heads(1);
    t.f.stub(kJointN, [&](rt::Cpu& cpu) {
      EXPECT_EQ(rt::read32(cpu, kItem + 0xD4C), 0u);  // counted before anything else
      cpu.regs.gpr[3] = cpu.regs.gpr[4] == 3 ? kHead : kHandle;
    });
    t.run(kThrow);
    ASSERT_EQ(t.targets(),
              (std::vector<u32>{kJointN, kWorldPos, kJointN, kWorldPos, kNormalize, kThrowHead, kJointN, kHideAll}));
    const auto& calls = t.f.calls();
    for (u32 k = 0; k < calls.size(); ++k) {
      EXPECT_EQ(calls[k].lr, kThrow + 4 * (k + 1)) << k;
      EXPECT_EQ(calls[k].sp, kThrowFrame) << k;
    }
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), 3u);
    EXPECT_EQ(calls[1].arg(3), kHead);
    EXPECT_EQ(calls[1].arg(4), 0u);
    EXPECT_EQ(calls[1].arg(5), kThrowFrame + 0x30);
    EXPECT_EQ(calls[2].arg(4), 1u);
    EXPECT_EQ(calls[3].arg(3), kHandle);
    EXPECT_EQ(calls[3].arg(4), 0u);
    EXPECT_EQ(calls[3].arg(5), kThrowFrame + 0x24);
    EXPECT_EQ(calls[4].arg(3), kThrowFrame + 0x18);
    // y is 6 - 2 = 4, and z is exactly +0 although the two positions differ by 14 there.
    EXPECT_EQ(t.before_normalising, (std::vector<u32>{bits(c.head_x - 1.0f), bits(4.0f), 0u}));
    EXPECT_EQ(calls[5].arg(3), kOwner);
    EXPECT_EQ(calls[5].arg(4), kThrowFrame + 0x30);
    EXPECT_EQ(calls[5].arg(5), kThrowFrame + 0x18);
    EXPECT_EQ(calls[5].farg(1), c.side);
    // The flip is done in place, after the normalising call and in the same vector that the
    // throwing call receives.
    EXPECT_EQ(t.u32_at(kThrowFrame + 0x18), c.dir_x);
    EXPECT_EQ(t.f32_at(kThrowFrame + 0x30), c.head_x);  // the head's position handed on as read
    EXPECT_EQ(calls[6].arg(4), 3u);
    EXPECT_EQ(calls[7].arg(3), kHead);
    // The direction is written x, y, z before it is normalised.
    std::vector<u32> order;
    // Keeps only stores into the direction vector. Later ones may follow, such as the flipped x,
    // so just the first three are compared.
    for (const mem::WriteLogEntry& e : t.log)
      if (e.addr >= kThrowFrame + 0x18 && e.addr < kThrowFrame + 0x24) order.push_back(e.addr - kThrowFrame);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 3), (std::vector<u32>{0x18, 0x1C, 0x20}));
  }
}

// A count of zero or less skips the throw and is not decremented; taking one from INT_MIN would
// wrap to a large positive count.
TEST(HammerThrow, WithoutAHeadOnlyHidesItAtTheThirdLookUp) {
  for (const i32 heads : {0, -1, INT_MIN}) {
    SCOPED_TRACE(heads);
    Hammer t;
    plant_calls(t.f, kThrow, {kJointN, kWorldPos, kJointN, kWorldPos, kNormalize, kThrowHead, kJointN, kHideAll});
    t.heads(heads);
    t.run(kThrow);
    ASSERT_EQ(t.targets(), (std::vector<u32>{kJointN, kHideAll}));
    // The return address is that of the seventh planted call, which shows that the code jumped to
    // the last look-up and did not begin at the first.
    EXPECT_EQ(t.f.calls()[0].lr, kThrow + 4 * 7);
    EXPECT_EQ(t.f.calls()[0].arg(4), 3u);
    EXPECT_EQ(t.f.calls()[1].lr, kThrow + 4 * 8);
    EXPECT_EQ(t.f.calls()[1].arg(3), kHead);
    EXPECT_EQ(t.u32_at(kItem + 0xD4C), u32(heads));
  }
  // Two heads: one thrown, one left, nothing hidden.
  Hammer t;
  plant_calls(t.f, kThrow, {kJointN, kWorldPos, kJointN, kWorldPos, kNormalize, kThrowHead, kJointN, kHideAll});
  t.heads(2);
  t.run(kThrow);
  EXPECT_EQ(t.f.calls().back().target, kThrowHead);
  EXPECT_EQ(t.u32_at(kItem + 0xD4C), 1u);
}

// Each entry changes state first and then tests the signed count: 1 and INT_MAX leave the head
// shown, while 0, -1 and INT_MIN hide joint 3.
TEST(HammerEntries, HideTheHeadAfterTheChangeOnceNoneIsLeft) {
  struct Case {
    u32 fn, state, flags;
  };
  // Falling and being dropped both enter state 1 and differ only in the flags, 2 against 6.
  for (const i32 heads : {1, INT_MAX, 0, -1, INT_MIN})
    for (const Case c : {Case{kRest, 0, 2}, Case{kFallEntry, 1, 2}, Case{kEnter3, 3, 2}, Case{kDropped, 1, 6},
                         Case{kEnteredAir, 5, 2}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " heads " << std::dec << heads);
      Hammer t;
      t.heads(heads);
      // Nonzero start values, so that the zeros written by the rest entry can be seen.
      for (u32 i = 0; i < 3; ++i) t.f.set_f32(kItem + 0x40 + 4 * i, 3.0f);
      t.run(c.fn);
      std::vector<u32> want;
      // Only the rest entry makes a call before its state change.
      if (c.fn == kRest) want.push_back(kOnFloor);
      want.push_back(kEnterState);
      if (heads <= 0) want.insert(want.end(), {kJointN, kHideAll});
      ASSERT_EQ(t.targets(), want);
      const testing::StubCall change = t.f.calls_to(kEnterState).at(0);
      EXPECT_EQ(change.arg(3), kGObj);
      EXPECT_EQ(change.arg(4), c.state);
      EXPECT_EQ(change.arg(5), c.flags);
      for (const testing::StubCall& call : t.f.calls()) EXPECT_EQ(call.sp, testing::kStackTop - 32);
      if (heads <= 0) {
        EXPECT_EQ(t.f.calls_to(kJointN)[0].arg(4), 3u);
        EXPECT_EQ(t.f.calls_to(kHideAll)[0].arg(3), kHead);
      }
      if (c.fn == kRest) {
        // Besides the stores of the state change itself, the rest entry clears three words, the
        // highest offset first. The other entries store nothing of their own in the item.
        EXPECT_EQ(t.stores_within(kItem, 0xFCC), state_change_stand_ins::item_state_change_offsets({0x48, 0x44, 0x40}));
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.f32_at(kItem + 0x40 + 4 * i), 0.0f);
      } else {
        EXPECT_EQ(t.stores_within(kItem, 0xFCC), state_change_stand_ins::item_state_change_offsets());
      }
    }
}

// Starts from 0 heads to show that the count is set to 1 before the fall entry tests it; set
// afterwards, the head would be hidden. The stack pointer adds an 8-byte frame to the entry's 32.
TEST(HammerEntries, SpawnedHasOneHeadAndFalls) {
  Hammer t;
  t.heads(0);
  t.run(kSpawned);
  EXPECT_EQ(t.u32_at(kItem + 0xD4C), 1u);
  t.expect_single_call(kEnterState, kGObj, 1, 2);  // and no head hidden
  EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8 - 32);
}

// The hook must be stored after the state change, which clears the state hooks, and it is in place
// before the head step and the hit reset run.
TEST(HammerPickUp, HoldsThenSetsTheHookThenTheHeadStepThenResetsTheHits) {
  for (const i32 heads : {1, 0}) {
    SCOPED_TRACE(heads);
    Hammer t;
    t.heads(heads);
    // A marker that the replaced state-change stub expects to find untouched, proving that the
    // hook is not stored early.
    t.f.set_u32(kItem + 0xD28, 0x12345678);
    t.f.stub(kEnterState, [](rt::Cpu& c) { EXPECT_EQ(rt::read32(c, kItem + 0xD28), 0x12345678u); });
    t.f.stub(kJointN, [](rt::Cpu& c) {
      EXPECT_EQ(rt::read32(c, kItem + 0xD28), kHook);
      c.regs.gpr[3] = kHead;
    });
    t.f.stub(kResetHits, [](rt::Cpu& c) { EXPECT_EQ(rt::read32(c, kItem + 0xD28), kHook); });
    t.run(kPickedUp);
    std::vector<u32> want = {kEnterState};
    if (heads == 0) want.insert(want.end(), {kJointN, kHideAll});
    want.push_back(kResetHits);
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].arg(4), 2u);
    EXPECT_EQ(t.f.calls()[0].arg(5), 2u);
    EXPECT_EQ(t.f.calls().back().arg(3), kGObj);
    EXPECT_EQ(t.f.calls().back().sp, testing::kStackTop - 32);
    EXPECT_EQ(t.u32_at(kItem + 0xD28), kHook);
  }
}

// Only a count of exactly 0 re-enters state 3, unlike the entries, which treat negative counts as
// headless too. The callback returns 0 either way.
TEST(HammerAnimation, AHeadlessHammerReentersStateThreeEachFrame) {
  for (const i32 heads : {0, 1, -1, INT_MIN}) {
    SCOPED_TRACE(heads);
    Hammer t;
    t.heads(heads);
    EXPECT_EQ(t.run(kAnim3), 0u);
    if (heads == 0) {
      ASSERT_EQ(t.targets(), (std::vector<u32>{kEnterState, kJointN, kHideAll}));
      EXPECT_EQ(t.f.calls()[0].arg(4), 3u);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8 - 32);
    } else {
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

// The air collision also tests for exactly 0, so -1 still takes the step that can land in the rest
// entry. At 0 the plain step's result is passed back unchanged, here 0xFFFFFFFE.
TEST(HammerCallbacks, CollisionsAndOneCallEach) {
  for (const i32 heads : {1, -1, 0}) {
    Hammer t;
    t.answer(kPlainAirStep, 0xFFFFFFFE);
    t.heads(heads);
    const u32 r3 = t.run(0x802940B8);
    if (heads != 0) {
      t.expect_single_call(kAirStep, kGObj, kRest);
      EXPECT_EQ(r3, 0u);
    } else {
      t.expect_single_call(kPlainAirStep, kGObj);
      EXPECT_EQ(r3, 0xFFFFFFFEu);
    }
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
  }
  // Any nonzero floor answer becomes 1. 0x80000000 would be lost if the answer were cut to its low
  // bits or tested as greater than zero.
  for (const u32 floor : {0u, 1u, 0x80000000u}) {
    Hammer t;
    t.answer(kFloorTest, floor);
    EXPECT_EQ(t.run(0x8029427C), floor != 0 ? 1u : 0u);
    t.expect_single_call(kFloorTest, kGObj);
  }
  struct Case {
    u32 fn, callee, r4, r5;
    bool result;
  };
  // A callee of 0 stands for a callback that neither calls nor stores anything. Where the result
  // flag is false, r3 is left unchecked.
  for (const Case c :
       {Case{0x80293FF4, 0, 0, 0, true}, Case{0x80293FFC, 0, 0, 0, false},
        Case{0x80294000, kGroundStep, kFallEntry, 0, true}, Case{0x80294080, 0, 0, 0, true},
        Case{0x80294304, 0, 0, 0, true}, Case{0x8029430C, 0, 0, 0, false},
        Case{0x80294310, kEitherStep, kRest, kFallEntry, true}, Case{0x80294344, kDropRefs, kDeparting, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    Hammer t;
    // Answers other than 0, so that a callback passing its callee's result on, instead of
    // returning 0, would fail.
    t.answer(kGroundStep, 0x77);
    t.answer(kEitherStep, 0x77);
    const u32 r3 = t.run(c.fn, kDeparting);
    if (c.callee == 0) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.log.empty());
    } else {
      t.expect_single_call(c.callee, kGObj, c.r4, c.r5);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
    if (c.result) {
      EXPECT_EQ(r3, 0u);
    }
  }
}

}  // namespace
}  // namespace item_hammer_head_test
}  // namespace korv::game::item_hammer_test
