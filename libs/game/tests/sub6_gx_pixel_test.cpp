// Pixel-engine modes and fog: the words field by field (arguments shifted
// whole where the library does so), the BP packets, the pixel format's
// table and dirty bit, and the fog registers' encodings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"

// Checks functions that edit a cached register word in the GX state, send it as a BP packet and
// clear a halfword flag, so a typical test presets the word, makes the call and compares the word,
// the packet log and the flag. The fog functions keep no cached word here: their floating-point
// inputs are checked through the packets or the table they write, with the float-to-integer
// conversion stubbed. Fixed cases pin single bits and argument widths. The lockstep test then runs
// the functions against the guest code over wide arguments, special floats and both floating-point
// modes.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXSetFog = 0x803407C4;
constexpr u32 GXInitFogAdjTable = 0x80340974;
constexpr u32 GXSetFogRangeAdj = 0x80340B3C;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetPixelFmt = 0x80340E78;
constexpr u32 GXSetDither = 0x80340F88;
constexpr u32 GXSetDstAlpha = 0x80340FC8;
constexpr u32 GXSetFieldMask = 0x8034101C;
constexpr u32 GXSetFieldMode = 0x80341054;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 p2f = 0x80401508;
}  // namespace at

// A halfword in the GX state; the tests preset it to 0x5A5A and expect 0 once a packet has been
// sent.
constexpr u32 kNoBp = 0x002;
constexpr u32 kLinePtSize = 0x07C;
constexpr u32 kBlend = 0x1D0;
constexpr u32 kDstAlpha = 0x1D4;
constexpr u32 kZMode = 0x1D8;
// GXSetPixelFmt compares the new word with this cached one and sends it only when they differ;
// GXSetZCompLoc changes bit 6 of the same word.
constexpr u32 kPixelCtrl = 0x1DC;
constexpr u32 kGenMode = 0x204;
// GXSetPixelFmt sets bit 2 here when it changes the gen-mode word, which it does not send itself.
constexpr u32 kDirty = 0x4F0;

std::unique_ptr<GxFixture> pixel() {
  auto f = std::make_unique<GxFixture>();
  f->load(guest_code_sub6_gx());
  f->register_unit("vessark/gx/GXPixel");
  f->set_gx16(kNoBp, 0x5A5A);
  return f;
}

// Loads the arguments into r3 and up, as the PowerPC calling convention passes integers. It takes
// a vector, so the case tables can hold argument lists of different lengths.
void call_regs(GxFixture& f, u32 addr, const std::vector<u32>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
  f.call(addr);
}

// The word at `offset` goes from `before` to `after`, and `after` is also the exact packet
// expected, register number in its top byte included.
struct ModeCase {
  const char* name;
  u32 function;
  std::vector<u32> args;
  u32 offset, before, after;
};

