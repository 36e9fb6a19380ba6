// The event match's exit callback on the port fixture: restart, quit, the
// next match of a series, the event's record and the end of the mode, with
// the exit record apart from the unit's own exit data so that a read of the
// wrong one shows.
#include <gtest/gtest.h>

#include <vector>

#include "gm_event_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_event_match_exit_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kData;

// Passed in r3 as the callback's argument; the restart test checks that the same value is handed
// on to gm_GetGameModeStateExitData.
constexpr u32 kState = 0x80560000;
constexpr u32 kExit = 0x80563000;  // the exit record the scene hands over
constexpr u32 kCache = 0x80570000;
constexpr u8 kId = 12;

// Each test starts from this state and picks its path with end_reason and flags. The return values
// set here choose the plain ending: no award, no challenger, and the mode change left to the
// callback.
struct GmEventExit : ::testing::Test, EventFixture {
  GmEventExit() {
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = kCache;
    make_event(kId, 0, 2, {{0x21, 0}, {0x09, 2}});
    make_event(49, 0, 2, {{0x21, 0}, {0x09, 2}});
    set_event_id(kId);
    // 0x77 is not 50, so no position in the list matches the last-event check until a test writes
    // one itself.
    f.set_bytes(at::gm_803DF918, std::vector<u8>(51, 0x77));
    // The values with the top bit set tell a signed byte read from an unsigned one: 0x85 becomes
    // 0xFFFFFF85 in the preload cache but stays 0x85 in the challenger's arguments.
    f.set_u8(kData + 0x00, 0x85);  // player kind
    f.set_u8(kData + 0x01, 0x83);  // player costume
    f.set_u8(kData + 0x02, 0x11);
    f.set_u8(kData + 0x04, 0x94);  // css_param
    f.set_u8(kData + 0x06, 0x82);  // player port
    // The running totals. The callback adds gm_80168940's 30 to the first and the exit record's
    // 200 to the second, which gives 1030 and 7200.
    f.set_u32(kData + 0x3C, 1000);
    f.set_u32(kData + 0x40, 7000);
    f.set_u8(kData + 0x38, 0x07);
    // Every word gets its own nonzero value, for example 0x120 at +0x20, so that a word the
    // restart fails to clear can be named.
    for (u32 w = 0x20; w <= 0x34; w += 4) f.set_u32(kData + w, 0x100 + w);
    f.set_u32(kExit + 0x14, 200);
    r3[at::gm_80168940] = 30;
    // 328 is the value for no award and 0x21 the kind for no challenger; the zero from gm_80173754
    // lets the callback change the mode itself.
    r3[at::gm_8017335C] = 328;
    r3[at::gm_801732D8] = 0x21;
    r3[at::gm_80173754] = 0;
  }
  // Reason 8 takes the restart path and 7 the quit; the tests use 0 for a match that ran to its
  // end.
  void end_reason(u8 r) { f.set_u8(kExit + 0x10, r); }
  // Flags are numbered from the top bit, 88 being 0x80. So 0x40 is won, 0x20 the next match, 0x08
  // the series, 0x04 flag 93 and 0x02 lower-is-better.
  void flags(u8 v) { f.set_u8(kData + 0x0B, v); }
};

TEST_F(GmEventExit, RestartGoesBackToTheFirstMatchAndPreloads) {
  end_reason(8);
  // With all flags set, clearing any flag besides 93 would show: 0xFF without 0x04 is 0xFB.
  flags(0xFF);
  f.set_u32(kData + 0x0C, 0xAB);
  f.set_bytes(kData + 0x08, {0x91, 0x92, 0x93});
  run(at::onExitVs, {kState});
  EXPECT_EQ(calls(at::gm_GetGameModeStateExitData)[0].arg(3), kState);
  EXPECT_EQ(data8(0x0B), 0xFB);  // only flag 93 cleared
  for (u32 w = 0x20; w <= 0x34; w += 4) EXPECT_EQ(data32(w), 0u) << w;
  // 0x21 is the kind that stands for no override, so the enter callback goes back to the select
  // screen's kind.
  EXPECT_EQ(data8(0x38), 0x21);
  EXPECT_EQ(data32(0x3C), 0u);
  EXPECT_EQ(data32(0x40), 0u);
  EXPECT_EQ(data32(0x0C), 0xABu);
  EXPECT_EQ(data8(0x09), 0x92);
  EXPECT_EQ(data8(0x44), 1);  // the entry set-up ran
  // the first match's player preloaded again
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 0x10), 0xFFFFFF85u);
  EXPECT_EQ(rt::read8(f.cpu(), kCache + 0x14), 0x83);
  EXPECT_EQ(calls(at::lbDvd_80017700)[0].arg(3), 4u);
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
  // The cache has to hold the player's kind and costume before the lbDvd calls run, and the next
  // scene is chosen last.
  EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_8016A164,
                                       at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018C6C, at::lbDvd_80018254,
                                       at::lbDvd_80017700, at::gm_SetNextGameModeStateId}));
  // The stack pointer seen by a callee is 32 bytes below the top, which fixes the size of the
  // callback's frame.
  EXPECT_EQ(calls(at::gm_8016A164)[0].sp, testing::kStackTop - 32);
}

