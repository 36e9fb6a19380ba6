// The bracket scene's match-up columns and winner models read against their
// rules: the label and column x of every player count as the guest's single
// sequences give them, the start frames by controller kind, the symbol child
// chosen by the fighter, and the winner port of the winner display.
#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

constexpr u32 kMatchUp = 0x804D6674, kWinner = 0x804D6670;

struct TouBracketColumns : BracketScene {
  std::vector<std::pair<testing::StubCall, u32>> made;  // each fn_8019035C call and its GObj
  u32 short_model = 0, short_children = 0;              // a model whose tree has only that many children

  void SetUp() override {
    BracketScene::SetUp();
    f.stub(at::fn_8019035C, [this](rt::Cpu& c) {
      const testing::StubCall call = testing::StubCall::of(c, at::fn_8019035C);
      c.regs.gpr[3] = new_object();
      if (short_model != 0 && call.arg(4) == short_model)
        f.set_u32(short_children == 0 ? joint(c.regs.gpr[3]) + 0x10 : child(c.regs.gpr[3], short_children - 1) + 0x08,
                  0);
      made.push_back({call, c.regs.gpr[3]});
    });
    f.set_u8(match(current), 1);
    for (u32 p = 0; p < 4; ++p) f.set_u8(block(p), 3);
  }
  // The objects made from model k of a scene description, in order.
  std::vector<std::pair<testing::StubCall, u32>> of_model(u32 desc_word, u32 k) const {
    std::vector<std::pair<testing::StubCall, u32>> out;
    for (const auto& m : made)
      if (m.first.arg(4) == model(desc_word, k)) out.push_back(m);
    return out;
  }
  f32 z(u32 joint_address) { return std::bit_cast<f32>(word(joint_address + 0x40)); }
};

f64 column_x(u32 n, u32 p) {
  const f64 i = f64(f32(p));
  if (n == 4) return ppc::fmsubs(13.0, i, 19.5);
  if (n == 3) return ppc::fadds(ppc::fmsubs(13.0, i, 19.5), 6.5);
  return ppc::fadds(ppc::fmsubs(13.0, ppc::fmuls(2.0, i), 19.5), 6.5);
}

f64 label_x(u32 n, u32 p) {
  const f64 i = f64(f32(p));
  f64 t;
  if (n == 4)
    t = ppc::fmadds(240.0, i, 152.0);
  else if (n == 3)
    t = ppc::fmadds(240.0, i, 270.0);
  else
    t = ppc::fmadds(240.0, ppc::fmuls(2.0, i), 270.0);
  const f64 v = ppc::fadds(73.0, t);
  return ppc::fmsubs(f64(0.99f), ppc::fsubs(v, 320.0), 261.0);
}

TEST_F(TouBracketColumns, LabelsAndIconsStandAtEachPlayerCountsColumns) {
  for (const u32 n : {4u, 3u, 2u}) {
    SCOPED_TRACE(n);
    made.clear();
    f.clear_calls();
    f.set_u8(kTd + 0x30, u8(n));
    for (u32 p = 0; p < 4; ++p) set_port(p, 0, u8(p), u8(p + 1), 3, 4, u16(0x8120 + p));
    run(at::fn_80198EBC);
    const u32 players = n;
    const auto labels = f.calls_to(at::fn_8018ECA8);
    ASSERT_EQ(labels.size(), players);
    for (u32 p = 0; p < players; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(labels[p].arg(3), 0x8120u + p);  // the halfword, not sign-extended
      EXPECT_EQ(labels[p].arg(4), 0u);
      EXPECT_EQ(labels[p].arg(5), 5u);
      EXPECT_EQ(labels[p].arg(6), 5u);
      EXPECT_EQ(labels[p].farg(1), label_x(n, p));
      EXPECT_EQ(labels[p].farg(2), -42.0);
    }
    // The icon's placing is the first fn_8018FDC4 of each column.
    const auto icons = of_model(kMatchUp, 4);
    ASSERT_EQ(icons.size(), players);
    const auto places = f.calls_to(at::fn_8018FDC4);
    ASSERT_EQ(places.size(), 2 * players);
    for (u32 p = 0; p < players; ++p) {
      SCOPED_TRACE(p);
      const testing::StubCall& icon = places[2 * p];
      EXPECT_EQ(icon.arg(3), joint(icons[p].second));
      EXPECT_EQ(icon.farg(1), ppc::fsubs(column_x(n, p), f64(2.8f)));
      EXPECT_EQ(icon.farg(2), f64(6.8f));
      EXPECT_EQ(icon.farg(3), f64(0.001f));
      const testing::StubCall& menu = places[2 * p + 1];
      EXPECT_EQ(menu.farg(1), -2.5);
      EXPECT_EQ(menu.farg(2), 666.0);
      EXPECT_EQ(menu.farg(3), f64(0.02f));
    }
  }
}

