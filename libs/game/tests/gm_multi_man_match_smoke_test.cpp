// The multi-man enemy stream on the port fixture: the active count, an enemy
// entering from an entry, the per-frame proc and the match set-up.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multi_man_match_smoke_test {
namespace gm_multi_man_match_smoke {
namespace {

// The tests start these four guest routines directly. The addresses in the next group are stubbed,
// so what they do in the real game plays no part in a result.
constexpr u32 kCount = 0x80181BFC;
constexpr u32 kEnter = 0x80181C80;
constexpr u32 kFrame = 0x80181E18;
constexpr u32 kSetUp = 0x80182174;

constexpr u32 kArchive = 0x80016DBC;
constexpr u32 kSlotType = 0x8003241C;
constexpr u32 kGetTeam = 0x80033370;
constexpr u32 kPadPort = 0x8003345C;
constexpr u32 kGetFalls = 0x80034CA4;
constexpr u32 kSetFalls = 0x80034E04;
constexpr u32 kSetSelfDestructs = 0x8003528C;
constexpr u32 kGetNametag = 0x8003556C;
constexpr u32 kSetNametag = 0x800355E0;
constexpr u32 kDefaults = 0x8016795C;
constexpr u32 kSound = 0x80168F88;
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
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kCreate = 0x803901F0;

// Guest memory laid out back to back: three counter words, then the template 0x0C bytes on. The
// entries end exactly where kModeTables begins, and its six pointers end where kResult begins, so
// a write past one block lands in the next.
constexpr u32 kState = 0x80472ED8;
constexpr u32 kSpawnCount = kState + 0x00;
constexpr u32 kKoCarry = kState + 0x04;
constexpr u32 kStartDelay = kState + 0x08;
constexpr u32 kTemplate = 0x80472EE4;
constexpr u32 kModeTables = 0x8047357C;
constexpr u32 kResult = 0x80473594;

// An entry is 16 bytes: a state word, four bytes and two floats. There is room for 101 of them,
// since 0x80472F2C + 16 * 101 is 0x8047357C, which is kModeTables. The index is not checked, so
// entry(101) would already address the first table pointer.
constexpr u32 entry(u32 i) { return 0x80472F2C + 16 * i; }

// A test sets the members that the stubs answer from, writes entries and counters into guest
// memory, calls a guest routine, then reads memory back and looks at the recorded calls. The stubs
// capture this, so a member changed between two calls takes effect at once.
struct MultiManEnemyStream : ::testing::Test {
  testing::PortFixture f;
  std::array<u32, 6> falls{};
  // Slot types by slot number, slot 0 being the player. In these tests type 3 makes an enemy slot
  // inactive, while type 1 with no falls makes it active.
  std::array<u32, 6> types{1, 1, 1, 1, 1, 1};
  u32 mode = 33;
  u32 team = 0;
  // A clock of 1 keeps the time limit of modes 35 and 36 from ending a frame unless a test asks
  // for it; that limit needs clock 0 together with seconds 59.
  u32 clock = 1, seconds = 0;
  std::vector<u8> placed;  // the start entry gm_8016EDDC was handed

