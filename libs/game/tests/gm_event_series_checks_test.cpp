// The event checks whose opponents follow one another (a series of matches,
// opponents entering in turn, a late opponent) and the two-boss check, on
// the port fixture: their branches, the arguments they hand the match flow,
// and the guest call sites they return to.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "gm_event_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_event_series_checks_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kController;
using gm_event_fixture::kData;
using gm_event_fixture::kGobj;

// Call sites planted in groups, callee by callee: the offset after the K-th
// bl to a callee.
struct Sites {
  // Pairs of callee address and number of sites, in planting order. The order fixes every offset,
  // so a test hands the same list to plant_call_counts and to after().
  std::vector<std::pair<u32, u32>> groups;
  u32 after(u32 target, u32 k) const {
    u32 base = 0;
    for (const auto& [t, n] : groups) {
      // k counts from zero within its group. With groups of 4, 3 and 3 sites, the first site of
      // the second group returns at 4 * (4 + 0 + 1) = 20 and the last site of the third at 4 * (7
      // + 2 + 1) = 40. k is not compared with n, so a k that is too large yields an offset
      // belonging to the next group.
      if (t == target) return 4 * (base + k + 1);
      base += n;
    }
    // A callee missing from the list gives 0, which cannot be mistaken for a planted site because
    // the smallest real offset is 4.
    return 0;
  }
};

// Common ground for the fixtures below: by default all six slots have one stock, player 0 is in,
// the clock is not consulted and the sound set-up counts as done. A test then changes only the
// inputs that lead to its branch. The outcome is read back from the recorded calls, so
// clear_calls() has to come before each run whose outcome is examined.
struct GmEventSeries : ::testing::Test, EventFixture {
  std::array<i32, 6> stocks{1, 1, 1, 1, 1, 1};
  GmEventSeries() {
    r3[at::gmVs_GetSceneController] = kController;
    // The slot arrives in gpr 3 and the answer leaves in the same register, so the array is
    // indexed before the register is overwritten. at() throws for a slot above 5 instead of
    // returning an arbitrary stock.
    f.stub(at::Player_GetStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(stocks.at(c.regs.gpr[3])); });
    r3[at::Player_GetP1Stock] = 1;
    r3[at::gm_8016AEEC] = 0;
    // Together with the 0 from gm_8016AEEC this value makes the time-up test pass, but the checks
    // reach it only when bit 0x02 of the byte at kController + 0x24C8 is set. A test therefore
    // turns time-up on by writing 0x22 there in place of 0x20.
    r3[at::gm_8016AEFC] = 0x3B;
    r3[at::gmMainLib_8015CF5C] = 0;
    r3[at::Player_80036394] = 0;
    f.set_u8(kController + 0x24C8, 0x20);  // the clock runs
    // Event 0's parameter record: the flash length.
    make_event(0, 0, 1, {{1, 0}});
    f.set_u32(event(0) + 0x04, extra(0));
    f.set_u32(extra(0) + 0x00, 0);
    f.set_u32(extra(0) + 0x04, 0x21);
    // Flags are numbered from the top bit of byte 0: 93 = 11 * 8 + 5, which is mask 0x80 >> 5 =
    // 0x04 in byte 0x0B. By the same count 0x20 is flag 90, the one that sends a check into its
    // countdown.
    f.set_u8(kData + 0x0B, 0x06);  // flag 93 set: no sound set-up; a time event
  }
  bool lost() { return !calls(at::gm_8016B378).empty(); }
  // The lost ending calls gm_8016B33C as well, so a call alone does not mean a win. The first
  // call's argument decides: 2 for a win, 8 for going on to the next match.
  bool won() { return !calls(at::gm_8016B33C).empty() && calls(at::gm_8016B33C)[0].arg(3) == 2; }
  bool next_match() { return !calls(at::gm_8016B33C).empty() && calls(at::gm_8016B33C)[0].arg(3) == 8; }
  u32 frees() { return u32(calls(at::TUL_GObjFree).size()); }
};

// A series of matches: event 19 with its series record.
struct GmEventSeriesOfMatches : GmEventSeries {
  static constexpr u8 kId = 19;
  GmEventSeriesOfMatches() {
    make_event(kId, 2, 1, {{0x04, 0}});
    // The series record keeps its length in byte 0 and, from 0x10 on, one pointer per match to an
    // 8-byte entry with the kind in byte 0 and the costume in byte 3. Kinds and costumes have the
    // top bit set so that sign extension shows in the arguments.
    f.set_u32(event(kId) + 0x10, extra(kId));
    for (u32 k = 0; k < 4; ++k) {
      f.set_u32(extra(kId) + 0x10 + 4 * k, player(kId, 1) + 8 * k);
      f.set_u8(player(kId, 1) + 8 * k + 0, u8(0x81 + k));
      f.set_u8(player(kId, 1) + 8 * k + 3, u8(0x80 + k));
    }
    f.set_u8(extra(kId) + 0, 3);
    set_event_id(kId);
    f.set_u8(kData + 0x00, 0x04);
    f.set_u8(kData + 0x01, 0x00);
  }
};

// The counter is tested for zero before it is decremented: 1 becomes 0 without a free, and the
// next frame frees the object while the counter wraps to 0xFFFFFFFF. The 0x80000000 row tells a
// test for zero from a signed "not above zero", which would free there too.
TEST_F(GmEventSeriesOfMatches, CountdownAfterTheSubMatchEnding) {
  f.set_u8(kData + 0x0B, 0x20);
  struct Case {
    u32 before, after;
    bool freed;
  } cases[] = {{5, 4, false}, {1, 0, false}, {0, 0xFFFFFFFF, true}, {0x80000000, 0x7FFFFFFF, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x10, c.before);
    stocks[1] = 0;  // an opponent out changes nothing while counting down
    r3[at::Player_GetP1Stock] = 0;
    run(at::gm_801BCC9C, {kGobj});
    EXPECT_EQ(data32(0x10), c.after) << c.before;
    if (c.freed) {
      EXPECT_EQ(order(), (std::vector<u32>{at::lbBgFlash_8002063C, at::TUL_GObjFree}));
      // The flash length is the word at offset 4 of event 0's parameter record, set in the base
      // fixture, although the running event is 19.
      EXPECT_EQ(calls(at::lbBgFlash_8002063C)[0].arg(3), 0x21u);
      EXPECT_EQ(calls(at::TUL_GObjFree)[0].arg(3), kGobj);
    } else {
      EXPECT_TRUE(f.calls().empty()) << c.before;
    }
  }
}

