// The home-run contest mode's callbacks on the port fixture: the order of
// their calls and stores, what they read back from the match set-up after a
// callee, the unsigned reads of the exit record, and the mode with the
// contest unit's ports behind it.
#include <gtest/gtest.h>

#include <string>

#include "gm_home_run_fixture.h"

namespace korv::game::gm_home_run_mode_reader {
namespace {

namespace at = gm_home_run_fixture::at;
using gm_home_run_fixture::HomeRunFixture;

// The match data keeps a 96-byte rules block at offset 8, and kPlayer is the first of six 36-byte
// player entries right behind it. The match entry at kEnter has the same layout, so entry e lies
// at kPlayer + 36 * e here and at kEnter + 96 + 36 * e there.
constexpr u32 kRules = at::gmHomeRun_VsModeData + 8;
constexpr u32 kPlayer = kRules + 96;
// The scratch records must stay below 0x81000000: data_stores drops higher addresses as stack, so
// a record placed there would lose its stores from the comparisons.
constexpr u32 kEntry = 0x80560000;
constexpr u32 kEnter = 0x80561000;
constexpr u32 kExit = 0x80562000;
constexpr u32 kPreload = 0x80563000;
constexpr u32 kBestWord = 0x80564000;
constexpr u32 kSaved = 0x80565000;

bool in_guest_data(const mem::WriteLogEntry& w) { return w.addr < 0x81000000; }  // not the stack

// Keeps the stores in the order they were made, each with its bytes, so one comparison pins order,
// width and value: {14, {0x00, 84}} matches a single halfword store and not two byte stores.
std::vector<std::pair<u32, std::vector<u8>>> data_stores(const mem::WriteLog& log) {
  std::vector<std::pair<u32, std::vector<u8>>> out;
  for (const auto& w : log)
    if (in_guest_data(w)) out.emplace_back(w.addr, w.data);
  return out;
}

std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

// r3 gives a stubbed callee a fixed answer, while r3_of_r3 computes the answer from the callee's
// own r3. The three answers set in the constructor point the callbacks at kEnter, kExit and
// kPreload, where the tests fill and inspect the records.
struct ModeFixture : HomeRunFixture {
  explicit ModeFixture(std::vector<const char*> units, std::vector<u32> stubbed) : HomeRunFixture(units, stubbed) {
    r3[at::gm_GetGameModeStateEnterData] = kEnter;
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = kPreload;
  }
  // The callbacks take the scene entry in r3 and pass it on to the enter or exit data lookup,
  // which is why the tests look for kEntry in that lookup's first argument.
  mem::WriteLog call_with_entry(u32 addr) {
    f.cpu().regs.gpr[3] = kEntry;
    return f.call(addr);
  }
};

// Only the mode's own unit runs here. The four contest functions are stubbed so that a test can
// choose their results and see their arguments; HomeRunModeAndContest runs the real ones.
struct HomeRunModeCallbacks : ::testing::Test, ModeFixture {
  HomeRunModeCallbacks() : ModeFixture({"vantor/gm/gmhomerun"}, {at::gm_80180AE4, at::gm_80180B18, at::gm_80180BA0, at::gm_80181A00}) {}
};

TEST_F(HomeRunModeCallbacks, LoadStoresThePortThenClearsTheCount) {
  // Only the low byte of the answer may reach the port: 0xFFFFFF81 is stored as 0x81.
  r3[at::gm_801677F0] = 0xFFFFFF81;
  f.set_u8(at::gm_804D68F9, 0x9C);
  const auto stores = data_stores(f.call(at::gm_Mode_Homerun_OnLoad));
  const std::vector<std::pair<u32, std::vector<u8>>> want = {{at::gm_804D68F8, {0x81}}, {at::gm_804D68F9, {0x00}}};
  EXPECT_EQ(stores, want);
}

TEST_F(HomeRunModeCallbacks, CharacterSelectPrepOrder) {
  struct Case {
    const char* what;
    u8 count;
    bool saves;
  };
  // A zero count skips the three card calls, and a non-zero count makes them. 0x90 has its top bit
  // set, so it also shows that the count is handed to lbTime_8000AF74 as 0x90 and not
  // sign-extended.
  const Case cases[] = {{"first since load", 0, false}, {"after a contest", 1, true}, {"count 0x90", 0x90, true}};
  u32 seen_at_load = 0;
  // The preload set-up fills the scene record; the contest's entries come after it.
  r3_of_r3[at::lbDvd_SetupVsPreloadCache] = [this](u32 r) {
    // Bytes 12 to 31 are filled during the set-up call, so a field the callback stored before that
    // call would be overwritten and its final value lost. Bytes still 0xEE at the end are ones the
    // callback left alone.
    for (u32 i = 12; i < 32; ++i) f.set_u8(kPreload + i, 0xEE);
    return r;
  };
  r3_of_r3[at::lbDvd_80018254] = [this, &seen_at_load](u32 r) {
    // Sampled while the callee runs, because the final value could not tell whether the word was
    // stored before or after this call.
    seen_at_load = u32_at(kPreload + 24);
    return r;
  };
  // The junk in the upper half shows that only the low byte is kept: for a count of 0x90 the
  // answer is 0xABCD0091 and the byte stored is 0x91.
  r3_of_r3[at::lbTime_8000AF74] = [](u32 n) { return 0xABCD0000u | ((n + 1) & 0xFF); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(at::gm_804D68F9, c.count);
    f.set_u8(at::gm_804D68F8, 0x85);
    auto stores = data_stores(call_with_entry(at::gm_801B98E8));
    std::erase_if(stores, [](const auto& w) { return w.second == std::vector<u8>{0xEE}; });  // the stand-in's
    std::vector<u32> want = {at::gm_GetGameModeStateEnterData};
    if (c.saves) want.insert(want.end(), {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges});
    want.insert(want.end(), {at::gm_801B06B0, at::lbDvd_GetPreloadCacheScene, at::lbDvd_SetupVsPreloadCache,
                             at::lbDvd_80018254, at::lbTime_8000AF74});
    EXPECT_EQ(targets(f), want);
    EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kEntry);
    if (c.saves) {
      EXPECT_EQ(calls(at::lbCardGame_LoadArchive)[0].arg(3), 0u);
    }
    EXPECT_EQ(calls(at::gm_801B06B0)[0].arg(10), 0x85u);  // the port byte zero-extended
    const auto count = calls(at::lbTime_8000AF74);
    EXPECT_EQ(count[0].arg(3), c.count);
    EXPECT_EQ(count[0].arg(4), 1u);
    // The order is deliberate and not ascending: the word at 24, the byte at 28, then the word at
    // 12. The count is stored last, since its new value comes from the last call.
    const std::vector<std::pair<u32, std::vector<u8>>> want_stores = {
        {kPreload + 24, {0, 0, 0, 31}},
        {kPreload + 28, {0}},
        {kPreload + 12, {0, 0, 0, 84}},
        {at::gm_804D68F9, {u8(c.count + 1)}},
    };
    EXPECT_EQ(stores, want_stores);
    EXPECT_EQ(seen_at_load, 31u);
    // Byte 29 still holding the fill shows that the store at 28 is one byte wide, and the word at
    // 16 shows that the store at 12 does not run on.
    EXPECT_EQ(u8_at(kPreload + 29), 0xEE);
    EXPECT_EQ(u32_at(kPreload + 16), 0xEEEEEEEEu);
  }
}

TEST_F(HomeRunModeCallbacks, CharacterSelectDecideByExitCode) {
  // Only 2 leaves the mode. 0x82 takes the same path as 0, 1 and 3, so the whole byte is compared
  // and its top bit is not masked off.
  for (const u8 code : {u8(0), u8(1), u8(2), u8(3), u8(0x82)}) {
    SCOPED_TRACE(std::to_string(code));
    f.clear_calls();
    f.set_u8(kExit + 3, code);
    const auto stores = data_stores(call_with_entry(at::gm_801B999C));
    EXPECT_EQ(calls(at::gm_GetGameModeStateExitData)[0].arg(3), kEntry);
    if (code == 2) {
      EXPECT_EQ(targets(f), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene}));
      EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
      EXPECT_TRUE(stores.empty());
      continue;
    }
    EXPECT_EQ(targets(f),
              (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_SetupAllPlayerDefaults, at::gm_801B0730}));
    // The word 0x3F800000 is 1.0f, and it is stored before the three bytes that sit at lower
    // addresses, so sorting this list by address would break the check.
    const std::vector<std::pair<u32, std::vector<u8>>> want = {
        {0x804976A4, {31}}, {0x804976B2, {15}}, {0x804976C0, {0x3F, 0x80, 0, 0}},
        {0x804976A5, {1}},  {0x804976A6, {1}},  {0x804976AD, {1}},
    };
    EXPECT_EQ(stores, want);
  }
}

