// The name-entry keyboard's calls of one callee from several places on the
// port fixture: each call returns to a site of its own, the sites in the
// order of the function's steps (a loop's calls sharing one), so that a
// swapped or shared site number shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mn_name_entry_fixture.h"

namespace korv::game::mn_name_entry_call_sites {
namespace {

using namespace mn_name_entry_fixture;

// The offset of 0x300 keeps the screen's object apart from the one at the start of the area, which
// the pop-up test uses as its own.
constexpr u32 kScreen = kGObjArea + 0x300;
constexpr u32 kJointPool = 0x80680000;

struct NameEntryCallSites : ::testing::Test, NameEntry {
  NameEntryCallSites() {
    f.set_u32(kScreenGObjWord, kScreen);
    f.set_u32(kScreen + 0x2C, kRecord);
    // Nineteen joint fields get addresses 0x100 apart, the last being 0x80681200, so every joint
    // the functions take from the record is non-null and distinct.
    for (u32 n = 0; n < 19; ++n) f.set_u32(kRecord + kJoints + 4 * n, kJointPool + 0x100 * n);
  }
  std::vector<u32> sites(u32 function, u32 callee) { return testing::return_offsets(f, function, callee); }
  // The log is emptied before each run, so sites() reads the calls of the latest run alone; read a
  // run's sites before starting the next.
  void run(u32 function, std::vector<u32> args) {
    f.clear_calls();
    call_r3(function, std::move(args));
  }
};

// n sites in ascending order, the last one repeated `repeats` more times.
void expect_steps(const std::vector<u32>& got, u32 distinct, u32 repeats, const std::string& what) {
  // Stops the helper on a wrong count, since the loops below index by the expected one; the
  // calling test still goes on. With 3 distinct and 7 repeats, ten calls are wanted: indices 1 and
  // 2 must rise, and 3 to 9 must equal index 2.
  ASSERT_EQ(got.size(), distinct + repeats) << what;
  // Strictly less, so that two steps sharing a site fail as well as two that are swapped.
  for (u32 i = 1; i < distinct; ++i) EXPECT_LT(got[i - 1], got[i]) << what << " call " << i;
  for (u32 i = distinct; i < got.size(); ++i) EXPECT_EQ(got[i], got[distinct - 1]) << what << " call " << i;
}

TEST_F(NameEntryCallSites, TheModeKeysAndTheStartFramesCallFromASitePerStep) {
  run(fn::ModeKeys, {kScreen, 52});
  expect_steps(sites(fn::ModeKeys, fn::ReqAnimAll), 3, 0, "mode keys: requests");
  expect_steps(sites(fn::ModeKeys, fn::AnimAll), 3, 0, "mode keys: steps");
  run(fn::StartFrames, {kRecord});
  expect_steps(sites(fn::StartFrames, fn::ReqAnim), 5, 0, "start frames: requests");
  expect_steps(sites(fn::StartFrames, fn::Anim), 5, 0, "start frames: steps");
  // Joint 5 twice, then the side keys' loop from one site.
  expect_steps(sites(fn::StartFrames, fn::ReqAnimAll), 3, 7, "start frames: tree requests");
  // Ten calls in all: two for joint 5 and eight for the side keys, whose first call is the third
  // distinct site and whose other seven repeat it.
  expect_steps(sites(fn::StartFrames, fn::AnimAll), 3, 7, "start frames: tree steps");
}

TEST_F(NameEntryCallSites, TheAnimationStepsAndTheLeavingProcessCallFromASitePerStep) {
  run(fn::StepAnimations, {kRecord});
  expect_steps(sites(fn::StepAnimations, fn::StepTree), 2, 0, "steps: trees");
  expect_steps(sites(fn::StepAnimations, fn::StepJoint), 3, 0, "steps: joints");
  // The leaving process skips a text word that is null, so all three must be filled for three
  // calls to appear.
  for (const u32 field : {kKeyText, kNameText, kCursorKeyText}) f.set_u32(kRecord + field, 0x80627700 + field);
  run(fn::LeavingProc, {kScreen});
  expect_steps(sites(fn::LeavingProc, fn::FreeText), 3, 0, "leaving: texts");
  expect_steps(sites(fn::LeavingProc, fn::StepJoint), 3, 0, "leaving: closing steps");
}

TEST_F(NameEntryCallSites, TheScreenProcessCallsFromASitePerStep) {
  f.stub(fn::StepAnimations);
  f.stub(fn::CursorKeyText);
  // ModeKeys requests and steps frames through the same callees, so running it for real would add
  // its calls to those counted here.
  f.stub(fn::ModeKeys);
  f.set_u8(kNameState, 1);
  // Moving from key 12 to key 13 stays on the grid, so both the old and the new key are animated
  // and both have a label to recolour; the marker makes the third request.
  f.set_u8(kRecord + kCursorKey, 12);
  f.set_u16(kCursor, 13);
  f.set_u8(kRecord + kTextCursor, 2);
  f.set_f32(0x804D4C10, 0.5f);  // the marker is not at 2.5 yet
  run(fn::ScreenProc, {kScreen});
  expect_steps(sites(fn::ScreenProc, fn::ReqAnimAll), 3, 0, "screen: requests");
  expect_steps(sites(fn::ScreenProc, fn::AnimAll), 3, 0, "screen: steps");
  expect_steps(sites(fn::ScreenProc, fn::SubTextColour), 2, 0, "screen: label colours");
  // State 0 takes the leaving branch, which hides three joints instead of animating the keys.
  f.set_u8(kNameState, 0);
  run(fn::ScreenProc, {kScreen});
  expect_steps(sites(fn::ScreenProc, fn::SetFlagsAll), 3, 0, "screen: hiding");
}

TEST_F(NameEntryCallSites, ThePopUpsProcessCallsFromASitePerStep) {
  f.set_u32(kPopupData + 0x14, kJointPool);
  // The cell last shown (1) must differ from the chosen one (0), because the process makes no
  // calls while they agree.
  f.set_u8(kPopupData, 1);
  f.set_u8(kConfirmChoice, 0);
  f.set_u32(kGObjArea + 0x2C, kPopupData);
  run(fn::PopupProc, {kGObjArea});
  expect_steps(sites(fn::PopupProc, fn::ReqAnimAll), 2, 0, "pop-up: requests");
  expect_steps(sites(fn::PopupProc, fn::AnimAll), 2, 0, "pop-up: steps");
  expect_steps(sites(fn::PopupProc, fn::SubTextColour), 2, 0, "pop-up: colours");
}

TEST_F(NameEntryCallSites, LeavingCallsEachWayBackFromItsOwnSites) {
  // The game mode is asked twice unless the tournament answers the first.
  game_mode = 1;
  // Both name counts go back to the name menu, but through different calls: 30 reaches the earlier
  // site and 3 the later one.
  name_count = 30;
  run(fn::Leave, {1});
  expect_steps(sites(fn::Leave, fn::GameMode), 2, 0, "name menu: modes");
  const std::vector<u32> at_column = sites(fn::Leave, fn::BackToNameMenu);
  name_count = 3;
  run(fn::Leave, {1});
  const std::vector<u32> at_start = sites(fn::Leave, fn::BackToNameMenu);
  ASSERT_EQ(at_column.size(), 1u);
  ASSERT_EQ(at_start.size(), 1u);
  EXPECT_LT(at_column[0], at_start[0]);
  game_mode = 27;
  run(fn::Leave, {0});
  // Modes 27 and 2 both free the texts and tear the menu down, each in a branch of its own, so the
  // sites are compared across two runs rather than within one.
  const std::vector<u32> tournament = sites(fn::Leave, fn::FreeAllTexts), tournament_menu = sites(fn::Leave, fn::MenuTeardown);
  game_mode = 2;
  run(fn::Leave, {0});
  const std::vector<u32> char_sel = sites(fn::Leave, fn::FreeAllTexts), char_sel_menu = sites(fn::Leave, fn::MenuTeardown);
  ASSERT_EQ(tournament.size(), 1u);
  ASSERT_EQ(char_sel.size(), 1u);
  EXPECT_LT(tournament[0], char_sel[0]);
  ASSERT_EQ(tournament_menu.size(), 1u);
  ASSERT_EQ(char_sel_menu.size(), 1u);
  EXPECT_LT(tournament_menu[0], char_sel_menu[0]);
}

TEST_F(NameEntryCallSites, TheEntryAsksTheLanguageAndLoadsTheSectionsFromTwoSites) {
  // Ends the run with the entry's own calls; the sites inside CreateScreen are checked by the next
  // test.
  f.stub(fn::CreateScreen);
  run(fn::EnterFromMnCharSel, {0x80400000, 1});
  expect_steps(sites(fn::EnterFromMnCharSel, fn::IsSavedLanguageUS), 2, 0, "entry: language");
  expect_steps(sites(fn::EnterFromMnCharSel, fn::LoadSections), 2, 0, "entry: sections");
}

TEST_F(NameEntryCallSites, TheScreenLoadsItsModelThenEachKeyFromTheirOwnSites) {
  // StartFrames and ModeKeys also call ReqAnimAll and AnimAll, so they are stubbed to leave the
  // loads' own requests and steps.
  for (const u32 c : {fn::InitState, fn::StartFrames, fn::KeySetup, fn::CursorKeyText, fn::ModeKeys}) f.stub(c);
  run(fn::CreateScreen, {3});
  // Fifty-one loads: one for the screen's model, then fifty keys from the loop's single site,
  // which gives 2 distinct sites and 49 repeats.
  expect_steps(sites(fn::CreateScreen, fn::LoadJoint), 2, 49, "screen: loads");
  expect_steps(sites(fn::CreateScreen, fn::AddAnimAll), 2, 49, "screen: animations");
  expect_steps(sites(fn::CreateScreen, fn::ReqAnimAll), 2, 49, "screen: requests");
  expect_steps(sites(fn::CreateScreen, fn::AnimAll), 2, 49, "screen: steps");
}

}  // namespace
}  // namespace korv::game::mn_name_entry_call_sites
