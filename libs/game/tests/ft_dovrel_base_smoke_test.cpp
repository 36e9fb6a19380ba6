// Dovrel's base unit and side taunt on the port fixture: the load through
// Hestor's loader with its items and joints, Hestor's death reset, the
// held-item hooks with the model dressed for the item, the idle guard and
// its push back, the taunt's entry and prop, the prop's questions, and the
// taunt's common callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_dovrel_base_smoke {
namespace {

using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the callbacks of two units at their guest addresses and checks the logged calls, fighter
// fields and return values. The fixture links the fighter to its kind data, item table and live
// block, which the load and the guard draw on. Apart from the load test, a test makes several runs
// on the same fighter, so later steps build on fields left by earlier ones, and the log is cleared
// before an order is compared. In the taunt, the word at 0x2204 steers what the animation callback
// does with the prop, and 0x2244 holds the prop.
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kHide = 0x80070CC4, kPartValue = 0x800704F0, kParts = 0x80074A4C, kFileItem = 0x8026B3F8;
constexpr u32 kAnimOf = 0x80085E50, kEndFrame = 0x8001E8F8, kLoadFor = 0x800EAE04, kJoints = 0x800753D4;
constexpr u32 kHtReload = 0x800EB250, kGuardArea = 0x8007B1B8, kHitSpeed = 0x80092ED8, kSound = 0x80088148;
constexpr u32 kTaunt = 0x800DEAE8, kBone = 0x8007500C, kMakeProp = 0x802C8B28, kRemoveProp = 0x802C8C34;
constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kTauntIasa = 0x800DED30, kFriction = 0x80084F3C;
constexpr u32 kStandColl = 0x80084280, kCleanUp = 0x800EAF58;
constexpr u32 kPickup = 0x80148F38, kDrop = 0x80149018, kRemove = 0x80149268, kGuardHit = 0x80149114;
constexpr u32 kAnim = 0x80149354;
constexpr u32 kKindData = 0x80650000, kTemplate = 0x80651000, kItems = 0x80652000, kLive = 0x80654000;
constexpr u32 kRecords = 0x80656000, kProp = 0x80680000, kItemGObj = 0x80640000;

struct Dovrel : ft_state_test::FighterStateFixture {
  Dovrel() {
    f.register_unit("vantor/ft/kinds/ftDovrel/ftdovrel");
    f.register_unit("vantor/ft/kinds/ftDovrel/ftdovrelappeals");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kFighter + 0x1974, kItemGObj);
    // Consecutive marker values show which entry went where: the first six go to kFileItem and the
    // seventh to kJoints.
    for (u32 i = 0; i < 7; ++i) f.set_u32(kItems + 4 * i, 0x80660000 + i);
  }
};

TEST_F(Dovrel, LoadFilesSixItemsAndLoadsTheJoints) {
  plant(0x80148CE4,
        {kAnimOf, kEndFrame, kLoadFor, kFileItem, kFileItem, kFileItem, kFileItem, kFileItem, kFileItem, kJoints});
  stand_in(kEndFrame, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 12.5; });
  // 0xBC is third in the list and holds 30 + 2 = 32, which the third kFileItem call must pass on.
  // The sixth call passes 123, which comes from none of these fields.
  const u32 fields[] = {0x48, 0x2C, 0xBC, 0x0C, 0x10};
  for (u32 i = 0; i < 5; ++i) f.set_u32(kLive + fields[i], 30 + i);
  f.set_u32(kFighter + 0x4, 20);
  f.set_u32(0x804D6540, kRecords);
  // The fighter's word at 0x4 is 20, so the lookup takes the pointer at kRecords + 80, follows it
  // to kRecords + 0x100 and hands the first word found there to kJoints.
  f.set_u32(kRecords + 4 * 20, kRecords + 0x100);
  f.set_u32(kRecords + 0x100, 0x80690000);
  run(0x80148CE4);
  EXPECT_EQ(byte(0x2224) & 0x01, 0x01);
  EXPECT_EQ(f.calls_to(kAnimOf).at(0).arg(4), 72u);
  EXPECT_EQ(single(kTemplate + 0x54), 12.5f);
  EXPECT_EQ(f.calls_to(kLoadFor).at(0).arg(3), kFighter);
  const auto files = f.calls_to(kFileItem);
  ASSERT_EQ(files.size(), 6u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(files[i].arg(3), 0x80660000 + i);
  EXPECT_EQ(files[2].arg(4), 32u);
  EXPECT_EQ(files[5].arg(4), 123u);
  EXPECT_EQ(f.calls_to(kJoints).at(0).arg(4), 0x80690000u);
  EXPECT_EQ(f.calls_to(kJoints).at(0).arg(5), 0x80660006u);
}

