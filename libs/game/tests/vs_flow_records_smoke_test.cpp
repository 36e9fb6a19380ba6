// The versus flow's shared callbacks and the match start entries on the port
// fixture: KO counts, the smallest loser, the match's Prep and Decide, the
// results Decide's challenger path, sub colours and the sudden-death match.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_records_smoke {
namespace {

namespace at {
// Guest addresses double as identities: the same constant is passed to f.call to run a routine, to
// f.stub to replace it, and to f.calls_to to look up its recorded calls. A wrong value here would
// make a stub or a call check refer to a different routine.
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162574 = 0x80162574;
constexpr u32 gm_SetupHumanResultsScreen = 0x8016260C;
constexpr u32 gm_GetVsPlayMatchTotal = 0x8016279C;
constexpr u32 gm_80162800 = 0x80162800;
constexpr u32 gm_SetupResultsScreenPlayTime = 0x801628C4;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_80168638 = 0x80168638;
constexpr u32 gm_80168710 = 0x80168710;
constexpr u32 gm_801688AC = 0x801688AC;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80172D78 = 0x80172D78;
constexpr u32 gm_80172DD4 = 0x80172DD4;
constexpr u32 gm_80172E74 = 0x80172E74;
constexpr u32 gm_80172F00 = 0x80172F00;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173DE4 = 0x80173DE4;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gmVsVantor_UpdateKOCounts = 0x801A5258;
constexpr u32 gmVsVantor_WasAnyPlayerHuman = 0x801A52D0;
constexpr u32 findSmallestLoser = 0x801A5360;
constexpr u32 gmVsVantor_EnterVs = 0x801A583C;
constexpr u32 gmVsVantor_ExitVs = 0x801A5AF0;
constexpr u32 gmVsVantor_ExitResults = 0x801A5F64;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_SetupSuddenDeath = 0x801B0474;
constexpr u32 gm_801B05F4 = 0x801B05F4;
constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
constexpr u32 __assert = 0x80388220;
}  // namespace at

// One byte per slot, at a fixed guest address. gmVsVantor_UpdateKOCounts gets this address in a
// register, while gmVsVantor_ExitResults updates the same bytes without being given it.
constexpr u32 kKoCounts = 0x804D6730;
// The result record gmVsVantor_ExitResults works from. The call does not pass it, so the test has
// to fill it at this address beforehand.
constexpr u32 kVsResult = 0x80479DA4;
// Scratch guest memory for the tests. kExit and kEnter reach the code through the two stubbed
// getters; kEntry and kVsData are passed in registers.
constexpr u32 kEntry = 0x80520000, kExit = 0x80530000, kEnter = 0x80540000, kVsData = 0x80550000;
constexpr u32 kResult = 0x80560000;

// Player records start 0x58 bytes into a result and are 168 bytes apart, so player 1 is at +0x100.
// The base differs between tests: kResult, kVsResult, or kExit + 12.
u32 player(u32 result, u32 i) { return result + 0x58 + 168 * i; }

// Shared set-up for the tests of both registered units. The constructor stubs only what several
// tests lean on; each test plants the call sites of the routine it runs and stubs the remaining
// callees itself, because the effects it needs differ.
struct VsFlow : ::testing::Test {
  testing::PortFixture f;
  VsFlow() {
    f.register_unit("vantor/gm/gmvsvantor");
    f.register_unit("vantor/gm/gm_1B03");
    // Stands in for a saturating add of r3 and r4. The cap at 255 lives here, so the KO tests show
    // that the counters go through this call and that its result is stored: 250 + 10 comes back as
    // 255, not the wrapped value 4.
    f.stub(at::lbTime_8000AF74, [](rt::Cpu& cpu) {
      const u32 sum = cpu.regs.gpr[3] + cpu.regs.gpr[4];
      cpu.regs.gpr[3] = sum > 255 ? 255 : sum;
    });
    // Fixed buffers let a test write the exit data before the call and read the enter data after
    // it.
    f.stub(at::gm_GetGameModeStateExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kExit; });
    f.stub(at::gm_GetGameModeStateEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnter; });
  }
  // Slot types of the six players of a result record (3 for none).
  void slot_types(u32 result, const std::vector<u8>& types) {
    // The slot type is byte 0 of a player record. The loop always reads six elements, so a shorter
    // vector would be read out of bounds.
    for (u32 i = 0; i < 6; ++i) f.set_u8(player(result, i), types[i]);
  }
};

