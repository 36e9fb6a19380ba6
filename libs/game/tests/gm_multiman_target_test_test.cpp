// The target test's controller read against its description: the order of
// its calls and stores, the extension of every byte it hands on, the
// SaveBlock pointer taken once, and the per-kind records after a match at
// the edges of their unsigned comparisons and of the guest's word shift.
#include <gtest/gtest.h>

#include "gm_multiman_effects_fixture.h"
#include "gm_multiman_store_labels.h"

namespace korv::game::gm_multiman_target_test_test {
namespace {

namespace at = gm_multiman_fixture::at;
using gm_multiman_effects_fixture::data_stores;
using gm_multiman_effects_fixture::EffectsFixture;
using gm_multiman_fixture::kCache;
using gm_multiman_fixture::kEnter;
using gm_multiman_fixture::kExit;
using gm_multiman_fixture::kRecords;
using gm_multiman_fixture::kSaveBlock;
using gm_multiman_fixture::kState;
using Stores = std::vector<std::pair<u32, u32>>;
using Calls = std::vector<u32>;

// The selection is three bytes at this address. Match enter takes the kind from +0, passes +1 on
// to the human-player set-up, and copies +2 to byte 10 of player 0's entry.
constexpr u32 kSel = kSaveBlock + 0x584;

// gtest builds a new object for each test, so stub answers in r3 and hooks in effect do not carry
// over from one test to the next. They do persist between the cases of one loop, so the loops
// clear the call log and set again what a case depends on.
struct TargetTestRead : ::testing::Test, EffectsFixture {};

TEST_F(TargetTestRead, InitStoresTheDefaultsInOrderAndLoadTakesTheLowByte) {
  // None of the defaults is 0xEE, so a byte that init fails to store would show.
  f.set_bytes(kSel, {0xEE, 0xEE, 0xEE});
  const auto log = run(at::gm_Mode_TargetTest_OnInit);
  // Each pair is an address and a size, so this checks the order and also that the three values go
  // out as separate byte stores.
  EXPECT_EQ(data_stores(log), (Stores{{kSel, 1}, {kSel + 1, 1}, {kSel + 2, 1}}));
  EXPECT_EQ(read8(kSel), 33);
  EXPECT_EQ(read8(kSel + 1), 0);
  EXPECT_EQ(read8(kSel + 2), 120);

  f.set_u8(at::gm_804D68E9, 0xC8);
  // This is what the stubbed call answers. Only its low byte, 0x83, may reach the stored value;
  // the set upper bits would show in a wider store, which the size check below also rules out.
  r3[at::gm_801677F0] = 0xFFFFFF83;
  const auto load = run(at::gm_Mode_TargetTest_OnLoad);
  EXPECT_EQ(order(), (Calls{at::gm_801677F0}));
  EXPECT_EQ(data_stores(load), (Stores{{at::gm_804D68E8, 1}, {at::gm_804D68E9, 1}}));
  EXPECT_EQ(read8(at::gm_804D68E8), 0x83);
  EXPECT_EQ(read8(at::gm_804D68E9), 0);
}

TEST_F(TargetTestRead, SelectionAccessorFollowsTheSaveBlockPointer) {
  // The result must be 0x80712340 + 0x584 = 0x807128C4, which an address fixed in the function
  // could not give.
  f.set_u32(at::gmMainLib_804D3EE0, 0x80712340);
  run(at::gm_801B6320);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80712340u + 0x584);
  EXPECT_TRUE(f.calls().empty());
}

// The entry count before the call, and whether the memory card is written.
TEST_F(TargetTestRead, SelectEnterCallsInOrderAndCountsWithTheCalleesByte) {
  // The stored count is the low byte of the callee's answer, not entries + 1 worked out by the
  // caller: for 0 entries the stub answers 0x101 and 1 is stored. An entry count of 0 skips the
  // memory card calls, while 0x80 and 255 show that the count is passed on zero-extended.
  struct Case {
    u8 entries;
    u32 counted;  // what the saturating add answers
    bool saves;
  } cases[] = {{0, 0x101, false}, {1, 2, true}, {0x80, 0x81, true}, {255, 0xFFFFFFFF, true}};
  // All three bytes have the top bit set, so sign and zero extension give different words. The
  // first two are expected sign-extended (0x9C as 0xFFFFFF9C) and the third zero-extended (0xF0).
  f.set_bytes(kSel, {0x9C, 0xFE, 0xF0});
  f.set_u8(at::gm_804D68E8, 0x82);
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(at::gm_804D68E9, c.entries);
    r3[at::lbTime_8000AF74] = c.counted;
    // The SaveBlock pointer changes while this call runs. A controller that read the pointer again
    // afterwards would pick up its selection from another place and fail the argument check below.
    move_save_block_at(at::gm_GetGameModeStateEnterData);
    run(at::gm_801B632C);
    // The pointer must go back before the next case, because the selection bytes were written
    // once, before the loop, at the original address.
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    Calls want{at::gm_GetGameModeStateEnterData};
    // The three card calls belong between fetching the enter data and setting up the rules, so
    // they are added in the middle of the expected list.
    if (c.saves) want.insert(want.end(), {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive,
                                          at::lbCardGame_SaveChanges});
    want.insert(want.end(), {at::gm_SetupRulesDefaults, at::gm_801B06B0, at::lbDvd_SetupVsPreloadCache,
                             at::lbTime_8000AF74});
    EXPECT_EQ(order(), want) << int(c.entries);
    EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kState);
    if (c.saves) {
      EXPECT_EQ(calls(at::lbCardGame_LoadArchive)[0].arg(3), 0u);
    }
    EXPECT_EQ(calls(at::gm_SetupRulesDefaults)[0].arg(3), kEnter + 16);
    // The saved selection comes from the SaveBlock read before the first call.
    const auto s = calls(at::gm_801B06B0)[0];
    EXPECT_EQ((std::vector<u32>{s.arg(3), s.arg(4), s.arg(5), s.arg(6), s.arg(7), s.arg(8), s.arg(9), s.arg(10)}),
              (std::vector<u32>{kEnter, 15, 0xFFFFFF9C, 1, 0xFFFFFFFE, 0xF0, 0, 0x82}));
    EXPECT_EQ(calls(at::lbTime_8000AF74)[0].arg(3), u32(c.entries));
    EXPECT_EQ(calls(at::lbTime_8000AF74)[0].arg(4), 1u);
    // The narrowing cast mirrors the byte store: 0xFFFFFFFF leaves 255, so a full counter stays
    // full.
    EXPECT_EQ(read8(at::gm_804D68E9), u8(c.counted)) << int(c.entries);
  }
}

