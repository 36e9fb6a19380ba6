// One member of each family of the kind base-unit hooks on the port fixture,
// as a kind's unit registers it: the pickup that poses one group and shows
// another, the block-form hide and the drop on a 32-byte frame, the
// knockback on entries 2 and 0 and the one on part animations only, the
// copying and forwarding attribute loaders, the load hooks that copy or hand
// the record on, and the death hook of group 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/shared/named_block_stop.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_kind_base_unit_hooks_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kHide = 0x80070CC4, kPartValue = 0x800704F0, kPartAnim = 0x80070B88, kParts = 0x80074A4C;
constexpr u32 kOtherLoader = 0x800E2B40, kOtherLoadFor = 0x800E2AAC;

constexpr u32 kPickup = 0x8014EF60, kInvisible = 0x80148E34, kDrop = 0x80149018, kKnockback2 = 0x80145018;
constexpr u32 kPartsOnly = 0x8014EE60, kCopyAttrs = 0x8014FB78, kForwardAttrs = 0x8014EE40;
constexpr u32 kCopyLoad = 0x8014F3DC, kLoadThrough = 0x8014EE1C, kDeath = 0x8014F1F0;

constexpr u32 kItemGObj = 0x80640000, kKindData = 0x80650000, kTemplate = 0x80651000;
constexpr u32 kBuffer = 0x80652000, kLive = 0x80653000;

struct KindBaseUnitHooks : ft_state_test::FighterStateFixture {
  KindBaseUnitHooks() {
    // The hooks as the kinds' units register them: a copy instantiated here
    // would be the one the test program links for every test of these kinds.
    for (const char* unit : {"ftAurenz/ftaurenz", "ftDovrel/ftdovrel", "ftSaxil/ftsaxil", "ftMorvath/ftmorvath",
                             "ftPadrow/ftpadrow", "ftYelkBoy/ftboy"})
      f.register_unit(std::string("vantor/ft/kinds/") + unit);
    plant(kPickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
    plant(kInvisible, {kIsHeavy, kHide});
    plant(kDrop, {kPose, kHide});
    plant(kKnockback2, {kPartValue, kPartValue});
    plant(kPartsOnly, {kPartAnim, kPartAnim});
    plant(kForwardAttrs, {kOtherLoader});
    plant(kLoadThrough, {kOtherLoadFor});
    plant(kDeath, {kParts});
    f.set_u32(kFighter + 0x1974, kItemGObj);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kTemplate, 0x89ABCDEF);
    f.set_u32(kTemplate + 4, 0xFEDCBA98);
  }
};

TEST_F(KindBaseUnitHooks, PickupPosesOneGroupAndShowsTheOther) {
  answer(kIsHeavy, 0);
  answer(kHoldKind, 3);
  f.cpu().regs.gpr[4] = 1;
  run(kPickup);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kHoldKind, kPose, kShow}));
  EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItemGObj);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 1u);
}

TEST_F(KindBaseUnitHooks, BlockFormHideAndDropOnTheirFrames) {
  answer(kIsHeavy, 0);
  run(kInvisible);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kHide}));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kHide).at(0).lr, site(kInvisible, 1));

  f.clear_calls();
  u32 saved_r30 = 0, saved_r31 = 0;
  stand_in(kHide, [&](rt::Cpu& c) {
    saved_r30 = rt::read32(c, c.regs.gpr[1] + 24);
    saved_r31 = rt::read32(c, c.regs.gpr[1] + 28);
  });
  f.cpu().regs.gpr[30] = 0x30303030;
  f.cpu().regs.gpr[31] = 0x31313131;
  f.cpu().regs.gpr[4] = 1;
  run(kDrop);
  EXPECT_EQ(order(), (std::vector<u32>{kPose, kHide}));
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(saved_r30, 0x30303030u);
  EXPECT_EQ(saved_r31, 0x31313131u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
}

TEST_F(KindBaseUnitHooks, KnockbackOnEntryTwoAndOnPartAnimations) {
  run(kKnockback2);
  run(kPartsOnly);
  const auto values = f.calls_to(kPartValue);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].arg(4), 2u);
  EXPECT_EQ(values[1].arg(4), 0u);
  EXPECT_EQ(values[0].farg(1), 3.0);
  const auto poses = f.calls_to(kPartAnim);
  ASSERT_EQ(poses.size(), 2u);
  EXPECT_EQ(poses[0].arg(4), 3u);
  EXPECT_EQ(poses[1].arg(4), 4u);
  EXPECT_EQ(poses[1].arg(5), 3u);
  EXPECT_EQ(poses[1].farg(1), 0.0);
}

TEST_F(KindBaseUnitHooks, LoadersCopyOrHandOn) {
  run(kCopyAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kLive + 4), 0xFEDCBA98u);
  run(kCopyLoad);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0x89ABCDEFu);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 4), 0u);
  EXPECT_EQ(word(0x2D4), kBuffer);
  run(kForwardAttrs);
  run(kLoadThrough);
  EXPECT_EQ(order(), (std::vector<u32>{kOtherLoader, kOtherLoadFor}));
  EXPECT_EQ(f.calls_to(kOtherLoader).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kOtherLoadFor).at(0).arg(3), kFighter);
}

TEST_F(KindBaseUnitHooks, DeathShowsGroupZero) {
  run(kDeath);
  const auto calls = f.calls_to(kParts);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[0].arg(5), 0u);
}

// The shared block-form hooks carry no name of their own: an unknown block
// is reported under the name of the function that runs.
TEST(KindBaseUnitHookStops, UnknownBlockNamedFromTheSymbolTable) {
  EXPECT_EQ(korv::testing::fatal_text_of([] { no_block_in(kDrop, 0x80149030); }),
            "internal error: entered unreachable code: ftDv_Init_OnItemDrop: no block at 0x80149030");
  EXPECT_EQ(korv::testing::fatal_text_of([] { stop_at_unknown_block("own name", kDrop, 0x8014903C); }),
            "internal error: entered unreachable code: own name: no block at 0x8014903c");
}

}  // namespace
}  // namespace korv::game::ft_kind_base_unit_hooks_smoke
