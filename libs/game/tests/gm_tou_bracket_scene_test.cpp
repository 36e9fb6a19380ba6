// The bracket scene's entry, frame dispatch and exit, its stage rule and the
// preparation and presentation of a match.
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"
#include "planted_sites.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

using TouBracket = BracketScene;

// Checks the choice of procedure and also how often and from which sites the tournament data is
// fetched. A state below 19 ends in the same procedure as one from 31 on, but by a shorter path.
TEST_F(TouBracket, FrameDispatchesEachStateToItsProcedureAfterItsStateReads) {
  // The reads planted in the order of the steps: the record, the state, the
  // fresh read from 19 on, the read against 27 and the one against 31.
  const u32 T = at::gm_GetTournamentData;
  // The numbers in data_calls count the T entries in this list: 0 is the first entry, 1 the
  // fourth, and 2 to 4 the three that follow it.
  const std::vector<u32> planted{T, at::fn_8018F674, at::fn_8018F640, T, T, T, T, at::fn_8019A71C, at::fn_8019A86C,
                                 at::fn_8019AF50, at::fn_8018F6FC, at::fn_8019BA04};
  plant_calls(f, at::OnFrame, planted);
  struct Case {
    u32 state;
    u32 procedure;
    std::vector<u32> data_calls;  // the reads' sites, all before the procedure
  };
  // State 18 skips the fresh read (2) and fails the one against 27 (3). State 26 is settled by the
  // fresh read alone. From 27 on all five reads take place, and the last one parts 30 from 31.
  const Case cases[] = {{18, at::fn_8019AF50, {0, 1, 3}},       {19, at::fn_8019A71C, {0, 1, 2}},
                        {26, at::fn_8019A71C, {0, 1, 2}},       {27, at::fn_8019A86C, {0, 1, 2, 3, 4}},
                        {30, at::fn_8019A86C, {0, 1, 2, 3, 4}}, {31, at::fn_8019AF50, {0, 1, 2, 3, 4}},
                        {32, at::fn_8019AF50, {0, 1, 2, 3, 4}}};
  // Stubbed so that no procedure changes the state or adds data reads of its own to the count.
  for (const u32 p : {at::fn_8019A71C, at::fn_8019A86C, at::fn_8019AF50, at::fn_8019BA04}) f.stub(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    f.clear_calls();
    set_state(c.state);
    run(at::OnFrame);
    size_t reads = 0, procedures = 0;
    for (const testing::StubCall& call : f.calls()) {
      // Counting stops at the first procedure, while the site list below covers the whole frame;
      // the two agree only if no read comes later.
      if (call.target == at::gm_GetTournamentData && procedures == 0) ++reads;
      if (call.target == at::fn_8019A71C || call.target == at::fn_8019A86C || call.target == at::fn_8019AF50) {
        ++procedures;
        EXPECT_EQ(call.target, c.procedure);
        EXPECT_EQ(call.arg(3), kTd);
        EXPECT_EQ(call.arg(4), 0x7002u);  // the auto-repeat buttons
      }
    }
    EXPECT_EQ(procedures, 1u);
    EXPECT_EQ(reads, c.data_calls.size());
    EXPECT_EQ(testing::return_offsets(f, at::OnFrame, T), planted_offsets(planted, T, c.data_calls));
  }
}

