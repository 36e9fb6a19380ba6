// The versus mode's Decide callbacks after the match, sudden death and the
// results screen on the port fixture: statistics and the choice of sudden
// death, the results record, and the results exit's KO counts, challenger
// search, card save and next scene, each call from its own guest site.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_match_decisions {
namespace {

namespace at {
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
constexpr u32 gm_80166CCC = 0x80166CCC;
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140;
constexpr u32 gm_80168638 = 0x80168638;
constexpr u32 gm_80168710 = 0x80168710;
constexpr u32 gm_801688AC = 0x801688AC;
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
constexpr u32 gm_80177724 = 0x80177724;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 WasAnyPlayerHuman = 0x801A52D0;
constexpr u32 findSmallestLoser = 0x801A5360;
constexpr u32 ExitVs = 0x801A5AF0;
constexpr u32 ExitSuddenDeath = 0x801A5EC8;
constexpr u32 EnterResults = 0x801A5F00;
constexpr u32 ExitResults = 0x801A5F64;
}  // namespace at

constexpr u32 kVsEnd = 0x80479DA4;
constexpr u32 kKoCounts = 0x804D6730;
constexpr u32 kEntry = 0x80520000;    // the minor-scene entry; +24 the next one's index
constexpr u32 kExitInfo = 0x80530000;  // what the exit data look-up gives
constexpr u32 kEnterData = 0x80540000;
constexpr u32 kSelect = 0x80550000;
// The base is a parameter because two match records are used: the one at kVsEnd and the one inside
// the exit data at kExitInfo + 0x0C.
constexpr u32 player(u32 end, u32 i) { return end + 0x58 + 168 * i; }

const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::lbTime_8000AF74, "clamp"},
      {at::lbCardNew_AllocWorkArea, "alloc"},
      {at::lbCardGame_SaveChanges, "save"},
      {at::lbCardGame_LoadArchive, "load"},
      {at::gmMainLib_8015ED98, "8015ED98"},
      {at::gmMainLib_8015EDB0, "8015EDB0"},
      {at::gm_8016247C, "8016247C"},
      {at::gm_80162574, "80162574"},
      {at::gm_SetupHumanResultsScreen, "human"},
      {at::gm_GetVsPlayMatchTotal, "total"},
      {at::gm_80162800, "80162800"},
      {at::gm_SetupResultsScreenPlayTime, "time"},
      {at::gm_80164504, "80164504"},
      {at::gm_80166CCC, "80166CCC"},
      {at::gm_MatchHasMultipleWinners, "multiple"},
      {at::gm_80168638, "80168638"},
      {at::gm_80168710, "80168710"},
      {at::gm_801688AC, "801688AC"},
      {at::gm_801721EC, "801721EC"},
      {at::gm_80172898, "80172898"},
      {at::gm_80172D78, "80172D78"},
      {at::gm_80172DD4, "80172DD4"},
      {at::gm_80172E74, "80172E74"},
      {at::gm_80172F00, "80172F00"},
      {at::gm_InitChallengerData, "challenger"},
      {at::gm_80173DE4, "80173DE4"},
      {at::gm_80173EEC, "80173EEC"},
      {at::gm_WasMatchCanceled, "canceled"},
      {at::gm_80177724, "80177724"},
      {at::gm_GetGameModeStateEnterData, "enter"},
      {at::gm_GetGameModeStateExitData, "exit"},
      {at::gm_SetNextGameModeStateId, "next"},
  };
  return n;
}

// The guest order of the results exit's calls; a repeated callee's sites
// count from 0 in this order.
const std::vector<u32> kExitResultsSites = {
    at::gm_WasMatchCanceled, at::gm_80168638, at::gm_80168710, at::lbTime_8000AF74, at::WasAnyPlayerHuman,
    at::gm_801688AC, at::gm_8016247C, at::gm_GetVsPlayMatchTotal, at::findSmallestLoser, at::gmMainLib_8015ED98,
    at::gm_80172DD4, at::gm_80172D78, at::gm_80172E74, at::gm_InitChallengerData, at::gm_SetNextGameModeStateId,
    at::gmMainLib_8015EDB0, at::gm_80172F00, at::gm_80164504, at::gm_80173DE4, at::gm_80172898, at::gm_80173EEC,
    at::gm_801721EC, at::gm_InitChallengerData, at::gm_SetNextGameModeStateId, at::lbCardNew_AllocWorkArea,
    at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges, at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive,
    at::lbCardGame_SaveChanges, at::gm_SetNextGameModeStateId};

