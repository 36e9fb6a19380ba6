// The play statistics and totals on the port fixture: the balance with its
// 9999 limit and running totals, the held per-fighter match counts, the
// rule totals with the reset and major-mode 31 cases, and the counters that
// wrap, with the results the callers see in r3.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_statistics_test {
namespace {

// Calls the guest statistics functions one at a time and checks the counters they leave in memory
// and, for some, the answer in r3. The accessors are stubbed to return addresses inside one block
// at B, so the guest code reads and writes where the checks look. A case plants counters with set,
// calls run and reads them back with w, while the store log and the call record show what happened
// on the way. Memory lasts for a whole test, so a later step can build on an earlier one.
constexpr u32 gm_801623D8 = 0x801623D8, gm_801623FC = 0x801623FC, gm_8016247C = 0x8016247C,
              gm_80162574 = 0x80162574, gm_SetupHumanResultsScreen = 0x8016260C, gm_GetVsPlayMatchTotal = 0x8016279C,
              gm_80162800 = 0x80162800, gm_SetupResultsScreenPlayTime = 0x801628C4, gm_80162968 = 0x80162968,
              gm_801629B4 = 0x801629B4, gm_GetPlayTime = 0x80162A00, gm_80162A4C = 0x80162A4C,
              gm_80162A98 = 0x80162A98, gm_RecordSelfDestructs = 0x80162B4C, gm_IncrementPowerCount = 0x80162B98;
constexpr u32 Balance = 0x8015CCF0, RunningTotal = 0x8015CCFC, Totals = 0x8015EDBC, Results = 0x8015ED98,
              Results2 = 0x8015EDB0, KoCopy = 0x8015EDC8, TimeTotal = 0x8015CD2C, StockTotal = 0x8015CD38,
              CoinTotal = 0x8015CD44, BonusTotal = 0x8015CD50, StaminaTotal = 0x8015CD5C, Resets = 0x8015CD68,
              Contestants = 0x8015CD08, VsTime = 0x8015CD14, CombinedTime = 0x8015CD20, SingleTime = 0x8015CD74,
              Tournament = 0x8015CD80, Power = 0x8015CD8C, Damage = 0x8015CDA4, KoTotal = 0x8015CDB0,
              SelfDestructs = 0x8015CDBC, FighterMatches = 0x8015CFB4, gm_CKindToSelKind = 0x80164024,
              gm_GetCurrentGameMode = 0x801A4310;

constexpr u32 B = 0x80700000;
// A halfword counter, one block of 0x100 bytes per fighter: fighter 5 has its counter at
// 0x80800578.
constexpr u32 fighter_matches(u32 s) { return 0x80800000 + 0x100 * s + 0x78; }
// Maps an accessor to its field's offset from B. Some entries are the start of a group: 0x189C,
// 0x18A4, 0x18AC and the halfwords from 0x18B0 are reached from Totals at 0x1898, and 0x1874 from
// Results at 0x1870.
const std::map<u32, u32> kFields{
    {Balance, 0x1A48},      {RunningTotal, 0x1A4C}, {Totals, 0x1898},     {Results, 0x1870},   {Results2, 0x1890},
    {KoCopy, 0x1A10},       {TimeTotal, 0x1A18},    {StockTotal, 0x1A1C}, {CoinTotal, 0x1A20}, {BonusTotal, 0x1A24},
    {StaminaTotal, 0x1A28}, {Resets, 0x1A2C},       {Contestants, 0x1A30}, {VsTime, 0x1A34},   {CombinedTime, 0x1A38},
    {SingleTime, 0x1A3C},   {Tournament, 0x1A44},   {Power, 0x1A50},      {Damage, 0x1A58},    {KoTotal, 0x1A5C},
    {SelfDestructs, 0x1A60},
};

class Statistics : public ::testing::Test {
 protected:
  Statistics() {
    f.register_unit("vantor/gm/gm_1601");
    for (const auto& [accessor, offset] : kFields) {
      const u32 field = B + offset;
      // The address is captured by value, since the loop's local is gone by the time the stub
      // runs.
      f.stub(accessor, [field](rt::Cpu& c) { c.regs.gpr[3] = field; });
    }
    f.stub(FighterMatches, [](rt::Cpu& c) { c.regs.gpr[3] = fighter_matches(c.regs.gpr[3]); });
    // The kind sits in the low byte under 0x3300: kind 4 answers 0x3305, and the guest code has to
    // ask for the matches of fighter 5.
    f.stub(gm_CKindToSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x3300 | ((c.regs.gpr[3] + 1) & 0xFF); });
    f.stub(gm_GetCurrentGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    plant_calls(f, gm_801623D8, {Balance});
    plant_calls(f, gm_801623FC, {Balance, RunningTotal, Totals});
    plant_calls(f, gm_8016247C, {Balance, RunningTotal, Totals, Balance, RunningTotal, Totals});
    plant_calls(f, gm_80162574, {gm_CKindToSelKind, FighterMatches, Totals, gm_CKindToSelKind});
    plant_calls(f, gm_SetupHumanResultsScreen,
                {Resets, gm_GetCurrentGameMode, StaminaTotal, TimeTotal, StockTotal, CoinTotal, Totals, BonusTotal,
                 Results, Results2, Totals});
    plant_calls(f, gm_GetVsPlayMatchTotal, {StaminaTotal, BonusTotal, CoinTotal, StockTotal, TimeTotal});
    plant_calls(f, gm_80162800, {Contestants});
    plant_calls(f, gm_SetupResultsScreenPlayTime, {VsTime, CombinedTime, Results});
    plant_calls(f, gm_80162968, {SingleTime});
    plant_calls(f, gm_801629B4, {Tournament});
    plant_calls(f, gm_80162A4C, {Damage});
    plant_calls(f, gm_GetPlayTime, {VsTime, SingleTime});
    plant_calls(f, gm_80162A98, {KoTotal, Totals, Totals, Totals, KoCopy, KoCopy, KoCopy});
    plant_calls(f, gm_RecordSelfDestructs, {SelfDestructs});
    plant_calls(f, gm_IncrementPowerCount, {Power});
  }
  // The log and the call record describe the latest run alone, and the exact counts of stores and
  // calls in these tests depend on that.
  u32 run(u32 addr, u32 r3 = 0, u32 r4 = 0) { return gm_records::call_with(f, addr, {r3, r4}, &log); }
  u32 w(u32 offset) { return rt::read32(f.cpu(), B + offset); }
  void set(u32 offset, u32 v) { f.set_u32(B + offset, v); }
  u32 stores_at(u32 addr) const {
    u32 n = 0;
    for (const auto& e : log)
      if (e.addr == addr) ++n;
    return n;
  }

