// The alternate bracket scene's entry and exit (banks, archives, stage of the
// next match, the players' kinds), the two preload hand-offs, and the
// rotation of the line after a match.
#include <gtest/gtest.h>

#include <vector>

#include "tournament_alt_fixture.h"

namespace korv::game::tournament_alt_entry_test {
namespace {

using namespace tournament_alt_testing;  // NOLINT: the fixture's names

// Checks how the scene is entered and left, how a match set-up is copied to the preload cache, and
// how the line of entrants is reordered after a match. Each test plants the callees of one
// routine, fills the tournament record or the set-up, runs the routine and reads back arguments
// and memory. The enter test stubs the scene set-up fn_8019DD60, so only the entry's own work
// runs. For the rotation, line_up must come before run, and a test's own overrides come between
// the two.
constexpr u32 kSetup = 0x80720000;  // a TournamentMatchSetup
constexpr u32 kRules = 0x80730000;
constexpr u32 kPicked = 0x804D4190;

// Entries aren't run-time totals: fn_8018F6FC is listed once but is called for each of the two
// players taking part. The bank calls appear twice because OnEnter makes two rounds of requests.
void plant_on_enter(AltScene& s) {
  s.plant(at::gm_Scene_TouAlt_OnEnter,
          {at::gm_GetTournamentData, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
           at::lbAudioAx_80027648, at::gm_GetTournamentData, at::lbArchive_80016DBC, at::lbArchive_80016DBC,
           at::fn_8018F5F0, at::TUL_SisLib_803A62A0, at::fn_8019DD60, at::lbAudioAx_80027648,
           at::gmMainLib_8015ECB0, at::lbAudioAx_80023F28, at::fn_8018F6FC, at::fn_80196510, at::fn_80196564,
           at::fn_8019655C, at::fn_80196594, at::lbDvd_SetupVsPreloadCache, at::lbAudioAx_80026E84,
           at::lbAudioAx_80026EBC, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
           at::gmMainLib_8015ECB0, at::lbAudioAx_80023F28});
}

TEST(TournamentAltEntry, OnEnterLoadsTheSceneAndRequestsTheBanksOfThePlayersAndTheStage) {
  const struct {
    const char* what;
    u32 random_stage;  // fn_80196564's answer
    u32 stage;
  } cases[] = {{"fixed stage", 0, 0x1F}, {"random stage", 1, 0x24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AltScene s;
    plant_on_enter(s);
    s.f.stub(at::fn_8019DD60);
    // This answer chooses the stage: 0 takes the record's 0x1F at +0x28, 1 takes the 0x24 answered
    // by fn_8019655C.
    s.answer(at::fn_80196564, c.random_stage);
    s.answer(at::fn_8019655C, 0x24);
    s.f.set_u32(kTour + 0x28, 0x1F);
    s.answer_each(at::lbArchive_80016DBC, {0x81100000, 0x81200000});
    s.answer(at::fn_8018F5F0, 0x803D9F68);
    // Players 0 and 2 take part; 1 and 3 are empty slots.
    const u8 types[] = {0, 3, 1, 3};
    const u8 chars[] = {20, 21, 29, 7};
    for (u32 i = 0; i < 4; ++i) {
      s.f.set_u8(player(i) + 0, types[i]);
      s.f.set_u8(player(i) + 1, chars[i]);
      // Costume bytes from 0x80 up show whether they are widened without sign: the stack word must
      // be 0x80, not 0xFFFFFF80.
      s.f.set_u8(player(i) + 3, u8(0x80 + i));
    }
    // The bank mask comes back as two words in registers 3 and 4. Kind 21 sets bit 21 of the high
    // word and kind 5 sets bit 5; both give 0x100 << 5 in the low word.
    s.f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& c) {
      const u32 kind = c.regs.gpr[3];
      c.regs.gpr[3] = 1u << (kind & 31);
      c.regs.gpr[4] = 0x100u << (kind & 7);
    });
    s.f.stub(at::lbAudioAx_80026EBC, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x80000000;
      c.regs.gpr[4] = 0x00000001;
    });
    // With all condition bits set beforehand, float_args() can be false only if the routine
    // changed the register itself.
    s.cpu().regs.cr = ~0u;
    s.run(at::gm_Scene_TouAlt_OnEnter);

