// The single-player match set-up: the rules header, the special stages, the
// human player, the run record's callbacks and their call sites, the costume
// choices, the opponent queue's set-up, every opponent entry's fields and
// their order, the match kind code, and the teammates placed ahead of the
// opponents.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gm_sp_match_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::gm_sp_match_setup_cases {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// The callees of the set-up in the order its steps call them; 0 is a call
// through one of the run record's callback words.
const std::vector<u32> kSites = {
    at::fn_8017E21C,       at::fn_8016F030,        0 /* +72 */,           at::gm_SetupHumanPlayer,
    0 /* +88 */,           at::fn_8017DD7C,        0 /* +100 */,          0 /* +104 */,
    at::gm_GetNumCostumesForCKind,                 0 /* +84 */,           at::gm_8016A21C,
    0 /* +76 queue */,     at::Stage_8022519C,     at::Ground_801C5AD0,   at::gm_8016A22C,
    at::gm_8016A21C,       at::fn_8016A450,        at::fn_8016A46C,       at::gmRegSetupEnemyColorTable,
    0 /* +76, 0 */,        0 /* +80, 0 */,         0 /* +76, c */,        0 /* +80, c */,
    at::gm_SetupPlayerDefaults};

// Offset after the k-th planted call of target (0 for the pointer calls).
u32 site(u32 target, u32 k) {
  u32 seen = 0;
  for (u32 i = 0; i < kSites.size(); ++i)
    if (kSites[i] == target && seen++ == k) return 4 * i + 4;
  ADD_FAILURE() << "no site " << k << " of " << std::hex << target;
  return 0;
}

struct Args {
  std::vector<u8> opponents = {5, 7, 33};
  u32 r6 = 0, r7 = 0, r8 = 0, r9 = 0, stage_kind = 40, stage = 5, outcome = 0;
};

struct SetUp : t::SpMatch {
  // How the teammates' placement answers; by default no teammate.
  std::function<u32(rt::Cpu&)> place_teammates = [](rt::Cpu&) { return 0u; };
  // Each opponent entry as the defaults leave it (bits and bytes the
  // set-up must keep or clear).
  bool dirty_defaults = true;

  SetUp() {
    plant(at::gm_8017CE34, kSites);
    stub_all({at::fn_8017E21C, at::fn_8016F030, at::gm_8016A21C, at::gm_8016A22C, at::fn_8016A450,
              at::fn_8016A46C, at::gmRegSetupEnemyColorTable});
    // The human player's entry shows the kind it was given.
    f.stub(at::gm_SetupHumanPlayer, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3], u8(c.regs.gpr[4])); });
    f.stub(at::gm_SetupPlayerDefaults, [this](rt::Cpu& c) {
      if (!dirty_defaults) return;
      const u32 p = c.regs.gpr[3];
      rt::write8(c, p + 12, 0xC2);
      rt::write8(c, p + 13, 0x04);
      rt::write8(c, p + 6, 0x11);
      rt::write8(c, p + 11, 0x77);
      rt::write8(c, p + 9, 0x99);
      rt::write16(c, p + 20, 0xABCD);
    });
    stub(at::fn_8017DD7C, [this](rt::Cpu& c) { return place_teammates(c); });
    answer(at::gm_GetNumCostumesForCKind, 0x205);  // 5 in the low byte
    answer(at::Stage_8022519C, 0x80AB0000);
    answer(at::Ground_801C5AD0, 0x1234ABCD);
    answer(t::kItemSettingFn, 0x3C7);
    answer(t::kLevelFn, 0x340);
    answer(t::kTypeFn, 0x2A1);
    stub(t::kCostumeFn, [](rt::Cpu& c) { return 0x1FD + c.regs.gpr[5]; });  // 253 + c in the low byte
    answer(t::kAllyFn, 0x1AB);
    answer_f1(t::kAttackFn, 0.1);
    answer_f1(t::kDefenseFn, 2.2);

    f.set_bytes(t::kRun, {9, 2, 3, 1, 120, 3, 0, 0x2D, 0, 0, 0x55, 2});
    f.set_u32(t::kRun + 24, 0x00C0FFEE);
    f.set_u32(t::kRun + 72, t::kItemSettingFn | 3);  // the two low bits are cleared for the call
    f.set_u32(t::kRun + 76, t::kLevelFn);
    f.set_u32(t::kRun + 80, t::kTypeFn);
    f.set_u32(t::kRun + 84, t::kCostumeFn | 2);
    f.set_u32(t::kRun + 100, t::kAttackFn);
    f.set_u32(t::kRun + 104, t::kDefenseFn | 1);
  }

  mem::WriteLog run(const Args& a) {
    f.set_bytes(t::kOpponents, a.opponents);
    rt::Cpu& c = cpu();
    const u32 regs[] = {t::kStart, t::kRun, t::kOpponents, a.r6, a.r7, a.r8, a.r9, a.stage_kind};
    for (u32 i = 0; i < 8; ++i) c.regs.gpr[3 + i] = regs[i];
    f.set_u32(c.regs.gpr[1] + 8, a.stage);
    f.set_u32(c.regs.gpr[1] + 12, a.outcome);
    return f.call(at::gm_8017CE34);
  }
  void fill_start(u8 value) { f.set_bytes(t::kStart, std::vector<u8>(0x138, value)); }
  u32 entry(u32 n, u32 off) { return u8_at(t::player_entry(n) + off); }
};