// Every slot has 10 at +0x20, so the type alone decides who is counted. Slots 0 and 2 have type 0
// and go from 250 to 255 and from 1 to 11; slot 1 (type 1) and the type 3 slots keep their bytes.
TEST_F(VsFlow, KoCountsSaturateForHumansOnly) {
  plant_calls(f, at::gmVsVantor_UpdateKOCounts, {at::lbTime_8000AF74});
  slot_types(kResult, {0, 1, 0, 3, 3, 3});
  f.set_bytes(kKoCounts, {250, 7, 1, 9, 9, 9});
  for (u32 i = 0; i < 6; ++i) f.set_u32(player(kResult, i) + 0x20, 10);
  f.cpu().regs.gpr[3] = kKoCounts;
  f.cpu().regs.gpr[4] = kResult;
  f.call(at::gmVsVantor_UpdateKOCounts);
  const std::vector<u8> expected = {255, 7, 11, 9, 9, 9};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read8(f.cpu(), kKoCounts + i), expected[i]) << i;
}

TEST_F(VsFlow, SmallestLoserByKeyAndTheAssertWithoutHumans) {
  plant_calls(f, at::findSmallestLoser, {at::__assert});
  // With the assert stubbed, the routine carries on after it and its return value can still be
  // checked.
  f.stub(at::__assert);
  struct Case {
    u8 team_mode;
    std::vector<u8> types, placements, teams;
    std::vector<u8> team_bytes;  // byte 1 of team entries 0-1
    u32 slot;
    bool asserts;
  };
  // Only type 0 slots compete, and the smallest key wins. In the first case slot 0 has the lowest
  // placement but type 1, so slots 1 and 2 tie at 2 and slot 1 is returned. In the second, slot 0
  // is in team 1 (team byte 1) and slot 1 in team 0 (team byte 0), so slot 1 wins despite
  // placement 5 against 0. In the third no slot qualifies: the assert fires and 0 comes back.
  const std::vector<Case> cases = {
      {0, {1, 0, 0, 3, 3, 3}, {0, 2, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0}, 1, false},  // tie: lower slot
      {1, {0, 0, 3, 3, 3, 3}, {0, 5, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1}, 1, false},  // team byte first
      {0, {1, 1, 1, 3, 3, 3}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0}, 0, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kResult + 6, c.team_mode);
    slot_types(kResult, c.types);
    for (u32 i = 0; i < 6; ++i) {
      f.set_u8(player(kResult, i) + 6, c.placements[i]);
      f.set_u8(player(kResult, i) + 7, c.teams[i]);
    }
    // Team entries are 12 bytes apart, which puts the two bytes at +0x25 and +0x31.
    for (u32 t = 0; t < 2; ++t) f.set_u8(kResult + 0x25 + 12 * t, c.team_bytes[t]);
    f.cpu().regs.gpr[3] = kResult;
    const auto log = f.call(at::findSmallestLoser);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.slot);
    const auto asserts = f.calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), c.asserts ? 1u : 0u);
    if (c.asserts) {
      EXPECT_EQ(asserts[0].arg(3), 0x803DB040u);
      EXPECT_EQ(asserts[0].arg(4), 178u);
      EXPECT_EQ(asserts[0].arg(5), 0x804D4270u);
    }
    // A lower bound, so stores other than the keys do not fail the check.
    EXPECT_GE(testing::store_texts(log).size(), 6u);  // the six keys, stored in every case
  }
}

