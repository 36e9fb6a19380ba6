// Quenti's kind base and appeal on the port fixture: the loaders' copies of
// the attribute block, the load's item registrations and wall-jump bit, the
// death reset, the blaster query and clean-up, the item and knockback hooks,
// and the appeal's check, entry, steps and cancel.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_base_smoke {
namespace {

using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

// Guest addresses chosen for the test, spaced far enough apart that the 0xD4-byte block copied
// from kTemplate to kBuffer overlaps no other area.
constexpr u32 kKindData = 0x80660000;
constexpr u32 kTemplate = 0x80661000;
constexpr u32 kBuffer = 0x80662000;
constexpr u32 kItemList = 0x80663000;
constexpr u32 kHeldItem = 0x80670000;
constexpr u32 kBlaster = 0x80680000;

// Lays out the chain the loaders follow: the record's 0x10C points to the kind data, which holds
// the template at +4 and the item list at +0x48, while the record's 0x2D8 names the buffer that
// receives the copy.
struct QuentiBase : QuentiFixture {
  QuentiBase() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquenti") {
    set_word(0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItemList);
    // Each word carries its own offset, so a copied value tells where it came from: 0xA500001C is
    // the word at 0x1C.
    for (u32 i = 0; i < 0xD4; i += 4) f.set_u32(kTemplate + i, 0xA5000000 | i);
    set_word(0x2D8, kBuffer);
    set_word(0x1974, kHeldItem);
  }
};

TEST_F(QuentiBase, LoadCopiesTheBlockRegistersThreeItemsAndSetsTheWallJumpBit) {
  constexpr u32 kOnLoad = 0x800E57AC, kRegister = 0x8026B3F8;
  // The 3 asks for three call sites in a row for the same callee, each with its own return
  // address.
  sites(kOnLoad, {{kRegister, 3}});
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItemList + 4 * i, 0x80690000 + i);
  // The byte starts with another bit set, so the expected 0x81 shows that the loader adds bit 0x01
  // and keeps the rest.
  f.set_u8(kFighter + 0x2224, 0x80);
  run(kOnLoad);
  EXPECT_EQ(byte(0x2224), 0x81);
  EXPECT_EQ(word(0x2D4), kBuffer);
  // 0xD0 is the last word of the block, so finding it in the buffer shows that the copy runs to
  // the end.
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xD0), 0xA50000D0u);
  const auto calls = f.calls_to(kRegister);
  ASSERT_EQ(calls.size(), 3u);
  // The first two items are registered with the words at 0x1C and 0x20 of the copied block, the
  // third with a fixed 56.
  const std::vector<std::pair<u32, u32>> expected = {
      {0x80690000, 0xA500001C}, {0x80690001, 0xA5000020}, {0x80690002, 56}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].arg(3), expected[i].first);
    EXPECT_EQ(calls[i].arg(4), expected[i].second);
    EXPECT_EQ(calls[i].lr, kOnLoad + 4 * (i + 1));
  }
}

TEST_F(QuentiBase, PirrowsLoaderAndTheReloadCopyTheTemplate) {
  run(0x800E576C, kFighter);  // the clone's loader takes the record
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0xA5000000u);
  // Unlike the other loader, this one must leave the byte at 0x2224 alone.
  EXPECT_EQ(byte(0x2224), 0);

  // The reload copies to wherever 0x2D4 already points. Moving that pointer away from the buffer
  // at 0x2D8 shows that it is used as it stands and not set again.
  set_word(0x2D4, 0x80664000);
  run(0x800E5858);
  EXPECT_EQ(word(0x2D4), 0x80664000u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80664000 + 0x1C), 0xA500001Cu);
}

