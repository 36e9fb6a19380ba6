// The entrant list's input on the port fixture: scrolling, columns and the
// handicap edited in place; the fighter grid's moves, costumes and random
// flag; the name choice with its duplicate check; the start confirmation
// and the returns from the other menus.
#include <gtest/gtest.h>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_list_input {
namespace {

using namespace gm_tou_setup_fixture;

struct TouSetupList : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    f.stub(at::fn_80190ABC);
    f.stub(at::fn_80193308);
    f.stub(at::fn_80193230);
    // Grid slot k shows fighter kind k (choices 0-18 and 20-24 map back).
    for (u32 k = 0; k < 25; ++k) f.set_u8(kTables + 0x59 + k, u8(k < 19 ? k : k + 1));
    for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, 1);
  }
  void window(u32 cursor, u32 top, u32 count) {
    f.set_u8(kSetup + 2, u8(cursor));
    f.set_u8(kSetup + 3, u8(top));
    f.set_u8(kSetup + 4, u8(top + 11));
    f.set_u8(kTd + 0x2E, u8(count));
  }
  void reset(u32 s) {
    f.clear_calls();
    set_state(s);
  }
  u32 selected() { return entrant(byte(kSetup + 2) + byte(kSetup + 3)); }
};

TEST_F(TouSetupList, TheCursorStopsAtTheLastEntrantAndScrollsPastTheWindow) {
  struct Case {
    u32 cursor, top, count, repeat;
    u32 cursor_after, top_after;
    std::vector<u32> refreshes;
  };
  const Case cases[] = {
      {7, 0, 8, kDown, 7, 0, {}},         {6, 0, 8, kDown, 7, 0, {5}},
      {11, 0, 40, kDown, 11, 1, {5, 6}},  {11, 28, 40, kDown, 11, 28, {}},
      {0, 3, 40, kUp, 0, 2, {5, 6}},      {0, 0, 40, kUp, 0, 0, {}},
      {4, 3, 40, kUp, 3, 3, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor << " top " << c.top);
    reset(10);
    window(c.cursor, c.top, c.count);
    handler(at::fn_80194F30, c.repeat, 0);
    EXPECT_EQ(byte(kSetup + 2), c.cursor_after);
    EXPECT_EQ(byte(kSetup + 3), c.top_after);
    EXPECT_EQ(byte(kSetup + 4), c.top_after + 11);
    EXPECT_EQ(refreshes(), c.refreshes);
    EXPECT_EQ(sounds().size(), c.refreshes.empty() ? 0u : 1u);
  }
}

TEST_F(TouSetupList, TheHandicapColumnIsReachedAndEditedByTheRuleCopy) {
  window(2, 0, 8);
  const u32 e = entrant(2);
  // Right from the name column only with the handicap on.
  f.set_u8(kSetup, 0);
  reset(12);
  handler(at::fn_80194F30, kRight, 0);
  EXPECT_EQ(state(), 12u);
  EXPECT_TRUE(sounds().empty());
  f.set_u8(kSetup, 1);
  handler(at::fn_80194F30, kRight, 0);
  EXPECT_EQ(state(), 16u);
  // The rule copy 1 shows the column but does not let it be edited.
  reset(16);
  handler(at::fn_80194F30, 0, kA);
  EXPECT_EQ(byte(kSetup + 1), 0);
  f.set_u8(kSetup, 0x82);
  handler(at::fn_80194F30, 0, kA);
  handler(at::fn_80194F30, 0, kA);
  EXPECT_EQ(byte(kSetup + 1), 1);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  // Up and down change the handicap within 1-9, silent at the ends.
  f.set_u8(e + 3, 2);
  f.clear_calls();
  handler(at::fn_80194F30, kUp, 0);
  handler(at::fn_80194F30, kUp, 0);
  EXPECT_EQ(byte(e + 3), 1);
  f.set_u8(e + 3, 8);
  handler(at::fn_80194F30, kDown, 0);
  handler(at::fn_80194F30, kDown, 0);
  EXPECT_EQ(byte(e + 3), 9);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 2}));
  EXPECT_EQ(byte(kSetup + 2), 2);
  // B ends the edit first, then leaves the list.
  handler(at::fn_80194F30, 0, kB);
  EXPECT_EQ(byte(kSetup + 1), 0);
  EXPECT_EQ(state(), 16u);
  f.set_u8(kSetup + 0x0E, 33);
  handler(at::fn_80194F30, 0, kB);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(byte(kSetup + 0x0E), 0);
  EXPECT_EQ(first_args(at::fn_8018E618), std::vector<u32>{u32(value(2))});
}

