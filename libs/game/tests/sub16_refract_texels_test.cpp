// The refraction effect's texture descriptor fill and its texel writers and
// readers for the three tiled formats, on the port fixture; and the offset
// texture generator's calls, flush and corner texels.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::PortFixture;

namespace at {
// Guest entry points passed to the fixture's call. The writers and readers are also what the fill
// stores as plain words at +0x18 and +0x1C of the descriptor, so the Case table in the first test
// repeats these numbers.
constexpr u32 lbRefract_80021CE8 = 0x80021CE8;
constexpr u32 lbRefract_WriteTexCoordIA4 = 0x80021F34;
constexpr u32 fn_80021F70 = 0x80021F70;
constexpr u32 fn_80021FB4 = 0x80021FB4;
constexpr u32 fn_80021FF8 = 0x80021FF8;
constexpr u32 fn_8002206C = 0x8002206C;
constexpr u32 lbRefract_ReadTexCoordRGBA8 = 0x80022120;
constexpr u32 lbRefract_8002219C = 0x8002219C;
}  // namespace at

namespace callee {
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 __cvt_sll_flt = 0x80322DA0;
}  // namespace callee

// The descriptor and the texel area lie 0x10000 bytes apart, so the address in a store's text
// shows which of the two was written.
constexpr u32 kTexture = 0x80610000, kTexels = 0x80620000;

// Each case builds a fresh Bench, so memory, registers and the call log of one case can't reach
// the next. r(n) is a reference: it sets an argument before the call and reads the result after
// it.
struct Bench {
  PortFixture f;
  Bench() { f.register_unit("vantor/lb/lbrefract"); }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // A descriptor of the given stride over the texel area.
  void texture(u32 stride) {
    // Word 0 is the texel base and +0x10 the byte distance between rows of 4 x 4 tiles, not
    // between rows of texels. Writers and readers need just these two words, so the rest of the
    // descriptor stays unset.
    f.set_u32(kTexture, kTexels);
    f.set_u32(kTexture + 0x10, stride);
  }
};

// Result 0 goes with all eight words stored, 0xFFFFFFFF with five. An unsupported format still
// gets base, format, width, height and buffer size written, and the size query is made before the
// format is refused.
TEST(RefractTexture, FillChoosesTheCodecsAndStrideByFormat) {
  struct Case {
    const char* name;
    u32 format, width, height;
    u32 result, writer, reader, stride;
  };
  const Case cases[] = {
      {"RGB565 320x240", 4, 320, 240, 0, 0x80021F70, 0x8002206C, 2560},
      {"IA8, width 30", 3, 30, 32, 0, 0x80021F34, 0x80021FF8, 224},
      {"RGBA8, width 30", 6, 30, 8, 0, 0x80021FB4, 0x80022120, 448},
      {"format 5", 5, 64, 64, 0xFFFFFFFF, 0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC},
      {"format 0", 0, 64, 64, 0xFFFFFFFF, 0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.stub(callee::GXGetTexBufferSize, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x12345; });
    // Seeded with values unlike any expected one. For formats 5 and 0 the expected list holds no
    // store to these three words, so the old stride and codecs must survive a refused fill.
    b.f.set_u32(kTexture + 0x10, 0xCCCCCCCC);
    b.f.set_u32(kTexture + 0x18, 0xAAAAAAAA);
    b.f.set_u32(kTexture + 0x1C, 0xBBBBBBBB);
    b.r(3) = kTexture;
    b.r(4) = kTexels;
    b.r(5) = c.format;
    b.r(6) = 0x10000 | c.width;  // the size query sees the low halfwords only
    b.r(7) = 0x20000 | c.height;
    const auto log = b.f.call(at::lbRefract_8002219C);
    EXPECT_EQ(b.r(3), c.result);
    const auto calls = b.f.calls_to(callee::GXGetTexBufferSize);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), c.width);
    EXPECT_EQ(calls[0].arg(4), c.height);
    EXPECT_EQ(calls[0].arg(5), c.format);
    EXPECT_EQ(calls[0].arg(6), 0u);
    EXPECT_EQ(calls[0].arg(7), 0u);
    auto w = [](u32 off, u32 v) { return fmt::format("{:08X}: {:08X}", kTexture + off, v); };
    std::vector<std::string> expected = {w(0, kTexels), w(4, c.format), w(8, 0x10000 | c.width),
                                         w(0xC, 0x20000 | c.height), w(0x14, 0x12345)};
    // The comparison covers order as well as values: the buffer size at +0x14 comes before the
    // codecs, and the stride at +0x10 is stored last. Worked for IA8 with width word 0x1001E:
    // shifted left by 3 it is 0x800F0, and clearing the low five bits gives 0x800E0. The width
    // alone, 30, would give 240 and then 224.
    if (!c.result) {
      expected.push_back(w(0x18, c.writer));
      expected.push_back(w(0x1C, c.reader));
      // The stride comes from the whole width word.
      expected.push_back(
          w(0x10, c.format == 6 ? ((0x10000 | c.width) << 4) & ~0x3Fu : ((0x10000 | c.width) << 3) & ~0x1Fu));
    }
    EXPECT_EQ(heap_stores(log), expected);
  }
}

