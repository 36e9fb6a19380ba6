// The home-run contest's support unit on the port fixture: the accessors,
// the best table, the display set-up and the three per-frame processes.
#include <gtest/gtest.h>

#include "gm_home_run_fixture.h"

namespace korv::game::gm_home_run_contest_smoke {
namespace {

namespace at = gm_home_run_fixture::at;
using gm_home_run_fixture::HomeRunFixture;

// One byte holds four two-bit fields: 0xC0 ended, 0x30 stopped, 0x0C settled and 0x03 no result.
// So 0x50 is ended and stopped, 0x44 ended and settled. A field may hold 2 as well as 1, which is
// why 0x80 counts as ended too.
constexpr u32 kFlags = at::HomeRunState;
constexpr u32 kKind = at::HomeRunState + 0x04;
constexpr u32 kSettleWait = at::HomeRunState + 0x0C;
constexpr u32 kPort = at::HomeRunState + 0x10;
// One word per selectable kind, so kind 5 sits at kBest + 20. The saved data hold ten times these
// values.
constexpr u32 kBest = at::HomeRunState + 0x14;
constexpr u32 kValue = at::HomeRunDistance;
constexpr u32 kPrevious = at::HomeRunDistance + 4;
constexpr u32 kTick = at::HomeRunDistance + 8;
// Frames in a row without a change of the value, counted after the contest has ended.
constexpr u32 kStill = at::HomeRunDistance + 12;

constexpr u32 kSaved = 0x80580000;
constexpr u32 kGObj = 0x80610000;
constexpr u32 kRoot = 0x80600000;
u32 joint(u32 n) { return kRoot + 0x100 * (n + 2); }  // K0 .. K6
constexpr u32 kGroup = kRoot + 0x100;

struct HomeRunContest : ::testing::Test, HomeRunFixture {
  HomeRunContest() : HomeRunFixture({"vantor/gm/gm_180A"}) {
    // R -> G -> K0, then K1 .. K6 as siblings.
    f.set_u32(kRoot + 0x10, kGroup);
    f.set_u32(kGroup + 0x10, joint(0));
    // Six links chain seven joints through the sibling word at +0x08, while +0x10 above leads to
    // the first child. The tested code finds K1 to K6 by this walk, so a wrong link would send a
    // digit to another joint.
    for (u32 i = 0; i < 6; ++i) f.set_u32(joint(i) + 0x08, joint(i + 1));
    f.set_u32(kGObj + 0x28, kRoot);
    // The answer is the address of the saved word, not its value, so loading and saving both go
    // through this one lambda.
    r3_of_r3[at::gmMainLib_8015D06C] = [](u32 k) { return kSaved + 4 * k; };
  }
  // Pairs the joint in r3 with the frame in f1, in call order, so that comparing two vectors
  // checks the order of the requests as well as their values.
  std::vector<std::pair<u32, f64>> frames() const {
    std::vector<std::pair<u32, f64>> out;
    for (const auto& c : calls(at::TUL_JObjReqAnimAll)) out.emplace_back(c.arg(3), c.farg(1));
    return out;
  }
};

TEST_F(HomeRunContest, Accessors) {
  // Ten times 0x7FFFFFFF is 0x4FFFFFFF6, of which a 32-bit register keeps 0xFFFFFFF6.
  f.set_u32(kValue, 0x7FFFFFFF);
  EXPECT_EQ(run(at::gm_80180AE4), 0xFFFFFFF6u);
  f.set_u32(kValue, 1234);
  EXPECT_EQ(run(at::gm_80180AE4), 12340u);

  r3[at::Player_GetEntity] = 0x80123450;
  EXPECT_EQ(run(at::gm_80180AF4, {7}), 0x80123450u);
  ASSERT_EQ(calls(at::Player_GetEntity).size(), 1u);
  // The 7 passed in does not reach the callee, which is asked for 1.
  EXPECT_EQ(calls(at::Player_GetEntity)[0].arg(3), 1u);

  run(at::gm_80181A00, {0x8112, 0x90000003});
  EXPECT_EQ(u32_at(kKind), 0x8112u);
  EXPECT_EQ(u32_at(kKind + 4), 0x90000003u);
}

TEST_F(HomeRunContest, BestTableLoadsTenthsUnsignedAndSavesTenTimes) {
  // Kinds 25 and 26 share selectable kind 25.
  r3_of_r3[at::gm_CKindToSelKind] = [](u32 i) { return 0xAB00 | (i == 26 ? 25 : i); };
  // The 9 in the last place must be cut off: kind 7 is saved as 79 and has to load as 7.
  for (u32 k = 0; k < 26; ++k) f.set_u32(kSaved + 4 * k, 10 * k + 9);
  // Read as signed this would be -1 and load as 0; unsigned division by 10 gives 429496729.
  f.set_u32(kSaved + 4 * 3, 0xFFFFFFFF);
  run(at::gm_80180B18);
  // 54 is two lookups for each of the 27 kinds, 0 to 26.
  EXPECT_EQ(calls(at::gm_CKindToSelKind).size(), 54u);
  EXPECT_EQ(u32_at(kBest + 4 * 3), 429496729u);
  EXPECT_EQ(u32_at(kBest + 4 * 7), 7u);
  EXPECT_EQ(u32_at(kBest + 4 * 25), 25u);
  // The 0xAB00 in the lookup's answer must be dropped before use: the low byte alone is the index.
  EXPECT_EQ(calls(at::gmMainLib_8015D06C)[5].arg(3), 5u);

  // Ten times 0x80000001 is 0x50000000A, which leaves 0x0000000A in the saved word.
  f.set_u32(kBest + 4 * 4, 0x80000001);
  run(at::gm_80180BA0);
  EXPECT_EQ(u32_at(kSaved + 4 * 4), 0x0000000Au);  // modulo 2^32
  EXPECT_EQ(u32_at(kSaved + 4 * 7), 70u);
}

TEST_F(HomeRunContest, ArchivesThenStateResetAndThreeObjects) {
  const u32 s1 = 0x80620000, d1 = 0x80620100, j1 = 0x80620200;
  const u32 s2 = 0x80630000, d2 = 0x80630100, j2 = 0x80630200;
  const u32 finish_root = 0x80640000;
  r3_seq[at::lbArchive_80016DBC] = {0x80650000, 0x80660000};
  r3_seq[at::GObj_Create] = {0x80700000, 0x80700100, 0x80700200};
  r3_seq[at::TUL_JObjLoadJoint] = {finish_root, kRoot};
  r3[at::Player_GetPadPort] = 0x0302;
  // For both archives the code follows two pointers from the slot, s1 to d1 to j1: d1 goes to
  // gm_8016895C and j1 to the joint loader, as the checks below show.
  f.set_u32(at::lbl_804D65CC, s1);
  f.set_u32(s1, d1);
  f.set_u32(d1, j1);
  f.set_u32(at::lbl_804D65D0, s2);
  f.set_u32(s2, d2);
  f.set_u32(d2, j2);
  f.set_u8(at::TUL_GObj_JObjKind, 0x83);
  // The flags and the words below start nonzero, so a reset that skips one of them shows up in the
  // checks.
  f.set_u8(kFlags, 0xFF);
  for (const u32 a : {kValue, kPrevious, kTick, kStill, kSettleWait, at::lbl_804D65D4, at::lbl_804D65D8})
    f.set_u32(a, 0x55);
  // Sets bit 6 of the condition register, by which a PowerPC caller tells a variadic callee that
  // floats are in registers. The code must clear it before the archive loads, or float_args()
  // would be true.
  f.cpu().regs.cr |= 0x02000000;
  run(at::gm_80181998);

  const auto loads = calls(at::lbArchive_80016DBC);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].arg(3), 0x803D8CD8u);
  EXPECT_EQ(loads[0].arg(4), at::lbl_804D65CC);
  EXPECT_EQ(loads[1].arg(3), 0x803D8CFCu);
  EXPECT_EQ(loads[1].arg(4), at::lbl_804D65D0);
  for (const auto& l : loads) {
    EXPECT_EQ(l.arg(5), 0x803D8CE4u);
    EXPECT_EQ(l.arg(6), 0u);
    EXPECT_FALSE(l.float_args());
  }
  EXPECT_EQ(u32_at(at::lbl_804D65C8), 0x80660000u);

