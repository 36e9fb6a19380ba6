// The snapshot decoder: the bit reader with its stuffed zeros and error
// exits, the symbol decoder over the fixed code tables, the block decoder,
// the inverse transform, the colour output into 4x4 tiles, and the entry
// with its marker searches; by the ports alone and in lockstep with the
// guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/fn_table.h"
#include "rt/lockstep_state.h"
#include "sub86_codec.h"
#include "zigzag_order.h"

namespace korv::game::codec_testing {
namespace {

using namespace snapshot;

// The working state is one run of 64-word blocks: four luma blocks from 280, Cb at 280 + 4 * 256 =
// 1304, Cr at 1560 and the coefficients of the block being decoded at 1816. These end at 2072,
// where the three DC predictors used below begin.
constexpr u32 kCoefficients = kDecoderState + 1816;
constexpr u32 kYBlocks = kDecoderState + 280, kCb = kDecoderState + 1304, kCr = kDecoderState + 1560;

// The size is given apart from the bytes, so a test can declare a stream shorter or longer than
// what it stores. With no bits left, the first read has to fetch a byte, so nothing from an
// earlier stream is used.
void set_stream(DriverMachine& m, const std::vector<u8>& bytes, u32 size) {
  m.set_bytes(kStream, bytes);
  m.set_u32(kReadPointer, kStream);
  m.set_u32(kStreamStart, kStream);
  m.set_u32(kStreamSize, size);
  m.set_u32(kBitsLeft, 0);
}

// ---- The bit reader ----

TEST(SnapshotBits, ReadsMostSignificantFirstAndSkipsTheStuffedZero) {
  struct Read {
    u32 n, value;
  };
  struct Case {
    const char* what;
    std::vector<u8> stream;
    std::vector<Read> reads;
    // The pointer is an offset from kStream. bits_left counts the unread bits of the last byte
    // fetched.
    u32 pointer, bits_left;
  };
  // In the second case nine bits take all of FF and the top bit of 80. The 00 between them is
  // passed over without giving bits, so the pointer stands at 3 with 7 bits left. In the third, 40
  // bits push AB out at the top and leave CDEF0123.
  const Case cases[] = {
      {"12 34", {0x12, 0x34}, {{4, 1}, {8, 0x23}, {4, 4}}, 2, 0},
      {"FF 00 80", {0xFF, 0x00, 0x80}, {{9, 0x1FF}}, 3, 7},
      {"more than 32 bits keep the low 32", {0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45}, {{40, 0xCDEF0123}}, 5, 0},
      {"one bit at a time", {0xA0}, {{1, 1}, {1, 0}, {1, 1}, {1, 0}}, 1, 4},
  };
  for (const Case& c : cases) {
    // Each case runs once for every way; way.lockstep tells the machine whether the guest code
    // runs beside the port.
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SnapshotMachine m(way.lockstep);
      set_stream(m, c.stream, u32(c.stream.size()));
      for (const Read& r : c.reads) EXPECT_EQ(m.call(Bits, {r.n}), r.value) << r.n;
      EXPECT_EQ(m.u32_at(kReadPointer), kStream + c.pointer);
      EXPECT_EQ(m.u32_at(kBitsLeft), c.bits_left);
    }
  }
}

TEST(SnapshotBits, AMarkerOrTheStreamsEndIsTheErrorExit) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    u32 size;
    // The FF is consumed before the byte after it is judged, so a marker leaves the pointer at 1,
    // between FF and D9. An empty stream fails before anything is consumed and leaves it at 0.
    u32 pointer;  // after the exit
  };
  const Case cases[] = {
      {"FF D9 when the next byte is needed", {0xFF, 0xD9}, 2, 1},
      {"an empty stream", {0x12}, 0, 0},
      {"FF at the last byte, its zero beyond the end", {0xFF, 0x00}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SnapshotMachine m(false);
    // Turns the guest's longjmp into the GuestLongjmp exception caught below. The reader is called
    // here without the entry, so no setjmp has filled the buffer it would jump to.
    catch_longjmps(m);
    set_stream(m, c.stream, c.size);
    try {
      m.call(Bits, {1});
      // Reached only when the read returns normally, which would otherwise let the case pass
      // without checking the jump.
      ADD_FAILURE() << "no error exit";
    } catch (const GuestLongjmp& j) {
      EXPECT_EQ(j.buf, kDecoderState);
      EXPECT_EQ(j.value, 1u);
    }
    EXPECT_EQ(m.u32_at(kReadPointer), kStream + c.pointer);
    // The count is already set to 8 when the fetch fails, so it doesn't show that a byte was
    // loaded.
    EXPECT_EQ(m.u32_at(kBitsLeft), 8u);
  }
}