TEST_F(Dovrel, DeathItemHooksAndKnockback) {
  plant(0x80148C64, {kParts, kParts, kParts});
  // A prop is planted so that the reset to 0 can be seen.
  f.set_u32(kFighter + 0x2244, kProp);
  run(0x80148C64);
  EXPECT_EQ(f.calls_to(kParts).size(), 3u);
  EXPECT_EQ(word(0x2244), 0u);
  f.clear_calls();
  // kPickup and kDrop are named in the third list because they belong to the unit and run for
  // real. The second kIsHeavy in the order below comes from inside kPickup, which goes no further
  // when the item is heavy.
  plant(0x80148DC0, {kIsHeavy, kParts, kParts, kPickup}, {kPickup});
  plant(0x80148EC4, {kIsHeavy, kParts, kParts, kDrop}, {kDrop});
  plant(kPickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
  plant(kDrop, {kPose, kHide});
  plant(0x80148E34, {kIsHeavy, kHide});
  plant(0x80148E7C, {kIsHeavy, kShow});
  plant(0x8014906C, {kHtReload});
  plant(0x8014908C, {kPartValue, kPartValue});
  plant(0x801490D0, {kPartValue, kPartValue});
  answer(kIsHeavy, 1);
  f.cpu().regs.gpr[4] = 1;
  run(0x80148DC0);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kParts, kParts, kIsHeavy}));
  EXPECT_EQ(f.calls_to(kParts).at(1).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kParts).at(1).arg(5), 1u);
  f.clear_calls();
  // For the light item one of the two planted kParts calls drops out, and the kPose and kHide that
  // follow are made by kDrop.
  answer(kIsHeavy, 0);
  // Set again before the run, because r4 is volatile across calls in the PowerPC convention.
  f.cpu().regs.gpr[4] = 1;
  run(0x80148EC4);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kParts, kPose, kHide}));
  f.clear_calls();
  for (const u32 hook : {0x80148E34u, 0x80148E7Cu, 0x8014906Cu, 0x8014908Cu, 0x801490D0u}) run(hook);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kHide, kIsHeavy, kShow, kHtReload, kPartValue, kPartValue, kPartValue,
                                       kPartValue}));
}

TEST_F(Dovrel, IdleGuardAndItsPushBack) {
  plant(0x8014919C, {kGuardArea});
  run(0x8014919C);
  const auto guard = f.calls_to(kGuardArea).at(0);
  EXPECT_EQ(guard.arg(4), kLive + 0xC4);
  // The push back is handed over as a callback address, which is why the test runs kGuardHit
  // directly further down.
  EXPECT_EQ(guard.arg(5), kGuardHit);
  EXPECT_EQ(guard.arg(6), kLive);
  EXPECT_EQ(byte(0x221B) & 0x38, 0x38);
  f.clear_calls();
  // With this byte nonzero the callback leaves the guard alone and makes no calls.
  f.set_u8(kFighter + 0x5F8, 1);
  run(0x8014919C);
  EXPECT_TRUE(f.calls().empty());

  plant(kGuardHit, {kHitSpeed, kSound});
  f.set_f32(kTemplate + 0xD8, 2.0f);
  f.set_f32(kCommonData + 0x294, 0.5f);
  f.set_u32(kFighter + 0x19A4, 40);
  f.set_f32(kFighter + 0x19AC, 1.0f);
  stand_in(kHitSpeed, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps0 * 3.0; });
  run(kGuardHit);
  EXPECT_EQ(f.calls_to(kHitSpeed).at(0).arg(3), 40u);
  EXPECT_EQ(field(0xEC), -3.0f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0x111DAu);
}

TEST_F(Dovrel, TauntPropAndItsQuestions) {
  plant(0x80149318, {kTaunt});
  // A leftover 5 shows that the taunt's entry clears the word.
  f.set_u32(kFighter + 0x2204, 5);
  run(0x80149318);
  EXPECT_EQ(f.calls_to(kTaunt).at(0).arg(4), 342u);
  EXPECT_EQ(word(0x2204), 0u);
  plant(kAnim, {kBone, kMakeProp, kRemove, kFramesLeft, kRemoveProp, kWait}, {kRemove});
  plant(kRemove, {kRemoveProp});
  answer(kBone, 9);
  answer(kMakeProp, kProp);
  // A frame left keeps the callback from going on to kWait.
  answer(kFramesLeft, 1);
  // A 1 makes the prop: kBone's answer of 9 is passed to kMakeProp, the result is kept at 0x2244,
  // and kCleanUp goes into two callback fields.
  f.set_u32(kFighter + 0x2204, 1);
  run(kAnim);
  EXPECT_EQ(word(0x2244), kProp);
  EXPECT_EQ(word(0x21E4), kCleanUp);
  EXPECT_EQ(word(0x21DC), kCleanUp);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 31u);
  EXPECT_EQ(f.calls_to(kMakeProp).at(0).arg(4), kFighter + 0xB0);
  EXPECT_EQ(f.calls_to(kMakeProp).at(0).arg(5), 9u);
  // In this state 0x8014920C is asked twice: it answers 0 while the prop is out and 1 after its
  // removal.
  f.set_u32(kFighter + 0x10, 343);
  run(0x8014920C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  run(0x801492F4);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.clear_calls();
  // A 2 removes the prop, and that happens before the remaining frames are looked at.
  f.set_u32(kFighter + 0x2204, 2);
  run(kAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveProp, kFramesLeft}));
  EXPECT_EQ(word(0x2244), 0u);
  run(0x8014920C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_u32(kFighter + 0x2244, kProp);
  run(0x801492C4);
  EXPECT_EQ(word(0x2244), 0u);
  f.clear_calls();
  // The animation ends with the prop still out, so the callback has to remove it before it goes to
  // kWait.
  answer(kFramesLeft, 0);
  f.set_u32(kFighter + 0x2204, 0);
  f.set_u32(kFighter + 0x2244, kProp);
  run(kAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kRemoveProp, kWait}));
  plant(0x8014943C, {kTauntIasa});
  plant(0x8014945C, {kFriction});
  plant(0x8014947C, {kStandColl});
  f.clear_calls();
  // These three callbacks lead to one common callee each, so the log repeats the order of the
  // runs.
  for (const u32 cb : {0x8014943Cu, 0x8014945Cu, 0x8014947Cu}) run(cb);
  EXPECT_EQ(order(), (std::vector<u32>{kTauntIasa, kFriction, kStandColl}));
}

}  // namespace
}  // namespace korv::game::ft_dovrel_base_smoke
