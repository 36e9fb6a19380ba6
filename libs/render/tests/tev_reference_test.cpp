// The test-side reference of the pixel steps against the documented cases;
// the GPU tests then hold the shader to this reference.
#include "render/tests/tev_reference.h"

#include <gtest/gtest.h>

namespace korv::render::testing {
namespace {

// Colour stage word: inputs a, b, c, d; bias, subtract, clamp, scale, destination.
constexpr u32 color_stage(u32 a, u32 b, u32 c, u32 d, u32 bias = 0, u32 sub = 0, u32 clamp = 1, u32 scale = 0,
                          u32 dest = 0) {
  return d | c << 4 | b << 8 | a << 12 | bias << 16 | sub << 18 | clamp << 19 | scale << 20 | dest << 22;
}
constexpr u32 alpha_stage(u32 a, u32 b, u32 c, u32 d, u32 bias = 0, u32 sub = 0, u32 clamp = 1, u32 scale = 0,
                          u32 dest = 0) {
  return d << 4 | c << 7 | b << 10 | a << 13 | bias << 16 | sub << 18 | clamp << 19 | scale << 20 | dest << 22;
}

// One stage writing prev, identity swap tables, alpha test always passing.
State one_stage(u32 color, u32 alpha) {
  State s{};
  s.bp[0xC0] = color;
  s.bp[0xC1] = alpha;
  for (u32 t = 0; t < 4; ++t) {
    s.bp[0xF6 + 2 * t] |= 0 | 1u << 2;
    s.bp[0xF7 + 2 * t] |= 2 | 3u << 2;
  }
  s.bp[0xF3] = 7u << 16 | 7u << 19;
  return s;
}

TEST(TevReference, CombineRows) {
  struct Case {
    i32 a, b, c, d;
    u32 word;
    bool alpha;
    i32 result;
  };
  const u32 add = color_stage(0, 0, 0, 0);
  const u32 sub = color_stage(0, 0, 0, 0, 0, 1);
  const u32 half = color_stage(0, 0, 0, 0, 0, 0, 1, 3);
  const u32 times4 = color_stage(0, 0, 0, 0, 0, 0, 1, 2);
  const u32 plus_half = color_stage(0, 0, 0, 0, 1);
  const Case cases[] = {
      {77, 0, 0, 0, add, false, 77},      // a through c = 0 is a: (77 * 256 + 128) >> 8
      {0, 200, 255, 0, add, false, 200},  // c = 255 counts as 256: exactly b
      {0, 255, 128, 0, add, false, 128},  // (255 * 129 + 128) >> 8
      {0, 0, 0, 255, half, false, 127},   // (255 + 0) >> 1
      {0, 0, 0, 10, sub, false, 10},      // colour: (0 + 127) >> 8 = 0, negated 0
      {0, 0, 0, 10, sub, true, 9},        // alpha: (-127) >> 8 = -1
      {10, 0, 0, 20, times4, false, 120}, // ((20 << 2) + (10*256 << 2) + 128 >> 8)
      {0, 0, 0, 5, plus_half, false, 133},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reference_combine(c.a, c.b, c.c, c.d, c.word, c.alpha), c.result)
        << c.a << " " << c.b << " " << c.c << " " << c.d;
}

TEST(TevReference, APrevPassThroughKeepsPrevForEveryValue) {
  // a = prev, b = texture, c = zero, d = zero.
  State s = one_stage(color_stage(0, 8, 15, 15), alpha_stage(0, 7, 7, 7));
  s.bp[0x28] = 0x40;  // texture enabled, so texture inputs are live
  s.bp[0x00] = 1;     // one coordinate
  PixelInputs in;
  in.texels[0] = {9, 9, 9, 9};
  for (i32 v = 0; v < 256; ++v) {
    s.colors[0] = {v, 255 - v, v / 2, v};
    const auto out = reference_pixel(s, in);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->color[0], v);
    EXPECT_EQ(out->color[1], 255 - v);
    EXPECT_EQ(out->color[2], v / 2);
    EXPECT_EQ(out->alpha, v);
  }
}

TEST(TevReference, NegativeResultsStayUnclampedAndMaskAtTheEnd) {
  // d - ... with clamp off: 0 - 5 via subtract of d = 0 and b through c = 255.
  State s = one_stage(color_stage(15, 14, 12, 15, 0, 1, 0), alpha_stage(7, 7, 7, 7));
  s.bp[0xF6] |= 0x0C << 4;  // konst colour: k0 rgb
  s.konsts[0] = {5, 5, 5, 0};
  const auto out = reference_pixel(s, {});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->color[0], 251);  // -5 masked
}

