// The training pause menu proc from the player's side: cursor moves, row
// changes and their extras, the pause beginning and the settings applied when
// the game runs again.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_menu_behaviour {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kJointFrames;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

constexpr u32 kCursor = kMenu + 0x0;
constexpr u32 kOpen = kMenu + 0x1;
constexpr u32 kBehaviour = kMenu + 0x3;
// Word 22 of the joint frames, at byte offset 88. The tests expect 0 here when a pause begins and
// 20 once the settings have been applied.
constexpr u32 kFrame22 = kJointFrames + 4 * 22;
constexpr u32 kUp = 0x10, kDown = 0x20, kLeft = 0x40, kRight = 0x80, kConfirm = 0x100;

// Starts in the middle of a pause with two opponents. The flag is 4 here, so the proc has to take
// a nonzero answer as paused and not compare it with 1.
struct TrainingMenuBehaviour : ::testing::Test, gm_training_fixture::Fixture {
  TrainingMenuBehaviour() {
    answer(at::gm_GetDbPauseFlag, 4);  // the pause byte masked with bit 2
    f.set_u8(kOpen, 1);
    f.set_u32(kState + 0x04, 0xFFFFFF83);  // the controller index is the low byte
    f.set_u32(kState, 2);
  }
  // One run of the proc with fresh input and an empty call record. The argument 0x80123456 is a
  // recognisable value for r3, and menu memory is kept between frames, so a loop must set again
  // whatever an earlier case changed.
  void frame(u32 hi, u32 lo = 0) {
    answer(at::gm_801A36C0, hi, lo);
    f.clear_calls();
    run(at::fn_801891F4, {0x80123456});
  }
  u32 row(u32 r) { return word(kRows + 4 * r); }
  // Collects slot and behaviour for each call, in call order. arg() takes the register number, and
  // the first argument of a PowerPC call is in r3, so arg(3) is the slot and arg(4) the behaviour.
  std::vector<std::pair<u32, u32>> behaviour_calls() {
    std::vector<std::pair<u32, u32>> out;
    for (const testing::StubCall& c : f.calls_to(at::Player_SetPlayerAndEntityCpuType))
      out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
};

// The port word is 0xFFFFFF83, so the expected 0x83 shows that the upper bytes are dropped and
// that the low byte is not sign-extended.
TEST_F(TrainingMenuBehaviour, InputIsReadForTheLowByteOfThePort) {
  frame(0);
  EXPECT_EQ(first_args(at::gm_801A36C0), std::vector<u32>{0x83});
  EXPECT_EQ(first_args(at::gm_GetDbPauseFlag), std::vector<u32>{2});
}

// Each direction pressed makes its own move and its own sound, so up with down gives two sounds
// and no net move. Row 5 is skipped as a destination, yet a cursor already there leaves by a
// normal step to 4 or 6. Beyond the last row, down from 9 goes to 0, while up from 0xFF simply
// subtracts one.
TEST_F(TrainingMenuBehaviour, CursorMovesTogetherAndSkipRowFive) {
  struct Case {
    u8 from;
    u32 hi;
    u8 to;
    size_t sounds;
  } cases[] = {
      {0, kUp, 8, 1},          {8, kDown, 0, 1},          {6, kUp, 4, 1},          {4, kDown, 6, 1},
      {7, kUp, 6, 1},          {7, kDown, 8, 1},          {0, kUp | kDown, 0, 2},  {6, kUp | kDown, 6, 2},
      {5, kDown, 6, 1},        {5, kUp, 4, 1},            {9, kDown, 0, 1},        {0xFF, kUp, 0xFE, 1},
      {3, 0, 3, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kCursor, c.from);
    frame(c.hi);
    EXPECT_EQ(byte(kCursor), c.to) << int(c.from) << " " << c.hi;
    // The parentheses build a vector of c.sounds copies of the value 2; braces would make a list
    // of two numbers. With no key pressed the expected list is empty.
    EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>(c.sounds, 2)) << int(c.from) << " " << c.hi;
  }
}

