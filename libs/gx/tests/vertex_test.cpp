/*
 * Checks how vertex bytes are gathered from a draw command and decoded under the CP format
 * registers. The edge cases build those registers from a small Format, load one vertex and compare
 * its fields. Gathering turns indexed attributes into a direct byte stream and loading reads that
 * stream, so both must agree on the vertex size; a randomised test holds them to it. Normals that
 * a vertex lacks come from a NormalCarry, which the caller has to keep from one draw to the next.
 */
#include "gx/vertex.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "gx/attributes.h"
#include "gx_test_support.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::gx {
namespace {

using testing::Bytes;

// Raw values for the two vertex descriptor registers and for the A, B and C words of one attribute
// format. Left at zero, a descriptor field means the attribute is absent.
struct Format {
  u32 vcd_lo = 0;
  u32 vcd_hi = 0;
  u32 a = 0;
  u32 b = 0;
  u32 c = 0;
};

// The descriptor registers are common to all formats, while A, B and C go into slot n. A test that
// loads with another slot would see zeros there.
CpRegisters cp_for(const Format& f, u32 n = 0) {
  CpRegisters cp{};
  cp[kCpVcdLo] = f.vcd_lo;
  cp[kCpVcdHi] = f.vcd_hi;
  cp[kCpVatA + n] = f.a;
  cp[kCpVatB + n] = f.b;
  cp[kCpVatC + n] = f.c;
  return cp;
}

// Uses slot 3 rather than 0, so code that ignored the format number would decode with zeroed
// registers and fail. The carry is new on each call, and at(0) throws if no vertex came out.
LoadedVertex load_one(const Format& f, std::span<const u8> bytes, u64 defaults = 0) {
  NormalCarry carry;
  std::vector<LoadedVertex> out;
  load_vertices(cp_for(f, 3), defaults, 3, bytes, 1, carry, out);
  return out.at(0);
}

// The descriptor holds two bits per attribute from bit 9 up: 0 absent, 1 direct, 2 an 8-bit index,
// 3 a 16-bit index.
constexpr u32 kPos = 1 << 9;     // position direct
constexpr u32 kNormal = 1 << 11;  // normal direct
constexpr u32 kColor0 = 1 << 13;
constexpr u32 kColor1 = 1 << 15;

// Packs the position fields of register A: bit 0 chooses three components over two, then comes the
// number format (0 u8, 1 s8, 2 u16, 3 s16, 4 float), then the fraction bits. For example
// pos_format(0, 3, 8) = 6 | 128 = 0x86.
u32 pos_format(u32 three, u32 format, u32 frac) { return three | format << 1 | frac << 4; }

TEST(Vertex, EdgeCases) {
  struct Case {
    const char* name;
    Format format;
    std::vector<u8> bytes;
    std::function<void(const LoadedVertex&)> check;
  };
  const std::vector<Case> cases = {
      {"s16 position with 8 fraction bits: 01 80 is 1.5",
       {kPos, 0, pos_format(0, 3, 8)}, {0x01, 0x80, 0xFF, 0x80},
       [](const LoadedVertex& v) { EXPECT_EQ(v.position, (std::array<f32, 3>{1.5f, -0.5f, 0.0f})); }},
      {"u8 position, fraction bits 1", {kPos, 0, pos_format(1, 0, 1)}, {0x80, 0x01, 0xFF},
       [](const LoadedVertex& v) { EXPECT_EQ(v.position, (std::array<f32, 3>{64.0f, 0.5f, 127.5f})); }},
      {"s8 position", {kPos, 0, pos_format(0, 1, 0)}, {0xFF, 0x7F},
       [](const LoadedVertex& v) { EXPECT_EQ(v.position, (std::array<f32, 3>{-1.0f, 127.0f, 0.0f})); }},
      {"u16 position, fraction bits 16", {kPos, 0, pos_format(0, 2, 16)}, {0x80, 0x00, 0xFF, 0xFF},
       [](const LoadedVertex& v) {
         // The divisor is 2^16, so 0x8000 gives 0.5 and the largest input stays just below 1. The
         // third component was not sent and reads as 0.
         EXPECT_EQ(v.position, (std::array<f32, 3>{0.5f, 65535.0f / 65536.0f, 0.0f}));
       }},
      {"a float position ignores its fraction bits", {kPos, 0, pos_format(1, 4, 9)},
       Bytes().f32_(1.25f).f32_(-2.0f).f32_(3.0f).bytes(),
       [](const LoadedVertex& v) { EXPECT_EQ(v.position, (std::array<f32, 3>{1.25f, -2.0f, 3.0f})); }},
      {"normal scales: u8 2^-7", {kNormal, 0, 0 << 10}, {0x40, 0x80, 0xFF},
       [](const LoadedVertex& v) { EXPECT_EQ(v.normal, (std::array<f32, 3>{0.5f, 1.0f, 255.0f / 128.0f})); }},
      {"normal scales: s8 2^-6", {kNormal, 0, 1 << 10}, {0xC0, 0x40, 0x01},
       [](const LoadedVertex& v) { EXPECT_EQ(v.normal, (std::array<f32, 3>{-1.0f, 1.0f, 1.0f / 64.0f})); }},
      {"normal scales: u16 2^-15", {kNormal, 0, 2 << 10}, {0x40, 0x00, 0x80, 0x00, 0x00, 0x01},
       [](const LoadedVertex& v) { EXPECT_EQ(v.normal, (std::array<f32, 3>{0.5f, 1.0f, 1.0f / 32768.0f})); }},
      {"normal scales: s16 2^-14", {kNormal, 0, 3 << 10}, {0xC0, 0x00, 0x40, 0x00, 0x00, 0x00},
       [](const LoadedVertex& v) { EXPECT_EQ(v.normal, (std::array<f32, 3>{-1.0f, 1.0f, 0.0f})); }},
      {"normal, binormal and tangent as floats", {kNormal, 0, 1 << 9 | 4 << 10},
       Bytes().f32_(1).f32_(2).f32_(3).f32_(4).f32_(5).f32_(6).f32_(7).f32_(8).f32_(9).bytes(),
       [](const LoadedVertex& v) {
         // Bit 9 of register A asks for nine components instead of three, stored as normal,
         // binormal, tangent.
         EXPECT_EQ(v.normal, (std::array<f32, 3>{1, 2, 3}));
         EXPECT_EQ(v.binormal, (std::array<f32, 3>{4, 5, 6}));
         EXPECT_EQ(v.tangent, (std::array<f32, 3>{7, 8, 9}));
       }},
      {"RGB565 replicates the top bits", {kColor0, 0, 0 << 14}, {0x84, 0x01},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color[0], 0xFF088284u); }},
      {"RGB8", {kColor0, 0, 1 << 14}, {0x12, 0x34, 0x56},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color[0], 0xFF563412u); }},
      {"RGBX8 skips its fourth byte", {kColor0, 0, 2 << 14}, {0x12, 0x34, 0x56, 0x78},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color[0], 0xFF563412u); }},
      {"RGBA4 12 34 is red 11, green 22, blue 33, alpha 44", {kColor0, 0, 3 << 14}, {0x12, 0x34},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color[0], 0x44332211u); }},
      {"RGBA6", {kColor0, 0, 4 << 14}, {0x04, 0x20, 0xC4},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color[0], 0x100C0804u); }},
      {"RGBA6 of all ones", {kColor0, 0, 4 << 14}, {0xFF, 0xFF, 0xFF},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color[0], 0xFFFFFFFFu); }},
      {"RGBA8 in formats 5, 6 and 7", {kColor0 | kColor1, 0, 5 << 14 | 7 << 18}, {1, 2, 3, 4, 5, 6, 7, 8},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color, (std::array<u32, 2>{0x04030201u, 0x08070605u})); }},
      {"only colour 1 present: it becomes colour 0, colour 1 stays white", {kColor1, 0, 0 << 14 | 1 << 18},
       {0x12, 0x34, 0x56},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color, (std::array<u32, 2>{0xFF563412u, 0xFFFFFFFFu})); }},
      {"absent colours are white", {kPos, 0, pos_format(0, 0, 0)}, {0, 0},
       [](const LoadedVertex& v) { EXPECT_EQ(v.color, (std::array<u32, 2>{0xFFFFFFFFu, 0xFFFFFFFFu})); }},
      {"matrix index bytes keep six bits; absent ones come from the defaults", {1 | 1 << 3 | 1 << 8, 0, 0},
       {0xFF, 0x41, 0x07},
       [](const LoadedVertex& v) {
         // 0xFF is cut to its low six bits, 0x3F.
         EXPECT_EQ(v.position_matrix, 0x3F);
         // The stream supplies slots 2 and 7 only: 0x41 is cut to 1 and 0x07 stays 7. The other
         // six slots show the packed defaults.
         EXPECT_EQ(v.tex_matrix, (std::array<u8, 8>{2, 3, 0x01, 4, 5, 6, 7, 0x07}));
       }},
      {"a float texture coordinate ignores its fraction bits", {0, 1 << 0, 1u << 21 | 4u << 22 | 5u << 25},
       Bytes().f32_(0.75f).f32_(2.5f).bytes(),
       [](const LoadedVertex& v) { EXPECT_EQ(v.tex[0], (std::array<f32, 2>{0.75f, 2.5f})); }},
      {"a one-component coordinate leaves t at 0", {0, 1 << 14, 0, 0, 0u << 23 | 3u << 24 | 2u << 27}, {0x00, 0x06},
       [](const LoadedVertex& v) { EXPECT_EQ(v.tex[7], (std::array<f32, 2>{1.5f, 0.0f})); }},
      {"coordinates 1-4 take their fields from register B, 4-7 from C",
       {0, 1 << 2 | 1 << 8 | 1 << 10, 0, 1 | 0 << 1 | 1 << 4 | 1u << 27 | 0u << 28, 1 | 1 << 5 | 1 << 6 | 2 << 9},
       {0x02, 0x04, 0x06, 0x08, 0xFE, 0x06},
       [](const LoadedVertex& v) {
         EXPECT_EQ(v.tex[1], (std::array<f32, 2>{1.0f, 2.0f}));
         // Coordinate 4 is split across two registers: its component count and number format sit
         // at the top of B, its fraction bits at the bottom of C. One fraction bit turns 6 and 8
         // into 3 and 4.
         EXPECT_EQ(v.tex[4], (std::array<f32, 2>{3.0f, 4.0f}));
         // Coordinate 5 lies wholly in C as s8 with two fraction bits: 0xFE is -2, and -2 / 4 =
         // -0.5.
         EXPECT_EQ(v.tex[5], (std::array<f32, 2>{-0.5f, 1.5f}));
       }},
  };
  // Defaults: position 2, texture matrices 2..7 and 0.
  u64 defaults = 2;
  const u8 tex_defaults[8] = {2, 3, 3, 4, 5, 6, 7, 0};
  // Packs six-bit indices: the position and texture matrices 0-3 fill bits 0-29, then matrix 4
  // starts afresh at bit 32. Bits 30 and 31 stay unused, so one run of 6 * k shifts would misplace
  // the last four.
  for (u32 k = 0; k < 8; ++k) defaults |= u64(tex_defaults[k]) << (k < 4 ? 6 + 6 * k : 32 + 6 * (k - 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stride must equal the bytes supplied, so a case cannot pass while part of its data goes
    // unread.
    EXPECT_EQ(vertex_attributes(cp_for(c.format, 3), 3).direct_stride(), c.bytes.size());
    c.check(load_one(c.format, c.bytes, defaults));
  }
}

