/*
 * Runs the CPU path of the XFB copy on made-up EFB images: the vertical filter, gamma, the
 * conversion to YUYV, the decoding back to RGBA, the choice of source rows and the whole copy that
 * joins them. The row tests build BP registers and an EFB, encode a single row through yuyv_of,
 * and compare it with bytes worked out by hand or with the same row of a simpler setup. The later
 * tests call xfb_copy_cpu and compare complete images, also between one worker and eight.
 */
#include "render/xfb.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <random>

#include "render/efb.h"

namespace korv::render {
namespace {

// Copy value bits: 0 clamp top, 1 clamp bottom, 7-8 gamma, 10 scale inversion.
constexpr u32 kClampTop = 1;
constexpr u32 kClampBottom = 2;
constexpr u32 kInvert = 1u << 10;
// Takes 0 to 3; a larger selection would spill past bit 8, and 8 would set the inversion bit.
constexpr u32 gamma_bits(u32 selection) { return selection << 7; }

// Filter coefficients c0-c6 into BP 0x53 and 0x54.
void set_filter(gx::BpRegisters& bp, std::array<u32, 7> c) {
  // Each coefficient has six bits and is not masked, so a value above 63 would run into its
  // neighbour.
  bp[0x53] = c[0] | c[1] << 6 | c[2] << 12 | c[3] << 18;
  bp[0x54] = c[4] | c[5] << 6 | c[6] << 12;
}

// Only the middle row, weight 64: every EFB value passes unchanged.
gx::BpRegisters pass_through(u32 vertical_scale = 256) {
  gx::BpRegisters bp{};
  // c0 and c1 weigh the row above, c2 to c4 the row itself, c5 and c6 the row below. The middle
  // adds up to 21 + 22 + 21 = 64, which the filter's shift by 6 cancels.
  set_filter(bp, {0, 0, 21, 22, 21, 0, 0});
  bp[0x4E] = vertical_scale;
  return bp;
}

std::vector<u8> filled(std::array<u8, 4> rgba) {
  std::vector<u8> efb(kEfbBytes);
  for (size_t i = 0; i < efb.size(); ++i) efb[i] = rgba[i % 4];
  return efb;
}

void set_pixel(std::vector<u8>& efb, u32 x, u32 y, std::array<u8, 4> rgba) {
  // There is no bounds check: x and y must lie inside the EFB.
  std::copy(rgba.begin(), rgba.end(), efb.begin() + (size_t(y) * kEfbWidth + x) * 4);
}

void set_row(std::vector<u8>& efb, u32 y, std::array<u8, 4> rgba) {
  for (u32 x = 0; x < kEfbWidth; ++x) set_pixel(efb, x, y, rgba);
}

// YUYV of one EFB row over [left, left + width).
std::vector<u8> yuyv_of(const gx::BpRegisters& bp, u32 copy_value, const std::vector<u8>& efb, const CopyRect& rect,
                        u32 row) {
  // The row counts in the EFB, not in the output, so the vertical scale plays no part here. Two
  // bytes per pixel also hold for an odd width: three pixels give 6 bytes.
  XfbScratch scratch;
  std::vector<u8> out((rect.right - rect.left) * 2);
  encode_xfb_row(xfb_encoding(bp, copy_value, rect), efb, row, scratch, out);
  return out;
}

const CopyRect kFull{0, 0, kEfbWidth, kEfbHeight};

TEST(XfbEncode, ColourExamples) {
  struct Case {
    std::array<u8, 4> colour;
    u8 luma, u, v;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, 235, 128, 128},
      {{0, 0, 0, 255}, 16, 128, 128},
      {{255, 0, 0, 0}, 82, 90, 240},  // Y' 16830 rounds up to 66; U -38; V 112
      {{32, 32, 32, 0}, 44, 128, 128},  // Y' 7040 is 27.5 x 256: the half rounds up
  };
  for (const Case& c : cases) {
    // Four pixels of one colour make two equal pairs, since neither the vertical filter nor the
    // chroma filter meets a different neighbour.
    const auto yuyv = yuyv_of(pass_through(), 0, filled(c.colour), {10, 20, 14, 21}, 20);
    EXPECT_EQ(yuyv, (std::vector<u8>{c.luma, c.u, c.luma, c.v, c.luma, c.u, c.luma, c.v}))
        << int(c.colour[0]) << "," << int(c.colour[1]) << "," << int(c.colour[2]);
  }
}

TEST(XfbEncode, PassThroughFilterLeavesEveryValueAlone) {
  // Rows of different greys above and below do not reach the middle row.
  std::vector<u8> efb = filled({0, 0, 0, 0});
  set_row(efb, 99, {250, 250, 250, 0});
  set_row(efb, 100, {77, 140, 33, 0});
  set_row(efb, 101, {5, 5, 5, 0});
  const CopyRect rect{0, 0, 16, kEfbHeight};
  EXPECT_EQ(yuyv_of(pass_through(), 0, efb, rect, 100), yuyv_of(pass_through(), 0, filled({77, 140, 33, 0}), rect, 100));
  // A filter that reads the neighbours does see them.
  gx::BpRegisters blur = pass_through();
  // The weights are 21 above, 32 in the middle and 11 below, 64 in all. Red becomes (21 x 250 + 32
  // x 77 + 11 x 5) / 64, about 121 instead of 77.
  set_filter(blur, {10, 11, 11, 10, 11, 10, 1});
  EXPECT_NE(yuyv_of(blur, 0, efb, rect, 100), yuyv_of(blur, 0, filled({77, 140, 33, 0}), rect, 100));
}

TEST(XfbEncode, AnOddRowEndsInAPairOfOne) {
  // Red, green, blue from column 5: U' of green is -74 and of blue 112. The
  // last pixel's chroma is U of (pixel 1, pixel 2, pixel 2).
  std::vector<u8> efb = filled({0, 0, 0, 0});
  set_pixel(efb, 5, 0, {255, 0, 0, 0});
  set_pixel(efb, 6, 0, {0, 255, 0, 0});
  set_pixel(efb, 7, 0, {0, 0, 255, 0});
  const auto yuyv = yuyv_of(pass_through(), 0, efb, {5, 0, 8, 1}, 0);
  ASSERT_EQ(yuyv.size(), 6u);
  // The chroma weights are 1, 2, 1: (-74 + 224 + 112) >> 2 = 65, so byte 5 is 193. It holds U, as
  // a pair of one has no room for V.
  EXPECT_EQ(yuyv[5], 128 + ((-74 + 2 * 112 + 112) >> 2));
  // Pixel 0 is its own left neighbour: U of (red, red, green).
  EXPECT_EQ(yuyv[1], u8(128 + ((-38 + 2 * -38 + -74) >> 2)));
  // Decoding the lone pixel uses V = 128, not its own U.
  std::array<u8, 12> rgba{};
  const std::array<u8, 6> lone = {10, 10, 10, 10, 235, 90};
  decode_xfb_row(lone, rgba);
  // Red stays at 254, as for a grey of luma 235, so V was neutral; blue falls to 178 because the
  // byte 90 does act as U.
  EXPECT_EQ((std::array<u8, 4>{rgba[8], rgba[9], rgba[10], rgba[11]}), (std::array<u8, 4>{254, 255, 178, 255}));
}

TEST(XfbEncode, ClampBitsKeepTheFilterInsideTheRectangle) {
  // The filter reads only the row above (or only the row below).
  gx::BpRegisters above = pass_through();
  set_filter(above, {32, 32, 0, 0, 0, 0, 0});
  gx::BpRegisters below = pass_through();
  set_filter(below, {0, 0, 0, 0, 0, 32, 32});
  std::vector<u8> efb = filled({0, 0, 0, 0});
  set_row(efb, 0, {200, 200, 200, 0});
  set_row(efb, 9, {255, 255, 255, 0});
  set_row(efb, 10, {128, 128, 128, 0});
  set_row(efb, 19, {60, 60, 60, 0});
  // The rectangle covers rows 10 to 19. Rows 9 and 20 lie just outside and differ from the edge
  // rows, so the luma tells which row the filter read.
  const CopyRect rect{0, 10, 4, 20};
  const auto luma = [](const std::vector<u8>& yuyv) { return yuyv[0]; };
  EXPECT_EQ(luma(yuyv_of(above, 0, efb, rect, 10)), 235);             // row 9
  EXPECT_EQ(luma(yuyv_of(above, kClampTop, efb, rect, 10)), luma(yuyv_of(pass_through(), 0, efb, rect, 10)));
  // Row 0 has nothing above it and reads itself even with no clamp bit set.
  EXPECT_EQ(luma(yuyv_of(above, 0, efb, {0, 0, 4, 20}, 0)), luma(yuyv_of(pass_through(), 0, efb, rect, 0)));
  EXPECT_EQ(luma(yuyv_of(below, 0, efb, rect, 19)), 16);              // row 20, black
  EXPECT_EQ(luma(yuyv_of(below, kClampBottom, efb, rect, 19)), luma(yuyv_of(pass_through(), 0, efb, rect, 19)));
  EXPECT_EQ(luma(yuyv_of(below, 0, efb, kFull, kEfbHeight - 1)), 16);  // the last row reads itself
}

TEST(XfbEncode, GammaSelections) {
  for (u32 selection : {0u, 3u}) {
    const auto table = xfb_gamma_table(gamma_bits(selection));
    for (u32 i = 0; i < 256; ++i) EXPECT_EQ(table[i], i) << "selection " << selection;
  }
  const auto g17 = xfb_gamma_table(gamma_bits(1));
  const auto g22 = xfb_gamma_table(gamma_bits(2));
  EXPECT_EQ(g17[0], 0);
  EXPECT_EQ(g17[255], 255);
  EXPECT_EQ(g22[255], 255);
  // Between the fixed ends both curves lie on or above the identity. Equality is allowed because
  // 8-bit entries of different curves can coincide.
  for (u32 i = 1; i < 255; ++i) {
    EXPECT_GE(g22[i], g17[i]) << i;  // brighter with the larger gamma
    EXPECT_GE(g17[i], i) << i;
  }
}

TEST(XfbDecode, ColourExamples) {
  struct Case {
    u8 y, u, v;
    std::array<u8, 3> rgb;
  };
  const Case cases[] = {
      {16, 128, 128, {0, 0, 0}},
      {235, 128, 128, {254, 254, 254}},  // 1.164 x 219 = 254.9, truncated
      {82, 90, 240, {255, 0, 0}},         // red after the trip through YUV
      {255, 255, 255, {255, 125, 255}},   // clamped above
      {0, 0, 0, {0, 135, 0}},             // clamped below
  };
  for (const Case& c : cases) {
    // Both lumas are the same, so comparing the first pixel is enough. Alpha comes out as 255,
    // since YUYV carries none.
    const std::array<u8, 4> yuyv = {c.y, c.u, c.y, c.v};
    std::array<u8, 8> rgba{};
    decode_xfb_row(yuyv, rgba);
    EXPECT_EQ((std::array<u8, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::array<u8, 4>{c.rgb[0], c.rgb[1], c.rgb[2], 255}))
        << int(c.y) << "," << int(c.u) << "," << int(c.v);
  }
}

TEST(XfbScaleTest, OutputRowsAndTheirSources) {
  struct Case {
    u32 v;
    bool invert;
    u32 rows;
    std::vector<u32> sources;  // of the first output rows
  };
  const Case cases[] = {
      {256, false, 10, {0, 1, 2, 3}},
      {128, false, 5, {0, 2, 4, 6, 8}},
      {128, true, 20, {0, 0, 1, 1, 2, 2}},
      {0, false, 0, {}},
      {0, true, kMaxXfbRows, {0, 0}},  // an infinite scale is cut to kMaxXfbRows
      {1, true, 2560, {0, 0}},         // 256 times 10 rows
  };
  for (const Case& c : cases) {
    gx::BpRegisters bp{};
    bp[0x4E] = c.v;
    // Ten source rows are scaled by v / 256, so 128 gives 5; inversion makes the factor 256 / v,
    // so 128 gives 20.
    const XfbScale scale = xfb_vertical_scale(bp, c.invert ? kInvert : 0, 10);
    EXPECT_EQ(scale.rows, c.rows) << c.v << " " << c.invert;
    // The loop runs over the listed sources, so a scale that leaves no rows asks for no source
    // row.
    for (u32 r = 0; r < c.sources.size(); ++r) EXPECT_EQ(xfb_source_row(scale, r, 10), c.sources[r]) << c.v << " " << r;
  }
  gx::BpRegisters bp{};
  bp[0x4E] = 128;
  const XfbScale twice = xfb_vertical_scale(bp, kInvert, 10);
  // The last of the 20 output rows must still land inside the 10 source rows: 19 / 2 = 9.
  EXPECT_EQ(xfb_source_row(twice, 19, 10), 9u);
}

TEST(XfbCopyCpu, WholeFramesOfOneColour) {
  const auto image = xfb_copy_cpu(pass_through(), 0, filled({255, 255, 255, 0}), kFull);
  EXPECT_EQ(image.width, kEfbWidth);
  EXPECT_EQ(image.height, kEfbHeight);
  ASSERT_EQ(image.pixels.size(), size_t(kEfbWidth) * kEfbHeight * 4);
  // White comes back as 254 because luma 235 decodes to 254.9 and is truncated. Alpha is 255
  // although the EFB held 0.
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    ASSERT_EQ(image.pixels[i], 254) << i;
    ASSERT_EQ(image.pixels[i + 3], 255) << i;
  }
}