TEST_F(HomeRunModeCallbacks, MatchPrepStoresInOrder) {
  // The stored rules block with every bit the steps write at the other value.
  for (u32 i = 0; i < 96; ++i) f.set_u8(kRules + i, u8(0x40 + i));
  // Each flag byte starts with the affected bits inverted, so every step changes a value. Byte 0
  // goes 0xFD, 0x3D, 0x3F: the top two bits are cleared, then 0x02 is set. Byte 4 goes 0xFF, 0xDF,
  // 0xD7 as 0x20 and then 0x08 are cleared.
  f.set_u8(kRules + 0, 0xFD);
  f.set_u8(kRules + 1, 0x6F);
  f.set_u8(kRules + 3, 0xCF);
  f.set_u8(kRules + 4, 0xFF);
  f.set_u8(kRules + 5, 0x7F);
  for (u32 e = 0; e < 6; ++e) {
    // The pattern differs per entry, so a copy from the wrong entry or with the wrong stride
    // shows: byte 35 of entry 2 is 0x22 + 35 = 0x45.
    for (u32 i = 0; i < 36; ++i) f.set_u8(kPlayer + 36 * e + i, u8(0x11 * e + i));
    f.set_u8(kPlayer + 36 * e + 12, 0xFF);
    f.set_u8(kPlayer + 36 * e + 13, 0x0F);
  }
  // The defaults are overwritten by the stored block.
  r3_of_r3[at::gm_SetupRulesDefaults] = [this](u32 d) {
    for (u32 i = 0; i < 96; ++i) f.set_u8(d + i, 0x11);
    return d;
  };
  // What the human-player set-up leaves in the match entry is what the
  // contest unit is handed.
  r3_of_r3[at::gm_SetupHumanPlayer] = [this](u32 p) {
    f.set_u8(kEnter + 96, 0x91);
    f.set_u8(kEnter + 106, 0x7E);
    f.set_u8(kEnter + 109, 0x10);
    return p;
  };
  const auto log = call_with_entry(at::gm_801B9A3C);

  EXPECT_EQ(targets(f), (std::vector<u32>{at::gm_GetGameModeStateEnterData, at::gm_SetupRulesDefaults,
                                          at::gm_SetupHumanPlayer, at::gm_LoadRumbleEnabled, at::gm_80181A00,
                                          at::gm_80180B18}));
  EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kEntry);

  // The stores into the rules part of D after the copy of the block.
  std::vector<std::pair<u32, std::vector<u8>>> rules;
  u32 covered = 0;
  bool copied = false;
  // The log mixes three phases that must be separated by counting: 96 single-byte stores from the
  // defaults stub, then the copy of the stored block, then the callback's own edits.
  u32 defaults = 96;  // the stand-in's byte stores come first
  for (const auto& [addr, data] : data_stores(log)) {
    if (addr < kEnter || addr >= kEnter + 96) continue;
    if (defaults > 0) {
      --defaults;
      continue;
    }
    if (!copied) {
      EXPECT_EQ(addr, kEnter + covered) << "the block is copied in ascending order";
      // Progress is counted in bytes and not in stores, so the copy may use any store width as
      // long as it ascends without a gap.
      covered += u32(data.size());
      copied = covered >= 96;
      continue;
    }
    rules.emplace_back(addr - kEnter, data);
  }
  // Bytes 0, 1, 3 and 4 appear twice because each bit is changed by its own read and write of the
  // byte. Merging two steps would leave the same final block but fail this list.
  const std::vector<std::pair<u32, std::vector<u8>>> want = {
      {14, {0x00, 84}},
      {0, {0x3D}},
      {0, {0x3F}},
      {1, {0xEF}},
      {4, {0xDF}},
      {4, {0xD7}},
      {8, {0}},
      {11, {0xFF}},
      {16, {0, 0, 0, 10}},
      {52, {0x3F, 0x80, 0, 0}},
      {48, {0x3F, 0x80, 0, 0}},
      {5, {0xFF}},
      {1, {0xFF}},
      {68, {0x80, 0x18, 0x19, 0x98}},
      {3, {0xDF}},
      {3, {0xFF}},
      {7, {9}},
  };
  EXPECT_EQ(rules, want);
  // No listed step touches byte 20, so it must hold the stored block's 0x54 and not the 0x11 left
  // by the defaults.
  EXPECT_EQ(u8_at(kEnter + 20), 0x40 + 20);

  for (u32 e = 0; e < 6; ++e) {
    SCOPED_TRACE(e);
    const u32 m = kEnter + 96 + 36 * e;
    // Byte 0 of entry 0 is skipped because the human-player stub has replaced it with 0x91.
    if (e != 0) {
      EXPECT_EQ(u8_at(m), u8(0x11 * e));
    }
    EXPECT_EQ(u8_at(m + 12), 0xBF);
    EXPECT_EQ(u8_at(m + 13) & 0x10, 0x10);
    EXPECT_EQ(u8_at(m + 35), u8(0x11 * e + 35));
    EXPECT_EQ(u8_at(kPlayer + 36 * e + 12), 0xFF) << "the stored entries stay as they are";
  }
  // The stub left 0x10 in byte 13 of entry 0, so the added 0x20 must have been set after the
  // human-player set-up returned.
  EXPECT_EQ(u8_at(kEnter + 109), 0x30);
  EXPECT_EQ(calls(at::gm_SetupHumanPlayer)[0].arg(3), kEnter + 96);
  const auto contest = calls(at::gm_80181A00);
  ASSERT_EQ(contest.size(), 1u);
  // The first byte of the entry is sign-extended on its way to the contest, 0x91 becoming
  // 0xFFFFFF91.
  EXPECT_EQ(contest[0].arg(3), 0xFFFFFF91u);
  EXPECT_EQ(contest[0].arg(4), 0x7Eu);
}

