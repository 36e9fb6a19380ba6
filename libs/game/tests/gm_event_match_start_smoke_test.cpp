// The event match start and the asleep check, both run as guest blocks, on
// the port fixture with their call sites planted in guest code and the jump
// tables of the start in guest data.
#include <gtest/gtest.h>

#include "gm_event_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_event_match_start_smoke {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kController;
using gm_event_fixture::kData;
using gm_event_fixture::kGobj;
using gm_event_fixture::kProcDescs;

// Runs the match start and its per-frame check as guest blocks and judges them by the calls they
// make, the arguments passed and the data left behind. Calls are recognised by return address, so
// the fixtures plant call sites in the order the routines use them before anything runs. The start
// goes through up to three jump tables, loads and notes fighters, then creates an object that
// carries the check. The check reads entities, sleep and stocks, ends the match as won or lost,
// and frees that object.
constexpr u32 kLoadTable = 0x801BC070;
constexpr u32 kByEvent = 0x801BC094;
constexpr u32 kTableB = 0x801BC17C;
constexpr u32 kSavedClock = 0x801BC1A0;
constexpr u32 kTableC = 0x801BC1C0;
constexpr u32 kSeriesRest = 0x801BC1E4;
constexpr u32 kFixedFive = 0x801BC26C;
constexpr u32 kFinish = 0x801BC438;
constexpr u32 kProc = 0x801BC754;

struct EventMatchStart : ::testing::Test, EventFixture {
  EventMatchStart() {
    plant_calls(f, at::fn_801BBFE8, {at::gm_GetCurrentGameMode, at::gm_801BC00C});
    // The order and the repeats matter: a site's place in this list fixes its return address,
    // which the event 35 test checks.
    std::vector<u32> sites = {at::lbArchive_LoadSymbols};
    for (u32 k = 0; k < 4; ++k) {
      sites.push_back(at::Player_800325C8);
      sites.push_back(at::ftLib_LoadFighterCostume);
    }
    sites.insert(sites.end(), {at::Player_80031DA8, at::gmVs_GetSceneState});
    // One site for the loop over a series and five for the fixed opponents of event 35.
    for (u32 k = 0; k < 6; ++k) sites.push_back(at::gm_8016A9E8);
    sites.insert(sites.end(), {at::lbBgFlash_SetFlashScale, at::Camera_SetQuakeScale, at::GObj_Create,
                               at::TUL_GObj_SetupProc});
    plant_calls(f, at::gm_801BC00C, sites);
    // Unrouted events go through the blocks without loading or noting a fighter.
    for (u32 i = 0; i < 45; ++i) f.set_u32(at::match_start_table_a + 4 * i, kByEvent);
    for (u32 i = 0; i < 40; ++i) {
      f.set_u32(at::match_start_table_b + 4 * i, kTableC);
      f.set_u32(at::match_start_table_c + 4 * i, kFinish);
    }
    // All 51 events share one descriptor whose first word is the check, so the start finds a
    // procedure to install for whatever id a test picks.
    for (u32 id = 0; id < 51; ++id) f.set_u32(at::gm_803DF94C + 4 * id, kProcDescs);
    f.set_u32(kProcDescs, kProc);
    r3[at::GObj_Create] = kGobj;
    r3[at::gmVs_GetSceneState] = kController;
    f.set_f32(at::gm_804DAC7C, 0.75f);
    f.set_f32(kData + 0x1C, 1.25f);
  }
  // Needs an id from 9 to 48, because tables B and C begin at event 9. For event 9 that is entry 5
  // of table A and entry 0 of the other two.
  void route(u32 id, u32 a, u32 b, u32 c) {
    f.set_u32(at::match_start_table_a + 4 * (id - 4), a);
    f.set_u32(at::match_start_table_b + 4 * (id - 9), b);
    f.set_u32(at::match_start_table_c + 4 * (id - 9), c);
  }
};

