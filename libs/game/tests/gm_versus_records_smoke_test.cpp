// A finished versus match added to the fighter and name records on the port
// fixture: the save-block accessors and the winner look-ups are stand-ins.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_versus_records_smoke_test {
namespace gm_versus_records_smoke {
namespace {

constexpr u32 kAddMatch = 0x801623A4;
constexpr u32 kFighterPass = 0x80162068;
constexpr u32 kNamePass = 0x80162170;
constexpr u32 kStatistics = 0x80161C90;

constexpr u32 kCKindToSelKind = 0x80164024;
constexpr u32 kFighterData = 0x8015CC64;
constexpr u32 kNameData = 0x8015CC9C;
constexpr u32 kTotalsAcc = 0x8015EDBC;
constexpr u32 kTeamOrder = 0x801654A0;
constexpr u32 kPlacings = 0x80165418;
constexpr u32 kWinner = 0x80165548;
constexpr u32 kLastPlayer = 0x80161154;

constexpr u32 kRecord = 0x80500000;
constexpr u32 kFighters = 0x80600000;  // 0x100 a SelKind
constexpr u32 kNames = 0x80640000;     // 0x200 a name index
constexpr u32 kTotals = 0x80680000;

// The match record holds six player entries of 0xA8 bytes from offset 0x58 on, so entry 1 starts
// at 0x100.
u32 entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }
u32 fighter(u32 s) { return kFighters + 0x100 * s; }
u32 name(u32 n) { return kNames + 0x200 * n; }

struct VersusRecords : ::testing::Test {
  testing::PortFixture f;
  VersusRecords() {
    f.register_unit("vantor/gm/gm_1601");
    engine_smoke::plant_bl_calls(f, kAddMatch, {kFighterPass, kNamePass});
    engine_smoke::plant_bl_calls(f, kFighterPass,
                              {kCKindToSelKind, kFighterData, kCKindToSelKind, kCKindToSelKind, kCKindToSelKind, kStatistics});
    engine_smoke::plant_bl_calls(f, kNamePass, {kNameData, kCKindToSelKind, kCKindToSelKind, kCKindToSelKind, kStatistics});
    engine_smoke::plant_bl_calls(f, kStatistics,
                              {kTeamOrder, kPlacings, kWinner, kLastPlayer, kTotalsAcc, kTotalsAcc, kTotalsAcc});
    // SelKind = CKind + 1.
    f.stub(kCKindToSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; });
    f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    f.stub(kTotalsAcc, [](rt::Cpu& c) { c.regs.gpr[3] = kTotals; });
    f.stub(kTeamOrder);
    f.stub(kPlacings);
    f.stub(kWinner, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kLastPlayer, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // A first byte of 3 marks a slot as empty. All six start that way, and player() has to turn a
    // slot on by writing 0.
    for (u32 i = 0; i < 6; ++i) f.set_u8(entry(i), 3);
  }
  void player(u32 i, u32 ckind, u32 name_index) {
    f.set_u8(entry(i), 0);
    f.set_u8(entry(i) + 0x01, u8(ckind));
    f.set_u8(entry(i) + 0x04, u8(name_index));
  }
  // The number of arguments picks the function: one runs the whole match step, more run
  // kStatistics directly. Arguments fill the registers from r3 upwards.
  u32 run(std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(args.size() == 1 ? kAddMatch : kStatistics);
    return f.cpu().regs.gpr[3];
  }
};

// Player 0 (fighter 3, name 5) against player 1 (fighter 7, no name).
TEST_F(VersusRecords, AddsKnockOutsTimeAndStatisticsToBothRecords) {
  player(0, 2, 5);
  player(1, 6, 120);
  f.set_u32(kRecord + 0x08, 3599);
  f.set_u16(entry(0) + 0x10 + 2, 0x20);  // player 0 knocked out player 1
  f.set_u16(entry(1) + 0x10, 4);
  // 0xFFF0 + 0x20 would pass 16 bits, so the count must stop at 0xFFFF and not wrap to 0x10.
  f.set_u16(fighter(3) + 2 * 7, 0xFFF0);
  f.set_u32(entry(0) + 0x50, 7);
  f.set_u32(entry(1) + 0x50, 100);
  f.set_u32(name(5) + 0x134 + 4 * 3, 1000);
  const u32 r3 = run({kRecord});
  EXPECT_EQ(r3, 120u);  // slot 1, the last in the match, has no name
  EXPECT_EQ(rt::read16(f.cpu(), fighter(3) + 2 * 7), 0xFFFFu);
  EXPECT_EQ(rt::read16(f.cpu(), fighter(7) + 2 * 3), 4u);
  EXPECT_EQ(rt::read16(f.cpu(), fighter(3) + 0x34 + 0x1A), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), fighter(7) + 0x34 + 0x1C), 1u);  // the winner
  EXPECT_EQ(rt::read16(f.cpu(), fighter(3) + 0x34 + 0x1E), 1u);  // the last player
  // The time is kept in whole seconds at 60 frames each: 3599 / 60 gives 59, with the remainder
  // dropped.
  EXPECT_EQ(rt::read32(f.cpu(), fighter(3) + 0x34 + 0x20), 59u);
  EXPECT_EQ(rt::read32(f.cpu(), fighter(3) + 0x34 + 0x24), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), name(5) + 0xF0 + 0x1A), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), name(5) + 0x134 + 4 * 3), 1059u);
  // The knock-out counts of a name record fill 120 halfwords up to 0xF0, where its statistics
  // block starts. Index 120 would therefore land on the first statistics field, so the port has to
  // leave unnamed opponents out.
  EXPECT_EQ(rt::read16(f.cpu(), name(5) + 2 * 120), 0u);  // an unnamed opponent counts nowhere
  EXPECT_EQ(rt::read32(f.cpu(), kTotals + 0x10), 7u + 7u + 100u);  // the named player twice
}