TEST_F(HomeRunModeCallbacks, MatchDecideReadsTheExitRecordUnsigned) {
  struct Case {
    const char* what;
    u32 frames;
    u16 coins;
    u8 exit_code;
    u32 result, stored, message, records;
    u32 want_seconds, want_stored;
    bool message_shown;
  };
  // Seconds are frames / 60 without sign: 0xFFFFFFFF gives 71582788, where a signed division would
  // give 0. The best word is also compared unsigned, so 5 does not replace 0xFFFFFFFF. The message
  // is shown unless its low 16 bits are 0x148, and records is tested as a whole word, which 0x100
  // proves because its low byte is zero.
  const Case cases[] = {
      {"frames divided unsigned", 0xFFFFFFFF, 0xFFFF, 0, 5, 0xFFFFFFFF, 0x10148, 1, 71582788, 0xFFFFFFFF, false},
      {"2^31 frames", 0x80000000, 0x8000, 0x88, 0xFFFFFFFF, 0x7FFFFFFF, 0xABCD0148, 0, 35791394, 0xFFFFFFFF, false},
      {"message with low bits 0x149", 59, 1, 7, 9, 8, 0xFFFF0149, 0x100, 0, 9, true},
      {"message 0", 120, 2, 1, 9, 9, 0, 0, 2, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kExit + 20, c.frames);
    f.set_u16(kExit + 114, c.coins);
    f.set_u8(kExit + 16, c.exit_code);
    f.set_u8(kExit + 101, 0x9C);
    f.set_u32(kBestWord, c.stored);
    f.set_u8(at::gm_804D68F8, 0x83);
    // The upper bytes are junk on purpose: the lookup of the best word must receive 7, the low
    // byte alone.
    r3[at::gm_CKindToSelKind] = 0xFFFFFF07;
    r3[at::gm_80180AE4] = c.result;
    r3[at::gm_801734D0] = c.message;
    r3[at::gmMainLib_8015D084] = kBestWord;
    r3[at::gm_80173754] = c.records;
    const auto stores = data_stores(call_with_entry(at::gm_801B9DD8));
    std::vector<u32> want = {at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C, at::gm_80180BA0,
                             at::gm_CKindToSelKind, at::gm_80180AE4, at::gm_801734D0};
    if (c.message_shown) want.push_back(at::gm_80164504);
    want.insert(want.end(), {at::gmMainLib_8015D084, at::gm_80173B30, at::gm_80173EEC, at::gm_80172898,
                             at::gm_80173754});
    if (c.records == 0) want.push_back(at::gm_SetNextGameModeStateId);
    EXPECT_EQ(targets(f), want);
    EXPECT_EQ(calls(at::gm_GetGameModeStateExitData)[0].arg(3), kEntry);
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), c.want_seconds);
    EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), c.coins);
    EXPECT_EQ(calls(at::gm_CKindToSelKind)[0].arg(3), 0x9Cu);
    EXPECT_EQ(calls(at::gmMainLib_8015D084)[0].arg(3), 7u);
    EXPECT_EQ(calls(at::gm_801734D0)[0].arg(3), c.result);
    if (c.message_shown) {
      EXPECT_EQ(calls(at::gm_80164504)[0].arg(3), c.message & 0xFFFF);
    }
    EXPECT_EQ(u32_at(kBestWord), c.want_stored);
    EXPECT_EQ(stores.size(), c.want_stored != c.stored ? 1u : 0u) << "the best word is written only when greater";
    EXPECT_EQ(calls(at::gm_80173B30)[0].arg(3), c.result);
    EXPECT_EQ(calls(at::gm_80173754)[0].arg(4), 0x83u);
    if (c.records == 0) {
      EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 0u);
      // The second of the two sites of the scene setter.
      EXPECT_EQ(testing::return_offsets(f, at::gm_801B9DD8, at::gm_SetNextGameModeStateId), (std::vector<u32>{60}));
    }
  }
}

