// The boot mode and the opening mode on the port fixture: the boot and
// memory-card scenes' enter records, the bonus trophy check and the
// override hook; the opening's title Decide by developer level, the title
// demo's draws (the exchange sort over the demo counts, rejected fighter
// pairs, featured players, the stage that must differ from the last one),
// its preload with the sound-bank masks, the demo match's rules written as
// byte read-modify-writes, the cut-scene's draws in order and the movie
// scenes' callbacks.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "gm_shell_fixture.h"

namespace korv::game::gm_shell_boot_opening {
namespace {

using gm_shell::Callee;
using gm_shell::Names;

// The enter data, exit data, entry, save block and cache addresses are places in guest memory
// picked for the tests. The fixture's stubs and the save block pointer lead the code under test to
// them.
constexpr u32 kEnterData = 0x80740000, kExitData = 0x80750000, kEntry = 0x80700100, kOpening = 0x8049E548;
constexpr u32 kSaveBlockWord = 0x804D3EE0, kSave = 0x80780000, kCache = 0x80730000, kDbLevel = 0x804D4A08;
constexpr u32 kBootLoad = 0x801BF948, kBootLeave = 0x801BF9A8, kCardLoad = 0x801BFA3C;
constexpr u32 kExitTitle = 0x801BF060, kSetupDemo = 0x801BF128, kPreloadDemo = 0x801BF3F8, kEnterVs = 0x801BF4DC,
              kCutscene = 0x801BF728, kCongrats = 0x801BF834, kEnterMovie = 0x801BF85C;
// The addresses of the functions called by the code under test. A call is matched by its address,
// so each one that should show up in events() also needs an entry in kCallees.
constexpr u32 kGetEnter = 0x801A427C, kGetExit = 0x801A4284, kHasTrophy = 0x803048C0, kLanguage = 0x8000AD8C,
              kCardFile = 0x8001C2D8, kTrophyNotice = 0x803124BC, kUnlockState = 0x8030562C,
              kOverride = 0x801A4330, kChangeMode = 0x801A42F8, kSetPending = 0x801A42E8,
              kNewPending = 0x801A42D4, kMilestones = 0x80173EEC, kUnlock = 0x80172898, kNotices = 0x80173754,
              kUnlocked = 0x80164840, kRandi = 0x80380580, kSlotStage = 0x801641CC, kStageOpen = 0x80164430,
              kCacheScene = 0x8001822C, kCacheReset = 0x80018C6C, kPreloadStart = 0x80018254,
              kKindBanks = 0x80026E84, kStageBanks = 0x80026EBC, kBankSet = 0x80026F2C, kBanks = 0x8002702C,
              kBanksA = 0x80027168, kNameTag = 0x80167BC8, kRumble = 0x8016F088, kAnnouncer = 0x80168FC4,
              kRules = 0x80167A64, kPlayers = 0x80167A14, kVsCache = 0x800174BC, kMovieDone = 0x8001F800;
// The opening record's accessors, ports of the unit.
constexpr u32 kSetKind = 0x801BF634, kKind = 0x801BF648, kSetCostume = 0x801BF65C, kCostume = 0x801BF670,
              kSetStage = 0x801BF684, kStage = 0x801BF694, kSetRules = 0x801BF6A8, kRulesVariant = 0x801BF6B8,
              kSetFirst = 0x801BF6C8, kFirst = 0x801BF6D8, kSetSecond = 0x801BF6E8, kSecond = 0x801BF6F8,
              kSetStart = 0x801BF708;

// The number is how many arguments events() prints, from r3 on: gm_80173754 with 2 appears as
// "gm_80173754(0x1, 0x0)". The getters of the enter and exit data have 0, so tests check their
// argument through calls_to. The opening record's accessors are left out and do not appear in the
// event lists.
const std::vector<Callee> kCallees = {
    {kGetEnter, "gm_GetGameModeStateEnterData", 0},
    {kCacheScene, "lbDvd_GetPreloadCacheScene", 0},
    {kGetExit, "gm_GetGameModeStateExitData", 0},
    {kHasTrophy, "Toy_803048C0", 1},
    {kLanguage, "lbLang_GetLanguageSetting", 0},
    {kCardFile, "lb_8001C2D8", 4},
    {kTrophyNotice, "Toy_803124BC", 0},
    {kUnlockState, "Toy_SetUnlockState", 2},
    {kOverride, "gm_SetGameModeOverride", 1},
    {kChangeMode, "gm_ChangeGameModeAfterCurrentScene", 1},
    {kSetPending, "gm_SetPendingGameMode", 1},
    {kNewPending, "gm_SetNewGameModePending", 0},
    {kMilestones, "gm_80173EEC", 0},
    {kUnlock, "gm_80172898", 1},
    {kNotices, "gm_80173754", 2},
    {kUnlocked, "gm_IsCKindUnlocked", 1},
    {kRandi, "TUL_Randi", 1},
    {kSlotStage, "gm_801641CC", 1},
    {kStageOpen, "gm_80164430", 1},
    {kCacheReset, "lbDvd_80018C6C", 0},
    {kPreloadStart, "lbDvd_80018254", 0},
    {kKindBanks, "lbAudioAx_80026E84", 1},
    {kStageBanks, "lbAudioAx_80026EBC", 1},
    {kBankSet, "lbAudioAx_80026F2C", 1},
    {kBanks, "lbAudioAx_8002702C", 1},
    {kBanksA, "lbAudioAx_80027168", 0},
    {kNameTag, "gm_80167BC8", 1},
    {kRumble, "gm_LoadRumbleEnabled", 1},
    {kAnnouncer, "gm_LoadAnnouncer", 0},
    {kRules, "gm_SetupRulesDefaults", 1},
    {kPlayers, "gm_SetupAllPlayerDefaults", 1},
    {kVsCache, "lbDvd_SetupVsPreloadCache", 0},
    {kMovieDone, "lbMzmv_8001F800", 0},
    {0x8031D020, "vi0401_8031D020", 2},
    {0x8031D9E4, "un_8031D9E4", 3},
    {0x8031E110, "un_8031E110", 3},
    {0x8031F980, "un_8031F980", 2},
    {0x803204B0, "un_803204B0", 2},
    {0x801BEFA4, "gm_801BEFA4", 1},
    {0x801BEFC0, "gm_801BEFC0", 1},
};

// Shared base of the tests below: it registers both units, names the callees and points the record
// getters at fixed memory. A test plants a function's callees, sets answers, calls it and then
// compares events and stores.
struct Shell : ::testing::Test, gm_shell::ShellFixture {
  Shell() : ShellFixture(kCallees) {
    f.register_unit("vantor/gm/gmboot");
    f.register_unit("vantor/gm/gmopeningmode");
    // The getter returns the same block whatever entry it is given, so the entry passed to it has
    // to be checked separately.
    f.stub(kGetEnter, [](rt::Cpu& c) { c.regs.gpr[3] = kEnterData; });
    f.stub(kGetExit, [](rt::Cpu& c) { c.regs.gpr[3] = kExitData; });
    f.stub(kCacheScene, [](rt::Cpu& c) { c.regs.gpr[3] = kCache; });
    // The save block is reached through a pointer word, so it must be set before any code that
    // counts or reads from the save block runs.
    f.set_u32(kSaveBlockWord, kSave);
    for (u32 i = 0; i < 16; ++i) f.set_u8(kOpening + i, u8(0x70 + i));
  }
  // Stores outside the stack, in order.
  static std::vector<std::string> stores(const mem::WriteLog& log) {
    // Works on the text of a finished call's log and drops addresses beginning with 816, where the
    // guest stack lies.
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.compare(0, 3, "816") != 0) out.push_back(s);
    return out;
  }
};

// ---- boot ----

TEST_F(Shell, BootAndCardEnterRecords) {
  // Callees are planted in the order of their call sites, one word apart from the start of the
  // function. The first call thus returns at offset 4 and the second at offset 8, which is what
  // the return offset checks further down count on.
  plant(kBootLoad, {kGetEnter, kSetStart});
  plant(kCardLoad, {kGetEnter});
  // Just the exact word 1 counts as a restart. The values 2 and 0x100 must behave like 0, which
  // rules out a test for nonzero.
  for (const u32 restart : {1u, 0u, 2u, 0x100u}) {
    SCOPED_TRACE(restart);
    f.clear_calls();
    f.set_u32(0x8046B0F0, restart);
    f.set_u8(kOpening + 14, 0x77);
    f.set_bytes(kEnterData, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    f.cpu().regs.gpr[3] = kEntry;
    const auto got = stores(f.call(kBootLoad));
    std::vector<std::string> want = {"80740004: 00", "80740000: 00000000"};
    // After a restart the start scene at opening offset 14 is left as it was and the scene byte is
    // 0. Otherwise the start scene is cleared first and the scene byte becomes 0x18.
    if (restart == 1) {
      want.push_back("80740005: 00");
    } else {
      want.push_back("8049E556: 00");
      want.push_back("80740005: 18");
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(f.calls_to(kGetEnter)[0].arg(3), kEntry);
  }
  f.clear_calls();
  f.cpu().regs.gpr[3] = kEntry;
  // The memory-card scene differs in its first word, 1 instead of 0, and leaves byte 5 of the
  // record alone.
  EXPECT_EQ(stores(f.call(kCardLoad)), (std::vector<std::string>{"80740004: 00", "80740000: 00000001"}));
  EXPECT_EQ(f.calls_to(kGetEnter)[0].arg(3), kEntry);
}

TEST_F(Shell, BootLeaveTrophyAndNextMode) {
  plant(kBootLeave, {kGetExit, kHasTrophy, kLanguage, kCardFile, kTrophyNotice, kUnlockState, kOverride, kChangeMode});
  struct Case {
    const char* what;
    u32 held, language, card;
    Names middle;
  };
  // A held trophy skips the whole middle part. Otherwise the language picks one of two name
  // addresses, and the notice and the unlock of trophy 0x113 follow only when the lookup returns
  // 0; 0xFFFFFFFD stands for a failed lookup.
  const Case cases[] = {
      {"trophy already held", 1, 0, 0, {}},
      {"file found, language 0", 0, 0, 0,
       {"lbLang_GetLanguageSetting", "lb_8001C2D8(0x0, 0x804d44d8, 0x804d44c8, 0x803dfe08)", "Toy_803124BC",
        "Toy_SetUnlockState(0x113, 0x1)"}},
      {"file found, language 1", 0, 1, 0,
       {"lbLang_GetLanguageSetting", "lb_8001C2D8(0x0, 0x804d44d8, 0x804d44d0, 0x803dfe08)", "Toy_803124BC",
        "Toy_SetUnlockState(0x113, 0x1)"}},
      {"no card", 0, 0, 0xFFFFFFFD,
       {"lbLang_GetLanguageSetting", "lb_8001C2D8(0x0, 0x804d44d8, 0x804d44c8, 0x803dfe08)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    answers[kHasTrophy] = {k.held};
    answers[kLanguage] = {k.language};
    answers[kCardFile] = {k.card};
    // The next mode comes from byte 4 of the exit data, so 0x1E must reach the mode change. The
    // word in front of it is filler that must not be used.
    f.set_u8(kExitData + 4, 0x1E);
    f.set_u32(kExitData, 0xAAAAAAAA);
    f.cpu().regs.gpr[3] = kEntry;
    f.call(kBootLeave);
    Names want = {"gm_GetGameModeStateExitData", "Toy_803048C0(0x113)"};
    want.insert(want.end(), k.middle.begin(), k.middle.end());
    // The override hook and the mode change are expected in every case, after the trophy part and
    // in this order.
    want.push_back("gm_SetGameModeOverride(0x8001ce78)");
    want.push_back("gm_ChangeGameModeAfterCurrentScene(0x1e)");
    EXPECT_EQ(events(), want);
    EXPECT_EQ(f.calls_to(kGetExit)[0].arg(3), kEntry);
  }
  f.clear_calls();
  // The answer has a zero low byte but still counts as held, so the whole word has to be tested.
  answers[kHasTrophy] = {0x100};
  f.cpu().regs.gpr[3] = kEntry;
  f.call(kBootLeave);
  EXPECT_TRUE(f.calls_to(kCardFile).empty());
}

// ---- the opening's title Decide ----

TEST_F(Shell, OpeningTitleDecide) {
  // The two mode calls are planted twice because the function has two paths to them. The menu path
  // returns at offsets 20 and 24, the developer path at 28 and 32.
  plant(kExitTitle, {kGetExit, kMilestones, kUnlock, kNotices, kSetPending, kNewPending, kSetPending, kNewPending});
  using Offsets = std::vector<u32>;
  struct Case {
    const char* what;
    i32 level;
    u32 word, notices;
    Names calls;
    Offsets pending, new_pending;  // where the mode calls return: step 1's sites, then the developer path's
  };
  const Names menu = {"gm_80173EEC", "gm_80172898(0x100)", "gm_80173754(0x1, 0x0)"};
  // The first list is taken by value and extended, so the shared menu list stays unchanged between
  // cases.
  auto with = [](Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Levels 0 and 2 take the menu path, where just START (0x1000) matters, and levels 3 and 5 the
  // developer path. There the words with several buttons pin the priority: A before START (0x1100
  // gives 0xe), START before X and Y (0x1C00 gives 1), X before Y (0x0C00 gives 7). With notices
  // waiting, the menu path raises the new-mode flag without setting a pending mode.
  const Case cases[] = {
      {"no START at level 0 leaves the mode state", 0, 0x0D00, 0, {}, {}, {}},
      {"START at level 0", 0, 0x1000, 0, with(menu, {"gm_SetPendingGameMode(0x1)", "gm_SetNewGameModePending"}), {20},
       {24}},
      {"START with notices", 2, 0x1000, 7, with(menu, {"gm_SetNewGameModePending"}), {}, {24}},
      {"A at level 3", 3, 0x1100, 0, {"gm_SetPendingGameMode(0xe)", "gm_SetNewGameModePending"}, {28}, {32}},
      {"START at level 3 skips the menu calls", 3, 0x1C00, 0, {"gm_SetPendingGameMode(0x1)", "gm_SetNewGameModePending"},
       {28}, {32}},
      {"X at level 3", 3, 0x0C00, 0, {"gm_SetPendingGameMode(0x7)", "gm_SetNewGameModePending"}, {28}, {32}},
      {"Y at level 5", 5, 0x0800, 0, {"gm_SetPendingGameMode(0x6)", "gm_SetNewGameModePending"}, {28}, {32}},
      {"nothing at level 3", 3, 0xFFFF00FF, 0, {}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kDbLevel, u32(k.level));
    f.set_u32(kExitData, k.word);
    answers[kNotices] = {k.notices};
    f.call(kExitTitle);
    EXPECT_EQ(events(), with({"gm_GetGameModeStateExitData"}, k.calls)) << k.what;
    // The names alone cannot tell the two paths apart, since both make the same calls, so the
    // return offsets are compared too.
    EXPECT_EQ(testing::return_offsets(f, kExitTitle, kSetPending), k.pending);
    EXPECT_EQ(testing::return_offsets(f, kExitTitle, kNewPending), k.new_pending);
  }
}

// ---- the title demo's draws ----

struct Demo : Shell {
  Demo() {
    // The position in this list fixes the return offsets checked below: the fighter draw is second
    // and returns at 8, while the last draw is nineteenth and returns at 76.
    plant(kSetupDemo, {kUnlocked, kRandi, kKind, kSetKind, kSetCostume, kRandi, kSetFirst, kRandi, kSetSecond, kSecond,
                       kFirst, kSlotStage, kStageOpen, kRandi, kStage, kSlotStage, kSetStage, kSlotStage, kRandi,
                       kSetRules});
    // Slot s becomes stage 100 + s, so a slot number and a stage id cannot be mixed up unnoticed.
    // The stage-open stub takes the 100 off again to look the slot up in closed.
    f.stub(kSlotStage, [](rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[3]; });
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = locked.count(c.regs.gpr[3]) ? 0 : 1; });
    f.stub(kStageOpen, [this](rt::Cpu& c) { c.regs.gpr[3] = closed.count(c.regs.gpr[3] - 100) ? 0 : 1; });
    // The save block keeps one byte counter for each of 26 fighters from offset 2 and one for each
    // of 29 stage slots from offset 28, directly behind them. Starting them equal means a test
    // changes just the counts it cares about.
    for (u32 k = 0; k < 26; ++k) f.set_u8(kSave + 2 + k, 5);
    for (u32 s = 0; s < 29; ++s) f.set_u8(kSave + 28 + s, 5);
  }
  // The stubs read these sets when they are called, so a test can change them after the fixture is
  // built.
  std::set<u32> locked, closed;
  // Reads a list from the function's own stack frame after it has returned, using the stack
  // pointer recorded at the first draw. It needs at least one recorded draw and must run before
  // another guest call reuses the stack. The stage list is at 56 and the fighter list at 176, 30
  // words later, which is 29 slots and an end marker.
  std::vector<u32> list(u32 sp_offset, u32 words) {
    const u32 sp = f.calls_to(kRandi).at(0).sp;
    std::vector<u32> out;
    for (u32 i = 0; i < words; ++i) out.push_back(rt::read32(f.cpu(), sp + sp_offset + 4 * i));
    return out;
  }
  std::vector<u32> randi_ranges() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(Demo, ExchangeSortOfTheFighterList) {
  // Kinds 0 and 1 shown once, kind 2 never, kind 4 locked, the rest five times.
  f.set_u8(kSave + 2 + 0, 1);
  f.set_u8(kSave + 2 + 1, 1);
  f.set_u8(kSave + 2 + 2, 0);
  f.set_u8(kSave + 2 + 25, 3);
  locked = {4};
  // The numbers are handed out in order, one for each draw, so a rejected draw uses one up. Six go
  // to the fighters here because two are rejected.
  answers[kRandi] = {1, 0, 2, 0, 1, 3, /*featured*/ 0, 1, /*stage*/ 0, /*rules*/ 0};
  f.call(kSetupDemo);
  // The exchange of entries 0 and 2 puts kind 0 behind kind 1: equal counts
  // do not keep their order.
  std::vector<u32> kinds;
  for (u32 k = 0; k < 26; ++k)
    if (k != 4) kinds.push_back(k);
  const auto count = [&](u32 k) { return k == 0 || k == 1 ? 1u : k == 2 ? 0u : k == 25 ? 3u : 5u; };
  // The expected list has to come from the same exchange loops, since a library sort may order
  // equal counts differently. The strict comparison leaves equal entries in place, and kind 25
  // with count 3 ends up fourth.
  for (u32 i = 0; i < kinds.size(); ++i)
    for (u32 j = i + 1; j < kinds.size(); ++j)
      if (count(kinds[j]) < count(kinds[i])) std::swap(kinds[i], kinds[j]);
  // The list ends with 26, one past the highest kind, and the locked kind 4 does not appear in it.
  kinds.push_back(26);
  const std::vector<u32> got = list(176, u32(kinds.size()));
  EXPECT_EQ(got, kinds);
  EXPECT_EQ(std::vector<u32>(got.begin(), got.begin() + 3), (std::vector<u32>{2, 1, 0}));
  // The draws take list[1], list[0], list[2], then list[0] and list[1] are
  // rejected (kinds already drawn) and list[3] is taken.
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 0), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 1), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 2), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 3), 25u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801BF128u, 0x801641CCu),
            (std::vector<u32>{48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48,
                              48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 64}));
  // Six fighter draws return at 8, the two featured players at 24 and 32, the stage at 56 and the
  // rules at 76.
  EXPECT_EQ(testing::return_offsets(f, 0x801BF128u, 0x80380580u), (std::vector<u32>{8, 8, 8, 8, 8, 8, 24, 32, 56, 76}));
}