TEST(Vertex, NormalsCarryOverToVerticesAndDrawsWithout) {
  // One carry and one output vector serve all three draws; loading appends, so out ends up with 1
  // + 1 + 2 vertices.
  NormalCarry carry;
  std::vector<LoadedVertex> out;
  const Format with_nbt{kNormal | kPos, 0, 1 << 9 | 1 << 10};
  // Two position bytes come first, then nine s8 values scaled by 2^-6, so 64 is 1. This gives
  // normal (1, 0, 0), binormal (0, 0, 1) and tangent (0, 1, 0).
  load_vertices(cp_for(with_nbt), 0, 0, std::vector<u8>{0, 0, 64, 0, 0, 0, 0, 64, 0, 64, 0}, 1, carry, out);
  const Format normal_only{kNormal | kPos, 0, 1 << 10};
  load_vertices(cp_for(normal_only), 0, 0, std::vector<u8>{0, 0, 0, 64, 0}, 1, carry, out);
  const Format without{kPos, 0, 0};
  // Neither vertex has a normal, so both must repeat the last normal seen, from the second draw,
  // and the binormal and tangent from the first.
  load_vertices(cp_for(without), 0, 0, std::vector<u8>{1, 2, 3, 4}, 2, carry, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].normal, (std::array<f32, 3>{0, 1, 0}));
  EXPECT_EQ(out[1].binormal, (std::array<f32, 3>{0, 0, 1}));  // kept from the first draw
  EXPECT_EQ(out[1].tangent, (std::array<f32, 3>{0, 1, 0}));
  for (const LoadedVertex& v : {out[2], out[3]}) {
    EXPECT_EQ(v.normal, (std::array<f32, 3>{0, 1, 0}));
    EXPECT_EQ(v.binormal, (std::array<f32, 3>{0, 0, 1}));
    EXPECT_EQ(v.tangent, (std::array<f32, 3>{0, 1, 0}));
  }
  EXPECT_EQ(out[3].position, (std::array<f32, 3>{3, 4, 0}));
}