// Drives the four callbacks with planted call sites and stubbed callees. A test sets the record
// bytes and the answers, runs one callback, then compares the trail of named calls and their
// arguments.
struct MatchDecisions : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> answer;  // r3 of a stand-in
  void SetUp() override {
    f.register_unit("vantor/gm/gmvsvantor");
    plant_calls(f, at::ExitResults, kExitResultsSites);
    plant_calls(f, at::ExitVs,
                {at::gm_GetGameModeStateExitData, at::gm_80162574, at::WasAnyPlayerHuman,
                 at::gm_SetupHumanResultsScreen, at::gm_80162800, at::gm_SetupResultsScreenPlayTime,
                 at::gm_MatchHasMultipleWinners, at::gm_SetNextGameModeStateId, at::gm_SetNextGameModeStateId});
    plant_calls(f, at::ExitSuddenDeath, {at::gm_GetGameModeStateExitData, at::gm_80166CCC});
    plant_calls(f, at::EnterResults, {at::gm_GetGameModeStateEnterData, at::gm_80177724});
    for (const auto& [addr, name] : names()) {
      // The clamp has to compute a result from its arguments, so it gets its own stub below rather
      // than a fixed answer.
      if (addr == at::lbTime_8000AF74) continue;
      f.stub(addr, [this, addr](rt::Cpu& c) {
        // Without an entry in the map r3 keeps the caller's argument. That is why
        // gm_WasMatchCanceled answers 0 when the record's byte +4 is 0. The map is read at call
        // time, so a test can change an answer after SetUp.
        if (answer.count(addr)) c.regs.gpr[3] = answer[addr];
      });
    }
    f.stub(at::lbTime_8000AF74, [](rt::Cpu& c) {
      const u32 sum = c.regs.gpr[3] + c.regs.gpr[4];
      c.regs.gpr[3] = sum > 255 ? 255 : sum;
    });
    // Set after the loop so that it replaces the plain stub. It clears 8836 bytes, the 8 byte head
    // plus the 8828 byte match record, so a copy made before this call would be wiped.
    f.stub(at::gm_80177724, [](rt::Cpu& c) {
      for (u32 i = 0; i < 8836; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    answer[at::gm_GetGameModeStateExitData] = kExitInfo;
    answer[at::gm_GetGameModeStateEnterData] = kEnterData;
    // 33 is the answer that makes the results exit go on to the next challenger query; with 33
    // from these three it reaches the later search through gm_801721EC.
    answer[at::gm_80172DD4] = 33;
    answer[at::gm_80172D78] = 33;
    answer[at::gm_80172E74] = 33;
    // With 328 in the low halfword the exit skips gm_80164504; another value there is passed to
    // it.
    answer[at::gm_80172F00] = 328;
    // These two answers are addresses. The exit loads the word behind each and passes it on, so
    // the distinct values 0x1111 and 0x2222 show which look-up fed which call.
    answer[at::gmMainLib_8015ED98] = 0x80560000;
    answer[at::gmMainLib_8015EDB0] = 0x80570000;
    f.set_u32(0x80560000, 0x1111);
    f.set_u32(0x80570000, 0x2222);
    // Both records start with six slots of type 3, so a test without a call to human has no human
    // player in either.
    for (u32 end : {kVsEnd, kExitInfo + 0x0C})
      for (u32 i = 0; i < 6; ++i) f.set_u8(player(end, i), 3);
  }
  // "name" or "name#site" (the site among the calls of one callee in guest order)
  std::vector<std::string> trail(u32 function, const std::vector<u32>& sites) {
    std::vector<std::string> out;
    for (const auto& call : f.calls()) {
      // The return address gives the site's index. A call that returns to ExitResults + 124 has
      // index 124 / 4 - 1 = 30, and two earlier sites in the list have the same callee, so it is
      // named "next#2".
      const u32 index = (call.lr - function) / 4 - 1;
      u32 k = 0;
      // The second bound keeps the scan inside the list when a return address lies outside the
      // planted sites.
      for (u32 i = 0; i < index && i < sites.size(); ++i) k += sites[i] == call.target;
      // A callee with a single site gets no number, since its name alone identifies the site.
      const bool repeated = std::count(sites.begin(), sites.end(), call.target) > 1;
      out.push_back(repeated ? fmt::format("{}#{}", names().at(call.target), k) : names().at(call.target));
    }
    return out;
  }
  // Fills one human slot. The KO count is a full word at +0x20, while the others are single bytes.
  void human(u32 end, u32 i, u8 kind, u8 costume, u8 tag, u32 kos) {
    f.set_u8(player(end, i), 0);
    f.set_u8(player(end, i) + 1, kind);
    // The costume sits above two low bits, which are set here so that a reader that forgets the
    // shift or the mask gives a wrong value: costume 2 is stored as 0x0B and must come back as 2.
    f.set_u8(player(end, i) + 3, u8(costume << 2 | 0x3));
    f.set_u8(player(end, i) + 4, tag);
    f.set_u32(player(end, i) + 0x20, kos);
  }
  // Runs the results exit with the entry, the select data and the scene to go back to. Only the
  // low byte of back counts as the scene, so the default 0x305 means scene 5.
  void exit_results(u8 next_index, u32 back = 0x305) {
    f.set_u8(kEntry + 24, next_index);
    f.cpu().regs.gpr[3] = kEntry;
    f.cpu().regs.gpr[4] = kSelect;
    f.cpu().regs.gpr[5] = back;
    f.call(at::ExitResults);
  }
};

// The ending without a challenger saves first and sets the scene last. The two challenger paths
// set their scene earlier and save through the other set of card call sites.
const std::vector<std::string> kSaveThenBack = {"alloc#1", "load#1", "save#1", "next#2"};

TEST_F(MatchDecisions, ResultsExitChallengerFoundAtOnce) {
  // Two humans with different kinds, costumes and tags show whose data reaches the challenger
  // set-up. Slot 4 has key 1 against 5 for slot 2, so it is the smallest loser and its values are
  // the ones expected.
  human(kVsEnd, 2, 0x81, 13, 7, 4);
  human(kVsEnd, 4, 9, 2, 120, 300);
  f.set_u8(kVsEnd + 0x58 + 168 * 2 + 6, 5);  // player 4's key is smaller
  f.set_u8(kVsEnd + 0x58 + 168 * 4 + 6, 1);
  f.set_bytes(kKoCounts, {1, 2, 250, 4, 5, 6});
  // The answer is wider than a byte on purpose: 0x112 must arrive at the challenger set-up as
  // 0x12.
  answer[at::gm_80172DD4] = 0x112;
  answer[at::gm_801688AC] = 0x44;
  answer[at::gm_80172F00] = 0xFFFF0148;  // 328 in the low halfword
  exit_results(6);
  // The first query already finds a challenger, so gm_80172D78, gm_80172E74 and the later search
  // through gm_801721EC must not appear. The clamp runs twice, once for each human.
  EXPECT_EQ(trail(at::ExitResults, kExitResultsSites),
            (std::vector<std::string>{"canceled", "80168638", "80168710", "clamp", "clamp", "801688AC", "8016247C",
                                      "total", "8015ED98", "80172DD4", "challenger#0", "next#0", "8015EDB0",
                                      "80172F00", "80173DE4", "80172898", "80173EEC", "alloc#0", "load#0",
                                      "save#0"}));
  // Slot 2 gives 250 + 4 = 254 and stays below the limit; slot 4 gives 5 + 300 = 305 and stops at
  // 255.
  EXPECT_EQ(rt::read8(f.cpu(), kKoCounts + 2), 254);
  EXPECT_EQ(rt::read8(f.cpu(), kKoCounts + 4), 255);
  EXPECT_EQ(f.calls_to(at::gm_WasMatchCanceled)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::gm_80168710)[0].arg(3), kVsEnd);
  EXPECT_EQ(f.calls_to(at::gm_80168710)[0].arg(4), kSelect);
  EXPECT_EQ(f.calls_to(at::gm_8016247C)[0].arg(3), 0x44u);
  EXPECT_EQ(f.calls_to(at::gm_80172DD4)[0].arg(3), 0x1111u);
  EXPECT_EQ(f.calls_to(at::gm_80172F00)[0].arg(3), 0x2222u);
  const auto c = f.calls_to(at::gm_InitChallengerData)[0];
  // The arguments are the loser's kind 9, costume 2, slot 4 and tag 120, then the challenger 0x12
  // and a 0.
  EXPECT_EQ(std::vector<u32>(c.r.begin(), c.r.begin() + 6), (std::vector<u32>{9, 2, 4, 120, 0x12, 0}));
  EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId)[0].arg(3), 128u);
  EXPECT_EQ(f.calls_to(at::gm_80172898)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_LoadArchive)[0].arg(3), 0u);
}

