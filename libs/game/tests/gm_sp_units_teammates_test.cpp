// The single-player teammates, run-record queries and unlock tally, each
// called on the port fixture with its callees as stand-ins (the teammate
// count runs ported under the teammate set-up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_sp_units_teammates_test {
namespace gm_sp_units_teammates {
namespace {

// Guest addresses of the unit's functions and of their callees. The teammate count at 0x8017DE54
// has no constant and is called by its number.
constexpr u32 kSetupPlayerDefaults = 0x8016795C;
constexpr u32 kPickKind = 0x8017D9C0;
constexpr u32 kNoAllies = 0x8017DB58;
constexpr u32 kAllyKind = 0x8017DB6C;
constexpr u32 kAllyCostume = 0x8017DB78;
constexpr u32 kSetUp = 0x8017DB88;
constexpr u32 kIntoMatch = 0x8017DD7C;
constexpr u32 kRecordOf = 0x8017DEC8;
constexpr u32 kCurrentRecord = 0x8017DF28;
constexpr u32 kModeIndex = 0x8017DF90;
constexpr u32 kLevelOf = 0x8017DFF4;
constexpr u32 kCurrentLevel = 0x8017E068;
constexpr u32 kCurrentMatchKind = 0x8017E0E4;
constexpr u32 kHasTeammate = 0x8017E160;
constexpr u32 kTallyClear = 0x8017E21C;
constexpr u32 kTallyAdd = 0x8017E280;
constexpr u32 kTallyTotal = 0x8017E318;
constexpr u32 kTallyUnlock = 0x8017E3C8;
constexpr u32 kAdventureData = 0x8017E424;
// The stub for this getter returns `classic`, the record behind selector 1. The record at kAllStar
// is reached without a getter call.
constexpr u32 kAllStarData = 0x8017EB30;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kSetUnlockState = 0x8030562C;

constexpr u32 kAdventure = 0x80472C30;
constexpr u32 kClassic = 0x80472CB0;
constexpr u32 kAllStar = 0x80473A18;
// Twelve entries of four bytes: a halfword key, then a count byte at +2. Key 0xFFFF marks a free
// entry.
constexpr u32 kTally = 0x804706D8;

// Three 12-byte teammate records: kind, three more bytes, then two singles at +4 and +8. Kind 33
// means empty.
constexpr u32 kOut = 0x80610000;
constexpr u32 kOpp = 0x80610100;
constexpr u32 kCbA = 0x80620000, kCbB = 0x80620100, kCbC = 0x80620200, kCbD = 0x80620300, kCbE = 0x80620400;

// Each test sets the guest memory and the stubs' answers, calls one function through run() and
// then checks r3, memory and the recorded calls. The stubs capture the fixture, so a change to
// mode, adventure, classic or picks takes effect at the next call.
struct SpUnitsTeammates : ::testing::Test {
  testing::PortFixture f;
  u32 mode = 4;
  // What the two getters return; a test sets them to 0 to play a getter without a record.
  u32 adventure = kAdventure, classic = kClassic;
  std::vector<std::vector<u8>> lists_seen;  // the list the picker was given, at each pick
  // One answer per pick in a test, so it must hold at least as many entries as there are picks.
  // 0x8A has its top bit set to show that the kind is kept as an unsigned byte.
  std::vector<u8> picks{0x8A, 0x0B, 0x0C};
  SpUnitsTeammates() {
    f.register_unit("vantor/gm/gm_17DB");
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(kAdventureData, [this](rt::Cpu& c) { c.regs.gpr[3] = adventure; });
    f.stub(kAllStarData, [this](rt::Cpu& c) { c.regs.gpr[3] = classic; });
    f.stub(kSetupPlayerDefaults);
    f.stub(kSetUnlockState);
    f.stub(kPickKind, [this](rt::Cpu& c) {
      std::vector<u8> list;
      for (u32 i = 0; i < 4; ++i) list.push_back(rt::read8(c, c.regs.gpr[3] + i));
      // The index is the number of picks so far, so it must be read before this pick's list is
      // pushed.
      c.regs.gpr[3] = 0xFFFFFF00u | picks[lists_seen.size()];
      lists_seen.push_back(list);
    });
    // Results with their upper bits set: only the low byte is kept.
    f.stub(kCbA, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0090u + c.regs.gpr[5]; });
    f.stub(kCbB, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1200u + 0x20 + c.regs.gpr[5]; });
    f.stub(kCbC, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFu - c.regs.gpr[5]; });
    // A double that is not a single: the stored word is what stfs makes of it.
    f.stub(kCbD, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0 / 3.0, 7.0}; });
    // The 7.0 in the second slot would show up in the record if the wrong half of the register
    // were stored.
    f.stub(kCbE, [](rt::Cpu& c) { c.regs.fpr[1] = {-2.75, 7.0}; });
    // The order matters to return_offsets: the entry at position n returns at 4 * (n + 1). The
    // count returns at 4, the picker at 8, and the five zeros, standing for the calls through a
    // register, at 12 to 28.
    plant_calls(f, kSetUp, {0x8017DE54, kPickKind, 0, 0, 0, 0, 0});
    plant_calls(f, kIntoMatch, {kSetupPlayerDefaults});
    for (const u32 fn : {kRecordOf, kCurrentRecord, kLevelOf, kCurrentLevel, kCurrentMatchKind, kHasTeammate})
      plant_calls(f, fn, {kGameMode, kAdventureData, kAllStarData});
    plant_calls(f, kModeIndex, {kGameMode});
    plant_calls(f, kTallyUnlock, {kSetUnlockState});
  }
  // Loads the arguments from r3 upwards and returns r3 as the call left it. It takes register
  // arguments only, at most eight; further ones go through stack_callbacks first. The write log is
  // dropped, so tests that need it use f.call directly.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Arguments nine to eleven of the set-up, at sp + 8, + 12 and + 16. They are callbacks A, D and
  // E, while B and C travel in r9 and r10.
  void stack_callbacks(u32 a, u32 d, u32 e) {
    const u32 sp = f.cpu().regs.gpr[1];
    f.set_u32(sp + 8, a);
    f.set_u32(sp + 12, d);
    f.set_u32(sp + 16, e);
  }
};

