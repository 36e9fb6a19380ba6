// The movie decoder's bit-stream set-up (the word-aligned reader, the 5-bit
// look-ahead of each defined table, the six table words) and its two MCU-row
// loops; by the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub86_codec.h"

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// The symbol lists sit 0x8000 bytes into the frame, 0x200 apart per table, clear of the stream
// word that the reader loads near kFrame.
constexpr u32 kSymbols = kFrame + 0x8000;

TEST(ZmvPrepBitStream, AlignsTheReaderToTheWordThatHoldsTheFirstByte) {
  struct Case {
    u32 offset;  // of the first data byte past a word boundary
    u32 pos_in, pos_out;
  };
  // In the rows that start at 33 the result is 8 * offset + 1. In the others it is pos_in - 24 + 8
  // * offset: 9 at +3 gives 9 - 24 + 24 = 9, and 1 at +0 gives -23, which reads back unsigned as
  // 0xFFFFFFE9.
  const Case cases[] = {{0, 33, 1}, {1, 33, 9}, {2, 33, 17}, {3, 33, 25}, {1, 17, 1},
                        {0, 25, 1}, {3, 9, 9},  {2, 20, 12}, {0, 1, 0xFFFFFFE9}};
  for (const Case& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("+{} from position {} ({})", c.offset, c.pos_in, way.name));
      ZmvMachine m(way.lockstep);
      m.set_u32(kFrame + 0x40, 0x89ABCDEF);
      m.set_u32(kWork + 0, kFrame + 0x40 + c.offset);
      m.set_u32(kWork + 8, c.pos_in);
      m.call(PrepBitStream, {kWork});
      EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 0x40);
      EXPECT_EQ(m.u32_at(kWork + 4), 0x89ABCDEFu);
      EXPECT_EQ(m.u32_at(kWork + 8), c.pos_out);
    }
  }
}

// The look-ahead of a table as its codes give it, the length bytes of
// prefixes without a short code left as they were.
void expect_look_ahead(ZmvMachine& m, u32 table, const HuffSpec& spec, u8 old_length) {
  const HuffCodes codes = canonical_codes(spec);
  for (u32 index = 0; index < 32; ++index) {
    u32 sym = 255, len = old_length;
    // The length test stands in the loop condition, so the search ends at the first code longer
    // than 5 bits; this relies on canonical codes coming in order of length. A code of n bits owns
    // the indices whose top n bits equal it: index 00101 shifted right by 3 gives 00 and matches a
    // 2-bit code 00.
    for (std::size_t k = 0; k < codes.code.size() && codes.length[k] <= 5; ++k)
      if (index >> (5 - codes.length[k]) == codes.code[k]) {
        sym = codes.symbol[k];
        len = codes.length[k];
        break;
      }
    EXPECT_EQ(m.u8_at(table + index), sym) << index;
    EXPECT_EQ(m.u8_at(table + 32 + index), len) << index;
  }
}

TEST(ZmvPrepBitStream, BuildsTheLookAheadOfEveryDefinedTable) {
  // Four codes of 6 bits and eight of 7: no prefix of 5 bits is a whole code, so the 32 symbol
  // entries must become 255 while the length bytes stay at their old value.
  HuffSpec long_only;
  long_only.bits = {0, 0, 0, 0, 0, 4, 8};
  for (u8 v = 0; v < 12; ++v) long_only.vals.push_back(v + 20);
  const HuffSpec specs[4] = {dc_luminance(), ac_luminance(), long_only, ac_chrominance()};
  // Bit n of the mask stands for slot n. 0x05 defines slots 0 and 2; 0xFA defines 1 and 3 and also
  // sets the four high bits, which belong to no slot looked at here.
  for (const u8 mask : {u8(0x0F), u8(0x05), u8(0xFA)}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("mask {:#x} ({})", mask, way.name));
      ZmvMachine m(way.lockstep);
      for (u32 n = 0; n < 4; ++n) {
        place_huff_table(m, slot(n), specs[n], kSymbols + 0x200 * n);
        // The fill comes after the table is placed, so the 32 symbol bytes and 32 length bytes
        // start from known marks. An undefined slot must keep both marks, and a defined one keeps
        // 0x99 where it has no short code.
        m.fill(slot(n), 32, 0x11);
        m.fill(slot(n) + 32, 32, 0x99);
      }
      m.set_u8(kWork + 120, mask);
      m.set_u32(kWork + 0, kFrame);
      m.set_u32(kWork + 8, 33);
      m.call(PrepBitStream, {kWork});
      for (u32 n = 0; n < 4; ++n) {
        SCOPED_TRACE(fmt::format("slot {}", n));
        if (mask & (1u << n)) {
          expect_look_ahead(m, slot(n), specs[n], 0x99);
        } else {
          EXPECT_EQ(m.bytes_at(slot(n), 32), std::vector<u8>(32, 0x11));
          EXPECT_EQ(m.bytes_at(slot(n) + 32, 32), std::vector<u8>(32, 0x99));
        }
      }
    }
  }
}

