// The texture unit: texture and lookup-table objects, their level-of-detail
// fields, loads with the register addresses of the map, the texture-memory
// regions and layout, buffer sizes and tile counts, and the scale registers
// from the bound textures; lockstep against the guest code.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"

// Exercises guest texture routines on objects, cache regions and lookup tables laid out in guest
// memory. The first group checks how initialisers pack sizes, formats, filters and levels into
// object words; the load tests then follow those words into BP packets and into the record's
// per-map copies, from which the scale routines later compute coordinate sizes. Region callbacks
// are stubbed at a made-up guest address. Register numbers come from tables that the tests
// overwrite, so a packet shows which table and map it used. The final test compares the routines
// with their guest code on random state in two floating-point modes.
const korv::testing::GuestCode& guest_code_sub6_gx();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 __GetImageTileCount = 0x8033E8E8;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXInitTexObjCI = 0x8033EC24;
constexpr u32 GXInitTexObjLOD = 0x8033EC6C;
constexpr u32 GXGetTexObjWidth = 0x8033EE00;
constexpr u32 GXGetTexObjHeight = 0x8033EE10;
constexpr u32 GXGetTexObjFmt = 0x8033EE20;
constexpr u32 GXLoadTexObjPreLoaded = 0x8033EE28;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXInitTlutObj = 0x8033F024;
constexpr u32 GXLoadTlut = 0x8033F06C;
constexpr u32 GXInitTexCacheRegion = 0x8033F108;
constexpr u32 GXInitTlutRegion = 0x8033F228;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXSetTexRegionCallback = 0x8033F2B8;
constexpr u32 GXSetTlutRegionCallback = 0x8033F2CC;
constexpr u32 __SetSURegs = 0x8033F2E0;
constexpr u32 __GXSetSUTexRegs = 0x8033F3AC;
constexpr u32 __GXSetTmemConfig = 0x8033F518;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
constexpr u32 memset = 0x80003100;
constexpr u32 kTables = 0x804D2BC0;  // seven 8-byte register-address tables
constexpr u32 kFilterTable = 0x804D2BF8;
}  // namespace at

// The four blocks are spaced so that their fields do not overlap. In the lockstep test, filling
// 0x80 bytes from the region also covers both lookup-table blocks.
constexpr u32 kObj = 0x80450000;
constexpr u32 kRegion = 0x80450040;
constexpr u32 kTlut = 0x80450080;
constexpr u32 kTlutRegion = 0x804500A0;

// Takes destination, value and count from r3, r4 and r5, and leaves r3 in place, which is also
// what memset returns. A count of zero writes nothing.
void guest_memset(rt::Cpu& cpu) {
  for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, u8(cpu.regs.gpr[4]));
}

// The game's register-address tables with unusual values: table t, map m
// gives 0x80 + 16t + m; the filter table 7 - f.
void write_tables(rt::Cpu& cpu) {
  // The largest value is 0x80 + 96 + 7 = 0xE7, so entries fit a byte and are distinct. A register
  // number can be read backwards: 0xB5 is table 3, map 5.
  for (u32 t = 0; t < 7; ++t)
    for (u32 m = 0; m < 8; ++m) rt::write8(cpu, at::kTables + 8 * t + m, u8(0x80 + 16 * t + m));
  // Reversing the filter values means a routine that skipped the table and used the filter
  // directly would give a different result.
  for (u32 f = 0; f < 8; ++f) rt::write8(cpu, at::kFilterTable + f, u8(7 - f));
}

// The guest routine is entered with these altered tables, and memset runs as a stub that really
// writes, since the object initialiser depends on the cleared memory.
std::unique_ptr<GxFixture> texture() {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/gx/GXTexture"});
  f->load(guest_code_sub6_gx());
  write_tables(f->cpu());
  f->stub(at::memset, guest_memset);
  f->set_gx16(0x002, 0x5A5A);
  return f;
}

std::array<u32, 8> object(GxFixture& f, u32 addr = kObj) {
  std::array<u32, 8> out;
  for (u32 i = 0; i < 8; ++i) out[i] = f.read32(addr + 4 * i);
  return out;
}