TEST_F(VersusRecords, EmptyMatchWritesNothingAndLeavesTheDivisor) {
  // With no slot in use, r3 comes back as a fixed leftover value and not as a name index.
  EXPECT_EQ(run({kRecord}), 0x88890000u);
  EXPECT_EQ(rt::read32(f.cpu(), kTotals + 0x10), 0u);
}

TEST_F(VersusRecords, StatisticsLimitsAndCoinFields) {
  constexpr u32 kStats = 0x80700000;
  for (u32 i = 0; i < 4; ++i) player(i, i, 120);
  f.set_u8(kRecord + 0x05, 2);
  f.set_u32(kStats + 0x04, 0xFFFFFFF0);
  f.set_u32(entry(0) + 0x38, 0x20);
  f.set_u16(kStats + 0x18, 0x0100);
  f.set_u32(entry(0) + 0x4C, 0x12345);
  f.set_u32(kStats + 0x24, 0xFFFE);
  f.set_u16(kStats + 0x00, 0xFFFE);
  f.set_u16(entry(0) + 0x0A, 5);
  f.set_u32(entry(0) + 0x68, 9);
  EXPECT_EQ(run({kRecord, 0, kStats}), 9u);
  // This field has no upper limit: 0xFFFFFFF0 + 0x20 wraps to 0x10.
  EXPECT_EQ(rt::read32(f.cpu(), kStats + 0x04), 0x10u);
  // Here the match value replaces the old one, cut to 16 bits. A sum would have given 0x2445.
  EXPECT_EQ(rt::read16(f.cpu(), kStats + 0x18), 0x2345u);
  // The field is 32 bits wide but still stops at 0xFFFF: 0xFFFE plus the four players would be
  // 0x10002.
  EXPECT_EQ(rt::read32(f.cpu(), kStats + 0x24), 0xFFFFu);
  EXPECT_EQ(rt::read16(f.cpu(), kStats + 0x00), 0xFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kStats + 0x40), 9u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80161C90u, 0x8015EDBCu), (std::vector<u32>{20, 24, 28}));
}

}  // namespace
}  // namespace gm_versus_records_smoke
}  // namespace korv::game::gm_versus_records_smoke_test
