// The one-call callbacks of the scope, ray-gun and fire-item states and of
// their shared pieces: each calls its one target with the GObj (and the
// switch it hands the collision step) from an 8-byte frame, returning to the
// site after its call; the empty callbacks call nothing and store nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"

namespace korv::game::shooting_test::callbacks {
namespace {

// One row of the table: the callback to run and the single function it must reach. r4 is compared
// only when has_r4 is set, as the other forwarders make no promise about it.
struct OneCall {
  u32 fn, target;
  bool has_r4;
  u32 r4;
};

// In the collision rows r4 is itself a code address, the switch for the collision step to use. The
// last two rows test functions that are targets of earlier rows. Each row checks one hop only, so
// a chain such as 0x800D7B4C to kShootGroundPhys to kGroundPhys is covered by two rows.
constexpr OneCall kOneCalls[] = {
    // scope start
    {0x800D7B4C, kShootGroundPhys, false, 0},
    {0x800D7B6C, kShootAirPhys, false, 0},
    {0x800D7B8C, kGroundColl, true, 0x800D78B0},
    {0x800D7BB4, kAirColl, true, 0x800D7830},
    // scope rapid fire
    {0x800D8064, kShootGroundPhys, false, 0},
    {0x800D8084, kShootAirPhys, false, 0},
    {0x800D80A4, kGroundColl, true, 0x800D7D70},
    {0x800D80CC, kAirColl, true, 0x800D7CEC},
    // scope charged shot
    {0x800D8444, kShootGroundPhys, false, 0},
    {0x800D8464, kShootAirPhys, false, 0},
    {0x800D8484, kGroundColl, true, 0x800D82EC},
    {0x800D84AC, kAirColl, true, 0x800D8268},
    // scope end
    {0x800D88B8, kScopeFireAnim, false, 0},
    {0x800D88D8, kScopeFireAnim, false, 0},
    {0x800D8900, kShootGroundPhys, false, 0},
    {0x800D8920, kShootAirPhys, false, 0},
    {0x800D8940, kGroundColl, true, 0x800D8838},
    {0x800D8968, kAirColl, true, 0x800D87C0},
    // ray gun
    {0x800CE308, kShootAnimEnd, false, 0},
    {0x800CE328, kShootAnimEnd, false, 0},
    {0x800CE350, kShootGroundPhys, false, 0},
    {0x800CE370, kShootAirPhys, false, 0},
    {0x800CE390, kGroundColl, true, 0x800CE14C},
    {0x800CE3B8, kAirColl, true, 0x800CE0CC},
    // fire item
    {0x800CEC58, kShootGroundPhys, false, 0},
    {0x800CEC78, kShootAirPhys, false, 0},
    {0x800CEC98, kGroundColl, true, 0x800CE5A0},
    {0x800CECC0, kAirColl, true, 0x800CE528},
    // the shared physics steps
    {kShootGroundPhys, kGroundPhys, false, 0},
    {kShootAirPhys, kAirPhys, false, 0},
};

TEST(ItemShootingCallbacks, EachForwarderCallsItsTargetOnceFromAnEightByteFrame) {
  for (const OneCall& k : kOneCalls) {
    SCOPED_TRACE(fmt::format("{:#010x}", k.fn));
    // A new fixture for each row keeps the call log separate, so exactly one call can be demanded.
    ShootingFixture t;
    t.plant(k.fn, {k.target});
    t.scribble();
    // A GObj other than the fighter's: the forwarders hand on what they got.
    t.run(k.fn, 0x80601230);
    const auto calls = t.f.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, k.target);
    EXPECT_EQ(calls[0].arg(3), 0x80601230u);
    if (k.has_r4) {
      EXPECT_EQ(calls[0].arg(4), k.r4);
    }
    EXPECT_EQ(calls[0].lr, t.site(k.fn, 0));
    // During the call the stack pointer is 8 below the top; the next check sees that the frame was
    // released again.
    EXPECT_EQ(calls[0].sp, kStackTop - 8);
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(ItemShootingCallbacks, EmptyCallbacksCallAndStoreNothing) {
  for (const u32 fn : {0x800D79ACu, 0x800D79B0u, 0x800D843Cu, 0x800D8440u, 0x800D88F8u, 0x800D88FCu, 0x800CE348u,
                       0x800CE34Cu, 0x800CEC50u, 0x800CEC54u}) {
    SCOPED_TRACE(fmt::format("{:#010x}", fn));
    ShootingFixture t;
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    // Besides making no calls, these must leave the store log empty, the stack pointer in place
    // and r3 still holding the GObj.
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj);
  }
}

TEST(ItemShootingCallbacks, ChargedShotHookHandsOnTheStoredLevel) {
  // The level must pass through as a full word. 0x1234 would turn into 0x34 if cut to a byte, and
  // 0xFFFFFFFF would show a clamp or a cut to 16 bits.
  for (const u32 level : {0u, 9u, 0xFFFFFFFFu, 0x1234u}) {
    ShootingFixture t;
    t.plant(kFireHook, {kShot});
    t.set_word(0x2340, level);
    t.run(kFireHook);
    const auto calls = t.calls_of(kShot);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), level);
    EXPECT_EQ(calls[0].lr, t.site(kFireHook, 0));
    EXPECT_EQ(calls[0].sp, kStackTop - 8);
  }
}

