// The single-player match set-up on the port fixture: a plain match with two
// opponents, a boss match, the opponent queue's set-up, and the opponent
// list that would run past the six entries.
#include <gtest/gtest.h>

#include <vector>

#include "gm_sp_match_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::gm_sp_match_setup_smoke {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// The set-up's calls in the order of its guest code; 0 is a call through one
// of the run record's callback words.
const std::vector<u32> kSetUpSites = {
    at::fn_8017E21C,  at::fn_8016F030,      0 /* +72 */,        at::gm_SetupHumanPlayer,
    0 /* +88 */,      at::fn_8017DD7C,      0 /* +100 */,       0 /* +104 */,
    at::gm_GetNumCostumesForCKind,          0 /* +84 */,        at::gm_8016A21C,
    0 /* +76 */,      at::Stage_8022519C,   at::Ground_801C5AD0, at::gm_8016A22C,
    at::gm_8016A21C,  at::fn_8016A450,      at::fn_8016A46C,    at::gmRegSetupEnemyColorTable,
    0 /* +76, 0 */,   0 /* +80, 0 */,       0 /* +76, c */,     0 /* +80, c */,
    at::gm_SetupPlayerDefaults};

// The offset after the k-th call through a pointer of the planted code.
u32 pointer_site(u32 k) {
  u32 seen = 0;
  for (u32 i = 0; i < kSetUpSites.size(); ++i)
    if (kSetUpSites[i] == 0 && seen++ == k) return 4 * i + 4;
  return 0;
}

// The opponent queue's unit and the callees of its set-up.
constexpr u32 kQueue = 0x8046B488;
constexpr u32 fn_801697FC = 0x801697FC, fn_80169900 = 0x80169900, fn_80169A84 = 0x80169A84;

struct SetUpRun : t::SpMatch {
  u32 teammates = 0;  // the count the teammates' placement answers
  // With the queue's own ports in place of stand-ins where `real_queue`.
  explicit SetUpRun(bool real_queue) {
    plant(at::gm_8017CE34, kSetUpSites);
    stub_all({at::fn_8017E21C, at::fn_8016F030, at::gm_SetupHumanPlayer, at::gmRegSetupEnemyColorTable,
              at::gm_SetupPlayerDefaults});
    if (real_queue) {
      f.register_unit("vantor/gm/gm_16A2");
      plant(at::gm_8016A22C, {at::memzero, at::memzero, fn_80169900, fn_801697FC, fn_80169A84});
      stub_all({at::memzero, fn_801697FC, fn_80169900, fn_80169A84});
    } else {
      stub_all({at::gm_8016A21C, at::gm_8016A22C, at::fn_8016A450, at::fn_8016A46C});
    }
    stub(at::fn_8017DD7C, [this](rt::Cpu&) { return teammates; });
    answer(at::gm_GetNumCostumesForCKind, 4);
    answer(at::Stage_8022519C, 0x1111);
    answer(at::Ground_801C5AD0, 0x2222);
    answer(t::kItemSettingFn, 0x1FF);
    stub(t::kLevelFn, [](rt::Cpu& c) { return 0x320 + c.regs.gpr[5]; });  // 0x20 + c in the low byte
    answer(t::kTypeFn, 0x80);
    stub(t::kCostumeFn, [](rt::Cpu& c) { return 6 + c.regs.gpr[5]; });
    answer_f1(t::kAttackFn, 1.1);
    answer_f1(t::kDefenseFn, 0.75);

    f.set_bytes(t::kRun, {9, 2, 3, 1, 120, 3, 0, 0, 0, 0, 0x55, 2});
    f.set_u32(t::kRun + 24, 0x1234);
    f.set_u32(t::kRun + 72, t::kItemSettingFn | 1);  // the two low bits are cleared for the call
    f.set_u32(t::kRun + 76, t::kLevelFn);
    f.set_u32(t::kRun + 80, t::kTypeFn);
    f.set_u32(t::kRun + 84, t::kCostumeFn);
    f.set_u32(t::kRun + 100, t::kAttackFn);
    f.set_u32(t::kRun + 104, t::kDefenseFn);
  }

