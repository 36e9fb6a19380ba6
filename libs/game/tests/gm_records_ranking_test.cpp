// The match result ranking on the port fixture: tie-break keys, scores by
// mode (clamps, the time score, the bonus category call), player and team
// ranks and placements with ties, the winner lists and the packed largest
// ranks, and the team totals of stock matches.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_ranking_test {
namespace {

// The functions under test: the tie-break key, the score, and the five ranking steps that
// rank_all() runs in order.
constexpr u32 fn_801656A8 = 0x801656A8, fn_8016588C = 0x8016588C, fn_80165AC0 = 0x80165AC0,
              fn_80165D60 = 0x80165D60, fn_80165E7C = 0x80165E7C, fn_80165FA4 = 0x80165FA4,
              fn_801661E0 = 0x801661E0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310, pl_80039450 = 0x80039450, fn_8016FFD4 = 0x8016FFD4;

// The whole record is cleared between cases, so nothing a previous case stored can leak into the
// next.
constexpr u32 kRecord = 0x80800000, kRecordSize = 8828;
// Six player entries of 0xA8 bytes. The tests use type +0x00, rank +0x05, placement +0x06, team
// +0x07, score +0x2C and tie-break key +0x30.
constexpr u32 entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }
// Five team entries of 12 bytes, ending at +0x58 where the player entries begin. Score is at
// +0x00, key sum +0x04, rank +0x08, placement +0x09 and presence +0x0A.
constexpr u32 team(u32 t) { return kRecord + 0x1C + 12 * t; }

// Tests write a match record into guest memory, run one step or the whole sequence over it and
// read the results back from the same record. Just three callees are stubbed, so the ranking
// arithmetic itself is real.
class Ranking : public ::testing::Test {
 protected:
  Ranking() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(gm_GetCurrentGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    // The odd result overwrites r3, so the call that follows gets the right record only if the
    // code loads its arguments anew.
    f.stub(pl_80039450, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEAD; });
    f.stub(fn_8016FFD4, [this](rt::Cpu& c) { c.regs.gpr[3] = bonus_points; });
    plant_calls(f, fn_8016588C, {gm_GetCurrentGameMode, pl_80039450, fn_8016FFD4});
    plant_calls(f, fn_80165E7C, {gm_GetCurrentGameMode});
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // A zeroed entry has type 0, which counts as in the match, so slots meant to be out must be
  // given type 3 afterwards.
  void clear_record() { f.set_bytes(kRecord, std::vector<u8>(kRecordSize, 0)); }
  // Slots in the match get their type; the others 3.
  void set_types(const std::array<u8, 6>& types) {
    for (u32 i = 0; i < 6; ++i) f.set_u8(entry(i), types[i]);
  }
  // r4 is the slot for the functions that take one. Recorded calls are not cleared here; tests
  // that count them call clear_calls() first.
  u32 run(u32 addr, u32 r4 = 0) {
    cpu().regs.gpr[3] = kRecord;
    cpu().regs.gpr[4] = r4;
    f.call(addr);
    return cpu().regs.gpr[3];
  }
  // Order matters: fn_80165E7C sums the team totals before fn_80165FA4 ranks the teams.
  void rank_all() {
    for (const u32 fn : {fn_80165AC0, fn_80165D60, fn_80165E7C, fn_80165FA4, fn_801661E0}) run(fn);
  }
  u8 b(u32 addr) { return rt::read8(cpu(), addr); }

  testing::PortFixture f;
  u32 game_mode = 2;
  u32 bonus_points = 0;
};

