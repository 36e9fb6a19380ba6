// The run's bookkeeping on the port fixture: the post-match step's outcomes,
// the continue screen's exit, the won run's records, and the scene's enter
// data before the next match.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gm_sp_match_fixture.h"

namespace korv::game::gm_sp_run_bookkeeping_smoke {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// Checks four steps that move data between the run record, the scene's exit or enter data and the
// player's selection. Fixtures or tests plant a step with its call sites in order, seed those
// records at fixed offsets, and then read back the record and the recorded calls. The callees are
// stubs, so the time sums need real arithmetic from this helper, which adds in 64 bits and caps at
// 0xFFFFFFFF. The chosen next scene or game mode is seen only as an argument to a stub.
u32 saturating_add(rt::Cpu& c) {
  const u64 sum = u64(c.regs.gpr[3]) + c.regs.gpr[4];
  return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(sum);
}

// Lists the call sites in order, so a target called from several places appears several times. The
// planted calls are laid out from this list, so changing its order would send calls to the wrong
// stubs.
const std::vector<u32> kPostMatchSites = {
    at::lbTime_8000AEC8, at::gm_8016247C,      at::lbTime_8000AEC8,       at::gm_80162968,
    at::lbTime_8000AEC8, at::fn_8016B510,      at::fn_8016B4BC,           at::gm_GetCurrentGameMode,
    at::fn_80162FF4,     at::fn_80162DF8,      at::fn_80162BFC,           at::gm_ChangeGameModeAfterCurrentScene,
    at::fn_8017E3C8,     at::gm_SetNextGameModeStateId, at::gm_SetNextGameModeStateId, at::gm_GetCurrentSceneIndex,
    at::gm_SetNextGameModeStateId};

// Seeds a run whose totals are close to their limits and an exit record with different values, so
// a test can tell which of the two a result came from. run() fills in what differs from case to
// case.
struct SpMatchPostMatch : t::SpMatch, ::testing::Test {
  SpMatchPostMatch() {
    plant(at::gm_8017D7AC, kPostMatchSites);
    stub_all(kPostMatchSites);
    stub(at::lbTime_8000AEC8, saturating_add);
    // The mode and the scene index come back with a high bit set. Only their low bytes, 3 and
    // 0x0C, may count.
    answer(at::gm_GetCurrentGameMode, 0x103);
    answer(at::gm_GetCurrentSceneIndex, 0x10C);
    f.set_bytes(t::kRun, {0xF0, 1, 2, 0, 0, 3, 0, 0, 0});
    f.set_u16(t::kRun + 20, 0xFFF0);
    f.set_u32(t::kRun + 24, 0x111);
    f.set_u32(t::kRun + 28, 0xFFFFFFF0);
    f.set_u16(t::kExit + 114, 0x20);
    f.set_u32(t::kExit + 0, 0x999);
    f.set_u32(t::kExit + 20, 3600);
    f.set_u32(t::kExit + 168, 0x100);
    f.set_u8(t::kExit + 102, 7);
  }
  // Writes the end kind and stocks into the exit data, the flags into the run and the debug level
  // into its global, then calls the step. The current scene is passed as 0x1AB and is expected
  // back as 0xAB when it is chosen. The step's result is returned from r3.
  u32 run(u32 end_kind, u32 stocks_left, u32 flags, i32 db_level = 0) {
    f.set_u8(t::kExit + 16, u8(end_kind));
    f.set_u8(t::kExit + 108, u8(stocks_left));
    f.set_u8(t::kRun + 8, u8(flags));
    f.set_u32(t::kDbLevel, u32(db_level));
    cpu().regs.gpr[3] = t::kExit;
    cpu().regs.gpr[4] = t::kRun;
    cpu().regs.gpr[5] = 0x1AB;
    f.call(at::gm_8017D7AC);
    return cpu().regs.gpr[3];
  }
  // Gives the scenes asked for since the last clear_calls. It is empty when the step leaves the
  // next scene alone.
  std::vector<u32> next_scenes() const {
    std::vector<u32> s;
    for (const testing::StubCall& c : f.calls_to(at::gm_SetNextGameModeStateId)) s.push_back(c.arg(3));
    return s;
  }
};

TEST_F(SpMatchPostMatch, TotalsSaturateAndASpecialStageGoesOn) {
  EXPECT_EQ(run(1, 1, 0x80), 1u);
  // 0xFFF0 + 0x20 is 0x10010, far below the 32-bit cap, so the stored halfword wraps to 0x0010.
  // The word at + 28 is close enough to the cap to stop at 0xFFFFFFFF.
  EXPECT_EQ(u16_at(t::kRun + 20), 0x0010);  // the low half of the saturated sum
  EXPECT_EQ(u32_at(t::kRun + 28), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(t::kRun + 32), 0u);  // frames are not counted on a special stage
  // The 3600 in the exit data is passed on divided by 60.
  EXPECT_EQ(f.calls_to(at::gm_80162968)[0].arg(3), 60u);
  EXPECT_EQ(u8_at(t::kRun + 18), 1);
  EXPECT_EQ(u8_at(t::kRun + 5), 3);  // stocks untouched
  EXPECT_EQ(u32_at(t::kRun + 24), 0x999u);
  EXPECT_TRUE(next_scenes().empty());
}

// The last field is the byte at run + 16 after the step. It starts at 5, so 5 means kept, 6
// counted up and 0 cleared.
struct Outcome {
  u32 end_kind, stocks_left, flags;
  i32 db_level;
  u32 result;
  std::vector<u32> scenes;
  u32 retries;
};

TEST_F(SpMatchPostMatch, OutcomesChooseTheNextScene) {
  const Outcome cases[] = {
      {1, 1, 0, 0, 0, {0xAB}, 5},    // the last stock lost: the continue path
      {1, 2, 0x40, 0, 1, {}, 0},     // a stock lost and flag 0x40: the run goes on
      {1, 2, 0, 0, 0, {0x0C}, 6},    // a stock lost: the scene again
      {0, 0, 0, 0, 0, {0xAB}, 0},    // no stock left
      {2, 2, 0, 0, 1, {}, 0},        // won
      {7, 0, 0, 3, 0, {0xAB}, 0},    // a lost run at debug level 3 is not ended
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.end_kind * 100 + c.stocks_left);
    // The fixture is shared by all the cases, so old calls must be dropped or next_scenes would
    // add them to this case's list. The byte at run + 16 is set back for the same reason.
    f.clear_calls();
    f.set_u8(t::kRun + 16, 5);
    EXPECT_EQ(run(c.end_kind, c.stocks_left, c.flags, c.db_level), c.result);
    EXPECT_EQ(next_scenes(), c.scenes);
    EXPECT_EQ(u8_at(t::kRun + 16), c.retries);
    EXPECT_TRUE(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).empty());
  }
}