// Emptying the records touches only the first byte of each, at offsets 0, 12 and 24. The 0x5A fill
// proves that the other 33 bytes stay as they were.
TEST_F(SpUnitsTeammates, CompanionRecordBytes) {
  for (u32 i = 0; i < 36; ++i) f.set_u8(kOut + i, 0x5A);
  run(kNoAllies, {kOut});
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(byte(kOut + i), i % 12 == 0 ? 33 : 0x5A) << i;
  f.set_bytes(kOut + 24, {0x91, 0xE2});
  // Values above 0x7F check that the byte comes back zero-extended, as 0x91 and not 0xFFFFFF91.
  EXPECT_EQ(run(kAllyKind, {kOut, 2}), 0x91u);
  EXPECT_EQ(run(kAllyCostume, {kOut, 2}), 0xE2u);
  // 32-bit arithmetic: an index of -1 reads the record before.
  f.set_bytes(kOut - 12, {0x44, 0x55});
  // 0xFFFFFFFF * 12 wraps to 0xFFFFFFF4, which added to 0x80610000 gives 0x8060FFF4, twelve bytes
  // before the list.
  EXPECT_EQ(run(kAllyKind, {kOut, 0xFFFFFFFFu}), 0x44u);
  EXPECT_EQ(run(kAllyCostume, {kOut, 0xFFFFFFFFu}), 0x55u);
}

