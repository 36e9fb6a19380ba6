// Vertex descriptors, attribute formats, arrays, the vertex-cache
// invalidation and texture-coordinate generation: the record's words, the
// dirty bits, the CP and XF packets, the size computed from the game's
// vertex-size tables, and the dispatch through the game's jump tables.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub6_fixture.h"

// Declared outside the namespaces so that it names the global function; inside the unnamed
// namespace it would declare a different one.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 __GXXfVtxSpecs = 0x8033BDA8;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 __GXSetVCD = 0x8033C260;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 __GXSetVAT = 0x8033C770;
constexpr u32 GXSetArray = 0x8033C80C;
constexpr u32 GXInvalidateVtxCache = 0x8033C898;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 __GXSetMatrixIndex = 0x80341878;
// Each table holds four one-byte sizes indexed by a descriptor type from 0 to 3, and the three lie
// back to back, so twelve bytes from tbl1 fill them all.
constexpr u32 tbl1 = 0x804D5BB0;
constexpr u32 tbl2 = 0x804D5BB4;
constexpr u32 tbl3 = 0x804D5BB8;
// Both table addresses repeat those in write_texgen_jump_tables and must change together with
// them.
constexpr u32 kSourceTable = 0x80401110;
constexpr u32 kCoordinateTable = 0x804010F4;
}  // namespace at

// Offsets into the record at kGx. Field widths differ, so each needs the accessor of its own
// width: the flush fields are 16-bit, the normal switches and the format mask are bytes, and the
// others are words.
constexpr u32 kNoBpSinceFlush = 0x002;
constexpr u32 kFlushVtxCount = 0x004;
constexpr u32 kFlushVtxSize = 0x006;
constexpr u32 kVtxDescLo = 0x014;
constexpr u32 kVtxDescHi = 0x018;
// Each of the three format groups is eight words, one per format, so format k sits at the group's
// offset + 4 * k.
constexpr u32 kVatA = 0x01C;
constexpr u32 kVatB = 0x03C;
constexpr u32 kVatC = 0x05C;
constexpr u32 kMtxIndexA = 0x080;
constexpr u32 kMtxIndexB = 0x084;
constexpr u32 kIdxArrayBase = 0x088;
constexpr u32 kIdxArrayStride = 0x098;
constexpr u32 kGenModeReg = 0x204;
constexpr u32 kNormalAttrType = 0x418;
constexpr u32 kNormalsOn = 0x41C;
constexpr u32 kBinormalsOn = 0x41D;
constexpr u32 kVatDirtyMask = 0x4EE;
constexpr u32 kDirtyFlags = 0x4F0;

// Every case takes a fresh fixture, so neither the record nor the hardware log carries over from
// the case before.
std::unique_ptr<GxFixture> attr() {
  return std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXAttr"});
}

struct DescState {
  u32 lo, hi, normal_type;
  u8 normals, binormals;
};

// The calls of a case run in order on one record, so a case can show how an earlier attribute
// affects a later one.
struct DescCase {
  const char* name;
  DescState before;
  std::vector<std::pair<u32, u32>> calls;  // (attribute, type)
  DescState after;
};

