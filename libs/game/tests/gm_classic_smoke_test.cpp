// The classic mode on the port fixture: the saved selection's defaults, a
// run's start with its shuffles, the draw of every stage's opponents, the
// character select's hooks, a stage's intro, match and post-match hooks.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gm_classic_fixture.h"

namespace korv::game::gm_classic_smoke {
namespace {

namespace t = gm_classic_testing;
namespace at = t::at;

struct ClassicTest : t::Classic, ::testing::Test {};

TEST_F(ClassicTest, OnInitWritesTheDefaultSelection) {
  // The six bytes start out different from every expected default, so a byte that the hook skipped
  // would keep its old value and fail the comparison.
  f.set_bytes(t::kSelection, {1, 2, 3, 4, 5, 6});
  const mem::WriteLog log = f.call(at::gm_Mode_Classic_OnInit);
  EXPECT_EQ(bytes_at(t::kSelection, 6), (std::vector<u32>{33, 3, 0, 0, 120, 0}));
  // The log lists the stores in the order they happen, and the digits after the colon give the
  // width, two for a byte. The first entry is the stack frame's link, the old top 81700000 saved
  // eight bytes below itself. Byte 2 is stored before byte 1, so this pins the order as well as
  // the values; 21 and 78 are the 33 and 120 checked above.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"816FFFF8: 81700000", "80630000: 21", "80630002: 00", "80630001: 03", "80630003: 00",
                                      "80630004: 78", "80630005: 00"}));
}