    EXPECT_EQ(s.args(at::lbArchive_80016DBC, 3), (std::vector<u32>{at::lbl_804D41E0, at::lbl_804D41E8}));
    EXPECT_EQ(s.args(at::lbArchive_80016DBC, 4), (std::vector<u32>{at::lbl_804D6690, at::lbl_804D6694}));
    EXPECT_EQ(s.args(at::lbArchive_80016DBC, 5), (std::vector<u32>{at::lbl_803DA3A4, at::lbl_803DA3A4}));
    EXPECT_EQ(s.args(at::lbArchive_80016DBC, 6), (std::vector<u32>{0, 0}));
    for (const testing::StubCall& call : s.f.calls_to(at::lbArchive_80016DBC)) EXPECT_FALSE(call.float_args());
    // The two handles must land in separate statics, because OnExit releases the archives from
    // there.
    EXPECT_EQ(s.u32_at(at::lbl_804D6688), 0x81100000u);
    EXPECT_EQ(s.u32_at(at::lbl_804D668C), 0x81200000u);
    EXPECT_EQ(s.args(at::TUL_SisLib_803A62A0, 4), std::vector<u32>{0x803D9F68});
    // Only the players who take part: menu order 20 is kind 21, 29 is 5.
    EXPECT_EQ(s.args(at::fn_8018F6FC, 3), (std::vector<u32>{20, 29}));
    EXPECT_EQ(s.args(at::lbAudioAx_80026E84, 3), (std::vector<u32>{21, 5}));
    EXPECT_EQ(s.args(at::lbAudioAx_80026EBC, 3), std::vector<u32>{c.stage});
    EXPECT_EQ(s.args(at::lbAudioAx_80026F2C, 3), (std::vector<u32>{18, 28}));
    EXPECT_EQ(s.args(at::lbAudioAx_8002702C, 3), (std::vector<u32>{2, 12}));
    // The first round asks for the fixed mask 0:8. The second joins the stage's and both players'
    // masks into 0x80200020:0x2001 and doesn't carry the 8 over.
    EXPECT_EQ(s.args(at::lbAudioAx_8002702C, 5), (std::vector<u32>{0, 0x80000000u | (1u << 21) | (1u << 5)}));
    EXPECT_EQ(s.args(at::lbAudioAx_8002702C, 6), (std::vector<u32>{8, 0x00000001u | (0x100u << 5) | (0x100u << 5)}));
    EXPECT_EQ(s.calls_count(at::lbAudioAx_80023F28), 2u);
    // The kind and costume words of the empty slots stay as they were.
    const u32 sp = testing::kStackTop - 80;
    EXPECT_EQ(s.u32_at(sp + 20), 21u);
    EXPECT_EQ(s.u32_at(sp + 36), 0x80u);
    EXPECT_EQ(s.u32_at(sp + 28), 5u);
    EXPECT_EQ(s.u32_at(sp + 44), 0x82u);
    EXPECT_EQ(s.stores_in(sp + 24, 4) + s.stores_in(sp + 40, 4) + s.stores_in(sp + 32, 4) + s.stores_in(sp + 48, 4), 0u);
    EXPECT_EQ(s.u32_at(sp + 16), c.stage);
    EXPECT_EQ(testing::return_offsets(s.f, at::gm_Scene_TouAlt_OnEnter, at::lbAudioAx_8002702C),
              (std::vector<u32>{12, 96}));
  }
}

TEST(TournamentAltEntry, OnExitReleasesBothArchives) {
  AltScene s;
  s.plant(at::gm_Scene_TouAlt_OnExit, {at::lbArchive_80016EFC, at::lbArchive_80016EFC});
  s.f.set_u32(at::lbl_804D6688, 0x81100000);
  s.f.set_u32(at::lbl_804D668C, 0x81200000);
  s.run(at::gm_Scene_TouAlt_OnExit);
  EXPECT_EQ(s.args(at::lbArchive_80016EFC, 3), (std::vector<u32>{0x81100000, 0x81200000}));
  // Releasing leaves the handle in its static; the next OnEnter stores a new one over it.
  EXPECT_EQ(s.u32_at(at::lbl_804D6688), 0x81100000u);
}