TEST_F(HomeRunModeCallbacks, CancelledContestSetsSceneOneAfterTheRecordsOfTheMatch) {
  // Code 8 ends the callback after the match's play time and coins are recorded. 0x88 in the
  // previous test does not, so all eight bits count.
  f.set_u8(kExit + 16, 8);
  f.set_u32(kExit + 20, 600);
  f.set_u16(kExit + 114, 0x9001);
  const auto stores = data_stores(call_with_entry(at::gm_801B9DD8));
  EXPECT_EQ(targets(f), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C,
                                          at::gm_80180BA0, at::gm_SetNextGameModeStateId}));
  EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), 10u);
  EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), 0x9001u);
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
  // A return offset is four times the call's place in the function, counted from one. The setter
  // is the fifth call on this path, hence 20; on the full path it is the fifteenth, hence 60.
  EXPECT_EQ(testing::return_offsets(f, at::gm_801B9DD8, at::gm_SetNextGameModeStateId), (std::vector<u32>{20}));
  EXPECT_TRUE(stores.empty());
}

// The mode with the contest unit's ports: the kind handed over sign-extended
// is read back as its low byte, and the result in saved units is compared
// unsigned with the stored best.
struct HomeRunModeAndContest : ::testing::Test, ModeFixture {
  HomeRunModeAndContest() : ModeFixture({"vantor/gm/gmhomerun", "vantor/gm/gm_180A"}, {}) {
    // Each kind gets its own saved word, four bytes apart, so kinds cannot overwrite one another's
    // best.
    r3_of_r3[at::gmMainLib_8015D06C] = [](u32 k) { return kSaved + 4 * k; };
    r3_of_r3[at::gm_CKindToSelKind] = [](u32 kind) { return kind % 27; };
    constexpr u32 kGObj = 0x80610000, kRoot = 0x80600000;
    f.set_u32(kGObj + 0x28, kRoot);
  }
};