// The flags are tried in a fixed order. Bit 0x20 gives no teammates whatever else is set;
// otherwise bit 0x10 gives one for each opponent kind equal to 33; otherwise bit 0x02 gives two;
// with none of these the count is 0. So 0x12 with {1, 2, 3} gives 0, not 2, because 0x10 wins over
// 0x02, and 0xEF gives 0 because of 0x20.
TEST_F(SpUnitsTeammates, TeammateCountByFlags) {
  struct Case {
    u32 flags;
    std::vector<u8> opp;
    u32 expect;
  } cases[] = {
      {0x32, {1, 33, 33}, 0},    {0x12, {1, 33, 33}, 2},   {0x12, {1, 2, 3}, 0},  {0x10, {33, 33, 33}, 3},
      {0x10, {33, 0x80, 33}, 2}, {0x02, {33, 33, 33}, 2},  {0x01, {1, 2, 3}, 0},  {0xFD, {1, 2, 3}, 0},
      {0xDF, {33, 33, 33}, 3},   {0x302, {1, 2, 3}, 2},    {0x320, {1, 2, 3}, 0}, {0xEF, {1, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    f.set_bytes(kOpp, c.opp);
    EXPECT_EQ(run(0x8017DE54, {c.flags, kOpp}), c.expect) << std::hex << c.flags;
  }
}

TEST_F(SpUnitsTeammates, SetUpThreeTeammatesCallsEachCallbackWithItsArguments) {
  f.set_bytes(kOpp, {33, 33, 33});  // flags 0x10, no opponents: three teammates
  stack_callbacks(kCbA | 3, kCbD | 1, kCbE | 2);
  // Taken before the call, as the expected list address is worked out from the caller's stack
  // pointer.
  const u32 sp = f.cpu().regs.gpr[1];
  // The low bits set on the callback addresses are dropped by the branch, so kCbB | 2 still
  // reaches kCbB. The player's kind 0x1A9 is cut to 0xA9 when it goes into the list.
  EXPECT_EQ(run(kSetUp, {kOut, 0x110, 0x203, 0x1C5, kOpp, 0x1A9, kCbB | 2, kCbC | 1}), 3u);
  // The list lives at +0x28 of the 104-byte frame; each pick sees the player
  // and the teammates chosen before it.
  const auto pick = f.calls_to(kPickKind);
  ASSERT_EQ(pick.size(), 3u);
  for (const auto& p : pick) {
    EXPECT_EQ(p.arg(3), sp - 104 + 0x28);
    EXPECT_EQ(p.arg(4), kOpp);
  }
  EXPECT_EQ(lists_seen[0], (std::vector<u8>{0xA9, 33, 33, 33}));
  EXPECT_EQ(lists_seen[1], (std::vector<u8>{0xA9, 0x8A, 33, 33}));
  EXPECT_EQ(lists_seen[2], (std::vector<u8>{0xA9, 0x8A, 0x0B, 33}));
  // Record t must hold the results of round t. Since the byte callbacks mix in the index from r5,
  // a result stored in the wrong record would not match.
  for (u32 t = 0; t < 3; ++t) {
    const u32 e = kOut + 12 * t;
    EXPECT_EQ(byte(e + 0), picks[t]) << t;
    EXPECT_EQ(byte(e + 1), 0x90 + t) << t;
    EXPECT_EQ(byte(e + 2), 0x20 + t) << t;
    EXPECT_EQ(byte(e + 3), 0xFF - t) << t;
    // One third is 0x3FD5555555555555 as a double; rounding to nearest would give 0x3EAAAAAB
    // instead.
    EXPECT_EQ(word(e + 4), 0x3EAAAAAAu) << t;  // stfs keeps the top bits, no rounding
    EXPECT_EQ(word(e + 8), 0xC0300000u) << t;
  }
  // Stage in r3, difficulty in r4 (whole words), the teammate's index in r5.
  for (const u32 cb : {kCbA, kCbB, kCbC}) {
    const auto calls = f.calls_to(cb);
    ASSERT_EQ(calls.size(), 3u) << std::hex << cb;
    for (u32 t = 0; t < 3; ++t) {
      EXPECT_EQ(calls[t].arg(3), 0x1C5u);
      EXPECT_EQ(calls[t].arg(4), 0x203u);
      EXPECT_EQ(calls[t].arg(5), t);
    }
  }
  for (const u32 cb : {kCbD, kCbE}) {
    const auto calls = f.calls_to(cb);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].arg(3), 0x1C5u);
    EXPECT_EQ(calls[2].arg(4), 0x203u);
  }
  // Each callback returns after its own blrl, in the order A, B, C, D, E.
  EXPECT_EQ(return_offsets(f, kSetUp, kPickKind), (std::vector<u32>{8, 8, 8}));
  EXPECT_EQ(return_offsets(f, kSetUp, kCbA), (std::vector<u32>{12, 12, 12}));
  EXPECT_EQ(return_offsets(f, kSetUp, kCbB), (std::vector<u32>{16, 16, 16}));
  EXPECT_EQ(return_offsets(f, kSetUp, kCbC), (std::vector<u32>{20, 20, 20}));
  EXPECT_EQ(return_offsets(f, kSetUp, kCbD), (std::vector<u32>{24, 24, 24}));
  EXPECT_EQ(return_offsets(f, kSetUp, kCbE), (std::vector<u32>{28, 28, 28}));
}

