// The training HUD: the three-digit numbers, the per-frame HUD proc, and the
// scene set-up that creates the menu and HUD objects and the label.
#include <gtest/gtest.h>

#include <bit>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_hud_smoke {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kJointFrames;
using gm_training_fixture::kJoints;
using gm_training_fixture::kLabel;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

// Runs the HUD's guest functions on the shared fixture's stubbed callees, then reads back the
// recorded calls and guest memory, one broad scenario per function. The fixture links three digit
// joints through their word at +8, ones to tens to hundreds, and fills the 39-entry joint table
// with addresses 0x100 apart, so a recorded address tells its joint index. An animation request's
// frame number is the digit or state being shown. Answers and memory stay set between runs within
// a test, while the call log grows until it is cleared.
constexpr u32 kOnes = 0x80670000, kTens = 0x80670100, kHundreds = 0x80670200;

struct TrainingHud : ::testing::Test, gm_training_fixture::Fixture {
  TrainingHud() {
    f.set_u32(kOnes + 8, kTens);
    f.set_u32(kTens + 8, kHundreds);
    for (u32 i = 0; i < 39; ++i) f.set_u32(kJoints + 4 * i, 0x80680000 + 0x100 * i);
    f.set_u32(kLabel, 0x80690000);
  }
  // (joint, frame) of each frame request, in order.
  // `caller`: only the requests made from that function's own code.
  std::vector<std::pair<u32, f64>> requests(u32 caller = 0) {
    std::vector<std::pair<u32, f64>> out;
    // The return address tells whose code made a call: it lies just past the call, hence strictly
    // above the function's start. Requests from the digit helpers drop out because they return
    // into the helpers. The 0x400 window suits fn_80188EE8, the one caller passed here; from
    // fn_80188738 it would also take in fn_80188910.
    for (const testing::StubCall& c : f.calls_to(at::TUL_JObjReqAnimAll))
      if (caller == 0 || (c.lr > caller && c.lr < caller + 0x400)) out.push_back({c.arg(3), c.farg(1)});
    return out;
  }
};

TEST_F(TrainingHud, ThreeDigitNumbersBlankTheirLeadingPlaces) {
  // Frame 10 is the blank digit, so 5 gives 10, 10, 5, while 100 keeps its inner zeros as 1, 0, 0.
  // Values above 999 are shown as 999.
  struct Case {
    u32 value;
    f64 hundreds, tens, ones;
  } cases[] = {{5, 10, 10, 5}, {45, 10, 4, 5}, {100, 1, 0, 0}, {999, 9, 9, 9}, {1000, 9, 9, 9}, {0x7FFFFFFF, 9, 9, 9}};
  for (const Case& c : cases) {
    answer(at::pl_800412D0, c.value);
    f.clear_calls();
    run(at::fn_80188738, {kOnes});
    EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{{kHundreds, c.hundreds}, {kTens, c.tens}, {kOnes, c.ones}}))
        << c.value;
    EXPECT_EQ(first_args(at::TUL_JObjAnimAll), (std::vector<u32>{kHundreds, kTens, kOnes}));
    // The statistic is read once for the comparison with 999 and again for the value. Above the
    // limit the second read is skipped.
    EXPECT_EQ(f.calls_to(at::pl_800412D0).size(), c.value > 999 ? 1u : 2u);
  }
  // The damage row's number starts from the child of the joint given.
  f.set_u32(kRows + 16, 37);
  f.set_u32(0x80671000 + 0x10, kOnes);
  f.clear_calls();
  run(at::fn_80188D3C, {0x80671000});
  EXPECT_EQ(requests(), (std::vector<std::pair<u32, f64>>{{kHundreds, 10}, {kTens, 3}, {kOnes, 7}}));
}