TEST_F(TouSetupList, StartRemembersTheStateAndAOpensAnEditWithCopies) {
  window(1, 0, 8);
  const u32 e = entrant(1);
  f.set_bytes(e + 4, {0x85, 0, 0x86, 0, 0x87, 0, 0x83, 0xE7});
  reset(12);
  handler(at::fn_80194F30, kDown, kStart);
  EXPECT_EQ(state(), 17u);
  EXPECT_EQ(word(kStartMemory), 12u);
  EXPECT_EQ(byte(kSetup + 2), 1);  // nothing else on that frame
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  reset(10);
  handler(at::fn_80194F30, 0, kA);
  EXPECT_EQ(state(), 11u);
  EXPECT_EQ(byte(e + 5), 0x85);
  EXPECT_EQ(byte(e + 7), 0x86);
  EXPECT_EQ(byte(e + 9), 0x87);
  EXPECT_EQ(half(e + 0x0C), 0x83E7);
}

TEST_F(TouSetupList, TheFighterGridSkipsLockedFightersOfTheHiddenClass) {
  window(0, 0, 8);
  const u32 e = entrant(0);
  // Left from slot 0: slot 4 (kind 4).
  reset(11);
  f.set_u8(e + 4, 0);
  f.set_u8(e + 8, 3);
  f.set_u8(e + 6, 1);
  handler(at::fn_801953C8, kLeft, 0);
  EXPECT_EQ(byte(e + 4), 4);
  EXPECT_EQ(byte(e + 8), 0);
  EXPECT_EQ(byte(e + 6), 0);
  EXPECT_EQ(sounds(), std::vector<u32>{2});
  // Right from slot 14 wraps to slot 10.
  reset(11);
  f.set_u8(e + 4, 14);
  handler(at::fn_801953C8, kRight, 0);
  EXPECT_EQ(byte(e + 4), 10);
  // Down from slot 20 (choice 20) wraps to slot 0.
  reset(11);
  f.set_u8(e + 4, 20);
  handler(at::fn_801953C8, kDown, 0);
  EXPECT_EQ(byte(e + 4), 0);
  // Slots 20-23 (choices 20-23) are locked, class 2: right from slot 24
  // looks four slots away and finds nothing, silently.
  for (u32 c = 20; c < 24; ++c) f.set_u8(kTables + 0x72 + c, 0);
  reset(11);
  f.set_u8(e + 4, 24);
  handler(at::fn_801953C8, kRight, 0);
  EXPECT_EQ(byte(e + 4), 24);
  EXPECT_TRUE(sounds().empty());
  // A locked fighter of another class is still visited: slot 16 (choice 16,
  // class 1) from slot 15.
  f.set_u8(kTables + 0x72 + 16, 0);
  reset(11);
  f.set_u8(e + 4, 15);
  handler(at::fn_801953C8, kRight, 0);
  EXPECT_EQ(byte(e + 4), 16);
  // It cannot be confirmed.
  handler(at::fn_801953C8, 0, kA);
  EXPECT_EQ(state(), 11u);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 3}));
}