TEST_F(VsFlow, MatchDecideChoosesSuddenDeathOnATie) {
  plant_calls(f, at::gmVsVantor_ExitVs,
              {at::gm_GetGameModeStateExitData, at::gm_80162574, at::gmVsVantor_WasAnyPlayerHuman,
               at::gm_SetupHumanResultsScreen, at::gm_80162800, at::gm_SetupResultsScreenPlayTime,
               at::gm_MatchHasMultipleWinners, at::gm_SetNextGameModeStateId});
  for (const u32 a : {at::gm_80162574, at::gm_SetupHumanResultsScreen, at::gm_80162800,
                      at::gm_SetupResultsScreenPlayTime, at::gm_SetNextGameModeStateId})
    f.stub(a);
  bool tie = false;
  // Captures tie by reference, so one stub serves both rounds of the loop below.
  f.stub(at::gm_MatchHasMultipleWinners, [&tie](rt::Cpu& cpu) { cpu.regs.gpr[3] = tie ? 1 : 0; });
  for (const bool t : {true, false}) {
    tie = t;
    f.clear_calls();
    // The result record sits 12 bytes into the exit data, hence the offset on the slot types and
    // on the frame count.
    slot_types(kExit + 12, {0, 3, 3, 3, 3, 3});
    f.set_u32(kExit + 12 + 8, 3599);
    f.cpu().regs.gpr[3] = kEntry;
    // The two candidate states, with extra bits above the low byte. A tie must pass on 3, the low
    // byte of r5, and no tie 4, the low byte of r4.
    f.cpu().regs.gpr[4] = 0x104;
    f.cpu().regs.gpr[5] = 0x203;
    f.call(at::gmVsVantor_ExitVs);
    const auto next = f.calls_to(at::gm_SetNextGameModeStateId);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].arg(3), tie ? 3u : 4u);
    const auto time = f.calls_to(at::gm_SetupResultsScreenPlayTime);
    ASSERT_EQ(time.size(), 1u);
    // 3599 / 60 is 59 with the remainder dropped; rounding to nearest would give 60.
    EXPECT_EQ(time[0].arg(3), 59u);
  }
}

TEST_F(VsFlow, MatchPrepSetsTheStockMatchBitsAndLeavesTheSelection) {
  plant_calls(f, at::gmVsVantor_EnterVs,
              {at::gm_GetGameModeStateEnterData, at::gm_80167BC8, at::gm_SetupSubColors, at::gm_LoadRumbleEnabled,
               at::gm_LoadAnnouncer});
  for (const u32 a : {at::gm_80167BC8, at::gm_SetupSubColors, at::gm_LoadRumbleEnabled, at::gm_LoadAnnouncer})
    f.stub(a);
  for (const u8 kind : {1, 2}) {
    f.clear_calls();
    // The match kind occupies the top three bits of the byte, so kinds 1 and 2 are written as 0x20
    // and 0x40.
    f.set_u8(kVsData + 8, u8(kind << 5));
    f.set_u8(kVsData + 8 + 2, 0);
    f.set_u8(kVsData + 8 + 4, 0);
    // Marks the last byte of the sixth 36-byte entry. Finding it in kEnter shows that the copy,
    // which starts at kVsData + 8, reaches the end of the entries.
    f.set_u8(kVsData + 0x68 + 36 * 5 + 35, 0x5A);
    f.cpu().regs.gpr[3] = kEntry;
    f.cpu().regs.gpr[4] = kVsData;
    f.cpu().regs.gpr[5] = f.cpu().regs.gpr[6] = 0;
    f.call(at::gmVsVantor_EnterVs);
    // kEnter is not reset between rounds, so in the second round the 0x80 left by kind 1 has to be
    // overwritten by the fresh copy.
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 2), kind == 1 ? 0x80 : 0x00);
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 4), 0x40);
    // The bits are set in the copy only. If they were written to the source, they would persist in
    // the selection for later matches.
    EXPECT_EQ(rt::read8(f.cpu(), kVsData + 8 + 4), 0);
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 0x60 + 36 * 5 + 35), 0x5A);
    ASSERT_EQ(f.calls_to(at::gm_SetupSubColors).size(), 1u);
    EXPECT_EQ(f.calls_to(at::gm_SetupSubColors)[0].arg(3), kEnter);
  }
}

