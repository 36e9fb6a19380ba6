// The all-star match preparation on the port fixture: a stage's preload and
// sound banks, the Prep of a stage match and of the interlude.
#include <gtest/gtest.h>

#include "gm_allstar_fixture.h"

namespace korv::game::gm_allstar_match_prep_smoke_test {
namespace gm_allstar_match_prep_smoke {
namespace {

using namespace gm_allstar_fixture;  // NOLINT: the fixture's names

struct AllStarMatchPrep : ::testing::Test, AllStarFixture {
  AllStarMatchPrep() {
    // The preload calls the costume function through this word, so it must hold a callable address
    // before any test that reaches kPreload, the interlude included.
    f.set_u32(kMode + 0x54, kTableCostume);
    f.set_bytes(kMode, {10, 0, 1});  // kind 10, costume 0, difficulty 1
  }
  // Entries are 16 bytes, five difficulties to a stage: stage 2 at difficulty 1 is entry 11, at
  // kTable + 176.
  u32 table_entry(u32 stage, u32 difficulty) { return kTable + 16 * (5 * stage + difficulty); }
  void preload(u32 stage) {
    f.cpu().regs.gpr[3] = kMode;
    f.cpu().regs.gpr[4] = stage;
    f.call(kPreload);
  }
};

TEST_F(AllStarMatchPrep, PreloadTakesTableCostumesAndAvoidsThePlayers) {
  set_stage(2, 5, 2);
  set_opponent(5, 0, 0, 0x20, 10);
  set_opponent(6, 0, 0, 0x21, 11);
  // The opponents' costume bytes are three apart, at +7, +10 and +13. Opponent 0 is kind 10 in
  // costume 0, just like the player, so it must move on to costume 1.
  f.set_u8(table_entry(2, 1) + 7, 0);   // opponent 0 wears the player's costume
  f.set_u8(table_entry(2, 1) + 10, 2);
  // The stage has two opponents, so this third costume must go unused.
  f.set_u8(table_entry(2, 1) + 13, 3);
  preload(2);
  const u32 p = kPreloadRecord;
  EXPECT_EQ(word(p + 12), 0x20u);
  const u32 fighters[][2] = {{10, 0}, {10, 1}, {11, 2}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(word(p + 16 + 8 * i), fighters[i][0]) << i;
    EXPECT_EQ(byte(p + 20 + 8 * i), fighters[i][1]) << i;
  }
  std::vector<u32> kinds;
  for (const auto& c : f.calls_to(kKindBanks)) kinds.push_back(c.arg(3));
  // The player comes first, then three opponent slots. The unfilled third slot still asks for
  // banks, with the empty kind 33.
  EXPECT_EQ(kinds, (std::vector<u32>{10, 10, 11, 33}));
  EXPECT_EQ(f.calls_to(kStageBanks).at(0).arg(3), 0x20u);
  const auto load = f.calls_to(kBanksLoad).at(0);
  EXPECT_EQ(load.arg(3), 12u);
  // The 64-bit bank mask arrives in two halves. Kind 33 supplies 0x2 in the high one; kinds 10 and
  // 11 supply 0x400 and 0x800 in the low one, each joined with the stage's own bit.
  EXPECT_EQ(load.arg(5), 0x40000000u | 0x2u);
  EXPECT_EQ(load.arg(6), 0x00100000u | (1u << 10) | (1u << 11));
  EXPECT_EQ(f.calls_to(kPreloadBanks).at(0).arg(3), 199u);
  EXPECT_EQ(f.calls_to(kPreloadStep).at(0).arg(3), 4u);
  EXPECT_EQ(f.calls_to(kBanksReset).at(0).arg(3), 28u);
  EXPECT_EQ(f.calls_to(kPreloadFlush).size(), 2u);
  EXPECT_EQ(f.calls_to(kCostumeCount).at(0).arg(3), 10u);
}

TEST_F(AllStarMatchPrep, LastStagePreloadsThreeOfTheBonusKind) {
  set_stage(12, 22, 1);
  set_opponent(22, 0, 0, 0x30, 7);
  preload(12);
  // The stage lists a single opponent of kind 7, yet all three entries are overwritten with kind 3
  // and costume 0xFF.
  for (u32 i = 1; i <= 3; ++i) {
    EXPECT_EQ(word(kPreloadRecord + 16 + 8 * i), 3u) << i;
    EXPECT_EQ(byte(kPreloadRecord + 20 + 8 * i), 0xFFu) << i;
  }
}

TEST_F(AllStarMatchPrep, StageMatchPrepFillsTheStartRecord) {
  set_stage(2, 5, 2);
  set_opponent(5, 0, 0, 0x20, 10);
  set_opponent(6, 0, 0, 0x21, 11);
  f.set_u8(kResults + 5, 2);
  // The stage number sits above the low three bits: 0x10 >> 3 is 2, the stage set up above.
  f.set_u8(kEntry, 0x10);
  // Split at 60 to the second: 125 gives 2 and a remainder of 5. The match stores the remainder
  // plus one, hence the 6 expected below.
  f.set_u32(kMode + 0x9C, 125);
  f.set_u16(kMode + 0x74, 0x1234);
  f.set_u8(kMode + 0x08, 0x80);
  // Starting from all ones shows which bits get cleared: 0x00040300 in the second word, and 0x40
  // in the byte at +108 because the scene is not 0.
  f.set_u32(kEnter + 32, 0xFFFFFFFF);
  f.set_u32(kEnter + 36, 0xFFFFFFFF);
  f.set_u8(kEnter + 108, 0xFF);
  std::vector<u8> kinds_seen;
  // The kinds are passed by a pointer into the caller's stack frame, so they are copied while the
  // call is still in progress.
  f.stub(kMatchSetUp, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) kinds_seen.push_back(rt::read8(c, c.regs.gpr[5] + i));
  });
  run(kMatchPrep);
  const auto set_up = f.calls_to(kMatchSetUp).at(0);
  EXPECT_EQ(set_up.arg(3), kEnter);
  EXPECT_EQ(set_up.arg(4), kMode);
  EXPECT_EQ(set_up.arg(10), 0x20u);
  // Equal values from different sources: the word at +8 is the stage number, the one at +12 the
  // byte planted at kResults + 5.
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 8), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 12), 2u);
  EXPECT_EQ(kinds_seen, (std::vector<u8>{10, 11, 33}));
  EXPECT_EQ(byte(kMode + 0x0B), 4u);
  EXPECT_EQ(byte(kMode + 0x08), 0u);
  EXPECT_EQ(byte(kEnter + 0) & 0x03, 0x03u);
  EXPECT_EQ(byte(kEnter + 1) & 0x80, 0x80u);
  EXPECT_EQ(word(kEnter + 16), 2u);
  EXPECT_EQ(byte(kEnter + 20), 6u);
  EXPECT_EQ(word(kEnter + 32), 0xFFFFFFFFu);
  EXPECT_EQ(word(kEnter + 36), 0xFFFBFCFFu);
  EXPECT_EQ(byte(kEnter + 108), 0xBFu);
  EXPECT_EQ(rt::read16(f.cpu(), kEnter + 112), 0x1234u);
  EXPECT_EQ(byte(kMode + 0x07), 0x10u);
  EXPECT_TRUE(f.calls_to(kStartRecord).empty());
  EXPECT_EQ(f.calls_to(kLoadRumble).at(0).arg(3), kEnter);
}

