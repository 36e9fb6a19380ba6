/*
 * Checks the step from a loaded vertex to a transformed one: position and normal matrices,
 * projection, lighting, texture coordinate generation and the float to integer conversion behind
 * it. A Scene holds the XF and BP registers with one vertex; a test changes what it needs and
 * calls run, which transforms that vertex and returns the result. The expected values are worked
 * out by hand, mostly from inputs that floats hold exactly, so many checks compare for equality.
 */
#include "gx/xform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "gx/vertex.h"

namespace korv::gx {
namespace {

using Vec3 = std::array<f32, 3>;

// Registers start at zero, so lighting, texture generation and post-transform are off until a test
// sets them. Only the matrices, normal and colours get starting values.
struct Scene {
  XfWords xf{};
  BpRegisters bp{};
  LoadedVertex v;

  // Stores floats as their bit patterns in consecutive XF words, since the register array holds
  // integers.
  void f(u32 address, std::initializer_list<f32> values) {
    for (f32 x : values) xf[address++] = std::bit_cast<u32>(x);
  }
  // An identity position matrix at index 0 and an identity normal matrix.
  Scene() {
    // A position matrix is three rows of four, the fourth column being the translation. Its index
    // counts rows, so matrix i starts at XF word 4 * i.
    f(0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
    f(kXfNormalMatrices, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    v.normal = {0, 0, 1};
    v.color = {0xFFFFFFFF, 0xFFFFFFFF};
  }
  // Light l with colour, angle and distance terms, position and direction.
  void light(u32 l, u32 color, Vec3 a, Vec3 k, Vec3 position, Vec3 direction = {0, 0, 0}) {
    // Lights are 16 words apart. Word 3 is the colour, then come three words each for angle terms,
    // distance terms, position and direction, which fills words 4-15.
    const u32 base = kXfLights + 16 * l;
    xf[base + 3] = color;
    f(base + 4, {a[0], a[1], a[2], k[0], k[1], k[2], position[0], position[1], position[2], direction[0],
                 direction[1], direction[2]});
  }
  TransformedVertex run() const {
    TransformedVertex out;
    transform_vertex(xf, bp, v, out);
    return out;
  }
};

// Channel control: lighting on, material and ambient from the registers.
constexpr u32 kLit = 2;
// The light mask is split in two: lights 0-3 use bits 2-5 and lights 4-7 use bits 11-14, so light
// 5 is bit 12.
constexpr u32 light_bit(u32 l) { return l < 4 ? 1u << (2 + l) : 1u << (11 + l - 4); }
// Function 0 leaves the diffuse term out, 1 keeps its sign and 2 stops it at 0.
constexpr u32 diffuse(u32 fn) { return fn << 7; }
constexpr u32 kSpecular = 1 << 9;
constexpr u32 kSpot = 3 << 9;


TEST(Transform, Projections) {
  Scene s;
  // Matrix 1 overlaps the identity matrix at index 0 from its second row on, which does no harm as
  // this vertex uses index 1. The translation takes (1, 2, -3) to (1.5, 1, -4).
  s.f(4, {1, 0, 0, 0.5f, 0, 1, 0, -1, 0, 0, 1, -1});
  s.v.position_matrix = 1;
  s.v.position = {1, 2, -3};
  // Perspective: x = 2 * 1.5 + 0.5 * -4 = 1, y = 4 * 1 + -0.25 * -4 = 5, and w is -z = 4.
  s.f(kXfProjection, {2, 0.5f, 4, -0.25f, -1, -2});
  TransformedVertex t = s.run();
  EXPECT_EQ(t.view, (Vec3{1.5f, 1, -4}));
  // (E·z + F) × (1 - 2^-23) = 2 - 2^-22.
  EXPECT_EQ(t.clip, (std::array<f32, 4>{1, 5, std::bit_cast<f32>(0x3FFFFFFEu), 4}));

  // Orthographic: the second number of each pair is a plain offset, so x = 0.5 * 1.5 + 1 = 1.75
  // and z = 2 * -4 + 0.5 = -7.5. Here w is 1 and z is not scaled down as in the perspective case.
  s.f(kXfProjection, {0.5f, 1, 0.25f, -1, 2, 0.5f});
  s.xf[kXfProjectionType] = 1;
  t = s.run();
  EXPECT_EQ(t.clip, (std::array<f32, 4>{1.75f, -0.75f, -7.5f, 1}));
}

TEST(Transform, NormalMatrixFollowsThePositionIndex) {
  Scene s;
  s.v.position_matrix = 33;  // normal matrix 33 & 31 = 1
  s.f(4 * 33, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  // Normal matrices are spaced three words apart, so number 1 starts at word 3. This one swaps x
  // and y and doubles everything, which makes a missing normalisation visible.
  s.f(kXfNormalMatrices + 3, {0, 2, 0, 2, 0, 0, 0, 0, 2});
  s.v.normal = {0, 0, 1};
  s.v.binormal = {1, 0, 0};
  s.v.tangent = {0, 1, 3};
  const TransformedVertex t = s.run();
  // Only the normal is brought back to length 1, from (0, 0, 2). The binormal and tangent keep the
  // factor of 2.
  EXPECT_EQ(t.normal, (Vec3{0, 0, 1}));
  EXPECT_EQ(t.binormal, (Vec3{0, 2, 0}));
  EXPECT_EQ(t.tangent, (Vec3{2, 0, 6}));
}

TEST(Transform, LightingEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> setup;
    u32 color0;  // expected lit colour of channel 0
  };
  const f32 huge = 1e30f;
  const std::vector<Case> cases = {
      {"lighting off gives the material register exactly, whatever the lights hold",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0x11223344;
         // The light and the diffuse function are selected but the lighting bit is clear, so
         // neither may count. The registers hold red in the top byte and the result holds it in
         // the lowest, hence the reversed bytes.
         s.xf[kXfColorControl] = light_bit(0) | diffuse(2);
         s.light(0, 0xFFFFFFFF, {1, 0, 0}, {1, 0, 0}, {0, 0, 1});
       },
       0x332211},
      {"lighting off with the material from the vertex",
       [](Scene& s) {
         // Bit 0 takes the material from the vertex colour instead of the register.
         s.xf[kXfColorControl] = 1;
         s.xf[kXfAlphaControl] = 1;
         s.v.color[0] = 0x80402010;
       },
       0x80402010},
      {"no attenuation, no diffuse: ambient plus light colour, times the material",
       [](Scene& s) {
         // The lit sum s becomes s + (s >> 7) before it multiplies the material, so 255 acts as
         // 256. Red: 48 * 255 >> 8 = 47. Blue: 0x30 + 0x60 = 144 becomes 145, and 145 * 128 >> 8 =
         // 72.
         s.xf[kXfAmbient] = 0x10203040;
         s.xf[kXfMaterial] = 0xFF808000;
         s.xf[kXfColorControl] = kLit | light_bit(0);
         s.light(0, 0x20406080, {0, 0, 0}, {0, 0, 0}, {5, 5, 5});
       },
       u32(47 | 48 << 8 | 72 << 16)},
      {"ambient from the vertex colour, light 5 through bits 11-14",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFFFFFFFF;
         s.v.color[0] = 0x00000010;
         s.xf[kXfColorControl] = kLit | 0x40 | light_bit(5);
         s.light(5, 0x20000000, {0, 0, 0}, {0, 0, 0}, {1, 0, 0});
       },
       0x30 * 255 >> 8},
      {"a lit sum of 255.8 gives 255 and so the material",
       [](Scene& s) {
         s.xf[kXfAmbient] = 0xFB000000;
         s.xf[kXfMaterial] = 0x7B000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | diffuse(2);
         // The light direction is already of unit length and n·U = 0.6, so the sum is 251 + 8 *
         // 0.6 = 255.8. It is cut to 255, not rounded up, and then leaves the material unchanged.
         s.light(0, 0x08000000, {0, 0, 0}, {0, 0, 0}, {0.8f, 0, 0.6f});
       },
       0x7B},
      {"a signed diffuse term subtracts",
       [](Scene& s) {
         s.xf[kXfAmbient] = 0x0A000000;
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | diffuse(1);
         // n·U = -0.6 gives 10 - 3 = 7.
         s.light(0, 0x05000000, {0, 0, 0}, {0, 0, 0}, {0.8f, 0, -0.6f});
       },
       7 * 255 >> 8},
      {"a signed diffuse term can pull the sum to -3, which gives 0",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | diffuse(1);
         s.light(0, 0x05000000, {0, 0, 0}, {0, 0, 0}, {0.8f, 0, -0.6f});
       },
       0},
      {"a clamped diffuse term stops at 0",
       [](Scene& s) {
         s.xf[kXfAmbient] = 0x40000000;
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | diffuse(2);
         s.light(0, 0xFF000000, {0, 0, 0}, {0, 0, 0}, {0, 0, -1});
       },
       0x40 * 255 >> 8},
      {"specular: h = n·H squared over unnormalised distance terms",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | kSpecular;
         // In specular mode the direction words serve as H, so h = 0.5 and the angle term is h² =
         // 0.25.
         s.light(0, 0xC8000000, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 0.5f});
       },
       // att = 0.25 / (2 × 0.25) = 0.5; 200 × 0.5 = 100.
       u32(100 * 255 >> 8)},
      {"specular with a diffuse function normalises the distance terms first",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | kSpecular | diffuse(2);
         // The distance terms (0, 0, 2) become (0, 0, 1) before use, which doubles the attenuation
         // compared with the case above.
         s.light(0, 0xC8000000, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 0.5f});
       },
       // att = 0.25 / 0.25 = 1, times n·U = 1; 200 + (200 >> 7) = 201.
       u32(201 * 255 >> 8)},
      {"specular with the light behind the surface is 0",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | kSpecular;
         // The light sits at z = -3 while the normal points to +z, so n·U is negative. The angle
         // and distance terms alone would have given 0.25.
         s.light(0, 0xC8000000, {0, 0, 1}, {1, 0, 0}, {0, 0, -3}, {0, 0, 0.5f});
       },
       0},
      {"spot: angle term over K0 + K1·d + K2·d²",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | kSpot;
         // d = 2, h = U·D = 1: (0.5 + 0.5) / (1 + 0.5·2 + 0.5·4) = 0.25.
         s.light(0, 0xC8000000, {0.5f, 0.5f, 0}, {1, 0.5f, 0.5f}, {0, 0, 2}, {0, 0, 1});
       },
       u32(50 * 255 >> 8)},
      {"distance terms all zero with a positive angle term give 1",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | kSpot;
         // The angle term is 0.5 and the divisor 0. The expected factor is 1, so the plain float
         // quotient, infinity, must not reach the colour.
         s.light(0, 0x64000000, {0.5f, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 1});
       },
       u32(100 * 255 >> 8)},
      {"distance terms all zero with a zero angle term give 0",
       [](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | kSpot;
         s.light(0, 0x64000000, {0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 1});
       },
       0},
      {"a light so far away that U is exactly zero uses the normal for the diffuse term",
       [=](Scene& s) {
         s.xf[kXfMaterial] = 0xFF000000;
         s.xf[kXfColorControl] = kLit | light_bit(0) | diffuse(2);
         // 1e30 squared does not fit an f32, so the length is infinite and dividing by it leaves U
         // = 0. With the normal in its place n·n = 1 and the light counts in full.
         s.light(0, 0x64000000, {0, 0, 0}, {0, 0, 0}, {huge, 0, 0});
       },
       u32(100 * 255 >> 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.setup(s);
    const TransformedVertex t = s.run();
    // Alpha control is 1 only in the case that takes alpha from the vertex, where all four bytes
    // are compared. Elsewhere it is 0, so alpha must equal the low byte of the material register.
    if (s.xf[kXfAlphaControl] == 1) {
      EXPECT_EQ(t.color[0], c.color0);
    } else {
      EXPECT_EQ(t.color[0] & 0xFFFFFF, c.color0) << std::hex << t.color[0];
      EXPECT_EQ(t.color[0] >> 24, s.xf[kXfMaterial] & 0xFF);
    }
  }
}