TEST_F(TargetTestRead, SelectExitLeavesOrStoresIntoTheSaveBlockReadFirst) {
  // Only 2 leaves the mode. 0x82 differs from it in the top bit alone, so it shows that the whole
  // byte is compared.
  for (const u8 code : {u8(2), u8(0), u8(3), u8(0x82)}) {
    f.clear_calls();
    f.set_u8(kExit + 3, code);
    // The pointer moves during the first call, yet the addresses expected below are still based on
    // kSaveBlock, so the controller must have read it before that call.
    move_save_block_at(at::gm_GetGameModeStateExitData);
    run(at::gm_801B63C4);
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    if (code == 2) {
      EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene}));
      EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
      continue;
    }
    EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateExitData, at::gm_801B0730, at::gm_80168F88})) << int(code);
    const auto c = calls(at::gm_801B0730)[0];
    // The callee gets addresses inside the SaveBlock, not values, so it can store the new
    // selection there itself. Arguments 5 and 8 are zero.
    EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8)}),
              (std::vector<u32>{kExit, kSel, 0, kSel + 1, kSel + 2, 0}));
  }
}

// The rules after the template copy, for a template of all zeros and of all
// ones, so that every bit the table sets or clears shows either way.
TEST_F(TargetTestRead, MatchEnterRulesInTheTablesOrderOverTheTemplate) {
  // 0x5A is only a marker for the third, patterned template; the other two fills are used as they
  // are.
  for (const u8 fill : {u8(0x00), u8(0xFF), u8(0x5A)}) {
    f.clear_calls();
    std::vector<u8> tmpl(96);
    // With 0x5A, byte i becomes 0x5A ^ (7 * i), cut to a byte, which is different at each of the
    // 96 offsets. A byte copied from the wrong place then shows, which a uniform fill would hide.
    for (u32 i = 0; i < 96; ++i) tmpl[i] = fill == 0x5A ? u8(0x5A ^ (7 * i)) : fill;
    f.set_bytes(at::lbl_80490970, tmpl);
    // The target starts with bytes unlike the uniform templates, so a part that the copy skipped
    // cannot pass as copied.
    f.set_bytes(kEnter, std::vector<u8>(96, 0xC3));
    f.set_bytes(kSel, {5, 1, 2});
    r3[at::gm_801647F8] = 0x0000801F;
    const auto log = run(at::gm_801B6428);
    const auto labels = gm_multiman_store_labels::rules_store_labels(log, kEnter);
    const std::vector<std::string> want{"b0", "+8",  "b0",  "+16", "b0", "b1",  "b4",  "b2",  "b5", "b4",
                                        "b3", "+12", "+24", "+32", "b3", "+9", "+11", "+60", "+14"};
    // Only the last 19 labels are compared, since the stores of the template copy come before
    // them. Repeated labels are separate stores to the same place and must not be merged; the
    // stage id at +14 comes last.
    EXPECT_EQ(gm_multiman_store_labels::tail(labels, want.size()), want) << int(fill);
    const auto t = [&](u32 i) { return tmpl[i]; };
    // Bits 0x1C survive from the template, 0x23 is set and 0xC0 is cleared: a template byte of
    // 0x00 gives 0x23 and 0xFF gives 0x3F.
    EXPECT_EQ(read8(kEnter + 0), u8((t(0) & 0x1C) | 0x23)) << int(fill);
    EXPECT_EQ(read8(kEnter + 1), u8(t(1) | 0x02));
    EXPECT_EQ(read8(kEnter + 2), u8(t(2) & ~0x04));
    // Here 0x40 is cleared and 0x31 set, so 0x00 gives 0x31 and 0xFF gives 0xBF.
    EXPECT_EQ(read8(kEnter + 3), u8((t(3) & ~0x40) | 0x31));
    EXPECT_EQ(read8(kEnter + 4), u8((t(4) & ~0x08) | 0x30));
    EXPECT_EQ(read8(kEnter + 5), u8(t(5) | 0x40));
    EXPECT_EQ(read8(kEnter + 8), 0);
    EXPECT_EQ(read8(kEnter + 9), 1);
    EXPECT_EQ(read8(kEnter + 11), 255);
    EXPECT_EQ(read8(kEnter + 12), 255);
    // The id has its top bit set and is kept as a halfword.
    EXPECT_EQ(read16(kEnter + 14), 0x801F);
    EXPECT_EQ(read32(kEnter + 16), 0u);
    EXPECT_EQ(read32(kEnter + 24), 0u);
    EXPECT_EQ(read32(kEnter + 32), 0u);
    EXPECT_EQ(read32(kEnter + 36), 0u);
    EXPECT_EQ(read32(kEnter + 60), 0x80165290u);
    // Everything else is the template's.
    for (const u32 i : {6u, 7u, 10u, 13u, 20u, 23u, 28u, 31u, 40u, 44u, 59u, 64u, 80u, 95u})
      EXPECT_EQ(read8(kEnter + i), t(i)) << i << " fill " << int(fill);
  }
}

