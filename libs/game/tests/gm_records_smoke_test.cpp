// The play statistics and the per-fighter records on the port fixture: the
// save-block accessors are stand-ins over a fake block, so the tests check
// which fields each function changes, its limits and its early returns.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_records_smoke_test {
namespace gm_records_smoke {
namespace {

constexpr u32 kBlock = 0x80600000;  // a fake save block
// Per-fighter records form an array inside the block, kFighterSize bytes apart.
constexpr u32 kFighters = kBlock + 0x1F2C;
constexpr u32 kFighterSize = 0xAC;

// Callees that are stubbed. Most of them hand out an address inside the save block; the functions
// under test then load and store through it themselves.
constexpr u32 kCKindToSelKind = 0x80164024;
constexpr u32 kCurrentMode = 0x801A4310;
constexpr u32 kBalanceAcc = 0x8015CCF0;
constexpr u32 kRunningTotalAcc = 0x8015CCFC;
constexpr u32 kTotalsAcc = 0x8015EDBC;
constexpr u32 kKoCopyAcc = 0x8015EDC8;
constexpr u32 kKoTotalAcc = 0x8015CDB0;
constexpr u32 kResetCounterAcc = 0x8015CD68;
constexpr u32 kCoinTotalAcc = 0x8015CD44;
constexpr u32 kStaminaTotalAcc = 0x8015CD5C;
constexpr u32 kFighterMatchesAcc = 0x8015CFB4;
constexpr u32 kScore1Acc = 0x8015D0C0;
constexpr u32 kLevel1Acc = 0x8015D194;
constexpr u32 kRecord1Acc = 0x8015D438;
constexpr u32 kFlag0Acc = 0x8015D48C;
constexpr u32 kTrainingAcc = 0x8015D7EC;

// Offsets from kBlock. kTotals is the start of a group of counters, which the tests reach by
// adding a further offset.
constexpr u32 kBalance = 0x1A48;
constexpr u32 kRunningTotal = 0x1A4C;
constexpr u32 kTotals = 0x1898;

// The functions under test.
constexpr u32 kGetBalance = 0x801623D8;
constexpr u32 kSetBalance = 0x801623FC;
constexpr u32 kAddBalance = 0x8016247C;
constexpr u32 kFighterMatch = 0x80162574;
constexpr u32 kHumanResults = 0x8016260C;
constexpr u32 kKnockOuts = 0x80162A98;
constexpr u32 kRaiseScore1 = 0x80162BFC;
constexpr u32 kLowestLevel1 = 0x80162D6C;
constexpr u32 kTraining = 0x80163298;
constexpr u32 kRecord1Time = 0x80163374;
constexpr u32 kRecord1Total = 0x801634D4;

// The accessor stubs all point into one fake block in guest memory, so a test prepares fields
// there, runs a function and reads the same fields back. Fighter records are indexed by SelKind,
// one above the CKind that the functions take: kind 4 is found in record 5.
struct Records : ::testing::Test {
  testing::PortFixture f;
  Records() {
    f.register_unit("vantor/gm/gm_1601");
    // SelKind = CKind + 1.
    f.stub(kCKindToSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] + 1) & 0xFF; });
    f.stub(kCurrentMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    field(kBalanceAcc, kBalance);
    field(kRunningTotalAcc, kRunningTotal);
    field(kTotalsAcc, kTotals);
    field(kKoCopyAcc, 0x1A10);
    field(kKoTotalAcc, 0x1A5C);
    field(kResetCounterAcc, 0x1A2C);
    field(kCoinTotalAcc, 0x1A20);
    field(kStaminaTotalAcc, 0x1A28);
    field(0x8015ED98, 0x1870);
    field(0x8015EDB0, 0x1890);
    fighter_field(kFighterMatchesAcc, 0x78);
    fighter_field(kScore1Acc, 0x88);
    fighter_field(kLevel1Acc, 0x80);
    fighter_field(kRecord1Acc, 0x94);
    fighter_field(kTrainingAcc, 0x7E);
    // Unlike the other accessors, this one returns a value: 1 when the top bit of the half-word at
    // 0x7C is set, 0 otherwise.
    f.stub(kFlag0Acc, [](rt::Cpu& c) {
      c.regs.gpr[3] = (rt::read16(c, kFighters + kFighterSize * (c.regs.gpr[3] & 0xFF) + 0x7C) & 0x8000) != 0;
    });
  }
  // The stub returns the field's address, not its content, so what a function writes stays in the
  // block for the test to read.
  void field(u32 accessor, u32 offset) {
    f.stub(accessor, [offset](rt::Cpu& c) { c.regs.gpr[3] = kBlock + offset; });
  }
  void fighter_field(u32 accessor, u32 offset) {
    f.stub(accessor, [offset](rt::Cpu& c) { c.regs.gpr[3] = kFighters + kFighterSize * (c.regs.gpr[3] & 0xFF) + offset; });
  }
  void plant(u32 function, std::initializer_list<u32> callees) { engine_smoke::plant_bl_calls(f, function, callees); }
  // Puts the arguments in r3 upwards and returns r3. Registers with no argument given keep their
  // earlier contents.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kBlock + offset); }
  // Gives an address, whereas word() gives the value stored at an offset.
  u32 fighter(u32 s, u32 offset) { return kFighters + kFighterSize * s + offset; }
  u32 mode = 0;
};