TEST_F(QuentiBase, DeathClearsTheBlasterAndTheQueryAnswersOneOrZero) {
  constexpr u32 kOnDeath = 0x800E5554, kParts = 0x80074A4C;
  sites(kOnDeath, {{kParts}});
  set_word(0x222C, kBlaster);
  // The query answers exactly 1 for a nonzero word at 0x222C, not the pointer itself. It is asked
  // once before and once after the death routine, so the change to 0 comes from the clearing.
  run(0x800E5534);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(kOnDeath);
  EXPECT_EQ(word(0x222C), 0u);
  ASSERT_EQ(f.calls_to(kParts).size(), 1u);
  EXPECT_EQ(f.calls_to(kParts)[0].arg(4), 0u);
  run(0x800E5534);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  constexpr u32 kCleanUp = 0x800E5588, kRemove = 0x800E5EBC;
  sites(kCleanUp, {{kRemove}});
  run(kCleanUp);
  ASSERT_EQ(f.calls_to(kRemove).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kGObj);
}

TEST_F(QuentiBase, ItemHooksSetTheHandsPoseAndVisibility) {
  constexpr u32 kHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48, kHide = 0x80070CC4;
  sites(0x800E55A8, {{kHeavy}, {kHoldKind}, {kPose}, {kShow}});
  // A hold kind of 2 together with 1 in r4, the hook's second argument, leads to the pose value 0
  // and the call to kShow.
  answer(kHoldKind, 2);
  f.cpu().regs.gpr[4] = 1;
  run(0x800E55A8);
  ASSERT_EQ(f.calls_to(kPose).size(), 1u);
  EXPECT_EQ(f.calls_to(kPose)[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(kShow).size(), 1u);

  sites(0x800E5688, {{kHeavy}, {kHide}});
  run(0x800E5688);
  EXPECT_EQ(f.calls_to(kHide).size(), 1u);
  sites(0x800E56D0, {{kHeavy}, {kShow}});
  run(0x800E56D0);
  // The log is not cleared between the hooks, so the counts add up: this is the second kShow, one
  // from the first hook and one from this one.
  EXPECT_EQ(f.calls_to(kShow).size(), 2u);
  sites(0x800E5718, {{kPose}, {kHide}});
  // With 0 in r4 this hook passes -1 as the pose and does not hide the item, so the kHide count
  // stays at the 1 from before.
  f.cpu().regs.gpr[4] = 0;
  run(0x800E5718);
  EXPECT_EQ(f.calls_to(kPose).back().arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kHide).size(), 1u);
}

TEST_F(QuentiBase, KnockbackHooksSetBothValuesThenThePoses) {
  constexpr u32 kValue = 0x800704F0, kPartAnim = 0x80070B88;
  // The two hooks differ only in the numbers they pass: 3.0 with pose 3, then 0.0 with pose 2.
  for (const auto& [hook, value, pose] : {std::tuple{0x800E5898u, 3.0, 3u}, std::tuple{0x800E5904u, 0.0, 2u}}) {
    f.clear_calls();
    // Each callee has two call sites. The value goes to index 1 and then to 0, the pose to parts 3
    // and 4, and the return address of the second value call is the hook's start plus 8.
    sites(hook, {{kValue, 2}, {kPartAnim, 2}});
    run(hook);
    const auto values = f.calls_to(kValue);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].arg(4), 1u);
    EXPECT_EQ(values[1].arg(4), 0u);
    EXPECT_EQ(values[1].farg(1), value);
    EXPECT_EQ(values[1].lr, hook + 8);
    const auto poses = f.calls_to(kPartAnim);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].arg(4), 3u);
    EXPECT_EQ(poses[1].arg(4), 4u);
    EXPECT_EQ(poses[1].arg(5), pose);
  }
}

// Uses planted answers throughout instead of modelled slots, so one answer for kCounter applies to
// all six.
struct QuentiAppeal : QuentiFixture {
  QuentiAppeal() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentiappeals") {}
  static constexpr u32 kStats = 0x800361D4, kCounter = 0x800386D8, kReport = 0x80040120;
  static constexpr u32 kOnStage = 0x801E2CE8, kUsedStage = 0x801E2D14, kCancel = 0x801E2AF4;
  static constexpr u32 kStartQuenti = 0x801E2B80, kStartPirrow = 0x801E2C34;
  static constexpr u32 kTable = 0x803C7DD0;
};