TEST(XfbCopyCpu, VerticalScaleRepeatsOrSkipsSourceRows) {
  std::vector<u8> efb = filled({0, 0, 0, 0});
  // Greys from 0 to 210 in steps of 30 make the rows distinct, so a wrong source row shows.
  for (u32 y = 0; y < 8; ++y) set_row(efb, 40 + y, {u8(30 * y), u8(30 * y), u8(30 * y), 0});
  const CopyRect rect{0, 40, 6, 48};
  const auto plain = xfb_copy_cpu(pass_through(), 0, efb, rect);
  ASSERT_EQ(plain.height, 8u);
  const size_t row = 6 * 4;
  const auto row_of = [&](const RgbaImage& image, u32 r) {
    return std::vector<u8>(image.pixels.begin() + r * row, image.pixels.begin() + (r + 1) * row);
  };
  // The same register value 128 doubles the rows with the inversion bit and halves them without
  // it. Comparing with the plain copy cancels the loss of the trip through YUYV.
  const auto doubled = xfb_copy_cpu(pass_through(128), kInvert, efb, rect);
  ASSERT_EQ(doubled.height, 16u);
  for (u32 r = 0; r < 16; ++r) EXPECT_EQ(row_of(doubled, r), row_of(plain, r / 2)) << r;
  const auto halved = xfb_copy_cpu(pass_through(128), 0, efb, rect);
  ASSERT_EQ(halved.height, 4u);
  for (u32 r = 0; r < 4; ++r) EXPECT_EQ(row_of(halved, r), row_of(plain, 2 * r)) << r;
}