// The highest values are 5, 29, 2 and 5 for rows 0 to 3, and 2 for row 6; a step past either end
// goes to the other. Row 5 does not wrap: right sets 1 even when it is 1 already, and left sets 0.
// Values outside the range are simply stepped, as 0xFFFFFFFF plus one gives 0 and 0x80000000 less
// one gives 0x7FFFFFFF.
TEST_F(TrainingMenuBehaviour, CycleRowsWrapAtTheirOwnMaximum) {
  struct Case {
    u8 cursor;
    u32 hi, before, after;
  } cases[] = {
      {0, kRight, 4, 5},  {0, kRight, 5, 0},    {0, kLeft, 0, 5},       {0, kRight, 0xFFFFFFFF, 0},
      {1, kRight, 29, 0}, {1, kLeft, 0, 29},    {1, kLeft | kRight, 7, 6},
      {2, kRight, 2, 0},  {2, kLeft, 0, 2},     {3, kRight, 5, 0},      {3, kLeft, 0, 5},
      {4, kRight, 500, 501}, {4, kLeft, 0x80000000, 0x7FFFFFFF},
      {6, kRight, 2, 0},  {6, kLeft, 0, 2},
      {5, kRight, 0, 1},  {5, kRight, 1, 1},    {5, kLeft, 1, 0},       {5, kLeft | kRight, 1, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kCursor, c.cursor);
    f.set_u32(kRows + 4 * c.cursor, c.before);
    frame(c.hi);
    EXPECT_EQ(row(c.cursor), c.after) << int(c.cursor) << " from " << c.before << " input " << c.hi;
    // One sound per frame, even with left and right held together or when row 5 keeps its value.
    EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{2}) << int(c.cursor);
  }
  // The action rows have no value: left and right change nothing.
  for (const u8 cursor : {7, 8}) {
    // Each row gets a different value, so a write to a wrong row would show.
    for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, r);
    f.set_u8(kCursor, cursor);
    frame(kLeft);
    for (u32 r = 0; r < 7; ++r) EXPECT_EQ(row(r), r);
    EXPECT_TRUE(f.calls_to(at::lbAudioAx_80024030).empty());
  }
}

// The extra call belongs to a step that arrives at a limit: 998 to 999 going right, or 1 to 0
// going left. A wrap ends on the same numbers, 999 to 0 or 0 to 999, but makes no call, so the new
// value alone cannot decide it.
TEST_F(TrainingMenuBehaviour, DamageRowSoundsAtItsEndsButNotOnAWrap) {
  struct Case {
    u32 hi, before, after;
    bool end_call;
  } cases[] = {{kRight, 998, 999, true}, {kRight, 999, 0, false}, {kLeft, 1, 0, true},
               {kLeft, 0, 999, false},   {kRight, 0, 1, false},   {kLeft, 999, 998, false}};
  for (const Case& c : cases) {
    f.set_u8(kCursor, 4);
    f.set_u32(kRows + 16, c.before);
    frame(c.hi);
    EXPECT_EQ(row(4), c.after);
    const auto end = f.calls_to(at::gm_801A36E0);
    ASSERT_EQ(end.size(), c.end_call ? 1u : 0u) << c.before << " " << c.hi;
    if (c.end_call) {
      EXPECT_EQ(end[0].arg(3), 0u);
      EXPECT_EQ(end[0].arg(4), 25u);
    }
  }
}

