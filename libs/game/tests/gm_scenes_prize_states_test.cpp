// The challenger and prize mode states: the prize list (entries, their order
// over the two passes, stamps, the counts that list a trophy again), the
// append helper's three branches, the approach and challenge-match Preps and
// the Decides after the match and the prize screen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <tuple>

#include "gm_scenes_fixture.h"

namespace korv::game::gm_scenes_prize_states_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kEnter;
using gm_scenes_testing::kEntry;
using gm_scenes_testing::kExit;
using gm_scenes_testing::kHeap;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

// Checks the callbacks around a challenger's appearance: the approach, the match, the prize
// screen, and the helper that builds the prize list. Memory is filled with marker bytes, library
// calls are replaced by stubs, and the recorded stores and calls are compared in order. The prize
// tests add a small model of the save data, which the callback under test changes as it runs, so
// that its second pass sees what the first pass and the unlock decisions did. The challenger
// record links the other callbacks: it supplies the fighters, the match settings and the mode to
// return to.
constexpr u32 kApproachEnter = 0x801BFA6C, kVsEnter = 0x801BFABC, kVsExit = 0x801BFBA8, kAppend = 0x801BFC60,
              kPrizeEnter = 0x801BFCFC, kPrizeExit = 0x801BFF7C;
constexpr u32 kFirst = 0x804A1F48;  // the prize screen's enter data
// Working bytes of the prize callback: 66 marks, one per prize kind, from offset 0, then 293
// trophy count bytes from offset 68. Offsets 66 and 67 lie between the two arrays and belong to
// neither.
constexpr u32 kScratch = 0x8049E558;
constexpr u32 kValues = 0x80790000;  // prize values, 4 bytes a kind
constexpr u32 kStamps = 0x807A0000;  // trophy time stamps, 4 bytes a trophy

// Distinct bytes make it visible which offset a callback copied. Offsets 0 to 2 reach the human
// player's setup, 3 and 4 the CPU level, and 5 (0x2C) is the mode to return to.
void challenger(SceneFixture& t) {
  const u8 bytes[10] = {0x1A, 0x02, 0x03, 0x04, 0x17, 0x2C, 0x21, 0x5A, 0x5B, 0x5C};
  for (u32 k = 0; k < 10; ++k) t.f.set_u8(at::challenger_data + k, bytes[k]);
}

