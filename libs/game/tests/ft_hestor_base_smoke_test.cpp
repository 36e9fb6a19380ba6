// Hestor's kind hooks and its aerial part on the port fixture: the load with
// its attribute copy and item registrations, the reset at spawn, the rebuild
// with the model scale, the clean-up callbacks, the held-item and knockback
// hooks, the stopped hit's push back, and the down aerial's callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_hestor_base_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses for the planted blocks, 0x1000 apart so that the 0xDC bytes of the template and
// of its copy cannot run into a neighbour. The record table and the record share one block, 0x100
// apart.
constexpr u32 kKindData = 0x80630000, kTemplate = 0x80631000, kBuffer = 0x80632000, kItemList = 0x80633000;
constexpr u32 kKindRecords = 0x80634000, kKindRecord = 0x80634100, kAnimRecord = 0x80635000;

// The units' functions.
constexpr u32 kBoomerangExists = 0x800EAD64, kOnDeath = 0x800EAD84, kOnLoadForDovrel = 0x800EAE04;
constexpr u32 kOnLoad = 0x800EAE44, kKnockOut = 0x800EAF38, kCleanUp = 0x800EAF58, kPickupExt = 0x800EAFA4;
constexpr u32 kInvisible = 0x800EB018, kVisible = 0x800EB060, kDropExt = 0x800EB0A8, kPickup = 0x800EB11C;
constexpr u32 kDrop = 0x800EB1FC, kReload = 0x800EB250, kKnockbackEnter = 0x800EB2AC, kKnockbackExit = 0x800EB2F0;
constexpr u32 kStoppedHit = 0x800EB334, kBubble = 0x800EB3BC, kAerialEnter = 0x800EB42C, kOnHit = 0x800EB484;
constexpr u32 kOnAnim = 0x800EB528, kSetupParts = 0x800EB618;

// Their callees.
constexpr u32 kAnimEnd = 0x8001E8F8, kPartState = 0x80074A4C, kPartApply = 0x80074B0C, kParts = 0x800753D4;
constexpr u32 kAnimFind = 0x80085E50, kSound = 0x80088148, kPushBack = 0x80092ED8, kTether = 0x800D94D8;
constexpr u32 kRemoveBoomerang = 0x800EC06C, kDestroyArrow = 0x800ECD04, kDestroyBow = 0x800ECD58;
constexpr u32 kDrink = 0x80149268, kRegisterItem = 0x8026B3F8, kHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kPartBlend = 0x800704F0, kShow = 0x80070C48, kHide = 0x80070CC4, kPose = 0x80070FB4;
constexpr u32 kCapsulesOff = 0x8007AFF8, kCapsuleOn = 0x8007B064, kCapsuleDamage = 0x8007ABD0;
constexpr u32 kBubbleSetUp = 0x8007B1B8, kAerialFromStick = 0x8008CF70, kAerialAnim = 0x8008D010;

// Links the blocks the way the hooks follow them: fighter to kind data, kind data to template and
// item list, and fighter to the buffer that receives the copy. The attribute pointer at 0x2D4
// already points to the buffer, so a test that wants to see it installed must zero it first.
struct HestorBase : ft_state_test::FighterStateFixture {
  HestorBase() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestor");
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorattackair");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItemList);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x2D4, kBuffer);
    // Each template word holds 0xA0000000 plus its own offset, so a copied word shows where it
    // came from. The last one, at 0xD8, proves that the copy reaches the end of the block.
    for (u32 i = 0; i < 0xDC; i += 4) f.set_u32(kTemplate + i, 0xA0000000u + i);
  }
  u32 at(u32 addr) { return rt::read32(f.cpu(), addr); }
};

