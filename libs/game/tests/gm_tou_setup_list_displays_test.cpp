// The list phase's display updaters on the port fixture: the fighter grid's
// slots and the selected entrant's panel with their class lookups, the
// handicap digits, the list cursor and its material, the entrance, the
// column indicator, the name choice, the option cursor and the start
// confirmation.
#include <gtest/gtest.h>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_list_displays {
namespace {

using namespace gm_tou_setup_fixture;

struct TouSetupListDisplays : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    // Slot k shows kind k below 19 and k + 1 from 19 on; all available.
    for (u32 k = 0; k < 25; ++k) f.set_u8(kTables + 0x59 + k, u8(k < 19 ? k : k + 1));
    for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, 1);
    f.set_u8(kSetup + 2, 1);
    f.set_u8(kSetup + 3, 2);  // entrant 3 selected
  }
  u32 element(u32 index) {
    const u32 gobj = new_object();
    f.set_u32(gobj + 0x2C, index);
    return gobj;
  }
  u32 joint(u32 gobj) { return word(gobj + 0x28); }
  void update(u32 addr, u32 gobj, u32 s) {
    f.clear_calls();
    set_state(s);
    run(addr, gobj);
  }
};

// The grid updater's calls planted one bl per site, in the order of its
// steps: J hidden or shown; the panel's plays, class look-up and hide; the
// grid slot's highlight, then its portrait.
std::vector<u32> grid_updater_sites() {
  const u32 hide = at::TUL_JObjSetFlagsAll, show = at::TUL_JObjClearFlagsAll, play = 0x8019044C,
            frame = at::fn_8018F71C, kind = at::fn_8018F6FC, slot = at::fn_8018F310, grade = at::fn_8018F3D0,
            entry = at::fn_8018F3BC, choice = at::fn_8018F6DC;
  return {at::gm_GetTournamentData, hide, show,
          play, play, frame, play, show, kind, slot, grade, play, hide,
          hide, at::fn_8018FF9C, entry, choice, play, play, kind, slot, grade, hide, play,
          show, entry, choice, frame, play, play, entry, slot, grade, play, hide};
}

TEST_F(TouSetupListDisplays, GridSlotsShowTheSelectedFighterAndLockedOnesByClass) {
  plant_sites(at::fn_80191FD4, grid_updater_sites());
  f.set_bytes(entrant(3) + 4, {7, 0, 0, 0, 2});
  f.set_u8(kSetup + 0x0A, 4);
  using Sites = std::vector<u32>;
  struct Case {
    u32 slot;
    bool locked;
    std::vector<std::pair<u32, f64>> plays;  // child k played at frame
    std::vector<u32> hidden_children;
    Sites play_sites, hide_sites, class_sites;
  };
  const Case cases[] = {
      {7, false, {{0, 14}, {1, 67}}, {}, {4, 7}, {}, {}},     // the entrant's fighter: cycle + 10, its costume
      {8, false, {{0, 0}, {1, 8}}, {}, {5, 8}, {}, {}},       // another fighter: costume 0
      {12, true, {{0, 0}}, {1}, {6}, {4}, {1, 2}},            // locked, class 0: rests; its portrait hidden
      {16, true, {{0, 0}, {1, 200}}, {}, {6, 9}, {}, {1, 2}},  // locked, class 1: the locked frame
      {22, true, {}, {0, 1}, {}, {3, 4}, {1, 2}},              // locked, class 2: both hidden
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const u32 gobj = element(c.slot);
    const u32 choice = c.slot;  // slots and choices coincide here
    f.set_u8(kTables + 0x72 + choice, c.locked ? 0 : 1);
    update(at::fn_80191FD4, gobj, 11);
    std::vector<std::pair<u32, f64>> expected;
    for (const auto& [k, frame] : c.plays) expected.push_back({child(gobj, k), frame});
    EXPECT_EQ(plays(), expected);
    std::vector<u32> hidden_joints;
    for (const u32 k : c.hidden_children) hidden_joints.push_back(child(gobj, k));
    EXPECT_EQ(hidden(), hidden_joints);
    const auto scaled = f.calls_to(at::fn_8018FF9C);
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_EQ(scaled[0].farg(1), f64(0.9f));
    EXPECT_EQ(scaled[0].farg(3), 666.0);
    f.set_u8(kTables + 0x72 + choice, 1);
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, 0x8019044C),
              site_offsets(at::fn_80191FD4, 0x8019044C, c.play_sites));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::TUL_JObjSetFlagsAll),
              site_offsets(at::fn_80191FD4, at::TUL_JObjSetFlagsAll, c.hide_sites));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::TUL_JObjClearFlagsAll),
              site_offsets(at::fn_80191FD4, at::TUL_JObjClearFlagsAll, {0, 2}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::fn_8018F3D0),
              site_offsets(at::fn_80191FD4, at::fn_8018F3D0, c.class_sites));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::fn_8018F3BC),
              site_offsets(at::fn_80191FD4, at::fn_8018F3BC, c.locked ? Sites{0, 1, 2} : Sites{0, 1}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::fn_8018F6DC),
              site_offsets(at::fn_80191FD4, at::fn_8018F6DC, {0, 1}));
    // The highlight's class look-up goes through the kind, the portrait's straight from the slot entry.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::fn_8018F6FC),
              site_offsets(at::fn_80191FD4, at::fn_8018F6FC, c.locked ? Sites{1} : Sites{}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::fn_8018F310),
              site_offsets(at::fn_80191FD4, at::fn_8018F310, c.locked ? Sites{1, 2} : Sites{}));
  }
  // Outside the fighter choice the slots are hidden: before the list from
  // the first site, in another state of the list from the grid's.
  const u32 gobj = element(3);
  update(at::fn_80191FD4, gobj, 12);
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
  EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::TUL_JObjSetFlagsAll),
            site_offsets(at::fn_80191FD4, at::TUL_JObjSetFlagsAll, {2}));
  update(at::fn_80191FD4, gobj, 9);
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
  EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::TUL_JObjSetFlagsAll),
            site_offsets(at::fn_80191FD4, at::TUL_JObjSetFlagsAll, {0}));
  EXPECT_TRUE(shown().empty());
}

