// The multi-man enemy stream read from outside: which slots count as active,
// what an entering enemy is handed and in which order its stores land, and
// the per-frame proc's end checks, KO count, stock display and loop-backs,
// each from its own call site.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multi_man_stream_test {
namespace gm_multi_man_stream {
namespace {

constexpr u32 kCount = 0x80181BFC;
constexpr u32 kEnter = 0x80181C80;
constexpr u32 kFrame = 0x80181E18;

constexpr u32 kSlotType = 0x8003241C;
constexpr u32 kGetTeam = 0x80033370;
constexpr u32 kGetFalls = 0x80034CA4;
constexpr u32 kSetFalls = 0x80034E04;
constexpr u32 kSetSelfDestructs = 0x8003528C;
constexpr u32 kSetNametag = 0x800355E0;
constexpr u32 kFrameCount = 0x8016AEDC;
constexpr u32 kClock = 0x8016AEEC;
constexpr u32 kClockSeconds = 0x8016AEFC;
constexpr u32 kEndNow = 0x8016B328;
constexpr u32 kEndCause = 0x8016B33C;
constexpr u32 kPlaceEnemy = 0x8016EDDC;
constexpr u32 kRemoveEnemy = 0x8016EF98;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kStock = 0x802FA2D0;
constexpr u32 kShowEnemy = 0x802FD28C;

constexpr u32 kSpawnCount = 0x80472ED8;
constexpr u32 kKoCarry = 0x80472EDC;
constexpr u32 kStartDelay = 0x80472EE0;
constexpr u32 kTemplate = 0x80472EE4;
constexpr u32 kCleared = 0x80473594;
constexpr u32 kKoCount = 0x80473596;
constexpr u32 kFrames = 0x80473598;
constexpr u32 kResultMode = 0x8047359C;

constexpr u32 entry(u32 i) { return 0x80472F2C + 16 * i; }

struct Call {
  u32 target, r3, r4;
  bool operator==(const Call&) const = default;
};

// The stores of a call outside the stack (the frame's back chain left out).
std::vector<std::string> stores_off_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.addr < 0x81000000) out.push_back(testing::store_texts({e})[0]);
  return out;
}

struct MultiManStream : ::testing::Test {
  testing::PortFixture f;
  std::array<u32, 6> falls{};
  std::array<u32, 6> types{0, 3, 3, 3, 3, 3};
  u32 game_mode = 35;
  u32 team = 0;
  u32 clock = 1, seconds = 0;
  std::vector<u8> placed;
  std::vector<Call> calls;  // every stand-in call in order, ported callees not included
  std::function<void(rt::Cpu&)> after_slot_type;

  MultiManStream() {
    f.register_unit("vantor/gm/gm_181A");
    auto record = [this](u32 target, std::function<void(rt::Cpu&)> then = nullptr) {
      f.stub(target, [this, target, then](rt::Cpu& c) {
        calls.push_back({target, c.regs.gpr[3], c.regs.gpr[4]});
        if (then) then(c);
      });
    };
    record(kGetFalls, [this](rt::Cpu& c) { c.regs.gpr[3] = falls.at(c.regs.gpr[3]); });
    record(kSlotType, [this](rt::Cpu& c) {
      c.regs.gpr[3] = types.at(c.regs.gpr[3]);
      if (after_slot_type) after_slot_type(c);
    });
    record(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    record(kGetTeam, [this](rt::Cpu& c) { c.regs.gpr[3] = team; });
    record(kClock, [this](rt::Cpu& c) { c.regs.gpr[3] = clock; });
    record(kClockSeconds, [this](rt::Cpu& c) { c.regs.gpr[3] = seconds; });
    record(kFrameCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC0DE1234; });
    // The slot an enemy is put into becomes an active one.
    record(kPlaceEnemy, [this](rt::Cpu& c) {
      placed.clear();
      for (u32 i = 0; i < 36; ++i) placed.push_back(rt::read8(c, c.regs.gpr[4] + i));
      const u32 slot = c.regs.gpr[3];
      if (slot < 6) {
        types[slot] = 1;
        falls[slot] = 0;
      }
      c.regs.gpr[3] = 0xDEAD;
    });
    for (u32 a : {kSetFalls, kSetSelfDestructs, kRemoveEnemy, kSetNametag, kShowEnemy, kEndNow, kEndCause, kStock})
      record(a);
    plant_calls(f, kCount, {kGetFalls, kSlotType});
    plant_calls(f, kEnter,
                {kGameMode, kGetFalls, kSlotType, kSlotType, kSetFalls, kSetSelfDestructs, kRemoveEnemy, kGetTeam,
                 kPlaceEnemy, kSetNametag, kShowEnemy});
    plant_calls(f, kFrame, {kGameMode, kGetFalls, kClock,      kClockSeconds, kEndCause, kEndNow, kGetFalls,
                            kEndCause, kEndNow,   kFrameCount, kCount,        kCount,    kStock,  kEnter,
                            kGetFalls, kSlotType, kEndCause,   kEndNow,       kEnter,    kCount,  kStock});
  }