TEST_F(EventMatchStart, PlainEventInstallsItsCheck) {
  // Event 2 lies below the first id of table A, so no table is read.
  set_event_id(2);
  f.set_u8(kData + 0x0B, 0xFF);
  f.set_u32(kData + 0x10, 1);
  f.set_u32(kData + 0x18, 2);
  run(at::fn_801BBFE8);
  // Just the won bit, 0x40, is cleared for the new match: 0xFF becomes 0xBF.
  EXPECT_EQ(data8(0x0B), 0xBF);
  EXPECT_EQ(data32(0x10), 0u);
  EXPECT_EQ(data32(0x18), 0u);
  // The full list also proves what is absent: no archive load, no fighter and no clock for a plain
  // event.
  EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetCurrentGameMode, at::Camera_SetQuakeScale, at::GObj_Create,
                                       at::TUL_GObj_SetupProc}));
  EXPECT_EQ(calls(at::Camera_SetQuakeScale)[0].farg(1), 1.25);
  const auto create = calls(at::GObj_Create)[0];
  EXPECT_EQ(create.arg(3), 15u);
  EXPECT_EQ(create.arg(4), 17u);
  const auto setup = calls(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(setup.arg(3), kGobj);
  EXPECT_EQ(setup.arg(4), kProc);
  EXPECT_EQ(setup.arg(5), 21u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(EventMatchStart, Event43LoadsItsExtraFighter) {
  make_event(43, 0, 1, {{4, 0}});
  f.set_u32(event(43) + 0x04, extra(43));
  f.set_u32(extra(43) + 4, player(43, 2));
  // Kinds are signed bytes, so 0x91 must arrive as 0xFFFFFF91.
  f.set_u8(player(43, 2), 0x91);
  set_event_id(43);
  f.set_u8(kData + 0x00, 4);
  f.set_u8(kData + 0x01, 2);
  // The extra fighter's costume comes from here, while the last call takes the player's own
  // costume, 2.
  f.set_u8(kData + 0x52, 3);
  // More than a byte on purpose: the result is cut to 0xF0 and sign-extended to 0xFFFFFFF0 before
  // it is passed on.
  r3[at::Player_800325C8] = 0x1F0;
  route(43, kLoadTable, kTableC, kFinish);
  run(at::gm_801BC00C);
  ASSERT_EQ(calls(at::Player_800325C8).size(), 1u);
  EXPECT_EQ(calls(at::Player_800325C8)[0].arg(3), 0xFFFFFF91u);
  EXPECT_EQ(calls(at::ftLib_LoadFighterCostume)[0].arg(4), 3u);
  ASSERT_EQ(calls(at::Player_80031DA8).size(), 1u);
  EXPECT_EQ(calls(at::Player_80031DA8)[0].arg(3), 0xFFFFFFF0u);
  EXPECT_EQ(calls(at::Player_80031DA8)[0].arg(4), 2u);
}

TEST_F(EventMatchStart, SeriesHandsBackTheClockAndItsRemainingOpponents) {
  make_event(9, 2, 1, {{4, 0}});
  f.set_u32(event(9) + 0x10, extra(9));
  f.set_u8(extra(9), 3);
  for (u32 k = 0; k < 3; ++k) {
    f.set_u32(extra(9) + 0x10 + 4 * k, player(9, k));
    f.set_u8(player(9, k) + 0, u8(0x10 + k));
    f.set_u8(player(9, k) + 3, 3);
  }
  set_event_id(9);
  f.set_u8(kData + 0x00, 0x12);
  f.set_u8(kData + 0x01, 3);
  // With index 1 of 3 the first opponent is done, so kinds 0x11 and 0x12 remain to be noted.
  f.set_u32(kData + 0x20, 1);
  f.set_u32(kData + 0x2C, 77);
  // The clock's second part is stored as a halfword: 0x10020 must leave 0x20.
  f.set_u32(kData + 0x30, 0x10020);
  route(9, kLoadTable, kSavedClock, kSeriesRest);
  run(at::gm_801BC00C);
  EXPECT_EQ(rt::read32(f.cpu(), kController + 0x28), 77u);
  EXPECT_EQ(rt::read16(f.cpu(), kController + 0x2C), 0x20u);
  const auto noted = calls(at::gm_8016A9E8);
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[0].arg(3), 0x11u);
  // Costume 3 is kept although the player wears it too, because the kinds differ, 0x11 against
  // 0x12.
  EXPECT_EQ(noted[0].arg(4), 3u);
  EXPECT_EQ(noted[1].arg(3), 0x12u);
  // Costume 3 plus 1 goes past the last one and wraps to 0.
  EXPECT_EQ(noted[1].arg(4), 0u);  // like the player: the next costume
}

TEST_F(EventMatchStart, Event35LoadsTwoFightersAndNotesFive) {
  make_event(35, 2, 1, {{4, 0}});
  f.set_u32(event(35) + 0x10, extra(35));
  for (u32 k = 0; k < 5; ++k) {
    // The descriptors are packed four bytes apart, which leaves room for the kind at + 0 and the
    // costume at + 3.
    f.set_u32(extra(35) + 0x10 + 4 * k, player(35, 0) + 0x40 + 4 * k);
    f.set_u8(player(35, 0) + 0x40 + 4 * k, u8(0x20 + k));
  }
  set_event_id(35);
  route(35, kLoadTable, kTableC, kFixedFive);
  run(at::gm_801BC00C);
  EXPECT_EQ(calls(at::Player_800325C8).size(), 2u);
  std::vector<u32> kinds;
  for (const auto& c : calls(at::gm_8016A9E8)) kinds.push_back(c.arg(3));
  // The opponents are noted in the order 0, 2, 3, 1, 4, not in that of the record.
  EXPECT_EQ(kinds, (std::vector<u32>{0x20, 0x22, 0x23, 0x21, 0x24}));
  // A return address is one instruction past its call. The six note sites are numbers 11 to 16 in
  // the planted list, so they return to 4 * 12 up to 4 * 17. The first is the series loop's, and
  // the fixed five must use the rest.
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::gm_8016A9E8),
            (std::vector<u32>{4 * 13, 4 * 14, 4 * 15, 4 * 16, 4 * 17}));
}

