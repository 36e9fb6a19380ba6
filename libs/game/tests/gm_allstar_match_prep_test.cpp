// The all-star match preparation: a stage's preload with signed kinds and
// the ported costume helpers, the distinct call sites of one callee, the
// time split with negative totals, and the interlude's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gm_allstar_fixture.h"

namespace korv::game::gm_allstar_match_prep_cases {
namespace {

using namespace gm_allstar_fixture;  // NOLINT: the fixture's names

struct AllStarMatchPrepCases : ::testing::Test, AllStarFixture {
  // The stage number as a recording stand-in, so that its call sites show.
  void record_stage_numbers() {
    f.stub(kStageNumber, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] >> 3) & 31; });
  }
  AllStarMatchPrepCases() {
    f.set_u32(kMode + 0x54, kTableCostume);
    for (u32 i = 0; i < 26; ++i) f.set_u8(kMode + 0x76 + i, 33);
  }
  u32 table_entry(u32 stage, u32 difficulty) { return kTable + 16 * (5 * stage + difficulty); }
  void preload(u32 stage) {
    f.cpu().regs.gpr[3] = kMode;
    f.cpu().regs.gpr[4] = stage;
    f.call(kPreload);
  }
  std::vector<u32> first_args(u32 target) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(AllStarMatchPrepCases, OneOpponentStageWritesOnlyItsPreloadEntry) {
  set_stage(4, 11, 1);
  set_opponent(11, 0, 0, 0x1F, 0x0C);
  f.set_bytes(kMode, {0x85, 3, 2});
  f.set_u8(table_entry(4, 2) + 7, 3);  // the player's costume, another kind: kept
  for (u32 i = 16; i < 48; ++i) f.set_u8(kPreloadRecord + i, 0xCC);
  preload(4);
  EXPECT_EQ(word(kPreloadRecord + 12), 0x1Fu);
  EXPECT_EQ(word(kPreloadRecord + 16), 0xFFFFFF85u);
  EXPECT_EQ(byte(kPreloadRecord + 20), 3u);
  EXPECT_EQ(word(kPreloadRecord + 24), 0x0Cu);
  EXPECT_EQ(byte(kPreloadRecord + 28), 3u);
  for (u32 i = 32; i < 48; ++i) EXPECT_EQ(byte(kPreloadRecord + i), 0xCCu) << i;
  // Banks for the player and all three kinds, the empty ones included.
  EXPECT_EQ(first_args(kKindBanks), (std::vector<u32>{0xFFFFFF85u, 0x0C, 33, 33}));
  // The player's banks from the first site, then each kind's from a site of its own, in order.
  EXPECT_EQ(testing::return_offsets(f, kPreload, kKindBanks), (std::vector<u32>{36, 40, 44, 48}));
  // The colour helper sees the player's kind signed; its count call shows it.
  EXPECT_EQ(first_args(kCostumeCount), (std::vector<u32>{0xFFFFFF85u}));
  // 0x85 & 63 is 5, 0x0C is 12, 33 is bit 1 of the high word.
  const auto load = f.calls_to(kBanksLoad).at(0);
  EXPECT_EQ(load.arg(5), 0x40000000u | 0x2u);
  EXPECT_EQ(load.arg(6), 0x00100000u | (1u << 5) | (1u << 12));
}

TEST_F(AllStarMatchPrepCases, PreloadCallsInTheirOrderFromTheirOwnSites) {
  set_stage(2, 5, 3);
  for (u32 k = 5; k < 8; ++k) set_opponent(k, 0, 0, 0x20, u8(k));
  f.set_bytes(kMode, {1, 0, 0});
  preload(2);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kCostumeCount, kPreloadScene, kPreloadReset, kPreloadFlush, kPreloadBanks,
                                     kPreloadStep, kPreloadFlush, kKindBanks, kKindBanks, kKindBanks, kKindBanks,
                                     kStageBanks, kBanksReset, kBanksLoad, kBanksStart}));
  // The two flushes are two calls in the guest code: before and after the
  // fighters are written.
  EXPECT_EQ(testing::return_offsets(f, kPreload, kPreloadFlush), (std::vector<u32>{20, 32}));
}