TEST_F(GmEventExit, RestartWithoutPreload) {
  // A preload needs a nonzero series index and an event other than 49. The first and third rows
  // fail on the index, the second on the event alone, so the index must be tested before the
  // restart clears it.
  struct Case {
    u8 id;
    u32 series_index;
  } cases[] = {{kId, 0}, {49, 3}, {49, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    set_event_id(c.id);
    end_reason(8);
    f.set_u32(kData + 0x20, c.series_index);
    run(at::onExitVs, {kState});
    EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_8016A164,
                                         at::gm_SetNextGameModeStateId}))
        << int(c.id);
    EXPECT_EQ(data32(0x20), 0u);
    // The entry mode is set to 1 even when nothing is preloaded here.
    EXPECT_EQ(data8(0x44), 1);
  }
}

TEST_F(GmEventExit, QuitChangesNothing) {
  end_reason(7);
  flags(0xFF);
  std::vector<u8> before(0x54);
  for (u32 i = 0; i < 0x54; ++i) before[i] = data8(i);
  // Checking the address of each store also catches one that writes back the value already there,
  // which a comparison of contents would miss.
  const auto log = f.call(at::onExitVs);
  for (const auto& e : log) EXPECT_FALSE(e.addr >= kData && e.addr < kData + 0x54) << std::hex << e.addr;
  EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_8016A164,
                                       at::gm_ChangeGameModeAfterCurrentScene}));
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
}

TEST_F(GmEventExit, NextMatchOfASeriesCarriesTheMatchsValues) {
  end_reason(0);
  flags(0x2C | 0x40);  // series, next match, flag 93, won
  // These two lie 0x60 and 0x64 past 0x804979E4, the unit's own exit data, whose address
  // gm_80168940 must receive.
  f.set_u8(0x80497A44, 0x90);
  f.set_u16(0x80497A48, 0x8123);
  f.set_u8(kExit + 0x6C, 0x55);  // the exit record is not where the carries come from
  f.set_u32(kData + 0x20, 1);
  run(at::onExitVs, {kState});
  ASSERT_EQ(calls(at::gm_80168940).size(), 1u);
  EXPECT_EQ(calls(at::gm_80168940)[0].arg(3), 0x804979E4u);
  EXPECT_EQ(data32(0x3C), 1030u);
  EXPECT_EQ(data32(0x40), 7200u);
  EXPECT_EQ(data32(0x24), 0xFFFFFF90u);  // a signed byte
  EXPECT_EQ(data32(0x28), 0x8123u);      // an unsigned halfword
  // 0x6C without 0x20 and 0x04 is 0x48: the series and won flags stay set for the following match.
  EXPECT_EQ(data8(0x0B), 0x48);          // flags 90 and 93 cleared
  EXPECT_EQ(data32(0x20), 2u);
  EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_8016A164, at::gm_80168940,
                                       at::gm_SetNextGameModeStateId}));
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
}

TEST_F(GmEventExit, LostEventReportsTheTotalsAndEnds) {
  // The series step needs 0x20 and 0x08 together. 0x08 and 0x20 each lack the other, and 0x9F has
  // everything except 0x20 and the won flag 0x40.
  for (const u8 f_flags : {0x00, 0x08, 0x20, 0x9F}) {  // a series without its next match falls through
    f.clear_calls();
    end_reason(0);
    flags(f_flags);
    // The callback adds to the totals in place, so they are put back for each pass; otherwise the
    // second pass would report 1060.
    f.set_u32(kData + 0x3C, 1000);
    f.set_u32(kData + 0x40, 7000);
    run(at::onExitVs, {kState});
    EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), 1030u);
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), 7200u / 60);
    EXPECT_EQ(calls(at::gm_801BEBC0).size(), 0u);  // a port of the unit, not a stand-in
    EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 16u);
    const auto mode = calls(at::gm_80173754);
    ASSERT_EQ(mode.size(), 1u) << int(f_flags);
    EXPECT_EQ(mode[0].arg(3), 1u);
    EXPECT_EQ(mode[0].arg(4), 0x82u);
    EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_8016A164, at::gm_80168940,
                                         at::gm_8016247C, at::gm_80162968, at::gm_80173EEC, at::gm_80172898,
                                         at::gm_80173754, at::gm_ChangeGameModeAfterCurrentScene}))
        << int(f_flags);
    EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
  }
}

