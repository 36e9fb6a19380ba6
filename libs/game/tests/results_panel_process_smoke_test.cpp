// The results screen's panel process on the port fixture: the timed sounds
// by frame and outcome, the frame count that saturates, the model's opening
// that reveals once and moves on, the wait for a button, and the result
// frames the reveal gives each present player.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_panel_process_smoke {
namespace {

constexpr u32 kSetRowOrigin = 0x8000B1CC;
constexpr u32 kRestartModel = 0x8000BA0C;
constexpr u32 kModelFrame = 0x8000BDB4;
constexpr u32 kShownResult = 0x80174274;
constexpr u32 kCanceled = 0x801743A4;
constexpr u32 kPose = 0x80168B34;
constexpr u32 kAnnounce = 0x80168E54;
constexpr u32 kPauseFlag = 0x801A4634;
constexpr u32 kLeave = 0x801A4B60;
constexpr u32 kSound = 0x800237A8;
constexpr u32 kPanelsDue = 0x801791E4;
constexpr u32 kSetUp = 0x80178BB4;
constexpr u32 kPanelsRun = 0x80178050;
constexpr u32 kForeachAnim = 0x80364C08;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kClearFlags = 0x80371F9C;

constexpr u32 kReveal = 0x80177748;
constexpr u32 kWait = 0x80177920;
constexpr u32 kProcess = 0x80179350;
constexpr u32 kState = 0x8046DBE8;
constexpr u32 kResult = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kModel = 0x80520000;
constexpr u32 kPadMaster = 0x804C1FAC;
constexpr u32 kPadCopy = 0x804C20BC;

// Player records are 0xA8 bytes each and follow the 0x58 bytes at the head of the result.
u32 player(u32 i) { return kResult + 0x58 + 0xA8 * i; }

// Lays out the whole target list again and again, not each target's sites together. For the
// process that is 15 targets five times over, 75 sites, so a target comes round again after all
// the others.
void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets, u32 times) {
  std::vector<u32> sites;
  for (u32 k = 0; k < times; ++k) sites.insert(sites.end(), targets);
  plant_calls(f, function, sites);
}

struct ResultsPanelProcess : ::testing::Test {
  testing::PortFixture f;
  // The stubs read these two members when they are called, so a test can change them between runs
  // without registering the stubs again.
  u32 canceled = 0;
  f64 model_frame = 0;
  // The reveal and the wait are deliberately left out of the stubs: the process reaches the real
  // ones, and their effects on the state can be checked through it.
  void SetUp() override {
    f.register_unit("vantor/gm/gmresultplayer");
    for (const u32 a : {kSetRowOrigin, kRestartModel, kAnnounce, kPauseFlag, kLeave, kSound, kSetUp, kPanelsRun,
                        kForeachAnim, kAnimAll, kClearFlags})
      f.stub(a);
    f.stub(kShownResult, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kResult; });
    f.stub(kCanceled, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = canceled; });
    f.stub(kPose, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 7.0; });
    f.stub(kModelFrame, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = model_frame; });
    f.stub(kPanelsDue, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    plant(f, kProcess,
          {kShownResult, kSetRowOrigin, kPauseFlag, kCanceled, kSound, kAnnounce, kPanelsDue, kSetUp, kAnimAll,
           kModelFrame, kReveal, kRestartModel, kWait, kPanelsRun, kLeave},
          5);
    plant(f, kReveal, {kShownResult, kClearFlags, kPose, kForeachAnim, kAnimAll, kCanceled}, 4);
    plant(f, kWait, {kShownResult, kRestartModel, kReveal}, 1);
    // A test then fills only the slots it needs. A slot left at another value would add its own
    // walks to the reveal and break the count of four.
    for (u32 i = 0; i < 6; ++i) f.set_u8(player(i), 3);  // every slot empty
    f.set_u32(kState + 0x94, kResult);
    f.set_u32(kGObj + 0x28, kModel);
    // The conversion of integers to floats subtracts this constant, so without it the result
    // frames checked in the last test would come out wrong.
    f.set_f64(0x804DA370, 4503601774854144.0);  // 2^52 + 2^31
  }
  void run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
  }
  std::vector<u32> sounds() {
    std::vector<u32> ids;
    for (const auto& c : f.calls_to(kSound)) ids.push_back(c.arg(3));
    return ids;
  }
};

TEST_F(ResultsPanelProcess, TimedSoundsByFrameAndOutcome) {
  const struct {
    u32 frames, canceled;
    std::vector<u32> sounds;
    // The sounds are compared in order, so 50005 must come before 324. On frame 154 the outcome
    // chooses between a sound and the announcement: a cancel plays 50000, a normal end announces
    // the winner. Frame 100 stands for the frames with nothing timed.
    bool announced;
  } cases[] = {{162, 0, {181}, false}, {162, 1, {}, false},      {2, 0, {50005, 324}, false},
               {2, 1, {328}, false},   {154, 1, {50000}, false}, {154, 0, {}, true},
               {100, 0, {}, false}};
  for (const auto& c : cases) {
    f.clear_calls();
    canceled = c.canceled;
    f.set_u8(kState + 1, 5);  // past the steps: only the model animates
    f.set_u32(kState + 8, c.frames);
    run(kProcess);
    EXPECT_EQ(sounds(), c.sounds) << c.frames << " " << c.canceled;
    EXPECT_EQ(f.calls_to(kAnnounce).size(), c.announced ? 1u : 0u) << c.frames;
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), c.frames + 1);
  }
  // At the highest 32-bit value the count must stay put. Wrapping to 0 would make the process act
  // as if on its first frame and play the timed sounds again.
  f.set_u32(kState + 8, 0xFFFFFFFF);
  run(kProcess);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 8), 0xFFFFFFFFu);
}

