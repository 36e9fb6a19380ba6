// The approach mode's minor-scene callbacks on the port fixture: the prize
// list built from waiting prizes and trophies (static first entry, heap
// entries after it, trophies stamped once), the append that keeps its slot
// when the heap gives nothing, the challenge match's set-up and the Decide
// after it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_approach_prize_states_smoke {
namespace {

namespace at {
// The four entries from gm_ModeState_ApproachVs_OnEnter to gm_ModeState_Prize_OnEnter are the
// guest code under test. The others are stubbed, in SetUp or in the challenge match test.
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 gmMainLib_8015D804 = 0x8015D804;
constexpr u32 gmMainLib_8015D970 = 0x8015D970;
constexpr u32 gmMainLib_8015DA1C = 0x8015DA1C;
constexpr u32 gmMainLib_8015DA40 = 0x8015DA40;
constexpr u32 gmMainLib_8015DA90 = 0x8015DA90;
constexpr u32 gmMainLib_8015DB2C = 0x8015DB2C;
constexpr u32 gm_CKindToUnlockIndex = 0x80160638;
constexpr u32 gm_GetChallengerStKind = 0x8016075C;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_UnlockCKind = 0x80164910;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_8017219C = 0x8017219C;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_DecideChallengerCpuLevel = 0x80172CC0;
constexpr u32 gm_GetChallengerData = 0x801736DC;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80174180 = 0x80174180;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
constexpr u32 gm_ModeState_ApproachVs_OnEnter = 0x801BFABC;
constexpr u32 onExitVs = 0x801BFBA8;
constexpr u32 gm_801BFC60 = 0x801BFC60;
constexpr u32 gm_ModeState_Prize_OnEnter = 0x801BFCFC;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
}  // namespace at

constexpr u32 kChallenger = 0x8046DBD8;
// The list's first entry lives at this fixed address; only later entries come from the heap.
constexpr u32 kFirstEntry = 0x804A1F48;
// The two arrays are 0x1000 bytes apart, which leaves room for the 66 prize words and, after them,
// the 293 trophy words.
constexpr u32 kValues = 0x80520000;  // the prizes' values, then the trophies' stamps
constexpr u32 kStamps = 0x80521000;
constexpr u32 kHeap = 0x80600000;
constexpr u32 kMatch = 0x80530000;
constexpr u32 kMatchExit = 0x80531000;

struct ApproachPrize : ::testing::Test {
  testing::PortFixture f;
  // These sets are the answers of the waiting and registered queries. The stubs look them up at
  // call time, so a test fills them just before it runs the guest code.
  std::set<u32> waiting_prizes, waiting_trophies, registered;
  // Prizes that start waiting only once gm_80172898 has run, which lets a test tell the second
  // pass over the prizes from the first.
  std::set<u32> made_waiting_by_decisions;
  std::map<u32, u32> counts;
  u32 heap = kHeap;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1BFA");
    f.stub(at::gm_GetGameModeStateEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kMatch; });
    f.stub(at::gm_GetGameModeStateExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kMatchExit; });
    f.stub(at::gm_GetChallengerData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kChallenger; });
    // These stubs only record their calls. In particular memzero clears nothing here, so bytes a
    // test puts in memory stay unless the guest code itself writes them.
    for (const u32 a : {at::memzero, at::Toy_803124BC, at::gmMainLib_8015DA40, at::Toy_SetUnlockState,
                        at::gm_80173EEC, at::gm_80172174, at::gm_80174180, at::lbCardNew_AllocWorkArea,
                        at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges, at::gm_SetPendingGameMode,
                        at::gm_SetNewGameModePending, at::gm_SetupRulesDefaults, at::gm_SetupAllPlayerDefaults,
                        at::gm_SetupHumanPlayer, at::gm_SetupCpuPlayer, at::gm_LoadRumbleEnabled, at::gm_80162968,
                        at::gm_8016247C, at::gm_UnlockCKind, at::gmMainLib_8015DB2C})
      f.stub(a);
    f.stub(at::gm_8017219C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = waiting_prizes.count(cpu.regs.gpr[3]); });
    // Returns the address of the value, not the value; the same goes for the trophy stamps below,
    // so the guest code can both read and write a stamp through it.
    f.stub(at::gmMainLib_8015D804, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kValues + 4 * cpu.regs.gpr[3]; });
    f.stub(at::gmMainLib_8015D970, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStamps + 4 * cpu.regs.gpr[3]; });
    f.stub(at::gmMainLib_8015DA1C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = waiting_trophies.count(cpu.regs.gpr[3]); });
    f.stub(at::gmMainLib_8015DA90, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = registered.count(cpu.regs.gpr[3]); });
    // A trophy missing from the map reads as 0, because operator[] inserts a zero entry.
    f.stub(at::Toy_803048C0, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = counts[cpu.regs.gpr[3]]; });
    f.stub(at::lbTime_GetTimeInSeconds, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5000; });
    f.stub(at::gm_80172898, [this](rt::Cpu&) {
      for (const u32 k : made_waiting_by_decisions) waiting_prizes.insert(k);
    });
    // A bump allocator: it ignores the requested size and moves on by 0x10, enough for the 12
    // bytes that prize_list reads per entry. It never returns 0, so the failing heap needs a stub
    // of its own.
    f.stub(at::TUL_MemAlloc, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = heap;
      heap += 0x10;
    });
    // The calls of the prize callback in the order of its code. The prize and trophy queries
    // appear twice because there is a pass before gm_80172898 and another after it.
    plant_calls(f, at::gm_ModeState_Prize_OnEnter,
                {at::gm_GetGameModeStateEnterData, at::gm_GetChallengerData, at::memzero, at::memzero,
                 at::Toy_803124BC, at::gm_8017219C, at::gmMainLib_8015D804, at::gm_801BFC60, at::gmMainLib_8015DA1C,
                 at::gmMainLib_8015DA90, at::gmMainLib_8015D970, at::lbTime_GetTimeInSeconds, at::gmMainLib_8015DA40,
                 at::Toy_SetUnlockState, at::Toy_803048C0, at::gmMainLib_8015D970, at::gm_801BFC60, at::gm_80173EEC,
                 at::gm_80172898, at::gm_8017219C, at::gmMainLib_8015D804, at::gm_801BFC60, at::Toy_803048C0,
                 at::Toy_803048C0, at::gmMainLib_8015DA1C, at::gmMainLib_8015DA90, at::gmMainLib_8015D970,
                 at::lbTime_GetTimeInSeconds, at::gmMainLib_8015DA40, at::Toy_SetUnlockState, at::gmMainLib_8015D970,
                 at::gm_801BFC60, at::gm_80172174, at::gm_80174180, at::lbCardNew_AllocWorkArea,
                 at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges});
    // The append isn't stubbed, so the prize test runs it for real and only its allocation is
    // replaced.
    plant_calls(f, at::gm_801BFC60, {at::TUL_MemAlloc});
    // Prize values run from 0x100 to 0x141 and stamps from 0x200 to 0x324. The ranges don't
    // overlap, so a value in the list shows which array and which index it came from.
    for (u32 k = 0; k < 66; ++k) f.set_u32(kValues + 4 * k, 0x100 + k);
    for (u32 t = 0; t < 293; ++t) f.set_u32(kStamps + 4 * t, 0x200 + t);
  }
  // The list as (kind, trophy, value) from the static first entry on.
  std::vector<std::vector<u32>> prize_list() {
    std::vector<std::vector<u32>> list;
    // An entry is two halfwords, a word and the next pointer at +8, where 0 ends the list. The cap
    // of 20 stops the walk if the links form a loop. The first entry is read even if nothing was
    // written to it.
    for (u32 e = kFirstEntry; e != 0 && list.size() < 20; e = rt::read32(f.cpu(), e + 8))
      list.push_back({rt::read16(f.cpu(), e), rt::read16(f.cpu(), e + 2), rt::read32(f.cpu(), e + 4)});
    return list;
  }
};