  void run(std::vector<u8> opponents, u32 r6, u32 r7, u32 r8, u32 r9, u32 stage_kind, u32 stage, u32 outcome) {
    f.set_bytes(t::kOpponents, opponents);
    rt::Cpu& c = cpu();
    const u32 regs[] = {t::kStart, t::kRun, t::kOpponents, r6, r7, r8, r9, stage_kind};
    for (u32 i = 0; i < 8; ++i) c.regs.gpr[3 + i] = regs[i];
    f.set_u32(c.regs.gpr[1] + 8, stage);
    f.set_u32(c.regs.gpr[1] + 12, outcome);
    f.call(at::gm_8017CE34);
  }
};

struct SpMatchSetUp : SetUpRun, ::testing::Test {
  SpMatchSetUp() : SetUpRun(false) {}
};

TEST_F(SpMatchSetUp, TwoOpponentsFillTheRulesThePlayersAndMarkTheRestEmpty) {
  run({5, 7, 33}, 2, 0, 0, 0x77, 40, 0x105, 1);

  EXPECT_EQ(u8_at(t::kRun + 12), 1);  // match kind
  EXPECT_EQ(u8_at(t::kStart + 0), 0x0A);  // the 3-bit field 2 and bit 6
  EXPECT_EQ(u8_at(t::kStart + 1), 0x40);
  EXPECT_EQ(u8_at(t::kStart + 4), 0x38);
  EXPECT_EQ(u8_at(t::kStart + 8), 1);
  EXPECT_EQ(u8_at(t::kStart + 10), 3);  // outcome 1
  EXPECT_EQ(u8_at(t::kStart + 11), 0xFF);
  EXPECT_EQ(u16_at(t::kStart + 14), 40);
  EXPECT_EQ(u32_at(t::kStart + 16), 0x77u);
  EXPECT_EQ(u32_at(t::kStart + 24), 0x1234u);
  EXPECT_EQ(u32_at(t::kStart + 32), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(t::kStart + 36), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(t::kStart + 48), 0x3F800000u);

  const auto human = f.calls_to(at::gm_SetupHumanPlayer);
  ASSERT_EQ(human.size(), 1u);
  EXPECT_EQ(std::vector<u32>(human[0].r.begin(), human[0].r.begin() + 5),
            (std::vector<u32>{t::player_entry(0), 9, 2, 3, 1}));
  EXPECT_EQ(u8_at(t::player_entry(0) + 10), 120);
  EXPECT_EQ(u8_at(t::player_entry(0) + 6), 0x55);
  const auto allies = f.calls_to(at::fn_8017DD7C);
  ASSERT_EQ(allies.size(), 1u);
  EXPECT_EQ(allies[0].arg(5), 0u);  // no ally callback
  EXPECT_EQ(allies[0].arg(4), t::kRun + 36);

  // Stage number and difficulty go to every callback; the stage's low byte only.
  const auto item = f.calls_to(t::kItemSettingFn);
  ASSERT_EQ(item.size(), 1u);
  EXPECT_EQ(item[0].arg(3), 5u);
  EXPECT_EQ(item[0].arg(4), 3u);

  const u32 attack = 0x3F8CCCCD;  // 1.1 rounded to single, not cut
  for (u32 c = 0; c < 2; ++c) {
    const u32 e = t::player_entry(1 + c);
    SCOPED_TRACE(c);
    EXPECT_EQ(u8_at(e + 0), c == 0 ? 5u : 7u);
    EXPECT_EQ(u8_at(e + 1), 1);
    EXPECT_EQ(u8_at(e + 2), 1);
    EXPECT_EQ(u8_at(e + 3), c == 0 ? 2u : 3u);  // (6 + c) mod 4
    EXPECT_EQ(u8_at(e + 9), 4);
    EXPECT_EQ(u8_at(e + 11), 0);
    EXPECT_EQ(u8_at(e + 14), 0x80);
    EXPECT_EQ(u8_at(e + 15), 0x20 + c);
    EXPECT_EQ(u32_at(e + 24), attack);
    EXPECT_EQ(u32_at(e + 28), 0x3F400000u);
    EXPECT_EQ(u32_at(e + 32), 0x3F800000u);
  }
  for (u32 n = 3; n < 6; ++n) EXPECT_EQ(u8_at(t::player_entry(n) + 1), 3) << n;

  // The colour table sees every costume choice, also the empty place's.
  const auto colours = f.calls_to(at::gmRegSetupEnemyColorTable);
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0].arg(3), 9u);
  EXPECT_EQ(colours[0].arg(5), t::kOpponents);
  EXPECT_EQ(u8_at(colours[0].arg(6) + 2), 0);
  EXPECT_EQ(f.calls_to(t::kCostumeFn).size(), 3u);

  EXPECT_TRUE(f.calls_to(at::gm_8016A22C).empty());
  EXPECT_TRUE(f.calls_to(at::gm_8016A21C).empty());
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017CE34, t::kLevelFn),
            (std::vector<u32>{pointer_site(8), pointer_site(8)}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017CE34, t::kDefenseFn), (std::vector<u32>{pointer_site(3)}));
}

