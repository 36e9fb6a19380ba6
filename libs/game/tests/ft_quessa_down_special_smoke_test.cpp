// Quessa's down special on the port fixture: the weighted draw, the pull at
// the script's flag (with a failed spawn), forgetting and removing the item,
// the entries that throw a held pulled item, the switches and the ends.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_down_special_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points in the unit under test. kPull is also expected as the value of the callback slot
// 0x21BC, and the two switches as arguments of the collision helpers.
constexpr u32 kPick = 0x8011CE48, kUnset = 0x8011CF84, kRemove = 0x8011CFA0, kPull = 0x8011D018;
constexpr u32 kEnter = 0x8011D11C, kAirEnter = 0x8011D1C4, kToAir = 0x8011D214, kToGround = 0x8011D280;
constexpr u32 kAnim = 0x8011D2EC, kAirAnim = 0x8011D340, kPhys = 0x8011D394, kAirPhys = 0x8011D3B4;
constexpr u32 kColl = 0x8011D3D4, kAirColl = 0x8011D3FC;

constexpr u32 kRandom = 0x80380580, kItemKind = 0x8026B300, kRemoveItem = 0x802BD45C, kSpawn = 0x802BD4AC;
constexpr u32 kJointPoint = 0x8000B1CC, kPickUp = 0x80094818, kEffect = 0x8005FDDC, kThrow = 0x800957F4;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kSetAir = 0x8007D5D4, kSetGround = 0x8007D7FC, kGroundMove = 0x80084F3C, kAirMove = 0x80084EEC;
constexpr u32 kGroundColl = 0x8008403C, kLandingColl = 0x80082C74, kCleanUp = 0x8011B704;

// Made-up addresses for the blocks the unit reaches through pointers on the fighter; the
// constructor links them together.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kJoint = 0x80650000, kKindData = 0x80660000;
constexpr u32 kKindBlock = 0x80661000, kItem = 0x806A0000;

// Builds the least data the down special needs: the attributes with the draw table, one joint, and
// the kind data.
struct QuessaDownSpecial : ft_state_test::FighterStateFixture {
  QuessaDownSpecial() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessaspeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // The pull looks up its joint at this offset of the parts table.
    f.set_u32(kParts + 0x6D0, kJoint);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kKindBlock);
    // Read through two pointers, fighter + 0x10C and then + 8. The top bit is set, so the spawn's
    // argument shows whether the byte was extended with zeros (0x9A) or with its sign.
    rt::write8(f.cpu(), kKindBlock + 0x10, 0x9A);
    // Number of table entries; the word after it, 8, is the range of the rare draw.
    f.set_u32(kAttrs + 0x10, 3);
    f.set_u32(kAttrs + 0x14, 8);
    // Pairs of weight and kind, 8 bytes each. The weights add up to 7, and the middle entry can
    // never be drawn.
    const u32 table[][2] = {{2, 100}, {0, 101}, {5, 102}};
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kAttrs + 0x18 + 8 * i, table[i][0]);
      f.set_u32(kAttrs + 0x1C + 8 * i, table[i][1]);
    }
  }
  // GoogleTest leaves this function pure virtual. Giving it an empty body lets a test create
  // further fixtures as local objects.
  void TestBody() override {}
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
};

// The running totals are 2, 2 and 7. Draws 0 and 1 are below 2 and give kind 100; draw 2 is not
// below either 2, so it passes the zero weight and gives 102, as does 6.
TEST_F(QuessaDownSpecial, DrawTakesTheFirstEntryWhoseRunningWeightExceedsIt) {
  for (const auto& [draw, kind] :
       {std::pair{0u, 100u}, std::pair{1u, 100u}, std::pair{2u, 102u}, std::pair{6u, 102u}}) {
    QuessaDownSpecial t;
    t.plant(kPick, {kRandom});
    t.answer(kRandom, draw);
    t.run(kPick);
    EXPECT_EQ(t.f.calls_to(kRandom)[0].arg(3), 7u);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kind) << draw;
  }
}

// The first run finds the flag clear and makes no calls. The second finds it set, and a nonzero
// rare draw selects the regular kind, 99, without asking kPick.
TEST_F(QuessaDownSpecial, PullWaitsForTheFlagThenHoldsTheItem) {
  plant(kPull, {kJointPoint, kRandom, kPick, kSpawn, kPickUp, kEffect});
  answer(kRandom, 1);
  answer(kSpawn, kItem);
  set_field(0x2C, -1.0f);
  run(kPull);
  EXPECT_TRUE(order().empty());
  // Bit 0x80 is the flag. The low bit is set too, to show that only the flag is cleared and 0x01
  // remains.
  rt::write8(f.cpu(), kFighter + 0x2210, 0x81);
  run(kPull);
  EXPECT_EQ(byte(0x2210), 0x01);
  EXPECT_EQ(f.calls_to(kJointPoint)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kRandom)[0].arg(3), 8u);
  EXPECT_TRUE(f.calls_to(kPick).empty());
  const auto spawn = f.calls_to(kSpawn)[0];
  // The spawn must get the same buffer that the joint routine was told to fill.
  EXPECT_EQ(spawn.arg(4), f.calls_to(kJointPoint)[0].arg(5));
  EXPECT_EQ(spawn.arg(5), 0x9Au);
  EXPECT_EQ(spawn.arg(6), 99u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(word(0x1974), kItem);
  EXPECT_EQ(word(0x2248), kItem);
  EXPECT_EQ(f.calls_to(kPickUp)[0].arg(4), 0u);
  const auto effect = f.calls_to(kEffect)[0];
  EXPECT_EQ(effect.arg(3), 1234u);
  EXPECT_EQ(effect.arg(5), kFighter + 0xB0);
  EXPECT_EQ(word(0x21E4), kCleanUp);
  EXPECT_EQ(word(0x21DC), kCleanUp);
}