  void set_entry(u32 i, i32 state, u8 max_active, u8 kind = 0x13, u8 level = 0x86, u8 type = 0xF2,
                 u32 attack = 0xBF8CCCCD, u32 defense = 0x00000123) {
    f.set_u32(entry(i), u32(state));
    f.set_u8(entry(i) + 4, max_active);
    f.set_u8(entry(i) + 5, kind);
    f.set_u8(entry(i) + 6, level);
    f.set_u8(entry(i) + 7, type);
    f.set_u32(entry(i) + 8, attack);
    f.set_u32(entry(i) + 12, defense);
  }
  i32 state_of(u32 i) { return i32(rt::read32(f.cpu(), entry(i))); }
  std::vector<Call> calls_of(u32 target) const {
    std::vector<Call> v;
    for (const Call& c : calls)
      if (c.target == target) v.push_back(c);
    return v;
  }
  // Return offsets of the calls of `target` made from `caller`'s own code.
  std::vector<u32> sites(u32 caller, u32 target) const {
    std::vector<u32> v;
    for (const auto& c : f.calls_to(target))
      if (c.lr - caller < 0x100) v.push_back(c.lr - caller);
    return v;
  }
  std::vector<u32> first_args(u32 target) const {
    std::vector<u32> v;
    for (const Call& c : calls_of(target)) v.push_back(c.r3);
    return v;
  }
  void reset() {
    calls.clear();
    f.clear_calls();
  }
};

// ---------------------------------------------------------------------------
// The active count

TEST_F(MultiManStream, CountAsksEachSlotInTurnAndSkipsTheTypeOfAFallenOne) {
  falls = {0, 0, 7, 0, 0, 0x80000000};
  types = {3, 1, 1, 3, 0, 1};
  const u32 word = 0x80500010;
  f.set_u32(word, 0x5A5A5A5A);
  f.cpu().regs.gpr[3] = word;
  const auto log = f.call(kCount);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);  // slots 1 and 4
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls, (std::vector<Call>{{kGetFalls, 1, calls[0].r4},
                                      {kSlotType, 1, calls[1].r4},
                                      {kGetFalls, 2, calls[2].r4},
                                      {kGetFalls, 3, calls[3].r4},
                                      {kSlotType, 3, calls[4].r4},
                                      {kGetFalls, 4, calls[5].r4},
                                      {kSlotType, 4, calls[6].r4},
                                      {kGetFalls, 5, calls[7].r4}}));
  // Each inactive slot is written as it is found: 2, then 3, then 5.
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{"80500010: 00000002", "80500010: 00000003",
                                                                 "80500010: 00000005"}));
}

TEST_F(MultiManStream, CountWithoutAReceivingWordStoresNothing) {
  struct Case {
    std::array<u32, 6> falls, types;
    u32 count;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 2, 4, 0xFF}, 5},
      {{0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, 0},
      {{0, 0, 0, 0, 0, 0}, {0, 3, 3, 3, 3, 3}, 0},
      {{9, 0, 0, 0, 0, 0}, {3, 3, 1, 3, 1, 3}, 2},  // slot 0 is never asked
  };
  for (const Case& c : cases) {
    falls = c.falls;
    types = c.types;
    reset();
    f.cpu().regs.gpr[3] = 0;
    const auto log = f.call(kCount);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.count);
    EXPECT_TRUE(stores_off_stack(log).empty());
    EXPECT_EQ(first_args(kGetFalls), (std::vector<u32>{1, 2, 3, 4, 5}));
  }
}

// ---------------------------------------------------------------------------
// An enemy entering