// Words 1, 4 and 6 stay zero in the first case only because the object is cleared before its
// fields are stored; the junk written beforehand would otherwise remain.
TEST(GxInitTexObj, FillsTheObjectFieldByField) {
  struct Case {
    const char* name;
    std::array<u32, 8> args;  // image, width, height, format, wrap S, wrap T, mipmap (after the object)
    std::array<u32, 8> words;
  };
  // Word 2 holds width - 1, height - 1 at bit 10 and the format at bit 20: 64 x 32, format 1,
  // gives 0x3F | 0x7C00 | 0x100000 = 0x107C3F. Word 3 is the address without its top two bits,
  // shifted right by 5, so 0x80123460 becomes 0x91A3. The upper half of word 7 counts tiles, 8 * 8
  // = 0x40. With mipmaps, the larger side 640 gives level 9, stored in sixteenths as 0x90.
  const Case cases[] = {
      {"64 x 32, format 1, no mipmaps",
       {0x80123460, 64, 32, 1, 1, 2, 0},
       {0x00000099, 0, 0x00107C3F, 0x000091A3, 0, 1, 0, 0x00400202}},
      {"640 x 480, format 8, mipmaps: LOD 9",
       {0x80123460, 640, 480, 8, 0, 0, 1},
       {0x000000B0, 0x00009000, 0x00877E7F, 0x000091A3, 0, 8, 0, 0x12C00103}},
      {"32 x 64: the height's highest bit",
       {0x81000000, 32, 64, 6, 3, 3, 0x101},
       {0x000000DF, 0x00006000, 0x0060FC1F, 0x00080000, 0, 6, 0, 0x00800303}},
      {"0 x 0, format 14, mipmaps: every bit of word 2 and LOD 0xFF",
       {0, 0, 0, 14, 0, 0, 1},
       {0x000000D0, 0x0000FF00, 0xFFEFFFFF, 0, 0, 14, 0, 0x00000003}},
      {"wide fields spill",
       {0xFFFFFFFF, 0x10040, 0x10020, 0x31, 5, 7, 0},
       {0x0000009D, 0, 0x00107C3F, 0x01FFFFFF, 0, 0x31, 0, 0x00400202}},
      {"tile count kept to 15 bits",
       {0x80000000, 0xFFFF, 0xFFFF, 6, 0, 0, 0},
       {0x00000090, 0, 0x036FFBFE, 0x00000000, 0, 6, 0, 0x00000302}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = texture();
    for (u32 i = 0; i < 8; ++i) f->set_u32(kObj + 4 * i, 0xEEEEEEEE);
    f->call_with(at::GXInitTexObj, {kObj, c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.args[5], c.args[6]});
    EXPECT_EQ(object(*f), c.words);
    ASSERT_EQ(f->calls_to(at::memset).size(), 1u);
    const testing::StubCall s = f->calls_to(at::memset)[0];
    EXPECT_EQ((std::array<u32, 3>{s.arg(3), s.arg(4), s.arg(5)}), (std::array<u32, 3>{kObj, 0, 32}));
    EXPECT_EQ(s.sp, testing::kStackTop - 96);
    // The return address must be the instruction after the guest's own branch to memset, so the
    // call site is pinned as well as the arguments.
    EXPECT_EQ(s.lr, after_bl(guest_code_sub6_gx(), at::GXInitTexObj, at::memset));
  }
}

// Eight arguments fill r3 to r10, so the table name arrives at the caller's sp + 8 and ends in
// word 6. The mipmap argument 0x100 has a zero low byte and counts as off. Bit 1 of the byte at
// 0x1F is cleared, which the load routine takes as the sign that a lookup table is needed.
TEST(GxInitTexObjCI, MakesAColourIndexObjectWithTheTableNameFromTheStack) {
  auto f = texture();
  f->set_u32(testing::kStackTop + 8, 0x5);  // the ninth argument
  f->call_with(at::GXInitTexObjCI, {kObj, 0x80123460, 0x10040, 0x10020, 9, 1, 1, 0x100});
  EXPECT_EQ(f->read32(kObj + 0x18), 5u);
  EXPECT_EQ(rt::read8(f->cpu(), kObj + 0x1F), 0u) << "no mipmaps, bit 1 cleared";
  EXPECT_EQ(f->read32(kObj + 8), 0x00907C3Fu) << "width and height narrowed";
}

// The bias is limited, multiplied by 32 and stored as eight bits at bit 9: 1.5 gives 48, while
// -5.0 is held at -4 and gives -128, or 0x80. Levels are limited to 0 through 10 and stored in
// sixteenths, so 2.5 and 7.0 give 0x28 and 0x70. NaN fails the limit comparisons and converts to a
// value whose kept bits are zero.
TEST(GxInitTexObjLOD, ClampsAndConvertsTheLevelsOfDetail) {
  struct Case {
    const char* name;
    f64 min_lod, max_lod, bias;
    std::array<u32, 6> r;  // min filter, mag filter, bias clamp, edge LOD, anisotropy
    u32 word0, word1;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // Word 0 before: all ones.
  const Case cases[] = {
      {"ordinary", 2.5, 7.0, 1.5, {2, 1, 1, 0, 2}, 0xFFF061BF, 0x00007028},
      {"bias 4.0 gives 3.99: 127", 0, 10, 4.0, {0, 0, 0, 1, 0}, 0xFFC0FEEF, 0x0000A000},
      {"bias -5.0 gives -4: 0x80", 0, 10, -5.0, {0, 0, 0, 1, 0}, 0xFFC100EF, 0x0000A000},
      {"a NaN bias and NaN levels pass to the conversion",
       nan,
       nan,
       nan,
       {7, 2, 0x100, 0x100, 1},
       0xFFC8010F,
       0x00000000},
      {"levels below 0 and above 10", -1, 11, 0, {1, 3, 0, 0, 0}, 0xFFC001CF, 0x0000A000},
      {"anisotropy 5: its spill into bit 21 goes with the clamp", 0, 0, 0, {0, 1, 0, 1, 5}, 0xFFC800FF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = texture();
    f->set_u32(kObj, 0xFFFFFFFF);
    f->set_u32(kObj + 4, 0xFFFFFFFF);
    // Floating-point arguments use their own registers, so the three levels go to f1 to f3 and the
    // integer arguments continue from r4 without gaps.
    f->cpu().regs.fpr[1].ps0 = c.min_lod;
    f->cpu().regs.fpr[2].ps0 = c.max_lod;
    f->cpu().regs.fpr[3].ps0 = c.bias;
    f->call_with(at::GXInitTexObjLOD, {kObj, c.r[0], c.r[1], c.r[2], c.r[3], c.r[4]});
    EXPECT_EQ(f->read32(kObj), c.word0);
    EXPECT_EQ(f->read32(kObj + 4) & 0xFFFF, c.word1);
  }
}

// Sizes are stored less one in ten-bit fields. The low field 0x3F reads as 0x40, and the full
// field 0x3FF reads as 0x400, not as zero. The format comes from its own word, unmasked.
TEST(GxTexObjGetters, WidthHeightAndFormat) {
  auto f = texture();
  f->set_u32(kObj + 8, 0xFFFFFC3F);
  f->set_u32(kObj + 0x14, 0x12345678);
  f->call_with(at::GXGetTexObjWidth, {kObj});
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x40u);
  f->call_with(at::GXGetTexObjHeight, {kObj});
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x400u);
  f->call_with(at::GXGetTexObjFmt, {kObj});
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x12345678u);
}