// Lays out the stage at +0, then four words each for slot types at +4, characters at +20 and
// costumes at +36. Slot 1 gets type 3, an empty slot, which the two hand-offs treat differently.
void fill_setup(AltScene& s) {
  s.f.set_u32(kSetup + 0, 0x33);
  for (u32 i = 0; i < 4; ++i) {
    s.f.set_u32(kSetup + 4 + 4 * i, i == 1 ? 3 : 0);
    s.f.set_u32(kSetup + 20 + 4 * i, 0x10 + i);
    // The upper bytes are noise: only the low byte, 0x80 + i, may reach the cache.
    s.f.set_u32(kSetup + 36 + 4 * i, 0xABCD0080 + i);
  }
  // Fields that a hand-off leaves alone still read 0xEE afterwards.
  for (u32 k = 0; k < 84; ++k) s.f.set_u8(kPreload + k, 0xEE);
}

TEST(TournamentAltEntry, TheFrameHandOffCopiesTheFirstNPlayersAndTheStageUnlessItIsRandom) {
  for (const u32 random : {0u, 1u}) {
    SCOPED_TRACE(random);
    AltScene s;
    s.plant(at::fn_8019EE80, {at::lbDvd_GetPreloadCacheScene, at::gm_GetTournamentData, at::gm_GetTournamentData,
                              at::fn_80196594, at::lbDvd_80018254});
    fill_setup(s);
    s.f.set_u8(kTour + 0x30, 2);
    s.answer(at::fn_80196594, random);
    s.run(at::fn_8019EE80, {kSetup});
    // Player 1's slot type 3 does not keep it out here.
    for (u32 i = 0; i < 2; ++i) {
      // Cache entries are 8 bytes apart, the character word at +16 and the costume byte at +20.
      // With two players the third entry, at +32, has to stay untouched.
      EXPECT_EQ(s.u32_at(kPreload + 16 + 8 * i), 0x10 + i);
      EXPECT_EQ(s.u8_at(kPreload + 20 + 8 * i), 0x80 + i);
    }
    EXPECT_EQ(s.u32_at(kPreload + 32), 0xEEEEEEEEu);
    EXPECT_EQ(s.u32_at(kPreload + 12), random ? 0xEEEEEEEEu : 0x33u);
    EXPECT_EQ(s.args(at::fn_80196594, 3), std::vector<u32>{kTour});
    // The last call has to come after the copying, so it is checked as the final one.
    EXPECT_EQ(s.targets().back(), at::lbDvd_80018254);
    // The bound is read through the accessor for each test: three tests, then the stage's.
    EXPECT_EQ(s.calls_count(at::gm_GetTournamentData), 4u);
  }
}

TEST(TournamentAltEntry, TheLibraryHandOffSkipsEmptySlotsAndNeverTheStage) {
  AltScene s;
  s.plant(at::fn_8019EF08, {at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254});
  fill_setup(s);
  // The tournament record isn't consulted here: all four slots are looked at and the slot type
  // alone decides, so slots 2 and 3 are copied although slot 1 is skipped.
  s.run(at::fn_8019EF08, {kSetup});
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.u32_at(kPreload + 16 + 8 * i), i == 1 ? 0xEEEEEEEEu : 0x10 + i);
    EXPECT_EQ(s.u8_at(kPreload + 20 + 8 * i), i == 1 ? 0xEE : 0x80 + i);
  }
  EXPECT_EQ(s.u32_at(kPreload + 12), 0xEEEEEEEEu);
}

// ---- The rotation ----

void plant_rotation(AltScene& s) {
  std::vector<u32> code(14, at::gm_GetTournamentData);
  for (const u32 a : {at::fn_80166CBC, at::gmMainLib_GetGameRules, at::fn_80169000, at::lbAudioAx_80026E84,
                      at::OSReport, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168})
    code.push_back(a);
  s.plant(at::gm_8019E634, code);
}