TEST_F(AllStarMatchPrepCases, PreloadPassesTheCostumeWordItsArguments) {
  // A costume word of our own in m+0x54, low bits set: called with them cleared.
  constexpr u32 kCostumeOf = 0x80605000;
  std::vector<std::array<u32, 3>> seen;
  f.stub(kCostumeOf, [&](rt::Cpu& c) {
    seen.push_back({c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]});
    c.regs.gpr[3] = 0x300 | (c.regs.gpr[5] + 0x80);  // only the low byte is a costume
    // The difficulty is read again before each call.
    rt::write8(c, kMode + 2, u8(rt::read8(c, kMode + 2) + 1));
  });
  f.set_u32(kMode + 0x54, kCostumeOf | 3);
  // The stage table entry takes the full word; the costume word gets its low byte.
  set_stage(0x104, 0, 3);
  for (u32 k = 0; k < 3; ++k) set_opponent(k, 0, 0, 0x20, u8(10 + k));
  f.set_bytes(kMode, {20, 1, 0x82});
  preload(0x104);
  ASSERT_EQ(seen.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i][0], 4u) << i;
    EXPECT_EQ(seen[i][1], 0x82u + i) << i;
    EXPECT_EQ(seen[i][2], i) << i;
    EXPECT_EQ(byte(kPreloadRecord + 20 + 8 * (i + 1)), 0x80 + i) << i;
  }
}

TEST_F(AllStarMatchPrepCases, PortedHelpersReplaceOnlySameKindClashes) {
  // The player is kind 0x85 in costume 2; opponents 0 and 2 are of the same
  // kind, 0 in the player's costume, 2 undecided (255 in the table).
  set_stage(6, 14, 3);
  set_opponent(14, 0, 0, 0x22, 0x85);
  set_opponent(15, 0, 0, 0x22, 0x09);
  set_opponent(16, 0, 0, 0x22, 0x85);
  f.set_bytes(kMode, {0x85, 2, 1});
  const u32 e = table_entry(6, 1);
  f.set_u8(e + 7, 2);
  f.set_u8(e + 10, 2);  // another kind in the player's costume: kept
  f.set_u8(e + 13, 0xFF);
  preload(6);
  const u32 expected[][2] = {{0xFFFFFF85u, 2}, {0xFFFFFF85u, 0}, {9, 2}, {0xFFFFFF85u, 1}};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(word(kPreloadRecord + 16 + 8 * i), expected[i][0]) << i;
    EXPECT_EQ(byte(kPreloadRecord + 20 + 8 * i), expected[i][1]) << i;
  }
  EXPECT_TRUE(f.calls_to(kReport).empty());
}

TEST_F(AllStarMatchPrepCases, LastStageSetsTheBonusKindsAfterTheColours) {
  set_stage(12, 20, 2);
  set_opponent(20, 0, 0, 0x2A, 5);
  set_opponent(21, 0, 0, 0x2B, 6);
  f.set_bytes(kMode, {5, 0, 0});
  f.set_u8(table_entry(12, 0) + 7, 0);  // clash: the colour helper runs first
  preload(12);
  for (u32 i = 1; i < 4; ++i) {
    EXPECT_EQ(word(kPreloadRecord + 16 + 8 * i), 3u) << i;
    EXPECT_EQ(byte(kPreloadRecord + 20 + 8 * i), 0xFFu) << i;
  }
  EXPECT_EQ(word(kPreloadRecord + 12), 0x2Au);
  EXPECT_EQ(first_args(kKindBanks), (std::vector<u32>{5, 3, 3, 3}));
  const u32 sp = f.calls_to(kPreloadScene).at(0).sp;
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(byte(sp + 40 + i), 3u) << i;
    EXPECT_EQ(byte(sp + 36 + i), 0u) << i;
  }
}

