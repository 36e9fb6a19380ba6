// The snapshot codec end to end on the port fixture: a picture encoded by
// the encoder's ports and decoded by the decoder's ports comes back, with
// fixture code tables of fixed 4-bit codes and the usual colour
// coefficients; a buffer too small or a stream without markers gives 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "zigzag_order.h"

namespace korv::game::codec_snapshot_smoke_test {
namespace {

constexpr u32 kEncode = 0x803B51C8;
constexpr u32 kSetQuality = 0x803B5C2C;
constexpr u32 kDecode = 0x803B6BE4;
constexpr u32 kMemcpy = 0x800031F4;
// The encoder's strlen, found in its code as a call to an address no
// function starts at: the fixture plants one such call.
constexpr u32 kStrlenSite = kEncode + 0x80;
constexpr u32 kStrlen = 0x803B9600;

constexpr u32 kPicture = 0x80600000;
constexpr u32 kStream = 0x80610000;
constexpr u32 kDecoded = 0x80620000;
constexpr u32 kSide = 32;
// The decoder's inverse transform gives four times the samples the
// encoder's forward transform takes; the tables quantise by 4 and the
// stream's own tables are set to 1 before decoding, so the two meet.
constexpr u8 kStep = 4;

using testing::kZigZag;

class SnapshotSmoke : public ::testing::Test {
 protected:
  SnapshotSmoke() {
    for (const char* unit :
         {"Runtime/setjmp", "tulcore/baselib/tul_3B33", "tulcore/baselib/tul_3B34", "tulcore/baselib/tul_3B5C"})
      fixture.register_unit(unit);
    fixture.stub(kMemcpy, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i)
        rt::write8(cpu, cpu.regs.gpr[3] + i, rt::read8(cpu, cpu.regs.gpr[4] + i));
    });
    fixture.set_u32(kStrlenSite, bl_word(kStrlenSite, kStrlen));
    fixture.stub(kStrlen, [](rt::Cpu& cpu) {
      u32 n = 0;
      while (rt::read8(cpu, cpu.regs.gpr[3] + n) != 0) ++n;
      cpu.regs.gpr[3] = n;
    });
    const std::string comment = "korvane snapshot";
    for (u32 i = 0; i <= comment.size(); ++i) fixture.set_u8(0x803B9670 + i, u8(comment.c_str()[i]));
    for (u32 i = 0; i < 64; ++i) {
      fixture.set_u8(0x80431638 + i, kZigZag[i]);
      fixture.set_u8(0x80430C40 + i, kStep);
      fixture.set_u8(0x80430C80 + i, kStep);
    }
    // Every symbol 0-15 of every class: the 4-bit code of its own value.
    for (u32 s = 0; s < 16; ++s) {
      for (const u32 codes : {0x80430C80u + 64, 0x80430C80u + 552, 0x8043111Cu, 0x8043144Cu})
        fixture.set_u16(codes + 2 * s, u16(s));
      for (const u32 lengths : {0x80430C80u + 388, 0x80430C80u + 876, 0x80431260u, 0x804313A8u})
        fixture.set_u8(lengths + s, 4);
      for (const u32 symbols : {0x80431304u, 0x80431590u}) fixture.set_u8(symbols + s, u8(s));
      if (s < 12) {  // the DC classes have 12 symbols
        fixture.set_u16(0x80431678 + 2 * s, u16(s));
        fixture.set_u16(0x8043169C + 2 * s, u16(s));
        fixture.set_u8(0x80431690 + s, 4);
        fixture.set_u8(0x804316B4 + s, 4);
        fixture.set_u8(0x80431110 + s, u8(s));
      }
    }
    const f32 coefficients[8] = {0.5f, -0.1687f, 0.3313f, 0.4187f, 0.0813f, 0.114f, 0.299f, 0.587f};
    for (u32 i = 0; i < 8; ++i) fixture.set_f32(0x804DEB10 + 4 * i, coefficients[i]);
    fixture.set_f64(0x804DEB30, std::bit_cast<f64>(0x4330000080000000ull));
    rt::Cpu& cpu = fixture.cpu();
    cpu.regs.gpr[3] = 1;
    fixture.call(kSetQuality);
  }

