// The training match's state: the match start record's preparation, the
// computer opponents added and removed, the reset and the kept statistics.
#include <gtest/gtest.h>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_state_smoke {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

constexpr u32 kStart = 0x80650000;
constexpr u32 kCpuCount = kState + 0x00;
constexpr u32 kPort = kState + 0x04;
constexpr u32 kBest = kState + 0x08;
// The best table fills the gap from kBest: 27 words are 0x6C bytes, and 0x08 + 0x6C = 0x74.
// Clearing one word too many would reach the first entry.
constexpr u32 kEntries = kState + 0x74;

struct TrainingState : ::testing::Test, gm_training_fixture::Fixture {};

TEST_F(TrainingState, MatchStartRecordIsPreparedAndEntriesSavedTwice) {
  f.set_u8(kStart + 0x00, 0xFF);
  f.set_u8(kStart + 0x05, 0x01);
  // The filler passes 0xFF partway through and wraps, 0x90 + 143 ending at 0x1F, which is why the
  // expected bytes below are masked. Both destinations must hold the same four entries.
  for (u32 i = 0; i < 4 * 36; ++i) f.set_u8(kStart + 0x60 + i, u8(0x90 + i));
  for (u32 k = 0; k < 27; ++k) f.set_u32(kBest + 4 * k, 0x1234);
  f.set_u32(kCpuCount, 3);
  run(at::gm_80189CDC, {kStart});
  // Flag bytes are changed in place: the top three bits of the first are cleared, 0xFF to 0x1F,
  // and the top bit at +0x05 is set, 0x01 to 0x81.
  EXPECT_EQ(byte(kStart + 0x00), 0x1Fu);
  EXPECT_EQ(byte(kStart + 0x05), 0x81u);
  EXPECT_EQ(byte(kStart + 0x08), 1u);
  EXPECT_EQ(byte(kStart + 0x0B), 0xFFu);
  EXPECT_EQ(rt::read16(f.cpu(), kStart + 0x20), 0xFFFFu);
  for (u32 i = 0; i < 4 * 36; ++i) {
    EXPECT_EQ(byte(kMenu + 0x14 + i), (0x90 + i) & 0xFF) << i;
    EXPECT_EQ(byte(kEntries + i), (0x90 + i) & 0xFF) << i;
  }
  // The port comes from entry 0's byte at +4, filled with 0x94, and is kept one lower as a full
  // word.
  EXPECT_EQ(word(kPort), u32(0x94 - 1));
  EXPECT_EQ(word(kCpuCount), 1u);
  for (u32 k = 0; k < 27; ++k) EXPECT_EQ(word(kBest + 4 * k), 0u) << k;
  EXPECT_EQ(word(kBest + 4 * 27), 0x90919293u) << "the entries after the bests are not cleared";

  // A port of 0 is stored as -1 in all 32 bits, not as the byte 0xFF.
  f.set_u8(kStart + 0x64, 0);
  run(at::gm_80189CDC, {kStart});
  EXPECT_EQ(word(kPort), 0xFFFFFFFFu);
}