TEST_F(AllStarMatchPrepCases, StageMatchTimeSplitAndFirstSceneBit) {
  struct Case {
    u8 scene;
    u32 total;
    u32 seconds;
    u8 frames_byte;
    u8 bit;
  };
  const Case cases[] = {
      {0x00, 125, 2, 6, 0x40},  {0x08, 59, 0, 60, 0}, {0x01, 60, 1, 1, 0},
      {0x10, 0xFFFFFF83u, 0xFFFFFFFEu, 0xFC, 0},  // -125: truncation toward zero
      {0x00, 0x80000000u, 0xFDDDDDDEu, 0xF9, 0x40},
  };
  for (u32 n = 0; n < 3; ++n) set_stage(n, n, 1);
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kEntry, c.scene);
    f.set_u32(kMode + 0x9C, c.total);
    f.set_u8(kEnter + 108, c.bit ? 0x00 : 0xFF);
    run(kMatchPrep);
    EXPECT_EQ(word(kEnter + 16), c.seconds) << int(c.scene);
    EXPECT_EQ(byte(kEnter + 20), c.frames_byte) << int(c.scene);
    EXPECT_EQ(byte(kEnter + 108), c.bit ? 0x40 : 0xBF) << int(c.scene);
  }
}

TEST_F(AllStarMatchPrepCases, StageMatchNumbersTheStageThreeTimes) {
  set_stage(3, 8, 2);
  set_opponent(8, 0, 0, 0x2C, 1);
  set_opponent(9, 0, 0, 0x2D, 2);
  f.set_u8(kResults + 8, 0x81);
  f.set_u8(kEntry, 0x1F);
  record_stage_numbers();
  run(kMatchPrep);
  // The three stage-number calls are three guest sites, before the set-up.
  EXPECT_EQ(testing::return_offsets(f, kMatchPrep, kStageNumber), (std::vector<u32>{8, 12, 16}));
  const auto set_up = f.calls_to(kMatchSetUp).at(0);
  EXPECT_EQ(set_up.arg(5), set_up.sp + 80);
  for (u32 r = 6; r <= 9; ++r) EXPECT_EQ(set_up.arg(r), 0u) << r;
  EXPECT_EQ(set_up.arg(10), 0x2Cu);
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 8), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 12), 0x81u);
  EXPECT_EQ(byte(kMode + 0x07), 0x1Fu);
}

TEST_F(AllStarMatchPrepCases, StageMatchStoresTheModeRecordAndBitsInOrder) {
  set_stage(1, 0, 1);
  f.set_u8(kEntry, 0x0A);
  f.set_u8(kMode + 0x08, 0xFF);
  f.set_u8(kMode + 0x0B, 0xFF);
  f.set_u8(kEnter + 0, 0xFC);
  f.set_u8(kEnter + 1, 0x7F);
  f.set_u32(kEnter + 32, 0x12345678);
  f.set_u32(kEnter + 36, 0xFFFFFFFF);
  f.set_u16(kMode + 0x74, 0x9ABC);
  f.cpu().regs.gpr[3] = kEntry;
  const auto log = f.call(kMatchPrep);
  std::vector<std::string> kept;
  for (const auto& s : testing::store_texts(log)) {
    const u32 addr = std::stoul(s.substr(0, 8), nullptr, 16);
    if ((addr >= kMode && addr < kMode + 0xA0) || (addr >= kEnter && addr < kEnter + 0x100)) kept.push_back(s);
  }
  auto t = [](u32 a, const char* b) { return fmt::format("{:08X}: {}", a, b); };
  // The set-up stub writes nothing; so every store is the port's own.
  const std::vector<std::string> expected = {
      t(kMode + 0x0B, "04"),     t(kMode + 0x08, "00"),    t(kEnter + 0, "FE"),
      t(kEnter + 0, "FF"),       t(kEnter + 1, "FF"),      t(kEnter + 16, "00000000"),
      t(kEnter + 20, "01"),      t(kEnter + 108, "00"),     t(kEnter + 112, "9ABC"),  t(kMode + 0x07, "0A")};
  // The doubleword at D+32 goes back, as one store or two words in either
  // order, between the time and the first-scene bit.
  const std::string whole = t(kEnter + 32, "12345678FFFBFCFF");
  if (kept.size() > 7 && kept[7] == whole) kept.insert(kept.begin() + 8, whole);
  ASSERT_EQ(kept.size(), expected.size() + 2) << ::testing::PrintToString(kept);
  std::vector<std::string> words = {kept[7], kept[8]};
  std::sort(words.begin(), words.end());
  if (words[0] != whole) {
    EXPECT_EQ(words, (std::vector<std::string>{t(kEnter + 32, "12345678"), t(kEnter + 36, "FFFBFCFF")}));
  }
  kept.erase(kept.begin() + 7, kept.begin() + 9);
  EXPECT_EQ(kept, expected);
}

