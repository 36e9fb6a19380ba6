// The immediate-mode vertex writers the ported drawing code shares: three
// singles and four bytes to the FIFO, in order, with the single-precision
// store's image of each value.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "game/shared/gx_vertex.h"
#include "sub6_fixture.h"

namespace korv::game::sub6_tests {
namespace {

f64 double_of(u64 b) { return std::bit_cast<f64>(b); }

TEST(GxWrite3f32, StoresTheSingleImageOfEachValueInOrder) {
  struct Case {
    const char* name;
    f64 x, y, z;
    std::array<u32, 3> words;
  };
  const Case cases[] = {
      {"singles as they are", 1.0, -2.5, 0.0, {0x3F800000, 0xC0200000, 0x00000000}},
      {"nearest single", 0.1, 1.0 + 0x1p-24 + 0x1p-30, -0.0, {0x3DCCCCCD, 0x3F800001, 0x80000000}},
      {"ties to even", 1.0 + 0x1p-24, 1.0 + 0x1p-23 + 0x1p-24, 16777217.0, {0x3F800000, 0x3F800002, 0x4B800000}},
      {"outside the single range", 1e39, -1e39, 0x1p-150 * 1.5, {0x7F800000, 0xFF800000, 0x00000001}},
      {"subnormal results", 0x1p-140, -0x1p-149, 0x1p-151, {0x00000200, 0x80000001, 0x00000000}},
      // A NaN is stored without rounding: sign, exponent and the top 23 bits of its fraction; a signalling
      // NaN stays signalling.
      {"NaNs",
       double_of(0x7FF4000000000001),
       double_of(0xFFF8000020000000),
       double_of(0x7FFFFFFFFFFFFFFF),
       {0x7FA00000, 0xFFC00001, 0x7FFFFFFF}},
      {"infinities",
       std::numeric_limits<f64>::infinity(),
       -std::numeric_limits<f64>::infinity(),
       65504.0,
       {0x7F800000, 0xFF800000, 0x477FE000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GxFixture f;
    const u32 r[4] = {f.cpu().regs.gpr[3], f.cpu().regs.gpr[4], f.cpu().regs.gpr[1], f.cpu().regs.cr};
    gx_write_3f32(f.cpu(), c.x, c.y, c.z);
    EXPECT_EQ(f.mmio_log, fifo32(c.words[0]) + fifo32(c.words[1]) + fifo32(c.words[2]));
    const u32 after[4] = {f.cpu().regs.gpr[3], f.cpu().regs.gpr[4], f.cpu().regs.gpr[1], f.cpu().regs.cr};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(after[i], r[i]) << "no guest register changes";
  }
}

TEST(GxWrite4u8, StoresTheLowByteOfEachArgumentInOrder) {
  GxFixture f;
  gx_write_4u8(f.cpu(), 0x1FF, 0x80, 0x12345600, 7);
  EXPECT_EQ(f.mmio_log, fifo8(0xFF) + fifo8(0x80) + fifo8(0x00) + fifo8(0x07));
}

TEST(GxVertexWriters, APositionThenAColourGiveSixteenBytesInOrder) {
  GxFixture f;
  gx_write_3f32(f.cpu(), 1.0, 2.0, 3.0);
  gx_write_4u8(f.cpu(), 0x11, 0x22, 0x33, 0x44);
  EXPECT_EQ(f.mmio_log, fifo32(0x3F800000) + fifo32(0x40000000) + fifo32(0x40400000) + fifo8(0x11) + fifo8(0x22) +
                            fifo8(0x33) + fifo8(0x44));
}

}  // namespace
}  // namespace korv::game::sub6_tests
