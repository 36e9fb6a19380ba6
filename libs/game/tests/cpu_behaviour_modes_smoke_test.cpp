// The CPU player's behaviour modes on the port fixture: the plain chase
// with its calls, bits and site of the core step; the hand-over to a stage
// situation; mode 4 and a held item that rules the item search out; the
// approach mode's distance limit; the roam re-roll's eight draws; the
// close-in goal next to a near target; the stage-situation and floor-hold
// frames.
#include "cpu_decision_fixture.h"

#include "game/shared/square_root.h"

namespace korv::game::cpu_player_test::behaviour_modes_smoke {
namespace {

constexpr u32 kStageSituation = 0x800A229C, kSituationFrame = 0x800AE7AC, kSpecialTarget = 0x800A5CE0;
constexpr u32 kCloseRangeBit = 0x800A20A0, kNextToTarget = 0x800A80E4, kCore = 0x800ADE48;
constexpr u32 kChooseTarget = 0x800A4BEC, kItemSearch = 0x800A5F4C, kItemSearchAny = 0x800A61D8;
constexpr u32 kAttackItem = 0x800A648C, kToItem = 0x800A866C, kToFighter = 0x800A75DC;
constexpr u32 kHeldUp = 0x800A1C44, kSqrt = 0x8000D5BC, kFloorHold = 0x800AEA8C, kPlain = 0x800AECF0;
constexpr u32 kSpotNear = 0x800A6700, kWaypoints = 0x800A1CC4, kRandf = 0x80380528, kRoamGoal = 0x800A8940;
constexpr u32 kStageCode = 0x800A8210, kSpotToward = 0x800A6FC4, kCheckFloor = 0x8004F008, kClaimed = 0x800A1B38;
constexpr u32 kChosen = 0x800A53DC, kPlainTwin = 0x800AEFB8, kAnyFighter = 0x800A50D4, kSlotFighter = 0x800A5294;
constexpr u32 kFollowAny = 0x800AFC40, kFollowSlot = 0x800AFE3C, kRoamFixed = 0x800B126C, kOwnStep = 0x800B0760;
constexpr u32 kIslandEnd = 0x800A8DE4, kPlanner = 0x800A7AAC;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;

// Primes the fighter with values that are neither zero nor the expected results, so that a test
// can tell a cleared field from one that was left alone.
struct CpuBehaviourModes : CpuPlayerFixture {
  CpuBehaviourModes() {
    answers[kChooseTarget] = kOther;
    answers[kItemSearch] = kItem;
    answers[kItemSearchAny] = kItem;
    answers[kAttackItem] = 0x1234;
    f.set_u32(kFighter + 0x1AA0, 1);
    f.set_u32(kFighter + 0x1AA4, 2);
    f.set_u32(kFighter + 0x1AA8, 3);
    f.set_u32(kFighter + 0x1AE8, 77);
    f.set_u8(kFighter + 0x1B80, 0x80);
    f.set_u8(kFighter + 0x1B81, 0x80);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    f.set_u32(constant::stage_info + 0x88, 3);
    // The stage word 3 set above selects this entry: 3 * 4 bytes into the list table is +12. The
    // 0xABCD comes back as an argument of kWaypoints.
    f.set_u32(constant::waypoint_lists + 12, 0xABCD);
  }
};

// The callees in the order of their planted sites, one word each. kCore stands here twice, at
// words 5 and 11, so its return offset tells which of the two calls was made.
const std::vector<u32> kPlainCode = {kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget,
                                     kCore, kChooseTarget, kItemSearch, kAttackItem, kToItem, kToFighter, kCore};

TEST_F(CpuBehaviourModes, PlainModeChasesTowardsTheItemOfInterest) {
  plant(kPlain, kPlainCode);
  run(kPlain);
  const std::vector<u32> expected = {kStageSituation, kSpecialTarget, kChooseTarget, kItemSearch,
                                     kAttackItem,     kToItem,        kCore};
  EXPECT_EQ(targets(), expected);
  // The plain mode passes 35 to the item search in r4.
  EXPECT_EQ(f.calls_to(kItemSearch)[0].arg(4), 35u);
  EXPECT_EQ(word(kFighter + 0x1ACC), kOther);
  EXPECT_EQ(word(kFighter + 0x1AD4), kItem);
  EXPECT_EQ(word(kFighter + 0x1AD8), 0x1234u);
  EXPECT_EQ(word(kFighter + 0x1AE8), 0u);
  EXPECT_EQ(byte(kFighter + 0x1B80), 0x00);
  // The byte started at 0x80 and ends with all bits set except 0x40.
  EXPECT_EQ(byte(kFighter + 0x1B81), 0xBF);
  // Started at 0xFF, so exactly the bit 0x20 was cleared.
  EXPECT_EQ(byte(kFighter + 0x1B82), 0xDF);
  // 48 is 4 * (11 + 1), the return address of the second kCore site; the first would give 24.
  EXPECT_EQ(testing::return_offsets(f, kPlain, kCore), std::vector<u32>{48});
}

TEST_F(CpuBehaviourModes, PlainModeHandsAStageSituationOverWithItsCode) {
  plant(kPlain, kPlainCode);
  // A nonzero answer is a situation's code. It has to reach the frame function unchanged in r5,
  // with r4 pointing into the caller's stack frame.
  answers[kStageSituation] = 0xFFFFFFFF;
  const mem::WriteLog log = run(kPlain);
  // Has to stop the test on a mismatch, because the next line takes the second call by index.
  ASSERT_EQ(targets(), (std::vector<u32>{kStageSituation, kSituationFrame}));
  const testing::StubCall& frame = f.calls()[1];
  EXPECT_EQ(frame.arg(4), frame.sp + 40);
  EXPECT_EQ(frame.arg(5), 0xFFFFFFFFu);
  // rfind with position 0 asks whether the text starts with 8061; no logged store may.
  for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8061", 0), 0u) << s;
}

TEST_F(CpuBehaviourModes, ModeFourAndAForeignHeldItemSkipTheSearchAndTheMovement) {
  plant(kPlain, kPlainCode);
  f.set_u32(kFighter + 0x1AA0, 4);
  f.set_u32(kFighter + 0x1974, kItemGObj);
  f.set_u32(kItem + 0x10, 19);
  // A stale item of interest. Skipping the search must also reset this to null, not leave the old
  // pointer behind.
  f.set_u32(kFighter + 0x1AD4, 0x5555);
  run(kPlain);
  const std::vector<u32> expected = {kStageSituation, kSpecialTarget, kChooseTarget, kAttackItem, kCore};
  // Neither kItemSearch nor a movement towards item or fighter is called, yet the core step still
  // runs.
  EXPECT_EQ(targets(), expected);
  EXPECT_EQ(word(kFighter + 0x1AD4), 0u);
  EXPECT_EQ(byte(kFighter + 0x1B82), 0xFF);
}

TEST_F(CpuBehaviourModes, ApproachModeGivesAFarTargetToTheFloorHold) {
  constexpr u32 kApproach = 0x800AF290;
  plant(kApproach, {kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget, kCore, kPlain,
                    kChooseTarget, kItemSearch, kAttackItem, kHeldUp, kSqrt, kSqrt, kFloorHold, kToItem, kSpotNear,
                    kWaypoints, kCore});
  // Both square-root calls answer 60, which is beyond the limit of 50 at +0x1AC8, so the target
  // counts as too far and the floor hold takes over.
  float_answers[kSqrt] = 60.0;
  f.set_f32(kFighter + 0x1AC8, 50.0f);
  f.set_u32(kFighter + 0x4, 2);
  // The fighter's kind is 2, and 2 * 4 bytes into the range table is +8.
  f.set_f32(kRanges + 8, 70.0f);
  run(kApproach);
  // The list ends with kFloorHold: after the hand-over this mode runs no core step of its own.
  const std::vector<u32> expected = {kStageSituation, kSpecialTarget, kChooseTarget, kItemSearch, kAttackItem,
                                     kHeldUp,         kSqrt,          kSqrt,         kFloorHold};
  EXPECT_EQ(targets(), expected);
  // 60 < 70: the target is in close range.
  EXPECT_EQ(byte(kFighter + 0x1B80) & 0x82, 0x82);
  EXPECT_EQ(byte(kFighter + 0x1B81), 0xAF);
  // Still the primed 77, where the plain mode clears this word to 0.
  EXPECT_EQ(word(kFighter + 0x1AE8), 77u);
}

TEST_F(CpuBehaviourModes, RoamModeRerollsItsBitsFromEightDraws) {
  constexpr u32 kRoam = 0x800B00F8;
  std::vector<u32> code = {kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget, kCore,
                           kChooseTarget, kItemSearchAny, kAttackItem, kToItem};
  for (u32 i = 0; i < 8; ++i) code.push_back(kRandf);
  code.push_back(kRoamGoal);
  code.push_back(kCore);
  stubbed[kRandf] = true;
  plant(kRoam, code);
  f.set_u8(kFighter + 0x1B80, 0);
  // No item is found, so nothing draws the roam towards one and kToItem stays uncalled.
  answers[kItemSearchAny] = 0;
  f.set_u32(kFighter + 0x1B04, static_cast<u32>(-120));
  // Draws alternate above and below the threshold 0.5, the first below.
  u32 draw = 0;
  f.stub(kRandf, [&draw](rt::Cpu& cpu) {
    const f64 v = draw++ % 2 == 0 ? 0.25 : 0.75;
    cpu.regs.fpr[1] = {v, v};
  });
  // 0x40 is set beforehand so that its clearing shows in the result.
  f.set_u8(kFighter + 0x1B81, 0xC0);
  run(kRoam);
  EXPECT_EQ(draw, 8u);
  ASSERT_EQ(f.calls_to(kRoamGoal).size(), 1u);
  // Draws 2 to 8: 0x80 of +0x1B80 from 0.75, then 0x20 0.25, 0x08 0.75,
  // 0x10 0.25, 0x04 0.75, 0x02 0.25, 0x01 0.75; 0x40 cleared.
  EXPECT_EQ(byte(kFighter + 0x1B80), 0x80);
  // A draw of 0.75 sets its bit and one of 0.25 leaves it clear, which gives 0x08, 0x04 and 0x01.
  // The 0x80 was there before the draws.
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x80 | 0x08 | 0x04 | 0x01);
  EXPECT_EQ(f.calls_to(kToItem).size(), 0u);
}

TEST_F(CpuBehaviourModes, CloseInPlacesTheGoalNextToANearTarget) {
  constexpr u32 kCloseIn = 0x800B04DC;
  stubbed[kSpotNear] = true;
  plant(kCloseIn, {kChooseTarget, kItemSearchAny, kAttackItem, kSpotNear, kWaypoints, kCore});
  f.set_u32(kFighter + 0x1AE8, 0);
  f.set_u32(kFighter + 0x1AA0, 3);
  // With the fighter at the origin, the offsets 30 and 40 make a distance of 50, whose square is
  // the 2500 used below.
  f.set_f32(kOther + 0xB0, 30.0f);
  f.set_f32(kOther + 0xB4, 40.0f);
  // Stands in for a successful search: it writes a spot through the pointer in r5 and answers 1.
  // The goal fields must then hold this spot.
  f.stub(kSpotNear, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], bits(12.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(-8.0f));
    cpu.regs.gpr[3] = 1;
  });
  run(kCloseIn);
  ASSERT_EQ(f.calls_to(kSpotNear).size(), 1u);
  const testing::StubCall spot = f.calls_to(kSpotNear)[0];
  EXPECT_EQ(spot.arg(4), kOther + 0xB0);
  EXPECT_EQ(spot.arg(5), spot.sp + 36);
  // The distance 50 passed through the root slot.
  EXPECT_EQ(rt::read32(f.cpu(), spot.sp + 20), bits(f32(refine_sqrtf(2500.0, 3, 0.5, 3.0))));
  EXPECT_EQ(single(kFighter + 0x1ADC), 12.0f);
  EXPECT_EQ(single(kFighter + 0x1AE0), -8.0f);
  EXPECT_EQ(single(kFighter + 0x1AC0), 6.25f);
  EXPECT_EQ(f.calls_to(kWaypoints)[0].arg(4), 0xABCDu);
  EXPECT_EQ(byte(kFighter + 0x1B81), 0xC0);
}