TEST_F(Records, BalanceIsClampedAndTheTotalsFollowIt) {
  plant(kSetBalance, {kBalanceAcc, kRunningTotalAcc, kTotalsAcc});
  plant(kAddBalance, {kBalanceAcc, kRunningTotalAcc, kTotalsAcc, kBalanceAcc, kRunningTotalAcc, kTotalsAcc});
  plant(kGetBalance, {kBalanceAcc});
  // Only the balance is capped at 9999; the running total and the counter at kTotals + 0x14 take
  // the full 12000.
  run(kSetBalance, {12000});
  EXPECT_EQ(word(kBalance), 9999u);
  EXPECT_EQ(word(kRunningTotal), 12000u);
  EXPECT_EQ(word(kTotals + 0x14), 12000u);
  // Lowering the balance must leave the running total at its higher value.
  run(kSetBalance, {3});
  EXPECT_EQ(word(kBalance), 3u);
  EXPECT_EQ(word(kRunningTotal), 12000u);

  // Adding 25 to 9990 gives 10015, which is capped to 9999. The counter at kTotals + 0x14 is
  // already above that limit and still grows to 20025, so it has no such cap.
  f.set_u32(kBlock + kBalance, 9990);
  f.set_u32(kBlock + kRunningTotal, 100);
  f.set_u32(kBlock + kTotals + 0x14, 20000);
  EXPECT_EQ(run(kAddBalance, {25}), 9999u);
  EXPECT_EQ(word(kBalance), 9999u);
  EXPECT_EQ(word(kRunningTotal), 9999u);  // 125, then raised to the balance
  EXPECT_EQ(word(kTotals + 0x14), 20025u);
  EXPECT_EQ(run(kGetBalance), 9999u);
}