// A nonzero result from gm_80173754 means the callback must leave the mode alone. 0x100 has a zero
// low byte, so testing only that byte would wrongly change the mode.
TEST_F(GmEventExit, ModeEndArrangedElsewhere) {
  end_reason(0);
  r3[at::gm_80173754] = 0x100;  // a word, not a byte
  run(at::onExitVs, {kState});
  EXPECT_TRUE(calls(at::gm_ChangeGameModeAfterCurrentScene).empty());
  EXPECT_EQ(order().back(), at::gm_80173754);
}

TEST_F(GmEventExit, FramesDividedBySixty) {
  struct Case {
    // The exit record's 200 is subtracted in advance and the sum wraps modulo 2^32. 119 frames
    // then give 1, the remainder being dropped, and 0xFFFFFFC4 gives 0x04444443; a signed division
    // would read it as -60 and give -1.
    u32 frames, expected;
  } cases[] = {{119u - 200u, 1}, {59u - 200u, 0}, {60u - 200u, 1}, {0xFFFFFFC4u - 200u, 0x04444443}};
  for (const Case& c : cases) {
    f.clear_calls();
    end_reason(0);
    f.set_u32(kData + 0x40, c.frames);
    run(at::onExitVs, {kState});
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), c.expected) << c.frames;
  }
}

TEST_F(GmEventExit, WonEventRecord) {
  // Under lower-is-better a stored 0 counts as no record, so any result replaces it. Ties keep the
  // old record. The comparison is unsigned: 0x80000000 beats 5 when higher is better, though as a
  // signed number it would be negative.
  struct Case {
    bool lower_better;
    u32 stored, result;
    bool replaced;
  } cases[] = {
      {true, 0, 0, true},           {true, 0, 0xFFFFFFFF, true}, {true, 5, 4, true},
      {true, 5, 5, false},          {true, 5, 6, false},         {false, 5, 5, false},
      {false, 5, 6, true},          {false, 5, 0x80000000, true}, {false, 0x80000000, 5, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    end_reason(0);
    flags(c.lower_better ? 0x42 : 0x40);
    f.set_u32(kData + 0x0C, c.result);
    r3[at::gmMainLib_8015CF5C] = c.stored;
    run(at::onExitVs, {kState});
    ASSERT_EQ(calls(at::gmMainLib_8015CF5C).size(), 1u);
    EXPECT_EQ(calls(at::gmMainLib_8015CF5C)[0].arg(3), kId);
    const auto store = calls(at::gmMainLib_8015CF70);
    ASSERT_EQ(store.size(), c.replaced ? 1u : 0u) << c.lower_better << " " << c.stored << " " << c.result;
    if (c.replaced) {
      EXPECT_EQ(store[0].arg(3), kId);
      EXPECT_EQ(store[0].arg(4), c.result);
    }
    // This call is made for every win, whether or not the record was replaced.
    ASSERT_EQ(calls(at::gmMainLib_8015CEB4).size(), 1u);
    EXPECT_EQ(calls(at::gmMainLib_8015CEB4)[0].arg(3), kId);
  }
}

TEST_F(GmEventExit, WonEventWithAChallenger) {
  // An id above 0x7F shows that the event number reaches the callees zero-extended, as 0xC3 and
  // not 0xFFFFFFC3.
  set_event_id(0xC3);
  make_event(0xC3, 0, 2, {{0x21, 0}, {0x09, 2}});
  end_reason(0);
  flags(0x40);
  r3[at::gm_801732D8] = 0xFFFFFF98;  // its low byte is the challenger's kind
  r3[at::gm_8017335C] = 0x00010020;  // the low halfword is an award
  // 5 beats the stored 4 with higher-is-better, which is why the record store appears in the call
  // order below.
  r3[at::gmMainLib_8015CF5C] = 4;
  f.set_u32(kData + 0x0C, 5);
  run(at::onExitVs, {kState});
  EXPECT_EQ(calls(at::gm_801732D8)[0].arg(3), 0xC3u);
  ASSERT_EQ(calls(at::gm_80164504).size(), 1u);
  EXPECT_EQ(calls(at::gm_80164504)[0].arg(3), 0x20u);
  EXPECT_EQ(calls(at::gm_80173D3C)[0].arg(3), 0xC3u);
  const auto challenger = calls(at::gm_InitChallengerData);
  ASSERT_EQ(challenger.size(), 1u);
  // The first six argument registers: the player's kind, costume, port and css_param, then the
  // challenger's kind and a constant 1. All the bytes arrive zero-extended.
  const std::vector<u32> args(challenger[0].r.begin(), challenger[0].r.begin() + 6);
  EXPECT_EQ(args, (std::vector<u32>{0x85, 0x83, 0x82, 0x94, 0x98, 1}));
  // With a challenger the single-player check is skipped and the next mode is 20 instead of 1.
  EXPECT_TRUE(calls(at::gm_80173754).empty());
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 20u);
  EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_8016A164, at::gm_80168940,
                                       at::gmMainLib_8015CF5C, at::gmMainLib_8015CF70, at::gmMainLib_8015CEB4,
                                       at::gm_8016247C, at::gm_80162968, at::gm_801732D8, at::gm_8017335C,
                                       at::gm_80164504, at::gm_80173D3C, at::gm_80173EEC, at::gm_80172898,
                                       at::gm_InitChallengerData, at::gm_ChangeGameModeAfterCurrentScene}));
}

