// The second boss kind's back airplane, reappearance, joint-action,
// defeat and entrance units on the port fixture: the main path of each
// larger function, with the calls it makes and the fields it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_back_and_tag_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kKindData = 0x80630000, kAttributes = 0x80631000;
constexpr u32 kHeldGObj = 0x80640000, kHeld = 0x80650000, kJoint = 0x80660000;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4, ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCo_800DE2A8 = 0x800DE2A8, ftCo_800DE7C0 = 0x800DE7C0, Fighter_UnkSetFlag = 0x8006CFBC;
constexpr u32 ftSr_GrabUnk1_8015B670 = 0x8015B670, ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88, ftBossLib_8015C5F8 = 0x8015C5F8;
constexpr u32 ftBossLib_8015C208 = 0x8015C208, ftBossLib_8015C2E0 = 0x8015C2E0, ftBossLib_8015C358 = 0x8015C358;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8, ftSr_Init_801594D4 = 0x801594D4;
constexpr u32 ftSr_Init_80159670 = 0x80159670;

constexpr u32 kBackAirplane1 = 0x801592D4, kBackAirplane1Anim = 0x80159388, kBackAirplane2Anim = 0x80159534;
constexpr u32 kWait11 = 0x80159AA4, kWait11Anim = 0x80159D04, kSqueezeAnim = 0x8015A464;
constexpr u32 kThrowEntry = 0x8015A560, kDefeat = 0x8015ADD0, kCameraSequence = 0x8015B2C0;

struct SkarrumActions : ft_state_test::FighterStateFixture {
  SkarrumActions() {
    for (const char* unit :
         {"vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane1", "vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane2",
          "vantor/ft/kinds/ftSkarrum/ftskarrumwait11", "vantor/ft/kinds/ftSkarrum/ftskarrumsqueeze",
          "vantor/ft/kinds/ftSkarrum/ftskarrumthrow", "vantor/ft/kinds/ftSkarrum/ftskarrumtaggrab",
          "vantor/ft/kinds/ftSkarrum/ftskarrumgrabunk1b174"})
      f.register_unit(unit);
    // Links the fighter to its attributes and the held object to its own record. The held slot at
    // 0x1A58 is left to the tests, since having a fighter in hand or not changes the path.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kHeldGObj + 0x2C, kHeld);
    stand_in(kChangeMotionState);
  }
  void animation_ends() { answer(ftAnim_IsFramesRemaining, 0); }
};

TEST_F(SkarrumActions, BackAirplaneEntryTakesTheHeldFighterInAndAimsAtTheCatchPoint) {
  plant(kBackAirplane1,
        {kChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4, ftCommon_8007E2FC, ftSr_GrabUnk1_8015B670});
  f.set_f32(kAttributes + 0xD0, 31.25f);
  f.set_f32(kAttributes + 0xD4, -7.5f);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x2354, 0x7FC00000);
  run(kBackAirplane1);
  EXPECT_EQ(state_changes().at(0).state, 367u);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(3), kFighter);
  // 511 is 0x1FF, the low nine bits set. The throw of the second airplane passes 0 to the same
  // function.
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(4), 511u);
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015B670).at(0).arg(3), kHeldGObj);
  EXPECT_EQ(field(0x234C), 31.25f);
  EXPECT_EQ(field(0x2350), -7.5f);
  EXPECT_EQ(word(0x2354), 0u);
  // Without a fighter held the held fighter's state is left alone.
  f.clear_calls();
  // 0 is the empty value of the held slot. The entry must test for it, or the call would be handed
  // a null object.
  f.set_u32(kFighter + 0x1A58, 0);
  run(kBackAirplane1);
  EXPECT_TRUE(f.calls_to(ftSr_GrabUnk1_8015B670).empty());
}

