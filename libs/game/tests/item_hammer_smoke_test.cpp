// The hammer's ports on the port fixture: the hit-pause hook, the random
// count, the head throw (its direction, side, count and call sites), the
// head hidden after every entry of a headless hammer, the pick-up and the
// one-call callbacks.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_kind_smoke.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_hammer_smoke_test {
namespace item_hammer_smoke_test {
namespace {

namespace it = item;
using item_kind_smoke::kIncomingR4;
using item_kind_smoke::kNoCallee;
using item_kind_smoke::OneCall;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kOwner = 0x80690000;
constexpr u32 kHeadJoint = 0x80650300, kHandleJoint = 0x80650100;

constexpr u32 kWorldPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kEnterState = 0x80268E5C;
constexpr u32 kHitPauseTimer = 0x8026BC14, kGroundStep = 0x8026D62C, kFlightStep = 0x8026E15C;
constexpr u32 kPlainAirStep = 0x8026DF34, kFloorTest = 0x8026DA08, kBothStep = 0x8026E8C4;
constexpr u32 kResetHits = 0x802725D4, kHideAll = 0x80272A3C, kJointN = 0x80272CC0;
constexpr u32 kThrowHead = 0x80299C48, kRandf = 0x80380528, kRandi = 0x80380580, kDropRefs = 0x8026B894;
constexpr u32 kOnFloor = 0x8026B390;

constexpr u32 kHook = 0x80293D94, kCount = 0x80293DCC, kThrow = 0x80293E34, kSpawned = 0x80293F58;
constexpr u32 kRest = 0x80293F84, kFall = 0x8029402C, kPickedUp = 0x802940FC, kAnim3 = 0x80294170;
constexpr u32 kEnter3 = 0x802941A4, kDropped = 0x802941F8, kEnteredAir = 0x802942B0;

// The stack pointer inside the throw, whose frame is 80 bytes. The test finds the direction at
// 0x18, the handle's position at 0x24 and the head's at 0x30.
constexpr u32 kFrame = testing::kStackTop - 80;

f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// The stubs read head_x, drawn and on_floor when they are called, not when they are installed, so
// a test can change these between runs.
struct HammerSmoke : ::testing::Test {
  HammerSmoke() {
    f.register_unit("vantor/it/kinds/ithammer");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + it::owner, kOwner);
    f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 3 ? kHeadJoint : kHandleJoint; });
    f.stub(kWorldPos, [this](rt::Cpu& c) {
      const bool head = c.regs.gpr[3] == kHeadJoint;
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(head ? head_x : 1.0f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(head ? 6.0f : 2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(7.0f));
    });
    // The normalisation halves the vector, enough to show that x is read after it.
    f.stub(kNormalize, [](rt::Cpu& c) {
      for (const u32 i : {0u, 4u})
        rt::write32(c, c.regs.gpr[3] + i, std::bit_cast<u32>(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i)) / 2));
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {drawn, drawn}; });
    // Answers with the largest value below the bound: 7 gives 6.
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 1; });
    f.stub(kFloorTest, [this](rt::Cpu& c) { c.regs.gpr[3] = on_floor; });
    // Neither 0 nor 1, so a collision callback that hands this answer through can be told from one
    // that makes its own.
    f.stub(kPlainAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
    for (const u32 s : {kEnterState, kHitPauseTimer, kGroundStep, kFlightStep, kBothStep, kResetHits, kHideAll,
                        kThrowHead, kDropRefs, kOnFloor})
      f.stub(s);
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  void set_heads(u32 n) { f.set_u32(kItem + it::uses_left, n); }
  testing::PortFixture f;
  f32 head_x = 5.0f;
  f64 drawn = 0.0;
  u32 on_floor = 0;
};

// The timer runs only when 0x20 is set and 0x10 is clear; of the four combinations that is 0x20
// alone.
TEST_F(HammerSmoke, HitPauseHookRunsOnlyWhileCountingUndamaged) {
  for (const u8 bits : {0x00, 0x10, 0x20, 0x30}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDC9, bits);
    run(kHook);
    EXPECT_EQ(f.calls_to(kHitPauseTimer).size(), bits == 0x20 ? 1u : 0u) << int(bits);
  }
}