TEST(GxPixelModes, UpdateTheirWordSendItAndClearTheFlag) {
  // The presets show which bits are touched. Z mode with compare byte 2 gives 0x16: bit 1 of that
  // byte falls in the function field and is overwritten by 3 << 1, while 0x20 lies outside the
  // later fields and survives. Function 9 gives 9 << 1 = 0x12, whose bit 4 is then replaced by the
  // update flag 0, leaving 0x02. Blend type 5 sets none of the enable bits, so types are matched
  // as whole values. Source factor 9 << 8 = 0x900 reaches bit 11, the bit that type 3 sets.
  const ModeCase cases[] = {
      {"colour update", at::GXSetColorUpdate, {1}, kBlend, 0x41000000, 0x41000008},
      {"colour update takes the low byte", at::GXSetColorUpdate, {0x100}, kBlend, 0x410000FF, 0x410000F7},
      {"alpha update", at::GXSetAlphaUpdate, {1}, kBlend, 0x41000000, 0x41000010},
      {"dither off", at::GXSetDither, {0}, kBlend, 0x410000FF, 0x410000FB},
      {"z before texturing", at::GXSetZCompLoc, {1}, kPixelCtrl, 0x43000000, 0x43000040},
      {"z mode", at::GXSetZMode, {1, 3, 1}, kZMode, 0x40000000, 0x40000017},
      {"z mode, compare byte 2", at::GXSetZMode, {2, 3, 1}, kZMode, 0x40000000, 0x40000016},
      {"z mode, compare byte 32", at::GXSetZMode, {0x20, 0, 0}, kZMode, 0x40000000, 0x40000020},
      {"z mode, wide function", at::GXSetZMode, {0, 0x9, 0}, kZMode, 0x40000000, 0x40000002},
      {"destination alpha", at::GXSetDstAlpha, {1, 0x180}, kDstAlpha, 0x420000FF, 0x42000180},
      {"blend type 3", at::GXSetBlendMode, {3, 4, 5, 0xF}, kBlend, 0xFFFFFFFF, 0x41FFFCBD},
      {"blend type 2", at::GXSetBlendMode, {2, 1, 1, 0}, kBlend, 0xFFFFFFFF, 0x41FF013E},
      {"blend type 0", at::GXSetBlendMode, {0, 7, 7, 3}, kBlend, 0, 0x410037E0},
      {"blend type 5", at::GXSetBlendMode, {5, 0, 0, 0}, kBlend, 0xFFFFFFFF, 0x41FF001C},
      {"blend source factor spills into bit 11", at::GXSetBlendMode, {1, 9, 0, 0}, kBlend, 0, 0x41000901},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = pixel();
    f->set_gx32(c.offset, c.before);
    call_regs(*f, c.function, c.args);
    EXPECT_EQ(f->gx32(c.offset), c.after);
    EXPECT_EQ(f->mmio_log, bp(c.after));
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

TEST(GxSetFieldMask, SendsWithoutAShadow) {
  struct Case {
    u32 a, b, word;
  };
  // The first argument lands in bit 1 and the second in bit 0. In the last case 3 would spill into
  // bit 1, but the first argument, 0, takes that bit back.
  const Case cases[] = {{1, 0, 0x44000002}, {0, 1, 0x44000001}, {1, 1, 0x44000003}, {0, 3, 0x44000001}};
  for (const Case& c : cases) {
    auto f = pixel();
    call_regs(*f, at::GXSetFieldMask, {c.a, c.b});
    EXPECT_EQ(f->mmio_log, bp(c.word)) << c.a << " " << c.b;
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

// The second argument goes to bit 22 of the cached word, so 0 turns 0x22FFFFFF into 0x22BFFFFF.
// Only the low byte of the first reaches register 0x68: 0x101 is sent as 1.
TEST(GxSetFieldMode, TwoWritesEachFollowedByTheTextureStateFlush) {
  auto f = pixel();
  f->set_gx32(kLinePtSize, 0x22FFFFFF);
  // Writing to the packet log instead of counting calls shows that one flush follows each of the
  // two packets.
  f->stub(at::__GXFlushTextureState, [&](rt::Cpu&) { f->mmio_log.push_back("texture state"); });
  call_regs(*f, at::GXSetFieldMode, {0x101, 0});
  EXPECT_EQ(f->gx32(kLinePtSize), 0x22BFFFFFu);
  EXPECT_EQ(f->mmio_log, bp(0x22BFFFFF) + Log{"texture state"} + bp(0x68000001) + Log{"texture state"});
  for (const testing::StubCall& call : f->calls()) EXPECT_EQ(call.sp, testing::kStackTop - 32);
}

// Three calls on one fixture, each relying on the cached control word that the one before it left.
TEST(GxSetPixelFmt, SendsAChangedControlWordMarksGenModeAndSetsDestinationAlphaForFormatFour) {
  auto f = pixel();
  // The game's table, with unusual values: format 2 -> 4, format 5 -> 4.
  const u32 table[8] = {0, 1, 4, 3, 2, 4, 6, 7};
  for (u32 p = 0; p < 8; ++p) f->set_u32(at::p2f + 4 * p, table[p]);
  f->set_gx32(kPixelCtrl, 0x43000040);
  f->set_gx32(kDstAlpha, 0x00000000);
  f->set_gx32(kGenMode, 0);
  f->set_gx32(kDirty, 0);

  // Table word 4 and 1 << 3 join the 0x40 already there: 0x4300004C. Because the word changed, it
  // is sent, and format 2 sets gen-mode bit 9 and the dirty bit.
  call_regs(*f, at::GXSetPixelFmt, {2, 1});
  EXPECT_EQ(f->gx32(kPixelCtrl), 0x4300004Cu);
  EXPECT_EQ(f->gx32(kGenMode), 0x200u);
  EXPECT_EQ(f->gx32(kDirty), 4u);
  // (2 - 4) & 3 = 2 into bits 9-10, register 0x42.
  EXPECT_EQ(f->gx32(kDstAlpha), 0x42000400u);
  EXPECT_EQ(f->mmio_log, bp(0x4300004C) + bp(0x42000400));
  EXPECT_EQ(f->gx16(kNoBp), 0u);

  // The same again: no control word, no gen-mode change; destination alpha again.
  f->mmio_log.clear();
  f->set_gx32(kDirty, 0);
  // A value the function would not produce, so that any write to the gen-mode word would show.
  f->set_gx32(kGenMode, 0x1234);
  call_regs(*f, at::GXSetPixelFmt, {2, 1});
  EXPECT_EQ(f->mmio_log, bp(0x42000400));
  EXPECT_EQ(f->gx32(kGenMode), 0x1234u);
  EXPECT_EQ(f->gx32(kDirty), 0u);

  // Another format clears genMode bit 9; table word 3 sends no destination alpha.
  f->mmio_log.clear();
  f->set_gx32(kGenMode, 0x200);
  // 9 << 3 is 0x48, and with table word 3 and the old 0x40 the control word becomes 0x4300004B.
  call_regs(*f, at::GXSetPixelFmt, {3, 0x9});
  EXPECT_EQ(f->gx32(kPixelCtrl), 0x43000040u | 3 | (0x9 << 3));
  EXPECT_EQ(f->gx32(kGenMode), 0u);
  EXPECT_EQ(f->mmio_log, bp(0x43000040u | 3 | (0x9 << 3)));
}

// A single conversion call is expected per fog setting; the colour is sent last as 0xF2 followed
// by its first three bytes, the fourth being dropped.
TEST(GxSetFog, EncodesTheFogParameters) {
  struct Case {
    const char* name;
    u32 type;
    f64 start, end, near, far;
    std::array<u32, 4> words;  // 0xEE, 0xEF, 0xF0, 0xF1
  };
  // Equal start and end, or near and far, would divide by zero, so those cases take fixed values
  // instead. For near 1 and far 2, far / (far - near) = 2 is halved once to 1: the 0xEF word is
  // then 0x80001E, twice the 0x40000F of the fixed cases, and the 0xF0 word counts 2 instead of 1.
  // 0x3F000 is the single 0.5, 0x3F000000, without its low 12 bits. The type goes in at bit 21
  // with three bits, so 10 is sent as 2.
  const Case cases[] = {
      {"start equals end", 2, 5, 5, 1, 100, {0xEE000000, 0xEF40000F, 0xF0000001, 0xF1400000}},
      {"near equals far", 4, 0, 1, 3, 3, {0xEE000000, 0xEF40000F, 0xF0000001, 0xF1800000}},
      {"halved once", 1, 0, 1, 1, 2, {0xEE03F000, 0xEF80001E, 0xF0000002, 0xF1200000}},
      {"type 10 keeps its low bits", 10, 0, 1, 1, 2, {0xEE03F000, 0xEF80001E, 0xF0000002, 0xF1400000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = pixel();
    f->stub(at::__cvt_fp2unsigned, cvt_fp2unsigned);
    f->set_bytes(0x80450000, {0x11, 0x22, 0x33, 0x44});
    f->cpu().regs.fpr[1].ps0 = c.start;
    f->cpu().regs.fpr[2].ps0 = c.end;
    f->cpu().regs.fpr[3].ps0 = c.near;
    f->cpu().regs.fpr[4].ps0 = c.far;
    call_regs(*f, at::GXSetFog, {c.type, 0x80450000});
    EXPECT_EQ(f->mmio_log, bp(c.words[0]) + bp(c.words[1]) + bp(c.words[2]) + bp(c.words[3]) + bp(0xF2112233));
    EXPECT_EQ(f->gx16(kNoBp), 0u);
    ASSERT_EQ(f->calls().size(), 1u);
    EXPECT_EQ(f->calls()[0].sp, testing::kStackTop - 72);
  }
}

// Enabling is decided by the low byte, so 0x100 counts as off; the centre word is sent either way
// and comes after the table.
TEST(GxSetFogRangeAdj, SendsTheTableOnlyWhenEnabled) {
  auto f = pixel();
  call_regs(*f, at::GXSetFogRangeAdj, {0x100, 320, 0x80450000});
  EXPECT_EQ(f->mmio_log, bp(0xE8000296)) << "enable byte 0: centre 320 + 342 only";

  f->mmio_log.clear();
  // The entries have bits above the low twelve, which must not leak into the packed words.
  for (u32 i = 0; i < 10; ++i) f->set_u16(0x80450000 + 2 * i, u16(0x1100 + i));
  call_regs(*f, at::GXSetFogRangeAdj, {1, 0x3FF, 0x80450000});
  Log expected;
  // Each packet holds two entries, the odd one in the upper twelve bits. For k = 0, 0x1100 and
  // 0x1101 give 0xE9101100.
  for (u32 k = 0; k < 5; ++k) {
    const u32 lo = 0x1100 + 2 * k, hi = 0x1101 + 2 * k;
    expected = expected + bp(((0xE9 + k) << 24) + ((hi << 12) & 0xFFF000) + (lo & 0xFFF));
  }
  // 0x3FF + 342 = 0x555: bit 10 cleared from the sum, then the enable.
  expected = expected + bp(0xE8000000 | (0x555 & 0x1FBFF) | 1 << 10);
  EXPECT_EQ(f->mmio_log, expected);
}

// The table holds 256 * sqrt(1 + x * x) cut to an integer, where x grows by 32 * 2 / width per
// entry when near and side are both 1. For width 640 that is 0.1, 0.2, 0.3, so the results 257.28,
// 261.07 and 267.27 are stored as 257, 261 and 267.
TEST(GxInitFogAdjTable, WritesTheWideningFactorsOfTenDistances) {
  constexpr u32 kMatrix = 0x80450100, kTable = 0x80450200;
  struct Case {
    const char* name;
    u32 width;
    std::array<f32, 6> m;    // [0][0], [0][2], [0][3], [2][2], [2][3], [3][3]
    std::vector<u16> first;  // the first entries, 0xFFF each when `all`
    bool all = false;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Element [3][3] selects the projection: zero of either sign means perspective, anything else,
  // NaN included, orthographic. Perspective takes near = [2][3] / ([2][2] - 1) = -2 / -2 = 1. The
  // 5 and the 7 sit in elements that the chosen branch must ignore.
  const Case cases[] = {
      {"perspective: near 1, side 1", 640, {1, 0, 5, -1, -2, 0}, {257, 261, 267}},
      {"perspective with [3][3] = -0", 640, {1, 0, 5, -1, -2, -0.0f}, {257, 261, 267}},
      // Orthographic: near = (1 + [2][3]) / [2][2] = 1, side = -([0][3] - 1) / [0][0] = 1.
      {"orthographic: near 1, side 1", 640, {2, 7, -1, 2, 1, 1}, {257, 261, 267}},
      {"a NaN [3][3] is not zero", 640, {2, 7, -1, 2, 1, nan}, {257, 261, 267}},
      {"width 0", 0, {1, 0, 5, -1, -2, 0}, {}, true},
      {"only the width's low 16 bits", 0x10000, {1, 0, 5, -1, -2, 0}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = pixel();
    f->stub(at::__cvt_fp2unsigned, cvt_fp2unsigned);
    const u32 offsets[6] = {0, 8, 12, 40, 44, 60};
    // Fills the matrix with a NaN pattern first, so reading an element outside the six would spoil
    // the results.
    for (u32 i = 0; i < 16; ++i) f->set_u32(kMatrix + 4 * i, 0x7FC0DEAD);  // elements not read
    for (u32 i = 0; i < 6; ++i) f->set_f32(kMatrix + offsets[i], c.m[i]);
    // Two entries more than the function writes; the first of them shows an overrun.
    for (u32 i = 0; i < 12; ++i) f->set_u16(kTable + 2 * i, 0xEEEE);
    const auto log = f->call_with(at::GXInitFogAdjTable, {kTable, c.width, kMatrix});
    for (std::size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ(rt::read16(f->cpu(), kTable + 2 * u32(i)), c.first[i]) << i;
    for (u32 i = 0; i < 10; ++i) {
      const u16 entry = rt::read16(f->cpu(), kTable + 2 * i);
      if (c.all) {
        EXPECT_EQ(entry, 0xFFF) << i;
      }
      EXPECT_LE(entry, 0xFFF) << i;
    }
    EXPECT_EQ(rt::read16(f->cpu(), kTable + 20), 0xEEEE) << "ten entries only";
    // Memory contents alone would not show a repeated or misordered store, so the log must hold
    // exactly ten, at rising addresses.
    const std::vector<std::string> stores = stores_off_stack(log);
    ASSERT_EQ(stores.size(), 10u);
    for (u32 i = 0; i < 10; ++i) EXPECT_TRUE(stores[i].starts_with(fmt::format("{:08X}: ", kTable + 2 * i))) << i;
    ASSERT_EQ(f->calls().size(), 10u);
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 128);
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

// The stub returns more than twelve bits; 0x12345 must be stored as 0x345, masked rather than
// clamped to 0xFFF.
TEST(GxInitFogAdjTable, KeepsTwelveBitsOfEachFactor) {
  auto f = pixel();
  f->stub(at::__cvt_fp2unsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x12345; });
  f->set_f32(0x80450100, 1);
  f->set_f32(0x80450100 + 40, -1);
  f->set_f32(0x80450100 + 44, -2);
  f->call_with(at::GXInitFogAdjTable, {0x80450200, 640, 0x80450100});
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(rt::read16(f->cpu(), 0x80450200 + 2 * i), 0x345) << i;
}

// The fog functions, the modes and the pixel format against their guest
// code: the fog encodings in both floating-point modes over special values.
TEST(GxPixelLockstep, EveryFunctionMatchesItsGuestCode) {
  constexpr u32 kColour = 0x80450000, kMatrix = 0x80450100, kTable = 0x80450200;
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_gx());
  bench->register_unit("vessark/gx/GXPixel");
  bench->register_unit("vessark/gx/GXBump");
  bench->register_port(at::__cvt_fp2unsigned, cvt_fp2unsigned, rt::return_kind::r3);
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  rt::write32(cpu, kColour, 0x11223344);
  const u32 table[8] = {0, 1, 4, 3, 2, 4, 6, 7};
  for (u32 p = 0; p < 8; ++p) rt::write32(cpu, at::p2f + 4 * p, table[p]);
  // Every entry exceeds twelve bits, so the masking is compared as well.
  for (u32 i = 0; i < 10; ++i) rt::write16(cpu, kTable + 2 * i, u16(0x1F00 + 0x111 * i));
  // Restores the cached words before a check. The top byte 0x5A is no register number used here,
  // and the low bits tell the words apart, so a wrong offset or a missing register number shows.
  const auto set_words = [&] {
    for (u32 off : {0x07Cu, 0x1D0u, 0x1D4u, 0x1D8u, 0x1DCu, 0x204u, 0x4F0u})
      rt::write32(cpu, kGx + off, 0x5A000000 | off);
  };
  struct Call {
    u32 addr;
    std::array<u32, 4> r;
  };
  const Call calls[] = {
      {at::GXSetFogRangeAdj, {1, 0x103FF, kTable, 0}},
      {at::GXSetFogRangeAdj, {0x100, 320, kTable, 0}},
      {at::GXSetBlendMode, {3, 9, 0xFF, 0x1F}},
      {at::GXSetBlendMode, {0xFFFFFFFD, 1, 2, 3}},
      {at::GXSetColorUpdate, {0x101, 0, 0, 0}},
      {at::GXSetAlphaUpdate, {2, 0, 0, 0}},
      {at::GXSetZMode, {2, 9, 0x121, 0}},
      {at::GXSetZCompLoc, {3, 0, 0, 0}},
      {at::GXSetPixelFmt, {2, 1, 0, 0}},
      {at::GXSetPixelFmt, {5, 0x9, 0, 0}},
      {at::GXSetPixelFmt, {3, 0, 0, 0}},
      {at::GXSetDither, {0x100, 0, 0, 0}},
      {at::GXSetDstAlpha, {0x103, 0x1FF, 0, 0}},
      {at::GXSetFieldMask, {0x103, 0xFF, 0, 0}},
      {at::GXSetFieldMode, {0x1FF, 0x103, 0, 0}},
  };
  for (const Call& c : calls) {
    // 0x4300004C is what format 2 with second argument 1 produces, so that call meets both an
    // unchanged and a changed control word.
    for (const u32 pixel_ctrl : {0x43000000u, 0x4300004Cu}) {
      SCOPED_TRACE(fmt::format("{:08X} {:X}, pixel {:X}", c.addr, fmt::join(c.r, " "), pixel_ctrl));
      set_words();
      rt::write32(cpu, kGx + 0x1DC, pixel_ctrl);
      for (u32 i = 0; i < 4; ++i) cpu.regs.gpr[3 + i] = c.r[i];
      expect_clean_check(*bench, c.addr);
    }
  }
  const std::vector<u32> specials = special_singles();
  const f64 depths[] = {0, 1, 2, 5, 100, -3, 0.1, 1e30, -0.0, 1e-40};
  // The fixed seed makes each run repeat the same inputs, so a failing case can be found again
  // from its trace.
  std::mt19937 random(0xF06);
  // The true conversion, and one that shows every bit of the value converted.
  for (const rt::HostFn cvt : {cvt_fp2unsigned, cvt_revealing}) {
    bench->register_port(at::__cvt_fp2unsigned, cvt, rt::return_kind::r3);
    for (const u8 mode : kBothModes) {
      const FpModeScope scope(mode);
      // Fog: start, end, near, far over ordinary depths and special singles.
      for (int n = 0; n < 160; ++n) {
        f64 v[4];
        // The first 80 rounds draw from the ordinary depths, the other 80 from the special
        // singles.
        for (f64& x : v)
          x = n < 80 ? depths[random() % 10] : ppc::single_to_double(specials[random() % specials.size()]);
        // Random draws would rarely match, so every seventh round makes end equal start and every
        // eleventh makes far equal near, to reach the branch that avoids the division.
        if (n % 7 == 0) v[1] = v[0];
        if (n % 11 == 0) v[3] = v[2];
        SCOPED_TRACE(fmt::format("mode {}, fog {} {} {} {}", mode, v[0], v[1], v[2], v[3]));
        set_words();
        // The second half of each paired register holds the negated value, so code that took the
        // wrong half would give another result.
        for (u32 i = 0; i < 4; ++i) cpu.regs.fpr[1 + i] = {v[i], -v[i]};
        // Types up to 159 go well past the three bits that are sent.
        cpu.regs.gpr[3] = u32(n);
        cpu.regs.gpr[4] = kColour;
        // Clears the status bits left by the previous check, so that each comparison starts from
        // the same state.
        cpu.regs.fpscr = 0;
        expect_clean_check(*bench, at::GXSetFog);
      }
      // Range adjustment: perspective and orthographic matrices, widths.
      const u32 offsets[6] = {0, 8, 12, 40, 44, 60};
      for (int n = 0; n < 120; ++n) {
        for (u32 i = 0; i < 16; ++i) rt::write32(cpu, kMatrix + 4 * i, 0x7FC0DEAD);
        for (u32 i = 0; i < 6; ++i) {
          const f32 ordinary = std::uniform_real_distribution<f32>(-4.0f, 4.0f)(random);
          rt::write32(cpu, kMatrix + offsets[i], n % 3 == 0 ? specials[random() % specials.size()] : bits(ordinary));
        }
        // Even rounds force [3][3] to zero for the perspective branch, in turn +0 and -0; odd
        // rounds keep the drawn value.
        if (n % 2 == 0) rt::write32(cpu, kMatrix + 60, n % 4 == 0 ? 0 : 0x80000000);
        // 0x10280 equals 640 in its low 16 bits, so it must behave like 640; 0 covers the division
        // by a zero width.
        const u32 widths[] = {640, 1, 0, 0xFFFF, 0x10280, 608};
        const u32 width = widths[n % 6];
        SCOPED_TRACE(fmt::format("mode {}, adjustment table {}, width {}", mode, n, width));
        cpu.regs.gpr[3] = kTable;
        cpu.regs.gpr[4] = width;
        cpu.regs.gpr[5] = kMatrix;
        cpu.regs.fpscr = 0;
        expect_clean_check(*bench, at::GXInitFogAdjTable);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
