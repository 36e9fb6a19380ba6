// The bracket screens built in one go: the presentation screen and its two
// texts, the match-up screen's columns, labels, symbols and bounce heights,
// and the winner display's models.
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Drives the guest's screen-building functions against emulated memory and checks the calls they
// leave behind. SetUp and the test bodies write the tournament data, ports and tables first; run()
// then executes one builder, and the tests read the recorded stub calls together with the words
// left in guest memory. Models are made through fn_8019035C, so objects() lists them in creation
// order and many checks index into that list. Stubbing fn_80198BA0 keeps its writes out of the
// results, while its call is still recorded. Argument numbers are PowerPC registers: arg(3) is the
// first integer argument, farg(1) the first float.
struct TouBracketScreens : BracketScene {
  void SetUp() override {
    BracketScene::SetUp();
    f.stub(at::fn_80198BA0);
  }
  // Builds a new list from the call log each time, so take it after run(); a list taken earlier
  // does not grow.
  std::vector<testing::StubCall> objects() const { return f.calls_to(at::fn_8019035C); }
  // The GObj made by the k-th object call (objects, cameras, fog, all from one counter).
  f64 tz(u32 j) { return ppc::single_to_double(word(j + 0x40)); }
};

TEST_F(TouBracketScreens, PresentationBuildsTheCommonSceneWithItsTextsInPlace) {
  f.set_u32(kTd + 0x1C, 1);
  // Bit 7 is set, so a sign-extending load would hand on 0xFFFFFF86 instead of the 0x86 expected
  // below.
  f.set_u8(0x804D7848, 0x86);
  const u32 element = at::fn_8019035C, text = at::TUL_SisLib_803A6754;
  // The list position fixes the return offset: entry i sits at 4 * i and returns to 4 * i + 4. The
  // two element calls are entries 5 and 6, hence 24 and 28; the texts are entries 7 and 8, hence
  // 32 and 36.
  plant_calls(f, at::fn_80198D18,
              {at::gm_GetTournamentData, at::fn_80190174, at::fn_801901F8, at::fn_801902F0, at::fn_8019027C, element,
               element, text, text, at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A7548, at::GObj_Create,
               at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::fn_80198BA0});
  run(at::fn_80198D18);
  // The two background models, then the two texts, each from its own site.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80198D18, element), (std::vector<u32>{24, 28}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80198D18, text), (std::vector<u32>{32, 36}));
  // gm_GetTournamentData is left out, so the order check does not depend on how often the data
  // pointer is fetched.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target != at::gm_GetTournamentData) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::fn_80190174, at::fn_801901F8, at::fn_801902F0, at::fn_8019027C,
                                     at::fn_8019035C, at::fn_8019035C, at::TUL_SisLib_803A6754,
                                     at::TUL_SisLib_803A6754, at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A7548,
                                     at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70,
                                     at::GObj_SetupGXLink, at::fn_80198BA0}));
  const u32 a = kSceneDescs;
  EXPECT_EQ(f.calls_to(at::fn_80190174)[0].arg(3), a + 0x800);
  // The argument is the first object made, so fn_80190174 has to run before this call.
  EXPECT_EQ(f.calls_to(at::fn_801902F0)[0].arg(3), kFirstObject);
  EXPECT_EQ(f.calls_to(at::fn_8019027C)[0].arg(3), a + 0xC0);
  const auto obj = objects();
  EXPECT_EQ(obj[0].arg(4), model(0x804D666C, 5));
  EXPECT_EQ(obj[0].arg(9), at::fn_80196DBC);
  EXPECT_EQ(obj[0].farg(1), 0.0);
  EXPECT_EQ(obj[1].arg(4), model(0x804D666C, 4));
  EXPECT_EQ(obj[1].arg(9), at::fn_80196E30);
  EXPECT_EQ(obj[1].farg(1), 80.0);
  for (const auto& o : obj) {
    EXPECT_EQ(o.arg(6), 26u);
    EXPECT_EQ(o.arg(7), 2u);
    EXPECT_EQ(o.arg(8), 1u);
  }
  const u32 label = word(kTd + 0x52C), centre = word(kTd + 0x530);
  // The literals are rounded to single and then widened, as the stored words are; the plain double
  // 0.054945 would not compare equal.
  EXPECT_EQ(ppc::single_to_double(word(label + 0x24)), f64(0.054945f));
  EXPECT_EQ(ppc::single_to_double(word(label + 0x28)), f64(0.08f));
  for (const u32 t : {label, centre}) {
    EXPECT_EQ(byte(t + 0x49), 1);
    EXPECT_EQ(byte(t + 0x4A), 1);
  }
  // The string and the 1.5 scale go to the centre text through calls, whereas the label's scale is
  // written straight into its fields.
  const auto format = f.calls_to(at::TUL_SisLib_803A6B98)[0];
  EXPECT_EQ(format.arg(3), centre);
  EXPECT_EQ(format.arg(4), 0x804D41B0u);
  EXPECT_EQ(format.farg(1), 320.0);
  EXPECT_EQ(format.farg(2), 250.0);
  const auto scale = f.calls_to(at::TUL_SisLib_803A7548)[0];
  EXPECT_EQ(scale.arg(3), centre);
  EXPECT_EQ(scale.arg(4), 0u);
  EXPECT_EQ(scale.farg(1), 1.5);
  EXPECT_EQ(scale.farg(2), 1.5);
  const auto fog = f.calls_to(at::TUL_GObjObject_80390A70)[0];
  EXPECT_EQ(fog.arg(4), 0x86u);
  EXPECT_EQ(f.calls_to(at::TUL_FogLoadDesc)[0].arg(3), a + 0x900);
  const auto link = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ(link.arg(4), 0x803910B4u);
  EXPECT_EQ(f.calls_to(at::GObj_Create)[0].arg(3), 14u);
}