// Follows one load through: animation lookup, its length stored in the block, the copy to the
// buffer, five item registrations and the parts set-up.
TEST_F(HestorBase, LoadCopiesTheBlockAndRegistersTheKindsItems) {
  plant(kOnLoad,
        {kAnimFind, kAnimEnd, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem, kParts});
  answer(kAnimFind, kAnimRecord);
  // Returns the animation length in f1, with both halves of the paired register set as a
  // single-precision result would leave them.
  stand_in(kAnimEnd, [](rt::Cpu& c) { c.regs.fpr[1] = {37.0, 37.0}; });
  // Seven entries with different addresses. Entries 0 to 4 are expected in the registrations and
  // entry 6 in the parts call.
  for (u32 i = 0; i < 7; ++i) f.set_u32(kItemList + 4 * i, 0x80640000 + 0x100 * i);
  // The five item kinds lie at scattered offsets of the template. The order of these writes, 0x48,
  // 0x2C, 0xBC, 0x0C, 0x10, is the order in which the registrations must use them.
  f.set_u32(kTemplate + 0x48, 58);
  f.set_u32(kTemplate + 0x2C, 41);
  f.set_u32(kTemplate + 0xBC, 57);
  f.set_u32(kTemplate + 0x0C, 90);
  f.set_u32(kTemplate + 0x10, 91);
  // Zeroed so that the later check on 0x2D4 can only pass if the load itself stores the buffer's
  // address.
  f.set_u32(kFighter + 0x2D4, 0);
  f.set_u32(kFighter + 4, 6);
  // The global points to a table indexed by the fighter's kind. Kind 6 reads the word at offset
  // 24, which leads to the record, and the record's first word goes to the parts call.
  f.set_u32(0x804D6540, kKindRecords);
  f.set_u32(kKindRecords + 4 * 6, kKindRecord);
  f.set_u32(kKindRecord, 0x80650000);
  run(kOnLoad);
  EXPECT_EQ(f.calls_to(kAnimFind).at(0).arg(4), 72u);
  EXPECT_EQ(f.calls_to(kAnimEnd).at(0).arg(3), kAnimRecord);
  EXPECT_EQ(single(kTemplate + 0x54), 37.0f);  // the template itself
  // The buffer must hold the length too. A copy taken before the length was stored would bring
  // 0xA0000054 here.
  EXPECT_EQ(single(kBuffer + 0x54), 37.0f);
  EXPECT_EQ(at(kBuffer + 0xD8), 0xA00000D8u);
  EXPECT_EQ(word(0x2D4), kBuffer);
  const auto registered = f.calls_to(kRegisterItem);
  // An assertion, since the loop below indexes five entries and must not run on a shorter list.
  ASSERT_EQ(registered.size(), 5u);
  const u32 kinds[] = {58, 41, 57, 90, 91};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(registered[i].arg(3), 0x80640000 + 0x100 * i);
    EXPECT_EQ(registered[i].arg(4), kinds[i]);
  }
  const auto parts = f.calls_to(kParts).at(0);
  EXPECT_EQ(parts.arg(3), kFighter);
  EXPECT_EQ(parts.arg(4), 0x80650000u);
  EXPECT_EQ(parts.arg(5), 0x80640600u);
}

TEST_F(HestorBase, CloneLoaderAndRebuildCopyTheTemplate) {
  f.set_u32(kFighter + 0x2D4, 0);
  // Unlike the other hooks, this loader is run with the fighter itself as its argument. It copies
  // the block and calls nothing, so it registers no items.
  run(kOnLoadForDovrel, kFighter);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(at(kBuffer + 0x28), 0xA0000028u);
  EXPECT_TRUE(f.calls().empty());

  f.set_f32(kTemplate + 0x28, 10.0f);
  // The height is the template's 10.0 times the model scale: 10.0 at scale 1.0 and 15.0 at 1.5.
  for (const auto& [scale, height] : std::vector<std::pair<f32, f32>>{{1.0f, 10.0f}, {1.5f, 15.0f}}) {
    set_field(0x38, scale);
    // With the buffer zeroed, a rebuild that scaled the buffer's own value would give 0. Starting
    // from the template also keeps repeated rebuilds from compounding the scale.
    f.set_u32(kBuffer + 0x28, 0);
    run(kReload);
    EXPECT_EQ(single(kBuffer + 0x28), height) << scale;
  }
}

TEST_F(HestorBase, SpawnForgetsEveryItemReference) {
  plant(kOnDeath, {kPartState, kPartState, kPartState});
  run(kOnDeath);
  const auto parts = f.calls_to(kPartState);
  ASSERT_EQ(parts.size(), 3u);
  // The three part groups 0, 1 and 2 are reset in that order, each to state 0.
  for (u32 g = 0; g < 3; ++g) {
    EXPECT_EQ(parts[g].arg(4), g);
    EXPECT_EQ(parts[g].arg(5), 0u);
  }
  // The whole sequence of stores is compared, not just the final memory. The word at 0x2238 is
  // cleared twice, and removing the repeat or moving a store fails the test.
  EXPECT_EQ(
      fighter_stores(),
      (std::vector<std::string>{"8061222C: 00000000", "80612234: 00000000", "80612238: 00000000", "8061223C: 00000000",
                                "80612240: 00000000", "80612238: 00000000", "80612244: 00000000"}));
  // The query turns any stored reference into exactly 1 and does not return the pointer.
  f.set_u32(kFighter + 0x2234, 0x80700000);
  run(kBoomerangExists);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(HestorBase, CleanUpCallbacksRemoveTheKindsItems) {
  plant(kKnockOut, {kRemoveBoomerang});
  plant(kCleanUp, {kRemoveBoomerang, kTether, kDestroyArrow, kDestroyBow, kDrink});
  run(kKnockOut);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveBoomerang}));
  // Drops the knock-out's call, so that the order checked next belongs to the clean-up alone.
  f.clear_calls();
  run(kCleanUp);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveBoomerang, kTether, kDestroyArrow, kDestroyBow, kDrink}));
  for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
}