TEST_F(TouSetupList, TheFighterChoiceConfirmsCancelsAndStepsCostumes) {
  window(0, 0, 8);
  const u32 e = entrant(0);
  f.set_bytes(e + 4, {7, 3, 1, 0, 2, 4});
  // A with L and R held in the alternate variant sets the random flag.
  reset(11);
  set_value(0, 1);
  held = 0x60;
  f.set_u8(e + 6, 0);
  handler(at::fn_801953C8, 0, kA);
  EXPECT_EQ(byte(e + 6), 1);
  EXPECT_EQ(state(), 10u);
  // In the bracket tournament the same press is a plain A, clearing the flag.
  reset(11);
  set_value(0, 0);
  handler(at::fn_801953C8, 0, kA);
  EXPECT_EQ(byte(e + 6), 0);
  EXPECT_EQ(state(), 10u);
  // B puts the copies back.
  reset(11);
  f.set_bytes(e + 4, {9, 3, 1, 0, 2, 4});
  handler(at::fn_801953C8, 0, kB);
  EXPECT_EQ((std::vector<u32>{byte(e + 4), byte(e + 6), byte(e + 8)}), (std::vector<u32>{3, 0, 4}));
  EXPECT_EQ(state(), 10u);
  // X up to the last costume of the kind (kind 3: 5 costumes), Y down to 0.
  reset(11);
  f.set_u8(e + 4, 3);
  f.set_u8(e + 8, 3);
  handler(at::fn_801953C8, 0, kX);
  handler(at::fn_801953C8, 0, kX);
  EXPECT_EQ(byte(e + 8), 4);
  f.set_u8(e + 8, 1);
  handler(at::fn_801953C8, 0, kY);
  handler(at::fn_801953C8, 0, kY);
  EXPECT_EQ(byte(e + 8), 0);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 2}));
  // Start restores the fighter first, saves 11 and plays sound 0.
  reset(11);
  f.set_bytes(e + 4, {9, 3, 1, 0, 2, 4});
  handler(at::fn_801953C8, 0, kStart);
  EXPECT_EQ(byte(e + 4), 3);
  EXPECT_EQ(word(kStartMemory), 11u);
  EXPECT_EQ(state(), 17u);
  EXPECT_EQ(sounds(), std::vector<u32>{0});
}

// The fighter choice calls from sites planted in the order of its steps:
// the entrant's slot, Start, each direction's slot test and take (left,
// right, up, down), then A with its random pick, B, X and Y.
TEST_F(TouSetupList, EachCallOfTheFighterChoiceReturnsAfterItsOwnSite) {
  const u32 S = at::lbAudioAx_80024030, kind = at::fn_8018F3BC, choice = at::fn_8018F6DC, of = at::fn_8018F6FC,
            slot = at::fn_8018F310, grid_class = at::fn_8018F3D0;
  std::vector<u32> calls{of, slot, S};
  for (u32 d = 0; d < 4; ++d) calls.insert(calls.end(), {kind, choice, of, slot, grid_class, S, kind, choice});
  calls.insert(calls.end(), {at::fn_8018F6A8, S, S, S, S, S, of, at::gm_GetNumCostumesForCKind, S, S});
  plant_sites(at::fn_801953C8, calls);
  using Sites = std::vector<u32>;
  struct Case {
    const char* what;
    u8 fighter, costume;
    u32 variant, held_now, repeat, pressed;
    Sites sounds, kinds, choices, kinds_of, slots, classes;
  } cases[] = {
      {"left", 7, 0, 0, 0, kLeft, 0, {1}, {0, 1}, {0, 1}, {0}, {0}, {}},
      {"right", 7, 0, 0, 0, kRight, 0, {2}, {2, 3}, {2, 3}, {0}, {0}, {}},
      {"up", 7, 0, 0, 0, kUp, 0, {3}, {4, 5}, {4, 5}, {0}, {0}, {}},
      {"down", 7, 0, 0, 0, kDown, 0, {4}, {6, 7}, {6, 7}, {0}, {0}, {}},
      // Slot 20 holds a locked fighter of the hidden class: down wraps on to slot 0.
      {"down past a hidden slot", 15, 0, 0, 0, kDown, 0, {4}, {6, 6, 7}, {6, 6, 7}, {0, 4}, {0, 4}, {3}},
      // Slots 20-23 all hidden: right from 24 tries four and takes none.
      {"right, the row hidden", 24, 0, 0, 0, kRight, 0, {}, {2, 2, 2, 2}, {2, 2, 2, 2}, {0, 2, 2, 2, 2},
       {0, 2, 2, 2, 2}, {1, 1, 1, 1}},
      {"A, the random pick", 7, 0, 1, 0x60, 0, kA, {5}, {}, {}, {0}, {0}, {}},
      {"A, the random pick refused", 20, 0, 1, 0x60, 0, kA, {6}, {}, {}, {0}, {0}, {}},
      {"A", 7, 0, 0, 0x60, 0, kA, {7}, {}, {}, {0}, {0}, {}},
      {"A refused", 20, 0, 1, 0x20, 0, kA, {8}, {}, {}, {0}, {0}, {}},
      {"B", 7, 0, 0, 0, 0, kB, {9}, {}, {}, {0}, {0}, {}},
      {"X", 7, 0, 0, 0, 0, kX, {10}, {}, {}, {0, 5}, {0}, {}},
      {"X at the last costume", 7, 4, 0, 0, 0, kX, {}, {}, {}, {0, 5}, {0}, {}},
      {"Y", 7, 1, 0, 0, 0, kY, {11}, {}, {}, {0}, {0}, {}},
      {"Start", 7, 0, 0, 0, kRight, kStart, {0}, {}, {}, {0}, {0}, {}},
  };
  for (u32 c = 20; c < 24; ++c) f.set_u8(kTables + 0x72 + c, 0);
  window(0, 0, 8);
  const u32 e = entrant(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset(11);
    set_value(0, i32(c.variant));
    held = c.held_now;
    f.set_u8(e + 4, c.fighter);
    f.set_u8(e + 8, c.costume);
    handler(at::fn_801953C8, c.repeat, c.pressed);
    const auto sites = [&](u32 target, const Sites& ks) {
      EXPECT_EQ(testing::return_offsets(f, at::fn_801953C8, target), site_offsets(at::fn_801953C8, target, ks));
    };
    sites(S, c.sounds);
    sites(kind, c.kinds);
    sites(choice, c.choices);
    sites(of, c.kinds_of);
    sites(slot, c.slots);
    sites(grid_class, c.classes);
  }
}