TEST(SnapshotBits, ABitNumberOf32OrMoreReadsAsZero) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    set_stream(m, {0xFF}, 1);
    // Forty bits left is a state that reading bytes doesn't produce. The two bits asked for are
    // numbers 39 and 38 of the current byte, and the guest's shift gives 0 for counts of 32 to 63.
    // A plain C++ shift by that much is undefined, so a port has to handle it explicitly. The
    // count still falls by two, to 38.
    m.set_u32(kBitsLeft, 40);
    m.set_u8(kCurrentByte, 0xFF);
    EXPECT_EQ(m.call(Bits, {2}), 0u);
    EXPECT_EQ(m.u32_at(kBitsLeft), 38u);
  }
}

// ---- Symbols ----

TEST(SnapshotSymbols, DecodeEachClassWithItsOwnCodes) {
  for (const bool ac : {false, true}) {
    for (const bool chroma : {false, true}) {
      for (const Way& way : kWays) {
        SCOPED_TRACE(fmt::format("{} {} ({})", ac ? "AC" : "DC", chroma ? "chroma" : "luma", way.name));
        SnapshotMachine m(way.lockstep);
        const HuffCodes codes = ac ? snapshot_ac_codes(chroma) : snapshot_dc_codes(chroma);
        BitWriter bits;
        std::vector<u8> symbols;
        // Every DC code is tried but only each 13th AC code. All chosen codes go into one stream,
        // so a symbol that takes a bit too many or too few also spoils the ones after it.
        for (std::size_t k = 0; k < codes.code.size(); k += ac ? 13 : 1) {
          bits.put(codes.code[k], codes.length[k]);
          symbols.push_back(codes.symbol[k]);
        }
        bits.pad_to_byte(0);
        set_stream(m, stuffed(bits), 0x1000);
        // The class arguments are 7 and 0x100 instead of 1, so that any nonzero word has to select
        // AC or chroma. A test of only the low byte would take 0x100 for luma.
        for (const u8 s : symbols) EXPECT_EQ(m.call(Symbol, {ac ? 7u : 0u, chroma ? 0x100u : 0u}), s);
      }
    }
  }
}

TEST(SnapshotSymbols, NoCodeWithin16BitsIsSymbolZero) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    // The DC codes are at most 11 bits: sixteen 1s match none.
    set_stream(m, {0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00}, 6);
    // Replaces the first five bytes just stored and keeps the size of 6. The two FF bytes supply
    // the sixteen 1s, and each is followed by its stuffed zero. The pointer therefore ends at 4
    // with no bits left, which shows that the search gives up after exactly 16 bits.
    m.set_bytes(kStream, {0xFF, 0x00, 0xFF, 0x00, 0x80});
    EXPECT_EQ(m.call(Symbol, {0, 0}), 0u);
    EXPECT_EQ(m.u32_at(kReadPointer), kStream + 4);
    EXPECT_EQ(m.u32_at(kBitsLeft), 0u);
  }
}

// ---- Blocks ----

SnapshotBlock random_block(u32 seed, u32 density) {
  SnapshotBlock b{};
  u32 x = seed * 2246822519u + 7;
  for (u32 i = 0; i < 64; ++i) {
    x = x * 1103515245u + 12345u;
    if (i == 0 || (x >> 16) % 100 < density) b[i] = i32((x >> 8) % 801) - 400;
  }
  return b;
}