struct SpSetUp : SetUp, ::testing::Test {};

struct HeaderCase {
  u8 fill, rules_byte8, flags;
  u32 r9;
  std::vector<u8> opponents;
  std::vector<u8> header;  // bytes 0 .. 5 of the rules
};

TEST_F(SpSetUp, TheRulesHeaderBitsAndFields) {
  const HeaderCase cases[] = {
      // every bit set from clear bytes: the field 7, flags 0x01 and 0x20, no opponent
      {0x00, 7, 0x21, 0, {33, 33, 33}, {0x1C, 0x40, 0x01, 0x00, 0x3C, 0x40}},
      // a word in r9 sets bit 6; the field takes 5
      {0x00, 5, 0x00, 0x80001234, {5, 33, 33}, {0x16, 0x40, 0x00, 0x00, 0x38, 0x00}},
      // from set bytes: the field cleared to 0, bits 6 and 21 cleared
      {0xFF, 0, 0x00, 0, {5, 33, 33}, {0xE1, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF}},
      // only the field's three bits change: 0b110 leaves 0x04 clear
      {0xFF, 6, 0x00, 1, {5, 33, 33}, {0xFB, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF}},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.header));
    f.clear_calls();
    fill_start(c.fill);
    f.set_u8(t::kRun + 11, c.rules_byte8);
    f.set_u8(t::kRun + 8, c.flags);
    Args a;
    a.opponents = c.opponents;
    a.r9 = c.r9;
    a.stage_kind = 0x12345;
    run(a);
    std::vector<u8> header;
    for (u32 b = 0; b < 6; ++b) header.push_back(u8(u8_at(t::kStart + b)));
    EXPECT_EQ(header, c.header);
    EXPECT_EQ(u8_at(t::kStart + 8), 1);
    EXPECT_EQ(u8_at(t::kStart + 11), 0xC7);
    EXPECT_EQ(u16_at(t::kStart + 14), 0x2345);  // the low half of the stage kind
    EXPECT_EQ(u32_at(t::kStart + 16), c.r9 != 0 ? c.r9 : (c.fill == 0xFF ? 0xFFFFFFFFu : 0u));
    EXPECT_EQ(u32_at(t::kStart + 24), 0x00C0FFEEu);
    EXPECT_EQ(u32_at(t::kStart + 32), 0xFFFFFFFFu);
    EXPECT_EQ(u32_at(t::kStart + 36), 0xFFFFFFFFu);
    EXPECT_EQ(u32_at(t::kStart + 48), 0x3F800000u);
  }
}

TEST_F(SpSetUp, TheFirstStoresOfTheRulesComeInTheStepsOrder) {
  fill_start(0);
  Args a;
  a.r9 = 0x44;
  a.outcome = 2;
  const mem::WriteLog log = run(a);
  // Stores into the rules (not the player entries) up to the run's total.
  std::vector<u32> offsets;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr < t::kStart || e.addr >= t::kStart + 0x60) continue;
    offsets.push_back(e.addr - t::kStart);
    if (e.addr == t::kStart + 24) break;
  }
  // 1.0 and bit 36; the outcome; bits 9, 34, 35, 21 one byte each; the field;
  // the word of r9 and bit 6; the run's total.
  EXPECT_EQ(offsets, (std::vector<u32>{48, 4, 10, 1, 4, 4, 2, 0, 16, 0, 24}));
}

struct OutcomeCase {
  u32 word;
  u8 byte;
};

TEST_F(SpSetUp, TheRecordedOutcomeSelectsTheRulesByte) {
  for (const OutcomeCase c : {OutcomeCase{2, 2}, OutcomeCase{1, 3}, OutcomeCase{0, 0}, OutcomeCase{3, 0x5A},
                              OutcomeCase{0x102, 0x5A}, OutcomeCase{0xFFFFFFFF, 0x5A}}) {
    SCOPED_TRACE(c.word);
    f.set_u8(t::kStart + 10, 0x5A);
    Args a;
    a.outcome = c.word;
    run(a);
    EXPECT_EQ(u8_at(t::kStart + 10), c.byte);
  }
}

struct SpecialCase {
  u8 variant;
  u8 s9, s7, s13;
  bool bit36;
  u32 w3c, w44, w50;
  bool bit25, entry0_bit97;
};