TEST(Transform, AlphaAndSecondChannelAreLitOnTheirOwn) {
  Scene s;
  s.xf[kXfMaterial + 1] = 0x000000FF;
  s.xf[kXfAmbient + 1] = 0x00000020;
  // Alpha of channel 1 is lit while its colour is not: 0x20 + 0x10 = 0x30, and 0x30 * 255 >> 8 =
  // 0x2F. The vertex alpha 0x99 must not appear.
  s.xf[kXfAlphaControl + 1] = kLit | light_bit(2);
  s.light(2, 0x00000010, {0, 0, 0}, {0, 0, 0}, {0, 1, 0});
  s.xf[kXfColorControl + 1] = 1;  // colour from the vertex, unlit
  s.v.color[1] = 0x99AABBCC;
  const TransformedVertex t = s.run();
  EXPECT_EQ(t.color[1], 0x2F000000u | 0xAABBCC);
  EXPECT_EQ(t.color[0], 0u);
}

TEST(Transform, TexGenEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> setup;
    std::vector<std::array<f32, 3>> expected;  // coordinates 0.., the rest must be zero
  };
  // Texture matrix 10 at XF 40: s = 2x + 1, t = y + 3z, q = x + y.
  auto matrix = [](Scene& s) { s.f(40, {2, 0, 0, 1, 0, 1, 3, 0, 1, 1, 0, 0}); };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const std::vector<Case> cases = {
      {"no coordinates generated: all zero", [](Scene& s) { s.xf[kXfTexGenCount] = 0; }, {}},
      {"regular from the position; input form 0 replaces z by 1; q = 1",
       [&](Scene& s) {
         matrix(s);
         s.xf[kXfTexGenCount] = 1;
         // Matrix index 10 points at XF word 40, where the matrix above is stored.
         s.v.tex_matrix[0] = 10;
         s.v.position = {1, 2, 5};
         s.xf[kXfTexGen] = 0 << 7;
       },
       {{3, 5, 1}}},
      {"regular with input form 1 and q computed",
       [&](Scene& s) {
         matrix(s);
         s.xf[kXfTexGenCount] = 1;
         s.v.tex_matrix[0] = 10;
         s.v.position = {1, 2, 5};
         // Bit 1 asks for a computed q and bit 2 keeps the third input component: t = 2 + 3 * 5 =
         // 17, q = 1 + 2 = 3.
         s.xf[kXfTexGen] = 1 << 1 | 1 << 2;
       },
       {{3, 17, 3}}},
      {"rows: normal, binormal, tangent, a texture coordinate and a constant",
       [&](Scene& s) {
         matrix(s);
         s.xf[kXfTexGenCount] = 5;
         for (u8& m : s.v.tex_matrix) m = 10;
         s.v.normal = {1, 0, 0};
         s.v.binormal = {0, 1, 0};
         s.v.tangent = {0, 0, 1};
         s.v.tex[3] = {4, 5};
         // The source row sits from bit 7 up: 1 normal, 3 binormal, 4 tangent, 5 + n texture
         // coordinate n. Row 2 acts as the constant (0, 0, 1), so it gives the same result as this
         // tangent.
         const u32 rows[5] = {1, 3, 4, 5 + 3, 2};
         for (u32 k = 0; k < 5; ++k) s.xf[kXfTexGen + k] = 1 << 1 | 1 << 2 | rows[k] << 7;
       },
       // q = 0 for the tangent and the constant: s and t halved and clamped.
       {{3, 0, 1}, {1, 1, 1}, {0.5f, 1, 0}, {9, 8, 9}, {0.5f, 1, 0}}},
      {"a q of 0 halves s and t and clamps them to [-1, 1]",
       [&](Scene& s) {
         matrix(s);
         s.xf[kXfTexGenCount] = 1;
         s.v.tex_matrix[0] = 10;
         // s = 3 is halved to 1.5 and clamped to 1; t = -1 + 0.75 = -0.25 becomes -0.125.
         s.v.position = {1, -1, 0.25f};  // q = x + y = 0
         s.xf[kXfTexGen] = 1 << 1 | 1 << 2;
       },
       {{1, -0.125f, 0}}},
      {"a NaN input component counts as 1",
       [&](Scene& s) {
         matrix(s);
         s.xf[kXfTexGenCount] = 1;
         s.v.tex_matrix[0] = 10;
         s.v.position = {nan, 2, nan};
         s.xf[kXfTexGen] = 1 << 1 | 1 << 2;
       },
       {{3, 5, 3}}},
      {"post-transform, normalised first",
       [&](Scene& s) {
         s.f(40, {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4});  // texture matrix 10: (3, 0, 4) for any input
         s.xf[kXfTexGenCount] = 1;
         s.v.tex_matrix[0] = 10;
         s.xf[kXfTexGen] = 1 << 1;
         s.xf[kXfPostEnable] = 1;
         // Bit 8 asks for normalising and the low bits pick post matrix 2, at word 8. (3, 0, 4)
         // becomes (0.6, 0, 0.8), so s = 10 * 0.6 + 1 = 7 and t = 10 * 0.8 + 2 = 10.
         s.xf[kXfPostControl] = 1 << 8 | 2;
         s.f(kXfPostMatrices + 8, {10, 0, 0, 1, 0, 0, 10, 2, 0, 1, 0, 3});
       },
       {{7, 10, 3}}},
      {"post-transform without normalising",
       [&](Scene& s) {
         s.f(40, {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4});
         s.xf[kXfTexGenCount] = 1;
         s.v.tex_matrix[0] = 10;
         s.xf[kXfTexGen] = 1 << 1;
         s.xf[kXfPostEnable] = 1;
         // With bit 8 clear the same matrix sees (3, 0, 4) itself: s = 31, t = 42.
         s.xf[kXfPostControl] = 2;
         s.f(kXfPostMatrices + 8, {10, 0, 0, 1, 0, 0, 10, 2, 0, 1, 0, 3});
       },
       {{31, 42, 3}}},
      {"no post-transform while XF 0x1012 bit 0 is clear",
       [&](Scene& s) {
         s.f(40, {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4});
         s.xf[kXfTexGenCount] = 1;
         s.v.tex_matrix[0] = 10;
         s.xf[kXfTexGen] = 1 << 1;
         s.xf[kXfPostControl] = 1 << 8 | 2;
         s.f(kXfPostMatrices + 8, {10, 0, 0, 1, 0, 0, 10, 2, 0, 1, 0, 3});
       },
       {{3, 0, 4}}},
      {"colour types take red and green of the lit colours",
       [](Scene& s) {
         s.xf[kXfTexGenCount] = 2;
         s.xf[kXfColorControl] = 1;
         s.xf[kXfColorControl + 1] = 1;
         s.v.color = {0x000033FF, 0x0000CC00};
         // Types 2 and 3 in bits 4-6 read channels 0 and 1. Red becomes s and green t, divided by
         // 255: 0x33 / 255 = 0.2. q is 1.
         s.xf[kXfTexGen] = 2 << 4;
         s.xf[kXfTexGen + 1] = 3 << 4;
       },
       {{1, 0.2f, 1}, {0, 0.8f, 1}}},
      {"emboss adds U·b and U·t to an earlier coordinate; a q of 0 is not clamped",
       [&](Scene& s) {
         s.f(40, {0, 0, 0, 3, 0, 0, 0, -7, 0, 0, 0, 0});
         s.v.tex_matrix[0] = 10;
         s.xf[kXfTexGenCount] = 3;
         s.xf[kXfTexGen] = 1 << 1;
         // Type 1 is emboss, with the source coordinate from bit 12 and the light from bit 15. U·b
         // = 1 and U·t = -0.5 are added to (1, -1), giving (2, -1.5).
         s.xf[kXfTexGen + 1] = 1 << 4 | 0 << 12 | 6 << 15;
         // Coordinates are generated in ascending order, so coordinate 2 naming itself still reads
         // zeros and yields just the two added terms.
         s.xf[kXfTexGen + 2] = 1 << 4 | 2 << 12 | 6 << 15;  // its source is not generated yet
         s.light(6, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 2});
         s.v.binormal = {0, 0, 1};
         s.v.tangent = {0, 0, -0.5f};
       },
       // Coordinate 0 comes out (3, -7, 0) and is clamped to (1, -1, 0); U = (0, 0, 1).
       {{1, -1, 0}, {2, -1.5f, 0}, {1, -0.5f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.setup(s);
    const TransformedVertex t = s.run();
    for (u32 k = 0; k < 8; ++k) {
      // All eight coordinates are compared, so one that was not asked for but got written is
      // caught. The BP size registers stay 0, which means a scale of 1.
      const std::array<f32, 3> want = k < c.expected.size() ? c.expected[k] : std::array<f32, 3>{0, 0, 0};
      for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(t.tex[k][i], want[i], 1e-6f) << "coordinate " << k << " component " << i;
    }
  }
}

TEST(Transform, CoordinatesAreScaledToTexels) {
  Scene s;
  s.f(0, {0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0});
  s.xf[kXfTexGenCount] = 1;
  s.xf[kXfTexGen] = 0;
  // The size is the low 16 bits plus one, so 63 scales s by 64: 0.5 * 64 = 32. The bits above must
  // not take part. BP 0x31 does the same for t.
  s.bp[0x30] = 0xFF0000 | 63;
  s.bp[0x31] = 31;
  const TransformedVertex t = s.run();
  EXPECT_EQ(t.tex[0], (std::array<f32, 3>{32, 16, 1}));
}

TEST(Transform, SaturatingConversion) {
  // Fractions are cut towards zero, on both sides. NaN gives 0 and values out of range stop at the
  // limits, where a plain C++ cast would be undefined.
  EXPECT_EQ(saturating_i32(255.7f), 255);
  EXPECT_EQ(saturating_i32(-3.9f), -3);
  EXPECT_EQ(saturating_i32(std::numeric_limits<f32>::quiet_NaN()), 0);
  EXPECT_EQ(saturating_i32(3e9f), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
  // direct literal of that type.
  EXPECT_EQ(saturating_i32(-3e9f), -2147483647 - 1);
  EXPECT_EQ(saturating_i32(std::numeric_limits<f32>::infinity()), 2147483647);
}

}  // namespace
}  // namespace korv::gx