TEST_F(TouSetupList, ASavedNameIsRefusedWhenAnotherEntrantInPlayHasIt) {
  window(1, 0, 3);
  names = {5, 6};
  name_count = 8;
  f.set_u8(kSetup + 5, 5);
  f.set_u8(kSetup + 6, 0);
  f.set_u16(entrant(0) + 0x0A, 5);
  f.set_u16(entrant(1) + 0x0A, 5);
  f.set_u16(entrant(1) + 0x0C, 901);
  f.set_u16(entrant(3) + 0x0A, 6);  // not in play
  reset(15);
  handler(at::fn_80195CCC, 0, kA);
  EXPECT_EQ(state(), 15u);
  EXPECT_EQ(sounds(), std::vector<u32>{3});
  // Name 6 is carried only by an entrant beyond the count.
  f.set_u8(kSetup + 5, 6);
  reset(15);
  handler(at::fn_80195CCC, 0, kA);
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(half(entrant(1) + 0x0A), 6);
  EXPECT_EQ(refreshes(), (std::vector<u32>{5, 6}));
  // An empty grid place is refused too; B puts the old name back.
  f.set_u8(kSetup + 5, 7);
  reset(15);
  handler(at::fn_80195CCC, 0, kA);
  EXPECT_EQ(sounds(), std::vector<u32>{3});
  handler(at::fn_80195CCC, 0, kB);
  EXPECT_EQ(half(entrant(1) + 0x0A), 901);
  EXPECT_EQ(state(), 14u);
}

TEST_F(TouSetupList, TheGridCursorFollowsTheNamesAndEveryPressSounds) {
  window(0, 0, 4);
  struct Case {
    u32 p, w, count, repeat;
    u32 p_after, w_after;
    bool label_written;
    std::vector<u32> refreshes;
  };
  const Case cases[] = {
      {4, 0, 20, kLeft, 4, 0, false, {}},     {5, 0, 20, kLeft, 4, 0, true, {5, 4}},
      {3, 0, 20, kRight, 3, 0, false, {}},    {2, 0, 3, kRight, 2, 0, false, {}},
      {2, 0, 20, kUp, 2, 0, false, {}},       {2, 3, 40, kUp, 2, 2, true, {5, 4}},
      {9, 0, 12, kDown, 9, 0, false, {5, 4}}, {33, 1, 44, kDown, 33, 2, true, {5, 4}},
      {33, 1, 40, kDown, 33, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "p " << c.p << " w " << c.w);
    reset(15);
    name_count = c.count;
    f.set_u8(kSetup + 5, u8(c.p));
    f.set_u8(kSetup + 6, u8(c.w));
    f.set_u16(entrant(0) + 0x0A, 0xABCD);
    handler(at::fn_80195CCC, c.repeat, 0);
    EXPECT_EQ(byte(kSetup + 5), c.p_after);
    EXPECT_EQ(byte(kSetup + 6), c.w_after);
    EXPECT_EQ(half(entrant(0) + 0x0A), c.label_written ? c.p_after + 4 * c.w_after : 0xABCD);
    EXPECT_EQ(refreshes(), c.refreshes);
    EXPECT_EQ(sounds(), std::vector<u32>{2});
  }
}