// The callee follows from the value after the step: 2 calls fn_801652B0, 1 calls fn_80165190 and 0
// calls fn_801650E8. For value 2 the whole port word is compared with 3: port 3 passes 0, while
// 0x103 passes 3 although its low byte is also 3. Reading the input, by contrast, uses only the
// low byte.
TEST_F(TrainingMenuBehaviour, ModeRowAppliesItsNewValue) {
  struct Case {
    u32 before, hi, port;
    u32 target, r3, r4;
  } cases[] = {
      {1, kRight, 3, at::fn_801652B0, 0, 0},        {1, kRight, 0x103, at::fn_801652B0, 0, 3},
      {0, kLeft, 2, at::fn_801652B0, 0, 3},         {0, kRight, 3, at::fn_80165190, 0, 5},
      {1, kLeft, 3, at::fn_801650E8, 0x80123456, 0},  // no argument set: r3 is the proc's own
      {2, kRight, 3, at::fn_801650E8, 0x80123456, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kCursor, 6);
    f.set_u32(kRows + 24, c.before);
    f.set_u32(kState + 0x04, c.port);
    frame(c.hi);
    // Counting over the three callees together shows that the expected one is called and the other
    // two are not.
    size_t mode_calls = 0;
    for (u32 t : {at::fn_801652B0, at::fn_80165190, at::fn_801650E8}) mode_calls += f.calls_to(t).size();
    EXPECT_EQ(mode_calls, 1u) << c.before << " " << c.hi;
    const auto calls = f.calls_to(c.target);
    ASSERT_EQ(calls.size(), 1u) << c.before << " " << c.hi;
    // The r3 and r4 columns are not compared for fn_801650E8, which is called without arguments of
    // its own.
    if (c.target != at::fn_801650E8) {
      EXPECT_EQ(calls[0].arg(3), c.r3);
      EXPECT_EQ(calls[0].arg(4), c.r4) << c.before << " port " << c.port;
    }
  }
  // No change, no call.
  f.set_u8(kCursor, 6);
  // The last case left row 6 at 0, a value that does have a callee. Standing on the row without
  // pressing anything must not apply it again.
  frame(0);
  for (u32 t : {at::fn_801652B0, at::fn_80165190, at::fn_801650E8}) EXPECT_TRUE(f.calls_to(t).empty());
}

TEST_F(TrainingMenuBehaviour, ItemConfirmSpawnsTheItemOfTheNewValue) {
  constexpr u32 kEntity = 0x80660000, kJoint = 0x80661000;
  answer(at::Player_GetEntity, kEntity);
  f.set_u32(kEntity + 0x28, kJoint);
  f.set_f32(kJoint + 0x38, -3.0f);
  f.set_f32(kJoint + 0x3C, 0.1f);
  f.set_f32(kJoint + 0x40, 2.0f);
  // Each entry's halfword carries its own index, so the spawned number tells which entry was read,
  // and the set top bit shows the sign extension: entry 0 arrives as 0xFFFF8000.
  for (u32 i = 0; i < 31; ++i) f.set_u16(at::gmTraining_ItemTable + 4 * i, u16(0x8000 + i));
  f.set_u8(kCursor, 1);
  f.set_u32(kRows + 4, 29);
  std::vector<u32> vec;
  // Copies the three coordinates while the call is running, since the vector is in the proc's
  // stack frame and may be overwritten later.
  f.stub(at::it_8026D258, [&](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) vec.push_back(rt::read32(c, c.regs.gpr[3] + 4 * k));
  });
  frame(kRight, kConfirm);  // 29 wraps to 0 first
  EXPECT_EQ(row(1), 0u);
  EXPECT_EQ(first_args(at::Player_GetEntity), std::vector<u32>{0});
  const auto spawn = f.calls_to(at::it_8026D258);
  ASSERT_EQ(spawn.size(), 1u);
  EXPECT_EQ(spawn[0].arg(3), spawn[0].sp + 0x20);
  EXPECT_EQ(spawn[0].arg(4), 0xFFFF8000u);
  // The height is the joint's y plus 10, added in single precision. The bits are compared, so even
  // the last one has to match; the other two coordinates are copied unchanged, -3 and 2.
  const f32 y = 0.1f + 10.0f;
  u32 ybits;
  std::memcpy(&ybits, &y, 4);
  EXPECT_EQ(vec, (std::vector<u32>{0xC0400000u, ybits, 0x40000000u}));
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), (std::vector<u32>{2, 8}));

  // Without a change the confirm spawns the current item.
  f.set_u32(kRows + 4, 17);
  frame(0, kConfirm);
  ASSERT_EQ(f.calls_to(at::it_8026D258).size(), 1u);
  // Row value 17 is 0x11, so entry 17 holds 0x8011 and reaches the spawn sign-extended.
  EXPECT_EQ(f.calls_to(at::it_8026D258)[0].arg(4), 0xFFFF8011u);
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{8});
  // No confirm, no spawn.
  frame(kRight);
  EXPECT_TRUE(f.calls_to(at::it_8026D258).empty());
  EXPECT_TRUE(f.calls_to(at::Player_GetEntity).empty());
}