// The match is the last one when index + 1 reaches the length: length 3 goes on at index 0 and 1
// and is won at 2. The player's stock matters only if another match is due, so the row {0, 0, 0}
// is won with the player out. Length 0x80 goes on at index 3, where a signed -128 would have ended
// the series.
TEST_F(GmEventSeriesOfMatches, FallenOpponentThenTheSeriesDecides) {
  struct Case {
    u8 length;
    u32 index;
    i32 p1;
    const char* outcome;  // "won", "next", "lost"
  } cases[] = {
      {3, 0, 1, "next"}, {3, 1, 1, "next"}, {3, 2, 1, "won"},   {3, 1, 0, "lost"},
      {1, 0, 1, "won"},  {0, 0, 0, "won"},  {0x80, 3, 1, "next"},  // the length is unsigned
      {3, 5, 1, "won"},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // Each case has to start in the fighting branch again, whatever the preceding outcome wrote to
    // the flag byte.
    f.set_u8(kData + 0x0B, 0x06);
    f.set_u8(extra(kId) + 0, c.length);
    f.set_u32(kData + 0x20, c.index);
    stocks[1] = 0;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    if (c.index < 4) {
      f.set_u8(player(kId, 1) + 8 * c.index + 0, 0x85);
      f.set_u8(player(kId, 1) + 8 * c.index + 3, 0x86);
    } else {
      // The constructor fills pointers for matches 0 to 3 only, so index 5 needs its own at 0x10 +
      // 4 * 5 = 0x24. It points to entry 0, which the earlier index 0 rows have already patched to
      // 0x85 and 0x86. This row therefore has to come after them.
      f.set_u32(extra(kId) + 0x10 + 4 * c.index, player(kId, 1));
    }
    run(at::gm_801BCC9C, {kGobj});
    const auto clash = calls(at::gm_8016AC44);
    ASSERT_EQ(clash.size(), 1u) << int(c.length) << " " << c.index;
    EXPECT_EQ(clash[0].arg(3), 0xFFFFFF85u);
    EXPECT_EQ(clash[0].arg(4), 0xFFFFFF86u);
    const std::string outcome = won() ? "won" : next_match() ? "next" : lost() ? "lost" : "none";
    EXPECT_EQ(outcome, c.outcome) << int(c.length) << " " << c.index;
    // Going on to the next match keeps the object alive, since the countdown still runs on it and
    // frees it at zero. The won and lost endings free it at once.
    EXPECT_EQ(frees(), outcome == "next" ? 0u : 1u);
    // the fallen opponent is noted before the decision
    EXPECT_EQ(order()[1], at::gm_8016AC44);
    EXPECT_EQ(calls(at::Player_GetStocks)[0].arg(3), 1u);
    EXPECT_EQ(calls(at::Player_GetStocks)[0].sp, testing::kStackTop - 96);
  }
}

// If the fallen opponent has both the kind and the costume of the player, the costume reported is
// the next one, and anything past 3 becomes 0. Costume 2 gives 3, and 3 gives 0. The 0x90 row also
// expects 0, which rules out a remainder by four: 0x91 is 145, and that would leave 1. If either
// byte differs, the costume passes through sign-extended.
TEST_F(GmEventSeriesOfMatches, CostumeOfTheFallenOpponent) {
  struct Case {
    u8 player_kind, player_costume, kind, costume;
    u32 r3, r4;
  } cases[] = {
      {0x04, 0, 0x04, 0, 0x04, 1},
      {0x04, 2, 0x04, 2, 0x04, 3},
      {0x04, 3, 0x04, 3, 0x04, 0},
      {0x84, 0x90, 0x84, 0x90, 0xFFFFFF84, 0},
      {0x04, 2, 0x05, 2, 0x05, 2},
      {0x04, 2, 0x04, 0x82, 0x04, 0xFFFFFF82},
  };
  f.set_u32(kData + 0x20, 0);
  stocks[1] = 0;
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x06);
    f.set_u8(kData + 0x00, c.player_kind);
    f.set_u8(kData + 0x01, c.player_costume);
    f.set_u8(player(kId, 1) + 0, c.kind);
    f.set_u8(player(kId, 1) + 3, c.costume);
    run(at::gm_801BCC9C, {kGobj});
    const auto clash = calls(at::gm_8016AC44);
    ASSERT_EQ(clash.size(), 1u);
    EXPECT_EQ(clash[0].arg(3), c.r3) << int(c.kind) << " " << int(c.costume);
    EXPECT_EQ(clash[0].arg(4), c.r4) << int(c.kind) << " " << int(c.costume);
  }
}

// With the opponent still standing, the player's stock is read next and the clock last. A player
// who is out ends the check before the clock is touched, even though the rules byte of that row
// would allow a time-up.
TEST_F(GmEventSeriesOfMatches, OpponentStandingThenPlayerAndClock) {
  struct Case {
    i32 p1;
    u8 rules;
    bool lost;
    std::vector<u32> calls;
  } cases[] = {
      {0, 0x22, true, {at::Player_GetStocks, at::Player_GetP1Stock}},
      {1, 0x22, true, {at::Player_GetStocks, at::Player_GetP1Stock, at::gmVs_GetSceneController,
                       at::gm_8016AEEC, at::gm_8016AEFC}},
      {1, 0x20, false, {at::Player_GetStocks, at::Player_GetP1Stock, at::gmVs_GetSceneController}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kController + 0x24C8, c.rules);
    r3[at::Player_GetP1Stock] = u32(c.p1);
    run(at::gm_801BCC9C, {kGobj});
    EXPECT_EQ(lost(), c.lost);
    auto got = order();
    // The lost ending adds seven calls of its own after the tests. Cutting them off leaves just
    // the sequence of reads that led to the decision.
    if (c.lost) got.resize(got.size() - 7);
    EXPECT_EQ(got, c.calls);
  }
}

TEST_F(GmEventSeriesOfMatches, ForwardersRunTheSeriesCheckWithTheirObject) {
  stocks[1] = 0;
  f.set_u8(extra(kId) + 0, 1);
  // The object passed is kGobj + 0x40, so a forwarder that handed on some fixed object would be
  // caught by the free below. A series length of 1 makes the first match the last, which gives
  // each forwarder a won ending to reach.
  for (const u32 fn : {at::gm_801BCF20, at::gm_801BD44C, at::gm_801BDAD4, at::gm_801BE37C, at::gm_801BE618}) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x06);
    run(fn, {kGobj + 0x40});
    ASSERT_EQ(calls(at::TUL_GObjFree).size(), 1u) << std::hex << fn;
    EXPECT_EQ(calls(at::TUL_GObjFree)[0].arg(3), kGobj + 0x40);
    EXPECT_TRUE(won());
    // the forwarder's 8-byte frame below the check's
    EXPECT_EQ(calls(at::Player_GetStocks)[0].sp, testing::kStackTop - 8 - 96) << std::hex << fn;
    // The stack pointer must be back at its starting value, so both the forwarder's frame and that
    // of the check have been released.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Site numbers count from zero within each callee's group, and 99 marks an ending that the row
