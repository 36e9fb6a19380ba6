// Item pick-up and the lift states on the port fixture: the nearest item in
// reach (edges, ties, weight mask, CPU refusal), entering a pick-up with the
// skip to the event, the pick-up's end handing a hammer to its state, taking
// a second item, and the lift turn that flips at once.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_item_pickup_lift_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;
constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;

constexpr u32 kCanPickUp = 0x80094150;
constexpr u32 kNearest = 0x800942A0;
constexpr u32 kTakenEffect = 0x8009447C;
constexpr u32 kEnterPickup = 0x80094694;
constexpr u32 kTake = 0x800948A8;
constexpr u32 kPickupAnim = 0x80094A14;

constexpr u32 kIsCpu = 0x800A2040;
constexpr u32 kGrabbable = 0x8026B1A4;
constexpr u32 kIsHeavy = 0x8026B2B4;
constexpr u32 kKind = 0x8026B300;
constexpr u32 kClass = 0x8026B30C;
constexpr u32 kGrabPoint = 0x8026B344;
constexpr u32 kRangeX = 0x8026B378;
constexpr u32 kRangeY = 0x8026B384;
constexpr u32 kValue = 0x8026B47C;
constexpr u32 kFullHandOk = 0x8026B4F0;

constexpr u32 kItemA = 0x80700000;
constexpr u32 kItemB = 0x80700100;
constexpr u32 kItemC = 0x80700200;
constexpr u32 kListHeads = 0x80710000;

struct PickupLift : ft_state_test::FighterStateFixture {
  // Items of the list, their grab points (x, y) as it_8026B344 writes them.
  std::map<u32, std::pair<f32, f32>> points;

  // Links the items as a chain the search can walk: the list head sits 0x24 into the heads table
  // and the next pointer 8 bytes into each item. For {A, B, C} the head is A, A + 8 holds B, B + 8
  // holds C and C + 8 holds 0. An empty vector stores a null head.
  void item_list(const std::vector<u32>& items) {
    f.set_u32(0x804D782C, kListHeads);
    f.set_u32(kListHeads + 0x24, items.empty() ? 0 : items[0]);
    for (std::size_t i = 0; i < items.size(); ++i) f.set_u32(items[i] + 8, i + 1 < items.size() ? items[i + 1] : 0);
  }

