// The snapshot encoder: the macroblock colour conversion (NaN and infinite
// coefficients included), the forward transform, the block entropy coder with
// its bit writer, and the entry with its headers, MCU loop, quantisation,
// final byte and error exit; by the ports alone and in lockstep with the
// guest code.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"
#include "sub86_codec.h"
#include "zigzag_order.h"

namespace korv::game::codec_testing {
namespace {

using namespace snapshot;

constexpr u32 kBlocks = kEncoderState + 280;
constexpr u32 kQuantised = kEncoderState + 1816;

// A picture of RGB565 pixels in 4x4 tiles, W16 x 64 pixels per row of tiles.
void put_pixel(DriverMachine& m, u32 picture, u32 width, u32 x, u32 y, u16 pixel) {
  const u32 s = (width + 15) / 16 * 64;
  m.set_u16(picture + 2 * ((y / 4) * s + (x / 4) * 16 + (y % 4) * 4 + x % 4), pixel);
}

u16 pixel_at(DriverMachine& m, u32 picture, u32 width, u32 x, u32 y) {
  const u32 w16 = (width + 15) / 16 * 16;
  return m.u16_at(picture + 8 * w16 * (y / 4) + 32 * (x / 4) + 8 * (y % 4) + 2 * (x % 4));
}

void fill_picture(DriverMachine& m, u32 width, u32 height, u32 seed) {
  u32 x = seed;
  const u32 rows = (height + 15) / 16 * 16, cols = (width + 15) / 16 * 16;
  for (u32 py = 0; py < rows; ++py)
    for (u32 px = 0; px < cols; ++px) {
      x = x * 1103515245u + 12345u;
      // Smooth colours with some noise, so that blocks have a few coefficients.
      const u32 r = (px * 3 + py + (x >> 28)) & 31, g = (py * 2 + (x >> 27)) & 63, b = (px + py * 3) & 31;
      put_pixel(m, kPicture, width, px, py, u16(r << 11 | g << 5 | b));
    }
}

// ---- Colour conversion ----

TEST(SnapshotColour, EveryCallRewritesTheSixBlocksAndNothingElse) {
  struct Case {
    u32 width, x, y;
  };
  for (const Case c : {Case{640, 0, 0}, Case{640, 624, 464}, Case{17, 16, 0}, Case{48, 16, 32}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("width {} at {},{} ({})", c.width, c.x, c.y, way.name));
      SnapshotMachine m(way.lockstep);
      fill_picture(m, c.width, c.y + 16, c.width + c.x);
      m.fill(kBlocks, 1536, 0x5A);
      m.call(Colour, {kPicture, c.x, c.y, c.width, 0xDEAD});
      if (m.stores()) {
        u32 words = 0;
        for (const mem::WriteLogEntry& e : *m.stores())
          if (e.addr < testing::kStackTop - 0x10000) {
            EXPECT_GE(e.addr, kBlocks);
            EXPECT_LT(e.addr, kBlocks + 1536);
            ++words;
          }
        EXPECT_EQ(words, 384u);
      }
    }
  }
}

TEST(SnapshotColour, ChromaIsTheTopLeftPixelOfEach2x2) {
  SnapshotMachine m(false);
  fill_picture(m, 32, 16, 1);
  m.call(Colour, {kPicture, 16, 0, 32, 16});
  const std::vector<u8> before = m.bytes_at(kBlocks, 1536);
  // Change the three other pixels of every 2x2 square of the MCU.
  for (u32 y = 0; y < 16; ++y)
    for (u32 x = 16; x < 32; ++x)
      if (x % 2 || y % 2) put_pixel(m, kPicture, 32, x, y, u16(pixel_at(m, kPicture, 32, x, y) ^ 0xA5A5));
  m.call(Colour, {kPicture, 16, 0, 32, 16});
  const std::vector<u8> after = m.bytes_at(kBlocks, 1536);
  EXPECT_EQ(std::vector<u8>(after.begin() + 1024, after.end()), std::vector<u8>(before.begin() + 1024, before.end()));
  EXPECT_NE(std::vector<u8>(after.begin(), after.begin() + 1024), std::vector<u8>(before.begin(), before.begin() + 1024));
}

TEST(SnapshotColour, EachPixelGoesToItsQuadrantAndPlace) {
  // A black MCU with one white pixel: its Y stands out at its element of its
  // quadrant's block; the chroma of its square only if it is the top-left.
  struct Case {
    u32 x, y;
  };
  for (const Case c : {Case{0, 0}, Case{9, 2}, Case{4, 13}, Case{15, 15}, Case{6, 8}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{},{} ({})", c.x, c.y, way.name));
      SnapshotMachine m(way.lockstep);
      for (u32 y = 0; y < 16; ++y)
        for (u32 x = 0; x < 16; ++x) put_pixel(m, kPicture, 640, 32 + x, 16 + y, 0);
      put_pixel(m, kPicture, 640, 32 + c.x, 16 + c.y, 0xFFFF);
      m.call(Colour, {kPicture, 32, 16, 640, 480});
      const u32 quadrant = (c.y / 8) * 2 + c.x / 8;
      for (u32 k = 0; k < 4; ++k)
        for (u32 e = 0; e < 64; ++e) {
          const i32 y = s32_at(m, kBlocks + 256 * k + 4 * e);
          if (k == quadrant && e == 8 * (c.y % 8) + c.x % 8) {
            EXPECT_GT(y, 100) << "the white pixel";
          } else {
            EXPECT_EQ(y, -128) << k << " " << e;
          }
        }
      const u32 chroma = 8 * (c.y / 2) + c.x / 2;
      const bool sampled = c.x % 2 == 0 && c.y % 2 == 0;
      for (u32 e = 0; e < 64; ++e) {
        const i32 cb = s32_at(m, kBlocks + 1024 + 4 * e), cr = s32_at(m, kBlocks + 1280 + 4 * e);
        if (e == chroma && sampled) {
          EXPECT_NE(cb | cr, 0);
        } else {
          EXPECT_EQ(cb, 0) << e;
          EXPECT_EQ(cr, 0) << e;
        }
      }
    }
  }
}

// The integer-to-float constant is game data: shifted by 8 it makes black
// read as 8 in each component.
TEST(SnapshotColour, TheConversionBiasIsReadFromTheGamesData) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    rt::write64(m.cpu(), kColour + 32, std::bit_cast<u64>(4503601774854144.0 - 8.0));
    m.call(Colour, {kPicture, 0, 0, 16, 16});
    for (u32 e = 0; e < 256; ++e) EXPECT_EQ(s32_at(m, kBlocks + 4 * e), -120) << e;
    for (u32 e = 0; e < 128; ++e) EXPECT_EQ(s32_at(m, kBlocks + 1024 + 4 * e), 0) << e;
  }
}