TEST_F(MultiManStream, EnteringEnemyGetsTheTemplateWithTheEntrysFieldsInOrder) {
  for (u32 i = 0; i < 36; ++i) f.set_u8(kTemplate + i, u8(0xA0 + i));
  set_entry(12, -1, 2, 0x9C, 0x81, 0xFE, 0x7FA00001, 0x80000123);
  f.set_u32(kStartDelay, 0x7FFFFFFF);
  f.set_u32(kSpawnCount, 0xFFFFFFFF);
  types = {0, 1, 3, 3, 3, 3};  // one active; slot 5 the highest free one
  team = 2;
  f.cpu().regs.gpr[3] = 12;
  const auto log = f.call(kEnter);

  // The calls and their arguments, in order; the free slot is empty, so no
  // enemy is taken out.
  ASSERT_GE(calls.size(), 12u);
  EXPECT_EQ(calls[0].target, kGameMode);
  const std::vector<Call> tail(calls.begin() + 11, calls.end());
  EXPECT_EQ(tail.size(), 5u);
  EXPECT_EQ(tail[0], (Call{kSlotType, 5, tail[0].r4}));
  EXPECT_EQ(tail[1], (Call{kGetTeam, 0, tail[1].r4}));
  const auto place = f.calls_to(kPlaceEnemy);
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(place[0].arg(3), 5u);
  EXPECT_EQ(place[0].arg(4), place[0].sp + 0x10);
  EXPECT_EQ(tail[3], (Call{kSetNametag, 5, 120}));
  EXPECT_EQ(tail[4].target, kShowEnemy);
  EXPECT_EQ(tail[4].r3, 5u);
  EXPECT_TRUE(calls_of(kSetFalls).empty());
  EXPECT_TRUE(calls_of(kRemoveEnemy).empty());

  // The start entry: the template with the entry's fields, bit for bit (a
  // signalling NaN and a negative denormal stay as they are).
  std::vector<u8> expected;
  for (u32 i = 0; i < 36; ++i) expected.push_back(u8(0xA0 + i));
  expected[0] = 0x9C;
  expected[9] = 0;  // player 0's team is not 0
  expected[14] = 0xFE;
  expected[15] = 0x81;
  for (u32 i = 0; i < 4; ++i) expected[24 + i] = u8(0x7FA00001u >> (24 - 8 * i));
  for (u32 i = 0; i < 4; ++i) expected[28 + i] = u8(0x80000123u >> (24 - 8 * i));
  EXPECT_EQ(placed, expected);

  EXPECT_EQ(state_of(12), -2);
  EXPECT_EQ(rt::read32(f.cpu(), kSpawnCount), 0u);

  // Stores after the entry is marked used: team, kind, level, type, the two
  // ratios, then the enemy count.
  const u32 copy = place[0].sp + 0x10;
  std::vector<std::string> after;
  bool marked = false;
  for (const auto& e : log) {
    if (e.addr == entry(12)) marked = true;
    if (marked) after.push_back(testing::store_texts({e})[0]);
  }
  const auto at = [copy](u32 off, const char* bytes) { return fmt::format("{:08X}: {}", copy + off, bytes); };
  EXPECT_EQ(after, (std::vector<std::string>{"80472FEC: FFFFFFFE", at(9, "00"), at(0, "9C"), at(15, "81"),
                                             at(14, "FE"), at(24, "7FA00001"), at(28, "80000123"),
                                             "80472ED8: 00000000"}));
}

TEST_F(MultiManStream, EnteringIntoAFallenEnemysSlotTakesTheOldOneOutFirst) {
  set_entry(3, -1, 5);
  f.set_u32(kStartDelay, 91);
  types = {0, 1, 1, 1, 1, 1};
  falls = {0, 0, 0, 2, 0, 0};
  team = 0;
  f.cpu().regs.gpr[3] = 3;
  f.call(kEnter);
  const std::vector<Call> tail(calls.begin() + 10, calls.end());
  ASSERT_EQ(tail.size(), 8u);
  EXPECT_EQ(tail[0], (Call{kSlotType, 3, tail[0].r4}));
  EXPECT_EQ(tail[1], (Call{kSetFalls, 3, 0}));
  EXPECT_EQ(tail[2], (Call{kSetSelfDestructs, 3, 0}));
  EXPECT_EQ(tail[3].target, kRemoveEnemy);
  EXPECT_EQ(tail[3].r3, 3u);
  EXPECT_EQ(tail[4], (Call{kGetTeam, 0, tail[4].r4}));
  EXPECT_EQ(tail[5].target, kPlaceEnemy);
  EXPECT_EQ(placed[9], 1);  // player 0 in team 0: the enemy in team 1
  EXPECT_EQ(testing::return_offsets(f, kEnter, kSlotType), (std::vector<u32>{12, 12, 12, 12, 16}));
  EXPECT_EQ(testing::return_offsets(f, kEnter, kGetFalls), (std::vector<u32>{8, 8, 8, 8, 8}));
}