TEST(SnapshotBlockDecode, BlocksComeBackWithTheirPredictors) {
  for (const u32 density : {0u, 10u, 50u, 100u}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("density {} ({})", density, way.name));
      SnapshotMachine m(way.lockstep);
      BitWriter bits;
      // One predictor per component, carried from block to block as the decoder does. The four
      // luma blocks share number 0, so each luma DC after the first is coded as a difference from
      // the block before it.
      i32 predictors[3] = {0, 0, 0};
      std::vector<SnapshotBlock> blocks;
      for (u32 n = 0; n < 6; ++n) {
        blocks.push_back(random_block(n + density, density));
        // Blocks 0 to 3 are component 0, block 4 is component 1 and block 5 is component 2.
        const u32 c = n < 4 ? 0 : n - 3;
        snapshot_block_bits(bits, blocks.back(), predictors[c], c != 0);
      }
      bits.pad_to_byte(1);
      set_stream(m, stuffed(bits), 0x10000);
      for (u32 n = 0; n < 6; ++n) {
        const u32 c = n < 4 ? 0 : n - 3;
        // The fill makes leftovers visible: a position the stream doesn't mention must be written
        // as 0 by the decoder and not just left alone.
        m.fill(kCoefficients, 256, 0xA5);
        m.call(BlockDecode, {c});
        for (u32 i = 0; i < 64; ++i) EXPECT_EQ(s32_at(m, kCoefficients + 4 * i), blocks[n][i]) << n << " " << i;
        // The predictor holds the full DC value after the block, not the difference that was read.
        EXPECT_EQ(s32_at(m, kDecoderState + 2072 + 4 * c), blocks[n][0]);
      }
    }
  }
}

struct ExtendCase {
  u32 bits;
  i32 value;
};

TEST(SnapshotBlockDecode, ExtendMakesNegativeValuesOfALeadingZero) {
  const HuffCodes dc = snapshot_dc_codes(false), ac = snapshot_ac_codes(false);
  // Three bits with a leading 1 stand for themselves. With a leading 0 they stand for the number
  // minus 7: 011 is 3 - 7 = -4 and 000 is -7. So three bits cover -7 to -4 and 4 to 7, and smaller
  // sizes cover the values between.
  for (const ExtendCase c : {ExtendCase{3, -4}, ExtendCase{0, -7}, ExtendCase{4, 4}, ExtendCase{7, 7}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.bits, way.name));
      SnapshotMachine m(way.lockstep);
      BitWriter bits;
      bits.put_code(dc, 3);
      bits.put(c.bits, 3);
      bits.put_code(ac, 0);
      bits.pad_to_byte(1);
      set_stream(m, stuffed(bits), 16);
      // A nonzero predictor shows that the value read is added to it: for bits 011 the DC becomes
      // 100 - 4 = 96.
      m.set_u32(kDecoderState + 2072, 100);
      m.call(BlockDecode, {0});
      EXPECT_EQ(s32_at(m, kCoefficients), 100 + c.value);
    }
  }
}

TEST(SnapshotBlockDecode, TheBlocksOfThePartsExamples) {
  const HuffCodes dc = snapshot_dc_codes(true), ac = snapshot_ac_codes(true);
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    {
      // DC symbol 0 and an end of block: the predictor stays, zeros after.
      SnapshotMachine m(way.lockstep);
      BitWriter bits;
      bits.put_code(dc, 0);
      bits.put_code(ac, 0);
      bits.pad_to_byte(1);
      set_stream(m, stuffed(bits), 16);
      // 2076 is the predictor of component 1, the one decoded here. Symbol 0 means a difference of
      // 0 with no value bits after it.
      m.set_u32(kDecoderState + 2076, u32(-77));
      m.fill(kCoefficients, 256, 0x5A);
      m.call(BlockDecode, {1});
      EXPECT_EQ(s32_at(m, kCoefficients), -77);
      EXPECT_EQ(s32_at(m, kDecoderState + 2076), -77);
      for (u32 i = 1; i < 64; ++i) EXPECT_EQ(m.u32_at(kCoefficients + 4 * i), 0u) << i;
    }
    {
      // AC symbol 1, run bit 1, value symbol 3 and 101: zz[1] = 5.
      SnapshotMachine m(way.lockstep);
      BitWriter bits;
      bits.put_code(dc, 0);
      // An AC coefficient takes two symbols. The first is the bit length of the run of zeros plus
      // one, followed by that number itself; the second is the bit length of the value, followed
      // by the value. Here the run is 0, so 1 is sent in one bit, and 5 is sent as 101 in three.
      bits.put_code(ac, 1);
      bits.put(1, 1);
      bits.put_code(ac, 3);
      bits.put(5, 3);
      bits.put_code(ac, 0);
      bits.pad_to_byte(1);
      set_stream(m, stuffed(bits), 16);
      m.call(BlockDecode, {2});
      EXPECT_EQ(s32_at(m, kCoefficients + 4 * testing::kZigZag[1]), 5);
    }
  }
}