// The coefficients are game data too: a NaN one makes every value it enters
// NaN, which the conversion stores as 0x80000000 (luminance then level-
// shifted with wrap-around), an infinite one saturates; the other
// component keeps its values.
TEST(SnapshotColour, NaNAndInfiniteCoefficientsGiveTheSaturatedWords) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    for (u32 y = 0; y < 16; ++y)
      for (u32 x = 0; x < 16; ++x) put_pixel(m, kPicture, 16, x, y, 0xFFFF);
    m.call(Colour, {kPicture, 0, 0, 16, 16});
    std::vector<u32> cr;
    for (u32 e = 0; e < 64; ++e) cr.push_back(rt::read32(m.cpu(), kBlocks + 1280 + 4 * e));
    m.fill(kBlocks, 1536, 0x5A);
    rt::write32(m.cpu(), kColour + 0x1C, 0x7FC00003);  // the Y coefficient of G
    rt::write32(m.cpu(), kColour + 0x04, 0x7F800000);  // the Cb coefficient of R
    m.call(Colour, {kPicture, 0, 0, 16, 16});
    for (u32 e = 0; e < 256; ++e) EXPECT_EQ(rt::read32(m.cpu(), kBlocks + 4 * e), 0x7FFFFF80u) << e;
    for (u32 e = 0; e < 64; ++e) EXPECT_EQ(rt::read32(m.cpu(), kBlocks + 1024 + 4 * e), 0x7FFFFFFFu) << e;
    for (u32 e = 0; e < 64; ++e) EXPECT_EQ(rt::read32(m.cpu(), kBlocks + 1280 + 4 * e), cr[e]) << e;
  }
}

