// The fighter attribute block: the plain copy, and the recompute with its
// size formula, worn-item, metal and slot-flag factors, the kind's own
// parameter function, the multi-jump values and the kind block, against a
// model of the documented word tables; a NaN scale through every adjustment;
// the missing-kind report and assert.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

// The tests run the recompute, the plain copy and the size adjustment on emulated memory and
// compare the results with a small model. The maps and the value functions form that model: a map
// says which table entry adjusts a block word, and the function gives the number planted there.
// `set_up` must run first, since it plants the source data, the tables, the flags and the call
// sites; a test may then overwrite single values before the call. Results are compared for exact
// equality, so the model has to round in the same places as the code under test.
constexpr u32 ftCo_800D0FA0 = 0x800D0FA0, ftCo_800D105C = 0x800D105C, ftCo_800CF6E8 = 0x800CF6E8;
constexpr u32 ftCo_800D0CBC = 0x800D0CBC, kFormula = 0x800CF594;
constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kKind = 0x80470000;
constexpr u32 kSource = 0x80480000, kLengths = 0x80481000, kPair = 0x80481100;
constexpr u32 kWeights = 0x80490000, kWorn = 0x80491000, kMetal = 0x80492000, kSlot = 0x80493000;
constexpr u32 kJumps = 0x804A0000, kKindBlock = 0x804A1000, kParamFn = 0x80700000;
constexpr u32 kFighterKind = 7;

// Block offset -> table entry offset, per adjustment.
const std::map<u32, u32> kSizeWeight = {
    {0x00C, 0x10}, {0x010, 0x14}, {0x014, 0x18}, {0x028, 0x1C}, {0x02C, 0x20}, {0x038, 0x24}, {0x040, 0x28},
    {0x04C, 0x2C}, {0x05C, 0x30}, {0x060, 0x34}, {0x064, 0x38}, {0x068, 0x3C}, {0x06C, 0x40}, {0x074, 0x44},
    {0x088, 0x48}, {0x094, 0x4C}, {0x0A8, 0x50}, {0x0AC, 0x54}, {0x0B0, 0x58}, {0x0B4, 0x5C}, {0x0BC, 0x60},
    {0x0DC, 0x64}, {0x0E0, 0x68}, {0x0E4, 0x6C}, {0x0E8, 0x70}, {0x0EC, 0x74}, {0x0F0, 0x78}, {0x0F4, 0x7C},
    {0x0F8, 0x80}, {0x0FC, 0x84}, {0x140, 0x88}, {0x158, 0x8C}, {0x15C, 0x90}, {0x170, 0x94}, {0x174, 0x94},
    {0x178, 0x94}, {0x17C, 0x98}};
// Entries 0x18 and 0x1C are crossed for words 0x048 and 0x04C, so this map can't be replaced by a
// running offset.
const std::map<u32, u32> kWornFactor = {{0x020, 0x04}, {0x024, 0x08}, {0x028, 0x0C}, {0x03C, 0x10}, {0x040, 0x14},
                                        {0x048, 0x1C}, {0x04C, 0x18}, {0x05C, 0x20}, {0x060, 0x24}, {0x074, 0x28},
                                        {0x0A8, 0x2C}, {0x0AC, 0x30}, {0x104, 0x34}, {0x108, 0x38}};
const std::map<u32, u32> kMetalFactor = {{0x040, 0x04}, {0x04C, 0x08}, {0x05C, 0x0C}, {0x060, 0x10},
                                         {0x074, 0x14}, {0x088, 0x18}, {0x0AC, 0x1C}, {0x108, 0x20}};
// Word 0x05C is in all four maps and therefore shows the full order of factors.
const std::map<u32, u32> kSlotFactor = {{0x05C, 0x00}, {0x088, 0x04}};

// Neighbouring words differ by 1/8 and are exact in single precision, so a word copied to the
// wrong place is noticed. Word 0x00C holds 1 + 3/8 = 1.375.
f32 source_word(u32 off) { return 1.0f + f32(off / 4) / 8.0f; }
// Entries used by the size map stay between about 0.06 and 0.6, inside the range the formula model
// covers. The small odd addend makes the products round, which exposes a wrong order of
// operations.
f32 weight(u32 e) { return f32(e) / 256.0f + 0.001f; }
f32 worn(u32 e) { return 1.0f + f32(e) / 64.0f + 0.0003f; }
f32 metal(u32 e) { return 0.5f + f32(e) / 128.0f + 0.0007f; }
f32 slot(u32 e) { return e == 0 ? 1.3f : 0.7f; }