TEST(SnapshotBlockDecode, SixtyThreeCoefficientsEndWithoutAnEndOfBlock) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    SnapshotBlock block{};
    // The values are 1 to 5 and never 0, so the block's last coefficient is nonzero and no zeros
    // are left for an end of block to cover. The decoder has to stop by its count of 63.
    for (u32 i = 0; i < 64; ++i) block[i] = i32(i % 5) + 1;
    BitWriter bits;
    i32 predictor = 0;
    snapshot_block_bits(bits, block, predictor, false);
    const u32 used = bits.bit_count();
    bits.put(0, 8);  // not read
    set_stream(m, stuffed(bits), 0x1000);
    m.call(BlockDecode, {0});
    // The reader stands after the byte of the block's last bit (and the zero
    // stuffed after it when it is 0xFF).
    const u32 bytes = (used + 7) / 8;
    // The writer's bytes have no stuffing, so each FF among them counts for two bytes of the
    // stream. If the block used 13 bits, it would span 2 bytes and leave 16 - 13 = 3 bits.
    u32 pointer = 0;
    for (u32 i = 0; i < bytes; ++i) pointer += bits.bytes()[i] == 0xFF ? 2 : 1;
    EXPECT_EQ(m.u32_at(kReadPointer), kStream + pointer);
    EXPECT_EQ(m.u32_at(kBitsLeft), 8 * bytes - used);
    for (u32 i = 0; i < 64; ++i) EXPECT_EQ(s32_at(m, kCoefficients + 4 * i), block[i]) << i;
  }
}

// ---- The inverse transform ----

TEST(SnapshotInverseDct, ThePartsBlocks) {
  struct Case {
    u32 element;
    i32 value;
    std::array<i32, 8> row;  // every row
  };
  // The expected values fit a row pass followed by a column pass, each cutting towards zero. For
  // element 0, 64 * 0.7071 gives 45 and 45 * 0.7071 gives 31, where a single rounding at the end
  // would give 32. For element 1, 100 * 0.9808 gives 98, and 98 * 0.7071 gives 69.
  const Case cases[] = {{0, 64, {31, 31, 31, 31, 31, 31, 31, 31}},
                        {0, -64, {-31, -31, -31, -31, -31, -31, -31, -31}},
                        {1, 100, {69, 58, 38, 13, -13, -38, -58, -69}},
                        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("element {} = {} ({})", c.element, c.value, way.name));
      SnapshotMachine m(way.lockstep);
      for (u32 i = 0; i < 64; ++i) m.set_u32(kCb + 4 * i, 0);
      m.set_u32(kCb + 4 * c.element, u32(c.value));
      m.call(Inverse, {kCb});
      // Only the top row of the input is ever nonzero, so there is no vertical change and one row
      // of expected values serves for all eight.
      for (u32 i = 0; i < 64; ++i) EXPECT_EQ(s32_at(m, kCb + 4 * i), c.row[i % 8]) << i;
    }
  }
}

TEST(SnapshotInverseDct, DequantisedBlocksTransformInLockstep) {
  for (u32 n = 0; n < 24; ++n) {
    SCOPED_TRACE(n);
    SnapshotMachine m(true);
    const SnapshotBlock b = random_block(n * 3 + 1, n % 4 * 20);
    // The factors 3 and 40 stand in for dequantisation. The first twelve blocks stay within 1200
    // and the others reach up to 16000. No values are expected here, as the lockstep comparison is
    // the check.
    for (u32 i = 0; i < 64; ++i) m.set_u32(kYBlocks + 4 * i, u32(b[i] * (n < 12 ? 3 : 40)));
    m.call(Inverse, {kYBlocks});
  }
}

// ---- Colour output ----

struct PixelCase {
  i32 y, cb, cr;
  u16 pixel;
};