TEST_F(MatchDecisions, ResultsExitLateChallengerOrPlainExit) {
  // A row gives the answer of the later search, the word from gm_80172F00 and the calls expected
  // after that look-up.
  struct Case {
    const char* what;
    u32 late_answer;
    u32 stat_id;
    std::vector<std::string> tail;
  };
  // Only the low halfword of stat_id counts: 0x10005 sends 5 to gm_80164504, while 328 leaves that
  // call out.
  const Case cases[] = {
      {"late challenger", 1, 0x10005,
       {"80164504", "80173DE4", "80172898", "80173EEC", "801721EC", "challenger#1", "next#1", "alloc#0", "load#0",
        "save#0"}},
      {"none", 0, 328, {"80173DE4", "80172898", "80173EEC", "801721EC", "alloc#1", "load#1", "save#1", "next#2"}},
  };
  // Any nonzero cancel answer counts: the rows take turns with 1, 2 and the sign bit.
  const u32 cancelled[] = {1, 2, 0x80000000};
  size_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the [0] look-ups below would find the first row's calls.
    f.clear_calls();
    human(kVsEnd, 1, 0x81, 13, 7, 0);
    f.set_u8(kVsEnd + 4, 7);  // quit from the pause screen
    answer[at::gm_WasMatchCanceled] = cancelled[row++ % 3];
    answer[at::gm_801721EC] = c.late_answer;
    answer[at::gm_80172F00] = c.stat_id;
    exit_results(6);
    // A canceled match leaves out gm_80168638 and gm_80168710. The clamp still runs for the human,
    // although there are 0 KOs to add. All three challenger queries appear because each answers
    // 33.
    std::vector<std::string> want = {"canceled", "clamp", "801688AC", "8016247C", "total", "8015ED98",
                                     "80172DD4", "80172D78", "80172E74", "8015EDB0", "80172F00"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(trail(at::ExitResults, kExitResultsSites), want);
    EXPECT_EQ(f.calls_to(at::gm_WasMatchCanceled)[0].arg(3), 7u);
    if (c.late_answer) {
      const auto call = f.calls_to(at::gm_InitChallengerData)[0];
      // The later search does not pass on the loser's own kind 0x81, costume 13 and tag 7: it
      // sends 33, 0 and 120 in their places, and only slot 1 comes from the match.
      EXPECT_EQ(std::vector<u32>(call.r.begin(), call.r.begin() + 6), (std::vector<u32>{33, 0, 1, 120, 33, 0}));
      EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId)[0].arg(3), 192u);
      EXPECT_EQ(f.calls_to(at::gm_80164504)[0].arg(3), 5u);
    } else {
      // With no challenger the scene comes from the low byte of 0x305.
      EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId)[0].arg(3), 5u);
    }
  }
}

