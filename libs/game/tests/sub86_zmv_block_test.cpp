// The movie decoder's block decoders: one 8x8 block per call from the
// word-wise bit reader, through the 5-bit look-ahead and the length-by-length
// search, across word boundaries at every bit position; by the ports alone
// and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub86_codec.h"
#include "zigzag_order.h"

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

constexpr u32 kSymbols = kFrame + 0x8000;  // the tables' symbols (in the frame, as DHT leaves them)
constexpr u32 kBlock = kWork + 0x1000;

struct Member {
  const char* name;
  u32 addr;
  u32 predictor;  // state offset
  bool chroma;
};
constexpr Member kMembers[] = {
    {"Y", BlockY, 2110, false}, {"U", BlockU, 2154, true}, {"V", BlockV, 2198, true}};

// A table of the given symbols and lengths (in canonical order).
HuffSpec table_of(const std::vector<std::pair<u8, u32>>& codes) {
  HuffSpec spec;
  for (const auto& [symbol, length] : codes) {
    ++spec.bits[length - 1];
    spec.vals.push_back(symbol);
  }
  return spec;
}

// The state with its tables in the four slots (DC and AC for Y in 0 and 1,
// for U and V in 2 and 3), the six table words, and the bit reader at `pos`
// of the first word of the stream at kFrame.
void set_up(ZmvMachine& m, const HuffSpec tables[4], const std::vector<u8>& stream, u32 pos) {
  for (u32 n = 0; n < 4; ++n) place_huff_table(m, slot(n), tables[n], kSymbols + 0x200 * n);
  m.set_u32(kYdc, slot(0));
  m.set_u32(kYac, slot(1));
  m.set_u32(kUdc, slot(2));
  m.set_u32(kUac, slot(3));
  m.set_u32(kVdc, slot(2));
  m.set_u32(kVac, slot(3));
  std::vector<u8> bytes = stream;
  bytes.resize(bytes.size() + 16, 0);
  m.set_bytes(kFrame, bytes);
  m.set_u32(kWork + 0, kFrame);
  m.set_u32(kWork + 4, m.u32_at(kFrame));
  m.set_u32(kWork + 8, pos);
}

void standard_tables(HuffSpec tables[4]) {
  tables[0] = dc_luminance();
  tables[1] = ac_luminance();
  tables[2] = dc_chrominance();
  tables[3] = ac_chrominance();
}

// Bits consumed since the start of the stream, from the reader's state.
u32 bits_consumed(ZmvMachine& m) { return 8 * (m.u32_at(kWork + 0) - kFrame) + m.u32_at(kWork + 8) - 1; }

Block block_at(ZmvMachine& m, u32 addr) {
  Block b{};
  for (u32 i = 0; i < 64; ++i) b[i] = i16(m.u16_at(addr + 2 * i));
  return b;
}

// Blocks of many shapes: sparse, dense, all 63 AC, long runs, extremes.
std::vector<Block> sample_blocks(u32 seed, u32 count) {
  std::vector<Block> out;
  u32 x = seed * 2654435761u + 1;
  auto next = [&x] { return x = x * 1103515245u + 12345u, x >> 8; };
  for (u32 n = 0; n < count; ++n) {
    Block b{};
    const u32 shape = n % 6;
    b[0] = i16(i32(next() % 2048) - 1024);
    for (u32 k = 1; k < 64; ++k) {
      const u32 r = next();
      const bool set = shape == 0 ? false
                       : shape == 1 ? r % 2 == 0
                       : shape == 2 ? true
                       : shape == 3 ? k == 63 || k == 17
                       : shape == 4 ? r % 9 == 0
                                    : k < 4;
      if (set) {
        i32 v = i32((r >> 4) % (shape == 4 ? 2047 : 63)) - (shape == 4 ? 1023 : 31);
        if (v == 0) v = shape == 2 ? -1023 : 1;
        b[testing::kZigZag[k]] = i16(v);
      }
    }
    out.push_back(b);
  }
  return out;
}

