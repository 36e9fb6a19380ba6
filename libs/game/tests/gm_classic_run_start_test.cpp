// The start of a classic run: the shuffles and resets of entering the mode,
// and the character select's hooks that seed the select, take its choices
// and draw the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gm_classic_fixture.h"

namespace korv::game::gm_classic_run_start {
namespace {

namespace t = gm_classic_testing;
namespace at = t::at;

// The stores of a write log that fall in [lo, hi).
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  // Keeps the order of the log, so tests can check the sequence of stores and not just the final
  // bytes. Each text starts with the address as eight hex digits. Only that start address is
  // compared, so a wide store that begins below lo is left out even if it reaches into the range.
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (addr >= lo && addr < hi) out.push_back(s);
  }
  return out;
}

// Starts from the smallest valid layout, an empty stage list and four empty pools, so each test
// adds only what it is about. With no pool filled, entering the mode draws nothing.
struct ClassicEntering : t::Classic, ::testing::Test {
  std::vector<u32> draws;
  u32 next = 0;
  ClassicEntering() {
    set_stage(0, 13, 0);
    for (const u32 p : {t::kPool1, t::kPool2, t::kPool3, t::kPool4}) end_pool(p);
    stub(at::TUL_Randi, [this](rt::Cpu&) { return draws.at(next++); });
    // Wider than a byte, so the run record's byte +3 must end up as 0xFF.
    answer(at::gm_801677F0, 0x1FF);
    stub_all({at::gm_8017C984, at::gm_8017DB58, at::gm_SetGameModeStateId, at::gm_80172174, at::Ground_801C5A28});
  }
  // The order array is not touched; filling it is the work of the code under test.
  void pool(u32 addr, u32 n) {
    for (u32 i = 0; i < n; ++i) set_entry(addr + 6 * i, u16(0x8148 + i), 33, 33, 33);  // 0x148 only in the end mark
    end_pool(addr + 6 * n);
  }
};

TEST_F(ClassicEntering, EachSwapDrawsFromTheWholePoolAndMaySwapInPlace) {
  pool(t::kPool4, 3);
  // The array starts as 0, 1, 2. Index 0 swaps with 2 and gives 2, 1, 0; index 1 swaps with itself
  // and still stores twice; index 2 swaps with 0 and gives 0, 1, 2 again. The bound passed to the
  // draw stays 3 throughout and does not shrink with the index.
  draws = {2, 1, 0};
  const mem::WriteLog log = f.call(at::gm_Mode_Classic_OnLoad);
  EXPECT_EQ(stores_in(log, t::kOrder4, t::kOrder4 + 16),
            (std::vector<std::string>{"80490900: 00", "80490901: 01", "80490902: 02", "80490900: 02", "80490902: 00",
                                      "80490901: 01", "80490901: 01", "80490902: 02", "80490900: 00"}));
  EXPECT_EQ(args_of(at::TUL_Randi, 3), (std::vector<u32>{3, 3, 3}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_Mode_Classic_OnLoad, at::TUL_Randi), (std::vector<u32>{4, 4, 4}));
}

TEST_F(ClassicEntering, ThePoolsAreShuffledFromPool4DownToPool1) {
  pool(t::kPool4, 1);
  pool(t::kPool3, 2);
  pool(t::kPool1, 3);
  // Pool 2 is empty, so these two bytes must survive, and its call site, the one returning to
  // offset 12, must not appear.
  f.set_bytes(t::kOrder2, {0x9A, 0x9B});
  // One value goes to pool 4, two to pool 3 and three to pool 1. For pool 1 the draws 2, 2, 0 turn
  // 0, 1, 2 into 2, 1, 0, then 2, 0, 1, then 1, 0, 2.
  draws = {0, 1, 1, 2, 2, 0};
  f.call(at::gm_Mode_Classic_OnLoad);
  EXPECT_EQ(args_of(at::TUL_Randi, 3), (std::vector<u32>{1, 2, 2, 3, 3, 3}));
  // Each pool draws from its own site: pool 4's first, pool 1's fourth.
  EXPECT_EQ(testing::return_offsets(f, at::gm_Mode_Classic_OnLoad, at::TUL_Randi),
            (std::vector<u32>{4, 8, 8, 16, 16, 16}));
  EXPECT_EQ(bytes_at(t::kOrder4, 1), (std::vector<u32>{0}));
  EXPECT_EQ(bytes_at(t::kOrder3, 2), (std::vector<u32>{1, 0}));
  EXPECT_EQ(bytes_at(t::kOrder2, 2), (std::vector<u32>{0x9A, 0x9B}));
  EXPECT_EQ(bytes_at(t::kOrder1, 3), (std::vector<u32>{1, 0, 2}));
}