TEST_F(TouBracket, FramePreloadRecordTakesTheStageByTheRuleAndEveryPortsWords) {
  f.stub(at::fn_8019AF50);
  f.stub(at::fn_8019BA04);
  f.set_u32(kLastStage, 0x21);
  f.set_u32(kTd + 0x28, 0x0C);
  set_port(0, 0, 20, 2);
  set_port(1, 1, 29, 5);
  set_port(2, 3, 3, 0x81);
  set_port(3, 3, 18, 1);
  struct Case {
    u32 rule;
    u8 settled;
    u32 stage;
  };
  // Rule 1 takes the last random stage 0x21 even when settled, and rule 0 does so only while
  // unsettled. The other rules, the unknown 7 included, take the stage kept in the record, 0x0C.
  for (const Case& c : {Case{0, 0, 0x21}, Case{0, 1, 0x0C}, Case{1, 1, 0x21}, Case{2, 0, 0x0C}, Case{3, 0, 0x0C},
                        Case{7, 0, 0x0C}}) {
    SCOPED_TRACE(c.rule * 10 + c.settled);
    f.clear_calls();
    set_state(40);
    f.set_u32(kTd + 0x14, c.rule);
    f.set_u8(kTd + 0x32, c.settled);
    run(at::OnFrame);
    const auto calls = f.calls_to(at::fn_8019BA04);
    ASSERT_EQ(calls.size(), 1u);
    const u32 r = calls[0].arg(3);
    // The record lies on the frame's stack: the stage, then four kinds from offset 4, four
    // fighters from 20 and four costumes from 36, a word each.
    EXPECT_EQ(r, calls[0].sp + 12);
    EXPECT_EQ(word(r), c.stage);
    // The fighters are converted on the way, 20 to 21 and 29 to 5, and the costume byte 0x81 is
    // widened without sign. Absent ports (kind 3) are filled in as well.
    const u32 kinds[] = {0, 1, 3, 3}, fighters[] = {21, 5, 3, 18}, costumes[] = {2, 5, 0x81, 1};
    for (u32 p = 0; p < 4; ++p) {
      EXPECT_EQ(word(r + 4 + 4 * p), kinds[p]);
      EXPECT_EQ(word(r + 20 + 4 * p), fighters[p]);
      EXPECT_EQ(word(r + 36 + 4 * p), costumes[p]);
    }
  }
}

TEST_F(TouBracket, EntryLoadsTheFourArchivesAndTheTextsAndPicksTheMusicByOneDraw) {
  // The step and its counter start from leftovers that entry has to clear, while the middle byte
  // must survive.
  f.set_u8(kMusic, 3);
  f.set_u8(kMusic + 1, 9);
  f.set_u8(kMusic + 2, 40);
  // Kept so that the draw for the music can be repeated after the run.
  const u32 first_seed = seed;
  run(at::OnEnter);
  const auto loads = f.calls_to(at::lbArchive_80016DBC);
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_EQ(loads[0].arg(3), 0x804D41B8u);
  EXPECT_EQ(loads[0].arg(4), 0x804D666Cu);
  EXPECT_EQ(loads[0].arg(5), 0x803DA260u);
  EXPECT_EQ(loads[0].arg(6), 0u);
  EXPECT_EQ(loads[1].arg(3), 0x803DA278u);
  // The second load takes a list of address pairs, each a destination followed by a second
  // address, and a final 0 ends it.
  const u32 layout[] = {0x804771B8, 0x803DA284, 0x804771BC, 0x803DA29C, 0x804771C0, 0x803DA2B4, 0};
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(loads[1].arg(4 + i), layout[i]);
  EXPECT_EQ(loads[2].arg(3), 0x804D41C0u);
  EXPECT_EQ(loads[2].arg(4), 0x804D6670u);
  EXPECT_EQ(loads[3].arg(3), 0x804D41C8u);
  EXPECT_EQ(loads[3].arg(4), 0x804D6674u);
  for (const auto& l : loads) EXPECT_FALSE(l.float_args());
  EXPECT_EQ(word(0x804D6660), kFirstObject);
  EXPECT_EQ(word(0x804D6668), kFirstObject + 3 * 0x2000);
  EXPECT_EQ(byte(kMusic), 0);
  EXPECT_EQ(byte(kMusic + 1), 9);  // the champion's fighter stays
  EXPECT_EQ(byte(kMusic + 2), 0);
  ASSERT_EQ(f.calls_to(at::TUL_SisLib_803A62A0).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A62A0)[0].arg(5), 0x803DA2CCu);
  seed = first_seed;
  // From the same seed this repeats the draw made on entry, which holds as long as the music's
  // draw is the first one there. A nonzero draw means track 93, zero track 94.
  const u32 track = randi(2) != 0 ? 93 : 94;
  EXPECT_EQ(first_args(at::lbAudioAx_80023F28), std::vector<u32>{track});
}