TEST_F(AllStarMatchPrep, LastStageMatchAddsTheSpecialOpponents) {
  set_stage(12, 22, 1);
  set_opponent(22, 0, 0, 0x30, 7);
  // 96 >> 3 is 12, the last stage, the case in which kStartRecord is called.
  f.set_u8(kEntry, 96);
  f.set_u8(kMode + 2, 3);
  // Hundredths: 150 and 50 reach the start record as 1.5 and 0.5, both exact in binary, so plain
  // equality works.
  f.set_u16(table_entry(12, 3) + 2, 150);
  f.set_u16(table_entry(12, 3) + 4, 50);
  f.set_u8(table_entry(12, 3) + 6, 0x9A);
  f.set_u8(kEnter + 96, 0x85);
  f.set_u8(kEnter + 99, 4);
  run(kMatchPrep);
  const auto s = f.calls_to(kStartRecord).at(0);
  const u32 regs[] = {3, 33, 33, 0, 0, 0, 1, 0};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(s.arg(3 + i), regs[i]) << i;
  EXPECT_EQ(s.farg(1), 1.5);
  EXPECT_EQ(s.farg(2), 0.5);
  // 0x85 and 4 come from kEnter + 96 and + 99, and 0x9A from the table entry at +6. The bytes must
  // arrive zero-extended.
  const u32 stack[] = {0, 0x85, 4, 0x9A, 25, 5, 1, 0, 1};
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(rt::read32(f.cpu(), s.sp + 8 + 4 * i), stack[i]) << i;
  EXPECT_EQ(byte(kEnter + 4) & 0x04, 0x04u);
  // The mask covers a three-bit field, which must hold 6: 6 << 2 is 0x18.
  EXPECT_EQ(byte(kEnter + 0) & 0x1C, 0x18u);
  EXPECT_EQ(f.calls_to(kStartDone).at(0).arg(3), kEnter);
}

