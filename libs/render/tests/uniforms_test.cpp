/*
 * Checks the byte layout of the uniform block, the conversion of the fog registers and the packing
 * of finished blocks into a byte vector. Registers go in through a GxState, build_uniforms turns
 * them into a State, and place_uniforms stores that State and returns the offset where it starts.
 * The block is read back as raw bytes at literal offsets, so a field that moves fails here even
 * though the C++ still compiles.
 */
#include "render/uniforms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

namespace korv::render {
namespace {

// Copies with memcpy, so T needs no alignment at the offset; offset + sizeof(T) must stay within
// the State.
template <class T>
T at_offset(const State& block, u32 offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const u8*>(&block) + offset, sizeof v);
  return v;
}

// A GX fog float: mantissa bits 0-10, exponent 11-18, sign 19.
constexpr u32 gx_fog(u32 sign, u32 exponent, u32 mantissa) { return sign << 19 | exponent << 11 | mantissa; }

TEST(BuildUniforms, FieldsSitAtTheirByteOffsets) {
  gx::GxState s = gx::new_gx_state();
  // Each register gets its own value, up to 0xFFFFFF for r = 255, so a swapped pair shows. The two
  // fog words come after the loop, which would overwrite them.
  for (u32 r = 0; r < 256; ++r) s.bp[r] = r * 0x10101;
  s.bp[0xEE] = gx_fog(0, 127, 0x400);  // 1.5
  s.bp[0xF1] = gx_fog(1, 128, 0);      // -2.0
  const f32 vp[6] = {320.0f, -264.0f, 16777215.0f, 342.0f, 606.0f, 16777216.0f};
  for (u32 i = 0; i < 6; ++i) s.xf[0x101A + i] = std::bit_cast<u32>(vp[i]);
  // prev = (1, 2, 3, 4); c2's red is -1 (the 11-bit field 0x7FF); k3 = (5, 6, 7, -1024).
  s.tev_colors[gx::tev_color_slot(0, 0, 0)] = 1 | 4u << 12;
  // The low bits hold red or blue and the bits from 12 up hold alpha or green, so this word is
  // blue 3 and green 2.
  s.tev_colors[gx::tev_color_slot(0, 1, 0)] = 3 | 2u << 12;
  s.tev_colors[gx::tev_color_slot(0, 0, 3)] = 0x7FF;
  s.tev_colors[gx::tev_color_slot(1, 0, 3)] = 5 | 0x400u << 12;
  s.tev_colors[gx::tev_color_slot(1, 1, 3)] = 7 | 6u << 12;

  const State b = build_uniforms(s, {1, 2, 3, 4, 5, 6, 7, 8}, {2, 0xAABBCCDD, 77, 0});
  for (u32 r = 0; r < 256; ++r) ASSERT_EQ(at_offset<u32>(b, 4 * r), s.bp[r]);
  EXPECT_EQ(at_offset<i32>(b, 1024), 1);
  EXPECT_EQ(at_offset<i32>(b, 1028), 2);
  EXPECT_EQ(at_offset<i32>(b, 1032), 3);
  EXPECT_EQ(at_offset<i32>(b, 1036), 4);
  // Colours take 16 bytes each, so index 3 starts 48 bytes in. The 11-bit 0x7FF has to arrive
  // sign-extended.
  EXPECT_EQ(at_offset<i32>(b, 1024 + 48), -1);
  EXPECT_EQ(at_offset<i32>(b, 1024 + 48 + 12), 0);
  EXPECT_EQ(at_offset<i32>(b, 1088 + 48), 5);
  EXPECT_EQ(at_offset<i32>(b, 1088 + 52), 6);
  EXPECT_EQ(at_offset<i32>(b, 1088 + 56), 7);
  EXPECT_EQ(at_offset<i32>(b, 1088 + 60), -1024);
  EXPECT_EQ(at_offset<f32>(b, 1152), 16777215.0f);
  EXPECT_EQ(at_offset<f32>(b, 1156), 16777216.0f);
  EXPECT_EQ(at_offset<f32>(b, 1160), 0.0f);
  EXPECT_EQ(at_offset<f32>(b, 1168), 1.5f);
  EXPECT_EQ(at_offset<f32>(b, 1172), -2.0f);
  EXPECT_EQ(at_offset<f32>(b, 1176), 320.0f);
  EXPECT_EQ(at_offset<f32>(b, 1180), 0.0f);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(at_offset<u32>(b, 1184 + 4 * i), i + 1);
  EXPECT_EQ(at_offset<u32>(b, 1216), 2u);
  EXPECT_EQ(at_offset<u32>(b, 1220), 0xAABBCCDDu);
  EXPECT_EQ(at_offset<u32>(b, 1224), 77u);
  EXPECT_EQ(at_offset<u32>(b, 1228), 0u);
}

TEST(FogTerms, GxFloatsWidenAndInfiniteExponentsMeanNoFog) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    u32 a, c;
    f32 fa, fc;
  };
  // The exponent has the bias of an f32, so widening only moves the 11 mantissa bits up by 12.
  const Case cases[] = {
      {gx_fog(0, 127, 0), gx_fog(0, 126, 0x7FF), 1.0f, std::bit_cast<f32>(126u << 23 | 0x7FFu << 12)},
      {0, 0, 0.0f, 0.0f},
      {gx_fog(1, 0xFF, 0), gx_fog(1, 0xFF, 3), 0.0f, inf},  // both 0xFF, sign 1
      {gx_fog(0, 0xFF, 5), gx_fog(0, 0xFF, 0), 0.0f, -inf}, // both 0xFF, sign 0
  };
  for (const Case& c : cases) {
    const FogTerms t = fog_terms(c.a, c.c);
    // A NaN never compares equal, so the mantissas 3 and 5 beside exponent 0xFF must not reach the
    // result.
    EXPECT_EQ(t.a, c.fa) << std::hex << c.a;
    EXPECT_EQ(t.c, c.fc) << std::hex << c.c;
  }
  // Signs differ: both stay as written (infinities or NaNs of that sign).
  const FogTerms mixed = fog_terms(gx_fog(0, 0xFF, 0), gx_fog(1, 0xFF, 0));
  EXPECT_EQ(mixed.a, inf);
  EXPECT_EQ(mixed.c, -inf);
}

TEST(PlaceUniforms, OnlyTheLastSlotIsComparedAndSlotsStartAt256Multiples) {
  gx::GxState s = gx::new_gx_state();
  std::vector<u8> bytes;
  const State a = build_uniforms(s, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0});
  const State b = build_uniforms(s, {1, 1, 1, 1, 1, 1, 1, 2}, {0, 0, 0, 0});
  EXPECT_EQ(place_uniforms(bytes, a), 0u);
  EXPECT_EQ(place_uniforms(bytes, a), 0u);
  EXPECT_EQ(place_uniforms(bytes, b), kUniformSlotBytes);
  // Slot 0 already holds these bytes, but the last slot holds b, so a third slot is added.
  EXPECT_EQ(place_uniforms(bytes, a), 2 * kUniformSlotBytes);
  EXPECT_EQ(bytes.size(), 3 * kUniformSlotBytes);
  EXPECT_EQ(kUniformSlotBytes % 256, 0u);
  // Checked after the third slot was appended, so slot 1 must survive the growth of the vector.
  EXPECT_EQ(std::memcmp(bytes.data() + kUniformSlotBytes, &b, kStateBytes), 0);
  for (u32 i = kStateBytes; i < kUniformSlotBytes; ++i) ASSERT_EQ(bytes[kUniformSlotBytes + i], 0);
}

}  // namespace
}  // namespace korv::render