  EXPECT_EQ(u8_at(kFlags), 0x00);
  for (const u32 a : {kValue, kPrevious, kTick, kStill, kSettleWait, at::lbl_804D65D4, at::lbl_804D65D8})
    EXPECT_EQ(u32_at(a), 0u) << std::hex << a;
  // From the answer 0x0302 just the low byte is stored.
  EXPECT_EQ(u8_at(kPort), 0x02);

  const auto procs = calls(at::TUL_GObj_SetupProc);
  ASSERT_EQ(procs.size(), 3u);
  const u32 want_proc[][2] = {
      {0x80700000, at::fn_80181598}, {0x80700100, at::fn_80180C14}, {0x80700200, at::fn_80180C60}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(procs[i].arg(3), want_proc[i][0]);
    EXPECT_EQ(procs[i].arg(4), want_proc[i][1]);
    EXPECT_EQ(procs[i].arg(5), 21u);
  }
  const auto creates = calls(at::GObj_Create);
  EXPECT_EQ(creates[0].arg(4), 17u);
  EXPECT_EQ(creates[1].arg(4), 15u);
  EXPECT_EQ(calls(at::TUL_JObjLoadJoint)[0].arg(3), j1);
  EXPECT_EQ(calls(at::TUL_JObjLoadJoint)[1].arg(3), j2);
  EXPECT_EQ(calls(at::TUL_GObjObject_80390A70)[1].arg(4), 0x83u);
  EXPECT_EQ(calls(at::TUL_GObjObject_80390A70)[1].arg(5), kRoot);
  EXPECT_EQ(calls(at::GObj_SetupGXLink)[0].arg(4), 0x80391070u);
  EXPECT_EQ(calls(at::GObj_SetupGXLink)[0].arg(5), 11u);
  EXPECT_EQ(calls(at::gm_8016895C)[0].arg(4), d1);
  EXPECT_EQ(calls(at::gm_8016895C)[1].arg(4), d2);
  // Frame 10 is also what unused digit places get later, while the finish display starts at 0.
  const std::vector<std::pair<u32, f64>> want_frames = {{finish_root, 0.0}, {kRoot, 10.0}};
  EXPECT_EQ(frames(), want_frames);
  // Setting the flag hides a joint and clearing it shows one: the finish display and the marker K1
  // start hidden, the counter and K2 visible.
  const auto set = calls(at::TUL_JObjSetFlagsAll);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].arg(3), finish_root);
  EXPECT_EQ(set[1].arg(3), joint(1));
  const auto clear = calls(at::TUL_JObjClearFlagsAll);
  ASSERT_EQ(clear.size(), 2u);
  EXPECT_EQ(clear[0].arg(3), kRoot);
  EXPECT_EQ(clear[1].arg(3), joint(2));
  EXPECT_EQ(calls(at::gm_80168F88).size(), 1u);
}