// ---- The forward transform ----

TEST(SnapshotForwardDct, FlatBlocksGiveTheirDcOnly) {
  struct Case {
    i32 sample, dc;
  };
  for (const Case c : {Case{-128, -1024}, Case{127, 1015}, Case{1, 7}, Case{-1, -7}, Case{0, 0}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.sample, way.name));
      SnapshotMachine m(way.lockstep);
      for (u32 i = 0; i < 64; ++i) m.set_u32(kBlocks + 256 + 4 * i, u32(c.sample));
      m.call(Forward, {kBlocks + 256});
      EXPECT_EQ(s32_at(m, kBlocks + 256), c.dc);
      for (u32 i = 1; i < 64; ++i) EXPECT_EQ(s32_at(m, kBlocks + 256 + 4 * i), 0) << i;
    }
  }
}

TEST(SnapshotForwardDct, BlocksOfSamplesTransformInLockstep) {
  u32 x = 99;
  for (u32 n = 0; n < 24; ++n) {
    SCOPED_TRACE(n);
    SnapshotMachine m(true);
    for (u32 i = 0; i < 64; ++i) {
      x = x * 1664525u + 1013904223u;
      const i32 v = n < 8 ? i32(x >> 24) - 128 : n < 16 ? i32((i * 5 + n) % 256) - 128 : (i % 2 ? 127 : -128);
      m.set_u32(kBlocks + 4 * i, u32(v));
    }
    m.call(Forward, {kBlocks});
  }
}

// ---- The block entropy coder ----

// The coder's output for one quantised block from a fresh bit writer.
struct CoderRun {
  std::vector<u8> out;
  u32 bit_count;
  u8 accumulator;
};

CoderRun code_block(SnapshotMachine& m, const SnapshotBlock& block, u32 component, i32 predictor) {
  for (u32 i = 0; i < 64; ++i) m.set_u32(kQuantised + 4 * i, u32(block[i]));
  m.set_u32(kEncoderState + 2072 + 4 * component, u32(predictor));
  m.set_u32(kStart, kStream);
  m.set_u32(kCursor, kStream);
  m.set_u32(kSize, 0x1000);
  m.set_u32(kBitCount, 0);
  m.set_u8(kAccumulator, 0);
  m.call(Coder, {component});
  return {m.bytes_at(kStream, m.u32_at(kCursor) - kStream), m.u32_at(kBitCount), m.u8_at(kAccumulator)};
}

void expect_coded(const CoderRun& run, const SnapshotBlock& block, u32 component, i32 predictor) {
  BitWriter bits;
  snapshot_block_bits(bits, block, predictor, component != 0);
  EXPECT_EQ(run.out, stuffed(bits));
  EXPECT_EQ(run.bit_count, bits.bit_count() % 8);
  const u32 pending = bits.bit_count() % 8;
  const u8 last = pending ? bits.bytes().back() : 0;
  EXPECT_EQ(run.accumulator, u8(last >> (8 - pending)) * (pending != 0));
}

struct CoderCase {
  const char* what;
  std::vector<std::pair<u32, i32>> coefficients;  // zig-zag position, value
  i32 predictor;
};