TEST_F(ApproachPrize, PrizeListInPassOrderWithTrophiesStampedOnce) {
  waiting_prizes = {3, 9};
  // Prize 4 isn't waiting during the first pass, so it must come after the trophies in the list.
  made_waiting_by_decisions = {4};
  waiting_trophies = {7, 12};
  // Trophy 12 is already registered and keeps its stamp. Trophy 7 isn't, so it must be stamped
  // with the current time.
  registered = {12};
  counts = {{7, 1}, {12, 1}};
  f.call(at::gm_ModeState_Prize_OnEnter);
  // Prizes carry 0x100 plus their number. Trophies use kind 62: trophy 7 shows the time 0x5000 and
  // trophy 12 its old stamp, 0x200 + 12 = 0x20C. Prizes 3 and 9 still count as waiting in the
  // second pass, yet must be listed only once.
  const std::vector<std::vector<u32>> expected = {
      {3, 0, 0x103}, {9, 0, 0x109}, {62, 7, 0x5000}, {62, 12, 0x20C}, {4, 0, 0x104}};
  EXPECT_EQ(prize_list(), expected);
  // The stubs don't change the registered set, so trophy 7 looks unregistered in the second pass
  // as well. One call shows that it isn't stamped again.
  ASSERT_EQ(f.calls_to(at::Toy_SetUnlockState).size(), 1u);
  EXPECT_EQ(f.calls_to(at::Toy_SetUnlockState)[0].arg(3), 7u);
  EXPECT_EQ(f.calls_to(at::Toy_SetUnlockState)[0].arg(4), 1u);
  // Five entries need four allocations, since the first one is static.
  EXPECT_EQ(f.calls_to(at::TUL_MemAlloc).size(), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), 0x8049E558 + 68 + 7), 1u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SaveChanges).size(), 1u);
}

