// The movie decoder's Huffman tables: the size and code lists of T.81 Annex
// C claimed from the work cursor, the maximum codes and value offsets of each
// length, and the DHT reader that drives them slot by slot; by the ports
// alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub86_codec.h"

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// Checks the Huffman table code at two levels. The first tests call the three builders directly,
// with the counts written at this address and the cursor and record fields set by hand, as the DHT
// reader would leave them. The later ones feed whole segments to the reader and inspect the
// records, the read pointer, the cursor and the mask of valid tables. Many tests loop over kWays,
// so the same expectations hold for the ports alone and in lockstep with the guest code.
constexpr u32 kCounts = kFrame + 0x100;

struct CountsCase {
  const char* what;
  HuffSpec spec;
  std::vector<u8> sizes;  // the size list, its 0 included
  std::vector<u32> codes;
};

TEST(ZmvHuffmanLists, SizeAndCodeListsFollowAnnexCFromTheWorkCursor) {
  HuffSpec one;
  one.bits[0] = 1;
  one.vals = {7};
  std::vector<CountsCase> cases;
  cases.push_back({"all counts 0", HuffSpec(), {0}, {}});
  cases.push_back({"one code of length 1", one, {1, 0}, {0}});
  // One code of length 2, five of length 3 and one for each length from 4 to 9. The step from one
  // length to the next adds 1 and doubles: 0 becomes 2, 6 becomes 14, and 254 becomes 510.
  cases.push_back({"the DC luminance counts", dc_luminance(), {2, 3, 3, 3, 3, 3, 4, 5, 6, 7, 8, 9, 0},
                   {0, 2, 3, 4, 5, 6, 14, 30, 62, 126, 254, 510}});
  for (const CountsCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      constexpr u32 kCursor = kWork + 2336 + 0x43;  // not aligned: the lists are not
      m.set_u32(kWork + kWorkCursor, kCursor);
      m.set_bytes(kCounts, std::vector<u8>(c.spec.bits.begin(), c.spec.bits.end()));
      EXPECT_EQ(m.call(SizeTable, {kWork, 2, kCounts}), 0u);
      const u32 t = slot(2);
      EXPECT_EQ(m.u32_at(t + 220), kCursor);
      EXPECT_EQ(m.u32_at(kWork + kWorkCursor), kCursor + c.sizes.size());
      EXPECT_EQ(m.bytes_at(kCursor, u32(c.sizes.size())), c.sizes);
      EXPECT_EQ(m.u32_at(t + 228), c.codes.size());
      EXPECT_EQ(m.call(CodeTable, {kWork, 2}), 0u);
      // The codes start right behind the terminating 0. With all counts 0 that is one byte past
      // the cursor, and the code builder then claims nothing more.
      const u32 codes_at = kCursor + u32(c.sizes.size());
      EXPECT_EQ(m.u32_at(t + 224), codes_at);
      EXPECT_EQ(m.u32_at(kWork + kWorkCursor), codes_at + 4 * c.codes.size());
      for (std::size_t k = 0; k < c.codes.size(); ++k) EXPECT_EQ(m.u32_at(codes_at + 4 * u32(k)), c.codes[k]) << k;
    }
  }
}

TEST(ZmvHuffmanLists, CodesUpTo16BitsAreTheCanonicalOnes) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    const HuffSpec spec = ac_luminance();
    const HuffCodes expected = canonical_codes(spec);
    m.set_u32(kWork + kWorkCursor, kWork + 2336);
    m.set_bytes(kCounts, std::vector<u8>(spec.bits.begin(), spec.bits.end()));
    m.call(SizeTable, {kWork, 1, kCounts});
    m.call(CodeTable, {kWork, 1});
    // The size and code builders do not set the counts pointer at + 216. The DHT reader normally
    // does, so it has to be stored here before the decoder tables are built.
    m.set_u32(slot(1) + 216, kCounts);
    m.call(DecoderTables, {kWork, 1});
    const u32 t = slot(1), sizes = m.u32_at(t + 220), codes = m.u32_at(t + 224);
    ASSERT_EQ(m.u32_at(t + 228), 162u);
    for (u32 k = 0; k < 162; ++k) {
      EXPECT_EQ(m.u8_at(sizes + k), expected.length[k]) << k;
      EXPECT_EQ(m.u32_at(codes + 4 * k), expected.code[k]) << k;
    }
    EXPECT_EQ(m.u8_at(sizes + 162), 0);
    EXPECT_EQ(m.u32_at(t + 72 + 4 * 15), 0xFFFEu);  // 16 bits: the last code, all ones but one
  }
}

