// The movie decoder's MCU rows: whole frames decoded row by row into the
// locked-cache work areas and copied to the planes, with the paired-single
// inverse transform of every block, restart intervals and clamping at 0 and
// 255; by the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "rt/fn_table.h"
#include "rt/lockstep_state.h"
#include "sub86_codec.h"
#include "zigzag_order.h"

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// A frame's headers read and its bit stream set up, as the row loops leave
// them before their first row.
void prepare(ZmvMachine& m, const ZmvPicture& picture) {
  m.call(Init);
  m.set_bytes(kFrame, zmv_frame(picture));
  m.set_u16(kSizeRecord, picture.width);
  m.set_u16(kSizeRecord + 2, picture.height);
  ASSERT_EQ(m.call(VideoDecode, {kSizeRecord, kStatus, kWork, kFrame}), kWork);
  m.call(PrepBitStream, {kWork});
  m.set_u32(kWork + 2288, kPlaneY);
  m.set_u32(kWork + 2292, kPlaneU);
  m.set_u32(kWork + 2296, kPlaneV);
  rt::Regs& r = m.cpu().regs;
  r.gqr[0] = 0;
  r.gqr[5] = 0x00070007;
  r.gqr[6] = 0x3D043D04;
}

u32 rows_of(const ZmvPicture& p) { return (p.height + 15) / 16; }

// Random blocks, every shape the transform treats apart: all zero, DC only,
// two, four and eight leading coefficients of a row, dense, and extremes
// that saturate.
std::vector<Block> random_blocks(u32 count, u32 seed) {
  std::vector<Block> out;
  u32 x = seed;
  auto next = [&x] { return x = x * 1664525u + 1013904223u, x >> 9; };
  for (u32 n = 0; n < count; ++n) {
    Block b{};
    const u32 shape = next() % 8;
    b[0] = i16(i32(next() % 1200) - 600);
    for (u32 i = 1; i < 64; ++i) {
      const u32 row = i / 8, col = i % 8;
      bool set = false;
      switch (shape) {
        case 0: b[0] = 0; break;
        case 1: break;
        case 2: set = col == 1 && next() % 2 == 0; break;
        case 3: set = col < 4 && col != 1 && next() % 2 == 0; break;
        case 4: set = col >= 4 && next() % 3 == 0; break;
        case 5: set = next() % 2 == 0; break;
        case 6: set = row < 2 && col < 2; break;
        default: set = i < 3; break;
      }
      if (set) {
        i32 v = i32(next() % (shape == 7 ? 2000 : 120)) - (shape == 7 ? 1000 : 60);
        b[i] = i16(v == 0 ? 1 : v);
      }
    }
    if (shape == 7) b[0] = i16(next() % 2 ? 1000 : -1000);
    out.push_back(b);
  }
  return out;
}

struct FrameCase {
  const char* what;
  bool nxn;
  u16 width, height, restart;
};

