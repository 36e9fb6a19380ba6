// The tournament mode's scenes: the scene header's stores in order, the
// stage select's three ends with their scene choices at their sites, the
// match end's results-screen set-up and sudden-death choice, the sudden
// death's four player entries, and the result copies in and out.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_vs_modes_fixture.h"

namespace korv::game::gm_vs_modes_tournament_test {
namespace {

namespace at = gm_vs_modes_testing::at;
using gm_vs_modes_testing::kEnter;
using gm_vs_modes_testing::kEntry;
using gm_vs_modes_testing::kExit;
using gm_vs_modes_testing::kTour;
using gm_vs_modes_testing::ModeFixture;

constexpr u32 kHeader = 0x801B174C, kSssDecide = 0x801B1788, kMatchDecide = 0x801B1834, kSdPrep = 0x801B18D4,
              kSdDecide = 0x801B1A2C, kResultsPrep = 0x801B1A84, kResultsDecide = 0x801B1AD4;
// The routines read the bracket word from this fixed address, whereas their writes go through the
// record that gm_GetTournamentData answers, kTour here. Keeping the two apart shows which way an
// access went.
constexpr u32 kTourRecord = 0x804771C4;  // read directly for its +4
constexpr u32 kLastResult = 0x80477738;  // the tournament's copy of the last result
// The rules lie in the 96 bytes before this, so the sudden death test fills its source from
// kMatchPlayers - 96.
constexpr u32 kMatchPlayers = 0x80487738;  // player 0 of the match's start record
constexpr u32 kMatchResult = 0x8048781C;
// The size of a whole match result, copied in by the results screen's set-up and out again by its
// end.
constexpr u32 kResultSize = 8828;

std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

struct Tournament : ModeFixture {
  Tournament() : ModeFixture({"vantor/gm/gmtoumode"}) {}
  // Collects the first argument, r3, of each call to the target in call order.
  std::vector<u32> args_of(u32 target) const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

TEST(GmVsModesTournament, SceneHeaderStoresInOrder) {
  Tournament s;
  s.plant(kHeader, {at::gm_GetGameModeStateEnterData});
  s.fill(kEnter, 8, 0xA7);
  s.run(kHeader, {kEntry});
  EXPECT_EQ(s.args_of(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
  // The log keeps the order, and +0 is written last although it is the lowest address. All four
  // are single byte stores.
  EXPECT_EQ(s.stores_in(kEnter, 8), (std::vector<std::string>{store(kEnter + 1, "00"), store(kEnter + 2, "01"),
                                                                store(kEnter + 3, "FF"), store(kEnter + 0, "00")}));
  EXPECT_TRUE(s.stores_outside(kEnter, 8).empty());
}

TEST(GmVsModesTournament, StageSelectEndsAtTheirSites) {
  const struct {
    // The four ways out are a chosen stage with and without a bracket, and backing out with and
    // without one. A choice wins over the bracket word.
    const char* what;
    u8 chosen;
    u32 bracket;  // tournament record +4
    std::vector<u32> calls;
    // next_site picks between the two planted calls that set the next state: 0 means number 1, and
    // 1 means number 5. tour_site is added to 2 to pick between the two calls for the tournament
    // record.
    u32 next, next_site, tour_site;
  } cases[] = {
      {"chosen", 0x40, 0, {at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId, at::gm_GetTournamentData}, 4, 0, 0},
      {"chosen in the bracket", 1, 7, {at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId, at::gm_GetTournamentData}, 4, 0, 0},
      {"back to the bracket", 0, 0x80000000, {at::gm_GetGameModeStateExitData, at::gm_GetTournamentData, at::gm_SetNextGameModeStateId}, 2, 1, 1},
      {"back to the menu", 0, 0, {at::gm_GetGameModeStateExitData, at::gm_8019A828, at::gm_SetNextGameModeStateId}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tournament s;
    s.plant(kSssDecide, {at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId, at::gm_GetTournamentData,
                         at::gm_GetTournamentData, at::gm_8019A828, at::gm_SetNextGameModeStateId});
    s.fill(kExit, 328, 0x21);
    s.f.set_u8(kExit + 4, c.chosen);
    // When nothing is chosen, a halfword read at +4 would give 0x00FF and be taken for a choice.
    s.f.set_u8(kExit + 5, 0xFF);  // the choice is a byte
    // The stage is a u16 kept as a word. With its top bit set, a signed read would store FFFFBEEF
    // and not the expected 0000BEEF.
    s.f.set_u16(kExit + 30, 0xBEEF);
    s.f.set_u32(kTourRecord + 4, c.bracket);
    // Holds the opposite of the word that counts, so a routine that tested the answered record
    // would take the other way out.
    s.f.set_u32(kTour + 4, c.bracket ? 0 : 1);  // the answered record's +4 is not the one read
    // Covers both fields that can change, the word at +40 and the byte at +50. The fill leaves
    // 0xDF at +50, which makes the stored 0 visible.
    s.fill(kTour + 40, 16, 0x99);
    s.run(kSssDecide, {kEntry});
    // The order differs by way out: after a choice the next state is set before the record is
    // fetched, but on the way back to the bracket the record is fetched first.
    EXPECT_EQ(s.targets(), c.calls);
    EXPECT_EQ(s.args_of(at::gm_GetGameModeStateExitData), std::vector<u32>{kEntry});
    const auto next = s.f.calls_to(at::gm_SetNextGameModeStateId);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].arg(3), c.next);
    EXPECT_EQ(next[0].lr, ModeFixture::site(kSssDecide, c.next_site == 0 ? 1 : 5));
    EXPECT_EQ(next[0].sp, testing::kStackTop - 24);
    const auto tour = s.f.calls_to(at::gm_GetTournamentData);
    if (c.chosen) {
      EXPECT_EQ(s.u32_at(kTour + 40), 0x0000BEEFu);
      // This is the only store of the whole run; the byte at +50 is cleared only on the way back
      // to the bracket.
      EXPECT_EQ(s.stores_outside(0, 0), std::vector<std::string>{store(kTour + 40, "0000BEEF")});
    } else if (c.bracket) {
      EXPECT_EQ(s.u8_at(kTour + 50), 0);
      EXPECT_EQ(s.stores_outside(0, 0), std::vector<std::string>{store(kTour + 50, "00")});
    } else {
      EXPECT_TRUE(s.stores_outside(0, 0).empty());
    }
    // Going back to the menu never asks for the tournament record, so there is no call site to
    // check.
    if (!tour.empty()) {
      EXPECT_EQ(tour[0].lr, ModeFixture::site(kSssDecide, 2 + c.tour_site));
    }
  }
}

TEST(GmVsModesTournament, MatchEndSetsUpResultsAndChoosesSuddenDeathOnlyWhenBothSaySo) {
  const struct {
    // These are the raw words answered by the three queries. 0x100 has to count as true, which a
    // test of the low byte alone would miss.
    u32 human, several, sudden;
    u32 next;
  } cases[] = {
      {1, 0, 1, 6}, {1, 1, 0, 6}, {1, 1, 1, 5}, {0, 1, 1, 5}, {0, 0, 0, 6}, {0x100, 0x100, 0x100, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("human {:#x} several {:#x} sudden {:#x}", c.human, c.several, c.sudden));
    Tournament s;
    s.plant(kMatchDecide, {at::gm_GetGameModeStateExitData, at::gmVsVantor_WasAnyPlayerHuman,
                           at::gm_SetupHumanResultsScreen, at::gm_80162800, at::gm_SetupResultsScreenPlayTime,
                           at::gm_MatchHasMultipleWinners, at::gm_8018F1B0, at::gm_SetNextGameModeStateId});
    s.answer(at::gmVsVantor_WasAnyPlayerHuman, c.human);
    // Different values at neighbouring offsets show up a swap: the byte at +17 becomes the first
    // argument of the results set-up and the one at +16 the second.
    s.answer(at::gm_MatchHasMultipleWinners, c.several);
    s.answer(at::gm_8018F1B0, c.sudden);
    s.answer(at::gm_80162800, 0x7E57ABCD);
    s.f.set_u8(kExit + 16, 0x87);
    s.f.set_u8(kExit + 17, 0x9C);
    // 0xFFFFFFFF / 60 is 71582788 when unsigned, while a signed division would see -1 and give 0.
    s.f.set_u32(kExit + 20, 0xFFFFFFFF);  // frames: unsigned division
    s.run(kMatchDecide, {kEntry});
    EXPECT_EQ(s.args_of(at::gmVsVantor_WasAnyPlayerHuman), std::vector<u32>{kExit + 12});
    if (c.human) {
      const auto human = s.f.calls_to(at::gm_SetupHumanResultsScreen);
      ASSERT_EQ(human.size(), 1u);
      EXPECT_EQ(human[0].arg(3), 0x9Cu);
      EXPECT_EQ(human[0].arg(4), 0x87u);
      EXPECT_EQ(s.args_of(at::gm_80162800), std::vector<u32>{kExit + 12});
      const auto time = s.f.calls_to(at::gm_SetupResultsScreenPlayTime);
      ASSERT_EQ(time.size(), 1u);
      EXPECT_EQ(time[0].arg(3), 0xFFFFFFFFu / 60);
      // The answer of gm_80162800 is handed on unchanged as the second argument, so that call has
      // to come before the play time is set up.
      EXPECT_EQ(time[0].arg(4), 0x7E57ABCDu);
    } else {
      // Without a human player the three results calls are skipped, but the choice of the next
      // state goes on as usual: {0, 1, 1} still leads to state 5.
      EXPECT_TRUE(s.f.calls_to(at::gm_SetupHumanResultsScreen).empty());
      EXPECT_TRUE(s.f.calls_to(at::gm_80162800).empty());
      EXPECT_TRUE(s.f.calls_to(at::gm_SetupResultsScreenPlayTime).empty());
    }
    EXPECT_EQ(s.args_of(at::gm_MatchHasMultipleWinners), std::vector<u32>{kExit + 12});
    // The second question is asked only after a yes to the first. In {1, 0, 1} the prepared 1 is
    // therefore never fetched, and the next state is 6.
    EXPECT_EQ(s.args_of(at::gm_8018F1B0), c.several ? std::vector<u32>{kExit + 12} : std::vector<u32>{});
    EXPECT_EQ(s.args_of(at::gm_SetNextGameModeStateId), std::vector<u32>{c.next});
    EXPECT_EQ(s.targets().back(), at::gm_SetNextGameModeStateId);
    EXPECT_TRUE(s.stores_outside(0, 0).empty());
  }
}

TEST(GmVsModesTournament, SuddenDeathTakesPlayersZeroToThreeOfTheMatch) {
  Tournament s;
  s.plant(kSdPrep, {at::gm_GetGameModeStateEnterData, at::gm_SetupSuddenDeath});
  s.fill(kEnter, 312, 0x3C);
  // Fills the match's entire start record, rules and six entries, so that copying too much or from
  // the wrong offset brings recognisable bytes along.
  s.fill(kMatchPlayers - 96, 312, 0xC5);
  bool copied_first = false;
  // gm_SetupSuddenDeath works on the record it is given, so the four entries, 4 * 36 = 144 bytes,
  // must be there before the call.
  s.f.stub(at::gm_SetupSuddenDeath, [&](rt::Cpu&) { copied_first = s.same(kEnter + 96, kMatchPlayers, 144); });
  s.run(kSdPrep, {kEntry});
  EXPECT_TRUE(copied_first);
  EXPECT_TRUE(s.same(kEnter + 96, kMatchPlayers, 144));
  // The rules and entries 4 and 5 of the new record are not taken from the match; the routine
  // itself writes nothing outside the four entries.
  EXPECT_TRUE(s.stores_outside(kEnter + 96, 144).empty());
  const auto sd = s.f.calls_to(at::gm_SetupSuddenDeath);
  ASSERT_EQ(sd.size(), 1u);
  EXPECT_EQ(sd[0].arg(3), kEnter);
  EXPECT_EQ(sd[0].arg(4), kMatchResult);
  EXPECT_EQ(sd[0].lr, ModeFixture::site(kSdPrep, 1));
  EXPECT_EQ(sd[0].sp, testing::kStackTop - 32);
}

TEST(GmVsModesTournament, SuddenDeathEndMergesIntoTheMatchResult) {
  Tournament s;
  s.plant(kSdDecide, {at::gm_GetGameModeStateExitData, at::gm_801629B4, at::gm_80166CCC});
  // The top bit is set again to require an unsigned division: 0x80000077 / 60 is 35791396, whereas
  // a signed one would be negative.
  s.f.set_u32(kExit + 20, 0x80000077);
  s.run(kSdDecide, {kEntry});
  EXPECT_EQ(s.targets(),
            (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_801629B4, at::gm_80166CCC}));
  EXPECT_EQ(s.args_of(at::gm_801629B4), std::vector<u32>{0x80000077u / 60});
  const auto merge = s.f.calls_to(at::gm_80166CCC);
  // The match's result comes first and the sudden death's second. Swapped, the merge would be
  // asked to work on the exit record.
  EXPECT_EQ(merge[0].arg(3), kMatchResult);
  EXPECT_EQ(merge[0].arg(4), kExit + 12);
  EXPECT_EQ(merge[0].lr, ModeFixture::site(kSdDecide, 2));
}

TEST(GmVsModesTournament, ResultsScreenGetsTheWholeMatchResult) {
  Tournament s;
  s.plant(kResultsPrep, {at::gm_GetGameModeStateEnterData, at::memcpy});
  // Eight bytes more on each side of the destination are filled, so that the byte before and the
  // byte after the copy can be compared with their fill values.
  s.fill(kEnter, 8 + kResultSize + 8, 0x17);
  s.fill(kMatchResult - 4, kResultSize + 8, 0x6D);
  s.run(kResultsPrep, {kEntry});
  EXPECT_TRUE(s.same(kEnter + 8, kMatchResult, kResultSize));
  EXPECT_EQ(s.u8_at(kEnter + 7), u8(0x17 + 7 * 7));
  EXPECT_EQ(s.u8_at(kEnter + 8 + kResultSize), u8(0x17 + 7 * (8 + kResultSize)));
  EXPECT_TRUE(s.stores_outside(kEnter + 8, kResultSize).empty());
}

TEST(GmVsModesTournament, ResultsEndKeepsTheResultAndChoosesBracketOrMenu) {
  // 0x01000000 is nonzero only in its highest byte, so the bracket word has to be tested in full.
  for (const u32 bracket : {0u, 1u, 0x01000000u}) {
    SCOPED_TRACE(fmt::format("bracket {:#x}", bracket));
    Tournament s;
    // Numbers 4 and 5 are both the call that sets the next state: 4 on the way to the bracket, 5
    // on the way to the menu.
    s.plant(kResultsDecide, {at::gm_GetGameModeStateEnterData, at::gm_801688AC, at::gm_8016247C, at::gm_8019E634,
                             at::gm_SetNextGameModeStateId, at::gm_SetNextGameModeStateId, at::gm_GetTournamentData,
                             at::memcpy});
    s.fill(kEnter, 8 + kResultSize, 0x2E);
    s.fill(kLastResult, kResultSize, 0x00);
    s.f.set_u32(kTourRecord + 4, bracket);
    // A marker in the tournament record's first word. The menu way must replace it with 31, the
    // bracket way must leave it.
    s.f.set_u32(kTour + 0, 0x12345678);
    bool copied_first = false;
    // The result has to be kept before the first of the follow-up calls, which itself gets the
    // address in the enter record and not the copy.
    s.f.stub(at::gm_801688AC, [&](rt::Cpu&) { copied_first = s.same(kLastResult, kEnter + 8, kResultSize); });
    s.run(kResultsDecide, {kEntry});
    EXPECT_TRUE(copied_first);
    EXPECT_TRUE(s.same(kLastResult, kEnter + 8, kResultSize));
    EXPECT_EQ(s.args_of(at::gm_801688AC), std::vector<u32>{kEnter + 8});
    std::vector<u32> targets;
    for (const u32 t : s.targets())
      if (t != at::memcpy) targets.push_back(t);
    const auto next = s.f.calls_to(at::gm_SetNextGameModeStateId);
    ASSERT_EQ(next.size(), 1u);
    if (bracket) {
      EXPECT_EQ(targets, (std::vector<u32>{at::gm_GetGameModeStateEnterData, at::gm_801688AC, at::gm_8016247C,
                                           at::gm_8019E634, at::gm_SetNextGameModeStateId}));
      EXPECT_EQ(next[0].arg(3), 2u);
      EXPECT_EQ(next[0].lr, ModeFixture::site(kResultsDecide, 4));
      EXPECT_EQ(s.u32_at(kTour), 0x12345678u);
    } else {
      // Only this way fetches the tournament record, and does so after setting the next state.
      // Only the bracket way calls gm_8019E634.
      EXPECT_EQ(targets, (std::vector<u32>{at::gm_GetGameModeStateEnterData, at::gm_801688AC, at::gm_8016247C,
                                           at::gm_SetNextGameModeStateId, at::gm_GetTournamentData}));
      EXPECT_EQ(next[0].arg(3), 1u);
      EXPECT_EQ(next[0].lr, ModeFixture::site(kResultsDecide, 5));
      EXPECT_EQ(s.u32_at(kTour), 31u);
    }
    // Apart from the kept result, the menu way makes one store, the 31, and the bracket way none.
    EXPECT_TRUE(s.stores_outside(kLastResult, kResultSize).size() == (bracket ? 0u : 1u));
  }
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_tournament_test