TEST(ZmvBlockDecoding, BlocksDecodeToTheirCoefficientsFromEveryBitPosition) {
  HuffSpec tables[4];
  standard_tables(tables);
  const HuffCodes dc[2] = {canonical_codes(tables[0]), canonical_codes(tables[2])};
  const HuffCodes ac[2] = {canonical_codes(tables[1]), canonical_codes(tables[3])};
  for (const Member& member : kMembers) {
    for (u32 pos = 1; pos <= 33; ++pos) {
      for (const Way& way : kWays) {
        SCOPED_TRACE(fmt::format("{} from position {} ({})", member.name, pos, way.name));
        const std::vector<Block> blocks = sample_blocks(pos * 3 + member.addr, 6);
        BitWriter bits;
        bits.put(0x2A5A5A5A, pos - 1 > 30 ? 30 : pos - 1);
        if (pos - 1 > 30) bits.put(1, pos - 1 - 30);
        i32 predictor = 300;
        for (const Block& b : blocks) encode_block(bits, b, predictor, dc[member.chroma], ac[member.chroma]);
        ZmvMachine m(way.lockstep);
        set_up(m, tables, bits.bytes(), pos);
        m.set_u16(kWork + member.predictor, 300);
        u32 expected_bits = pos - 1;
        BitWriter counted;
        i32 counted_predictor = 300;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          m.fill(kBlock, 128, 0xA5);
          m.call(member.addr, {kWork, kBlock});
          EXPECT_EQ(block_at(m, kBlock), blocks[i]) << "block " << i;
          EXPECT_EQ(i16(m.u16_at(kWork + member.predictor)), blocks[i][0]);
          encode_block(counted, blocks[i], counted_predictor, dc[member.chroma], ac[member.chroma]);
          EXPECT_EQ(bits_consumed(m), expected_bits + counted.bit_count()) << "block " << i;
          EXPECT_EQ(m.u32_at(kWork + 4), m.u32_at(m.u32_at(kWork + 0)));
        }
      }
    }
  }
}

// One DC symbol 0 of a chosen length at a chosen position, then the end of
// block: where the reader stands after each.
struct BoundaryCase {
  const char* what;
  u32 pos;
  u32 dc_length;           // the code of DC symbol 0
  u32 final_pos;           // after the 2-bit end of block
  u32 words;               // words taken
};

TEST(ZmvBlockDecoding, CodesAcrossAWordBoundaryLeaveTheReaderWhereThePartsSay) {
  const BoundaryCase cases[] = {
      {"5 bits at 28 by the look-ahead, then the end of block after a reload", 28, 5, 3, 1},
      {"4 bits at 29 end on the word's last bit", 29, 4, 3, 1},
      {"4 bits at 30 cross: re-read as 3 bits and 1", 30, 4, 4, 1},
      {"1 bit at 32 takes the next word", 32, 1, 3, 1},
      {"2 bits at 33 from a new word", 33, 2, 5, 1},
      {"7 bits at 31 by the search from length 3", 31, 7, 8, 1},
      {"9 bits at 20 by the search within the word", 20, 9, 31, 0},
      {"9 bits at 27 by the search across the word", 27, 9, 6, 1},
      {"12 bits at 33 by the search in a new word", 33, 12, 15, 1},
      {"8 bits at 32 by the search from the last bit", 32, 8, 10, 1},
  };
  for (const BoundaryCase& c : cases) {
    for (const Member& member : kMembers) {
      for (const Way& way : kWays) {
        SCOPED_TRACE(fmt::format("{}: {} ({})", c.what, member.name, way.name));
        // DC: symbol 0 gets the last code of its length, after codes of
        // other symbols, so that its bits are not all 0.
        std::vector<std::pair<u8, u32>> dc;
        for (u32 l = 1; l < c.dc_length; ++l) dc.push_back({u8(l), l});
        dc.push_back({5, c.dc_length});
        dc.push_back({0, c.dc_length});
        HuffSpec tables[4];
        tables[0] = tables[2] = table_of(dc);
        tables[1] = tables[3] = table_of({{0x01, 1}, {0x00, 2}, {0x11, 3}});
        const HuffCodes dc_codes = canonical_codes(tables[0]);
        BitWriter bits;
        for (u32 i = 0; i + 1 < c.pos; ++i) bits.put(i & 1, 1);
        const auto [code, length] = dc_codes.of(0);
        bits.put(code, length);
        bits.put(2, 2);  // end of block: 10
        ZmvMachine m(way.lockstep);
        set_up(m, tables, bits.bytes(), c.pos);
        m.set_u16(kWork + member.predictor, 0x1234);
        m.call(member.addr, {kWork, kBlock});
        EXPECT_EQ(m.u32_at(kWork + 8), c.final_pos);
        EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 4 * c.words);
        EXPECT_EQ(m.u32_at(kWork + 4), m.u32_at(kFrame + 4 * c.words));
        Block expected{};
        expected[0] = 0x1234;
        EXPECT_EQ(block_at(m, kBlock), expected);
      }
    }
  }
}