  MultiManEnemyStream() {
    f.register_unit("vantor/gm/gm_181A");
    // r3 carries the slot in and the answer out. at() throws for a slot above 5, so a wrong slot
    // number shows up instead of reading past the array.
    f.stub(kGetFalls, [this](rt::Cpu& c) { c.regs.gpr[3] = falls.at(c.regs.gpr[3]); });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = types.at(c.regs.gpr[3]); });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(kGetTeam, [this](rt::Cpu& c) { c.regs.gpr[3] = team; });
    f.stub(kClock, [this](rt::Cpu& c) { c.regs.gpr[3] = clock; });
    f.stub(kClockSeconds, [this](rt::Cpu& c) { c.regs.gpr[3] = seconds; });
    f.stub(kFrameCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345; });
    // The 36 bytes are copied during the call because r4 points into the caller's stack frame,
    // which may be reused once the caller returns. Clearing first means placed holds the latest
    // enemy and not a run of several.
    f.stub(kPlaceEnemy, [this](rt::Cpu& c) {
      placed.clear();
      for (u32 i = 0; i < 36; ++i) placed.push_back(rt::read8(c, c.regs.gpr[4] + i));
    });
    // The upper bits are set on purpose here and in the nametag answer below: the set-up test
    // expects just the low bytes, 0x02 and 0xF5, to be stored.
    f.stub(kPadPort, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF02; });
    f.stub(kGetNametag, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F5; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80710000; });
    // These need no answer; the tests look at whether they were called and with which arguments.
    for (u32 a : {kSetFalls, kSetSelfDestructs, kRemoveEnemy, kSetNametag, kShowEnemy, kEndNow, kEndCause, kStock,
                  kArchive, kDefaults, kSetupProc, kSound})
      f.stub(a);
    // The order of each list matters. A planted call at index n returns to offset 4 * (n + 1) in
    // its routine, and the return_offsets checks tell call sites apart by that offset. Inserting
    // or moving an address shifts the offsets of those after it.
    plant_calls(f, kCount, {kGetFalls, kSlotType});
    plant_calls(f, kEnter,
                {kGameMode, kGetFalls, kSlotType, kSlotType, kSetFalls, kSetSelfDestructs, kRemoveEnemy, kGetTeam,
                 kPlaceEnemy, kSetNametag, kShowEnemy});
    plant_calls(f, kFrame, {kGameMode, kGetFalls, kClock,      kClockSeconds, kEndCause, kEndNow, kGetFalls,
                            kEndCause, kEndNow,   kFrameCount, kCount,        kCount,    kStock,  kEnter,
                            kGetFalls, kSlotType, kEndCause,   kEndNow,       kEnter,    kCount,  kStock});
    plant_calls(f, kSetUp, {kGameMode, kArchive, kDefaults, kPadPort, kGetNametag, kCreate, kSetupProc, kSound});
  }

  // State -1 is an entry waiting to be used, -2 a used one, 999 the end entry, and a smaller
  // non-negative number the index to loop back to. An enemy enters while fewer than max_active
  // enemies are in.
  void set_entry(u32 i, i32 state, u8 max_active, u8 kind = 2, u8 level = 3, u8 type = 4, f32 attack = 1.5f,
                 f32 defense = 0.75f) {
    f.set_u32(entry(i), u32(state));
    f.set_u8(entry(i) + 4, max_active);
    f.set_u8(entry(i) + 5, kind);
    f.set_u8(entry(i) + 6, level);
    f.set_u8(entry(i) + 7, type);
    f.set_f32(entry(i) + 8, attack);
    f.set_f32(entry(i) + 12, defense);
  }
  i32 state_of(u32 i) { return i32(rt::read32(f.cpu(), entry(i))); }
  // The values are kept in call order, because a frame that loops back updates the display twice.
  std::vector<u32> stock_values() {
    std::vector<u32> v;
    for (const auto& c : f.calls_to(kStock)) v.push_back(c.arg(3));
    return v;
  }
};

TEST_F(MultiManEnemyStream, CountsActiveEnemiesAndKeepsTheHighestInactiveSlot) {
  // The second case shows both reasons for being inactive: slot 2 has fallen and slot 3 has type
  // 3, so slots 1, 4 and 5 count and the higher inactive slot, 3, is reported. In the first case
  // all five enemies are active.
  struct Case {
    std::array<u32, 6> falls, types;
    u32 count, slot;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1}, 5, 0xAAAA},
      {{0, 0, 1, 0, 0, 0}, {0, 1, 1, 3, 1, 1}, 3, 3},
      {{0, 1, 0, 0, 0, 2}, {0, 1, 1, 1, 1, 1}, 3, 5},
      {{0, 0, 0, 0, 0, 0}, {0, 3, 3, 3, 3, 3}, 0, 5},
  };
  const u32 word = 0x80500000;
  for (const Case& c : cases) {
    falls = c.falls;
    types = c.types;
    // A marker that is no slot number: it must survive when no slot is inactive, which shows that
    // the routine leaves the word alone then.
    f.set_u32(word, 0xAAAA);
    f.cpu().regs.gpr[3] = word;
    f.call(kCount);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.count);
    EXPECT_EQ(rt::read32(f.cpu(), word), c.slot);
  }
  // A slot that has fallen is not asked for its type.
  falls = {0, 1, 1, 1, 1, 1};
  f.clear_calls();
  // Zero is passed in place of an address for the slot; the count must still come back.
  f.cpu().regs.gpr[3] = 0;
  const auto log = f.call(kCount);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kSlotType).empty());
  // Five asks for six slots: the player's slot is left out.
  EXPECT_EQ(f.calls_to(kGetFalls).size(), 5u);
}

