// The movie decoder end to end on the port fixture: a small frame of
// DC-only blocks (fixture tables, the published AAN constants) goes through
// the locked-cache set-up, the header probe, the work size, the header walk
// and a row loop, and every 8x8 block of the Y, U and V planes comes out at
// its own level; a restart interval of one MCU included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "zigzag_order.h"

namespace korv::game {
namespace {

constexpr u32 kInit = 0x80335C58;
constexpr u32 kImageInfo = 0x8032F8D4;
constexpr u32 kWorkSize = 0x8032FD40;
constexpr u32 kVideoDecode = 0x8032FDB8;
constexpr u32 kRowLoop640 = 0x80331340;
constexpr u32 kRowLoopAnyWidth = 0x803313D0;

constexpr u32 kFrame = 0x80600000;
constexpr u32 kInfo = 0x80610000;
constexpr u32 kSizeRecord = 0x80610010;
constexpr u32 kStatus = 0x80610020;
constexpr u32 kWork = 0x80700000;
constexpr u32 kPlaneY = 0x80800000;
constexpr u32 kPlaneU = 0x80880000;
constexpr u32 kPlaneV = 0x808C0000;

using testing::kZigZag;
constexpr f64 kAan[8] = {1.0, 1.387039845, 1.306562965, 1.175875602, 1.0, 0.785694958, 0.541196100, 0.275899379};
constexpr f32 kTransform[5] = {1.414213562f, 1.847759065f, 1.082392200f, -2.613125930f, 1024.0f};

// Bits most significant first, as the decoder reads them (no stuffing).
class BitWriter {
 public:
  void put(u32 value, u32 bits) {
    for (u32 i = bits; i-- > 0;) {
      current_ = u8((current_ << 1) | ((value >> i) & 1));
      if (++count_ == 8) flush();
    }
  }
  void align() {
    while (count_ != 0) put(0, 1);
  }
  std::vector<u8> bytes() {
    align();
    return bytes_;
  }