// Player 0 after the human-player set-up: the stage comes from the kind the
// set-up left in the entry, taken unsigned, and the stage id reaches the
// preload cache zero-extended before the cache is told.
TEST_F(TargetTestRead, MatchEnterPlayerZeroStageAndCalls) {
  // Kind 14 is the only one replaced, by 32; its neighbours 13 and 15 pass unchanged. 0x8E is 14
  // with the top bit set and must not be taken for it, and it arrives zero-extended, as does 0xFE.
  struct Case {
    u8 kind;
    u32 passed;
  } cases[] = {{14, 32}, {0, 0}, {13, 13}, {15, 15}, {32, 32}, {0x8E, 0x8E}, {0xFE, 0xFE}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_bytes(kSel, {c.kind, 0xFF, 0xF7});
    f.set_u8(at::gm_804D68E8, 0x83);
    // A value unlike any stage id, so that the snapshot taken below tells whether the cache word
    // had been written by then.
    f.set_u32(kCache + 12, 0xDEADBEEF);
    effect[at::gm_SetupAllPlayerDefaults] = [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 36 * 6; ++i) rt::write8(cpu, kEnter + 96 + i, 0x11);
    };
    // It runs after the defaults and leaves a kind that differs from the saved one, so the stage
    // lookup shows which of the two it was given. Byte 12 is filled with ones to expose the bit
    // cleared afterwards.
    effect[at::gm_SetupHumanPlayer] = [](rt::Cpu& cpu) {
      rt::write8(cpu, kEnter + 96, 0x9C);  // the kind the set-up leaves
      rt::write8(cpu, kEnter + 108, 0xFF);
    };
    u32 cache_at_call = 0;
    // The word is captured while the call runs. Reading it after the run would not tell whether
    // the store came before or after the call.
    effect[at::lbDvd_80018254] = [&](rt::Cpu& cpu) { cache_at_call = rt::read32(cpu, kCache + 12); };
    r3[at::gm_801647F8] = 0xFFFF9234;
    run(at::gm_801B6428);
    EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateEnterData, at::gm_SetupAllPlayerDefaults, at::gm_SetupHumanPlayer,
                              at::gm_801647F8, at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254,
                              at::gm_LoadRumbleEnabled}));
    EXPECT_EQ(calls(at::gm_SetupAllPlayerDefaults)[0].arg(3), kEnter + 96);
    const auto h = calls(at::gm_SetupHumanPlayer)[0];
    EXPECT_EQ((std::vector<u32>{h.arg(3), h.arg(4), h.arg(5), h.arg(6), h.arg(7)}),
              (std::vector<u32>{kEnter + 96, c.passed, 0xFF, 1, 0x83}))
        << int(c.kind);
    EXPECT_EQ(read8(kSel), c.kind);  // the saved choice keeps its kind
    EXPECT_EQ(read8(kEnter + 106), 0xF7);
    // The set-up left 0xFF here, so 0xBF means that the controller cleared bit 0x40 after the
    // set-up returned; clearing it earlier would have been overwritten.
    EXPECT_EQ(read8(kEnter + 108), 0xBF);
    EXPECT_EQ(read8(kEnter + 96 + 36), 0x11);  // other entries as the defaults left them
    // This is the kind from the entry, 0x9C, zero-extended, and not the saved c.kind.
    EXPECT_EQ(calls(at::gm_801647F8)[0].arg(3), 0x9Cu);
    EXPECT_EQ(read16(kEnter + 14), 0x9234);
    EXPECT_EQ(cache_at_call, 0x9234u);
    EXPECT_EQ(calls(at::gm_LoadRumbleEnabled)[0].arg(3), kEnter);
  }
}