// Loading replaces the top byte of the object and region words with the register number for the
// map, then sends them. With map 5, the region word 0x55000005 goes through table 3 and becomes
// 0xB5000005.
TEST(GxLoadTexObjPreLoaded, TagsTheWordsForTheMapSendsThemAndKeepsTheCopies) {
  for (const bool colour_index : {false, true}) {
    SCOPED_TRACE(colour_index);
    auto f = texture();
    const u32 map = 5;
    const u32 words[4] = {0x11000001, 0x22000002, 0x33000003, 0x44000004};
    for (u32 i = 0; i < 4; ++i) f->set_u32(kObj + 4 * i, words[i]);
    f->set_u32(kObj + 0x18, 0x7);
    // Bit 1 of this byte decides the path: 3 is a direct-colour object, while 1 makes the routine
    // fetch a lookup-table region through the callback.
    f->set_u8(kObj + 0x1F, colour_index ? 1 : 3);
    f->set_u32(kRegion, 0x55000005);
    f->set_u32(kRegion + 4, 0x66000006);
    f->set_u32(kTlutRegion + 4, 0x77000007);
    // PowerPC indirect branches ignore the low two bits of the target, so this pointer still
    // reaches the stub at 0x80600000.
    f->set_gx32(0x414, 0x80600002);
    f->stub(0x80600000, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTlutRegion; });
    f->set_gx32(0x4F0, 0x10);
    f->call_with(at::GXLoadTexObjPreLoaded, {kObj, kRegion, map});
    const auto tag = [&](u32 table, u32 word) { return (word & 0x00FFFFFF) | (0x80 + 16 * table + map) << 24; };
    // The packet order is part of the check: the object's fourth word follows both region words,
    // and the lookup-table word, when needed, comes last.
    Log expected = bp(tag(0, words[0])) + bp(tag(1, words[1])) + bp(tag(2, words[2])) + bp(tag(3, 0x55000005)) +
                   bp(tag(4, 0x66000006)) + bp(tag(5, words[3]));
    if (colour_index) expected = expected + bp(tag(6, 0x77000007));
    EXPECT_EQ(f->mmio_log, expected);
    EXPECT_EQ(f->read32(kObj), tag(0, words[0]));
    EXPECT_EQ(f->read32(kRegion + 4), tag(4, 0x66000006));
    // The size word and the filter word are copied per map because the coordinate scales are
    // computed later from the record, when the object may no longer be at hand. Dirty bit 0 marks
    // that pending work.
    EXPECT_EQ(f->gx32(0x45C + 4 * map), tag(2, words[2]));
    EXPECT_EQ(f->gx32(0x47C + 4 * map), tag(0, words[0]));
    EXPECT_EQ(f->gx32(0x4F0), 0x11u);
    EXPECT_EQ(f->gx16(0x002), 0u);
    const auto callbacks = f->calls_to(0x80600000);
    ASSERT_EQ(callbacks.size(), colour_index ? 1u : 0u);
    if (colour_index) {
      EXPECT_EQ(callbacks[0].arg(3), 7u);
      EXPECT_EQ(callbacks[0].sp, testing::kStackTop - 40);
    }
  }
}