TEST(SnapshotOutput, ConvertsLevelShiftedLumaAndChromaToRgb565) {
  // Y 0 becomes grey 128, which packs as 0x8000 | 0x0400 | 0x0010 = 0x8410. Y 200 and -200 go past
  // the range after the shift by 128 and are clamped to white and black. In the last case luma is
  // 0 and Cr 100 gives red of about 140, whose top five bits make 0x8800; green falls below 0 and
  // is clamped.
  const PixelCase cases[] = {{0, 0, 0, 0x8410},  {127, 0, 0, 0xFFFF}, {200, 0, 0, 0xFFFF},
                             {-200, 0, 0, 0x0000}, {-128, 0, 100, 0x8800}};
  for (const PixelCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("Y {} Cb {} Cr {} ({})", c.y, c.cb, c.cr, way.name));
      SnapshotMachine m(way.lockstep);
      for (u32 i = 0; i < 256; ++i) m.set_u32(kYBlocks + 4 * i, u32(c.y));
      for (u32 i = 0; i < 64; ++i) {
        m.set_u32(kCb + 4 * i, u32(c.cb));
        m.set_u32(kCr + 4 * i, u32(c.cr));
      }
      m.call(Output, {kDecoded, 0, 0, 16, 16});
      for (u32 i = 0; i < 256; ++i) ASSERT_EQ(m.u16_at(kDecoded + 2 * i), c.pixel) << i;
      // The level shift is written back into the luma block, without clamping: Y 200 is left as
      // 328 and Y -200 as -72. Lockstep needs this side effect to match too.
      EXPECT_EQ(s32_at(m, kYBlocks), c.y + 128);
      EXPECT_EQ(s32_at(m, kYBlocks + 4 * 255), c.y + 128);
    }
  }
}

TEST(SnapshotOutput, TheMcusPixelsGoToTheirTilesOfThePicture) {
  struct Case {
    u32 width, x, y;
  };
  // The cases take an MCU inside a wide picture, one in the column that exists only because 17 is
  // rounded up to 32, and one at the left edge further down.
  for (const Case c : {Case{640, 32, 16}, Case{17, 16, 0}, Case{48, 0, 32}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("width {} at {},{} ({})", c.width, c.x, c.y, way.name));
      SnapshotMachine m(way.lockstep);
      const i32 levels[4] = {-100, -50, 0, 50};  // one grey per luma block
      for (u32 k = 0; k < 4; ++k)
        for (u32 i = 0; i < 64; ++i) m.set_u32(kYBlocks + 256 * k + 4 * i, u32(levels[k]));
      for (u32 i = 0; i < 64; ++i) {
        m.set_u32(kCb + 4 * i, 0);
        m.set_u32(kCr + 4 * i, 0);
      }
      m.set_u32(kCr + 4 * 9, 60);  // chroma element (1, 1): MCU pixels 2-3 x 2-3
      // The last argument is the height. It is given a senseless value because the pixels' places
      // must not depend on it.
      m.call(Output, {kDecoded, c.x, c.y, c.width, 0xBAD});
      // The picture is stored as if its width were a multiple of 16: 17 becomes 32.
      const u32 w16 = (c.width + 15) / 16 * 16;
      auto grey = [](u32 v) { return u16((v & 0xF8) << 8 | (v & 0xFC) << 3 | v >> 3); };
      for (u32 py = 0; py < 16; ++py)
        for (u32 px = 0; px < 16; ++px) {
          const u32 X = c.x + px, Y = c.y + py;
          // A 4x4 tile of 16-bit pixels takes 32 bytes, so a row of tiles takes w16 / 4 * 32 = 8 *
          // w16 bytes. With width 640 the pixel at 32,16 is at 8 * 640 * 4 + 32 * 8 = 20736.
          const u16 pixel = m.u16_at(kDecoded + 8 * w16 * (Y / 4) + 32 * (X / 4) + 8 * (Y % 4) + 2 * (X % 4));
          // The luma blocks lie in the order top left, top right, bottom left, bottom right.
          const u32 k = (py / 8) * 2 + px / 8;
          if (px / 2 == 1 && py / 2 == 1) {
            // One chroma element colours a square of 2x2 pixels, so exactly these four pixels must
            // lose their grey and their neighbours must keep it.
            EXPECT_NE(pixel, grey(u32(levels[k] + 128))) << px << "," << py;
          } else {
            EXPECT_EQ(pixel, grey(u32(levels[k] + 128))) << px << "," << py;
          }
        }
    }
  }
}