TEST_F(CpuBehaviourModes, StageSituationFrameHeadsForTheZonesCentre) {
  plant(kSituationFrame, {kChooseTarget, kItemSearch, kAttackItem, kStageCode, kLeft, kRight, kBottom, kTop,
                          kSpotToward, kWaypoints, kToFighter, kCore});
  float_answers[kLeft] = -100.0;
  float_answers[kRight] = 60.0;
  float_answers[kBottom] = -40.0;
  float_answers[kTop] = 100.0;
  f.set_f32(kFighter + 0xB0, 5.0f);
  f.set_f32(kFighter + 0xB4, 2.0f);
  // Both bytes start from zero here, unlike in the fixture, so the final values show exactly the
  // bits this frame sets.
  f.set_u8(kFighter + 0x1B80, 0x00);
  f.set_u8(kFighter + 0x1B81, 0x00);
  // Passes a situation code of -1 in r5. With it given, kStageCode is not asked.
  run(kSituationFrame, kFighter, 0x81000000, static_cast<u32>(-1));
  ASSERT_EQ(f.calls_to(kSpotToward).size(), 1u);
  const testing::StubCall spot = f.calls_to(kSpotToward)[0];
  // Towards (0.5 x (60 - 100), 0.5 x (100 - 40)) from (5, 2).
  EXPECT_EQ(rt::read32(f.cpu(), spot.arg(5)), bits(-25.0f));
  EXPECT_EQ(rt::read32(f.cpu(), spot.arg(5) + 4), bits(28.0f));
  EXPECT_EQ(f.calls_to(kToFighter)[0].arg(4), kOther);
  EXPECT_EQ(f.calls_to(kStageCode).size(), 0u);
  // Codes of 1 and below set 0x20, 0x08 and 0x02.
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x2A);
  EXPECT_EQ(byte(kFighter + 0x1B80), 0x80);
}

