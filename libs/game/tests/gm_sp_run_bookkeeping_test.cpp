// The run's bookkeeping: the totals and flags after a match, a lost run's
// record by mode and debug level, the stock and retry counters, the scene's
// enter data with its per-mode table, the continue screen's exit, and the
// won run's records in each mode's save data.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "gm_sp_match_fixture.h"

namespace korv::game::gm_sp_run_bookkeeping_cases {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// Runs guest functions that keep a single-player run's books and checks the guest memory they
// leave and the calls they make. Each group plants a list of callees for one function, stubs them,
// fills the run, exit and selection blocks, loads the arguments from r3 upwards and calls it. The
// assertions then read the blocks back and inspect the recorded calls, their order and, in places,
// their return offsets. Many inputs have high bits set, so that a wrong width or sign extension
// changes the result. Where one fixture serves several cases, the recorded calls must be cleared
// and the changed bytes seeded again before each run.
constexpr u32 gm_801623D8 = 0x801623D8, gm_80164430 = 0x80164430, gm_80164504 = 0x80164504;
constexpr u32 gmMainLib_8015D25C = 0x8015D25C, gmMainLib_8015D2BC = 0x8015D2BC, gmMainLib_8015D2D4 = 0x8015D2D4,
              gmMainLib_8015D2F0 = 0x8015D2F0, gmMainLib_8015D384 = 0x8015D384, gmMainLib_8015D3E4 = 0x8015D3E4,
              gmMainLib_8015D3FC = 0x8015D3FC, gmMainLib_8015D418 = 0x8015D418;

// Stands in for lbTime_8000AEC8. The sum is formed in 64 bits so that a carry is seen and clamped:
// 0x80000000 + 0x80000001 gives 0x100000001, which comes back as 0xFFFFFFFF.
u32 saturating_add(rt::Cpu& c) {
  const u64 sum = u64(c.regs.gpr[3]) + c.regs.gpr[4];
  return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(sum);
}

// Takes one argument register from each recorded call to the target, in call order. The length of
// the result is the number of calls, so comparing with an empty list also asserts that no call was
// made.
std::vector<u32> args_of(const testing::PortFixture& f, u32 target, u32 reg = 3) {
  std::vector<u32> v;
  for (const testing::StubCall& c : f.calls_to(target)) v.push_back(c.arg(reg));
  return v;
}

// One entry for each call site, so repeated targets are deliberate and the order matters. The
// return offset of entry i is 4 * (i + 1): the three lbTime_8000AEC8 entries at 0, 2 and 4 give 4,
// 12 and 20. Inserting an entry shifts the offsets that the tests below expect.
const std::vector<u32> kPostMatch = {
    at::lbTime_8000AEC8, at::gm_8016247C,        at::lbTime_8000AEC8,           at::gm_80162968,
    at::lbTime_8000AEC8, at::fn_8016B510,        at::fn_8016B4BC,               at::gm_GetCurrentGameMode,
    at::fn_80162FF4,     at::fn_80162DF8,        at::fn_80162BFC,               at::gm_ChangeGameModeAfterCurrentScene,
    at::fn_8017E3C8,     at::gm_SetNextGameModeStateId, at::gm_SetNextGameModeStateId, at::gm_GetCurrentSceneIndex,
    at::gm_SetNextGameModeStateId};

struct SpPostMatch : t::SpMatch, ::testing::Test {
  SpPostMatch() {
    plant(at::gm_8017D7AC, kPostMatch);
    stub_all(kPostMatch);
    // The particular answers come after stub_all because they have to replace its general stubs
    // for the same targets.
    stub(at::lbTime_8000AEC8, saturating_add);
    answer(at::gm_GetCurrentGameMode, 0x103);
    // The state asked for after a lost stock is 0x0C, the low byte of this answer; the 3 above it
    // must be dropped.
    answer(at::gm_GetCurrentSceneIndex, 0x30C);
    // Kind 0x90 has its top bit set, so a callee's argument shows whether it was zero-extended
    // (0x90) or sign-extended (0xFFFFFF90). Byte 5 holds the stocks, and run() overwrites byte 8
    // with the flags.
    f.set_bytes(t::kRun, {0x90, 1, 2, 0, 0, 3, 0, 0, 0});
    f.set_u8(t::kRun + 16, 5);
    // The run's old total and the exit data's new one differ, so a test can tell whether the
    // match's total was taken over.
    f.set_u32(t::kRun + 24, 0x2468);
    f.set_u32(t::kExit + 0, 0x1357);
    f.set_u32(t::kExit + 20, 600);
  }
  // Plants the three bytes that choose the path, calls the function and returns its r3: 1 when the
  // run goes on, 0 when another state or mode was asked for. The r5 value 0x4AB has bits above its
  // low byte, because the continue path must ask for state 0xAB.
  u32 run(u32 end_kind, u32 stocks_left, u32 flags) {
    f.set_u8(t::kExit + 16, u8(end_kind));
    f.set_u8(t::kExit + 108, u8(stocks_left));
    f.set_u8(t::kRun + 8, u8(flags));
    cpu().regs.gpr[3] = t::kExit;
    cpu().regs.gpr[4] = t::kRun;
    cpu().regs.gpr[5] = 0x4AB;
    f.call(at::gm_8017D7AC);
    return cpu().regs.gpr[3];
  }
};

TEST_F(SpPostMatch, TheTotalsTakeTheMatchsFigures) {
  f.set_u16(t::kRun + 20, 0x8000);
  f.set_u16(t::kExit + 114, 0x9000);
  f.set_u32(t::kRun + 28, 0x80000000);
  f.set_u32(t::kExit + 168, 0x80000001);
  f.set_u32(t::kRun + 32, 0x10);
  // 0x10 + 0xFFFFFFF0 is 0x100000000, just one past the largest word, so the frame total has to
  // saturate as well.
  f.set_u32(t::kExit + 20, 0xFFFFFFF0);
  // Flags 0x7F set every bit but 0x80, which shows that none of the lower seven keeps the frame
  // total from being added.
  EXPECT_EQ(run(2, 2, 0x7F), 1u);

  EXPECT_EQ(args_of(f, at::lbTime_8000AEC8), (std::vector<u32>{0x8000, 0x80000000, 0x10}));
  EXPECT_EQ(args_of(f, at::lbTime_8000AEC8, 4), (std::vector<u32>{0x9000, 0x80000001, 0xFFFFFFF0}));
  EXPECT_EQ(u16_at(t::kRun + 20), 0x1000);  // the low half of 0x11000
  EXPECT_EQ(u32_at(t::kRun + 28), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(t::kRun + 32), 0xFFFFFFFFu);
  EXPECT_EQ(args_of(f, at::gm_8016247C), (std::vector<u32>{0x9000}));
  // 0xFFFFFFF0 / 60 is 71582788 when unsigned; a signed division would take the word as -16 and
  // pass 0.
  EXPECT_EQ(args_of(f, at::gm_80162968), (std::vector<u32>{0xFFFFFFF0u / 60}));  // unsigned
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017D7AC, at::lbTime_8000AEC8), (std::vector<u32>{4, 12, 20}));
  EXPECT_EQ(u32_at(t::kRun + 24), 0x1357u);
  EXPECT_EQ(u8_at(t::kRun + 16), 0);
}