// ---- The entry ----

std::vector<u8> dqt(u8 id, const std::array<u8, 64>& zigzag) {
  // The length 0x43 is 67: two bytes for itself, one for the id and 64 for the entries, which are
  // in zigzag order.
  std::vector<u8> out = {0xFF, 0xDB, 0x00, 0x43, id};
  for (const u8 b : zigzag) out.push_back(b);
  return out;
}
std::vector<u8> sof0(u16 width, u16 height) {
  // Height comes before width. The sampling byte 0x22 of the first component against 0x11 of the
  // others gives four luma blocks and one of each chroma to a 16x16 MCU.
  return {0xFF, 0xC0, 0x00, 0x11, 0x08, u8(height >> 8), u8(height), u8(width >> 8), u8(width), 0x03,
          0x00, 0x22, 0x00, 0x01, 0x11, 0x01, 0x02, 0x11, 0x01};
}
const std::vector<u8> kSos = {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x01, 0x11, 0x02, 0x11, 0x00, 0x3F, 0x00};

std::array<u8, 64> table_values(u32 seed) {
  std::array<u8, 64> t{};
  // The values are 1 to 9, so no divisor is 0. Seeds 5 and 7 give different tables, which shows
  // when the two are swapped.
  for (u32 k = 0; k < 64; ++k) t[k] = u8(1 + (k * seed) % 9);
  return t;
}

// A stream of the format with the given blocks (six per MCU).
std::vector<u8> stream_of(u16 width, u16 height, const std::vector<SnapshotBlock>& blocks) {
  // The comment segment makes the marker searches pass over something before the first table. No
  // code tables are written, as the decoder works with fixed ones.
  std::vector<u8> out = {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x04, 'h', 'i'};
  for (const std::vector<u8>& part : {dqt(0, table_values(5)), dqt(1, table_values(7)), sof0(width, height), kSos})
    out.insert(out.end(), part.begin(), part.end());
  BitWriter bits;
  i32 predictors[3] = {0, 0, 0};
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    // The position within the MCU picks the component, as in the block tests. The predictors run
    // on through the whole stream and aren't reset between MCUs.
    const u32 c = n % 6 < 4 ? 0 : u32(n % 6) - 3;
    snapshot_block_bits(bits, blocks[n], predictors[c], c != 0);
  }
  bits.pad_to_byte(1);
  const std::vector<u8> data = stuffed(bits);
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

std::vector<SnapshotBlock> blocks_for(u32 mcus, u32 seed) {
  std::vector<SnapshotBlock> out;
  // Densities of 0, 15 and 30 percent alternate, so blocks with DC only are mixed with fuller
  // ones.
  for (u32 n = 0; n < 6 * mcus; ++n) out.push_back(random_block(seed + n, n % 3 * 15));
  return out;
}

TEST(SnapshotDecode, AStreamDecodesMcuByMcuIntoThePicture) {
  struct Case {
    u16 width, height;
  };
  for (const Case c : {Case{16, 16}, Case{48, 32}, Case{17, 17}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{}x{} ({})", c.width, c.height, way.name));
      SnapshotMachine m(way.lockstep);
      // Partly covered MCUs count in full: 17x17 needs 2 * 2 = 4 of them.
      const u32 mcus = (c.width + 15) / 16 * ((c.height + 15) / 16);
      const std::vector<u8> stream = stream_of(c.width, c.height, blocks_for(mcus, c.width));
      m.set_bytes(kStream, stream);
      // Puts a stale luma predictor in place, as an earlier decode could leave. The stream's DC
      // differences are coded from predictors of 0.
      m.set_u32(kDecoderState + 2072, 0x7777);
      // The result is the size by the true width and height, not the rounded ones: 17x17 gives 578
      // bytes although four whole MCUs are written.
      EXPECT_EQ(m.call(Decode, {kStream, u32(stream.size()), kDecoded}), u32(c.width) * c.height * 2);
      // The tables went to their natural positions.
      for (u32 k = 0; k < 64; ++k) {
        EXPECT_EQ(m.u8_at(kDecoderTables + testing::kZigZag[k]), table_values(5)[k]) << k;
        EXPECT_EQ(m.u8_at(kDecoderTables + 64 + testing::kZigZag[k]), table_values(7)[k]) << k;
      }
    }
  }
}