// C entrants at positions 0..C-1 (prev_position the same), entrant e at
// place e; N players; n replaced; the slots' placings.
void line_up(AltScene& s, u32 c, u32 n_players, i32 replaced, i32 variant, std::vector<u32> placings) {
  plant_rotation(s);
  s.f.set_u8(kTour + 0x2E, u8(c));
  s.f.set_u8(kTour + 0x30, u8(n_players));
  s.f.set_u32(kTour + 0x10, u32(replaced));
  s.f.set_u32(kTour + 0x04, u32(variant));
  for (u32 e = 0; e < c; ++e) {
    s.f.set_u8(entrant(e) + 14, u8(e));
    s.f.set_u8(entrant(e) + 15, u8(e));
    // A character value of its own for each entrant lets the tests see who was copied into a
    // player record: 0x44 is entrant 4.
    s.f.set_u8(entrant(e) + 3, u8(0x40 + e));
  }
  // The routine reads its starting slot order, 0 to 3, from this table, so it has to be planted
  // before the run.
  for (u32 k = 0; k < 4; ++k) s.f.set_u32(at::lbl_803B7D3C + 4 * k, k);
  // Register 4 holds the slot asked about. The vector is captured by value because the parameter
  // is gone by the time the stub runs, and it needs an entry for each slot that is asked about.
  s.f.stub(at::fn_80166CBC, [placings](rt::Cpu& c) { c.regs.gpr[3] = placings[c.regs.gpr[4]]; });
  s.answer(at::gmMainLib_GetGameRules, kRules);
  // Automatic handicaps are off unless a test sets this byte again after line_up.
  s.f.set_u8(kRules + 5, 0);
}

std::vector<u32> positions(AltScene& s, u32 c) {
  std::vector<u32> out;
  for (u32 e = 0; e < c; ++e) out.push_back(s.u8_at(entrant(e) + 14));
  return out;
}