TEST_F(ClassicTest, OnLoadClearsTheDrawShufflesThePoolsAndStartsTheRun) {
  set_stage(0, 0, 0x00, 0, 0, 0, 0, 0x11111111);
  set_stage(1, 1, 0x08, 0, 0, 0, 0, 0x22222222);
  set_stage(2, 13, 0x00, 0, 0, 0, 0, 0x33333333);
  // The pools get different lengths, two entries in pool 4, none in pool 3, one in pool 2 and
  // three in pool 1, so that the bounds handed to the random draw tell which pool is being
  // shuffled. Entries lie six bytes apart, and the end mark takes the place of the next one.
  set_entry(t::kPool4, 1, 33, 33, 33);
  set_entry(t::kPool4 + 6, 2, 33, 33, 33);
  end_pool(t::kPool4 + 12);
  end_pool(t::kPool3);
  set_entry(t::kPool2, 3, 33, 33, 33);
  end_pool(t::kPool2 + 6);
  for (u32 i = 0; i < 3; ++i) set_entry(t::kPool1 + 6 * i, u16(4 + i), 33, 33, 33);
  end_pool(t::kPool1 + 18);
  // Pool 3 is empty, so its order bytes must keep this filler.
  f.set_bytes(t::kOrder3, {0xAA, 0xAA, 0xAA});
  f.set_bytes(t::kOutcomes - 1, std::vector<u8>(13, 0x55));
  // One draw is used for each pool entry, two, one and three in turn, so the list has to grow with
  // the pools. The expected orders fit a swap of slot i with the drawn slot: pool 1 starts as 0 1
  // 2, draw 2 gives 2 1 0, draw 0 gives 1 2 0 and draw 1 gives 1 0 2.
  std::vector<u32> draws = {1, 1, 0, 2, 0, 1};
  u32 next = 0;
  stub(at::TUL_Randi, [&](rt::Cpu&) { return draws[next++]; });
  // The answer has a bit above the low byte; the run's byte 3 is expected to be 2, so the value
  // must be cut to a byte.
  answer(at::gm_801677F0, 0x102);
  stub_all({at::gm_8017C984, at::gm_8017DB58, at::gm_SetGameModeStateId, at::gm_80172174, at::Ground_801C5A28});

  f.call(at::gm_Mode_Classic_OnLoad);

  EXPECT_EQ(u32_at(t::stage(0) + 12), 0u);
  EXPECT_EQ(u32_at(t::stage(1) + 12), 0u);
  EXPECT_EQ(u32_at(t::stage(2) + 12), 0x33333333u);  // the end mark keeps its word
  EXPECT_EQ(args_of(at::TUL_Randi, 3), (std::vector<u32>{2, 2, 1, 3, 3, 3}));
  EXPECT_EQ(bytes_at(t::kOrder4, 2), (std::vector<u32>{1, 0}));
  EXPECT_EQ(bytes_at(t::kOrder3, 3), (std::vector<u32>{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(bytes_at(t::kOrder2, 1), (std::vector<u32>{0}));
  EXPECT_EQ(bytes_at(t::kOrder1, 3), (std::vector<u32>{1, 0, 2}));
  EXPECT_EQ(u8_at(t::kOutcomes - 1), 0x55u);  // stage 0's outcome byte stays
  EXPECT_EQ(bytes_at(t::kOutcomes, 12), std::vector<u32>(12, 0));
  EXPECT_EQ(args_of(at::gm_8017C984, 3), (std::vector<u32>{t::kRun}));
  EXPECT_EQ(args_of(at::gm_8017DB58, 3), (std::vector<u32>{t::kRun + 36}));
  EXPECT_EQ(u8_at(t::kRun + 3), 2u);
  // These eleven words fill the run from offset 72 to 112. The intro hook later hands on the ones
  // at 88, 92, 96, 108 and 112, which are numbers 4, 5, 6, 9 and 10 here, so the order of the list
  // matters to it.
  const std::vector<u32> callbacks = {0x8017EB3C, 0x8017EB64, 0x8017EBCC, 0x8017EB98, 0x8017ECA0, 0x8017ED08,
                                      0x8017ECD4, 0x8017ED3C, 0x8017ED8C, 0x8017EC00, 0x8017EC50};
  for (u32 i = 0; i < 11; ++i) EXPECT_EQ(u32_at(t::kRun + 72 + 4 * i), callbacks[i]) << i;
  EXPECT_EQ(args_of(at::gm_SetGameModeStateId, 3), (std::vector<u32>{112}));
  EXPECT_EQ(f.calls_to(at::Ground_801C5A28).size(), 1u);
}

// A run's draw: pool 4, then pool 1 with a battlefield clash, a stage of the
// player's own kind, and the fixed stages.
struct ClassicDraw : ClassicTest {
  ClassicDraw() {
    set_stage(0, 0, 0x00);
    set_stage(1, 1, 0x08);
    set_stage(2, 2, 0x80, 2);
    set_stage(3, 3, 0x20);
    set_stage(4, 4, 0x20);
    set_stage(5, 13, 0x00);
    set_entry(t::kPool4, 5, 7, 33, 33);
    set_entry(t::kPool4 + 6, 6, 7, 8, 33);
    end_pool(t::kPool4 + 12);
    // The order bytes are indices into the pool, so the 0x08 stage tries entry 1 first and ends up
    // with the address kPool4 + 6.
    f.set_bytes(t::kOrder4, {1, 0});
    set_entry(t::kPool1, 6, 9, 33, 33);    // battlefield of stage 1's entry
    set_entry(t::kPool1 + 6, 10, 3, 33, 33);  // the player's own kind
    f.set_bytes(t::kOrder1, {0, 1, 2});
    f.set_u8(t::kSelection, 3);
    answer(at::gm_80164430, 1);
    answer(at::gm_IsCKindUnlocked, 1);
    stub(at::Stage_8022519C, [](rt::Cpu& c) { return c.regs.gpr[3] + 0x100; });
  }
  // Register 3 carries the first argument in and the result out, so the table's address has to be
  // loaded again before each call.
  u32 draw() {
    cpu().regs.gpr[3] = t::kStages;
    f.call(at::gmClassic_801B2D54);
    return cpu().regs.gpr[3];
  }
};

TEST_F(ClassicDraw, EveryStageGetsItsEntry) {
  // Entry 0 shares battlefield 6 with the entry drawn for stage 1 and entry 1 holds the player's
  // kind 3, so this third entry is the first one stage 0 can take.
  set_entry(t::kPool1 + 12, 11, 12, 33, 33);
  end_pool(t::kPool1 + 18);
  // The result is the address of the stage that received the fixed entry, not of the table's
  // start.
  EXPECT_EQ(draw(), t::stage(3));
  EXPECT_EQ(u32_at(t::stage(1) + 12), t::kPool4 + 6);
  EXPECT_EQ(u32_at(t::stage(0) + 12), t::kPool1 + 12);
  EXPECT_EQ(u32_at(t::stage(2) + 12), t::kSpecial2);
  EXPECT_EQ(u32_at(t::stage(3) + 12), t::kFixedEntry);
  EXPECT_EQ(u32_at(t::stage(4) + 12), 0u);  // only the first 0x20 stage
}

TEST_F(ClassicDraw, APoolWithoutAFreeEntryGivesTheLastBattlefieldClash) {
  // The pool now ends after its two unsuitable entries. The one refused for its battlefield serves
  // as the fallback, while the one with the player's own kind does not.
  end_pool(t::kPool1 + 12);
  draw();
  EXPECT_EQ(u32_at(t::stage(0) + 12), t::kPool1);
  // The kinds are asked about in the order the entries are tried: 7 and 8 for stage 1, whose draw
  // comes first although it is later in the table, then 9 and 3 for stage 0. The filler kind 33 is
  // not asked about.
  EXPECT_EQ(args_of(at::gm_IsCKindUnlocked, 3), (std::vector<u32>{7, 8, 9, 3}));
}

TEST_F(ClassicDraw, APoolThatYieldsNothingStops) {
  // With no entries at all there is not even a battlefield clash to fall back on.
  end_pool(t::kPool1);
  EXPECT_ANY_THROW(draw());
}

TEST_F(ClassicTest, TheCharacterSelectIsSeededFromTheSelection) {
  // The top bits are set so that the two ways of widening a byte can be told apart. The first
  // three bytes arrive sign-extended, 0x85 as 0xFFFFFF85, while 0xB0 and the run's 0xC1 arrive
  // unchanged.
  f.set_bytes(t::kSelection, {0x85, 0x90, 0xA0, 2, 0xB0, 1});
  f.set_u8(t::kRun + 3, 0xC1);
  stub_all({at::gm_801B06B0, at::lbDvd_SetupVsPreloadCache});
  run_hook(at::gmClassic_801B3DD8, 0x70);
  const testing::StubCall c = f.calls_to(at::gm_801B06B0).at(0);
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9), c.arg(10)}),
            (std::vector<u32>{t::kEnter, 11, 0xFFFFFF85, 0xFFFFFF90, 0xFFFFFFA0, 0xB0, 2, 0xC1}));
  EXPECT_EQ(f.calls_to(at::lbDvd_SetupVsPreloadCache).size(), 1u);
}