TEST_F(GmEventExit, NoAwardWhenTheLowHalfwordIs328) {
  end_reason(0);
  flags(0x40);
  // 0x0148 is 328, so the upper halfword must be dropped before the comparison; a test of the
  // whole word would see an award.
  r3[at::gm_8017335C] = 0xFFFF0148;
  run(at::onExitVs, {kState});
  EXPECT_EQ(calls(at::gm_8017335C).size(), 1u);
  EXPECT_TRUE(calls(at::gm_80164504).empty());
  // no challenger: the mode ends through the single-player check
  EXPECT_EQ(calls(at::gm_80173754).size(), 1u);
}

TEST_F(GmEventExit, LastEventOfTheListWithItsThirdEnding) {
  // The position of 50 in the list is the current event, and the exit
  // record's byte +0x6C (not the unit's exit data) is 3.
  f.set_u8(at::gm_803DF918 + kId, 50);
  struct Case {
    u8 ending, list_at_id;
    bool called;
  } cases[] = {{3, 50, true}, {2, 50, false}, {3, 49, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    end_reason(0);
    f.set_u8(at::gm_803DF918 + kId, c.list_at_id);
    f.set_u8(kExit + 0x6C, c.ending);
    // The unit's own byte stays at 3 in every row, so the row with ending 2 fails if the callback
    // reads that one instead of the exit record.
    f.set_u8(at::vs_exit_data + 0x6C, 3);
    run(at::onExitVs, {kState});
    EXPECT_EQ(calls(at::gmMainLib_8015CF84).size(), c.called ? 1u : 0u) << int(c.ending) << " " << int(c.list_at_id);
  }
}

TEST_F(GmEventExit, CallSitesOfTheNextScene) {
  // In the order of the steps: the restart's set-up and next scene, the quit,
  // the series step's set-up and next scene, then the two ends of the mode.
  f.stub(at::gm_801BBB64);  // recorded here, where only its call sites matter
  // The planted calls take one word each from the callback's start, so call number n returns to
  // offset 4 * n. The seven sites have return offsets 4 to 28.
  plant_calls(f, at::onExitVs,
              {at::gm_801BBB64, at::gm_SetNextGameModeStateId, at::gm_ChangeGameModeAfterCurrentScene,
               at::gm_801BBB64, at::gm_SetNextGameModeStateId, at::gm_ChangeGameModeAfterCurrentScene,
               at::gm_ChangeGameModeAfterCurrentScene});
  using Offsets = std::vector<u32>;
  // The offsets tell apart calls with the same target: the mode change returns to 12 after a quit,
  // to 24 after a plain ending and to 28 with a challenger.
  struct Case {
    const char* what;
    u8 reason, flags;
    u32 challenger;
    Offsets setup, next, change;
  } cases[] = {
      {"restart", 8, 0x00, 0x21, {4}, {8}, {}},
      {"quit", 7, 0x00, 0x21, {}, {}, {12}},
      {"next match", 0, 0x28, 0x21, {16}, {20}, {}},
      {"over", 0, 0x00, 0x21, {}, {}, {24}},
      {"over, a challenger", 0, 0x40, 0x0E, {}, {}, {28}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    end_reason(c.reason);
    flags(c.flags);
    r3[at::gm_801732D8] = c.challenger;
    run(at::onExitVs, {kState});
    EXPECT_EQ(testing::return_offsets(f, at::onExitVs, at::gm_801BBB64), c.setup) << c.what;
    EXPECT_EQ(testing::return_offsets(f, at::onExitVs, at::gm_SetNextGameModeStateId), c.next) << c.what;
    EXPECT_EQ(testing::return_offsets(f, at::onExitVs, at::gm_ChangeGameModeAfterCurrentScene), c.change) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_event_match_exit_test