TEST(Vertex, FractionScale) {
  EXPECT_EQ(fraction_scale(0), 1.0f);
  EXPECT_EQ(fraction_scale(8), 1.0f / 256.0f);
  // 31 is the largest value a five-bit fraction field can hold.
  EXPECT_EQ(fraction_scale(31), std::ldexp(1.0f, -31));
}

TEST(Vertex, ReadingPastTheEndIsFatal) {
  std::size_t pos = 0;
  // Format 4 is a float and needs four bytes where two are left. The message names the size of the
  // data, the bytes wanted and the offset.
  EXPECT_EQ(fatal_text_of([&] { read_component(std::vector<u8>{1, 2}, pos, 4, 1.0f); }),
            "vertex data of 2 bytes has no 4 bytes at offset 0");
  pos = 2;
  // Format 1 is RGB8. One byte remains at offset 2, so the length check has to cover the whole
  // colour, not just its first byte.
  EXPECT_EQ(fatal_text_of([&] { read_color(std::vector<u8>{1, 2, 3}, pos, 1); }),
            "vertex data of 3 bytes has no 3 bytes at offset 2");
}

// Gathering and loading agree on the size of a vertex for every format.
TEST(Vertex, GatheredDataIsExactlyWhatLoadingReads) {
  // A fixed seed makes every run try the same 2000 formats, so a failure can be repeated.
  std::mt19937_64 rng(7);
  testing::FakeMemory memory;
  for (int i = 0; i < 2000; ++i) {
    // The masks keep the descriptor bits in use: nine matrix flags and four two-bit fields in the
    // low word, eight two-bit fields in the high one. A, B and C are fully random, so unusual
    // format numbers occur too. Braces evaluate left to right, which keeps the sequence of draws
    // fixed.
    Format f{u32(rng()) & 0x1FFFF, u32(rng()) & 0xFFFF, u32(rng()), u32(rng()), u32(rng())};
    const CpRegisters cp = cp_for(f, 5);
    const VertexAttributes attributes = vertex_attributes(cp, 5);
    const u32 count = 1 + u32(rng() % 4);
    std::vector<u8> command(std::size_t(attributes.command_stride()) * count);
    for (u8& b : command) b = u8(rng());
    std::vector<u8> gathered;
    // Gathering returns the command bytes it consumed, which must be all of them; the output has
    // its own size, checked next.
    EXPECT_EQ(gather_vertex_data(cp, attributes, count, command, memory, gathered), command.size());
    ASSERT_EQ(gathered.size(), std::size_t(attributes.direct_stride()) * count);
    NormalCarry carry;
    std::vector<LoadedVertex> out;
    load_vertices(cp, 0, 5, gathered, count, carry, out);
    EXPECT_EQ(out.size(), count);
    // A format with no attributes has a stride of 0, so there is no byte to take away.
    if (gathered.empty()) continue;
    gathered.pop_back();
    // One byte short, the last vertex cannot be read in full. The text depends on the format
    // drawn, so it is not compared.
    fatal_text_of([&] { load_vertices(cp, 0, 5, gathered, count, carry, out); });
  }
}