// does not reach. The player's stock has two sites: 0 in the branch for a fallen opponent and 1 in
// the branch where the opponent stands. The time-up row uses site 1 too, because the player is
// tested before the clock.
TEST_F(GmEventSeriesOfMatches, CallSitesOfTheEndings) {
  const Sites sites{{{at::TUL_GObjFree, 4}, {at::lbAudioAx_80028B90, 3}, {at::gm_8016B378, 3},
                     {at::Player_GetP1Stock, 2}}};
  plant_call_counts(f, at::gm_801BCC9C, sites.groups);
  struct Case {
    u32 flags, stock1;
    i32 p1;
    u8 rules;
    u32 free_site, ending_site, p1_site;
  } cases[] = {
      {0x20, 1, 1, 0x20, 0, 99, 99},  // the countdown's free
      {0x06, 0, 0, 0x20, 1, 0, 0},    // the series' player out
      {0x06, 1, 0, 0x20, 2, 1, 1},    // player out
      {0x06, 1, 1, 0x22, 3, 2, 1},    // time up
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, u8(c.flags));
    f.set_u32(kData + 0x10, 0);
    f.set_u32(kData + 0x20, 0);
    stocks[1] = i32(c.stock1);
    r3[at::Player_GetP1Stock] = u32(c.p1);
    f.set_u8(kController + 0x24C8, c.rules);
    run(at::gm_801BCC9C, {kGobj});
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BCC9C, at::TUL_GObjFree),
              std::vector<u32>{sites.after(at::TUL_GObjFree, c.free_site)})
        << c.free_site;
    if (c.ending_site != 99) {
      EXPECT_EQ(testing::return_offsets(f, at::gm_801BCC9C, at::lbAudioAx_80028B90),
                std::vector<u32>{sites.after(at::lbAudioAx_80028B90, c.ending_site)});
      EXPECT_EQ(testing::return_offsets(f, at::gm_801BCC9C, at::gm_8016B378),
                std::vector<u32>{sites.after(at::gm_8016B378, c.ending_site)});
      EXPECT_EQ(testing::return_offsets(f, at::gm_801BCC9C, at::Player_GetP1Stock),
                std::vector<u32>{sites.after(at::Player_GetP1Stock, c.p1_site)});
    }
  }
}

// Two matches with opponents entering in turn: event 29.
struct GmEventInTurn : GmEventSeries {
  static constexpr u8 kId = 29;
  GmEventInTurn() {
    // Slot 1's opponent comes from the event's own player record with kind 0x85. The five series
    // entries have kinds 0x90 to 0x94, so a kind seen in a call names the entry it was read from.
    make_event(kId, 2, 1, {{0x85, 0}});
    f.set_u32(event(kId) + 0x10, extra(kId));
    for (u32 k = 0; k < 5; ++k) {
      f.set_u32(extra(kId) + 0x10 + 4 * k, player(kId, 1) + 8 * k);
      f.set_u8(player(kId, 1) + 8 * k + 0, u8(0x90 + k));
      f.set_u8(player(kId, 1) + 8 * k + 3, u8(k));
    }
    set_event_id(kId);
    f.set_u8(kData + 0x00, 0x01);
    // The result is 64 bits wide, with the high word in gpr 3 and the low word in gpr 4, so both
    // need a value.
    r3[at::lbAudioAx_80026E84] = 0;
    r4[at::lbAudioAx_80026E84] = 0;
  }
  // Address of the player buffer: the check's frame is 160 bytes and the buffer starts 72 bytes
  // into it.
  u32 buffer() const { return testing::kStackTop - 160 + 72; }
};

// The first match loads slot 1's kind and entries 0, 2 and 3; a nonzero index, 0xFFFFFFFF
// included, loads slot 1's kind and entries 1 and 4. Entries 2, 3 and 4 are the ones that enter
// later in OpponentsByMatchAndStage, so their sounds are prepared before they appear.
TEST_F(GmEventInTurn, SoundSetUpOnceByMatch) {
  struct Case {
    u32 index;
    std::vector<u32> kinds;
  } cases[] = {
      {0, {0xFFFFFF85, 0xFFFFFF90, 0xFFFFFF92, 0xFFFFFF93}},
      {1, {0xFFFFFF85, 0xFFFFFF91, 0xFFFFFF94}},
      {0xFFFFFFFF, {0xFFFFFF85, 0xFFFFFF91, 0xFFFFFF94}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x02);
    f.set_u32(kData + 0x20, c.index);
    f.set_u32(kData + 0x18, 9);  // no opponent step
    // Each high word uses a different hex digit, so a lost mask shows: all four give 0x4321, the
    // first three 0x321. The repeated low word 0x80000000 must survive as it is. Adding the masks
    // instead of combining them by OR would carry out of it.
    r3_seq[at::lbAudioAx_80026E84] = {0x1, 0x20, 0x300, 0x4000};
    r4[at::lbAudioAx_80026E84] = 0x80000000;
    run(at::gm_801BDE94, {kGobj});
    EXPECT_EQ(data8(0x0B), 0x06);
    std::vector<u32> kinds;
    for (const auto& k : calls(at::lbAudioAx_80026E84)) kinds.push_back(k.arg(3));
    EXPECT_EQ(kinds, c.kinds) << c.index;
    EXPECT_EQ(calls(at::lbAudioAx_80026F2C)[0].arg(3), 20u);
    const auto banks = calls(at::lbAudioAx_8002702C);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks[0].arg(3), 4u);
    EXPECT_EQ(banks[0].arg(5), c.kinds.size() == 4 ? 0x4321u : 0x321u);
    EXPECT_EQ(banks[0].arg(6), 0x80000000u);
    auto got = order();
    // The mask calls come first, one for each kind, so dropping that many leaves the four bank
    // calls at the front. The resize then removes what the rest of the check calls.
    got.erase(got.begin(), got.begin() + c.kinds.size());
    got.resize(4);
    EXPECT_EQ(got, (std::vector<u32>{at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
                                     at::lbAudioAx_80027648}));
  }
  // flag 93 already set: no sound calls
  f.clear_calls();
  run(at::gm_801BDE94, {kGobj});
  EXPECT_TRUE(calls(at::lbAudioAx_80026E84).empty());
  EXPECT_TRUE(calls(at::lbAudioAx_8002702C).empty());
}

TEST_F(GmEventInTurn, SoundSetUpBeforeTheCountdown) {
  f.set_u8(kData + 0x0B, 0x20);  // next match, flag 93 clear
  f.set_u32(kData + 0x10, 0);
  run(at::gm_801BDE94, {kGobj});
  const auto all = order();
  // Four masks as for the first match, four bank calls, then the flash and the free of a countdown
  // that stands at zero. The set-up is not skipped on the frame that frees the object.
  ASSERT_EQ(all.size(), 4u + 4u + 2u);
  EXPECT_EQ(all.front(), at::lbAudioAx_80026E84);
  EXPECT_EQ(std::vector<u32>(all.end() - 2, all.end()),
            (std::vector<u32>{at::lbBgFlash_8002063C, at::TUL_GObjFree}));
  EXPECT_EQ(data8(0x0B), 0x24);
}