// The records after a match that did not end in a replay.
struct ExitCase {
  // One row gives the state before the exit and the records expected after it. The word at a holds
  // two kinds of value: the number of targets hit until the first clear, where higher is better,
  // and the clear time after it, where lower is better.
  const char* what;
  // Only the low byte counts: 0x103 must act as selection 3.
  u32 sel;  // what gm_CKindToSelKind answers
  bool cleared_before;
  // Targets hit are start - left, compared as unsigned: 3 - 5 becomes 0xFFFFFFFE and beats a
  // stored 100.
  i32 left, start;
  u32 a, b, m1;  // stored best, best time, mask M1 before
  u32 frames;
  u32 want_a, want_b, want_m1, want_m23;  // after; M2 and M3 start at 0x01000000
  // Whether the unlock checks run, which in these rows is exactly when no target is left.
  bool checks;
};

TEST_F(TargetTestRead, MatchExitRecordsAtTheEdges) {
  // The unclear rows are those where the two flags disagree. In "first clear over a best time" the
  // mask bit is already set, so b keeps its 500 as lower than 600, while a has no clear yet and
  // takes 600 over its count of 5. In "first clear" the bit is unset, so b takes 600 although its
  // 99 is lower.
  const ExitCase cases[] = {
      {"better count", 0x103, false, 2, 10, 5, 77, 0, 600, 8, 77, 0, 0x01000000, false},
      {"worse count", 3, false, 2, 10, 9, 77, 0, 600, 9, 77, 0, 0x01000000, false},
      {"equal count", 3, false, 2, 10, 8, 77, 0, 600, 8, 77, 0, 0x01000000, false},
      {"count past start, unsigned", 3, false, 5, 3, 100, 77, 0, 600, 0xFFFFFFFE, 77, 0, 0x01000000, false},
      {"cleared before, not now", 3, true, 1, 10, 1234, 77, 0, 600, 1234, 77, 0, 0x01000000, false},
      {"first clear", 3, false, 0, 10, 5, 99, 0, 600, 600, 600, 0x8, 0x01000008, true},
      {"first clear over a best time", 3, false, 0, 10, 5, 500, 0x8, 600, 600, 500, 0x8, 0x01000008, true},
      {"equal time keeps", 3, true, 0, 10, 700, 700, 0x8, 700, 700, 700, 0x8, 0x01000008, true},
      {"better time", 3, true, 0, 10, 700, 650, 0x8, 640, 640, 640, 0x8, 0x01000008, true},
      {"time compared unsigned", 3, true, 0, 10, 0x7FFFFFFF, 0x7FFFFFFF, 0x8, 0x80000000, 0x7FFFFFFF, 0x7FFFFFFF,
       0x8, 0x01000008, true},
      {"time below an unsigned best", 3, true, 0, 10, 0xFFFFFFFF, 0xFFFFFFFF, 0x8, 0x80000000, 0x80000000,
       0x80000000, 0x8, 0x01000008, true},
      {"selection 31", 31, false, 0, 10, 5, 5, 0, 60, 60, 60, 0x80000000, 0x81000000, true},
      {"selection 32: no bit", 32, false, 0, 10, 5, 5, 0x10, 60, 60, 60, 0x10, 0x01000000, true},
      {"selection 0x45 shifts by 5", 0x45, false, 0, 10, 5, 5, 0, 60, 60, 60, 0x20, 0x01000020, true},
      {"selection 0xC1 shifts by 1", 0xC1, false, 0, 10, 5, 5, 0, 60, 60, 60, 0x2, 0x01000002, true},
      {"selection 0x60: no bit", 0x60, false, 0, 10, 5, 5, 0, 60, 60, 60, 0, 0x01000000, true},
  };
  // The five records sit apart from each other, and each mask is used at its own word offset (+8,
  // +28, +4), so a store through the wrong pointer or offset misses the checked address.
  const u32 a = kRecords, b = kRecords + 0x10, m1 = kRecords + 0x100, m2 = kRecords + 0x200, m3 = kRecords + 0x300;
  for (const ExitCase& c : cases) {
    f.clear_calls();
    f.set_u8(kSel, 0x89);
    // Zero means no replay here; the tests below use 8 for a replay, which ends the exit before
    // any record is touched.
    f.set_u8(kExit + 16, 0);
    f.set_u32(kExit + 20, c.frames);
    f.set_u32(a, c.a);
    f.set_u32(b, c.b);
    f.set_u32(m1 + 8, c.m1);
    f.set_u32(m2 + 28, 0x01000000);
    f.set_u32(m3 + 4, 0x01000000);
    targets_left = c.left;
    targets_start = c.start;
    r3[at::gm_CKindToSelKind] = c.sel;
    // The accessors are stubbed to answer these addresses, so the controller reads and writes its
    // records directly in the test's memory.
    r3[at::gmMainLib_8015D438] = a;
    r3[at::gmMainLib_8015D450] = b;
    r3[at::gmMainLib_8015EDBC] = m1;
    r3[at::gmMainLib_8015ED98] = m2;
    r3[at::gmMainLib_8015EDB0] = m3;
    // 0x100 has a zero low byte, so the answer has to be tested as a whole word; a byte test would
    // see "not cleared".
    r3[at::gmMainLib_8015D48C] = c.cleared_before ? 0x100 : 0;
    r3[at::gm_801733D8] = 0x1021;  // low byte 33: no challenger
    r3[at::gm_8017341C] = 0x70148;  // low halfword 328: no trophy
    r3[at::gm_80173754] = 0;
    const auto log = run(at::gm_801B65D4);
    const u8 sel = u8(c.sel);
    EXPECT_EQ(calls(at::gm_CKindToSelKind)[0].arg(3), 0x89u) << c.what;
    EXPECT_EQ(calls(at::gmMainLib_8015D438)[0].arg(3), u32(sel)) << c.what;
    EXPECT_EQ(calls(at::gmMainLib_8015D450)[0].arg(3), u32(sel)) << c.what;
    EXPECT_EQ(calls(at::gmMainLib_8015D48C)[0].arg(3), u32(sel)) << c.what;
    EXPECT_EQ(read32(a), c.want_a) << c.what;
    EXPECT_EQ(read32(b), c.want_b) << c.what;
    EXPECT_EQ(read32(m1 + 8), c.want_m1) << c.what;
    EXPECT_EQ(read32(m2 + 28), c.want_m23) << c.what;
    EXPECT_EQ(read32(m3 + 4), c.want_m23) << c.what;
    const bool first_clear = !c.cleared_before && c.left == 0;
    // This has to be an ASSERT, because the lines below index the first call and would read past
    // an empty list.
    ASSERT_EQ(calls(at::gmMainLib_8015D4E8).size(), first_clear ? 1u : 0u) << c.what;
    if (first_clear) {
      EXPECT_EQ(calls(at::gmMainLib_8015D4E8)[0].arg(3), u32(sel));
      EXPECT_EQ(calls(at::gmMainLib_8015D4E8)[0].arg(4), 1u);
    }
    // M1 is read once to test the bit and once more to set it.
    const u32 bit = (sel & 63) >= 32 ? 0 : (1u << (sel & 63));
    const bool had = (c.m1 & bit) != 0;
    // With targets left, the mask is not looked up at all. A selection without a bit can never be
    // found set, so it takes the two-call path each time.
    EXPECT_EQ(calls(at::gmMainLib_8015EDBC).size(), c.left != 0 ? 0u : had ? 1u : 2u) << c.what;
    EXPECT_EQ(calls(at::gm_80173EEC).size(), c.checks ? 1u : 0u) << c.what;
    EXPECT_TRUE(calls(at::gm_80164504).empty()) << c.what;
    ASSERT_EQ(calls(at::gm_80173754).size(), 1u) << c.what;
    ASSERT_EQ(calls(at::gm_SetNextGameModeStateId).size(), 1u) << c.what;
    EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 0u);
    if (c.left == 0) {
      // The best time goes in before the masks, the masks in M1, M2, M3 order.
      std::vector<u32> order_of;
      for (const auto& [addr, size] : data_stores(log))
        if (addr == b || addr == m1 + 8 || addr == m2 + 28 || addr == m3 + 4) order_of.push_back(addr);
      std::vector<u32> want;
      // An unset bit stores the time whatever b held; otherwise the time must be strictly lower,
      // so an equal time causes no store.
      if (!had || c.frames < c.b) want.push_back(b);
      if (!had) want.push_back(m1 + 8);
      // M2 and M3 are written on every clear, even when the bit was already set in M1.
      want.insert(want.end(), {m2 + 28, m3 + 4});
      EXPECT_EQ(order_of, want) << c.what;
    }
  }
}