struct FailCase {
  const char* what;
  std::vector<u8> stream;
  u32 size;
  u32 pointer;  // after the failure
  bool tables;  // both tables were rewritten
};

TEST(SnapshotDecode, AMissingMarkerOrAMarkerInTheDataReturnsZero) {
  // The length 0x84 is 132, two bytes for itself and 65 for each table. The decoder looks for a
  // separate FF DB for the second table, so this stream runs out in that search.
  std::vector<u8> one_dqt = {0xFF, 0xDB, 0x00, 0x84, 0x00};
  for (const u8 b : table_values(5)) one_dqt.push_back(b);
  one_dqt.push_back(0x01);
  for (const u8 b : table_values(7)) one_dqt.push_back(b);
  std::vector<u8> no_sof = dqt(0, table_values(5));
  for (const u8 b : dqt(1, table_values(7))) no_sof.push_back(b);
  std::vector<u8> no_sos = no_sof;
  for (const u8 b : sof0(16, 16)) no_sos.push_back(b);
  std::vector<u8> marker_in_data = no_sos;
  for (const u8 b : kSos) marker_in_data.push_back(b);
  marker_in_data.push_back(0xFF);
  marker_in_data.push_back(0xD9);
  const FailCase cases[] = {
      {"an empty stream", {0x12, 0x34}, 0, 1, false},
      {"both tables in one segment", one_dqt, u32(one_dqt.size()), u32(one_dqt.size()), false},
      // The search that starts at the stream's end still makes its one step.
      {"no SOF0", no_sof, u32(no_sof.size()), u32(no_sof.size()) + 1, true},
      {"no SOS", no_sos, u32(no_sos.size()), u32(no_sos.size()) + 1, true},
      {"a marker in the entropy-coded data", marker_in_data, u32(marker_in_data.size()), u32(no_sos.size()) + 15,
       true},
  };
  for (const FailCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SnapshotMachine m(way.lockstep);
      // No table value is 0xEE, so the first entry of the second table shows whether it was
      // rewritten.
      m.fill(kDecoderTables, 128, 0xEE);
      m.set_bytes(kStream, c.stream);
      EXPECT_EQ(m.call(Decode, {kStream, c.size, kDecoded}), 0u);
      EXPECT_EQ(m.u32_at(kReadPointer), kStream + c.pointer);
      if (c.tables) {
        EXPECT_EQ(m.u8_at(kDecoderTables + 64), table_values(7)[0]);
      }
    }
  }
}

TEST(SnapshotDecode, ThePictureSizeComesFromSof0) {
  struct Case {
    u16 width, height;
    u32 result;
  };
  for (const Case c : {Case{0, 16, 0}, Case{16, 0, 0}, Case{1, 1, 2}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{}x{} ({})", c.width, c.height, way.name));
      SnapshotMachine m(way.lockstep);
      // With a width or height of 0 there is no MCU to decode, and the result 0 is simply the
      // product of the sizes. A 1x1 picture still needs one whole MCU but gives 1 * 1 * 2 = 2.
      const std::vector<u8> stream = stream_of(c.width, c.height, blocks_for(c.result ? 1 : 0, 3));
      m.set_bytes(kStream, stream);
      EXPECT_EQ(m.call(Decode, {kStream, u32(stream.size()), kDecoded}), c.result);
    }
  }
}