// The word at 0x18 is the stage and names the one slot that is watched: stage 0 watches slot 1,
// stage 1 slot 2 and stage 2 slot 3. In "slot 1 up" slots 2 and 3 have no stock and still nothing
// happens. When the watched opponent falls, the next enters and the stage goes up by one. The
// first match ends after slot 3, the second after slot 2, and a stock of -1 counts as out.
TEST_F(GmEventInTurn, OpponentsByMatchAndStage) {
  struct Case {
    const char* what;
    u32 index, state;
    std::array<i32, 6> stocks;
    u32 work_18;
    u32 entering_slot;  // 0 for none
    u32 entrant;        // the series word offset
    const char* outcome;
  } cases[] = {
      {"first match, slot 1 out", 0, 0, {1, 0, 1, 1}, 1, 2, 0x18, "none"},
      {"first match, slot 1 up", 0, 0, {1, 1, 0, 0}, 0, 0, 0, "none"},
      {"first match, slot 2 out", 0, 1, {1, 0, -1, 1}, 2, 3, 0x1C, "none"},
      {"first match, slot 3 out", 0, 2, {1, 0, 0, 0}, 2, 0, 0, "next"},
      {"first match, slot 3 up", 0, 2, {1, 0, 0, 1}, 2, 0, 0, "none"},
      {"second match, slot 1 out", 1, 0, {1, 0, 1, 1}, 1, 2, 0x20, "none"},
      {"second match, slot 2 out", 1, 1, {1, 0, 0, 0}, 1, 0, 0, "won"},
      {"second match, slot 1 out again", 1, 1, {1, 0, 1, 0}, 1, 0, 0, "none"},
      {"second match, no third", 1, 2, {1, 0, 0, 0}, 2, 0, 0, "none"},
      {"other state", 0, 3, {1, 0, 0, 0}, 3, 0, 0, "none"},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x06);
    f.set_u32(kData + 0x20, c.index);
    f.set_u32(kData + 0x18, c.state);
    stocks = c.stocks;
    run(at::gm_801BDE94, {kGobj});
    EXPECT_EQ(data32(0x18), c.work_18) << c.what;
    const auto enter = calls(at::gm_8016EDDC);
    ASSERT_EQ(enter.size(), c.entering_slot ? 1u : 0u) << c.what;
    if (c.entering_slot) {
      EXPECT_EQ(enter[0].arg(3), c.entering_slot) << c.what;
      EXPECT_EQ(enter[0].arg(4), buffer()) << c.what;
      EXPECT_EQ(calls(at::gm_SetupPlayerDefaults)[0].arg(3), buffer());
      // Turns the offset of the series word into its entry number: 0x18 gives (0x18 - 0x10) / 4 =
      // 2, so the buffer must begin with kind 0x92.
      const u32 k = (c.entrant - 0x10) / 4;
      // The check has returned, but its frame is still in guest memory below the stack top, so the
      // buffer can be read afterwards.
      EXPECT_EQ(rt::read8(f.cpu(), buffer()), 0x90 + k) << c.what;
    }
    const std::string outcome = won() ? "won" : next_match() ? "next" : lost() ? "lost" : "none";
    EXPECT_EQ(outcome, c.outcome) << c.what;
  }
}

// The fallen opponent is reported before the player is tested, so both happen in one frame. Kind 1
// and costume 3 equal the player's, which moves the reported costume on to 0. The player being out
// then turns what would be the next match into a loss.
TEST_F(GmEventInTurn, LastOpponentOfTheFirstMatchWithThePlayerOut) {
  f.set_u32(kData + 0x20, 0);
  f.set_u32(kData + 0x18, 2);
  stocks = {1, 0, 0, 0};
  r3[at::Player_GetP1Stock] = 0;
  f.set_u8(player(kId, 1) + 8 * 3 + 0, 0x01);  // like the player: the next costume
  f.set_u8(player(kId, 1) + 8 * 3 + 3, 0x03);
  f.set_u8(kData + 0x01, 0x03);
  run(at::gm_801BDE94, {kGobj});
  ASSERT_EQ(calls(at::gm_8016AC44).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016AC44)[0].arg(3), 0x01u);
  EXPECT_EQ(calls(at::gm_8016AC44)[0].arg(4), 0u);
  EXPECT_TRUE(lost());
  EXPECT_FALSE(next_match());
  EXPECT_EQ(frees(), 1u);
}

TEST_F(GmEventInTurn, CallSites) {
  const Sites sites{{{at::lbAudioAx_80026E84, 7},
                     {at::TUL_GObjFree, 4},
                     {at::Player_GetStocks, 5},
                     {at::gm_801BAB40, 3},
                     {at::gm_8016EDDC, 3},
                     {at::gm_8016AC44, 2},
                     {at::Player_GetP1Stock, 2},
                     {at::lbAudioAx_80028B90, 3}}};
  plant_call_counts(f, at::gm_801BDE94, sites.groups);
  f.stub(at::gm_801BAB40);  // recorded here, where only its call sites matter
  // The sound masks: the later match's three sites first, then the first
  // match's four.
  for (const u32 index : {1u, 0u}) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x02);
    f.set_u32(kData + 0x20, index);
    f.set_u32(kData + 0x18, 9);
    run(at::gm_801BDE94, {kGobj});
    std::vector<u32> expected;
    // A nonzero index uses sites 0 to 2, which return at 4, 8 and 12. Index 0 uses sites 3 to 6,
    // which return at 16, 20, 24 and 28.
    for (u32 k = 0; k < (index ? 3u : 4u); ++k) expected.push_back(sites.after(at::lbAudioAx_80026E84, index ? k : 3 + k));
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BDE94, at::lbAudioAx_80026E84), expected) << index;
  }
  // The stock sites run opposite to play: the second match comes first, and within each match the
  // later stage comes before the earlier one. Only callees listed in a row are compared, so the
  // won row leaves its free unmentioned. The rows with stage 1 and p1 = 0 and with rules 0x22 show
  // that an opponent can enter on the same frame on which the event is lost.
  struct Case {
    u32 index, state;
    std::array<i32, 6> stocks;
    i32 p1;
    u8 flags, rules;
    std::map<u32, std::vector<u32>> sites;  // callee: site numbers in turn
  } cases[] = {
      {0, 0, {1, 1}, 1, 0x26, 0x20, {{at::TUL_GObjFree, {0}}}},
      {1, 1, {1, 1, 0}, 1, 0x06, 0x20, {{at::Player_GetStocks, {0}}, {at::gm_8016AC44, {0}}}},
      {1, 0, {1, 0}, 1, 0x06, 0x20,
       {{at::Player_GetStocks, {1}}, {at::gm_801BAB40, {0}}, {at::gm_8016EDDC, {0}}, {at::Player_GetP1Stock, {1}}}},
      {0, 2, {1, 1, 1, 0}, 0, 0x06, 0x20,
       {{at::Player_GetStocks, {2}}, {at::gm_8016AC44, {1}}, {at::Player_GetP1Stock, {0}},
        {at::lbAudioAx_80028B90, {0}}, {at::TUL_GObjFree, {1}}}},
      {0, 1, {1, 1, 0}, 0, 0x06, 0x20,
       {{at::Player_GetStocks, {3}}, {at::gm_801BAB40, {1}}, {at::gm_8016EDDC, {1}}, {at::Player_GetP1Stock, {1}},
        {at::lbAudioAx_80028B90, {1}}, {at::TUL_GObjFree, {2}}}},
      {0, 0, {1, 0}, 1, 0x06, 0x22,
       {{at::Player_GetStocks, {4}}, {at::gm_801BAB40, {2}}, {at::gm_8016EDDC, {2}},
        {at::lbAudioAx_80028B90, {2}}, {at::TUL_GObjFree, {3}}}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x20, c.index);
    f.set_u32(kData + 0x18, c.state);
    f.set_u32(kData + 0x10, 0);
    f.set_u8(kData + 0x0B, c.flags);
    f.set_u8(kController + 0x24C8, c.rules);
    stocks = c.stocks;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    run(at::gm_801BDE94, {kGobj});
    for (const auto& [callee, numbers] : c.sites) {
      std::vector<u32> expected;
      for (const u32 k : numbers) expected.push_back(sites.after(callee, k));
      EXPECT_EQ(testing::return_offsets(f, at::gm_801BDE94, callee), expected)
          << std::hex << callee << " index " << c.index << " state " << c.state;
    }
  }
}

