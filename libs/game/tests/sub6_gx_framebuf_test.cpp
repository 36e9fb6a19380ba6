// Framebuffer copies: the copy words field by field (arguments unmasked
// where the library leaves them so), the texture-copy format and stride from
// the tile count, the vertical scale and its line count, the clear colour,
// the sample pattern and vertical filter, and the BP packets of the display
// and texture copies around the pixel-engine words they override; lockstep
// against the guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub6_fixture.h"

// Each test presets the shadow words of the copy state, calls one framebuffer function and
// compares the resulting words, the order of stores or the packets sent with values worked out by
// hand. The source, destination and control setters change memory and send nothing; the display
// and texture copies later send those words, with depth, blend and pixel words overridden before
// them and put back after them. Functions that send packets must also leave the halfword at kNoBp
// at 0. The last test runs the functions over several states against the guest code, and the
// vertical scale over special factors.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXSetDispCopySrc = 0x8033D408;
constexpr u32 GXSetTexCopySrc = 0x8033D4C8;
constexpr u32 GXSetDispCopyDst = 0x8033D588;
constexpr u32 GXSetTexCopyDst = 0x8033D5CC;
constexpr u32 GXSetDispCopyFrame2Field = 0x8033D73C;
constexpr u32 GXSetCopyClamp = 0x8033D768;
constexpr u32 GXSetDispCopyYScale = 0x8033D7E4;
constexpr u32 GXSetCopyClear = 0x8033D8A0;
constexpr u32 GXSetCopyFilter = 0x8033D908;
constexpr u32 GXSetDispCopyGamma = 0x8033DB30;
constexpr u32 GXCopyDisp = 0x8033DB4C;
constexpr u32 GXCopyTex = 0x8033DCBC;
constexpr u32 GXClearBoundingBox = 0x8033DE4C;
// The last two functions are called by the ones above, and the tests replace them with stubs where
// their arguments or results matter.
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __GetImageTileCount = 0x8033E8E8;
}  // namespace at

// Offsets from kGx. The display and texture groups have the same layout of source, size, stride
// and control word, four bytes apart; kNoBp is a halfword and kTexCopyZ a byte.
constexpr u32 kNoBp = 0x002;
constexpr u32 kBlend = 0x1D0;
constexpr u32 kZMode = 0x1D8;
constexpr u32 kPixelCtrl = 0x1DC;
constexpr u32 kDispSrc = 0x1E0;
constexpr u32 kDispSize = 0x1E4;
constexpr u32 kDispStride = 0x1E8;
constexpr u32 kDispCtrl = 0x1EC;
constexpr u32 kTexSrc = 0x1F0;
constexpr u32 kTexSize = 0x1F4;
constexpr u32 kTexStride = 0x1F8;
constexpr u32 kTexCtrl = 0x1FC;
constexpr u32 kTexCopyZ = 0x200;

constexpr u32 kData = 0x80450000;

std::unique_ptr<GxFixture> framebuf() {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXFrameBuf"});
  f->load(guest_code_sub6_gx());
  // A nonzero preset, so a later check for 0 proves that the function under test cleared it when
  // it sent its packets.
  f->set_gx16(kNoBp, 0x5A5A);
  return f;
}

// Takes an offset from kGx, not an absolute address.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kGx + offset, value); }