TEST(ZmvRows, WholeFramesDecodeRowByRow) {
  const FrameCase cases[] = {
      {"640 wide, two rows, restarts every 7 MCUs across rows", false, 640, 32, 7},
      {"640 wide by the any-width function", true, 640, 16, 0},
      {"512 wide", true, 512, 32, 0},
      {"600 wide: copies of 37 MCUs of 38", true, 600, 16, 5},
      {"one MCU, restart after each", true, 16, 48, 1},
  };
  for (const FrameCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      ZmvPicture picture{c.width, c.height, c.restart, {}};
      const u32 mcus = (c.width + 15) / 16 * rows_of(picture);
      picture.blocks = random_blocks(6 * mcus, c.width * 7 + c.height);
      prepare(m, picture);
      const u32 y_bytes = c.nxn ? (c.width >> 4) << 8 : 10240, c_bytes = c.nxn ? (c.width >> 4) << 6 : 2560;
      for (u32 row = 0; row < rows_of(picture); ++row) {
        SCOPED_TRACE(fmt::format("row {}", row));
        m.forget_calls();
        if (c.nxn)
          m.call(RowNxN, {kWork, c.width});
        else
          m.call(Row640, {kWork});
        EXPECT_EQ(m.u32_at(kWork + 2288), kPlaneY + (row + 1) * y_bytes);
        EXPECT_EQ(m.u32_at(kWork + 2292), kPlaneU + (row + 1) * c_bytes);
        EXPECT_EQ(m.u32_at(kWork + 2296), kPlaneV + (row + 1) * c_bytes);
        const std::vector<StubCall> waits = m.calls_to(callee::LCQueueWait);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits[0].arg(3), 3u);
        const std::vector<StubCall> copies = m.calls_to(callee::LCStoreData);
        ASSERT_EQ(copies.size(), 3u);
        const u32 dst[3] = {kPlaneY + row * y_bytes, kPlaneU + row * c_bytes, kPlaneV + row * c_bytes};
        const u32 src[3] = {0xE0000000, 0xE0002800, 0xE0003200};
        for (u32 i = 0; i < 3; ++i) {
          EXPECT_EQ(copies[i].arg(3), dst[i]);
          EXPECT_EQ(copies[i].arg(4), src[i]);
          EXPECT_EQ(copies[i].arg(5), i == 0 ? y_bytes : c_bytes);
        }
      }
      EXPECT_EQ(m.u32_at(kGwid), c.nxn ? u32(c.width >> 1) : 320u);
      EXPECT_EQ(m.u32_at(kGbase), 0xE0003200u);
      EXPECT_EQ(m.u32_at(kGq), kWork + kQuantTables + 256);
    }
  }
}

// Blocks of one DC value per component give planes of one sample each:
// (DC x q0 + 1024) / 8 truncated and clamped, q0 the DC entry of its table
// (2 for luma, 3 for chroma in the test frames, with scale factor 1).
TEST(ZmvRows, DcOnlyBlocksGiveFlatPlanesClampedAt0And255) {
  struct Case {
    i16 y, u, v;
    u8 ys, us, vs;
  };
  const Case cases[] = {{0, 0, 0, 128, 128, 128},   {20, -40, 1000, 133, 113, 255},
                        {-600, 7, -300, 0, 130, 15}, {447, -342, 1, 239, 0, 128}};
  for (const Case& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} {} {} ({})", c.y, c.u, c.v, way.name));
      ZmvMachine m(way.lockstep);
      ZmvPicture picture{640, 16, 0, {}};
      for (u32 mcu = 0; mcu < 40; ++mcu)
        for (u32 k = 0; k < 6; ++k) {
          Block b{};
          b[0] = k < 4 ? c.y : k == 4 ? c.u : c.v;
          picture.blocks.push_back(b);
        }
      prepare(m, picture);
      m.call(Row640, {kWork});
      EXPECT_EQ(m.bytes_at(kPlaneY, 10240), std::vector<u8>(10240, c.ys));
      EXPECT_EQ(m.bytes_at(kPlaneU, 2560), std::vector<u8>(2560, c.us));
      EXPECT_EQ(m.bytes_at(kPlaneV, 2560), std::vector<u8>(2560, c.vs));
    }
  }
}

// The samples of one block land in the tiles of 8 x 4 of the work area:
// block 1 eight columns right of block 0, blocks 2 and 3 eight rows down.
TEST(ZmvRows, EachLumaBlockFillsItsQuarterOfTheMcuInTiles) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    ZmvPicture picture{16, 16, 0, {}};
    const i16 dc[4] = {8, 16, 24, 32};  // 130, 132, 134, 136
    for (u32 k = 0; k < 6; ++k) {
      Block b{};
      if (k < 4) b[0] = dc[k];
      picture.blocks.push_back(b);
    }
    prepare(m, picture);
    m.call(RowNxN, {kWork, 16});
    for (u32 y = 0; y < 16; ++y)
      for (u32 x = 0; x < 16; ++x) {
        const u32 at = (y / 4) * 4 * 16 + (x / 8) * 32 + (y % 4) * 8 + x % 8;
        EXPECT_EQ(m.u8_at(kPlaneY + at), 130 + 2 * ((y / 8) * 2 + x / 8)) << x << "," << y;
      }
  }
}