// The random routine and the spawn are given no answer here and count as returning 0. That makes
// the pull rare, so the kind comes from kPick, and then makes the spawn fail, so the old item in
// hand is overwritten with 0 and no clean-up is installed.
TEST_F(QuessaDownSpecial, RarePullDrawsFromTheTableAndAFailedSpawnEmptiesTheHand) {
  plant(kPull, {kJointPoint, kRandom, kPick, kSpawn, kPickUp, kEffect});
  answer(kPick, 102);
  set_word(0x1974, kItem);
  rt::write8(f.cpu(), kFighter + 0x2210, 0x80);
  run(kPull);
  EXPECT_EQ(f.calls_to(kSpawn)[0].arg(6), 102u);
  EXPECT_EQ(word(0x1974), 0u);
  EXPECT_EQ(word(0x2248), 0u);
  EXPECT_TRUE(f.calls_to(kPickUp).empty());
  EXPECT_EQ(word(0x21E4), 0u);
}

TEST_F(QuessaDownSpecial, ForgettingAndRemovingThePulledItem) {
  // The last list keeps kUnset as the real routine, so its effect shows as a cleared 0x2248 and
  // not as a recorded call.
  plant(kRemove, {kItemKind, kRemoveItem, kUnset}, {kUnset});
  run(kUnset);
  EXPECT_EQ(word(0x2248), 0u);
  run(kRemove);
  EXPECT_TRUE(order().empty());
  set_word(0x2248, kItem);
  // Another item is in hand, so the routine stops before even asking for its kind.
  set_word(0x1974, kItem + 0x100);
  run(kRemove);
  EXPECT_TRUE(order().empty());
  set_word(0x1974, kItem);
  answer(kItemKind, 99);
  run(kRemove);
  EXPECT_EQ(order(), (std::vector<u32>{kItemKind, kRemoveItem}));
  EXPECT_EQ(f.calls_to(kRemoveItem)[0].arg(3), kItem);
  EXPECT_EQ(word(0x2248), 0u);
}

// Both entries look at the item in hand first. Only kind 99 is thrown, with 108 on the ground and
// 112 in the air; the ground entry starts the pull only when the hand is empty.
TEST_F(QuessaDownSpecial, EntriesThrowAHeldPulledItemOrStartThePull) {
  plant(kEnter, {kItemKind, kThrow, kChangeMotionState, kFirstFrame});
  plant(kAirEnter, {kItemKind, kThrow});
  // All bits set, so the check below proves that the entry clears the whole word and not just the
  // flag.
  set_word(0x2210, 0xFFFFFFFF);
  run(kEnter);
  EXPECT_EQ(state_changes().at(0).state, 352u);
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(word(0x21BC), kPull);
  set_word(0x1974, kItem);
  // With kind 98 in hand neither entry throws, and the ground entry does not start a pull either.
  answer(kItemKind, 98);
  run(kEnter);
  run(kAirEnter);
  EXPECT_TRUE(f.calls_to(kThrow).empty());
  answer(kItemKind, 99);
  run(kEnter);
  run(kAirEnter);
  const auto throws = f.calls_to(kThrow);
  ASSERT_EQ(throws.size(), 2u);
  EXPECT_EQ(throws[0].arg(4), 108u);
  EXPECT_EQ(throws[1].arg(4), 112u);
  // The single state change is the one from the first run with an empty hand.
  EXPECT_EQ(state_changes().size(), 1u);
}

// Each collision routine passes its own switch to the helper as the second argument. The switches
// are then run directly, followed by the two ends with kUnset left real.
TEST_F(QuessaDownSpecial, SwitchesRearmThePullAndTheEndsForgetTheItem) {
  plant(kColl, {kGroundColl});
  plant(kAirColl, {kLandingColl});
  plant_sites(kToAir, {kSetAir, kChangeMotionState});
  plant_sites(kToGround, {kSetGround, kChangeMotionState});
  plant(kAnim, {kFramesLeft, kIdle, kUnset}, {kUnset});
  plant(kAirAnim, {kFramesLeft, kFall, kUnset}, {kUnset});
  plant(kPhys, {kGroundMove});
  plant(kAirPhys, {kAirMove});
  stand_in(kSetAir);
  stand_in(kSetGround);
  stand_in(kChangeMotionState);
  run(kColl);
  run(kAirColl);
  EXPECT_EQ(f.calls_to(kGroundColl)[0].arg(4), kToAir);
  EXPECT_EQ(f.calls_to(kLandingColl)[0].arg(4), kToGround);
  run(kToAir);
  EXPECT_EQ(word(0x21BC), kPull);
  // Cleared in between, so the second check can only pass if the switch to the ground installs the
  // pull itself.
  set_word(0x21BC, 0);
  run(kToGround);
  EXPECT_EQ(word(0x21BC), kPull);
  EXPECT_EQ(state_changes().at(0).state, 353u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5080u);
  EXPECT_EQ(state_changes().at(1).state, 352u);
  set_word(0x2248, kItem);
  run(kAnim);
  EXPECT_EQ(word(0x2248), 0u);
  set_word(0x2248, kItem);
  run(kAirAnim);
  EXPECT_EQ(word(0x2248), 0u);
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kGroundMove).size(), 1u);
  EXPECT_EQ(f.calls_to(kAirMove).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_quessa_down_special_smoke
