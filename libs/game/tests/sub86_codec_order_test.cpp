// The order of the codecs' guest stores where their steps fix it: the
// entries' set-up, the colour conversion's loop nest, the transforms' output
// order and the movie decoder's bit-reader updates; by the ports alone (the
// write log).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub86_codec.h"

namespace korv::game::codec_testing {
namespace {

// The addresses of a call's stores outside the stack, in order.
std::vector<u32> store_addresses(const DriverMachine& m) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : *m.stores())
    if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop + 0x100) out.push_back(e.addr);
  return out;
}

// Clamping to the vector's size makes a call with too few stores fail the comparison instead of
// reading past the end.
std::vector<u32> first(const std::vector<u32>& v, std::size_t n) {
  return std::vector<u32>(v.begin(), v.begin() + std::min(n, v.size()));
}

TEST(CodecStoreOrder, TheEncoderSetsItsWordsUpInItsOrder) {
  using namespace snapshot;
  SnapshotMachine m(false);
  m.call(Encode, {kPicture, 0, 0, kStream, 0x1000});
  // Only the set-up is compared, as the encoder's later stores depend on the picture. The three
  // state words are stored from the highest address down.
  EXPECT_EQ(first(store_addresses(m), 7), (std::vector<u32>{kSize, kBitCount, kCursor, kStart, kEncoderState + 2080,
                                                             kEncoderState + 2076, kEncoderState + 2072}));
}

TEST(CodecStoreOrder, TheDecoderSetsItsWordsUpInItsOrder) {
  using namespace snapshot;
  SnapshotMachine m(false);
  // Two bytes with no marker in them end the call early: the first marker search runs off the end.
  // Its pointer updates come after the seven set-up stores and are cut off by `first`.
  m.set_bytes(kStream, {0x12, 0x34});
  m.call(Decode, {kStream, 2, kDecoded});
  EXPECT_EQ(first(store_addresses(m), 7), (std::vector<u32>{kStreamSize, kReadPointer, kStreamStart,
                                                             kDecoderState + 2080, kDecoderState + 2076,
                                                             kDecoderState + 2072, kBitsLeft}));
}

TEST(CodecStoreOrder, ColourConversionWritesChromaThenLumaTileByTile) {
  using namespace snapshot;
  SnapshotMachine m(false);
  m.call(Colour, {kPicture, 0, 0, 16, 16});
  const std::vector<u32> stores = store_addresses(m);
  // Each of the four tiles gives 16 pairs of chroma stores and 64 luma stores, 96 in all, and 4 *
  // 96 = 384.
  ASSERT_EQ(stores.size(), 384u);
  std::vector<u32> expected;
  const u32 blocks = kEncoderState + 280;
  for (u32 ty = 0; ty < 2; ++ty)
    for (u32 tx = 0; tx < 2; ++tx) {
      for (u32 q = 0; q < 4; ++q)
        for (u32 s = 0; s < 4; ++s) {
          // Each luma block `q` fills one quarter of the 8x8 chroma blocks, so a 4x4 tile gives
          // 2x2 samples there. For ty 0, tx 1, q 1, s 3 the element is 8 + 4 + 2 + 1 = 15, stored
          // at blocks + 1084 and then blocks + 1340.
          const u32 element = 8 * (4 * (q >> 1) + 2 * ty + (s >> 1)) + 4 * (q & 1) + 2 * tx + (s & 1);
          expected.push_back(blocks + 1024 + 4 * element);
          expected.push_back(blocks + 1280 + 4 * element);
        }
      // For luma the block index is innermost: the same pixel position is written in all four
      // blocks before the next position. With chroma above, `q` is the outer loop.
      for (u32 py = 0; py < 4; ++py)
        for (u32 px = 0; px < 4; ++px)
          for (u32 q = 0; q < 4; ++q) expected.push_back(blocks + 256 * q + 4 * (8 * (4 * ty + py) + 4 * tx + px));
    }
  EXPECT_EQ(stores, expected);
}