TEST(SnapshotCoder, CodesTheDcDifferenceAndTheAcRunsAndValues) {
  std::vector<std::pair<u32, i32>> all;
  for (u32 k = 1; k < 64; ++k) all.push_back({k, i32(k % 7) - 3 == 0 ? 5 : i32(k % 7) - 3});
  const CoderCase cases[] = {
      {"DC only: DC bits then the end of block", {{0, 40}}, 12},
      {"DC equal to the predictor", {{0, -7}}, -7},
      {"a difference of 1", {{0, 1}}, 0},
      {"a difference of -1", {{0, -1}}, 0},
      {"a difference of -3", {{0, -3}}, 0},
      {"five zeros then -3", {{0, 2}, {6, -3}}, 0},
      {"a coefficient right after the DC and another after it", {{1, 9}, {2, -1}}, 5},
      {"a coefficient at 63: no end of block", {{0, 1}, {63, 2}}, 0},
      {"all 63", all, 1},
      {"large values", {{0, 1024}, {1, -1024}, {40, 511}}, -1016},
  };
  for (const CoderCase& c : cases) {
    for (const u32 component : {0u, 1u, 2u}) {
      for (const Way& way : kWays) {
        SCOPED_TRACE(fmt::format("{}, component {} ({})", c.what, component, way.name));
        SnapshotMachine m(way.lockstep);
        SnapshotBlock block{};
        for (const auto& [k, v] : c.coefficients) block[testing::kZigZag[k]] = v;
        const CoderRun run = code_block(m, block, component, c.predictor);
        expect_coded(run, block, component, c.predictor);
        EXPECT_EQ(s32_at(m, kEncoderState + 2072 + 4 * component), block[0]);
        for (u32 other = 0; other < 3; ++other) {
          if (other != component) {
            EXPECT_EQ(m.u32_at(kEncoderState + 2072 + 4 * other), 0u);
          }
        }
      }
    }
  }
}

// The exact bits of worked examples, with the fixture's codes.
TEST(SnapshotCoder, RunsAndValuesAreSentAsCategoryAndBits) {
  SnapshotMachine m(false);
  SnapshotBlock block{};
  block[testing::kZigZag[6]] = -3;
  const CoderRun run = code_block(m, block, 0, 0);
  const HuffCodes dc = snapshot_dc_codes(false), ac = snapshot_ac_codes(false);
  BitWriter bits;
  bits.put_code(dc, 0);
  bits.put_code(ac, 3);  // run + 1 = 6: category 3
  bits.put(6, 3);                             // 110
  bits.put_code(ac, 2);  // -3: category 2
  bits.put(0, 2);                             // 00
  bits.put_code(ac, 0);  // end of block
  EXPECT_EQ(run.out, stuffed(bits));
  EXPECT_EQ(run.bit_count, bits.bit_count() % 8);
}

TEST(SnapshotCoder, ACompleted0xFFIsFollowedByAZeroAndTheBitsCarryOver) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    m.set_u32(kStart, kStream);
    m.set_u32(kCursor, kStream);
    m.set_u32(kSize, 0x1000);
    // Seven 1 bits waiting: the first bit of the block completes 0xFF when it
    // is a 1 (the fixture's DC code of category 11 begins with 1).
    m.set_u32(kBitCount, 7);
    m.set_u8(kAccumulator, 0x7F);
    SnapshotBlock block{};
    block[0] = 1500;
    for (u32 i = 0; i < 64; ++i) m.set_u32(kQuantised + 4 * i, u32(block[i]));
    m.call(Coder, {1});
    BitWriter bits;
    bits.put(0x7F, 7);
    i32 predictor = 0;
    snapshot_block_bits(bits, block, predictor, true);
    EXPECT_EQ(m.bytes_at(kStream, m.u32_at(kCursor) - kStream), stuffed(bits));
    EXPECT_EQ(m.u8_at(kStream), 0xFF);
    EXPECT_EQ(m.u8_at(kStream + 1), 0x00);
    EXPECT_EQ(m.u32_at(kBitCount), bits.bit_count() % 8);
  }
}

