#pragma once
// The codec tests' machines and data: the movie decoder's and the snapshot
// codec's guest code (written in C from their steps) at its guest addresses
// with the units registered, their callees outside the units as stand-ins,
// the game's tables as fixtures; canonical Huffman codes, a bit writer and a
// baseline block coder for building the streams they read.
#include <array>
#include <utility>
#include <vector>

#include "base/ints.h"
#include "sub7_machine.h"

namespace korv::game::codec_testing {

using driver_testing::DriverMachine;
using driver_testing::kPortOnly;
using driver_testing::kWays;
using driver_testing::Way;
using testing::StubCall;

// Guest functions outside the units; strlen's address is the tests' choice.
namespace callee {
inline constexpr u32 memset = 0x80003100, memcpy = 0x800031F4, longjmp = 0x80322840, strlen = 0x80325B10;
inline constexpr u32 PPCMfhid2 = 0x80335EA8, DCInvalidateRange = 0x803447DC, DCZeroRange = 0x803448A4;
inline constexpr u32 LCEnable = 0x803449FC, LCStoreData = 0x80344A80, LCQueueWait = 0x80344B2C, OSReport = 0x803456A8;
}  // namespace callee

// ---- Huffman codes and bit streams ----

// A Huffman table as a DHT segment carries it: counts of lengths 1-16, then
// the symbols in code order.
struct HuffSpec {
  std::array<u8, 16> bits{};
  std::vector<u8> vals;
  // The DHT payload: the counts, then the symbols.
  std::vector<u8> payload() const;
};
HuffSpec dc_luminance();    // counts of ITU T.81 Table K.3, symbols 0-11
HuffSpec dc_chrominance();  // counts of Table K.4, symbols 0-11
HuffSpec ac_luminance();    // counts of Table K.5 (codes up to 16 bits) over the 162 baseline run/size symbols
HuffSpec ac_chrominance();  // counts of Table K.6, the symbols in another order

// The canonical codes of a table (T.81 Annex C): code and length of the k-th
// symbol.
struct HuffCodes {
  std::vector<u32> code, length;
  std::vector<u8> symbol;
  std::pair<u32, u32> of(u8 sym) const;  // (code, length)
};
HuffCodes canonical_codes(const HuffSpec& spec);

// Bits most significant first, no stuffing.
class BitWriter {
 public:
  void put(u32 value, u32 length);
  void put_code(const HuffCodes& codes, u8 symbol);
  // A value's category code, then its low category bits (of value - 1 when
  // negative).
  void put_value(const HuffCodes& codes, i32 value);
  void pad_to_byte(u32 bit);  // fills the partial byte with `bit`
  u32 bit_count() const { return bits_; }
  const std::vector<u8>& bytes() const { return bytes_; }