TEST(ItemShootingCallbacks, ShootingAnimationEndLeavesTheStateOnlyWhenNoFramesRemain) {
  // 0x80000000 is negative when read as signed, so a test for "zero or less" would leave the state
  // wrongly. Only an exact zero counts as finished.
  for (const u32 remaining : {0u, 1u, 0x80000000u}) {
    ShootingFixture t;
    t.plant(kShootAnimEnd, {kFramesLeft, kLeaveState});
    t.answer(kFramesLeft, remaining);
    t.run(kShootAnimEnd, 0x80601230);
    ASSERT_EQ(t.calls_of(kFramesLeft).size(), 1u);
    EXPECT_EQ(t.calls_of(kFramesLeft)[0].arg(3), 0x80601230u);
    // This callback needs a 24-byte frame, against 8 in the plain forwarders.
    EXPECT_EQ(t.calls_of(kFramesLeft)[0].sp, kStackTop - 24);
    const auto left = t.calls_of(kLeaveState);
    if (remaining != 0) {
      EXPECT_TRUE(left.empty()) << remaining;
      continue;
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].arg(3), 0x80601230u);
    EXPECT_EQ(left[0].lr, t.site(kShootAnimEnd, 1));
  }
}

TEST(ItemShootingCallbacks, ScopeFireAnimationEndsTheStateAndRunsThePickupEntry) {
  // Two callbacks share this behaviour, so both go through the same checks. 0xFFFFFFFF is -1 as
  // signed and must still count as frames remaining.
  for (const auto& [fn, remaining] : {std::pair{kScopeFireAnim, 0u}, {kScopeFireAnim, 1u},
                                      {kScopeFireAnim, 0xFFFFFFFFu}, {0x800D83F4u, 0u}, {0x800D83F4u, 1u}}) {
    ShootingFixture t;
    t.plant(fn, {kFramesLeft, kLeaveState, kItemPickup});
    t.answer(kFramesLeft, remaining);
    t.scribble();
    t.run(fn);
    if (remaining != 0) {
      // With frames left, the query is the whole run: neither the state change nor the pick-up
      // entry may follow.
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft})) << remaining;
      continue;
    }
    // The order is part of the contract: the state is left first, and the pick-up entry runs after
    // that, with 1 in r4.
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kLeaveState, kItemPickup}));
    EXPECT_EQ(t.calls_of(kLeaveState)[0].arg(3), kGObj);
    EXPECT_EQ(t.calls_of(kItemPickup)[0].arg(3), kGObj);
    EXPECT_EQ(t.calls_of(kItemPickup)[0].arg(4), 1u);
    EXPECT_EQ(t.calls_of(kItemPickup)[0].lr, t.site(fn, 2));
    EXPECT_EQ(t.calls_of(kItemPickup)[0].sp, kStackTop - 24);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(ItemShootingCallbacks, InterruptHooksRunOnlyWithAHeldItem) {
  // The scope's: the kind's pick-up entry; the fire item's: the item to idle.
  struct Case {
    u32 fn, target;
    // Tells the two calling forms apart: true expects the GObj in r3 and 1 in r4, false expects
    // the held item itself in r3.
    bool second_arg;
  };
  for (const Case k : {Case{kScopeInterrupt, kItemPickup, true}, Case{kFireItemIdle, kFireIdle, false}}) {
    // The word at 0x1974 is the guard. When it is zero the hook must return without a single call,
    // so a null item is not handed to the target.
    for (const u32 held : {0u, kItem}) {
      SCOPED_TRACE(fmt::format("{:#010x} item {:#x}", k.fn, held));
      ShootingFixture t;
      t.plant(k.fn, {k.target});
      t.set_word(0x1974, held);
      t.run(k.fn);
      const auto calls = t.calls_of(k.target);
      if (held == 0) {
        EXPECT_TRUE(t.f.calls().empty());
        continue;
      }
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), k.second_arg ? kGObj : kItem);
      if (k.second_arg) {
        EXPECT_EQ(calls[0].arg(4), 1u);
      }
      EXPECT_EQ(calls[0].sp, kStackTop - 8);
      EXPECT_EQ(calls[0].lr, t.site(k.fn, 0));
    }
  }
}

}  // namespace
}  // namespace korv::game::shooting_test::callbacks