// A null callback is skipped and its field is written as zero. Flag 0x02 alone gives two
// teammates, whatever the opponent kinds are.
TEST_F(SpUnitsTeammates, SetUpWithoutCallbacksWritesZeros) {
  f.set_bytes(kOpp, {1, 33, 33});
  // A non-zero fill tells a zero that was stored from a byte that was never written.
  for (u32 i = 0; i < 36; ++i) f.set_u8(kOut + i, 0xEE);
  stack_callbacks(0, 0, 0);
  EXPECT_EQ(run(kSetUp, {kOut, 0x02, 1, 2, kOpp, 5, 0, 0}), 2u);
  EXPECT_TRUE(f.calls_to(kCbA).empty());
  for (u32 t = 0; t < 2; ++t) {
    const u32 e = kOut + 12 * t;
    EXPECT_EQ(byte(e + 0), picks[t]);
    EXPECT_EQ(byte(e + 1), 0);
    EXPECT_EQ(byte(e + 2), 0);
    EXPECT_EQ(byte(e + 3), 0);
    EXPECT_EQ(word(e + 4), 0u);
    EXPECT_EQ(word(e + 8), 0u);
  }
  // The third record only gets its kind emptied.
  EXPECT_EQ(byte(kOut + 24), 33);
  for (u32 i = 25; i < 36; ++i) EXPECT_EQ(byte(kOut + i), 0xEE) << i;
}

// Flag 0x20 gives a count of 0, so no pick and no callback is made even though all five callbacks
// are set. Each kind is still emptied.
TEST_F(SpUnitsTeammates, SetUpWithNoTeammateEmptiesAllThreeKindsOnly) {
  f.set_bytes(kOpp, {1, 2, 3});
  for (u32 i = 0; i < 36; ++i) f.set_u8(kOut + i, 0xEE);
  stack_callbacks(kCbA, kCbD, kCbE);
  const u32 sp = f.cpu().regs.gpr[1];
  // The registers are loaded by hand here because run() does not hand back the write log.
  const mem::WriteLog log = [&] {
    for (u32 i = 0; i < 8; ++i) f.cpu().regs.gpr[3 + i] = std::vector<u32>{kOut, 0x20, 1, 2, kOpp, 0xC4, kCbB, kCbC}[i];
    return f.call(kSetUp);
  }();
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kPickKind).empty());
  EXPECT_TRUE(f.calls_to(kCbA).empty());
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(byte(kOut + i), i % 12 == 0 ? 33 : 0xEE) << i;
  // The list is filled all the same, the player's kind last.
  const u32 list = sp - 104 + 0x28;
  // The frame is already released, but its bytes are still in guest memory and can be read until
  // something overwrites them.
  EXPECT_EQ(byte(list + 0), 0xC4);
  std::vector<u32> list_stores;
  for (const auto& w : log)
    if (w.addr >= list && w.addr < list + 4) list_stores.push_back(w.addr - list);
  // Offsets within the list in the order they were stored: the three teammate places first, then
  // place 0.
  EXPECT_EQ(list_stores, (std::vector<u32>{1, 2, 3, 0}));
}

