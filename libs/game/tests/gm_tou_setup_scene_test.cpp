// The setup scene's frame, entry and exit on the port fixture: the handler
// dispatch by state with its cycle counter and busy word, the exit request,
// the archives and sound banks of the entry and the hand-over on exit.
#include <gtest/gtest.h>

#include <bit>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_scene {
namespace {

using namespace gm_tou_setup_fixture;

// One stub address serves for all the row handlers, so the frame tests see the dispatch and its
// arguments without running a row.
constexpr u32 kHandler = 0x80660000;

using TouSetupScene = SetupScene;

// Fills the table words of states 0 to 18 with the same stub. A test can tell whether a handler
// was called and with what, but not which table word was used.
struct TouSetupFrame : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    f.stub(kHandler);
    // Every table word names the handler, its low two bits set.
    for (u32 s = 0; s < 19; ++s) f.set_u32(kHandlers + 4 * s, kHandler | 3);
    // A trap ahead of the table: state 0xFFFFFFFF, used as an index without a range check, would
    // read this word and reach the stub.
    f.set_u32(kHandlers - 4, kHandler);
  }
};

// State 9 gets no handler although its table word is filled, and 19 lies past the last word. Both
// still advance the cycle, so the count does not depend on a handler having run. The busy word
// stops the handler and the cycle together.
TEST_F(TouSetupFrame, DispatchFollowsTheStateTheBusyWordAndTheCycle) {
  struct Case {
    u32 state, busy, cycle;
    bool handler;
    u32 cycle_after;
  };
  const Case cases[] = {
      {0, 0, 4, true, 5},   {18, 0, 10, true, 0}, {9, 0, 255, false, 3}, {19, 0, 2, false, 3},
      {3, 1, 4, false, 4},  {9, 1, 4, false, 4},  {0xFFFFFFFF, 1, 0, false, 0},
      {0xFFFFFFFF, 0, 0, false, 1},  // no table word before state 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " busy " << c.busy);
    f.clear_calls();
    set_state(c.state);
    f.set_u32(kTd + 0x20, c.busy);
    f.set_u8(kSetup + 0x0A, u8(c.cycle));
    run(at::OnFrame);
    // The cycle runs through 0 to 10. The sum is taken wider than a byte before the remainder: 255
    // + 1 = 256 leaves 3 when divided by 11, where a sum kept in a byte would have given 0.
    EXPECT_EQ(byte(kSetup + 0x0A), c.cycle_after);
    const auto calls = f.calls_to(kHandler);
    // This has to stop the test on failure, because calls[0] is read next.
    ASSERT_EQ(calls.size(), c.handler ? 1u : 0u);
    if (c.handler) {
      EXPECT_EQ(calls[0].arg(3), kTd);
      EXPECT_EQ(calls[0].arg(4), 0x7002u);  // auto-repeat of all controllers
      EXPECT_EQ(calls[0].arg(5), 0x5100u);  // newly pressed
    }
    // Both input queries are made in each case, even when the scene is busy or the state has no
    // handler. The 4 asks for all controllers together.
    EXPECT_EQ(first_args(at::fn_8018F674), std::vector<u32>{4});
    EXPECT_EQ(first_args(at::fn_8018F640), std::vector<u32>{4});
  }
}

// The request comes before both the dispatch and the cycle. State 0 with a cycle of 4 would
// otherwise call the stub and leave 5, so the empty call list and the unchanged 4 show that the
// frame ended early.
TEST_F(TouSetupFrame, TheExitRequestLeavesTheModeAndNothingElseRuns) {
  plant_sites(at::OnFrame, {at::gm_GetTournamentData, at::fn_8018F674, at::fn_8018F640, at::mn_8022F218,
                            at::lbAudioAx_80024030, at::TUL_SisLib_803A5E70, at::mn_8022F138, at::mn_8022F138,
                            at::mn_8022F138, at::mn_8022F268, at::gm_801A4B60, at::gm_ChangeGameModeAfterCurrentScene,
                            0});
  exit_request = 0x80000000;  // any nonzero answer is the request
  set_state(0);
  f.set_u8(kSetup + 0x0A, 4);
  run(at::OnFrame);
  EXPECT_TRUE(f.calls_to(kHandler).empty());
  EXPECT_EQ(byte(kSetup + 0x0A), 4);
  // The sound, and the mode change checked at the end, are the same as for B on row 0.
  EXPECT_EQ(sounds(), std::vector<u32>{0});
  // The three frees do not go in ascending order: 1 with 8 comes first, then 25 with 28, then 18
  // with 21. The return offsets add that each is a call of its own and not a pass through a loop.
  const auto freed = f.calls_to(at::mn_8022F138);
  ASSERT_EQ(freed.size(), 3u);
  EXPECT_EQ(std::pair(freed[0].arg(3), freed[0].arg(4)), std::pair(1u, 8u));
  EXPECT_EQ(std::pair(freed[1].arg(3), freed[1].arg(4)), std::pair(25u, 28u));
  EXPECT_EQ(std::pair(freed[2].arg(3), freed[2].arg(4)), std::pair(18u, 21u));
  EXPECT_EQ(testing::return_offsets(f, at::OnFrame, at::mn_8022F138),
            site_offsets(at::OnFrame, at::mn_8022F138, {0, 1, 2}));
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5E70).size(), 1u);
  EXPECT_EQ(f.calls_to(at::mn_8022F268).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(first_args(at::gm_ChangeGameModeAfterCurrentScene), std::vector<u32>{1});
}