TEST_F(AllStarMatchPrep, InterludePlacesTheOpponentsAndAnnouncesTheNextStage) {
  set_stage(2, 5, 2);
  set_stage(3, 20, 3);
  set_opponent(5, 0, 0, 0x20, 10);
  set_opponent(6, 0, 0, 0x21, 11);
  for (u32 k = 20; k < 25; ++k) set_opponent(k, 0, 0, 0x22, u8(0x80 + k));
  // 33 marks a free slot. Left at another value, the slots would all look taken and the draw would
  // repeat.
  for (u32 i = 0; i < 26; ++i) f.set_u8(kMode + 0x76 + i, 33);
  f.set_u8(kResults + 5, 1);
  f.set_u8(kEntry, 0x10);
  f.set_u32(kMode + 0x9C, 125);
  f.set_u8(kEnter + 0, 0x02);
  f.set_u8(kEnter + 4, 0x08);
  // The first opponent takes slot 4. The second draws 4 as well, finds it occupied and draws again
  // for 9, which makes three draws for two opponents.
  randi = {4, 4, 9};
  run(kInterludePrep);
  EXPECT_EQ(byte(kMode + 0x08) & 0x80, 0x80u);
  const auto set_up = f.calls_to(kMatchSetUp).at(0);
  EXPECT_EQ(set_up.arg(10), 85u);
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 8), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 12), 1u);
  EXPECT_EQ(byte(kEnter + 0) & 0x03, 0x01u);
  EXPECT_EQ(byte(kEnter + 1) & 0xB0, 0xB0u);
  EXPECT_EQ(byte(kEnter + 4) & 0x08, 0u);
  EXPECT_EQ(word(kEnter + 16), 2u);
  // Unlike the match, the interlude adds no extra frame: 125 leaves 5.
  EXPECT_EQ(byte(kEnter + 20), 5u);
  EXPECT_EQ(byte(kEnter + 13), 120u);
  EXPECT_EQ(byte(kEnter + 7), 9u);
  EXPECT_EQ(byte(kEnter + 109) & 0x20, 0x20u);
  EXPECT_EQ(byte(kMode + 0x76 + 4), 10u);
  EXPECT_EQ(byte(kMode + 0x76 + 9), 11u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 3u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 26u);
  // The next stage is recorded as its number, its opponent count and then their kinds, kept as
  // plain bytes.
  EXPECT_EQ(byte(kMode + 0x94), 3u);
  EXPECT_EQ(byte(kMode + 0x95), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(byte(kMode + 0x96 + i), 0x80 + 20 + i) << i;
  std::vector<u32> extras;
  for (const auto& c : f.calls_to(kExtraAdd)) extras.push_back(c.arg(3));
  // Extras run from the next stage's first opponent, 20, through 24, the last in the table, not
  // just the three of that stage. Their kinds are passed sign-extended, so 0x94 becomes
  // 0xFFFFFF94.
  EXPECT_EQ(extras, (std::vector<u32>{0xFFFFFF94u, 0xFFFFFF95u, 0xFFFFFF96u, 0xFFFFFF97u, 0xFFFFFF98u}));
  EXPECT_EQ(f.calls_to(kExtrasClear).at(0).arg(3), kEnter);
  EXPECT_EQ(f.calls_to(kPreloadScene).size(), 1u);
  EXPECT_EQ(word(kEnter + 80), kInterludeFlash);
}

}  // namespace
}  // namespace gm_allstar_match_prep_smoke
}  // namespace korv::game::gm_allstar_match_prep_smoke_test