TEST_F(TouBracketColumns, StartFramesAndMarkersFollowTheControllerKind) {
  f.set_u8(kTd + 0x30, 3);
  f.set_u8(kTd + 0x31, 0);
  set_port(0, 0, 2, 0, 7, 3, 5);
  set_port(1, 1, 3, 1, 9, 4, 6);
  set_port(2, 3, 4, 2, 8, 5, 7);
  for (u32 p = 0; p < 3; ++p) {
    f.set_u8(kBs + 0x44 + p, 0x55);
    f.set_u8(panel(p) + 3, 0x55);
  }
  // The nine tags of a player's objects and its two placements, and the fifteen objects (the two
  // backgrounds, a player's nine, the four after the players), each from its own site.
  std::vector<u32> planted(9, at::fn_8018FBD8);
  planted.insert(planted.end(), {at::fn_8018FDC4, at::fn_8018FDC4});
  planted.insert(planted.end(), 15, at::fn_8019035C);
  plant_calls(f, at::fn_80198EBC, planted);
  run(at::fn_80198EBC);
  // Without the handicap column its tag (the seventh) is not made.
  std::vector<u32> tags;
  for (u32 p = 0; p < 3; ++p)
    for (const u32 k : {0, 1, 2, 3, 4, 5, 7, 8}) tags.push_back(4 * k + 4);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80198EBC, at::fn_8018FBD8), tags);
  // The name at its column, then the menu's place.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80198EBC, at::fn_8018FDC4), (std::vector<u32>{40, 44, 40, 44, 40, 44}));
  std::vector<u32> objects{0, 1};
  for (u32 p = 0; p < 3; ++p) objects.insert(objects.end(), {2, 3, 4, 5, 6, 7, 9, 10});
  objects.insert(objects.end(), {11, 12, 13, 14});
  for (u32& k : objects) k = 4 * (11 + k) + 4;
  EXPECT_EQ(testing::return_offsets(f, at::fn_80198EBC, at::fn_8019035C), objects);
  const f64 start[] = {0.0, 4.0, 2.0};
  const auto panels = of_model(kMatchUp, 12);
  const auto ornaments = of_model(kMatchUp, 8);
  const auto levels = of_model(kMatchUp, 13);
  ASSERT_EQ(panels.size(), 3u);
  ASSERT_EQ(ornaments.size(), 3u);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_TRUE(of_model(kMatchUp, 11).empty());  // no handicap column
  for (u32 p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(panels[p].first.farg(1), start[p]);
    EXPECT_EQ(panels[p].first.arg(9), at::fn_80196FFC);
    EXPECT_EQ(ornaments[p].first.farg(1), 0.0);
    EXPECT_EQ(word(panels[p].second + 0x2C), p);
  }
  // The kind-3 port is taken as a human without a player.
  EXPECT_EQ(byte(port(2) + 2), 0);
  EXPECT_EQ(byte(kBs + 0x44 + 2), 6);
  EXPECT_EQ(byte(panel(2) + 3), 4);
  EXPECT_EQ(byte(panel(0) + 3), 0);  // the reset's value, not the kind-3 rewrite
  const auto labels = f.calls_to(at::fn_8018ECA8);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1].arg(4), 1u);
  EXPECT_EQ(labels[2].arg(4), 0u);
  // Only the computer's level marker plays its level; the humans' are hidden.
  bool level_played = false;
  for (const auto& [j, frame] : plays())
    if (j == joint(levels[1].second)) {
      EXPECT_EQ(frame, 9.0);
      level_played = true;
    }
  EXPECT_TRUE(level_played);
  const auto h = hidden();
  EXPECT_NE(std::find(h.begin(), h.end(), joint(levels[0].second)), h.end());
  EXPECT_NE(std::find(h.begin(), h.end(), joint(levels[2].second)), h.end());
  EXPECT_EQ(std::find(h.begin(), h.end(), joint(levels[1].second)), h.end());
}