TEST(GxSetCopySrc, BuildsBothWordsInEightWritesWithoutMaskingTheSizes) {
  // The left edge fills bits 0-9 and the top edge starts at bit 10; the size word holds width - 1
  // and height - 1 in the same places. For 640 by 480 that is 0x27F | 0x1DF << 10 = 0x77E7F, and
  // the top byte then becomes 0x4A.
  struct Case {
    const char* name;
    std::array<u32, 4> args;  // left, top, width, height
    u32 src, size;
    // Zero, width, height, top byte, in that order. With a width of 0 the field is 0xFFFFFFFF;
    // inserting the height 5 replaces bits 10-19 and gives 0xFFF013FF, and the top byte leaves
    // 0x4AF013FF with bits 20-23 still set.
    std::vector<u32> size_steps;  // the size word after each of its writes
  };
  const Case cases[] = {
      {"screen", {0x10, 0x20, 640, 480}, 0x49008010, 0x4A077E7F, {0, 0x27F, 0x77E7F, 0x4A077E7F}},
      {"width 0", {0, 0, 0, 5}, 0x49000000, 0x4AF013FF, {0, 0xFFFFFFFF, 0xFFF013FF, 0x4AF013FF}},
      {"height 0", {0, 0, 5, 0}, 0x49000000, 0x4AFFFC04, {0, 4, 0xFFFFFC04, 0x4AFFFC04}},
      // A wide left edge loses its bits 10-19 to the top edge's field; a wide top spills above bit 19.
      {"wide left and top", {0x1234, 0x500, 1, 1}, 0x49140234, 0x4A000000, {0, 0, 0, 0x4A000000}},
      {"only the low 16 bits", {0x12345, 0x10003, 0x10002, 0x10002}, 0x49000F45, 0x4A000401, {0, 1, 0x401, 0x4A000401}},
  };
  for (const auto& [function, src] : {std::pair{at::GXSetDispCopySrc, kDispSrc}, {at::GXSetTexCopySrc, kTexSrc}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", function, c.name));
      auto f = framebuf();
      // Starting from all ones shows that the words are rebuilt from 0 and not merged with what
      // they held.
      f->set_gx32(src, 0xFFFFFFFF);
      f->set_gx32(src + 4, 0xFFFFFFFF);
      const auto log = f->call_with(function, {c.args[0], c.args[1], c.args[2], c.args[3]});
      EXPECT_EQ(f->gx32(src), c.src);
      EXPECT_EQ(f->gx32(src + 4), c.size);
      const std::vector<std::string> stores = stores_off_stack(log);
      // Four stores for the source word come first, then four for the size word, which is why the
      // steps are compared from index 4.
      ASSERT_EQ(stores.size(), 8u);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(stores[4 + i], store(src + 4, c.size_steps[i])) << i;
      EXPECT_EQ(stores[0], store(src, 0));
      // Nothing is sent yet; the copy functions send these words later.
      EXPECT_TRUE(f->mmio_log.empty());
    }
  }
}