// The callback receives the object and map, and its result in r3 becomes the region argument of
// the inner load. That load is replaced by a marker, so this test covers the hand-over and not the
// packets.
TEST(GxLoadTexObj, AsksTheRegionCallbackThenLoadsIntoIt) {
  auto f = texture();
  f->set_gx32(0x410, 0x80600003);
  f->stub(0x80600000, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRegion; });
  mark(*f, at::GXLoadTexObjPreLoaded, "GXLoadTexObjPreLoaded", 3);
  f->call_with(at::GXLoadTexObj, {kObj, 6});
  EXPECT_EQ(f->calls_to(0x80600000)[0].arg(3), kObj);
  EXPECT_EQ(f->calls_to(0x80600000)[0].arg(4), 6u);
  EXPECT_EQ(f->mmio_log, Log{marked("GXLoadTexObjPreLoaded", {kObj, kRegion, 6})});
}

// The three steps build on one another: the object and region words made here are the inputs of
// the load at the end.
TEST(GxTlut, ObjectRegionAndLoad) {
  auto f = texture();
  f->set_u32(kTlut, 0xFFFFFFFF);
  f->set_u32(kTlut + 4, 0xFFFFFFFF);
  f->call_with(at::GXInitTlutObj, {kTlut, 0x81234560, 3, 0x1FF});
  // Format 3 at bit 10 gives 0xC00. The address without its top bits, shifted right by 5, gives
  // 0x91A2B.
  EXPECT_EQ(object(*f, kTlut)[0], 0x00000C00u);
  EXPECT_EQ(object(*f, kTlut)[1], 0x64E91A2Bu) << "the old bits 21-23 survive";
  EXPECT_EQ(rt::read16(f->cpu(), kTlut + 8), 0x1FFu);

  f->call_with(at::GXInitTlutRegion, {kTlutRegion, 0xC2000, 16});
  // The region address is taken relative to 0x80000 and shifted right by 9: 0x42000 gives 0x210.
  // The size 16 goes to bit 10 as 0x4000, under register 0x65.
  EXPECT_EQ(f->read32(kTlutRegion), 0x65004210u);

  f->mmio_log.clear();
  f->set_gx32(0x414, 0x80600000);
  f->stub(0x80600000, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTlutRegion; });
  mark(*f, at::__GXFlushTextureState, "flush", 0);
  f->call_with(at::GXLoadTlut, {kTlut, 9});
  EXPECT_EQ(f->calls_to(0x80600000)[0].arg(3), 9u);
  // The table load is bracketed by a flush before and after, and the source address packet goes
  // before the region packet. Either order change would alter this log.
  EXPECT_EQ(f->mmio_log, Log{"flush()"} + bp(0x64E91A2B) + bp(0x65004210) + Log{"flush()"});
  EXPECT_EQ(f->read32(kTlut), 0x00000E10u) << "bits 0-9 from the region";
  // The region keeps a copy of the object's first three words, taken after the region's address
  // was merged into word 0. The texture load later sends the first of these copies for
  // colour-index objects.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f->read32(kTlutRegion + 4 + 4 * i), f->read32(kTlut + 4 * i)) << i;
}