TEST(ZmvHuffmanLists, DecoderTablesGiveMaximumCodesAndValueOffsetsPerLength) {
  // Index i stands for length i + 1, and entry 16 is the fixed limit stored at + 136. Lengths
  // without codes hold -1.
  const i32 maxcode[17] = {-1, 0, 6, 14, 30, 62, 126, 254, 510, -1, -1, -1, -1, -1, -1, -1, 0xFFFFF};
  // Index of the first symbol of a length minus its first code: length 3 starts at symbol 1 with
  // code 2, giving -1, and length 4 at symbol 6 with code 14, giving -8.
  const i32 valoffset[16] = {-1, 0, -1, -8, -23, -54, -117, -244, -499, -1, -1, -1, -1, -1, -1, -1};
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    const HuffSpec spec = dc_luminance();
    m.set_u32(kWork + kWorkCursor, kWork + 2336);
    m.set_bytes(kCounts, std::vector<u8>(spec.bits.begin(), spec.bits.end()));
    // Lengths without codes get -1 over whatever was there.
    for (u32 i = 0; i < 16; ++i) m.set_u32(slot(0) + 144 + 4 * i, 0x5A5A0000 + i);
    m.call(SizeTable, {kWork, 0, kCounts});
    m.call(CodeTable, {kWork, 0});
    m.set_u32(slot(0) + 216, kCounts);
    EXPECT_EQ(m.call(DecoderTables, {kWork, 0}), 0u);
    for (u32 i = 0; i < 17; ++i) EXPECT_EQ(i32(m.u32_at(slot(0) + 72 + 4 * i)), maxcode[i]) << "maxcode " << i;
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(i32(m.u32_at(slot(0) + 144 + 4 * i)), valoffset[i]) << "valoffset " << i;
    // The fill above ends at + 204, so the word at + 208 also still has its initial 0.
    EXPECT_EQ(m.u32_at(slot(0) + 68), 0u);   // never written
    EXPECT_EQ(m.u32_at(slot(0) + 140), 0u);  // never written
    EXPECT_EQ(m.u32_at(slot(0) + 208), 0u);  // valoffset of length 17: never written
  }
}

// The shims hand the builders the slot's low byte and leave 0 in r3.
TEST(ZmvHuffmanLists, TheBuildersTakeTheSlotsLowByteAndLeaveR3Zero) {
  ZmvMachine m(false);
  const HuffSpec spec = dc_chrominance();
  m.set_u32(kWork + kWorkCursor, kWork + 2336);
  m.set_bytes(kCounts, std::vector<u8>(spec.bits.begin(), spec.bits.end()));
  // 0x101 has the low byte 1, so the results must turn up in slot 1.
  EXPECT_EQ(m.call(SizeTable, {kWork, 0x101, kCounts}), 0u);
  EXPECT_EQ(m.u32_at(slot(1) + 220), kWork + 2336);
  EXPECT_EQ(m.u32_at(slot(1) + 228), 12u);
  // r3 goes in holding the work address, so the 0 expected below has to be left there by the call.
  m.cpu().regs.gpr[3] = kWork;
  m.cpu().regs.gpr[4] = 0xFF01;
  m.call(CodeTable, {kWork, 0xFF01});
  EXPECT_EQ(m.cpu().regs.gpr[3], 0u);
  // 12 sizes and their closing 0 put the codes 13 bytes after the start.
  EXPECT_EQ(m.u32_at(slot(1) + 224), kWork + 2336 + 13);
  m.set_u32(slot(1) + 216, kCounts);
  EXPECT_EQ(m.call(DecoderTables, {kWork, 0x7701}), 0u);
  EXPECT_EQ(m.u32_at(slot(1) + 72 + 4), 2u);  // three codes of length 2: 00, 01, 10
}