// The formula for a scale other than 1.0 and weights in (0, 1]: step 4.
f32 formula(f32 a, f32 b, f32 c) { return std::fmaf(c, (b - 1.0f) * a, a); }

struct Conditions {
  f32 scale;
  bool worn, metal, slot, jumps, kind_block;
  // The count is signed, so that zero and negative counts can be tried as well.
  i32 jump_count = 3;
};

void set_up(testing::PortFixture& f, const Conditions& c) {
  f.register_unit("vantor/ft/ftchangeparam");
  // Call sites in order: the size adjustment, the report, the assert, the
  // kind's function through a pointer (blrl), the multi-jump values.
  engine_smoke::plant_bl_calls(f, ftCo_800D105C, {ftCo_800CF6E8, kOSReport, kAssert});
  // The sites are four bytes apart, so this one at +12 returns to +16, where the next planted call
  // stands.
  f.set_u32(ftCo_800D105C + 12, 0x4E800021);
  engine_smoke::plant_bl_calls(f, ftCo_800D105C + 16, {ftCo_800D0CBC});
  engine_smoke::plant_bl_calls(f, ftCo_800CF6E8, {kFormula});
  engine_smoke::plant_bl_calls(f, ftCo_800D0CBC, {kFormula});
  // The formula routine has a call to itself among its sites, after the one to the assert.
  engine_smoke::plant_bl_calls(f, kFormula, {kAssert, kFormula});
  f.stub(kParamFn);
  // Throwing ends the emulated run at the assertion; a stub that returned would let the code carry
  // on behind it.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  f.stub(kOSReport);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x04, kFighterKind);
  f.set_f32(kFighter + 0x38, c.scale);
  f.set_u32(kFighter + 0x10C, kKind);
  f.set_u32(kKind + 0x00, kSource);
  f.set_u32(kKind + 0x40, kLengths);
  f.set_u32(kKind + 0x50, kPair);
  // The block is 388 bytes, or 97 words.
  for (u32 off = 0; off < 388; off += 4) f.set_f32(kSource + off, source_word(off));
  f.set_u32(kSource + 0x058, 0x00000003);  // jump_count, an integer
  for (u32 i = 0; i < 12; ++i) f.set_f32(kLengths + 4 * i, 2.0f + f32(i) / 16.0f);
  f.set_f32(kPair, 0.375f);
  f.set_f32(kPair + 4, 7.0f);
  // The filler makes a word that was never written differ from its expected value. It also covers
  // the first length word at +0x294, right behind the block.
  for (u32 off = 0; off < 0x188; off += 4) f.set_u32(kFighter + 0x110 + off, 0xEEEEEEEE);
  f.set_u32(0x804D6524, kWeights);
  f.set_u32(0x804D6520, kWorn);
  f.set_u32(0x804D651C, kMetal);
  f.set_u32(0x804D6518, kSlot);
  for (u32 e = 0; e < 0xA0; e += 4) {
    f.set_f32(kWeights + e, weight(e));
    f.set_f32(kWorn + e, worn(e));
    f.set_f32(kMetal + e, metal(e));
    f.set_f32(kSlot + e, slot(e));
  }
  // The low two bits are set on purpose: the call reaches the stub at kParamFn only if they are
  // masked off.
  f.set_u32(0x803C1EBC + 4 * kFighterKind, kParamFn | 3);
  f.set_u32(kFighter + 0x197C, c.worn ? 0x80449000 : 0);
  // Both values have bit 0x02 set, so only bit 0x01 may decide about metal.
  f.set_u8(kFighter + 0x2223, c.metal ? 0x03 : 0x02);
  // The off values here and for the kind block are the exact complement of the tested bit, so a
  // test of any other bit would give the wrong answer.
  f.set_u8(kFighter + 0x2229, c.slot ? 0x40 : 0xBF);
  f.set_u8(kFighter + 0x2222, c.kind_block ? 0x80 : 0x7F);
  f.set_u32(kFighter + 0x2CC, kKindBlock);
  f.set_u32(kFighter + 0x2D0, c.jumps ? kJumps : 0);
  // The count lies directly behind the five jump values, which end at +0x27.
  f.set_u32(kJumps + 0x28, u32(c.jump_count));
  for (u32 i = 0; i < 5; ++i) {
    f.set_f32(kJumps + 0x14 + 4 * i, 3.0f + f32(i));
    f.set_f32(kKindBlock + 0x10 + 4 * i, 5.0f + f32(i) / 4.0f);
  }
  f.cpu().regs.gpr[3] = kGObj;
}

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

