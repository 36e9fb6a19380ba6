// The text state stack: pushing entries of each kind (with the growth of
// the stack), popping them from the top past other kinds, the measuring
// flag, the search that starts above the newest tag; and the unit's data
// file wrappers.
#include <gtest/gtest.h>

#include <limits>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_text.h"

namespace korv::game::sub12::text {
namespace {

using Bytes = std::vector<u8>;

// Tests lay out raw stack bytes with holds(), run Push or Pop on the text at T, and compare the
// bytes, the used count and the restored fields. An entry is its operands followed by a tag byte,
// so the stack can be read only from the top down. The tag's low bits give the kind, and bit 0x80
// marks an entry made while measuring. Bytes above the used count are normally zero: growing and
// popping both clear them. Two short wrappers for data files are checked at the end.
constexpr u32 T = 0x80620000, kStack = 0x80621000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Stack {
  // The fixed-point unit is set to 0.005 instead of 1/256, so a value that went through the stack
  // does not come back unchanged and the use of the constant can be seen.
  Machine m{{"tulcore/baselib/sislib", "tulcore/baselib/tul_3A76"}};
  Stack() {
    m.quiet({g::OSVozaz});
    m.call(InitArena, {0x1000});
    m.fill(T, 160, 0);
    m.wf(fixed_unit, 0.005f);
    m.w64(bias_signed, 0x4330000080000000);
    m.w64(bias_unsigned, 0x4330000000000000);
  }
  // A stack of `size` bytes at kStack holding `bytes`.
  void holds(u16 size, const Bytes& bytes) {
    // Clears past the 16 or so bytes in use, so that the byte above the top reads as zero unless a
    // test plants something there.
    m.fill(kStack, 0x40, 0);
    m.bytes(kStack, bytes);
    m.w32(T + stack, kStack);
    m.w16(T + stack_used, u16(bytes.size()));
    m.w16(T + stack_size, size);
  }
  // Follows the text's current pointer and size, so after a growing push it reads the new block.
  Bytes bytes() { return m.rbytes(m.r32(T + stack), m.r16(T + stack_size)); }
  void push(u32 value, u32 tag) { m.call(Push, {T, value, tag}); }
  u32 pop(u32 tag) { return m.call(Pop, {T, tag}); }
};

TEST(TUL_SisLib_803A7684, PushesEachKindsOperandsThenItsTag) {
  struct Case {
    u32 tag;
    Bytes entry;
  };
  // Fractions are kept as 8.8 fixed point: -12.0 is 0xF400 and 1.5 is 0x0180. A value out of range
  // keeps its low 16 bits, so 300 * 256 = 0x12C00 becomes 0x2C00, and NaN becomes 0.
  const std::vector<Case> cases{{0x01, {0xF4, 0x00, 0x01, 0x80, 0x01}},    // kerning -12.0, 1.5
                                {0x81, {0xF4, 0x00, 0x01, 0x80, 0x81}},    // the measuring flag
                                {0x02, {0x11, 0x22, 0x33, 0x02}},          // colour
                                {0x03, {0x2C, 0x00, 0x00, 0x00, 0x03}},    // scale 300.0, NaN
                                {0x04, {0x02, 0x04}},                      // align
                                {0x85, {0xDE, 0xAD, 0xBE, 0xEF, 0x85}},    // return
                                {0x105, {0xDE, 0xAD, 0xBE, 0xEF, 0x05}}};  // the low byte of r5
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("tag {:#x}", c.tag));
    Stack t;
    t.holds(16, {0x55, 0x04});
    t.m.wf(T + kerning_x, -12);
    t.m.wf(T + kerning_y, 1.5f);
    t.m.bytes(T + color, {0x11, 0x22, 0x33, 0x44});
    t.m.wf(T + char_scale_x, 300);
    t.m.wf(T + char_scale_y, kNaN);
    t.m.w8(T + align, 2);
    // The value argument matters to the return kind alone. The other kinds take their operands
    // from the text's fields and ignore it.
    t.push(0xDEADBEEF, c.tag);
    Bytes expected{0x55, 0x04};
    expected.insert(expected.end(), c.entry.begin(), c.entry.end());
    expected.resize(16, 0);
    EXPECT_EQ(t.bytes(), expected);
    EXPECT_EQ(t.m.r16(T + stack_used), 2 + c.entry.size());
  }
}