  // Gives both reach functions the same callees and the same fighter box, so their answers can be
  // compared item by item. Call it before running either one.
  void item_stand_ins() {
    plant(kNearest, {kIsCpu, kGrabbable, kIsHeavy, kValue, kFullHandOk, kGrabPoint, kRangeX, kRangeY});
    plant(kCanPickUp, {kGrabbable, kValue, kFullHandOk, kIsHeavy, kGrabPoint, kRangeX, kRangeY});
    answer(kGrabbable, 1);
    stand_in(kGrabPoint, [this](rt::Cpu& cpu) {
      const auto [x, y] = points[cpu.regs.gpr[3]];
      rt::write32(cpu, cpu.regs.gpr[4], bits(x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, 0);
    });
    // The item's own range adds 0.5 to each half-extent, giving 10.5 around the centre (1.0, 2.0).
    for (const u32 range : {kRangeX, kRangeY}) stand_in(range, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
    // Ground box 1.0 ahead and 2.0 up, half-extents 10.0.
    set_field(0x294, 1.0f);
    set_field(0x298, 2.0f);
    set_field(0x29C, 10.0f);
    set_field(0x2A0, 10.0f);
  }
};

TEST_F(PickupLift, NearestItemSkipsTheEdgeAndKeepsTheFirstOfATie) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
  item_stand_ins();
  // x reach: -9.5 < px < 11.5; the first item lies on the far edge.
  points = {{kItemA, {11.5f, 2.0f}}, {kItemB, {4.0f, 6.0f}}, {kItemC, {-2.0f, 6.0f}}};
  // Order matters here. From the box centre (1, 2), kItemB is (3, 4) away and kItemC (-3, 4), both
  // at distance 5.0. B stands earlier in the list, so a later item has to be strictly nearer to
  // replace it.
  item_list({kItemA, kItemB, kItemC});
  // The mask in r4 chooses weights: 1 accepts light items, 2 heavy ones and 3 both.
  f.cpu().regs.gpr[4] = 1;
  run(kNearest);
  EXPECT_EQ(f.cpu().regs.gpr[3], kItemB);
  const auto grab_calls = f.calls_to(kGrabPoint);
  ASSERT_EQ(grab_calls.size(), 3u);
  // The point is written into the search's own stack frame, 28 bytes above its stack pointer.
  EXPECT_EQ(grab_calls[1].arg(4), grab_calls[1].sp + 28);
  EXPECT_EQ(f.calls_to(kIsCpu)[0].arg(3), kFighter);

  // Only heavy items wanted: every light one is skipped before its point.
  const std::size_t before = f.calls_to(kGrabPoint).size();
  f.cpu().regs.gpr[4] = 2;
  run(kNearest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The call log carries over from the first run, so the proof is an unchanged count, not an empty
  // list.
  EXPECT_EQ(f.calls_to(kGrabPoint).size(), before);

  // The single-item test agrees about the edge.
  for (const auto& [item, in_reach] : {std::pair{kItemA, 0u}, std::pair{kItemB, 1u}}) {
    // kItemA's x of 11.5 equals 1.0 + 10.0 + 0.5 exactly, and touching the edge does not count as
    // in reach. kItemB at x 4.0 lies well inside.
    f.cpu().regs.gpr[4] = item;
    run(kCanPickUp);
    EXPECT_EQ(f.cpu().regs.gpr[3], in_reach) << std::hex << item;
  }
}

TEST_F(PickupLift, CpuFighterBarredFromItemsFindsNone) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
  item_stand_ins();
  points = {{kItemB, {4.0f, 6.0f}}};
  item_list({kItemB});
  f.set_u32(kFighter + 0x1A94, 28);
  answer(kIsCpu, 1);
  // Mask 3 accepts either weight, so an empty result cannot come from the weight test.
  f.cpu().regs.gpr[4] = 3;
  run(kNearest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The refusal comes before the list is walked: no item is even asked whether it can be grabbed.
  EXPECT_TRUE(f.calls_to(kGrabbable).empty());
  answer(kIsCpu, 0);  // a human player's value of the word does not matter
  run(kNearest);
  EXPECT_EQ(f.cpu().regs.gpr[3], kItemB);
}

TEST_F(PickupLift, HeavyPickupRunsTheAnimationToTheEventAndSetsItsState) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
  constexpr u32 kRate = 0x800CF594;
  // site() counts this list from zero, so index 2 is the animation step inside the heavy loop and
  // index 3 the single step of a light pick-up.
  plant(kEnterPickup, {kRate, kChangeState, kAnimStep, kAnimStep});
  stand_in(kRate, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.75, 0.75}; });
  int steps = 0;
  // The third step raises the event flag, which is what ends the heavy loop. Later steps leave the
  // flag alone.
  stand_in(kAnimStep, [&](rt::Cpu& cpu) {
    if (++steps == 3) rt::write8(cpu, kFighter + 0x2210, 0x10);
  });
  set_field(0x38, 1.25f);
  f.set_u32(0x804D6524, 0x80720000);
  f.set_f32(0x80720008, 3.0f);
  // Stale flags are planted on purpose. Were they not cleared before the loop, it would see the
  // event too early and the count of 3 steps would fail.
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  f.cpu().regs.gpr[4] = 93;
  // r5 is the heavy switch; it selects the computed rate and the loop, and is kept in the word at
  // 0x2340.
  f.cpu().regs.gpr[5] = 1;
  run(kEnterPickup);
  const auto rate = f.calls_to(kRate);
  ASSERT_EQ(rate.size(), 1u);
  EXPECT_EQ(rate[0].farg(1), 1.0);
  EXPECT_EQ(rate[0].farg(2), 1.25);
  EXPECT_EQ(rate[0].farg(3), 3.0);
  const std::vector<StateChange> changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 93u);
  // The rate is whatever kRate returned, 0.75 here, while the light pick-up below uses a plain
  // 1.0.
  EXPECT_EQ(changes[0].rate, 0.75);
  EXPECT_EQ(steps, 3);
  for (const auto& step : f.calls_to(kAnimStep)) EXPECT_EQ(step.lr, site(kEnterPickup, 2));
  // The flag raised by the third step is cleared again after the loop, so it does not linger into
  // the new state.
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x21DC), 0x800974C4u);

  // A light pick-up steps the animation once, with no test of the flag.
  f.cpu().regs.gpr[4] = 92;
  f.cpu().regs.gpr[5] = 0;
  run(kEnterPickup);
  // The counter goes on from the heavy run, so 4 means exactly one more step.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(f.calls_to(kAnimStep).back().lr, site(kEnterPickup, 3));
  EXPECT_EQ(state_changes().back().rate, 1.0);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(word(0x21DC), 0x80094DF8u);
}

