// Match result ranking on the port fixture: scores by match mode, tie-break
// keys, shared ranks, placements and team totals.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_result_ranking_smoke_test {
namespace gm_result_ranking_smoke {
namespace {

// Tests the steps that turn a filled match result into a ranking, each called by itself on a
// record written by hand. Scores and tie-break keys come back in r3, while ranks, placements and
// team results are stored in the record. The tests therefore run ranks before placements and team
// totals before team ranks, just as the stored values are needed. The current match mode comes
// from a stub that a test can change through the fixture.
constexpr u32 kKey = 0x801656A8;
constexpr u32 kScore = 0x8016588C;
constexpr u32 kRanks = 0x80165AC0;
constexpr u32 kPlacements = 0x80165D60;
constexpr u32 kTeamTotals = 0x80165E7C;
constexpr u32 kTeamRanks = 0x80165FA4;
constexpr u32 kCurrentMode = 0x801A4310;
constexpr u32 kR = 0x80600000;

struct Ranking : ::testing::Test {
  testing::PortFixture f;
  // Read by the stub at call time, so a test can switch modes between two calls.
  u32 mode = 2;
  Ranking() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(kCurrentMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.set_u32(kScore, bl_word(kScore, kCurrentMode));
    f.set_u32(kTeamTotals, bl_word(kTeamTotals, kCurrentMode));
    for (u32 i = 0; i < 6; ++i) f.set_u8(e(i), 3);
  }
  static u32 e(u32 i) { return kR + 0x58 + 0xA8 * i; }
  static u32 t(u32 n) { return kR + 0x1C + 12 * n; }
  u32 run(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(Ranking, ScoresByMatchMode) {
  f.set_u8(e(0), 0);
  struct Case {
    u8 rule;
    u8 stocks;
    u32 frames, coins;
    i8 factor;
    i32 score;
  } cases[] = {
      {1, 2, 0, 0, 0, 2},          {1, 0, 5400, 0, 0, 90 - 16777215}, {2, 0, 0, 20000000, 0, 16777215},
      {2, 0, 0, u32(-20000000), 0, -16777215}, {0, 0, 0, 0, 0, 2},    {0, 0, 0, 0, -1, 1},
      {0, 0, 0, 0, -2, 0},
  };
  f.set_u32(e(0) + 0x20, 3);
  f.set_u32(e(0) + 0x24, 2);
  f.set_u16(e(0) + 0x0A, 1);
  for (const Case& c : cases) {
    f.set_u8(kR + 5, c.rule);
    f.set_u8(kR + 0x0C, u8(c.factor));
    f.set_u8(e(0) + 8, c.stocks);
    f.set_u32(e(0) + 0x28, c.frames);
    f.set_u32(e(0) + 0x1C, c.coins);
    EXPECT_EQ(i32(run(kScore, {kR, 0})), c.score) << int(c.rule) << " " << int(c.factor);
  }
  // Mode 31 takes the score from byte +9 while the frame count is 0. With 600 frames the player is
  // out and gets 10 seconds minus 16777215, although the rule byte is still 0 from the last case.
  mode = 31;
  f.set_u8(e(0) + 9, 77);
  f.set_u32(e(0) + 0x28, 0);
  EXPECT_EQ(run(kScore, {kR, 0}), 77u);
  f.set_u32(e(0) + 0x28, 600);
  EXPECT_EQ(i32(run(kScore, {kR, 0})), 10 - 16777215);
}

TEST_F(Ranking, SharedRanksAndPlacements) {
  const i32 scores[] = {5, 5, 5, 1};
  const u32 keys[] = {0x10, 0x30, 0x20, 0x40};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(e(i), 0);
    f.set_u32(e(i) + 0x2C, u32(scores[i]));
    f.set_u32(e(i) + 0x30, keys[i]);
  }
  run(kRanks, {kR});
  run(kPlacements, {kR});
  // Equal scores share a rank and the next rank skips ahead, giving 0, 0, 0, 3. Keys order the
  // placements only within a tie: 0x30, 0x20, 0x10 puts slots 1, 2 and 0 in front, and slot 3
  // stays last despite the highest key.
  const std::pair<u32, u32> expected[] = {{0, 2}, {0, 0}, {0, 1}, {3, 3}};
  for (u32 i = 0; i < 4; ++i)
    EXPECT_EQ(std::make_pair(u32(rt::read8(f.cpu(), e(i) + 5)), u32(rt::read8(f.cpu(), e(i) + 6))), expected[i]) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kR + 0x0D), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kR + 0x0F), 0x30u);
  EXPECT_EQ(rt::read8(f.cpu(), kR + 0x10), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kR + 0x12), 2u);
}

TEST_F(Ranking, KeysPreferKnockOutsThenFewerFalls) {
  for (u32 i = 0; i < 3; ++i) f.set_u8(e(i), 0);
  f.set_u32(e(0) + 0x20, 2);
  f.set_u32(e(1) + 0x20, 1);
  f.set_u32(e(2) + 0x20, 1);
  f.set_u32(e(2) + 0x24, 4);
  // The key counts opponents beaten: two on knock-outs at 256 each and one on fewer falls at 16,
  // then adds 6 minus the slot number. Equal values beat nobody, and the last part makes the lower
  // slot win a full tie. A slot that is out gets 0.
  EXPECT_EQ(run(kKey, {kR, 0}), 2u * 256 + 1 * 16 + 6);
  EXPECT_EQ(run(kKey, {kR, 1}), 0u * 256 + 1 * 16 + 5);
  EXPECT_EQ(run(kKey, {kR, 2}), 4u);
  EXPECT_EQ(run(kKey, {kR, 3}), 0u);
}

TEST_F(Ranking, TeamStockTotals) {
  f.set_u8(kR + 5, 1);
  // With stocks, a team's score is that of its best member and not a sum: 3 for team 0 and
  // -16777050 for team 1. The keys are summed, so team 1 gets 3 + 4 = 7.
  const i32 scores[] = {3, -16777000, -16777100, -16777050};
  const u8 teams[] = {0, 0, 1, 1};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(e(i), 0);
    f.set_u8(e(i) + 7, teams[i]);
    f.set_u32(e(i) + 0x2C, u32(scores[i]));
    f.set_u32(e(i) + 0x30, i + 1);
  }
  run(kTeamTotals, {kR});
  EXPECT_EQ(i32(rt::read32(f.cpu(), t(0))), 3);
  EXPECT_EQ(i32(rt::read32(f.cpu(), t(1))), -16777050);
  EXPECT_EQ(rt::read32(f.cpu(), t(1) + 4), 7u);
  run(kTeamRanks, {kR});
  EXPECT_EQ(rt::read8(f.cpu(), t(0) + 8), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), t(1) + 8), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kR + 0x0E), 1u);
  // Only the low four bits belong to the teams; the slot steps use the high four.
  EXPECT_EQ(rt::read8(f.cpu(), kR + 0x0F) & 0x0F, 1u);
}

}  // namespace
}  // namespace gm_result_ranking_smoke
}  // namespace korv::game::gm_result_ranking_smoke_test