TEST_F(SpSetUp, SpecialStagesByTheirVariant) {
  constexpr u32 kUntouched = 0xEEEEEEEE;
  const SpecialCase cases[] = {
      {3, 2, 9, 48, false, kUntouched, kUntouched, 0x8017C7A0, true, true},
      {2, 3, 0xEE, 0xEE, true, kUntouched, 0x8017C7EC, kUntouched, true, true},
      {1, 1, 0xEE, 0xEE, true, 0x80165290, kUntouched, kUntouched, false, false},
      {0, 0xEE, 0xEE, 0xEE, true, kUntouched, kUntouched, kUntouched, true, true},
      {4, 0xEE, 0xEE, 0xEE, true, kUntouched, kUntouched, kUntouched, true, true},
      {0x83, 0xEE, 0xEE, 0xEE, true, kUntouched, kUntouched, kUntouched, true, true},  // unsigned: not 3
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(u32(c.variant));
    f.clear_calls();
    fill_start(0xFF);
    for (const u32 b : {7u, 9u, 13u}) f.set_u8(t::kStart + b, 0xEE);
    for (const u32 w : {0x3Cu, 0x44u, 0x50u}) f.set_u32(t::kStart + w, kUntouched);
    f.set_u8(t::kRun + 8, 0x80);
    f.set_u8(t::kRun + 9, c.variant);
    run({});
    EXPECT_EQ(u8_at(t::kStart + 9), c.s9);
    EXPECT_EQ(u8_at(t::kStart + 7), c.s7);
    EXPECT_EQ(u8_at(t::kStart + 13), c.s13);
    EXPECT_EQ((u8_at(t::kStart + 4) & 0x08) != 0, c.bit36);
    EXPECT_EQ(u32_at(t::kStart + 0x3C), c.w3c);
    EXPECT_EQ(u32_at(t::kStart + 0x44), c.w44);
    EXPECT_EQ(u32_at(t::kStart + 0x50), c.w50);
    EXPECT_EQ((u8_at(t::kStart + 3) & 0x40) != 0, c.bit25);
    EXPECT_EQ((entry(0, 12) & 0x40) != 0, c.entry0_bit97);
    EXPECT_EQ(u8_at(t::kRun + 12), 5);
    const auto human = f.calls_to(at::gm_SetupHumanPlayer);
    ASSERT_EQ(human.size(), 1u);
    EXPECT_EQ(human[0].arg(6), 1u);  // one stock on a special stage
  }
}

struct HumanCase {
  u8 kind, alt_form, flags, variant;
  u32 expected_kind, expected_stocks;
};

TEST_F(SpSetUp, TheHumanPlayersKindStocksAndBytes) {
  const HumanCase cases[] = {
      {18, 1, 0x00, 0, 19, 3},     // the alternate form
      {18, 0, 0x00, 0, 18, 3},     //
      {18, 1, 0x80, 1, 19, 1},     // the alternate form wins over the special stage
      {14, 0, 0x80, 1, 32, 1},     // kind 14 on a special stage of variant 1
      {14, 0, 0x80, 2, 14, 1},     //
      {14, 0, 0x00, 1, 14, 3},     // variant 1 without the special flag
      {14, 1, 0x7F, 1, 14, 3},     // every other flag: stocks from the record
      {0x92, 1, 0x00, 0, 0x92, 3}, // zero-extended
  };
  for (const HumanCase& c : cases) {
    SCOPED_TRACE(u32(c.kind) * 1000 + c.flags * 10 + c.variant);
    f.clear_calls();
    f.set_bytes(t::kRun, {c.kind, 0xFF, 3, 0x83, 0x9A, 3});
    f.set_u8(t::kRun + 8, c.flags);
    f.set_u8(t::kRun + 9, c.variant);
    f.set_u8(t::kRun + 10, 0xB4);
    f.set_u8(t::kRun + 18, c.alt_form);
    run({});
    const auto human = f.calls_to(at::gm_SetupHumanPlayer);
    ASSERT_EQ(human.size(), 1u);
    EXPECT_EQ(std::vector<u32>(human[0].r.begin(), human[0].r.begin() + 5),
              (std::vector<u32>{t::player_entry(0), c.expected_kind, 0xFF, c.expected_stocks, 0x83}));
    EXPECT_EQ(entry(0, 10), 0x9A);
    EXPECT_EQ(entry(0, 6), 0xB4);
  }
}

TEST_F(SpSetUp, EveryCallbackGetsTheStageAndDifficultyFromItsOwnSite) {
  f.set_u8(t::kRun + 2, 0x84);  // zero-extended
  f.set_u32(t::kRun + 88, t::kAllyFn | 3);
  Args a;
  a.opponents = {5, 7, 8};
  a.stage = 0x1FF05;  // the low byte only
  run(a);

  struct Expect {
    u32 fn;
    std::vector<u32> r5;  // one per call; ~0 where r5 is not an argument
    std::vector<u32> sites;
  };
  const Expect expects[] = {
      {t::kItemSettingFn, {~0u}, {site(0, 0)}},
      {t::kAllyFn, {0}, {site(0, 1)}},
      {t::kAttackFn, {~0u}, {site(0, 2)}},
      {t::kDefenseFn, {~0u}, {site(0, 3)}},
      {t::kCostumeFn, {0, 1, 2}, {site(0, 4), site(0, 4), site(0, 4)}},
      {t::kLevelFn, {0, 1, 2}, {site(0, 8), site(0, 8), site(0, 8)}},
      {t::kTypeFn, {0, 1, 2}, {site(0, 9), site(0, 9), site(0, 9)}},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.fn);
    const auto calls = f.calls_to(e.fn);
    ASSERT_EQ(calls.size(), e.r5.size());
    for (u32 k = 0; k < calls.size(); ++k) {
      EXPECT_EQ(calls[k].arg(3), 5u);
      EXPECT_EQ(calls[k].arg(4), 0x84u);
      if (e.r5[k] != ~0u) {
        EXPECT_EQ(calls[k].arg(5), e.r5[k]);
      }
    }
    EXPECT_EQ(testing::return_offsets(f, at::gm_8017CE34, e.fn), e.sites);
  }

  const auto allies = f.calls_to(at::fn_8017DD7C);
  ASSERT_EQ(allies.size(), 1u);
  EXPECT_EQ(allies[0].arg(3), t::player_entry(0));
  EXPECT_EQ(allies[0].arg(4), t::kRun + 36);
  EXPECT_EQ(allies[0].arg(5), 0xABu);  // the ally callback's low byte
  EXPECT_EQ(u8_at(t::kStart + 11), 0xC7);
}