TEST_F(Demo, FighterDrawsRejectRepeatsAndThePair) {
  // Kinds 18 and 19 first in the list (least shown), then 0, 1, ...
  f.set_u8(kSave + 2 + 18, 0);
  f.set_u8(kSave + 2 + 19, 0);
  // The sorted list starts 18, 19, 2, 3, 4.
  struct Case {
    std::vector<u32> answers;
    std::array<u8, 4> kinds;
    std::vector<u32> ranges;
  };
  const Case cases[] = {
      // 18; 19 (its pair) and 18 (drawn) rejected, 2; 2 rejected, 3; 18 rejected, 4.
      {{0, 1, 0, 2, 2, 3, 0, 4, /*featured*/ 3, 3, 3, 1, /*stage*/ 0, /*rules*/ 2},
       {18, 2, 3, 4},
       {8, 8, 8, 8, 8, 8, 8, 8, 4, 4, 4, 4, 8, 4}},
      // 19; 18 (its pair) rejected, 2; 3; 4.
      {{1, 0, 2, 3, 4, /*featured*/ 3, 1, /*stage*/ 0, /*rules*/ 2}, {19, 2, 3, 4}, {8, 8, 8, 8, 8, 4, 4, 8, 4}},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    // The previous case raised the counts of the fighters it drew, so they are reset to keep the
    // list in the expected order. The stage counts are not reset: the first case raises slot 0 to
    // 6, so slot 1 leads in the second case and its stage differs from the last one.
    for (u32 kind = 0; kind < 26; ++kind) f.set_u8(kSave + 2 + kind, kind == 18 || kind == 19 ? 0 : 5);
    answers[kRandi] = k.answers;
    f.call(kSetupDemo);
    EXPECT_EQ(list(176, 5), (std::vector<u32>{18, 19, 2, 3, 4}));
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(rt::read8(f.cpu(), kOpening + i), k.kinds[i]) << "player " << i;
      EXPECT_EQ(rt::read8(f.cpu(), kOpening + 4 + i), 0u) << "costume " << i;
    }
    // Counts: incremented once per drawn player.
    for (u32 kind = 0; kind < 26; ++kind) {
      // A rejected draw must not be counted, so a fighter rejected several times still gains at
      // most 1.
      const bool drawn = std::find(k.kinds.begin(), k.kinds.end(), kind) != k.kinds.end();
      const u32 before = kind == 18 || kind == 19 ? 0 : 5;
      EXPECT_EQ(rt::read8(f.cpu(), kSave + 2 + kind), before + (drawn ? 1 : 0)) << "kind " << kind;
    }
    EXPECT_EQ(rt::read8(f.cpu(), kOpening + 8), 3u);
    EXPECT_EQ(rt::read8(f.cpu(), kOpening + 9), 1u) << "the second featured player is drawn again while equal";
    EXPECT_EQ(rt::read8(f.cpu(), kOpening + 10), 2u);
    EXPECT_EQ(randi_ranges(), k.ranges);
  }
}