// The slot word lives in the frame and is read again at each use.
TEST_F(MultiManStream, TheSlotIsReadFromTheFrameAtEachUse) {
  set_entry(0, -1, 5);
  f.set_u32(kStartDelay, 91);
  types = {0, 1, 1, 1, 1, 3};
  falls = {0, 0, 0, 0, 0, 0};
  bool moved = false;
  after_slot_type = [&](rt::Cpu& c) {
    // The question about the chosen slot: move the word under the caller.
    if (calls_of(kSlotType).size() == 6 && !moved) {
      rt::write32(c, c.regs.gpr[1] + 0x38, 2);
      moved = true;
    }
  };
  f.cpu().regs.gpr[3] = 0;
  f.call(kEnter);
  ASSERT_TRUE(moved);
  EXPECT_EQ(first_args(kSetFalls), (std::vector<u32>{}));  // slot 5 was empty
  EXPECT_EQ(f.calls_to(kPlaceEnemy).at(0).arg(3), 2u);
  EXPECT_EQ(calls_of(kSetNametag).at(0).r3, 2u);
  EXPECT_EQ(calls_of(kShowEnemy).at(0).r3, 2u);
}

TEST_F(MultiManStream, EntryLimitIsUnsignedAndTheDelaySigned) {
  struct Case {
    u32 active;  // enemies in before the call
    u8 max_active;
    u32 delay;
    bool enters;
  } cases[] = {
      {0, 1, 91, true},          {1, 1, 91, false},         {4, 5, 91, true},         {4, 4, 91, false},
      {4, 0x80, 91, true},       {3, 0xFF, 91, true},       {0, 0, 91, false},        {0, 1, 90, false},
      {0, 1, 0x80000000, false}, {0, 1, 0x7FFFFFFF, true},  {0, 1, 0xFFFFFFFF, false},
      // Five in and a limit above five: no free slot, nobody enters.
      {5, 6, 91, false},         {5, 0xFF, 0x1000, false},
  };
  for (const Case& c : cases) {
    types = {0, 3, 3, 3, 3, 3};
    falls = {};
    for (u32 k = 1; k <= c.active; ++k) types[k] = 1;
    set_entry(40, -1, c.max_active);
    f.set_u32(kStartDelay, c.delay);
    f.set_u32(kSpawnCount, 10);
    reset();
    f.cpu().regs.gpr[3] = 40;
    f.call(kEnter);
    const std::string what = fmt::format("{} in, limit {}, delay {:#x}", c.active, c.max_active, c.delay);
    EXPECT_EQ(state_of(40), c.enters ? -2 : -1) << what;
    EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), c.enters ? 1u : 0u) << what;
    EXPECT_EQ(rt::read32(f.cpu(), kSpawnCount), c.enters ? 11u : 10u) << what;
    EXPECT_EQ(calls_of(kGameMode).size(), 1u) << what;
    if (c.enters) {
      EXPECT_EQ(f.calls_to(kPlaceEnemy)[0].arg(3), 5u) << what;
    }
  }
}

// ---------------------------------------------------------------------------
// The per-frame proc