TEST_F(SpSetUp, CostumeChoicesAreTheCallbacksLowByteModuloTheKindsCostumes) {
  // Kind 7 has no costume at all.
  stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { return c.regs.gpr[3] == 7 ? 0x300u : 0x205u; });
  f.set_u8(t::kRun + 0, 0x85);
  f.set_u8(t::kRun + 1, 0x90);
  Args a;
  a.opponents = {5, 7, 33};
  run(a);

  std::vector<u32> kinds;
  for (const testing::StubCall& c : f.calls_to(at::gm_GetNumCostumesForCKind)) kinds.push_back(c.arg(3));
  EXPECT_EQ(kinds, (std::vector<u32>{5, 7, 33}));  // also for the empty place
  EXPECT_EQ(f.calls_to(t::kCostumeFn).size(), 3u);  // also for the kind without costumes

  const auto colours = f.calls_to(at::gmRegSetupEnemyColorTable);
  ASSERT_EQ(colours.size(), 1u);
  const testing::StubCall& col = colours[0];
  EXPECT_EQ(col.arg(3), 0xFFFFFF85u);  // the player's kind sign-extended
  EXPECT_EQ(col.arg(4), 0x90u);
  EXPECT_EQ(col.arg(5), t::kOpponents);
  EXPECT_EQ(col.arg(6), col.sp + 0x58);
  // 253 mod 5, none for kind 7, 255 mod 5.
  EXPECT_EQ(std::vector<u32>({u8_at(col.sp + 0x58), u8_at(col.sp + 0x59), u8_at(col.sp + 0x5A)}),
            (std::vector<u32>{3, 0, 0}));
  EXPECT_EQ(entry(1, 3), 3);
  EXPECT_EQ(entry(2, 3), 0);
  // The ratios rounded to single precision.
  EXPECT_EQ(u32_at(t::player_entry(1) + 24), 0x3DCCCCCDu);
  EXPECT_EQ(u32_at(t::player_entry(1) + 28), 0x400CCCCDu);
}

TEST_F(SpSetUp, TheFrameHoldsTheChoicesAndTheQueuesStackWords) {
  f.set_u8(t::kRun + 8, 0x08);
  const u32 sp = cpu().regs.gpr[1];
  run({});
  // One frame of 208 bytes for every call the set-up makes.
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, sp - 208) << std::hex << c.target;
  const testing::StubCall colours = f.calls_to(at::gmRegSetupEnemyColorTable)[0];
  EXPECT_EQ(colours.arg(6), sp - 208 + 0x58);
}

TEST_F(SpSetUp, WithoutACostumeCallbackEveryChoiceIsZero) {
  f.set_u32(t::kRun + 84, 0);
  Args a;
  a.opponents = {5, 7, 8};
  run(a);
  EXPECT_TRUE(f.calls_to(t::kCostumeFn).empty());
  EXPECT_EQ(f.calls_to(at::gm_GetNumCostumesForCKind).size(), 3u);
  for (u32 n = 1; n <= 3; ++n) EXPECT_EQ(entry(n, 3), 0) << n;
}

struct QueueCase {
  std::vector<u8> opponents;
  u32 r9, r10;  // p, q
  u32 count;
  bool two_step;  // t: fn_8016A46C and bit 101
};

