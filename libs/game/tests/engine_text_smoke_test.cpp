// The text library's units on a small arena: blocks carved from the head and
// merged back into it, a colour entry popped from under a newer scale entry,
// a digit string converted into a kerning run, and a one-character line
// measured.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::engine_text_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// The text routines work here on a hand-placed arena, text record, tag stack and character stream
// in guest memory. The constructor registers the units and plants the constants they load; a test
// fills in its record or stream, calls a routine and checks the bytes left behind. Routines that
// use the tag stack need text_with_stack() first, because it clears the record and attaches the
// stack.
constexpr u32 kAlloc = 0x803A5798;
constexpr u32 kFree = 0x803A594C;
constexpr u32 kInit = 0x803A6048;
constexpr u32 kConvert = 0x803A67EC;
constexpr u32 kPush = 0x803A7684;
constexpr u32 kPop = 0x803A7F0C;
constexpr u32 kMeasure = 0x803A8134;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kFreeHead = 0x804D7970;
constexpr u32 kUsedHead = 0x804D7974;
constexpr u32 kArena = 0x80500000;
constexpr u32 kText = 0x80600000;
constexpr u32 kStack = 0x80600200;
constexpr u32 kStream = 0x80600300;

class TextSmoke : public ::testing::Test {
 protected:
  TextSmoke() {
    for (const char* unit : {"tulcore/baselib/sislib", "tulcore/baselib/tul_3A64", "tulcore/baselib/tul_3A76"})
      f.register_unit(unit);
    // The 8.8 conversions: the unit is 1/256, the two biases of the integer idiom.
    f.set_f32(0x804DEACC, 1.0f / 256.0f);
    f.set_u32(0x804DEAD0, 0x43300000);
    // With this low word the pair is 2^52 + 2^31, the bias for signed integers whose sign bit was
    // flipped; the pair below, with 0, is 2^52 for unsigned ones.
    f.set_u32(0x804DEAD4, 0x80000000);
    f.set_u32(0x804DEAD8, 0x43300000);
    f.set_u32(0x804DEADC, 0);
    f.set_f32(0x804DEAE0, 0.0f);   // origin
    f.set_f32(0x804DEAE4, 24.0f);  // cell
  }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  u16 u16_at(u32 addr) { return rt::read16(f.cpu(), addr); }
  u8 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 f32_of(u32 addr) { return std::bit_cast<f32>(u32_at(addr)); }
  u32 call(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
    rt::Cpu& cpu = f.cpu();
    cpu.regs.gpr[3] = r3;
    cpu.regs.gpr[4] = r4;
    cpu.regs.gpr[5] = r5;
    cpu.regs.gpr[6] = r6;
    f.call(addr);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    return cpu.regs.gpr[3];
  }
  // Clears both areas before the stack pointer and its 16-byte capacity go in, so the used size at
  // 0x6C starts at 0.
  void text_with_stack() {
    for (u32 i = 0; i < 0xA0; i += 4) f.set_u32(kText + i, 0);
    for (u32 i = 0; i < 16; i += 4) f.set_u32(kStack + i, 0);
    f.set_u32(kText + 0x68, kStack);
    f.set_u16(kText + 0x6E, 16);
  }
  testing::PortFixture f;
};

TEST_F(TextSmoke, BlocksAreCarvedFromTheHeadAndTheNewestMergesBack) {
  plant_bl_calls(f, kInit, {kMemAlloc});
  f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kArena; });
  call(kInit, 0x400);
  // A 12-byte header precedes the data, and the request for 1 byte is rounded up to 4, so the next
  // header lies at 12 + 4 = 16.
  EXPECT_EQ(call(kAlloc, 1), kArena + 12);
  EXPECT_EQ(u32_at(kFreeHead), kArena + 16);
  // What remains is the arena less the 4 data bytes and two headers, the used block's and the free
  // block's: 1024 - 4 - 24 = 996.
  EXPECT_EQ(u32_at(kArena + 16 + 8), 0x400u - 4 - 24);
  const u32 second = call(kAlloc, 16);
  EXPECT_EQ(second, kArena + 28);
  call(kFree, second);
  EXPECT_EQ(u32_at(kFreeHead), kArena + 16);
  // The free block has its earlier size again, so the released header and its 16 bytes were both
  // absorbed.
  EXPECT_EQ(u32_at(kArena + 16 + 8), 0x400u - 4 - 24);
  EXPECT_EQ(u32_at(kUsedHead), kArena);
}