TEST_F(ClassicTest, LeavingTheCharacterSelectBackwardsReturnsToTheMenus) {
  // The value 2 in this exit byte selects the way back; the forward test below uses 0.
  f.set_u8(t::kExit + 3, 2);
  // The filler shows that going back leaves the first six bytes of the run alone.
  f.set_bytes(t::kRun, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  stub_all({at::gm_ChangeGameModeAfterCurrentScene, at::gm_801B0730});
  run_hook(at::gmClassic_801B3E44, 0x70);
  EXPECT_EQ(args_of(at::gm_ChangeGameModeAfterCurrentScene, 3), (std::vector<u32>{1}));
  EXPECT_TRUE(f.calls_to(at::gm_801B0730).empty());
  EXPECT_EQ(bytes_at(t::kRun, 6), std::vector<u32>(6, 0xEE));
}

TEST_F(ClassicTest, LeavingTheCharacterSelectForwardsStartsTheRun) {
  f.set_u8(t::kExit + 3, 0);
  f.set_bytes(t::kSelection, {9, 4, 5, 3, 7, 0x21});
  set_stage(0, 13, 0);
  stub_all({at::gm_801B0730, at::gm_SetNextGameModeStateId, at::gm_80168F88});
  run_hook(at::gmClassic_801B3E44, 0x70);
  // The callee gets pointers into the selection, with byte 4 passed before byte 3. The stub writes
  // nothing through them, so the run is filled from the bytes planted above.
  const testing::StubCall c = f.calls_to(at::gm_801B0730).at(0);
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8)}),
            (std::vector<u32>{t::kExit, t::kSelection, t::kSelection + 1, t::kSelection + 2, t::kSelection + 4,
                              t::kSelection + 3}));
  // The run keeps the selection in another order: its bytes 0, 1, 2, 4 and 5 come from selection
  // bytes 0, 2, 3, 4 and 1. Using six different values makes a mixed-up pair visible.
  EXPECT_EQ(bytes_at(t::kRun, 6), (std::vector<u32>{9, 5, 3, 0, 7, 4}));
  EXPECT_EQ(args_of(at::gm_SetNextGameModeStateId, 3), (std::vector<u32>{0x08}));  // 0x21 << 3, low byte
  EXPECT_EQ(f.calls_to(at::gm_80168F88).size(), 1u);
}