TEST_F(SpMatchPostMatch, ALostRunEndsTheModeAndKeepsTheRecord) {
  // Debug level 2 still lets the lost run end the mode, unlike level 3 in the outcomes above.
  EXPECT_EQ(run(8, 2, 0, 2), 0u);
  const auto record = f.calls_to(at::fn_80162BFC);  // mode 3 in the low byte
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].arg(3), 0xFFFFFFF0u);  // the kind sign-extended
  // 0x111 is the run's own word at + 24, not the 0x999 waiting in the exit data, so the record is
  // made from the old value.
  EXPECT_EQ(record[0].arg(4), 0x111u);
  EXPECT_EQ(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
  EXPECT_TRUE(f.calls_to(at::fn_8017E3C8).empty());
}

const std::vector<u32> kContinueSites = {
    at::gm_801623FC,    at::lbTime_8000AEC8, at::lbTime_8000AF74, at::gm_SetNextGameModeStateId,
    at::gm_80173224,    at::gm_GetCurrentGameMode, at::fn_80162FF4, at::fn_80162DF8,
    at::fn_80162BFC,    at::Ground_801C5A60, at::fn_8017DF90,     at::gm_8017390C,
    at::gm_80173EEC,    at::gm_80172898,     at::gm_80173754,     at::gm_ChangeGameModeAfterCurrentScene,
    at::gm_InitChallengerData, at::gm_ChangeGameModeAfterCurrentScene};