TEST_F(TouSetupListDisplays, ThePanelShowsTheSelectedEntrantsIcon) {
  plant_sites(at::fn_80191FD4, grid_updater_sites());
  const u32 gobj = element(25);
  struct Case {
    u8 fighter, random, costume;
    bool locked;
    f64 icon;
    bool hidden_icon;
    std::vector<u32> play_sites;
  };
  const Case cases[] = {{7, 0, 2, false, 67, false, {0, 2}}, {7, 1, 2, true, 201, false, {0, 1}},
                        {16, 0, 1, true, 46, false, {0, 2, 3}}, {12, 0, 0, true, 12, true, {0, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << u32(c.fighter) << " random " << u32(c.random));
    f.set_bytes(entrant(3) + 4, {c.fighter, 0, c.random, 0, c.costume});
    f.set_u8(kTables + 0x72 + c.fighter, c.locked ? 0 : 1);
    update(at::fn_80191FD4, gobj, 14);
    const auto p = plays();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0], std::pair(child(gobj, 0), 0.0));
    EXPECT_EQ(p[1], std::pair(child(gobj, 1), c.icon));
    // A locked fighter of class 1 shows the locked frame after its icon.
    if (c.locked && c.fighter == 16 && !c.random) {
      EXPECT_EQ(p.back(), std::pair(child(gobj, 1), 200.0));
    }
    const auto h = hidden();
    EXPECT_EQ(std::count(h.begin(), h.end(), child(gobj, 1)) == 1, c.hidden_icon);
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, 0x8019044C),
              site_offsets(at::fn_80191FD4, 0x8019044C, c.play_sites));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::TUL_JObjSetFlagsAll),
              site_offsets(at::fn_80191FD4, at::TUL_JObjSetFlagsAll,
                           c.hidden_icon ? std::vector<u32>{1} : std::vector<u32>{}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191FD4, at::fn_8018F71C),
              site_offsets(at::fn_80191FD4, at::fn_8018F71C, c.random ? std::vector<u32>{} : std::vector<u32>{0}));
    f.set_u8(kTables + 0x72 + c.fighter, 1);
  }
}

TEST_F(TouSetupListDisplays, HandicapDigitsFollowTheWindowAndTheRule) {
  f.set_u8(kTd + 0x2E, 8);
  f.set_u8(kSetup + 3, 0);
  f.set_u8(entrant(5) + 3, 7);
  const u32 gobj = element(5);
  plant_sites(at::fn_80191E9C, {at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlagsAll});
  f.set_u8(kSetup, 1);
  update(at::fn_80191E9C, gobj, 16);
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(gobj), 7.0}}));
  EXPECT_EQ(f.calls_to(at::fn_8018FDC4).size(), 1u);
  f.set_u8(kSetup, 0);
  update(at::fn_80191E9C, gobj, 16);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
  // Hidden by the rule or the window from the second site, before the list from the first.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80191E9C, at::TUL_JObjSetFlagsAll),
            site_offsets(at::fn_80191E9C, at::TUL_JObjSetFlagsAll, {1}));
  f.set_u8(kSetup, 1);
  update(at::fn_80191E9C, element(8), 16);
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(testing::return_offsets(f, at::fn_80191E9C, at::TUL_JObjSetFlagsAll),
            site_offsets(at::fn_80191E9C, at::TUL_JObjSetFlagsAll, {1}));
  update(at::fn_80191E9C, gobj, 9);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80191E9C, at::TUL_JObjSetFlagsAll),
            site_offsets(at::fn_80191E9C, at::TUL_JObjSetFlagsAll, {0}));
}