TEST_F(MatchDecisions, ResultsExitWithoutHumanOrAtTheTableEnd) {
  // no human: no counts, straight to the save and the given scene
  exit_results(6, 0x1203);
  std::vector<std::string> want = {"canceled", "80168638", "80168710"};
  want.insert(want.end(), kSaveThenBack.begin(), kSaveThenBack.end());
  EXPECT_EQ(trail(at::ExitResults, kExitResultsSites), want);
  // The low byte of 0x1203 is 3, and that alone is handed on as the scene.
  EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId)[0].arg(3), 3u);

  f.clear_calls();
  human(kVsEnd, 0, 2, 0, 120, 1);
  // An index of 255 in the entry ends the exit's work early: the human's KOs are still counted and
  // gm_8016247C still runs, but the total, the challenger queries and the look-ups after them are
  // skipped before the save.
  exit_results(255);
  want = {"canceled", "80168638", "80168710", "clamp", "801688AC", "8016247C"};
  want.insert(want.end(), kSaveThenBack.begin(), kSaveThenBack.end());
  EXPECT_EQ(trail(at::ExitResults, kExitResultsSites), want);
}

TEST_F(MatchDecisions, MatchExitChoosesSuddenDeathOrResults) {
  // The same order as the one planted in SetUp for ExitVs; trail needs it to turn return addresses
  // into sites.
  const std::vector<u32> sites = {at::gm_GetGameModeStateExitData, at::gm_80162574, at::WasAnyPlayerHuman,
                                  at::gm_SetupHumanResultsScreen, at::gm_80162800, at::gm_SetupResultsScreenPlayTime,
                                  at::gm_MatchHasMultipleWinners, at::gm_SetNextGameModeStateId,
                                  at::gm_SetNextGameModeStateId};
  struct Case {
    const char* what;
    bool humans;
    u32 frames, multiple;
    u32 next;
  };
  // The frame counts lie on both sides of a full minute: 3599 / 60 gives 59 and 3600 / 60 gives
  // 60, so the play time must be cut down and not rounded. The last row shows that sudden death is
  // chosen without humans too.
  const Case cases[] = {{"humans, one winner", true, 3599, 0, 4},
                        {"humans, two winners", true, 3600, 1, 3},
                        {"no human, two winners", false, 0, 1, 3}};
  const u32 m = kExitInfo + 0x0C;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // The record keeps its bytes between rows, so the humans of an earlier row must be taken out
    // before the one without humans.
    for (u32 i = 0; i < 6; ++i) f.set_u8(player(m, i), 3);
    if (c.humans) {
      human(m, 0, 0x85, 0, 120, 0);
      human(m, 3, 6, 0, 120, 0);
    }
    f.set_u8(m + 4, 2);
    // The top bit is set here and in kind 0x85 below, so a sign extended load would show up in the
    // arguments.
    f.set_u8(m + 5, 0x91);
    f.set_u32(m + 8, c.frames);
    answer[at::gm_80162800] = 2;
    answer[at::gm_MatchHasMultipleWinners] = c.multiple;
    f.cpu().regs.gpr[3] = kEntry;
    // The two scene words have different low bytes: 0x704 leads to scene 4 for one winner and
    // 0x803 to scene 3 for several.
    f.cpu().regs.gpr[4] = 0x704;
    f.cpu().regs.gpr[5] = 0x803;
    f.call(at::ExitVs);
    auto t = trail(at::ExitVs, sites);
    std::vector<std::string> want = {"exit"};
    // Statistics are gathered only when a human played, with one gm_80162574 call for each human,
    // in slot order.
    if (c.humans) want.insert(want.end(), {"80162574", "80162574", "human", "80162800", "time"});
    want.push_back("multiple");
    // The last entry is taken from the trail itself, so the comparison settles that exactly one
    // call follows "multiple"; the scene number checked below tells the two branches apart.
    want.push_back(t.back());
    EXPECT_EQ(t, want);
    EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId)[0].arg(3), c.next);
    EXPECT_EQ(f.calls_to(at::gm_MatchHasMultipleWinners)[0].arg(3), m);
    if (c.humans) {
      auto kinds = f.calls_to(at::gm_80162574);
      EXPECT_EQ(kinds[0].arg(3), 0x85u);  // unsigned
      EXPECT_EQ(kinds[1].arg(3), 6u);
      EXPECT_EQ(kinds[1].arg(4), 2u);
      EXPECT_EQ(f.calls_to(at::gm_SetupHumanResultsScreen)[0].arg(3), 0x91u);
      EXPECT_EQ(f.calls_to(at::gm_SetupHumanResultsScreen)[0].arg(4), 2u);
      EXPECT_EQ(f.calls_to(at::gm_80162800)[0].arg(3), m);
      EXPECT_EQ(f.calls_to(at::gm_SetupResultsScreenPlayTime)[0].arg(3), c.frames / 60);
      EXPECT_EQ(f.calls_to(at::gm_SetupResultsScreenPlayTime)[0].arg(4), 2u);
    }
  }
}