 private:
  void flush() {
    bytes_.push_back(current_);
    current_ = 0;
    count_ = 0;
  }
  std::vector<u8> bytes_;
  u8 current_ = 0;
  u32 count_ = 0;
};

// A DC-only block: the category's 4-bit code, its bits, then the 1-bit end of block.
void put_block(BitWriter& out, i32 diff) {
  const u32 magnitude = u32(std::abs(diff));
  const u32 category = 32 - u32(std::countl_zero(magnitude));
  out.put(category, 4);
  out.put(u32(diff < 0 ? diff - 1 : diff), category);
  out.put(0, 1);
}

// The sample level of each block: Y block (x, y) of the picture, U and V
// of MCU (mx, my).
u32 y_level(u32 bx, u32 by) { return 40 + 8 * ((3 * bx + 5 * by) % 24); }
u32 u_level(u32 mx, u32 my) { return 200 - 8 * ((mx + 2 * my) % 16); }
u32 v_level(u32 mx, u32 my) { return 16 + 8 * ((3 * mx + my) % 20); }

struct FrameCase {
  const char* name;
  u32 width, height;
  bool restart;  // a restart after every MCU
};

// Code lengths and symbols of a DHT table.
struct HuffmanSpec {
  std::array<u8, 16> counts;
  std::vector<u8> symbols;
};

struct Code {
  u32 bits, length;
};

// The canonical codes of a table (T.81 Annex C), by symbol.
std::map<u8, Code> canonical_codes(const HuffmanSpec& spec) {
  std::map<u8, Code> codes;
  u32 code = 0;
  u32 k = 0;
  for (u32 length = 1; length <= 16; ++length, code <<= 1)
    for (u32 i = 0; i < spec.counts[length - 1]; ++i) codes[spec.symbols[k++]] = {code++, length};
  return codes;
}

class ZmvMachine : public ::testing::Test {
 protected:
  ZmvMachine() {
    fixture.register_unit("vessark/zmv/ZMVDec");
    fixture.stub(0x80335EA8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });  // PPCMfhid2: cache not enabled
    fixture.stub(0x803447DC);                                             // DCInvalidateRange
    fixture.stub(0x803449FC);                                             // LCEnable
    fixture.stub(0x80344B2C);                                             // LCQueueWait
    fixture.stub(0x803456A8);                                             // OSReport
    fixture.stub(0x80003100, [](rt::Cpu& cpu) {                           // memset
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, u8(cpu.regs.gpr[4]));
    });
    fixture.stub(0x803448A4, [](rt::Cpu& cpu) {  // DCZeroRange
      const u32 first = cpu.regs.gpr[3] & ~31u;
      for (u32 a = first; a < cpu.regs.gpr[3] + cpu.regs.gpr[4]; ++a) rt::write8(cpu, a, 0);
    });
    fixture.stub(0x80344A80, [](rt::Cpu& cpu) {  // LCStoreData
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, rt::read8(cpu, cpu.regs.gpr[4] + i));
    });
    for (u32 i = 0; i < 80; ++i) fixture.set_u8(0x803B9410 + i, i < 64 ? kZigZag[i] : 63);
    for (u32 i = 0; i < 8; ++i) fixture.set_f64(0x803B9460 + 8 * i, kAan[i]);
    for (u32 i = 0; i < 5; ++i) fixture.set_f32(0x804DE1E8 + 4 * i, kTransform[i]);
    for (u32 j = 0; j < 14; ++j) fixture.set_u32(0x80400B80 + 8 * j + 4, 0x100 * (j + 1));
  }

  void put(std::initializer_list<u32> bytes) {
    for (const u32 b : bytes) frame_.push_back(u8(b));
  }

  // SOI, APP0, two unit DQT tables and SOF0 of a 4:2:0 frame.
  void put_frame_start(u32 width, u32 height) {
    put({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 1, 0, 0x48, 0, 0x48, 0, 0});
    for (u32 table = 0; table < 2; ++table) {
      put({0xFF, 0xDB, 0x00, 0x43, table});
      for (u32 i = 0; i < 64; ++i) put({1});
    }
    put({0xFF, 0xC0, 0x00, 0x11, 0x08, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3, 1, 0x22, 0, 2, 0x11,
         1, 3, 0x11, 1});
  }
  // One DHT segment of the four tables DC 0, AC 0, DC 1, AC 1.
  void put_tables(const HuffmanSpec (&specs)[4]) {
    u32 length = 2;
    for (const HuffmanSpec& spec : specs) length += 17 + u32(spec.symbols.size());
    put({0xFF, 0xC4, length >> 8, length & 0xFF});
    const u32 ids[4] = {0x00, 0x10, 0x01, 0x11};
    for (u32 t = 0; t < 4; ++t) {
      put({ids[t]});
      for (const u8 count : specs[t].counts) put({count});
      for (const u8 symbol : specs[t].symbols) put({symbol});
    }
  }
  // The scan header: Y on tables 0, U and V on tables 1.
  void put_scan_start() { put({0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 0x3F, 0}); }
  void put_data(BitWriter& bits) {
    for (const u8 b : bits.bytes()) frame_.push_back(b);
    for (u32 i = 0; i < 16; ++i) frame_.push_back(0);
    fixture.set_bytes(kFrame, frame_);
  }

  // ZMVVideoDecode of the frame built, which must pass its headers.
  void decode_headers(u32 width, u32 height) {
    rt::Cpu& cpu = fixture.cpu();
    fixture.set_u16(kSizeRecord, u16(width));
    fixture.set_u16(kSizeRecord + 2, u16(height));
    fixture.set_u8(kStatus, 0xEE);
    cpu.regs.gpr[3] = kSizeRecord;
    cpu.regs.gpr[4] = kStatus;
    cpu.regs.gpr[5] = kWork;
    cpu.regs.gpr[6] = kFrame;
    fixture.call(kVideoDecode);
    ASSERT_EQ(cpu.regs.gpr[3], kWork);
    ASSERT_EQ(rt::read8(cpu, kStatus), 0);
  }

  // Sample (x, y) of a plane of MCU rows in 8x4 tiles.
  u8 sample(u32 plane, u32 width, u32 x, u32 y) {
    return rt::read8(fixture.cpu(), plane + (y / 4) * 4 * width + (x / 8) * 32 + (y % 4) * 8 + (x % 8));
  }

  testing::PortFixture fixture;
  std::vector<u8> frame_;
};

