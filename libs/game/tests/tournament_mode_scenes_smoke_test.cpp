// The tournament mode's scene callbacks on the port fixture: the scene each
// Decide chooses, the stage handed to the tournament record, and the records
// copied for sudden death and the results screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::tournament_mode_scenes_smoke {
namespace {

// Each test plants guest memory, calls one ported callback by its guest address, and then reads
// back that memory and the log of calls to stubbed callees. The fixture's three getters answer
// with fixed addresses, so whatever a callback reads or writes through them lands where the test
// looks. Callees whose answer steers a branch are given one per case through answer. Tests that
// loop over cases set their inputs again each time, because guest memory carries over from one
// call to the next and only the call log is cleared.
constexpr u32 kEntry = 0x803DDAD8;
constexpr u32 kEnterData = 0x80500000, kExitData = 0x80510000;
constexpr u32 kTournament = 0x804771C4, kResultCopy = 0x80477738;
constexpr u32 kMatchStart = 0x804876D8, kMatchResult = 0x8048781C;
constexpr u32 kGetEnterData = 0x801A427C, kGetExitData = 0x801A4284, kSetNext = 0x801A42A0;
constexpr u32 kGetTournament = 0x8018F634, kRestart = 0x8019A828, kFillMatch = 0x801905F0, kTakeResult = 0x8019E634;
constexpr u32 kAnyHuman = 0x801A52D0, kHumanResults = 0x8016260C, kResultT = 0x80162800, kPlayTime = 0x801628C4;
constexpr u32 kMultipleWinners = 0x80167140, kTie = 0x8018F1B0, kSuddenDeath = 0x801B0474;
constexpr u32 kSuddenTime = 0x801629B4, kMerge = 0x80166CCC, kStats = 0x801688AC, kStats2 = 0x8016247C;
constexpr u32 kAllocCard = 0x8001C550, kCardArchive = 0x8001D164;

struct TournamentModeScenes : ::testing::Test {
  testing::PortFixture f;
  TournamentModeScenes() {
    f.register_unit("vantor/gm/gmtoumode");
    f.stub(kGetEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnterData; });
    f.stub(kGetExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kExitData; });
    f.stub(kGetTournament, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTournament; });
    // These callees are only logged. The ones whose r3 the match Decide uses (kAnyHuman, kResultT,
    // kMultipleWinners, kTie) are missing here, so a test that reaches them must call answer
    // first.
    for (const u32 a : {kSetNext, kRestart, kFillMatch, kTakeResult, kHumanResults, kPlayTime, kSuddenDeath,
                        kSuddenTime, kMerge, kStats, kStats2, kAllocCard, kCardArchive})
      f.stub(a);
  }
  // Clears the log before the call, so that counts and at(0) in a looped test refer to the current
  // case alone.
  void call_with_entry(u32 addr) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kEntry;
    f.call(addr);
  }
  // Returns every scene id set, in order. Comparing the whole list with a single id also fails
  // when a callback sets no scene or sets two.
  std::vector<u32> next_scenes() const {
    std::vector<u32> ids;
    for (const auto& c : f.calls_to(kSetNext)) ids.push_back(c.arg(3));
    return ids;
  }
  void answer(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
  }
};

TEST_F(TournamentModeScenes, PrepsOfCardAndHeader) {
  plant_calls(f, 0x801B1724, {kAllocCard, kCardArchive});
  call_with_entry(0x801B1724);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kAllocCard);
  EXPECT_EQ(f.calls()[1].target, kCardArchive);
  EXPECT_EQ(f.calls()[1].arg(3), 0u);

  plant_calls(f, 0x801B174C, {kGetEnterData});
  f.set_u32(kEnterData, 0xAAAAAAAA);
  const auto log = f.call(0x801B174C);
  // The order counts too: bytes 1 to 3 are stored first and byte 0 last.
  const std::vector<std::string> want = {"80500001: 00", "80500002: 01", "80500003: FF", "80500000: 00"};
  std::vector<std::string> stores;
  // The prefix keeps stores to 80500000 through 80500FFF and drops any made elsewhere, such as in
  // the stack frame.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("80500", 0) == 0) stores.push_back(s);
  EXPECT_EQ(stores, want);
}