 private:
  std::vector<u8> bytes_;
  u32 bits_ = 0;
};

// T.81's magnitude category of a value (bits of |v|).
u32 category(i32 v);

// ---- The movie decoder ----

using Block = std::array<i16, 64>;  // natural (row-major) order

// A block by baseline Huffman coding (T.81 F.1.2): the DC difference to the
// predictor (which takes the new DC), the AC run/size symbols with ZRL and
// EOB, in the zig-zag order of the game's table.
void encode_block(BitWriter& out, const Block& block, i32& predictor, const HuffCodes& dc, const HuffCodes& ac);

namespace zmv {
inline constexpr u32 kNaturalOrder = 0x803B9410, kAanScale = 0x803B9460;
inline constexpr u32 kSizeTableA = 0x80400B80, kSizeTableB = 0x80400BA8;
inline constexpr u32 kLc = 0x804A7400, kLcWork = 0x804A747C, kWorkspace = 0x804A7300;
inline constexpr u32 kYdc = 0x804D7100, kUdc = 0x804D7120, kVdc = 0x804D7140;
inline constexpr u32 kYac = 0x804D7160, kUac = 0x804D7180, kVac = 0x804D71A0;
inline constexpr u32 kGbase = 0x804D71C0, kGwid = 0x804D71E0, kGq = 0x804D7200, kConstants = 0x804DE1E8;
inline constexpr u32 kMessage420 = 0x80400B28, kMessageBlocks = 0x80400B4C;
// The functions.
inline constexpr u32 PrepBitStream = 0x8032F630, ImageInfo = 0x8032F8D4, WorkSize = 0x8032FD40;
inline constexpr u32 VideoDecode = 0x8032FDB8, BlockBuffers = 0x803300E0, App0 = 0x80330158, AppN = 0x803302EC;
inline constexpr u32 FrameHeader = 0x803303C4, QuantTable = 0x803305CC, HuffmanSpec = 0x80330970;
inline constexpr u32 ScanHeader = 0x80330B40, SizeTable = 0x80330C98, CodeTable = 0x80330E30;
inline constexpr u32 DecoderTables = 0x80330F10, Composition = 0x803310CC, RestartDefinition = 0x803312F4;
inline constexpr u32 Rows640 = 0x80331340, RowsNxN = 0x803313D0, Row640 = 0x80331470, RowNxN = 0x80332E80;
inline constexpr u32 BlockY = 0x80334880, BlockU = 0x80334F00, BlockV = 0x803355B0, Init = 0x80335C58;
// Where the tests put a decoder's memory.
inline constexpr u32 kStatus = 0x80600000, kSizeRecord = 0x80600010, kInfo = 0x80600020;
inline constexpr u32 kFrame = 0x80610000, kWork = 0x80700000;
inline constexpr u32 kPlaneY = 0x80800000, kPlaneU = 0x80880000, kPlaneV = 0x808A0000;
// Record offsets.
inline constexpr u32 kHuffTables = 136, kQuantTables = 1080, kComponents = 2104, kWorkCursor = 2308;
constexpr u32 slot(u32 n) { return kWork + kHuffTables + 236 * n; }
constexpr u32 component(u32 i) { return kWork + kComponents + 44 * i; }
}  // namespace zmv

// The movie decoder's machine: its guest code, the unit, the game's natural
// order, scale factors, transform constants and cache size tables, and the
// OS functions it calls as stand-ins (DCZeroRange and LCStoreData with their
// effects, PPCMfhid2 answering `hid2`).
class ZmvMachine : public DriverMachine {
 public:
  explicit ZmvMachine(bool lockstep);
  u32 hid2 = 0;
};

// The ZMVHuffTable of a spec as the table builders and the bit-stream set-up
// leave it: look-ahead, maximum codes and value offsets (-1 for lengths
// without codes), the sentinel, and the symbols' address.
void place_huff_table(DriverMachine& m, u32 table, const HuffSpec& spec, u32 symbols);

// Segments of a frame, each from its marker on.
std::vector<u8> app0_segment();
std::vector<u8> dqt_segment(u8 id, const std::array<u8, 64>& zigzag_values);
std::vector<u8> dht_segment(const std::vector<std::pair<u8, HuffSpec>>& tables);
std::vector<u8> sof0_segment(u16 width, u16 height, const std::vector<std::array<u8, 3>>& components);
std::vector<u8> sos_segment(const std::vector<std::array<u8, 2>>& components);
std::vector<u8> dri_segment(u16 interval);

// A 4:2:0 frame of the format: SOI, APP0, two DQT, the four DHT tables above,
// SOF0, a DRI when `restart` is not 0, SOS and the MCUs in raster order, six
// blocks each (each as encode_block codes it, the data padded to a byte with
// 1 bits after every `restart` MCUs).
struct ZmvPicture {
  u16 width = 0, height = 0;
  u16 restart = 0;
  std::vector<Block> blocks;  // six per MCU: Y0-Y3, U, V
};
std::vector<u8> zmv_frame(const ZmvPicture& picture);

// ---- The snapshot codec ----

namespace snapshot {
inline constexpr u32 Put = 0x803B3344, PutBytes = 0x803B3398, Colour = 0x803B3408, Forward = 0x803B376C;
inline constexpr u32 Coder = 0x803B3CD8, App0 = 0x803B46D4, Dqt = 0x803B4A2C, Sof0 = 0x803B4D64;
inline constexpr u32 Encode = 0x803B51C8, SetQuality = 0x803B5C2C;
inline constexpr u32 Bits = 0x803B5C4C, Symbol = 0x803B5D70, BlockDecode = 0x803B5EA0, Inverse = 0x803B61B4;
inline constexpr u32 Output = 0x803B6820, Decode = 0x803B6BE4;
inline constexpr u32 kEncoderState = 0x804D2648, kDecoderState = 0x804D2E70;
inline constexpr u32 kCursor = 0x804D79A0, kStart = 0x804D79A4, kSize = 0x804D79A8, kBitCount = 0x804D79AC;
inline constexpr u32 kAccumulator = 0x804D79B0, kQuality = 0x804D6398;
inline constexpr u32 kReadPointer = 0x804D79B8, kStreamStart = 0x804D79BC, kStreamSize = 0x804D79C0;
inline constexpr u32 kBitsLeft = 0x804D79C4, kCurrentByte = 0x804D79C8;
inline constexpr u32 kConstants = 0x803B9670, kLumQuant = 0x80430C40, kAcTables = 0x80430C80;
inline constexpr u32 kDecoderTables = 0x80431090, kZigZag = 0x80431638, kColour = 0x804DEB10;
// Where the tests put pictures and streams.
inline constexpr u32 kPicture = 0x80800000, kStream = 0x80A00000, kDecoded = 0x80C00000;
}  // namespace snapshot

// The comment text of the fixture's constants (without its zero).
inline constexpr char kComment[] = "korvane snapshot 07";

// The snapshot codec's machine: its guest code, its three units and the
// runtime's setjmp, memcpy and strlen as stand-ins, and the game's tables
// (quantisation, code tables of both sides, zig-zag order, colour
// coefficients, comment and DHT payloads) as fixtures with values of the
// tests' own.
class SnapshotMachine : public DriverMachine {
 public:
  explicit SnapshotMachine(bool lockstep);
};

// The codecs' error exit where no setjmp waits for it: the stand-in for
// __longjmp throws what it was called with (for the ports alone).
struct GuestLongjmp {
  u32 buf, value;
};
void catch_longjmps(DriverMachine& m);

inline i32 s32_at(DriverMachine& m, u32 addr) { return i32(m.u32_at(addr)); }

// The snapshot coder's bits of one quantised block (natural order): the DC
// difference's category code and bits, each non-zero AC coefficient as the
// category codes and bits of its run + 1 and of its value, the end of block
// after trailing zeros.
using SnapshotBlock = std::array<i32, 64>;
void snapshot_block_bits(BitWriter& out, const SnapshotBlock& block, i32& predictor, bool chroma);
// Complete bytes of a bit string as the stream carries them: a 0x00 after
// each 0xFF.
std::vector<u8> stuffed(const BitWriter& bits);

// The fixture's quantisation tables (natural order) and the two sides' codes.
const std::array<u8, 64>& luminance_quant();
const std::array<u8, 64>& chrominance_quant();
HuffCodes snapshot_dc_codes(bool chroma);
HuffCodes snapshot_ac_codes(bool chroma);

}  // namespace korv::game::codec_testing
