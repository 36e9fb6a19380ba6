// The match-up screen's input: confirmations, the withdraw menu, the start
// after 30 ready frames by the stage rule, computer-only matches and the
// quit combination.
#include "game/tests/gm_tou_bracket_fixture.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

constexpr u32 kA = 0x100, kB = 0x200, kX = 0x400, kStart = 0x1000, kUp = 0x8, kDown = 0x20000;

// Runs the input routine one frame at a time with the screen already built. Port input bytes hold
// 6 with the menu closed and 7 or 8 for its two entries.
struct TouBracketMatchUp : BracketScene {
  void SetUp() override {
    BracketScene::SetUp();
    // This routine lies in the unit itself; stubbing it leaves the build as a recorded call that
    // does not disturb the panels a test has set.
    f.stub(at::fn_8019B81C);
    // With 0 here the slot count stub would answer -1 for the match.
    f.set_u8(match(current), 1);
    set_state(28);
  }
  void players(u32 n) { f.set_u8(kTd + 0x30, u8(n)); }
  void set_panel(u32 p, u8 state, u8 frame = 0) {
    f.set_u8(panel(p) + 3, state);
    f.set_u8(panel(p) + 1, frame);
  }
  void unplug(u32 p) { f.set_u8(kPads + 68 * p + 0x41, 0xFF); }
  u8 input(u32 p) { return byte(kBs + 0x44 + p); }
  u8 port_state(u32 p) { return byte(panel(p) + 3); }
  // The buttons given here travel in r5, apart from the per-port presses that the scene fetches
  // through the pressed stub.
  void frame(u32 buttons = 0) {
    cpu().regs.gpr[4] = 0xFFFFFFFF;  // not read
    run(at::fn_8019A86C, kTd, buttons);
  }
};

TEST_F(TouBracketMatchUp, BuildStateBuildsTheScreenFirst) {
  set_state(27);
  players(0);
  frame();
  const auto build = f.calls_to(at::fn_8019B81C);
  ASSERT_EQ(build.size(), 1u);
  EXPECT_EQ(build[0].arg(3), kTd);
}

TEST_F(TouBracketMatchUp, HumanAndComputerStartByTheStageRuleOnTheThirtiethReadyFrame) {
  players(2);
  set_port(0, 0);
  set_port(1, 1);
  set_port(2, 3);
  set_port(3, 3);
  // State 2 at frame 60 is a confirmed human whose panel has moved far enough to count as ready;
  // the computer on port 1 needs no confirmation.
  set_panel(0, 2, 60);
  f.set_u32(kTd + 0x14, 3);
  // This makes 29 frames, one short of the start, so the counter reads 29 and nothing has been
  // handed over yet.
  for (u32 n = 1; n < 30; ++n) frame(kA);
  EXPECT_EQ(word(kBs), 29u);
  EXPECT_TRUE(f.calls_to(at::gm_SetNextGameModeStateId).empty());
  EXPECT_TRUE(sounds().empty());  // the buttons are not read while all are ready
  frame();
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{3});
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(byte(kTd + 0x2D), 1);
  EXPECT_EQ(state(), 28u);
  // The ports' kinds went into the match's slots, all four.
  const u8 kinds[] = {0, 1, 3, 3};
  for (u32 s = 0; s < 4; ++s) EXPECT_EQ(byte(slot(current, s) + 0x22), kinds[s]);
}

TEST_F(TouBracketMatchUp, APanelNotFarEnoughOrAMissingControllerRestartsTheCount) {
  players(2);
  set_port(0, 0);
  set_port(1, 1);
  f.set_u32(kBs, 12);
  // One frame below the 60 that counts as ready, so the counter falls from 12 to 0 instead of
  // reaching 13.
  set_panel(0, 2, 59);
  frame();
  EXPECT_EQ(word(kBs), 0u);
  // The panel is now far enough, which leaves the missing controller as the sole reason for the
  // second reset.
  set_panel(0, 2, 60);
  unplug(0);
  f.set_u32(kBs, 12);
  frame();
  EXPECT_EQ(word(kBs), 0u);
}