TEST_F(MultiManEnemyStream, AnEnemyEntersTheFreeSlotFromTheTemplate) {
  // Each template byte gets its own value, so a byte in the start entry shows where it came from:
  // 0x41 at offset 1 is the template's, while 0x0B at offset 0 replaced 0x40.
  for (u32 i = 0; i < 36; ++i) f.set_u8(kTemplate + i, u8(0x40 + i));
  set_entry(7, -1, 5, 0x0B, 0x06, 0x02, 1.25f, 0.5f);
  // 91 is the lowest delay value that lets an enemy in.
  f.set_u32(kStartDelay, 91);
  f.set_u32(kSpawnCount, 7);
  // Slot 4 is the one inactive slot, which leaves four enemies in, one below the entry's limit of
  // 5.
  types = {0, 1, 1, 1, 3, 1};
  f.cpu().regs.gpr[3] = 7;
  f.call(kEnter);
  EXPECT_EQ(state_of(7), -2);
  EXPECT_EQ(rt::read32(f.cpu(), kSpawnCount), 8u);
  // Slot 4 was empty and not fallen, so there are no falls to reset.
  EXPECT_TRUE(f.calls_to(kSetFalls).empty());
  const auto place = f.calls_to(kPlaceEnemy);
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(place[0].arg(3), 4u);
  // The start entry is built in the routine's own stack frame, so the template itself is not
  // changed.
  EXPECT_EQ(place[0].arg(4), place[0].sp + 0x10);
  ASSERT_EQ(placed.size(), 36u);
  EXPECT_EQ(placed[0], 0x0B);
  EXPECT_EQ(placed[1], 0x41);
  EXPECT_EQ(placed[9], 1);  // the other team than player 0's team 0
  EXPECT_EQ(placed[14], 0x02);
  EXPECT_EQ(placed[15], 0x06);
  EXPECT_EQ(placed[16], 0x50);
  // The two floats as big-endian bytes: 1.25f is 0x3FA00000 and 0.5f is 0x3F000000.
  EXPECT_EQ(std::vector<u8>(placed.begin() + 24, placed.begin() + 32),
            (std::vector<u8>{0x3F, 0xA0, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00}));
  EXPECT_EQ(placed[32], 0x60);
  EXPECT_EQ(f.calls_to(kSetNametag)[0].arg(4), 120u);
  EXPECT_EQ(f.calls_to(kShowEnemy)[0].arg(3), 4u);
  // Slot-type asks: five by the count, one for the slot chosen.
  EXPECT_EQ(testing::return_offsets(f, kEnter, kSlotType), (std::vector<u32>{12, 12, 12, 12, 12, 16}));

  // A fallen enemy's slot is cleared and the old enemy taken out first.
  f.clear_calls();
  team = 1;
  // Slot 2 still has type 1 and is free because of its fall alone, which is what leads to the
  // reset and removal.
  types = {0, 1, 1, 1, 1, 1};
  falls = {0, 0, 1, 0, 0, 0};
  set_entry(8, -1, 5);
  f.cpu().regs.gpr[3] = 8;
  f.call(kEnter);
  EXPECT_EQ(f.calls_to(kSetFalls)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kSetFalls)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSetSelfDestructs)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kRemoveEnemy)[0].arg(3), 2u);
  // With the player on team 1 the enemy gets team 0, the reverse of the first half.
  EXPECT_EQ(placed[9], 0);
}