TEST_F(SpSetUp, TheOpponentQueueByTheFirstOpponentsKind) {
  const QueueCase cases[] = {
      {{4, 5, 33}, 0, 0, 2, false},
      {{27, 33, 33}, 1, 1, 5, true},
      {{28, 7, 7}, 1, 1, 5, true},
      {{13, 13, 13}, 0, 0, 3, false},
      {{13, 13, 33}, 0, 2, 2, false},
      {{13, 0x8D, 13}, 0, 2, 3, false},
      {{9, 33, 33}, 0, 0, 1, false},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.opponents));
    f.clear_calls();
    fill_start(0);
    f.set_bytes(t::kRun, {0x8A, 0x93, 3, 1, 120, 3});
    f.set_u8(t::kRun + 8, 0x08);
    f.set_u8(t::kRun + 11, 2);
    f.set_u8(t::kRun + 17, 0);
    Args a;
    a.opponents = c.opponents;
    a.r6 = 0x1203;
    a.r7 = 0x3405;
    a.r8 = 0x5607;
    a.stage_kind = 0x4D;
    run(a);

    const auto queue = f.calls_to(at::gm_8016A22C);
    ASSERT_EQ(queue.size(), 1u);
    const testing::StubCall& q = queue[0];
    const bool forced = c.opponents[0] == 27 || c.opponents[0] == 28;
    std::vector<u32> expect_regs;
    for (const u8 k : c.opponents) expect_regs.push_back(u32(i32(i8(k))));
    // Costume choices 253, 254, 255 mod 5; the first one forced to 0.
    expect_regs.insert(expect_regs.end(), {forced ? 0u : 3u, 4u, 0u, c.r9, c.r10});
    EXPECT_EQ(std::vector<u32>(q.r.begin(), q.r.end()), expect_regs);
    EXPECT_EQ(q.farg(1), ppc::single_to_double(0x3DCCCCCD));
    EXPECT_EQ(q.farg(2), ppc::single_to_double(0x400CCCCD));
    std::vector<u32> words;
    for (u32 i = 0; i < 9; ++i) words.push_back(u32_at(q.sp + 8 + 4 * i));
    EXPECT_EQ(words, (std::vector<u32>{0, 0x8A, 0x93, 0x40, 3, c.count, 0x1234ABCD, 7, 5}));
    EXPECT_EQ(f.calls_to(at::Stage_8022519C)[0].arg(3), 0x4Du);
    EXPECT_EQ(f.calls_to(at::Ground_801C5AD0)[0].arg(3), 0x80AB0000u);
    EXPECT_EQ(f.calls_to(t::kLevelFn)[0].arg(5), 0u);

    std::vector<u32> order;
    for (const u32 x : targets())
      if (x == at::gm_8016A22C || x == at::gm_8016A21C || x == at::fn_8016A450 || x == at::fn_8016A46C)
        order.push_back(x);
    std::vector<u32> expect_order = {at::gm_8016A22C, at::gm_8016A21C};
    if (c.two_step) expect_order.push_back(at::fn_8016A46C);
    EXPECT_EQ(order, expect_order);
    EXPECT_EQ(f.calls_to(at::gm_8016A21C)[0].arg(3), t::kStart);
    EXPECT_EQ(testing::return_offsets(f, at::gm_8017CE34, at::gm_8016A21C),
              (std::vector<u32>{site(at::gm_8016A21C, 1)}));
    EXPECT_EQ((entry(0, 12) & 0x04) != 0, c.two_step);
    EXPECT_EQ(u8_at(t::kStart) & 0x1C, (forced ? 6u : 2u) << 2);
    EXPECT_EQ(u8_at(t::kRun + 12), 3);
    EXPECT_EQ(u8_at(t::kRun + 17), 0);
    // Every opponent asks for the level and type of callback index 0.
    for (const u32 fn : {t::kLevelFn, t::kTypeFn})
      for (const testing::StubCall& call : f.calls_to(fn)) EXPECT_EQ(call.arg(5), 0u);
    EXPECT_EQ(entry(1, 3), forced ? 0u : 3u);
  }
}

TEST_F(SpSetUp, TheQueueFlag0x04AlsoStartsTheQueuesSecondStep) {
  f.set_u8(t::kRun + 8, 0x0C);
  f.set_u32(t::kRun + 76, 0);  // no level callback: level 0
  run({});
  std::vector<u32> order;
  for (const u32 x : targets())
    if (x == at::gm_8016A22C || x == at::gm_8016A21C || x == at::fn_8016A450 || x == at::fn_8016A46C)
      order.push_back(x);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_8016A22C, at::gm_8016A21C, at::fn_8016A450}));
  const testing::StubCall q = f.calls_to(at::gm_8016A22C)[0];
  EXPECT_EQ(u32_at(q.sp + 8 + 12), 0u);
  EXPECT_EQ(entry(1, 15), 0);
  EXPECT_EQ(entry(1, 14), 27);  // flag 0x04 wins over the type callback
}

TEST_F(SpSetUp, AQueueAlreadySetUpIsOnlyNamedToTheRules) {
  f.set_u8(t::kRun + 8, 0x08);
  f.set_u8(t::kRun + 17, 0x80);
  f.set_u32(t::kRun + 76, 0);
  run({});
  EXPECT_TRUE(f.calls_to(at::gm_8016A22C).empty());
  EXPECT_TRUE(f.calls_to(at::Stage_8022519C).empty());
  const auto named = f.calls_to(at::gm_8016A21C);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].arg(3), t::kStart);
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017CE34, at::gm_8016A21C),
            (std::vector<u32>{site(at::gm_8016A21C, 0)}));
  EXPECT_EQ(u8_at(t::kRun + 17), 0);
  EXPECT_EQ(u8_at(t::kRun + 12), 1);
  EXPECT_EQ(entry(1, 15), 0);     // level 0 from the queue's branch
  EXPECT_EQ(entry(1, 14), 0xA1);  // the type callback with index 0
}