TEST(TUL_SisLib_803A7684, EachByteCountsUpTheUsedBytesBeforeItIsStored) {
  Stack t;
  t.holds(16, {});
  t.m.w8(T + align, 9);
  // Offset 0x6C is the used count. It already includes a byte when that byte is written, so the
  // write goes to the count minus one.
  EXPECT_EQ(off_stack(t.m.stores(Push, {T, 0, 4})),
            (std::vector<std::string>{"8062006C: 0001", "80621000: 09", "8062006C: 0002", "80621001: 04"}));
}

TEST(TUL_SisLib_803A7684, AnUnknownKindWritesNothing) {
  for (const u32 tag : {0x00u, 0x86u, 0x06u, 0x7Fu}) {
    Stack t;
    t.holds(16, {1, 2});
    EXPECT_TRUE(off_stack(t.m.stores(Push, {T, 0, tag})).empty()) << fmt::format("{:#x}", tag);
  }
}

TEST(TUL_SisLib_803A7684, GrowsBySixteenBytesWhenTheEntryDoesNotFit) {
  struct Case {
    u32 tag, size_after;
  };
  // With 12 bytes used, a five-byte entry needs 17 and grows the block. A colour entry needs
  // exactly 16 and still fits.
  for (const Case& c : {Case{0x01, 32}, Case{0x02, 16}, Case{0x05, 32}, Case{0x04, 16}}) {
    SCOPED_TRACE(fmt::format("tag {:#x}", c.tag));
    Stack t;
    Bytes old;
    for (u8 i = 0; i < 12; ++i) old.push_back(u8(0xA0 + i));
    t.holds(16, old);
    t.m.bytes(kStack + 12, {0xB0, 0xB1, 0xB2, 0xB3});  // the invariant broken on purpose: copied as they are
    t.push(0x01020304, c.tag);
    EXPECT_EQ(t.m.r16(T + stack_size), c.size_after);
    const Bytes now = t.bytes();
    if (c.size_after == 32) {
      EXPECT_NE(t.m.r32(T + stack), kStack);
      EXPECT_EQ(Bytes(now.begin(), now.begin() + 12), old);
      // The new entry covers offsets 12 to 16, so the planted bytes at 12 to 15 are gone and the
      // check can start at 17.
      EXPECT_EQ(Bytes(now.begin() + 17, now.end()), Bytes(15, 0)) << "the new bytes are zero";
    } else {
      EXPECT_EQ(t.m.r32(T + stack), kStack);
    }
  }
}

TEST(TUL_SisLib_803A7684, AGrowingPushSetsTheNewBlockAndSizeThenCopiesZeroesAndFrees) {
  Stack t;
  Machine& m = t.m;
  Bytes old;
  for (u8 i = 0; i < 16; ++i) old.push_back(u8(0xA0 + i));
  t.holds(16, old);
  m.w16(T + stack_used, 15);
  m.w8(T + align, 3);
  // The head of the arena's free list shows in advance which block the push will be given, so the
  // stores can be matched by address.
  const u32 fresh = m.r32(m.r32(free_head) + block_data);
  // With Free stubbed, its own bookkeeping stores stay out of the list and the call is still
  // recorded.
  m.quiet({Free});
  const std::vector<std::string> stores = coalesce(off_stack(m.stores(Push, {T, 0, 0x04})));
  const std::vector<std::string> tail(stores.end() - 7, stores.end());
  // The pointer and size change before the old bytes are copied, so the old address must have been
  // kept aside for the copy and for Free. The entry is written last, at offsets 15 and 16, across
  // the old block's end.
  EXPECT_EQ(tail, (std::vector<std::string>{
                      fmt::format("80620068: {:08X}", fresh), "8062006E: 0020",
                      fmt::format("{:08X}: A0A1A2A3A4A5A6A7A8A9AAABACADAEAF{}", fresh, std::string(32, '0')),
                      "8062006C: 0010", fmt::format("{:08X}: 03", fresh + 15), "8062006C: 0011",
                      fmt::format("{:08X}: 04", fresh + 16)}));
  EXPECT_EQ(m.calls_to(Free, 1), (std::vector<std::vector<u32>>{{kStack}}));
}