TEST_F(HestorBase, HeldItemHooksPoseAndShowTheHand) {
  plant(kPickup, {kHeavy, kHoldKind, kPose, kShow});
  plant(kDrop, {kPose, kHide});
  plant(kVisible, {kHeavy, kShow});
  plant(kInvisible, {kHeavy, kHide});
  // The last list names a callee that runs for real. That is why the order expected below shows a
  // second kHeavy, made inside kPickup, and never shows kPickup itself. The planted list covers
  // the call sites of all branches, so a run may use only some of them.
  plant(kPickupExt, {kHeavy, kPartState, kPartState, kPickup}, {kPickup});
  plant(kDropExt, {kHeavy, kPartState, kPartState, kDrop}, {kDrop});
  f.set_u32(kFighter + 0x1974, 0x80700000);
  answer(kHoldKind, 2);
  f.cpu().regs.gpr[4] = 1;
  run(kPickup);
  EXPECT_EQ(order(), (std::vector<u32>{kHeavy, kHoldKind, kPose, kShow}));
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), 0u);  // hold kind 2: pose 0

  f.clear_calls();
  answer(kHeavy, 1);
  // Set again before the run, because r4 is a volatile register and the previous run may have
  // changed it.
  f.cpu().regs.gpr[4] = 1;
  run(kPickupExt);
  EXPECT_EQ(order(), (std::vector<u32>{kHeavy, kPartState, kPartState, kHeavy}));  // a heavy item: no pose
  EXPECT_EQ(f.calls_to(kPartState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kPartState).at(1).arg(4), 2u);

  f.clear_calls();
  answer(kHeavy, 0);
  // With a light item, showing and hiding each ask about the weight first and then act on the
  // hand.
  run(kVisible);
  run(kInvisible);
  EXPECT_EQ(order(), (std::vector<u32>{kHeavy, kShow, kHeavy, kHide}));

  f.clear_calls();
  // With the second argument at 0 only one part state changes and the hand is not hidden, so just
  // three of the planted calls appear.
  f.cpu().regs.gpr[4] = 0;
  run(kDropExt);
  EXPECT_EQ(order(), (std::vector<u32>{kHeavy, kPartState, kPose}));
  // -1 seen as unsigned, the pose argument passed when the item is dropped.
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), 0xFFFFFFFFu);
}

// Each hook blends slot 1 and then slot 0. Entries 0 and 1 come from the enter hook, with 3.0 for
// slot 0, and entries 2 and 3 from the exit hook, with 0.0.
TEST_F(HestorBase, KnockbackHooksBlendBothSlots) {
  plant(kKnockbackEnter, {kPartBlend, kPartBlend});
  plant(kKnockbackExit, {kPartBlend, kPartBlend});
  run(kKnockbackEnter);
  run(kKnockbackExit);
  const auto blends = f.calls_to(kPartBlend);
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 1u);
  EXPECT_EQ(blends[1].arg(4), 0u);
  EXPECT_EQ(blends[1].farg(1), 3.0);
  EXPECT_EQ(blends[3].farg(1), 0.0);
  // Checks the return address, so the second blend must come from the second call site of the
  // enter hook.
  EXPECT_EQ(blends[1].lr, site(kKnockbackEnter, 1));
}