// Entries are 36 bytes each, and teammates go in from base + 36, leaving the entry at base as the
// source of byte 9. An empty record is skipped without leaving a gap: record 1 has kind 33, so
// record 2 lands in the second entry. The return value is the number of entries filled, here 2.
TEST_F(SpUnitsTeammates, IntoTheMatchPacksTheTeammatesFromPlayerOne) {
  const u32 base = 0x80630000, list = 0x80631000;
  f.set_u8(base + 9, 0x86);
  // Bytes 2 and 3 of a record change places on the way: 0x93 goes to +15 and 0xA2 to +14.
  f.set_bytes(list, {0x1D, 0x84, 0x93, 0xA2});
  f.set_u32(list + 4, 0x7F800001u);  // a signalling NaN survives lfs/stfs
  f.set_u32(list + 8, 0x00000001u);  // and so does the smallest denormal
  f.set_u8(list + 12, 33);
  f.set_bytes(list + 24, {0x90, 1, 2, 3});
  f.set_f32(list + 28, 1.5f);
  f.set_f32(list + 32, -0.25f);
  // Seeding both flag bytes with other bits set shows that only bit 0x40 changes. At +13 it is
  // set, 0x85 to 0xC5; at +12 it is cleared for kind 0x1D, 0xC3 to 0x83, and kept for kind 0x90.
  for (const u32 p : {base + 36, base + 72, base + 108}) {
    f.set_u8(p + 12, 0xC3);
    f.set_u8(p + 13, 0x85);
  }
  const mem::WriteLog log = [&] {
    f.cpu().regs.gpr[3] = base;
    f.cpu().regs.gpr[4] = list;
    return f.call(kIntoMatch);
  }();
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  const u32 p1 = base + 36, p2 = base + 72;
  EXPECT_EQ(std::vector<u8>({byte(p1 + 0), byte(p1 + 1), byte(p1 + 2), byte(p1 + 3), byte(p1 + 9), byte(p1 + 14),
                             byte(p1 + 15)}),
            (std::vector<u8>{0x1D, 1, 1, 0x84, 0x86, 0xA2, 0x93}));
  EXPECT_EQ(word(p1 + 24), 0x7F800001u);
  EXPECT_EQ(word(p1 + 28), 0x00000001u);
  EXPECT_EQ(byte(p1 + 13), 0xC5);
  EXPECT_EQ(byte(p1 + 12), 0x83);  // kind 0x1D loses the bit
  EXPECT_EQ(byte(p2 + 0), 0x90);
  EXPECT_EQ(byte(p2 + 3), 1);
  EXPECT_EQ(byte(p2 + 9), 0x86);
  EXPECT_EQ(byte(p2 + 14), 3);
  EXPECT_EQ(byte(p2 + 15), 2);
  EXPECT_EQ(word(p2 + 24), 0x3FC00000u);
  EXPECT_EQ(word(p2 + 28), 0xBE800000u);
  EXPECT_EQ(byte(p2 + 13), 0xC5);
  EXPECT_EQ(byte(p2 + 12), 0xC3);
  EXPECT_EQ(byte(base + 108 + 13), 0x85);  // player 3 untouched
  const auto defaults = f.calls_to(kSetupPlayerDefaults);
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0].arg(3), p1);
  EXPECT_EQ(defaults[1].arg(3), p2);
  // Order of the stores into player 1's entry.
  std::vector<u32> order;
  for (const auto& w : log)
    if (w.addr >= p1 && w.addr < p1 + 36) order.push_back(w.addr - p1);
  // Offsets in store order: byte 9, taken from the base entry, comes before the costume at +3, and
  // the two flag bytes come last, +13 before +12.
  EXPECT_EQ(order, (std::vector<u32>{0, 1, 2, 9, 3, 14, 15, 24, 28, 13, 12}));
}

// With three empty kinds nothing is set up and the result is 0. In the second half only the first
// record is empty, so kinds 4 and 5 move up into the first two teammate entries.
TEST_F(SpUnitsTeammates, IntoTheMatchWithAnEmptyListWritesNothing) {
  const u32 base = 0x80630000, list = 0x80631000;
  for (u32 t = 0; t < 3; ++t) f.set_u8(list + 12 * t, 33);
  EXPECT_EQ(run(kIntoMatch, {base, list}), 0u);
  EXPECT_TRUE(f.calls_to(kSetupPlayerDefaults).empty());
  f.set_bytes(list, {33});
  f.set_bytes(list + 12, {4});
  f.set_bytes(list + 24, {5});
  EXPECT_EQ(run(kIntoMatch, {base, list}), 2u);
  EXPECT_EQ(byte(base + 36), 4);
  EXPECT_EQ(byte(base + 72), 5);
}

