// TEV stages, indirect texturing and the performance counters: the record's
// words field by field (arguments unmasked where the library leaves them
// so), the BP, CP and XF packets, the calls of the composite setters and
// the dirty bits.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <limits>

#include "rt/access.h"
#include "sub6_fixture.h"

// Runs guest GX routines by address through a fixture that holds registers, guest memory and a log
// of hardware writes. A typical test seeds words of the GX record, puts arguments in r3 upward,
// makes the call, then compares the changed words and the logged packets. The halfword at offset 2
// starts nonzero, so a setter that clears it can be told from one that leaves it alone. Composite
// setters run against stubs, which expose the arguments and stack pointer of their inner calls.
// The last test instead compares two routines with their guest code over generated records.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetTevColorS10 = 0x80340260;
constexpr u32 GXSetTevKColor = 0x803402D4;
constexpr u32 GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevKAlphaSel = 0x803403B4;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetTevSwapModeTable = 0x80340478;
constexpr u32 GXSetTevClampMode = 0x80340518;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetZTexture = 0x8034056C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 c2r = 0x804014E0;
constexpr u32 GXSetTevIndirect = 0x8033F758;
constexpr u32 GXSetIndTexMtx = 0x8033F7F4;
constexpr u32 GXSetIndTexCoordScale = 0x8033F954;
constexpr u32 GXSetIndTexOrder = 0x8033FB28;
constexpr u32 GXSetNumIndStages = 0x8033FC60;
constexpr u32 GXSetTevDirect = 0x8033FC8C;
constexpr u32 __GXUpdateBPMask = 0x8033FCD4;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
constexpr u32 GXSetGPMetric = 0x803418FC;
constexpr u32 GXClearGPMetric = 0x80342194;
}  // namespace at

// These are byte offsets into the GX record. The arrays lie back to back: eight order words of 4
// bytes fill 0x100 to 0x11F, and sixteen colour words fill 0x130 to 0x16F, so an index one past
// the end lands in the next array.
constexpr u32 kNoBp = 0x002;
constexpr u32 kTevOrder = 0x100;
constexpr u32 kIndRef = 0x120;
constexpr u32 kIndMask = 0x124;
constexpr u32 kIndScale01 = 0x128;
constexpr u32 kIndScale23 = 0x12C;
constexpr u32 kColorEnv = 0x130;
constexpr u32 kAlphaEnv = 0x170;
constexpr u32 kKSel = 0x1B0;
constexpr u32 kGenMode = 0x204;
constexpr u32 kStageTexMap = 0x49C;
constexpr u32 kGpMetric0 = 0x4E0;
constexpr u32 kGpMetric1 = 0x4E4;
constexpr u32 kCpPerfSel = 0x4E8;
constexpr u32 kDirty = 0x4F0;

// A fresh fixture is built for each table case, so record words, logs and stubs do not carry over.
// The seed 0x5A5A is neither zero nor a likely result, which makes both "cleared" and "untouched"
// visible at offset 2.
std::unique_ptr<GxFixture> fixture(const char* unit) {
  auto f = std::make_unique<GxFixture>();
  f->load(guest_code_sub6_gx());
  f->register_unit(unit);
  f->set_gx16(kNoBp, 0x5A5A);
  return f;
}

// Argument i goes to r3 + i, so a list may hold at most eight entries; the calling convention
// passes further ones on the stack, and tests write those themselves. Registers beyond the list
// keep their earlier contents, which the direct-setter test relies on.
void call_regs(GxFixture& f, u32 addr, const std::vector<u32>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
  f.call(addr);
}

// One setter call on one record word. The `before` value is chosen with ones or zeros around the
// target field, so a mask that is too wide or too narrow changes the result.
struct WordCase {
  const char* name;
  u32 function;
  std::vector<u32> args;
  u32 offset, before, after;
};