TEST(SnapshotDecode, TheSearchesTakeAMarkerWhereverItStands) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    // The first FF DB at the stream's first byte; a comment holding FF DB
    // passed over by the second search, whose table is then the comment's.
    std::vector<u8> stream = dqt(0, table_values(5));
    const std::vector<u8> com = {0xFF, 0xFE, 0x00, 0x05, 0xFF, 0xDB, 0x42};
    stream.insert(stream.end(), com.begin(), com.end());
    for (const u8 b : sof0(16, 16)) stream.push_back(b);
    // The table takes 64 bytes, 17 from the SOF0 segment and 47 from this filler. The other 33
    // bytes are there for the SOF0 search to run through in vain.
    stream.resize(stream.size() + 80, 0x11);
    m.set_bytes(kStream, stream);
    EXPECT_EQ(m.call(Decode, {kStream, u32(stream.size()), kDecoded}), 0u);
    EXPECT_EQ(m.u8_at(kDecoderTables), table_values(5)[0]);
    // The second table's bytes start 5 after the comment's FF DB, inside the
    // SOF0 segment, which the table then swallows: no SOF0 is found.
    EXPECT_EQ(m.u8_at(kDecoderTables + 64 + testing::kZigZag[0]), 0x00);
    EXPECT_EQ(m.u8_at(kDecoderTables + 64 + testing::kZigZag[1]), 0x11);
    EXPECT_EQ(m.u8_at(kDecoderTables + 64 + testing::kZigZag[2]), 0x08);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace snapshot;

// Every function of the decoder checked at each of its calls inside a
// whole decode.
TEST(SnapshotDecode, EveryFunctionIsCheckedInsideADecode) {
  SnapshotMachine m(true);
  // The inner functions are switched to lockstep as well, so that each is compared at its own
  // calls and a difference is reported where it arises, not at the end of the decode.
  for (const u32 addr : {Bits, Symbol, BlockDecode, Inverse, Output})
    rt::set_fn_mode(m.cpu(), addr, rt::fn_mode::lockstep);
  const std::vector<u8> stream = stream_of(48, 32, blocks_for(6, 40));
  m.set_bytes(kStream, stream);
  EXPECT_EQ(m.call(Decode, {kStream, u32(stream.size()), kDecoded}), 48u * 32 * 2);
  // A 48x32 picture has 3 * 2 = 6 MCUs, with one output call for each. The count proves that the
  // inner checks really ran.
  EXPECT_GE(rt::lockstep_state(m.cpu()).stats.at(Output).checks, 6u);
}

// A value symbol 0 after a run asks the reader for 2^32 bits: it runs to
// the stream's end and takes the error exit.
TEST(SnapshotDecode, AValueOfCategoryZeroReadsToTheStreamsEnd) {
  const HuffCodes dc = snapshot_dc_codes(false), ac = snapshot_ac_codes(false);
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    std::vector<u8> stream = stream_of(16, 16, {});
    stream.resize(stream.size() - 2);  // no data and no EOI yet
    BitWriter bits;
    bits.put_code(dc, 0);
    bits.put_code(ac, 1);
    bits.put(1, 1);
    // Symbol 0 would be an end of block in place of a run. After a run it is taken as the bit
    // length of a value.
    bits.put_code(ac, 0);
    bits.put(0x5A5A, 16);
    bits.pad_to_byte(0);
    for (const u8 b : stuffed(bits)) stream.push_back(b);
    m.set_bytes(kStream, stream);
    EXPECT_EQ(m.call(Decode, {kStream, u32(stream.size()), kDecoded}), 0u);
    EXPECT_EQ(m.u32_at(kReadPointer), kStream + stream.size());
  }
}

// The error exit puts back what the setjmp saw: the caller's saved
// registers and r1.
TEST(SnapshotDecode, TheErrorExitRestoresTheCallersRegisters) {
  SnapshotMachine m(false);
  // Each register gets a number of its own, so a restore that mixes two of them up fails as surely
  // as one that is left out.
  for (u32 n = 13; n < 32; ++n) m.cpu().regs.gpr[n] = 0x1000 * n + 7;
  for (u32 n = 14; n < 32; ++n) m.cpu().regs.fpr[n].ps0 = f64(n) + 0.25;
  m.set_bytes(kStream, {0x12, 0x34});
  EXPECT_EQ(m.call(Decode, {kStream, 2, kDecoded}), 0u);
  for (u32 n = 13; n < 32; ++n) EXPECT_EQ(m.cpu().regs.gpr[n], 0x1000 * n + 7) << n;
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(m.cpu().regs.fpr[n].ps0, f64(n) + 0.25) << n;
}

}  // namespace
}  // namespace korv::game::codec_testing