TEST_F(HomeRunModeAndContest, KindByteRoundTrip) {
  // Both bytes have the top bit set to tell the two loads apart: the kind arrives in the contest
  // state as 0xFFFFFF8A, the byte at offset 10 as plain 0x93.
  f.set_u8(kPlayer + 0, 0x8A);
  f.set_u8(kPlayer + 10, 0x93);
  call_with_entry(at::gm_801B9A3C);
  EXPECT_EQ(u32_at(at::HomeRunState + 4), 0xFFFFFF8Au);
  EXPECT_EQ(u32_at(at::HomeRunState + 8), 0x93u);
  EXPECT_EQ(calls(at::gm_CKindToSelKind).size(), 54u);  // the best table loaded

  // A settled result: the counter and the end process look the kind up by
  // its low byte.
  f.clear_calls();
  r3[at::gm_8016AEEC] = 1;
  r3[at::Ground_801C1DC0] = 0;
  r3[at::lbLang_IsSavedLanguageUS] = 0;
  r3[at::gm_801A4624] = 0;
  f1[at::Ground_801C57F0] = 1234.5;
  f.set_u8(at::HomeRunState, 0x54);
  f.set_u32(at::HomeRunDistance + 4, 123);
  f.set_u32(at::HomeRunState + 0x0C, 239);
  run(at::fn_80180C60, {0x80610000});
  run(at::fn_80181598, {0});
  const auto kinds = calls(at::gm_CKindToSelKind);
  ASSERT_EQ(kinds.size(), 3u);
  // The state holds 0xFFFFFF8A, so a lookup with the full word would show here; 0x8A proves the
  // cut back to a byte.
  for (const auto& k : kinds) EXPECT_EQ(k.arg(3), 0x8Au);
  EXPECT_EQ(calls(at::gm_8016B328).size(), 1u);
}