TEST_F(Records, MatchCountsSkipResetMatchesAndSaturate) {
  plant(kFighterMatch, {kCKindToSelKind, kFighterMatchesAcc, kTotalsAcc, kCKindToSelKind});
  f.set_u16(fighter(5, 0x78), 0xFFFF);
  f.set_u16(kBlock + kTotals + 0x18 + 2 * 5, 7);
  // The low byte 7 of the second argument ends the function before it calls anything; with 6 the
  // match is counted.
  run(kFighterMatch, {0x104, 0x107});
  EXPECT_TRUE(f.calls().empty());
  run(kFighterMatch, {0x104, 0x106});
  // The fighter's 16-bit count is already full and stays at 0xFFFF instead of wrapping to 0, while
  // the matching count among the totals goes from 7 to 8.
  EXPECT_EQ(rt::read16(f.cpu(), fighter(5, 0x78)), 0xFFFFu);
  EXPECT_EQ(rt::read16(f.cpu(), kBlock + kTotals + 0x18 + 2 * 5), 8u);
  ASSERT_EQ(f.calls_to(kCKindToSelKind).size(), 2u);
  // The kind reaches the callee already cut to its low byte, 4 rather than 0x104.
  EXPECT_EQ(f.calls_to(kCKindToSelKind)[1].arg(3), 4u);

  plant(kHumanResults,
        {kResetCounterAcc, kCurrentMode, kStaminaTotalAcc, kCoinTotalAcc, kTotalsAcc, 0x8015ED98, 0x8015EDB0,
         kTotalsAcc});
  // A second argument of 8 counts in the counter at 0x1A2C and leaves the one at 0x1870 alone.
  run(kHumanResults, {2, 8});
  EXPECT_EQ(word(0x1A2C), 1u);
  EXPECT_EQ(word(0x1870), 0u);
  // In major mode 31 a coin match counts as stamina, not as coin.
  mode = 0x11F;
  // The mode is compared by its low byte: 0x11F counts as 0x1F, which is 31.
  run(kHumanResults, {2, 0});
  EXPECT_EQ(word(0x1A28), 1u);
  EXPECT_EQ(word(0x1A20), 0u);
  EXPECT_EQ(word(kTotals + 4), 0u);
  mode = 0;
  run(kHumanResults, {2, 0});
  EXPECT_EQ(word(0x1A20), 1u);
  EXPECT_EQ(word(kTotals + 4), 1u);
  // Both runs with 0 raised these counters by one each, and the earlier run with 8 did not. The
  // first argument, 2, is not what is added, or they would stand at 4.
  for (u32 counter : {0x1870u, 0x1890u, kTotals}) EXPECT_EQ(word(counter), 2u) << std::hex << counter;
}

TEST_F(Records, KnockOutsFetchTheCopiesThreeTimes) {
  plant(kKnockOuts, {kKoTotalAcc, kTotalsAcc, kTotalsAcc, kTotalsAcc, kKoCopyAcc, kKoCopyAcc, kKoCopyAcc});
  // Starting from the highest value shows that this counter wraps: 0xFFFFFFFF + 2 gives 1.
  f.set_u32(kBlock + kTotals + 0xC, 0xFFFFFFFF);
  // The value left in r3 is the address returned by the copy accessor, not a count.
  EXPECT_EQ(run(kKnockOuts, {2}), kBlock + 0x1A10);
  EXPECT_EQ(word(0x1A5C), 2u);
  EXPECT_EQ(word(kTotals + 0xC), 1u);
  EXPECT_EQ(word(0x1A10), 2u);
  EXPECT_EQ(f.calls_to(kTotalsAcc).size(), 3u);
  EXPECT_EQ(f.calls_to(kKoCopyAcc).size(), 3u);
}

TEST_F(Records, ScoresLevelsAndTraining) {
  plant(kRaiseScore1, {kCKindToSelKind, kScore1Acc});
  f.set_u32(fighter(3, 0x88), 500);
  // A score equal to the record is refused; it takes 501 to replace 500, and only then is 1
  // returned.
  EXPECT_EQ(run(kRaiseScore1, {2, 500}), 0u);
  EXPECT_EQ(run(kRaiseScore1, {2, 501}), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), fighter(3, 0x88)), 501u);

  plant(kLowestLevel1, {kLevel1Acc, kLevel1Acc});
  for (u32 s = 0; s < 25; ++s) f.set_u8(fighter(s, 0x80), u8(4 + s));
  EXPECT_EQ(run(kLowestLevel1), 4u);
  // The scan has to go on after a first lower value, from fighter 9's 2 to fighter 20's 0. A level
  // of 0 counts as the lowest and is not skipped as unset.
  f.set_u8(fighter(9, 0x80), 2);
  f.set_u8(fighter(20, 0x80), 0);
  EXPECT_EQ(run(kLowestLevel1), 0u);

  plant(kTraining, {kCKindToSelKind, kTrainingAcc, kTotalsAcc, kTotalsAcc});
  f.set_u16(fighter(1, 0x7E), 0x1234);
  // Only the low half of the argument is used: 0x51235 becomes 0x1235, which beats 0x1234 by one
  // and is also what the word among the totals receives.
  EXPECT_EQ(run(kTraining, {0, 0x51235}), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), fighter(1, 0x7E)), 0x1235u);
  EXPECT_EQ(word(kTotals + 0x114 + 4), 0x1235u);
  // Repeating the same value is no improvement, so the result is 0.
  EXPECT_EQ(run(kTraining, {0, 0x1235}), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80163298u, 0x8015EDBCu), (std::vector<u32>{12, 16, 12}));
}