// ---- The DHT reader ----

struct DhtCase {
  const char* what;
  // Class and id byte with its table, in segment order.
  std::vector<std::pair<u8, HuffSpec>> tables;
  u8 mask;                 // the valid-table bits after it
  std::vector<u32> slots;  // the slot of each table
};

TEST(ZmvHuffmanSpecification, ReadsEveryTableOfASegmentIntoItsSlot) {
  const DhtCase cases[] = {
      {"DC 0 and AC 0", {{0x00, dc_luminance()}, {0x10, ac_luminance()}}, 0x03, {0, 1}},
      {"all four", {{0x11, ac_chrominance()}, {0x01, dc_chrominance()}, {0x10, ac_luminance()}, {0x00, dc_luminance()}},
       0x0F, {3, 2, 1, 0}},
      {"AC 1 alone", {{0x11, ac_chrominance()}}, 0x08, {3}},
  };
  for (const DhtCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      const std::vector<u8> segment = dht_segment(c.tables);
      m.set_bytes(kFrame, segment);
      // The reader expects the pointer on the length field, past the two marker bytes.
      m.set_u32(kWork + 0, kFrame + 2);
      m.set_u32(kWork + kWorkCursor, kWork + 2336);
      EXPECT_EQ(m.call(HuffmanSpec, {kWork}), 0u);
      EXPECT_EQ(m.u32_at(kWork + 0), kFrame + segment.size());
      EXPECT_EQ(m.u8_at(kWork + 120), c.mask);
      // Follows the class byte of the current table. The first comes after marker and length, the
      // counts start 1 byte later and the symbols 17 bytes later.
      u32 at = kFrame + 4;
      for (std::size_t i = 0; i < c.tables.size(); ++i) {
        const HuffSpec& spec = c.tables[i].second;
        const u32 t = slot(c.slots[i]);
        SCOPED_TRACE(fmt::format("slot {}", c.slots[i]));
        EXPECT_EQ(m.u32_at(t + 216), at + 1);
        EXPECT_EQ(m.u32_at(t + 64), at + 17);
        EXPECT_EQ(m.u16_at(t + 232), spec.vals.size());
        EXPECT_EQ(m.u32_at(t + 228), spec.vals.size());
        // The decoding limits as the symbols' own canonical codes give them.
        const HuffCodes codes = canonical_codes(spec);
        std::size_t p = 0;
        for (u32 l = 0; l < 16; ++l) {
          if (spec.bits[l] == 0) {
            EXPECT_EQ(m.u32_at(t + 72 + 4 * l), 0xFFFFFFFFu) << l;
            continue;
          }
          // The difference is taken in u32, so a negative offset wraps to the same bits the
          // builder stores.
          EXPECT_EQ(m.u32_at(t + 144 + 4 * l), u32(p) - codes.code[p]) << l;
          p += spec.bits[l];
          EXPECT_EQ(m.u32_at(t + 72 + 4 * l), codes.code[p - 1]) << l;
        }
        EXPECT_EQ(m.u32_at(t + 136), 0xFFFFFu);
        at += u32(17 + spec.vals.size());
      }
    }
  }
}

