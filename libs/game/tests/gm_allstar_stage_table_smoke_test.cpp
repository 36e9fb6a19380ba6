// The all-star per-stage table accessors and the post-match flags of a
// finished all-star match, on the port fixture.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_allstar_stage_table_smoke_test {
namespace gm_allstar_stage_table_smoke {
namespace {

// These are guest addresses. The table and the mode block are data, while kDamage through kFlags
// are functions. Of those functions only kFlags runs as guest code; the other five are stubbed in
// the constructor.
constexpr u32 kTable = 0x803D9910;
constexpr u32 kMode = 0x80473A18;
constexpr u32 kDamage = 0x800342B4;
constexpr u32 kSelection = 0x8015CDE0;
constexpr u32 kRules = 0x8016AE50;
constexpr u32 kFrames = 0x8016AEDC;
constexpr u32 kBonus = 0x8017E318;
constexpr u32 kFlags = 0x8018A364;
constexpr u32 kRulesRecord = 0x80600000, kSaved = 0x80600100, kResult = 0x80601000;

struct StageTable : ::testing::Test {
  testing::PortFixture f;
  u32 frames = 0, damage = 0, bonus = 0;
  // The rules and saved-data stubs answer with fixed scratch addresses. The other three read the
  // fixture's members at call time, so a test can change frames, damage or bonus between two
  // calls.
  StageTable() {
    f.register_unit("vantor/gm/gm_18A1");
    f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesRecord; });
    f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
    f.stub(kFrames, [this](rt::Cpu& c) { c.regs.gpr[3] = frames; });
    f.stub(kDamage, [this](rt::Cpu& c) { c.regs.gpr[3] = damage; });
    f.stub(kBonus, [this](rt::Cpu& c) { c.regs.gpr[3] = bonus; });
    plant_calls(f, kFlags, {kRules, kBonus, kSelection, kFrames, kDamage});
  }
  // A record is 16 bytes and a stage owns five in a row, one per difficulty. Stage 12 at
  // difficulty 4 is record 64, so it starts 0x400 bytes into the table.
  u32 entry(u32 stage, u32 difficulty) { return kTable + 16 * (5 * stage + difficulty); }
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // Doesn't clear the flag bytes first, so a bit set by an earlier call stays until the test
  // resets that byte.
  void flags() {
    f.cpu().regs.gpr[3] = kResult;
    f.call(kFlags);
  }
};

TEST_F(StageTable, ByteAccessorsReadTheEntryOfStageAndDifficulty) {
  const u32 e = entry(12, 4);
  // Each byte holds 0xA0 plus its own offset, so a result shows which offset was read.
  for (u32 i = 0; i < 16; ++i) f.set_u8(e + i, u8(0xA0 + i));
  struct Case {
    u32 addr, opponent, expected;
  };
  // Opponents have three bytes each from offset 6 on, and the last three accessors start at 6, 7
  // and 8. Opponent 2 through 0x8018A228 is 6 + 3 * 2 = 12, hence 0xAC.
  const Case cases[] = {{0x8018A160, 0, 0xA0}, {0x8018A228, 0, 0xA6}, {0x8018A228, 2, 0xAC},
                        {0x8018A25C, 1, 0xAA}, {0x8018A290, 2, 0xAE}};
  for (const Case& c : cases) {
    f.cpu().regs.gpr[3] = 0x30C;  // only the low bytes count
    f.cpu().regs.gpr[4] = 0x104;
    f.cpu().regs.gpr[5] = 0x100 | c.opponent;
    f.call(c.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << std::hex << c.addr;
  }
}

TEST_F(StageTable, HundredthsAccessorsDivideBy100InSingle) {
  f.set_u16(entry(12, 2) + 2, 150);
  f.set_u16(entry(12, 2) + 4, 33);
  // 1.5 is exact in binary but 0.33 is not, so that expectation has to be rounded to f32 before it
  // can compare equal.
  const std::pair<u32, f64> cases[] = {{0x8018A188, 1.5},
                                       {0x8018A2C4, 1.5},
                                       {0x8018A1D8, f64(f32(33.0 / 100.0))},
                                       {0x8018A314, f64(f32(33.0 / 100.0))}};
  for (const auto& [addr, value] : cases) {
    f.cpu().regs.gpr[3] = 12;
    f.cpu().regs.gpr[4] = 2;
    f.call(addr);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, value) << std::hex << addr;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, value) << std::hex << addr;
  }
}

TEST_F(StageTable, WithoutTheRulesBitOnlyTheBonusFlag) {
  bonus = 1;
  flags();
  EXPECT_EQ(byte(kResult + 1098), 0x08);
  EXPECT_EQ(byte(kResult + 1096), 0);
  EXPECT_TRUE(f.calls_to(kFrames).empty());
  bonus = 0xFFFFFFFF;  // signed: not above 0
  f.set_u8(kResult + 1098, 0);
  flags();
  EXPECT_EQ(byte(kResult + 1098), 0);
}

TEST_F(StageTable, FinishedRunFlags) {
  f.set_u8(kRulesRecord + 4, 0x04);
  f.set_u8(kMode + 2, 4);
  // This word is added to the frame count: 25000 + 200 = 25200, which is just too slow for 0x40
  // and gives 0x80.
  f.set_u32(kMode + 0x20, 200);
  f.set_u32(kMode + 0x1C, 0);
  f.set_u32(kResult + 156, 0);
  f.set_u8(kMode + 0x0E, 1);
  f.set_u8(kSaved + 1, 3);
  f.set_u8(kResult + 96, 3);
  frames = 25000;
  damage = 0;
  flags();
  // 0x20 marks the finished run, 0x04 comes from difficulty 4, and 0x02 from damage 0 equalling
  // the sum of the two zero words.
  EXPECT_EQ(byte(kResult + 1096), 0x20 | 0x04 | 0x02);
  EXPECT_EQ(byte(kResult + 1097), 0x02 | 0x04);
  EXPECT_EQ(byte(kResult + 1098), 0x80 | 0x20);
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(3), 0u);

  // The time bounds, and a stock byte that only matches zero-extended.
  const std::pair<u32, u8> times[] = {{25199, 0x40}, {25200, 0x80}, {39599, 0x80}, {39600, 0}};
  for (const auto& [g, bit] : times) {
    f.set_u8(kResult + 1098, 0);
    f.set_u8(kMode + 0x0E, 0);
    f.set_u32(kMode + 0x20, 0);
    frames = g;
    flags();
    EXPECT_EQ(byte(kResult + 1098), bit) << g;
  }
  f.set_u8(kResult + 1097, 0);
  f.set_u8(kSaved + 1, 0x80);
  f.set_u8(kResult + 96, 0x80);
  // A non-zero word here keeps the no-miss bit 0x02 out of the byte, so only the stock comparison
  // is left to set something.
  f.set_u32(kMode + 0x1C, 5);
  flags();
  EXPECT_EQ(byte(kResult + 1097), 0);
  f.set_u8(kMode + 0x0D, 1);
  flags();
  EXPECT_EQ(byte(kResult + 1097), 0x01);
}

}  // namespace
}  // namespace gm_allstar_stage_table_smoke
}  // namespace korv::game::gm_allstar_stage_table_smoke_test