// The exit's time is read again at each use: a change between the best-time
// store and the record store shows in the record.
TEST_F(TargetTestRead, MatchExitReadsTheTimeAfreshAtEachUse) {
  // The time changes from 600 to 300 midway. The first clear takes 300 outright, 1000 is beaten by
  // 300, and 200 stays because 300 is not lower.
  struct Case {
    bool cleared_before;
    u32 a;
    u32 want_a;
  } cases[] = {{false, 5, 300}, {true, 1000, 300}, {true, 200, 200}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kExit + 20, 600);
    f.set_u32(kRecords, c.a);
    // Any time used here beats 9999, so b is stored whether or not the mask bit is still set from
    // an earlier case; the masks are not reset in this loop.
    f.set_u32(kRecords + 0x10, 9999);
    targets_left = 0;
    targets_start = 10;
    r3[at::gm_CKindToSelKind] = 2;
    r3[at::gmMainLib_8015D438] = kRecords;
    r3[at::gmMainLib_8015D450] = kRecords + 0x10;
    r3[at::gmMainLib_8015EDBC] = kRecords + 0x100;
    r3[at::gmMainLib_8015ED98] = kRecords + 0x200;
    r3[at::gmMainLib_8015EDB0] = kRecords + 0x300;
    r3[at::gmMainLib_8015D48C] = c.cleared_before;
    r3[at::gm_801733D8] = 33;
    r3[at::gm_8017341C] = 328;
    // The hook fires when the controller asks whether the stage was cleared before, which comes
    // after the best-time store and before the record store. So 600 in b and 300 in a can only
    // both appear if the time is read twice.
    effect[at::gmMainLib_8015D48C] = [](rt::Cpu& cpu) { rt::write32(cpu, kExit + 20, 300); };
    run(at::gm_801B65D4);
    EXPECT_EQ(read32(kRecords + 0x10), 600u);
    EXPECT_EQ(read32(kRecords), c.want_a) << c.cleared_before << " " << c.a;
  }
}