TEST_F(TouSetupScene, ExitReleasesTheFourArchivesAndStartsTheBracketWithARebuild) {
  // Listed in the order in which the entry fills these words, which is not the order of their
  // addresses: the lowest one comes last.
  const u32 words[] = {0x804D6640, 0x804D6644, 0x804D6648, 0x804D6638};
  // The words get values 0x100 apart, so a swapped, repeated or skipped release shows in the
  // argument list.
  for (u32 k = 0; k < 4; ++k) f.set_u32(words[k], 0x80670000 + 0x100 * k);
  // The byte must reach the tournament data unchanged, its high bit included.
  f.set_u8(kSetup, 0x85);
  f.set_u8(kTd + 0x2C, 0);
  run(at::OnExit);
  EXPECT_EQ(first_args(at::lbArchive_80016EFC),
            (std::vector<u32>{0x80670000, 0x80670100, 0x80670200, 0x80670300}));
  // 19 is a state for which the frame calls no handler, so no row reacts until the state is set
  // again.
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(byte(kTd + 0x2C), 1);
  EXPECT_EQ(byte(kTd + 0x31), 0x85);
}

TEST_F(TouSetupScene, EntryLoadsBanksArchivesTextsScreenAndMusicInOrder) {
  f.stub(at::fn_801935B8);
  // The result is a recognisable pointer that must come back as the second argument of the text
  // call, which shows that the entry passes it on.
  f.stub(at::fn_8018F5F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x803D9F68; });
  plant_sites(at::OnEnter, {at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
                            at::lbAudioAx_80027648, at::lbArchive_80016DBC, at::lbArchive_80016DBC,
                            at::lbArchive_LoadArchive, at::lbArchive_80016DBC, at::fn_8018F5F0,
                            at::TUL_SisLib_803A62A0, at::fn_801935B8, at::lbAudioAx_800237A8, at::gmMainLib_8015ECB0,
                            at::lbAudioAx_80023F28});
  run(at::OnEnter);
  // The whole sequence is compared, so an extra, missing or swapped call fails. The third of the
  // four archive loads goes through a loader of its own, which is why archives[2] below stands for
  // the fourth archive.
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
                                     at::lbAudioAx_80027648, at::lbArchive_80016DBC, at::lbArchive_80016DBC,
                                     at::lbArchive_LoadArchive, at::lbArchive_80016DBC, at::fn_8018F5F0,
                                     at::TUL_SisLib_803A62A0, at::fn_801935B8, at::lbAudioAx_800237A8,
                                     at::gmMainLib_8015ECB0, at::lbAudioAx_80023F28}));
  const auto banks = f.calls_to(at::lbAudioAx_8002702C)[0];
  EXPECT_EQ(banks.arg(3), 2u);
  EXPECT_EQ(banks.arg(5), 0u);
  EXPECT_EQ(banks.arg(6), 8u);
  EXPECT_EQ(testing::return_offsets(f, at::OnEnter, at::lbArchive_80016DBC),
            site_offsets(at::OnEnter, at::lbArchive_80016DBC, {0, 1, 2}));
  // After the first argument come pairs of words closed by a 0. The first load has one pair. The
  // last has three and so fills all eight integer argument registers, with the closing 0 in the
  // final one.
  const auto archives = f.calls_to(at::lbArchive_80016DBC);
  EXPECT_EQ((std::vector<u32>{archives[0].arg(3), archives[0].arg(4), archives[0].arg(5), archives[0].arg(6)}),
            (std::vector<u32>{0x804D4180, 0x804D664C, 0x803DA040, 0}));
  EXPECT_FALSE(archives[0].float_args());
  EXPECT_EQ((std::vector<u32>{archives[2].arg(3), archives[2].arg(4), archives[2].arg(5), archives[2].arg(6),
                              archives[2].arg(7), archives[2].arg(8), archives[2].arg(9), archives[2].arg(10)}),
            (std::vector<u32>{0x803DA064, 0x804771B8, 0x803DA070, 0x804771BC, 0x803DA088, 0x804771C0, 0x803DA0A0,
                              0}));
  // The archives' words are the results, in their order.
  EXPECT_EQ(word(0x804D6640), kFirstObject);
  // The results lie 0x1000 apart in call order, so the offset tells which load filled a word.
  // Offset 0x2000 is the result of the separate loader, between the second and third calls of the
  // common one.
  EXPECT_EQ(word(0x804D6644), kFirstObject + 0x1000);
  EXPECT_EQ(word(0x804D6648), kFirstObject + 0x2000);
  EXPECT_EQ(word(0x804D6638), kFirstObject + 0x3000);
  const auto texts = f.calls_to(at::TUL_SisLib_803A62A0)[0];
  EXPECT_EQ((std::vector<u32>{texts.arg(3), texts.arg(4), texts.arg(5)}),
            (std::vector<u32>{0, 0x803D9F68, 0x803DA0B8}));
  const auto effect = f.calls_to(at::lbAudioAx_800237A8)[0];
  EXPECT_EQ((std::vector<u32>{effect.arg(3), effect.arg(4), effect.arg(5)}), (std::vector<u32>{30009, 127, 64}));
  EXPECT_EQ(first_args(at::lbAudioAx_80023F28), std::vector<u32>{0x2A});
}