TEST_F(TrainingHud, KeptNumbersCallTheStatisticAgainOnlyWhenShownInFull) {
  answer(at::Player_GetPlayerCharacter, 1);
  // 1200 is over 999, so one read is enough; the 12 set below needs both reads and ends in the
  // ones digit 2.
  answer(at::pl_8004134C, 1200);
  run(at::fn_80188910, {kOnes});
  EXPECT_EQ(f.calls_to(at::pl_8004134C).size(), 1u);
  f.clear_calls();
  answer(at::pl_8004134C, 12);
  run(at::fn_80188910, {kOnes});
  EXPECT_EQ(f.calls_to(at::pl_8004134C).size(), 2u);
  EXPECT_EQ(requests().back(), (std::pair<u32, f64>{kOnes, 2}));
  f.clear_calls();
  answer(at::pl_80041300, 310);
  run(at::fn_80188B3C, {kOnes});
  EXPECT_EQ(f.calls_to(at::pl_80041300).size(), 2u);
  EXPECT_EQ(requests()[0], (std::pair<u32, f64>{kHundreds, 3}));
}

TEST_F(TrainingHud, ProcAnimatesTheMenuAndPlacesTheLabel) {
  f.set_f32(0x80680100 + 0x38, 2.5f);  // joint 1's x translation
  // Entry 22 of the frame table, at 4 * 22 = 88. The proc steps it from 4 to 5 and copies the
  // result to entry 1 at offset 4.
  f.set_u32(kJointFrames + 88, 4);
  f.set_u8(kMenu + 3, 2);
  f.set_u8(kMenu + 0, 6);
  const u32 rows[] = {1, 19, 2, 4, 5, 0, 2};
  for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, rows[r]);
  // Row 1 selects item 19. Table entries are 4 bytes apart with the message number in the halfword
  // at +2, but the US setting overrides this 77 with message 23.
  f.set_u16(at::gmTraining_ItemTable + 2 + 4 * 19, 77);
  f.set_u32(kState + 4, 3);
  answer(at::gm_GetDbPauseFlag, 1);
  answer(at::lbLang_IsSettingUS, 1);
  run(at::fn_80188EE8, {0});
  EXPECT_EQ(word(kJointFrames + 88), 5u);
  EXPECT_EQ(word(kJointFrames + 4), 5u);
  // With x at 2.5 the sum is 12.298828125, times 12 is 147.5859375, plus 50 gives 197.5859375.
  const f32 x = f32(f32(9.798828125f + 2.5f) * 12.0f + 50.0f);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690000), std::bit_cast<u32>(x));
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690004), 0x43160000u);  // 150
  const auto texts = f.calls_to(at::TUL_SisLib_803A6368);
  ASSERT_EQ(texts.size(), 2u);
  // While paused, message 30 is set first and the item's message follows in the same frame.
  EXPECT_EQ(texts[0].arg(4), 30u);
  EXPECT_EQ(texts[1].arg(4), 23u);
  EXPECT_EQ(first_args(at::TUL_JObjSetFlagsAll), std::vector<u32>{0x80680300});
  EXPECT_EQ(first_args(at::TUL_JObjSetFlags), std::vector<u32>{0x80681900});
  const auto j = [](u32 i) { return 0x80680000 + 0x100 * i; };
  // Joints 13 and 34 both show row 0, joint 32 shows row 2 plus one, and joint 26 shows 3 because
  // mode 2 meets port 3.
  EXPECT_EQ(
      requests(at::fn_80188EE8),
      (std::vector<std::pair<u32, f64>>{
          {j(22), 5}, {j(1), 5}, {j(12), 2}, {j(13), 1}, {j(23), 6}, {j(34), 1}, {j(32), 3}, {j(31), 4}, {j(26), 3}}));
  // Running: the menu's tree shown again, the item's own message.
  answer(at::gm_GetDbPauseFlag, 0);
  answer(at::lbLang_IsSettingUS, 0);
  f.set_u32(kState + 4, 2);
  // 30 is a resting frame, so the counter must stay there.
  f.set_u32(kJointFrames + 88, 30);
  f.clear_calls();
  run(at::fn_80188EE8, {0});
  EXPECT_EQ(word(kJointFrames + 88), 30u);
  EXPECT_EQ(first_args(at::TUL_JObjClearFlagsAll), std::vector<u32>{0x80680300});
  ASSERT_EQ(f.calls_to(at::TUL_SisLib_803A6368).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368)[0].arg(4), 77u);
  EXPECT_EQ(requests(at::fn_80188EE8).back(), (std::pair<u32, f64>{j(26), 2}));
}