// Colour inputs are four nibbles with the first at bit 12, so 0x1F there becomes 0x1F000 and
// reaches bit 16. Alpha inputs are three bits wide at 13, 10, 7 and 4: 7, 6, 5, 4 give 0xFAC0 and
// leave the swap bits 0 to 3 alone. Konstant selections share a word between two stages: colour
// sits at bit 4 or 14 and alpha at bit 9 or 19, for an even or odd stage.
std::vector<WordCase> tev_word_cases() {
  // For the add case, op 1 goes to bit 18, bias 2 to bit 16, scale 3 to bit 20, clamp 1 to bit 19
  // and output 2 to bit 22, which sum to 0xBE0000. Compare ops put 3 in the bias field and bits 1
  // and 2 of the op in the scale field: op 13 gives 0x40000 + 0x30000 + 0x200000 = 0x270000.
  return {
      {"colour inputs", at::GXSetTevColorIn, {3, 0xA, 0xB, 0xC, 0xD}, kColorEnv + 12, 0xC6FFFFFF, 0xC6FFABCD},
      {"colour input too wide", at::GXSetTevColorIn, {0, 0x1F, 0, 0, 0}, kColorEnv, 0xC0000000, 0xC001F000},
      {"alpha inputs", at::GXSetTevAlphaIn, {1, 7, 6, 5, 4}, kAlphaEnv + 4, 0xC3FF000F, 0xC3FFFACF},
      {"swap mode", at::GXSetTevSwapMode, {15, 2, 1}, kAlphaEnv + 60, 0xDFFFFFF0, 0xDFFFFFF6},
      {"konstant colour, even stage", at::GXSetTevKColorSel, {4, 0x1C}, kKSel + 8, 0xF8FFFFFF, 0xF8FFFFCF},
      {"konstant colour, odd stage", at::GXSetTevKColorSel, {5, 0x1C}, kKSel + 8, 0xF8000000, 0xF8070000},
      {"konstant alpha, even stage", at::GXSetTevKAlphaSel, {6, 0x1D}, kKSel + 12, 0xF9000000, 0xF9003A00},
      {"konstant alpha, odd stage", at::GXSetTevKAlphaSel, {7, 0x1D}, kKSel + 12, 0xF9FFFFFF, 0xF9EFFFFF},
      {"colour op add", at::GXSetTevColorOp, {2, 1, 2, 3, 1, 2}, kColorEnv + 8, 0xC4000000, 0xC4BE0000},
      {"colour op compare ignores scale and bias",
       at::GXSetTevColorOp,
       {2, 8, 2, 3, 0, 1},
       kColorEnv + 8,
       0xC4000000,
       0xC4430000},
      {"colour op compare 13", at::GXSetTevColorOp, {2, 13, 0, 0, 0, 0}, kColorEnv + 8, 0xC4FF0000, 0xC4270000},
      {"clamp byte 2 sets bit 20", at::GXSetTevColorOp, {0, 0, 0, 0, 2, 0}, kColorEnv, 0xC0000000, 0xC0100000},
      {"alpha op", at::GXSetTevAlphaOp, {9, 1, 1, 2, 1, 3}, kAlphaEnv + 36, 0xD3000000, 0xD3ED0000},
  };
}