TEST_F(HestorBase, StoppedHitPushesBackAgainstItsDirection) {
  plant(kStoppedHit, {kPushBack, kSound});
  // The speed is this 2.0 times the common value 1.5, which gives the 3.0 expected below.
  stand_in(kPushBack, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  f.set_f32(kTemplate + 0xD8, 0.75f);
  f.set_u32(kBuffer + 0xD8, bits(9.0f));  // the fighter's copy is not read
  common(0x294, 1.5f);
  f.set_u32(kFighter + 0x19A4, 12);
  // Only the sign of the side matters: -1.0 pushes with +3.0, while 0.0 counts as the other side
  // and pushes with -3.0.
  for (const auto& [side, speed] : std::vector<std::pair<f32, f32>>{{-1.0f, 3.0f}, {0.0f, -3.0f}}) {
    set_field(0x19AC, side);
    run(kStoppedHit);
    EXPECT_EQ(field(0xEC), speed) << side;
  }
  const auto push = f.calls_to(kPushBack).at(0);
  EXPECT_EQ(push.arg(3), 12u);
  EXPECT_EQ(push.farg(1), 0.75);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 160106u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
}

TEST_F(HestorBase, BubbleAndBombPartsHooks) {
  plant(kBubble, {kBubbleSetUp});
  plant(kSetupParts, {kPartState, kPartApply});
  // A non-zero byte at 0x5F8 keeps the bubble from being set up at all. Zero lets the same call go
  // through.
  f.set_u8(kFighter + 0x5F8, 1);
  run(kBubble);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFighter + 0x5F8, 0);
  run(kBubble);
  const auto bubble = f.calls_to(kBubbleSetUp).at(0);
  // Passes the address of the bubble's data inside the fighter's copy of the block, not the
  // template, together with the stopped hit hook as the callback.
  EXPECT_EQ(bubble.arg(4), kBuffer + 0xC4);
  EXPECT_EQ(bubble.arg(5), kStoppedHit);
  // The whole byte is compared, so exactly the bits 0x20, 0x10 and 0x08 may be set.
  EXPECT_EQ(byte(0x221B), 0x38);
  run(kSetupParts);
  EXPECT_EQ(f.calls_to(kPartApply).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kPartState).at(0).arg(5), 0u);
}

TEST_F(HestorBase, DownAerialBouncesAndBringsItsCapsulesBack) {
  plant(kAerialEnter, {kAerialFromStick});
  plant(kOnHit, {kCapsulesOff, kChangeMotionState});
  plant(kOnAnim, {kCapsuleOn, kCapsuleDamage, kCapsuleOn, kCapsuleDamage, kCapsuleOn, kCapsuleDamage, kAerialAnim});
  stand_in(kChangeMotionState);
  // State 66 must leave the hit callback empty. Only state 69, the down aerial, installs the hit
  // and animation callbacks.
  f.set_u32(kFighter + 0x10, 66);
  run(kAerialEnter);
  EXPECT_EQ(word(0x21C0), 0u);
  f.set_u32(kFighter + 0x10, 69);
  run(kAerialEnter);
  EXPECT_EQ(word(0x21C0), kOnHit);
  EXPECT_EQ(word(0x21A0), kOnAnim);

  f.set_f32(kBuffer + 0x4C, 2.5f);
  f.set_f32(kBuffer + 0x50, 2.0f);
  f.set_f32(kBuffer + 0x54, 30.0f);
  // Starts with every bit set, so the result 0xF7 shows that the hit clears bit 0x08 and nothing
  // else.
  f.set_u8(kFighter + 0x221A, 0xFF);
  set_field(0x894, 29.0f);
  run(kOnHit);
  EXPECT_EQ(field(0x84), 2.5f);
  EXPECT_EQ(byte(0x221A), 0xF7);
  // The count until the capsules return starts at the block's 2.0. The animation callback below
  // works it down.
  EXPECT_EQ(field(0x2340), 2.0f);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 69u);
  // The move restarts in the same state at 28.0, which matches the length 30.0 less the delay 2.0,
  // and not at the current frame 29.0.
  EXPECT_EQ(state_changes()[0].frame, 28.0);

  // With a rate of 1.0 per run, the count goes from 2.0 to 1.0 on the first run and reaches 0 on
  // the second, which turns on all three capsules.
  set_field(0x89C, 1.0f);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kBuffer + 0x58 + 4 * i, 7 + i);
  run(kOnAnim);
  EXPECT_TRUE(f.calls_to(kCapsuleOn).empty());
  run(kOnAnim);
  const auto on = f.calls_to(kCapsuleOn);
  const auto damage = f.calls_to(kCapsuleDamage);
  ASSERT_EQ(on.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(on[i].arg(4), i);
    // The capsules lie 0x138 bytes apart from 0x914. Their damages 7, 8 and 9 come from three
    // consecutive words of the block.
    EXPECT_EQ(damage[i].arg(3), kFighter + 0x914 + 0x138 * i);
    EXPECT_EQ(damage[i].arg(4), 7 + i);
  }
  // The regular aerial animation step runs both times, whether or not the capsules are still
  // waiting.
  EXPECT_EQ(f.calls_to(kAerialAnim).size(), 2u);
}

}  // namespace
}  // namespace korv::game::ft_hestor_base_smoke