TEST_F(CpuBehaviourModes, FloorHoldFrameSetsTheGoalOnTheFloorBelow) {
  stubbed[kCheckFloor] = true;
  plant(kFloorHold, {kChooseTarget, kItemSearch, kAttackItem, kCheckFloor, kClaimed, kWaypoints, kCore});
  f.set_u32(kFighter + 0x1AE8, 0);
  f.set_u32(kFighter + 0x1AA0, 2);
  f.set_f32(kFighter + 0xB0, 5.0f);
  f.set_f32(kFighter + 0xB4, 2.0f);
  // Reports a floor at (5, -1.5). The point has to be written before r3 becomes the answer, since
  // r3 is also the pointer to it.
  f.stub(kCheckFloor, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3], bits(5.0f));
    rt::write32(cpu, cpu.regs.gpr[3] + 4, bits(-1.5f));
    cpu.regs.gpr[3] = 1;
  });
  run(kFloorHold);
  const testing::StubCall probe = f.calls_to(kCheckFloor)[0];
  // From the fighter's height of 2, the probe starts 12.5 above at 14.5 and ends 300 below at
  // -298.
  EXPECT_EQ(probe.farg(2), 14.5);
  EXPECT_EQ(probe.farg(4), -298.0);
  EXPECT_EQ(probe.arg(3), probe.sp + 0x28);
  // The goal's height is the reported floor, not the fighter's own height of 2.
  EXPECT_EQ(single(kFighter + 0x1AE0), -1.5f);
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x80 | 0x20 | 0x08 | 0x04 | 0x02 | 0x01);
  EXPECT_EQ(byte(kFighter + 0x1B80), 0x00);
}

