// The all-star per-stage table: hundredths read zero-extended and divided in
// single precision, byte results unextended, and the post-match flags of a
// finished run, each set by a read-modify-write that keeps the other bits.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_allstar_stage_table_cases {
namespace {

constexpr u32 kTable = 0x803D9910;
constexpr u32 kMode = 0x80473A18;
constexpr u32 kDamage = 0x800342B4;
constexpr u32 kSelection = 0x8015CDE0;
constexpr u32 kRules = 0x8016AE50;
constexpr u32 kFrames = 0x8016AEDC;
constexpr u32 kBonus = 0x8017E318;
constexpr u32 kFlags = 0x8018A364;
// The three scratch records are far enough apart that the highest offset used in one, such as
// +1098 in the result, can't reach another.
constexpr u32 kRulesRecord = 0x80620000, kSaved = 0x80620100, kResult = 0x80621000;

struct StageTableCases : ::testing::Test {
  testing::PortFixture f;
  u32 frames = 0, damage = 0, bonus = 0;
  StageTableCases() {
    f.register_unit("vantor/gm/gm_18A1");
    f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesRecord; });
    f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
    f.stub(kFrames, [this](rt::Cpu& c) { c.regs.gpr[3] = frames; });
    f.stub(kDamage, [this](rt::Cpu& c) { c.regs.gpr[3] = damage; });
    f.stub(kBonus, [this](rt::Cpu& c) { c.regs.gpr[3] = bonus; });
    plant_calls(f, kFlags, {kRules, kBonus, kSelection, kFrames, kDamage});
  }
  // Five 16-byte difficulty records per stage. Callers must pass numbers already cut to their low
  // byte, as the guest accessors do with their arguments.
  static u32 entry(u32 stage, u32 difficulty) { return kTable + 16 * (5 * stage + difficulty); }
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // The three flag bytes after one call, each preset to `preset`.
  std::array<u32, 3> flags(u8 preset = 0) {
    // The preset makes both kinds of change visible: with 0 a test sees exactly the bits that were
    // set, and with a pattern such as 0x41 it also sees whether the other bits were kept.
    for (u32 i = 0; i < 3; ++i) f.set_u8(kResult + 1096 + i, preset);
    // Dropping the earlier calls lets a test read the call order, or the first damage call, of
    // this run alone.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kResult;
    f.call(kFlags);
    return {byte(kResult + 1096), byte(kResult + 1097), byte(kResult + 1098)};
  }
  // A finished run that sets none of the optional flags.
  void plain_run() {
    // Bit 0x04 of this byte is what lets the function go past the bonus flag; with it set, the
    // first flag byte gets 0x20.
    f.set_u8(kRulesRecord + 4, 0x04);
    f.set_u8(kMode + 0x02, 3);
    f.set_u8(kMode + 0x0D, 0);
    f.set_u8(kMode + 0x0E, 0);
    f.set_u8(kMode + 0x0F, 0);
    // With the result word at 0 the sum is 7, which differs from the damage of 1, so the
    // equal-damage bit stays clear. Being non-zero, it also rules out the no-miss bit.
    f.set_u32(kMode + 0x1C, 7);
    f.set_u32(kMode + 0x20, 0);
    f.set_u32(kResult + 156, 0);
    f.set_u8(kResult + 96, 1);
    // Differs from the 1 at result +96, so the stock bit stays clear.
    f.set_u8(kSaved + 1, 2);
    // Above the 39600 bound, so neither time bit is set.
    frames = 50000;
    damage = 1;
    bonus = 0;
  }
};

TEST_F(StageTableCases, HundredthsAreZeroExtendedAndDividedInSingle) {
  // The values from 0x8000 up tell zero extension from sign extension: 0xFFFF must give 655.35,
  // where a signed read would give -0.01.
  const u16 values[] = {0, 1, 99, 100, 150, 333, 0x7FFF, 0x8000, 0xFFFF};
  const u32 accessors[][2] = {{0x8018A188, 2}, {0x8018A2C4, 2}, {0x8018A1D8, 4}, {0x8018A314, 4}};
  for (const u16 v : values) {
    f.set_u16(entry(12, 4) + 2, v);
    // The neighbouring halfword always differs from v, so an accessor that reads the wrong offset
    // fails. For v = 150 it holds 0x55C3, or 21955.
    f.set_u16(entry(12, 4) + 4, u16(v ^ 0x5555));
    for (const auto& [addr, offset] : accessors) {
      const u16 read = offset == 2 ? v : u16(v ^ 0x5555);
      // Dividing in double and then rounding to single gives the same result as one
      // single-precision division for operands this small.
      const f64 expected = f64(f32(f64(read) / 100.0));
      f.cpu().regs.gpr[3] = 0xFFFFFF0C;  // stage 12: only the low byte counts
      f.cpu().regs.gpr[4] = 0x00000104;  // difficulty 4
      // No expected value is negative, so a half of the register that the accessor leaves
      // unwritten shows up as -7.
      f.cpu().regs.fpr[1].ps0 = -7.0;
      f.cpu().regs.fpr[1].ps1 = -7.0;
      f.call(addr);
      EXPECT_EQ(f.cpu().regs.fpr[1].ps0, expected) << std::hex << addr << " " << read;
      EXPECT_EQ(f.cpu().regs.fpr[1].ps1, expected) << std::hex << addr << " " << read;
    }
  }
}