TEST(GxInitTexCacheRegion, SizeCodesAndAddresses) {
  struct Case {
    u32 even_size, odd_size;
    u32 even, odd;
  };
  // Even TMEM 0x8000, odd 0x80000; r10 holds 7 on entry.
  const Case cases[] = {
      {0, 0, 0x000D8400, 0x000D8000 | 0x4000},
      {1, 2, 0x00120400, 0x00168000 | 0x4000},
      {2, 3, 0x00168400, 0x00000000 | 0x4000},
      // An even size of 3 is not handled: the code is what r10 held.
      {3, 1, 0x001F8400, 0x00120000 | 0x4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.even_size, c.odd_size));
    auto f = texture();
    // Starting from ones makes any bit that the initialiser fails to clear appear in the
    // comparison.
    f->set_u32(kRegion, 0xFFFFFFFF);
    f->set_u32(kRegion + 4, 0xFFFFFFFF);
    f->cpu().regs.gpr[10] = 7;
    f->call_with(at::GXInitTexCacheRegion, {kRegion, 0x101, 0x8000, c.even_size, 0x80000, c.odd_size});
    EXPECT_EQ(f->read32(kRegion), c.even & ~0x200000u) << std::hex << f->read32(kRegion);
    EXPECT_EQ(f->read32(kRegion + 4), c.odd) << std::hex << f->read32(kRegion + 4);
    EXPECT_EQ(rt::read8(f->cpu(), kRegion + 0xC), 1u) << "the flag's low byte";
    EXPECT_EQ(rt::read8(f->cpu(), kRegion + 0xD), 1u);
  }
}

// Both callback setters return the pointer they replace, so a caller can restore it later.
TEST(GxTexture, InvalidateCallbacksAndTmemLayout) {
  auto f = texture();
  mark(*f, at::__GXFlushTextureState, "flush", 0);
  f->call(at::GXInvalidateTexAll);
  EXPECT_EQ(f->mmio_log, Log{"flush()"} + bp(0x66001000) + bp(0x66001100) + Log{"flush()"});

  f->set_gx32(0x410, 0x11);
  f->call_with(at::GXSetTexRegionCallback, {0x22});
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x11u);
  EXPECT_EQ(f->gx32(0x410), 0x22u);
  f->set_gx32(0x414, 0x33);
  f->call_with(at::GXSetTlutRegionCallback, {0x44});
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x33u);
  EXPECT_EQ(f->gx32(0x414), 0x44u);

  // Words come in pairs per map, and the second group of four maps uses registers from 0xAC. In
  // configuration 1 the addresses in neighbouring pairs are 0x800 apart; in the other layout they
  // are 0x400 apart. Configurations 0 and 2 are expected to give the same layout.
  const u32 one[16] = {0x8C0D8000, 0x900DC000, 0x8D0D8800, 0x910DC800, 0x8E0D9000, 0x920DD000, 0x8F0D9800, 0x930DD800,
                       0xAC0DA000, 0xB00DE000, 0xAD0DA800, 0xB10DE800, 0xAE0DB000, 0xB20DF000, 0xAF0DB800, 0xB30DF800};
  const u32 other[16] = {0x8C0D8000, 0x900DC000, 0x8D0D8400, 0x910DC400, 0x8E0D8800, 0x920DC800,
                         0x8F0D8C00, 0x930DCC00, 0xAC0D9000, 0xB00DD000, 0xAD0D9400, 0xB10DD400,
                         0xAE0D9800, 0xB20DD800, 0xAF0D9C00, 0xB30DDC00};
  for (const u32 config : {0u, 1u, 2u}) {
    f->mmio_log.clear();
    f->call_with(at::__GXSetTmemConfig, {config});
    Log expected;
    for (const u32 w : config == 1 ? one : other) expected = expected + bp(w);
    EXPECT_EQ(f->mmio_log, expected) << config;
  }
}