// Attributes 0 to 8 are single bits of the low word; from bit 9 come two-bit fields for position,
// normal and the two colours. Type 3 for colour 0 is 3 << 13 = 0x6000 and type 1 for colour 1 is 1
// << 15 = 0x8000, together 0xE000. Texture coordinates take two bits each in the high word.
std::vector<DescCase> desc_cases() {
  // Types are not masked, so normal type 5 gives 5 << 11 = 0x2800 and reaches into colour 0. The
  // normal bits are rebuilt from the stored type and switches on every call: clearing attribute 5
  // in an all-ones word also clears bits 11 and 12, since both switches are off.
  return {
      {"matrix index 0", {0, 0, 0, 0, 0}, {{0, 1}}, {0x1, 0, 0, 0, 0}},
      {"matrix index bit wider than one bit", {0, 0, 0, 0, 0}, {{0, 3}}, {0x3, 0, 0, 0, 0}},
      {"texture matrix index 4", {0xFFFFFFFF, 0, 0, 0, 0}, {{5, 0}}, {0xFFFFE7DF, 0, 0, 0, 0}},
      {"position type 2", {0x600, 0, 0, 0, 0}, {{9, 2}}, {0x400, 0, 0, 0, 0}},
      {"colour 0 type 3, colour 1 type 1", {0, 0, 0, 0, 0}, {{11, 3}, {12, 1}}, {0xE000, 0, 0, 0, 0}},
      {"texture coordinates 0 and 7", {0, 0xFFFFFFFF, 0, 0, 0}, {{13, 2}, {20, 1}}, {0, 0xFFFF7FFE, 0, 0, 0}},
      {"normal", {0, 0, 0, 0, 0}, {{10, 2}}, {0x1000, 0, 2, 1, 0}},
      {"normal then no binormal", {0, 0, 0, 0, 0}, {{10, 1}, {25, 0}}, {0x0800, 0, 1, 1, 0}},
      {"binormal after normal", {0, 0, 0, 0, 0}, {{10, 1}, {25, 3}}, {0x1800, 0, 3, 0, 1}},
      {"normal off keeps the type", {0x1800, 0, 3, 1, 0}, {{10, 0}}, {0, 0, 3, 0, 0}},
      {"no field still rebuilds the normal bits", {0x0000, 0, 2, 1, 0}, {{22, 1}}, {0x1000, 0, 2, 1, 0}},
      {"no field clears stale normal bits", {0x1800, 0, 2, 0, 0}, {{22, 1}}, {0, 0, 2, 0, 0}},
      {"normal type wider than two bits", {0, 0, 0, 0, 0}, {{10, 5}}, {0x2800, 0, 5, 1, 0}},
  };
}