TEST_F(TouSetupList, TheNameChoiceOpensTheGridOrTheNameEntry) {
  window(0, 0, 4);
  f.set_u16(entrant(0) + 0x0A, 800);
  f.set_u8(kSetup + 5, 1);
  f.set_u8(kSetup + 6, 2);
  reset(14);
  handler(at::fn_80195AF0, 0, kA);
  EXPECT_EQ(state(), 15u);
  EXPECT_EQ(half(entrant(0) + 0x0A), 800);  // name 9 does not exist
  EXPECT_EQ(half(entrant(0) + 0x0C), 800);
  EXPECT_EQ(refreshes(), std::vector<u32>{4});
  names = {9};
  reset(14);
  handler(at::fn_80195AF0, 0, kA);
  EXPECT_EQ(half(entrant(0) + 0x0A), 9);
  // A full name list: only the sound and the copy.
  name_list_full = true;
  reset(13);
  handler(at::fn_80195AF0, 0, kA);
  EXPECT_EQ(state(), 13u);
  EXPECT_TRUE(f.calls_to(at::mnNameNew_8023EA08).empty());
  EXPECT_EQ(word(kTd + 0x20), 0u);
  name_list_full = false;
  f.set_u32(0x804D6648, 0x80690000);
  handler(at::fn_80195AF0, 0, kA);
  EXPECT_EQ(word(kTd + 0x20), 1u);
  EXPECT_EQ(first_args(at::mnNameNew_8023EA08), std::vector<u32>{0x80690000});
  // Start has no sound here.
  reset(14);
  handler(at::fn_80195AF0, 0, kStart);
  EXPECT_EQ(state(), 17u);
  EXPECT_EQ(word(kStartMemory), 14u);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(TouSetupList, TheStartConfirmationHandsOverOrGoesBack) {
  f.set_u32(kStartMemory, 12);
  reset(17);
  handler(at::fn_8019610C, kUp, 0);
  EXPECT_EQ(state(), 17u);
  handler(at::fn_8019610C, kDown, 0);
  EXPECT_EQ(state(), 18u);
  handler(at::fn_8019610C, kDown, kStart);
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 0}));
  reset(17);
  handler(at::fn_8019610C, 0, kB);
  EXPECT_EQ(state(), 12u);
  reset(17);
  handler(at::fn_8019610C, 0, kA);
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  // The alternate variant fills the match ports from the first entrants.
  set_value(0, 1);
  f.set_u8(kTd + 0x2E, 3);
  f.set_u8(kTd + 0x30, 2);
  for (u32 e = 0; e < 4; ++e) f.set_bytes(entrant(e), {1, u8(e), 5, u8(0x90 + e), u8(0xA0 + e), 0, u8(e & 1), 0,
                                                      u8(0xB0 + e), 0, 0x83, u8(e), 0, 0, u8(0xC0 + e), 0x11, 0x22});
  reset(17);
  handler(at::fn_8019610C, 0, kA);
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{2});
  for (u32 e = 0; e < 3; ++e) {
    EXPECT_EQ(byte(entrant(e) + 0x0F), 0xC0 + e);
    EXPECT_EQ(byte(entrant(e) + 0x10), 0);
  }
  EXPECT_EQ(byte(entrant(3) + 0x0F), 0x11);
  for (u32 p = 0; p < 2; ++p) {
    const u32 port = kTd + 0x4B6 + 10 * p;
    EXPECT_EQ(half(port + 8), 0x8300 + p);
    EXPECT_EQ(byte(port + 7), 0x90 + p);
    EXPECT_EQ(byte(port + 3), 0xA0 + p);
    EXPECT_EQ(byte(port + 2), p);
    EXPECT_EQ(byte(port + 5), 0xB0 + p);
    EXPECT_EQ(byte(port + 4), p & 1);
  }
  EXPECT_EQ(half(kTd + 0x4B6 + 20 + 8), 0);
}