class ZmvSmoke : public ZmvMachine, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void build_frame(const FrameCase& c) {
    put_frame_start(c.width, c.height);
    // DC tables: the twelve categories on 4-bit codes; AC tables: only the
    // end of block, on a 1-bit code.
    const HuffmanSpec dc_table{{0, 0, 0, 12}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    const HuffmanSpec ac_table{{1}, {0x00}};
    put_tables({dc_table, ac_table, dc_table, ac_table});
    if (c.restart) put({0xFF, 0xDD, 0x00, 0x04, 0x00, 0x01});
    put_scan_start();
    BitWriter bits;
    i32 dc[3] = {0, 0, 0};
    const auto code = [&](u32 component, u32 level) {
      const i32 value = 8 * (i32(level) - 128);
      put_block(bits, value - dc[component]);
      dc[component] = value;
    };
    for (u32 my = 0; my < c.height / 16; ++my) {
      for (u32 mx = 0; mx < c.width / 16; ++mx) {
        for (u32 k = 0; k < 4; ++k) code(0, y_level(2 * mx + (k & 1), 2 * my + (k >> 1)));
        code(1, u_level(mx, my));
        code(2, v_level(mx, my));
        if (c.restart) {
          bits.align();
          dc[0] = dc[1] = dc[2] = 0;
        }
      }
    }
    put_data(bits);
  }
};