TEST_F(StageTableCases, ByteAccessorsReturnTheByteUnextended) {
  struct Case {
    u32 addr, stage, difficulty, opponent, offset;
  };
  // The offset column is worked out by hand from the low bytes of the arguments. Opponent 0x101
  // counts as 1, so 0x8018A228 reads 6 + 3 * 1 = 9; opponent 0xFF01 through 0x8018A290 gives 8 + 3
  // = 11.
  const Case cases[] = {
      {0x8018A160, 0, 0, 0, 0},        {0x8018A160, 0x10C, 0x203, 0, 0}, {0x8018A228, 3, 1, 0x101, 9},
      {0x8018A25C, 7, 2, 0x200, 7},    {0x8018A25C, 12, 4, 2, 13},       {0x8018A290, 5, 0, 0xFF01, 11},
      {0x8018A290, 0xFF00, 0x100, 0, 8},
  };
  for (const Case& c : cases) {
    const u32 e = entry(c.stage & 0xFF, c.difficulty & 0xFF);
    // The low digit of each byte is its offset, so all 16 differ. Offsets 1 to 7 and 9 to 15 also
    // have the top bit set: offset 7 holds 0xE7, which a sign-extending read would return as
    // 0xFFFFFFE7.
    for (u32 i = 0; i < 16; ++i) f.set_u8(e + i, u8(0x70 + 0x10 * (i & 7) + i));
    f.cpu().regs.gpr[3] = c.stage;
    f.cpu().regs.gpr[4] = c.difficulty;
    f.cpu().regs.gpr[5] = c.opponent;
    f.call(c.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], u8(0x70 + 0x10 * (c.offset & 7) + c.offset)) << std::hex << c.addr;
  }
}

TEST_F(StageTableCases, WithoutTheRulesBitOnlyTheBonusFlagChanges) {
  plain_run();
  f.set_u8(kRulesRecord + 4, 0xFB);  // every bit but 0x04
  // The bonus counts as signed: 0x7FFFFFFF is the largest value that sets the bit, and 0x80000000
  // is negative and doesn't.
  const std::pair<u32, u32> bonuses[] = {{0, 0x00}, {1, 0x08}, {0x7FFFFFFF, 0x08}, {0x80000000, 0x00}};
  for (const auto& [b, bit] : bonuses) {
    bonus = b;
    EXPECT_EQ(flags(0x41), (std::array<u32, 3>{0x41, 0x41, 0x41 | bit})) << b;
    std::vector<u32> order;
    for (const auto& c : f.calls()) order.push_back(c.target);
    // Without the rules bit the function stops after the bonus, so the selection, frame and damage
    // functions must not be called.
    EXPECT_EQ(order, (std::vector<u32>{kRules, kBonus})) << b;
  }
}