TEST_F(HammerSmoke, CountIsRolledWithTheAttributesChance) {
  f.set_u32(kAttrs, 0xFFFFFFFD);  // -3
  f.set_u32(kAttrs + 4, 4);
  f.set_f32(kAttrs + 8, 25.0f);
  struct Case {
    f64 drawn;
    u32 count;
  };
  // The bounds are -3 and 4, and the chance of 25 gives a limit of 0.25. A draw of 0.24 is below
  // it, so randi gets 4 - (-3) = 7, answers 6 and the count is -3 + 6 = 3, written here as a
  // wrapped unsigned sum. A draw of 0.25 is not below the limit, so randi is not called and the
  // count is 0.
  for (const Case c : {Case{0.24, 0xFFFFFFFD + 6}, Case{0.25, 0}, Case{0.9, 0}}) {
    f.clear_calls();
    drawn = c.drawn;
    EXPECT_EQ(run(kCount), c.count) << c.drawn;
    const auto randi = f.calls_to(kRandi);
    ASSERT_EQ(randi.size(), c.count != 0 ? 1u : 0u);
    if (!randi.empty()) {
      EXPECT_EQ(randi[0].arg(3), 7u);
    }
  }
}

TEST_F(HammerSmoke, ThrowSendsTheHeadAwayFromTheHandleThenHidesIt) {
  // One bl per call in the guest's order, so that each call's return address
  // shows which site the port asked for.
  plant_calls(f, kThrow, {kJointN, kWorldPos, kJointN, kWorldPos, kNormalize, kThrowHead, kJointN, kHideAll});
  struct Case {
    f32 head_x;
    f64 side;
    f32 dir_x;
  };
  // The handle is at x = 1, and the stub halves the difference. 5 - 1 = 4 becomes 2 with side 1.
  // -3 - 1 = -4 becomes -2, whose sign goes into the side and leaves 2 in the direction. An equal
  // x gives 0 and counts as side 1.
  for (const Case c : {Case{5.0f, 1.0f, 2.0f}, Case{-3.0f, -1.0, 2.0f}, Case{1.0f, 1.0, 0.0f}}) {
    f.clear_calls();
    head_x = c.head_x;
    set_heads(1);
    run(kThrow);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), 0u);
    EXPECT_EQ(item_smoke::call_targets(f),
              (std::vector<u32>{kJointN, kWorldPos, kJointN, kWorldPos, kNormalize, kThrowHead, kJointN, kHideAll}));
    const auto& calls = f.calls();
    // Call k sits at kThrow + 4 * k, so its return address is one instruction further on.
    for (u32 k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k].lr, kThrow + 4 * (k + 1)) << k;
    EXPECT_EQ(calls[0].arg(4), 3u);
    EXPECT_EQ(calls[1].arg(3), kHeadJoint);
    EXPECT_EQ(calls[1].arg(4), 0u);
    EXPECT_EQ(calls[1].arg(5), kFrame + 0x30);
    EXPECT_EQ(calls[2].arg(4), 1u);
    EXPECT_EQ(calls[3].arg(5), kFrame + 0x24);
    EXPECT_EQ(calls[4].arg(3), kFrame + 0x18);
    const auto& head = calls[5];
    EXPECT_EQ(head.arg(3), kOwner);
    // The head starts from the same stack vector that the first position read filled.
    EXPECT_EQ(head.arg(4), kFrame + 0x30);
    EXPECT_EQ(head.arg(5), kFrame + 0x18);
    EXPECT_EQ(head.farg(1), c.side);
    EXPECT_EQ(rt::read32(f.cpu(), kFrame + 0x18), std::bit_cast<u32>(c.dir_x)) << c.head_x;
    EXPECT_EQ(single(f.cpu(), kFrame + 0x1C), 2.0f);
    EXPECT_EQ(single(f.cpu(), kFrame + 0x20), 0.0f);
    EXPECT_EQ(calls[6].arg(4), 3u);
    EXPECT_EQ(calls[7].arg(3), kHeadJoint);
  }
  // No head left: only the head hidden again.
  f.clear_calls();
  // The count is still 0 from the last case. It must stay 0 rather than wrap below it, and the
  // look-up uses the seventh call site, the same one as after a throw.
  run(kThrow);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kJointN, kHideAll}));
  EXPECT_EQ(f.calls()[0].lr, kThrow + 4 * 7);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), 0u);
}