TEST_F(MultiManStream, StartDelayCountsUpSignedAndStopsAt91) {
  set_entry(0, 999, 1);
  types = {0, 1, 3, 3, 3, 3};
  struct Case {
    u32 before, after;
  } cases[] = {{0, 1}, {89, 90}, {90, 91}, {91, 91}, {500, 500}, {0x80000000, 0x80000001}, {0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    f.set_u32(kStartDelay, c.before);
    f.call(kFrame);
    EXPECT_EQ(rt::read32(f.cpu(), kStartDelay), c.after) << c.before;
  }
}

TEST_F(MultiManStream, EndChecksByModeAndTheirSites) {
  set_entry(0, 999, 1);
  types = {0, 1, 3, 3, 3, 3};  // an enemy is still in: the end entry does not end the match
  struct Case {
    u32 game_mode, clock, seconds, player_falls;
    std::vector<u32> asked;  // clock, seconds, falls of player 0, in order
    std::vector<u32> causes;
    u8 cleared;
  } cases[] = {
      {35, 0, 59, 0, {kClock, kClockSeconds}, {7}, 1},
      {0x124, 0, 0xABCD003B, 0, {kClock, kClockSeconds}, {7}, 1},  // mode 36 in the low byte
      {36, 0, 60, 0, {kClock, kClockSeconds}, {}, 0},
      {35, 0x100, 59, 0, {kClock}, {}, 0},
      {37, 0, 59, 1, {kGetFalls}, {5}, 0},
      {38, 0, 59, 0x80000000, {kGetFalls}, {5}, 0},
      {38, 0, 59, 0, {kGetFalls}, {}, 0},
      {33, 0, 59, 1, {kGetFalls}, {}, 0},
      {34, 0, 59, 1, {kGetFalls}, {}, 0},
      {32, 0, 59, 1, {}, {}, 0},
      {39, 0, 59, 1, {}, {}, 0},
      {0xE3, 0, 59, 1, {}, {}, 0},
  };
  for (const Case& c : cases) {
    game_mode = c.game_mode;
    clock = c.clock;
    seconds = c.seconds;
    falls[0] = c.player_falls;
    f.set_u8(kCleared, 0);
    reset();
    f.call(kFrame);
    std::vector<u32> asked;
    for (const Call& call : calls) {
      if (call.target == kClock || call.target == kClockSeconds) asked.push_back(call.target);
      if (call.target == kGetFalls && call.r3 == 0) asked.push_back(call.target);
    }
    const std::string what = fmt::format("mode {:#x}", c.game_mode);
    EXPECT_EQ(asked, c.asked) << what;
    EXPECT_EQ(first_args(kEndCause), c.causes) << what;
    EXPECT_EQ(calls_of(kEndNow).size(), c.causes.size()) << what;
    EXPECT_EQ(rt::read8(f.cpu(), kCleared), c.cleared) << what;
    const u32 m = c.game_mode & 0xFF;
    if (!c.causes.empty()) {
      // The cause goes first, then the end; each from its mode's own site.
      const u32 site = m == 35 || m == 36 ? 20 : 32;
      EXPECT_EQ(testing::return_offsets(f, kFrame, kEndCause), (std::vector<u32>{site})) << what;
      EXPECT_EQ(testing::return_offsets(f, kFrame, kEndNow), (std::vector<u32>{site + 4})) << what;
    }
    std::vector<u32> player_falls_sites;
    for (const auto& call : f.calls_to(kGetFalls))
      if (call.arg(3) == 0) player_falls_sites.push_back(call.lr - kFrame);
    if (m == 33 || m == 34) {
      EXPECT_EQ(player_falls_sites, (std::vector<u32>{8})) << what;
    }
    if (m == 37 || m == 38) {
      EXPECT_EQ(player_falls_sites, (std::vector<u32>{28})) << what;
    }
  }
}

TEST_F(MultiManStream, AWonClockStillWalksTheSequenceOnTheSameFrame) {
  game_mode = 36;
  clock = 0;
  seconds = 59;
  set_entry(0, -1, 1);
  f.set_u32(kStartDelay, 91);
  f.call(kFrame);
  EXPECT_EQ(first_args(kEndCause), (std::vector<u32>{7}));
  EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), 1u);
  EXPECT_EQ(state_of(0), -2);
}