TEST_F(ClassicTest, TheSharedHooksGetTheClassicModeIndex) {
  stub_all({at::gm_8017C9A8, at::gm_8017CA38});
  run_hook(at::gmClassic_801B3D44, 0x18);
  run_hook(at::gmClassic_801B3D84, 0x18);
  const testing::StubCall p = f.calls_to(at::gm_8017C9A8).at(0), d = f.calls_to(at::gm_8017CA38).at(0);
  EXPECT_EQ((std::vector<u32>{p.arg(3), p.arg(4), p.arg(5)}), (std::vector<u32>{t::kEnter, t::kRun, 1}));
  EXPECT_EQ((std::vector<u32>{d.arg(3), d.arg(4), d.arg(5), d.arg(6)}),
            (std::vector<u32>{t::kExit, t::kRun, t::kSelection, 1}));
}

TEST_F(ClassicTest, TheRemainingCallbackGoesBackToTheMainMenu) {
  stub_all({at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  f.call(at::gmClassic_801B3F18);
  EXPECT_EQ(args_of(at::gm_SetPendingGameMode, 3), (std::vector<u32>{1}));
  EXPECT_EQ(f.calls_to(at::gm_SetNewGameModePending).size(), 1u);
}

// Address of a planted entry. A stage's word at offset 12 points to it; the entry starts with the
// battlefield halfword, so its three kinds begin at kChosen + 2.
constexpr u32 kChosen = 0x80660000;

TEST_F(ClassicTest, AStageIntroShowsBothSidesPreloadsThemAndLoadsTheirSounds) {
  set_stage(1, 1, 0x08, 0, 0, 0, 0, kChosen);
  // Kind 33 marks an empty place. Here it sits between two opponents, so the hook has to skip it
  // and go on rather than stop at it.
  set_entry(kChosen, 0x1F, 4, 33, 7);
  f.set_bytes(t::kRun, {18, 2, 3, 1, 5, 4});
  // With this byte set, kind 18 is shown and preloaded as 19, while the sound bank is still asked
  // for with 18.
  f.set_u8(t::kRun + 18, 1);
  for (u32 i = 0; i < 5; ++i) f.set_u32(t::kRun + 88 + 4 * i, 0x80700000 + i);
  f.set_u32(t::kRun + 108, 0x80700010);
  f.set_u32(t::kRun + 112, 0x80700011);
  // A value other than zero, to prove that the hook clears the word for this kind of stage.
  f.set_u32(t::kEnter + 4, 0x12345678);
  std::vector<u32> stack_words;
  stub(at::gm_8017DB88, [&](rt::Cpu& c) {
    // The first eight arguments travel in registers 3 to 10; the ninth to eleventh lie on the
    // stack from offset 8 of the caller's frame and have to be read while the call is running.
    for (u32 i = 0; i < 3; ++i) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
    const u8 allies[] = {10, 3, 33, 9, 11, 4};
    for (u32 i = 0; i < 3; ++i) {
      rt::write8(c, t::kRun + 36 + 12 * i, allies[2 * i]);
      rt::write8(c, t::kRun + 37 + 12 * i, allies[2 * i + 1]);
    }
    return 3;
  });
  // The extra 0x100 checks that the caller stores the low byte alone: teammate 0 answers 0x10A and
  // must be shown as 10.
  stub(at::gm_8017DB6C, [](rt::Cpu& c) { return 0x100 | rt::read8(c, c.regs.gpr[3] + 12 * c.regs.gpr[4]); });
  stub(at::gm_8017DB78, [](rt::Cpu& c) { return 0x100 | rt::read8(c, c.regs.gpr[3] + 12 * c.regs.gpr[4] + 1); });
  stub(at::gm_8017CD94, [](rt::Cpu& c) { return 0x200 + c.regs.gpr[6]; });
  answer(at::lbDvd_GetPreloadCacheScene, t::kPreload);
  // A 64-bit result comes back with its high word in register 3 and its low word in register 4, so
  // this stub sets both registers itself.
  f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& c) {
    c.regs.gpr[4] = 1u << (c.regs.gpr[3] & 31);
    c.regs.gpr[3] = 0;
  });
  f.stub(at::lbAudioAx_80026EBC, [](rt::Cpu& c) {
    c.regs.gpr[4] = c.regs.gpr[3];
    c.regs.gpr[3] = 0x80000000;
  });
  stub_all({at::gmRegSetupEnemyColorTable, at::lbDvd_80018C6C, at::lbDvd_80018254, at::lbDvd_80018C2C,
            at::lbDvd_80017700, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168});

  run_hook(at::gmClassic_801B3500, 0x08);

  EXPECT_EQ(u8_at(t::kRun + 7), 0x08u);
  EXPECT_EQ(u32_at(t::kEnter + 0), 4u);
  EXPECT_EQ(u32_at(t::kEnter + 4), 0u);
  // The side count is 2, the player and teammate 0, since teammate 1 has kind 33 and the third
  // teammate has no place in this data. The opponent count is 2 as well, because the 33 between
  // them does not count.
  EXPECT_EQ(bytes_at(t::kEnter + 8, 14),
            (std::vector<u32>{1, 5, 2, 2, 2, 19, 10, 33, 4, 33, 7, 2, 3, 9}));
  EXPECT_EQ(bytes_at(t::kEnter + 22, 3), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(bytes_at(t::kEnter + 28, 3), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(args_of(at::gm_8017CD94, 4), (std::vector<u32>{4, 33, 7}));
  EXPECT_EQ(args_of(at::gm_8017CD94, 5), (std::vector<u32>{1, 1, 1}));
  const testing::StubCall db = f.calls_to(at::gm_8017DB88).at(0);
  EXPECT_EQ((std::vector<u32>{db.arg(3), db.arg(4), db.arg(5), db.arg(6), db.arg(7), db.arg(8), db.arg(9),
                              db.arg(10)}),
            (std::vector<u32>{t::kRun + 36, 8, 3, 1, kChosen + 2, 19, 0x80700000, 0x80700001}));
  EXPECT_EQ(stack_words, (std::vector<u32>{0x80700002, 0x80700010, 0x80700011}));

  EXPECT_EQ(u32_at(t::kPreload + 12), 0x1Fu);
  // The preload packs the fighters without gaps, so opponent 7 directly follows opponent 4. The
  // third teammate is listed here even though the intro data leaves it out, and the opponents'
  // costume is 0xFF on a 0x08 stage.
  const std::vector<std::pair<u32, u32>> fighters = {{19, 2}, {4, 0xFF}, {7, 0xFF}, {10, 3}, {11, 4}};
  for (u32 k = 0; k < fighters.size(); ++k) {
    EXPECT_EQ(u32_at(t::kPreload + 16 + 8 * k), fighters[k].first) << k;
    EXPECT_EQ(u8_at(t::kPreload + 20 + 8 * k), fighters[k].second) << k;
  }
  EXPECT_EQ(args_of(at::lbAudioAx_80026E84, 3), (std::vector<u32>{18, 10, 11, 4, 7}));
  const testing::StubCall m = f.calls_to(at::lbAudioAx_8002702C).at(0);
  EXPECT_EQ(m.arg(3), 12u);
  // The mask is 64 bits wide and takes the register pair 5 and 6, which is why register 4 is
  // passed over. The high word joins the battlefield stub's 0x80000000 with a 2 that neither stub
  // supplies.
  EXPECT_EQ(m.arg(5), 0x80000002u);
  EXPECT_EQ(m.arg(6), (1u << 18) | (1u << 10) | (1u << 11) | (1u << 4) | (1u << 7) | 0x4000u | 0x1Fu);
  EXPECT_EQ(args_of(at::lbAudioAx_80026F2C, 3), (std::vector<u32>{28}));
}

TEST_F(ClassicTest, AStageMatchHandsItsStageToTheSharedSetUp) {
  set_stage(0, 0, 0x04, 2, 0x1234, 0xABCD, 5, kChosen);
  set_entry(kChosen, 0x1F, 4, 33, 7);
  f.set_u8(t::kOutcomes - 1, 2);  // an earlier attempt at stage 0
  std::vector<u32> stack_words;
  stub(at::gm_8017CE34, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 2; ++i) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
    return 0;
  });
  stub(at::gm_LoadRumbleEnabled);
  run_hook(at::gmClassic_801B3A34, 0x03);
  const testing::StubCall c = f.calls_to(at::gm_8017CE34).at(0);
  // The halfword 0xABCD is cut to 0xCD while 0x1234 passes whole. The battlefield is 0xAF, not the
  // entry's 0x1F, because the stage's flags are 0x04.
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9), c.arg(10)}),
            (std::vector<u32>{t::kEnter, t::kRun, kChosen + 2, 0xCD, 1, 0, 0x1234, 0xAF}));
  EXPECT_EQ(stack_words, (std::vector<u32>{0, 2}));
  EXPECT_EQ(bytes_at(t::kRun + 8, 4), (std::vector<u32>{4, 2, 0, 5}));
  EXPECT_EQ(args_of(at::gm_LoadRumbleEnabled, 3), (std::vector<u32>{t::kEnter}));
}