// A second opponent after a threshold: event 33 and its parameter record.
struct GmEventLate : GmEventSeries {
  static constexpr u8 kId = 33;
  GmEventLate() {
    make_event(kId, 0, 2, {{0x04, 0}, {0x86, 1}});
    // The parameter record holds the threshold in its first word and a pointer to the late
    // opponent's entry in its second.
    f.set_u32(event(kId) + 0x04, extra(kId));
    f.set_u32(extra(kId) + 0x00, 600);
    f.set_u32(extra(kId) + 0x04, player(kId, 2));
    f.set_u8(player(kId, 2) + 0x00, 0x97);
    f.set_u8(player(kId, 2) + 0x03, 0x01);
    set_event_id(kId);
    // This byte ends up as the late opponent's costume. It differs from the 0x01 in the entry, so
    // the test can tell which of the two reached the match.
    f.set_u8(kData + 0x52, 0x83);
    r3[at::gm_8016AEEC] = 0;
  }
  u32 buffer() const { return testing::kStackTop - 128 + 56; }
};

// The player's character is passed on as the full word that Player_GetPlayerCharacter returned;
// narrowing it to a byte would give 0xFFFFFF85. The two opponents' kinds are bytes from their
// records and arrive sign-extended.
TEST_F(GmEventLate, SoundSetUpWithThePlayersCharacterAsItCame) {
  f.set_u8(kData + 0x0B, 0x02);
  r3[at::Player_GetPlayerCharacter] = 0x12345685;
  run(at::gm_801BE39C, {kGobj});
  EXPECT_EQ(calls(at::Player_GetPlayerCharacter)[0].arg(3), 0u);
  std::vector<u32> kinds;
  for (const auto& k : calls(at::lbAudioAx_80026E84)) kinds.push_back(k.arg(3));
  EXPECT_EQ(kinds, (std::vector<u32>{0x12345685, 0xFFFFFF86, 0xFFFFFF97}));
  EXPECT_EQ(data8(0x0B), 0x06);
  EXPECT_EQ(calls(at::lbAudioAx_8002702C)[0].arg(3), 4u);
}

// The word at 0x10 records whether the late opponent has entered. While it is 0, slot 2 is
// ignored, so an empty slot 2 does not win the event. Entry happens from 600 upwards, compared as
// unsigned, so 0x80000000 is past the threshold. Once it is 1, slot 2 is tested first and its fall
// wins without a look at slot 1. If slot 1 falls while slot 2 is not out, the event is lost.
TEST_F(GmEventLate, SecondOpponentAndTheEndings) {
  struct Case {
    const char* what;
    u32 work_10;
    std::array<i32, 6> stocks;
    i32 p1;
    u32 seconds;
    u8 rules;
    bool enters;
    const char* outcome;
    std::vector<u32> stock_slots;
  } cases[] = {
      {"before: slot 2 empty", 0, {1, 1, 0}, 1, 10, 0x20, false, "none", {1}},
      {"at the threshold", 0, {1, 1, 0}, 1, 600, 0x20, true, "none", {1}},
      {"past it, unsigned", 0, {1, 1, 0}, 1, 0x80000000, 0x20, true, "none", {1}},
      {"after: slot 2 out", 1, {1, 1, 0}, 1, 700, 0x20, false, "won", {2}},
      {"after: slot 2 up", 1, {1, 1, 1}, 1, 700, 0x20, false, "none", {2, 1}},
      {"slot 1 out", 0, {1, -1, 1}, 1, 0, 0x20, false, "lost", {1}},
      {"player out", 1, {1, 1, 1}, 0, 0, 0x20, false, "lost", {2, 1}},
      {"time", 1, {1, 1, 1}, 1, 0, 0x22, false, "lost", {2, 1}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x06);
    f.set_u32(kData + 0x10, c.work_10);
    stocks = c.stocks;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    r3[at::gm_8016AEEC] = c.seconds;
    f.set_u8(kController + 0x24C8, c.rules);
    u8 costume_at_entry = 0;
    // The costume is read inside the call, which shows it was already in the buffer when the
    // opponent entered. The stub holds a reference to this iteration's variable, so it has to be
    // installed again for each case.
    f.stub(at::gm_8016EDDC, [&](rt::Cpu& cpu) { costume_at_entry = rt::read8(cpu, cpu.regs.gpr[4] + 3); });
    run(at::gm_801BE39C, {kGobj});
    const std::string outcome = won() ? "won" : lost() ? "lost" : "none";
    EXPECT_EQ(outcome, c.outcome) << c.what;
    std::vector<u32> slots;
    for (const auto& s : calls(at::Player_GetStocks)) slots.push_back(s.arg(3));
    EXPECT_EQ(slots, c.stock_slots) << c.what;
    const auto enter = calls(at::gm_8016EDDC);
    ASSERT_EQ(enter.size(), c.enters ? 1u : 0u) << c.what;
    if (c.enters) {
      EXPECT_EQ(enter[0].arg(3), 2u);
      EXPECT_EQ(enter[0].arg(4), buffer());
      EXPECT_EQ(calls(at::gm_SetupPlayerDefaults)[0].arg(3), buffer());
      EXPECT_EQ(rt::read8(f.cpu(), buffer()), 0x97);
      EXPECT_EQ(costume_at_entry, 0x83);
      EXPECT_EQ(data32(0x10), 1u);
    } else {
      EXPECT_EQ(data32(0x10), c.work_10) << c.what;
    }
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 128);
  }
}