TEST_F(MultiManStream, KoCountStockDisplayAndFramesFollowTheirOwnModeValues) {
  // Entries 0-2 used, entry 3 current and full (its limit is 1): one enemy in.
  for (u32 i = 0; i < 3; ++i) set_entry(i, -2, 1);
  set_entry(3, -1, 1);
  types = {0, 3, 1, 3, 3, 3};
  f.set_u32(kStartDelay, 91);
  struct Case {
    u32 game_mode;    // chooses the stock display
    u32 result_mode;  // chooses whether the frame count is kept
    u32 carry;
    u16 kos;
    u32 shown;
    bool frames;
  } cases[] = {
      {33, 33, 0, 2, 10 - 2, true},
      {34, 34, 3, 5, 100 - 5, true},
      {0x121, 35, 0, 2, 10 - 2, false},  // the byte of the game mode counts
      {35, 33, 0, 2, 2, true},
      {36, 34, 0x12345, 0x2347, 0x12347, true},
      {33, 35, 20, 22, u32(10 - 22), false},
      {34, 0x121, 0, 2, 100 - 2, false},  // the kept mode is a whole word
      {40, 38, 7, 9, 9, false},
  };
  for (const Case& c : cases) {
    game_mode = c.game_mode;
    f.set_u32(kResultMode, c.result_mode);
    f.set_u32(kKoCarry, c.carry);
    f.set_u32(kFrames, 0x0BADF00D);
    f.set_u16(kKoCount, 0xFFFF);
    reset();
    f.call(kFrame);
    const std::string what = fmt::format("mode {:#x}/{:#x}", c.game_mode, c.result_mode);
    EXPECT_EQ(rt::read16(f.cpu(), kKoCount), c.kos) << what;
    EXPECT_EQ(first_args(kStock), (std::vector<u32>{c.shown})) << what;
    EXPECT_EQ(rt::read32(f.cpu(), kFrames), c.frames ? 0xC0DE1234u : 0x0BADF00Du) << what;
    EXPECT_EQ(calls_of(kFrameCount).size(), c.frames ? 1u : 0u) << what;
    EXPECT_EQ(testing::return_offsets(f, kFrame, kStock), (std::vector<u32>{52})) << what;
  }
}

TEST_F(MultiManStream, MoreEnemiesInThanEntriesUsedCountsNoKos) {
  set_entry(0, -2, 5);
  set_entry(1, -1, 5);
  types = {0, 1, 1, 1, 3, 3};  // three in, only one entry used
  f.set_u32(kKoCarry, 4);
  game_mode = 33;
  f.call(kFrame);
  EXPECT_EQ(rt::read16(f.cpu(), kKoCount), 4u);
  EXPECT_EQ(first_args(kStock), (std::vector<u32>{10 - 4}));
}

TEST_F(MultiManStream, TheCurrentEntryIsTheFirstNotUsed) {
  struct Case {
    u32 used;  // entries 0..used-1 used
    i32 next;
  } cases[] = {{0, -1}, {7, -1}, {100, -1}, {101, 0}};
  types = {0, 1, 1, 1, 1, 1};  // all five in: nobody enters
  for (const Case& c : cases) {
    for (u32 i = 0; i < 101; ++i) set_entry(i, i < c.used ? -2 : c.next, 0);
    game_mode = 35;
    f.set_u32(kKoCarry, 0);
    reset();
    f.call(kFrame);
    if (c.used == 101) {
      // All used: the proc stops after the mode checks.
      EXPECT_TRUE(calls_of(kStock).empty());
      EXPECT_EQ(calls_of(kGetFalls).size(), 0u);
      continue;
    }
    EXPECT_EQ(rt::read16(f.cpu(), kKoCount), c.used > 5 ? c.used - 5 : 0) << c.used;
  }
}

TEST_F(MultiManStream, EndEntryWinsOnlyWithNoEnemyLeft) {
  struct Case {
    std::array<u32, 6> falls, types;
    bool won;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {0, 3, 3, 3, 3, 3}, true},
      {{0, 1, 1, 2, 1, 1}, {0, 1, 1, 1, 1, 1}, true},
      {{0, 0, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}, false},
      {{0, 1, 1, 1, 1, 0}, {0, 3, 3, 3, 3, 0}, false},
  };
  set_entry(0, -2, 1);
  set_entry(1, 999, 1);
  game_mode = 34;
  for (const Case& c : cases) {
    falls = c.falls;
    types = c.types;
    f.set_u8(kCleared, 0);
    reset();
    const auto log = f.call(kFrame);
    EXPECT_EQ(first_args(kEndCause), c.won ? std::vector<u32>{7} : std::vector<u32>{});
    EXPECT_EQ(calls_of(kEndNow).size(), c.won ? 1u : 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kCleared), c.won ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(kPlaceEnemy).empty());
    if (c.won) {
      EXPECT_EQ(testing::return_offsets(f, kFrame, kEndCause), (std::vector<u32>{68}));
      EXPECT_EQ(testing::return_offsets(f, kFrame, kEndNow), (std::vector<u32>{72}));
      // The end entry's own count, from the proc's third falls site and its
      // slot-type site.
      EXPECT_EQ(sites(kFrame, kGetFalls), (std::vector<u32>{8, 60, 60, 60, 60, 60}));
      for (const u32 s : sites(kFrame, kSlotType)) EXPECT_EQ(s, 64u);
      // The flag is stored before the end is asked for.
      EXPECT_EQ(testing::store_texts(log).back(), "80473594: 01");
    }
  }
}