TEST_F(TouBracketColumns, SymbolChildIsTheFightersEntryOfTheTable) {
  struct Case {
    u8 fighter, entry;
    int shown;  // the child at z 0, -1 for none
  };
  const Case cases[] = {{0, 0, 0}, {24, 12, 12}, {17, 5, 5}, {3, 13, -1}, {9, 0x80, -1}};
  f.set_u8(kTd + 0x30, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.fighter));
    made.clear();
    f.set_u8(kUnitTable + c.fighter, c.entry);
    set_port(0, 0, c.fighter);
    run(at::fn_80198EBC);
    const auto symbols = of_model(kMatchUp, 10);
    ASSERT_EQ(symbols.size(), 1u);
    const u32 g = symbols[0].second;
    for (u32 k = 0; k < 13; ++k) EXPECT_EQ(z(child(g, k)), int(k) == c.shown ? 0.0f : 10000.0f) << k;
  }
}

// The match-up builder's repeated callees planted in the order of its steps:
// the child selection's six z stores (each with its matrix mark and its
// assert), the five plays (icon face, bounce, level, handicap, the sampled
// heights) and the sampling's assert.
constexpr u32 kZStores = 6, kPlays = 5;
void plant_matchup_sites(testing::PortFixture& f) {
  std::vector<u32> planted(kZStores, at::TUL_JObjSetMtxDirtySub);
  planted.insert(planted.end(), kPlays, at::fn_8019044C);
  planted.insert(planted.end(), kZStores + 1, at::__assert);
  plant_calls(f, at::fn_80198EBC, planted);
}
u32 mark_site(u32 k) { return 4 * k + 4; }
u32 play_site(u32 k) { return 4 * (kZStores + k) + 4; }
u32 assert_site(u32 k) { return 4 * (kZStores + kPlays + k) + 4; }

TEST_F(TouBracketColumns, SymbolStoresAndPlaysReturnToTheirOwnSites) {
  // Symbol stores: c0 away, c0 shown, the rest away; or ck away up to the
  // entry, the entry shown, the children after it away. Plays: the icon
  // face, the bounce, the computer's level, the handicap, then the 41
  // sampled frames.
  struct Case {
    u8 entry, kind;
    std::vector<std::pair<u32, u32>> marks;  // (site, times) in order
    std::vector<u32> plays;                  // sites before the 41 samples
  };
  const Case cases[] = {
      {0, 1, {{0, 1}, {1, 1}, {2, 12}}, {0, 1, 2, 3}},
      {5, 0, {{0, 1}, {3, 5}, {4, 1}, {5, 7}}, {0, 1, 3}},
      {12, 1, {{0, 1}, {3, 12}, {4, 1}}, {0, 1, 2, 3}},
      {13, 0, {{0, 1}, {3, 12}}, {0, 1, 3}},
  };
  plant_matchup_sites(f);
  f.set_u8(kTd + 0x30, 1);
  f.set_u8(kTd + 0x31, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.entry));
    f.clear_calls();
    f.set_u8(kUnitTable + 6, c.entry);
    set_port(0, c.kind, 6, 1, 7, 2);
    run(at::fn_80198EBC);
    std::vector<u32> marks;
    for (const auto& [site, times] : c.marks) marks.insert(marks.end(), times, mark_site(site));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80198EBC, at::TUL_JObjSetMtxDirtySub), marks);
    std::vector<u32> plays;
    for (const u32 k : c.plays) plays.push_back(play_site(k));
    plays.insert(plays.end(), 41, play_site(4));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80198EBC, at::fn_8019044C), plays);
    EXPECT_TRUE(f.calls_to(at::__assert).empty());
  }
}