// Selectors 0 and 1 each cost one getter call, selector 2 is a fixed address and anything else
// gives a null record. The mode maps to a selector first: 3 to 1, 4 to 0, 5 to 2, and other modes
// to 3.
TEST_F(SpUnitsTeammates, RunRecordBySelectorAndByMode) {
  struct Case {
    u32 selector, record;
    size_t getter_calls;
  } by_selector[] = {{0, kAdventure, 1}, {1, kClassic, 1}, {2, kAllStar, 0}, {3, 0, 0}, {0xFF, 0, 0}};
  for (const Case& c : by_selector) {
    f.clear_calls();
    EXPECT_EQ(run(kRecordOf, {c.selector}), c.record) << c.selector;
    EXPECT_EQ(f.calls_to(kAdventureData).size() + f.calls_to(kAllStarData).size(), c.getter_calls);
  }
  struct ModeCase {
    u32 mode, index, record;
  } by_mode[] = {{3, 1, kClassic}, {4, 0, kAdventure}, {5, 2, kAllStar}, {2, 3, 0},
                 {6, 3, 0},        {0, 3, 0},          {0xFF, 3, 0},     {0x7705, 2, kAllStar}};
  for (const ModeCase& c : by_mode) {
    mode = c.mode;
    EXPECT_EQ(run(kModeIndex), c.index) << c.mode;
    // The index query above also asks for the game mode, so its call must be cleared before calls
    // are counted.
    f.clear_calls();
    EXPECT_EQ(run(kCurrentRecord), c.record) << c.mode;
    EXPECT_EQ(f.calls_to(kGameMode).size(), 1u);
    EXPECT_EQ(f.calls_to(kAdventureData).size() + f.calls_to(kAllStarData).size(),
              c.record == kAdventure || c.record == kClassic ? 1u : 0u);
  }
}

// The level is byte 2 of the record and the match kind byte 12. Both come back zero-extended, so
// 0x81 stays 0x81 and cannot be confused with the 0xFFFFFFFF that stands for no record.
TEST_F(SpUnitsTeammates, LevelAndMatchKindOfTheRunRecord) {
  f.set_u8(kAdventure + 2, 0x81);
  f.set_u8(kClassic + 2, 0x02);
  f.set_u8(kAllStar + 2, 0xC3);
  f.set_u8(kAdventure + 12, 0x97);
  f.set_u8(kClassic + 12, 0x08);
  f.set_u8(kAllStar + 12, 0xF4);
  struct Case {
    u32 selector, level;
  } levels[] = {{0, 0x81}, {1, 0x02}, {2, 0xC3}, {3, 0xFFFFFFFF}, {7, 0xFFFFFFFF}};
  for (const Case& c : levels) {
    f.clear_calls();
    EXPECT_EQ(run(kLevelOf, {c.selector}), c.level) << c.selector;
    // Neither the fixed address nor an unknown selector needs a call of any kind.
    if (c.selector >= 2) {
      EXPECT_TRUE(f.calls().empty()) << c.selector;
    }
  }
  struct ModeCase {
    u32 mode, level, kind;
  } modes[] = {{4, 0x81, 0x97}, {3, 0x02, 0x08}, {5, 0xC3, 0xF4}, {6, 0xFFFFFFFF, 0xFFFFFFFF}};
  for (const ModeCase& c : modes) {
    mode = c.mode;
    f.clear_calls();
    EXPECT_EQ(run(kCurrentLevel), c.level) << c.mode;
    EXPECT_EQ(run(kCurrentMatchKind), c.kind) << c.mode;
    // The look-up is inline: no call of the run-record query itself.
    EXPECT_TRUE(f.calls_to(kCurrentRecord).empty());
  }
  // A getter that gives no record.
  adventure = 0;
  classic = 0;
  EXPECT_EQ(run(kLevelOf, {0}), 0xFFFFFFFFu);
  EXPECT_EQ(run(kLevelOf, {1}), 0xFFFFFFFFu);
  mode = 4;
  EXPECT_EQ(run(kCurrentLevel), 0xFFFFFFFFu);
  EXPECT_EQ(run(kCurrentMatchKind), 0xFFFFFFFFu);
  EXPECT_EQ(run(kHasTeammate), 0u);
}