TEST_F(TargetTestRead, MatchExitHandsOnWholeSecondsAndTheCountUnsigned) {
  // The values sit at the edges of unsigned arithmetic: 59 frames give 0 seconds, 60 give 1, and
  // 0xFFFFFFF0 gives 71582788, where a signed division would give 0. A count of 0xFFFF must arrive
  // as 65535, not as -1.
  struct Case {
    u32 frames;
    u16 count;
  } cases[] = {{0, 0}, {59, 1}, {60, 0x7FFF}, {0xFFFFFFF0, 0xFFFF}, {0x80000000, 0x8000}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kExit + 16, 8);
    f.set_u32(kExit + 20, c.frames);
    f.set_u16(kExit + 114, c.count);
    run(at::gm_801B65D4);
    // A replay still books the time and the count, then repeats the match.
    EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C,
                              at::gm_SetNextGameModeStateId}));
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), c.frames / 60) << c.frames;
    EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), u32(c.count)) << c.count;
    EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
  }
}

// After a clear: the unlock checks in order, the trophy only for a halfword
// that is not 328, a challenger for a byte that is not 33.
TEST_F(TargetTestRead, MatchExitUnlockChecksAndTheFlowAfterThem) {
  // Zero is a valid answer from both checks, not "none": the last row expects a trophy and a
  // challenger. The second row has a flow with only the top bit set, which still counts as nonzero
  // and suppresses the next-state call.
  struct Case {
    u32 challenger, trophy, flow;
    bool trophy_called, challenge;
  } cases[] = {
      {0x2121, 0x30148, 0, false, false}, {0x2121, 0x30148, 0x80000000, false, false},
      {0x21, 0x8001, 1, true, false},     {0x1FF, 0x148, 0, false, true},
      {0x0, 0x0, 0, true, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_bytes(kSel, {0x9A, 0x85, 0xF3});
    f.set_u8(at::gm_804D68E8, 0x81);
    f.set_u8(kExit + 16, 0);
    f.set_u32(kExit + 20, 100);
    targets_left = 0;
    targets_start = 10;
    r3[at::gm_CKindToSelKind] = 1;
    r3[at::gmMainLib_8015D438] = kRecords;
    r3[at::gmMainLib_8015D450] = kRecords + 0x10;
    r3[at::gmMainLib_8015EDBC] = kRecords + 0x100;
    r3[at::gmMainLib_8015ED98] = kRecords + 0x200;
    r3[at::gmMainLib_8015EDB0] = kRecords + 0x300;
    r3[at::gmMainLib_8015D48C] = 1;
    r3[at::gm_801733D8] = c.challenger;
    r3[at::gm_8017341C] = c.trophy;
    r3[at::gm_80173754] = c.flow;
    run(at::gm_801B65D4);
    Calls want{at::gm_801733D8, at::gm_8017341C};
    if (c.trophy_called) want.push_back(at::gm_80164504);
    want.insert(want.end(), {at::gm_80173AA4, at::gm_80173EEC, at::gm_80172898});
    // A challenger replaces the call to gm_80173754 altogether. Without one, that call's answer
    // decides, and only zero leads on to setting the next state.
    if (c.challenge)
      want.insert(want.end(), {at::gm_InitChallengerData, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
    else
      want.push_back(at::gm_80173754);
    if (!c.challenge && c.flow == 0) want.push_back(at::gm_SetNextGameModeStateId);
    const Calls got = order();
    // The record calls before the unlock checks are covered by the tests above, so they are cut
    // off here. If the first check was never called, the remainder is empty and the comparison
    // fails.
    const auto from = std::find(got.begin(), got.end(), at::gm_801733D8);
    EXPECT_EQ(Calls(from, got.end()), want) << std::hex << c.challenger << " " << c.trophy;
    if (c.trophy_called) {
      // Only the low halfword is compared, so the test leaves the upper half of the argument open.
      EXPECT_EQ(calls(at::gm_80164504)[0].arg(3) & 0xFFFF, c.trophy & 0xFFFF);
    }
    EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 128u);
    if (c.challenge) {
      const auto i = calls(at::gm_InitChallengerData)[0];
      // The saved bytes arrive zero-extended, with the value from gm_804D68E8 (0x81) between the
      // second and third selection bytes. The challenger is cut to its low byte: 0x1FF is passed
      // as 0xFF.
      EXPECT_EQ((std::vector<u32>{i.arg(3), i.arg(4), i.arg(5), i.arg(6), i.arg(7), i.arg(8)}),
                (std::vector<u32>{0x9A, 0x85, 0x81, 0xF3, c.challenger & 0xFF, 15}));
      EXPECT_EQ(calls(at::gm_SetPendingGameMode)[0].arg(3), 20u);
    } else {
      EXPECT_EQ(calls(at::gm_80173754)[0].arg(3), 15u);
      EXPECT_EQ(calls(at::gm_80173754)[0].arg(4), 0x81u);
    }
  }
}

// The two calls of the next-scene setter and of the first mask's accessor
// return to their own sites.
TEST_F(TargetTestRead, MatchExitCallSites) {
  // One entry per call site, in the order of the sites in the function, so a callee with two sites
  // is listed twice. The offsets computed below depend on this order.
  const Calls sites{at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C,
                    at::gm_SetNextGameModeStateId, at::gm_CKindToSelKind, at::gmMainLib_8015D438,
                    at::gmMainLib_8015D450, at::Ground_801C1DE4, at::gmMainLib_8015EDBC, at::gmMainLib_8015EDBC,
                    at::gmMainLib_8015ED98, at::gmMainLib_8015EDB0, at::gmMainLib_8015D48C,
                    at::gmMainLib_8015D4E8, at::gm_801733D8, at::gm_8017341C, at::gm_80164504, at::gm_80173AA4,
                    at::gm_80173EEC, at::gm_80172898, at::gm_InitChallengerData, at::gm_SetPendingGameMode,
                    at::gm_SetNewGameModePending, at::gm_80173754, at::gm_SetNextGameModeStateId};
  plant_calls(f, at::gm_801B65D4, sites);
  // Gives the return offset of the k-th site of a target. Entry i is taken to sit at 4 * i and to
  // return to 4 * i + 4, so the two next-state sites, entries 3 and 24, give 16 and 100. Zero
  // means not found, as no real site returns to 0.
  const auto offset_of = [&](u32 target, u32 k) {
    u32 seen = 0;
    for (u32 i = 0; i < sites.size(); ++i)
      if (sites[i] == target && seen++ == k) return 4 * i + 4;
    return 0u;
  };
  // The replay path uses the first next-state site, and the full path further down uses the
  // second.
  f.set_u8(kExit + 16, 8);
  run(at::gm_801B65D4);
  EXPECT_EQ(testing::return_offsets(f, at::gm_801B65D4, at::gm_SetNextGameModeStateId),
            (std::vector<u32>{offset_of(at::gm_SetNextGameModeStateId, 0)}));

  f.clear_calls();
  f.set_u8(kExit + 16, 0);
  targets_left = 0;
  r3[at::gm_CKindToSelKind] = 4;
  r3[at::gmMainLib_8015D438] = kRecords;
  r3[at::gmMainLib_8015D450] = kRecords + 0x10;
  r3[at::gmMainLib_8015EDBC] = kRecords + 0x100;
  r3[at::gmMainLib_8015ED98] = kRecords + 0x200;
  r3[at::gmMainLib_8015EDB0] = kRecords + 0x300;
  // The bit for selection 4 must be unset, or the accessor would be called only once and its
  // second site would never be reached.
  f.set_u32(kRecords + 0x108, 0);
  r3[at::gm_801733D8] = 33;
  r3[at::gm_8017341C] = 328;
  r3[at::gm_80173754] = 0;
  run(at::gm_801B65D4);
  EXPECT_EQ(testing::return_offsets(f, at::gm_801B65D4, at::gmMainLib_8015EDBC),
            (std::vector<u32>{offset_of(at::gmMainLib_8015EDBC, 0), offset_of(at::gmMainLib_8015EDBC, 1)}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801B65D4, at::gm_SetNextGameModeStateId),
            (std::vector<u32>{offset_of(at::gm_SetNextGameModeStateId, 1)}));
}

}  // namespace
}  // namespace korv::game::gm_multiman_target_test_test