TEST_F(AllStarMatchPrepCases, LastStageMatchHandsTheTableValuesInBothHalves) {
  set_stage(12, 22, 1);
  set_opponent(22, 0, 0, 0x30, 7);
  f.set_u8(kEntry, 96);
  f.set_u8(kMode + 2, 2);
  f.set_u16(table_entry(12, 2) + 2, 0xFFFF);  // zero-extended: 655.35
  f.set_u16(table_entry(12, 2) + 4, 1);
  f.set_u8(table_entry(12, 2) + 6, 0xF0);
  f.set_u8(kEnter + 0, 0xFF);
  f.set_u8(kEnter + 4, 0x00);
  f.set_u8(kEnter + 96, 0x90);
  f.set_u8(kEnter + 99, 0x81);
  run(kMatchPrep);
  const auto s = f.calls_to(kStartRecord).at(0);
  const f64 b = f64(f32(655.35)), a = f64(f32(0.01));
  EXPECT_EQ(s.farg(1), b);
  EXPECT_EQ(s.f_ps1[0], b);
  EXPECT_EQ(s.farg(2), a);
  EXPECT_EQ(s.f_ps1[1], a);
  const u32 stack[] = {0, 0x90, 0x81, 0xF0, 25, 5, 1, 0, 1};
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(rt::read32(f.cpu(), s.sp + 8 + 4 * i), stack[i]) << i;
  // The three-bit field becomes 6 beside the bits already set.
  EXPECT_EQ(byte(kEnter + 0), 0xFBu);
  EXPECT_EQ(byte(kEnter + 4), 0x04u);
  // The special start record and its completion come after the set-up, before the rumble flag.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kMatchSetUp || c.target == kStartRecord || c.target == kStartDone || c.target == kLoadRumble)
      order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kMatchSetUp, kStartRecord, kStartDone, kLoadRumble}));
}

TEST_F(AllStarMatchPrepCases, InterludeTimeSplitHasNoExtraFrame) {
  set_stage(0, 0, 0);
  set_stage(1, 30, 0);  // nobody still to come: no extra fighters
  const std::pair<u32, std::pair<u32, u8>> cases[] = {
      {125, {2, 5}}, {59, {0, 59}}, {60, {1, 0}}, {0xFFFFFF83u, {0xFFFFFFFEu, 0xFB}}};
  for (const auto& [total, split] : cases) {
    f.clear_calls();
    f.set_u8(kEntry, 0x04);
    f.set_u32(kMode + 0x9C, total);
    run(kInterludePrep);
    EXPECT_EQ(word(kEnter + 16), split.first) << total;
    EXPECT_EQ(byte(kEnter + 20), split.second) << total;
    EXPECT_TRUE(f.calls_to(kExtraAdd).empty()) << total;
    EXPECT_EQ(byte(kMode + 0x95), 0u) << total;
    EXPECT_EQ(byte(kMode + 0x94), 1u) << total;
  }
}