// Flag 0x80 marks the special stage. Two of the three saturating additions remain, for the
// halfword at +20 and the word at +28; the frame total at +32 is skipped. The stock byte stays 3
// although the exit data says 0, and no next state is asked for.
TEST_F(SpPostMatch, ASpecialStageLeavesTheFrameTotalAndTheStocks) {
  f.set_u32(t::kRun + 32, 0x10);
  f.set_u8(t::kRun + 5, 3);
  EXPECT_EQ(run(1, 0, 0xC0), 1u);
  EXPECT_EQ(u32_at(t::kRun + 32), 0x10u);
  EXPECT_EQ(f.calls_to(at::lbTime_8000AEC8).size(), 2u);
  EXPECT_EQ(u8_at(t::kRun + 5), 3);
  EXPECT_EQ(f.calls_to(at::fn_8017E3C8).size(), 1u);
  EXPECT_TRUE(f.calls_to(at::gm_SetNextGameModeStateId).empty());
}

// The outcome byte and the answers of fn_8016B510 and fn_8016B4BC, followed by the bytes expected
// at run +18, +15 and +14.
struct FlagCase {
  u8 outcome_kind;
  u32 b510, b4bc;
  u32 alt_form, d15, d14;
};

// Byte +18 becomes 1 for outcome 7 and 0 otherwise; 0x87 gives 0, so the whole byte is compared. A
// nonzero answer from fn_8016B510 sets +15 and one from fn_8016B4BC sets +14, even when the low
// byte is zero, as in 0x100. A zero answer leaves its mark as it was.
TEST_F(SpPostMatch, TheAlternateFormAndTheMatchsTwoMarks) {
  const FlagCase cases[] = {
      {7, 1, 0, 1, 1, 0x33},
      {0x87, 0, 1, 0, 0x33, 1},
      {6, 0x100, 0x80000000, 0, 1, 1},
      {7, 0, 0, 1, 0x33, 0x33},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(u32(c.outcome_kind));
    f.clear_calls();
    f.set_u8(t::kExit + 102, c.outcome_kind);
    // The seeds are neither 0 nor 1. Here 0x55 proves that +18 is written in both cases, while a
    // 0x33 that survives in +14 or +15 proves that the mark was not touched.
    f.set_u8(t::kRun + 18, 0x55);
    f.set_u8(t::kRun + 14, 0x33);
    f.set_u8(t::kRun + 15, 0x33);
    answer(at::fn_8016B510, c.b510);
    answer(at::fn_8016B4BC, c.b4bc);
    run(2, 2, 0);
    EXPECT_EQ(u8_at(t::kRun + 18), c.alt_form);
    EXPECT_EQ(u8_at(t::kRun + 15), c.d15);
    EXPECT_EQ(u8_at(t::kRun + 14), c.d14);
  }
}