TEST_F(SpMatchSetUp, ABossAmongTheOpponentsInstallsTheBattleController) {
  f.set_u8(t::kRun + 8, 0x02);  // opponents at double size
  f.set_u8(t::kStart + 10, 0x44);
  run({26, 33, 33}, 0, 0, 0, 0, 40, 1, 7);

  const u32 e = t::player_entry(1);
  EXPECT_EQ(u8_at(e + 0), 26);
  EXPECT_EQ(u8_at(e + 11), 2);
  EXPECT_EQ(u32_at(e + 32), 0x40000000u);
  EXPECT_EQ(u8_at(e + 12), 0x01);
  EXPECT_EQ(u8_at(e + 13), 0xA0);
  EXPECT_EQ(u16_at(e + 20), 300);
  EXPECT_EQ(u8_at(e + 6), 255);
  EXPECT_EQ(u8_at(e + 1), 1);
  EXPECT_EQ(u32_at(t::kStart + 0x44), at::fn_8017C71C);
  EXPECT_EQ(u8_at(t::kStart + 0) & 0x1C, 3 << 2);
  EXPECT_EQ(u8_at(t::kStart + 1), 0x78);
  EXPECT_EQ(u8_at(t::kStart + 2) & 0x08, 0x08);
  EXPECT_EQ(u8_at(t::kStart + 10), 0x44);  // an outcome word of 7 leaves the byte alone
  EXPECT_EQ(u8_at(t::kRun + 12), 6);
}

TEST_F(SpMatchSetUp, TheOpponentQueueGetsTheChoicesTheRatiosAndItsStackWords) {
  f.set_u8(t::kRun + 8, 0x08 | 0x04 | 0x01);
  run({27, 33, 33}, 0x103, 0x105, 0x1FF, 0, 40, 2, 0);

  const auto queue = f.calls_to(at::gm_8016A22C);
  ASSERT_EQ(queue.size(), 1u);
  const testing::StubCall& q = queue[0];
  EXPECT_EQ(std::vector<u32>(q.r.begin(), q.r.end()), (std::vector<u32>{27, 33, 33, 0, 3, 0, 1, 1}));
  EXPECT_EQ(q.farg(1), ppc::single_to_double(0x3F8CCCCD));
  EXPECT_EQ(q.farg(2), 0.75);
  std::vector<u32> words;
  for (u32 i = 0; i < 9; ++i) words.push_back(u32_at(q.sp + 8 + 4 * i));
  EXPECT_EQ(words, (std::vector<u32>{0, 9, 2, 0x20, 3, 5, 0x2222, 0xFF, 5}));
  EXPECT_EQ(f.calls_to(at::Stage_8022519C)[0].arg(3), 40u);
  EXPECT_EQ(f.calls_to(at::Ground_801C5AD0)[0].arg(3), 0x1111u);
  EXPECT_EQ(f.calls_to(at::fn_8016A450).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_8016A46C).size(), 1u);
  EXPECT_EQ(u8_at(t::player_entry(0) + 12) & 0x04, 0x04);
  EXPECT_EQ(u8_at(t::kStart + 0) & 0x1C, 6 << 2);
  EXPECT_EQ(u8_at(t::kStart + 10), 0);
  // Flags 0x01 and 0x08 with the first byte argument 3: match kind 4.
  EXPECT_EQ(u8_at(t::kRun + 12), 4);
  // The queued opponent takes callback index 0, and flag 0x04 makes it CPU type 27.
  const u32 e = t::player_entry(1);
  EXPECT_EQ(u8_at(e + 14), 27);
  EXPECT_EQ(u8_at(e + 12) & 0x20, 0x20);
  EXPECT_EQ(u8_at(e + 3), 0);
  for (const testing::StubCall& c : f.calls_to(t::kLevelFn)) EXPECT_EQ(c.arg(5), 0u);
  EXPECT_EQ(testing::return_offsets(f, at::gm_8017CE34, at::gm_8016A21C), (std::vector<u32>{16 * 4}));
}