// The DC difference's bits: ending on the word's last bit they take no new
// word (the end of block then does); one bit more takes it at once.
TEST(ZmvBlockDecoding, AValueEndingOnTheWordsLastBitDoesNotTakeTheNextWord) {
  struct Case {
    u32 pos;                     // of the 2-bit DC code of category 3
    std::vector<u32> positions;  // the stores of the position, in order
  };
  for (const Case& c : {Case{28, {30, 33, 2}}, Case{29, {31, 2, 3}}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("position {} ({})", c.pos, way.name));
      HuffSpec tables[4];
      tables[0] = tables[2] = table_of({{3, 2}, {0, 2}});
      tables[1] = tables[3] = table_of({{0x00, 1}, {0x01, 2}});
      BitWriter bits;
      for (u32 i = 0; i + 1 < c.pos; ++i) bits.put(1, 1);
      bits.put(0, 2);  // category 3
      bits.put(5, 3);  // 101: +5
      bits.put(0, 1);  // end of block
      ZmvMachine m(way.lockstep);
      set_up(m, tables, bits.bytes(), c.pos);
      m.call(BlockU, {kWork, kBlock});
      EXPECT_EQ(i16(m.u16_at(kWork + 2154)), 5);
      EXPECT_EQ(bits_consumed(m), c.pos - 1 + 6);
      EXPECT_EQ(m.u32_at(kWork + 8), c.positions.back());
      if (m.stores()) {
        std::vector<u32> positions;
        for (const mem::WriteLogEntry& e : *m.stores())
          if (e.addr == kWork + 8) positions.push_back(u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3]);
        EXPECT_EQ(positions, c.positions);
      }
    }
  }
}

TEST(ZmvBlockDecoding, ExtendGivesNegativeValuesForALeadingZero) {
  struct Case {
    u32 size, bits;
    i16 value;
  };
  const Case cases[] = {{1, 0, -1}, {1, 1, 1}, {3, 0, -7}, {3, 3, -4}, {3, 4, 4}, {3, 7, 7}, {10, 0, -1023},
                        {10, 512, 512}, {11, 1023, -1024}};
  for (const Case& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} bits {} ({})", c.size, c.bits, way.name));
      HuffSpec tables[4];
      tables[0] = tables[2] = table_of({{u8(c.size), 2}, {0, 2}});
      std::vector<std::pair<u8, u32>> ac = {{0x00, 2}};
      if (c.size <= 10) ac.push_back({u8(c.size), 2});
      tables[1] = tables[3] = table_of(ac);
      BitWriter bits;
      bits.put(0, 2);
      bits.put(c.bits, c.size);
      if (c.size <= 10) {  // the same as the first AC value
        bits.put(1, 2);
        bits.put(c.bits, c.size);
      }
      bits.put(0, 2);
      ZmvMachine m(way.lockstep);
      set_up(m, tables, bits.bytes(), 1);
      m.call(BlockV, {kWork, kBlock});
      EXPECT_EQ(i16(m.u16_at(kBlock)), c.value);
      if (c.size <= 10) {
        EXPECT_EQ(i16(m.u16_at(kBlock + 2)), c.value);
      }
    }
  }
}