// A record_fn of 0 still ends the run, unlike ~0. The kind argument is the run's 0x90 widened the
// way the particular record function receives it.
struct LostCase {
  u32 mode;
  i32 db_level;
  u8 end_kind;
  u32 record_fn;  // 0: none; ~0: the run goes on
  u32 kind_arg;
};

// End kinds 7 and 8 lose the run, 9 does not. The low byte of the mode picks the record function:
// 5, 4 and 3 have one each, while 6 ends the run without a record. The debug level is compared
// signed: 2, -1 and 0x80000000 still record, and 3 lets the run go on.
TEST_F(SpPostMatch, ALostRunIsRecordedByModeUnlessTheDebugLevelIsHigh) {
  const LostCase cases[] = {
      {0x105, 0, 7, at::fn_80162FF4, 0x90},
      {0x204, 2, 8, at::fn_80162DF8, 0x90},
      {0x303, -1, 7, at::fn_80162BFC, 0xFFFFFF90},
      {3, i32(0x80000000), 8, at::fn_80162BFC, 0xFFFFFF90},
      {6, 0, 7, 0, 0},
      {0x105, 3, 7, ~0u, 0},
      {0x105, 0, 9, ~0u, 0},
  };
  for (const LostCase& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + u32(c.db_level));
    f.clear_calls();
    answer(at::gm_GetCurrentGameMode, c.mode);
    f.set_u32(t::kDbLevel, u32(c.db_level));
    const u32 result = run(c.end_kind, 2, 0);
    const std::vector<u32> records = {at::fn_80162FF4, at::fn_80162DF8, at::fn_80162BFC};
    // The three record functions are checked in turn, so a call to the wrong one fails as surely
    // as a missing call.
    for (const u32 r : records) {
      const auto calls = f.calls_to(r);
      if (r != c.record_fn) {
        EXPECT_TRUE(calls.empty()) << std::hex << r;
        continue;
      }
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), c.kind_arg);
      // The record gets the total from before this match, 0x2468, not the exit data's 0x1357.
      EXPECT_EQ(calls[0].arg(4), 0x2468u);
    }
    if (c.record_fn == ~0u) {
      EXPECT_EQ(result, 1u);
      EXPECT_TRUE(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).empty());
      EXPECT_EQ(f.calls_to(at::fn_8017E3C8).size(), 1u);
    } else {
      EXPECT_EQ(result, 0u);
      EXPECT_EQ(args_of(f, at::gm_ChangeGameModeAfterCurrentScene), (std::vector<u32>{1}));
      EXPECT_TRUE(f.calls_to(at::fn_8017E3C8).empty());
      EXPECT_EQ(u32_at(t::kRun + 24), 0x2468u);  // the total stays
    }
  }
}

// Input bytes first, then the returned r3, the states asked for and the stock and retry bytes left
// in the run.
struct StockCase {
  u8 end_kind, stocks_left, flags, retries;
  u32 result;
  std::vector<u32> next;
  u32 stocks_after, retries_after;
  std::vector<u32> sites;  // of the next-state calls
};