TEST_F(StageTableCases, FinishedRunFlagsOneConditionAtATime) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture; the fixture's frames and damage come
    // in by reference instead, as t and d.
    void (*set)(testing::PortFixture&, u32& frames, u32& damage);
    std::array<u32, 3> expected;  // over the plain run's 0x20, 0, 0
  };
  const Case cases[] = {
      {"plain run", [](testing::PortFixture&, u32&, u32&) {}, {0x20, 0, 0}},
      {"hardest difficulty", [](testing::PortFixture& f, u32&, u32&) { f.set_u8(kMode + 0x02, 4); }, {0x24, 0, 0}},
      {"difficulty 0x84 is not 4", [](testing::PortFixture& f, u32&, u32&) { f.set_u8(kMode + 0x02, 0x84); },
       {0x20, 0, 0}},
      {"fast: under 25200", [](testing::PortFixture&, u32& t, u32&) { t = 25199; }, {0x20, 0, 0x40}},
      {"exactly 25200", [](testing::PortFixture&, u32& t, u32&) { t = 25200; }, {0x20, 0, 0x80}},
      {"exactly 39600", [](testing::PortFixture&, u32& t, u32&) { t = 39600; }, {0x20, 0, 0}},
      {"the frame count and the total wrap to 25200",
       [](testing::PortFixture& f, u32& t, u32&) {
         // 0xFFFFFFFF + 25201 is 25200 modulo 2^32, so the total lands exactly on the lower bound
         // and gives 0x80.
         t = 0xFFFFFFFF;
         f.set_u32(kMode + 0x20, 25201);
       },
       {0x20, 0, 0x80}},
      {"a total above 2^31 is large, not negative",
       [](testing::PortFixture& f, u32& t, u32&) {
         t = 0;
         // Taken as signed this total would be below 25200 and wrongly give 0x40.
         f.set_u32(kMode + 0x20, 0x80000000);
       },
       {0x20, 0, 0}},
      {"no misses and no falls",
       [](testing::PortFixture& f, u32&, u32&) { f.set_u32(kMode + 0x1C, 0); },
       {0x20, 0x02, 0}},
      {"no misses, but the result word is not 0",
       [](testing::PortFixture& f, u32&, u32&) {
         f.set_u32(kMode + 0x1C, 0);
         // The low byte of 0x100 is 0, so this also shows that the whole word is tested.
         f.set_u32(kResult + 156, 0x100);
       },
       {0x20, 0, 0}},
      {"flag +0x0E", [](testing::PortFixture& f, u32&, u32&) { f.set_u8(kMode + 0x0E, 0x80); }, {0x20, 0, 0x20}},
      {"flag +0x0F", [](testing::PortFixture& f, u32&, u32&) { f.set_u8(kMode + 0x0F, 1); }, {0x20, 0, 0x10}},
      {"damage equal to the sum",
       [](testing::PortFixture& f, u32&, u32& d) {
         // The sum is 7 + 0xFFFFFFF0 = 0xFFFFFFF7, the same word as 7 - 16 stored in a u32.
         f.set_u32(kResult + 156, 0xFFFFFFF0);
         d = 7 - 16;
       },
       {0x22, 0, 0}},
      {"the sum wraps", [](testing::PortFixture& f, u32&, u32& d) {
         // 0x80000000 + 0x80000003 drops the carry and leaves 3, equal to the damage.
         f.set_u32(kMode + 0x1C, 0x80000000);
         f.set_u32(kResult + 156, 0x80000003);
         d = 3;
       },
       {0x22, 0, 0}},
      {"stock count matches", [](testing::PortFixture& f, u32&, u32&) { f.set_u8(kSaved + 1, 1); }, {0x20, 0x04, 0}},
      {"a stock byte at 0x81 never matches",
       [](testing::PortFixture& f, u32&, u32&) {
         // Both bytes are equal and still don't match, which fits one side being widened with its
         // sign and the other without: -127 against 129.
         f.set_u8(kSaved + 1, 0x81);
         f.set_u8(kResult + 96, 0x81);
       },
       {0x20, 0, 0}},
      {"a continue wins over a matching stock count",
       [](testing::PortFixture& f, u32&, u32&) {
         f.set_u8(kSaved + 1, 1);
         f.set_u8(kMode + 0x0D, 2);
       },
       {0x20, 0x01, 0}},
  };
  for (const Case& c : cases) {
    // Resets every input, since the previous case's changes would otherwise carry over into this
    // one.
    plain_run();
    c.set(f, frames, damage);
    EXPECT_EQ(flags(), c.expected) << c.what;
    EXPECT_EQ(f.calls_to(kDamage).at(0).arg(3), 0u) << c.what;
  }
}

TEST_F(StageTableCases, FlagsKeepTheOtherBitsAndComeInTheirOrder) {
  plain_run();
  f.set_u8(kMode + 0x02, 4);
  f.set_u32(kMode + 0x1C, 0);
  f.set_u8(kMode + 0x0E, 1);
  f.set_u8(kMode + 0x0F, 1);
  f.set_u8(kSaved + 1, 1);
  frames = 100;
  damage = 0;
  bonus = 3;
  // The flags() helper isn't used here because the test needs the write log that f.call returns.
  // The 0x01 in each byte must survive every store.
  for (u32 i = 0; i < 3; ++i) f.set_u8(kResult + 1096 + i, 0x01);
  f.cpu().regs.gpr[3] = kResult;
  const auto log = f.call(kFlags);
  mem::WriteLog kept;
  // Only stores to the three flag bytes count; anything else the function writes is dropped.
  for (const auto& e : log)
    if (e.addr >= kResult + 1096 && e.addr < kResult + 1099) kept.push_back(e);
  auto t = [](u32 a, u32 v) { return fmt::format("{:08X}: {:02X}", a, v); };
  const u32 a = kResult + 1096, b = kResult + 1097, c = kResult + 1098;
  // Each store repeats the bits already in its byte and adds one. Byte c goes 0x01, 0x09 for the
  // bonus, 0x49 for the fast time, 0x69 for +0x0E and 0x79 for +0x0F, with stores to a and b in
  // between.
  EXPECT_EQ(testing::store_texts(kept),
            (std::vector<std::string>{t(c, 0x09), t(a, 0x21), t(a, 0x25), t(c, 0x49), t(b, 0x03), t(c, 0x69),
                                      t(c, 0x79), t(a, 0x27), t(b, 0x07)}));
  std::vector<u32> order;
  for (const auto& call : f.calls()) order.push_back(call.target);
  EXPECT_EQ(order, (std::vector<u32>{kRules, kBonus, kSelection, kFrames, kDamage}));
}

}  // namespace
}  // namespace korv::game::gm_allstar_stage_table_cases