TEST_F(Demo, StageDrawAvoidsTheLastStage) {
  // Slot 2 never shown, slot 9 at 255 (it wraps to 0), slot 5 closed.
  f.set_u8(kSave + 28 + 2, 0);
  f.set_u8(kSave + 28 + 9, 255);
  closed = {5};
  f.set_u16(kOpening + 12, 102);  // the last demo's stage: slot 2's
  // The two zeros in the stage part both pick slot 2 and are turned down, and the 1 is then
  // accepted.
  answers[kRandi] = {0, 1, 2, 3, /*featured*/ 0, 1, /*stage*/ 0, 0, 1, /*rules*/ 3};
  f.call(kSetupDemo);
  std::vector<u32> slots;
  for (u32 s = 0; s < 29; ++s)
    if (s != 5) slots.push_back(s);
  // Counts compare as unsigned bytes, so slot 9 with 255 sorts to the end; taken as signed it
  // would come first.
  const auto count = [](u32 s) { return s == 2 ? 0u : s == 9 ? 255u : 5u; };
  for (u32 i = 0; i < slots.size(); ++i)
    for (u32 j = i + 1; j < slots.size(); ++j)
      if (count(slots[j]) < count(slots[i])) std::swap(slots[i], slots[j]);
  slots.push_back(29);
  // Slot 5 is closed and missing, so the list is 28 slots and the end marker 29.
  EXPECT_EQ(list(56, u32(slots.size())), slots);
  // list[0] is slot 2, the last stage: drawn twice, then list[1].
  EXPECT_EQ(rt::read16(f.cpu(), kOpening + 12), 100 + slots[1]);
  EXPECT_EQ(rt::read8(f.cpu(), kSave + 28 + slots[1]), count(slots[1]) + 1);
  // The turned-down stage keeps its count of 0 and stays first in line for the next demo.
  EXPECT_EQ(rt::read8(f.cpu(), kSave + 28 + 2), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 10), 3u);
  // The first demo after boot: stage id 0 cannot be drawn.
  f.clear_calls();
  // Slots now equal stage ids, so that slot 0 gives stage 0, the value the record holds before any
  // demo. Slot 0 has the lowest count and comes first, yet it is drawn twice in vain and stage 1
  // is taken.
  f.stub(kSlotStage, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3]; });
  f.set_u16(kOpening + 12, 0);
  for (u32 s = 0; s < 29; ++s) f.set_u8(kSave + 28 + s, s == 0 ? 0 : 9);
  closed = {};
  answers[kRandi] = {0, 1, 2, 3, 0, 1, 0, 0, 1, 0};
  f.call(kSetupDemo);
  EXPECT_EQ(rt::read16(f.cpu(), kOpening + 12), 1u);
  // Counters at 255 wrap to 0.
  f.clear_calls();
  for (u32 s = 0; s < 29; ++s) f.set_u8(kSave + 28 + s, 255);
  // With equal counts the list stays in slot order, so drawing 7 gives slot 7. It differs from the
  // last stage, 1, and one draw is enough.
  answers[kRandi] = {0, 1, 2, 3, 0, 1, 7, 0};
  f.call(kSetupDemo);
  EXPECT_EQ(rt::read16(f.cpu(), kOpening + 12), 7u);
  EXPECT_EQ(rt::read8(f.cpu(), kSave + 28 + 7), 0u);
}