TEST_F(TrainingState, OpponentsAreAddedFromTheLowestFreeSlotAndRemovedFromTheTop) {
  // The number of calls equals the difference between the two counts. Opponents are entered in
  // rising order and removed in falling order, so going from 1 to 3 enters 2 then 3, and from 3 to
  // 1 removes 3 then 2.
  struct Case {
    u32 cur, wanted;
    std::vector<u32> entered, removed;
  } cases[] = {
      {1, 1, {}, {}},        {1, 3, {2, 3}, {}}, {0, 3, {1, 2, 3}, {}}, {0, 1, {1}, {}}, {3, 1, {}, {3, 2}},
      {3, 0, {}, {3, 2, 1}}, {2, 0, {}, {3, 2}}, {1, 0, {}, {2}},       {2, 1, {}, {2}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kCpuCount, c.cur);
    for (u32 i = 1; i <= 3; ++i) f.set_u8(kEntries + 36 * i + 1, 0);
    run(at::fn_80188550, {c.wanted});
    EXPECT_EQ(first_args(at::gm_8016EDDC), c.entered) << c.cur << " to " << c.wanted;
    EXPECT_EQ(first_args(at::fn_8016EF98), c.removed) << c.cur << " to " << c.wanted;
    for (const testing::StubCall& e : f.calls_to(at::gm_8016EDDC)) {
      // The entry call gets the slot number together with a pointer to that slot's own 36 bytes,
      // and the byte at +1 there goes from 0 to 1.
      EXPECT_EQ(e.arg(4), kEntries + 36 * e.arg(3));
    }
    for (const u32 i : c.entered) EXPECT_EQ(byte(kEntries + 36 * i + 1), 1u);
    EXPECT_EQ(word(kCpuCount), c.wanted);
    if (c.cur == c.wanted) {
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(TrainingState, ResetRemovesEveryOpponentAndReentersTheFirst) {
  // Unlike a count change, the reset removes opponents in rising order. Only slot 1 is entered
  // again, and with a count of 0 neither call happens. The count ends at 1 in all three rows.
  struct Case {
    u32 count;
    std::vector<u32> removed;
    size_t entered;
  } cases[] = {{3, {1, 2, 3}, 1}, {1, {1}, 1}, {0, {}, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kCpuCount, c.count);
    for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, 0x55);
    run(at::fn_80188644);
    EXPECT_EQ(first_args(at::fn_8016EF98), c.removed) << c.count;
    const auto entered = f.calls_to(at::gm_8016EDDC);
    ASSERT_EQ(entered.size(), c.entered);
    if (c.entered) {
      EXPECT_EQ(entered[0].arg(3), 1u);
      // This is entry 1's address: kEntries is kState + 0x74, and 36 bytes more lead to + 0x98.
      EXPECT_EQ(entered[0].arg(4), 0x80473798u);
      EXPECT_EQ(byte(0x80473799), 1u);
    }
    EXPECT_EQ(word(kCpuCount), 1u);
    EXPECT_EQ(word(kRows), 2u);
    for (u32 r = 1; r < 7; ++r) EXPECT_EQ(word(kRows + 4 * r), 0u);
  }
  // Calls are cleared at the start of each row, so what is checked here belongs to the last one,
  // with a count of 0. Facing and placement therefore don't depend on an opponent having been
  // there.
  const auto facing = f.calls_to(at::Player_SetFacingDirection);
  ASSERT_EQ(facing.size(), 1u);
  EXPECT_EQ(facing[0].farg(1), 1.0);
  const auto place = f.calls_to(at::Stage_80224E64);
  const auto put = f.calls_to(at::Player_800328D4);
  ASSERT_EQ(place.size(), 1u);
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(place[0].arg(4), put[0].arg(4));
  // Both placement calls share one buffer on the stack, 0x10 above the stack pointer: the stage
  // call gets it first and the player call is given the same address.
  EXPECT_EQ(place[0].arg(4), place[0].sp + 0x10);
}

TEST_F(TrainingState, KeptStatisticsHoldTheLastNonzeroValueAndTheBestPerKind) {
  answer(at::Player_GetPlayerCharacter, 4);
  f.set_u32(kBest + 16, 50);
  // State carries over from row to row, so their order matters. A 0 returns the last nonzero
  // value, which is why the third row still gives 40. 0x80000000 is nonzero and so is returned,
  // but as a signed number it is below 50 and leaves the best alone. Then 60 replaces it.
  struct Case {
    u32 value, returned, best;
  } cases[] = {{0, 0, 50}, {40, 40, 50}, {0, 40, 50}, {0x80000000, 0x80000000, 50}, {60, 60, 60}, {0, 60, 60}};
  for (const Case& c : cases) {
    answer(at::pl_8004134C, c.value);
    run(at::fn_8018846C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.returned) << c.value;
    EXPECT_EQ(word(kBest + 16), c.best) << c.value;
  }
  for (const u32 k : {0u, 26u}) {
    f.set_u32(kBest + 4 * k, 0x700 + k);
    run(at::gm_80188454, {k});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x700 + k);
  }
  // The second statistic keeps its value in the same way: 0 before anything was kept, then 7, and
  // 7 again when the player's value is 0. The value is at +0x104 and the flag that marks it as set
  // at +0x108.
  answer(at::pl_80041300, 0);
  run(at::fn_801884F8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  answer(at::pl_80041300, 7);
  run(at::fn_801884F8);
  answer(at::pl_80041300, 0);
  run(at::fn_801884F8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 7u);
  EXPECT_EQ(word(kState + 0x104), 7u);
  EXPECT_EQ(word(kState + 0x108), 1u);
}

}  // namespace
}  // namespace korv::game::gm_training_state_smoke