TEST(ZmvHuffmanSpecification, ClassBytesBeyondSlot7LeaveTheValidBits) {
  for (const u8 id : {u8(0x2F), u8(0x04)}) {
    SCOPED_TRACE(fmt::format("class byte {:#x}", id));
    ZmvMachine m(false);
    m.set_bytes(kFrame, dht_segment({{id, dc_chrominance()}}));
    m.set_u32(kWork + 0, kFrame + 2);
    // The record of slot 32 spans 136 + 236 * 32 = 7688 to 7924, so the lists are placed well
    // above it.
    m.set_u32(kWork + kWorkCursor, kWork + 0x4000);
    // Bits 0 and 2 are set beforehand, which shows that the reader keeps old bits as well as
    // adding none: bit 8 falls outside the byte, and a shift by 32 gives 0.
    m.set_u8(kWork + 120, 0x05);
    m.call(HuffmanSpec, {kWork});
    // 0x2F is slot 2 x 15 + 2 = 32, 0x04 slot 8: both written as slots, no bit kept.
    const u32 n = id == 0x2F ? 32 : 8;
    EXPECT_EQ(m.u8_at(kWork + 120), 0x05);
    EXPECT_EQ(m.u32_at(slot(n) + 216), kFrame + 5);
    EXPECT_EQ(m.u16_at(slot(n) + 232), 12u);
  }
}

TEST(ZmvHuffmanSpecification, StoresOfOneTableComeInTheReadersOrder) {
  ZmvMachine m(false);
  m.set_bytes(kFrame, dht_segment({{0x10, dc_luminance()}}));
  m.set_u32(kWork + 0, kFrame + 2);
  m.set_u32(kWork + kWorkCursor, kWork + 2336);
  m.call(HuffmanSpec, {kWork});
  const std::vector<std::string> stores = m.stores_outside_stack();
  std::vector<std::string> expected = {fmt::format("{:08X}: {:08X}", kWork, kFrame + 4)};
  // 17 stores of the read pointer: one for the class byte, then one for each of the 16 counts,
  // ending on the first symbol.
  for (u32 i = 0; i <= 16; ++i) expected.push_back(fmt::format("{:08X}: {:08X}", kWork, kFrame + 5 + i));
  const u32 t = slot(1);
  expected.push_back(fmt::format("{:08X}: {:08X}", t + 216, kFrame + 5));
  expected.push_back(fmt::format("{:08X}: {:08X}", t + 64, kFrame + 21));
  expected.push_back(fmt::format("{:08X}: 000C", t + 232));
  // The 12 symbols are skipped in a single store, from + 21 to + 33.
  expected.push_back(fmt::format("{:08X}: {:08X}", kWork, kFrame + 33));
  // Guards the range below, which would run past the end of a shorter list. Only the beginning is
  // compared, since the builders' own stores follow it.
  ASSERT_GE(stores.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + expected.size()), expected);
  // The valid bit of slot 1 is stored last, once all three builders have run.
  EXPECT_EQ(stores.back(), fmt::format("{:08X}: 02", kWork + 120));
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

TEST(ZmvHuffmanSpecification, ASecondTableForASlotWinsAndBothClaimWorkMemory) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    const std::vector<u8> segment = dht_segment({{0x00, dc_luminance()}, {0x00, dc_chrominance()}});
    m.set_bytes(kFrame, segment);
    m.set_u32(kWork + 0, kFrame + 2);
    m.set_u32(kWork + kWorkCursor, kWork + 2336);
    m.call(HuffmanSpec, {kWork});
    // The first table takes 1 + 16 + 12 = 29 bytes after marker and length. The next byte is the
    // second class byte, and its counts follow.
    EXPECT_EQ(m.u32_at(slot(0) + 216), kFrame + 4 + 29 + 1);
    // The first table keeps its 13 size bytes and 12 codes of 4 bytes, so the second one's lists
    // start 61 bytes further on. Both have 12 symbols, hence twice that in total.
    EXPECT_EQ(m.u32_at(slot(0) + 220), kWork + 2336 + 13 + 48);
    EXPECT_EQ(m.u32_at(kWork + kWorkCursor), kWork + 2336 + 2 * (13 + 48));
    EXPECT_EQ(m.u32_at(slot(0) + 72 + 4), 2u);  // the chrominance table's three codes of length 2
    EXPECT_EQ(m.u8_at(kWork + 120), 0x01);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