TEST_F(TouBracket, ExitReleasesTheArchivesInOrder) {
  // Four different values, so the list of released archives shows the order as well as the count.
  f.set_u32(0x804D6660, 0x11);
  f.set_u32(0x804D6638, 0x22);
  f.set_u32(0x804D6664, 0x33);
  f.set_u32(0x804D6668, 0x44);
  run(at::OnExit);
  EXPECT_EQ(first_args(at::lbArchive_80016EFC), (std::vector<u32>{0x11, 0x22, 0x33, 0x44}));
}

TEST_F(TouBracket, StageSelectWithoutAChoiceReopensTheMatchUp) {
  // Set beforehand, so the cleared settled flag below is the work of the call.
  f.set_u8(kTd + 0x32, 1);
  set_state(39);
  run(at::gm_8019A828);
  EXPECT_EQ(byte(kTd + 0x32), 0);
  EXPECT_EQ(word(0x804D6678), 1u);
  EXPECT_EQ(state(), 27u);
  EXPECT_EQ(f.calls_to(at::gm_GetTournamentData).size(), 2u);
}

TEST_F(TouBracket, LastRandomStageIsReadAtEachCall) {
  f.set_u32(kLastStage, 0x80001234);
  cpu().regs.gpr[1] -= 0;
  const u32 sp = cpu().regs.gpr[1];
  run(at::fn_8019655C);
  EXPECT_EQ(cpu().regs.gpr[3], 0x80001234u);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
}

TEST_F(TouBracket, RuleTestsAndHandOverFollowTheStageRule) {
  struct Case {
    u32 rule;
    u8 settled;
    u32 random_now, select_now, next, kept;
    u8 settled_after;
  };
  // The random test holds for rule 1 and for rule 0 while unsettled, the select test for rule 3
  // and for rule 2 while unsettled. Select leads to mode state 3, the rest to 4. Only a random
  // choice replaces the kept stage 0x05 by 0x2A. Rule 9 matches neither test and leaves the
  // settled flag at 0.
  const Case cases[] = {{0, 0, 1, 0, 4, 0x2A, 1}, {0, 1, 0, 0, 4, 0x05, 1}, {1, 1, 1, 0, 4, 0x2A, 1},
                        {2, 0, 0, 1, 3, 0x05, 1}, {2, 1, 0, 0, 4, 0x05, 1}, {3, 1, 0, 1, 3, 0x05, 1},
                        {9, 0, 0, 0, 4, 0x05, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule * 10 + c.settled);
    f.clear_calls();
    f.set_u32(kTd + 0x14, c.rule);
    f.set_u8(kTd + 0x32, c.settled);
    f.set_u32(kTd + 0x28, 0x05);
    f.set_u8(kTd + 0x2D, 0);
    f.set_u32(kLastStage, 0x2A);
    cpu().regs.gpr[3] = 0xDEAD0000;
    run(at::fn_80196564, kTd);
    EXPECT_EQ(cpu().regs.gpr[3], c.random_now);
    run(at::fn_80196594, kTd);
    EXPECT_EQ(cpu().regs.gpr[3], c.select_now);
    run(at::fn_801965C4);
    EXPECT_EQ(byte(kTd + 0x2D), 1);
    EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{c.next});
    EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
    EXPECT_EQ(word(kTd + 0x28), c.kept);
    EXPECT_EQ(byte(kTd + 0x32), c.settled_after);
  }
}