// Three players with different records: port 0 is a human, port 1 has a level, and port 2 has no
// player, which forces the builder to fill in a column for it.
struct TouBracketMatchUpScreen : TouBracketScreens {
  void SetUp() override {
    TouBracketScreens::SetUp();
    f.set_u8(kTd + 0x30, 3);
    f.set_u8(kTd + 0x31, 1);
    // After the port come kind, fighter, costume, level, handicap and label number, so port 0 is
    // fighter 7 in costume 2 with handicap 9 and label 801.
    set_port(0, 0, 7, 2, 0, 9, 801);
    set_port(1, 1, 3, 1, 8, 4, 902);
    set_port(2, 3, 0, 0, 0, 0, 999);
    // The table maps a fighter to its symbol. Fighter 0 gets 13, one past the last of the thirteen
    // symbol children (0 to 12), so it selects none.
    f.set_u8(kUnitTable + 7, 4);
    f.set_u8(kUnitTable + 3, 0);
    f.set_u8(kUnitTable + 0, 13);
    // Both bytes start at values other than the expected 4 and 6, so the test can tell that the
    // builder wrote them.
    f.set_u8(panel(2) + 3, 0);
    f.set_u8(kBs + 0x44 + 2, 0x55);
  }
};

TEST_F(TouBracketMatchUpScreen, EveryPlayerGetsAColumnTaggedWithItsIndex) {
  run(at::fn_80198EBC);
  const auto obj = objects();
  // Two backdrops, nine objects for each of three players (the handicap one
  // included), then four of the screen.
  ASSERT_EQ(obj.size(), 2u + 27u + 4u);
  // Updaters in creation order within a column; models[] runs parallel to it, so entry k of both
  // describes the same object.
  const u32 procs[] = {at::fn_80196FFC, at::fn_801973F8, at::fn_801975C8, at::fn_801977AC, at::fn_80197AF0,
                       at::fn_80197E18, at::fn_80197FD8, at::fn_801981A0, at::fn_801983E4};
  const u32 models[] = {12, 10, 4, 9, 8, 13, 11, 7, 14};
  // Start value for each column. The objects run by fn_80197AF0 are the exception and begin at 0
  // in every column.
  const f64 starts[] = {0.0, 4.0, 2.0};
  for (u32 p = 0; p < 3; ++p) {
    for (u32 k = 0; k < 9; ++k) {
      SCOPED_TRACE(p * 10 + k);
      // Two backdrops come first, then nine objects per player: player 1's fourth object is 2 + 9
      // + 3 = 14.
      const auto& o = obj[2 + 9 * p + k];
      EXPECT_EQ(o.arg(9), procs[k]);
      EXPECT_EQ(o.arg(4), model(0x804D6674, models[k]));
      EXPECT_EQ(o.farg(1), procs[k] == at::fn_80197AF0 ? 0.0 : starts[p]);
    }
  }
  const auto tags = f.calls_to(at::fn_8018FBD8);
  ASSERT_EQ(tags.size(), 27u);
  // Nine tags in a row belong to one player, so tag 14 carries index 1. The backdrops and the last
  // four objects get no tag, which is why there are 27 and not 33.
  for (u32 i = 0; i < 27; ++i) EXPECT_EQ(tags[i].arg(4), i / 9);
  const u32 tail[] = {at::fn_801976D4, 0, at::fn_80197D4C, at::fn_80198584};
  const u32 tail_models[] = {5, 0, 6, 2};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(obj[29 + i].arg(9), tail[i]);
    EXPECT_EQ(obj[29 + i].arg(4), model(0x804D6674, tail_models[i]));
    EXPECT_EQ(obj[29 + i].arg(7), i == 3 ? 3u : 2u);
  }
  // Port 2 had no player: it shows as a withdrawn human.
  EXPECT_EQ(byte(port(2) + 2), 0);
  EXPECT_EQ(byte(panel(2) + 3), 4);
  EXPECT_EQ(byte(kBs + 0x44 + 2), 6);
}