// The post-match hook of the last stage, a first special stage, with the
// save block's per-fighter records.
struct ClassicPostMatch : ClassicTest {
  static constexpr u32 kR = 0x80670000, kQ = 0x80670004, kSeen = 0x80670100, kMask2 = 0x80670200,
                       kMask3 = 0x80670300;
  // The stub reads this member at call time, so a test may change it after the constructor has
  // run.
  u32 flag = 0;
  ClassicPostMatch() {
    set_stage(2, 2, 0x80, 1);
    set_stage(3, 13, 0);
    f.set_u8(t::kRun, 9);
    answer(at::gm_8017D7AC, 1);
    stub_all({at::gm_8017CBAC, at::gmMainLib_8015D4E8});
    // The player's kind 9 becomes 0x105, and the record functions are expected to receive 5.
    stub(at::gm_CKindToSelKind, [](rt::Cpu& c) { return 0x100 | (c.regs.gpr[3] - 4); });
    answer(at::gmMainLib_8015D438, kR);
    answer(at::gmMainLib_8015D450, kQ);
    answer(at::gmMainLib_8015EDBC, kSeen);
    answer(at::gmMainLib_8015ED98, kMask2);
    answer(at::gmMainLib_8015EDB0, kMask3);
    stub(at::gmMainLib_8015D48C, [this](rt::Cpu&) { return flag; });
  }
  void run(u32 la, u32 lb, u32 value, u32 lost) {
    // The two words are captured by value because the stub stays installed after this function has
    // returned.
    f.stub(at::Ground_801C1DE4, [la, lb](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], la);
      rt::write32(c, c.regs.gpr[4], lb);
    });
    f.set_u32(t::kExit + 8, lost);
    f.set_u32(t::kExit + 20, value);
    run_hook(at::gmClassic_801B3B40, 0x10);
  }
};

