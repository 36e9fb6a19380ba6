// The match-up screen's input read against its rules: each player's buttons
// on the stay/withdraw menu and the port states, the refusal to let the last
// player withdraw, and the computer-only match's watch and skip buttons,
// which come from the caller's r5.
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"
#include "planted_sites.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Port 0 alone decides the outcome here: port 1 is a computer that already counts as ready, and
// ports 2 and 3 are of kind 3, whose buttons are not read. Tests change single bytes on top of
// this scene and then run the input routine once per case.
struct TouBracketConfirm : BracketScene {
  void SetUp() override {
    BracketScene::SetUp();
    f.set_u8(match(current), 1);
    set_state(28);
    f.set_u8(kTd + 0x30, 2);
    // Port 0 the human under test, port 1 a computer.
    set_port(0, 0, 3, 0, 0, 0, 0x8005);
    set_port(1, 1);
    set_port(2, 3);
    set_port(3, 3);
    // The byte at +3 of a panel is the port state. The cases below name its values: 0 waiting, 1
    // turning ready, 2 ready, 3 taken back, 4 withdrawn, 5 coming back.
    f.set_u8(panel(1) + 3, 2);
    f.set_u8(panel(1) + 1, 0);
  }
  // r4 gets all its bits set, so a routine that took the buttons from there would see every one of
  // them pressed.
  void run_input(u32 buttons_r5 = 0) {
    cpu().regs.gpr[4] = 0xFFFFFFFF;  // not read
    run(at::fn_8019A86C, kTd, buttons_r5);
  }
};