TEST_F(SkarrumActions, BackAirplaneOneGoesOnByTheChosenAction) {
  plant(kBackAirplane1Anim, {ftBossLib_8015C5F8, ftAnim_IsFramesRemaining, ftSr_Init_801594D4, ftSr_Init_80159670});
  animation_ends();
  struct Case {
    u32 chosen;
    u32 next;
  };
  // 0 names neither follow-on and goes the same way as 369, so the second entry is the fallback
  // and not a match on its own number.
  for (const Case c : {Case{368, ftSr_Init_801594D4}, Case{369, ftSr_Init_80159670}, Case{0, ftSr_Init_80159670}}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2250, c.chosen);
    f.set_u32(kFighter + 0x2204, 1);
    run(kBackAirplane1Anim);
    EXPECT_EQ(order(), (std::vector<u32>{ftBossLib_8015C5F8, ftAnim_IsFramesRemaining, c.next})) << c.chosen;
    EXPECT_EQ(word(0x2204), 0u);
  }
}

TEST_F(SkarrumActions, BackAirplaneTwoThrowsWithTheKnockbackTurnedAbout) {
  plant(kBackAirplane2Anim, {ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                             ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  // The throw's store to 0x1844 comes before the sign is turned, so -1.0 must end as 1.0. It also
  // empties the held slot, so the reaction call and the turn itself need the pointer taken
  // earlier.
  stand_in(ftCo_800DE2A8, [](rt::Cpu& c) {
    rt::write32(c, kFighter + 0x1A58, 0);
    rt::write32(c, kHeld + 0x1844, 0xBF800000);  // -1.0
  });
  animation_ends();
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2360, 1);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  run(kBackAirplane2Anim);
  EXPECT_EQ(order(), (std::vector<u32>{ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                                       ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88}));
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015B850).at(0).arg(4), 339u);
  EXPECT_EQ(f.calls_to(ftCo_800DE2A8).at(0).arg(4), kHeldGObj);
  EXPECT_EQ(f.calls_to(ftCo_800DE7C0).at(0).arg(3), kHeldGObj);
  EXPECT_EQ(single(kHeld + 0x1844), 1.0f);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2360), 0u);
}