// The planted sites return at 4 and 8 for the clock, 12 and 16 for the stocks. Before the entry
// the clock is read twice, for the threshold and for time-up, and only slot 1's stock is read, at
// 16. After the entry the threshold read disappears and slot 2's stock read at 12 takes its place.
TEST_F(GmEventLate, CallSitesOfTheClock) {
  plant_call_counts(f, at::gm_801BE39C, {{at::gm_8016AEEC, 2}, {at::Player_GetStocks, 2}, {at::Player_GetP1Stock, 1}});
  f.set_u8(kData + 0x0B, 0x06);
  f.set_u32(kData + 0x10, 0);
  f.set_u8(kController + 0x24C8, 0x22);
  r3[at::gm_8016AEEC] = 0;
  run(at::gm_801BE39C, {kGobj});
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BE39C, at::gm_8016AEEC), (std::vector<u32>{4, 8}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BE39C, at::Player_GetStocks), std::vector<u32>{16});
  f.clear_calls();
  f.set_u32(kData + 0x10, 1);
  run(at::gm_801BE39C, {kGobj});
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BE39C, at::Player_GetStocks), (std::vector<u32>{12, 16}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BE39C, at::gm_8016AEEC), std::vector<u32>{8});
}

TEST_F(GmEventLate, EachLostEndingReturnsAfterItsOwnSites) {
  const std::vector<u32> ending = {at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B364,
                                   at::gm_8016B378,        at::gm_8016B328,     at::TUL_GObjFree};
  Sites sites{{{at::Player_GetStocks, 2}, {at::Player_GetP1Stock, 1}, {at::gm_8016AEEC, 2}}};
  // Five sites precede these groups, so the first ending callee returns at 4 * (5 + 0 + 1) = 24
  // for ending 0, and the last one at 4 * (5 + 6 * 3 + 2 + 1) = 104 for ending 2.
  for (const u32 c : ending) sites.groups.push_back({c, 3});
  plant_call_counts(f, at::gm_801BE39C, sites.groups);
  // slot 1 out, then player 0 out, then the time-up test: the three endings in turn
  struct Case {
    const char* what;
    u32 work_10;
    std::array<i32, 6> stocks;
    i32 p1;
    u8 rules;
    u32 ending_site;
  } cases[] = {
      {"slot 1 out", 0, {1, 0, 1}, 1, 0x22, 0},
      {"player out", 1, {1, 1, 1}, 0, 0x22, 1},
      {"time", 1, {1, 1, 1}, 1, 0x22, 2},
  };
  // Time is up in all three rows. Expecting exactly one return per callee therefore also proves
  // that the first two endings leave the check before the clock could end it a second time.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x0B, 0x06);
    f.set_u32(kData + 0x10, c.work_10);
    stocks = c.stocks;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    r3[at::gm_8016AEEC] = 0;
    f.set_u8(kController + 0x24C8, c.rules);
    run(at::gm_801BE39C, {kGobj});
    for (const u32 callee : ending)
      EXPECT_EQ(testing::return_offsets(f, at::gm_801BE39C, callee),
                std::vector<u32>{sites.after(callee, c.ending_site)})
          << c.what << " " << std::hex << callee;
  }
}

// The two-boss check.
struct GmEventBosses : GmEventSeries {
  // Indexed by player slot. The bosses are slots 1 and 2, and entry 0 only keeps the numbering
  // aligned.
  std::array<i32, 3> hp{0, 5, 5};
  std::vector<u32> hp_slots;
  GmEventBosses() {
    // The slots asked for are kept in order, because the checks stop testing as soon as an answer
    // is known and the sequence shows which tests ran.
    f.stub(at::Player_GetRemainingHP, [this](rt::Cpu& c) {
      hp_slots.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = u32(hp.at(c.regs.gpr[3]));
    });
    r3[at::ftBossLib_8015C74C] = 3;   // T1
    r3[at::ftBossLib_8015C7EC] = 10;  // T2
    r3[at::ftBossLib_8015C92C] = 20;  // T3
    r3[at::Player_GetNametagSlotID] = 0x1F078;
    r3[at::gm_GetFrameCount] = 4321;
    // The rules byte set below lets the clock be read on ordinary frames, so the base fixture's
    // 0x3B would end every one of them as a loss.
    r3[at::gm_8016AEFC] = 0;  // the clock's last frame only where a test says
    set_event_id(40);
    f.set_u8(kData + 0x06, 0x83);
    f.set_u8(kController + 0x24C8, 0x22);
  }
  void state(u32 phase, u32 counter, u32 slot) {
    f.set_u32(kData + 0x20, phase);
    f.set_u32(kData + 0x10, counter);
    f.set_u32(kData + 0x18, slot);
  }
  void frame() {
    f.clear_calls();
    // clear_calls() does not reach this list, which belongs to the fixture, so it is emptied
    // separately.
    hp_slots.clear();
    run(at::gm_801BE638, {kGobj});
  }
};

TEST_F(GmEventBosses, LibraryValuesFirst) {
  state(0, 0, 0);
  frame();
  const auto all = order();
  EXPECT_EQ(std::vector<u32>(all.begin(), all.begin() + 3),
            (std::vector<u32>{at::ftBossLib_8015C74C, at::ftBossLib_8015C7EC, at::ftBossLib_8015C92C}));
  EXPECT_EQ(calls(at::ftBossLib_8015C74C)[0].sp, testing::kStackTop - 72);
  EXPECT_EQ(hp_slots, (std::vector<u32>{1, 2, 1, 1, 2}));
  EXPECT_EQ(data32(0x20), 0u);
}