TEST_F(TouBracketConfirm, PlayersButtonsMoveTheMenuAndThePortState) {
  struct Case {
    const char* what;
    u32 buttons;
    // The menu byte is 6 when closed, 7 on stay and 8 on withdraw. The other port matters because
    // a second withdrawal is refused: with it at 4, A on withdraw leaves menu 8 and state 0 as
    // they were, though sound 1 still plays.
    u8 menu, port_state, other_state;  // other_state: port 1's port state
    u8 menu_after, port_state_after;
    std::vector<u32> sounds;
    bool rumble;
    u8 end_flag_after;
  };
  // With the menu closed, A or Start turns 0, 3 or 5 into 1 with a rumble; a withdrawn port goes
  // from 4 to 5 without one. On an open menu A settles the menu and not the readiness, so 7 leaves
  // the port at 0. Of two buttons at once the first in the order A, X, direction wins: 0x500 on
  // stay gives sound 1, not 0.
  const Case cases[] = {
      {"A waiting", 0x100, 6, 0, 2, 6, 1, {1}, true, 0x77},
      {"Start taken back", 0x1000, 6, 3, 2, 6, 1, {1}, true, 0x77},
      {"A coming back", 0x100, 6, 5, 2, 6, 1, {1}, true, 0x77},
      {"A withdrawn comes back", 0x100, 6, 4, 2, 6, 5, {1}, false, 0x77},
      {"A while turning ready", 0x100, 6, 1, 2, 6, 1, {1}, false, 0x77},
      {"A when ready", 0x100, 6, 2, 2, 6, 2, {1}, false, 0x77},
      {"A on stay closes", 0x100, 7, 0, 2, 6, 0, {1}, false, 0x77},
      {"A on withdraw", 0x100, 8, 0, 2, 6, 4, {1}, false, 0x77},
      {"A on withdraw, the other withdrawn", 0x100, 8, 0, 4, 8, 0, {1}, false, 0x77},
      {"X opens the menu", 0x400, 6, 0, 2, 7, 0, {0}, false, 0x77},
      {"X refused, the other withdrawn", 0x400, 6, 3, 4, 6, 3, {}, false, 0x77},
      {"X takes a confirmation back", 0x400, 6, 2, 2, 6, 3, {0}, false, 0},
      {"X while turning ready", 0x400, 6, 1, 2, 6, 1, {}, false, 0x77},
      {"X while withdrawn", 0x400, 6, 4, 2, 6, 4, {}, false, 0x77},
      {"X closes on stay", 0x400, 7, 0, 2, 6, 0, {0}, false, 0x77},
      {"X closes on withdraw", 0x400, 8, 5, 2, 6, 5, {0}, false, 0x77},
      {"up on withdraw (pad)", 0x8, 8, 0, 2, 7, 0, {2}, false, 0x77},
      {"up on withdraw (stick)", 0x10000, 8, 0, 2, 7, 0, {2}, false, 0x77},
      {"up on stay", 0x8, 7, 0, 2, 7, 0, {}, false, 0x77},
      {"down on stay (pad)", 0x4, 7, 0, 2, 8, 0, {2}, false, 0x77},
      {"down on stay (stick)", 0x20000, 7, 0, 2, 8, 0, {2}, false, 0x77},
      {"down on withdraw", 0x4, 8, 0, 2, 8, 0, {}, false, 0x77},
      {"A and X together take A", 0x500, 7, 0, 2, 6, 0, {1}, false, 0x77},
      {"X and down together take X", 0x404, 7, 0, 2, 6, 0, {0}, false, 0x77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from nine, the zero expected below shows that the counter was cleared, even where
    // both ports are at 2 but port 0's panel frame is still 0.
    f.set_u32(kBs, 9);
    f.set_u8(kBs + 0x44, c.menu);
    f.set_u8(panel(0) + 3, c.port_state);
    f.set_u8(panel(0) + 1, 0);
    // 0x77 marks the byte as untouched. Taking back a confirmation from state 2 is the one case
    // that must clear it.
    f.set_u8(panel(0) + 4, 0x77);
    f.set_u8(panel(1) + 3, c.other_state);
    pressed[0] = c.buttons;
    f.clear_calls();
    run_input();
    EXPECT_EQ(byte(kBs + 0x44), c.menu_after);
    EXPECT_EQ(byte(panel(0) + 3), c.port_state_after);
    EXPECT_EQ(byte(panel(0) + 4), c.end_flag_after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(word(kBs), 0u);
    EXPECT_EQ(state(), 28u);
    const auto rumble = f.calls_to(at::gm_80167858);
    ASSERT_EQ(rumble.size(), c.rumble ? 1u : 0u);
    if (c.rumble) {
      EXPECT_EQ(rumble[0].arg(3), 0u);
      // Port 0 was set up with 0x8005, which is not below 120, so 120 is passed instead. Read as a
      // byte it would be 5, and as a signed halfword negative, and both would wrongly count as
      // below 120.
      EXPECT_EQ(rumble[0].arg(4), 120u);
      EXPECT_EQ(rumble[0].arg(5), 11u);
      EXPECT_EQ(rumble[0].arg(6), 20u);
    }
    // Only the human's buttons are read.
    EXPECT_EQ(first_args(at::fn_8018F640), (std::vector<u32>{4, 0}));
  }
}

TEST_F(TouBracketConfirm, RumbleTakesTheSavedNameBelow120AndSkipsPortsWithoutAController) {
  // 44 is below 120 and reaches the rumble unchanged. Port 1 is now a second human, so its state
  // and its own menu byte at 0x45 must be put to waiting and closed.
  set_port(1, 0, 0, 0, 0, 0, 44);
  f.set_u8(panel(1) + 3, 0);
  f.set_u8(kBs + 0x45, 6);
  f.set_u8(kPads + 0x41, 1);  // port 0 has no working controller
  pressed[0] = 0x100;
  pressed[1] = 0x1000;
  run_input();
  const auto rumble = f.calls_to(at::gm_80167858);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), 1u);
  EXPECT_EQ(rumble[0].arg(4), 44u);
  // Port 0's buttons are not even asked for, which is why its A press leaves the state at 0.
  EXPECT_EQ(first_args(at::fn_8018F640), (std::vector<u32>{4, 1}));
  EXPECT_EQ(byte(panel(0) + 3), 0);
  EXPECT_EQ(byte(panel(1) + 3), 1);
}