TEST_F(Records, TimesAreSplitIntoTheirParts) {
  plant(kRecord1Time, {kFlag0Acc, kRecord1Acc});
  constexpr u32 kParts = 0x80700000;
  // Sixty frames make a second, so 216000 make an hour and 3600 * 61 + 61 is one hour, one minute,
  // one second and one frame. The last part fits frames * 99 / 59 rounded down: 30 gives 50 and 59
  // gives 99, where 100 / 60 would stop at 98. Hours are kept in a byte, so 256 of them read as 0.
  struct Case {
    u32 frames;
    std::vector<u8> parts;
  } cases[] = {
      {216000, {1, 0, 0, 0}},   {59, {0, 0, 0, 99}}, {1, {0, 0, 0, 1}}, {30, {0, 0, 0, 50}},
      {3600 * 61 + 61, {1, 1, 1, 1}}, {216000 * 256 + 3600 * 2, {0, 2, 0, 0}},
  };
  f.set_u16(fighter(6, 0x7C), 0x8000);
  for (const Case& c : cases) {
    f.set_u32(fighter(6, 0x94), c.frames);
    // The filler makes a part that was not stored stand out, even where 0 is expected.
    f.set_bytes(kParts, {0xEE, 0xEE, 0xEE, 0xEE});
    run(kRecord1Time, {6, kParts, kParts + 1, kParts + 2, kParts + 3});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), kParts + i), c.parts[i]) << c.frames << " part " << i;
  }
  // A flag that is clear: a count, nothing stored.
  f.set_u16(fighter(6, 0x7C), 0x7FFF);
  f.set_bytes(kParts, {0xEE});
  run(kRecord1Time, {6, kParts, 0, 0, 0});
  EXPECT_EQ(rt::read8(f.cpu(), kParts), 0xEEu);

  plant(kRecord1Total, {kFlag0Acc, kRecord1Acc});
  // Twenty-five fighters with one hour each add up to 25 hours.
  for (u32 s = 0; s < 25; ++s) {
    f.set_u16(fighter(s, 0x7C), 0x8000);
    f.set_u32(fighter(s, 0x94), 216000);
  }
  EXPECT_EQ(run(kRecord1Total, {kParts, 0, 0, 0}), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kParts), 25u);
  // One fighter without the flag spoils the total: the function returns 0 and leaves the output
  // byte as it was.
  f.set_u16(fighter(7, 0x7C), 0);
  f.set_u8(kParts, 0xEE);
  // Without this the record fetches of the earlier runs would be counted below as well.
  f.clear_calls();
  EXPECT_EQ(run(kRecord1Total, {kParts, 0, 0, 0}), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kParts), 0xEEu);
  // Fighters 0 to 6 are fetched, then the clear flag of fighter 7 stops the loop.
  EXPECT_EQ(f.calls_to(kRecord1Acc).size(), 7u);
}

TEST_F(Records, VersusRecordsRunTheFighterThenTheNamePass) {
  constexpr u32 kVersusRecords = 0x801623A4;
  constexpr u32 kFighterPass = 0x80162068;
  constexpr u32 kNamePass = 0x80162170;
  plant(kVersusRecords, {kFighterPass, kNamePass});
  // Both passes are replaced, so this test covers only their order, the argument of the second
  // pass and the value returned.
  f.stub(kFighterPass);
  // Only this stub sets 120, so getting it back shows that the result is that of the second pass.
  f.stub(kNamePass, [](rt::Cpu& c) { c.regs.gpr[3] = 120; });
  EXPECT_EQ(run(kVersusRecords, {0x80680000}), 120u);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kFighterPass);
  EXPECT_EQ(f.calls()[1].arg(3), 0x80680000u);
}

}  // namespace
}  // namespace gm_records_smoke
}  // namespace korv::game::gm_records_smoke_test