TEST_F(MultiManEnemyStream, NoEnemyEntersWhileTheEntryIsFullOrTheDelayRuns) {
  // Four enemies are in. A limit of 4 fails because 4 is not below 4, and a limit of 0 fails
  // likewise. A limit of 5 would pass, but a delay of 90 is not above 90, and 0xFFFFFFFF is
  // compared as -1 and so counts as short, not as a huge delay.
  struct Case {
    u8 max_active;
    u32 delay;
  } cases[] = {{4, 200}, {0, 200}, {5, 90}, {5, 0xFFFFFFFF}};
  types = {0, 1, 1, 1, 1, 3};
  for (const Case& c : cases) {
    set_entry(0, -1, c.max_active);
    f.set_u32(kStartDelay, c.delay);
    f.set_u32(kSpawnCount, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0;
    f.call(kEnter);
    // The entry must stay at -1, or it would be skipped on the next try and its enemy lost.
    EXPECT_EQ(state_of(0), -1) << int(c.max_active);
    EXPECT_TRUE(f.calls_to(kPlaceEnemy).empty());
    EXPECT_EQ(rt::read32(f.cpu(), kSpawnCount), 0u);
  }
}

// Five enemies in and an entry that allows more: there is no free slot, so
// no enemy enters whatever the stack word held before.
TEST_F(MultiManEnemyStream, NoFreeSlotLetsNoEnemyIn) {
  // Five enemies are below the limit of 6 and the delay has run out, so the lack of a slot is the
  // one thing left to stop the entry.
  set_entry(0, -1, 6);
  f.set_u32(kStartDelay, 91);
  // Two of the values are valid slot numbers and one is far out of range; neither kind may be
  // taken for a chosen slot.
  for (u32 stale : {0u, 3u, 0x12345u}) {
    f.set_u32(testing::kStackTop - 0x100, stale);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0;
    f.call(kEnter);
    EXPECT_EQ(state_of(0), -1) << stale;
    EXPECT_TRUE(f.calls_to(kPlaceEnemy).empty());
    EXPECT_TRUE(f.calls_to(kSetFalls).empty());
    // Five asks come from the count. A sixth would mean that a slot had been chosen after all.
    EXPECT_EQ(f.calls_to(kSlotType).size(), 5u);
  }
}

TEST_F(MultiManEnemyStream, TheStartDelayHoldsTheFirstEnemyBackFor90Frames) {
  mode = 36;
  set_entry(0, -1, 1);
  set_entry(1, 999, 1);
  // No enemy is in at the start, and the stubbed placing does not change these types, so the count
  // stays 0 throughout.
  types = {0, 3, 3, 3, 3, 3};
  for (int run = 1; run <= 90; ++run) f.call(kFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kStartDelay), 90u);
  EXPECT_TRUE(f.calls_to(kPlaceEnemy).empty());
  EXPECT_EQ(f.calls_to(kStock).size(), 90u);
  // Frame 91 raises the delay to 91 before the entry is tried, so the first enemy comes in during
  // this same frame.
  f.call(kFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kStartDelay), 91u);
  EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), 1u);
  f.call(kFrame);
  // The counter stops at 91 and does not run on with the frames.
  EXPECT_EQ(rt::read32(f.cpu(), kStartDelay), 91u);
}

TEST_F(MultiManEnemyStream, KoCountAndStockDisplayByMode) {
  // Entries 0-5 used, 6 current; two enemies still in, one banked KO.
  for (u32 i = 0; i < 6; ++i) set_entry(i, -2, 3);
  // A limit of 2 with two enemies in keeps entry 6 waiting, so the frames below leave the entries
  // as they are and one set-up serves all the cases.
  set_entry(6, -1, 2);
  types = {0, 1, 1, 3, 3, 3};
  f.set_u32(kKoCarry, 1);
  f.set_u32(kStartDelay, 91);
  // The KO count is the current entry's index less the enemies still in, plus the banked KOs: 6 -
  // 2 + 1 = 5. Mode 33 shows what is left of 10 and mode 34 what is left of 100, and these two
  // also store the frame count; the other modes here show the 5 itself.
  struct Case {
    u32 mode;
    u32 shown;
    bool frames;
  } cases[] = {{33, 10 - 5, true}, {34, 100 - 5, true}, {35, 5, false}, {38, 5, false}, {20, 5, false}};
  for (const Case& c : cases) {
    mode = c.mode;
    f.set_u32(kResult + 8, c.mode);
    // Cleared for each case, or the frame count stored under mode 34 would still be there when
    // mode 35 is checked.
    f.set_u32(kResult + 4, 0);
    f.clear_calls();
    f.call(kFrame);
    EXPECT_EQ(rt::read16(f.cpu(), kResult + 2), 5u) << c.mode;
    EXPECT_EQ(stock_values(), (std::vector<u32>{c.shown})) << c.mode;
    EXPECT_EQ(rt::read32(f.cpu(), kResult + 4), c.frames ? 0x12345u : 0u) << c.mode;
  }
  // More KOs than mode 33 counts down from: the display goes negative.
  mode = 33;
  // 6 - 2 + 20 gives 24 KOs, so the value passed is 10 - 24 = -14 in 32-bit form; it is not held
  // at 0.
  f.set_u32(kKoCarry, 20);
  f.clear_calls();
  f.call(kFrame);
  EXPECT_EQ(stock_values(), (std::vector<u32>{u32(10 - 24)}));
}