TEST_F(TouBracketConfirm, ComputerOnlyMatchTakesTheCallersButtons) {
  struct Case {
    const char* what;
    u32 buttons, counter;
    u32 state_after;
    u8 played;
    std::vector<u32> sounds;
    bool handed_over;
  };
  // The counter is raised before the limit is tested: 299 becomes 300 and skips just as B does,
  // while 298 becomes 299 and leaves the choice to Start. Skip and watch are separate steps, so
  // 0x300 runs both: the skip sets state 31 and the watch then leaves the played byte at 1.
  const Case cases[] = {
      {"nothing pressed", 0, 40, 29, 0x55, {}, false},
      {"B skips", 0x200, 40, 31, 0, {0}, false},
      {"X skips", 0x400, 40, 31, 0, {0}, false},
      {"time runs out", 0, 299, 31, 0, {0}, false},
      {"A watches", 0x100, 40, 29, 1, {1}, true},
      {"Start watches", 0x1000, 298, 29, 1, {1}, true},
      {"B and A both run", 0x300, 40, 31, 1, {0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_state(29);
    f.set_u32(kBs, c.counter);
    // 0x55 is neither of the values the two steps write, so it shows when the byte was left alone.
    f.set_u8(kTd + 0x2D, 0x55);
    f.set_u32(kTd + 0x14, 1);
    f.set_u8(kTd + 0x32, 0);
    f.set_u32(kLastStage, 0x1234);
    pressed[4] = 0x300;  // the combined record's own buttons are not what counts here
    f.clear_calls();
    run_input(c.buttons);
    pressed[4] = 0;
    EXPECT_EQ(word(kBs), c.counter + 1);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(byte(kTd + 0x2D), c.played);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(f.calls_to(at::fn_8018EC48).size(), c.state_after == 31 ? 1u : 0u);
    EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), c.handed_over ? std::vector<u32>{4} : std::vector<u32>{});
    if (c.handed_over) {
      EXPECT_EQ(word(kTd + 0x28), 0x1234u);
      EXPECT_EQ(byte(kTd + 0x32), 1);
      EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
    }
    EXPECT_TRUE(f.calls_to(at::fn_8018F640).empty());  // no player input in this state
  }
}