TEST_F(CpuBehaviourModes, FollowModesWalkTowardsTheirChosenFighterOrTheTarget) {
  plant(kPlainTwin, {kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget, kCore,
                     kChooseTarget, kItemSearch, kAttackItem, kToItem, kChosen, kToFighter, kCore});
  plant(kFollowAny, {kPlain, kChooseTarget, kItemSearch, kAttackItem, kAnyFighter, kToFighter, kCore});
  plant(kFollowSlot, {kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget, kCore,
                      kChooseTarget, kItemSearch, kAttackItem, kSlotFighter, kToFighter, kCore});
  // Without an item of interest, nothing competes with the fighter to walk to.
  answers[kItemSearch] = 0;
  struct Case {
    u32 mode, slot, chosen;
    u32 towards;
  };
  // Each mode runs once with a chosen fighter and once with none. A null choice must fall back to
  // the ordinary target kOther.
  for (const Case c : {Case{kPlainTwin, 0, 0x80700000, 0x80700000}, Case{kPlainTwin, 0, 0, kOther},
                       Case{kFollowAny, 0, 0x80700000, 0x80700000}, Case{kFollowAny, 0, 0, kOther},
                       Case{kFollowSlot, 2, 0x80700000, 0x80700000}, Case{kFollowSlot, 3, 0, kOther}}) {
    // All three choosers get the same answer, so the loop need not know which one a mode asks.
    answers[kChosen] = c.chosen;
    answers[kAnyFighter] = c.chosen;
    answers[kSlotFighter] = c.chosen;
    run(c.mode, kFighter, c.slot);
    // Expecting one call after every pass relies on run() starting with an empty call record.
    ASSERT_EQ(f.calls_to(kToFighter).size(), 1u) << std::hex << c.mode;
    EXPECT_EQ(f.calls_to(kToFighter)[0].arg(4), c.towards) << std::hex << c.mode;
    if (c.mode == kFollowSlot) {
      EXPECT_EQ(f.calls_to(kSlotFighter)[0].arg(4), c.slot);
    }
  }
  // The fighter's own special state hands the frame to the plain mode.
  f.set_u8(kFighter + 0x221D, 0x02);
  run(kFollowAny);
  // The plain mode is the sole call, so the follow mode makes no choice and no core step of its
  // own.
  EXPECT_EQ(targets(), std::vector<u32>{kPlain});
}