// End kind 2 copies the stocks and clears the retries. End kind 1 takes one stock: 0x80 becomes
// 0x7F, and the scene is tried again with the retry counter one higher. When 1 becomes 0, the
// continue path is taken and the counter stays 5. With flag 0x40 a stock is still taken, 3 to 2,
// but the run goes on and the retries are cleared.
TEST_F(SpPostMatch, StocksAndRetries) {
  const StockCase cases[] = {
      {2, 0x85, 0, 5, 1, {}, 0x85, 0, {}},                    // stocks copied as they are
      {1, 0x80, 0, 0xFF, 0, {0x0C}, 0x7F, 0x00, {68}},        // the retry counter wraps as a byte
      {1, 1, 0, 5, 0, {0xAB}, 0, 5, {60}},                    // the last stock: the continue path
      {0, 0, 0, 5, 0, {0xAB}, 0, 0, {56}},                    // no stock left
      {1, 3, 0x40, 5, 1, {}, 2, 0, {}},
  };
  for (const StockCase& c : cases) {
    SCOPED_TRACE(u32(c.end_kind) * 1000 + c.stocks_left);
    f.clear_calls();
    // A run may change both values and run() does not restore them, so they are seeded for each
    // case.
    f.set_u8(t::kRun + 16, c.retries);
    f.set_u32(t::kRun + 24, 0x2468);
    EXPECT_EQ(run(c.end_kind, c.stocks_left, c.flags), c.result);
    EXPECT_EQ(args_of(f, at::gm_SetNextGameModeStateId), c.next);
    EXPECT_EQ(u8_at(t::kRun + 5), c.stocks_after);
    EXPECT_EQ(u8_at(t::kRun + 16), c.retries_after);
    // Two paths ask for the same state 0xAB, so only the return offset tells them apart: 56 when
    // no stock was left, 60 when the last one was just taken. They are entries 13 and 14 of
    // kPostMatch.
    EXPECT_EQ(testing::return_offsets(f, at::gm_8017D7AC, at::gm_SetNextGameModeStateId), c.sites);
    EXPECT_EQ(u32_at(t::kRun + 24), c.result == 1 ? 0x1357u : 0x2468u);
  }
}

// The table offset is 5 * the mode's low byte + difficulty: mode 2 with difficulty 3 gives 13.
struct EnterCase {
  u32 mode, difficulty;
  u32 table_offset;
};

TEST(SpRunEnterData, TheScenesEnterDataAndItsTableEntry) {
  const EnterCase cases[] = {
      {0x100, 4, 4},   // adventure row, the low byte of r5
      {1, 0, 5},
      {2, 3, 13},
      {0x203, 2, 17},  // mode index 3 reads past the table's 15 bytes
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.table_offset);
    t::SpMatch m;
    m.plant(0x8017C9A8, {gm_801623D8});
    m.answer(gm_801623D8, 0xABCD1234);
    // Each planted byte encodes its own offset, so the stored value names the entry that was read.
    // Twenty bytes make four rows of five, enough for mode index 3. Their top bits are set, and
    // the halfword at +22 must still be zero-extended, as 0x00E4 for offset 4.
    for (u32 b = 0; b < 20; ++b) m.f.set_u8(t::kSceneTable + b, u8(0xE0 + b));
    m.f.set_bytes(t::kRun, {0xFF, 0, u8(c.difficulty), 0x83, 0x94});
    m.f.set_u32(t::kRun + 24, 0x0BADF00D);
    m.f.set_bytes(t::kExit, std::vector<u8>(28, 0x77));
    m.cpu().regs.gpr[3] = t::kExit;
    m.cpu().regs.gpr[4] = t::kRun;
    m.cpu().regs.gpr[5] = c.mode;
    const mem::WriteLog log = m.f.call(0x8017C9A8);
    EXPECT_EQ(m.u32_at(t::kExit + 0), 0x0BADF00Du);
    EXPECT_EQ(m.u32_at(t::kExit + 8), c.mode & 0xFF);
    EXPECT_EQ(m.u32_at(t::kExit + 16), 0xFFFFFFFFu);  // the kind sign-extended
    EXPECT_EQ(m.u8_at(t::kExit + 20), 0x83);
    EXPECT_EQ(m.u8_at(t::kExit + 21), 0x94);
    EXPECT_EQ(m.u16_at(t::kExit + 22), 0xE0 + c.table_offset);
    EXPECT_EQ(m.u16_at(t::kExit + 24), 0x1234);
    EXPECT_EQ(m.u32_at(t::kExit + 4), 0x77777777u);  // untouched between the fields
    // Only writes inside the 28-byte block are kept. The list fixes both the order, +24 before
    // +22, and that each field is written once.
    std::vector<u32> offsets;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr >= t::kExit && w.addr < t::kExit + 28) offsets.push_back(w.addr - t::kExit);
    EXPECT_EQ(offsets, (std::vector<u32>{0, 8, 16, 20, 21, 24, 22}));
  }
}