TEST_F(EventMatchStart, Event36SetsTheFlashScaleFirst) {
  set_event_id(36);
  run(at::gm_801BC00C);
  ASSERT_EQ(calls(at::lbBgFlash_SetFlashScale).size(), 1u);
  EXPECT_EQ(calls(at::lbBgFlash_SetFlashScale)[0].farg(1), 0.75);
  // The scale has to be set before the steps that all events share.
  EXPECT_EQ(order()[0], at::lbBgFlash_SetFlashScale);
}

TEST_F(EventMatchStart, UnknownBlockStops) {
  set_event_id(10);
  // Entry 6 belongs to event 10. The address lies within the start's code but is not the beginning
  // of a known block, so the run must throw instead of carrying on somewhere else.
  f.set_u32(at::match_start_table_a + 4 * 6, 0x801BC100);
  EXPECT_ANY_THROW(run(at::gm_801BC00C));
}

struct AsleepCheck : ::testing::Test, EventFixture {
  AsleepCheck() {
    plant_calls(f, at::gm_801BD46C,
                {at::Player_GetEntityAtIndex, at::ftLib_IsSleeping_8008731C, at::gm_801BC4F4, at::Player_GetStocks,
                 at::Player_GetP1Stock, at::gmVs_GetSceneController, at::gm_8016AEEC, at::gm_8016AEFC,
                 at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B364, at::gm_8016B378,
                 at::gm_8016B328, at::TUL_GObjFree});
    r3[at::gmMainLib_8015CF5C] = 0;
    r3[at::gmVs_GetSceneController] = kController;
    // One stock each means that nobody is out, which leaves the result to the sleep test.
    r3[at::Player_GetStocks] = 1;
    r3[at::Player_GetP1Stock] = 1;
  }
};

// A slot without an entity is not asked whether it sleeps; the value that r30 had on entry stands
// in for the answer. The last two cases differ in that value alone: 5 counts as asleep and wins, 0
// does not.
TEST_F(AsleepCheck, EntryR30DecidesASlotWithoutEntity) {
  struct Case {
    std::vector<u32> entities;
    std::vector<u32> asleep;
    u32 r30;
    bool won;
  } cases[] = {
      {{0x81000000, 0x81000100}, {1, 1}, 0x30000030, true},
      {{0x81000000, 0x81000100}, {1, 0}, 0x30000030, false},
      {{0, 0x81000100}, {1}, 5, true},
      {{0, 0x81000100}, {1}, 0, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // Answers are used up call by call, so a missing entity needs one sleep answer fewer.
    r3_seq[at::Player_GetEntityAtIndex] = c.entities;
    r3_seq[at::ftLib_IsSleeping_8008731C] = c.asleep;
    auto& r = f.cpu().regs.gpr;
    r[28] = 0x2828;
    r[29] = 0x2929;
    r[30] = c.r30;
    r[31] = 0x3131;
    run(at::gm_801BD46C, {kGobj});
    const auto end = calls(at::gm_8016B33C);
    // A win ends the match with 2. A check that decides nothing leaves the list empty, hence the
    // test before the first element is read.
    EXPECT_EQ(!end.empty() && end[0].arg(3) == 2, c.won);
    EXPECT_EQ(calls(at::gm_801BC4F4).empty(), true);  // a port of the unit: not a stand-in
    EXPECT_EQ(r[28], 0x2828u);
    // The routine reads r30 as input and must still give it back unchanged.
    EXPECT_EQ(r[30], c.r30);
    EXPECT_EQ(r[31], 0x3131u);
    EXPECT_EQ(r[1], testing::kStackTop);
  }
}

TEST_F(AsleepCheck, AnOpponentOutLoses) {
  r3_seq[at::Player_GetEntityAtIndex] = {0x81000000, 0x81000100};
  r3_seq[at::ftLib_IsSleeping_8008731C] = {0, 0};
  // The second opponent has no stocks left. Both are awake, so the loss can come from the stocks
  // alone.
  r3_seq[at::Player_GetStocks] = {1, 0};
  run(at::gm_801BD46C, {kGobj});
  ASSERT_EQ(calls(at::gm_8016B378).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 6u);
  // The check frees its own object, so it does not run again after the match is decided.
  EXPECT_EQ(calls(at::TUL_GObjFree)[0].arg(3), kGobj);
  EXPECT_EQ(data8(0x0B) & 0x40, 0);
}

}  // namespace
}  // namespace korv::game::gm_event_match_start_smoke