TEST_F(TouBracketMatchUp, ComputerOnlyMatchWaitsThenIsWatchedOrSkipped) {
  players(2);
  set_port(0, 1);
  set_port(1, 1);
  set_port(2, 3);
  set_port(3, 3);
  // On the thirtieth ready frame a match without humans moves to state 29 instead of starting, and
  // the counter keeps its 30.
  for (u32 n = 0; n < 30; ++n) frame();
  EXPECT_EQ(state(), 29u);
  EXPECT_EQ(word(kBs), 30u);

  struct Case {
    u32 buttons, counter;
    std::vector<u32> sounds;
    u32 state;
    bool handed_over;
  };
  // B or X skips the match to state 31, while Start hands over to watch it. Without input the
  // counter going from 299 to 300 skips it too. A and B together do both, the skip sound coming
  // first.
  const Case cases[] = {{0, 30, {}, 29, false},
                        {kB, 30, {0}, 31, false},
                        {kX, 30, {0}, 31, false},
                        {kStart, 30, {1}, 29, true},
                        {0, 299, {0}, 31, false},
                        {kA | kB, 30, {0, 1}, 31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons + c.counter);
    f.clear_calls();
    set_state(29);
    f.set_u32(kBs, c.counter);
    // A 7 is neither of the values the routine writes, so an untouched byte can be told from a
    // written one.
    f.set_u8(kTd + 0x2D, 7);
    frame(c.buttons);
    EXPECT_EQ(word(kBs), c.counter + 1);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId).size(), c.handed_over ? 1u : 0u);
    // The handover is tested first because with A and B together the skip's 0 is replaced by the
    // handover's 1.
    EXPECT_EQ(byte(kTd + 0x2D), c.handed_over ? 1 : c.state == 31 ? 0 : 7);
    EXPECT_EQ(f.calls_to(at::fn_8018EC48).size(), c.state == 31 ? 1u : 0u);
  }
}

TEST_F(TouBracketMatchUp, WithdrawnHumanLeavesTheMatchAndItsResultIsTaken) {
  players(2);
  set_port(0, 0);
  set_port(1, 0);
  set_port(2, 3);
  set_port(3, 3);
  set_panel(0, 4, 130);
  set_panel(1, 2, 61);
  // One more ready frame brings the count to 30, so the single call below reaches the start
  // decision.
  f.set_u32(kBs, 29);
  frame();
  // The withdrawn port becomes empty, and that kind is copied to its slot. One player is left, so
  // the result is taken through state 31 and no match is started.
  EXPECT_EQ(byte(port(0) + 2), 3);
  EXPECT_EQ(byte(slot(current, 0) + 0x22), 3);
  EXPECT_EQ(byte(slot(current, 1) + 0x22), 0);
  EXPECT_EQ(state(), 31u);
  EXPECT_EQ(byte(kTd + 0x2D), 0);
  EXPECT_EQ(f.calls_to(at::fn_8018EC48).size(), 1u);
  EXPECT_TRUE(f.calls_to(at::gm_SetNextGameModeStateId).empty());
}