// The teammate records start at +36 of the run record. One kind other than 33 in any of the three
// places is enough for 1; the -1 round leaves all three empty and expects 0.
TEST_F(SpUnitsTeammates, HasTeammateLooksAtTheThreeKinds) {
  const u32 records[] = {kAdventure, kClassic, kAllStar};
  const u32 modes[] = {4, 3, 5};
  for (u32 r = 0; r < 3; ++r) {
    mode = modes[r];
    for (int present = -1; present < 3; ++present) {
      for (u32 t = 0; t < 3; ++t) f.set_u8(records[r] + 36 + 12 * t, int(t) == present ? 0xA1 : 33);
      EXPECT_EQ(run(kHasTeammate), present < 0 ? 0u : 1u) << r << " " << present;
    }
  }
  // Mode 6 has no record, so the answer is 0 even though the last round left a teammate in the
  // kAllStar record.
  mode = 6;
  EXPECT_EQ(run(kHasTeammate), 0u);
}

// The count is a byte that wraps, and adding returns it sign-extended: 200 + 200 = 400 = 0x190,
// kept as 0x90 and returned as 0xFFFFFF90.
TEST_F(SpUnitsTeammates, TallyAddsAndOverflows) {
  run(kTallyClear);
  struct Step {
    u32 id, add, expect;
  } steps[] = {
      {0x0042, 200, 0xFFFFFFC8},   // a new entry: 200 sign-extended
      {0x10042, 200, 0xFFFFFF90},  // upper bits of the key ignored; 400 & 0xFF
      {0x0043, 0, 0},              // a count of 0 still takes an entry
      {0x0043, 0x17F, 0x7F},       // only the low byte is added
      {0x7FFF, 1, 1},
  };
  for (const Step& s : steps) EXPECT_EQ(run(kTallyAdd, {s.id, s.add}), s.expect) << std::hex << s.id;
  EXPECT_EQ(rt::read16(f.cpu(), kTally + 0), 0x42);
  EXPECT_EQ(byte(kTally + 2), 144);
  EXPECT_EQ(rt::read16(f.cpu(), kTally + 4), 0x43);
  EXPECT_EQ(byte(kTally + 6), 0x7F);
  // The total takes the counts as unsigned: 144 + 127 + 1 = 272.
  EXPECT_EQ(run(kTallyTotal), 144u + 0x7F + 1);
}

// Keys are read back from the table as signed halfwords, so 0x8000 becomes 0xFFFF8000 and does not
// match the 0x8000 being looked up. The second add therefore opens a new entry and returns 4
// instead of 7.
TEST_F(SpUnitsTeammates, TallyKeysFromHalfwordSignNeverMatch) {
  run(kTallyClear);
  // 0xFFFF fills a free entry that still reads as free: the next call takes it again.
  EXPECT_EQ(run(kTallyAdd, {0xFFFF, 9}), 9u);
  EXPECT_EQ(rt::read16(f.cpu(), kTally), 0xFFFF);
  EXPECT_EQ(byte(kTally + 2), 9);
  EXPECT_EQ(run(kTallyTotal), 0u);
  // Entry 0 still has the free key 0xFFFF, so this call takes it over and its count starts at 3,
  // not at 9 + 3.
  EXPECT_EQ(run(kTallyAdd, {0x8000, 3}), 3u);
  EXPECT_EQ(run(kTallyAdd, {0x8000, 4}), 4u);
  EXPECT_EQ(rt::read16(f.cpu(), kTally + 0), 0x8000);
  EXPECT_EQ(rt::read16(f.cpu(), kTally + 4), 0x8000);
  EXPECT_EQ(run(kTallyTotal), 7u);
  run(kTallyUnlock);
  const auto unlocks = f.calls_to(kSetUnlockState);
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[0].arg(3), 0xFFFF8000u);
  EXPECT_EQ(unlocks[0].arg(4), 3u);
  EXPECT_EQ(unlocks[1].arg(4), 4u);
}