TEST_F(TrainingHud, SceneSetUpCreatesTheObjectsAndTheLabel) {
  constexpr u32 kSymbol = 0x806A0000, kModel = 0x806A0100, kRootDesc = 0x806A0200, kRoot = 0x806A0300;
  constexpr u32 kText = 0x806B0000;
  f.set_u32(at::lbl_804D662C, kSymbol);
  f.set_u32(kSymbol, kModel);
  f.set_u32(kModel, kRootDesc);
  // The joint lookup is stubbed as well, so the label's position comes from the joint addresses
  // planted by the constructor.
  answer(at::TUL_JObjLoadJoint, kRoot);
  answer(at::GObj_Create, 0x806C0000);
  answer(at::lbArchive_80016DBC, 0x806D0000);
  answer(at::TUL_SisLib_803A5ACC, kText);
  f.set_f32(0x80680100 + 0x38, -1.0f);
  f.set_u16(at::gmTraining_ItemTable + 2, 0x8001);
  // Nonzero marks in the four kept words show that set-up clears them through memzero alone and
  // not by stores of its own.
  for (u32 a = kState + 0x104; a < kState + 0x114; a += 4) f.set_u32(a, 9);
  run(at::fn_8018A000);
  for (u32 a = kState + 0x104; a < kState + 0x114; a += 4) EXPECT_EQ(word(a), 9u) << "memzero is a stand-in here";
  const auto zero = f.calls_to(at::memzero);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].arg(3), 0x80473804u);
  EXPECT_EQ(zero[0].arg(4), 16u);
  const auto load = f.calls_to(at::lbArchive_80016DBC);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_FALSE(load[0].float_args());
  EXPECT_EQ(word(0x804D6628), 0x806D0000u);
  EXPECT_EQ(first_args(at::TUL_JObjLoadJoint), std::vector<u32>{kRootDesc});
  const auto procs = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].arg(4), at::fn_801891F4);
  EXPECT_EQ(procs[0].arg(5), 0x15u);
  EXPECT_EQ(procs[1].arg(4), at::fn_80188EE8);
  EXPECT_EQ(procs[1].arg(5), 0x11u);
  EXPECT_EQ(f.calls_to(at::lb_80011E24).size(), 39u);
  EXPECT_EQ(f.calls_to(at::lb_80011E24)[38].arg(4), kJoints + 4 * 38);
  // The list of joint lookups ends in -1.
  EXPECT_EQ(f.calls_to(at::lb_80011E24)[38].arg(6), 0xFFFFFFFFu);
  EXPECT_EQ(word(kJointFrames + 88), 30u);
  EXPECT_EQ(word(kJointFrames + 4), 30u);
  EXPECT_EQ(word(kRows), 2u);
  const auto label = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(label.size(), 1u);
  // (9.798828125 - 1) * 12 + 50 is 155.5859375, widened from single to double in the register.
  EXPECT_EQ(label[0].farg(1), f64(f32(f32(9.798828125f - 1.0f) * 12.0f + 50.0f)));
  EXPECT_EQ(label[0].farg(3), f64(0.1f));
  EXPECT_EQ(word(kLabel), kText);
  // The message halfword is sign-extended, so 0x8001 arrives as 0xFFFF8001.
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368)[0].arg(4), 0xFFFF8001u);
  EXPECT_EQ(byte(kText + 0x48), 1u);
  // The bits of 0.7f, and on the next line those of 0.6f.
  EXPECT_EQ(word(kText + 0x34), 0x3F333333u);
  EXPECT_EQ(word(kText + 0x38), 0x3F19999Au);
  EXPECT_EQ(byte(kText + 0x4A), 2u);
}

}  // namespace
}  // namespace korv::game::gm_training_hud_smoke