// The sequence for both up, 1 2 1 1 2, splits into the phase 0 test (1, 2), the both-down test,
// which stops at boss 1 (1), and the one-down test (1, 2). With one boss down, a last look at boss
// 1 settles which slot fell. Phase 0 with both down moves only to phase 1, since the phase 1 test
// comes earlier in the check and waits for the next frame.
TEST_F(GmEventBosses, PhasesAndTheirHpCalls) {
  struct Case {
    const char* what;
    u32 phase;
    i32 hp1, hp2;
    u32 phase_after;
    std::vector<u32> hp_slots;
  } cases[] = {
      {"0: both up", 0, 5, 5, 0, {1, 2, 1, 1, 2}},
      {"0: boss 1 down", 0, 0, 5, 1, {1, 1, 2, 1, 1}},
      {"0: boss 2 down", 0, 5, -1, 1, {1, 2, 1, 1, 2, 1}},
      {"0: both down", 0, 0, 0, 1, {1, 1, 2}},
      {"1: boss 2 still up", 1, 0, 5, 1, {1, 2, 1, 2, 1, 1}},
      {"1: both down", 1, -3, 0, 2, {1, 2, 1, 2}},
      {"1: boss 1 up", 1, 1, 0, 1, {1, 1, 1, 2, 1}},
      {"2: both down", 2, 0, 0, 2, {1, 2}},
      {"5: no phase change", 5, 0, 0, 5, {1, 2}},
  };
  for (const Case& c : cases) {
    hp = {0, c.hp1, c.hp2};
    state(c.phase, 7, 1);
    frame();
    EXPECT_EQ(data32(0x20), c.phase_after) << c.what;
    EXPECT_EQ(hp_slots, c.hp_slots) << c.what;
    if (c.phase_after != c.phase) {
      EXPECT_LE(data32(0x10), 1u) << c.what;  // reset, then counted
    }
  }
}

// With T1 = 3 and T2 = 10, counter 0 pauses, counter 3 releases the pause at half speed, and
// counter 13 = T1 + T2 restores full speed. At 14 nothing runs and the counter stays. The slot
// starts at 9, so every row shows that the fallen boss is written again, whatever the counter is.
TEST_F(GmEventBosses, OneDownStage) {
  struct Case {
    u32 counter;
    i32 hp1;
    std::vector<u32> calls;  // between the hp calls and player 0's test
    u32 counter_after;
    u32 slot;
  } cases[] = {
      {0, 0, {at::ftBossLib_8015CB9C, at::gm_SetDbPauseFlag}, 1, 1},
      {3, 5, {at::lbAudioAx_8002438C, at::ftBossLib_8015CC14, at::gm_ClearDbPauseFlag, at::gm_SetGameSpeed}, 4, 2},
      {13, 0, {at::gm_SetGameSpeed}, 14, 1},
      {14, 0, {}, 14, 1},  // the counter stops past T1 + T2
      {7, 0, {}, 8, 1},
  };
  for (const Case& c : cases) {
    hp = {0, c.hp1, c.hp1 > 0 ? 0 : 5};
    state(1, c.counter, 9);
    frame();
    std::vector<u32> got;
    // Drops the reads made on the way through the check, so that only the calls of the stage
    // itself are compared.
    for (const u32 t : order())
      if (t != at::ftBossLib_8015C74C && t != at::ftBossLib_8015C7EC && t != at::ftBossLib_8015C92C &&
          t != at::Player_GetRemainingHP && t != at::Player_GetP1Stock && t != at::gmVs_GetSceneController &&
          t != at::gm_8016AEEC && t != at::gm_8016AEFC)
        got.push_back(t);
    EXPECT_EQ(got, c.calls) << c.counter;
    EXPECT_EQ(data32(0x10), c.counter_after) << c.counter;
    EXPECT_EQ(data32(0x18), c.slot) << c.counter;
    if (c.counter == 0) {
      EXPECT_EQ(calls(at::ftBossLib_8015CB9C)[0].arg(3), 1u);
      EXPECT_EQ(calls(at::gm_SetDbPauseFlag)[0].arg(3), 6u);
    }
    if (c.counter == 3) {
      EXPECT_EQ(calls(at::lbAudioAx_8002438C)[0].arg(3), 320000u);
      EXPECT_EQ(calls(at::gm_ClearDbPauseFlag)[0].arg(3), 6u);
      EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 0.5);
    }
    if (c.counter == 13) {
      EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 1.0);
    }
  }
}

// The boss that falls last is the one not stored as the first to fall, so the slot flips from 1 to
// 2, or from 2 to 1. Clearing bit 0x02 of the rules byte takes 0x22 to 0x20. That is why the call
// list ends with the scene controller and has no clock reads after it.
TEST_F(GmEventBosses, FinishFirstFrame) {
  hp = {0, 0, 0};
  state(2, 0, 1);
  f.set_u8(kController + 5, 0x7F);
  frame();
  EXPECT_EQ(rt::read8(f.cpu(), kController + 5), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kController + 0x24C8), 0x20);
  EXPECT_EQ(data32(0x18), 2u);
  EXPECT_EQ(data32(0x34), 4321u);
  EXPECT_EQ(data32(0x10), 1u);
  std::vector<u32> got;
  for (const u32 t : order())
    if (t != at::ftBossLib_8015C74C && t != at::ftBossLib_8015C7EC && t != at::ftBossLib_8015C92C &&
        t != at::Player_GetRemainingHP)
      got.push_back(t);
  EXPECT_EQ(got, (std::vector<u32>{at::gmVs_GetSceneController, at::ftBossLib_8015CB9C, at::gm_SetDbPauseFlag,
                                   at::Player_80031790, at::Player_80036844, at::gm_GetFrameCount,
                                   at::gmVs_GetSceneController, at::Player_GetNametagSlotID, at::gm_80167858,
                                   at::Camera_RequestQuake, at::Player_GetP1Stock, at::gmVs_GetSceneController}));
  EXPECT_EQ(calls(at::ftBossLib_8015CB9C)[0].arg(3), 2u);
  EXPECT_EQ(calls(at::Player_80031790)[0].arg(3), 0u);
  EXPECT_EQ(calls(at::Player_80036844)[0].arg(3), 0u);
  EXPECT_EQ(calls(at::Player_80036844)[0].arg(4), 1u);
  EXPECT_EQ(calls(at::Player_GetNametagSlotID)[0].arg(3), 0u);
  const auto rumble = calls(at::gm_80167858)[0];
  EXPECT_EQ(rumble.arg(3), 0x83u);
  // Only the low byte of the nametag value 0x1F078 is passed on.
  EXPECT_EQ(rumble.arg(4), 0x78u);
  EXPECT_EQ(rumble.arg(5), 2u);
  EXPECT_EQ(rumble.arg(6), 30u);
  EXPECT_EQ(calls(at::Camera_RequestQuake)[0].arg(3), 3u);
  EXPECT_EQ(calls(at::Camera_RequestQuake)[0].arg(4), 0u);
  EXPECT_FALSE(lost());  // the time-up test can no longer pass
  // the other slot when the last one was 2
  state(2, 0, 2);
  frame();
  EXPECT_EQ(data32(0x18), 1u);
}