// ---- the demo's preload and match ----

TEST_F(Shell, PreloadTitleDemo) {
  plant(kPreloadDemo, {kCacheScene, kCacheReset, kKind, kCostume, kStage, kPreloadStart, kKind, kKind, kKindBanks,
                       kStage, kStageBanks, kBankSet, kBanks, kBanksA});
  // Kind 33 stands for an empty player: it is still copied to the cache, but no sound banks are
  // asked for, so just 5 and 7 appear in the bank calls.
  const u8 kinds[] = {33, 5, 33, 7};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(kOpening + i, kinds[i]);
    f.set_u8(kOpening + 4 + i, u8(i + 1));
  }
  // The low byte of the stage id is what reaches the cache, widened to a word: 0x1234 becomes
  // 0x34.
  f.set_u16(kOpening + 12, 0x1234);
  // The banks come back as a 64-bit mask in r3 and r4, high word first. Both halves depend on the
  // kind, so a lost half or a missed player shows in the combined mask.
  f.stub(kKindBanks, [](rt::Cpu& c) {
    const u32 k = c.regs.gpr[3];
    c.regs.gpr[3] = k << 8 | 1;
    c.regs.gpr[4] = 1u << k;
  });
  f.stub(kStageBanks, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0x10000000 | c.regs.gpr[3];
    c.regs.gpr[4] = 0x20;
  });
  for (u32 i = 0; i < 0x30; ++i) f.set_u8(kCache + i, 0xEE);
  f.call(kPreloadDemo);
  for (u32 i = 0; i < 4; ++i) {
    // Cache entries start at offset 16 and are 8 bytes apart, with the kind as a word and the
    // costume as the byte behind it.
    EXPECT_EQ(rt::read32(f.cpu(), kCache + 16 + 8 * i), kinds[i]);
    EXPECT_EQ(rt::read8(f.cpu(), kCache + 20 + 8 * i), i + 1);
    EXPECT_EQ(rt::read8(f.cpu(), kCache + 21 + 8 * i), 0xEEu) << "only the costume byte";
  }
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 12), 0x34u);
  const Names want = {"lbDvd_GetPreloadCacheScene", "lbDvd_80018C6C", "lbDvd_80018254", "lbAudioAx_80026E84(0x5)", "lbAudioAx_80026E84(0x7)",
                      "lbAudioAx_80026EBC(0x34)", "lbAudioAx_80026F2C(0x1e)", "lbAudioAx_8002702C(0xe)",
                      "lbAudioAx_80027168"};
  EXPECT_EQ(events(), want);
  const auto banks = f.calls_to(kBanks)[0];
  // The 4 is added by the function itself and the rest comes from the stubs. Together with the
  // stage's mask the high word is 0x10000735 and the low word 0xA4.
  const u64 fighters = 4 | (u64(5 << 8 | 1) << 32 | 1u << 5) | (u64(7 << 8 | 1) << 32 | 1u << 7);
  const u64 stage = u64(0x10000034) << 32 | 0x20;
  // A 64-bit argument takes an odd and even register pair, so after the first argument in r3 it is
  // passed in r5 and r6, and r4 is skipped.
  EXPECT_EQ(u64(banks.arg(5)) << 32 | banks.arg(6), fighters | stage);
}