TEST_F(TrainingMenuBehaviour, ItemSpawnForAPlayerWithoutAJointAsserts) {
  constexpr u32 kEntity = 0x80660000;
  answer(at::Player_GetEntity, kEntity);
  f.set_u32(kEntity + 0x28, 0);
  f.set_u8(kCursor, 1);
  // Throwing from the stub ends the run at the assert. If it returned, the proc would carry on
  // with a joint pointer of null.
  f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  answer(at::gm_801A36C0, 0, kConfirm);
  EXPECT_THROW(run(at::fn_801891F4), std::runtime_error);
  const auto a = f.calls_to(at::__assert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D4140u);
  EXPECT_EQ(a[0].arg(4), 979u);
  EXPECT_EQ(a[0].arg(5), 0x804D4148u);
}

// Only rows 1, 7 and 8 have a confirm action, so the loop leaves those out. The calls checked are
// the ones those actions make, along with their sound.
TEST_F(TrainingMenuBehaviour, ConfirmOnTheOtherRowsDoesNothing) {
  for (const u8 cursor : {0, 2, 3, 4, 5, 6}) {
    f.set_u8(kCursor, cursor);
    frame(0, kConfirm);
    EXPECT_TRUE(f.calls_to(at::lbAudioAx_80024030).empty()) << int(cursor);
    EXPECT_TRUE(f.calls_to(at::it_8026D258).empty());
    EXPECT_TRUE(f.calls_to(at::gm_8016B328).empty());
    EXPECT_TRUE(f.calls_to(at::fn_8016EF98).empty());
  }
  // The reset row resets the match: the state's count returns to one.
  f.set_u8(kCursor, 7);
  f.set_u32(kState, 3);
  // Left and right are held as well, and the single sound expected shows that they add nothing on
  // this row.
  frame(kLeft | kRight, kConfirm);
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{1});
  // Slots 1 to 3 go through fn_8016EF98, and the count still ends at 1 rather than 0. The reset
  // also writes the rows; the first word, row 0, becomes 2.
  EXPECT_EQ(first_args(at::fn_8016EF98), (std::vector<u32>{1, 2, 3}));
  EXPECT_EQ(word(kState), 1u);
  EXPECT_EQ(word(kRows), 2u);
}

// The opponents are slots 1 up to the count, stopping at 3, so a count of 7 gives the same calls
// as 3 and a count of 0 gives none. The behaviour byte, the frame word and the open byte are
// written whatever the count is.
TEST_F(TrainingMenuBehaviour, PauseBeginningSetsBehaviourZeroForEachOpponent) {
  struct Case {
    u32 count;
    std::vector<std::pair<u32, u32>> calls;
  } cases[] = {{0, {}}, {1, {{1, 0}}}, {2, {{1, 0}, {2, 0}}}, {3, {{1, 0}, {2, 0}, {3, 0}}}, {7, {{1, 0}, {2, 0}, {3, 0}}}};
  for (const Case& c : cases) {
    f.set_u8(kOpen, 0);
    // Starts nonzero, so that reading 0 afterwards proves a write. Row 3 is given 4 below for the
    // same reason: the pause uses behaviour 0 and not the row's value.
    f.set_u8(kBehaviour, 0xC4);
    f.set_u32(kState, c.count);
    f.set_u32(kFrame22, 30);
    f.set_u32(kRows + 12, 4);
    frame(0);
    EXPECT_EQ(behaviour_calls(), c.calls) << c.count;
    EXPECT_EQ(byte(kBehaviour), 0u);
    EXPECT_EQ(word(kFrame22), 0u);
    EXPECT_EQ(byte(kOpen), 1u);
    const auto quiet = f.calls_to(at::fn_801651FC);
    ASSERT_EQ(quiet.size(), 1u);
    EXPECT_EQ(quiet[0].arg(3), 0u);
    EXPECT_EQ(quiet[0].arg(4), 0u);
  }
  // Later paused frames do not begin again.
  f.set_u32(kFrame22, 6);
  frame(0);
  EXPECT_TRUE(f.calls_to(at::fn_801651FC).empty());
  EXPECT_TRUE(behaviour_calls().empty());
  EXPECT_EQ(word(kFrame22), 6u);
}