TEST_F(ClassicEntering, TheRunRecordIsResetInOrder) {
  set_stage(0, 0, 0x08, 0, 0, 0, 0, 0x1111);
  // 0x8D is 13 with the top bit set, so a comparison of seven bits would stop here and leave
  // 0x2222 in place.
  set_stage(1, 0x8D, 0x80, 0, 0, 0, 0, 0x2222);  // not the end mark
  set_stage(2, 13, 0, 0, 0, 0, 0, 0x3333);
  set_stage(3, 3, 0, 0, 0, 0, 0, 0x4444);
  // Fourteen bytes put a guard on each side of the twelve outcomes. The upper guard is the first
  // byte of kOrder1, which keeps its 0x55 only because pool 1 is empty in this test.
  f.set_bytes(t::kOutcomes - 1, std::vector<u8>(14, 0x55));
  const mem::WriteLog log = f.call(at::gm_Mode_Classic_OnLoad);
  EXPECT_EQ((std::vector<u32>{u32_at(t::stage(0) + 12), u32_at(t::stage(1) + 12), u32_at(t::stage(2) + 12),
                              u32_at(t::stage(3) + 12)}),
            (std::vector<u32>{0, 0, 0x3333, 0x4444}));
  std::vector<std::string> cleared;
  for (u32 i = 0; i < 12; ++i) {
    // The text takes 12 characters and the terminator, so 16 bytes are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%08X: 00", t::kOutcomes + i);
    cleared.push_back(text);
  }
  EXPECT_EQ(stores_in(log, t::kOutcomes - 1, t::kOutcomes + 13), cleared);
  EXPECT_EQ(u8_at(t::kOutcomes - 1), 0x55u);
  EXPECT_EQ(u8_at(t::kOutcomes + 12), 0x55u);
  EXPECT_EQ(u8_at(t::kRun + 3), 0xFFu);
  // The eleven words fill the range without a gap, but they are not stored in address order: +100
  // and +104 come before +88.
  EXPECT_EQ(stores_in(log, t::kRun + 72, t::kRun + 116),
            (std::vector<std::string>{"80472CF8: 8017EB3C", "80472CFC: 8017EB64", "80472D00: 8017EBCC",
                                      "80472D04: 8017EB98", "80472D14: 8017ED3C", "80472D18: 8017ED8C",
                                      "80472D08: 8017ECA0", "80472D0C: 8017ED08", "80472D10: 8017ECD4",
                                      "80472D1C: 8017EC00", "80472D20: 8017EC50"}));
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_GetAllStarData, at::gmMainLib_8015CDC8, at::gm_8017C984, at::gm_8017DB58,
                                     at::gm_801677F0, at::gm_SetGameModeStateId, at::gm_80172174,
                                     at::Ground_801C5A28}));
  EXPECT_EQ(args_of(at::gm_8017C984, 3), (std::vector<u32>{t::kRun}));
  EXPECT_EQ(args_of(at::gm_8017DB58, 3), (std::vector<u32>{t::kRun + 36}));
  // 112 is 0x70, the scene id that the tests of the select's hooks run with.
  EXPECT_EQ(args_of(at::gm_SetGameModeStateId, 3), (std::vector<u32>{112}));
}