TEST(GxTextureSizes, BufferSizeAndTileCount) {
  struct Case {
    const char* name;
    u32 width, height, format, mipmap, max_lod, size;
  };
  // Sides are rounded up to whole tiles. An 8 x 4 image of format 0 has levels 8 x 4, 4 x 2, 2 x 1
  // and 1 x 1, one 32-byte tile apiece, and stops there although the limit is 20. The limit acts
  // as a count of levels: 4 x 4 with limit 2 takes two levels, and limit 0 gives size 0.
  const Case cases[] = {
      {"single level, format 1", 64, 32, 1, 0, 5, 8 * 8 * 32},
      {"mipmap byte 2 takes the single level", 64, 32, 1, 2, 5, 8 * 8 * 32},
      {"mipmaps, max LOD 0", 64, 32, 1, 1, 0, 0},
      {"mipmaps down to 1 x 1", 8, 4, 0, 1, 20, 32 + 32 + 32 + 32},
      {"format 6, 64-byte tiles", 4, 4, 6, 1, 2, 64 + 64},
      {"format 0x2B", 16, 16, 0x2B, 0, 0, 16 * 32},
      {"an unknown format: one-pixel tiles", 3, 2, 0x40, 0, 0, 6 * 32},
      {"width 0", 0, 8, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = texture();
    f->call_with(at::GXGetTexBufferSize, {c.width, c.height, c.format, c.mipmap, c.max_lod});
    EXPECT_EQ(f->cpu().regs.gpr[3], c.size);
  }
  struct TileCase {
    u32 format, width, height, across, down, planes;
  };
  // Format 6 uses 4 x 4 tiles with two planes, so 10 x 10 needs 3 by 3. Here a zero side counts as
  // one tile, whereas the buffer size above becomes 0. Width 0x10009 is cut to 16 bits, and 9
  // pixels in tiles of 8 make 2.
  const TileCase tiles[] = {{0, 640, 480, 80, 60, 1},   {1, 640, 480, 80, 120, 1}, {6, 10, 10, 3, 3, 2},
                            {0x16, 1, 1, 1, 1, 2},      {0x3C, 0, 0, 1, 1, 1},     {0x41, 5, 7, 5, 7, 1},
                            {0x27, 0x10009, 3, 2, 1, 1}};
  for (const TileCase& t : tiles) {
    SCOPED_TRACE(fmt::format("format {:X}", t.format));
    auto f = texture();
    f->call_with(at::__GetImageTileCount, {t.format, t.width, t.height, kObj, kObj + 4, kObj + 8});
    EXPECT_EQ((std::array<u32, 3>{f->read32(kObj), f->read32(kObj + 4), f->read32(kObj + 8)}),
              (std::array<u32, 3>{t.across, t.down, t.planes}));
  }
}

// The stored sizes less one, 199 and 99, go to the low 16 bits as 0xC7 and 0x63. Bit 16 is set
// when the wrap mode is 1, so the S word ends in 0xFF00C7 and the T word in 0xFE0063. Bits 17 to
// 23 must survive, hence the ones in the seeds.
TEST(GxSetSURegs, ScalesOfTheMapIntoTheCoordinate) {
  auto f = texture();
  f->set_gx32(0x45C + 4 * 3, 0x88000000 | (99 << 10) | 199);  // 200 x 100
  f->set_gx32(0x47C + 4 * 3, 0x80000009);                     // wrap S 1, wrap T 2
  f->set_gx32(0xB8 + 4 * 6, 0x3CFFFFFF);
  f->set_gx32(0xD8 + 4 * 6, 0x3DFFFFFF);
  f->call_with(at::__SetSURegs, {3, 6});
  EXPECT_EQ(f->gx32(0xB8 + 4 * 6), 0x3CFF00C7u);
  EXPECT_EQ(f->gx32(0xD8 + 4 * 6), 0x3DFE0063u);
  EXPECT_EQ(f->mmio_log, bp(0x3CFF00C7) + bp(0x3DFE0063));
  EXPECT_EQ(f->gx16(0x002), 0u);
}

TEST(GxSetSUTexRegs, SetsTheScalesOfEveryStageInUse) {
  struct Case {
    const char* name;
    u32 manual, gen_mode, ind_ref;
    std::vector<u32> stage_maps;  // up to 4 stages
    std::vector<std::pair<u32, u32>> calls;
  };
  // TEV order 0: stage 0 coordinate 1, stage 1 coordinate 2; order 1: stage 2 coordinate 3, stage 3 coordinate 4.
  const Case cases[] = {
      {"all manual", 0xFF, 3 << 10 | 2 << 16, 0x0000D1, {0, 1, 2, 3}, {}},
      {"two TEV stages", 0, 1 << 10, 0, {4, 0x1FF, 2, 3}, {{4, 1}}},
      {"map bit 8 ignored", 0, 1 << 10, 0, {0x104, 0x105}, {{4, 1}, {5, 2}}},
      {"coordinate 2 manual", 0x4, 3 << 10, 0, {0, 1, 2, 3}, {{0, 1}, {2, 3}, {3, 4}}},
      {"indirect stages first", 0, 0 << 10 | 2 << 16, 0xA91, {0}, {{1, 2}, {2, 5}, {0, 1}}},
      // Indirect stages from 4 on repeat the map and coordinate of stage 3.
      {"five indirect stages",
       0,
       0 << 10 | 5 << 16,
       0x3 << 18 | 0x1 << 21,
       {0xFF},
       {{0, 0}, {0, 0}, {0, 0}, {3, 1}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = texture();
    std::vector<std::pair<u32, u32>> calls;
    f->stub(at::__SetSURegs, [&](rt::Cpu& cpu) { calls.push_back({cpu.regs.gpr[3], cpu.regs.gpr[4]}); });
    f->set_gx32(0x4DC, c.manual);
    f->set_gx32(0x204, c.gen_mode);
    f->set_gx32(0x120, c.ind_ref);
    f->set_gx32(0x100, 0x28000000 | 1 << 3 | 2 << 15);
    f->set_gx32(0x104, 0x29000000 | 3 << 3 | 4 << 15);
    // Stages past the list get map 0xFF, so a loop that ran beyond the active count would still
    // make no extra call on their account.
    for (u32 s = 0; s < 16; ++s) f->set_gx32(0x49C + 4 * s, s < c.stage_maps.size() ? c.stage_maps[s] : 0xFF);
    f->call(at::__GXSetSUTexRegs);
    EXPECT_EQ(calls, c.calls);
    for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 40);
  }
}

TEST(GxTextureLockstep, EveryFunctionMatchesItsGuestCode) {
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_gx());
  bench->register_unit("vessark/gx/GXTexture");
  bench->register_port(at::memset, guest_memset, rt::return_kind::none);
  bench->register_port(at::__GXFlushTextureState, recording_stand_in<0>, rt::return_kind::none);
  bench->register_port(
      0x80600000,
      [](rt::Cpu& cpu) {
        record_stand_in_call(cpu, 2, 0);
        cpu.regs.gpr[3] = kTlutRegion;
      },
      rt::return_kind::r3);
  rt::Cpu& cpu = bench->cpu();
  rt::write32(cpu, kGxPointer, kGx);
  write_tables(cpu);
  // The seed is fixed and mt19937 is fully specified, so integer draws repeat across platforms.
  // The real-number distribution is left to the library, so the level values may differ between
  // them.
  std::mt19937 random(0x7E5);
  const std::vector<u32> specials = special_singles();
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (int n = 0; n < 100; ++n) {
      for (u32 i = 0; i < 0x40; i += 4) rt::write32(cpu, kObj + i, u32(random()));
      for (u32 i = 0; i < 0x80; i += 4) rt::write32(cpu, kRegion + i, u32(random()));
      rt::write8(cpu, kObj + 0x1F, u8(random()));
      // The whole record is randomised first, and the words that must hold usable values are then
      // written over it. Reversing this would leave random callback pointers.
      for (u32 off = 0; off < 0x500; off += 4) rt::write32(cpu, kGx + off, u32(random()));
      rt::write32(cpu, kGx + 0x410, 0x80600000 | (random() & 3));
      rt::write32(cpu, kGx + 0x414, 0x80600000 | (random() & 3));
      // Every fifth case makes all eight coordinates manual, which forces the path where no scales
      // are set.
      rt::write32(cpu, kGx + 0x4DC, n % 5 == 0 ? 0xFF : u32(random()) & 0xFF);
      rt::write32(cpu, kGx + 0x204, u32(random()));
      for (u32 s = 0; s < 16; ++s) rt::write32(cpu, kGx + 0x49C + 4 * s, random() % 3 ? random() % 8 : 0xFF);
      const u32 a = u32(random()), b = u32(random());
      const u32 formats[] = {0,    1,    2,    3,    4,    5,    6,    8,    9,    10,   14,  0x11,
                             0x13, 0x16, 0x20, 0x22, 0x27, 0x2B, 0x30, 0x39, 0x3C, 0x40, 0x7, 0xFF};
      const u32 format = formats[random() % std::size(formats)];
      // The range -6 to 12 reaches beyond the limits on bias and levels. One case in four uses
      // special single values, one uses an unrounded double, and the other two use values rounded
      // to single precision.
      const auto lod = [&] {
        const f64 d = std::uniform_real_distribution<f64>(-6.0, 12.0)(random);
        return n % 4 == 0 ? ppc::single_to_double(specials[random() % specials.size()]) : n % 4 == 1 ? d : f64(f32(d));
      };
      cpu.regs.fpr[1].ps0 = lod();
      cpu.regs.fpr[2].ps0 = lod();
      cpu.regs.fpr[3].ps0 = lod();
      cpu.regs.gpr[10] = a;
      rt::write32(cpu, testing::kStackTop + 8, b);
      struct Call {
        u32 addr;
        std::array<u32, 8> r;
      };
      const auto pick = [&](u32 n) { return u32(random() % n); };
      // Braced lists are evaluated left to right, so the random draws have a fixed order; adding
      // or moving an entry shifts the inputs of those after it. The even cache size stays in 0 to
      // 2, the handled codes, while the odd size also reaches 3.
      const Call calls[] = {
          {at::GXGetTexBufferSize, {a % 1100, b % 700, format, pick(3), pick(12)}},
          {at::__GetImageTileCount, {format, a, b, kObj + 0x20, kObj + 0x24, kObj + 0x28}},
          {at::GXInitTexObj, {kObj, a, b % 2000, a % 0x11000, format, pick(4), pick(4), pick(3)}},
          {at::GXInitTexObjCI, {kObj, a, b % 2000, a % 0x11000, format, pick(4), pick(4), pick(3)}},
          {at::GXInitTexObjLOD, {kObj, pick(8), pick(3), a, b, pick(4)}},
          {at::GXGetTexObjWidth, {kObj}},
          {at::GXGetTexObjHeight, {kObj}},
          {at::GXGetTexObjFmt, {kObj}},
          {at::GXLoadTexObjPreLoaded, {kObj, kRegion, pick(8)}},
          {at::GXLoadTexObj, {kObj, pick(8)}},
          {at::GXInitTlutObj, {kTlut, a, b, a >> 7}},
          {at::GXLoadTlut, {kTlut, b}},
          {at::GXInitTexCacheRegion, {kRegion, a, b, pick(3), a >> 3, pick(4)}},
          {at::GXInitTlutRegion, {kTlutRegion, a, b}},
          {at::GXInvalidateTexAll, {}},
          {at::GXSetTexRegionCallback, {0x80600000 | (a & 3)}},
          {at::GXSetTlutRegionCallback, {0x80600000 | (b & 3)}},
          {at::__SetSURegs, {pick(8), pick(8)}},
          {at::__GXSetSUTexRegs, {}},
          {at::__GXSetTmemConfig, {pick(3)}},
      };
      for (const Call& c : calls) {
        SCOPED_TRACE(fmt::format("mode {}, case {}, {:08X}", mode, n, c.addr));
        // Unlisted elements of the argument array are zero, so r3 to r10 are fully set before a
        // call and do not depend on what the previous routine left there.
        for (u32 i = 0; i < 8; ++i) cpu.regs.gpr[3 + i] = c.r[i];
        expect_clean_check(*bench, c.addr);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
