// The versus records update on the port fixture: per-opponent knock-out
// counters held at 0xFFFF, fighters shared by two players, players without a
// saved name, play time, the statistics of one player with their limits,
// wraps and store order, and the call sites of the kind conversion.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_versus_records_test {
namespace {

constexpr u32 gm_801623A4 = 0x801623A4, fn_80162068 = 0x80162068, fn_80162170 = 0x80162170,
              fn_80161C90 = 0x80161C90;
constexpr u32 gm_CKindToSelKind = 0x80164024, GetPersistentFighterData = 0x8015CC64,
              GetPersistentNameData = 0x8015CC9C, gmMainLib_8015EDBC = 0x8015EDBC, fn_801654A0 = 0x801654A0,
              fn_80165418 = 0x80165418, fn_80165548 = 0x80165548, fn_80161154 = 0x80161154;

constexpr u32 kRecord = 0x80800000, kTotals = 0x80B00000;
// Entries of 0xA8 bytes follow a head of 0x58 bytes, so entry(2) is kRecord + 0x1A8.
constexpr u32 entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }
// Halfword counters start at +0 and are indexed by the opponent's converted kind; this fighter's
// statistics start at +0x34.
constexpr u32 fighter(u32 s) { return 0x80900000 + 0x100 * s; }
// Counters here are indexed by the opponent's name index, statistics start at +0xF0, and play-time
// words indexed by converted kind start at +0x134. The statistics take 0x44 bytes, so the last two
// areas meet exactly.
constexpr u32 name(u32 n) { return 0x80A00000 + 0x200 * n; }
// The shift by two makes a kind used without conversion hit the wrong counter: kind 5 belongs at
// index 7 and kind 9 at index 11.
constexpr u8 sel_of(u8 ckind) { return static_cast<u8>(ckind + 2); }

std::string store32(u32 addr, u32 v) { return fmt::format("{:08X}: {:08X}", addr, v); }
std::string store16(u32 addr, u16 v) { return fmt::format("{:08X}: {:04X}", addr, v); }