TEST_F(VsFlow, ResultsDecideWithALateChallenger) {
  // A callee appears once per call site, in site order, so the repeated names are intended and the
  // order matters.
  const std::vector<u32> callees = {at::gm_WasMatchCanceled,
                                    at::gm_80168638,
                                    at::gm_80168710,
                                    at::lbTime_8000AF74,
                                    at::gmVsVantor_WasAnyPlayerHuman,
                                    at::gm_801688AC,
                                    at::gm_8016247C,
                                    at::gm_GetVsPlayMatchTotal,
                                    at::findSmallestLoser,
                                    at::gmMainLib_8015ED98,
                                    at::gm_80172DD4,
                                    at::gm_80172D78,
                                    at::gm_80172E74,
                                    at::gm_InitChallengerData,
                                    at::gm_SetNextGameModeStateId,
                                    at::gmMainLib_8015EDB0,
                                    at::gm_80172F00,
                                    at::gm_80164504,
                                    at::gm_80173DE4,
                                    at::gm_80172898,
                                    at::gm_80173EEC,
                                    at::gm_801721EC,
                                    at::gm_InitChallengerData,
                                    at::gm_SetNextGameModeStateId,
                                    at::lbCardNew_AllocWorkArea,
                                    at::lbCardGame_LoadArchive,
                                    at::lbCardGame_SaveChanges,
                                    at::lbCardNew_AllocWorkArea,
                                    at::lbCardGame_LoadArchive,
                                    at::lbCardGame_SaveChanges,
                                    at::gm_SetNextGameModeStateId};
  plant_calls(f, at::gmVsVantor_ExitResults, callees);
  // Builds a stub effect that just returns the given value in r3.
  const auto result = [](u32 value) { return [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; }; };
  // Several answers carry bits above the part that counts: 0x121 is 289 as a full register but 33
  // as a byte, and 0x10148 is 328 only as a halfword. A comparison at the wrong width would take
  // another path.
  std::map<u32, std::function<void(rt::Cpu&)>> effects = {
      {at::gm_WasMatchCanceled, result(1)},
      {at::findSmallestLoser, result(0x102)},
      {at::gmMainLib_8015ED98, result(kResult)},
      {at::gmMainLib_8015EDB0, result(kResult)},
      {at::gm_80172DD4, result(0x121)},  // 33 in the low byte
      {at::gm_80172D78, result(0x121)},
      {at::gm_80172E74, result(0x121)},
      {at::gm_80172F00, result(0x10148)},  // 328 in the low halfword
      {at::gm_801721EC, result(1)},
  };
  // lbTime_8000AF74 keeps the fixture's stub; the flow's own query runs as a port.
  std::set<u32> stubbed = {at::lbTime_8000AF74, at::gmVsVantor_WasAnyPlayerHuman};
  // insert reports false for an address already in the set, so repeated callees are stubbed once
  // and the two seeded ones are left alone. The adding stub must survive, as the KO check relies
  // on 5 + 2 = 7.
  for (const u32 a : callees)
    if (stubbed.insert(a).second) f.stub(a, effects.count(a) != 0 ? effects[a] : nullptr);
  slot_types(kVsResult, {0, 3, 3, 3, 3, 3});
  f.set_u32(player(kVsResult, 0) + 0x20, 2);
  f.set_u8(kKoCounts, 5);
  f.set_u8(kEntry + 24, 4);
  f.cpu().regs.gpr[3] = kEntry;
  f.cpu().regs.gpr[4] = kVsData;
  f.cpu().regs.gpr[5] = 0;
  f.call(at::gmVsVantor_ExitResults);

  EXPECT_EQ(rt::read8(f.cpu(), kKoCounts), 7);  // counted for a cancelled match too
  EXPECT_TRUE(f.calls_to(at::gm_80168638).empty());
  EXPECT_TRUE(f.calls_to(at::gm_80164504).empty());
  const auto challenger = f.calls_to(at::gm_InitChallengerData);
  ASSERT_EQ(challenger.size(), 1u);
  EXPECT_EQ(challenger[0].arg(3), 33u);
  EXPECT_EQ(challenger[0].arg(4), 0u);
  // The low byte of the 0x102 that the findSmallestLoser stub returns.
  EXPECT_EQ(challenger[0].arg(5), 2u);
  EXPECT_EQ(challenger[0].arg(6), 120u);
  EXPECT_EQ(challenger[0].arg(7), 33u);
  const auto next = f.calls_to(at::gm_SetNextGameModeStateId);
  // The callee list has three sites for this call and two for the save; exactly one of each may
  // run on this path.
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].arg(3), 192u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SaveChanges).size(), 1u);
}