// gm_ChangeGameModeAfterCurrentScene stands twice because it has two call sites, one on each side
// of gm_InitChallengerData.
const std::vector<u32> kContinueExit = {
    at::gm_801623FC,     at::lbTime_8000AEC8, at::lbTime_8000AF74, at::gm_SetNextGameModeStateId,
    at::gm_80173224,     at::gm_GetCurrentGameMode, at::fn_80162FF4, at::fn_80162DF8,
    at::fn_80162BFC,     at::Ground_801C5A60, at::fn_8017DF90,     at::gm_8017390C,
    at::gm_80173EEC,     at::gm_80172898,     at::gm_80173754,     at::gm_ChangeGameModeAfterCurrentScene,
    at::gm_InitChallengerData, at::gm_ChangeGameModeAfterCurrentScene};

struct SpContinueExit : t::SpMatch, ::testing::Test {
  // The stubs below read these members when they are called, so a test can change an answer
  // between runs without stubbing again. By default there is no challenger (33), the mode is one
  // with a record, and nothing keeps the mode.
  u32 challenger = 33, mode = 5, keeps = 0;
  SpContinueExit() {
    plant(at::gm_8017CA38, kContinueExit);
    stub_all(kContinueExit);
    stub(at::lbTime_8000AEC8, saturating_add);
    stub(at::lbTime_8000AF74, [](rt::Cpu& c) { return std::min<u32>(c.regs.gpr[3] + c.regs.gpr[4], 255); });
    stub(at::gm_80173224, [this](rt::Cpu&) { return challenger; });
    stub(at::gm_GetCurrentGameMode, [this](rt::Cpu&) { return mode; });
    stub(at::gm_80173754, [this](rt::Cpu&) { return keeps; });
    // Only the low byte, 2, may reach gm_8017390C.
    answer(at::fn_8017DF90, 0x302);
    f.set_bytes(t::kRun, {0x9C, 0x84, 2, 0x81, 0x92, 0, 0, 0xA7});
    f.set_u8(t::kSelection + 1, 0x87);
    // The largest positive signed word: a continue adds 1 and must give 0x80000000, not stop at
    // the signed limit.
    f.set_u32(t::kExit + 4, 0x7FFFFFFF);
    f.set_u16(t::kExit + 24, 0xFEDC);
  }
  // A nonzero word at exit +12 continues the run, zero ends it. The default mode index 0x1FF shows
  // that gm_80173224 is given just the low byte, 0xFF.
  void run(u32 continued, u32 mode_index = 0x1FF) {
    f.set_u32(t::kExit + 12, continued);
    const u32 regs[] = {t::kExit, t::kRun, t::kSelection, mode_index};
    for (u32 i = 0; i < 4; ++i) cpu().regs.gpr[3 + i] = regs[i];
    f.call(at::gm_8017CA38);
  }
};

// The counter at run +13 goes from 0 to 1, from 254 to 255, and stays at 255. A continue also
// takes the stocks from the selection's byte 1 and asks for the state kept in the run's byte 7.
TEST_F(SpContinueExit, AContinueCountsItselfUpTo255) {
  for (const u32 before : {0u, 254u, 255u}) {
    SCOPED_TRACE(before);
    f.clear_calls();
    f.set_u8(t::kRun + 13, u8(before));
    f.set_u8(t::kRun + 5, 0);
    run(0x80000000);  // any non-zero word continues
    EXPECT_EQ(args_of(f, at::gm_801623FC), (std::vector<u32>{0xFEDC}));
    EXPECT_EQ(u16_at(t::kRun + 20), 0xFEDC);
    EXPECT_EQ(args_of(f, at::lbTime_8000AEC8), (std::vector<u32>{0x7FFFFFFF}));
    EXPECT_EQ(args_of(f, at::lbTime_8000AEC8, 4), (std::vector<u32>{1}));
    EXPECT_EQ(u32_at(t::kRun + 24), 0x80000000u);
    EXPECT_EQ(args_of(f, at::lbTime_8000AF74), (std::vector<u32>{before}));
    EXPECT_EQ(args_of(f, at::lbTime_8000AF74, 4), (std::vector<u32>{1}));
    EXPECT_EQ(u8_at(t::kRun + 13), std::min(before + 1, 255u));
    EXPECT_EQ(u8_at(t::kRun + 5), 0x87);
    EXPECT_EQ(args_of(f, at::gm_SetNextGameModeStateId), (std::vector<u32>{0xA7}));
    EXPECT_TRUE(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).empty());
  }
}