TEST(GxSetDispCopyDst, StoresTheLineInThirtyTwoByteUnits) {
  // A pixel takes two bytes, so the line is width * 2 / 32, that is width >> 4 after cutting the
  // width to 16 bits: 640 gives 0x28 and 0x12345 gives 0x2345 >> 4 = 0x234. The result is not cut
  // to ten bits, as 0x7FFF giving 0x7FF shows.
  const std::pair<u32, u32> cases[] = {
      {640, 0x4D000028}, {0x12345, 0x4D000234}, {0xF, 0x4D000000}, {0x7FFF, 0x4D0007FF}};
  for (const auto& [width, word] : cases) {
    auto f = framebuf();
    f->set_gx32(kDispStride, 0xFFFFFFFF);
    // The second argument has no effect on the word.
    f->call_with(at::GXSetDispCopyDst, {width, 0x1234});
    EXPECT_EQ(f->gx32(kDispStride), word) << width;
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

TEST(GxSetTexCopyDst, SetsFormatConversionAndStrideFromTheTileCount) {
  // The format's low three bits go to bits 4-6 of the control word and its bit 3 to bit 3; bits
  // 15-16 hold the conversion and the half-scale flag starts at bit 9. For format 0x16 with
  // half-scale 2 that is 0x60 + 0x10000 + (2 << 9) = 0x10460.
  struct Case {
    const char* name;
    u32 format, half, ctrl_before;
    // What the stubbed tile count reports. The stride is their product: 0x13 tiles of 2 blocks
    // give 0x26.
    u32 across, blocks;
    u32 ctrl, stride;
    u8 z;
  };
  const Case cases[] = {
      {"format 0", 0, 0, 0, 0x50, 1, 0x18000, 0x4D000050, 0},
      {"format 38 converts as 3", 38, 0, 0x12345678, 0x13, 2, 0x1235D460, 0x4D000026, 0},
      {"format 19: bit 3 from 11", 19, 1, 0xFFFFFFFF, 0x14, 1, 0xFFFF7FBF, 0x4D000014, 1},
      {"format 0x16, half-scale 2 spills into bit 10", 0x16, 2, 0, 0x20, 2, 0x10460, 0x4D000040, 1},
      {"format 0x28", 0x28, 0x100, 0, 0x1, 1, 0x10008, 0x4D000001, 0},
      {"a stride above ten bits is not masked", 4, 1, 0, 0x300, 2, 0x10240, 0x4D000600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = framebuf();
    // Results are returned through the pointers in r6, r7 and r8. The middle one, 0x99, must not
    // show up in the stride.
    f->stub(at::__GetImageTileCount, [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[6], c.across);
      rt::write32(cpu, cpu.regs.gpr[7], 0x99);
      rt::write32(cpu, cpu.regs.gpr[8], c.blocks);
    });
    f->set_gx32(kTexCtrl, c.ctrl_before);
    f->set_gx32(kTexStride, 0xFFFFFFFF);
    f->set_gx8(kTexCopyZ, 0x77);
    // Both sizes have bits above the low 16, which must be gone when the tile count receives them
    // as 0x0280 and 0x01E0.
    const auto log = f->call_with(at::GXSetTexCopyDst, {0x10280, 0x201E0, c.format, c.half});
    EXPECT_EQ(f->gx32(kTexCtrl), c.ctrl);
    EXPECT_EQ(f->gx32(kTexStride), c.stride);
    EXPECT_EQ(f->gx8(kTexCopyZ), c.z);
    ASSERT_EQ(f->calls().size(), 1u);
    const testing::StubCall& s = f->calls()[0];
    const u32 sp = testing::kStackTop - 48;
    EXPECT_EQ(s.sp, sp);
    // The three result pointers aim into the caller's own 48-byte frame, at 32, 28 and 24 bytes
    // above its stack pointer.
    EXPECT_EQ((std::array<u32, 6>{s.arg(3), s.arg(4), s.arg(5), s.arg(6), s.arg(7), s.arg(8)}),
              (std::array<u32, 6>{c.format, 0x0280, 0x01E0, sp + 32, sp + 28, sp + 24}));
    EXPECT_EQ(s.lr, after_bl(guest_code_sub6_gx(), at::GXSetTexCopyDst, at::__GetImageTileCount));
    // texCopyZ is cleared first and set from the format's bit 4 afterwards.
    const std::vector<std::string> stores = stores_off_stack(log);
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores[0], fmt::format("{:08X}: 00", kGx + kTexCopyZ));
  }
}

TEST(GxCopyControlSetters, ChangeTheirFieldsUnmasked) {
  // Both control words are checked in each case because some setters change both: the field setter
  // puts its argument into the display word and clears bits 12-13 of the texture word, the clamp
  // sets bits 0 and 1 in both, and the gamma leaves the texture word alone.
  struct Case {
    const char* name;
    u32 function, arg;
    u32 disp_before, tex_before, disp_after, tex_after;
    std::vector<std::string> stores;  // empty: not checked
  };
  // The field and gamma arguments are shifted without a mask: 5 << 12 = 0x5000 and 5 << 7 = 0x280
  // reach one bit past their fields. The clamp looks at bits 0 and 1 alone, so 0xFC counts as
  // neither. It stores each control word twice, once per edge.
  const Case cases[] = {
      {"frame to field 2", at::GXSetDispCopyFrame2Field, 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFEFFF, 0xFFFFCFFF, {}},
      {"frame to field 5 spills into bit 14", at::GXSetDispCopyFrame2Field, 5, 0, 0x3000, 0x5000, 0, {}},
      {"clamp both",
       at::GXSetCopyClamp,
       3,
       0,
       0x10,
       3,
       0x13,
       {store(kDispCtrl, 1), store(kDispCtrl, 3), store(kTexCtrl, 0x11), store(kTexCtrl, 0x13)}},
      {"clamp neither", at::GXSetCopyClamp, 0xFC, 0xFF, 0xFF, 0xFC, 0xFC, {}},
      {"clamp bottom", at::GXSetCopyClamp, 2, 1, 0, 2, 2, {}},
      {"gamma 1", at::GXSetDispCopyGamma, 1, 0xFFFFFFFF, 0x1234, 0xFFFFFEFF, 0x1234, {}},
      {"gamma 5 spills into bit 9", at::GXSetDispCopyGamma, 5, 0, 0, 0x280, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = framebuf();
    f->set_gx32(kDispCtrl, c.disp_before);
    f->set_gx32(kTexCtrl, c.tex_before);
    const auto log = f->call_with(c.function, {c.arg});
    EXPECT_EQ(f->gx32(kDispCtrl), c.disp_after);
    EXPECT_EQ(f->gx32(kTexCtrl), c.tex_after);
    if (!c.stores.empty()) {
      EXPECT_EQ(stores_off_stack(log), c.stores);
    }
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

TEST(GxSetDispCopyYScale, SendsTheStepSetsTheScaleBitAndReturnsTheLineCount) {
  // The step is 256 / factor cut to an integer and to nine bits, and the scale bit is set when the
  // step is not 256. The line count comes from the cut step, not from the factor: 480/448 gives
  // 238.9, step 238, and 448 * 256 / 238 = 481 lines instead of 480.
  struct Case {
    const char* name;
    f64 factor;
    u32 height;  // the copy height in the size word
    u32 step;
    bool scale_bit;
    u32 lines;
  };
  // A factor of 0.25 gives 1024, whose low nine bits are 0; dividing by that step yields infinity,
  // which converts to 0xFFFFFFFF. The NaN converts to all ones, so its step is 0x1FF and 100 * 256
  // / 511 = 50 lines.
  const Case cases[] = {
      {"1.0", 1.0, 480, 256, false, 480},
      {"2.0", 2.0, 240, 128, true, 480},
      {"nearest single to 480/448", f64(480.0f / 448.0f), 448, 238, true, 481},
      {"0.25: the step's nine bits are 0", 0.25, 100, 0, true, 0xFFFFFFFF},
      {"negative", -1.0, 100, 0, true, 0xFFFFFFFF},
      {"a NaN", std::numeric_limits<f64>::quiet_NaN(), 100, 0x1FF, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = framebuf();
    mark(*f, at::__cvt_fp2unsigned, "cvt", 0, cvt_fp2unsigned);
    // The function reads the height from the display size word, where it is held as height - 1
    // from bit 10 on, so GXSetDispCopySrc has to come first in real use.
    f->set_gx32(kDispSize, 0x4A000000 | ((c.height - 1) << 10) | 0x27F);
    // The preset is the opposite of the expected scale bit, so both setting and clearing it are
    // checked.
    f->set_gx32(kDispCtrl, c.scale_bit ? 0 : 0xFFFFFFFF);
    f->cpu().regs.fpr[1].ps0 = c.factor;
    f->call(at::GXSetDispCopyYScale);
    EXPECT_EQ(f->cpu().regs.gpr[3], c.lines);
    // The conversion stub logs its calls too, so the FIFO writes are filtered out before the
    // comparison.
    EXPECT_EQ(fifo_of(f->mmio_log), bp(0x4E000000 | c.step));
    EXPECT_EQ(f->gx32(kDispCtrl), c.scale_bit ? 0x400u : 0xFFFFFBFFu);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
    const auto& calls = f->calls();
    // The first conversion makes the step and the second the line count.
    ASSERT_EQ(calls.size(), 2u);
    for (const testing::StubCall& s : calls) EXPECT_EQ(s.sp, testing::kStackTop - 40);
    EXPECT_EQ(calls[0].lr, after_bl(guest_code_sub6_gx(), at::GXSetDispCopyYScale, at::__cvt_fp2unsigned, 0));
    EXPECT_EQ(calls[1].lr, after_bl(guest_code_sub6_gx(), at::GXSetDispCopyYScale, at::__cvt_fp2unsigned, 1));
    // The step's argument is 256 / factor in single precision.
    const f32 step_arg = 256.0f / f32(c.factor);
    if (!std::isnan(c.factor)) {
      EXPECT_EQ(ppc::bits_of(calls[0].farg(1)), ppc::bits_of(f64(step_arg)));
    }
  }
}

TEST(GxSetCopyClear, SendsColourAndDepthRegisters) {
  auto f = framebuf();
  // Four different bytes show where each one goes: the first packet carries the fourth and the
  // first byte as 0x4411, the second packet the middle two as 0x2233. The depth keeps its low 24
  // bits, so the 0x12 on top is dropped.
  f->set_bytes(kData, {0x11, 0x22, 0x33, 0x44});
  f->call_with(at::GXSetCopyClear, {kData, 0x12FFFFFF});
  EXPECT_EQ(f->mmio_log, bp(0x4F004411) + bp(0x50002233) + bp(0x51FFFFFF));
  EXPECT_EQ(f->gx16(kNoBp), 0u);
}

TEST(GxSetCopyFilter, SendsTheSamplePatternAndTheVerticalFilter) {
  std::vector<u8> pattern(24);
  for (u32 i = 0; i < 24; ++i) pattern[i] = u8(i * 0x1B + 5);  // high nibbles set in most bytes
  const std::vector<u8> coefficients = {0x01, 0x02, 0x43, 0xC4, 0x05, 0x46, 0xFF};
  Log patterned;
  // Each of the four words takes six bytes of the pattern, the first in the lowest nibble, with
  // high nibbles dropped. The bytes 05 20 3B 56 71 8C give 0x01C16B05.
  for (u32 k = 0; k < 4; ++k) {
    u32 word = (k + 1) << 24;
    for (u32 j = 0; j < 6; ++j) word |= u32(pattern[6 * k + j] & 0xF) << (4 * j);
    patterned = patterned + bp(word);
  }
  // Without a pattern each sample nibble is 6.
  const Log standard = bp(0x01666666) + bp(0x02666666) + bp(0x03666666) + bp(0x04666666);
  struct Case {
    u32 sample_flag, filter_flag;
    Log expected;
  };
  // The flags count by their low byte, so 0x100 is off and 2 is on. Coefficients sit six bits
  // apart: 1, 2, 3 and 4 give 0x103081. The last one, 0xFF, is not cut to six bits and fills bits
  // 12-19. With the filter off, the words hold 0, 0, 21, 22, 21, 0, 0, which add up to 64.
  const Case cases[] = {
      {1, 1, patterned + bp(0x53103081) + bp(0x540FF185)},
      {0x100, 0x100, standard + bp(0x53595000) + bp(0x54000015)},
      {0x2, 0, patterned + bp(0x53595000) + bp(0x54000015)},
      {0, 0xFF, standard + bp(0x53103081) + bp(0x540FF185)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:X} {:X}", c.sample_flag, c.filter_flag));
    auto f = framebuf();
    f->set_bytes(kData, pattern);
    f->set_bytes(kData + 0x40, coefficients);
    // The coefficients start 0x40 bytes in, beyond the 24 bytes of the pattern.
    f->call_with(at::GXSetCopyFilter, {c.sample_flag, kData, c.filter_flag, kData + 0x40});
    EXPECT_EQ(f->mmio_log, c.expected);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

TEST(GxClearBoundingBox, SendsBothResets) {
  auto f = framebuf();
  f->call(at::GXClearBoundingBox);
  // Both packets are constants; the function takes no arguments.
  EXPECT_EQ(f->mmio_log, bp(0x550003FF) + bp(0x560003FF));
  EXPECT_EQ(f->gx16(kNoBp), 0u);
}

// Chosen against the overrides of a clearing copy: the depth word's low nibble is 6, so setting
// all four bits changes it to 0x4000001F, and the blend word has the two low bits set that the
// copy clears.
constexpr u32 kZ = 0x40000016, kBlendWord = 0x41FFFFFF;

// The display and texture words have the same top bytes but different values, so a copy that sent
// the other group's words would show. The control words are left to the caller, since each copy
// function changes its own.
void set_copy_state(GxFixture& f, u32 pixel_ctrl, u8 z) {
  f.set_gx32(kZMode, kZ);
  f.set_gx32(kBlend, kBlendWord);
  f.set_gx32(kPixelCtrl, pixel_ctrl);
  f.set_gx32(kDispSrc, 0x49000000);
  f.set_gx32(kDispSize, 0x4A077E7F);
  f.set_gx32(kDispStride, 0x4D000028);
  f.set_gx32(kTexSrc, 0x49000111);
  f.set_gx32(kTexSize, 0x4A000222);
  f.set_gx32(kTexStride, 0x4D000333);
  f.set_gx8(kTexCopyZ, z);
}

struct CopyCase {
  const char* name;
  u32 clear;       // r4
  u32 pixel_ctrl;  // pePixelCtrl
  u8 z;            // texCopyZ
  u32 sent_pixel;  // the pixel word sent for the copy, 0 for none
};

TEST(GxCopyDisp, SendsTheCopyBetweenTheOverriddenPixelEngineWords) {
  // The pixel word is overridden when its bit 6 is set and there is either a clear or format 3 in
  // the low three bits: 0x43000043 is sent as 0x43000003, while 0x43000042 without a clear needs
  // no packet.
  const CopyCase cases[] = {
      {"no clear, z after texturing", 0, 0x43000002, 0, 0},
      {"no clear, z before texturing", 0, 0x43000042, 0, 0},
      {"no clear, z before texturing, format 3", 0, 0x43000043, 0, 0x43000003},
      {"clear, z before texturing", 1, 0x43000041, 0, 0x43000001},
      {"clear, z after texturing", 1, 0x43000001, 0, 0},
      {"clear byte 0x100 counts as no clear", 0x100, 0x43000041, 0, 0},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = framebuf();
    set_copy_state(*f, c.pixel_ctrl, 0);
    f->set_gx32(kDispCtrl, 0xFFFFFFFF);
    f->call_with(at::GXCopyDisp, {0x80123460, c.clear});
    // Only the low byte of the flag decides about a clear.
    const bool k = (c.clear & 0xFF) != 0;
    const u32 ctrl = k ? 0x52FFFFFF : 0x52FFF7FF;
    Log expected;
    if (k) expected = bp(kZ | 0xF) + bp(kBlendWord & ~3u);
    if (c.sent_pixel) expected = expected + bp(c.sent_pixel);
    // The destination is the physical address in 32-byte units: 0x123460 >> 5 = 0x91A3. The
    // control word goes last, after the source, size, stride and destination it applies to.
    expected = expected + bp(0x49000000) + bp(0x4A077E7F) + bp(0x4D000028) + bp(0x4B0091A3) + bp(ctrl);
    // The original words follow the copy, in the same order in which they were overridden.
    if (k) expected = expected + bp(kZ) + bp(kBlendWord);
    if (c.sent_pixel) expected = expected + bp(c.pixel_ctrl);
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->gx32(kDispCtrl), ctrl);
    // The overrides exist in the packets alone; the shadow words of depth and pixel control keep
    // their values, and the restoring packets are sent from them.
    EXPECT_EQ(f->gx32(kZMode), kZ);
    EXPECT_EQ(f->gx32(kPixelCtrl), c.pixel_ctrl);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

TEST(GxCopyDisp, TheClearFlagAndDestinationGoInWhole) {
  auto f = framebuf();
  set_copy_state(*f, 0, 0);
  f->set_gx32(kDispCtrl, 0x00000003);
  // Flag 2 lands on bit 12; the physical and cached addresses give one word.
  f->call_with(at::GXCopyDisp, {0x00123460, 2});
  EXPECT_EQ(f->gx32(kDispCtrl), 0x52005003u);
  // Each packet takes two log entries, a prefix and a word. Depth, blend, source, size and stride
  // fill entries 0 to 9, so the destination's word is entry 11.
  EXPECT_EQ(fifo_of(f->mmio_log)[11], fifo32(0x4B0091A3)[0]);
}

TEST(GxCopyTex, ForcesFormatThreeForDepthCopiesAndZAfterTexturing) {
  // A depth copy first forces the low three bits to 3, and format 3 then also drops bit 6, so
  // 0x43000045 is sent as 0x43000003. With 0x43000003 nothing changes, and neither an override nor
  // a restoring packet is sent.
  const CopyCase cases[] = {
      {"depth copy, format 5, z before texturing", 0, 0x43000045, 1, 0x43000003},
      {"depth copy, format 1", 0, 0x43000001, 1, 0x43000003},
      {"depth copy of format 3", 0, 0x43000003, 1, 0},
      {"z before texturing, format 3", 0, 0x43000043, 0, 0x43000003},
      {"z before texturing with a clear", 1, 0x43000041, 0, 0x43000001},
      {"z before texturing, nothing forces", 0, 0x43000041, 0, 0},
      {"nothing", 0, 0x43000003, 0, 0},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = framebuf();
    set_copy_state(*f, c.pixel_ctrl, c.z);
    f->set_gx32(kTexCtrl, 0xFFFFFFFF);
    f->call_with(at::GXCopyTex, {0x81000020, c.clear});
    const bool k = (c.clear & 0xFF) != 0;
    // Bit 14 is cleared for a texture copy, where the display copy sets it; bit 11 again carries
    // the clear flag.
    const u32 ctrl = k ? 0x52FFBFFF : 0x52FFB7FF;
    Log expected;
    if (k) expected = bp(kZ | 0xF) + bp(kBlendWord & ~3u);
    if (c.sent_pixel) expected = expected + bp(c.sent_pixel);
    expected = expected + bp(0x49000111) + bp(0x4A000222) + bp(0x4D000333) + bp(0x4B080001) + bp(ctrl);
    if (k) expected = expected + bp(kZ) + bp(kBlendWord);
    if (c.sent_pixel) expected = expected + bp(c.pixel_ctrl);
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->gx32(kTexCtrl), ctrl);
    EXPECT_EQ(f->gx32(kPixelCtrl), c.pixel_ctrl);
    EXPECT_EQ(f->gx16(kNoBp), 0u);
  }
}

// Against the guest code: every function over states and arguments; the
// vertical scale in both floating-point modes over special factors.
TEST(GxFrameBufLockstep, EveryFunctionMatchesItsGuestCode) {
  struct State {
    u32 pixel_ctrl;
    u8 z;
    u32 ctrl;
  };
  // The control value goes to the display word and its complement to the texture word, so both
  // polarities of each bit are seen in one state.
  const State states[] = {
      {0x43000045, 1, 0xFFFFFFFF}, {0x43000043, 0, 0}, {0x43000001, 0, 0x12345678}, {0x43000041, 1, 0x0000F7FF}};
  struct Call {
    u32 addr;
    std::array<u32, 4> r;
  };
  const Call calls[] = {
      {at::GXSetDispCopySrc, {0x12345, 0x500, 0, 0x10002}},
      {at::GXSetTexCopySrc, {0x10, 0x20, 640, 0}},
      {at::GXSetDispCopyDst, {0x12345, 0, 0, 0}},
      {at::GXSetTexCopyDst, {0x10280, 0x201E0, 0x13, 0x102}},
      {at::GXSetTexCopyDst, {1, 0, 38, 1}},
      {at::GXSetTexCopyDst, {0, 0, 0x16, 0}},
      {at::GXSetDispCopyFrame2Field, {5, 0, 0, 0}},
      {at::GXSetCopyClamp, {0xFE, 0, 0, 0}},
      {at::GXSetCopyClear, {kData, 0x12FFFFFF, 0, 0}},
      {at::GXSetCopyFilter, {1, kData, 1, kData + 0x40}},
      {at::GXSetCopyFilter, {0x100, kData, 0, kData}},
      {at::GXSetDispCopyGamma, {5, 0, 0, 0}},
      {at::GXCopyDisp, {0x80123460, 0}},
      {at::GXCopyDisp, {0x00123460, 0x102}},
      {at::GXCopyTex, {0x81000020, 0}},
      {at::GXCopyTex, {0xC1000020, 1}},
      {at::GXClearBoundingBox, {0, 0, 0, 0}},
  };
  // Chosen for the edges of single precision: 1e-40 is below the smallest normal single and makes
  // 256 / factor overflow, 3.0e38 lies near the largest, and the last value is a signalling NaN
  // because its quiet bit is clear.
  const f64 factors[] = {1.0,
                         2.0,
                         f64(480.0f / 448.0f),
                         0.25,
                         -1.0,
                         1e-40,
                         3.0e38,
                         0.1,
                         std::numeric_limits<f64>::infinity(),
                         std::numeric_limits<f64>::quiet_NaN(),
                         -0.0,
                         ppc::double_of(0x7FF4000000000000)};
  // One machine serves the whole test, so each check has to be preceded by set_state; otherwise it
  // would start from the words the last call left behind.
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_gx());
  bench->register_unit("vessark/gx/GXFrameBuf");
  bench->register_unit("vessark/gx/GXTexture");
  bench->register_port(at::__cvt_fp2unsigned, cvt_fp2unsigned, rt::return_kind::r3);
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  for (u32 i = 0; i < 24; ++i) rt::write8(cpu, kData + i, u8(i * 0x1B + 5));
  const u8 coefficients[] = {0x01, 0x02, 0x43, 0xC4, 0x05, 0x46, 0xFF};
  for (u32 i = 0; i < 7; ++i) rt::write8(cpu, kData + 0x40 + i, coefficients[i]);
  const auto set_state = [&](const State& s) {
    // Gives each word from 0x1D0 to 0x1FC its own value, such as 0x41D1D1D0 for the first, so that
    // reading a neighbouring word shows. The named words are written afterwards, and kTexCopyZ at
    // 0x200 lies outside the loop.
    for (u32 off = 0x1D0; off < 0x200; off += 4) rt::write32(cpu, kGx + off, 0x40000000 | off * 0x10101);
    rt::write32(cpu, kGx + kPixelCtrl, s.pixel_ctrl);
    rt::write32(cpu, kGx + kDispCtrl, s.ctrl);
    rt::write32(cpu, kGx + kTexCtrl, ~s.ctrl);
    rt::write8(cpu, kGx + kTexCopyZ, s.z);
  };
  for (const State& s : states) {
    for (const Call& c : calls) {
      SCOPED_TRACE(fmt::format("{:08X} {:X}, pixel {:X}, z {}", c.addr, fmt::join(c.r, " "), s.pixel_ctrl, s.z));
      set_state(s);
      for (u32 i = 0; i < 4; ++i) cpu.regs.gpr[3 + i] = c.r[i];
      expect_clean_check(*bench, c.addr);
    }
  }
  // The true conversion, and one that shows every bit of the value converted.
  for (const rt::HostFn cvt : {cvt_fp2unsigned, cvt_revealing}) {
    bench->register_port(at::__cvt_fp2unsigned, cvt, rt::return_kind::r3);
    for (const u8 mode : kBothModes) {
      const FpModeScope scope(mode);
      for (const f64 factor : factors) {
        // From a stored height field of 0 up to 0x3FF, the largest that ten bits hold.
        for (const u32 height : {1u, 448u, 528u, 1024u}) {
          SCOPED_TRACE(fmt::format("mode {}, factor {}, height {}", mode, factor, height));
          set_state(states[0]);
          // Has to follow set_state, which fills the display size word with its pattern.
          rt::write32(cpu, kGx + kDispSize, 0x4A000000 | ((height - 1) << 10));
          // The second half of the register pair holds the negated factor, so code that took the
          // wrong half would give another result.
          cpu.regs.fpr[1] = {factor, -factor};
          // Clears the status bits that the last run may have left, so each comparison starts from
          // the same floating-point state.
          cpu.regs.fpscr = 0;
          expect_clean_check(*bench, at::GXSetDispCopyYScale);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