TEST(ZmvRows, ARowWithoutMcusStillCopiesAndAdvances) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    prepare(m, ZmvPicture{512, 16, 3, random_blocks(6 * 32, 5)});
    m.set_u16(kWork + 2252, 0);
    m.set_bytes(0xE0000000, std::vector<u8>(64, 0x42));
    const std::vector<u8> state = m.bytes_at(kWork, 2336);
    m.call(RowNxN, {kWork, 512});
    EXPECT_EQ(m.bytes_at(kPlaneY, 64), std::vector<u8>(64, 0x42));
    EXPECT_EQ(m.u32_at(kWork + 2288), kPlaneY + 8192);
    EXPECT_EQ(m.u32_at(kWork + 2292), kPlaneU + 2048);
    EXPECT_EQ(m.u16_at(kWork + 2302), 3);  // the restart fields are left alone
    EXPECT_EQ(m.bytes_at(kWork + 8, 4), std::vector<u8>(state.begin() + 8, state.begin() + 12));
    EXPECT_TRUE(m.calls_to(BlockY).empty());
  }
}

// A restart: predictors 0, the countdown reloaded, the reader on the next
// byte boundary of its word (no bytes skipped).
TEST(ZmvRows, ARestartAlignsTheReaderAndClearsThePredictors) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    ZmvPicture picture{16, 16, 0, random_blocks(6, 77)};
    prepare(m, picture);
    m.set_u8(kWork + 2304, 1);
    m.set_u16(kWork + 2300, 9);
    m.set_u16(kWork + 2302, 1);
    const u32 start = 8 * (m.u32_at(kWork + 0) - kFrame) + m.u32_at(kWork + 8) - 1;
    m.call(RowNxN, {kWork, 16});
    BitWriter bits;
    i32 predictors[3] = {0, 0, 0};
    const HuffCodes dc[2] = {canonical_codes(dc_luminance()), canonical_codes(dc_chrominance())};
    const HuffCodes ac[2] = {canonical_codes(ac_luminance()), canonical_codes(ac_chrominance())};
    for (u32 k = 0; k < 6; ++k) {
      const u32 c = k < 4 ? 0 : k - 3;
      encode_block(bits, picture.blocks[k], predictors[c], dc[c != 0], ac[c != 0]);
    }
    const u32 end = (start + bits.bit_count() + 7) / 8 * 8;
    EXPECT_EQ(8 * (m.u32_at(kWork + 0) - kFrame) + m.u32_at(kWork + 8) - 1, end);
    EXPECT_EQ(m.u16_at(kWork + 2302), 9);
    for (const u32 at : {2110u, 2154u, 2198u}) EXPECT_EQ(m.u16_at(kWork + at), 0) << at;
  }
}

TEST(ZmvRows, RestartPositionsRoundUpToTheNextByteOfTheWord) {
  // Seen through a 1-MCU row of all-zero blocks, which cost a known number
  // of bits, started at every position of a word.
  const HuffCodes dc[2] = {canonical_codes(dc_luminance()), canonical_codes(dc_chrominance())};
  const HuffCodes ac[2] = {canonical_codes(ac_luminance()), canonical_codes(ac_chrominance())};
  // An all-zero MCU: 4 x (luma DC 0 + EOB) + 2 x (chroma DC 0 + EOB).
  const u32 mcu_bits = 4 * (dc[0].of(0).second + ac[0].of(0).second) + 2 * (dc[1].of(0).second + ac[1].of(0).second);
  for (u32 before = 1; before <= 33; ++before) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("an MCU from position {} ({})", before, way.name));
      ZmvMachine m(way.lockstep);
      prepare(m, ZmvPicture{16, 16, 0, std::vector<Block>(6)});
      // The stream: the MCU's bits shifted to start at `before` of a word of 1s.
      BitWriter bits;
      for (u32 i = 1; i < before; ++i) bits.put(1, 1);
      i32 predictors[3] = {0, 0, 0};
      for (u32 k = 0; k < 6; ++k) encode_block(bits, Block{}, predictors[k < 4 ? 0 : k - 3], dc[k >= 4], ac[k >= 4]);
      std::vector<u8> bytes = bits.bytes();
      bytes.resize(bytes.size() + 8, 0);
      m.set_bytes(kFrame + 0x2000, bytes);
      m.set_u32(kWork + 0, kFrame + 0x2000);
      m.set_u32(kWork + 4, m.u32_at(kFrame + 0x2000));
      m.set_u32(kWork + 8, before);
      m.set_u8(kWork + 2304, 1);
      m.set_u16(kWork + 2302, 1);
      m.call(RowNxN, {kWork, 16});
      const u32 consumed = before - 1 + mcu_bits;
      EXPECT_EQ(8 * (m.u32_at(kWork + 0) - (kFrame + 0x2000)) + m.u32_at(kWork + 8) - 1, (consumed + 7) / 8 * 8);
      const u32 pos = m.u32_at(kWork + 8);
      EXPECT_TRUE(pos == 1 || pos == 9 || pos == 17 || pos == 25 || pos == 33) << pos;
    }
  }
}