TEST_F(ApproachPrize, NothingWaitingWritesNoEntryAndStillSaves) {
  // The markers in the kind and trophy halfwords and in the next pointer would be overwritten by
  // any append to the first entry.
  f.set_u32(kFirstEntry, 0xAAAAAAAA);
  f.set_u32(kFirstEntry + 8, 0xBBBBBBBB);
  counts.clear();
  // Fills in every trophy, since a missing key would answer 0.
  for (u32 t = 0; t < 293; ++t) counts[t] = 1;
  f.call(at::gm_ModeState_Prize_OnEnter);
  EXPECT_EQ(rt::read32(f.cpu(), kFirstEntry), 0xAAAAAAAAu);
  EXPECT_EQ(rt::read32(f.cpu(), kFirstEntry + 8), 0xBBBBBBBBu);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SaveChanges).size(), 1u);
}

TEST_F(ApproachPrize, AppendKeepsTheSlotWhenTheHeapGivesNothing) {
  // Replaces the allocator from SetUp for this test only.
  f.stub(at::TUL_MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  const u32 slot = 0x80540000;
  f.set_u32(slot, 0x12345678);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = 5;
  cpu.regs.gpr[4] = 1;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 9;
  // The slot goes in as the fifth argument and comes back in r3. With no memory the append must
  // return it unchanged and leave the word it points to alone, so the caller still holds a valid
  // place to append.
  cpu.regs.gpr[7] = slot;
  f.call(at::gm_801BFC60);
  EXPECT_EQ(cpu.regs.gpr[3], slot);
  EXPECT_EQ(rt::read32(cpu, slot), 0x12345678u);
}

TEST_F(ApproachPrize, ChallengeMatchSetUpAndDecide) {
  plant_calls(f, at::gm_ModeState_ApproachVs_OnEnter,
              {at::gm_GetGameModeStateEnterData, at::gm_GetChallengerData, at::gm_SetupRulesDefaults,
               at::gm_SetupAllPlayerDefaults, at::gm_CKindToSelKind, at::gm_GetChallengerStKind,
               at::gm_SetupHumanPlayer, at::gm_SetupCpuPlayer, at::gm_DecideChallengerCpuLevel,
               at::gm_LoadRumbleEnabled});
  plant_calls(f, at::onExitVs,
              {at::gm_GetGameModeStateExitData, at::gm_GetChallengerData, at::gm_80162968, at::gm_8016247C,
               at::gm_UnlockCKind, at::gm_CKindToUnlockIndex, at::gmMainLib_8015DB2C, at::gm_80173EEC,
               at::gm_80172898, at::gm_801721EC, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  // This stub and the next three return extra bits above the part that should be kept. Level 0x307
  // must end up as 7 and unlock index 0xF06 as 6, so a missing truncation shows.
  f.stub(at::gm_CKindToSelKind, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1100 | cpu.regs.gpr[3]; });
  f.stub(at::gm_GetChallengerStKind, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xABCD0000 | cpu.regs.gpr[3]; });
  f.stub(at::gm_DecideChallengerCpuLevel, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x307; });
  f.stub(at::gm_CKindToUnlockIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xF00 | 6; });
  u32 waiting = 0;
  // Captured by reference, so each case below can change the answer without a new stub.
  f.stub(at::gm_801721EC, [&waiting](rt::Cpu& cpu) { cpu.regs.gpr[3] = waiting; });
  // The bytes all differ, so each can be followed to where it ends up: 2, 3 and 1 go to the human
  // player's set-up, 0x15 and 9 to the level decision, and 14 is the mode that is set after the
  // match.
  f.set_bytes(kChallenger, {2, 3, 1, 9, 0x15, 14});
  // The defaults are stubbed and don't touch this byte, so the change from 0xC3 to 0x29 is made by
  // the callback itself: it drops 0xC2 and adds 0x28.
  f.set_u8(kMatch, 0xC3);
  f.call(at::gm_ModeState_ApproachVs_OnEnter);
  EXPECT_EQ(rt::read8(f.cpu(), kMatch), 0x29u);
  EXPECT_EQ(rt::read16(f.cpu(), kMatch + 14), 0x0015u);
  EXPECT_EQ(rt::read8(f.cpu(), kMatch + 106), 9u);
  EXPECT_EQ(rt::read8(f.cpu(), kMatch + 142), 120u);
  EXPECT_EQ(rt::read8(f.cpu(), kMatch + 146), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), kMatch + 147), 7u);
  const testing::StubCall human = f.calls_to(at::gm_SetupHumanPlayer)[0];
  // The saved registers start at r3, so the first five are the player record at +96 and the four
  // values after it.
  EXPECT_EQ(std::vector<u32>(human.r.begin(), human.r.begin() + 5), (std::vector<u32>{kMatch + 96, 2, 3, 1, 1}));
  const testing::StubCall level = f.calls_to(at::gm_DecideChallengerCpuLevel)[0];
  EXPECT_EQ(level.arg(3), 0x15u);
  EXPECT_EQ(level.arg(4), 9u);

  const struct {
    u8 end, winner;
    u32 waiting;
    size_t unlocks;
    std::vector<u32> modes;
  } cases[] = {{0, 1, 0, 1, {14}}, {7, 1, 0, 0, {14}}, {0, 0, 1, 0, {}}};
  // 3599 / 60 is just under 60 and must be cut to 59, not rounded up.
  f.set_u32(kMatchExit + 20, 3599);
  for (const auto& c : cases) {
    // Without this, index 0 below would still name the first case's calls.
    f.clear_calls();
    waiting = c.waiting;
    f.set_u8(kMatchExit + 16, c.end);
    f.set_u8(kMatchExit + 108, c.winner);
    f.call(at::onExitVs);
    EXPECT_EQ(f.calls_to(at::gm_80162968)[0].arg(3), 59u);
    EXPECT_EQ(f.calls_to(at::gm_UnlockCKind).size(), c.unlocks);
    // The unlock and the other call exclude each other, so their counts add up to 1 in each case.
    EXPECT_EQ(f.calls_to(at::gmMainLib_8015DB2C).size(), 1 - c.unlocks);
    if (c.unlocks == 0) {
      EXPECT_EQ(f.calls_to(at::gmMainLib_8015DB2C)[0].arg(3), 6u);
    }
    std::vector<u32> modes;
    for (const testing::StubCall& m : f.calls_to(at::gm_SetPendingGameMode)) modes.push_back(m.arg(3));
    EXPECT_EQ(modes, c.modes);
  }
}

}  // namespace
}  // namespace korv::game::gm_approach_prize_states_smoke