TEST_F(GmEventBosses, BothDownInPhaseZeroRunsTheFirstFrameTwice) {
  hp = {0, 0, 0};
  state(0, 0, 0);
  frame();
  // The second step needs another frame. Each transition puts the counter back to 0, so the
  // first-frame calls run on both frames, and frame() clears the record in between.
  EXPECT_EQ(data32(0x20), 1u);
  EXPECT_EQ(calls(at::ftBossLib_8015CB9C).size(), 1u);
  EXPECT_EQ(data32(0x10), 1u);
  frame();
  EXPECT_EQ(data32(0x20), 2u);
  EXPECT_EQ(calls(at::ftBossLib_8015CB9C).size(), 1u);  // the counter was reset to 0 again
  EXPECT_EQ(data32(0x10), 1u);
}

// Half speed and the flash come when the counter equals T1, and the win when it reaches T1 + T3: 3
// + 20 = 23. The sound plays in the rows between, 3 and 22 included, but not at 2 or 23. The quake
// rows have counters 30 and 60.
TEST_F(GmEventBosses, FinishCounter) {
  struct Case {
    u32 t1, t3, counter;
    bool half_speed, flash, sound, quake, won;
    u32 counter_after;
  } cases[] = {
      {3, 20, 3, true, true, true, false, false, 4},
      {3, 20, 2, false, false, false, false, false, 3},
      {3, 40, 30, false, false, true, true, false, 31},
      {3, 20, 22, false, false, true, false, false, 23},
      {3, 20, 23, false, false, false, false, true, 23},  // won before the sound of that frame
      {0, 0, 0, true, true, false, false, true, 1},       // T1 0: all on the first frame, won at once
      {3, 90, 60, false, false, true, true, false, 61},
  };
  for (const Case& c : cases) {
    hp = {0, 0, 0};
    r3[at::ftBossLib_8015C74C] = c.t1;
    r3[at::ftBossLib_8015C92C] = c.t3;
    state(2, c.counter, 1);
    frame();
    // A won or lost ending sets the game speed once itself, so that call is taken off. In the T1 =
    // 0 row two calls are recorded and one remains for the half speed.
    EXPECT_EQ(calls(at::gm_SetGameSpeed).size() - (won() || lost() ? 1 : 0), c.half_speed ? 1u : 0u) << c.counter;
    EXPECT_EQ(calls(at::lbBgFlash_80020688).size(), c.flash ? 1u : 0u) << c.counter;
    if (c.flash) {
      EXPECT_EQ(calls(at::lbBgFlash_80020688)[0].arg(3), c.t3);
    }
    EXPECT_EQ(calls(at::lbAudioAx_80028B6C).size(), c.sound ? 1u : 0u) << c.counter;
    EXPECT_EQ(calls(at::Camera_RequestQuake).size(), c.quake ? 1u : 0u) << c.counter;
    EXPECT_EQ(won(), c.won) << c.counter;
    // For the won rows the counter is not compared, so their counter_after values have no effect.
    if (!c.won) {
      EXPECT_EQ(data32(0x10), c.counter_after) << c.counter;
    }
  }
}

TEST_F(GmEventBosses, PlayerOutLosesInEveryPhase) {
  r3[at::Player_GetP1Stock] = 0;
  for (const u32 phase : {0u, 1u, 2u}) {
    // Gives each phase hit points that hold it there: both up, boss 1 down, both down. Counter 7
    // is short of T1 + T3 = 23, so in phase 2 no win can come before the player's test.
    hp = {0, phase ? 0 : 5, phase == 2 ? 0 : 5};
    state(phase, 7, 1);
    frame();
    EXPECT_TRUE(lost()) << phase;
    EXPECT_EQ(frees(), 1u);
  }
}

TEST_F(GmEventBosses, CallSites) {
  const Sites sites{{{at::Player_GetRemainingHP, 9}, {at::gm_SetGameSpeed, 5}, {at::gmVs_GetSceneController, 3}}};
  plant_call_counts(f, at::gm_801BE638, sites.groups);
  auto hp_sites = [&] {
    std::vector<u32> out;
    for (const u32 off : testing::return_offsets(f, at::gm_801BE638, at::Player_GetRemainingHP))
      out.push_back(off / 4 - 1);
    return out;
  };
  auto speed_sites = [&] {
    std::vector<u32> out;
    for (const u32 off : testing::return_offsets(f, at::gm_801BE638, at::gm_SetGameSpeed))
      out.push_back(off / 4 - 1 - 9);
    return out;
  };
  // phase 1 first, then phase 0, then the up, one-down and which-slot tests
  hp = {0, 0, 0};
  // Sites 0 and 1 are the phase 1 test, 2 and 3 the phase 0 test, 4 and 5 the both-down test, 6
  // and 7 the one-down test, and 8 the which-slot test. Odd sites up to 7 ask for boss 2 and are
  // skipped when boss 1 has already settled the question.
  state(1, 0, 1);
  frame();
  EXPECT_EQ(hp_sites(), (std::vector<u32>{0, 1, 4, 5}));
  hp = {0, 5, 5};
  state(0, 0, 1);
  frame();
  EXPECT_EQ(hp_sites(), (std::vector<u32>{2, 3, 4, 6, 7}));
  hp = {0, 0, 5};
  state(0, 3, 1);
  frame();
  EXPECT_EQ(hp_sites(), (std::vector<u32>{2, 4, 5, 6, 8}));
  state(1, 3, 1);
  frame();
  EXPECT_EQ(speed_sites(), (std::vector<u32>{0}));  // half speed of the one-down stage
  hp = {0, 0, 5};
  state(1, 13, 1);
  frame();
  EXPECT_EQ(speed_sites(), (std::vector<u32>{1}));
  hp = {0, 0, 0};
  state(2, 3, 1);
  frame();
  EXPECT_EQ(speed_sites(), (std::vector<u32>{2}));
  // the two lost endings
  r3[at::Player_GetP1Stock] = 0;
  hp = {0, 5, 5};
  state(0, 0, 1);
  frame();
  EXPECT_EQ(speed_sites(), (std::vector<u32>{3}));
  r3[at::Player_GetP1Stock] = 1;
  f.set_u8(kController + 0x24C8, 0x22);
  // Restores the value that the fixture had switched off, so that with rules 0x22 the time-up
  // ending is reached.
  r3[at::gm_8016AEFC] = 0x3B;
  frame();
  EXPECT_EQ(speed_sites(), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BE638, at::gmVs_GetSceneController),
            std::vector<u32>{sites.after(at::gmVs_GetSceneController, 2)});
  // The first frame of the finish fetches the scene controller twice before the time-up test does
  // so again. With 9 + 5 sites planted ahead, the three return at 60, 64 and 68.
  hp = {0, 0, 0};
  state(2, 0, 1);
  frame();
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BE638, at::gmVs_GetSceneController),
            (std::vector<u32>{sites.after(at::gmVs_GetSceneController, 0), sites.after(at::gmVs_GetSceneController, 1),
                              sites.after(at::gmVs_GetSceneController, 2)}));
}

}  // namespace
}  // namespace korv::game::gm_event_series_checks_test