struct EntryCase {
  u8 kind, flags;
  // bytes +1, +6, +9, +11, +12, +13, +14 and the halfword +20
  std::vector<u32> bytes;
  u32 scale;
  bool boss;
};

TEST_F(SpSetUp, EachOpponentKindGetsItsEntryFields) {
  const EntryCase cases[] = {
      {7, 0x00, {1, 0x11, 4, 0, 0xC2, 0x04, 0xA1, 0xABCD}, 0x3F800000, false},
      {29, 0x00, {1, 0x11, 4, 0, 0x82, 0x04, 0xA1, 0xABCD}, 0x3F800000, false},
      {26, 0x00, {1, 0xFF, 4, 0, 0xC3, 0xA4, 0xA1, 300}, 0x3F800000, true},
      {30, 0x00, {3, 0xFF, 4, 0, 0xC3, 0xA4, 0xA1, 300}, 0x3F800000, true},
      {31, 0x00, {1, 0x11, 4, 0, 0xC2, 0x04, 0xA1, 0xABCD}, 0x3F800000, false},
      {0x9A, 0x00, {1, 0x11, 4, 0, 0xC2, 0x04, 0xA1, 0xABCD}, 0x3F800000, false},
      {7, 0x02, {1, 0x11, 4, 2, 0xC2, 0x04, 0xA1, 0xABCD}, 0x40000000, false},
      {7, 0x04, {1, 0x11, 4, 0, 0xE2, 0x04, 27, 0xABCD}, 0x3F800000, false},
      {29, 0x06, {1, 0x11, 4, 2, 0xA2, 0x04, 27, 0xABCD}, 0x40000000, false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(u32(c.kind) * 100 + c.flags);
    f.clear_calls();
    fill_start(0);
    f.set_u8(t::kRun + 8, c.flags);
    Args a;
    a.opponents = {c.kind, 33, 33};
    run(a);
    const u32 e = t::player_entry(1);
    EXPECT_EQ(entry(1, 0), c.kind);
    EXPECT_EQ(entry(1, 2), 1);
    EXPECT_EQ(entry(1, 15), 0x40);
    EXPECT_EQ(std::vector<u32>({entry(1, 1), entry(1, 6), entry(1, 9), entry(1, 11), entry(1, 12), entry(1, 13),
                                entry(1, 14), u16_at(e + 20)}),
              c.bytes);
    EXPECT_EQ(u32_at(e + 32), c.scale);
    EXPECT_EQ(f.calls_to(at::gm_SetupPlayerDefaults)[0].arg(3), e);
    // A boss installs the battle controller.
    EXPECT_EQ(u32_at(t::kStart + 0x44), c.boss ? at::fn_8017C71C : 0u);
    EXPECT_EQ(u8_at(t::kStart + 1) & 0x38, c.boss ? 0x38u : 0u);
    EXPECT_EQ(u8_at(t::kStart + 2) & 0x08, c.boss ? 0x08u : 0u);
    EXPECT_EQ(u8_at(t::kStart) & 0x1C, (c.boss ? 3u : 2u) << 2);
    EXPECT_EQ(u8_at(t::kRun + 12), c.boss ? 6u : 1u);
  }
}

struct OrderCase {
  u8 kind;
  std::vector<u32> offsets;
};

TEST_F(SpSetUp, AnOpponentEntryIsWrittenInTheStepsOrder) {
  dirty_defaults = false;
  const OrderCase cases[] = {
      {7, {1, 0, 2, 15, 14, 24, 28, 3, 32, 11, 9}},
      {29, {1, 0, 2, 15, 14, 24, 28, 3, 32, 11, 12, 9}},
      {26, {1, 0, 2, 15, 14, 24, 28, 3, 32, 11, 12, 20, 13, 13, 13, 6, 9}},
      {30, {1, 0, 2, 15, 14, 24, 28, 3, 32, 11, 12, 20, 13, 13, 13, 6, 1, 9}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(u32(c.kind));
    Args a;
    a.opponents = {c.kind, 33, 33};
    const mem::WriteLog log = run(a);
    const u32 e = t::player_entry(1);
    std::vector<u32> offsets;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr >= e && w.addr < e + 0x24) offsets.push_back(w.addr - e);
    EXPECT_EQ(offsets, c.offsets);
  }
}

struct PlacesCase {
  std::vector<u8> opponents;
  std::vector<u32> kinds;  // entries 1 .. 5: a kind, or 0x100 + slot type 3 for an empty entry
  std::vector<u32> costumes;  // of the entries that hold an opponent
};

TEST_F(SpSetUp, EmptyPlacesAndTheBossAfterAnEmptyFirstPlace) {
  constexpr u32 kEmpty = 0x103;
  const PlacesCase cases[] = {
      {{33, 26, 7}, {kEmpty, 26, 7, kEmpty, kEmpty}, {4, 0}},
      {{33, 5, 7}, {5, 7, kEmpty, kEmpty, kEmpty}, {4, 0}},
      {{5, 33, 7}, {5, 7, kEmpty, kEmpty, kEmpty}, {3, 0}},
      {{33, 33, 33}, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}, {}},
      {{33, 33, 26}, {26, kEmpty, kEmpty, kEmpty, kEmpty}, {0}},
  };
  for (const PlacesCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.opponents));
    f.clear_calls();
    f.set_bytes(t::kStart + 0x60, std::vector<u8>(6 * 0x24, 0));
    Args a;
    a.opponents = c.opponents;
    run(a);
    std::vector<u32> costumes;
    for (u32 n = 1; n <= 5; ++n) {
      SCOPED_TRACE(n);
      if (c.kinds[n - 1] == kEmpty) {
        EXPECT_EQ(entry(n, 1), 3);
        EXPECT_EQ(entry(n, 0), 0);
      } else {
        EXPECT_EQ(entry(n, 0), c.kinds[n - 1]);
        costumes.push_back(entry(n, 3));
      }
    }
    EXPECT_EQ(costumes, c.costumes);  // each opponent keeps the choice of its own place
  }
}