TEST_F(TouBracket, RandomStageDrawsAgainOnlyWhileItRepeatsAndOthersExist) {
  f.set_u32(kPreviousStage, 7);
  // 7 repeats the previous stage twice, so two more draws follow and 9 is taken. Whether other
  // stages exist is asked only after a repeat, hence two questions for three draws.
  stages = {7, 7, 9};
  run(at::fn_80196510);
  EXPECT_EQ(stage_draws, 3u);
  EXPECT_EQ(f.calls_to(at::fn_801642A0).size(), 2u);
  EXPECT_EQ(word(kLastStage), 9u);
  EXPECT_EQ(word(kPreviousStage), 9u);

  // One stage only: the repeat is kept after one draw.
  stage_draws = 0;
  few_stages = 1;
  // The first part left 9 as the previous stage, so this single draw is a repeat.
  stages = {9};
  f.clear_calls();
  run(at::fn_80196510);
  EXPECT_EQ(stage_draws, 1u);
  EXPECT_EQ(word(kLastStage), 9u);
}

TEST_F(TouBracket, RoundOfAMatchFromTheRoundTable) {
  // Each entry is the last match of its round, and the first entry not below the match number
  // gives the round. Match 7 passes 4, 6 and 6 and stops at 9, round 3; round 2 is empty because
  // its entry repeats the one before. Match 12 is past the whole row and gives 6.
  const u8 row[] = {4, 6, 6, 9, 10, 11};
  for (u32 i = 0; i < 6; ++i) f.set_u8(kUnitTable + 0x1E + 6 * 8 + i, row[i]);
  f.set_u32(kTd + 0x0C, 8);
  // 0x80000000 gives round 0 because the match number is compared as signed.
  const std::pair<u32, u32> cases[] = {{1, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 3}, {11, 5}, {12, 6}, {0x80000000, 0}};
  for (const auto& [m, round] : cases) {
    SCOPED_TRACE(m);
    f.set_u32(kTd + 0x24, m);
    run(at::fn_80196CF8);
    EXPECT_EQ(cpu().regs.gpr[3], round);
  }
}

// Bracket type 2 gets a row of 2, 4, 6, 8, 10, 12, two matches to a round. The round byte 255
// differs from any round the table can give, so the first match counts as a new round. Two ports
// have players and two are absent.
struct TouBracketPreparation : BracketScene {
  void SetUp() override {
    BracketScene::SetUp();
    f.stub(at::fn_80198D18);  // the presentation screen is tested on its own
    for (u32 i = 0; i < 6; ++i) f.set_u8(kUnitTable + 0x1E + 6 * 2 + i, u8(2 + 2 * i));
    f.set_u32(kTd + 0x0C, 2);
    f.set_u8(kTd + 0x33, 255);
    f.set_u8(kTd + 0x2C, 1);
    set_port(0, 0, 20, 2);
    set_port(1, 1, 4, 1);
    set_port(2, 3, 9, 9);
    set_port(3, 3, 9, 9);
    set_state(19);
  }
};