struct EndCase {
  u32 mode;
  u32 record_fn, kind_arg;
};

// As after a lost match, the low byte of the mode picks the record function, and mode 7 records
// nothing. The steps that follow must run in their fixed order in each case, recorded or not.
TEST_F(SpContinueExit, AnEndedRunIsRecordedByMode) {
  const EndCase cases[] = {
      {5, at::fn_80162FF4, 0x9C},
      {0x104, at::fn_80162DF8, 0x9C},
      {0x203, at::fn_80162BFC, 0xFFFFFF9C},
      {7, 0, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.mode);
    f.clear_calls();
    mode = c.mode;
    run(0);
    for (const u32 r : {at::fn_80162FF4, at::fn_80162DF8, at::fn_80162BFC}) {
      const auto calls = f.calls_to(r);
      if (r != c.record_fn) {
        EXPECT_TRUE(calls.empty()) << std::hex << r;
        continue;
      }
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), c.kind_arg);
      EXPECT_EQ(calls[0].arg(4), 0x7FFFFFFFu);  // the exit data's total
    }
    EXPECT_EQ(args_of(f, at::gm_80173224), (std::vector<u32>{0xFF}));
    EXPECT_EQ(args_of(f, at::gm_80173224, 4), (std::vector<u32>{0}));
    EXPECT_EQ(args_of(f, at::gm_8017390C), (std::vector<u32>{2}));
    EXPECT_EQ(args_of(f, at::gm_8017390C, 4), (std::vector<u32>{0}));
    EXPECT_EQ(args_of(f, at::gm_80172898), (std::vector<u32>{64}));
    // Calls that vary with the mode are filtered out, so one expected order serves the four cases.
    std::vector<u32> order;
    for (const u32 x : targets())
      if (x == at::Ground_801C5A60 || x == at::fn_8017DF90 || x == at::gm_8017390C || x == at::gm_80173EEC ||
          x == at::gm_80172898 || x == at::gm_80173754)
        order.push_back(x);
    EXPECT_EQ(order, (std::vector<u32>{at::Ground_801C5A60, at::fn_8017DF90, at::gm_8017390C, at::gm_80173EEC,
                                       at::gm_80172898, at::gm_80173754}));
    EXPECT_TRUE(f.calls_to(at::lbTime_8000AEC8).empty());
    EXPECT_TRUE(f.calls_to(at::gm_SetNextGameModeStateId).empty());
  }
}

struct ChallengerCase {
  u32 answer, keeps;
  u32 init_kind;            // 0: no challenger
  std::vector<u32> change;  // modes asked for
};

// An answer whose low byte is 33 means no challenger: 0x121 is one too. Then gm_80173754 decides,
// and a zero answer asks for mode 1. Another low byte, such as 0x8C, prepares the challenger and
// asks for mode 20 without consulting gm_80173754.
TEST_F(SpContinueExit, AChallengerOrTheEndOfTheMode) {
  const ChallengerCase cases[] = {
      {33, 0, 0, {1}},
      {33, 1, 0, {}},      // the unlock check keeps the mode
      {33, 2, 0, {}},      // as does any nonzero answer
      {33, 0x80000000, 0, {}},
      {0x121, 0, 0, {1}},  // only the low byte names the challenger
      {0x8C, 0, 0x8C, {20}},
  };
  for (const ChallengerCase& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.answer, c.keeps));
    f.clear_calls();
    challenger = c.answer;
    keeps = c.keeps;
    run(0);
    EXPECT_EQ(args_of(f, at::gm_ChangeGameModeAfterCurrentScene), c.change);
    const auto init = f.calls_to(at::gm_InitChallengerData);
    if (c.init_kind == 0) {
      EXPECT_TRUE(init.empty());
      EXPECT_EQ(args_of(f, at::gm_80173754), (std::vector<u32>{1}));
      EXPECT_EQ(args_of(f, at::gm_80173754, 4), (std::vector<u32>{0x81}));
    } else {
      ASSERT_EQ(init.size(), 1u);
      // The six arguments are the run's bytes 0, 1, 3 and 4, the challenger and a constant 1; the
      // bytes arrive zero-extended.
      EXPECT_EQ(std::vector<u32>(init[0].r.begin(), init[0].r.begin() + 6),
                (std::vector<u32>{0x9C, 0x84, 0x81, 0x92, c.init_kind, 1}));
      EXPECT_TRUE(f.calls_to(at::gm_80173754).empty());
    }
  }
}