TEST_F(SpSetUp, ACallbackWordClearedOnTheWayRepeatsTheLastLevelAndType) {
  // The level and type callbacks take themselves out after their first call.
  stub(t::kLevelFn, [](rt::Cpu& c) {
    rt::write32(c, t::kRun + 76, 0);
    return 0x3Bu;
  });
  stub(t::kTypeFn, [](rt::Cpu& c) {
    rt::write32(c, t::kRun + 80, 0);
    return 0x8Eu;
  });
  Args a;
  a.opponents = {5, 7, 8};
  run(a);
  EXPECT_EQ(f.calls_to(t::kLevelFn).size(), 1u);
  EXPECT_EQ(f.calls_to(t::kTypeFn).size(), 1u);
  for (u32 n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(entry(n, 15), 0x3B);
    EXPECT_EQ(entry(n, 14), 0x8E);
  }
}

TEST_F(SpSetUp, WithoutLevelAndTypeCallbacksTheFirstOpponentGetsZero) {
  f.set_u32(t::kRun + 76, 0);
  f.set_u32(t::kRun + 80, 0);
  f.set_bytes(t::kStart + 0x60, std::vector<u8>(6 * 0x24, 0x6B));
  run({});
  EXPECT_EQ(entry(1, 15), 0);
  EXPECT_EQ(entry(1, 14), 0);
  EXPECT_EQ(entry(2, 15), 0);
  EXPECT_EQ(entry(2, 14), 0);
}

struct KindCase {
  u8 flags;
  u32 r6;
  std::vector<u8> opponents;
  u32 stage_kind;
  u8 kind_code;
};

TEST_F(SpSetUp, TheMatchKindCode) {
  const KindCase cases[] = {
      {0x00, 0, {5, 33, 33}, 40, 1},
      {0x41, 3, {5, 33, 33}, 40, 7},      // 0x40 wins over 0x01
      {0x01, 2, {5, 33, 33}, 40, 2},      // 0x01 without the queue
      {0x09, 0x102, {5, 33, 33}, 40, 4},  // the queue and r6's low byte 2
      {0x09, 0x101, {5, 33, 33}, 40, 2},
      {0x09, 0xFF, {5, 33, 33}, 40, 4},   // unsigned
      {0x08, 9, {5, 33, 33}, 40, 3},
      {0x80, 0, {5, 33, 33}, 40, 5},
      {0x81, 0, {5, 33, 33}, 40, 2},
      {0x41, 3, {26, 33, 33}, 40, 6},     // a boss wins over the flags
      {0x41, 3, {26, 33, 33}, 73, 8},     // stage kind 73 over everything
      {0x00, 0, {5, 33, 33}, 0x149, 1},   // the whole word is compared
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(u32(c.flags) * 10000 + c.stage_kind);
    f.clear_calls();
    f.set_u8(t::kRun + 8, c.flags);
    f.set_u8(t::kRun + 12, 0xEE);
    Args a;
    a.opponents = c.opponents;
    a.r6 = c.r6;
    a.stage_kind = c.stage_kind;
    run(a);
    EXPECT_EQ(u8_at(t::kRun + 12), c.kind_code);
  }
}

// The teammates' placement as its unit has it: teammates packed from entry 1,
// the count returned.
u32 place_like_the_teammates_unit(rt::Cpu& c) {
  const u32 base = c.regs.gpr[3], list = c.regs.gpr[4];
  u32 slot = 1;
  for (u32 k = 0; k < 3; ++k) {
    const u32 a = list + 12 * k;
    if (rt::read8(c, a) == 0x21) continue;
    const u32 p = base + 36 * slot;
    rt::write8(c, p + 0, rt::read8(c, a));
    rt::write8(c, p + 1, 1);
    rt::write8(c, p + 2, 1);
    rt::write8(c, p + 9, rt::read8(c, base + 9));
    rt::write8(c, p + 3, rt::read8(c, a + 1));
    rt::write8(c, p + 14, rt::read8(c, a + 3));
    rt::write8(c, p + 15, rt::read8(c, a + 2));
    rt::write32(c, p + 24, rt::read32(c, a + 4));
    rt::write32(c, p + 28, rt::read32(c, a + 8));
    ++slot;
  }
  return slot - 1;
}