TEST_F(MultiManEnemyStream, ModeEndConditions) {
  set_entry(0, 999, 1);
  types = {0, 1, 3, 3, 3, 3};  // one enemy still in: the end entry waits
  // Modes 35 and 36 end with cause 7 at clock 0 and seconds 59, and set the first result byte.
  // Seconds of 0x10003B pass as well because the high bits are ignored and 0x3B is 59. Mode 37
  // ends with cause 5 once the player has fallen, and leaves that byte 0. Modes 33 and 39 ignore
  // the fall.
  struct Case {
    u32 mode, clock, seconds, player_falls;
    std::vector<u32> causes;
    u8 cleared;
  } cases[] = {
      {35, 0, 59, 0, {7}, 1}, {36, 0, 0x10003B, 0, {7}, 1}, {35, 0, 58, 0, {}, 0}, {35, 1, 59, 0, {}, 0},
      {37, 0, 59, 1, {5}, 0}, {38, 0, 59, 0, {}, 0},        {33, 0, 59, 1, {}, 0}, {39, 0, 59, 1, {}, 0},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    clock = c.clock;
    seconds = c.seconds;
    falls[0] = c.player_falls;
    f.set_u8(kResult, 0);
    f.clear_calls();
    f.call(kFrame);
    std::vector<u32> causes;
    for (const auto& call : f.calls_to(kEndCause)) causes.push_back(call.arg(3));
    EXPECT_EQ(causes, c.causes) << c.mode;
    // An end cause goes together with one call that ends the match.
    EXPECT_EQ(f.calls_to(kEndNow).size(), c.causes.size()) << c.mode;
    EXPECT_EQ(rt::read8(f.cpu(), kResult), c.cleared) << c.mode;
  }
}

TEST_F(MultiManEnemyStream, TheEndEntryWinsOnceNoEnemyIsLeft) {
  mode = 33;
  set_entry(0, -2, 1);
  set_entry(1, 999, 1);
  types = {0, 3, 3, 3, 3, 3};
  f.call(kFrame);
  ASSERT_EQ(f.calls_to(kEndCause).size(), 1u);
  EXPECT_EQ(f.calls_to(kEndCause)[0].arg(3), 7u);
  EXPECT_EQ(rt::read8(f.cpu(), kResult), 1u);
  // Offset 68 is the 17th planted call, 4 * 17. That is the end entry's own site and not one of
  // the two mode checks, which would give 20 or 32.
  EXPECT_EQ(testing::return_offsets(f, kFrame, kEndCause), (std::vector<u32>{68}));

  // Every entry used: nothing after the mode checks.
  for (u32 i = 0; i < 101; ++i) set_entry(i, -2, 1);
  f.clear_calls();
  f.call(kFrame);
  EXPECT_TRUE(f.calls_to(kStock).empty());
}

TEST_F(MultiManEnemyStream, ALoopBackReArmsTheUsedEntriesAndBanksTheirKos) {
  mode = 34;
  f.set_u32(kStartDelay, 91);
  for (u32 i = 0; i < 4; ++i) set_entry(i, -2, 2);
  // The loop-back entry is current at index 4 and points to entry 2, so entries 2 and 3 are armed
  // again.
  set_entry(4, 2, 2);
  types = {0, 3, 3, 3, 3, 3};
  f.set_u32(kKoCarry, 0);
  f.call(kFrame);
  EXPECT_EQ(state_of(2), -2);  // re-armed, then the enemy of entry 2 entered
  EXPECT_EQ(state_of(3), -1);
  EXPECT_EQ(state_of(4), 2);
  // Going back from 4 to 2 would lower the KO count by 2, so that difference is banked: 2 + 2 is
  // still 4.
  EXPECT_EQ(rt::read32(f.cpu(), kKoCarry), 2u);
  EXPECT_EQ(f.calls_to(kPlaceEnemy).size(), 1u);
  // The stock display: first 100 less the KOs, then the plain count.
  EXPECT_EQ(stock_values(), (std::vector<u32>{100 - 4, 4 + 2}));

  // A loop-back value beyond the current entry re-arms nothing.
  for (u32 i = 0; i < 4; ++i) set_entry(i, -2, 2);
  // The target 9 lies ahead of entry 4, so there is nothing to bank, yet the jump itself still
  // works: entry 9 is used in the same frame.
  set_entry(4, 9, 2);
  set_entry(9, -1, 2);
  f.set_u32(kKoCarry, 0);
  f.clear_calls();
  f.call(kFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kKoCarry), 0u);
  EXPECT_EQ(state_of(9), -2);
}

