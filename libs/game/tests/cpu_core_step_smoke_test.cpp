// The CPU player's core step on the port fixture: the goal kept over floor
// inside the shrunk blast zones with its distance stored, the goal moved to
// the fighter when there is no floor, the situation rows entering with and
// without the release, and the level-chance path on the r31 it was given.
#include "cpu_decision_fixture.h"

#include "game/shared/square_root.h"

namespace korv::game::cpu_player_test::core_step_smoke {
namespace {

constexpr u32 kCore = 0x800ADE48;
constexpr u32 kCheckFloor = 0x8004F008, kClaimedLine = 0x800A1B38;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kWatch = 0x8016C75C, kRandf = 0x80380528, kRelease = 0x800B4A78;
constexpr u32 kGrabbing = 0x800A3180, kShieldTest = 0x800A2C80, kAttackChoice = 0x800BB9B4, kWindow = 0x800A5ACC;
constexpr u32 kTest3 = 0x800B9CBC, kTest2 = 0x800B8A9C, kApproach = 0x800B732C, kTest13 = 0x800A3710;
constexpr u32 kItemTest = 0x800A5980, kGoalReached = 0x800A3554;

struct CpuCoreStep : CpuPlayerFixture {
  CpuCoreStep() {
    std::vector<u32> code = {kCheckFloor, kClaimedLine, kLeft, kRight, kBottom, kTop, kCheckFloor, kClaimedLine,
                             kWatch, kWatch, kRandf, kRandf};
    for (u32 i = 0; i < 12; ++i) code.push_back(kRelease);
    for (const u32 c : {kGrabbing, kShieldTest, kAttackChoice, kWindow, kAttackChoice, kTest3, kTest2, kApproach,
                        kTest13, kItemTest, kGoalReached})
      code.push_back(c);
    plant(kCore, code);
    float_answers[kLeft] = -200.0;
    float_answers[kRight] = 200.0;
    float_answers[kBottom] = -100.0;
    float_answers[kTop] = 150.0;
    f.set_f32(kFighter + 0x1FFC, 10.0f);
    f.set_f32(kFighter + 0x2000, 10.0f);
    f.set_f32(kFighter + 0xB0, 0.0f);
    f.set_f32(kFighter + 0xB4, 0.0f);
    f.set_f32(kFighter + 0x1ADC, 30.0f);
    f.set_f32(kFighter + 0x1AE0, 20.0f);
    f.set_u32(kFighter + 0x1B04, 7);
  }
};

TEST_F(CpuCoreStep, KeepsAGoalOverFloorAndStoresItsDistance) {
  answers[kCheckFloor] = 1;
  f.set_u32(kFighter + 0x10, 293);
  run(kCore);
  EXPECT_EQ(single(kFighter + 0x1ADC), 30.0f);
  EXPECT_EQ(single(kFighter + 0x1AE0), 20.0f);
  EXPECT_EQ(word(kFighter + 0x1AE4), bits(f32(refine_sqrtf(1300.0, 3, 0.5, 3.0))));
  EXPECT_EQ(word(kFighter + 0x1AA0), 17u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const std::vector<u32> expected = {kCheckFloor, kClaimedLine, kLeft, kRight, kBottom, kTop, kWatch, kRelease};
  EXPECT_EQ(targets(), expected);
  // The probe through the goal: 7.5 above and below it.
  const testing::StubCall& probe = f.calls()[0];
  EXPECT_EQ(probe.farg(1), 30.0);
  EXPECT_EQ(probe.farg(2), 27.5);
  EXPECT_EQ(probe.farg(4), 12.5);
  EXPECT_EQ(probe.arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(probe.arg(10), 0u);
}

TEST_F(CpuCoreStep, MovesTheGoalToAGroundedFighterWithoutFloorAndFindsNoMode) {
  f.set_f32(kFighter + 0xB0, 4.0f);
  f.set_f32(kFighter + 0xB4, -3.0f);
  f.set_u8(kFighter + 0x1B82, 0xFF);
  run(kCore);
  EXPECT_EQ(single(kFighter + 0x1ADC), 4.0f);
  EXPECT_EQ(single(kFighter + 0x1AE0), -3.0f);
  EXPECT_EQ(byte(kFighter + 0x1B82), 0xDF);
  // A squared distance of 0 is not above the zero constant: stored as it is.
  EXPECT_EQ(word(kFighter + 0x1AE4), 0u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  for (const u32 t : targets()) {
    EXPECT_NE(t, kLeft);
    EXPECT_NE(t, kRelease);
    EXPECT_NE(t, kGoalReached);
  }
}

TEST_F(CpuCoreStep, TakesModesEightThirteenAndFourteenWithoutTheRelease) {
  answers[kCheckFloor] = 1;
  struct Case {
    u32 approach, test13, held, item_kind;
    u32 mode;
  };
  for (const Case c : {Case{1, 0, 0, 0, 8}, Case{0, 1, 0, 0, 13}, Case{0, 0, kItemGObj, 34, 14}}) {
    answers[kApproach] = c.approach;
    answers[kTest13] = c.test13;
    f.set_u32(kFighter + 0x1974, c.held);
    f.set_u32(kItem + 0x10, c.item_kind);
    f.set_u32(kFighter + 0x1AA0, 0);
    f.set_u32(kFighter + 0x10, 0);
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1AA0), c.mode);
    EXPECT_EQ(f.calls_to(kRelease).size(), 0u) << c.mode;
  }
}

TEST_F(CpuCoreStep, LevelChanceEntersModeEighteenOnlyWithTheIncomingR31Set) {
  f.cpu().strict = false;
  answers[kCheckFloor] = 1;
  float_answers[kRandf] = 0.25;
  f.set_u32(kFighter + 0x1A94, 3);
  f.set_u32(kFighter + 0x1A98, 9);
  f.set_u8(kFighter + 0x221A, 0x10);
  f.set_u8(kFighter + 0x1B81, 0x80);
  for (const u32 r31 : {kFighter, 0u}) {
    f.set_u32(kFighter + 0x1AA0, 0);
    f.cpu().regs.gpr[31] = r31;
    run(kCore);
    EXPECT_EQ(byte(kFighter + 0x1B81), 0u);
    // 0.1 x 9 > 0.25: the chance bit is set.
    EXPECT_EQ(byte(kFighter + 0x1B82) & 0x40, 0x40);
    EXPECT_EQ(word(kFighter + 0x1AA0), r31 != 0 ? 18u : 0u);
    EXPECT_EQ(f.cpu().regs.gpr[31], r31);
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::core_step_smoke
