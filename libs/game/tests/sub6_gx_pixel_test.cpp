// Pixel-engine modes and fog: the words field by field (arguments shifted
// whole where the library does so), the BP packets, the pixel format's
// table and dirty bit, and the fog registers' encodings.
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "sub6_fixture.h"

const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXSetFog = 0x803407C4;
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

constexpr u32 kNoBp = 0x002;
constexpr u32 kLinePtSize = 0x07C;
constexpr u32 kBlend = 0x1D0;
constexpr u32 kDstAlpha = 0x1D4;
constexpr u32 kZMode = 0x1D8;
constexpr u32 kPixelCtrl = 0x1DC;
constexpr u32 kGenMode = 0x204;
constexpr u32 kDirty = 0x4F0;

std::unique_ptr<GxFixture> pixel() {
  auto f = std::make_unique<GxFixture>();
  f->load(guest_code_sub6_gx());
  f->register_unit("vessark/gx/GXPixel");
  f->set_gx16(kNoBp, 0x5A5A);
  return f;
}

void call_regs(GxFixture& f, u32 addr, const std::vector<u32>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
  f.call(addr);
}

struct ModeCase {
  const char* name;
  u32 function;
  std::vector<u32> args;
  u32 offset, before, after;
};

TEST(GxPixelModes, UpdateTheirWordSendItAndClearTheFlag) {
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
  const Case cases[] = {{1, 0, 0x44000002}, {0, 1, 0x44000001}, {1, 1, 0x44000003}, {0, 3, 0x44000001}};
  for (const Case& c : cases) {
    auto f = pixel();
    call_regs(*f, at::GXSetFieldMask, {c.a, c.b});
    EXPECT_EQ(f->mmio_log, bp(c.word)) << c.a << " " << c.b;
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

TEST(GxSetFieldMode, TwoWritesEachFollowedByTheTextureStateFlush) {
  auto f = pixel();
  f->set_gx32(kLinePtSize, 0x22FFFFFF);
  f->stub(at::__GXFlushTextureState, [&](rt::Cpu&) { f->mmio_log.push_back("texture state"); });
  call_regs(*f, at::GXSetFieldMode, {0x101, 0});
  EXPECT_EQ(f->gx32(kLinePtSize), 0x22BFFFFFu);
  EXPECT_EQ(f->mmio_log, bp(0x22BFFFFF) + Log{"texture state"} + bp(0x68000001) + Log{"texture state"});
  for (const testing::StubCall& call : f->calls()) EXPECT_EQ(call.sp, testing::kStackTop - 32);
}

TEST(GxSetPixelFmt, SendsAChangedControlWordMarksGenModeAndSetsDestinationAlphaForFormatFour) {
  auto f = pixel();
  // The game's table, with unusual values: format 2 -> 4, format 5 -> 4.
  const u32 table[8] = {0, 1, 4, 3, 2, 4, 6, 7};
  for (u32 p = 0; p < 8; ++p) f->set_u32(at::p2f + 4 * p, table[p]);
  f->set_gx32(kPixelCtrl, 0x43000040);
  f->set_gx32(kDstAlpha, 0x00000000);
  f->set_gx32(kGenMode, 0);
  f->set_gx32(kDirty, 0);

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
  f->set_gx32(kGenMode, 0x1234);
  call_regs(*f, at::GXSetPixelFmt, {2, 1});
  EXPECT_EQ(f->mmio_log, bp(0x42000400));
  EXPECT_EQ(f->gx32(kGenMode), 0x1234u);
  EXPECT_EQ(f->gx32(kDirty), 0u);

  // Another format clears genMode bit 9; table word 3 sends no destination alpha.
  f->mmio_log.clear();
  f->set_gx32(kGenMode, 0x200);
  call_regs(*f, at::GXSetPixelFmt, {3, 0x9});
  EXPECT_EQ(f->gx32(kPixelCtrl), 0x43000040u | 3 | (0x9 << 3));
  EXPECT_EQ(f->gx32(kGenMode), 0u);
  EXPECT_EQ(f->mmio_log, bp(0x43000040u | 3 | (0x9 << 3)));
}

// __cvt_fp2unsigned as the toolchain defines it.
void cvt_fp2unsigned(rt::Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0;
  cpu.regs.gpr[3] = std::isnan(x) || x >= 4294967296.0 ? 0xFFFFFFFF : x < 0 ? 0 : u32(x);
}

TEST(GxSetFog, EncodesTheFogParameters) {
  struct Case {
    const char* name;
    u32 type;
    f64 start, end, near, far;
    std::array<u32, 4> words;  // 0xEE, 0xEF, 0xF0, 0xF1
  };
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

TEST(GxSetFogRangeAdj, SendsTheTableOnlyWhenEnabled) {
  auto f = pixel();
  call_regs(*f, at::GXSetFogRangeAdj, {0x100, 320, 0x80450000});
  EXPECT_EQ(f->mmio_log, bp(0xE8000296)) << "enable byte 0: centre 320 + 342 only";

  f->mmio_log.clear();
  for (u32 i = 0; i < 10; ++i) f->set_u16(0x80450000 + 2 * i, u16(0x1100 + i));
  call_regs(*f, at::GXSetFogRangeAdj, {1, 0x3FF, 0x80450000});
  Log expected;
  for (u32 k = 0; k < 5; ++k) {
    const u32 lo = 0x1100 + 2 * k, hi = 0x1101 + 2 * k;
    expected = expected + bp(((0xE9 + k) << 24) + ((hi << 12) & 0xFFF000) + (lo & 0xFFF));
  }
  // 0x3FF + 342 = 0x555: bit 10 cleared from the sum, then the enable.
  expected = expected + bp(0xE8000000 | (0x555 & 0x1FBFF) | 1 << 10);
  EXPECT_EQ(f->mmio_log, expected);
}

}  // namespace
}  // namespace korv::game::sub6_tests