TEST_F(HammerSmoke, EntriesHideTheHeadOnlyOnceItIsGone) {
  struct Case {
    u32 port;
    i32 state;  // -1: the resting entry's state 0 after the floor steps
    u32 options;
  };
  for (const u32 heads : {1u, 0u}) {
    for (const Case c :
         {Case{kRest, 0, 2}, Case{kFall, 1, 2}, Case{kEnter3, 3, 2}, Case{kDropped, 1, 6}, Case{kEnteredAir, 5, 2}}) {
      f.clear_calls();
      set_heads(heads);
      run(c.port);
      const auto change = f.calls_to(kEnterState);
      ASSERT_EQ(change.size(), 1u);
      EXPECT_EQ(change[0].arg(4), u32(c.state));
      EXPECT_EQ(change[0].arg(5), c.options);
      const auto hidden = f.calls_to(kHideAll);
      ASSERT_EQ(hidden.size(), heads == 0 ? 1u : 0u) << std::hex << c.port;
      if (heads == 0) {
        EXPECT_EQ(hidden[0].arg(3), kHeadJoint);
      }
      // For a headless hammer the hide must follow the state entry; with a head the state entry is
      // the last call.
      EXPECT_EQ(f.calls().back().target, heads == 0 ? kHideAll : kEnterState);
    }
  }
  f.clear_calls();
  set_heads(1);
  // The resting entry clears all three velocity components, so each starts nonzero.
  for (u32 i = 0; i < 12; i += 4) f.set_f32(kItem + it::vel + i, 3.0f);
  run(kRest);
  for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(single(f.cpu(), kItem + it::vel + i), 0.0f);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kOnFloor, kEnterState}));
}

TEST_F(HammerSmoke, SpawnedHasOneHeadAndPickUpSetsTheHook) {
  run(kSpawned);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + it::uses_left), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);

  for (const u32 heads : {1u, 0u}) {
    f.clear_calls();
    set_heads(heads);
    run(kPickedUp);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), kHook);
    // A headless hammer has its head hidden right after the state entry and before the hits are
    // reset; with a head that step is left out.
    const std::vector<u32> expected = heads == 0 ? std::vector<u32>{kEnterState, kJointN, kHideAll, kResetHits}
                                                 : std::vector<u32>{kEnterState, kResetHits};
    EXPECT_EQ(item_smoke::call_targets(f), expected);
    EXPECT_EQ(f.calls()[0].arg(4), 2u);
  }
}

TEST_F(HammerSmoke, HeadlessHammerReentersStateThreeEveryFrame) {
  // Only a count of exactly 0 enters the state again: 0xFFFFFFFF, which is -1 as signed, does not.
  for (const u32 heads : {0u, 1u, 0xFFFFFFFFu}) {
    f.clear_calls();
    set_heads(heads);
    EXPECT_EQ(run(kAnim3), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).size(), heads == 0 ? 1u : 0u);
  }
}

TEST_F(HammerSmoke, CollisionCallbacks) {
  // A count of -1 still takes the ordinary flight step with the resting entry as its callback and
  // answers 0. A count of 0 takes the plain step without a callback and passes its answer, 0x55,
  // straight through.
  set_heads(0xFFFFFFFF);
  item_kind_smoke::expect_one_call(f, kGObj, {0x802940B8, kFlightStep, {kRest}, 0});
  set_heads(0);
  item_kind_smoke::expect_one_call(f, kGObj, {0x802940B8, kPlainAirStep, {}, 0x55});
  // A nonzero floor answer is turned into 1, even when only its top bit is set.
  for (const u32 floor : {0u, 1u, 0x80000000u}) {
    on_floor = floor;
    item_kind_smoke::expect_one_call(f, kGObj, {0x8029427C, kFloorTest, {}, floor != 0 ? 1u : 0u});
  }
}

TEST_F(HammerSmoke, OneCallCallbacks) {
  // Each row gives the callback, the function it should call, the arguments after the object and,
  // where there is one, the answer. kIncomingR4 stands for the callback's own second argument
  // handed on.
  for (const OneCall& c : std::vector<OneCall>{
           {0x80293FF4, kNoCallee, {}, 0},
           {0x80293FFC, kNoCallee},
           {0x80294000, kGroundStep, {kFall}, 0},
           {0x80294080, kNoCallee, {}, 0},
           {0x80294304, kNoCallee, {}, 0},
           {0x8029430C, kNoCallee},
           {0x80294310, kBothStep, {kRest, kFall}, 0},
           {0x80294344, kDropRefs, {kIncomingR4}},
       })
    item_kind_smoke::expect_one_call(f, kGObj, c);
}

}  // namespace
}  // namespace item_hammer_smoke_test
}  // namespace korv::game::item_hammer_smoke_test
