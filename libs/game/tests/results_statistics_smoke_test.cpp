// The results screen's statistic getters on the port fixture: the clamps,
// a plain statistic, the head-to-head table and a distance in both units.
#include <gtest/gtest.h>

#include <cmath>

#include "game/testing/port_fixture.h"

namespace korv::game::results_statistics_smoke {
namespace {

namespace at {
// Checks a small set of statistic getters against a record placed in guest memory, with the record
// look-up, the language question and the float conversion stubbed. The tests write a field into a
// player's entry, run the getter with the player index in r3 and compare the signed result.
// Recorded calls show which branch was taken.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_8017AD04 = 0x8017AD04;
constexpr u32 fn_8017AD28 = 0x8017AD28;
constexpr u32 fn_8017ADA8 = 0x8017ADA8;
constexpr u32 fn_8017AE70 = 0x8017AE70;
constexpr u32 fn_8017B010 = 0x8017B010;
constexpr u32 fn_8017B410 = 0x8017B410;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

constexpr u32 kRecord = 0x80530000;
// Includes the 0x58 bytes ahead of the first player, so offsets added to it count from the start
// of the player's own entry.
constexpr u32 entry(u32 p) { return kRecord + 0x58 + 168 * p; }

struct ResultsStatistics : ::testing::Test {
  testing::PortFixture f;
  u32 us = 0;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_17AD");
    f.stub(at::fn_80174274, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(at::lbLang_IsSavedLanguageUS, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = us; });
    // Has no branch for negative input, so it suits the non-negative distances used here.
    f.stub(at::__cvt_fp2unsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(std::trunc(cpu.regs.fpr[1].ps0)); });
  }
  // Does not clear the call log; a test that counts calls must do so itself or count across runs.
  i32 run(u32 addr, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
    return i32(f.cpu().regs.gpr[3]);
  }
};

TEST_F(ResultsStatistics, ClampsBoundSignedValues) {
  struct Case {
    u32 fn;
    i32 x, m, want;
  } cases[] = {
      {at::fn_8017AD04, 5, 3, 3},   {at::fn_8017AD04, -5, 3, -3},        {at::fn_8017AD04, 2, 3, 2},
      {at::fn_8017AD04, -3, 3, -3}, {at::fn_8017AD28, -10000, 0, -9999}, {at::fn_8017AD28, 10000, 0, 9999},
      {at::fn_8017AD28, 42, 0, 42},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.fn, u32(c.x), u32(c.m)), c.want) << std::hex << c.fn << " " << c.x;
}

TEST_F(ResultsStatistics, PlainStatisticIsReadFromThePlayersEntryAndClamped) {
  const struct {
    i32 stored, want;
  } cases[] = {{1000000, 999999}, {-2000000, -999999}, {999999, 999999}, {-999999, -999999}, {17, 17}};
  for (const auto& c : cases) {
    f.set_u32(entry(2) + 0x1C, u32(c.stored));
    EXPECT_EQ(run(at::fn_8017ADA8, 2), c.want);
  }
  // One look-up for each of the five cases, added up because the log was never cleared.
  EXPECT_EQ(f.calls_to(at::fn_80174274).size(), 5u);
  // A difference of two fields: 5 - 7 gives -2, so the result can be negative although neither
  // field is.
  f.set_u32(entry(1) + 0x24, 5);
  f.set_u16(entry(1) + 0x0A, 7);
  EXPECT_EQ(run(at::fn_8017B010, 1), -2);
}

TEST_F(ResultsStatistics, HeadToHeadSkipsTheSamePlayerAndAnAbsentOne) {
  f.stub(at::fn_8017AD04, [](rt::Cpu&) {});  // leaves r3, the count
  f.set_u16(entry(2) + 0x10, 12);            // player 2 against player 0
  EXPECT_EQ(run(at::fn_8017AE70, 2), 12);
  ASSERT_EQ(f.calls_to(at::fn_8017AD04).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_8017AD04)[0].arg(4), 999999u);
  f.clear_calls();
  // Player 0 against player 0 has no count, and -1 says so.
  EXPECT_EQ(run(at::fn_8017AE70, 0), -1);
  EXPECT_EQ(f.calls_to(at::fn_80174274).size(), 1u);
  // Type 3 marks player 0 as absent, so the 12 stored for player 2 is no longer given out.
  f.set_u8(entry(0), 3);
  EXPECT_EQ(run(at::fn_8017AE70, 2), -1);
  EXPECT_TRUE(f.calls_to(at::fn_8017AD04).empty());
}

TEST_F(ResultsStatistics, DistanceInFeetOrMetres) {
  // 12345 / 30.4788 is about 405.03 and 12345 / 100 is 123.45; both lose their fraction.
  f.set_u32(entry(0) + 0x5C, 12345);
  us = 1;
  EXPECT_EQ(run(at::fn_8017B410, 0), 405);
  us = 0;
  // The run in feet did use the conversion, so its entry has to go before the check that metres do
  // without.
  f.clear_calls();
  EXPECT_EQ(run(at::fn_8017B410, 0), 123);
  EXPECT_TRUE(f.calls_to(at::__cvt_fp2unsigned).empty());
}

}  // namespace
}  // namespace korv::game::results_statistics_smoke