TEST_F(TouBracketMatchUpScreen, LabelsIconsAndMarkersTakeThePlayersRecords) {
  run(at::fn_80198EBC);
  const auto labels = f.calls_to(at::fn_8018ECA8);
  ASSERT_EQ(labels.size(), 3u);
  // The columns are 240 apart: v = 343, 583 and 823. For the first, 0.99 * 23 - 261 = -238.23.
  const f64 xs[] = {-238.23, -0.63, 236.97};  // 0.99 (v - 320) - 261
  for (u32 p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(labels[p].arg(3), half(port(p) + 8));
    EXPECT_EQ(labels[p].arg(5), 5u);
    EXPECT_EQ(labels[p].arg(6), 5u);
    EXPECT_NEAR(labels[p].farg(1), xs[p], 1e-4);
    EXPECT_EQ(labels[p].farg(2), -42.0);
  }
  EXPECT_EQ(labels[1].arg(4), 1u);
  EXPECT_EQ(byte(word(kTd + 0x52C) + 0x4D), 1);
  // The icon: placed at the column, its face at costume × 30 + fighter.
  const auto places = f.calls_to(at::fn_8018FDC4);
  ASSERT_EQ(places.size(), 6u);
  // fsubs rounds the difference to single precision, matching the guest's arithmetic; a double
  // subtraction could differ in the last bits.
  EXPECT_EQ(places[0].farg(1), ppc::fsubs(-13.0, f64(2.8f)));
  EXPECT_EQ(places[0].farg(2), f64(6.8f));
  EXPECT_EQ(places[0].farg(3), f64(0.001f));
  EXPECT_EQ(places[1].farg(1), -2.5);
  // 666.0 tells fn_8018FDC4 to leave that coordinate as it is.
  EXPECT_EQ(places[1].farg(2), 666.0);
  EXPECT_EQ(places[1].farg(3), f64(0.02f));
  // Frames are gathered across joints in play order. The faces are 2 * 30 + 7 = 67 and 1 * 30 + 3
  // = 33; the human plays no level frame, so player 0 gives three entries and player 1 four.
  std::vector<f64> frames;
  for (const auto& [j, fr] : plays()) frames.push_back(fr);
  // Player 0: face 67, bounce 0, handicap 9; player 1: face 33, bounce 4, level 8, handicap 4.
  EXPECT_EQ(std::vector<f64>(frames.begin(), frames.begin() + 7), (std::vector<f64>{67, 0, 9, 33, 4, 8, 4}));
  const auto mats = f.calls_to(at::TUL_MObjRemoveAnimByFlags);
  ASSERT_EQ(mats.size(), 9u);
  EXPECT_EQ(mats[0].arg(4), 4u);
  // The human's level marker is hidden.
  EXPECT_GE(hidden().size(), 1u);
}

