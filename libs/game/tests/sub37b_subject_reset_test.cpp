// The subject record's reset: kind, position and extents from three guest
// constants, the copies of the position and extents, the three cleared flag
// bits; a null record is left alone.
#include <gtest/gtest.h>

#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// Each test puts distinct values in the three guest constants, a record address in r3 and the kind
// in r4, then runs the routine and checks either guest memory or the store log that the call
// returns. The values are exact in binary, so plain equality works, and they differ, so a field
// filled from the wrong constant shows up.
constexpr u32 kReset = 0x80028F5C;
constexpr u32 kBox = 0x80600000;
constexpr u32 kK04 = 0x804D7E04;
constexpr u32 kK10 = 0x804D7E10;
constexpr u32 kK14 = 0x804D7E14;

void constants(PortFixture& f) {
  f.set_f32(kK04, 3.25f);
  f.set_f32(kK10, -7.5f);
  f.set_f32(kK14, 0.0625f);
}

TEST(Sub37bSubjectReset, ANullRecordWritesNothing) {
  PortFixture f;
  register_camera(f);
  constants(f);
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = 2;
  EXPECT_TRUE(f.call(kReset).empty());
}

TEST(Sub37bSubjectReset, FillsTheRecordInGuestOrder) {
  PortFixture f;
  register_camera(f);
  constants(f);
  // The fill runs through the last word, at 0x68, so a field the reset skips still reads
  // 0xA5A5A5A5 and can be told from one it wrote.
  for (u32 i = 0; i < 0x6C; i += 4) f.set_u32(kBox + i, 0xA5A5A5A5);
  f.set_u8(kBox + 0x0C, 0xFF);
  f.set_u8(kBox + 0x0D, 0x77);
  f.cpu().regs.gpr[3] = kBox;
  f.cpu().regs.gpr[4] = 0xFFFFFFFE;
  f.call(kReset);
  EXPECT_EQ(word(f, kBox + 0x00), 0xA5A5A5A5u) << "next kept";
  EXPECT_EQ(word(f, kBox + 0x04), 0xA5A5A5A5u) << "prev kept";
  EXPECT_EQ(word(f, kBox + 0x08), 0xFFFFFFFEu);
  // 0xFF without 0xE0 is 0x1F: the low five bits must survive the clearing.
  EXPECT_EQ(rt::read8(f.cpu(), kBox + 0x0C), 0x1Fu) << "0x80, 0x40, 0x20 cleared";
  EXPECT_EQ(rt::read8(f.cpu(), kBox + 0x0D), 0x77u);
  EXPECT_EQ(rt::read16(f.cpu(), kBox + 0x0E), 0u);
  for (u32 o : {0x10u, 0x14u, 0x18u, 0x1Cu, 0x20u, 0x24u, 0x28u}) EXPECT_EQ(single(f, kBox + o), 0.0625f) << o;
  const f32 extents[] = {-7.5f, 3.25f, 3.25f, -7.5f, 3.25f};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(single(f, kBox + 0x2C + 4 * i), extents[i]) << i;
    EXPECT_EQ(single(f, kBox + 0x40 + 4 * i), extents[i]) << i;
  }
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(single(f, kBox + 0x54 + 4 * i), 0.0625f) << i;
}

TEST(Sub37bSubjectReset, StoresTheFirstPositionWordsHighestFirst) {
  PortFixture f;
  register_camera(f);
  constants(f);
  f.cpu().regs.gpr[3] = kBox;
  f.cpu().regs.gpr[4] = 1;
  const auto texts = testing::store_texts(f.call(kReset));
  ASSERT_GE(texts.size(), 4u);
  // The log gives address and raw bits, and 0x3D800000 is 0.0625f. The kind goes first, then the
  // position from 0x18 down to 0x10, so the order of the stores is checked as well as their
  // values.
  EXPECT_EQ(texts[0], "80600008: 00000001");
  EXPECT_EQ(texts[1], "80600018: 3D800000");
  EXPECT_EQ(texts[2], "80600014: 3D800000");
  EXPECT_EQ(texts[3], "80600010: 3D800000");
  EXPECT_EQ(texts.back(), "80600068: 3D800000");
}

}  // namespace
}  // namespace korv::game::sub37b