// Every call of a repeated callee returns after its own site, the sites
// planted in the order of the steps: the computer-only match's skip and
// watch with its hand-over, the quit, the start with its hand-over or the
// empty match, then each player's confirm, menu and take-back sounds.
TEST_F(TouBracketConfirm, EachRepeatedCallReturnsAfterItsOwnSite) {
  const u32 S = at::lbAudioAx_80024030, skip = at::fn_8018EC48, T = at::gm_GetTournamentData,
            next = at::gm_SetNextGameModeStateId, end = at::gm_801A4B60, B = at::fn_8018F640;
  // A callee listed more than once is told apart by its place among its own entries. For S these
  // are 0 skip, 1 watch, 2 quit, 3 confirm, 4 menu opened, 5 taken back, 6 menu closed, 7 up and 8
  // down. Moving or inserting an entry shifts the numbers the cases use.
  const std::vector<u32> calls{at::fn_8019B81C, S, skip, S, T, next, end, B, at::fn_8018F6A8, S,
                               at::TUL_SisLib_803A5E70, at::mn_8022F138, at::mn_8022F138, at::mn_8022F268, end,
                               at::gm_ChangeGameModeAfterCurrentScene, at::fn_8018F74C, T, next, end, skip, B, S,
                               at::gm_80167858, S, S, S, S, S};
  plant_calls(f, at::fn_8019A86C, calls);
  using Sites = std::vector<u32>;
  struct Case {
    const char* what;
    u32 state, counter, buttons, combined, held_now;
    u8 controller_error, menu, port_state, panel_frame;
    // The lists hold these per-callee site numbers in call order; an empty list demands that the
    // callee is not called.
    Sites sounds, skips, data, nexts, ends, button_reads;
  } cases[] = {
      {"skipped", 29, 40, 0x200, 0, 0, 0, 6, 0, 0, {0}, {0}, {}, {}, {}, {}},
      {"watched", 29, 40, 0x1000, 0, 0, 0, 6, 0, 0, {1}, {}, {0}, {0}, {0}, {}},
      {"skipped and watched", 29, 40, 0x300, 0, 0, 0, 6, 0, 0, {0, 1}, {0}, {0}, {0}, {0}, {}},
      {"quit", 28, 0, 0, 0x1160, 0x1160, 1, 6, 0, 0, {2}, {}, {}, {}, {1}, {0}},
      {"started", 28, 29, 0, 0, 0, 0, 6, 2, 60, {}, {}, {1}, {1}, {2}, {0}},
      {"no match left", 28, 29, 0, 0, 0, 0, 6, 4, 130, {}, {1}, {}, {}, {}, {0}},
      {"confirmed", 28, 0, 0, 0x100, 0, 0, 6, 0, 0, {3}, {}, {}, {}, {}, {0, 1}},
      {"the menu opened", 28, 0, 0, 0x400, 0, 0, 6, 0, 0, {4}, {}, {}, {}, {}, {0, 1}},
      {"a confirmation taken back", 28, 0, 0, 0x400, 0, 0, 6, 2, 0, {5}, {}, {}, {}, {}, {0, 1}},
      {"the menu closed", 28, 0, 0, 0x400, 0, 0, 8, 0, 0, {6}, {}, {}, {}, {}, {0, 1}},
      {"up to stay", 28, 0, 0, 0x8, 0, 0, 8, 0, 0, {7}, {}, {}, {}, {}, {0, 1}},
      {"down to withdraw", 28, 0, 0, 0x4, 0, 0, 7, 0, 0, {8}, {}, {}, {}, {}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_state(c.state);
    f.set_u32(kBs, c.counter);
    f.set_u32(kTd + 0x14, 1);
    f.set_u8(kPads + 0x41, c.controller_error);
    f.set_u8(kBs + 0x44, c.menu);
    f.set_u8(panel(0) + 3, c.port_state);
    f.set_u8(panel(0) + 1, c.panel_frame);
    set_port(0, 0, 3, 0, 0, 0, 0x8005);
    // Port 0 and the combined record get the same word, so the quit's 0x1160 also offers A and
    // Start to port 0. Its button_reads of {0} shows that the port was not read.
    pressed[0] = pressed[4] = c.combined;
    held = c.held_now;
    f.clear_calls();
    run_input(c.buttons);
    const auto sites = [&](u32 target, const Sites& ks) {
      EXPECT_EQ(testing::return_offsets(f, at::fn_8019A86C, target),
                planted_offsets(calls, target, ks));
    };
    sites(S, c.sounds);
    sites(skip, c.skips);
    sites(T, c.data);
    sites(next, c.nexts);
    sites(end, c.ends);
    sites(B, c.button_reads);
    // Sound site 2 belongs to the quit alone, so it can stand for a field of its own.
    const bool quit = c.sounds == Sites{2};
    sites(at::mn_8022F138, quit ? Sites{0, 1} : Sites{});
  }
}

TEST_F(TouBracketConfirm, FrameHandsTheCombinedTriggeredButtonsToTheMatchUpInput) {
  // The combined record's triggered buttons skip; the other word (0x7002
  // from the fixture) would have started the match instead.
  set_state(29);
  f.set_u32(kBs, 40);
  // run_input is bypassed here, so the frame routine itself must fetch record 4 and pass it on.
  pressed[4] = 0x200;
  f.call(at::OnFrame);
  EXPECT_EQ(state(), 31u);
  EXPECT_EQ(byte(kTd + 0x2D), 0);
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  EXPECT_TRUE(f.calls_to(at::gm_SetNextGameModeStateId).empty());
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