struct TeammateCase {
  std::vector<u8> ally_kinds;
  std::vector<u8> opponents;
  std::vector<u32> kinds;  // entries 0 .. 5 (0x103 for an empty one)
  u32 defaults_calls;
};

TEST_F(SpSetUp, OpponentsFollowTheTeammatesTheirPlacementReports) {
  constexpr u32 kEmpty = 0x103;
  place_teammates = place_like_the_teammates_unit;
  const TeammateCase cases[] = {
      {{33, 33, 33}, {5, 7, 8}, {9, 5, 7, 8, kEmpty, kEmpty}, 3},  // none: the player keeps entry 0
      {{11, 33, 12}, {5, 7, 33}, {9, 11, 12, 5, 7, kEmpty}, 2},
      {{11, 12, 13}, {5, 7, 8}, {9, 11, 12, 13, 5, 7}, 2},  // the loop stops at the sixth entry
  };
  for (const TeammateCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ally_kinds));
    f.clear_calls();
    f.set_bytes(t::kStart + 0x60, std::vector<u8>(6 * 0x24, 0));
    f.set_bytes(t::kStart + 0x138, std::vector<u8>(0x24, 0x5C));
    for (u32 k = 0; k < 3; ++k) {
      f.set_bytes(t::kRun + 36 + 12 * k, {c.ally_kinds[k], u8(k + 1), 0x30, 0x31});
      f.set_f32(t::kRun + 36 + 12 * k + 4, 1.5f);
    }
    Args a;
    a.opponents = c.opponents;
    run(a);
    std::vector<u32> kinds;
    for (u32 n = 0; n < 6; ++n) kinds.push_back(entry(n, 1) == 3 ? kEmpty : entry(n, 0));
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(f.calls_to(at::gm_SetupPlayerDefaults).size(), c.defaults_calls);
    for (u32 b = 0; b < 0x24; ++b) EXPECT_EQ(u8_at(t::kStart + 0x138 + b), 0x5C) << b;
    // The teammates keep what their placement wrote.
    if (c.ally_kinds[0] != 33) {
      EXPECT_EQ(entry(1, 15), 0x30);
      EXPECT_EQ(entry(1, 14), 0x31);
      EXPECT_EQ(u32_at(t::player_entry(1) + 24), 0x3FC00000u);
    }
  }
}

// The same with the teammates unit's own placement in place of the stand-in:
// the count it returns and the first entry the set-up gives the opponents
// agree, with no teammate, one, and three.
TEST_F(SpSetUp, OpponentsFollowThePortedTeammatePlacement) {
  constexpr u32 kEmpty = 0x103;
  f.register_unit("vantor/gm/gm_17DB");
  stub_all({at::fn_8017E21C});  // the unit's tally stays a stand-in
  // The placement's stand-in hook still records the call; it leaves the
  // registers to the port.
  place_teammates = [](rt::Cpu& c) { return c.regs.gpr[3]; };
  plant(at::fn_8017DD7C, {at::gm_SetupPlayerDefaults});
  const TeammateCase cases[] = {
      {{33, 33, 33}, {5, 7, 8}, {9, 5, 7, 8, kEmpty, kEmpty}, 3},
      {{33, 0x9B, 33}, {5, 7, 33}, {9, 0x9B, 5, 7, kEmpty, kEmpty}, 3},
      {{11, 12, 13}, {5, 7, 8}, {9, 11, 12, 13, 5, 7}, 5},
  };
  for (const TeammateCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ally_kinds));
    f.clear_calls();
    f.set_bytes(t::kStart + 0x60, std::vector<u8>(6 * 0x24, 0));
    for (u32 k = 0; k < 3; ++k) f.set_bytes(t::kRun + 36 + 12 * k, {c.ally_kinds[k], u8(k + 1), 0x30, 0x31});
    Args a;
    a.opponents = c.opponents;
    run(a);
    std::vector<u32> kinds;
    for (u32 n = 0; n < 6; ++n) kinds.push_back(entry(n, 1) == 3 ? kEmpty : entry(n, 0));
    EXPECT_EQ(kinds, c.kinds);
    // The placement's own defaults calls come before the opponents'.
    EXPECT_EQ(f.calls_to(at::gm_SetupPlayerDefaults).size(), c.defaults_calls);
  }
}

TEST_F(SpSetUp, AFirstFreeEntryOfFiveTakesOneOpponent) {
  place_teammates = [](rt::Cpu&) { return 4u; };
  f.set_bytes(t::kStart + 0x138, std::vector<u8>(0x24, 0x5C));
  Args a;
  a.opponents = {5, 7, 8};
  run(a);
  EXPECT_EQ(entry(5, 0), 5);
  EXPECT_EQ(entry(5, 1), 1);
  const auto defaults = f.calls_to(at::gm_SetupPlayerDefaults);
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_EQ(defaults[0].arg(3), t::player_entry(5));
  for (u32 b = 0; b < 0x24; ++b) EXPECT_EQ(u8_at(t::kStart + 0x138 + b), 0x5C) << b;
}

}  // namespace
}  // namespace korv::game::gm_sp_match_setup_cases