TEST(Sub25bAttributes, RecomputeAppliesEachAdjustmentInOrder) {
  // The rows cover scale at, above and below 1.0, each optional factor on and off, and jump counts
  // of 3, 0 and -2. The third row has the kind block enabled at scale 1.0, where it must stay
  // unchanged.
  const Conditions cases[] = {
      {1.0f, false, false, false, false, false}, {2.0f, false, false, false, true, true},
      {1.0f, true, true, true, true, true},      {0.5f, true, true, true, true, true},
      {2.0f, false, true, false, false, true},   {0.5f, true, false, true, true, false, 0},
      {2.0f, true, false, false, true, true, -2},
  };
  for (const Conditions& c : cases) {
    SCOPED_TRACE(fmt::format("scale {} worn {} metal {} slot {} jumps {} kind block {} count {}", c.scale, c.worn,
                             c.metal, c.slot, c.jumps, c.kind_block, c.jump_count));
    testing::PortFixture f;
    set_up(f, c);
    f.call(ftCo_800D105C);
    rt::Cpu& cpu = f.cpu();
    for (u32 off = 0; off < 388; off += 4) {
      SCOPED_TRACE(fmt::format("word +{:#x}", off));
      // This word is an integer, so it is compared as raw bits and no factor may touch it.
      if (off == 0x058) {
        EXPECT_EQ(rt::read32(cpu, kFighter + 0x110 + off), 3u);
        continue;
      }
      f32 w = source_word(off);
      // The four steps must stay in this order, because each product is rounded. For word 0x05C at
      // scale 0.5 with everything on, 3.875 becomes about 3.510 by size, 5.266 by the worn factor,
      // 3.130 by metal and 4.069 by the slot factor.
      if (c.scale != 1.0f && kSizeWeight.count(off)) w = formula(w, c.scale, weight(kSizeWeight.at(off)));
      if (c.worn && kWornFactor.count(off)) w *= worn(kWornFactor.at(off));
      if (c.metal && kMetalFactor.count(off)) w *= metal(kMetalFactor.at(off));
      if (c.slot && kSlotFactor.count(off)) w *= slot(kSlotFactor.at(off));
      EXPECT_EQ(f32_at(cpu, kFighter + 0x110 + off), w);
    }
    for (u32 i = 0; i < 12; ++i)
      EXPECT_EQ(f32_at(cpu, kFighter + 0x294 + 4 * i), (2.0f + f32(i) / 16.0f) * c.scale) << i;
    // The twelve lengths and this pair take the scale directly, without a weight.
    EXPECT_EQ(f32_at(cpu, kFighter + 0x2C4), 0.375f * c.scale);
    EXPECT_EQ(f32_at(cpu, kFighter + 0x2C8), 7.0f * c.scale);
    // The kind's parameter function through its table entry, low bits cleared.
    const auto params = f.calls_to(kParamFn);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].arg(3), kGObj);
    EXPECT_EQ(params[0].lr, ftCo_800D105C + 16);
    EXPECT_TRUE(f.calls_to(kOSReport).empty());
    // Multi-jump values: the factor of word +0x040 folded first.
    f32 v = 1.0f;
    // At scale 0.5 with worn and metal the factor is 0.9214 * 1.3128 * 0.53195, about 0.643, so
    // the first jump value goes from 3.0 to about 1.930. The slot factor has no entry for word
    // 0x040 and stays out.
    if (c.scale != 1.0f) v = 1.0f * formula(1.0f, c.scale, weight(0x28));
    if (c.worn) v *= worn(0x14);
    if (c.metal) v *= metal(0x04);
    for (i32 i = 0; i < 5; ++i) {
      const f32 original = 3.0f + f32(i);
      // A count of 3 scales the first three values and leaves two untouched; 0 and -2 scale none.
      const bool scaled = c.jumps && i < c.jump_count;
      EXPECT_EQ(f32_at(cpu, kJumps + 0x14 + 4 * u32(i)), scaled ? original * v : original) << "jump " << i;
    }
    for (u32 i = 0; i < 5; ++i) {
      const f32 original = 5.0f + f32(i) / 4.0f;
      // Only the middle three of the five words are scaled. The first and last are there to show
      // that the loop keeps within its bounds.
      const bool scaled = c.kind_block && c.scale != 1.0f && i >= 1 && i <= 3;
      EXPECT_EQ(f32_at(cpu, kKindBlock + 0x10 + 4 * i), scaled ? original * c.scale : original) << "kind block " << i;
    }
  }
}