// The calls of a won run in each mode, in order.
const std::vector<u32> kWon = {at::gm_CKindToSelKind,  at::Ground_801C5A60,   gmMainLib_8015D384,
                               at::fn_80162FF4,        gm_80164430,           gm_80164504,
                               gmMainLib_8015D3E4,     gmMainLib_8015D3FC,    gmMainLib_8015D418,
                               gmMainLib_8015D25C,     at::fn_80162DF8,       gmMainLib_8015D2BC,
                               gmMainLib_8015D2D4,     gmMainLib_8015D2F0,    at::gmMainLib_8015D134,
                               at::fn_80162BFC,        at::gmMainLib_8015D194, at::gmMainLib_8015D1AC,
                               at::gmMainLib_8015D1C8, at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive,
                               at::lbCardGame_SaveChanges, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending};

constexpr u32 kBest = 0x80650000;

// Not a gtest fixture: the tests build a new one for each case, so no record byte or call carries
// over.
struct RunWon : t::SpMatch {
  u32 top = 0, seen = 0;
  RunWon() {
    plant(at::gm_8017CBAC, kWon);
    stub_all(kWon);
    answer(at::gm_CKindToSelKind, 0x1234);
    // The three modes have their own getters for the best-difficulty byte, but here they return
    // one address, so a test reads kBest whatever the mode.
    for (const u32 best : {gmMainLib_8015D3E4, gmMainLib_8015D2BC, at::gmMainLib_8015D194}) answer(best, kBest);
    for (const u32 get : {gmMainLib_8015D3FC, gmMainLib_8015D2D4, at::gmMainLib_8015D1AC})
      stub(get, [this](rt::Cpu&) { return top; });
    stub(gm_80164430, [this](rt::Cpu&) { return seen; });
    f.set_bytes(t::kRun, {0x9E, 0, 4});
    f.set_u32(t::kRun + 24, 0x4321);
    f.set_u8(t::kSelection + 1, 3);
  }
  void run(u32 mode) {
    const u32 regs[] = {t::kRun, t::kSelection, mode};
    for (u32 i = 0; i < 3; ++i) cpu().regs.gpr[3 + i] = regs[i];
    f.call(at::gm_8017CBAC);
  }
};

struct WonCase {
  u32 mode;
  u32 seen;
  std::vector<u32> calls;
  u32 kind_arg;
};