// Each sound, text refresh and next-scene call returns after its own site,
// the sites planted in the order of the handler's steps.
TEST_F(TouSetupList, EachCallOfTheListHandlersReturnsAfterItsOwnSite) {
  const u32 S = at::lbAudioAx_80024030, R = at::fn_80190ABC;
  plant_sites(at::fn_80194F30, {S, S, S, S, S, S, S, R, S, R, R, S, S, R, S, R, R, S, S, S});
  plant_sites(at::fn_80195AF0, {S, S, S, at::GetNameText, R, at::IsNameListFull, at::gm_GetTournamentData,
                                at::TUL_SisLib_803A5E70, at::mn_8022F138, at::mn_8022F138, at::mnNameNew_8023EA08, S, R,
                                R});
  plant_sites(at::fn_80195CCC, {S, R, R, S, at::GetNameCount, R, R, S, R, R, R, R, S, at::GetNameCount, R, R, R, R,
                                at::GetNameCount, R, R, at::GetNameText, at::gm_GetTournamentData, S, R, R, S, S, R,
                                R});
  plant_sites(at::fn_8019610C, {S, S, S, at::gm_GetTournamentData, at::gm_SetNextGameModeStateId,
                                at::gm_SetNextGameModeStateId, at::gm_801A4B60, S, S});
  using Sites = std::vector<u32>;
  struct Case {
    const char* what;
    u32 handler, s, repeat, pressed;
    u32 cursor, top, count;  // the list window
    u8 rule, edit, h;        // the handicap rule copy, edit flag and handicap
    u32 p, w, names;         // the name grid
    u32 variant;
    Sites sounds, refreshes;
    Sites others = {};  // the sites of the case's third callee
    u32 other = 0;
  } cases[] = {
      {"start", at::fn_80194F30, 10, 0, kStart, 0, 0, 8, 0, 0, 5, 0, 0, 0, 0, {0}, {}},
      {"left from the handicap", at::fn_80194F30, 16, kLeft, 0, 0, 0, 8, 1, 0, 5, 0, 0, 0, 0, {1}, {}},
      {"left from the names", at::fn_80194F30, 12, kLeft, 0, 0, 0, 8, 1, 0, 5, 0, 0, 0, 0, {2}, {}},
      {"right to the handicap", at::fn_80194F30, 12, kRight, 0, 0, 0, 8, 1, 0, 5, 0, 0, 0, 0, {3}, {}},
      {"right to the names", at::fn_80194F30, 10, kRight, 0, 0, 0, 8, 1, 0, 5, 0, 0, 0, 0, {4}, {}},
      {"up the handicap", at::fn_80194F30, 16, kUp, 0, 0, 0, 8, 2, 1, 5, 0, 0, 0, 0, {5}, {}},
      {"up the cursor", at::fn_80194F30, 10, kUp, 0, 3, 0, 40, 0, 0, 5, 0, 0, 0, 0, {6}, {0}},
      {"up scrolls", at::fn_80194F30, 10, kUp, 0, 0, 2, 40, 0, 0, 5, 0, 0, 0, 0, {7}, {1, 2}},
      {"down the handicap", at::fn_80194F30, 16, kDown, 0, 0, 0, 8, 2, 1, 5, 0, 0, 0, 0, {8}, {}},
      {"down the cursor", at::fn_80194F30, 10, kDown, 0, 3, 0, 40, 0, 0, 5, 0, 0, 0, 0, {9}, {3}},
      {"down scrolls", at::fn_80194F30, 10, kDown, 0, 11, 0, 40, 0, 0, 5, 0, 0, 0, 0, {10}, {4, 5}},
      {"A opens the fighter choice", at::fn_80194F30, 10, 0, kA, 0, 0, 8, 0, 0, 5, 0, 0, 0, 0, {11}, {}},
      {"A starts the handicap edit", at::fn_80194F30, 16, 0, kA, 0, 0, 8, 2, 0, 5, 0, 0, 0, 0, {12}, {}},
      {"B ends the handicap edit", at::fn_80194F30, 16, 0, kB, 0, 0, 8, 2, 1, 5, 0, 0, 0, 0, {13}, {}},
      {"B leaves the list", at::fn_80194F30, 10, 0, kB, 0, 0, 8, 0, 0, 5, 0, 0, 0, 1, {13}, {}},
      {"left to a new name", at::fn_80195AF0, 14, kLeft, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {0}, {}},
      {"right to the saved names", at::fn_80195AF0, 13, kRight, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {1}, {}},
      {"A opens the grid", at::fn_80195AF0, 14, 0, kA, 0, 0, 4, 0, 0, 5, 1, 0, 0, 0, {2}, {0}},
      {"A opens the name entry", at::fn_80195AF0, 13, 0, kA, 0, 0, 4, 0, 0, 5, 1, 0, 0, 0, {2}, {}, {0, 1},
       at::mn_8022F138},
      {"B back to the list", at::fn_80195AF0, 14, 0, kB, 0, 0, 4, 0, 0, 5, 1, 0, 0, 0, {3}, {1, 2}},
      {"grid left", at::fn_80195CCC, 15, kLeft, 0, 0, 0, 4, 0, 0, 5, 5, 0, 20, 0, {0}, {0, 1}},
      {"grid left at column 0", at::fn_80195CCC, 15, kLeft, 0, 0, 0, 4, 0, 0, 5, 4, 0, 20, 0, {0}, {}},
      {"grid right", at::fn_80195CCC, 15, kRight, 0, 0, 0, 4, 0, 0, 5, 2, 0, 20, 0, {1}, {2, 3}, {0},
       at::GetNameCount},
      {"grid up", at::fn_80195CCC, 15, kUp, 0, 0, 0, 4, 0, 0, 5, 6, 0, 20, 0, {2}, {4, 5}},
      {"grid up scrolls", at::fn_80195CCC, 15, kUp, 0, 0, 0, 4, 0, 0, 5, 2, 3, 40, 0, {2}, {6, 7}},
      {"grid down", at::fn_80195CCC, 15, kDown, 0, 0, 0, 4, 0, 0, 5, 9, 0, 20, 0, {3}, {8, 9}, {1}, at::GetNameCount},
      {"grid down past the names", at::fn_80195CCC, 15, kDown, 0, 0, 0, 4, 0, 0, 5, 9, 0, 12, 0, {3}, {10, 11}, {1},
       at::GetNameCount},
      {"grid down scrolls", at::fn_80195CCC, 15, kDown, 0, 0, 0, 4, 0, 0, 5, 33, 1, 44, 0, {3}, {12, 13}, {2},
       at::GetNameCount},
      {"grid A, a free name", at::fn_80195CCC, 15, 0, kA, 1, 0, 3, 0, 0, 5, 6, 0, 8, 0, {4}, {14, 15}},
      {"grid A, a name taken", at::fn_80195CCC, 15, 0, kA, 1, 0, 3, 0, 0, 5, 5, 0, 8, 0, {5}, {}},
      {"grid B", at::fn_80195CCC, 15, 0, kB, 1, 0, 3, 0, 0, 5, 5, 0, 8, 0, {6}, {16, 17}},
      {"start line up", at::fn_8019610C, 18, kUp, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {0}, {}},
      {"start line down", at::fn_8019610C, 17, kDown, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {1}, {}},
      {"start, bracket", at::fn_8019610C, 17, 0, kA, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {2}, {}, {1},
       at::gm_SetNextGameModeStateId},
      {"start, alternate", at::fn_8019610C, 17, 0, kA, 0, 0, 4, 0, 0, 5, 0, 0, 0, 1, {2}, {}, {0},
       at::gm_SetNextGameModeStateId},
      {"go back", at::fn_8019610C, 18, 0, kStart, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {3}, {}},
      {"B goes back", at::fn_8019610C, 17, 0, kB, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, {4}, {}},
  };
  names = {5, 6};
  f.set_u32(kStartMemory, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u16(entrant(0) + 0x0A, 5);  // the grid's moves write the selected entrant's name
    reset(c.s);
    window(c.cursor, c.top, c.count);
    f.set_u8(kSetup + 0, c.rule);
    f.set_u8(kSetup + 1, c.edit);
    f.set_u8(entrant(c.cursor + c.top) + 3, c.h);
    f.set_u8(kSetup + 5, u8(c.p));
    f.set_u8(kSetup + 6, u8(c.w));
    name_count = c.names;
    set_value(0, i32(c.variant));
    handler(c.handler, c.repeat, c.pressed);
    EXPECT_EQ(testing::return_offsets(f, c.handler, at::lbAudioAx_80024030), site_offsets(c.handler, S, c.sounds));
    EXPECT_EQ(testing::return_offsets(f, c.handler, at::fn_80190ABC), site_offsets(c.handler, R, c.refreshes));
    if (c.other != 0) {
      EXPECT_EQ(testing::return_offsets(f, c.handler, c.other), site_offsets(c.handler, c.other, c.others));
    }
  }
}