TEST(ZmvRows, ACountdownAt0WrapsTo65535) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    prepare(m, ZmvPicture{16, 16, 0, random_blocks(6, 3)});
    m.set_u8(kWork + 2304, 1);
    m.set_u16(kWork + 2302, 0);
    m.set_u16(kWork + 2300, 5);
    m.call(RowNxN, {kWork, 16});
    EXPECT_EQ(m.u16_at(kWork + 2302), 0xFFFF);  // not reloaded: no restart
  }
}

// The transform's constants stay in both halves of f27-f31 for the row, and
// the caller gets its first halves back.
TEST(ZmvRows, TheConstantsAreLeftInTheSecondHalvesOfF27ToF31) {
  ZmvMachine m(false);
  prepare(m, ZmvPicture{16, 16, 0, random_blocks(6, 9)});
  for (u32 n = 27; n < 32; ++n) m.cpu().regs.fpr[n] = {f64(n), -f64(n)};
  m.call(RowNxN, {kWork, 16});
  for (u32 n = 27; n < 32; ++n) {
    const f32 k = std::bit_cast<f32>(m.u32_at(kConstants + 4 * (n - 27)));
    EXPECT_EQ(m.cpu().regs.fpr[n].ps0, f64(n)) << n;
    EXPECT_EQ(m.cpu().regs.fpr[n].ps1, f64(k)) << n;
  }
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// Every function of the decoder checked at each of its calls while a whole
// frame goes through the frame walk and the 640 row loop: segment readers,
// table builders, bit-stream set-up, row function and block decoders.
TEST(ZmvRows, EveryFunctionIsCheckedInsideAWholeFrame) {
  ZmvMachine m(true);
  for (const u32 addr : {PrepBitStream, BlockBuffers, App0, AppN, FrameHeader, QuantTable, HuffmanSpec, ScanHeader,
                         SizeTable, CodeTable, DecoderTables, Composition, RestartDefinition, Row640, BlockY, BlockU,
                         BlockV})
    rt::set_fn_mode(m.cpu(), addr, rt::fn_mode::lockstep);
  ZmvPicture picture{640, 48, 11, random_blocks(6 * 120, 1234)};
  m.call(Init);
  m.set_bytes(kFrame, zmv_frame(picture));
  m.set_u16(kSizeRecord, 640);
  m.set_u16(kSizeRecord + 2, 48);
  ASSERT_EQ(m.call(VideoDecode, {kSizeRecord, kStatus, kWork, kFrame}), kWork);
  m.call(Rows640, {kWork, kPlaneY, kPlaneU, kPlaneV});
  EXPECT_EQ(m.u32_at(kWork + 2288), kPlaneY + 3 * 10240);
  const rt::LockstepState& state = rt::lockstep_state(m.cpu());
  EXPECT_GE(state.stats.at(Row640).checks, 3u);
  EXPECT_GE(state.stats.at(BlockY).checks, 480u);
  EXPECT_GE(state.stats.at(HuffmanSpec).checks, 1u);
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

TEST(ZmvRows, TheAnyWidthFunctionAt640WritesWhatThe640OneWrites) {
  const ZmvPicture picture{640, 16, 6, random_blocks(6 * 40, 555)};
  std::vector<u8> results[2];
  for (u32 member = 0; member < 2; ++member) {
    ZmvMachine m(false);
    prepare(m, picture);
    if (member == 0)
      m.call(Row640, {kWork});
    else
      m.call(RowNxN, {kWork, 640});
    results[member] = m.bytes_at(kWork, 2336);
    for (const u32 plane : {kPlaneY, kPlaneU, kPlaneV}) {
      const std::vector<u8> bytes = m.bytes_at(plane, plane == kPlaneY ? 10240 : 2560);
      results[member].insert(results[member].end(), bytes.begin(), bytes.end());
    }
    const std::vector<u8> workspace = m.bytes_at(kWorkspace, 256);
    results[member].insert(results[member].end(), workspace.begin(), workspace.end());
  }
  EXPECT_EQ(results[0], results[1]);
}

// A row with only its first two coefficients takes the two-coefficient
// case, which leaves samples 3 and 4 exchanged: the ramp is not monotonic.
TEST(ZmvRows, TheTwoCoefficientCaseExchangesSamples3And4) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    ZmvPicture picture{16, 16, 0, std::vector<Block>(6)};
    picture.blocks[0][1] = 60;
    prepare(m, picture);
    m.call(RowNxN, {kWork, 16});
    for (u32 y = 0; y < 8; ++y) {
      u8 s[8];
      for (u32 x = 0; x < 8; ++x) s[x] = m.u8_at(kPlaneY + (y / 4) * 64 + (y % 4) * 8 + x);
      EXPECT_GT(s[0], s[1]);
      EXPECT_GT(s[1], s[2]);
      EXPECT_GT(s[2], s[4]);
      EXPECT_LT(s[3], s[4]) << "row " << y;
      EXPECT_GT(s[3], s[5]);
      EXPECT_GT(s[5], s[6]);
    }
  }
}