// A texel's offset is tile row * stride + tile column * tile size + (y & 3) * 8 + (x & 3) * 2. A
// tile takes 32 bytes in IA8 and RGB565 and 64 in RGBA8. IA8 at (5, 6) with stride 256 gives 256 +
// 32 + 16 + 2 = 306.
TEST(RefractTexture, WritersStoreTheirTexelsAtTheTiledOffsets) {
  struct Case {
    const char* name;
    u32 fn, stride, x, y;
    // Passed in r6 to r9 as whole words. IA8 and RGBA8 keep the low byte, so 0x1CD is stored as
    // CD. RGB565 doesn't mask blue: 0x100 >> 3 is 0x20, which lands on green's lowest bit.
    u32 red, green, blue, alpha;
    std::vector<std::string> stores;
  };
  auto s8 = [](u32 off, u8 v) { return fmt::format("{:08X}: {:02X}", kTexels + off, v); };
  auto s16 = [](u32 off, u16 v) { return fmt::format("{:08X}: {:04X}", kTexels + off, v); };
  // IA8 stores alpha then blue and ignores red and green. RGB565 ignores alpha: 0x12, 0x34, 0x56
  // become 2 << 11, 13 << 5 and 10, together 0x11AA. RGBA8 splits a texel into alpha and red in
  // the tile's first 32 bytes, and green and blue 32 bytes further on.
  const Case cases[] = {
      {"IA8 (5, 6) on 32 wide",
       at::lbRefract_WriteTexCoordIA4,
       256,
       5,
       6,
       0x111,
       0x122,
       0x1AB,
       0x1CD,
       {s8(306, 0xCD), s8(307, 0xAB)}},
      {"RGB565 white", at::fn_80021F70, 256, 1, 1, 255, 255, 255, 9, {s16(10, 0xFFFF)}},
      {"RGB565 blue spills into green", at::fn_80021F70, 256, 0, 0, 0, 0, 0x100, 9, {s16(0, 0x0020)}},
      {"RGB565 (7, 9)", at::fn_80021F70, 64, 7, 9, 0x12, 0x34, 0x56, 0, {s16(2 * 64 + 32 + 8 + 6, 0x11AA)}},
      {"RGBA8 (6, 5)",
       at::fn_80021FB4,
       512,
       6,
       5,
       0x1A1,
       0x1B2,
       0x1C3,
       0x1D4,
       {s8(512 + 64 + 8 + 4, 0xD4), s8(512 + 64 + 8 + 5, 0xA1), s8(512 + 64 + 8 + 36, 0xB2),
        s8(512 + 64 + 8 + 37, 0xC3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.texture(c.stride);
    b.r(3) = kTexture;
    b.r(4) = c.x;
    b.r(5) = c.y;
    b.r(6) = c.red;
    b.r(7) = c.green;
    b.r(8) = c.blue;
    b.r(9) = c.alpha;
    // The whole store list is compared, so a wrong width, a wrong order or an extra store fails as
    // well as a wrong value.
    EXPECT_EQ(heap_stores(b.f.call(c.fn)), c.stores);
  }
}

// Each of r6 to r9 is the address of a result word, or zero for a channel the caller doesn't want,
// which the reader must skip without a store.
TEST(RefractTexture, ReadersFillTheSlotsTheyAreGiven) {
  constexpr u32 kSlots = 0x80630000;  // red, green, blue, alpha at +0, +4, +8, +C
  struct Case {
    const char* name;
    u32 fn, stride, x, y;
    std::vector<u8> texel;  // bytes at the texel's offset (RGBA8: alpha, red, then green, blue at +32)
    u32 texel_offset;
    std::vector<u32> slots;  // which slots are given
    std::vector<std::string> stores;
  };
  auto w = [](u32 slot, u32 v) { return fmt::format("{:08X}: {:08X}", kSlots + 4 * slot, v); };
  // IA8 gives 255 for red and green and puts its second byte in the blue slot. RGB565 stores a
  // constant alpha of 255 before the colours. Its cases pin single bits: 0x0008 makes blue 7,
  // while 0x0007 leaves all three colours at 0.
  const Case cases[] = {
      {"IA8",
       at::fn_80021FF8,
       256,
       5,
       6,
       {0x9A, 0x7B},
       306,
       {0, 1, 2, 3},
       {w(0, 255), w(1, 255), w(2, 0x7B), w(3, 0x9A)}},
      {"IA8 alpha only", at::fn_80021FF8, 256, 5, 6, {0x9A, 0x7B}, 306, {3}, {w(3, 0x9A)}},
      {"RGB565 0x0800",
       at::fn_8002206C,
       256,
       0,
       0,
       {0x08, 0x00},
       0,
       {0, 1, 2, 3},
       {w(3, 255), w(0, 7), w(1, 0), w(2, 0)}},
      {"RGB565 0x0020",
       at::fn_8002206C,
       256,
       0,
       0,
       {0x00, 0x20},
       0,
       {0, 1, 2, 3},
       {w(3, 255), w(0, 0), w(1, 3), w(2, 7)}},
      {"RGB565 0x0008",
       at::fn_8002206C,
       256,
       0,
       0,
       {0x00, 0x08},
       0,
       {0, 1, 2, 3},
       {w(3, 255), w(0, 0), w(1, 0), w(2, 7)}},
      {"RGB565 0x0007",
       at::fn_8002206C,
       256,
       0,
       0,
       {0x00, 0x07},
       0,
       {0, 1, 2, 3},
       {w(3, 255), w(0, 0), w(1, 0), w(2, 0)}},
      {"RGB565 no slots", at::fn_8002206C, 256, 0, 0, {0xFF, 0xFF}, 0, {}, {}},
      {"RGBA8",
       at::lbRefract_ReadTexCoordRGBA8,
       512,
       6,
       5,
       {0xD4, 0xA1},
       512 + 64 + 8 + 4,
       {0, 1, 2, 3},
       {w(3, 0xD4), w(0, 0xA1), w(1, 0xB2), w(2, 0xC3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.texture(c.stride);
    b.f.set_bytes(kTexels + c.texel_offset, c.texel);
    // Planted in every case, but just the RGBA8 reader looks 32 bytes on. For the two-byte formats
    // this lies in the next tile and must not show up in the results.
    b.f.set_bytes(kTexels + c.texel_offset + 32, {0xB2, 0xC3});
    b.r(3) = kTexture;
    b.r(4) = c.x;
    b.r(5) = c.y;
    // All four slots start as null and the listed ones are then filled in, so a case with no slots
    // passes four zeros and expects no store.
    for (u32 s = 0; s < 4; ++s) b.r(6 + s) = 0;
    for (const u32 s : c.slots) b.r(6 + s) = kSlots + 4 * s;
    EXPECT_EQ(heap_stores(b.f.call(c.fn)), c.stores);
  }
}

// ---- the offset texture

constexpr u32 kRefractData = 0x804D63E8, kBlock = 0x80640000, kEntries = 0x80641000;

// Runs the generator with a recording stub as its texel writer. The generator finds A and B
// through two pointers: kRefractData holds the block, the block's second word the entry table, and
// the index in r4 picks an 8-byte entry. The entry filled in here is number 2, so every test
// passes 2.
struct Generator : Bench {
  std::vector<std::vector<u32>> writes;  // (column, row, r6, r7, row value, column value)
  Generator(u32 width, u32 height, f32 a, f32 bscale) {
    f.set_u32(kTexture, kTexels);
    f.set_u32(kTexture + 0x08, width);
    f.set_u32(kTexture + 0x0C, height);
    f.set_u32(kTexture + 0x14, 0x800);
    f.set_u32(kTexture + 0x18, 0x80650001);  // the low bits are cleared before the call
    f.set_u32(kRefractData, kBlock);
    f.set_u32(kBlock + 4, kEntries);
    f.set_f32(kEntries + 8 * 2, a);
    f.set_f32(kEntries + 8 * 2 + 4, bscale);
    // The stub keeps this object's address, so a Generator must stay where it was built; a copy or
    // move would leave the calls recorded in the old object.
    f.stub(0x80650000, [this](rt::Cpu& c) {
      writes.push_back({c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6], c.regs.gpr[7], c.regs.gpr[8], c.regs.gpr[9]});
    });
    f.stub(callee::__cvt_fp2unsigned, [](rt::Cpu& c) {
      const f64 x = c.regs.fpr[1].ps0;
      // The order of the tests matters: NaN and values from 2^32 up must be caught before the
      // cast, which is undefined for them in C++. Zero and below give 0, and the rest is cut
      // toward zero, so 254.9 becomes 254.
      c.regs.gpr[3] = x != x || x >= 4294967296.0 ? 0xFFFFFFFF : x <= 0 ? 0 : u32(x);
    });
    f.stub(callee::DCFlushRange);
    // A texel step's calls at their guest sites, then the flush.
    sub8::plant_calls(f.cpu(), {at::lbRefract_80021CE8,
                                {callee::__cvt_dbl_usll, callee::__cvt_sll_flt, callee::__cvt_fp2unsigned,
                                 callee::__cvt_fp2unsigned, sub8::kThroughPointer, callee::DCFlushRange}});
  }
};

TEST(RefractOffsetTexture, CornersOfAnUnmodulatedTextureReachTheEndsOfTheRange) {
  // A step of 2 / 31 takes both coordinates from -1 to 1. With B = 4 a corner would come to 127 *
  // -4 + 128 = -380 if nothing limited it, so the expected 1 and 255 show that the product is held
  // to -1..1 first.
  Generator g(32, 32, 0.0f, 4.0f);
  g.r(3) = kTexture;
  g.r(4) = 2;
  g.f.call(at::lbRefract_80021CE8);
  ASSERT_EQ(g.writes.size(), 1024u);
  // Texels are written row by row, so (0, 31) is entry 992. The size assertion above guards this
  // unchecked index.
  auto at_texel = [&](u32 column, u32 row) { return g.writes[row * 32 + column]; };
  EXPECT_EQ(at_texel(0, 0), (std::vector<u32>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(at_texel(31, 0), (std::vector<u32>{31, 0, 0, 0, 1, 255}));
  EXPECT_EQ(at_texel(0, 31), (std::vector<u32>{0, 31, 0, 0, 255, 1}));
  EXPECT_EQ(at_texel(31, 31), (std::vector<u32>{31, 31, 0, 0, 255, 255}));
  for (const auto& w : g.writes) {
    EXPECT_GE(w[4], 1u);
    EXPECT_LE(w[4], 255u);
  }
  EXPECT_TRUE(g.f.calls_to(callee::__cvt_dbl_usll).empty()) << "A = 0: no modulation";
  EXPECT_EQ(g.f.calls_to(callee::__cvt_fp2unsigned).size(), 2048u);
  // Each texel converts its row value at the first site, its column value at the second.
  std::vector<u32> sites;
  // Planted sites are four bytes apart and a call returns just past its own, so entry n of the
  // planted list, counted from 0, returns at 4 * (n + 1): the two conversions are entries 2 and 3,
  // hence 12 and 16.
  for (u32 i = 0; i < 1024; ++i) sites.insert(sites.end(), {12, 16});
  EXPECT_EQ(testing::return_offsets(g.f, at::lbRefract_80021CE8, callee::__cvt_fp2unsigned), sites);
  const auto flush = g.f.calls_to(callee::DCFlushRange);
  ASSERT_EQ(flush.size(), 1u);
  EXPECT_EQ(flush[0].arg(3), kTexels);
  EXPECT_EQ(flush[0].arg(4), 0x800u);
}

TEST(RefractOffsetTexture, ALargeModulusSquaresTheRadiusWithoutConversions) {
  // |A| = 8 exceeds every clamped radius: c becomes c squared, then times B.
  Generator g(2, 1, -8.0f, 1.0f);
  g.r(3) = kTexture;
  g.r(4) = 2;
  g.f.call(at::lbRefract_80021CE8);
  ASSERT_EQ(g.writes.size(), 2u);
  EXPECT_TRUE(g.f.calls_to(callee::__cvt_dbl_usll).empty());
  // (-1, -1): radius sqrt 2 clamps to 1, squared 1: values 127 * -1 + 128 = 1.
  EXPECT_EQ(g.writes[0], (std::vector<u32>{0, 0, 0, 0, 1, 1}));
  // (1, -1) after the step 2 / (2 - 1) = 2.
  EXPECT_EQ(g.writes[1], (std::vector<u32>{1, 0, 0, 0, 1, 255}));
}

TEST(RefractOffsetTexture, TheCentreOfAnOddTextureTakesNoSquareRoot) {
  // 3 x 3: the centre texel has d = 0, which is not above 0 and stays 0 (the
  // inline estimate would make it a NaN): c = 0, both values 128.
  Generator g(3, 3, 0.0f, 1.0f);
  g.r(3) = kTexture;
  g.r(4) = 2;
  g.f.call(at::lbRefract_80021CE8);
  ASSERT_EQ(g.writes.size(), 9u);
  EXPECT_EQ(g.writes[4], (std::vector<u32>{1, 1, 0, 0, 128, 128}));
  // (0, -1): radius 1, so the column value is 128 and the row value 1.
  EXPECT_EQ(g.writes[1], (std::vector<u32>{1, 0, 0, 0, 1, 128}));
}

TEST(RefractOffsetTexture, OnlyAModulusEqualToZeroSkipsTheModulation) {
  struct Case {
    const char* name;
    // Kept as raw bits so that the sign of zero and the NaN's payload reach guest memory exactly
    // as written.
    u32 a;
    bool converts;
  } cases[] = {
      {"-0.0 is zero", 0x80000000, false},
      {"a NaN is not", 0x7FC00010, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Generator g(1, 1, std::bit_cast<f32>(c.a), 1.0f);
    // Zero is enough as an answer in both stubs, since the NaN case looks at the calls and their
    // input, not at the texel that comes out.
    g.f.stub(callee::__cvt_dbl_usll, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] = 0; });
    g.f.stub(callee::__cvt_sll_flt, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.0, 0.0}; });
    g.r(3) = kTexture;
    g.r(4) = 2;
    g.f.call(at::lbRefract_80021CE8);
    const auto to_ll = g.f.calls_to(callee::__cvt_dbl_usll);
    ASSERT_EQ(to_ll.size(), c.converts ? 1u : 0u);
    if (c.converts) {
      // |NaN| > |c| fails too: the quotient 1 / NaN is converted.
      EXPECT_TRUE(std::isnan(to_ll[0].farg(1)));
      EXPECT_EQ(g.f.calls_to(callee::__cvt_sll_flt).size(), 1u);
    } else {
      ASSERT_EQ(g.writes.size(), 1u);
      EXPECT_EQ(g.writes[0], (std::vector<u32>{0, 0, 0, 0, 1, 1}));
    }
  }
}

TEST(RefractOffsetTexture, WidthZeroWritesNothingButStillFlushes) {
  // The height is 3, so the rows are walked with nothing in them, and the flush after the loops
  // must still come once.
  Generator g(0, 3, 0.0f, 1.0f);
  g.r(3) = kTexture;
  g.r(4) = 2;
  g.f.call(at::lbRefract_80021CE8);
  EXPECT_TRUE(g.writes.empty());
  EXPECT_EQ(g.f.calls_to(callee::DCFlushRange).size(), 1u);
}

TEST(RefractOffsetTexture, ASmallModulusConvertsTheQuotientThroughTheLongLongRoutines) {
  Generator g(1, 1, 0.25f, 1.0f);
  g.f.stub(callee::__cvt_dbl_usll, [](rt::Cpu& c) {
    // The 64-bit result travels in a register pair, high word in r3 and low word in r4, so 4.0
    // arrives as 0 and 4. The next stub joins the pair again and rounds through f32, because that
    // routine yields a single.
    const u64 v = u64(c.regs.fpr[1].ps0);
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  });
  g.f.stub(callee::__cvt_sll_flt, [](rt::Cpu& c) {
    const f64 v = f64(f32(i64((u64(c.regs.gpr[3]) << 32) | c.regs.gpr[4])));
    c.regs.fpr[1] = {v, v};
  });
  g.r(3) = kTexture;
  g.r(4) = 2;
  g.f.call(at::lbRefract_80021CE8);
  const auto to_ll = g.f.calls_to(callee::__cvt_dbl_usll);
  ASSERT_EQ(to_ll.size(), 1u);
  // (-1, -1): c = 1 after the clamp; q = 1 / 0.25 = 4.
  EXPECT_EQ(to_ll[0].farg(1), 4.0);
  const auto to_f = g.f.calls_to(callee::__cvt_sll_flt);
  ASSERT_EQ(to_f.size(), 1u);
  EXPECT_EQ(to_f[0].arg(3), 0u);
  EXPECT_EQ(to_f[0].arg(4), 4u);
  // m = 1 - 0.25 * 4 = 0, so c = 0: both values 128.
  ASSERT_EQ(g.writes.size(), 1u);
  EXPECT_EQ(g.writes[0], (std::vector<u32>{0, 0, 0, 0, 128, 128}));
}

}  // namespace
}  // namespace korv::game::sub16_tests