TEST_F(HomeRunContest, FinishDisplayShowsOnceEnded) {
  f.set_u8(kFlags, 0x3F);
  run(at::fn_80180C14, {kGObj});
  EXPECT_TRUE(calls(at::TUL_JObjClearFlagsAll).empty());
  f.set_u8(kFlags, 0x40);
  run(at::fn_80180C14, {kGObj});
  ASSERT_EQ(calls(at::TUL_JObjClearFlagsAll).size(), 1u);
  EXPECT_EQ(calls(at::TUL_JObjClearFlagsAll)[0].arg(3), kRoot);
  EXPECT_EQ(calls(at::TUL_JObjAnimAll)[0].arg(3), kRoot);
}

TEST_F(HomeRunContest, CounterWhileTheContestRuns) {
  f1[at::Ground_801C57F0] = 1234.5;
  r3[at::gm_8016AEEC] = 1;
  r3[at::Ground_801C1DC0] = 0;
  r3[at::lbLang_IsSavedLanguageUS] = 0;
  run(at::fn_80180C60, {kGObj});
  EXPECT_EQ(u32_at(kValue), 123u);
  EXPECT_EQ(u32_at(kPrevious), 123u);
  // 123 is split from the lowest digit up: K2 gets 3, K3 gets 2, K4 gets 1, and the two unused
  // places get frame 10.
  const std::vector<std::pair<u32, f64>> want = {{kRoot, 0.0},    {joint(2), 3.0},  {joint(3), 2.0},
                                                 {joint(4), 1.0}, {joint(5), 10.0}, {joint(6), 10.0}};
  EXPECT_EQ(frames(), want);
  EXPECT_EQ(u32_at(kTick), 123u);
  ASSERT_EQ(calls(at::lbAudioAx_80023870).size(), 1u);
  EXPECT_EQ(calls(at::lbAudioAx_80023870)[0].arg(3), 187u);
  EXPECT_EQ(calls(at::lbAudioAx_80023870)[0].arg(6), 138u);
  EXPECT_TRUE(calls(at::ifTime_HideTimers).empty());

  // Ten more than the tick value plays nothing.
  f1[at::Ground_801C57F0] = 1330.0;
  run(at::fn_80180C60, {kGObj});
  EXPECT_EQ(u32_at(kValue), 133u);
  EXPECT_EQ(calls(at::lbAudioAx_80023870).size(), 1u);
}