TEST_F(TouBracketColumns, ShortTreesAssertFromTheStoreThatReachesTheMissingChild) {
  // A symbol tree without enough children stops at the first store that
  // reaches the null joint: c0 itself, a child after a shown c0, a child
  // before the entry, a child after it. The shown stores cannot be the
  // first: their joint was stored just before. A sampled model with five
  // children has no sixth to read the heights from.
  struct Case {
    const char* what;
    u32 model;
    u32 children;
    u8 entry;
    u32 site;
    u32 line;
  };
  const Case cases[] = {
      {"no children", model(kMatchUp, 10), 0, 4, 0, 962},
      {"entry 0, one child", model(kMatchUp, 10), 1, 0, 2, 962},
      {"entry 5, three children", model(kMatchUp, 10), 3, 5, 3, 962},
      {"entry 5, six children", model(kMatchUp, 10), 6, 5, 5, 962},
      {"sampled model, five children", model(kMatchUp, 0), 5, 5, 6, 1006},
  };
  plant_matchup_sites(f);
  f.set_u8(kTd + 0x30, 1);
  f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    short_model = c.model;
    short_children = c.children;
    f.set_u8(kUnitTable + 6, c.entry);
    set_port(0, 0, 6);
    EXPECT_THROW(run(at::fn_80198EBC), std::runtime_error);
    const auto asserts = f.calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].lr - at::fn_80198EBC, assert_site(c.site));
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x804D4198, c.line, 0x804D41A0}));
  }
  // The sampling plays the missing joint before it asserts.
  const auto plays = f.calls_to(at::fn_8019044C);
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.back().arg(3), 0u);
  EXPECT_EQ(plays.back().lr - at::fn_80198EBC, play_site(4));
}

TEST_F(TouBracketColumns, WinnerModelsFollowTheFirstPortThatWon) {
  // Ports 1 and 3 both finished first: the winner display takes port 1
  // (the first), with its fighter's symbol child.
  for (u32 s = 0; s < 4; ++s) set_slot(s, 0);
  const u8 finished[] = {2, 0, 1, 0};
  for (u32 p = 0; p < 4; ++p) {
    f.set_u8(block(p), 0);
    f.set_u8(block(p) + 6, finished[p]);
  }
  f.set_u32(match(current) + 0x18, 0x01000000);
  f.set_u8(kTd + 0x33, 2);
  set_port(1, 0, 11);
  set_port(3, 0, 12);
  f.set_u8(kUnitTable + 11, 4);
  f.set_u8(kUnitTable + 12, 7);
  run(at::fn_80199AF0);
  const auto lead = of_model(kWinner, 0), follow = of_model(kWinner, 2);
  ASSERT_EQ(lead.size(), 1u);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(lead[0].first.arg(5), 0u);
  EXPECT_EQ(lead[0].first.arg(7), 3u);
  EXPECT_EQ(follow[0].first.arg(7), 3u);
  EXPECT_EQ(word(kBs + 0x08), 0u);
  EXPECT_EQ(word(kBs + 0x0C), 19u);
  for (u32 k = 0; k < 13; ++k) EXPECT_EQ(z(child(follow[0].second, k)), k == 4 ? 0.0f : 10000.0f) << k;
}

TEST_F(TouBracketColumns, WinnerDisplayWithoutAWinnerTouchesNoSymbolChild) {
  for (u32 s = 0; s < 4; ++s) set_slot(s, s < 2 ? 0 : 3);
  for (u32 p = 0; p < 2; ++p) {
    f.set_u8(block(p), 0);
    f.set_u8(block(p) + 6, u8(p + 1));
  }
  f.set_u32(match(current) + 0x18, 1);
  f.set_u8(kTd + 0x33, 5);
  run(at::fn_80199AF0);
  const auto follow = of_model(kWinner, 2);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(word(kBs + 0x08), 40u);
  EXPECT_EQ(word(kBs + 0x0C), 150u);
  for (u32 k = 0; k < 13; ++k) EXPECT_EQ(word(child(follow[0].second, k) + 0x40), 0u) << k;
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