TEST_F(MultiManStream, LoopBackReArmsInOrderBanksKosAndEntersFromItsTarget) {
  game_mode = 33;
  f.set_u32(kStartDelay, 91);
  f.set_u32(kResultMode, 35);
  for (u32 i = 0; i < 6; ++i) set_entry(i, -2, 2);
  set_entry(6, 3, 2);
  set_entry(3, -2, 2, 0x44);
  types = {0, 3, 3, 3, 3, 1};  // one enemy in
  f.set_u32(kKoCarry, 0x10);
  const auto log = f.call(kFrame);

  // Entries 3, 4, 5 re-armed, one KO banked after each.
  std::vector<std::string> rearm;
  for (const auto& e : log)
    if (e.addr == entry(3) || e.addr == entry(4) || e.addr == entry(5) || e.addr == kKoCarry)
      rearm.push_back(testing::store_texts({e})[0]);
  EXPECT_EQ(rearm, (std::vector<std::string>{"80472F5C: FFFFFFFF", "80472EDC: 00000011", "80472F6C: FFFFFFFF",
                                             "80472EDC: 00000012", "80472F7C: FFFFFFFF", "80472EDC: 00000013",
                                             "80472F5C: FFFFFFFE"}));
  EXPECT_EQ(state_of(6), 3);
  EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), 1u);
  EXPECT_EQ(placed.at(0), 0x44);  // from entry 3
  // The first display counts down (mode 33), with the old carry; the second
  // is the plain count after the enemy went in (two in, carry 0x13).
  EXPECT_EQ(first_args(kStock), (std::vector<u32>{u32(10 - (6 - 1 + 0x10)), 6 - 2 + 0x13}));
  EXPECT_EQ(rt::read16(f.cpu(), kKoCount), 6 - 1 + 0x10);
  EXPECT_EQ(testing::return_offsets(f, kFrame, kStock), (std::vector<u32>{52, 84}));
  EXPECT_TRUE(calls_of(kFrameCount).empty());
}

TEST_F(MultiManStream, LoopBackTargets) {
  struct Case {
    i32 target;
    u32 banked;
    bool enters;
  } cases[] = {
      {5, 0, true},   // the current entry itself: nothing re-armed, entry 5 let in
      {9, 0, false},  // beyond the current entry: only entry 9 tried
      {4, 1, true},
      {0, 5, true},
  };
  game_mode = 37;
  for (const Case& c : cases) {
    for (u32 i = 0; i < 5; ++i) set_entry(i, -2, 3, u8(0x20 + i));
    set_entry(5, c.target, 3, 0x25);
    set_entry(9, -2, 0, 0x29);  // an entry that never lets anyone in
    f.set_u32(kStartDelay, 91);
    f.set_u32(kKoCarry, 0);
    types = {0, 3, 3, 3, 3, 3};
    falls = {};
    reset();
    f.call(kFrame);
    const std::string what = fmt::format("loop back to {}", c.target);
    EXPECT_EQ(rt::read32(f.cpu(), kKoCarry), c.banked) << what;
    EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), c.enters ? 1u : 0u) << what;
    if (c.enters) {
      EXPECT_EQ(placed.at(0), u8(0x20 + c.target)) << what;
      EXPECT_EQ(state_of(u32(c.target)), -2) << what;
    }
    EXPECT_EQ(state_of(5), c.target == 5 ? -2 : c.target) << what;
  }
}

TEST_F(MultiManStream, ReadyEntryEntersFromTheFirstSite) {
  game_mode = 38;
  set_entry(0, -2, 1);
  set_entry(1, -1, 2, 0x55);
  f.set_u32(kStartDelay, 91);
  f.call(kFrame);
  EXPECT_EQ(placed.at(0), 0x55);
  EXPECT_EQ(first_args(kStock), (std::vector<u32>{1}));
}