TEST(XfbCopyCpu, EmptyRectanglesGiveEmptyImages) {
  const auto efb = filled({1, 2, 3, 4});
  // The third rectangle has a width as written but starts to the right of the 640 EFB columns;
  // once it is clipped, its unsigned width must not wrap.
  for (const CopyRect& r : {CopyRect{5, 5, 5, 100}, CopyRect{5, 5, 100, 5}, CopyRect{700, 0, 800, 10}}) {
    const auto image = xfb_copy_cpu(pass_through(), 0, efb, r);
    EXPECT_EQ(image.width, 0u);
    EXPECT_EQ(image.height, 0u);
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(XfbCopyCpu, OneWorkerAndEightGiveTheSameBytes) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(5);
  std::vector<u8> efb(kEfbBytes);
  for (u8& b : efb) b = u8(rng());
  gx::BpRegisters bp{};
  // The row weights 16, 32 and 16 add up to 64 and draw on all three rows, so neighbouring output
  // rows share source rows across workers.
  set_filter(bp, {8, 8, 10, 12, 10, 8, 8});
  struct Case {
    u32 copy_value, scale;
    CopyRect rect;
  };
  const Case cases[] = {
      {gamma_bits(2), 256, kFull},
      {gamma_bits(1) | kClampTop | kClampBottom, 128, {3, 7, 636, 500}},  // odd width
      {kInvert | kClampTop, 128, {1, 400, 640, 528}},
  };
  for (const Case& c : cases) {
    bp[0x4E] = c.scale;
    RgbaImage one, eight;
    // The arena caps how many threads can join the work inside execute, so this call runs on one.
    tbb::task_arena(1).execute([&] { one = xfb_copy_cpu(bp, c.copy_value, efb, c.rect); });
    tbb::task_arena(8).execute([&] { eight = xfb_copy_cpu(bp, c.copy_value, efb, c.rect); });
    EXPECT_EQ(one.width, eight.width);
    EXPECT_EQ(one.height, eight.height);
    EXPECT_TRUE(one.pixels == eight.pixels) << "copy value " << c.copy_value;
    // Two empty images would also be equal, so this makes sure that pixels were compared.
    EXPECT_FALSE(one.pixels.empty());
  }
}

}  // namespace
}  // namespace korv::render