TEST(CodecStoreOrder, TheForwardTransformWritesEachPassInItsOrderThenShifts) {
  using namespace snapshot;
  SnapshotMachine m(false);
  const u32 block = kEncoderState + 280;
  for (u32 i = 0; i < 64; ++i) m.set_u32(block + 4 * i, i);
  m.call(Forward, {block});
  const std::vector<u32> stores = store_addresses(m);
  // Rows, columns and the final shift each store all 64 words once.
  ASSERT_EQ(stores.size(), 3u * 64);
  // The order in which one row or column stores its eight results. The second store of row 0 goes
  // to block + 16, and that of column 0 to block + 128.
  const u32 order[8] = {0, 4, 6, 2, 7, 5, 3, 1};
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(stores[k], block + 4 * order[k]) << "row 0, " << k;
    EXPECT_EQ(stores[64 + k], block + 32 * order[k]) << "column 0, " << k;
  }
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(stores[128 + i], block + 4 * i);
}

TEST(CodecStoreOrder, TheInverseTransformWritesRowsThenColumnsInOrder) {
  using namespace snapshot;
  SnapshotMachine m(false);
  const u32 block = kDecoderState + 280;
  // The block is left unfilled because the order of the stores does not depend on the values.
  m.call(Inverse, {block});
  const std::vector<u32> stores = store_addresses(m);
  ASSERT_EQ(stores.size(), 128u);
  for (u32 r = 0; r < 8; ++r)
    for (u32 n = 0; n < 8; ++n) {
      // Rows take stores 0 to 63 and columns 64 to 127. For r 2, n 3, store 19 is at block + 76
      // and store 83 at block + 104.
      EXPECT_EQ(stores[8 * r + n], block + 32 * r + 4 * n);
      EXPECT_EQ(stores[64 + 8 * r + n], block + 4 * r + 32 * n);
    }
}

// The reader's updates: a new word takes the pointer first, then the word;
// a value across words the word, the pointer, then the position.
TEST(CodecStoreOrder, TheMovieBitReaderStoresInItsOrder) {
  using namespace zmv;
  struct Case {
    const char* what;
    // Counts from 1 at the word's highest bit, so 33 means that all 32 bits are used.
    u32 pos;
    std::vector<u32> order;  // the first stores to S + 0, + 4, + 8
  };
  // From 28, the two-bit symbol moves the position to 30, which is the first store. The value then
  // takes bits 30 to 32 and two bits of the next word, giving the other three stores.
  const Case cases[] = {
      {"a symbol at 33 takes a new word", 33, {kWork + 0, kWork + 4, kWork + 8}},
      {"a value of 5 bits from 30", 28, {kWork + 8, kWork + 4, kWork + 0, kWork + 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZmvMachine m(false);
    HuffSpec dc;
    dc.bits[1] = 2;  // 00: category 5, 01: category 0
    dc.vals = {5, 0};
    HuffSpec ac;
    // A single one-bit code for symbol 0 ends the block straight after its DC value, which keeps
    // the reader's updates few.
    ac.bits[0] = 1;
    ac.vals = {0};
    place_huff_table(m, slot(2), dc, kFrame + 0x8000);
    place_huff_table(m, slot(3), ac, kFrame + 0x8100);
    m.set_u32(kUdc, slot(2));
    m.set_u32(kUac, slot(3));
    BitWriter bits;
    // Filler ones occupy the positions before the symbol: 32 of them for position 33, 27 for
    // position 28.
    for (u32 i = 1; i < c.pos; ++i) bits.put(1, 1);
    bits.put(c.pos == 33 ? 1 : 0, 2);  // category 0 at 33; category 5 at 28
    if (c.pos != 33) bits.put(0x15, 5);
    bits.put(0, 1);
    std::vector<u8> bytes = bits.bytes();
    // The padding lets the reader load the whole second word from bytes set here; the stream
    // itself is only 35 bits, or 5 bytes.
    bytes.resize(bytes.size() + 8, 0);
    m.set_bytes(kFrame, bytes);
    m.set_u32(kWork + 0, kFrame);
    // The reader keeps a copy of the word its pointer is at, so the two must agree before the
    // call.
    m.set_u32(kWork + 4, m.u32_at(kFrame));
    m.set_u32(kWork + 8, c.pos);
    m.call(BlockU, {kWork, kWork + 0x1000});
    std::vector<u32> reader;
    for (const u32 a : store_addresses(m))
      if (a == kWork + 0 || a == kWork + 4 || a == kWork + 8) reader.push_back(a);
    EXPECT_EQ(first(reader, c.order.size()), c.order);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