TEST(Vertex, GatherResolvesEightAndSixteenBitIndices) {
  testing::FakeMemory memory;
  memory.write(0x2000, Bytes().u16_(0x1111).u16_(0x2222).u16_(0x3333).u16_(0x4444).bytes());  // positions
  memory.write(0x3000, std::vector<u8>{0xA0, 0xA1, 0xA2, 0xA3, 0xB0, 0xB1, 0xB2, 0xB3});   // RGBA8 colours
  // Direct matrix index, position by 16-bit index, colour 0 by 8-bit index; the data behind them
  // is two u16 per position and RGBA8 per colour.
  const Format f{1 | 3 << 9 | 2 << 13, 0, pos_format(0, 2, 0) | 5 << 14};
  CpRegisters cp = cp_for(f);
  cp[kCpArrayBase + 0] = 0x2000;
  // Only 4 of 0x104 counts, so position 1 is read at 0x2004 and not at 0x2104.
  cp[kCpArrayStride + 0] = 0x104;  // the stride is the low 8 bits
  cp[kCpArrayBase + 2] = 0x3000;
  cp[kCpArrayStride + 2] = 4;
  const VertexAttributes a = vertex_attributes(cp, 0);
  EXPECT_EQ(a.command_stride(), 1u + 2 + 1);
  EXPECT_EQ(a.direct_stride(), 1u + 4 + 4);
  std::vector<u8> out;
  // Vertex one is matrix 5, position index 0x0001, colour index 1; vertex two is matrix 6 with
  // both indices 0. The indices run against memory order, so copying the arrays straight through
  // would fail.
  const std::vector<u8> command = {0x05, 0x00, 0x01, 0x01, 0x06, 0x00, 0x00, 0x00};
  EXPECT_EQ(gather_vertex_data(cp, a, 2, command, memory, out), 8u);
  EXPECT_EQ(out, (std::vector<u8>{0x05, 0x33, 0x33, 0x44, 0x44, 0xB0, 0xB1, 0xB2, 0xB3,  //
                                  0x06, 0x11, 0x11, 0x22, 0x22, 0xA0, 0xA1, 0xA2, 0xA3}));
}

}  // namespace
}  // namespace korv::gx