TEST_F(VsFlow, StartEntries) {
  rt::Cpu& cpu = f.cpu();
  constexpr u32 kEntryAt = 0x80570000;
  cpu.regs.gpr[3] = kEntryAt;
  cpu.regs.gpr[4] = 0x102;
  f.call(at::gm_801B05F4);
  EXPECT_EQ(rt::read8(cpu, kEntryAt + 4), 3);
  EXPECT_EQ(rt::read8(cpu, kEntryAt + 9), 2);  // the whole register is compared
  const std::vector<u32> args = {kEntryAt, 9, 1, 3, 2};
  // Loads r3 to r7 in order. The third argument, 1, ends up at +1 and the fourth, 3, at +4.
  for (u32 i = 0; i < args.size(); ++i) cpu.regs.gpr[3 + i] = args[i];
  f.call(at::gm_SetupCpuPlayer);
  EXPECT_EQ(rt::read8(cpu, kEntryAt + 1), 1);
  EXPECT_EQ(rt::read8(cpu, kEntryAt + 4), 3);
  EXPECT_EQ(rt::read8(cpu, kEntryAt + 9), 4);

  // Three teammates of one character, and two empty entries.
  constexpr u32 kStart = 0x80580000;
  f.set_u8(kStart + 8, 1);
  for (u32 i = 0; i < 6; ++i) {
    const u32 e = kStart + 0x60 + 36 * i;
    f.set_u8(e + 0, i < 3 ? 5 : i == 3 ? 6 : 33);
    f.set_u8(e + 7, 0);
    f.set_u8(e + 9, i < 4 ? 1 : 0);
  }
  cpu.regs.gpr[3] = kStart;
  f.call(at::gm_SetupSubColors);
  // Each entry gets the number of earlier entries that match it in kind and in the byte at +9. The
  // three of kind 5 get 0, 1, 2 and the lone kind 6 gets 0; the two of kind 33 are numbered as
  // well, 0 and 1.
  const std::vector<u8> colours = {0, 1, 2, 0, 0, 1};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read8(cpu, kStart + 0x60 + 36 * i + 7), colours[i]) << i;
}

TEST_F(VsFlow, SuddenDeathKeepsTheTiedPlayers) {
  rt::Cpu& cpu = f.cpu();
  constexpr u32 kStart = 0x80580000;
  // The top three bits of 0x42 hold match kind 2. The expected 0x20 is kind 1 with the low bits
  // cleared.
  f.set_u8(kStart, 0x42);
  f.set_u8(kStart + 2, 0x04);
  f.set_u8(kResult + 5, 1);  // stock match
  f.set_u8(kResult + 4, 1);  // time up
  f.set_u8(kResult + 6, 0);
  // slot types, stocks left (+0x08), standing (+0x05), kinds and their +0x02
  const std::vector<u8> types = {0, 0, 0, 3, 0, 0}, stocks = {2, 0x80, 1, 1, 1, 0}, standing = {0, 0, 1, 0, 0, 0},
                        kinds = {19, 4, 4, 4, 18, 4}, byte02 = {6, 0, 0, 0, 7, 0};
  for (u32 i = 0; i < 6; ++i) {
    f.set_u8(kStart + 0x60 + 36 * i + 1, types[i]);
    const u32 p = player(kResult, i);
    f.set_u8(p + 8, stocks[i]);
    f.set_u8(p + 5, standing[i]);
    f.set_u8(p + 1, kinds[i]);
    f.set_u8(p + 2, byte02[i]);
  }
  cpu.regs.gpr[3] = kStart;
  cpu.regs.gpr[4] = kResult;
  f.call(at::gm_SetupSuddenDeath);
  EXPECT_EQ(rt::read8(cpu, kStart), 0x20);  // match kind 1, clock off
  EXPECT_EQ(rt::read8(cpu, kStart + 2), 0x00);
  // A slot stays only with standing 0 and a stock count above zero as a signed byte. Slots 0 and 4
  // qualify; slot 1 has 0x80, which is -128, slot 2 has standing 1, slot 5 has no stocks, and slot
  // 3 was type 3 from the start.
  const std::vector<u8> slot_after = {0, 3, 3, 3, 0, 3};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read8(cpu, kStart + 0x60 + 36 * i + 1), slot_after[i]) << i;
  // Kinds 18 and 19 are chosen afresh from the result's byte +0x02: 7 gives 19, another value 18.
  // Slot 0 goes from 19 to 18 because its byte is 6, and slot 4 from 18 to 19 because its byte is
  // 7.
  EXPECT_EQ(rt::read8(cpu, kStart + 0x60), 18);  // kind 19 with +0x02 not 7
  EXPECT_EQ(rt::read8(cpu, kStart + 0x60 + 36 * 4), 19);
  EXPECT_EQ(rt::read8(cpu, kStart + 0x60 + 2), 1);
  EXPECT_EQ(rt::read16(cpu, kStart + 0x60 + 0x12), 300);
}

}  // namespace
}  // namespace korv::game::vs_flow_records_smoke