TEST(SnapshotCoder, AFullBufferLeavesWithTheByteInTheAccumulator) {
  struct Case {
    const char* what;
    u32 room;        // bytes left
    u32 written;     // bytes the coder writes before it leaves
  };
  // The DC code of category 11 for 1500 and its bits, then the end of block:
  // the first byte is 0xFF (seven waiting 1s and the code's first bit).
  for (const Case c : {Case{"no room for the first byte", 0, 0}, Case{"room for 0xFF but not its zero", 1, 1}}) {
    SCOPED_TRACE(c.what);
    SnapshotMachine m(false);
    catch_longjmps(m);
    m.set_u32(kStart, kStream);
    m.set_u32(kCursor, kStream);
    m.set_u32(kSize, c.room);
    m.set_u32(kBitCount, 7);
    m.set_u8(kAccumulator, 0x7F);
    m.fill(kStream, 4, 0xEE);
    m.set_u32(kQuantised, 1500);
    try {
      m.call(Coder, {1});
      ADD_FAILURE() << "no error exit";
    } catch (const GuestLongjmp& j) {
      EXPECT_EQ(j.buf, kEncoderState);
      EXPECT_EQ(j.value, 1u);
    }
    EXPECT_EQ(m.u32_at(kCursor), kStream + c.written);
    EXPECT_EQ(m.u8_at(kStream), c.written ? 0xFF : 0xEE);
    EXPECT_EQ(m.u8_at(kStream + 1), 0xEE);
    EXPECT_EQ(m.u32_at(kBitCount), 8u);
    EXPECT_EQ(m.u8_at(kAccumulator), 0xFF);
  }
}

// ---- The entry ----

std::vector<u8> headers(u32 width, u32 height, SnapshotMachine& m) {
  std::vector<u8> out = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 1, 0, 0x48, 0, 0x48, 0, 0};
  const u32 n = u32(sizeof kComment);  // the text and its zero
  for (const u8 b : {u8(0xFF), u8(0xFE), u8(0), u8(n + 2)}) out.push_back(b);
  for (u32 i = 0; i < n; ++i) out.push_back(u8(kComment[i]));
  for (const u8 id : {u8(0), u8(1)}) {
    for (const u8 b : {u8(0xFF), u8(0xDB), u8(0), u8(0x43), id}) out.push_back(b);
    const std::array<u8, 64>& t = id ? chrominance_quant() : luminance_quant();
    for (u32 i = 0; i < 64; ++i) out.push_back(u8(t[testing::kZigZag[i]] / 3));
  }
  struct Dht {
    u8 length, id;
    u32 offset, size;
  };
  for (const Dht d : {Dht{0x1F, 0x00, 24, 28}, Dht{0x1F, 0x01, 52, 28}, Dht{0xB5, 0x10, 80, 178},
                      Dht{0xB5, 0x11, 260, 178}}) {
    for (const u8 b : {u8(0xFF), u8(0xC4), u8(0), d.length, d.id}) out.push_back(b);
    for (const u8 b : m.bytes_at(kConstants + d.offset, d.size)) out.push_back(b);
  }
  for (const u8 b : {0xFF, 0xC0, 0x00, 0x11, 0x08}) out.push_back(u8(b));
  for (const u8 b : {u8(height >> 8), u8(height), u8(width >> 8), u8(width)}) out.push_back(b);
  for (const u8 b : {0x03, 0x00, 0x22, 0x00, 0x01, 0x11, 0x01, 0x02, 0x11, 0x01}) out.push_back(u8(b));
  for (const u8 b : {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x01, 0x11, 0x02, 0x11, 0x00, 0x3F, 0x00})
    out.push_back(u8(b));
  return out;
}