TEST_F(ResultsPanelProcess, OpeningRevealsOnceAndMovesOnToTheButtons) {
  f.set_f32(0x804DA378, 10.0f);
  f.set_f32(0x804DA37C, 20.0f);
  f.set_f32(0x804DA380, 3.0f);
  f.set_u8(kState + 1, 1);
  // Far from frames 2, 154 and 162, so no timed sound is mixed into this test.
  f.set_u32(kState + 8, 500);
  // Between the limits of 10 and 20: the reveal sets bit 0x40, but the step stays 1 and the model
  // is not restarted. At exactly 20 the second run moves to step 2 and restarts the model at frame
  // 3.
  model_frame = 12.0;
  run(kProcess);
  EXPECT_EQ(rt::read8(f.cpu(), kState) & 0x40, 0x40);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 1u);
  EXPECT_TRUE(f.calls_to(kRestartModel).empty());
  f.clear_calls();
  model_frame = 20.0;
  run(kProcess);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 2u);
  const auto restarts = f.calls_to(kRestartModel);
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0].arg(3), kModel);
  EXPECT_EQ(restarts[0].farg(1), 3.0);

  // The delay step counts down, then asks to leave.
  f.set_u8(kState + 1, 4);
  // A delay of 1 takes two runs. The first lowers it to 0 without leaving, and only the run that
  // already finds 0 asks to leave.
  f.set_u8(kState + 3, 1);
  f.clear_calls();
  run(kProcess);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 3), 0u);
  EXPECT_TRUE(f.calls_to(kLeave).empty());
  run(kProcess);
  EXPECT_EQ(f.calls_to(kLeave).size(), 1u);
}

TEST_F(ResultsPanelProcess, WaitForAButtonOnTheRightPorts) {
  const struct {
    u32 types[4];
    i8 errors[4];
    u32 pressed[4];
    bool moves_on;
  } cases[] = {
      {{0, 1, 3, 3}, {0, 0, 0, 0}, {0, 1, 0, 0}, false},   // a computer's press while a human is connected
      {{0, 1, 3, 3}, {0, 0, 0, 0}, {1, 0, 0, 0}, true},    // the human's press
      {{0, 1, 3, 3}, {-1, 0, 0, 0}, {0, 1, 0, 0}, true},   // no connected human: any connected port
      {{0, 1, 3, 3}, {-1, 0, 0, 0}, {1, 0, 0, 0}, false},  // a press on a port that reports an error
  };
  for (const auto& c : cases) {
    f.clear_calls();
    // Set again for each case, since a case that moves on leaves the step at 3.
    f.set_u8(kState + 1, 2);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(player(i), u8(c.types[i]));
      f.set_u8(kPadMaster + 68 * i + 0x41, u8(c.errors[i]));
      f.set_u32(kPadCopy + 68 * i + 8, c.pressed[i]);
    }
    run(kWait);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 1), c.moves_on ? 3u : 2u);
    // A press that counts also restarts the model once; a press that does not count must leave it
    // running.
    EXPECT_EQ(f.calls_to(kRestartModel).size(), c.moves_on ? 1u : 0u);
  }
}

TEST_F(ResultsPanelProcess, RevealGivesEachPlayerItsResultFrame) {
  const struct {
    u32 canceled, team_mode, placement, rank, team_standing, shown_winner;
    // The rules apply in order: a cancel gives 4 whatever the other fields say; without teams,
    // placement 0 gives 5 and otherwise the rank, here 2, is the frame; with teams, the shown
    // winner gets 5 and others their team's standing, here 3. A shown winner of 9 matches no
    // player, and 0 is the player under test.
    f64 frame;
  } cases[] = {{1, 0, 1, 2, 0, 9, 4.0}, {0, 0, 0, 2, 0, 9, 5.0}, {0, 0, 1, 2, 0, 9, 2.0},
               {0, 1, 1, 2, 3, 9, 3.0}, {0, 1, 1, 2, 3, 0, 5.0}};
  for (const auto& c : cases) {
    f.clear_calls();
    canceled = c.canceled;
    f.set_u8(player(0), 1);
    f.set_u8(player(0) + 0x06, u8(c.placement));
    f.set_u8(player(0) + 0x05, u8(c.rank));
    f.set_u8(player(0) + 0x07, 2);
    // The standing is looked up through the player's team byte, which is 2, so it goes into the
    // third 12-byte team entry.
    f.set_u8(kResult + 0x24 + 12 * 2, u8(c.team_standing));
    f.set_u8(kResult + 0x06, u8(c.team_mode));
    f.set_u8(kState + 6, u8(c.shown_winner));
    f.cpu().regs.gpr[3] = 0;
    f.call(kReveal);
    const auto poses = f.calls_to(kForeachAnim);
    // Only player 0 is present, and one player accounts for four walks. The second carries the
    // pose stub's 7.0 and the fourth the result frame.
    ASSERT_EQ(poses.size(), 4u);
    EXPECT_EQ(poses[1].farg(1), 7.0);
    EXPECT_EQ(poses[3].farg(1), c.frame) << c.team_mode << " " << c.shown_winner;
  }
}

}  // namespace
}  // namespace korv::game::results_panel_process_smoke