TEST_F(TextSmoke, PopFindsAnEntryUnderANewerOneAndClosesTheGap) {
  text_with_stack();
  f.set_bytes(kText + 0x8C, {10, 20, 30, 40});
  f.set_f32(kText + 0x80, 1.5f);
  f.set_f32(kText + 0x84, 2.0f);
  call(kPush, kText, 0, 2);
  call(kPush, kText, 0, 3);
  // The colour entry takes 4 bytes, three components and a tag; the scale entry takes 5, two
  // 16-bit values and a tag.
  EXPECT_EQ(u16_at(kText + 0x6C), 9);
  // Wipes the live colour so that the pop has something to restore. The fourth byte stays 40
  // because the entry holds only three components.
  f.set_bytes(kText + 0x8C, {0, 0, 0, 40});
  EXPECT_EQ(call(kPop, kText, 2), 0u);
  EXPECT_EQ(u32_at(kText + 0x8C), 0x0A141E28u);
  EXPECT_EQ(u16_at(kText + 0x6C), 5);
  // Values come first and the tag last: 1.5 x 256 = 0x0180, 2.0 x 256 = 0x0200, then tag 3. The
  // four vacated bytes after them must be zero.
  const std::vector<u8> scale_entry = {0x01, 0x80, 0x02, 0x00, 0x03, 0, 0, 0, 0};
  for (u32 i = 0; i < scale_entry.size(); ++i) EXPECT_EQ(u8_at(kStack + i), scale_entry[i]) << i;
}

TEST_F(TextSmoke, DigitsStandInAKerningRunClosedAtTheEnd) {
  // Table entries 5 and 6: the full-width '1' and '2' and their stream codes.
  f.set_bytes(0x8040C8C0 + 10, {0x82, 0x50, 0x82, 0x51});
  f.set_bytes(0x8040C680 + 10, {0x20, 0x11, 0x20, 0x12});
  f.set_bytes(kStream, {'1', '2', 0});
  // The length leaves out the closing zero: opening code 1 + 4 parameter bytes + two 2-byte
  // characters + closing code 1 = 10.
  EXPECT_EQ(call(kConvert, kStream + 0x40, kStream), 10u);
  const std::vector<u8> expected = {10, 0xF4, 0, 0, 0, 0x20, 0x11, 0x20, 0x12, 11, 0};
  for (u32 i = 0; i < expected.size(); ++i) EXPECT_EQ(u8_at(kStream + 0x40 + i), expected[i]) << i;
}

TEST_F(TextSmoke, OneCharacterLineIsOneCellWideLessNothing) {
  text_with_stack();
  f.set_f32(kText + 0x80, 1.0f);
  f.set_f32(kText + 0x84, 1.0f);
  // One two-byte character followed by the end code.
  f.set_bytes(kStream, {0x20, 0x21, 0});
  f.set_u32(0x8040C5A8, 0x803A8204);  // code 0: the end block
  plant_bl_calls(f, kMeasure, {kPop});
  call(kMeasure, kStream, kText, kStream + 0x20, kStream + 0x24);
  // Width and height are both one cell at scale 1: 24 x 1 = 24.
  EXPECT_EQ(f32_of(kStream + 0x20), 24.0f);
  EXPECT_EQ(f32_of(kStream + 0x24), 24.0f);
}

}  // namespace
}  // namespace korv::game::engine_text_smoke_test