TEST(SnapshotEncode, APictureWithoutMcusIsTheHeadersAndTheEndMarker) {
  struct Case {
    i32 width, height;
  };
  for (const Case c : {Case{0, 480}, Case{640, 0}, Case{-16, 16}, Case{16, -1}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{}x{} ({})", c.width, c.height, way.name));
      SnapshotMachine m(way.lockstep);
      std::vector<u8> expected = headers(u32(c.width), u32(c.height), m);
      EXPECT_EQ(expected.size(), 627 + sizeof kComment);
      expected.push_back(0xFF);
      expected.push_back(0xD9);
      m.set_u32(kEncoderState + 2072, 0x11111111);
      m.set_u32(kEncoderState + 2080, 0x33333333);
      EXPECT_EQ(m.call(Encode, {kPicture, u32(c.width), u32(c.height), kStream, 256000}), expected.size());
      EXPECT_EQ(m.bytes_at(kStream, u32(expected.size())), expected);
      for (const u32 at : {2072u, 2076u, 2080u}) EXPECT_EQ(m.u32_at(kEncoderState + at), 0u) << at;
      EXPECT_EQ(m.calls_to(callee::strlen).size(), 1u);
    }
  }
}

TEST(SnapshotEncode, AStreamThatEndsAtTheBuffersEndIsWholeOneByteLessIsNothing) {
  const u32 length = 627 + sizeof kComment + 2;
  struct Case {
    u32 size, result, written;
  };
  for (const Case c : {Case{length, length, length}, Case{length - 1, 0, length - 1}, Case{30, 0, 24},
                       Case{5, 0, 5}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("a buffer of {} ({})", c.size, way.name));
      SnapshotMachine m(way.lockstep);
      m.fill(kStream, length + 8, 0xEE);
      EXPECT_EQ(m.call(Encode, {kPicture, 0, 0, kStream, c.size}), c.result);
      EXPECT_EQ(m.u32_at(kCursor), kStream + c.written);
      EXPECT_EQ(m.u8_at(kStream + c.written), 0xEE);
      EXPECT_EQ(m.u8_at(kStream), 0xFF);
    }
  }
}

// Each coefficient over its table entry divided by the quality, both
// divisions the guest's: a table entry below the quality divides by 0.
TEST(SnapshotEncode, QuantisationDividesByTheTableOverTheQuality) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    fill_picture(m, 16, 16, 4);
    m.call(Encode, {kPicture, 16, 16, kStream, 0x10000});
    // The quantised block left is the Cr block's.
    for (u32 j = 0; j < 64; ++j) {
      const i32 c = s32_at(m, kBlocks + 1280 + 4 * j), t = chrominance_quant()[j] / 3;
      const i32 expected = t == 0 ? (c < 0 ? -1 : 0) : c / t;
      EXPECT_EQ(s32_at(m, kQuantised + 4 * j), expected) << j;
    }
  }
}