TEST(ZmvBlockDecoding, ThePredictorWrapsIn16Bits) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    HuffSpec tables[4];
    standard_tables(tables);
    BitWriter bits;
    const HuffCodes dc = canonical_codes(tables[0]), ac = canonical_codes(tables[1]);
    bits.put_code(dc, 1);
    bits.put(1, 1);
    bits.put_code(ac, 0);
    ZmvMachine m(way.lockstep);
    set_up(m, tables, bits.bytes(), 1);
    m.set_u16(kWork + 2110, 32767);
    m.call(BlockY, {kWork, kBlock});
    EXPECT_EQ(m.u16_at(kWork + 2110), 0x8000);
    EXPECT_EQ(m.u16_at(kBlock), 0x8000);
  }
}

// Run/size bytes as they end or carry a block.
struct RunCase {
  const char* what;
  std::vector<std::pair<u8, u32>> symbols;        // AC symbols and their size bits
  std::vector<std::pair<u32, i16>> coefficients;  // zig-zag position, value
  u32 trailing;                                   // bits after the block that stay unread
};

TEST(ZmvBlockDecoding, RunsZeroRunsAndEndsOfBlock) {
  std::vector<std::pair<u8, u32>> ones;
  std::vector<std::pair<u32, i16>> all;
  for (u32 k = 1; k < 64; ++k) {
    ones.push_back({0x01, 1});
    all.push_back({k, 1});
  }
  const RunCase cases[] = {
      {"end of block at once", {{0x00, 0}}, {}, 7},
      {"a coefficient at 63 ends the block", {{0xF0, 0}, {0xF0, 0}, {0xF0, 0}, {0xE1, 1}}, {{63, 1}}, 7},
      {"63 coefficients end the block", ones, all, 7},
      {"16 zeros carrying k to 64 end it", {{0xF0, 0}, {0xF0, 0}, {0xE1, 1}, {0xF0, 0}}, {{47, 1}}, 7},
      {"16 zeros at k = 49 end it", {{0xF0, 0}, {0xF0, 0}, {0xF0, 0}, {0xF0, 0}}, {}, 5},
      {"size 0 with run 3 ends it as 0x00 does", {{0x21, 0}, {0x30, 0}}, {{3, -1}}, 6},
      // k = 49 + 15 = 64: the value goes to the natural-order table's entry
      // 64, which the fixture's table maps to 63.
      {"a run carrying k past 63 stores through the table's tail", {{0xF0, 0}, {0xF0, 0}, {0xF0, 0}, {0xF1, 0}},
       {{63, -1}}, 6},
  };
  for (const RunCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      HuffSpec tables[4];
      tables[0] = tables[2] = table_of({{0, 2}, {1, 2}});
      tables[1] = tables[3] =
          table_of({{0x00, 4}, {0x01, 4}, {0x30, 4}, {0xE1, 4}, {0xF0, 4}, {0xF1, 4}, {0x21, 4}});
      const HuffCodes codes = canonical_codes(tables[1]);
      BitWriter bits;
      bits.put(0, 2);  // DC category 0
      for (const auto& [rs, value] : c.symbols) {
        bits.put(codes.of(rs).first, 4);
        if (rs & 15) bits.put(value, rs & 15);
      }
      const u32 block_bits = bits.bit_count();
      bits.put(0x55, c.trailing);
      ZmvMachine m(way.lockstep);
      set_up(m, tables, bits.bytes(), 1);
      m.fill(kBlock, 128, 0x3C);
      m.call(BlockU, {kWork, kBlock});
      EXPECT_EQ(bits_consumed(m), block_bits);
      Block expected{};
      for (const auto& [k, v] : c.coefficients) expected[testing::kZigZag[k]] = v;
      EXPECT_EQ(block_at(m, kBlock), expected);
    }
  }
}