TEST_F(TournamentModeScenes, StageSelectDecide) {
  constexpr u32 kPort = 0x801B1788;
  plant_calls(f, kPort, {kGetExitData, kSetNext, kGetTournament, kGetTournament, kSetNext, kRestart, kSetNext});
  struct Case {
    u8 chosen;
    u32 bracket;
    u32 next;
    bool restarted;
  };
  // The chosen flag is tested first and gives scene 4. Without it, a nonzero bracket word gives
  // scene 2, and a zero one restarts and gives scene 1.
  for (const Case& c : {Case{1, 0, 4, false}, Case{0, 5, 2, false}, Case{0, 0, 1, true}}) {
    f.set_u8(kExitData + 4, c.chosen);
    // The top bit is set to show that the halfword is zero-extended: the word at +40 must become
    // 0x00008123, not 0xFFFF8123.
    f.set_u16(kExitData + 30, 0x8123);
    f.set_u32(kTournament + 4, c.bracket);
    f.set_u32(kTournament + 40, 0);
    // 9 marks the byte as untouched; only the case with chosen 0 and bracket 5 clears it.
    f.set_u8(kTournament + 50, 9);
    call_with_entry(kPort);
    EXPECT_EQ(next_scenes(), std::vector<u32>{c.next});
    EXPECT_EQ(f.calls_to(kRestart).size(), c.restarted ? 1u : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kTournament + 40), c.chosen ? 0x8123u : 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kTournament + 50), c.chosen == 0 && c.bracket != 0 ? 0u : 9u);
    // With a stage chosen, the scene is set before the record is fetched to store the stage; on
    // the other paths setting the scene comes last.
    EXPECT_EQ(f.calls().back().target, c.chosen ? kGetTournament : kSetNext);
  }
}

TEST_F(TournamentModeScenes, MatchDecideChoosesSuddenDeathOnlyOnATie) {
  constexpr u32 kPort = 0x801B1834;
  plant_calls(f, kPort, {kGetExitData, kAnyHuman, kHumanResults, kResultT, kPlayTime, kMultipleWinners, kTie, kSetNext});
  f.set_u8(kExitData + 16, 3);
  f.set_u8(kExitData + 17, 0x44);
  // 4559 divided by 60 is 75 with 59 left over, so the expected 75 shows that the remainder is
  // dropped, not rounded up.
  f.set_u32(kExitData + 20, 60 * 75 + 59);
  answer(kResultT, 0x1234);
  struct Case {
    u32 human, multiple, tie, next;
  };
  // In the first case the tie answer is 1 but is never asked for, since there is only one winner,
  // so the scene stays 6.
  for (const Case& c : {Case{1, 0, 1, 6}, Case{0, 1, 1, 5}, Case{1, 1, 0, 6}}) {
    answer(kAnyHuman, c.human);
    answer(kMultipleWinners, c.multiple);
    answer(kTie, c.tie);
    call_with_entry(kPort);
    EXPECT_EQ(next_scenes(), std::vector<u32>{c.next});
    EXPECT_EQ(f.calls_to(kAnyHuman).at(0).arg(3), kExitData + 12);
    // The 0 or 1 answer doubles as the expected number of calls.
    EXPECT_EQ(f.calls_to(kTie).size(), c.multiple);
    const auto screens = f.calls_to(kHumanResults);
    ASSERT_EQ(screens.size(), c.human);
    if (c.human) {
      // The two bytes swap places as arguments: the one at +17 goes first, the one at +16 second.
      EXPECT_EQ(screens[0].arg(3), 0x44u);
      EXPECT_EQ(screens[0].arg(4), 3u);
      EXPECT_EQ(f.calls_to(kPlayTime).at(0).arg(3), 75u);
      EXPECT_EQ(f.calls_to(kPlayTime).at(0).arg(4), 0x1234u);
    }
  }
}