TEST_F(ClassicPostMatch, AFirstWinStoresTheValueAndSetsTheFighterBits) {
  f.set_u32(kR, 0x999);
  f.set_u32(kQ, 0x999);
  run(0, 0, 500, 0);
  // The outcome bytes start with stage 1's, so stage 2, which scene 0x10 selects, has its byte at
  // offset 1.
  EXPECT_EQ(u8_at(t::kOutcomes + 1), 1u);
  const testing::StubCall end = f.calls_to(at::gm_8017CBAC).at(0);
  EXPECT_EQ((std::vector<u32>{end.arg(3), end.arg(4), end.arg(5)}), (std::vector<u32>{t::kRun, t::kSelection, 21}));
  EXPECT_EQ(args_of(at::gm_8017D7AC, 5), (std::vector<u32>{105}));
  EXPECT_EQ(args_of(at::gmMainLib_8015D438, 3), (std::vector<u32>{5}));
  EXPECT_EQ(u32_at(kQ), 500u);
  EXPECT_EQ(u32_at(kSeen + 8), 0x20u);
  EXPECT_EQ(u32_at(kMask2 + 0x1C), 0x20u);
  EXPECT_EQ(u32_at(kMask3 + 4), 0x20u);
  EXPECT_EQ(u32_at(kR), 500u);
  EXPECT_EQ(args_of(at::gmMainLib_8015D4E8, 4), (std::vector<u32>{1}));
}

TEST_F(ClassicPostMatch, WithoutTheFlagTheLargestDifferenceIsKeptAndWraps) {
  f.set_u32(kR, 100);
  run(10, 4, 500, 1);
  EXPECT_EQ(u8_at(t::kOutcomes + 1), 2u);
  // The difference is 4 - 10, which wraps to 0xFFFFFFFA. Compared as unsigned it is larger than
  // the kept 100 and replaces it.
  EXPECT_EQ(u32_at(kR), 0xFFFFFFFAu);
  EXPECT_TRUE(f.calls_to(at::gmMainLib_8015EDBC).empty());
  EXPECT_TRUE(f.calls_to(at::gmMainLib_8015D4E8).empty());
}

TEST_F(ClassicPostMatch, WithTheFlagOnlyASmallerValueReplacesTheRecord) {
  flag = 1;
  for (const auto& [kept, value, expected] : std::vector<std::tuple<u32, u32, u32>>{
           {300, 200, 200}, {200, 200, 200}, {100, 200, 100}}) {
    f.set_u32(kR, kept);
    run(0, 0, value, 0);
    EXPECT_EQ(u32_at(kR), expected) << kept << " " << value;
  }
}

}  // namespace
}  // namespace korv::game::gm_classic_smoke