  testing::PortFixture f;
  mem::WriteLog log;
  u32 game_mode = 2;
};

// A set and an add treat the totals differently. A set stores at most 9999 but raises a lower
// total to the uncut value, so 12000 leaves a balance of 9999 and a total of 12000. An add puts
// the amount on the balance and both totals, cuts the balance, then raises a total still below it:
// 50 on a balance of 100 and a total of 0 gives 150 for both.
TEST_F(Statistics, BalanceAndItsRunningTotals) {
  struct Case {
    const char* what;
    u32 fn, arg;
    u32 balance, total, copy;
    u32 new_balance, new_total, new_copy;
  } const cases[] = {
      {"set above the limit", gm_801623FC, 12000, 500, 800, 20000, 9999, 12000, 20000},
      {"set lower: only the balance", gm_801623FC, 3, 9999, 12000, 20000, 3, 12000, 20000},
      {"add up to the limit", gm_8016247C, 25, 9990, 10000, 9995, 9999, 10025, 10020},
      {"add raises totals below the balance", gm_8016247C, 50, 100, 0, 0, 150, 150, 150},
      {"add wraps before the limit", gm_8016247C, 0x20, 0xFFFFFFF0, 5, 0, 0x10, 0x25, 0x20},
      {"add zero", gm_8016247C, 0, 12345, 7, 7, 9999, 9999, 9999},
  };
  // The limit is applied after the 32-bit sum, so 0xFFFFFFF0 + 0x20 wraps to 0x10 and is not cut.
  // Adding zero is not a no-op: it cuts 12345 to 9999 and lifts both totals from 7 to 9999.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(0x1A48, c.balance);
    set(0x1A4C, c.total);
    set(0x18AC, c.copy);
    const u32 r = run(c.fn, c.arg);
    EXPECT_EQ(w(0x1A48), c.new_balance);
    EXPECT_EQ(w(0x1A4C), c.new_total);
    EXPECT_EQ(w(0x18AC), c.new_copy);
    // The adder answers the new balance; r3 after a set is left unchecked.
    if (c.fn == gm_8016247C) {
      EXPECT_EQ(r, c.new_balance);
    }
  }
  set(0x1A48, 0x12345);
  // Reading applies no limit, so a stored value above 9999 comes back whole.
  EXPECT_EQ(run(gm_801623D8), 0x12345u);
}