TEST_F(MultiManEnemyStream, SetUpLoadsTheSequencesAndCopiesTheModesOwn) {
  mode = 35;
  // Mode 35 takes the third of the six table pointers.
  f.set_u32(kModeTables + 8, 0x80600000);
  const u32 src = 0x80600000;
  // Three entries, the last being the end entry, which is copied too and stops the copying. Adding
  // n to the fields makes a mixed-up entry visible.
  for (u32 n = 0; n < 3; ++n) {
    f.set_u32(src + 16 * n, n == 2 ? 999 : 0xFFFFFFFF);
    f.set_u32(src + 16 * n + 4, 0x05210A07 + n);
    f.set_f32(src + 16 * n + 8, 2.0f + f32(n));
    f.set_f32(src + 16 * n + 12, 0.25f);
  }
  set_entry(3, 0x77, 9);
  // The counters start non-zero so that the set-up's clearing of them can be seen.
  f.set_u32(kSpawnCount, 9);
  f.set_u32(kKoCarry, 9);
  f.set_u32(kStartDelay, 9);
  f.set_u8(kTemplate + 13, 0x81);
  f.call(kSetUp);

  const auto load = f.calls_to(kArchive);
  ASSERT_EQ(load.size(), 1u);
  // Eight arguments travel in r3 to r10 and the rest on the stack from sp + 8. After the first
  // come pairs of a kModeTables slot and a second address, six in all, and a zero closes the list.
  EXPECT_EQ(std::vector<u32>(load[0].r.begin(), load[0].r.end()),
            (std::vector<u32>{0x803D9188, 0x8047357C, 0x803D9198, 0x80473580, 0x803D91B4, 0x80473584, 0x803D91D0,
                              0x80473588}));
  std::vector<u32> stacked;
  for (u32 n = 0; n < 6; ++n) stacked.push_back(rt::read32(f.cpu(), load[0].sp + 8 + 4 * n));
  EXPECT_EQ(stacked, (std::vector<u32>{0x803D91EC, 0x8047358C, 0x803D9208, 0x80473590, 0x803D9224, 0}));
  EXPECT_FALSE(load[0].float_args());

  EXPECT_EQ(rt::read32(f.cpu(), kSpawnCount), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kKoCarry), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kStartDelay), 0u);
  EXPECT_EQ(f.calls_to(kDefaults)[0].arg(3), kTemplate);
  // The defaults routine is a stub that writes nothing, so these bytes come from the set-up
  // itself. The byte at offset 13 goes from 0x81 to 0x89: bit 0x08 is added and the others are
  // kept.
  EXPECT_EQ(rt::read8(f.cpu(), kTemplate + 0), 27u);
  EXPECT_EQ(rt::read8(f.cpu(), kTemplate + 1), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kTemplate + 2), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kTemplate + 13), 0x89u);
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(rt::read32(f.cpu(), entry(n)), n == 2 ? 999u : 0xFFFFFFFFu);
    EXPECT_EQ(rt::read32(f.cpu(), entry(n) + 4), 0x05210A07u + n);
    EXPECT_EQ(rt::read32(f.cpu(), entry(n) + 8), std::bit_cast<u32>(2.0f + f32(n)));
  }
  EXPECT_EQ(state_of(3), 0x77);  // past the end entry: kept
  EXPECT_EQ(rt::read8(f.cpu(), kResult + 0x10), 0x02u);
  EXPECT_EQ(rt::read8(f.cpu(), kResult + 0x11), 0xF5u);
  const auto proc = f.calls_to(kSetupProc);
  ASSERT_EQ(proc.size(), 1u);
  // The object that the create call returned gets kFrame as its proc, which is how the per-frame
  // routine comes to run.
  EXPECT_EQ(std::vector<u32>(proc[0].r.begin(), proc[0].r.begin() + 3), (std::vector<u32>{0x80710000, kFrame, 21}));
  const auto create = f.calls_to(kCreate);
  EXPECT_EQ(std::vector<u32>(create[0].r.begin(), create[0].r.begin() + 3), (std::vector<u32>{15, 17, 0}));
  EXPECT_EQ(f.calls_to(kSound).size(), 1u);

  // Outside the multi-man modes nothing is copied.
  mode = 39;
  // A marker in entry 0 shows that mode 39 leaves the entries alone, though the template is still
  // filled in.
  f.set_u32(entry(0), 0x55);
  f.call(kSetUp);
  EXPECT_EQ(state_of(0), 0x55);
  EXPECT_EQ(rt::read8(f.cpu(), kTemplate + 0), 27u);
}

}  // namespace
}  // namespace gm_multi_man_match_smoke
}  // namespace korv::game::gm_multi_man_match_smoke_test