// The character select's Decide hook, its callee storing the player's choices.
struct ClassicSelectHooks : t::Classic, ::testing::Test {
  // Bytes 0 to 4 all differ, so a swapped pair shows up in the run record. Byte 5 is the start
  // stage.
  std::vector<u8> choices = {0x92, 0x83, 0x84, 0x85, 0x86, 0x01};
  ClassicSelectHooks() {
    // The selection starts as all ones and the run record as 0xEE, so a choice read before
    // gm_801B0730 has stored the new ones appears as 01, and a byte the hook leaves alone stays
    // recognisable.
    f.set_bytes(t::kSelection, {1, 1, 1, 1, 1, 1});
    f.set_bytes(t::kRun, std::vector<u8>(8, 0xEE));
    stub(at::gm_801B0730, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 6; ++i) rt::write8(c, t::kSelection + i, choices[i]);
      return 0;
    });
    stub_all({at::gmClassic_801B2D54, at::gm_SetNextGameModeStateId, at::gm_80168F88,
              at::gm_ChangeGameModeAfterCurrentScene});
  }
  // Returns the write log, which run_hook would drop. The exit code is byte +3 of the exit record.
  mem::WriteLog leave(u8 exit_code) {
    f.set_u8(t::kExit + 3, exit_code);
    f.set_u8(t::kScene, 0x70);
    cpu().regs.gpr[3] = t::kScene;
    return f.call(at::gmClassic_801B3E44);
  }
};

TEST_F(ClassicSelectHooks, TheRunRecordTakesTheStoredChoicesInOrder) {
  const mem::WriteLog log = leave(0);
  // Selection bytes 0, 2, 3, 1 and 4 go to run bytes 0, 1, 2, 5 and 4, in that order of stores.
  EXPECT_EQ(stores_in(log, t::kRun, t::kRun + 8),
            (std::vector<std::string>{"80472CB0: 92", "80472CB1: 84", "80472CB2: 85", "80472CB5: 83", "80472CB4: 86"}));
  EXPECT_EQ(u8_at(t::kRun + 3), 0xEEu);
  EXPECT_EQ(args_of(at::gmClassic_801B2D54, 3), (std::vector<u32>{t::kStages}));
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gmMainLib_8015CDC8, at::gm_GetAllStarData,
                                     at::gm_801B0730, at::gmClassic_801B2D54, at::gm_SetNextGameModeStateId,
                                     at::gm_80168F88}));
}

TEST_F(ClassicSelectHooks, OnlyExitCode2GoesBack) {
  // 0x82 is 2 with the top bit set and must count as a different code. The recorded calls are
  // cleared for each code, since they would otherwise add up across the loop.
  for (const u8 code : {u8(0), u8(1), u8(3), u8(0x82)}) {
    f.clear_calls();
    leave(code);
    EXPECT_EQ(f.calls_to(at::gm_801B0730).size(), 1u) << u32(code);
    EXPECT_TRUE(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).empty()) << u32(code);
  }
}

TEST_F(ClassicSelectHooks, TheRunStartsAtTheStartStagesSceneCutToAByte) {
  // The scene id is the start stage times 8, cut to a byte: 0x20 gives 0x100 and so 0, 0x25 gives
  // 0x128 and so 0x28, and 0xFF gives 0x7F8 and so 0xF8.
  for (const auto& [start, scene] : std::vector<std::pair<u8, u32>>{
           {0, 0}, {3, 0x18}, {0x1F, 0xF8}, {0x20, 0}, {0x25, 0x28}, {0xFF, 0xF8}}) {
    f.clear_calls();
    choices[5] = start;
    leave(0);
    EXPECT_EQ(args_of(at::gm_SetNextGameModeStateId, 3), (std::vector<u32>{scene})) << u32(start);
  }
}

// The hook with the draw ported behind it: the player's kind the select
// stored (above 0x7F) keeps a pool entry of that kind out of the run.
struct ClassicDrawnRun : t::Classic, ::testing::Test {};