// The level shift is the game's constant, read with the others.
TEST(ZmvRows, TheBiasIsTheGamesFifthConstant) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    m.set_u32(kConstants + 16, std::bit_cast<u32>(1100.0f));
    prepare(m, ZmvPicture{16, 16, 0, std::vector<Block>(6)});
    m.call(RowNxN, {kWork, 16});
    EXPECT_EQ(m.bytes_at(kPlaneY, 256), std::vector<u8>(256, 137));
    EXPECT_EQ(m.bytes_at(kPlaneU, 64), std::vector<u8>(64, 137));
  }
}

}  // namespace
}  // namespace korv::game::codec_testing

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// The row cases write the workspace row 4, 5, 7 and 4 pairs (general, four,
// two coefficients, DC); the column pass stores 32 pairs of samples, one
// byte after the other as the quantised store writes its elements.
TEST(ZmvRows, EachRowCaseWritesItsPairsOfTheWorkspace) {
  ZmvMachine m(false);
  ZmvPicture picture{16, 16, 0, std::vector<Block>(6)};
  picture.blocks[0][0 * 8 + 4] = 5;   // row 0: general
  picture.blocks[0][1 * 8 + 2] = -3;  // row 1: four coefficients
  picture.blocks[0][2 * 8 + 1] = 7;   // row 2: two coefficients
  prepare(m, picture);
  m.call(RowNxN, {kWork, 16});
  u32 workspace = 0, samples = 0, sample_stores = 0;
  for (const mem::WriteLogEntry& e : *m.stores()) {
    if (e.addr >= kWorkspace && e.addr < kWorkspace + 256) workspace += u32(e.data.size());
    if (e.addr >= 0xE0000000 && e.addr < 0xE0004000) {
      samples += u32(e.data.size());
      ++sample_stores;
    }
  }
  EXPECT_EQ(workspace, 8 * (4 + 5 + 7 + 5 * 4) + 5 * 8 * 8 * 4);
  EXPECT_EQ(samples, 6u * 64);
  EXPECT_EQ(sample_stores, 6u * 64);
}

}  // namespace
}  // namespace korv::game::codec_testing