TEST_F(MatchDecisions, SuddenDeathFoldsAndResultsCopy) {
  f.cpu().regs.gpr[3] = kEntry;
  f.call(at::ExitSuddenDeath);
  auto fold = f.calls_to(at::gm_80166CCC);
  ASSERT_EQ(fold.size(), 1u);
  EXPECT_EQ(fold[0].arg(3), kVsEnd);
  EXPECT_EQ(fold[0].arg(4), kExitInfo + 0x0C);
  // Leaving sudden death only folds its record into the one at kVsEnd and sets no next scene.
  EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId).size(), 0u);

  std::vector<u8> result(8828);
  // The step of 7 makes neighbouring bytes differ, and the pattern repeats only after 256 bytes,
  // so a copy that is off by a few bytes is caught.
  for (u32 i = 0; i < result.size(); ++i) result[i] = u8(i * 7 + 1);
  f.set_bytes(kVsEnd, result);
  // The filler is longer than the 8836 bytes that get written, so the byte at +8836 shows whether
  // the copy stopped in time.
  f.set_bytes(kEnterData, std::vector<u8>(8840, 0xEE));
  f.cpu().regs.gpr[3] = kEntry;
  f.call(at::EnterResults);
  EXPECT_EQ(f.calls_to(at::gm_80177724)[0].arg(3), kEnterData);
  // The zero head comes from the stubbed clear and must survive the copy, which starts at +8.
  // Since the record behind it is intact too, the clear must have come first.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read8(f.cpu(), kEnterData + i), 0) << i;
  for (u32 i = 0; i < result.size(); ++i)
    if (rt::read8(f.cpu(), kEnterData + 8 + i) != result[i]) FAIL() << "byte " << i;
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8836), 0xEE);
}

}  // namespace
}  // namespace korv::game::vs_flow_match_decisions