TEST(TUL_SisLib_803A7684, TheFirstPushOfANewTextAllocatesItsStack) {
  Stack t;
  Machine& m = t.m;
  m.w8(T + align, 1);
  m.call(Push, {T, 0, 4});
  // A new text has no stack and a size of 0, so this push goes through the growing path and gets a
  // block of 16 bytes.
  const u32 s = m.r32(T + stack);
  EXPECT_NE(s, 0u);
  EXPECT_EQ(m.r16(T + stack_size), 16);
  EXPECT_EQ(m.rbytes(s, 16), (Bytes{1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.r16(T + stack_used), 2);
}

// The value the pop restores from the 8.8 operand n: fmuls(fsubs(double
// 0x43300000:n', bias), unit).
f64 restored(u16 n, bool is_signed) {
  // For 0xF400 the signed reading is -3072 and gives about -15.36. The unsigned reading of 0x8180
  // is 33152 and gives about 165.76. The sign bit is flipped to match the signed bias.
  const u32 low = is_signed ? u32(i32(i16(n))) ^ 0x80000000 : n;
  const f64 d = ppc::double_of(0x4330000000000000 | low);
  const f64 bias = ppc::double_of(is_signed ? 0x4330000080000000 : 0x4330000000000000);
  return ppc::fmuls(ppc::fsubs(d, bias), lfs(bits(0.005f)));
}

TEST(TUL_SisLib_803A7F0C, RestoresEachKindsFieldsAndRemovesTheEntry) {
  struct Case {
    Bytes stack;
    u32 tag, result;
    std::vector<std::pair<u32, Bytes>> fields;  // the bytes restored
  };
  const auto word = [](f64 v) {
    const u32 w = ppc::stfs_bits(v);
    return Bytes{u8(w >> 24), u8(w >> 16), u8(w >> 8), u8(w)};
  };
  // Kerning is read back signed and the character scale unsigned, so the operands with a high bit
  // set tell the two apart.
  const std::vector<Case> cases{
      {{0xF4, 0x00, 0x01, 0x80, 0x01},
       1,
       0,
       {{kerning_x, word(restored(0xF400, true))}, {kerning_y, word(restored(0x0180, true))}}},
      {{0xF4, 0x00, 0x81, 0x80, 0x03},
       3,
       0,
       {{char_scale_x, word(restored(0xF400, false))}, {char_scale_y, word(restored(0x8180, false))}}},
      {{0x10, 0x20, 0x30, 0x02}, 2, 0, {{color, {0x10, 0x20, 0x30, 0xEE}}}},
      {{0x02, 0x04}, 4, 0, {{align, {0x02}}}},
      {{0x12, 0x34, 0x56, 0x78, 0x05}, 5, 0x12345678, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {}", c.tag));
    Stack t;
    t.holds(16, c.stack);
    // Fills the fields with 0xEE, so the colour case shows that the alpha byte is not restored.
    t.m.fill(T + kerning_x, 0x28, 0xEE);
    EXPECT_EQ(t.pop(c.tag), c.result);
    for (const auto& [field, bytes] : c.fields)
      EXPECT_EQ(t.m.rbytes(T + field, u32(bytes.size())), bytes) << fmt::format("{:#x}", field);
    EXPECT_EQ(t.m.r16(T + stack_used), 0);
    EXPECT_EQ(t.bytes(), Bytes(16, 0));
  }
}

TEST(TUL_SisLib_803A7F0C, SkipsNewerEntriesOfOtherKindsAndMovesThemDown) {
  Stack t;
  // A colour entry of four bytes lies below a scale entry of five. Removing the lower one moves
  // the five bytes down and clears the four that become free.
  t.holds(16, {0x10, 0x20, 0x30, 0x02, 0x01, 0x00, 0x02, 0x00, 0x03});
  t.m.w32(T + color, 0xEEEEEEFF);
  EXPECT_EQ(t.pop(2), 0u);
  EXPECT_EQ(t.m.r32(T + color), 0x102030FFu) << "the alpha byte is left";
  EXPECT_EQ(t.m.r16(T + stack_used), 5);
  Bytes expected{0x01, 0x00, 0x02, 0x00, 0x03};
  expected.resize(16, 0);
  EXPECT_EQ(t.bytes(), expected);
}

TEST(TUL_SisLib_803A7F0C, AnAbsentKindChangesNothing) {
  Stack t;
  const Bytes before{0x10, 0x20, 0x30, 0x02, 0x01, 0x04};
  // The tags here are 2 and 4. Finding neither 3 nor 0x85, the search returns 0 and leaves both
  // the stack and the text alone.
  t.holds(16, before);
  EXPECT_TRUE(off_stack(t.m.stores(Pop, {T, 3})).empty());
  EXPECT_EQ(t.m.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(off_stack(t.m.stores(Pop, {T, 0x85})).empty());
}

TEST(TUL_SisLib_803A7F0C, ADifferentMeasuringFlagRestoresButKeepsTheEntry) {
  Stack t;
  t.holds(16, {0x12, 0x34, 0x56, 0x78, 0x05, 0x09, 0x84});
  // The kind matches but the 0x80 bit does not, so the value is delivered and the entry stays.
  // Drawing and measuring can thus read each other's entries without removing them.
  EXPECT_EQ(t.pop(0x85), 0x12345678u);
  EXPECT_EQ(t.m.r16(T + stack_used), 7);
  EXPECT_EQ(t.pop(0x04), 0u);
  EXPECT_EQ(t.m.r8(T + align), 0x09);
  EXPECT_EQ(t.m.r16(T + stack_used), 7) << "the tag 0x84 is the measurement's";
  // Now the flag matches as well, and the two bytes of the alignment entry go: 7 - 2 = 5.
  EXPECT_EQ(t.pop(0x84), 0u);
  EXPECT_EQ(t.m.r16(T + stack_used), 5);
}

TEST(TUL_SisLib_803A7F0C, TheSearchStartsAtTheByteAboveTheNewestTag) {
  Stack t;
  // A full stack: the byte above it is the first byte after the block.
  Bytes full{0x10, 0x20, 0x30, 0x02, 0x01, 0x04};
  for (u8 i = 6; i < 16; ++i) full.push_back(0x1B);
  full[15] = 0x04;
  t.holds(16, full);
  t.m.w8(kStack + 16, 0x04);  // read as an alignment tag
  t.pop(4);
  // Had the search begun at offset 15, the restored alignment would be the 0x1B at offset 14. The
  // 0x04 comes from offset 15, below the planted tag at 16.
  EXPECT_EQ(t.m.r8(T + align), 0x04) << "the value below that tag: the newest tag byte";
  EXPECT_EQ(t.m.r16(T + stack_used), 14);
  EXPECT_EQ(t.m.r8(kStack + 15), 0) << "cleared as the freed top";
  EXPECT_EQ(t.m.r8(kStack + 16), 0x04) << "nothing moved above the top";
}

TEST(TUL_SisLib_803A945C, LoadsTheFileThroughTheArchiveReader) {
  Stack t;
  t.m.answer(g::lbArchive_LoadArchive, 0x80630000);
  EXPECT_EQ(t.m.call(LoadFile, {0x80631000}), 0x80630000u);
  EXPECT_EQ(t.m.calls_to(g::lbArchive_LoadArchive, 1), (Calls{{0x80631000}}));
  t.m.quiet({g::lbArchive_80016EFC});
  t.m.call(ReleaseFile, {0x80630000});
  EXPECT_EQ(t.m.calls_to(g::lbArchive_80016EFC, 1), (Calls{{0x80630000}}));
  t.m.call(ReleaseFile, {0});
  EXPECT_EQ(t.m.calls_to(g::lbArchive_80016EFC, 1).back(), (std::vector<u32>{0})) << "handed on unchecked";
}

}  // namespace
}  // namespace korv::game::sub12::text