// The low byte of the mode chooses the save data: 23, 22 and 21 have records, while 20 and 24 go
// straight to the card work and the pending mode. In mode 23, gm_80164504 is called only if
// gm_80164430 answered 0; 2 and 0x80000000 count as seen, just like 1.
TEST(SpRunWon, EachModeWritesItsOwnRecords) {
  const std::vector<u32> tail = {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive,
                                 at::lbCardGame_SaveChanges, at::gm_SetPendingGameMode,
                                 at::gm_SetNewGameModePending};
  // Wraps a mode's own calls in the two that come first and the five that come last, so each case
  // lists just what differs.
  auto with_tail = [&](std::vector<u32> v) {
    v.insert(v.begin(), {at::gm_CKindToSelKind, at::Ground_801C5A60});
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  const WonCase cases[] = {
      {0x117, 0, with_tail({gmMainLib_8015D384, at::fn_80162FF4, gm_80164430, gm_80164504, gmMainLib_8015D3E4,
                            gmMainLib_8015D3FC, gmMainLib_8015D418}),
       0x9E},
      {23, 1, with_tail({gmMainLib_8015D384, at::fn_80162FF4, gm_80164430, gmMainLib_8015D3E4, gmMainLib_8015D3FC,
                         gmMainLib_8015D418}),
       0x9E},
      {23, 2, with_tail({gmMainLib_8015D384, at::fn_80162FF4, gm_80164430, gmMainLib_8015D3E4, gmMainLib_8015D3FC,
                         gmMainLib_8015D418}),
       0x9E},
      {23, 0x80000000, with_tail({gmMainLib_8015D384, at::fn_80162FF4, gm_80164430, gmMainLib_8015D3E4,
                                  gmMainLib_8015D3FC, gmMainLib_8015D418}),
       0x9E},
      {22, 0, with_tail({gmMainLib_8015D25C, at::fn_80162DF8, gmMainLib_8015D2BC, gmMainLib_8015D2D4,
                         gmMainLib_8015D2F0}),
       0x9E},
      {21, 0, with_tail({at::gmMainLib_8015D134, at::fn_80162BFC, at::gmMainLib_8015D194, at::gmMainLib_8015D1AC,
                         at::gmMainLib_8015D1C8}),
       0xFFFFFF9E},
      {20, 0, with_tail({}), 0},
      {24, 0, with_tail({}), 0},
  };
  for (const WonCase& c : cases) {
    SCOPED_TRACE(c.mode);
    RunWon w;
    w.seen = c.seen;
    w.run(c.mode);
    EXPECT_EQ(w.targets(), c.calls);
    EXPECT_EQ(args_of(w.f, at::gm_CKindToSelKind), (std::vector<u32>{0x9E}));
    EXPECT_EQ(args_of(w.f, at::gm_SetPendingGameMode), (std::vector<u32>{c.mode & 0xFF}));
    EXPECT_EQ(args_of(w.f, at::lbCardGame_LoadArchive), (std::vector<u32>{0}));
    // Every save-data call names the character's place: the low byte.
    for (const testing::StubCall& call : w.f.calls()) {
      const u32 x = call.target;
      if (x == at::fn_80162FF4 || x == at::fn_80162DF8 || x == at::fn_80162BFC) {
        EXPECT_EQ(call.arg(3), c.kind_arg);
        EXPECT_EQ(call.arg(4), 0x4321u);
      } else if (x == gm_80164430 || x == gm_80164504) {
        EXPECT_EQ(call.arg(3), 31u);
      } else if (x != at::gm_CKindToSelKind && x != at::Ground_801C5A60 &&
                 std::find(tail.begin(), tail.end(), x) == tail.end()) {
        EXPECT_EQ(call.arg(3), 0x34u) << std::hex << x;
      }
    }
  }
}

// The top value is what the getter answers before the run; top_set says whether the setter must be
// called with the new stock count.
struct BestCase {
  u8 difficulty, best_before;
  u32 top;
  u8 stocks;
  u8 best_after;
  bool top_set;
};

// The best byte rises only to a higher difficulty, compared unsigned: 0x80 stays against 4. The
// top record needs difficulty 4 and either an old value of 0 or fewer stocks than before, so 3
// replaces 5 but not 3. As 0xFFFFFFFF is read as -1, 2 stocks do not beat it.
TEST(SpRunWon, TheBestDifficultyAndTheTopDifficultyRecord) {
  const BestCase cases[] = {
      {4, 1, 0, 3, 4, true},            // no earlier top record
      {4, 4, 5, 3, 4, true},            // fewer stocks than the record
      {4, 4, 3, 3, 4, false},           // as many
      {4, 0x80, 0xFFFFFFFF, 2, 0x80, false},  // unsigned best, signed top
      {3, 2, 0, 3, 3, false},           // below the top difficulty
      {2, 3, 0, 3, 3, false},
  };
  for (const BestCase& c : cases) {
    SCOPED_TRACE(u32(c.difficulty) * 1000 + c.best_before * 10 + c.stocks);
    RunWon w;
    w.top = c.top;
    w.f.set_u8(t::kRun + 2, c.difficulty);
    w.f.set_u8(kBest, c.best_before);
    w.f.set_u8(t::kSelection + 1, c.stocks);
    w.run(22);
    EXPECT_EQ(w.u8_at(kBest), c.best_after);
    const auto set = w.f.calls_to(gmMainLib_8015D2F0);
    // Must be an ASSERT, since set[0] is read next and the list would be empty after a missing
    // call.
    ASSERT_EQ(set.size(), c.top_set ? 1u : 0u);
    if (c.top_set) {
      EXPECT_EQ(set[0].arg(3), 0x34u);
      EXPECT_EQ(set[0].arg(4), c.stocks);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_sp_run_bookkeeping_cases