TEST_F(TouBracketPreparation, FirstMatchCountsFindsItsRoundAndRebuildsTheBracket) {
  f.set_u32(kTd + 0x14, 0);
  f.set_u32(kPreviousStage, 7);
  // The first draw repeats the previous stage 7, so the preload must show the second one, 11.
  stages = {7, 11};
  run(at::fn_8019A71C, kTd);
  EXPECT_EQ(word(kTd + 0x24), 1u);
  // The old round moves to byte 0x34 before the new round 0 is stored in 0x33.
  EXPECT_EQ(byte(kTd + 0x34), 255);
  EXPECT_EQ(byte(kTd + 0x33), 0);
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(byte(kTd + 0x2C), 0);
  EXPECT_EQ(byte(kBs + 0x1B), 80);
  // The banner: model 3 of the winner archive's scene, the round as its animation.
  const auto objects = f.calls_to(at::fn_8019035C);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].arg(4), model(0x804D6670, 3));
  EXPECT_EQ(objects[0].arg(5), 0u);
  EXPECT_EQ(objects[0].arg(6), 26u);
  EXPECT_EQ(objects[0].arg(7), 3u);
  EXPECT_EQ(objects[0].arg(9), at::fn_80196EEC);
  EXPECT_TRUE(hidden().empty());
  const auto redraw = f.calls_to(at::fn_8018E618);
  ASSERT_EQ(redraw.size(), 1u);
  EXPECT_EQ(redraw[0].arg(3), 2u);
  // Byte 0x2C goes into the redraw as 1 and has been cleared by the end of the step, so the redraw
  // must read it before the clearing.
  EXPECT_EQ(redraw[0].arg(4), 1u);
  EXPECT_EQ(redraw[0].farg(1), 4.5);
  EXPECT_EQ(f.calls_to(at::fn_8018E85C)[0].arg(3), model(0x804D6670, 4));
  // The stage drawn anew, the preload of both players and the stage.
  EXPECT_EQ(word(kLastStage), 11u);
  EXPECT_EQ(word(kPreload + 0x0C), 11u);
  // Each preload entry takes 8 bytes, the converted fighter and then the costume byte; raw 20
  // shows as 21.
  EXPECT_EQ(word(kPreload + 0x10), 21u);
  EXPECT_EQ(byte(kPreload + 0x14), 2);
  EXPECT_EQ(word(kPreload + 0x18), 4u);
  EXPECT_EQ(byte(kPreload + 0x1C), 1);
  EXPECT_EQ(word(kPreload + 0x20), 0u);
  const auto wanted = f.calls_to(at::lbAudioAx_8002702C);
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_EQ(wanted[0].arg(3), 12u);
  EXPECT_EQ(wanted[0].arg(5), 0x100u);
  // One bit for each fighter to be loaded, 21 and 4.
  EXPECT_EQ(wanted[0].arg(6), (1u << 21) | (1u << 4));
  EXPECT_EQ(first_args(at::lbAudioAx_80026F2C), std::vector<u32>{28});
}

TEST_F(TouBracketPreparation, ARepeatIsKeptOnAnyNonzeroFewStagesAnswer) {
  // A few-stages answer counts as yes whenever it is not 0, also with bit 0 clear or when negative
  // as a signed number.
  for (const u32 few : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(few);
    f.set_u32(kTd + 0x14, 0);
    f.set_u32(kPreviousStage, 7);
    // The stage list and the draw count are set again in each pass, so the first draw is the
    // repeat 7 each time. The 11 behind it is reached only if the repeat is wrongly refused.
    stages = {7, 11};
    stage_draws = 0;
    few_stages = few;
    set_state(19);
    f.clear_calls();
    run(at::fn_8019B458, kTd);
    EXPECT_EQ(stage_draws, 1u);
    EXPECT_EQ(f.calls_to(at::fn_801642A0).size(), 1u);
    EXPECT_EQ(word(kLastStage), 7u);
    EXPECT_EQ(word(kPreload + 0x0C), 7u);
  }
}

TEST_F(TouBracketPreparation, StageSelectRulesLeaveThePreloadStageAndDrawNothing) {
  for (const u32 rule : {2u, 3u}) {
    SCOPED_TRACE(rule);
    f.set_u32(kTd + 0x14, rule);
    f.set_u32(kTd + 0x28, 0x13);
    // A marker: under the select rules the preload's stage word must keep it, although the sound
    // loading is already given the kept stage 0x13.
    f.set_u32(kPreload + 0x0C, 0xABCD);
    set_state(19);
    f.clear_calls();
    stage_draws = 0;
    run(at::fn_8019B458, kTd);
    EXPECT_EQ(stage_draws, 0u);
    EXPECT_EQ(word(kPreload + 0x0C), 0xABCDu);
    EXPECT_EQ(first_args(at::lbAudioAx_80026EBC), std::vector<u32>{0x13});
  }
}