TEST(SpMatchSetUpWithQueue, TheQueuesOwnSetUpReadsTheStackWordsWhereTheyArePut) {
  SetUpRun s(true);
  s.f.set_u8(t::kRun + 8, 0x08);
  s.run({27, 33, 33}, 0x103, 0x105, 0x1FF, 0, 40, 2, 0);

  EXPECT_EQ(s.u8_at(kQueue + 0x00), 27);
  EXPECT_EQ(s.u8_at(kQueue + 0x06), 0x20);  // the CPU level
  EXPECT_EQ(s.u8_at(kQueue + 0x07), 3);     // the length from the first byte argument
  EXPECT_EQ(s.u8_at(kQueue + 0x09), 5);     // the count of a kind-27 queue
  EXPECT_EQ(s.u8_at(kQueue + 0x0A), 0x22);  // the spawn base from the ground's answer
  EXPECT_EQ(s.u8_at(kQueue + 0x0B), 1);
  EXPECT_EQ(s.u8_at(kQueue + 0x0D), 1);
  EXPECT_EQ(s.u8_at(kQueue + 0x1AC), 9);
  EXPECT_EQ(s.u8_at(kQueue + 0x1B2), 2);
  EXPECT_EQ(s.u8_at(kQueue + 0x10) & 0x60, 0x60);
  EXPECT_EQ(s.u32_at(kQueue + 0x14), 0x3F8CCCCDu);
  EXPECT_EQ(s.u32_at(kQueue + 0x18), 0x3F400000u);
  EXPECT_EQ(s.u32_at(t::kStart + 0x54), kQueue);  // the rules name the queue
}

struct PastTheEntries {
  u32 teammates;
  std::vector<u8> opponents;
  u32 last_empty;  // the entry marked empty, 6 for none
};

TEST_F(SpMatchSetUp, NoOpponentIsEverWrittenPastTheSixEntries) {
  const u32 past = t::kStart + 0x138;
  // An empty first place before a boss raises the entry unchecked; a first
  // entry of 6 leaves no room at all.
  for (const PastTheEntries& c : {PastTheEntries{4, {33, 26, 26}, 5}, PastTheEntries{5, {3, 4, 5}, 6}}) {
    SCOPED_TRACE(c.teammates);
    f.clear_calls();
    f.set_u8(t::player_entry(5) + 1, 0);
    f.set_bytes(past, std::vector<u8>(0x24, 0x5A));
    teammates = c.teammates;
    run(c.opponents, 0, 0, 0, 0, 73, 1, 0);

    if (c.last_empty < 6) {
      EXPECT_EQ(u8_at(t::player_entry(c.last_empty) + 1), 3);
    }
    for (u32 b = 0; b < 0x24; ++b) EXPECT_EQ(u8_at(past + b), 0x5A) << b;
    EXPECT_TRUE(f.calls_to(at::gm_SetupPlayerDefaults).empty());
    EXPECT_EQ(u8_at(t::kRun + 12), 8);  // stage kind 73
  }
}

}  // namespace
}  // namespace korv::game::gm_sp_match_setup_smoke