TEST(ZmvPrepBitStream, TheDcLuminanceLookAheadMapsItsPrefixes) {
  ZmvMachine m(false);
  place_huff_table(m, slot(0), dc_luminance(), kSymbols);
  // With zeros here, the length byte of prefix 11111 reads 0 at the end because the build leaves
  // it alone.
  m.fill(slot(0), 64, 0);
  m.set_u8(kWork + 120, 1);
  m.set_u32(kWork + 0, kFrame);
  m.set_u32(kWork + 8, 33);
  m.call(PrepBitStream, {kWork});
  // A 2-bit code leaves 3 free bits in a 5-bit index, so 00 fills the 8 entries from 00000 to
  // 00111.
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(m.u8_at(slot(0) + i), 0) << i;  // 00: the first symbol
    EXPECT_EQ(m.u8_at(slot(0) + 32 + i), 2) << i;
  }
  EXPECT_EQ(m.u8_at(slot(0) + 0x1E), 7);  // 11110
  EXPECT_EQ(m.u8_at(slot(0) + 32 + 0x1E), 5);
  EXPECT_EQ(m.u8_at(slot(0) + 0x1F), 255);  // 11111 begins the codes of 6 to 9 bits
  EXPECT_EQ(m.u8_at(slot(0) + 32 + 0x1F), 0);
}

TEST(ZmvPrepBitStream, PointsTheSixTableWordsAtTheComponentsSlots) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    // The third component takes DC table 0 and AC table 1, which shows that the two selectors are
    // followed separately. DC selector n leads to slot 2n and AC selector n to slot 2n + 1.
    const u8 selectors[3][2] = {{0, 0}, {1, 1}, {0, 1}};
    for (u32 i = 0; i < 3; ++i) {
      m.set_u8(component(i) + 4, selectors[i][0]);
      m.set_u8(component(i) + 5, selectors[i][1]);
    }
    m.set_u32(kWork + 0, kFrame);
    m.set_u32(kWork + 8, 33);
    m.call(PrepBitStream, {kWork});
    EXPECT_EQ(m.u32_at(kYdc), slot(0));
    EXPECT_EQ(m.u32_at(kUdc), slot(2));
    EXPECT_EQ(m.u32_at(kVdc), slot(0));
    EXPECT_EQ(m.u32_at(kYac), slot(1));
    EXPECT_EQ(m.u32_at(kUac), slot(3));
    EXPECT_EQ(m.u32_at(kVac), slot(3));
  }
}

// ---- The MCU-row loops ----

struct LoopCase {
  u16 lines, row_lines, row_base;
  u32 rows;
};
// The row count is (lines + row_base) / row_lines, rounded up: 100 / 15 gives 7, and (32 + 16) /
// 16 gives 3. With 0 lines no row is called.
constexpr LoopCase kLoops[] = {{480, 16, 0, 30}, {0, 16, 0, 0}, {100, 15, 0, 7}, {32, 16, 16, 3}, {1, 16, 0, 1}};

TEST(ZmvRowLoops, CallTheRowFunctionUntilTheLinesAreDone) {
  struct Driver {
    const char* name;
    u32 addr, row;
    bool width;
  };
  for (const Driver& d : {Driver{"640", Rows640, Row640, false}, Driver{"any width", RowsNxN, RowNxN, true}}) {
    for (const LoopCase& c : kLoops) {
      for (const Way& way : kWays) {
        SCOPED_TRACE(fmt::format("{}: {} lines of {} from {} ({})", d.name, c.lines, c.row_lines, c.row_base,
                                 way.name));
        ZmvMachine m(way.lockstep);
        // With both callees stubbed, the recorded calls and the line counter at +2286 come from
        // the loop itself.
        m.stub(PrepBitStream);
        m.stub(d.row);
        m.set_u16(kWork + 118, c.lines);
        m.set_u16(kWork + 2260, c.row_lines);
        m.set_u16(kWork + 2282, c.row_base);
        if (d.width)
          m.call(d.addr, {kWork, kPlaneY, kPlaneU, kPlaneV, 0x1F0});
        else
          m.call(d.addr, {kWork, kPlaneY, kPlaneU, kPlaneV});
        EXPECT_EQ(m.u32_at(kWork + 2288), kPlaneY);
        EXPECT_EQ(m.u32_at(kWork + 2292), kPlaneU);
        EXPECT_EQ(m.u32_at(kWork + 2296), kPlaneV);
        EXPECT_EQ(m.u16_at(kWork + 2286), c.rows * c.row_lines);
        // The bit stream is prepared once before the first row, even with no lines to decode, so
        // the list has one entry more than there are rows.
        std::vector<u32> expected(c.rows + 1, d.row);
        expected[0] = PrepBitStream;
        EXPECT_EQ(m.call_targets(), expected);
        for (const StubCall& call : m.calls()) {
          EXPECT_EQ(call.arg(3), kWork);
          if (d.width && call.target == d.row) {
            EXPECT_EQ(call.arg(4), 0x1F0u);
          }
        }
        if (!way.lockstep) {
          EXPECT_EQ(m.cpu().regs.gqr[5], 0x00070007u);
          EXPECT_EQ(m.cpu().regs.gqr[6], 0x3D043D04u);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