// Seeds both ways out of the continue screen. The challenger is a member read by the stub at call
// time, so a test can change it between runs; 33 stands for no challenger.
struct SpMatchContinueExit : t::SpMatch, ::testing::Test {
  u32 challenger = 33;
  SpMatchContinueExit() {
    plant(at::gm_8017CA38, kContinueSites);
    stub_all(kContinueSites);
    stub(at::lbTime_8000AEC8, saturating_add);
    stub(at::lbTime_8000AF74, [](rt::Cpu& c) { return std::min<u32>(c.regs.gpr[3] + c.regs.gpr[4], 255); });
    stub(at::gm_80173224, [this](rt::Cpu&) { return challenger; });
    answer(at::gm_GetCurrentGameMode, 5);
    answer(at::fn_8017DF90, 0x301);
    answer(at::gm_80173754, 0);
    f.set_bytes(t::kRun, {0x8C, 4, 2, 1, 9, 0, 0, 0x2D});
    f.set_u8(t::kRun + 13, 255);
    f.set_u8(t::kSelection + 1, 4);
    f.set_u32(t::kExit + 4, 0xFFFFFFFF);
    // The top bit is set so that a signed read of this halfword would reach the callee as
    // 0xFFFF8123.
    f.set_u16(t::kExit + 24, 0x8123);
  }
  // A nonzero word at exit + 12 means the player continues, and 0 means giving up.
  void run(u32 continued) {
    f.set_u32(t::kExit + 12, continued);
    const u32 regs[] = {t::kExit, t::kRun, t::kSelection, 0x102};
    for (u32 i = 0; i < 4; ++i) cpu().regs.gpr[3 + i] = regs[i];
    f.call(at::gm_8017CA38);
  }
};

TEST_F(SpMatchContinueExit, AContinueRestoresTheStocksAndGoesBackToTheStage) {
  run(1);
  EXPECT_EQ(u16_at(t::kRun + 20), 0x8123);
  EXPECT_EQ(f.calls_to(at::gm_801623FC)[0].arg(3), 0x8123u);
  EXPECT_EQ(u32_at(t::kRun + 24), 0xFFFFFFFFu);
  EXPECT_EQ(u8_at(t::kRun + 5), 4);
  EXPECT_EQ(u8_at(t::kRun + 13), 255);
  // The scene to return to is the byte at run + 7, seeded as 0x2D.
  EXPECT_EQ(f.calls_to(at::gm_SetNextGameModeStateId)[0].arg(3), 0x2Du);
  EXPECT_TRUE(f.calls_to(at::gm_80173224).empty());
}

TEST_F(SpMatchContinueExit, GivingUpEndsTheRunOrBringsAChallenger) {
  run(0);
  EXPECT_EQ(f.calls_to(at::gm_80173224)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(at::fn_80162FF4)[0].arg(3), 0x8Cu);  // mode 5: the kind zero-extended
  EXPECT_EQ(f.calls_to(at::gm_8017390C)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::gm_80172898)[0].arg(3), 64u);
  EXPECT_EQ(f.calls_to(at::gm_80173754)[0].arg(4), 1u);
  // Planted calls are four bytes apart, so 64 is the return from the sixteenth site, the first of
  // the two mode changes. The challenger path below returns at 72, from the eighteenth.
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017CA38, at::gm_ChangeGameModeAfterCurrentScene),
            (std::vector<u32>{64}));

  // The first run's calls have to go, or the checks for a single challenger setup and for no call
  // to gm_80173754 would see them too.
  f.clear_calls();
  challenger = 12;
  run(0);
  const auto init = f.calls_to(at::gm_InitChallengerData);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(std::vector<u32>(init[0].r.begin(), init[0].r.begin() + 6), (std::vector<u32>{0x8C, 4, 1, 9, 12, 1}));
  EXPECT_TRUE(f.calls_to(at::gm_80173754).empty());
  EXPECT_EQ(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 20u);
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017CA38, at::gm_ChangeGameModeAfterCurrentScene),
            (std::vector<u32>{72}));
}

const std::vector<u32> kWonSites = {at::gm_CKindToSelKind,    at::Ground_801C5A60,    at::gmMainLib_8015D134,
                                    at::fn_80162BFC,          at::gmMainLib_8015D194, at::gmMainLib_8015D1AC,
                                    at::gmMainLib_8015D1C8,   at::lbCardNew_AllocWorkArea,
                                    at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges,
                                    at::gm_SetPendingGameMode, at::gm_SetNewGameModePending};