TEST_F(SkarrumActions, ReappearingShrinksTheBossAndStepsItBack) {
  plant(kWait11, {kChangeMotionState, ftAnim_8006EBA4, ftBossLib_8015C208});
  stand_in(ftBossLib_8015C208, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x42C80000); });  // x 100.0
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x14, 0x40);  // matrix already dirty: no marking call
  f.set_f32(kJoint + 0x2C, 2.0f);
  f.set_f32(kJoint + 0x30, 3.0f);
  f.set_f32(kJoint + 0x34, 4.0f);
  // Height and timer are integers in the attributes but singles in the record: -20 becomes -20.0
  // and 12 becomes 12.0. The step count at 0x100 is copied as an integer.
  f.set_u32(kAttributes + 0xF4, u32(-20));
  f.set_u32(kAttributes + 0xF8, 12);
  f.set_f32(kAttributes + 0xFC, 0.5f);
  f.set_u32(kAttributes + 0x100, 2);
  run(kWait11);
  EXPECT_EQ(state_changes().at(0).state, 373u);
  EXPECT_EQ(field(0xB0), 100.0f);
  EXPECT_EQ(field(0xB4), -20.0f);
  EXPECT_EQ(field(0x2340), 12.0f);
  EXPECT_EQ(word(0x239C), 2u);
  // The step on each axis is (full scale - start) / count: x (2.0 - 0.5) / 2 = 0.75, y (3.0 - 0.5)
  // / 2 = 1.25, z (4.0 - 0.5) / 2 = 1.75. It has to be worked out before the start scale of 0.5
  // replaces the full one in the joint.
  EXPECT_EQ(field(0x2384), 0.75f);
  EXPECT_EQ(field(0x2388), 1.25f);
  EXPECT_EQ(field(0x238C), 1.75f);
  EXPECT_EQ(single(kJoint + 0x2C), 0.5f);
  EXPECT_EQ(single(kJoint + 0x34), 0.5f);
  EXPECT_EQ(word(0x2200), 1u);

  plant(kWait11Anim, {ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  answer(ftAnim_IsFramesRemaining, 1);
  // x grows from 0.5 to 1.25 and then 2.0, its old size. The third run must add nothing, where one
  // more step would give 2.75, and by then the growth flag at 0x2200 is down.
  const std::vector<f32> x_after{1.25f, 2.0f, 2.0f};
  for (const f32 x : x_after) {
    run(kWait11Anim);
    EXPECT_EQ(single(kJoint + 0x2C), x);
  }
  EXPECT_EQ(single(kJoint + 0x34), 4.0f);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(SkarrumActions, JointActionJoinsTheFirstBossAndEndsWhenItIsDown) {
  plant(kThrowEntry, {ftBossLib_GetFighterGObj, kChangeMotionState, ftAnim_8006EBA4});
  answer(ftBossLib_GetFighterGObj, 0x80670000);
  f.set_u32(kFighter + 0x2204, 5);
  run(kThrowEntry);
  EXPECT_EQ(f.calls_to(ftBossLib_GetFighterGObj).at(0).arg(3), 27u);
  EXPECT_EQ(word(0x1A5C), 0x80670000u);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(state_changes().at(0).state, 379u);

  plant(kSqueezeAnim, {ftBossLib_8015C5F8, ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining,
                       Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88});
  // Frames remain in all three cases, so an ending can come from the partner's condition alone.
  answer(ftAnim_IsFramesRemaining, 1);
  struct Case {
    u32 defeated, asleep;
    std::vector<u32> calls;
  };
  // Defeat is asked about first, and a yes skips the second question. Either ending makes the flag
  // call before the return to waiting.
  const std::vector<Case> cases{
      {0, 0, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}},
      {1, 0, {ftBossLib_8015C2E0, Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88}},
      {0, 1, {ftBossLib_8015C2E0, ftBossLib_8015C358, Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(ftBossLib_8015C2E0, c.defeated);
    answer(ftBossLib_8015C358, c.asleep);
    // Put back for each case, because an ending clears the partner pointer.
    f.set_u32(kFighter + 0x1A5C, 0x80670000);
    run(kSqueezeAnim);
    EXPECT_EQ(order(), c.calls);
    // The first two cases both make three calls, so the count cannot tell them apart and the
    // defeat answer has to. The pointer survives in the case that goes on.
    EXPECT_EQ(word(0x1A5C), c.calls.size() == 3 && !c.defeated ? 0x80670000u : 0u);
  }
}

TEST_F(SkarrumActions, DefeatStopsItemsAndSoundsAndLaunchesTheBoss) {
  constexpr u32 it_802F046C = 0x802F046C, lbAudioAx_800236B8 = 0x800236B8, ft_800881D8 = 0x800881D8;
  constexpr u32 ft_PlaySFX = 0x80088148, release = 0x8015B800;
  plant(kDefeat, {it_802F046C, it_802F046C, it_802F046C, it_802F046C, lbAudioAx_800236B8, lbAudioAx_800236B8,
                  lbAudioAx_800236B8, release, kChangeMotionState, ftAnim_8006EBA4, ft_800881D8, ft_PlaySFX});
  // Seven words in a row: four items from 0x2368, then three sounds from 0x2378. The low digit is
  // the slot number, so the fourth item ends in 3 and the first sound in 4.
  for (u32 i = 0; i < 7; ++i) f.set_u32(kFighter + 0x2368 + 4 * i, 0x80680000 + i);
  f.set_u32(kFighter + 0x2360, 1);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  f.set_f32(kAttributes + 0x12C, 6.5f);
  f.set_f32(kAttributes + 0x134, -2.25f);
  f.set_f32(kAttributes + 0x13C, 90.9f);
  run(kDefeat);
  const auto items = f.calls_to(it_802F046C);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[3].arg(3), 0x80680003u);
  EXPECT_EQ(f.calls_to(lbAudioAx_800236B8).at(0).arg(3), 0x80680004u);
  EXPECT_EQ(f.calls_to(release).at(0).arg(3), kHeldGObj);
  // The first item slot is zeroed once its item is ended, while the first sound slot keeps its
  // handle after the stop.
  EXPECT_EQ(word(0x2368), 0u);
  EXPECT_EQ(word(0x2378), 0x80680004u);
  EXPECT_EQ(field(0x84), 6.5f);
  EXPECT_EQ(field(0x88), -2.25f);
  // 90.9 is cut to 90, where rounding would give 91.
  EXPECT_EQ(word(0x2348), 90u);
  EXPECT_EQ(state_changes().at(0).state, 385u);
  EXPECT_EQ(f.calls_to(ft_PlaySFX).at(0).arg(4), 320025u);
}

TEST_F(SkarrumActions, CameraSequenceDispatchesThroughTheStageTable) {
  constexpr u32 kTable = 0x803D4998, FindNearest = 0x8008627C, PlayerIndex = 0x80086BE0;
  constexpr u32 Subject = 0x8002E6FC, Distance = 0x8002ED9C, Angle = 0x8002EEC8, Zoom = 0x8002EC7C;
  constexpr u32 Apply = 0x8002EF14, Duration = 0x8002F0E4, Done = 0x8002F260, Follow = 0x8002E948;
  constexpr u32 Release = 0x8002F274, Standard = 0x8002F474, Pitch = 0x8002EB5C;
  // The dispatch takes its jump targets from guest memory, so the table must be filled before the
  // first run. The position of an address here is its stage number, 0 to 9.
  const u32 handlers[] = {0x8015B2FC, 0x8015B35C, 0x8015B390, 0x8015B3B8, 0x8015B3EC,
                          0x8015B404, 0x8015B43C, 0x8015B46C, 0x8015B4AC, 0x8015B4BC};
  for (u32 i = 0; i < 10; ++i) f.set_u32(kTable + 4 * i, handlers[i]);
  // Several names recur, so a return address is needed to tell one site from another. site() takes
  // an index into this list from 0: 6 is the first Apply, 7 the second Zoom, 12 the second
  // Duration.
  plant(kCameraSequence, {FindNearest, PlayerIndex, Subject, Distance, Angle, Zoom, Apply, Zoom, Duration, Done,
                          Follow, Distance, Duration, Done, Zoom, Duration, Done, Distance, Zoom, Pitch, Apply,
                          Release, Zoom, Apply, Distance, Zoom, Apply, Distance, Zoom, Pitch, Apply, Release,
                          Standard});
  f.set_f32(0x804DA1A0, 510.5f);
  answer(FindNearest, 0x80690000);
  // Bits above the low byte show that the player index is narrowed to a byte: Subject must get 3,
  // not 0x1203.
  answer(PlayerIndex, 0x1203);
  run(kCameraSequence);
  EXPECT_EQ(f.calls_to(FindNearest).at(0).arg(3), kFighter + 0xB0);
  EXPECT_EQ(f.calls_to(Subject).at(0).arg(3), 3u);
  EXPECT_EQ(f.calls_to(Distance).at(0).farg(1), 510.5);
  EXPECT_EQ(f.calls_to(Duration).at(0).arg(3), 120u);
  // Each camera call returns into its own site of the stage's handler.
  EXPECT_EQ(f.calls_to(Zoom).at(1).lr, site(kCameraSequence, 7));
  EXPECT_EQ(f.calls_to(Apply).at(0).lr, site(kCameraSequence, 6));
  // The word at 0x2340 is an integer stage here, though the reappearance keeps a float timer in
  // it.
  EXPECT_EQ(word(0x2340), 1u);
  // A camera move still under way holds the stage.
  f.clear_calls();
  answer(Done, 0);
  run(kCameraSequence);
  EXPECT_EQ(order(), (std::vector<u32>{Done}));
  EXPECT_EQ(word(0x2340), 1u);
  answer(Done, 1);
  // The log is not cleared before this run. The held run made no Follow or Duration call, so index
  // 0 still means this one.
  run(kCameraSequence);
  EXPECT_EQ(f.calls_to(Follow).at(0).arg(3), 0x8015B4ECu);
  EXPECT_EQ(f.calls_to(Duration).at(0).lr, site(kCameraSequence, 12));
  EXPECT_EQ(word(0x2340), 2u);
  // The last stage waits out its timer, then the standard camera is back.
  f.set_u32(kFighter + 0x2340, 9);
  // The timer counts calls: 2 falls to 1 and nothing happens, then to 0 and the standard camera
  // returns.
  f.set_u32(kFighter + 0x2348, 2);
  f.clear_calls();
  run(kCameraSequence);
  EXPECT_TRUE(order().empty());
  run(kCameraSequence);
  EXPECT_EQ(order(), (std::vector<u32>{Standard}));
  EXPECT_EQ(word(0x2340), 10u);
  f.clear_calls();
  // Stage 10 lies past the ten table entries, so it must be caught before the table is read.
  run(kCameraSequence);
  EXPECT_TRUE(order().empty());
}

}  // namespace
}  // namespace korv::game::skarrum_back_and_tag_smoke