// The arguments are kind, entry selector, trophy, value and the slot to link from. A selector of 0
// takes the static entry; any other value, even 0x80000000, allocates one. The result is the
// address of the new entry's next word, at +8, which the caller passes as the slot of the
// following append.
TEST(GmScenesPrizeStates, AppendFillsTheStaticEntryOrAHeapEntry) {
  SceneFixture t({"vantor/gm/gm_1BFA"});
  t.plant(kAppend, {at::TUL_MemAlloc});
  // The static first entry: kind, value, trophy, in that order; no allocation.
  EXPECT_EQ(t.run(kAppend, {0x1234ABCD, 0, 0x55660102, 0xCAFEF00D, 0x80770000}), 0x804A1F50u);
  // The window also covers the slot at 0x80770000, so this shows that the static branch links
  // nothing. Kind and trophy are cut to halfwords: 0x1234ABCD is stored as ABCD.
  EXPECT_EQ(t.stores_in(0x80000000, 0x01600000),
            (std::vector<std::string>{"804A1F48: ABCD", "804A1F4C: CAFEF00D", "804A1F4A: 0102"}));
  EXPECT_TRUE(t.f.calls().empty());
  // A heap entry, linked from the previous entry's next word.
  t.answer(at::TUL_MemAlloc, 0x80781000);
  // The link is written last, after the three fields of the new entry. The call returns 0x80781000
  // + 8.
  EXPECT_EQ(t.run(kAppend, {0x0000003E, 0x80000000, 0x00000124, 0x01020304, 0x80770008}), 0x80781008u);
  EXPECT_EQ(t.stores_in(0x80000000, 0x01600000),
            (std::vector<std::string>{"80781000: 003E", "80781004: 01020304", "80781002: 0124", "80770008: 80781000"}));
  std::vector<Expect> want{{at::TUL_MemAlloc, {12}, SceneFixture::site(kAppend, 0)}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  // No memory: nothing written, the caller keeps its next slot.
  t.answer(at::TUL_MemAlloc, 0);
  // Returning the slot unchanged lets a later append, or the end marker, still use the same next
  // word, so the list stays intact when an allocation fails.
  EXPECT_EQ(t.run(kAppend, {5, 1, 0, 7, 0x80770010}), 0x80770010u);
  EXPECT_EQ(t.stores_in(0x80000000, 0x01600000), std::vector<std::string>{});
}

// The save-block accessors and the trophy library as a small model: waiting
// prizes and trophies, registered trophies, counts; the unlock decisions
// change them.
struct PrizeFixture : SceneFixture {
  // Indexes for which the model answers yes: waiting prize kinds, waiting trophies and trophies
  // already registered. Registering a trophy during a run adds it to the last set.
  std::set<u32> prizes, trophies, registered;
  std::map<u32, u32> counts;
  // Runs inside the gm_80172898 stub, which sits between the two passes, so whatever it changes
  // can be seen by the second pass only.
  std::function<void()> decisions;
  u32 time = 0x5EC00000;
  std::map<u32, std::map<u32, u32>> sites;  // target -> return address -> calls

  // The stubs capture this, so a fixture must stay where it was built and must not be copied or
  // moved.
  PrizeFixture() : SceneFixture({"vantor/gm/gm_1BFA"}) {
    heap();
    plant(kAppend, {at::TUL_MemAlloc});
    // The order matters, as site() numbers refer to it: calls 5 to 16 belong to the first pass, 17
    // and 18 come between the passes, 19 to 31 belong to the second, and the last five finish and
    // save.
    plant(kPrizeEnter, {at::gm_GetGameModeStateEnterData,
                        at::gm_GetChallengerData,
                        at::memzero,
                        at::memzero,
                        at::Toy_803124BC,
                        at::gm_8017219C,
                        at::gmMainLib_8015D804,
                        kAppend,
                        at::gmMainLib_8015DA1C,
                        at::gmMainLib_8015DA90,
                        at::gmMainLib_8015D970,
                        at::lbTime_GetTimeInSeconds,
                        at::gmMainLib_8015DA40,
                        at::Toy_SetUnlockState,
                        at::Toy_803048C0,
                        at::gmMainLib_8015D970,
                        kAppend,
                        at::gm_80173EEC,
                        at::gm_80172898,
                        at::gm_8017219C,
                        at::gmMainLib_8015D804,
                        kAppend,
                        at::Toy_803048C0,
                        at::Toy_803048C0,
                        at::gmMainLib_8015DA1C,
                        at::gmMainLib_8015DA90,
                        at::gmMainLib_8015D970,
                        at::lbTime_GetTimeInSeconds,
                        at::gmMainLib_8015DA40,
                        at::Toy_SetUnlockState,
                        at::gmMainLib_8015D970,
                        kAppend,
                        at::gm_80172174,
                        at::gm_80174180,
                        at::lbCardNew_AllocWorkArea,
                        at::lbCardGame_LoadArchive,
                        at::lbCardGame_SaveChanges});
    // Counts each call under its return address before answering, so a test can tell the same
    // function called from different places apart. The answer function gets r3 and its result goes
    // back in r3.
    const auto model = [this](u32 target, std::function<u32(u32)> answer) {
      f.stub(target, [this, target, answer](rt::Cpu& c) {
        ++sites[target][c.regs.lr];
        c.regs.gpr[3] = answer(c.regs.gpr[3]);
      });
    };
    // 0x100 has a zero low byte, so a caller testing only that byte would miss the prize. The
    // 0x8000 for trophies below serves the same end.
    model(at::gm_8017219C, [this](u32 i) { return prizes.count(i) ? 0x100u : 0u; });
    model(at::gmMainLib_8015D804, [](u32 i) { return kValues + 4 * i; });
    model(at::gmMainLib_8015DA1C, [this](u32 i) { return trophies.count(i) ? 0x8000u : 0u; });
    model(at::gmMainLib_8015DA90, [this](u32 i) { return registered.count(i) ? 1u : 0u; });
    // Registration persists in the model, so a trophy registered in the first pass answers as
    // registered in the second.
    model(at::gmMainLib_8015DA40, [this](u32 i) {
      registered.insert(i);
      return 0xDEADu;
    });
    // Hands out an address, through which the callback both stores a new stamp and reads the value
    // for the list entry.
    model(at::gmMainLib_8015D970, [](u32 i) { return kStamps + 4 * i; });
    // Counts up before answering, so the first reading is 0x5EC00001 and each stamp shows which
    // reading it came from.
    model(at::lbTime_GetTimeInSeconds, [this](u32) { return ++time; });
    model(at::Toy_SetUnlockState, [](u32 i) { return i; });
    model(at::Toy_803048C0, [this](u32 i) { return counts.count(i) ? counts[i] : 0u; });
    model(at::gm_80172898, [this](u32 r3) {
      if (decisions) decisions();
      return r3;
    });
    // Values and stamps carry their index, so an entry shows its source: 0x1005 is the value of
    // kind 5, 0x7007 the stamp of trophy 7.
    for (u32 i = 0; i < 66; ++i) f.set_u32(kValues + 4 * i, 0x1000 + i);
    for (u32 i = 0; i < 293; ++i) f.set_u32(kStamps + 4 * i, 0x7000 + i);
    // The fill reaches past the last count byte, at offset 360, so that clearing too much would
    // show.
    for (u32 k = 0; k < 368; ++k) f.set_u8(kScratch + k, 0xEE);
    for (u32 k = 0; k < 12; ++k) f.set_u8(kFirst + k, 0xEE);
  }

  // The list from the prize screen's enter data: (kind, trophy, value) per entry.
  std::vector<std::tuple<u32, u32, u32>> list() {
    std::vector<std::tuple<u32, u32, u32>> out;
    // Follows the next words from the static entry until 0. The limit of 1000 stops a list that
    // loops. Use it only when something was listed: in the empty case the static entry still holds
    // its 0xEE fill and has no end marker.
    for (u32 e = kFirst; e != 0 && out.size() < 1000; e = u32_at(e + 8))
      out.emplace_back(u16_at(e), u16_at(e + 2), u32_at(e + 4));
    return out;
  }
};

// Even the end marker is left out here: the static entry gets no store at all, while the archive
// is still loaded and saved at the end.
TEST(GmScenesPrizeStates, PrizeStateWithNothingWaitingListsNothingAndStillSaves) {
  PrizeFixture t;
  t.run(kPrizeEnter, {kEntry});
  EXPECT_EQ(t.stores_in(kFirst, 12), std::vector<std::string>{});
  const std::vector<u32> all = t.targets();
  const std::vector<u32> tail(all.end() - 5, all.end());
  EXPECT_EQ(tail, (std::vector<u32>{at::gm_80172174, at::gm_80174180, at::lbCardNew_AllocWorkArea,
                                    at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges}));
  const std::vector<Expect> head{{at::gm_GetGameModeStateEnterData, {kEntry}},
                                 {at::gm_GetChallengerData, {}},
                                 {at::memzero, {kScratch, 66}, SceneFixture::site(kPrizeEnter, 2)},
                                 {at::memzero, {kScratch + 68, 293}, SceneFixture::site(kPrizeEnter, 3)},
                                 {at::Toy_803124BC, {}}};
  const auto calls = t.calls_as(head);
  // Only the first five calls are compared, since the two passes then query every kind and trophy
  // and would make the list very long.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5), SceneFixture::texts(head));
  EXPECT_EQ(t.f.calls_to(at::gm_80172898).at(0).arg(3), 0xFFFFu);
  EXPECT_EQ(t.f.calls_to(at::lbCardGame_LoadArchive).at(0).arg(3), 0u);
  EXPECT_TRUE(t.f.calls_to(at::TUL_MemAlloc).empty());
  // The scratch is cleared where the passes use it, and only there.
  for (u32 k = 0; k < 368; ++k) EXPECT_EQ(t.u8_at(kScratch + k), (k == 66 || k == 67 || k > 360) ? 0xEE : 0) << k;
}

// Registers r25 to r31 go to sp + 28 up to sp + 52 in rising order, which fills the 56-byte frame
// to its end. The sentinels must be back in the registers after the return.
TEST(GmScenesPrizeStates, PrizeStateSavesItsRegistersInItsFrame) {
  PrizeFixture t;
  t.run(kPrizeEnter, {kEntry});
  // The stack pointer seen at the first call is the one inside the frame, after the prologue has
  // moved it.
  const u32 sp = t.f.calls().at(0).sp;
  std::vector<std::string> saves;
  for (u32 r = 25; r <= 31; ++r)
    saves.push_back(fmt::format("{:08X}: {:08X}", sp + 28 + 4 * (r - 25), gm_scenes_testing::sentinel(r)));
  std::vector<std::string> frame;
  // Takes every store to the save area, not just the first, so a later overwrite of a saved
  // register would also fail the comparison.
  for (const auto& e : t.log)
    if (e.addr >= sp + 28 && e.addr < sp + 56) frame.push_back(testing::store_texts({e}).at(0));
  EXPECT_EQ(frame, saves);
  for (u32 r = 25; r <= 31; ++r) EXPECT_EQ(t.cpu().regs.gpr[r], gm_scenes_testing::sentinel(r)) << r;
  EXPECT_EQ(t.cpu().regs.gpr[1], sp + 56);
}

TEST(GmScenesPrizeStates, PrizeStateWithOneWaitingPrizeUsesOnlyTheStaticEntry) {
  PrizeFixture t;
  t.prizes = {5};
  t.run(kPrizeEnter, {kEntry});
  EXPECT_EQ(t.list(), (std::vector<std::tuple<u32, u32, u32>>{{5, 0, 0x1005}}));
  // The fourth store is the end marker, written through the slot that the append returned, kFirst
  // + 8.
  EXPECT_EQ(t.stores_in(kFirst, 12),
            (std::vector<std::string>{"804A1F48: 0005", "804A1F4C: 00001005", "804A1F4A: 0000", "804A1F50: 00000000"}));
  EXPECT_TRUE(t.f.calls_to(at::TUL_MemAlloc).empty());
  EXPECT_EQ(t.u8_at(kScratch + 5), 1);
}

// Prizes come first in each pass, then trophies as kind 62 with their number. The second pass
// skips kinds marked by the first. It takes a waiting trophy again when its count no longer
// matches the saved byte, or when its count is 0. Trophy 5 meets neither condition: its count is 1
// and the saved byte is 1.
TEST(GmScenesPrizeStates, PrizeListOrderStampsAndTrophiesListedAgain) {
  PrizeFixture t;
  t.prizes = {3, 9};
  t.trophies = {5, 7, 12};
  t.registered = {7, 12};
  t.counts = {{5, 1}, {7, 2}, {12, 300}};
  // The three changes cover a prize that starts waiting, a trophy whose count goes from 2 to 3,
  // and a trophy that is new but has no count yet.
  t.decisions = [&t] {
    t.prizes.insert(4);     // made waiting by the decisions
    t.counts[7] = 3;        // count rises: listed again
    t.trophies.insert(20);  // new, count 0: the second count call answers 0
  };
  t.run(kPrizeEnter, {kEntry});
  // Stamps are the first and second time read, for 5 in pass 1 and 20 in pass 2;
  // 7 keeps its stored stamp; 12 is listed again because its count byte is 44.
  const std::vector<std::tuple<u32, u32, u32>> want{
      {3, 0, 0x1003}, {9, 0, 0x1009},  {62, 5, 0x5EC00001}, {62, 7, 0x7007},      {62, 12, 0x700C},
      {4, 0, 0x1004}, {62, 7, 0x7007}, {62, 12, 0x700C},    {62, 20, 0x5EC00002},
  };
  EXPECT_EQ(t.list(), want);
  EXPECT_EQ(t.u32_at(kStamps + 4 * 5), 0x5EC00001u);
  EXPECT_EQ(t.u32_at(kStamps + 4 * 20), 0x5EC00002u);
  EXPECT_EQ(t.u32_at(kStamps + 4 * 7), 0x7007u);
  // Nine entries, of which the first is static, leave eight allocations.
  EXPECT_EQ(t.f.calls_to(at::TUL_MemAlloc).size(), 8u);
  // The last entry ends the list.
  EXPECT_EQ(t.u32_at(t.log.back().addr), 0u);
  // Registered and unlocked once each, with the trophy as a signed halfword.
  std::vector<u32> unlocked, unlock_state;
  for (const auto& c : t.f.calls_to(at::Toy_SetUnlockState)) {
    unlocked.push_back(c.arg(3));
    unlock_state.push_back(c.arg(4));
  }
  EXPECT_EQ(unlocked, (std::vector<u32>{5, 20}));
  EXPECT_EQ(unlock_state, (std::vector<u32>{1, 1}));
  // Counts before the decisions, one byte each.
  EXPECT_EQ(t.u8_at(kScratch + 68 + 5), 1);
  EXPECT_EQ(t.u8_at(kScratch + 68 + 7), 2);
  // 300 is 0x12C, so the byte keeps 0x2C, which is 44. The later comparison of 300 with 44 finds a
  // difference although the count itself never changed.
  EXPECT_EQ(t.u8_at(kScratch + 68 + 12), 300 & 0xFF);
  EXPECT_EQ(t.u8_at(kScratch + 68 + 20), 0);
  EXPECT_EQ(t.u8_at(kScratch + 3), 1);
  EXPECT_EQ(t.u8_at(kScratch + 9), 1);
  EXPECT_EQ(t.u8_at(kScratch + 4), 0) << "pass 2 marks nothing";
  // Each call returns to its own site, in the order of the passes.
  const auto s = [](u32 k) { return SceneFixture::site(kPrizeEnter, k); };
  using Sites = std::map<u32, u32>;
  // The second pass asks about 64 of the 66 kinds, because 3 and 9 were marked and are skipped
  // before the query.
  EXPECT_EQ(t.sites[at::gm_8017219C], (Sites{{s(5), 66}, {s(19), 64}}));
  EXPECT_EQ(t.sites[at::gmMainLib_8015D804], (Sites{{s(6), 2}, {s(20), 1}}));
  // 292 and not 293 in the second pass: trophy 5 is dropped by its count before the waiting query
  // is made.
  EXPECT_EQ(t.sites[at::gmMainLib_8015DA1C], (Sites{{s(8), 293}, {s(24), 292}}));
  EXPECT_EQ(t.sites[at::gmMainLib_8015DA90], (Sites{{s(9), 3}, {s(25), 3}}));
  EXPECT_EQ(t.sites[at::gmMainLib_8015D970], (Sites{{s(10), 1}, {s(15), 3}, {s(26), 1}, {s(30), 3}}));
  EXPECT_EQ(t.sites[at::lbTime_GetTimeInSeconds], (Sites{{s(11), 1}, {s(27), 1}}));
  EXPECT_EQ(t.sites[at::gmMainLib_8015DA40], (Sites{{s(12), 1}, {s(28), 1}}));
  EXPECT_EQ(t.sites[at::Toy_SetUnlockState], (Sites{{s(13), 1}, {s(29), 1}}));
  // Site 14 saves the count of the three waiting trophies. Site 22 compares all 293 with the saved
  // bytes; 7 and 12 differ there and need no second look, so site 23 tests the other 291 for a
  // count of 0.
  EXPECT_EQ(t.sites[at::Toy_803048C0], (Sites{{s(14), 3}, {s(22), 293}, {s(23), 291}}));
}

// The first prize uses the static entry; the next two fail to allocate and get the same slot back,
// so the end marker still closes a list of one.
TEST(GmScenesPrizeStates, PrizeStateWithoutHeapKeepsAppendingThroughOneSlot) {
  PrizeFixture t;
  t.answer(at::TUL_MemAlloc, 0);
  t.prizes = {1, 2, 3};
  t.run(kPrizeEnter, {kEntry});
  EXPECT_EQ(t.list(), (std::vector<std::tuple<u32, u32, u32>>{{1, 0, 0x1001}}));
  // One attempt each for kinds 2 and 3. The second pass makes no further attempt, so a kind counts
  // as handled even when no entry could be made for it.
  EXPECT_EQ(t.f.calls_to(at::TUL_MemAlloc).size(), 2u);
}

TEST(GmScenesPrizeStates, ApproachPrepCopiesTheChallengeAndSaves) {
  SceneFixture t({"vantor/gm/gm_1BFA"});
  challenger(t);
  t.plant(kApproachEnter, {at::gm_GetGameModeStateEnterData, at::gm_GetChallengerData, at::lbCardNew_AllocWorkArea,
                           at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges});
  t.run(kApproachEnter, {kEntry});
  const std::vector<Expect> want{{at::gm_GetGameModeStateEnterData, {kEntry}},
                                 {at::gm_GetChallengerData, {}},
                                 {at::lbCardNew_AllocWorkArea, {}},
                                 {at::lbCardGame_LoadArchive, {0}},
                                 {at::lbCardGame_SaveChanges, {}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  // Just two bytes of the record are copied: offset 4 (0x17) first, then offset 2 (0x03).
  EXPECT_EQ(t.stores_in(kEnter, 16), (std::vector<std::string>{"80710000: 17", "80710001: 03"}));
}

// Runs with the first rules byte all ones and all zeros, which together show the bits that get
// changed and the bits that are kept. The setup functions are stubs, so the stores listed are the
// callback's own.
TEST(GmScenesPrizeStates, ChallengeMatchPrepFillsOnlyItsFields) {
  for (const u8 rules : {u8(0xFF), u8(0x00)}) {
    SCOPED_TRACE(rules);
    SceneFixture t({"vantor/gm/gm_1BFA"});
    challenger(t);
    // Covers the 96-byte rules part and six player blocks of 36 bytes. The human player uses the
    // first block, at +96, and the CPU player the second, at +132.
    for (u32 k = 0; k < 96 + 6 * 36; ++k) t.f.set_u8(kEnter + k, 0xEE);
    t.f.set_u8(kEnter, rules);
    // The three answers are wider than what is used: 0x12 is passed on from this one, 5678 is
    // stored from the next, and FF from 0x1FF.
    t.answer(at::gm_CKindToSelKind, 0xABCDEF12);
    t.answer(at::gm_GetChallengerStKind, 0x12345678);
    t.answer(at::gm_DecideChallengerCpuLevel, 0x000001FF);
    t.plant(kVsEnter,
            {at::gm_GetGameModeStateEnterData, at::gm_GetChallengerData, at::gm_SetupRulesDefaults,
             at::gm_SetupAllPlayerDefaults, at::gm_CKindToSelKind, at::gm_GetChallengerStKind, at::gm_SetupHumanPlayer,
             at::gm_SetupCpuPlayer, at::gm_DecideChallengerCpuLevel, at::gm_LoadRumbleEnabled});
    t.run(kVsEnter, {kEntry});
    const std::vector<Expect> want{{at::gm_GetGameModeStateEnterData, {kEntry}},
                                   {at::gm_GetChallengerData, {}},
                                   {at::gm_SetupRulesDefaults, {kEnter}},
                                   {at::gm_SetupAllPlayerDefaults, {kEnter + 96}},
                                   {at::gm_CKindToSelKind, {0x17}},
                                   {at::gm_GetChallengerStKind, {0x12}},
                                   {at::gm_SetupHumanPlayer, {kEnter + 96, 0x1A, 0x02, 1, 0x03}},
                                   {at::gm_SetupCpuPlayer, {kEnter + 132, 0x17, 0, 1, 1}},
                                   {at::gm_DecideChallengerCpuLevel, {0x17, 0x04}},
                                   {at::gm_LoadRumbleEnabled, {kEnter}}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    const bool low = rules & 1;
    // The first byte is rewritten in three steps. Mask 0x02 is cleared (FF to FD), the top three
    // bits become 001 (FD to 3D), and mask 0x1C becomes 010 (3D to 29). From 00 the same steps
    // give 00, 20 and 28. Bit 0 keeps its old value, which is why the two results differ by one.
    EXPECT_EQ(t.stores_in(kEnter, 96 + 6 * 36),
              (std::vector<std::string>{low ? "80710000: FD" : "80710000: 00", low ? "80710000: 3D" : "80710000: 20",
                                        low ? "80710000: 29" : "80710000: 28", "8071000E: 5678", "8071006A: 04",
                                        "8071008E: 78", "80710092: 04", "80710093: FF"}));
  }
}

// The fighter is unlocked when the byte at +108 is non-zero and the byte at +16 is neither 7 nor
// 8; otherwise a failure is counted. Both paths then join for the same three calls.
TEST(GmScenesPrizeStates, MatchDecideUnlocksOrCountsAFailureAndReturns) {
  // Seconds are the frame count divided by 60 and rounded down, so 3599 gives 59. The division is
  // unsigned: 0xFFFFFFFF gives 71582788, where a signed one would give 0. The waiting answer
  // 0x10000 has a zero low halfword, so the full word must be tested.
  const struct {
    const char* what;
    u32 frames;
    u8 how, won;
    u16 stat;
    u32 waiting;
    u32 seconds;
    bool unlock;
  } cases[] = {
      {"won: unlock, back to the mode", 3599, 1, 1, 0xBEEF, 0, 59, true},
      {"ended 7: failure even with +108 set", 60, 7, 1, 2, 0, 1, false},
      {"ended 8: failure", 59, 8, 0x80, 3, 0, 0, false},
      {"lost: failure", 0xFFFFFFFF, 0, 0, 4, 0, 71582788, false},
      {"something waiting: the table decides", 120, 2, 3, 5, 0x10000, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneFixture t({"vantor/gm/gm_1BFA"});
    challenger(t);
    t.f.set_u32(kExit + 20, c.frames);
    t.f.set_u8(kExit + 16, c.how);
    t.f.set_u8(kExit + 108, c.won);
    t.f.set_u16(kExit + 114, c.stat);
    // Just the low byte goes on to gmMainLib_8015DB2C, so 0x1203 arrives there as 0x03.
    t.answer(at::gm_CKindToUnlockIndex, 0x00001203);
    t.answer(at::gm_801721EC, c.waiting);
    t.plant(kVsExit, {at::gm_GetGameModeStateExitData, at::gm_GetChallengerData, at::gm_80162968, at::gm_8016247C,
                      at::gm_UnlockCKind, at::gm_CKindToUnlockIndex, at::gmMainLib_8015DB2C, at::gm_80173EEC,
                      at::gm_80172898, at::gm_801721EC, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
    t.run(kVsExit, {kEntry});
    std::vector<Expect> want{{at::gm_GetGameModeStateExitData, {kEntry}},
                             {at::gm_GetChallengerData, {}},
                             {at::gm_80162968, {c.seconds}},
                             {at::gm_8016247C, {c.stat}}};
    if (c.unlock) {
      want.push_back({at::gm_UnlockCKind, {0x17}});
    } else {
      want.push_back({at::gm_CKindToUnlockIndex, {0x17}});
      want.push_back({at::gmMainLib_8015DB2C, {0x03}});
    }
    want.push_back({at::gm_80173EEC, {}});
    want.push_back({at::gm_80172898, {256}});
    want.push_back({at::gm_801721EC, {}});
    // The return mode from the challenger record is requested only when nothing waits; with
    // something waiting, the callback requests no mode of its own.
    if (!c.waiting) {
      want.push_back({at::gm_SetPendingGameMode, {0x2C}});
      want.push_back({at::gm_SetNewGameModePending, {}});
    }
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  }
}

// The callback takes no entry argument: the mode comes from offset 5 of the challenger record
// alone.
TEST(GmScenesPrizeStates, PrizeDecideReturnsToTheRecordedMode) {
  SceneFixture t({"vantor/gm/gm_1BFA"});
  challenger(t);
  t.plant(kPrizeExit, {at::gm_GetChallengerData, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  t.run(kPrizeExit);
  const std::vector<Expect> want{
      {at::gm_GetChallengerData, {}}, {at::gm_SetPendingGameMode, {0x2C}}, {at::gm_SetNewGameModePending, {}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
}

}  // namespace
}  // namespace korv::game::gm_scenes_prize_states_test