TEST_F(PickupLift, LightPickupEndHandsAHammerToItsStateOrEndsInTheWait) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
  constexpr u32 kWait = 0x8008A2BC, kHammer = 0x800C52F4, kStar = 0x800C4724, kCarry = 0x800DF980;
  constexpr u32 kLiftWait = 0x80096D9C, kRemove = 0x8026A8EC;
  // The last list names a callee that keeps its own code, so the run continues from kPickupAnim
  // into kTakenEffect and the calls made there are logged too.
  plant(kPickupAnim, {kNearest, kTake, kFramesLeft, kWait, kTakenEffect, kWait, kCarry, kLiftWait}, {kTakenEffect});
  plant(kTakenEffect, {0x803456A8, 0x80388220, kClass, kKind, kValue, 0x8006CF5C, kRemove, kHammer, kStar, 0x8007FA58,
                       0x800871A8, kRemove, 0x800C88D4, kRemove});
  answer(kClass, 5);
  f.set_u32(kFighter + 0x1974, kItemA);
  f.set_u32(kFighter + 0x10, 92);
  struct Case {
    u32 kind, hammer_calls, wait_calls;
  };
  // Counts add up over both cases because the log is not cleared. Kind 28 makes the one hammer
  // call and no wait; kind 12 adds one wait, and its hammer count of 1 is still the earlier call.
  for (const Case c : {Case{28, 1, 0}, Case{12, 1, 1}}) {
    answer(kKind, c.kind);
    run(kPickupAnim);
    EXPECT_EQ(f.calls_to(kHammer).size(), c.hammer_calls) << c.kind;
    EXPECT_EQ(f.calls_to(kWait).size(), c.wait_calls) << c.kind;
  }
  EXPECT_EQ(f.calls_to(kHammer)[0].lr, site(kTakenEffect, 7));
  // kWait is planted at index 3 and index 5. Index 5 is the one after kTakenEffect, reached when
  // the item brought no state of its own.
  EXPECT_EQ(f.calls_to(kWait)[0].lr, site(kPickupAnim, 5));
  EXPECT_TRUE(f.calls_to(kNearest).empty());  // no event frame, no search

  // A heavy pick-up of a kind with its own carry state ends there.
  f.set_u32(kFighter + 0x10, 93);
  // With the top bit of this byte set, the heavy end goes to kCarry instead of kLiftWait.
  f.set_u8(kFighter + 0x2222, 0x80);
  run(kPickupAnim);
  EXPECT_EQ(f.calls_to(kCarry).size(), 1u);
  EXPECT_TRUE(f.calls_to(kLiftWait).empty());
}

TEST_F(PickupLift, ASecondItemGoesToTheSecondSlotWithoutTheKindCallback) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
  constexpr u32 kStats = 0x8003E17C, kStatsTake = 0x8003E854, kAttach = 0x8026AB54, kSound = 0x800881D8;
  constexpr u32 kKindCallback = 0x80730000;
  plant(kTake, {kStats, ft_state_test::kPointerCall, kStats, kIsHeavy, kKind, kStatsTake, kAttach, kIsHeavy, kSound});
  stand_in(kKindCallback);
  f.set_u32(kFighter + 4, 3);
  // The callback table is indexed by the word at fighter + 4: entry 3 of 4-byte pointers lies at
  // offset 12.
  f.set_u32(0x803C188C + 12, kKindCallback);
  f.set_u8(kFighter + 0xC, 2);
  f.set_u8(kFighter + 0x221F, 0x08);
  // Kind data: bone bytes and the sound record.
  f.set_u32(kFighter + 0x10C, 0x80740000);
  // The two bone bytes differ so that a wrong choice shows: 7 at 0x10 is for light items, 9 at
  // 0x11 for heavy ones.
  f.set_u32(0x80740008, 0x80740100);
  f.set_u8(0x80740110, 7);
  f.set_u8(0x80740111, 9);
  f.set_u32(0x8074004C, 0x80740200);
  f.set_u32(0x8074022C, 0x1234);
  answer(kIsHeavy, 1);

  // With the first slot occupied, the new item must land in 0x1978 and leave the kind's callback
  // uncalled.
  f.set_u32(kFighter + 0x1974, kItemA);
  f.cpu().regs.gpr[4] = kItemB;
  run(kTake);
  EXPECT_EQ(word(0x1978), kItemB);
  EXPECT_TRUE(f.calls_to(kKindCallback).empty());
  ASSERT_EQ(f.calls_to(kStats).size(), 1u);
  EXPECT_EQ(f.calls_to(kStats)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kStats)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kStats)[0].arg(5), kItemB);
  EXPECT_EQ(f.calls_to(kStats)[0].lr, site(kTake, 0));
  ASSERT_EQ(f.calls_to(kAttach).size(), 1u);
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(4), kGObj);
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(5), 9u);  // the heavy-item bone
  ASSERT_EQ(f.calls_to(kSound).size(), 1u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0x1234u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(5), 127u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(6), 64u);

  // Into the empty hand: the kind's callback with r4 = 1, then the statistics.
  f.set_u32(kFighter + 0x1974, 0);
  // The first run left kItemB in this slot, so both slots are emptied before the next take.
  f.set_u32(kFighter + 0x1978, 0);
  f.cpu().regs.gpr[4] = kItemC;
  run(kTake);
  EXPECT_EQ(word(0x1974), kItemC);
  ASSERT_EQ(f.calls_to(kKindCallback).size(), 1u);
  EXPECT_EQ(f.calls_to(kKindCallback)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kKindCallback)[0].arg(4), 1u);
  // Index 2 is the statistics call that follows the callback; the second-slot path above used
  // index 0.
  EXPECT_EQ(f.calls_to(kStats).back().lr, site(kTake, 2));
  EXPECT_EQ(f.calls_to(kStats).back().arg(5), kItemC);
}