// Every site is expected once and in order, so the records are all made before the save and the
// mode switch comes last.
TEST(SpMatchRunWon, ClassicRecordsTheBestDifficultyAndTheFirstTopRecordThenSaves) {
  t::SpMatch m;
  m.plant(at::gm_8017CBAC, kWonSites);
  m.stub_all(kWonSites);
  m.answer(at::gm_CKindToSelKind, 0x107);
  constexpr u32 kBest = 0x80650000;
  // This callee returns a pointer to the best value. It holds 1 and the run has 4 at + 2, so the
  // byte is raised in place.
  m.answer(at::gmMainLib_8015D194, kBest);
  // A 0 here means no top record yet, which is what lets the first one be set from selection kind
  // 7 and the selection's byte 5.
  m.answer(at::gmMainLib_8015D1AC, 0);
  m.f.set_u8(kBest, 1);
  m.f.set_bytes(t::kRun, {0x90, 0, 4});
  m.f.set_u32(t::kRun + 24, 0x4444);
  m.f.set_u8(t::kSelection + 1, 5);
  const u32 regs[] = {t::kRun, t::kSelection, 0x115};  // mode 21 in the low byte
  for (u32 i = 0; i < 3; ++i) m.cpu().regs.gpr[3 + i] = regs[i];
  m.f.call(at::gm_8017CBAC);

  EXPECT_EQ(m.targets(), kWonSites);
  EXPECT_EQ(m.f.calls_to(at::gm_CKindToSelKind)[0].arg(3), 0x90u);
  EXPECT_EQ(m.f.calls_to(at::gmMainLib_8015D134)[0].arg(3), 7u);
  const auto record = m.f.calls_to(at::fn_80162BFC);
  EXPECT_EQ(record[0].arg(3), 0xFFFFFF90u);  // the kind sign-extended for this mode
  EXPECT_EQ(record[0].arg(4), 0x4444u);
  const auto top = m.f.calls_to(at::gmMainLib_8015D1C8);
  EXPECT_EQ(top[0].arg(3), 7u);
  EXPECT_EQ(top[0].arg(4), 5u);
  EXPECT_EQ(m.f.calls_to(at::gm_SetPendingGameMode)[0].arg(3), 21u);
  EXPECT_EQ(m.u8_at(kBest), 4);
}

TEST(SpMatchRunWon, AnotherModeOnlySavesAndSwitches) {
  t::SpMatch m;
  m.plant(at::gm_8017CBAC, kWonSites);
  m.stub_all(kWonSites);
  m.cpu().regs.gpr[3] = t::kRun;
  m.cpu().regs.gpr[4] = t::kSelection;
  // In mode 30 the kind is still converted first, but the four record calls and the one between
  // them are all left out.
  m.cpu().regs.gpr[5] = 30;
  m.f.call(at::gm_8017CBAC);
  EXPECT_EQ(m.targets(), (std::vector<u32>{at::gm_CKindToSelKind, at::Ground_801C5A60, at::lbCardNew_AllocWorkArea,
                                           at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges,
                                           at::gm_SetPendingGameMode, at::gm_SetNewGameModePending}));
}

TEST(SpMatchSceneEnterData, CopiesTheRunAndLooksUpTheModesParameter) {
  t::SpMatch m;
  m.plant(0x8017C9A8, {0x801623D8});
  // The answer is wider than its field, so only 0x2345 reaches the halfword at + 24.
  m.answer(0x801623D8, 0x12345);
  m.f.set_bytes(t::kRun, {0x85, 0, 3, 2, 7});
  m.f.set_u32(t::kRun + 24, 0x5151);
  // Row 2, column 3 of a table with five bytes to a row. 0x9C has its top bit set and must be
  // widened to 0x009C, while the kind 0x85 is sign-extended.
  m.f.set_u8(t::kSceneTable + 2 * 5 + 3, 0x9C);
  m.cpu().regs.gpr[3] = t::kExit;
  m.cpu().regs.gpr[4] = t::kRun;
  m.cpu().regs.gpr[5] = 0x302;
  m.f.call(0x8017C9A8);
  EXPECT_EQ(m.u32_at(t::kExit + 0), 0x5151u);
  EXPECT_EQ(m.u32_at(t::kExit + 8), 2u);
  EXPECT_EQ(m.u32_at(t::kExit + 16), 0xFFFFFF85u);
  EXPECT_EQ(m.u8_at(t::kExit + 20), 2);
  EXPECT_EQ(m.u8_at(t::kExit + 21), 7);
  EXPECT_EQ(m.u16_at(t::kExit + 22), 0x9C);
  EXPECT_EQ(m.u16_at(t::kExit + 24), 0x2345);
}

}  // namespace
}  // namespace korv::game::gm_sp_run_bookkeeping_smoke