// A NaN scale is not 1.0, so every size adjustment runs, and it is not 0.0,
// so none asserts: each adjusted word takes the scale's NaN, also through the
// negative weight's call of the formula, which gets the scale unchanged.
TEST(Sub25bAttributes, ANaNScaleAdjustsEveryWordToItsNaN) {
  testing::PortFixture f;
  set_up(f, {1.0f, false, false, false, false, false});
  const u32 scale = 0x7FC00005;
  // The scale is written as raw bits so that its NaN payload, the trailing 5, can be followed into
  // the results.
  f.set_u32(kFighter + 0x38, scale);
  f.set_f32(kWeights + 0x10, -0.5f);  // word +0x00C: the negative weight
  // The formula of (1.0, NaN scale, 0.5) answers the scale's NaN.
  f.stub(kFormula, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[2].ps0; });
  f.call(ftCo_800D105C);
  rt::Cpu& cpu = f.cpu();
  for (u32 off = 0; off < 388; off += 4) {
    SCOPED_TRACE(fmt::format("word +{:#x}", off));
    const u32 want = kSizeWeight.count(off) ? scale : rt::read32(cpu, kSource + off);
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x110 + off), want);
  }
  const auto calls = f.calls_to(kFormula);
  // Words with a positive weight are adjusted without a call, so the one negative weight accounts
  // for the single entry.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].farg(1), 1.0);
  // A NaN never equals itself, so the widened bits are compared instead of the values.
  EXPECT_EQ(std::bit_cast<u64>(calls[0].farg(2)), std::bit_cast<u64>(f64(std::bit_cast<f32>(scale))));
  // The call gets the weight's magnitude, 0.5 for -0.5.
  EXPECT_EQ(calls[0].farg(3), 0.5);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST(Sub25bAttributes, PlainCopyIsByteForByte) {
  testing::PortFixture f;
  // Every condition is on and the scale is 2.0, yet the copy must ignore them all.
  set_up(f, {2.0f, true, true, true, true, true});
  f.set_u32(kSource + 0x07C, 0x7FC00001);  // a word copied without interpreting
  f.call(ftCo_800D0FA0);
  rt::Cpu& cpu = f.cpu();
  for (u32 off = 0; off < 388; off += 4) EXPECT_EQ(rt::read32(cpu, kFighter + 0x110 + off), rt::read32(cpu, kSource + off));
  for (u32 off = 0; off < 48; off += 4) EXPECT_EQ(rt::read32(cpu, kFighter + 0x294 + off), rt::read32(cpu, kLengths + off));
  EXPECT_EQ(rt::read32(cpu, kFighter + 0x2C4), rt::read32(cpu, kPair));
  EXPECT_EQ(rt::read32(cpu, kFighter + 0x2C8), rt::read32(cpu, kPair + 4));
  EXPECT_TRUE(f.calls().empty());
}

TEST(Sub25bAttributes, SizeAdjustmentAtScaleOneWritesNothing) {
  testing::PortFixture f;
  set_up(f, {1.0f, false, false, false, false, false});
  // Called directly, the size adjustment takes the block address in r3 and the scale in f1.
  f.cpu().regs.gpr[3] = kFighter + 0x110;
  f.cpu().regs.fpr[1].ps0 = 1.0;
  const auto log = f.call(ftCo_800CF6E8);
  for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u) << fmt::format("{:#x}", e.addr);  // its frame only
}

TEST(Sub25bAttributes, KindWithoutParameterFunctionIsReportedAndAsserted) {
  testing::PortFixture f;
  set_up(f, {1.0f, false, false, false, false, false});
  f.set_u32(0x803C1EBC + 4 * kFighterKind, 0);
  // Under the PowerPC calling convention a condition register bit tells a variadic function
  // whether float arguments were passed. Starting with all bits set proves that the code clears it
  // before the report.
  f.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_THROW(f.call(ftCo_800D105C), std::runtime_error);
  const auto reports = f.calls_to(kOSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803C6F98u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_EQ(reports[0].lr, ftCo_800D105C + 8);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803C6F78u);
  EXPECT_EQ(asserts[0].arg(4), 269u);
  EXPECT_EQ(asserts[0].arg(5), 0x803C6FC0u);
  EXPECT_EQ(asserts[0].lr, ftCo_800D105C + 12);
  // The assert stub's exception ends the run before the call through the table.
  EXPECT_TRUE(f.calls_to(kParamFn).empty());
}

}  // namespace
}  // namespace korv::game::sub25b_tests