TEST_F(TouBracketPreparation, UnchangedRoundHidesTheNewBannerAtOnceAndLongerBannersLate) {
  f.set_u32(kTd + 0x14, 2);
  // The count goes to 2, which is still within the first round's last match 2, and the stored
  // round is 0 as well.
  f.set_u32(kTd + 0x24, 1);  // the second match, still round 0
  f.set_u8(kTd + 0x33, 0);
  run(at::fn_8019B458, kTd);
  EXPECT_EQ(hidden(), std::vector<u32>{kFirstObject + 0x100});
  EXPECT_EQ(byte(kBs + 0x1B), 80);
  // Round 4 and above.
  const std::pair<u32, u8> cases[] = {{9, 95}, {11, 97}, {13, 97}};
  for (const auto& [matches, frames] : cases) {
    f.set_u32(kTd + 0x24, matches);
    run(at::fn_8019B458, kTd);
    EXPECT_EQ(byte(kBs + 0x1B), frames);
  }
}

TEST_F(TouBracketPreparation, PresentationStepsThePhasesByTheCounterAndEndsOnTheMatchUp) {
  f.stub(at::fn_8019B458);
  struct Case {
    u32 state, counter, state_after, counter_after;
  };
  // State 20 leaves the counter at 0. From 21 on it is raised first and the new value decides: 29
  // becomes 30 and opens state 22, 59 becomes 60 and opens 24, 69 becomes 70 and opens 25. The
  // neighbours 19, 58 and 88 must not move the state.
  const Case cases[] = {{20, 0, 20, 0},  {21, 0, 21, 1},  {21, 19, 21, 20}, {21, 29, 22, 30}, {22, 30, 23, 31},
                        {23, 58, 23, 59}, {23, 59, 24, 60}, {24, 69, 25, 70}, {25, 88, 25, 89}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    set_state(c.state);
    f.set_u32(kBs, c.counter);
    run(at::fn_8019A71C, kTd);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(word(kBs), c.counter_after);
  }
  // At 90: the screen's objects go and the match-up, or a walk-over's result, follows.
  f.set_u8(match(current), 1);
  // With two players the step to 90 leads to the match-up, state 27. With one player there is
  // nothing to play, and the state goes straight to 31, where the result is taken.
  for (const auto& [players, after] : {std::pair<u32, u32>{2, 27}, {1, 31}}) {
    for (u32 s = 0; s < 4; ++s) set_slot(s, s < players ? 0 : 3);
    f.clear_calls();
    set_state(25);
    f.set_u32(kBs, 89);
    run(at::fn_8019A71C, kTd);
    EXPECT_EQ(state(), after);
    EXPECT_EQ(f.calls_to(at::fn_8018EC48).size(), 1u);
    EXPECT_EQ(f.calls_to(at::fn_8018EC7C).size(), 1u);
  }
}

TEST_F(TouBracketPreparation, ResultTakenResolvesBuildsTheWinnerAndRedraws) {
  // The three procedures are stubbed, so the list below shows the order in which this step calls
  // them and not their own inner calls.
  for (const u32 a : {at::fn_8019A158, at::fn_80199AF0, at::fn_80198BA0}) f.stub(a);
  set_state(31);
  f.set_u8(kTd + 0x2C, 0);
  run(at::fn_8019B860, kTd);
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target != at::gm_GetTournamentData) order.push_back(c.target);
  // The match has to be resolved before the winner's display is built from it, and the bracket is
  // redrawn last. The data fetches are left out of the list because they may fall between the
  // steps.
  EXPECT_EQ(order, (std::vector<u32>{at::fn_8019A158, at::fn_80199AF0, at::fn_80198BA0, at::fn_8018F888,
                                     at::fn_8018E618, at::fn_8018E85C}));
  EXPECT_EQ(f.calls_to(at::fn_8018E618)[0].arg(4), 0u);
  EXPECT_EQ(state(), 32u);
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