TEST_F(HomeRunContest, StopFlagEndsTheContestOnce) {
  f1[at::Ground_801C57F0] = -5.0;
  r3[at::gm_8016AEEC] = 1;
  r3[at::Ground_801C1DC0] = 0x80;
  // The still count starts from 0 again when the stop flag comes, so the 9 left here must vanish.
  f.set_u32(kStill, 9);
  run(at::fn_80180C60, {kGObj});
  EXPECT_EQ(u32_at(kValue), 0u);
  EXPECT_EQ(u8_at(kFlags), 0x50);
  EXPECT_EQ(calls(at::Player_80031790).size(), 2u);
  EXPECT_EQ(calls(at::ifTime_HideTimers).size(), 1u);
  EXPECT_EQ(u32_at(kStill), 0u);
}

TEST_F(HomeRunContest, SettledResultBeatingTheBestShowsTheMarkerOnce) {
  f1[at::Ground_801C57F0] = 1234.5;
  r3[at::Ground_801C1DC0] = 0;
  r3[at::lbLang_IsSavedLanguageUS] = 1;
  // Both this answer and the nametag's carry extra upper bits; the code under test keeps 5 as the
  // table index and 7 as a rumble argument.
  r3[at::gm_CKindToSelKind] = 0x305;
  r3[at::Player_GetNametagSlotID] = 0x1207;
  f.set_u32(kKind, 0x11);
  f.set_u8(kPort, 0x82);
  f.set_u32(kBest + 4 * 5, 100);
  f.set_u8(kFlags, 0x44);  // ended, settled
  f.set_u32(kPrevious, 123);
  f.set_u32(kTick, 200);
  run(at::fn_80180C60, {kGObj});
  EXPECT_EQ(calls(at::gm_CKindToSelKind)[0].arg(3), 0x11u);
  const auto sounds = calls(at::lbAudioAx_800237A8);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].arg(3), 40000u);
  EXPECT_EQ(sounds[1].arg(3), 324u);
  const auto rumble = calls(at::gm_80167858);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), 0xFFFFFF82u);
  EXPECT_EQ(rumble[0].arg(4), 0x07u);
  EXPECT_EQ(rumble[0].arg(5), 13u);
  EXPECT_EQ(rumble[0].arg(6), 90u);
  EXPECT_EQ(u32_at(at::lbl_804D65D4), 1u);
  ASSERT_EQ(calls(at::TUL_JObjClearFlagsAll).size(), 1u);
  EXPECT_EQ(calls(at::TUL_JObjClearFlagsAll)[0].arg(3), joint(1));
  // 123 shown in the second unit: 403.
  const std::vector<std::pair<u32, f64>> want = {
      {joint(2), 3.0}, {joint(3), 0.0}, {joint(4), 4.0}, {joint(5), 10.0}, {joint(6), 10.0}};
  EXPECT_EQ(frames(), want);
  EXPECT_EQ(u32_at(kPrevious), 123u);
  EXPECT_EQ(u32_at(kStill), 1u);

  // The sound flag, now 1, silences the second frame, but the marker is unhidden again on it.
  run(at::fn_80180C60, {kGObj});
  EXPECT_EQ(calls(at::lbAudioAx_800237A8).size(), 2u);
  EXPECT_EQ(calls(at::TUL_JObjClearFlagsAll).size(), 2u);
}