TEST_F(Shell, DemoMatchRules) {
  plant(kEnterVs, {kGetEnter, kNameTag, kRumble, kAnnouncer, kRules, kRulesVariant, kStage, kPlayers, kKind, kCostume,
                   kRulesVariant});
  f.set_u32(0x804DAC88, 0x3F8CCCCD);
  // Running with the bits all set and all clear shows which ones each read-modify-write keeps.
  for (const u8 fill : {0xFF, 0x00})
    for (const u8 variant : {1, 3}) {
      SCOPED_TRACE(fmt::format("fill {:#x} variant {}", fill, variant));
      f.clear_calls();
      // The block is a 96-byte rules part followed by six player entries of 36 bytes, of which the
      // demo fills the first four.
      for (u32 i = 0; i < 96 + 6 * 36; ++i) f.set_u8(kEnterData + i, fill);
      const u8 kinds[] = {11, 22, 3, 9};
      for (u32 i = 0; i < 4; ++i) {
        f.set_u8(kOpening + i, kinds[i]);
        f.set_u8(kOpening + 4 + i, u8(i + 1));
      }
      f.set_u8(kOpening + 10, variant);
      f.set_u16(kOpening + 12, 0x0A1F);
      const auto got = stores(f.call(kEnterVs));
      const auto hex = [](u8 b) { return fmt::format("{:02X}", b); };
      // The rules variant goes into the top three bits of byte 0. With fill 0xFF and variant 1 the
      // byte becomes 0x3F and then 0x3D once bit 0x02 is cleared. Byte 1 is written three times,
      // 7F, 7F and 7F with that fill but 00, 20 and 30 with zeros, so the zero fill is what shows
      // the steps.
      std::vector<std::string> want = {
          "80740000: " + hex(u8((fill & 0x1F) | variant << 5)),
          "80740000: " + hex(u8(((fill & 0x1F) | variant << 5) & ~0x02)),
          "80740010: 00000000",
          "80740001: " + hex(u8(fill & ~0x80)),
          "80740001: " + hex(u8((fill & ~0x80) | 0x20)),
          "80740001: " + hex(u8((fill & ~0x80) | 0x30)),
          "80740002: " + hex(u8(fill | 0x08)),
          "80740007: 00",
          "80740044: 80183218",
          "80740034: 3F8CCCCD",
          "8074000E: 001F"};
      for (u32 i = 0; i < 4; ++i) {
        // The expected stores follow the order the code makes them, not the order of the offsets.
        // The byte at offset 2 is written for variant 1 and left alone for variant 3.
        const u32 e = kEnterData + 96 + 36 * i;
        want.push_back(fmt::format("{:08X}: {:02X}", e + 0, kinds[i]));
        want.push_back(fmt::format("{:08X}: {:02X}", e + 3, i + 1));
        want.push_back(fmt::format("{:08X}: 01", e + 1));
        want.push_back(fmt::format("{:08X}: 09", e + 15));
        want.push_back(fmt::format("{:08X}: 04", e + 14));
        want.push_back(fmt::format("{:08X}: {:02X}", e + 12, u8(fill & ~0x40)));
        if (variant == 1) want.push_back(fmt::format("{:08X}: 63", e + 2));
      }
      EXPECT_EQ(got, want);
      // The name tag call gets an address inside the save block, and the player defaults get the
      // enter data plus 96, where the first player entry starts.
      EXPECT_EQ(events(), (Names{"gm_GetGameModeStateEnterData", fmt::format("gm_80167BC8({:#x})", kSave + 0x1710), "gm_LoadRumbleEnabled(0x80740000)",
                                 "gm_LoadAnnouncer", "gm_SetupRulesDefaults(0x80740000)",
                                 "gm_SetupAllPlayerDefaults(0x80740060)"}));
    }
}

