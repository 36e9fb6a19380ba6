// The training pause menu proc: the cursor, the row values, the actions and
// the settings applied when the game runs again.
#include <gtest/gtest.h>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_menu_smoke {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kJointFrames;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

constexpr u32 kCursor = kMenu + 0x0;
// Together with the pause flag this byte tells the proc which frame it is on: flag set and byte 0
// is a pause beginning, flag set and byte 1 a pause under way, flag clear and byte 1 the first
// running frame after a pause.
constexpr u32 kOpen = kMenu + 0x1;
constexpr u32 kBehaviour = kMenu + 0x3;
constexpr u32 kUp = 0x10, kDown = 0x20, kLeft = 0x40, kRight = 0x80, kConfirm = 0x100;

// The constructor puts the proc in the middle of a pause, with the flag nonzero and the open byte
// already 1. A plain frame therefore handles input only, and a test of the pause's beginning or
// end has to change one of the two first.
struct TrainingMenu : ::testing::Test, gm_training_fixture::Fixture {
  TrainingMenu() {
    answer(at::gm_GetDbPauseFlag, 1);
    f.set_u8(kOpen, 1);
    f.set_u32(kState + 0x04, 0x00000102);  // the controller index is the low byte
  }
  // Runs the proc once with the given input words; the tests pass directions in hi and confirm in
  // lo. The recorded calls are cleared first, so later checks see this frame alone, while guest
  // memory carries over from frame to frame.
  void frame(u32 hi, u32 lo = 0) {
    answer(at::gm_801A36C0, hi, lo);
    f.clear_calls();
    run(at::fn_801891F4, {0x80123456});
  }
  u32 row(u32 r) { return word(kRows + 4 * r); }
};

// Row 5 is stepped over both ways: 6 goes up to 4 and 4 goes down to 6. The ends join, so 0 goes
// up to 8, and up with down leaves the cursor where it was.
TEST_F(TrainingMenu, CursorMovesOverEveryRowButFive) {
  struct Case {
    u8 from;
    u32 hi;
    u8 to;
  } cases[] = {{0, kUp, 8}, {8, kDown, 0}, {6, kUp, 4},         {4, kDown, 6},
               {3, kUp, 2}, {2, kDown, 3}, {0, kUp | kDown, 0}, {4, kUp | kDown, 4}};
  for (const Case& c : cases) {
    f.set_u8(kCursor, c.from);
    frame(c.hi);
    EXPECT_EQ(byte(kCursor), c.to) << int(c.from) << " " << c.hi;
    EXPECT_EQ(first_args(at::gm_801A36C0), std::vector<u32>{2});
  }
}

// end_sounds counts the calls of gm_801A36E0, which row 4 makes when a step lands on 999 or 0 but
// not when it wraps there. With left and right together only left acts: row 2 goes from 1 to 0,
// not to 2.
TEST_F(TrainingMenu, RowValuesCycleAndLeftWinsOverRight) {
  struct Case {
    u8 cursor;
    u32 hi, before, after;
    size_t end_sounds;
  } cases[] = {
      {0, kRight, 5, 0, 0},     {0, kLeft, 0, 5, 0},          {1, kRight, 28, 29, 0}, {2, kLeft | kRight, 1, 0, 0},
      {4, kRight, 998, 999, 1}, {4, kRight, 999, 0, 0},       {4, kLeft, 1, 0, 1},    {4, kLeft, 0, 999, 0},
      {5, kRight, 0, 1, 0},     {5, kLeft | kRight, 1, 0, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kCursor, c.cursor);
    f.set_u32(kRows + 4 * c.cursor, c.before);
    frame(c.hi);
    EXPECT_EQ(row(c.cursor), c.after) << int(c.cursor) << " from " << c.before;
    EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{2});
    EXPECT_EQ(f.calls_to(at::gm_801A36E0).size(), c.end_sounds) << int(c.cursor) << " from " << c.before;
  }
}

TEST_F(TrainingMenu, ModeRowAppliesAtOnce) {
  f.set_u8(kCursor, 6);
  f.set_u32(kRows + 24, 1);
  f.set_u32(kState + 0x04, 3);
  frame(kRight);
  ASSERT_EQ(f.calls_to(at::fn_801652B0).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_801652B0)[0].arg(4), 0u);
  // The port word is no longer 3, and the last argument follows it: the same row then passes 5 to
  // fn_80165190 below.
  f.set_u32(kState + 0x04, 1);
  frame(kLeft);
  // The first left takes the row from 2 to 1 and this one from 1 to 0. Only this frame's calls are
  // left to count.
  frame(kLeft);
  EXPECT_EQ(f.calls_to(at::fn_801650E8).size(), 1u);
  frame(kRight);
  ASSERT_EQ(f.calls_to(at::fn_80165190).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_80165190)[0].arg(4), 5u);
}