  // A 4x4-tiled RGB565 picture whose colour changes only every 2x2 pixels,
  // so the chroma point sampling loses nothing.
  static u16 pixel(u32 x, u32 y) {
    const u32 r = 40 + 6 * (x / 2), g = 30 + 12 * (y / 2), b = 200 - 5 * (x / 2 + y / 2);
    return u16(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
  }
  static u32 tiled(u32 base, u32 x, u32 y) { return base + 8 * kSide * (y / 4) + 32 * (x / 4) + 8 * (y % 4) + 2 * (x % 4); }

  u32 encode(u32 buffer_size) {
    rt::Cpu& cpu = fixture.cpu();
    for (u32 y = 0; y < kSide; ++y)
      for (u32 x = 0; x < kSide; ++x) fixture.set_u16(tiled(kPicture, x, y), pixel(x, y));
    cpu.regs.gpr[3] = kPicture;
    cpu.regs.gpr[4] = kSide;
    cpu.regs.gpr[5] = kSide;
    cpu.regs.gpr[6] = kStream;
    cpu.regs.gpr[7] = buffer_size;
    fixture.call(kEncode);
    return cpu.regs.gpr[3];
  }

  testing::PortFixture fixture;
};

TEST_F(SnapshotSmoke, EncodedPictureDecodesToItself) {
  rt::Cpu& cpu = fixture.cpu();
  const u32 length = encode(0x8000);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(rt::read16(cpu, kStream), 0xFFD8);
  EXPECT_EQ(rt::read16(cpu, kStream + length - 2), 0xFFD9);
  EXPECT_EQ(rt::read32(cpu, kStream + 6), 0x4A464946u);  // "JFIF" of the APP0 segment
  u32 tables = 0;
  for (u32 i = 0; i + 1 < length && tables < 2; ++i) {
    if (rt::read16(cpu, kStream + i) != 0xFFDB) continue;
    for (u32 k = 0; k < 64; ++k) {
      EXPECT_EQ(rt::read8(cpu, kStream + i + 5 + k), kStep);
      fixture.set_u8(kStream + i + 5 + k, 1);
    }
    ++tables;
  }
  ASSERT_EQ(tables, 2u);
  cpu.regs.gpr[3] = kStream;
  cpu.regs.gpr[4] = length;
  cpu.regs.gpr[5] = kDecoded;
  fixture.call(kDecode);
  ASSERT_EQ(cpu.regs.gpr[3], kSide * kSide * 2);
  int worst = 0;
  for (u32 y = 0; y < kSide; ++y) {
    for (u32 x = 0; x < kSide; ++x) {
      const u32 want = pixel(x, y);
      const u32 got = rt::read16(cpu, tiled(kDecoded, x, y));
      for (const u32 shift : {11u, 5u, 0u}) {
        const u32 mask = shift == 5 ? 0x3F : 0x1F;
        worst = std::max(worst, std::abs(int((want >> shift) & mask) - int((got >> shift) & mask)));
      }
    }
  }
  // Truncation in every transform and conversion step costs a few units;
  // a block in the wrong place or a swapped chroma costs far more.
  EXPECT_LE(worst, 3) << "largest difference of a 5- or 6-bit channel";
}

TEST_F(SnapshotSmoke, BufferTooSmallForTheHeadersGivesZero) {
  EXPECT_EQ(encode(100), 0u);
  EXPECT_EQ(rt::read16(fixture.cpu(), kStream), 0xFFD8);
}

TEST_F(SnapshotSmoke, StreamWithoutItsMarkersDecodesToZero) {
  rt::Cpu& cpu = fixture.cpu();
  for (u32 i = 0; i < 16; ++i) fixture.set_u8(kStream + i, u8(i));
  cpu.regs.gpr[3] = kStream;
  cpu.regs.gpr[4] = 16;
  cpu.regs.gpr[5] = kDecoded;
  fixture.call(kDecode);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(cpu, 0x804D79B8), kStream + 16);
}

}  // namespace
}  // namespace korv::game::codec_snapshot_smoke_test