// With the flag clear and the open byte 0 there is no pause to finish. Keys are pressed on a row
// that would react to them, so the unchanged cursor and value show that input does nothing while
// the game runs.
TEST_F(TrainingMenuBehaviour, RunningFrameWithoutAPauseAppliesNothing) {
  answer(at::gm_GetDbPauseFlag, 0);
  f.set_u8(kOpen, 0);
  f.set_u8(kCursor, 4);
  f.set_u32(kRows + 16, 5);
  frame(kRight | kUp, kConfirm);
  EXPECT_EQ(f.calls().size(), 2u) << "only the input and the pause flag";
  EXPECT_EQ(byte(kOpen), 0u);
  EXPECT_EQ(byte(kCursor), 4u);
  EXPECT_EQ(row(4), 5u);
}

// The state of the first running frame after a pause. SetUp runs after the base constructor, so
// its flag answer of 0 replaces the 4 given there, while the open byte of 1 still marks the pause.
// The conversion answers with two different halves, which makes their order visible in the next
// call.
struct TrainingAppliedSettings : TrainingMenuBehaviour {
  void SetUp() override {
    answer(at::gm_GetDbPauseFlag, 0);
    answer(at::__cvt_dbl_usll, 0x00000012, 0x3456789A);
    const f32 speeds[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 3.0f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(at::lbl_803B7C68 + 4 * i, speeds[i]);
    f.set_u32(0x800000F8, 0x09A7EC80);
    f.set_u8(kOpen, 1);
  }
  // Fills the rows from row 0 upward; a list shorter than seven would leave the remaining rows as
  // they were.
  void rows(std::initializer_list<u32> values) {
    u32 r = 0;
    for (u32 v : values) f.set_u32(kRows + 4 * r++, v);
  }
};

TEST_F(TrainingAppliedSettings, SpeedFactorIsComputedInSinglePrecision) {
  const f32 speeds[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 3.0f};
  for (u32 i = 0; i < 6; ++i) {
    // Applying the settings clears the open byte, so it has to be set again for each speed or the
    // next frame would apply nothing.
    f.set_u8(kOpen, 1);
    rows({i, 0, 0, 0, 0, 0, 0});
    std::vector<u32> copied;
    // At the sound call gpr[1] is still the proc's stack pointer, so the copy of the table can be
    // read at 0x2C above it. This pins down the order as well: the copy has to be finished before
    // the sound.
    f.stub(at::lbAudioAx_80024030, [&](rt::Cpu& c) {
      for (u32 k = 0; k < 6; ++k) copied.push_back(rt::read32(c, c.regs.gpr[1] + 0x2C + 4 * k));
    });
    frame(0);
    std::vector<u32> table;
    for (u32 k = 0; k < 6; ++k) table.push_back(word(at::lbl_803B7C68 + 4 * k));
    EXPECT_EQ(copied, table) << "the table is in the frame before the sound";
    const auto cvt = f.calls_to(at::__cvt_dbl_usll);
    ASSERT_EQ(cvt.size(), 1u);
    // A quarter of the word at 0x800000F8, times 1/60, divided by the speed. At speed 1.0 this is
    // about 675000 and at 0.5 about 1350000. The division by the speed comes before the product,
    // and each step is rounded to single, so another order could change the last bits.
    const f32 t = f32(f32(1.0f / 60.0f) / speeds[i]) * f32(0x09A7EC80u >> 2);
    EXPECT_EQ(cvt[0].farg(1), f64(t)) << i;
    const auto speed = f.calls_to(at::lb_80019880);
    ASSERT_EQ(speed.size(), 1u);
    // Both halves of the conversion's answer are handed on unchanged, the high word first.
    EXPECT_EQ(speed[0].arg(3), 0x12u);
    EXPECT_EQ(speed[0].arg(4), 0x3456789Au);
  }
}

TEST_F(TrainingAppliedSettings, EverySettingIsAppliedInOrder) {
  // Row 2 is 1, which asks for two opponents where there are three. Row 3 gives behaviour 4, row 4
  // damage 999 and row 6 the mode whose callee is fn_80165190.
  rows({1, 3, 1, 4, 0x3E7, 1, 1});
  f.set_u32(kState, 3);
  f.set_u8(kBehaviour, 0xEE);
  f.set_u32(kFrame22, 10);
  frame(0);
  EXPECT_EQ(byte(kOpen), 0u);
  EXPECT_EQ(word(kFrame22), 20u);
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{0});
  // Count 3 to 2: slot 3 goes.
  EXPECT_EQ(first_args(at::fn_8016EF98), std::vector<u32>{3});
  EXPECT_EQ(word(kState), 2u);
  EXPECT_EQ(byte(kBehaviour), 4u);
  // The behaviour is set after the count has changed, so the removed slot 3 gets no call.
  EXPECT_EQ(behaviour_calls(), (std::vector<std::pair<u32, u32>>{{1, 4}, {2, 4}}));
  std::vector<std::pair<u32, u32>> damage, other;
  for (const testing::StubCall& c : f.calls_to(at::Player_SetHUDDamage)) damage.push_back({c.arg(3), c.arg(4)});
  for (const testing::StubCall& c : f.calls_to(at::fn_8016B388)) other.push_back({c.arg(3), c.arg(4)});
  // Player_SetHUDDamage is called only for the two opponents that are left, but fn_8016B388 for
  // slots 1 to 3 even though slot 3 has gone.
  EXPECT_EQ(damage, (std::vector<std::pair<u32, u32>>{{1, 999}, {2, 999}}));
  EXPECT_EQ(other, (std::vector<std::pair<u32, u32>>{{1, 999}, {2, 999}, {3, 999}}));
  ASSERT_EQ(f.calls_to(at::fn_80165190).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_80165190)[0].arg(4), 5u);
  // The order of the steps.
  std::vector<u32> order;
  // Leaves out the input and pause flag calls, which a frame makes even when nothing is applied,
  // so that the list holds just the steps of applying.
  for (const testing::StubCall& c : f.calls())
    if (c.target != at::gm_801A36C0 && c.target != at::gm_GetDbPauseFlag) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::lbAudioAx_80024030, at::__cvt_dbl_usll, at::lb_80019880, at::fn_8016EF98,
                                     at::Player_SetPlayerAndEntityCpuType, at::Player_SetPlayerAndEntityCpuType,
                                     at::Player_SetHUDDamage, at::Player_SetHUDDamage, at::fn_8016B388,
                                     at::fn_8016B388, at::fn_8016B388, at::fn_80165190}));
  // Only the first running frame applies.
  frame(0);
  EXPECT_TRUE(f.calls_to(at::lb_80019880).empty());
}