// The texts' places: the option rows at 35.7 x r + 113 in single precision.
TEST_F(TouSetupScene, TheSetupTextsAreMadeAndPlacedRowByRow) {
  const u32 make = at::TUL_SisLib_803A5ACC, show = at::TUL_SisLib_803A6368, small = at::TUL_SisLib_803A6754;
  plant_sites(at::fn_80193308,
              {at::gm_GetTournamentData, make, show, make, make, show, make, show, small, small, small});
  run(at::fn_80193308);
  const auto made = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(made.size(), 14u);
  EXPECT_EQ(made[0].farg(1), 124.5);
  // The expected number is rounded to single precision first. The double 221.7 is a slightly
  // different value and would not compare equal.
  EXPECT_EQ(made[1].farg(2), f64(221.7f));
  EXPECT_EQ(word(kTd + 0x4E0), kTexts);
  EXPECT_EQ(byte(kTexts + 0x48), 1);
  const f32 ys[] = {113.0f, 148.7f, 184.4f, 220.1f, 255.8f, 291.5f};
  for (u32 r = 0; r < 6; ++r) {
    // The pointers to labels and values form two lists of six words, the second right behind the
    // first: 0x4E8 + 6 x 4 = 0x500.
    const u32 label = word(kTd + 0x4E8 + 4 * r), value = word(kTd + 0x500 + 4 * r);
    EXPECT_EQ(std::bit_cast<f32>(word(label + 4)), std::bit_cast<f32>(word(value + 4))) << r;
    // The label and value of a row must agree exactly, but the table of heights is written in
    // rounded decimals and needs a tolerance. Row 3 is 35.7 x 3 + 113 = 220.1.
    EXPECT_NEAR(std::bit_cast<f32>(word(label + 4)), ys[r], 0.0001f) << r;
    EXPECT_EQ(std::bit_cast<f32>(word(label)), 123.0f);
    EXPECT_EQ(std::bit_cast<f32>(word(value)), 343.0f);
    EXPECT_EQ(byte(label + 0x4D), 1);
  }
  // Row 1 is also compared exactly, against a multiply-add that rounds to single precision. The
  // tolerance in the loop would let a difference in the last bits pass.
  EXPECT_EQ(std::bit_cast<f32>(word(word(kTd + 0x4E8 + 4) + 4)), ppc::fmadds(f32(35.7), 1.0, 113.0));
  const auto messages = f.calls_to(at::TUL_SisLib_803A6368);
  ASSERT_EQ(messages.size(), 13u);
  // 74 is the heading's message; 92 and 83 are the label and value of row 0, the first pass of the
  // loop.
  EXPECT_EQ(messages[0].arg(4), 74u);
  EXPECT_EQ(messages[1].arg(4), 92u);
  EXPECT_EQ(messages[2].arg(4), 83u);
  // The heading and the preview text from their own sites, then each row's
  // label and value from the loop's two; the small texts of steps 4, 5 and 7.
  std::vector<u32> makes{0, 1}, shows{0};
  for (u32 r = 0; r < 6; ++r) {
    makes.insert(makes.end(), {2, 3});
    shows.insert(shows.end(), {1, 2});
  }
  // These checks come before the second run below, because its calls would be added to the same
  // record.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80193308, make), site_offsets(at::fn_80193308, make, makes));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80193308, show), site_offsets(at::fn_80193308, show, shows));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80193308, small), site_offsets(at::fn_80193308, small, {0, 1, 1, 2, 2}));
  // The two texts with the colour of the data.
  f.set_u32(0x804DA78C, 0xFFA01080);
  // The texts are made again after the colour has been changed in the data, so the colour found in
  // them must have been read during this run.
  run(at::fn_80193308);
  EXPECT_EQ(word(word(kTd + 0x520) + 0x30), 0xFFA01080u);
  EXPECT_EQ(word(word(kTd + 0x528) + 0x30), 0xFFA01080u);
  EXPECT_EQ(std::bit_cast<f32>(word(word(kTd + 0x524) + 0x28)), 1.35f);
  // This byte is set for one of the texts after the rows and clear for another, so it cannot be a
  // value given to all of them.
  EXPECT_EQ(byte(word(kTd + 0x524) + 0x4A), 1);
  EXPECT_EQ(byte(word(kTd + 0x51C) + 0x4A), 0);
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_scene