TEST_F(HomeRunContest, EndProcWaitsThenEndsTheMatch) {
  // A fresh no-result: its two sounds, the state 2, one wait frame.
  r3[at::gm_801A4624] = 0;
  f.set_u8(kFlags, 0x01);
  run(at::fn_80181598, {0});
  ASSERT_EQ(calls(at::lbAudioAx_800237A8).size(), 2u);
  EXPECT_EQ(calls(at::lbAudioAx_800237A8)[0].arg(3), 192u);
  EXPECT_EQ(calls(at::lbAudioAx_800237A8)[1].arg(3), 328u);
  EXPECT_EQ(u8_at(kFlags), 0x02);
  EXPECT_EQ(u32_at(at::lbl_804D65D8), 1u);
  EXPECT_TRUE(calls(at::gm_8016B328).empty());

  // Past the first wait the confirm button of the contest's port ends it.
  f.set_u32(at::lbl_804D65D8, 100);
  f.set_u8(kPort, 2);
  // Pad records are 68 bytes apart with the buttons at +8. The button counts once the wait is past
  // 60, and the 100 set above becomes 101 in this call.
  f.set_u32(at::TUL_PadCopyStatus + 68 * 2 + 8, 0x100);
  run(at::fn_80181598, {0});
  EXPECT_EQ(calls(at::gm_8016B328).size(), 1u);

  // A settled result after the long wait keeps the better value.
  f.set_u8(kFlags, 0x04);
  f.set_u32(at::TUL_PadCopyStatus + 68 * 2 + 8, 0);
  // 239 becomes 240, which ends the match without a button.
  f.set_u32(kSettleWait, 239);
  f.set_u32(kValue, 150);
  // 150 beats the 100 in entry 5, which the low byte of 0x105 picks.
  f.set_u32(kBest + 4 * 5, 100);
  r3[at::gm_CKindToSelKind] = 0x105;
  run(at::fn_80181598, {0});
  EXPECT_EQ(u32_at(kSettleWait), 240u);
  EXPECT_EQ(u32_at(kBest + 4 * 5), 150u);
  EXPECT_EQ(calls(at::gm_8016B328).size(), 2u);

  // A scene change pending: nothing.
  r3[at::gm_801A4624] = 1;
  run(at::fn_80181598, {0});
  EXPECT_EQ(u32_at(kSettleWait), 240u);
}

}  // namespace
}  // namespace korv::game::gm_home_run_contest_smoke