// The KO count and the stock display each take a count of their own.
TEST_F(MultiManStream, KoCountAndDisplayCountTheEnemiesEachTime) {
  std::vector<u32> answers = {1, 3};
  f.stub(kCount, [&](rt::Cpu& c) {
    c.regs.gpr[3] = answers.front();
    answers.erase(answers.begin());
  });
  f.stub(kEnter);
  game_mode = 34;
  f.set_u32(kKoCarry, 2);
  for (u32 i = 0; i < 4; ++i) set_entry(i, -2, 1);
  set_entry(4, -1, 1);
  f.call(kFrame);
  EXPECT_EQ(rt::read16(f.cpu(), kKoCount), 4 - 1 + 2);
  EXPECT_EQ(first_args(kStock), (std::vector<u32>{100 - (4 - 3 + 2)}));
}

// The proc's calls of its unit's own functions, each from its site: the
// count three times (display, stock, after a loop-back), the entry twice.
TEST_F(MultiManStream, CallsOfTheUnitsOwnFunctionsFromTheirSites) {
  u32 active = 1;
  f.stub(kCount, [&](rt::Cpu& c) { c.regs.gpr[3] = active; });
  f.stub(kEnter);
  game_mode = 35;
  set_entry(0, -2, 1);
  set_entry(1, -2, 1);
  set_entry(2, -1, 1);
  f.call(kFrame);
  EXPECT_EQ(testing::return_offsets(f, kFrame, kCount), (std::vector<u32>{44, 48}));
  ASSERT_EQ(f.calls_to(kEnter).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(3), 2u);
  EXPECT_EQ(testing::return_offsets(f, kFrame, kEnter), (std::vector<u32>{56}));
  EXPECT_EQ(first_args(kStock), (std::vector<u32>{1}));

  f.clear_calls();
  calls.clear();
  set_entry(2, 1, 1);
  active = 0;
  f.call(kFrame);
  EXPECT_EQ(testing::return_offsets(f, kFrame, kCount), (std::vector<u32>{44, 48, 80}));
  for (const auto& c : f.calls_to(kCount)) EXPECT_EQ(c.arg(3), 0u);
  ASSERT_EQ(f.calls_to(kEnter).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(3), 1u);  // the loop-back value read again
  EXPECT_EQ(testing::return_offsets(f, kFrame, kEnter), (std::vector<u32>{76}));
  EXPECT_EQ(first_args(kStock), (std::vector<u32>{2, 2 + 1}));
  EXPECT_EQ(testing::return_offsets(f, kFrame, kStock), (std::vector<u32>{52, 84}));
}

// Ninety frames of waiting, then the stream runs: the first enemy on run 91,
// the second once the first has fallen, the win once both have.
TEST_F(MultiManStream, AWholeShortMatch) {
  game_mode = 36;
  f.set_u32(kResultMode, 36);
  set_entry(0, -1, 1, 0x0A);
  set_entry(1, -1, 1, 0x0B);
  set_entry(2, 999, 1);
  for (int run = 1; run <= 90; ++run) f.call(kFrame);
  EXPECT_TRUE(f.calls_to(kPlaceEnemy).empty());
  f.call(kFrame);
  ASSERT_EQ(f.calls_to(kPlaceEnemy).size(), 1u);
  EXPECT_EQ(placed[0], 0x0A);
  EXPECT_EQ(f.calls_to(kPlaceEnemy)[0].arg(3), 5u);
  f.call(kFrame);
  EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), 1u);  // still in
  falls[5] = 1;
  f.call(kFrame);
  ASSERT_EQ(f.calls_to(kPlaceEnemy).size(), 2u);
  EXPECT_EQ(placed[0], 0x0B);
  EXPECT_EQ(calls_of(kSetFalls).back(), (Call{kSetFalls, 5, 0}));
  EXPECT_EQ(rt::read16(f.cpu(), kKoCount), 1u);
  f.call(kFrame);
  EXPECT_EQ(rt::read16(f.cpu(), kKoCount), 1u);
  EXPECT_TRUE(calls_of(kEndCause).empty());
  falls[5] = 1;
  f.call(kFrame);
  EXPECT_EQ(rt::read16(f.cpu(), kKoCount), 2u);
  EXPECT_EQ(first_args(kEndCause), (std::vector<u32>{7}));
  EXPECT_EQ(rt::read8(f.cpu(), kCleared), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kSpawnCount), 2u);
}

}  // namespace
}  // namespace gm_multi_man_stream
}  // namespace korv::game::gm_multi_man_stream_test