TEST_F(QuentiAppeal, CheckInputAsksEverySlotThenEntersAndReports) {
  // kEnter is only a logged callee here; the entry itself is run on its own in the step test.
  constexpr u32 kCheck = 0x800E59BC, kEnter = 0x800E5A90;
  sites(kCheck, {{kOnStage}, {kStats}, {kCounter}, {kEnter}, {kReport}});
  answer(kOnStage, 1);
  f.set_u8(kFighter + 0x682, 1);
  f.set_u8(kFighter + 0x0C, 2);
  f.set_u8(kFighter + 0x221F, 0x08);
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // No counter answer is set, and the default of 0 leaves every slot unused, so the loop goes
  // through all six.
  EXPECT_EQ(f.calls_to(kCounter).size(), 6u);
  EXPECT_EQ(f.calls_to(kCounter)[0].arg(4), 114u);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(4), 1u);

  f.clear_calls();
  // A nonzero counter in the first slot ends the loop after one query, before the entry. The log
  // is cleared above because the six earlier queries would hide that.
  answer(kCounter, 3);
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kCounter).size(), 1u);
  EXPECT_TRUE(f.calls_to(kEnter).empty());
}

TEST_F(QuentiAppeal, CheckIfUsedNeedsACountAndTheStage) {
  constexpr u32 kUsed = 0x800E5970;
  sites(kUsed, {{kStats}, {kCounter}, {kUsedStage}});
  answer(kCounter, 0);
  run(kUsed, kFighter);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  answer(kCounter, 1);
  // The stage's 7 must come back as 1; the check does not pass the raw answer on.
  answer(kUsedStage, 7);
  run(kUsed, kFighter);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(QuentiAppeal, StepsRunThroughTheRowAndTheStagePartCanBeCancelled) {
  constexpr u32 kEnter = 0x800E5A90, kAnim = 0x800E5B18, kIdle = 0x8008A324, kFrames = 0x8006F238;
  // The six states are 400 to 405 in table order. Facing left picks row 1, whose first column is
  // 400 + 3 = 403.
  for (u32 i = 0; i < 6; ++i) f.set_u32(kTable + 4 * i, 400 + i);
  sites(kEnter, {{kChangeState}});
  set_field(0x2C, -1.0f);
  run(kEnter);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(state_changes().back().state, 403u);

  sites(kAnim, {{kStartPirrow}, {kStartQuenti}, {kFrames}, {kChangeState}, {kIdle}});
  answer(kStartQuenti, 1);
  // Bit 0x10 is the start signal and 0x01 a bystander that must survive. Handling the signal and
  // changing the step both happen in this one run, as no frames are left.
  f.set_u8(kFighter + 0x2210, 0x11);
  run(kAnim);
  EXPECT_EQ(byte(0x2210), 0x01);
  EXPECT_EQ(word(0x21E0), 0x800E5C7Cu);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(state_changes().back().state, 404u);
  // Two more runs take the step from 1 to 2, still a state change, and then to 3, which goes to
  // idle. The signal is already cleared, so the stage part is not started again.
  run(kAnim);
  run(kAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);

  // The same address that the animation step stored at 0x21E0 above. Running it cancels the stage
  // part and empties that word again.
  constexpr u32 kDamage = 0x800E5C7C;
  sites(kDamage, {{kCancel}});
  run(kDamage);
  EXPECT_EQ(f.calls_to(kCancel).size(), 1u);
  EXPECT_EQ(word(0x21E0), 0u);

  for (const auto& [cb, callee] : {std::pair{0x800E5C3Cu, 0x80084F3Cu}, std::pair{0x800E5C5Cu, 0x80084280u}}) {
    sites(cb, {{callee}});
    run(cb);
    EXPECT_EQ(f.calls_to(callee).size(), 1u);
  }
  // The empty callback is run only to show that it returns.
  run(0x800E5C38);
}

}  // namespace
}  // namespace korv::game::ft_quenti_base_smoke