TEST_F(TournamentModeScenes, SuddenDeathTakesPlayersZeroToThree) {
  plant_calls(f, 0x801B18D4, {kGetEnterData, kSuddenDeath});
  // Byte 35 is the last of each 36-byte player record, so finding it in the enter data shows that
  // the copy reaches the record's end.
  for (u32 i = 0; i < 6; ++i) f.set_u8(kMatchStart + 96 + 36 * i + 35, u8(0x10 + i));
  f.set_u8(kEnterData + 96 + 36 * 4, 0x77);
  call_with_entry(0x801B18D4);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 96 + 36 * i + 35), 0x10 + i) << i;
  // Record 4 must stay out of the copy: its first byte keeps 0x77, and its last stays 0 although
  // the source holds 0x14.
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 96 + 36 * 4), 0x77u);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 96 + 36 * 4 + 35), 0u);
  const auto setup = f.calls_to(kSuddenDeath);
  ASSERT_EQ(setup.size(), 1u);
  EXPECT_EQ(setup[0].arg(3), kEnterData);
  EXPECT_EQ(setup[0].arg(4), kMatchResult);

  plant_calls(f, 0x801B1A2C, {kGetExitData, kSuddenTime, kMerge});
  // The division must be unsigned: 0xFFFFFFFF / 60 is 71582788, while -1 / 60 would give 0.
  f.set_u32(kExitData + 20, 0xFFFFFFFF);
  call_with_entry(0x801B1A2C);
  EXPECT_EQ(f.calls_to(kSuddenTime).at(0).arg(3), 0xFFFFFFFFu / 60);
  EXPECT_EQ(f.calls_to(kMerge).at(0).arg(3), kMatchResult);
  EXPECT_EQ(f.calls_to(kMerge).at(0).arg(4), kExitData + 12);
}

TEST_F(TournamentModeScenes, ResultsScreenAndItsDecide) {
  plant_calls(f, 0x801B1A84, {kGetEnterData});
  f.set_u8(kMatchResult, 0x31);
  // Marks at offsets 0 and 8827 check both ends of a copy of at least 8828 bytes, which lands 8
  // bytes into the enter data.
  f.set_u8(kMatchResult + 8827, 0x32);
  call_with_entry(0x801B1A84);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8), 0x31u);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8 + 8827), 0x32u);

  constexpr u32 kPort = 0x801B1AD4;
  plant_calls(f, kPort, {kGetEnterData, kStats, kStats2, kTakeResult, kSetNext, kSetNext, kGetTournament});
  for (const u32 bracket : {1u, 0u}) {
    f.set_u32(kTournament + 4, bracket);
    f.set_u32(kTournament + 0, 0);
    // The byte differs per pass, 0x41 then 0x40, so a result copy left over from the first pass
    // cannot satisfy the second.
    f.set_u8(kEnterData + 8, u8(0x40 + bracket));
    call_with_entry(kPort);
    EXPECT_EQ(rt::read8(f.cpu(), kResultCopy), 0x40 + bracket);
    EXPECT_EQ(f.calls_to(kStats).at(0).arg(3), kEnterData + 8);
    EXPECT_EQ(f.calls_to(kStats2).size(), 1u);
    EXPECT_EQ(f.calls_to(kTakeResult).size(), bracket);
    EXPECT_EQ(next_scenes(), std::vector<u32>{bracket ? 2u : 1u});
    // Only the pass with a zero bracket word writes 31 to the record's first word; the other must
    // leave it at 0.
    EXPECT_EQ(rt::read32(f.cpu(), kTournament), bracket ? 0u : 31u);
  }
}

}  // namespace
}  // namespace korv::game::tournament_mode_scenes_smoke