// Variant 1 sends away the best placed, other variants the worst placed. In "front leaves", slot 1
// goes to place 5 and slot 3 to place 4, while waiting entrants 4 and 5 take places 1 and 3. With
// more waiting, as in "the rest move up", entrants 5, 6 and 7 move to 4, 5 and 6.
TEST(TournamentAltEntry, TheRotationSendsTheLeavingPlayersToTheEndOfTheLine) {
  // Slots by placing: slot 1 first, then 3, 2, 0: the order values become 1, 3, 2, 0.
  const struct {
    const char* what;
    i32 variant, replaced;
    u32 entrants;
    std::vector<u32> expected;
  } cases[] = {
      {"front leaves", 1, 2, 6, {0, 5, 2, 4, 1, 3}},
      {"back leaves", 0, 2, 6, {5, 1, 4, 3, 0, 2}},
      {"variant 2 is the back", 2, 1, 6, {5, 1, 2, 3, 0, 4}},
      {"the rest move up", 1, 1, 8, {0, 7, 2, 3, 1, 4, 5, 6}},
      {"none replaced", 1, 0, 6, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AltScene s;
    line_up(s, c.entrants, 4, c.replaced, c.variant, {3, 0, 2, 1});
    s.run(at::gm_8019E634);
    EXPECT_EQ(positions(s, c.entrants), c.expected);
    for (u32 e = 0; e < c.entrants; ++e) EXPECT_EQ(s.u8_at(entrant(e) + 15), e);  // prev_position kept
    // Players refilled from the entrants now at places 0..3.
    for (u32 k = 0; k < 4; ++k) {
      u32 at_k = 0;
      for (u32 e = 0; e < c.entrants; ++e)
        if (c.expected[e] == k) at_k = e;
      EXPECT_EQ(s.u8_at(player(k) + 1), 0x40 + at_k);
    }
  }
}

// With one leaver, the entrant sent away shows which slot was sorted first, so a tie must resolve
// to the lowest slot. The fourth placing belongs to no player, as only three take part.
TEST(TournamentAltEntry, EqualPlacingsKeepTheirSlotOrderAndThreePlayersSortAsExpected) {
  const struct {
    const char* what;
    std::vector<u32> placings;
    u32 leaver;  // the entrant that the front variant sends to the end with n = 1
  } cases[] = {{"placings 2, 0, 1", {2, 0, 1, 9}, 1}, {"a tie for first", {0, 0, 1, 9}, 0}, {"all tied", {1, 1, 1, 9}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AltScene s;
    line_up(s, 5, 3, 1, 1, c.placings);
    s.run(at::gm_8019E634);
    // Place 4 is the last of five.
    EXPECT_EQ(s.u8_at(entrant(c.leaver) + 14), 4);
    EXPECT_EQ(s.u8_at(entrant(3) + 14), c.leaver);  // the first waiting entrant takes its slot
  }
}

TEST(TournamentAltEntry, TheAutomaticHandicapIsLookedUpByTheSortedPlacings) {
  AltScene s;
  line_up(s, 4, 2, 0, 1, {1, 0});
  s.f.set_u8(kRules + 5, 1);
  s.f.set_u8(entrant(0) + 2, 0x81);
  s.f.set_u8(entrant(1) + 2, 0x92);
  // The handicap logic sees slot order 0, 1 by sorted placing and answers new values.
  std::vector<u8> seen;
  // Reads the four-byte buffer as it arrives and then overwrites two entries in place, since the
  // routine takes its new handicaps from the same buffer.
  s.f.stub(at::fn_80169000, [&seen](rt::Cpu& c) {
    for (u32 k = 0; k < 4; ++k) seen.push_back(rt::read8(c, c.regs.gpr[4] + k));
    rt::write8(c, c.regs.gpr[4] + 0, 0x0A);
    rt::write8(c, c.regs.gpr[4] + 1, 0x0B);
  });
  s.run(at::gm_8019E634);
  EXPECT_EQ(s.args(at::fn_80169000, 3), std::vector<u32>{at::gm_80477738});
  EXPECT_EQ(s.args(at::fn_80169000, 4), std::vector<u32>{testing::kStackTop - 80 + 8});
  EXPECT_EQ(seen, (std::vector<u8>{0x81, 0x92, 0, 0}));
  EXPECT_EQ(s.u8_at(entrant(0) + 2), 0x0A);
  EXPECT_EQ(s.u8_at(entrant(1) + 2), 0x0B);
  // The players have to be refilled after the new handicaps reach the entrants; the other way
  // round, player 0 would still hold 0x81.
  EXPECT_EQ(s.u8_at(player(0) + 5), 0x0A);
}

TEST(TournamentAltEntry, TheNextMatchsBanksStartAtTheAlwaysBankAndAreReportedPerPlayer) {
  for (const u32 n : {0u, 2u}) {
    SCOPED_TRACE(n);
    AltScene s;
    line_up(s, 4, n, 0, 1, {0, 1, 2, 3});
    s.f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& c) {
      const u32 character = c.regs.gpr[3];
      c.regs.gpr[3] = 0x01000000u << (character & 3);
      c.regs.gpr[4] = 0x10u << (character & 3);
    });
    // Wiping both result registers shows that the mask is saved before the report; otherwise the
    // player banks would be missing from the request below.
    s.f.stub(at::OSReport, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] = 0; });
    s.run(at::gm_8019E634);
    std::vector<u32> order;
    // Keeps just the two callees of interest, to show that each player's report follows its own
    // bank query.
    for (const u32 t : s.targets())
      if (t == at::lbAudioAx_80026E84 || t == at::OSReport) order.push_back(t);
    std::vector<u32> expected;
    for (u32 l = 0; l < n; ++l) {
      expected.push_back(at::lbAudioAx_80026E84);
      expected.push_back(at::OSReport);
    }
    EXPECT_EQ(order, expected);
    // The character byte unchanged, no menu-order conversion.
    EXPECT_EQ(s.args(at::lbAudioAx_80026E84, 3), n ? (std::vector<u32>{0x40, 0x41}) : std::vector<u32>{});
    EXPECT_EQ(s.args(at::OSReport, 3), std::vector<u32>(n, at::lbl_803DA3D0));
    EXPECT_EQ(s.args(at::OSReport, 4), n ? (std::vector<u32>{0x40, 0x41}) : std::vector<u32>{});
    EXPECT_EQ(s.args(at::lbAudioAx_80026F2C, 3), std::vector<u32>{22});
    EXPECT_EQ(s.args(at::lbAudioAx_8002702C, 3), std::vector<u32>{6});
    // Characters 0x40 and 0x41 give 0x01000000 and 0x02000000 in the high word, and 0x10 and 0x20
    // in the low word, joined with the starting 8 to make 0x38. With no players only that 8 is
    // left.
    EXPECT_EQ(s.args(at::lbAudioAx_8002702C, 5), std::vector<u32>{n ? 0x03000000u : 0u});
    EXPECT_EQ(s.args(at::lbAudioAx_8002702C, 6), std::vector<u32>{n ? 0x38u : 8u});
  }
}

}  // namespace
}  // namespace korv::game::tournament_alt_entry_test