TEST_F(HomeRunModeAndContest, SavedUnitsComparedUnsigned) {
  struct Case {
    const char* what;
    u32 value, stored, want;
  };
  // The product is cut to 32 bits before the comparison: 0x7FFFFFFF * 10 leaves 0xFFFFFFF6, one
  // more than the stored 0xFFFFFFF5, so it replaces it. In the third case 50 exceeds 0x80000000
  // only when read as signed, so the stored word stays.
  const Case cases[] = {
      {"ten times wraps past 2^31", 0x7FFFFFFF, 0xFFFFFFF5, 0xFFFFFFF6},
      {"equal kept", 0x10000000, 0xA0000000, 0xA0000000},
      {"greater signed, smaller unsigned", 5, 0x80000000, 0x80000000},
      {"greater", 5, 49, 50},
  };
  r3[at::gmMainLib_8015D084] = kBestWord;
  r3[at::gm_80173754] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(kExit + 16, 0);
    f.set_u32(at::HomeRunDistance, c.value);
    f.set_u32(kBestWord, c.stored);
    call_with_entry(at::gm_801B9DD8);
    EXPECT_EQ(u32_at(kBestWord), c.want);
    EXPECT_EQ(calls(at::gm_80173B30)[0].arg(3), u32(c.value * 10u));
  }
}

}  // namespace
}  // namespace korv::game::gm_home_run_mode_reader