TEST_P(ZmvSmoke, EveryBlockComesOutAtItsLevel) {
  const FrameCase& c = GetParam();
  rt::Cpu& cpu = fixture.cpu();
  build_frame(c);
  fixture.call(kInit);
  EXPECT_EQ(rt::read32(cpu, 0x804A747C), 0xE0000000u);
  EXPECT_EQ(rt::read32(cpu, 0x804A7480), 0xE0002800u);
  EXPECT_EQ(rt::read32(cpu, 0x804A7484), 0xE0003200u);
  EXPECT_EQ(cpu.regs.gqr[5], 0x00070007u);

  cpu.regs.gpr[3] = kFrame;
  cpu.regs.gpr[4] = kInfo;
  fixture.call(kImageInfo);
  ASSERT_EQ(cpu.regs.gpr[3], 1u);
  EXPECT_EQ(rt::read8(cpu, kInfo + 8), 4);
  EXPECT_EQ(rt::read16(cpu, kInfo + 4), c.width);
  EXPECT_EQ(rt::read16(cpu, kInfo + 6), c.height);

  cpu.regs.gpr[3] = kInfo;
  cpu.regs.gpr[4] = 0x10000 | c.height;
  fixture.call(kWorkSize);
  EXPECT_EQ(cpu.regs.gpr[3], c.width * c.height + (c.width / 2) * c.height + 16424);

  decode_headers(c.width, c.height);
  if (HasFatalFailure()) return;

  cpu.regs.gpr[3] = kWork;
  cpu.regs.gpr[4] = kPlaneY;
  cpu.regs.gpr[5] = kPlaneU;
  cpu.regs.gpr[6] = kPlaneV;
  cpu.regs.gpr[7] = c.width;
  fixture.call(c.width == 640 ? kRowLoop640 : kRowLoopAnyWidth);
  EXPECT_EQ(rt::read32(cpu, kWork + 2288), kPlaneY + c.width * c.height);
  for (u32 y = 0; y < c.height; ++y)
    for (u32 x = 0; x < c.width; ++x)
      ASSERT_EQ(sample(kPlaneY, c.width, x, y), y_level(x / 8, y / 8)) << "Y at " << x << ", " << y;
  for (u32 y = 0; y < c.height / 2; ++y) {
    for (u32 x = 0; x < c.width / 2; ++x) {
      ASSERT_EQ(sample(kPlaneU, c.width / 2, x, y), u_level(x / 8, y / 8)) << "U at " << x << ", " << y;
      ASSERT_EQ(sample(kPlaneV, c.width / 2, x, y), v_level(x / 8, y / 8)) << "V at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ZmvSmoke,
                         ::testing::Values(FrameCase{"Wide640", 640, 16, false}, FrameCase{"Small", 32, 32, false},
                                           FrameCase{"SmallWithRestarts", 48, 32, true}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korv::game

namespace korv::game {
namespace {

// The tables of T.81 Annex K (luminance and chrominance DC) and AC tables of
// the K.5 code lengths over every run/size symbol, codes up to 16 bits.
HuffmanSpec ac_spec(u8 first) {
  HuffmanSpec spec{{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D}, {first, 0x02, 0x00, 0x03, 0xF0}};
  for (u32 size = 1; size <= 10; ++size)
    for (u32 run = 0; run < 16; ++run) {
      const u8 rs = u8((run << 4) | size);
      if (rs != first && rs != 0x02 && rs != 0x03) spec.symbols.push_back(rs);
    }
  return spec;
}

u32 category(i32 v) { return 32 - u32(std::countl_zero(u32(std::abs(v)))); }

// Random blocks coded with the tables by a plain T.81 coder come back from
// the three block decoders coefficient for coefficient, across every word
// boundary and code length the stream meets.
TEST_F(ZmvMachine, BlockDecodersReadWhatAPlainCoderWrote) {
  const HuffmanSpec dc_luma{{0, 1, 5, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  const HuffmanSpec dc_chroma{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}};
  const HuffmanSpec specs[4] = {dc_luma, ac_spec(0x01), dc_chroma, ac_spec(0x11)};
  const std::map<u8, Code> codes[4] = {canonical_codes(specs[0]), canonical_codes(specs[1]),
                                       canonical_codes(specs[2]), canonical_codes(specs[3])};
  put_frame_start(16, 16);
  put_tables(specs);
  put_scan_start();

  constexpr u32 kBlocks = 600;
  constexpr u32 kComponentOf[6] = {0, 0, 0, 0, 1, 2};
  std::mt19937 random(86);
  BitWriter bits;
  std::vector<std::array<i16, 64>> expected(kBlocks);
  i32 predictor[3] = {0, 0, 0};
  const auto put_value = [&](i32 v, u32 size) { bits.put(u32(v < 0 ? v - 1 : v), size); };
  for (u32 b = 0; b < kBlocks; ++b) {
    const u32 c = kComponentOf[b % 6];
    const std::map<u8, Code>& dc = codes[c == 0 ? 0 : 2];
    const std::map<u8, Code>& ac = codes[c == 0 ? 1 : 3];
    std::array<i16, 64>& block = expected[b];
    block.fill(0);
    const i32 value = i32(random() % 2001) - 1000;
    const i32 diff = value - predictor[c];
    predictor[c] = value;
    block[0] = i16(value);
    bits.put(dc.at(u8(category(diff))).bits, dc.at(u8(category(diff))).length);
    put_value(diff, category(diff));
    for (u32 k = 1; k < 64;) {
      const u32 pick = random() % 20;
      if (pick == 0) {  // end of block
        bits.put(ac.at(0x00).bits, ac.at(0x00).length);
        break;
      }
      if (pick == 1 && k + 16 <= 63) {  // sixteen zeros
        bits.put(ac.at(0xF0).bits, ac.at(0xF0).length);
        k += 16;
        continue;
      }
      const u32 run = std::min<u32>(random() % 16, 63 - k);
      const u32 size = 1 + random() % 10;
      const i32 magnitude = i32((1u << (size - 1)) + random() % (1u << (size - 1)));
      const i32 v = random() % 2 ? magnitude : -magnitude;
      const u8 rs = u8((run << 4) | size);
      bits.put(ac.at(rs).bits, ac.at(rs).length);
      put_value(v, size);
      k += run;
      block[kZigZag[k]] = i16(v);
      ++k;
    }
  }
  put_data(bits);
  decode_headers(16, 16);
  if (HasFatalFailure()) return;
  rt::Cpu& cpu = fixture.cpu();
  cpu.regs.gpr[3] = kWork;
  fixture.call(0x8032F630);  // __ZMVPrepBitStream
  constexpr u32 kDecoder[3] = {0x80334880, 0x80334F00, 0x803355B0};
  const u32 out = rt::read32(cpu, kWork + 16);
  for (u32 b = 0; b < kBlocks; ++b) {
    cpu.regs.gpr[3] = kWork;
    cpu.regs.gpr[4] = out;
    fixture.call(kDecoder[kComponentOf[b % 6]]);
    for (u32 i = 0; i < 64; ++i)
      ASSERT_EQ(i16(rt::read16(cpu, out + 2 * i)), expected[b][i]) << "block " << b << ", coefficient " << i;
  }
}

}  // namespace
}  // namespace korv::game

namespace korv::game {
namespace {

// The rows of a coefficient block by the shortcut the inverse transform
// takes for them: DC only, coefficient 1, coefficients up to 3, any.
enum class RowKind { dc, two, four, general };

RowKind row_kind(const std::array<i16, 64>& block, u32 v) {
  const auto any = [&](u32 from, u32 to) {
    for (u32 u = from; u <= to; ++u)
      if (block[8 * v + u] != 0) return true;
    return false;
  };
  if (any(4, 7)) return RowKind::general;
  if (any(2, 3)) return RowKind::four;
  if (any(1, 1)) return RowKind::two;
  return RowKind::dc;
}

// The orthonormal inverse DCT of the block plus 128, in double precision,
// with the one departure of the guest's transform: a row that takes the
// coefficient-1 shortcut has its samples 3 and 4 exchanged.
std::array<f64, 64> reference_samples(const std::array<i16, 64>& block) {
  const auto basis = [](u32 n, u32 u) {
    return (u == 0 ? std::sqrt(0.5) : 1.0) * std::cos((2 * n + 1) * u * 3.14159265358979323846 / 16) / 2;
  };
  f64 rows[8][8];
  for (u32 v = 0; v < 8; ++v) {
    for (u32 x = 0; x < 8; ++x) {
      rows[v][x] = 0;
      for (u32 u = 0; u < 8; ++u) rows[v][x] += block[8 * v + u] * basis(x, u);
    }
    if (row_kind(block, v) == RowKind::two) std::swap(rows[v][3], rows[v][4]);
  }
  std::array<f64, 64> out;
  for (u32 y = 0; y < 8; ++y)
    for (u32 x = 0; x < 8; ++x) {
      f64 s = 128;
      for (u32 v = 0; v < 8; ++v) s += rows[v][x] * basis(y, v);
      out[8 * y + x] = std::clamp(s, 0.0, 255.0);
    }
  return out;
}

// Blocks whose rows take every shortcut of the inverse transform come out of
// a row loop at the samples of a plain inverse DCT (within the truncation of
// its single-precision steps).
TEST_F(ZmvMachine, InverseTransformMatchesAPlainOneInEveryRowShortcut) {
  const HuffmanSpec dc_spec{{0, 1, 5, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  const HuffmanSpec specs[4] = {dc_spec, ac_spec(0x01), dc_spec, ac_spec(0x01)};
  const std::map<u8, Code> dc = canonical_codes(dc_spec);
  const std::map<u8, Code> ac = canonical_codes(specs[1]);
  constexpr u32 kSideMcus = 3;
  put_frame_start(16 * kSideMcus, 16);
  put_tables(specs);
  put_scan_start();
  std::mt19937 random(205);
  BitWriter bits;
  std::vector<std::array<i16, 64>> blocks(6 * kSideMcus);
  i32 predictor[3] = {0, 0, 0};
  constexpr u32 kComponentOf[6] = {0, 0, 0, 0, 1, 2};
  for (u32 b = 0; b < blocks.size(); ++b) {
    std::array<i16, 64>& block = blocks[b];
    block.fill(0);
    block[0] = i16(i32(random() % 601) - 300);
    for (u32 v = 0; v < 8; ++v) {
      const u32 last = std::array<u32, 4>{0, 1, 3, 7}[random() % 4];
      for (u32 u = v == 0 ? 1 : 0; u <= last; ++u)
        if (u == last || random() % 2) block[8 * v + u] = i16(i32(random() % 81) - 40);
    }
    const u32 c = kComponentOf[b % 6];
    const i32 diff = block[0] - predictor[c];
    predictor[c] = block[0];
    bits.put(dc.at(u8(category(diff))).bits, dc.at(u8(category(diff))).length);
    bits.put(u32(diff < 0 ? diff - 1 : diff), category(diff));
    u32 run = 0;
    for (u32 k = 1; k < 64; ++k) {
      const i32 value = block[kZigZag[k]];
      if (value == 0) {
        ++run;
        continue;
      }
      for (; run > 15; run -= 16) bits.put(ac.at(0xF0).bits, ac.at(0xF0).length);
      const u8 rs = u8((run << 4) | category(value));
      bits.put(ac.at(rs).bits, ac.at(rs).length);
      bits.put(u32(value < 0 ? value - 1 : value), category(value));
      run = 0;
    }
    if (run != 0) bits.put(ac.at(0x00).bits, ac.at(0x00).length);
  }
  put_data(bits);
  const u32 width = 16 * kSideMcus;
  fixture.call(kInit);
  decode_headers(width, 16);
  if (HasFatalFailure()) return;
  rt::Cpu& cpu = fixture.cpu();
  cpu.regs.gpr[3] = kWork;
  cpu.regs.gpr[4] = kPlaneY;
  cpu.regs.gpr[5] = kPlaneU;
  cpu.regs.gpr[6] = kPlaneV;
  cpu.regs.gpr[7] = width;
  fixture.call(kRowLoopAnyWidth);
  u32 kinds[4] = {};
  for (u32 b = 0; b < blocks.size(); ++b) {
    for (u32 v = 0; v < 8; ++v) ++kinds[u32(row_kind(blocks[b], v))];
    const u32 mcu = b / 6, k = b % 6;
    const u32 plane = k < 4 ? kPlaneY : k == 4 ? kPlaneU : kPlaneV;
    const u32 plane_width = k < 4 ? width : width / 2;
    const u32 x0 = k < 4 ? 16 * mcu + 8 * (k & 1) : 8 * mcu;
    const u32 y0 = k < 4 ? 8 * (k >> 1) : 0;
    const std::array<f64, 64> want = reference_samples(blocks[b]);
    for (u32 i = 0; i < 64; ++i) {
      const f64 got = sample(plane, plane_width, x0 + i % 8, y0 + i / 8);
      ASSERT_NEAR(got, want[i], 1.0) << "block " << b << ", sample " << i;
    }
  }
  for (const u32 n : kinds) EXPECT_GT(n, 0u) << "every kind of row occurs";
}

}  // namespace
}  // namespace korv::game