TEST_F(TrainingAppliedSettings, DamageRowIsReadAgainForTheSecondLoop) {
  rows({2, 0, 0, 0, 300, 0, 0});
  f.set_u32(kState, 1);
  u32 n = 0;
  // The stub changes row 4 during the second loop. The first call gets 300 and writes 301, the
  // second gets 301 and writes 302, and the third gets 302. A value kept in a register across the
  // loop would give 300 three times.
  f.stub(at::fn_8016B388, [&](rt::Cpu& c) { rt::write32(c, kRows + 16, 301 + n++); });
  frame(0);
  std::vector<u32> damage, other;
  for (const testing::StubCall& c : f.calls_to(at::Player_SetHUDDamage)) damage.push_back(c.arg(4));
  for (const testing::StubCall& c : f.calls_to(at::fn_8016B388)) other.push_back(c.arg(4));
  EXPECT_EQ(damage, std::vector<u32>{300});
  EXPECT_EQ(other, (std::vector<u32>{300, 301, 302}));
  EXPECT_EQ(behaviour_calls(), (std::vector<std::pair<u32, u32>>{{1, 0}}));
  EXPECT_EQ(f.calls_to(at::fn_801650E8).size(), 1u);
}

TEST_F(TrainingAppliedSettings, ModeValueOutsideItsRangeCallsNothing) {
  rows({2, 0, 0, 0, 0, 0, 3});
  f.set_u32(kState, 1);
  frame(0);
  for (u32 t : {at::fn_801652B0, at::fn_80165190, at::fn_801650E8}) EXPECT_TRUE(f.calls_to(t).empty());
  // The same set-up with the highest valid value does make a call, which shows that the silence
  // above came from the 3 and not from the set-up.
  rows({2, 0, 0, 0, 0, 0, 2});
  f.set_u8(kOpen, 1);
  f.set_u32(kState + 0x04, 3);
  frame(0);
  ASSERT_EQ(f.calls_to(at::fn_801652B0).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_801652B0)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::fn_801652B0)[0].arg(4), 0u);
}

}  // namespace
}  // namespace korv::game::gm_training_menu_behaviour