TEST_F(CpuBehaviourModes, FixedRoamWalksToTheItemOnlyWithEmptyHands) {
  plant(kRoamFixed, {kChooseTarget, kItemSearch, kAttackItem, kToItem, kRandf, kRoamGoal, kCore});
  f.set_u32(kFighter + 0x1B04, 60);
  float_answers[kRandf] = 0.25;
  f.set_u32(kItem + 0x10, 8);
  // The item search finds the same item in both passes. With empty hands the fighter walks to it,
  // and with something held it roams instead.
  for (const u32 held : {0u, kItemGObj}) {
    f.set_u32(kFighter + 0x1974, held);
    // Reset on each pass, so that the 1 expected afterwards was written by this run and not the
    // one before.
    f.set_u32(kFighter + 0x1AB4, 0);
    run(kRoamFixed);
    EXPECT_EQ(word(kFighter + 0x1AB4), 1u);
    EXPECT_EQ(f.calls_to(kToItem).size(), held == 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRoamGoal).size(), held == 0 ? 0u : 1u);
    EXPECT_EQ(byte(kFighter + 0x1B81), 0x80 | 0x04 | 0x02 | 0x01);
  }
}

TEST_F(CpuBehaviourModes, PartnersOwnStepMovesByTheSeparationFlag) {
  plant(kOwnStep, {kChooseTarget, kItemSearch, kAttackItem, kIslandEnd, kPlanner, kCore});
  // The flag is bit 0x80 of +0x1B83. Set, it sends the partner through kIslandEnd; clear, through
  // kPlanner. The calls around that step and the final bits are the same either way.
  for (const u8 separated : {u8(0x80), u8(0x00)}) {
    f.set_u8(kFighter + 0x1B83, separated);
    run(kOwnStep);
    const std::vector<u32> expected = {kChooseTarget, kItemSearch, kAttackItem, separated ? kIslandEnd : kPlanner,
                                       kCore};
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(byte(kFighter + 0x1B81), 0xA8);
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::behaviour_modes_smoke