// The returns from the other menus: the rebuild's page loop numbers its four
// refreshes, the bracket preview fetches the tournament data a second time
// and the name entry's return refreshes two groups after the loop.
TEST_F(TouSetupList, TheReturnsCallFromTheirOwnSites) {
  const u32 R = at::fn_80190ABC, T = at::gm_GetTournamentData;
  plant_sites(at::gm_80190EA4, {T, at::fn_80190174, at::fn_801902F0, at::fn_80193308, at::fn_8019027C,
                                at::fn_80193230, R, R, R, R, T, at::fn_8018EC7C, at::fn_8018E618, at::fn_80190480,
                                at::fn_80190520, at::gmMainLib_GetGameRules});
  plant_sites(at::gm_80190FE4, {at::mn_8022F218, T, at::fn_80190174, at::fn_801902F0, at::fn_80193308,
                                at::fn_8019027C, at::fn_80193230, R, R, R, R, R, R});
  f.set_u32(0x804D664C, 0x806A0000);  // the scene description: its camera and lights
  f.set_u32(0x806A0004, 0x806A0100);
  f.set_u32(0x806A0100, 0x806A0200);
  f.set_u32(0x806A0008, 0x806A0300);
  std::vector<u32> pages;
  for (u32 page = 0; page < 7; ++page) pages.insert(pages.end(), {0, 1, 2, 3});
  std::vector<u32> after_names = pages;
  after_names.insert(after_names.end(), {4, 5});
  for (const u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    set_value(0, i32(variant));
    f.clear_calls();
    run(at::gm_80190EA4);
    EXPECT_EQ(testing::return_offsets(f, at::gm_80190EA4, at::fn_80190ABC), site_offsets(at::gm_80190EA4, R, pages));
    EXPECT_EQ(testing::return_offsets(f, at::gm_80190EA4, at::gm_GetTournamentData),
              site_offsets(at::gm_80190EA4, T, variant == 0 ? std::vector<u32>{0, 1} : std::vector<u32>{0}));
  }
  window(2, 1, 8);
  f.clear_calls();
  run(at::gm_80190FE4, 7);
  EXPECT_EQ(testing::return_offsets(f, at::gm_80190FE4, at::fn_80190ABC),
            site_offsets(at::gm_80190FE4, R, after_names));
}