// The key is 256 times the slots beaten on knock-outs, plus 16 times the slots with more falls,
// plus 6 minus the slot, so a lower slot wins a full tie. Slot 3 gets 4 * 256 + 0 + 3; its
// 0x80000000 knock-outs beat the rest only when compared unsigned. A slot that is out gets 0.
TEST_F(Ranking, TieBreakKeyCountsKnockOutsThenFallsThenSlot) {
  clear_record();
  set_types({0, 1, 0, 0, 3, 0});
  // Slot 5 is in the match with values that change nobody's counts; slot 4
  // is out and would change every count.
  const std::array<u32, 6> kos{3, 1, 3, 0x80000000, 0, 2};
  const std::array<u32, 6> falls{0, 2, 1, 2, 9, 2};
  for (u32 i = 0; i < 6; ++i) {
    f.set_u32(entry(i) + 0x20, kos[i]);
    f.set_u32(entry(i) + 0x24, falls[i]);
  }
  // Slot 0: knock-outs above slots 1 and 5 (o = 2), falls below 1, 2, 3, 5 (n = 4).
  const std::array<u32, 6> expected{2 * 256 + 4 * 16 + 6, 0 * 256 + 0 * 16 + 5, 2 * 256 + 3 * 16 + 4,
                                    4 * 256 + 0 * 16 + 3, 0, 1 * 256 + 0 * 16 + 1};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(fmt::format("slot {}", i));
    EXPECT_EQ(run(fn_801656A8, i), expected[i]);
  }
}

// Mode 31 scores by time or hit points; otherwise match mode 1 uses stocks, 2 coins, 3 bonus
// points and the rest a balance, clamped to 16777215 either way. A time score is frames / 60 -
// 16777215, so 5400 frames give 90 - 16777215. The balance is knock-outs - falls + (factor + 1) *
// self: with 3, 2, 1 and factor -2 that is 3 - 2 - 1 = 0.
TEST_F(Ranking, ScoreFollowsTheModeAndIsClamped) {
  struct Case {
    const char* what;
    u32 game_mode;
    u8 match_mode;
    i8 factor;
    u32 frames;
    u8 hp;
    i32 coins;
    u8 stocks;
    u32 kos, falls;
    u16 self;
    u32 bonus;
    i32 score;
  } const cases[] = {
      {"mode 31 with frames: time score", 31, 2, 0, 5400, 7, 99, 3, 0, 0, 0, 0, 90 - 16777215},
      {"mode 31 by the low byte", 0x11F, 1, 0, 60, 7, 99, 3, 0, 0, 0, 0, 1 - 16777215},
      {"mode 31 without frames: hit points", 31, 2, 0, 0, 200, 99, 3, 0, 0, 0, 0, 200},
      {"time score at its ceiling", 31, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 16777215},
      {"time score just below the ceiling", 31, 0, 0, 33554429u * 60, 0, 0, 0, 0, 0, 0, 0, 16777214},
      {"coins", 2, 2, 0, 60, 0, 7, 2, 5, 5, 5, 0, 7},
      {"coins clamped high", 2, 2, 0, 60, 0, 20000000, 0, 0, 0, 0, 0, 16777215},
      {"coins clamped low", 2, 2, 0, 60, 0, -20000000, 0, 0, 0, 0, 0, -16777215},
      {"stock", 2, 1, 0, 5400, 0, 50, 2, 9, 0, 0, 0, 2},
      {"stock byte sign-extended", 2, 1, 0, 5400, 0, 50, 0xFF, 9, 0, 0, 0, -1},
      {"stock out: time score", 2, 1, 0, 1800, 0, 50, 0, 9, 0, 0, 0, 30 - 16777215},
      {"bonus points", 2, 3, 0, 60, 0, 50, 2, 9, 0, 0, 12345, 12345},
      {"bonus points clamped", 2, 3, 0, 60, 0, 50, 2, 9, 0, 0, 0x7FFFFFFF, 16777215},
      {"bonus points negative", 2, 3, 0, 60, 0, 50, 2, 9, 0, 0, 0xFFFFFFFD, -3},
      {"balance, factor 0", 2, 0, 0, 60, 0, 50, 2, 3, 2, 1, 0, 2},
      {"balance, factor -1", 2, 0, -1, 60, 0, 50, 2, 3, 2, 1, 0, 1},
      {"balance, factor -2", 2, 0, -2, 60, 0, 50, 2, 3, 2, 1, 0, 0},
      {"balance, other mode value", 2, 5, -2, 60, 0, 50, 2, 10, 1, 3, 0, 6},
      {"balance wraps then clamps", 2, 0, 0, 60, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, -1},
      {"balance clamped", 2, 0, 0, 60, 0, 0, 0, 0x7FFFFFFF, 0, 0, 0, 16777215},
      {"balance self-destructs zero-extended", 2, 0, 0, 60, 0, 0, 0, 0, 0, 0x8000, 0, 32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_record();
    set_types({3, 3, 0, 3, 3, 3});
    game_mode = c.game_mode;
    bonus_points = c.bonus;
    f.set_u8(kRecord + 0x05, c.match_mode);
    // Kept as one byte that the score reads as signed: -2 is stored as 0xFE.
    f.set_u8(kRecord + 0x0C, static_cast<u8>(c.factor));
    const u32 e = entry(2);
    f.set_u32(e + 0x28, c.frames);
    f.set_u8(e + 0x09, c.hp);
    f.set_u32(e + 0x1C, static_cast<u32>(c.coins));
    f.set_u8(e + 0x08, c.stocks);
    f.set_u32(e + 0x20, c.kos);
    f.set_u32(e + 0x24, c.falls);
    f.set_u16(e + 0x0A, c.self);
    f.clear_calls();
    EXPECT_EQ(static_cast<i32>(run(fn_8016588C, 2)), c.score);
    const auto& calls = f.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].target, gm_GetCurrentGameMode);
    // The bonus path is the one that makes further calls; game mode 31 is decided earlier, from
    // the low byte, so 0x11F counts as 31.
    if (c.match_mode == 3 && (c.game_mode & 0xFF) != 31) {
      ASSERT_EQ(calls.size(), 3u);
      EXPECT_EQ(calls[1].target, pl_80039450);
      EXPECT_EQ(calls[1].arg(3), 2u);
      EXPECT_EQ(calls[2].target, fn_8016FFD4);
      EXPECT_EQ(calls[2].arg(3), kRecord);
      EXPECT_EQ(calls[2].arg(4), 2u);
      EXPECT_EQ(calls[2].arg(5), 2u);
      // The return addresses tie both calls to the second and third planted sites.
      EXPECT_EQ(calls[1].lr, fn_8016588C + 8);
      EXPECT_EQ(calls[2].lr, fn_8016588C + 12);
    } else {
      EXPECT_EQ(calls.size(), 1u);
    }
  }
}