class VersusRecords : public ::testing::Test {
 protected:
  VersusRecords() {
    f.register_unit("vantor/gm/gm_1601");
    // The kind conversion answers with more than its low byte.
    f.stub(gm_CKindToSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1200u | sel_of(static_cast<u8>(c.regs.gpr[3])); });
    // The index is not cut to a byte here, so a caller passing on the conversion's full 0x1207
    // would get a far-off block and fail the argument check for 7.
    f.stub(GetPersistentFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(GetPersistentNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    f.stub(gmMainLib_8015EDBC, [](rt::Cpu& c) { c.regs.gpr[3] = kTotals; });
    f.stub(fn_801654A0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4321; });
    f.stub(fn_80165418, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    f.stub(fn_80165548, [this](rt::Cpu& c) { c.regs.gpr[3] = winner; });
    f.stub(fn_80161154, [this](rt::Cpu& c) { c.regs.gpr[3] = last; });
    // The order of each list matters: the call at position k, from zero, is expected to return to
    // the function's address + 4 * k + 4.
    plant_calls(f, gm_801623A4, {fn_80162068, fn_80162170});
    plant_calls(f, fn_80162068,
                {gm_CKindToSelKind, GetPersistentFighterData, gm_CKindToSelKind, gm_CKindToSelKind, gm_CKindToSelKind,
                 fn_80161C90});
    plant_calls(f, fn_80162170,
                {GetPersistentNameData, gm_CKindToSelKind, gm_CKindToSelKind, gm_CKindToSelKind, fn_80161C90});
    plant_calls(f, fn_80161C90,
                {fn_801654A0, fn_80165418, fn_80165548, fn_80161154, gmMainLib_8015EDBC, gmMainLib_8015EDBC,
                 gmMainLib_8015EDBC});
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Types 0 and 1 take part in the match and type 3 does not. Name index 120 marks a player
  // without a saved name, whom the name pass skips.
  void player(u32 i, u8 type, u8 ckind, u8 name_index) {
    f.set_u8(entry(i), type);
    f.set_u8(entry(i) + 0x01, ckind);
    f.set_u8(entry(i) + 0x04, name_index);
  }
  static std::vector<std::string> guest_stores(const mem::WriteLog& log) { return gm_records::guest_store_texts(log); }
  u16 h(u32 addr) { return rt::read16(cpu(), addr); }
  u32 w(u32 addr) { return rt::read32(cpu(), addr); }

  testing::PortFixture f;
  u32 winner = 0x100, last = 0x100;
};

TEST_F(VersusRecords, BothPassesAddKnockOutsPlayTimeAndStatistics) {
  player(0, 0, 5, 7);
  player(1, 1, 9, 120);
  player(2, 3, 1, 4);  // not in the match
  player(3, 0, 5, 3);  // the same fighter as slot 0
  player(4, 0, 20, 9);
  player(5, 0, 21, 10);
  f.set_u32(kRecord + 0x08, 3599);
  // The row is the scoring player and the column the opponent. The 9 on the diagonal must be added
  // nowhere, and neither may the 0x55 for absent slot 2.
  const u32 kos[4][4] = {{9, 0x20, 0x55, 2}, {1, 0, 0x66, 4}, {7, 7, 7, 7}, {3, 5, 0x66, 0}};
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 4; ++j) f.set_u16(entry(i) + 0x10 + 2 * j, static_cast<u16>(kos[i][j]));
  f.set_u32(entry(0) + 0x50, 0x100);
  f.set_u32(entry(1) + 0x50, 0x10);
  f.set_u32(entry(3) + 0x50, 0x1);
  // This is the fourth of the words at +0x50, the last one added outside match mode 2, so it shows
  // up in r3 at the end.
  f.set_u32(entry(3) + 0x5C, 0x5C5C);
  f.set_u32(kTotals + 0x10, 0xFFFFFFFF);
  const u32 f7 = fighter(7), f11 = fighter(11);
  f.set_u16(f7 + 2 * 11, 0xFFF0);
  f.set_u16(f7 + 2 * 7, 0x0100);
  f.set_u16(f7 + 2 * 3, 0x0077);
  f.set_u16(f11 + 2 * 7, 0x0010);
  f.set_u16(name(7) + 2 * 3, 0xFFFE);
  f.set_u16(name(3) + 2 * 7, 0x1234);
  // 3599 frames divide down to 59 seconds, 0x3B, and 0xFFFFFFF0 + 0x3B wraps to 0x2B. Play time is
  // not held at a limit as the knock-out counters are.
  f.set_u32(name(7) + 0x134 + 4 * 7, 0xFFFFFFF0);
  f.set_u32(name(3) + 0x134 + 4 * 7, 100);
  f.set_u32(name(3) + 0xF0 + 0x34, 0x01000000);

  cpu().regs.gpr[3] = kRecord;
  f.call(gm_801623A4);

  EXPECT_EQ(h(f7 + 2 * 11), 0xFFFF);  // 0xFFF0 + 0x20, then + 5: held
  // 0x0100 + 2 from slot 0 against slot 3 + 3 from slot 3 against slot 0, since both players write
  // to the same fighter block.
  EXPECT_EQ(h(f7 + 2 * 7), 0x0105);   // each player's knock-outs of the other
  EXPECT_EQ(h(f7 + 2 * 3), 0x0077);   // slot 2 sat out
  EXPECT_EQ(h(f11 + 2 * 7), 0x0015);  // the unnamed player counts as a fighter
  EXPECT_EQ(h(name(7) + 2 * 3), 0xFFFF);
  EXPECT_EQ(h(name(3) + 2 * 7), 0x1237);
  EXPECT_EQ(w(name(7) + 0x134 + 4 * 7), 0x2Bu);  // 59 seconds, wrapped
  EXPECT_EQ(w(name(3) + 0x134 + 4 * 7), 159u);
  EXPECT_EQ(h(f7 + 0x34 + 0x1A), 2);  // both players of the fighter
  EXPECT_EQ(h(f11 + 0x34 + 0x1A), 1);
  EXPECT_EQ(h(name(7) + 0xF0 + 0x1A), 1);
  EXPECT_EQ(h(name(3) + 0xF0 + 0x1A), 1);
  EXPECT_EQ(h(name(120) + 0xF0 + 0x1A), 0);
  EXPECT_EQ(h(fighter(sel_of(1)) + 0x34 + 0x1A), 0);
  // The statistics routine adds the word at +0x50 to the totals on each run: slots 0, 1 and 3 in
  // the fighter pass, then slots 0 and 3 again in the name pass.
  EXPECT_EQ(w(kTotals + 0x10), 0xFFFFFFFFu + 2 * 0x100 + 0x10 + 2 * 0x1);  // named players twice
  // The last player in the match has a name: r3 is its last statistics word.
  EXPECT_EQ(cpu().regs.gpr[3], 0x01005C5Cu);

  // Each conversion returns after its own call.
  std::vector<u32> sites;
  for (const auto& c : f.calls_to(gm_CKindToSelKind)) sites.push_back(c.lr);
  // s0 converts the player's own kind. For each opponent s1 serves the limit test, s2 the sum when
  // it fits, and s3 the store, so a counter that reaches the limit skips s2.
  const u32 s0 = fn_80162068 + 4, s1 = fn_80162068 + 12, s2 = fn_80162068 + 16, s3 = fn_80162068 + 20;
  const u32 n0 = fn_80162170 + 8, n1 = fn_80162170 + 12, n2 = fn_80162170 + 16;
  const std::vector<u32> expected{s0, s1, s3, s1, s2, s3,             // slot 0: slot 1 overflows, slot 3
                                  s0, s1, s2, s3, s1, s2, s3,         // slot 1
                                  s0, s1, s2, s3, s1, s3,             // slot 3: slot 1 is held
                                  n0, n1, n2, n0, n1, n2};            // play time of slots 0 and 3
  EXPECT_EQ(sites, expected);
  std::vector<u32> converted;
  for (const auto& c : f.calls_to(gm_CKindToSelKind)) converted.push_back(c.arg(3));
  // Kinds 20 and 21 are absent, which shows that slots 4 and 5 are not visited although their type
  // is 0.
  EXPECT_EQ(converted, (std::vector<u32>{5, 9, 9, 5, 5, 5, 9, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9, 5, 5, 5, 5, 5, 5}));
  std::vector<u32> fighters, names;
  for (const auto& c : f.calls_to(GetPersistentFighterData)) fighters.push_back(c.arg(3));
  for (const auto& c : f.calls_to(GetPersistentNameData)) names.push_back(c.arg(3));
  // Slot 3 looks up block 7 again instead of reusing the result from slot 0.
  EXPECT_EQ(fighters, (std::vector<u32>{7, 11, 7}));
  EXPECT_EQ(names, (std::vector<u32>{7, 3}));
}

TEST_F(VersusRecords, ResultWhenTheLastPlayerHasNoNameOrNobodyPlayed) {
  player(0, 0, 5, 7);
  player(1, 1, 9, 120);
  player(2, 3, 1, 4);
  player(3, 3, 1, 4);
  cpu().regs.gpr[3] = kRecord;
  f.call(gm_801623A4);
  // Slot 1 is the last one in the match, and its name index is what stays in r3 when its name pass
  // is skipped.
  EXPECT_EQ(cpu().regs.gpr[3], 120u);

  for (u32 i = 0; i < 4; ++i) player(i, 3, 5, 7);
  player(4, 0, 5, 7);  // slots 4 and 5 are never read
  player(5, 0, 5, 7);
  // Calls from the first run would otherwise fail the check for an empty list below.
  f.clear_calls();
  cpu().regs.gpr[3] = kRecord;
  EXPECT_EQ(guest_stores(f.call(gm_801623A4)), std::vector<std::string>{});
  EXPECT_EQ(cpu().regs.gpr[3], 0x88890000u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(VersusRecords, StatisticsOfOnePlayerInTheirOrder) {
  constexpr u32 P = 0x80C00000;
  struct Case {
    const char* what;
    u8 match_mode;
    u32 frames;
    u32 winner, last;
    u16 stored_max;
    u32 entry_max;
    u16 stored_counts;  // +0x00, +0x1A, +0x1C, +0x1E
    u32 stored_players;
  } const cases[] = {
      {"time match, nothing held", 0, 3600, 2, 2, 0x0100, 0x12345, 0x0010, 7},
      {"coin match, counters held", 2, 3599, 0x102, 0x102, 0x0100, 0x00FF, 0xFFFF, 0xFFFE},
      {"players wrap before the hold", 1, 59, 0, 1, 0x0100, 0x0101, 0x0001, 0xFFFFFFFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    winner = c.winner;
    last = c.last;
    // The whole record is cleared so that nothing set for the previous case leaks into this one.
    f.set_bytes(kRecord, std::vector<u8>(0x58 + 0xA8 * 6, 0));
    player(0, 0, 1, 1);
    player(1, 3, 1, 1);
    player(2, 1, 1, 1);
    player(3, 0, 1, 1);
    player(4, 0, 1, 1);  // slots 4 and 5 do not count
    f.set_u8(kRecord + 0x05, c.match_mode);
    f.set_u32(kRecord + 0x08, c.frames);
    const u32 e = entry(2);
    f.set_u16(e + 0x0A, 0x20);
    for (u32 k = 0; k < 5; ++k) f.set_u32(e + 0x38 + 4 * k, 0x20 + k);
    // The maximum is compared as a whole word but stored as a halfword: 0x12345 beats 0x0100 and
    // leaves 0x2345.
    f.set_u32(e + 0x4C, c.entry_max);
    for (u32 k = 0; k < 7; ++k) f.set_u32(e + 0x50 + 4 * k, 0x1000 * (k + 1));
    // Stored statistics: words near the wrap, the counters as the case says.
    std::vector<u8> stats(68, 0xCC);
    f.set_bytes(P, stats);
    // A start at 0xFFF0 makes adding 0x20 cross the limit; starting at 0xFFFF would not tell a
    // held sum from an untouched one.
    f.set_u16(P + 0x00, c.stored_counts == 0xFFFF ? 0xFFF0 : c.stored_counts);
    for (u32 k = 0; k < 5; ++k) f.set_u32(P + 0x04 + 4 * k, 0xFFFFFFF0);
    f.set_u16(P + 0x18, c.stored_max);
    for (const u32 off : {0x1Au, 0x1Cu, 0x1Eu}) f.set_u16(P + off, c.stored_counts);
    f.set_u32(P + 0x20, 0xFFFFFFFF);
    f.set_u32(P + 0x24, c.stored_players);
    for (u32 k = 0; k < 7; ++k) f.set_u32(P + 0x28 + 4 * k, 0x10 * k);
    f.set_u32(kTotals + 0x10, 0xFFFFF000);
    f.clear_calls();

    cpu().regs.gpr[3] = kRecord;
    cpu().regs.gpr[4] = 2;
    cpu().regs.gpr[5] = P;
    const std::vector<std::string> stores = guest_stores(f.call(fn_80161C90));

    const auto held = [](u32 v) { return static_cast<u16>(v > 0xFFFF ? 0xFFFF : v); };
    std::vector<std::string> want;
    // The expected stores follow in the order the routine makes them, so reordering its steps
    // fails the test even when the final memory is equal.
    want.push_back(store16(P, held((c.stored_counts == 0xFFFF ? 0xFFF0u : c.stored_counts) + 0x20u)));
    for (u32 k = 0; k < 5; ++k) want.push_back(store32(P + 0x04 + 4 * k, 0xFFFFFFF0u + 0x20 + k));
    if (c.entry_max > c.stored_max) want.push_back(store16(P + 0x18, static_cast<u16>(c.entry_max)));
    want.push_back(store16(P + 0x1A, held(c.stored_counts + 1u)));
    // The answer is compared as a full word: 0x102 does not match slot 2 although its low byte
    // does.
    if (c.winner == 2) want.push_back(store16(P + 0x1C, held(c.stored_counts + 1u)));
    if (c.last == 2) want.push_back(store16(P + 0x1E, held(c.stored_counts + 1u)));
    // The store happens even when nothing is added: 59 frames give 0 seconds and write 0xFFFFFFFF
    // back.
    want.push_back(store32(P + 0x20, 0xFFFFFFFFu + c.frames / 60));
    // Slots 0, 2 and 3 make three players. The sum wraps before the limit is applied, so
    // 0xFFFFFFFE + 3 stores 1, while 0xFFFE + 3 is held at 0xFFFF.
    const u32 players = c.stored_players + 3;
    want.push_back(store32(P + 0x24, players > 0xFFFF ? 0xFFFF : players));
    want.push_back(store32(P + 0x28, 0x1000));
    want.push_back(store32(kTotals + 0x10, 0xFFFFF000u + 0x1000));
    for (u32 k = 1; k < 4; ++k) want.push_back(store32(P + 0x28 + 4 * k, 0x10 * k + 0x1000 * (k + 1)));
    // Match mode 2 adds three more words, which also moves the final r3 from the word at index 3
    // to the word at index 6.
    if (c.match_mode == 2)
      for (u32 k = 4; k < 7; ++k) want.push_back(store32(P + 0x28 + 4 * k, 0x10 * k + 0x1000 * (k + 1)));
    EXPECT_EQ(stores, want);
    EXPECT_EQ(cpu().regs.gpr[3], c.match_mode == 2 ? 0x60u + 0x7000 : 0x30u + 0x4000);
    // The halfword between the first counter and the words at +0x04 keeps its fill pattern.
    EXPECT_EQ(rt::read16(cpu(), P + 0x02), 0xCCCC);

    const auto calls = f.calls();
    std::vector<u32> order;
    for (const auto& call : calls) order.push_back(call.target);
    EXPECT_EQ(order, (std::vector<u32>{fn_801654A0, fn_80165418, fn_80165548, fn_80161154, gmMainLib_8015EDBC,
                                       gmMainLib_8015EDBC, gmMainLib_8015EDBC}));
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].arg(3), kRecord);
    EXPECT_EQ(calls[1].arg(3), kRecord);
    EXPECT_EQ(calls[2].arg(3), kRecord);
    // The answers arrive in reverse: the second call's result goes into r4 and the first call's
    // into r5.
    EXPECT_EQ(calls[2].arg(4), 0x77u);
    EXPECT_EQ(calls[2].arg(5), 0x4321u);
    EXPECT_EQ(calls[3].arg(3), kRecord);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(calls[4 + k].lr, fn_80161C90 + 20 + 4 * k) << "totals call " << k;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80161C90u, 0x8015EDBCu), (std::vector<u32>{20, 24, 28}));
}

}  // namespace
}  // namespace korv::game::gm_records_versus_records_test