// ---- the cut-scene and the movies ----

TEST_F(Shell, CutsceneDrawsInOrder) {
  plant(kCutscene, {kRandi, 0x8031D020, kRandi, kRandi, 0x8031D9E4, kRandi, kRandi, kRandi, kRandi, kRandi,
                    0x8031E110, kRandi, kRandi, 0x8031F980, kRandi, 0x803204B0, kRandi, 0x801BEFA4, kRandi, 0x801BEFC0});
  std::vector<u32> draws;
  // Draws return 101 to 113, that is 0x65 to 0x71, so each number in a call or a store tells which
  // draw it came from.
  for (u32 i = 1; i <= 13; ++i) draws.push_back(100 + i);
  answers[kRandi] = draws;
  for (const u32 a : {0x804D6F3Cu, 0x804D6F84u, 0x804D6FD8u}) f.set_bytes(a, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  const auto got = stores(f.call(kCutscene));
  // Draws 4 to 6 are stored as three neighbouring bytes and draw 9 as a single byte; the other
  // draws go to calls as arguments.
  EXPECT_EQ(got, (std::vector<std::string>{"804D6F3D: 01", "804D6F3F: 01", "804D6F88: 68", "804D6F89: 69",
                                           "804D6F8A: 6A", "804D6FD8: 0E", "804D6FD9: 6D"}));
  Names calls;
  for (const auto& c : f.calls())
    if (c.target != kRandi) calls.push_back(name_of(c));
  // Where a call takes two draws, the later one is the second argument: un_8031D9E4 gets 0x67
  // before 0x66. Swapping the draws would change the scene for the same random sequence.
  EXPECT_EQ(calls, (Names{"vi0401_8031D020(0xe, 0x65)", "un_8031D9E4(0xe, 0x67, 0x66)", "un_8031E110(0xe, 0x6c, 0x6b)",
                          "un_8031F980(0xe, 0x6e)", "un_803204B0(0xe, 0x6f)", "gm_801BEFA4(0x70)", "gm_801BEFC0(0x71)"}));
  std::vector<u32> ranges;
  for (const auto& c : f.calls_to(kRandi)) ranges.push_back(c.arg(3));
  // The ranges are listed in draw order, so they also pin which draw uses 27 or 8 instead of 4.
  EXPECT_EQ(ranges, (std::vector<u32>{4, 4, 4, 27, 27, 27, 4, 4, 4, 4, 4, 8, 4}));
}

TEST_F(Shell, MovieScenes) {
  plant(kEnterMovie, {kCacheScene, kVsCache, kPreloadStart});
  plant(kCongrats, {kSetPending, kNewPending});
  // The cache word is made nonzero first, so that the store of zero is a visible change.
  f.set_u32(kCache + 4, 0xEEEEEEEE);
  mem::WriteLog log = f.call(kEnterMovie);
  EXPECT_EQ(events(), (Names{"lbDvd_GetPreloadCacheScene", "lbDvd_SetupVsPreloadCache", "lbDvd_80018254"}));
  EXPECT_EQ(stores(log), (std::vector<std::string>{"80730004: 00000000"}));
  f.clear_calls();
  f.call(kCongrats);
  EXPECT_EQ(events(), (Names{"gm_SetPendingGameMode(0x0)", "gm_SetNewGameModePending"}));
  // Three separate callbacks with the same single call; each is planted and run by itself, and the
  // link register shows that the call came from its own site.
  for (const u32 fn : {0x801BF898u, 0x801BF8B8u, 0x801BF8D8u}) {
    plant(fn, {kMovieDone});
    f.clear_calls();
    f.call(fn);
    EXPECT_EQ(events(), Names{"lbMzmv_8001F800"}) << std::hex << fn;
    EXPECT_EQ(f.calls()[0].lr, ret(fn, kMovieDone));
  }
}

}  // namespace
}  // namespace korv::game::gm_shell_boot_opening