// The packet must carry the complete word after the update, so the log is compared with the same
// value as the record. A setter that sent before storing the new field would fail on the log
// alone.
TEST(GxTevSetters, UpdateTheirShadowWordFieldByFieldAndSendIt) {
  for (const WordCase& c : tev_word_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture("vessark/gx/GXTev");
    f->set_gx32(c.offset, c.before);
    call_regs(*f, c.function, c.args);
    EXPECT_EQ(f->gx32(c.offset), c.after);
    EXPECT_EQ(f->mmio_log, bp(c.after));
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

// Table 2 owns words 4 and 5 of the selection array, two components per word. In the first, 1 | 2
// << 2 gives the low nibble 9; in the second, 3 | 0 << 2 gives 3. Bits from 4 up belong to the
// konstant selections, which is why the first word starts with ones there.
TEST(GxSetTevSwapModeTable, SendsBothHalvesOfTheTable) {
  auto f = fixture("vessark/gx/GXTev");
  f->set_gx32(kKSel + 16, 0xFAFFFFFF);
  f->set_gx32(kKSel + 20, 0xFB000000);
  call_regs(*f, at::GXSetTevSwapModeTable, {2, 1, 2, 3, 0});
  EXPECT_EQ(f->gx32(kKSel + 16), 0xFAFFFFF9u);
  EXPECT_EQ(f->gx32(kKSel + 20), 0xFB000003u);
  EXPECT_EQ(f->mmio_log, bp(0xFAFFFFF9) + bp(0xFB000003));
  EXPECT_EQ(f->gx16(kNoBp), 0u);
}

// The four setters are stubbed, so the test sees which ones are reached, in what order and with
// what arguments, without any packets from them.
TEST(GxSetTevOp, CallsTheInputSettersForModesZeroToFourAndTheOpSettersAlways) {
  struct Case {
    u32 stage, mode;
    std::vector<u32> color_in, alpha_in;  // empty: not called
  };
  // Stage 0 has no earlier stage to read, so where later stages pass 0 it passes 10 for colour and
  // 5 for alpha. Mode 0 shows this: colour {15, 8, 10, 15} for stage 0 and {15, 8, 0, 15} for
  // stage 1. Modes 5 and 0xFFFFFFFF match no input pattern.
  const Case cases[] = {
      {0, 0, {15, 8, 10, 15}, {7, 4, 5, 7}},
      {1, 0, {15, 8, 0, 15}, {7, 4, 0, 7}},
      {0, 1, {10, 8, 9, 15}, {7, 7, 7, 5}},
      {3, 2, {0, 12, 8, 15}, {7, 4, 0, 7}},
      {0, 3, {15, 15, 15, 8}, {7, 7, 7, 4}},
      {2, 4, {15, 15, 15, 0}, {7, 7, 7, 0}},
      {0, 5, {}, {}},
      {4, 0xFFFFFFFF, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("stage {}, mode {}", c.stage, c.mode));
    auto f = fixture("vessark/gx/GXTev");
    for (const u32 addr : {at::GXSetTevColorIn, at::GXSetTevAlphaIn, at::GXSetTevColorOp, at::GXSetTevAlphaOp})
      f->stub(addr);
    call_regs(*f, at::GXSetTevOp, {c.stage, c.mode});
    std::vector<u32> order;
    for (const testing::StubCall& call : f->calls()) {
      order.push_back(call.target);
      EXPECT_EQ(call.arg(3), c.stage);
      // The callee sees the stack pointer after the caller's prologue, so this pins the frame at
      // 24 bytes.
      EXPECT_EQ(call.sp, testing::kStackTop - 24);
      const std::vector<u32> args{call.arg(4), call.arg(5), call.arg(6), call.arg(7)};
      if (call.target == at::GXSetTevColorIn) {
        EXPECT_EQ(args, c.color_in);
      }
      if (call.target == at::GXSetTevAlphaIn) {
        EXPECT_EQ(args, c.alpha_in);
      }
      // The op setters take six arguments; here op, bias and scale are 0, clamp is 1 and the
      // output in r8 is 0, whatever the mode.
      if (call.target == at::GXSetTevColorOp || call.target == at::GXSetTevAlphaOp) {
        EXPECT_EQ(args, (std::vector<u32>{0, 0, 0, 1}));
        EXPECT_EQ(call.arg(8), 0u);
      }
    }
    // The call order is compared as a whole because the checks inside the loop would pass
    // unnoticed if a call were never made.
    std::vector<u32> expected;
    if (!c.color_in.empty()) expected = {at::GXSetTevColorIn, at::GXSetTevAlphaIn};
    expected.push_back(at::GXSetTevColorOp);
    expected.push_back(at::GXSetTevAlphaOp);
    EXPECT_EQ(order, expected);
  }
}

// Bytes 12 34 56 78 are packed in pairs: the first packet holds the fourth byte at bit 12 and the
// first byte at bit 0, giving 0x078012; the second holds the second and third, giving 0x034056.
// Register numbers are 0xE0 + 2 * index and the one after it. The second packet is sent three
// times here, but once for the konstant colours.
TEST(GxSetTevColors, SendTheRegisterPairsAsManyTimesAsTheHardwareNeeds) {
  auto f = fixture("vessark/gx/GXTev");
  f->set_bytes(0x80450000, {0x12, 0x34, 0x56, 0x78});
  call_regs(*f, at::GXSetTevColor, {1, 0x80450000});
  EXPECT_EQ(f->mmio_log, bp(0xE2078012) + bp(0xE3034056) + bp(0xE3034056) + bp(0xE3034056));
  EXPECT_EQ(f->gx16(kNoBp), 0u);

  f->mmio_log.clear();
  // Konstant colours share the register numbers with the ordinary ones; bit 23 tells them apart,
  // turning 0x078012 into 0x878012.
  call_regs(*f, at::GXSetTevKColor, {3, 0x80450000});
  EXPECT_EQ(f->mmio_log, bp(0xE6878012) + bp(0xE7834056));

  f->mmio_log.clear();
  // s16 components masked to 11 bits: -1, 0x7FF, 0x801, -256.
  f->set_bytes(0x80450010, {0xFF, 0xFF, 0x07, 0xFF, 0x08, 0x01, 0xFF, 0x00});
  // The fourth component, -256, is 0xFF00 and masks to 0x700, so the first packet is 0x700 << 12 |
  // 0x7FF. The third, 0x801, masks to 1.
  call_regs(*f, at::GXSetTevColorS10, {2, 0x80450010});
  EXPECT_EQ(f->mmio_log, bp(0xE47007FF) + bp(0xE57FF001) + bp(0xE57FF001) + bp(0xE57FF001));

  f->mmio_log.clear();
  // The register index is not masked: index 0x80 wraps the register number.
  call_regs(*f, at::GXSetTevKColor, {0x80, 0x80450000});
  // 0xE0 + 2 * 0x80 is 0x1E0; shifted to the top byte its ninth bit falls off and register 0xE0
  // remains.
  EXPECT_EQ(f->mmio_log, bp(0xE0878012) + bp(0xE1834056));
}

// No record word is checked because these packets are built from the arguments alone. They still
// clear the halfword at offset 2.
TEST(GxTevPackets, AlphaCompareAndZTextureAreBuiltWithoutAShadow) {
  struct Case {
    const char* name;
    u32 function;
    std::vector<u32> args;
    Log expected;
  };
  // In the first case the references keep their low bytes, 0xAB at bit 0 and 0xCD at bit 8; the
  // comparisons 3 and 6 go to bits 16 and 19 and the logic op 2 to bit 22, giving 0xB3CDAB. For
  // the Z texture, formats 0x11, 0x13 and 0x16 become codes 0, 1 and 2 below the operation at bit
  // 2. Operation 0x400001 loses its high bit in the shift and leaves 4, so with code 1 the payload
  // is 5.
  const Case cases[] = {
      {"alpha compare", at::GXSetAlphaCompare, {3, 0x1AB, 2, 6, 0x2CD}, bp(0xF3B3CDAB)},
      {"alpha compare, wide fields masked", at::GXSetAlphaCompare, {0xF, 0, 7, 0xF, 0}, bp(0xF3FF0000)},
      {"z texture 0x11", at::GXSetZTexture, {2, 0x11, 0x1234567}, bp(0xF4234567) + bp(0xF5000008)},
      {"z texture 0x13", at::GXSetZTexture, {0x400001, 0x13, 0}, bp(0xF4000000) + bp(0xF5000005)},
      {"z texture other format", at::GXSetZTexture, {1, 0x16, 5}, bp(0xF4000005) + bp(0xF5000006)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture("vessark/gx/GXTev");
    call_regs(*f, c.function, c.args);
    EXPECT_EQ(f->mmio_log, c.expected);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

// Two stages share an order word, so stage 5 uses word 2, whose register number is 0x2A. The top
// byte must survive the field update because it addresses the packet. The dirty word starts at
// 0x10 to show that bit 0 is added with OR and not stored over it.
TEST(GxSetTevOrder, KeepsTheMapSendsTheWordAndMarksTheScales) {
  for (const u32 stage : {0u, 5u, 15u}) {
    SCOPED_TRACE(stage);
    auto f = fixture("vessark/gx/GXTev");
    f->set_gx32(kTevOrder + 4 * (stage / 2), 0x28000000 + (stage / 2 << 24));
    f->set_gx32(kDirty, 0x10);
    call_regs(*f, at::GXSetTevOrder, {stage, 1, 2, 0xFF});
    EXPECT_EQ(f->gx32(kStageTexMap + 4 * stage), 2u);
    EXPECT_EQ(f->mmio_log, bp(f->gx32(kTevOrder + 4 * (stage / 2))));
    EXPECT_EQ(f->gx32(kTevOrder + 4 * (stage / 2)) >> 24, 0x28 + stage / 2);
    EXPECT_EQ(f->gx32(kDirty), 0x11u);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

TEST(GxSetTevOrder, FieldValues) {
  auto f = fixture("vessark/gx/GXTev");
  // The channel argument indexes this table of words, so entry 1 is at +4 and entry 2 at +8.
  // Distinct values show which entry was read.
  f->set_u32(at::c2r + 4, 0x2C);
  f->set_u32(at::c2r + 8, 3);
  f->set_gx32(kTevOrder + 8, 0x2A000000);
  call_regs(*f, at::GXSetTevOrder, {4, 2, 3, 1});
  // map 3, coordinate 2, enable, channel 0x2C << 7 (unmasked: 0x1600).
  EXPECT_EQ(f->gx32(kTevOrder + 8), 0x2A000000u | 3 | 2 << 3 | 1 << 6 | 0x2C << 7);
  f->set_gx32(kTevOrder, 0x28FFFFFF);
  call_regs(*f, at::GXSetTevOrder, {0, 1, 0xFF, 0xFF});
  // Map 0xFF clears both the map field and the enable at bit 6. Coordinate 1 stays at bit 3, and
  // channel 0xFF becomes 7 at bit 7. Bits from 10 up belong to other fields or the odd stage and
  // must be kept.
  EXPECT_EQ(f->gx32(kTevOrder), (0x28FFFFFFu & ~0x3FFu) | 1 << 3 | 7 << 7);
  f->set_gx32(kTevOrder, 0x28000000);
  call_regs(*f, at::GXSetTevOrder, {1, 9, 0x101, 2});
  EXPECT_EQ(f->gx32(kTevOrder), 0x28000000u | 1 << 12 | 3 << 19) << "map bit 8 clears the enable; coordinate 9 is 0";
  // The record keeps the map as passed, with bit 8, although the packet held only its low bits. A
  // later reader can thus still see that the stage was disabled.
  EXPECT_EQ(f->gx32(kStageTexMap + 4), 0x101u);
}

// The count less one goes to bits 10 to 13 without a mask after the shift. Count 0 gives
// 0xFFFFFFFF << 10 = 0xFFFFFC00, and OR with 0x123 gives 0xFFFFFD23. Count 0x102 is first cut to a
// byte, so it acts as 2 and gives 0x400. Dirty bit 2 is set and nothing is sent at once.
TEST(GxSetNumTevStages, KeepsTheCountMinusOneUnmaskedAndMarksGenMode) {
  struct Case {
    u32 n, before, after;
  };
  const Case cases[] = {{1, 0x3C00, 0}, {16, 0, 0x3C00}, {0, 0x00000123, 0xFFFFFD23}, {0x102, 0, 0x400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto f = fixture("vessark/gx/GXTev");
    f->set_gx32(kGenMode, c.before);
    f->set_gx32(kDirty, 0x01);
    call_regs(*f, at::GXSetNumTevStages, {c.n});
    EXPECT_EQ(f->gx32(kGenMode), c.after);
    EXPECT_EQ(f->gx32(kDirty), 0x05u);
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

// Both the memory write log and the hardware log are checked, and the general registers are
// compared whole, so a stray scratch write would also show.
TEST(GxSetTevClampMode, DoesNothing) {
  auto f = fixture("vessark/gx/GXTev");
  f->cpu().regs.gpr[3] = 1;
  f->cpu().regs.gpr[4] = 2;
  const rt::Regs before = f->cpu().regs;
  const mem::WriteLog log = f->call(at::GXSetTevClampMode);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(f->mmio_log.empty());
  EXPECT_EQ(f->cpu().regs.gpr, before.gpr);
}

// Indirect texturing.

TEST(GxSetIndTexMtx, PicksTheRegistersByIdAndSpreadsTheBiasedScale) {
  // The `e` value is the scale exponent plus 17, and `reg` is the first of three consecutive
  // registers for the matrix.
  struct Case {
    u32 id, scale, reg, e;
  };
  // Ids 1 to 3, 5 to 7 and 9 to 11 cycle through the bases 0x06, 0x09 and 0x0C, and ids outside
  // those groups use 0x06. The exponents cover both ends of the six-bit range: -17 gives 0 and 46
  // gives 63.
  const Case cases[] = {{1, 0, 0x06, 17},  {2, 0, 0x09, 17},         {3, 0, 0x0C, 17},  {4, 0, 0x06, 17},
                        {5, 0, 0x06, 17},  {6, 0, 0x09, 17},         {7, 0, 0x0C, 17},  {8, 0, 0x06, 17},
                        {9, 0, 0x06, 17},  {10, 0, 0x09, 17},        {11, 0, 0x0C, 17}, {0, 0, 0x06, 17},
                        {12, 0, 0x06, 17}, {1, 0xFFFFFFEF, 0x06, 0}, {3, 46, 0x0C, 63}, {2, 0xFFFFFFF0, 0x09, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("id {}, scale {}", c.id, i32(c.scale)));
    auto f = fixture("vessark/gx/GXBump");
    const u32 m = 0x80450100;
    for (u32 i = 0; i < 6; ++i) f->set_f32(m + 4 * i, 0.0f);
    call_regs(*f, at::GXSetIndTexMtx, {c.id, m, c.scale});
    Log expected;
    // The biased exponent is split into three two-bit pieces, lowest first, at bit 22 of
    // successive registers. For 17, binary 010001, the pieces are 1, 0 and 1.
    for (u32 column = 0; column < 3; ++column)
      expected = expected + bp((c.reg + column) << 24 | ((c.e >> (2 * column)) & 3) << 22);
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

// An entry is multiplied by 1024, truncated toward zero and masked to 11 bits. So 0.5 gives 0x200,
// while 1.0 and -1.0 both give 0x400 because the sign lies in the top bit kept. The PowerPC
// conversion saturates: 1e10 becomes 0x7FFFFFFF and masks to 0x7FF, while -1e10 and NaN become
// 0x80000000 and mask to 0.
TEST(GxSetIndTexMtx, EntryConversions) {
  struct Case {
    f32 value;
    u32 field;
  };
  const Case cases[] = {{0.5f, 0x200},
                        {-1.0f, 0x400},
                        {1.0f, 0x400},
                        {2.0f, 0},
                        {0.0f, 0},
                        {-0.0f, 0},
                        {1e10f, 0x7FF},
                        {-1e10f, 0},
                        {0.0009765625f, 1},
                        {-0.00048828125f, 0},
                        {std::numeric_limits<f32>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto f = fixture("vessark/gx/GXBump");
    const u32 m = 0x80450100;
    for (u32 i = 0; i < 6; ++i) f->set_f32(m + 4 * i, 0.0f);
    // The two chosen entries reach different halves of different registers: the first sits at bit
    // 0 of the first packet and the second at bit 11 of the second. Zeros elsewhere make a swapped
    // row or column show.
    f->set_f32(m + 0, c.value);   // row 0, column 0
    f->set_f32(m + 16, c.value);  // row 1, column 1
    call_regs(*f, at::GXSetIndTexMtx, {2, m, 0});
    // id 2 is matrix 1; e = 17: fields 1, 0, 1.
    EXPECT_EQ(f->mmio_log, bp(0x09000000u | 1 << 22 | c.field) + bp(0x0A000000u | (c.field << 11 & 0x3FF800)) +
                               bp(0x0B000000u | 1 << 22));
  }
}

TEST(GxSetTevIndirect, BuildsTheWordFromZeroAndDirectSendsOnlyTheRegister) {
  auto f = fixture("vessark/gx/GXBump");
  // Stack words of the caller: the level-of-detail flag and the alpha selection.
  f->set_u32(testing::kStackTop + 8, 0x101);
  f->set_u32(testing::kStackTop + 12, 2);
  call_regs(*f, at::GXSetTevIndirect, {3, 2, 1, 5, 9, 4, 3, 2});
  // The remaining terms in argument order are stage 0x10 + 3 in the top byte, then 2, 1, 5, 9, 4
  // and 3 at bits 0, 2, 4, 9, 13 and 16. The flag 0x101 counts by its low byte and lands at bit
  // 19, and the alpha selection 2 goes to bit 7. The total is 0x132B9356.
  const u32 expected = (0x13u << 24) | 2 | 1 << 2 | 5 << 4 | 2 << 7 | 9 << 9 | 4 << 13 | 3 << 16 | 1 << 19 | 2 << 20;
  EXPECT_EQ(f->mmio_log, bp(expected)) << "bit 21 from add-previous 2 stays";
  EXPECT_EQ(f->gx16(kNoBp), 0u);

  for (const u32 stage : {0u, 7u, 15u}) {
    auto d = fixture("vessark/gx/GXBump");
    call_regs(*d, at::GXSetTevDirect, {stage});
    EXPECT_EQ(d->mmio_log, bp((0x10 + stage) << 24)) << stage;
  }
}

// The indirect setter takes ten arguments, eight in r4's neighbours r3 to r10 and two at sp + 8
// and sp + 12 of the caller's frame. Both places are filled with junk first, so a zero seen by the
// stub must have been written by the caller.
TEST(GxSetTevDirect, CallsTheIndirectSetterWithZerosOnTheStack) {
  auto f = fixture("vessark/gx/GXBump");
  std::array<u32, 2> stack{};
  // The stack words are read while the stub runs, since the caller's frame is only valid until it
  // returns.
  f->stub(at::GXSetTevIndirect, [&](rt::Cpu& cpu) {
    stack = {rt::read32(cpu, cpu.regs.gpr[1] + 8), rt::read32(cpu, cpu.regs.gpr[1] + 12)};
  });
  f->set_u32(testing::kStackTop - 24 + 8, 0xAAAAAAAA);
  f->set_u32(testing::kStackTop - 24 + 12, 0xBBBBBBBB);
  for (u32 r = 4; r <= 10; ++r) f->cpu().regs.gpr[r] = 0xCC;
  call_regs(*f, at::GXSetTevDirect, {6});
  ASSERT_EQ(f->calls().size(), 1u);
  const testing::StubCall& call = f->calls()[0];
  EXPECT_EQ(call.arg(3), 6u);
  for (u32 r = 4; r <= 10; ++r) EXPECT_EQ(call.arg(r), 0u) << r;
  EXPECT_EQ(call.sp, testing::kStackTop - 24);
  EXPECT_EQ(stack, (std::array<u32, 2>{0, 0}));
}

// A reference word gives each indirect stage six bits, map below coordinate. For stage 2 the field
// starts at bit 12, so map 6 and coordinate 5 give 0x2E000 over the cleared bits, turning 0xFFFFFF
// into 0xFEEFFF. Dirty bits 0 and 1 join the 0x10 already there.
TEST(GxIndirectOrderAndScales, UpdateTheirWordsSendAndMark) {
  auto f = fixture("vessark/gx/GXBump");
  f->set_gx32(kIndRef, 0x27FFFFFF);
  f->set_gx32(kDirty, 0x10);
  call_regs(*f, at::GXSetIndTexOrder, {2, 5, 6});
  EXPECT_EQ(f->gx32(kIndRef), 0x27FEEFFFu);
  EXPECT_EQ(f->mmio_log, bp(f->gx32(kIndRef)));
  EXPECT_EQ(f->gx32(kDirty), 0x13u);

  f->mmio_log.clear();
  f->set_gx16(kNoBp, 7);
  f->set_gx32(kDirty, 0);
  call_regs(*f, at::GXSetIndTexOrder, {4, 5, 6});
  EXPECT_EQ(f->mmio_log, bp(f->gx32(kIndRef))) << "stage 4 changes nothing but still sends";
  EXPECT_EQ(f->gx32(kDirty), 0x3u);
  EXPECT_EQ(f->gx16(kNoBp), 0u);

  f->mmio_log.clear();
  f->set_gx32(kIndScale01, 0);
  // Stage 1 uses the upper byte of its scale word: 3 at bit 8 and 0x1F at bit 12 make 0x1F300. The
  // word started at zero, so the top byte 0x25 comes from the setter.
  call_regs(*f, at::GXSetIndTexCoordScale, {1, 3, 0x1F});
  EXPECT_EQ(f->gx32(kIndScale01), 0x2501F300u) << "t scale spills, register number set";
  EXPECT_EQ(f->mmio_log, bp(f->gx32(kIndScale01)));

  f->mmio_log.clear();
  f->set_gx32(kIndScale23, 0);
  call_regs(*f, at::GXSetIndTexCoordScale, {2, 4, 5});
  EXPECT_EQ(f->gx32(kIndScale23), 0x26000054u);
  EXPECT_EQ(f->mmio_log, bp(0x26000054));

  f->mmio_log.clear();
  f->set_gx16(kNoBp, 7);
  // An index past the four stages sends no packet here, unlike the order setter, yet the halfword
  // at offset 2 is still cleared.
  call_regs(*f, at::GXSetIndTexCoordScale, {4, 4, 5});
  EXPECT_TRUE(f->mmio_log.empty());
  EXPECT_EQ(f->gx16(kNoBp), 0u);

  f->set_gx32(kGenMode, 0xFFF8FFFF);
  f->set_gx32(kDirty, 0);
  call_regs(*f, at::GXSetNumIndStages, {0x0A});
  EXPECT_EQ(f->gx32(kGenMode), 0xFFFAFFFFu) << "ten spills into bit 19";
  EXPECT_EQ(f->gx32(kDirty), 0x6u);
}

// The routine builds a byte with one bit per map used by the indirect stages and replaces the low
// byte of the mask word. Maps 3 and 5 give 0x08 | 0x20 = 0x28 while 0xABCD above it stays. With
// five stages, maps 1, 2, 3 and 7 give 0x8E. When the byte already matches, the seeded halfword
// must remain 0x5A5A.
TEST(GxUpdateBPMask, SendsTheMaskOnlyWhenItChanges) {
  struct Case {
    const char* name;
    u32 stages, ind_ref, mask_before;
    u32 mask_after;
    bool sends;
  };
  const Case cases[] = {
      {"no stages, mask clear", 0, 0, 0x0F000000, 0x0F000000, false},
      {"no stages, mask set", 0, 0, 0x0F0000FF, 0x0F000000, true},
      {"two stages", 2, 3 | 5 << 6, 0x0FABCD00, 0x0FABCD28, true},
      {"unchanged", 2, 3 | 5 << 6, 0x0F000028, 0x0F000028, false},
      {"five stages reuse the fourth map", 5, 1 | 2 << 6 | 3 << 12 | 7 << 18, 0x0F000000, 0x0F00008E, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture("vessark/gx/GXBump");
    f->set_gx32(kGenMode, c.stages << 16 | 0x3C00);
    f->set_gx32(kIndRef, 0x27000000 | c.ind_ref);
    f->set_gx32(kIndMask, c.mask_before);
    f->call(at::__GXUpdateBPMask);
    EXPECT_EQ(f->gx32(kIndMask), c.mask_after);
    EXPECT_EQ(f->mmio_log, c.sends ? bp(c.mask_after) : Log{});
    EXPECT_EQ(f->gx16(kNoBp), c.sends ? 0u : 0x5A5Au);
  }
}

// Unlike the mask update, the flush sends without comparing, and it uses the top byte as found,
// here 0x12.
TEST(GxFlushTextureState, SendsTheMaskWordUnchanged) {
  auto f = fixture("vessark/gx/GXBump");
  f->set_gx32(kIndMask, 0x1234ABCD);
  f->call(at::__GXFlushTextureState);
  EXPECT_EQ(f->mmio_log, bp(0x1234ABCD));
  EXPECT_EQ(f->gx16(kNoBp), 0u);
}

// Performance counters.

Log xf_metric(u32 v) { return xf(0x1006, {v}); }
Log cpsel(u32 perf_sel_after) { return cp(0x20, perf_sel_after); }

// Old selections are switched off before the new ones are programmed, even when the metric is
// unchanged. The counters decode numbers separately: 16 on counter 0 sends a BP packet, while 16
// on counter 1 uses the CP selection word, where only bits 4 to 7 change, so 0x55 becomes 0x05.
// Numbers past a counter's table, such as 0x23 and 0x16, send nothing but are still stored.
TEST(GxSetGPMetric, SwitchesOffTheOldMetricsThenSelectsTheNewOnes) {
  struct Case {
    const char* name;
    u32 old0, old1, m0, m1;
    u32 perf_sel_before;
    Log expected;
    u32 perf_sel_after;
  };
  const Case cases[] = {
      {"from init to past the tables", 0, 0, 0x23, 0x16, 0, xf_metric(0) + bp(0x67000000), 0},
      {"counter 0 xf, counter 1 bp", 0x23, 0x16, 5, 3, 0, xf_metric(0x210) + bp(0x67000129), 0},
      {"same metric twice", 5, 3, 5, 3, 0, xf_metric(0) + bp(0x67000000) + xf_metric(0x210) + bp(0x67000129), 0},
      {"bp metrics of both kinds", 12, 9, 27, 33, 0xFFFFFFFF, bp(0x23000000) + cpsel(0xFFFFFF0F) + bp(0x2402C0C6),
       0xFFFFFF0F},
      {"cp selection", 30, 17, 26, 15, 0x100,
       bp(0x24000000) + Log{hw_write(0xCC000106, 2, 0)} + bp(0x2303AA7F) + cpsel(0x190), 0x190},
      {"metric 34 and 21", 34, 21, 34, 21, 0, xf_metric(0) + bp(0x67000000) + xf_metric(0x21) + bp(0x67000021), 0},
      {"cp register metrics", 40, 22, 11, 20, 0, bp(0x2303AE7F) + Log{hw_write(0xCC000106, 2, 5)}, 0},
      {"metric 16 and 8", 10, 16, 16, 8, 0x55, xf_metric(0) + cpsel(0x05) + bp(0x2303AC7F) + bp(0x67000252), 0x05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture("vessark/gx/GXPerf");
    f->set_u32(0x804D72F4, 0xCC000100);  // __cpReg, moved so that a folded base shows
    f->set_gx32(kGpMetric0, c.old0);
    f->set_gx32(kGpMetric1, c.old1);
    f->set_gx32(kCpPerfSel, c.perf_sel_before);
    call_regs(*f, at::GXSetGPMetric, {c.m0, c.m1});
    EXPECT_EQ(f->mmio_log, c.expected);
    EXPECT_EQ(f->gx32(kGpMetric0), c.m0);
    EXPECT_EQ(f->gx32(kGpMetric1), c.m1);
    EXPECT_EQ(f->gx32(kCpPerfSel), c.perf_sel_after);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

// The expected log holds one halfword write of 4 at the register base + 4. The record word at
// offset 0x010 is seeded to show that it is left as it was.
TEST(GxClearGPMetric, StoresFourInTheClearRegisterOnly) {
  auto f = fixture("vessark/gx/GXPerf");
  f->set_u32(0x804D72F4, 0xCC000100);
  f->set_gx32(0x010, 0x77);
  f->call(at::GXClearGPMetric);
  EXPECT_EQ(f->mmio_log, Log{hw_write(0xCC000104, 2, 4)});
  EXPECT_EQ(f->gx32(0x010), 0x77u);
}

// The indirect map mask and the texture-state flush against their guest code.
TEST(GxBumpLockstep, MaskUpdateAndTextureStateFlushMatchTheirGuestCode) {
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_gx());
  bench->register_unit("vessark/gx/GXBump");
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  u32 seed = 0x1234567;
  // The generator's arithmetic wraps modulo 2^32, so a failing case number can be reproduced by
  // running the same sequence again.
  const auto next = [&] { return seed = seed * 1664525 + 1013904223; };
  for (int n = 0; n < 300; ++n) {
    rt::write32(cpu, kGx + 0x204, next());
    rt::write32(cpu, kGx + 0x120, next());
    // Every third case has a mask with a single bit set, the shape that one active indirect stage
    // produces. That gives the unchanged branch a chance to run, which a fully random mask would
    // seldom allow.
    rt::write32(cpu, kGx + 0x124, n % 3 ? next() : 0x0F000000 | (1u << (n % 8)));
    rt::write16(cpu, kGx + 0x002, u16(next()));
    for (const u32 addr : {at::__GXUpdateBPMask, at::__GXFlushTextureState}) {
      SCOPED_TRACE(fmt::format("case {}, {:08X}", n, addr));
      expect_clean_check(*bench, addr);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