TEST(GxSetVtxDesc, SetsTheFieldsRebuildsTheNormalBitsAndMarksTheDescriptor) {
  for (const DescCase& c : desc_cases()) {
    SCOPED_TRACE(c.name);
    auto f = attr();
    f->set_gx32(kVtxDescLo, c.before.lo);
    f->set_gx32(kVtxDescHi, c.before.hi);
    f->set_gx32(kNormalAttrType, c.before.normal_type);
    f->set_gx8(kNormalsOn, c.before.normals);
    f->set_gx8(kBinormalsOn, c.before.binormals);
    // An unrelated bit is set beforehand, so the expected 0x28 shows that the call adds 0x08 and
    // keeps the rest.
    f->set_gx32(kDirtyFlags, 0x20);
    for (const auto& [attribute, type] : c.calls) f->call_with(at::GXSetVtxDesc, {attribute, type});
    EXPECT_EQ(f->gx32(kVtxDescLo), c.after.lo);
    EXPECT_EQ(f->gx32(kVtxDescHi), c.after.hi);
    EXPECT_EQ(f->gx32(kNormalAttrType), c.after.normal_type);
    EXPECT_EQ(f->gx8(kNormalsOn), c.after.normals);
    EXPECT_EQ(f->gx8(kBinormalsOn), c.after.binormals);
    EXPECT_EQ(f->gx32(kDirtyFlags), 0x28u);
    // The setter only changes the record; the descriptor words go out through __GXSetVCD.
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

TEST(GxClearVtxDesc, LeavesPositionOnlyAndMarksTheDescriptor) {
  auto f = attr();
  f->set_gx32(kVtxDescLo, 0xFFFFFFFF);
  f->set_gx32(kVtxDescHi, 0xFFFFFFFF);
  f->set_gx8(kNormalsOn, 1);
  f->set_gx8(kBinormalsOn, 1);
  f->set_gx32(kNormalAttrType, 3);
  f->call(at::GXClearVtxDesc);
  // 0x200 is type 1 in the position field at bit 9. The stored normal type stays at 3, because
  // clearing only turns its two switches off.
  EXPECT_EQ(f->gx32(kVtxDescLo), 0x200u);
  EXPECT_EQ(f->gx32(kVtxDescHi), 0u);
  EXPECT_EQ(f->gx8(kNormalsOn), 0u);
  EXPECT_EQ(f->gx8(kBinormalsOn), 0u);
  EXPECT_EQ(f->gx32(kNormalAttrType), 3u);
  EXPECT_EQ(f->gx32(kDirtyFlags), 0x08u);
}

struct FmtCase {
  const char* name;
  u32 format, attribute, count, type, fraction;
  u32 a, b, c;  // the format words after, from all bits set (all_ones) or clear
  bool all_ones;
};

// In the position case, count 1 is bit 0, type 4 is 4 << 1 = 8 and fraction 0x0B is 0x0B << 4 =
// 0xB0, giving 0xB9. A normal count of 2 sets bit 31 as well as its count bit. Texture coordinate
// 4 is split, with count and type at the top of B and the fraction in the low bits of C.
std::vector<FmtCase> fmt_cases() {
  // Fields are written in turn, each clearing its own bits first. Type 0xF with count 1 makes
  // 0x1F, then fraction 0 clears bit 4 and leaves 0x0F, while fraction 1 sets it again. The
  // fraction is cut to a byte, not to five bits, so 0x1FF gives 0xFF << 4 = 0xFF0.
  return {
      {"position", 2, 9, 1, 4, 0x0B, 0x000000B9, 0, 0, false},
      {"position from ones", 2, 9, 0, 3, 5, 0xFFFFFE56, 0xFFFFFFFF, 0xFFFFFFFF, true},
      {"normal with count 2", 3, 10, 2, 2, 0, 0x80000A00, 0, 0, false},
      {"normal count 1 clears bit 31", 3, 10, 1, 4, 0, 0x7FFFF3FF, 0xFFFFFFFF, 0xFFFFFFFF, true},
      {"normal-binormal count 2", 0, 25, 2, 1, 0x1F, 0x80000600, 0, 0, false},
      {"colour 0", 1, 11, 1, 5, 0x1F, 0x00016000, 0, 0, false},
      {"colour 1", 1, 12, 1, 5, 0x1F, 0x00160000, 0, 0, false},
      {"texture coordinate 0", 4, 13, 1, 3, 7, 0x0EE00000, 0, 0, false},
      {"texture coordinate 1", 4, 14, 1, 3, 7, 0, 0x77, 0, false},
      {"texture coordinate 3", 5, 16, 1, 4, 8, 0, 0x02240000, 0, false},
      {"texture coordinate 4 across B and C", 6, 17, 1, 2, 9, 0, 0x28000000, 0x9, false},
      {"texture coordinate 5", 6, 18, 1, 2, 9, 0, 0, 0x000012A0, false},
      {"texture coordinate 7", 7, 20, 1, 6, 0x13, 0, 0, 0x9E800000, false},
      // A type too wide for its field spills into the fraction, written after it.
      {"an oversized type", 0, 14, 1, 0xF, 0, 0, 0x0F, 0, false},
      {"an oversized type, fraction 1", 0, 14, 1, 0xF, 1, 0, 0x1F, 0, false},
      {"fraction byte only", 0, 9, 0, 0, 0x1FF, 0xFF0, 0, 0, false},
      {"an attribute without fields", 0, 21, 1, 1, 1, 0, 0, 0, false},
  };
}

TEST(GxSetVtxAttrFmt, SetsTheFieldsOfOneFormatAndMarksIt) {
  for (const FmtCase& c : fmt_cases()) {
    SCOPED_TRACE(c.name);
    auto f = attr();
    // Starting from ones shows which bits a call clears, and starting from zero shows which it
    // sets.
    const u32 fill = c.all_ones ? 0xFFFFFFFF : 0;
    for (u32 k = 0; k < 8; ++k) {
      f->set_gx32(kVatA + 4 * k, fill);
      f->set_gx32(kVatB + 4 * k, fill);
      f->set_gx32(kVatC + 4 * k, fill);
    }
    // The mask and the flags start with a bit already set, so a port that stores instead of
    // combining fails.
    f->set_gx8(kVatDirtyMask, 0x01);
    f->set_gx32(kDirtyFlags, 0x08);
    f->call_with(at::GXSetVtxAttrFmt, {c.format, c.attribute, c.count, c.type, c.fraction});
    // All eight formats are read back, so a write that lands in a neighbouring format or group is
    // caught.
    for (u32 k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(f->gx32(kVatA + 4 * k), k == c.format ? c.a : fill);
      EXPECT_EQ(f->gx32(kVatB + 4 * k), k == c.format ? c.b : fill);
      EXPECT_EQ(f->gx32(kVatC + 4 * k), k == c.format ? c.c : fill);
    }
    EXPECT_EQ(f->gx8(kVatDirtyMask), u8(0x01 | (1u << c.format)));
    EXPECT_EQ(f->gx32(kDirtyFlags), 0x18u);
    EXPECT_TRUE(f->mmio_log.empty());
  }
}

TEST(GxSetVAT, SendsTheMarkedFormatsInOrderAndClearsTheMask) {
  // The masks cover nothing to send, two formats with a gap (0 and 2), the last format alone, and
  // all eight.
  for (const u8 mask : {u8(0x00), u8(0x05), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(mask);
    auto f = attr();
    for (u32 k = 0; k < 8; ++k) {
      // The top digit names the group and the low digit the format, so a swapped or misplaced word
      // is recognisable in the log.
      f->set_gx32(kVatA + 4 * k, 0xA0000000 + k);
      f->set_gx32(kVatB + 4 * k, 0xB0000000 + k);
      f->set_gx32(kVatC + 4 * k, 0xC0000000 + k);
    }
    f->set_gx8(kVatDirtyMask, mask);
    f->set_gx32(kDirtyFlags, 0x10);
    f->call(at::__GXSetVAT);
    Log expected;
    for (u32 k = 0; k < 8; ++k)
      if (mask & (1u << k))
        expected =
            expected + cp(0x70 | k, 0xA0000000 + k) + cp(0x80 | k, 0xB0000000 + k) + cp(0x90 | k, 0xC0000000 + k);
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->gx8(kVatDirtyMask), 0u);
    // Sending clears the per-format mask but leaves the flag 0x10 as it was.
    EXPECT_EQ(f->gx32(kDirtyFlags), 0x10u);
  }
}

TEST(GxXfVtxSpecs, CountsColoursNormalsAndTexturesIntoOneXfWrite) {
  struct Case {
    u32 lo, hi;
    u8 normals, binormals;
    u32 value;
  };
  // The value is the number of colours, the normal kind << 2 and the number of textures << 4. For
  // 0x16000 and 0xC003, two colours, kind 2 and two textures give 2 + 8 + 0x20 = 0x2A. Binormals
  // take precedence over normals. With the high word all ones the count is still 8, so its upper
  // half is not counted.
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {0x2000, 0, 1, 0, 0x05},
      {0x16000, 0x0000C003, 1, 1, 0x2A},
      {0x18000, 0xFFFFFFFF, 0, 1, 0x89},
      {0x06000, 0x00005550, 0, 0, 0x61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:X} {:X}", c.lo, c.hi));
    auto f = attr();
    f->set_gx32(kVtxDescLo, c.lo);
    f->set_gx32(kVtxDescHi, c.hi);
    f->set_gx8(kNormalsOn, c.normals);
    f->set_gx8(kBinormalsOn, c.binormals);
    // Cleared first so that the 1 expected after the call must come from the call itself.
    f->set_gx16(kNoBpSinceFlush, 0);
    f->call(at::__GXXfVtxSpecs);
    EXPECT_EQ(f->mmio_log, xf(0x1008, {c.value}));
    EXPECT_EQ(f->gx16(kNoBpSinceFlush), 1u);
  }
}

TEST(GxSetVCD, SendsBothDescriptorWordsCallsTheXfSenderAndSizesTheFlushVertex) {
  struct Case {
    const char* name;
    u32 lo, hi;
    u8 binormals;
    u16 count;
    u16 size;  // 0xBEEF: not written
  };
  // tbl1 = {0, 1, 2, 4}, tbl2 = {0, 3, 5, 7}, tbl3 = {0, 6, 11, 13}
  const Case cases[] = {
      {"no flush count", 0x2A00, 0x1, 0, 0, 0xBEEF},
      {"position, normal, colour 0, texture 0 of type 1", 0x2A00, 0x1, 0, 2, 6 + 6 + 1 + 3},
      {"matrix indices count a byte each", 0x1FF, 0, 0, 1, 9},
      {"normal with binormals counts thrice", 0x1400, 0, 1, 1, 11 + 3 * 11},
      {"every type 3", 0x1FE01, 0xFFFF, 0, 1, 1 + 13 + 13 + 4 + 4 + 8 * 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = attr();
    f->set_bytes(at::tbl1, {0, 1, 2, 4});
    f->set_bytes(at::tbl2, {0, 3, 5, 7});
    f->set_bytes(at::tbl3, {0, 6, 11, 13});
    f->set_gx32(kVtxDescLo, c.lo);
    f->set_gx32(kVtxDescHi, c.hi);
    f->set_gx8(kBinormalsOn, c.binormals);
    f->set_gx16(kFlushVtxCount, c.count);
    // A marker no case computes: finding it afterwards proves that a flush count of zero leaves
    // the size unwritten.
    f->set_gx16(kFlushVtxSize, 0xBEEF);
    f->set_gx32(kDirtyFlags, 0x08);
    f->stub(at::__GXXfVtxSpecs, [&](rt::Cpu&) { f->mmio_log.push_back("xf specs"); });
    f->call(at::__GXSetVCD);
    EXPECT_EQ(f->mmio_log, cp(0x50, c.lo) + cp(0x60, c.hi) + Log{"xf specs"});
    ASSERT_EQ(f->calls().size(), 1u);
    // The callee must see the return address and stack pointer the guest code would give it, here
    // with a 32-byte frame open.
    EXPECT_EQ(f->calls()[0].lr, 0x8033C2A8u);
    EXPECT_EQ(f->calls()[0].sp, testing::kStackTop - 32);
    EXPECT_EQ(f->gx16(kFlushVtxSize), c.size);
    EXPECT_EQ(f->gx32(kDirtyFlags), 0x08u);
  }
}

TEST(GxSetArray, SendsBaseAndStrideAndKeepsTheIndexedArrays) {
  struct Case {
    u32 attribute, address, stride;
    u32 base_reg, stride_reg;
    int indexed;  // entry of idxArrayBase, or -1
  };
  // The register number is the attribute less 9, ORed into 0xA0 or 0xB0; attribute 25 shares the
  // normal's slot. Attribute 5 wraps to 0xFFFFFFFC, and ORed with either base its low byte is
  // 0xFC. Attributes 21 to 24 also go into record entries 0 to 3.
  const Case cases[] = {
      {9, 0x80123400, 12, 0xA0, 0xB0, -1},    {25, 0x80123400, 36, 0xA1, 0xB1, -1},
      {13, 0xC0200000, 8, 0xA4, 0xB4, -1},    {21, 0x80300040, 0x10, 0xAC, 0xBC, 0},
      {24, 0x80300080, 0x1FF, 0xAF, 0xBF, 3}, {5, 0x80300000, 4, 0xFC, 0xFC, -1},  // 5 - 9 wraps to 0xFFFFFFFC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    auto f = attr();
    for (u32 k = 0; k < 4; ++k) {
      // The fill differs from every value sent, so an entry that should stay untouched cannot
      // match by accident.
      f->set_gx32(kIdxArrayBase + 4 * k, 0x11111111);
      f->set_gx32(kIdxArrayStride + 4 * k, 0x22222222);
    }
    f->set_gx32(kDirtyFlags, 0);
    f->call_with(at::GXSetArray, {c.attribute, c.address, c.stride});
    EXPECT_EQ(f->mmio_log, cp(c.base_reg, c.address & 0x3FFFFFFF) + cp(c.stride_reg, c.stride & 0xFF));
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(f->gx32(kIdxArrayBase + 4 * k), int(k) == c.indexed ? c.address & 0x3FFFFFFF : 0x11111111u);
      EXPECT_EQ(f->gx32(kIdxArrayStride + 4 * k), int(k) == c.indexed ? c.stride & 0xFF : 0x22222222u);
    }
    EXPECT_EQ(f->gx32(kDirtyFlags), 0u);
  }
}

TEST(GxInvalidateVtxCache, SendsOneByte) {
  auto f = attr();
  const mem::WriteLog log = f->call(at::GXInvalidateVtxCache);
  EXPECT_EQ(f->mmio_log, fifo8(0x48));
  // The call sends its byte without storing anything to memory.
  EXPECT_TRUE(log.empty());
}

// word is what goes to 0x1040 + coordinate and post_word what goes to 0x1050 + coordinate.
struct GenCase {
  const char* name;
  u32 coordinate, function, source, matrix, normalise, post;
  u32 word, post_word;
};

// The row sits at bit 7, so row 5 gives 5 << 7 = 0x280; function 0 adds bit 1, and rows 0, 1, 3
// and 4 add bit 2. Sources 4 to 11 use row source + 1. Function 3 with source 13 combines row 5,
// 0x10, the earlier coordinate 1 << 12 and the light 1 << 15 into 0x9290.
std::vector<GenCase> gen_cases() {
  // The post word is the post matrix less 64, with normalise at bit 8: 125 gives 0x3D and with
  // normalise 0x13D. In the last case only the low byte of 0x101 counts; the whole value would
  // also set bit 16.
  return {
      {"function 1, row 5", 0, 1, 14, 30, 0, 64, 0x280, 0},
      {"function 0, row 5", 1, 0, 14, 30, 0, 64, 0x282, 0},
      {"function 0, row 0 form 1", 2, 0, 0, 30, 0, 64, 0x6, 0},
      {"function 1, row 1", 3, 1, 1, 33, 1, 125, 0x84, 0x13D},
      {"function 1, row 2 form 0", 4, 1, 19, 36, 0, 70, 0x100, 6},
      {"function 1, row 3", 5, 1, 2, 39, 0, 64, 0x184, 0},
      {"function 1, row 4", 6, 1, 3, 42, 0, 64, 0x204, 0},
      {"function 1, row 5 + 7", 7, 1, 11, 45, 0, 64, 0x600, 0},
      {"function 10, source 19", 0, 10, 19, 60, 0, 64, 0x120, 0},
      {"function 10, source 20", 0, 10, 20, 60, 0, 64, 0x130, 0},
      {"function 3, source 13", 0, 3, 13, 60, 0, 64, 0x9290, 0},
      // Rows 5 + 2 and an earlier coordinate that wraps below 0 spill into the light field.
      {"function 9, source 6", 0, 9, 6, 60, 0, 64, 0xFFFFA390, 0},
      {"function 11", 0, 11, 0, 60, 0, 64, 0, 0},
      {"function -1", 0, 0xFFFFFFFF, 0, 60, 0, 64, 0, 0},
      {"source above 20", 0, 1, 21, 60, 0, 64, 0x280, 0},
      {"source far above 20", 0, 1, 0x80000000, 60, 0, 64, 0x280, 0},
      {"normalise byte only, post matrix bit 8 cleared", 0, 1, 14, 60, 0x101, 0x1C0, 0x280, 0x180},
  };
}

TEST(GxSetTexCoordGen2, SendsGenerationAndPostWordsAndTheMatrixIndex) {
  for (const GenCase& c : gen_cases()) {
    SCOPED_TRACE(c.name);
    auto f = attr();
    write_texgen_jump_tables(f->cpu());
    f->set_gx32(kMtxIndexA, 0xFFFFFFFF);
    f->set_gx32(kMtxIndexB, 0x00000000);
    f->set_gx32(kDirtyFlags, 0);
    f->stub(at::__GXSetMatrixIndex);
    f->call_with(at::GXSetTexCoordGen2, {c.coordinate, c.function, c.source, c.matrix, c.normalise, c.post});
    EXPECT_EQ(f->mmio_log, xf(0x1040 + c.coordinate, {c.word}) + xf(0x1050 + c.coordinate, {c.post_word}));
    ASSERT_EQ(f->calls().size(), 1u);
    // The index sender takes the coordinate plus one, not the coordinate.
    EXPECT_EQ(f->calls()[0].arg(3), c.coordinate + 1);
    EXPECT_EQ(f->calls()[0].lr, 0x8033CB68u);
    EXPECT_EQ(f->calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(f->gx32(kDirtyFlags), 0u);
  }
}

TEST(GxSetTexCoordGen2, PutsTheMatrixIndexIntoTheCoordinatesField) {
  struct Case {
    u32 coordinate, matrix;
    u32 a, b;  // from A all ones, B zero
  };
  // Coordinates 0 to 3 have six-bit fields in A from bit 6, and 4 to 7 in B from bit 0. For
  // coordinate 0, bits 6 to 11 are cleared and 0x15 << 6 = 0x540 is put in, so ones become
  // 0xFFFFF57F. In B, 0x7F << 18 = 0x1FC0000 keeps its seventh bit.
  const Case cases[] = {
      {0, 0x15, 0xFFFFF57F, 0},
      {1, 0x15, 0xFFFD5FFF, 0},
      {2, 0x15, 0xFF57FFFF, 0},
      {3, 0x15, 0xD5FFFFFF, 0},
      {4, 0x15, 0xFFFFFFFF, 0x15},
      {5, 0x15, 0xFFFFFFFF, 0x540},
      {6, 0x15, 0xFFFFFFFF, 0x15000},
      {7, 0x15, 0xFFFFFFFF, 0x540000},
      // The matrix index is not masked to six bits.
      {4, 0x7F, 0xFFFFFFFF, 0x7F},
      {7, 0x7F, 0xFFFFFFFF, 0x1FC0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("coordinate {}, matrix {:X}", c.coordinate, c.matrix));
    auto f = attr();
    write_texgen_jump_tables(f->cpu());
    f->set_gx32(kMtxIndexA, 0xFFFFFFFF);
    f->set_gx32(kMtxIndexB, 0);
    f->stub(at::__GXSetMatrixIndex, [&](rt::Cpu&) {
      EXPECT_EQ(f->gx32(kMtxIndexA), c.a) << "before the index is sent";
      EXPECT_EQ(f->gx32(kMtxIndexB), c.b) << "before the index is sent";
    });
    f->call_with(at::GXSetTexCoordGen2, {c.coordinate, 1, 20, c.matrix, 0, 64});
    EXPECT_EQ(f->gx32(kMtxIndexA), c.a);
    EXPECT_EQ(f->gx32(kMtxIndexB), c.b);
    EXPECT_EQ(f->calls().size(), 1u);
  }
}

TEST(GxSetTexCoordGen2, FollowsTheGameTableNotAFixedMapping) {
  // The fixture's game sends source 14 to the row-0 block and coordinate 0 to
  // the block of coordinate 3.
  auto f = attr();
  // The usual tables go in first, and the two changed entries then replace theirs.
  write_texgen_jump_tables(f->cpu());
  f->set_u32(at::kSourceTable + 4 * 14, 0x8033C8E0);
  f->set_u32(at::kCoordinateTable, 0x8033CACC);
  f->set_gx32(kMtxIndexA, 0);
  f->stub(at::__GXSetMatrixIndex);
  f->call_with(at::GXSetTexCoordGen2, {0, 1, 14, 0x21, 0, 64});
  // The row-0 block leaves only bit 2, 0x4. The packet still goes to 0x1040, so its address comes
  // from the argument, while the matrix index follows the table to coordinate 3's field: 0x21 <<
  // 24.
  EXPECT_EQ(f->mmio_log, xf(0x1040, {0x4}) + xf(0x1050, {0}));
  EXPECT_EQ(f->gx32(kMtxIndexA), 0x21000000u);
}

TEST(GxSetNumTexGens, KeepsTheCountSendsItAndMarksGenMode) {
  struct Case {
    u32 n, before, after, sent;
  };
  // The low four bits of the register are replaced, but the count is cut only to a byte: 0x1F
  // keeps its fifth bit, and 0x108 becomes 8 both in the record and in the packet.
  const Case cases[] = {{2, 0xFFFFFFF0, 0xFFFFFFF2, 2}, {0, 0x0000000F, 0, 0}, {0x1F, 0, 0x1F, 0x1F}, {0x108, 0, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto f = attr();
    f->set_gx32(kGenModeReg, c.before);
    f->set_gx32(kDirtyFlags, 0x01);
    f->call_with(at::GXSetNumTexGens, {c.n});
    EXPECT_EQ(f->gx32(kGenModeReg), c.after);
    EXPECT_EQ(f->mmio_log, xf(0x103F, {c.sent}));
    EXPECT_EQ(f->gx32(kDirtyFlags), 0x05u);
  }
}

// The block-dispatched four against their guest code: descriptors, formats
// and the game's size and jump tables over random states.
TEST(GxAttrLockstep, BlockDispatchedFunctionsMatchTheirGuestCode) {
  // Declared before the bench, whose handler points at it, so that it is destroyed after the
  // bench.
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_gx());
  bench->register_unit("vessark/gx/GXAttr");
  bench->register_port(at::__GXSetMatrixIndex, recording_stand_in<1>, rt::return_kind::r3);
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  write_texgen_jump_tables(cpu);
  // Size tables with unusual sizes per type.
  const u8 sizes[12] = {0, 3, 5, 7, 0, 9, 11, 13, 0, 17, 19, 23};
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu, at::tbl1 + i, sizes[i]);
  // A fixed seed repeats the same 200 states on every run, so the case number in a failure message
  // is enough to find it again.
  std::mt19937 random(0xA77);
  for (int n = 0; n < 200; ++n) {
    for (u32 off = 0; off < 0x100; off += 4) rt::write32(cpu, kGx + off, u32(random()));
    // Follows the random fill, which also covers this field. Every fourth state has a zero count,
    // to reach the path that leaves the vertex size alone.
    rt::write16(cpu, kGx + kFlushVtxCount, n % 4 ? u16(random()) : 0);
    // Values up to 2 test that a switch is treated as on for any nonzero byte, or exactly as the
    // guest code treats it.
    rt::write8(cpu, kGx + kNormalsOn, u8(random() % 3));
    rt::write8(cpu, kGx + kBinormalsOn, u8(random() % 2 ? 0 : random() % 3));
    rt::write8(cpu, kGx + kVatDirtyMask, u8(random()));
    const u32 functions[] = {0, 1, 2, 5, 9, 10, 11, 0xFFFFFFFF, 0x80000000};
    struct Call {
      u32 addr;
      std::array<u32, 6> r;
    };
    // The four run in this order on one record, so each starts from what the earlier ones left.
    // Coordinates go up to 8 and sources up to 21, one past the valid range, and every 24th state
    // takes a source from the full 32 bits.
    const Call calls[] = {
        {at::__GXXfVtxSpecs, {}},
        {at::__GXSetVCD, {}},
        {at::__GXSetVAT, {}},
        {at::GXSetTexCoordGen2,
         {u32(random() % 9), functions[random() % 9], u32(n % 24 == 23 ? random() : random() % 22),
          u32(random() % 0x80), u32(random()), u32(random() % 0x200)}},
    };
    for (const Call& c : calls) {
      SCOPED_TRACE(fmt::format("case {}, {:08X} {:X}", n, c.addr, fmt::join(c.r, " ")));
      // All six argument registers are set for each call, to zero for the functions without
      // arguments, so nothing from the previous call remains in them.
      for (u32 i = 0; i < 6; ++i) cpu.regs.gpr[3 + i] = c.r[i];
      expect_clean_check(*bench, c.addr);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