TEST_F(TouBracketMatchUpScreen, SymbolChildSelectionAndBounceSampling) {
  // Objects in the order they are made: the camera, two backdrops, the fog's
  // GObj and fog, nine per player, then the screen's four.
  auto gobj = [](u32 n) { return kFirstObject + 0x2000 * n; };
  // Five objects precede the columns and 27 fill them, so this is number 33, the second of the
  // screen's last four.
  const u32 sampled = gobj(5 + 27 + 1);
  // Each child gets its own y, from 1.0 to 6.0, so the heights stored later reveal which child was
  // read.
  for (u32 i = 0; i < 6; ++i) f.set_f32(sampled + 0x100 + 0x100 * (i + 1) + 0x3C, 1.0f + f32(i));
  run(at::fn_80198EBC);
  ASSERT_EQ(objects().size(), 33u);
  // Player 0 (fighter 7, symbol 4): child 4 at z 0, the others away.
  for (u32 k = 0; k < 13; ++k) EXPECT_EQ(tz(child(gobj(6), k)), k == 4 ? 0.0 : 10000.0) << k;
  // Player 1 (fighter 3, symbol 0): the first child.
  for (u32 k = 0; k < 13; ++k) EXPECT_EQ(tz(child(gobj(15), k)), k == 0 ? 0.0 : 10000.0) << k;
  // Player 2 (fighter 0, symbol 13): all thirteen away, a fourteenth left alone.
  for (u32 k = 0; k < 13; ++k) EXPECT_EQ(tz(child(gobj(24), k)), 10000.0) << k;
  // The z is still zero, which shows that the loop stops after thirteen children even when the
  // model has more.
  EXPECT_EQ(word(child(gobj(24), 13) + 0x40), 0u);
  // The bounce heights: the sampled model's sixth child at frames 10 to 50.
  std::vector<f64> sample_frames;
  for (const auto& [j, fr] : plays())
    if (j == child(sampled, 5)) sample_frames.push_back(fr);
  // Frames 10 to 50 inclusive make 41 samples, one for each entry of the height table.
  ASSERT_EQ(sample_frames.size(), 41u);
  EXPECT_EQ(sample_frames.front(), 10.0);
  EXPECT_EQ(sample_frames.back(), 50.0);
  for (u32 i = 0; i <= 40; ++i) EXPECT_EQ(word(kUnitTable + 0xE0 + 4 * i), 0x40C00000u);  // 6.0
}

struct TouBracketWinnerScreen : TouBracketScreens {
  void SetUp() override {
    TouBracketScreens::SetUp();
    f.set_u8(match(current), 1);
    f.set_u32(match(current) + 0x18, 1);
    for (u32 p = 0; p < 4; ++p) f.set_u8(block(p), 3);
    set_port(1, 0, 7);
    f.set_u8(kUnitTable + 7, 2);
  }
};

// Reads the variant and the range from five matches that differ in human count, round and box.
// Round 5 gives variant 2 for one human or two; in round 2 with box 1, one human gives variant 1
// and two give variant 0.
TEST_F(TouBracketWinnerScreen, VariantAndRangeByTheMatch) {
  struct Case {
    u32 players;
    u8 round;
    u32 box;
    u32 variant;  // 9 = no winner models
    u32 first, last;
  };
  const Case cases[] = {{1, 2, 1, 1, 20, 39}, {1, 5, 0, 2, 40, 150}, {2, 5, 0, 2, 40, 150},
                        {2, 2, 1, 0, 0, 19},  {2, 2, 0, 9, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players * 100 + c.round * 10 + c.box);
    // Without this, objects() would also return the models made for the earlier cases.
    f.clear_calls();
    for (u32 s = 0; s < 4; ++s) set_slot(s, s == 1 || (c.players == 2 && s == 0) ? 0 : 3);
    f.set_u8(block(0), 0);
    f.set_u8(block(0) + 6, 1);
    f.set_u8(block(1), 0);
    f.set_u8(block(1) + 6, 0);
    f.set_u8(kTd + 0x33, c.round);
    f.set_u32(match(current) + 0x18, c.box);
    // A marker value: the case without winner models must leave the range word untouched.
    f.set_u32(kBs + 0x08, 0xEE);
    run(at::fn_80199AF0);
    const auto obj = objects();
    if (c.variant == 9) {
      EXPECT_EQ(obj.size(), 2u);
      EXPECT_EQ(word(kBs + 0x08), 0xEEu);
      continue;
    }
    ASSERT_EQ(obj.size(), 4u);
    EXPECT_EQ(obj[2].arg(4), model(0x804D6670, 0));
    EXPECT_EQ(obj[2].arg(5), c.variant);
    EXPECT_EQ(obj[2].arg(7), 3u);
    EXPECT_EQ(obj[2].arg(9), at::fn_801985D4);
    EXPECT_EQ(obj[3].arg(4), model(0x804D6670, 2));
    EXPECT_EQ(obj[3].arg(5), 0u);
    EXPECT_EQ(obj[3].arg(9), at::fn_80198824);
    EXPECT_EQ(word(kBs + 0x08), c.first);
    EXPECT_EQ(word(kBs + 0x0C), c.last);
    const auto outs = f.calls_to(at::fn_8018F508);
    ASSERT_EQ(outs.size(), 2u);
    // Both pointers lead into the caller's stack frame, so the two results are locals at these
    // exact offsets.
    EXPECT_EQ(outs[0].arg(3), outs[0].sp + 0x14);
    EXPECT_EQ(outs[1].arg(3), outs[1].sp + 0x10);
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