// Each counted match raises two halfwords, the fighter's own and the one for that fighter in the
// totals, and both stop at 0xFFFF instead of wrapping. The low byte of the end code decides: 0x108
// ends in 8 and is skipped, while 0x700 ends in 0 and counts.
TEST_F(Statistics, MatchesPerFighterAreHeld) {
  struct Case {
    u32 ckind, end;
    u16 fighter, total, fighter_after, total_after;
  } const cases[] = {
      {4, 0, 7, 9, 8, 10}, {0x104, 1, 0xFFFF, 0xFFFE, 0xFFFF, 0xFFFF}, {4, 7, 7, 9, 7, 9}, {4, 0x108, 7, 9, 7, 9},
      {4, 0x700, 7, 9, 8, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {:#x} end {:#x}", c.ckind, c.end));
    f.set_u16(fighter_matches(5), c.fighter);
    f.set_u16(B + 0x18B0 + 2 * 5, c.total);
    run(gm_80162574, c.ckind, c.end);
    EXPECT_EQ(rt::read16(f.cpu(), fighter_matches(5)), c.fighter_after);
    EXPECT_EQ(rt::read16(f.cpu(), B + 0x18B0 + 2 * 5), c.total_after);
    const bool counted = (c.end & 0xFF) != 7 && (c.end & 0xFF) != 8;
    // A skipped match has to return before it converts the kind or asks for a counter.
    EXPECT_EQ(f.calls().empty(), !counted);
    for (const auto& call : f.calls_to(gm_CKindToSelKind)) EXPECT_EQ(call.arg(3), 4u);
    for (const auto& call : f.calls_to(FighterMatches)) EXPECT_EQ(call.arg(3), 5u);
  }
}

// End codes with low byte 7 or 8 raise the reset counter alone, and the game mode is not even
// asked for. Otherwise three general counters go up by one, and modes 0 to 3 pick time, stock,
// coins or bonus. Game mode 31 takes precedence: 0x11F has low byte 31, so mode 2 counts as
// stamina and the extra coin counter at 0x189C stays at 0x50.
TEST_F(Statistics, RuleTotalsAndResultCounters) {
  const u32 rule_fields[] = {0x1A18, 0x1A1C, 0x1A20, 0x1A24, 0x1A28};
  struct Case {
    const char* what;
    u32 game_mode, mode, end;
    int rule;  // index into rule_fields, -1 for none
    bool coins, counted, reset;
  } const cases[] = {
      {"time", 2, 0, 0, 0, false, true, false},     {"stock", 2, 1, 0, 1, false, true, false},
      {"coins", 2, 2, 0, 2, true, true, false},      {"bonus", 2, 3, 0x100, 3, false, true, false},
      {"mode by its low byte", 2, 0x101, 0, 1, false, true, false},
      {"major mode 31 counts stamina", 0x11F, 2, 0, 4, false, true, false},
      {"end code 7", 2, 2, 7, -1, false, false, true}, {"end code 8", 31, 0, 0x308, -1, false, false, true},
      {"a mode above 3", 2, 4, 0, -1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_mode = c.game_mode;
    // The five counters start at different values, 0 to 0x400, so each can be told from its
    // neighbours.
    for (u32 k = 0; k < 5; ++k) set(rule_fields[k], 0x100 * k);
    set(0x189C, 0x50);
    set(0x1870, 0xFFFFFFFF);
    set(0x1890, 0x10);
    set(0x1898, 0x20);
    set(0x1A2C, 0x30);
    run(gm_SetupHumanResultsScreen, c.mode, c.end);
    for (u32 k = 0; k < 5; ++k)
      EXPECT_EQ(w(rule_fields[k]), 0x100 * k + (static_cast<int>(k) == c.rule ? 1u : 0u)) << "rule " << k;
    EXPECT_EQ(w(0x189C), c.coins ? 0x51u : 0x50u);
    // This counter starts at 0xFFFFFFFF, so a counted match wraps it to 0.
    EXPECT_EQ(w(0x1870), c.counted ? 0u : 0xFFFFFFFFu);
    EXPECT_EQ(w(0x1890), c.counted ? 0x11u : 0x10u);
    EXPECT_EQ(w(0x1898), c.counted ? 0x21u : 0x20u);
    EXPECT_EQ(w(0x1A2C), c.reset ? 0x31u : 0x30u);
    EXPECT_EQ(f.calls_to(gm_GetCurrentGameMode).size(), c.reset ? 0u : 1u);
  }

  set(0x1A28, 0x80000000);
  set(0x1A24, 0x7FFFFFFF);
  set(0x1A20, 3);
  set(0x1A1C, 4);
  set(0x1A18, 5);
  // 0x80000000 + 0x7FFFFFFF is 0xFFFFFFFF; adding 3 gives 2, and 4 and 5 bring it to 11.
  EXPECT_EQ(run(gm_GetVsPlayMatchTotal), 11u);  // wraps
  std::vector<u32> order;
  for (const auto& call : f.calls()) order.push_back(call.target);
  EXPECT_EQ(order, (std::vector<u32>{StaminaTotal, BonusTotal, CoinTotal, StockTotal, TimeTotal}));
}

// Six slots are scanned and those of type 0 are counted: four in the first row, none in the
// second. The count is both answered and added, so 0xFFFFFFFE becomes 2 for the first row.
TEST_F(Statistics, ContestantsAndPlayTime) {
  constexpr u32 rec = 0x80900000;
  const std::vector<std::vector<u8>> types{{0, 1, 0, 3, 0, 0}, {1, 1, 3, 3, 2, 1}};
  const u32 humans[] = {4, 0};
  for (u32 t = 0; t < 2; ++t) {
    for (u32 i = 0; i < 6; ++i) f.set_u8(rec + 0x58 + 0xA8 * i, types[t][i]);
    set(0x1A30, 0xFFFFFFFE);
    EXPECT_EQ(run(gm_80162800, rec), humans[t]);
    EXPECT_EQ(w(0x1A30), 0xFFFFFFFEu + humans[t]);
    EXPECT_EQ(stores_at(B + 0x1A30), 1u);  // rewritten also when unchanged
  }

  set(0x1A34, 0xFFFFFF00);
  set(0x1A38, 10);
  set(0x1874, 20);
  // The first argument goes to the versus time, and the product of both arguments goes to the
  // combined time and to 0x1874. The full product is 0x10000000600, of which the low word 0x600
  // remains.
  run(gm_SetupResultsScreenPlayTime, 0x200, 0x80000003);
  EXPECT_EQ(w(0x1A34), 0x100u);
  EXPECT_EQ(w(0x1A38), 10u + 0x600);  // the product wraps: 0x200 * 0x80000003
  EXPECT_EQ(w(0x1874), 20u + 0x600);

  set(0x1A3C, 0x10);
  // The versus time is still 0x100 from the run above; the single-player 0x10 is added to it.
  EXPECT_EQ(run(gm_GetPlayTime), 0x110u);
}

// These functions answer the address of the counter, not its value. Adding 0 still makes one
// store, and the sum wraps: 0x80000001 + 0x80000000 leaves 1.
TEST_F(Statistics, AddersWrapAndAnswerTheirAddress) {
  struct Case {
    u32 fn, offset, arg, before, after, result;
  } const cases[] = {
      {gm_80162968, 0x1A3C, 0, 77, 77, B + 0x1A3C},
      {gm_80162968, 0x1A3C, 0x20, 0xFFFFFFF0, 0x10, B + 0x1A3C},
      {gm_801629B4, 0x1A44, 5, 1, 6, B + 0x1A44},
      {gm_80162A4C, 0x1A58, 0x80000000, 0x80000001, 1, B + 0x1A58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    set(c.offset, c.before);
    EXPECT_EQ(run(c.fn, c.arg), c.result);
    EXPECT_EQ(w(c.offset), c.after);
    EXPECT_EQ(stores_at(B + c.offset), 1u);
  }

  set(0x1A5C, 1);
  set(0x18A4, 0xFFFFFFFF);
  set(0x1A10, 3);
  // One call adds the amount to three counters and answers the address of the one at 0x1A10. The
  // counter at 0x18A4 wraps from 0xFFFFFFFF to 1.
  EXPECT_EQ(run(gm_80162A98, 2), B + 0x1A10);
  EXPECT_EQ(w(0x1A5C), 3u);
  EXPECT_EQ(w(0x18A4), 1u);
  EXPECT_EQ(w(0x1A10), 5u);
  // The accessors are called again for each use, three times each, and the count holds the
  // function to that.
  EXPECT_EQ(f.calls_to(Totals).size(), 3u);
  EXPECT_EQ(f.calls_to(KoCopy).size(), 3u);

  set(0x1A60, 0xFFFFFFFF);
  run(gm_RecordSelfDestructs, 2);
  EXPECT_EQ(w(0x1A60), 1u);
  set(0x1A50, 0xFFFFFFFF);
  // This one takes no amount and adds one, so 0xFFFFFFFF becomes 0.
  run(gm_IncrementPowerCount);
  EXPECT_EQ(w(0x1A50), 0u);
}

}  // namespace
}  // namespace korv::game::gm_records_statistics_test