TEST_F(TrainingMenu, ConfirmSpawnsTheItemAboveThePlayer) {
  constexpr u32 kEntity = 0x80660000, kJoint = 0x80661000;
  answer(at::Player_GetEntity, kEntity);
  f.set_u32(kEntity + 0x28, kJoint);
  f.set_f32(kJoint + 0x38, 1.5f);
  f.set_f32(kJoint + 0x3C, -2.25f);
  f.set_f32(kJoint + 0x40, 7.0f);
  f.set_u8(kCursor, 1);
  f.set_u32(kRows + 4, 2);
  // Table entries are 4 bytes apart, so offset 12 is entry 3: the right press raises the row from
  // 2 to 3 before the confirm reads it. The halfword's top bit is set to show that it is
  // sign-extended on the way to the spawn.
  f.set_u16(at::gmTraining_ItemTable + 12, 0xFFF7);
  // The vector is read inside the stub because it lies in the proc's stack frame, whose contents
  // need not survive the proc's return.
  f.stub(at::it_8026D258, [](rt::Cpu& c) {
    const u32 v = c.regs.gpr[3];
    EXPECT_EQ(rt::read32(c, v), 0x3FC00000u);
    EXPECT_EQ(rt::read32(c, v + 4), 0x40F80000u);  // -2.25 + 10
    EXPECT_EQ(rt::read32(c, v + 8), 0x40E00000u);
  });
  frame(kRight, kConfirm);
  EXPECT_EQ(row(1), 3u);
  const auto spawn = f.calls_to(at::it_8026D258);
  ASSERT_EQ(spawn.size(), 1u);
  EXPECT_EQ(spawn[0].arg(3), spawn[0].sp + 0x20 + 0) << "the vector lies in the proc's frame";
  EXPECT_EQ(spawn[0].arg(4), 0xFFFFFFF7u);
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), (std::vector<u32>{2, 8}));
}

TEST_F(TrainingMenu, ResetAndLeaveRows) {
  f.set_u8(kCursor, 7);
  f.set_u32(kState, 1);
  frame(0, kConfirm);
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(at::fn_8016EF98).size(), 1u) << "the reset removed the one opponent";
  f.set_u8(kCursor, 8);
  frame(0, kConfirm);
  EXPECT_EQ(f.calls_to(at::gm_8016B328).size(), 1u);
  frame(0, 0);
  EXPECT_EQ(f.calls_to(at::gm_8016B328).size(), 0u);
}

// With a count of 2 the opponents are slots 1 and 2; slot 0 gets no call.
TEST_F(TrainingMenu, PauseBeginningQuietsTheOpponents) {
  f.set_u8(kOpen, 0);
  f.set_u32(kState, 2);
  f.set_u32(kJointFrames + 88, 30);
  frame(0);
  EXPECT_EQ(f.calls_to(at::fn_801651FC).size(), 1u);
  EXPECT_EQ(first_args(at::Player_SetPlayerAndEntityCpuType), (std::vector<u32>{1, 2}));
  EXPECT_EQ(word(kJointFrames + 88), 0u);
  EXPECT_EQ(byte(kOpen), 1u);
  EXPECT_EQ(byte(kBehaviour), 0u);
}

TEST_F(TrainingMenu, SettingsApplyOnTheFirstRunningFrame) {
  answer(at::gm_GetDbPauseFlag, 0);
  const float speeds[] = {0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
  for (u32 i = 0; i < 6; ++i) f.set_f32(at::lbl_803B7C68 + 4 * i, speeds[i]);
  f.set_u32(0x800000F8, 162000000);
  f.set_u32(kState, 1);
  // Row 2 holds the number of opponents less one, so 2 asks for three and the count of 1 grows by
  // slots 2 and 3. Row 0 picks speeds[3], 1.5.
  const u32 rows[] = {3, 4, 2, 5, 120, 1, 2};
  for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, rows[r]);
  f.set_u32(kState + 0x04, 0);
  frame(0);
  EXPECT_EQ(byte(kOpen), 0u);
  EXPECT_EQ(word(kJointFrames + 88), 20u);
  const auto cvt = f.calls_to(at::__cvt_dbl_usll);
  ASSERT_EQ(cvt.size(), 1u);
  // Each step is rounded to single precision and only the result is widened: 1/60 over 1.5, times
  // 40500000, is about 450000. Computing in double throughout could differ in the last bits and
  // fail the exact comparison.
  const f64 t = f64(f32(f32(f32(1.0f / 60.0f) / 1.5f) * f32(162000000 >> 2)));
  EXPECT_EQ(cvt[0].farg(1), t);
  EXPECT_EQ(word(kState), 3u);
  EXPECT_EQ(first_args(at::gm_8016EDDC), (std::vector<u32>{2, 3}));
  EXPECT_EQ(byte(kBehaviour), 5u);
  EXPECT_EQ(first_args(at::Player_SetPlayerAndEntityCpuType), (std::vector<u32>{1, 2, 3}));
  EXPECT_EQ(first_args(at::Player_SetHUDDamage), (std::vector<u32>{1, 2, 3}));
  for (const testing::StubCall& c : f.calls_to(at::fn_8016B388)) EXPECT_EQ(c.arg(4), 120u);
  ASSERT_EQ(f.calls_to(at::fn_801652B0).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_801652B0)[0].arg(4), 3u);

  frame(0);
  EXPECT_TRUE(f.calls_to(at::__cvt_dbl_usll).empty()) << "only the first running frame applies";
}

}  // namespace
}  // namespace korv::game::gm_training_menu_smoke