TEST_F(ClassicDrawnRun, TheDrawSeesThePlayersNewKind) {
  stub(at::gm_801B0730, [](rt::Cpu& c) {
    rt::write8(c, t::kSelection, 0x92);
    return 0;
  });
  stub_all({at::gm_SetNextGameModeStateId, at::gm_80168F88});
  answer(at::gm_80164430, 1);
  answer(at::gm_IsCKindUnlocked, 1);
  answer(at::Stage_8022519C, 0);
  // Flag 0x10 sends stage 0 to pool 2, the only pool this test fills.
  set_stage(0, 0, 0x10);
  set_stage(1, 13, 0);
  set_entry(t::kPool2, 0x31, 0x92, 33, 33);
  set_entry(t::kPool2 + 6, 0x32, 0x90, 33, 33);
  end_pool(t::kPool2 + 12);
  f.set_bytes(t::kOrder2, {0, 1});
  f.set_u8(t::kExit + 3, 0);
  run_hook(at::gmClassic_801B3E44, 0x70);
  // The first entry holds the player's kind 0x92 and is passed over for the second. The unlock
  // check is still asked about 0x92, so it comes before the comparison with the player's kind, and
  // the empty slots of kind 33 are not asked about at all.
  EXPECT_EQ(u32_at(t::stage(0) + 12), t::kPool2 + 6);
  EXPECT_EQ(args_of(at::gm_IsCKindUnlocked, 3), (std::vector<u32>{0x92, 0x90}));
  EXPECT_EQ(u8_at(t::kRun), 0x92u);
}

TEST_F(ClassicSelectHooks, TheSharedDecideHookAsksInOrder) {
  stub(at::gm_8017CA38);
  run_hook(at::gmClassic_801B3D84, 0x18);
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gmMainLib_8015CDC8, at::gm_GetAllStarData,
                                     at::gm_8017CA38}));
}

TEST_F(ClassicSelectHooks, TheSharedPrepHookAsksInOrder) {
  stub(at::gm_8017C9A8);
  run_hook(at::gmClassic_801B3D44, 0x18);
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_GetGameModeStateEnterData, at::gm_GetAllStarData, at::gm_8017C9A8}));
  EXPECT_EQ(f.calls_to(at::gm_GetGameModeStateEnterData).at(0).arg(3), t::kScene);
}

TEST_F(ClassicSelectHooks, TheRemainingCallbackReadsNoArgument) {
  stub_all({at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  // Zero, all ones and a real scene address must lead to the same two calls, so the callback can
  // be run with anything in r3.
  for (const u32 r3 : {0u, 0xFFFFFFFFu, t::kScene}) {
    f.clear_calls();
    cpu().regs.gpr[3] = r3;
    f.call(at::gmClassic_801B3F18);
    std::vector<u32> order;
    for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{at::gm_SetPendingGameMode, at::gm_SetNewGameModePending})) << r3;
    EXPECT_EQ(args_of(at::gm_SetPendingGameMode, 3), (std::vector<u32>{1})) << r3;
  }
}

TEST_F(ClassicSelectHooks, TheSelectIsSeededBeforeThePreloadIsSetUp) {
  stub_all({at::gm_801B06B0, at::lbDvd_SetupVsPreloadCache});
  // The values separate signed from unsigned reads: byte 2, 0x80, arrives sign-extended as
  // 0xFFFFFF80, while byte 3, 0xFF, arrives as plain 0xFF. The last two also change places, with
  // byte 4 in r8 and byte 3 in r9.
  f.set_bytes(t::kSelection, {0x21, 0x7F, 0x80, 0xFF, 0x78, 0});
  run_hook(at::gmClassic_801B3DD8, 0x70);
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_GetGameModeStateEnterData, at::gmMainLib_8015CDC8, at::gm_GetAllStarData,
                                     at::gm_801B06B0, at::lbDvd_SetupVsPreloadCache}));
  const testing::StubCall c = f.calls_to(at::gm_801B06B0).at(0);
  EXPECT_EQ((std::vector<u32>{c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9)}),
            (std::vector<u32>{0x21, 0x7F, 0xFFFFFF80, 0x78, 0xFF}));
}

}  // namespace
}  // namespace korv::game::gm_classic_run_start