TEST_F(TouBracketMatchUp, PlayersButtonsMoveTheirMenuAndPortStates) {
  struct Case {
    u8 input, state;
    u32 buttons;
    u8 input_after, state_after;
    std::vector<u32> sounds;
    bool rumble;
  };
  // A on the closed menu confirms a port, with rumble, from states 0, 3 and 5, while from 4 it
  // takes a withdrawal back to 5. X opens the menu, or turns a confirmed 2 into 3 without opening
  // it. In the menu entry 7 just closes it and entry 8 withdraws to state 4. Moves past either end
  // make no sound.
  const Case cases[] = {
      {6, 0, kA, 6, 1, {1}, true},   {6, 3, kStart, 6, 1, {1}, true}, {6, 5, kA, 6, 1, {1}, true},
      {6, 4, kA, 6, 5, {1}, false},  {6, 1, kA, 6, 1, {1}, false},    {7, 0, kA, 6, 0, {1}, false},
      {8, 0, kA, 6, 4, {1}, false},  {6, 0, kX, 7, 0, {0}, false},    {6, 2, kX, 6, 3, {0}, false},
      {6, 1, kX, 6, 1, {}, false},   {7, 0, kX, 6, 0, {0}, false},    {8, 2, kX, 6, 2, {0}, false},
      {7, 0, kDown, 8, 0, {2}, false}, {8, 0, kUp, 7, 0, {2}, false},  {7, 0, kUp, 7, 0, {}, false},
      {6, 0, kDown, 6, 0, {}, false},
  };
  players(3);
  set_port(0, 0, 0, 0, 0, 0, 801);
  set_port(1, 1);
  set_port(2, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.input) << "/" << int(c.state) << "/" << c.buttons);
    f.clear_calls();
    f.set_u8(kBs + 0x44, c.input);
    // Frame 5 is short of 60, so port 0 is not ready in any case and its buttons are read.
    set_panel(0, c.state, 5);
    f.set_u8(panel(0) + 4, 1);
    pressed[0] = c.buttons;
    frame();
    EXPECT_EQ(input(0), c.input_after);
    EXPECT_EQ(port_state(0), c.state_after);
    EXPECT_EQ(sounds(), c.sounds);
    const auto rumble = f.calls_to(at::gm_80167858);
    ASSERT_EQ(rumble.size(), c.rumble ? 1u : 0u);
    if (c.rumble) {
      EXPECT_EQ(rumble[0].arg(3), 0u);
      EXPECT_EQ(rumble[0].arg(4), 120u);
      EXPECT_EQ(rumble[0].arg(5), 11u);
      EXPECT_EQ(rumble[0].arg(6), 20u);
    }
    if (c.input == 6 && c.state == 2 && c.buttons == kX) {
      EXPECT_EQ(byte(panel(0) + 4), 0);
    }
  }
}

TEST_F(TouBracketMatchUp, WithdrawingIsRefusedOnceAllButOneHaveWithdrawn) {
  players(2);
  set_port(0, 0);
  set_port(1, 0);
  set_panel(0, 0);
  // Port 1 has already withdrawn, which makes port 0 the last one left of two.
  set_panel(1, 4);
  f.set_u8(kBs + 0x44, 6);
  f.set_u8(kBs + 0x45, 6);
  pressed[0] = kX;
  frame();
  EXPECT_EQ(input(0), 6);
  EXPECT_TRUE(sounds().empty());
  // Puts the cursor straight on the withdraw entry, to show that the refusal holds there as well
  // and not just when the menu is opened.
  f.set_u8(kBs + 0x44, 8);
  pressed[0] = kA;
  frame();
  EXPECT_EQ(port_state(0), 0);
  EXPECT_EQ(input(0), 8);
}

TEST_F(TouBracketMatchUp, QuitCombinationNeedsAHumanWithoutAController) {
  players(2);
  set_port(0, 0);
  set_port(1, 1);
  // Entry 4 answers for an index beyond the four ports, so the press is not tied to one player.
  pressed[4] = kA;
  held = 0x1160;
  frame();
  EXPECT_TRUE(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).empty());
  // 0x1120 lacks the 0x40 bit of the full 0x1160, so the combination fails even though port 0 now
  // has no controller.
  held = 0x1120;
  unplug(0);
  frame();
  EXPECT_TRUE(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).empty());
  held = 0x1160;
  // Drops the calls of the two refused frames, so the exact counts below belong to the accepted
  // one.
  f.clear_calls();
  frame();
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5E70).size(), 1u);
  const auto frees = f.calls_to(at::mn_8022F138);
  ASSERT_EQ(frees.size(), 2u);
  EXPECT_EQ(frees[0].arg(3), 0x19u);
  EXPECT_EQ(frees[0].arg(4), 0x1Cu);
  EXPECT_EQ(frees[1].arg(3), 0x12u);
  EXPECT_EQ(frees[1].arg(4), 0x15u);
  EXPECT_EQ(f.calls_to(at::mn_8022F268).size(), 1u);
  EXPECT_EQ(first_args(at::gm_ChangeGameModeAfterCurrentScene), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