TEST_F(PickupLift, ShortLiftTurnFlipsAndReturnsToTheWaitOnItsEntryFrame) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Lift");
  constexpr u32 kEnterTurn = 0x80097130, kTurnAnim = 0x800971B0;
  constexpr u32 kBone = 0x8007500C, kGetRotZ = 0x80075F48, kSetRotY = 0x80075AF0, kDirty = 0x803732E8;
  constexpr u32 kAssert = 0x80388220;
  constexpr u32 kParts = 0x80750000, kJoint = 0x80751000;
  // kTurnAnim runs for real inside the entry, which is how one call can both start and finish the
  // turn.
  plant(kEnterTurn, {kChangeState, kAnimStep, kTurnAnim}, {kTurnAnim});
  plant(kTurnAnim, {kBone, kGetRotZ, kSetRotY, kAssert, kAssert, kDirty, kGetRotZ, kSetRotY, kSetRotY, kAssert, kAssert,
                    kDirty, kChangeState});
  answer(kBone, 2);
  stand_in(kGetRotZ, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.25, 0.25}; });
  f.set_u32(kFighter + 0x5E8, kParts);
  // Part entries are 16 bytes with the joint pointer at + 4, so kBone's answer of 2 leads to
  // kParts + 36.
  f.set_u32(kParts + 2 * 16 + 4, kJoint);
  // A turn length of 1.0 puts the whole 180 degrees into one frame, so the entry frame is also the
  // last.
  common(0x230, 1.0f);
  set_field(0xEC, 3.0f);
  for (const u8 flags : {u8(0x00), u8(0x02)}) {
    f.set_u8(kFighter + 0x2222, flags);
    // The flip negates both fields, so each pass has to start again from positive values.
    set_field(0x2C, 1.0f);
    set_field(0xEC, 3.0f);
    const std::size_t set_before = f.calls_to(kSetRotY).size();
    const std::size_t changes_before = state_changes().size();
    run(kEnterTurn);
    const std::vector<StateChange> changes = state_changes();
    ASSERT_EQ(changes.size(), changes_before + 2);
    EXPECT_EQ(changes[changes_before].state, 177u);
    EXPECT_EQ(changes[changes_before + 1].state, 174u);
    EXPECT_EQ(changes[changes_before + 1].flags, 0x01000000u);
    EXPECT_EQ(field(0x2C), -1.0f);
    EXPECT_EQ(field(0xEC), -3.0f);
    EXPECT_EQ(field(0x2344), 0.0f);
    EXPECT_EQ(word(0x2348), 1u);
    EXPECT_EQ(word(0x21DC), 0x800974C4u);
    EXPECT_EQ(single(kJoint + 0x20), -0.25f);
    const auto set = f.calls_to(kSetRotY);
    // The per-frame turn of the part is skipped under the flag; the flip is not.
    ASSERT_EQ(set.size() - set_before, flags == 0 ? 3u : 2u);
    // Indexing from the end finds the two flip calls whether two or three were made.
    const auto& to_back = set[set.size() - 2];
    EXPECT_EQ(to_back.arg(4), 0u);
    // The angle is rounded to single precision before it is widened; the plain double would not
    // compare equal.
    EXPECT_EQ(to_back.farg(1), f64(f32(-M_PI / 2)));
    EXPECT_EQ(set.back().arg(4), 2u);
    EXPECT_EQ(set.back().farg(1), -0.25);
  }
  const auto first = f.calls_to(kSetRotY)[0];
  EXPECT_EQ(first.lr, site(kTurnAnim, 2));
  // The fused multiply-add rounds once, as the tested code does: about 3.1416 + 0.25, then
  // narrowed to single.
  EXPECT_EQ(first.farg(1), f64(f32(std::fma(f64(0.017453292f), 180.0, 0.25))));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace korv::game::ft_item_pickup_lift_smoke