TEST(TevReference, KonstSelections) {
  struct Case {
    u32 sel;
    std::array<u8, 3> rgb;
    u8 alpha;  // through the alpha selection of the same number
  };
  const Case cases[] = {
      {0, {255, 255, 255}, 255},
      {4, {128, 128, 128}, 128},
      {12, {10, 20, 30}, 0},    // k0's RGB, alpha 0
      {31, {73, 73, 73}, 73},   // k3's alpha everywhere
      {21, {61, 61, 61}, 61},   // k1's green
      {9, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    State s = one_stage(color_stage(15, 15, 15, 14), alpha_stage(7, 7, 7, 6));
    s.bp[0xF6] |= c.sel << 4 | c.sel << 9;
    s.konsts = {{{10, 20, 30, 40}, {50, 61, 70, 80}, {1, 2, 3, 4}, {5, 6, 7, 73}}};
    const auto out = reference_pixel(s, {});
    ASSERT_TRUE(out);
    EXPECT_EQ((std::array<u8, 3>{out->color[0], out->color[1], out->color[2]}), c.rgb) << c.sel;
    EXPECT_EQ(out->alpha, c.alpha) << c.sel;
  }
}

TEST(TevReference, CompareModeGreenRedGreater) {
  // a = c0 (1, 2, 0), b = c1 (255, 1, 0), c = 255 constant, d = zero:
  // 0x0201 > 0x01FF passes, so every channel gets c.
  State s = one_stage(color_stage(2, 4, 12, 15, 3, 1, 1, 1), alpha_stage(7, 7, 7, 7));
  s.colors[1] = {1, 2, 0, 0};
  s.colors[2] = {255, 1, 0, 0};
  auto out = reference_pixel(s, {});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->color[0], 255);
  s.colors[2] = {1, 2, 0, 0};  // equal: fails "greater"
  out = reference_pixel(s, {});
  EXPECT_EQ(out->color[0], 0);
}

TEST(TevReference, AlphaTestGreaterAndAlways) {
  State s = one_stage(color_stage(15, 15, 15, 15), alpha_stage(7, 7, 7, 1));
  s.bp[0xF3] = 4u << 16 | 7u << 19;
  s.colors[1] = {0, 0, 0, 0};
  EXPECT_FALSE(reference_pixel(s, {}));
  s.colors[1] = {0, 0, 0, 1};
  EXPECT_TRUE(reference_pixel(s, {}));
  s.colors[1] = {0, 0, 0, 0};
  s.mode[0] = kModeDepthOnly;  // no alpha test in the depth pass
  EXPECT_TRUE(reference_pixel(s, {}));
}

TEST(TevReference, Rgba6RoundsEveryComponent) {
  struct Case {
    i32 in;
    u8 out;
  };
  for (const Case& c : {Case{255, 255}, Case{0x83, 0x82}, Case{1, 0}}) {
    State s = one_stage(color_stage(15, 15, 15, 2), alpha_stage(7, 7, 7, 1));
    s.bp[0x43] = 1;
    s.colors[1] = {c.in, c.in, c.in, c.in};
    const auto out = reference_pixel(s, {});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->color, (std::array<u8, 4>{c.out, c.out, c.out, c.out})) << c.in;
    EXPECT_EQ(out->alpha, u8(c.in));  // the second output is unquantised
  }
}

TEST(TevReference, ZTextureAddAndEarlyZ) {
  State s = one_stage(color_stage(15, 15, 15, 15), alpha_stage(7, 7, 7, 4));
  s.bp[0x00] = 1;
  s.bp[0x28] = 0x40;
  s.bp[0xF5] = 1u << 2;  // add, format 0 (alpha)
  PixelInputs in;
  in.texels[0] = {1, 2, 3, 40};
  in.raster_z = 1000;
  EXPECT_EQ(reference_pixel(s, in)->depth, 1040);
  s.bp[0x43] = 1u << 6;  // compared before texturing
  EXPECT_EQ(reference_pixel(s, in)->depth, 1000);
}

TEST(TevReference, LinearFogHalfWay) {
  State s = one_stage(color_stage(15, 15, 15, 2), alpha_stage(7, 7, 7, 7));
  s.colors[1] = {100, 0, 200, 0};
  s.bp[0xF1] = 2u << 21 | 1u << 20;  // linear, orthographic
  s.bp[0xF2] = 0xFF00FF;             // fog colour (255, 0, 255)
  s.fog = {1.0f, 0.0f, 320.0f, 0.0f};
  PixelInputs in;
  in.raster_z = 8388608;  // ze = 8388608 / 16777215, a hair above 0.5
  auto out = reference_pixel(s, in);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->color[0], (100 * 128 + 128 * 255) >> 8);
  EXPECT_EQ(out->color[2], (200 * 128 + 128 * 255) >> 8);
}

}  // namespace
}  // namespace korv::render::testing