// Twelve ids fill all 48 bytes. One more new id returns 0xFFFFFFFF and must leave the table as it
// was.
TEST_F(SpUnitsTeammates, FullTallyRefusesAThirteenthId) {
  run(kTallyClear);
  for (u32 id = 0; id < 12; ++id) run(kTallyAdd, {0x100 + id, 0x80 + id});
  std::vector<u8> before;
  for (u32 i = 0; i < 48; ++i) before.push_back(byte(kTally + i));
  EXPECT_EQ(run(kTallyAdd, {0x200, 5}), 0xFFFFFFFFu);
  for (u32 i = 0; i < 48; ++i) EXPECT_EQ(byte(kTally + i), before[i]) << i;
  // A known id still adds when full.
  EXPECT_EQ(run(kTallyAdd, {0x10B, 1}), 0xFFFFFF8Cu);
  u32 sum = 0;
  for (u32 id = 0; id < 12; ++id) sum += 0x80 + id;
  EXPECT_EQ(run(kTallyTotal), sum + 1);
  run(kTallyUnlock);
  const auto unlocks = f.calls_to(kSetUnlockState);
  ASSERT_EQ(unlocks.size(), 12u);
  for (u32 id = 0; id < 12; ++id) {
    EXPECT_EQ(unlocks[id].arg(3), 0x100 + id);
    // The unlock call gets the count zero-extended, 0x8C, unlike the value returned by the add.
    EXPECT_EQ(unlocks[id].arg(4), id == 11 ? 0x8Cu : 0x80 + id);
  }
}

// Clearing stores 0xFFFF in each key and nothing else. The old counts of 0x77 remain in memory,
// but a free key keeps them out of the total and the unlocks.
TEST_F(SpUnitsTeammates, ClearedTallyKeepsItsCountsButCountsNothing) {
  for (u32 e = 0; e < 12; ++e) f.set_bytes(kTally + 4 * e, {0x00, u8(e), 0x77, 0x66});
  const mem::WriteLog log = f.call(kTallyClear);
  std::vector<std::string> expect;
  for (u32 e = 0; e < 12; ++e) {
    EXPECT_EQ(rt::read16(f.cpu(), kTally + 4 * e), 0xFFFF);
    EXPECT_EQ(byte(kTally + 4 * e + 2), 0x77);
  }
  std::vector<u32> addrs;
  for (const auto& w : log) addrs.push_back(w.addr);
  // Exactly one store per entry, in ascending order, so the count bytes are not rewritten even
  // with their old value.
  ASSERT_EQ(addrs.size(), 12u);
  for (u32 e = 0; e < 12; ++e) EXPECT_EQ(addrs[e], kTally + 4 * e);
  EXPECT_EQ(run(kTallyTotal), 0u);
  run(kTallyUnlock);
  EXPECT_TRUE(f.calls_to(kSetUnlockState).empty());
  // Used entries among free ones, in ascending order.
  f.set_bytes(kTally + 4 * 3, {0x01, 0x23, 0xF0});
  // Key 0x8001 is negative as a halfword but still counts as used, since only 0xFFFF is free. The
  // total is 0xF0 + 0x0F = 0xFF.
  f.set_bytes(kTally + 4 * 9, {0x80, 0x01, 0x0F});
  EXPECT_EQ(run(kTallyTotal), 0xFFu);
  run(kTallyUnlock);
  const auto unlocks = f.calls_to(kSetUnlockState);
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[0].arg(3), 0x123u);
  EXPECT_EQ(unlocks[0].arg(4), 0xF0u);
  EXPECT_EQ(unlocks[1].arg(3), 0xFFFF8001u);
}

}  // namespace
}  // namespace gm_sp_units_teammates
}  // namespace korv::game::gm_sp_units_teammates_test