// Flat pictures survive the codec exactly: grey and black.
TEST(SnapshotEncode, FlatPicturesComeBackFromTheDecoder) {
  struct Case {
    u32 width, height;
    u16 pixel;
  };
  for (const Case c : {Case{32, 32, 0x8410}, Case{17, 17, 0x0000}, Case{48, 16, 0x8410}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{}x{} of {:#06x} ({})", c.width, c.height, c.pixel, way.name));
      SnapshotMachine m(way.lockstep);
      for (u32 y = 0; y < (c.height + 15) / 16 * 16; ++y)
        for (u32 x = 0; x < (c.width + 15) / 16 * 16; ++x) put_pixel(m, kPicture, c.width, x, y, c.pixel);
      const u32 length = m.call(Encode, {kPicture, c.width, c.height, kStream, 0x10000});
      ASSERT_GT(length, 0u);
      EXPECT_EQ(m.bytes_at(kStream + length - 2, 2), (std::vector<u8>{0xFF, 0xD9}));
      EXPECT_EQ(m.call(Decode, {kStream, length, kDecoded}), c.width * c.height * 2);
      for (u32 y = 0; y < c.height; ++y)
        for (u32 x = 0; x < c.width; ++x) ASSERT_EQ(pixel_at(m, kDecoded, c.width, x, y), c.pixel) << x << "," << y;
    }
  }
}

// In lockstep only: the check runs the ports as well.
TEST(SnapshotEncode, AWhole640x480PictureEncodesAndDecodes) {
  SnapshotMachine m(true);
  fill_picture(m, 640, 480, 21);
  const u32 length = m.call(Encode, {kPicture, 640, 480, kStream, 0x180000});
  ASSERT_GT(length, 627u);
  EXPECT_EQ(m.call(Decode, {kStream, length, kDecoded}), 614400u);
}

TEST(SnapshotEncode, RandomPicturesEncodeInLockstep) {
  struct Case {
    u32 width, height;
    i32 quality;
  };
  for (const Case c : {Case{32, 32, 3}, Case{17, 33, 1}, Case{48, 16, 10}}) {
    SCOPED_TRACE(fmt::format("{}x{} at quality {}", c.width, c.height, c.quality));
    SnapshotMachine m(true);
    m.set_u32(kQuality, u32(c.quality));
    u32 x = c.width * 31 + c.height;
    for (u32 i = 0; i < 64 * 64; ++i) m.set_u16(kPicture + 2 * i, u16((x = x * 69069u + 1) >> 16));
    const u32 length = m.call(Encode, {kPicture, c.width, c.height, kStream, 0x10000});
    ASSERT_GT(length, 0u);
    m.call(Decode, {kStream, length, kDecoded});
  }
}

TEST(SnapshotEncode, ABufferFullInTheMcusReturnsZero) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    fill_picture(m, 64, 64, 8);
    EXPECT_EQ(m.call(Encode, {kPicture, 64, 64, kStream, 700}), 0u);
    EXPECT_LE(m.u32_at(kCursor), kStream + 700);
    EXPECT_GE(m.u32_at(kCursor), kStream + 699);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace snapshot;

// Every function of the encoder checked at each of its calls inside whole
// encodings, not only the entry.
TEST(SnapshotEncode, EveryFunctionIsCheckedInsideAnEncoding) {
  SnapshotMachine m(true);
  for (const u32 addr : {Put, PutBytes, Colour, Forward, Coder, App0, Dqt, Sof0})
    rt::set_fn_mode(m.cpu(), addr, rt::fn_mode::lockstep);
  fill_picture(m, 48, 32, 12);
  const u32 length = m.call(Encode, {kPicture, 48, 32, kStream, 0x10000});
  EXPECT_GT(length, 0u);
  const rt::LockstepState& state = rt::lockstep_state(m.cpu());
  EXPECT_EQ(state.stats.at(Colour).checks, 6u);
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace snapshot;

// The error exit puts back what the setjmp saw: the caller's saved
// registers and r1; the accumulator is left as the coder had it.
TEST(SnapshotEncode, TheErrorExitRestoresTheCallersRegisters) {
  SnapshotMachine m(false);
  for (u32 n = 13; n < 32; ++n) m.cpu().regs.gpr[n] = 0x1000 * n + 3;
  for (u32 n = 14; n < 32; ++n) m.cpu().regs.fpr[n].ps0 = f64(n) - 0.5;
  fill_picture(m, 32, 32, 2);
  EXPECT_EQ(m.call(Encode, {kPicture, 32, 32, kStream, 660}), 0u);
  for (u32 n = 13; n < 32; ++n) EXPECT_EQ(m.cpu().regs.gpr[n], 0x1000 * n + 3) << n;
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(m.cpu().regs.fpr[n].ps0, f64(n) - 0.5) << n;
}

// The accumulator is cleared only by a final byte; an encoding without one
// leaves it as it was.
TEST(SnapshotEncode, TheAccumulatorIsLeftAloneWithoutAFinalByte) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    m.set_u8(kAccumulator, 0x5A);
    m.set_u32(kBitCount, 5);
    m.call(Encode, {kPicture, 0, 0, kStream, 0x1000});
    EXPECT_EQ(m.u8_at(kAccumulator), 0x5A);
    EXPECT_EQ(m.u32_at(kBitCount), 0u);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