TEST(ZmvBlockDecoding, TheBlocksFourLinesAreClearedFromTheAlignedAddress) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    HuffSpec tables[4];
    standard_tables(tables);
    const HuffCodes dc = canonical_codes(tables[2]), ac = canonical_codes(tables[3]);
    BitWriter bits;
    Block b{};
    b[0] = 9;
    b[1] = -3;
    i32 predictor = 0;
    encode_block(bits, b, predictor, dc, ac);
    ZmvMachine m(way.lockstep);
    set_up(m, tables, bits.bytes(), 1);
    m.fill(kBlock, 0x100, 0x77);
    m.call(BlockV, {kWork, kBlock + 8});
    // Lines at kBlock .. kBlock + 128; the coefficients from kBlock + 8.
    EXPECT_EQ(m.bytes_at(kBlock, 8), std::vector<u8>(8, 0));
    EXPECT_EQ(m.u16_at(kBlock + 8), 9);
    EXPECT_EQ(m.u16_at(kBlock + 10), 0xFFFD);
    EXPECT_EQ(m.bytes_at(kBlock + 12, 116), std::vector<u8>(116, 0));
    EXPECT_EQ(m.bytes_at(kBlock + 128, 8), std::vector<u8>(8, 0x77));
  }
}

// The luma member keeps position and word in registers through its AC loop
// and stores them once, position first; the others store the position
// after every code.
TEST(ZmvBlockDecoding, TheLumaMemberStoresPositionAndWordLast) {
  HuffSpec tables[4];
  standard_tables(tables);
  const HuffCodes dc = canonical_codes(tables[0]), ac = canonical_codes(tables[1]);
  Block b{};
  b[0] = 1;
  b[8] = 2;
  for (const Member& member : kMembers) {
    SCOPED_TRACE(member.name);
    BitWriter bits;
    i32 predictor = 0;
    encode_block(bits, b, predictor, member.chroma ? canonical_codes(tables[2]) : dc,
                 member.chroma ? canonical_codes(tables[3]) : ac);
    ZmvMachine m(false);
    set_up(m, tables, bits.bytes(), 5);
    m.call(member.addr, {kWork, kBlock});
    const std::vector<std::string> stores = m.stores_outside_stack();
    ASSERT_GE(stores.size(), 2u);
    const std::string pos = fmt::format("{:08X}: {:08X}", kWork + 8, m.u32_at(kWork + 8));
    if (member.addr == BlockY) {
      EXPECT_EQ(stores[stores.size() - 2], pos);
      EXPECT_EQ(stores.back(), fmt::format("{:08X}: {:08X}", kWork + 4, m.u32_at(kWork + 4)));
    } else {
      EXPECT_EQ(stores.back(), pos);
    }
  }
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// No byte stuffing: FF 00 are two bytes of data. A decoder that dropped the
// 00 would read the end of block from the next FF.
TEST(ZmvBlockDecoding, FF00AreTwoDataBytes) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    HuffSpec tables[4];
    tables[0] = tables[2] = table_of({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {9, 8}, {0, 8}});
    tables[1] = tables[3] = table_of({{0x00, 2}, {0x01, 2}, {0x11, 2}});
    ZmvMachine m(way.lockstep);
    set_up(m, tables, {0xFF, 0x00, 0xFF, 0xFF}, 1);
    m.set_u16(kWork + 2198, 44);
    m.call(BlockV, {kWork, kBlock});
    EXPECT_EQ(bits_consumed(m), 10u);
    Block expected{};
    expected[0] = 44;
    EXPECT_EQ(block_at(m, kBlock), expected);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