TEST_F(TouSetupListDisplays, TheListCursorFollowsTheRowInTheColumns) {
  const u32 gobj = element(0);
  const u32 cursor = child(gobj, 0);
  f.set_u32(cursor + 0x18, 0x806F0000);
  f.set_u32(0x806F0008, 0x806F1000);
  f.set_u8(kSetup + 0x0A, 9);
  // The columns' animation request from the first site, the other states' from the second.
  plant_sites(at::fn_80191A54, {at::TUL_MObjReqAnim, at::TUL_MObjReqAnim});
  for (const u32 s : {10u, 12u, 16u}) {
    update(at::fn_80191A54, gobj, s);
    EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{cursor, 1.0}})) << s;
    const auto req = f.calls_to(at::TUL_MObjReqAnim);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), 0x806F1000u);
    EXPECT_EQ(req[0].farg(1), 9.0);
    EXPECT_EQ(first_args(at::TUL_MObjAnim), std::vector<u32>{0x806F1000});
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191A54, at::TUL_MObjReqAnim),
              site_offsets(at::fn_80191A54, at::TUL_MObjReqAnim, {0}));
  }
  for (const u32 s : {11u, 13u, 15u, 17u, 18u}) {
    update(at::fn_80191A54, gobj, s);
    EXPECT_TRUE(plays().empty()) << s;
    EXPECT_EQ(f.calls_to(at::TUL_MObjReqAnim)[0].farg(1), 6.0) << s;
    EXPECT_EQ(testing::return_offsets(f, at::fn_80191A54, at::TUL_MObjReqAnim),
              site_offsets(at::fn_80191A54, at::TUL_MObjReqAnim, {1}));
  }
}

TEST_F(TouSetupListDisplays, ThePhaseIndicatorsPlayTheirFramesByState) {
  // The entrance plays 1 to 10 once and holds.
  const u32 entrance = element(0);
  f.set_u32(kEntranceCounter, 0);
  std::vector<f64> frames;
  for (u32 n = 0; n < 12; ++n) {
    update(at::fn_80191CA4, entrance, 10);
    frames.push_back(plays()[0].second);
  }
  EXPECT_EQ(frames, (std::vector<f64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
  // The column indicator.
  const u32 column = element(0);
  f.set_u8(kSetup + 0x0A, 3);
  const std::pair<u32, f64> by_state[] = {{10, 3}, {11, 5}, {12, 23}, {13, 25}, {15, 25}, {16, 43}};
  for (const auto& [s, frame] : by_state) {
    update(at::fn_80191B5C, column, s);
    EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(column), frame}})) << s;
  }
  update(at::fn_80191B5C, column, 17);
  EXPECT_TRUE(plays().empty());
  // The name choice: the selected option cycles, the other rests.
  const u32 choice = element(0);
  update(at::fn_8019249C, choice, 13);
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{child(choice, 6), 0}, {child(choice, 10), 13}}));
  update(at::fn_8019249C, choice, 14);
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{child(choice, 6), 13}, {child(choice, 10), 0}}));
  update(at::fn_8019249C, choice, 15);
  EXPECT_EQ(hidden(), std::vector<u32>{joint(choice)});
  // The start confirmation.
  const u32 confirm = element(0);
  update(at::fn_80192690, confirm, 18);
  const auto placed = f.calls_to(at::fn_8018FDC4);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ((std::vector<f64>{placed[0].farg(1), placed[0].farg(2), placed[0].farg(3)}),
            (std::vector<f64>{666.0, 666.0, f64(0.3f)}));
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(confirm), 1.0}}));
  // An option row's cursor loops 0-100 while its row is edited.
  const u32 row_cursor = element(4);
  f.set_u8(kSetup + 0x16 + 4, 101);
  update(at::fn_80191678, row_cursor, 4);
  EXPECT_EQ(plays(), (std::vector<std::pair<u32, f64>>{{joint(row_cursor), 0.0}}));
  EXPECT_EQ(byte(kSetup + 0x16 + 4), 1);
  update(at::fn_80191678, row_cursor, 3);
  EXPECT_EQ(hidden(), std::vector<u32>{joint(row_cursor)});
  EXPECT_EQ(byte(kSetup + 0x16 + 4), 1);
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_list_displays