// What a case puts into one slot. Score and key are written directly, so the ranking is tested
// apart from the functions that compute them.
struct Standing {
  u8 type;
  i32 score;
  u32 key;
  u8 team;
};
// Values wanted after rank_all(). Slots that are out and teams without a player keep the zeros of
// the cleared record.
struct Expected {
  std::array<u8, 6> rank, placement;  // of the slots in the match
  std::vector<u8> winners;
  std::array<i32, 5> team_score;
  std::array<u32, 5> team_keys;
  std::array<u8, 5> present, team_rank, team_placement;
  std::vector<u8> team_winners;
  // The high nibble is the largest player rank, the low nibble the largest team rank: 0x32 means 3
  // and 2.
  u8 largest;  // +0x0F
};

// A rank is the number of contenders with a higher score, so ties share it and leave a gap: scores
// 5, 5, 5, 2 give 0, 0, 0, 3. Placement splits ties by the larger key: keys 10, 30, 20 give 2, 0,
// 1. Winners are those of rank 0, listed in slot order; a slot that is out also holds rank 0 but
// is not listed.
TEST_F(Ranking, StandingsOfPlayersAndTeams) {
  struct Case {
    const char* what;
    u8 match_mode;
    std::array<Standing, 6> slots;
    Expected out;
  } const cases[] = {
      {"three tied first, slot 4 out with the best score",
       0,
       {{{0, 5, 10, 0}, {1, 5, 30, 0}, {0, 5, 20, 1}, {0, 2, 1, 2}, {3, 100, 999, 1}, {3, 100, 999, 3}}},
       {{0, 0, 0, 3, 0, 0},
        {2, 0, 1, 3, 0, 0},
        {0, 1, 2},
        {10, 5, 2, 0, 0},
        {40, 20, 1, 0, 0},
        {1, 1, 1, 0, 0},
        {0, 1, 2, 0, 0},
        {0, 1, 2, 0, 0},
        {0},
        0x32}},
      {"signed scores; tied teams placed by key sums",
       0,
       {{{0, -16777125, 3, 4}, {0, -16777185, 2, 3}, {1, 2, 5, 1}, {0, -3, 4, 0}, {0, 2, 1, 2}, {3, 0, 0, 0}}},
       {{3, 4, 0, 2, 0, 0},
        {3, 4, 0, 2, 1, 0},
        {2, 4},
        {-3, 2, 2, -16777185, -16777125},
        {4, 5, 1, 2, 3},
        {1, 1, 1, 1, 1},
        {2, 0, 0, 4, 3},
        {2, 0, 1, 4, 3},
        {1, 2},
        0x44}},
      {"equal keys give equal placements",
       0,
       {{{0, 1, 7, 0}, {0, 1, 7, 1}, {0, 0, 9, 2}, {3, 0, 0, 0}, {3, 0, 0, 0}, {3, 0, 0, 0}}},
       {{0, 0, 2, 0, 0, 0},
        {0, 0, 2, 0, 0, 0},
        {0, 1},
        {1, 1, 0, 0, 0},
        {7, 7, 9, 0, 0},
        {1, 1, 1, 0, 0},
        {0, 0, 2, 0, 0},
        {0, 0, 2, 0, 0},
        {0, 1},
        0x22}},
      {"nobody in the match",
       0,
       {{{3, 1, 1, 0}, {3, 2, 2, 1}, {3, 0, 0, 0}, {3, 0, 0, 0}, {3, 0, 0, 0}, {3, 0, 0, 0}}},
       {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_record();
    game_mode = 2;
    f.set_u8(kRecord + 0x05, c.match_mode);
    // The winner lists keep what lies past their counts.
    f.set_bytes(kRecord + 0x10, std::vector<u8>(12, 0xEE));
    for (u32 i = 0; i < 6; ++i) {
      const Standing& s = c.slots[i];
      f.set_u8(entry(i), s.type);
      f.set_u32(entry(i) + 0x2C, static_cast<u32>(s.score));
      f.set_u32(entry(i) + 0x30, s.key);
      f.set_u8(entry(i) + 0x07, s.team);
    }
    // Ranks, placements, winner lists and team fields all come from this one sequence.
    rank_all();
    for (u32 i = 0; i < 6; ++i) {
      SCOPED_TRACE(fmt::format("slot {}", i));
      EXPECT_EQ(b(entry(i) + 0x05), c.out.rank[i]);
      EXPECT_EQ(b(entry(i) + 0x06), c.out.placement[i]);
    }
    // The count is what bounds the list: with nobody in the match it is 0 and the list bytes stay
    // as they were.
    EXPECT_EQ(b(kRecord + 0x0D), c.out.winners.size());
    for (u32 k = 0; k < 6; ++k)
      EXPECT_EQ(b(kRecord + 0x10 + k), k < c.out.winners.size() ? c.out.winners[k] : 0xEE) << "winner " << k;
    for (u32 t = 0; t < 5; ++t) {
      SCOPED_TRACE(fmt::format("team {}", t));
      EXPECT_EQ(static_cast<i32>(rt::read32(cpu(), team(t))), c.out.team_score[t]);
      EXPECT_EQ(rt::read32(cpu(), team(t) + 4), c.out.team_keys[t]);
      EXPECT_EQ(b(team(t) + 0x0A), c.out.present[t]);
      EXPECT_EQ(b(team(t) + 0x08), c.out.team_rank[t]);
      EXPECT_EQ(b(team(t) + 0x09), c.out.team_placement[t]);
      EXPECT_EQ(b(team(t) + 0x0B), 0);
    }
    EXPECT_EQ(b(kRecord + 0x0E), c.out.team_winners.size());
    for (u32 k = 0; k < 5; ++k)
      EXPECT_EQ(b(kRecord + 0x16 + k), k < c.out.team_winners.size() ? c.out.team_winners[k] : 0xEE)
          << "team winner " << k;
    // Both nibbles are zero when nobody is in the match.
    EXPECT_EQ(b(kRecord + 0x0F), c.out.largest);
    EXPECT_EQ(b(kRecord + 0x1B), 0xEE);
  }
}

// Slot 1 trails slot 0, and team 1 trails team 0, so both largest ranks are 1. The player step
// turns 0xA5 into 0x15 and the team step turns that into 0x11, each leaving the other's nibble
// alone.
TEST_F(Ranking, LargestRanksKeepTheOtherNibble) {
  clear_record();
  set_types({0, 0, 3, 3, 3, 3});
  f.set_u32(entry(0) + 0x2C, 1);
  f.set_u8(entry(1) + 0x07, 1);
  f.set_u8(kRecord + 0x0F, 0xA5);
  run(fn_80165AC0);
  EXPECT_EQ(b(kRecord + 0x0F), 0x15);
  run(fn_80165E7C);
  run(fn_80165FA4);
  EXPECT_EQ(b(kRecord + 0x0F), 0x11);
}

// Under the stock rule two stock counts add up, but a time score is never added: the larger value
// stands, so 3 stocks with a time score stay 3. Other matches add whatever is there, and the sum
// of two time scores, -33554310, is not clamped to the range of a player's score.
TEST_F(Ranking, TeamTotalsOfStockMatchesTakeStocksOrTheBestTime) {
  constexpr i32 kLate = 90 - 16777215, kEarly = 30 - 16777215;
  struct Case {
    const char* what;
    u32 game_mode;
    u8 match_mode;
    i32 first, second;
    i32 total;
  } const cases[] = {
      {"stocks then a time score", 2, 1, 3, kEarly, 3},
      {"a time score then stocks", 2, 1, kEarly, 3, 3},
      {"two stock counts add", 2, 1, 2, 1, 3},
      {"two time scores: the later fall", 2, 1, kEarly, kLate, kLate},
      {"two time scores, other order", 2, 1, kLate, kEarly, kLate},
      {"mode 31 takes the stock rule in any match mode", 31, 2, kLate, kEarly, kLate},
      {"other matches add", 2, 2, -5, 3, -2},
      {"other matches add time scores too", 2, 0, kLate, kEarly, kLate + kEarly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_record();
    game_mode = c.game_mode;
    f.set_u8(kRecord + 0x05, c.match_mode);
    // Types 0 and 1 both count as in the match; the two slots are put on team 3 below.
    set_types({0, 3, 1, 3, 3, 3});
    f.set_u8(entry(0) + 0x07, 3);
    f.set_u8(entry(2) + 0x07, 3);
    f.set_u32(entry(0) + 0x2C, static_cast<u32>(c.first));
    f.set_u32(entry(2) + 0x2C, static_cast<u32>(c.second));
    // The key sum is a 32-bit addition: 0xFFFFFFF0 + 0x20 leaves 0x10.
    f.set_u32(entry(0) + 0x30, 0xFFFFFFF0);
    f.set_u32(entry(2) + 0x30, 0x20);
    f.clear_calls();
    run(fn_80165E7C);
    EXPECT_EQ(static_cast<i32>(rt::read32(cpu(), team(3))), c.total);
    EXPECT_EQ(rt::read32(cpu(), team(3) + 4), 0x10u);  // wraps
    EXPECT_EQ(b(team(3) + 0x0A), 1);
    EXPECT_EQ(f.calls_to(gm_GetCurrentGameMode).size(), 2u);  // once per slot in the match
  }
}

}  // namespace
}  // namespace korv::game::gm_records_ranking_test