TEST_F(AllStarMatchPrepCases, InterludeExtraFightersRunFromTheNextStageToTheLast) {
  struct Case {
    u32 first;
    std::vector<u32> kinds;
  };
  for (u32 k = 0; k < 25; ++k) set_opponent(k, 0, 0, 0x20, u8(0x70 + 2 * k));
  const Case cases[] = {
      {24, {0xFFFFFFA0u}},
      {22, {0xFFFFFF9Cu, 0xFFFFFF9Eu, 0xFFFFFFA0u}},
      {25, {}},
      {0x100, {}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_stage(5, 2, 0);
    set_stage(6, c.first, 0);
    f.set_u8(kEntry, 0x28);
    run(kInterludePrep);
    EXPECT_EQ(first_args(kExtraAdd), c.kinds) << c.first;
    for (const auto& call : f.calls_to(kExtraAdd)) EXPECT_EQ(call.arg(4), 0u);
    // The next stage's preload comes after them.
    EXPECT_EQ(f.calls_to(kPreloadScene).size(), 1u);
    EXPECT_EQ(byte(kMode + 0x94), 6u);
  }
}

TEST_F(AllStarMatchPrepCases, InterludeAfterTheLastStageReadsPastTheTable) {
  // Stage 12 is followed by the eight bytes after the stage table.
  set_stage(12, 22, 3);
  for (u32 k = 0; k < 25; ++k) set_opponent(k, 0, 0, 0x20, u8(0x40 + k));
  f.set_u32(kStages + 104, 1);
  f.set_u32(kStages + 108, 2);
  f.set_u8(kEntry, 0x60);
  randi = {0, 1, 2};
  record_stage_numbers();
  run(kInterludePrep);
  EXPECT_EQ(byte(kMode + 0x76 + 0), 0x40u + 22);
  EXPECT_EQ(byte(kMode + 0x76 + 1), 0x40u + 23);
  EXPECT_EQ(byte(kMode + 0x76 + 2), 0x40u + 24);
  EXPECT_EQ(byte(kMode + 0x94), 13u);
  EXPECT_EQ(byte(kMode + 0x95), 2u);
  EXPECT_EQ(byte(kMode + 0x96), 0x41u);
  EXPECT_EQ(byte(kMode + 0x97), 0x42u);
  EXPECT_EQ(first_args(kExtraAdd).size(), 24u);
  EXPECT_EQ(testing::return_offsets(f, kInterludePrep, kStageNumber), (std::vector<u32>{8, 16}));
}

TEST_F(AllStarMatchPrepCases, InterludeRedrawsUntilAnEmptySlot) {
  set_stage(2, 3, 1);
  set_stage(3, 30, 0);
  set_opponent(3, 0, 0, 0x20, 0x99);
  f.set_u8(kMode + 0x76 + 7, 0x10);
  f.set_u8(kMode + 0x76 + 25, 0x11);
  f.set_u8(kEntry, 0x12);
  randi = {7, 25, 7, 25};
  run(kInterludePrep);
  // The fifth draw is 0 (the fixture's default): slot 0 is empty.
  EXPECT_EQ(first_args(kRandi), (std::vector<u32>{26, 26, 26, 26, 26}));
  EXPECT_EQ(byte(kMode + 0x76), 0x99u);
  EXPECT_EQ(byte(kMode + 0x76 + 7), 0x10u);
  EXPECT_EQ(byte(kMode + 0x76 + 25), 0x11u);
  const auto set_up = f.calls_to(kMatchSetUp).at(0);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read8(f.cpu(), set_up.sp + 56 + i), 33u) << i;
  EXPECT_EQ(set_up.arg(5), set_up.sp + 56);
}

}  // namespace
}  // namespace korv::game::gm_allstar_match_prep_cases