TEST_F(TouSetupList, TheReturnsRebuildTheScreenAndGiveTheInputBack) {
  f.set_u32(0x804D664C, 0x806A0000);
  f.set_u32(0x806A0004, 0x806A0100);
  f.set_u32(0x806A0100, 0x806A0200);
  f.set_u32(0x806A0008, 0x806A0300);
  f.set_u32(kTd + 0x20, 1);
  f.set_u8(kRules + 5, 1);
  run(at::gm_80190EA4);
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(word(kTd + 0x20), 0u);
  EXPECT_EQ(first_args(at::fn_80190174), std::vector<u32>{0x806A0200});
  EXPECT_EQ(first_args(at::fn_801902F0), std::vector<u32>{0});
  EXPECT_EQ(first_args(at::fn_8019027C), std::vector<u32>{0x806A0300});
  // Pages 0-6, four groups each.
  EXPECT_EQ(refreshes().size(), 28u);
  EXPECT_EQ(first_args(at::fn_8018E618).size(), 1u);
  for (u32 e = 0; e < 64; ++e) ASSERT_EQ(byte(entrant(e) + 3), 5) << e;
  f.set_u8(kRules + 5, 0x81);
  run(at::gm_80190EA4);
  for (u32 e = 0; e < 64; ++e) ASSERT_EQ(byte(entrant(e) + 3), 9) << e;
  // Back from the name entry: the name chosen, or the old one for 120.
  window(2, 1, 8);
  f.set_u16(entrant(3) + 0x0A, 902);
  f.clear_calls();
  run(at::gm_80190FE4, 120);
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(half(entrant(3) + 0x0A), 902);
  run(at::gm_80190FE4, 0x10007);
  EXPECT_EQ(half(entrant(3) + 0x0A), 7);
  const std::vector<u32> groups = refreshes();
  EXPECT_EQ(std::vector<u32>(groups.end() - 2, groups.end()), (std::vector<u32>{5, 6}));
  // The exit request, any nonzero answer, leaves everything as it is.
  for (const u32 request : {1u, 2u, 0x80000000u}) {
    exit_request = request;
    set_state(13);
    f.set_u32(kTd + 0x20, 1);
    f.clear_calls();
    run(at::gm_80190FE4, 5);
    EXPECT_EQ(state(), 13u) << request;
    EXPECT_EQ(word(kTd + 0x20), 1u) << request;
    EXPECT_EQ(f.calls().size(), 1u) << request;
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_list_input
