// The codec functions' guest stack frames: their sizes, the back chain and
// the only other slots each one writes, by the ports alone (lockstep leaves
// the stack window out of its comparison).
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "sub86_codec.h"

namespace korv::game::codec_testing {
namespace {

// A store passes only when it lies wholly inside one range, so adjacent ranges are not merged.
// With {4, 8} and {8, 20}, a 4-byte store at offset 6 fails both: it ends at 10, past the first,
// and begins before the second.
struct Range {
  u32 lo, hi;  // offsets from the new r1, [lo, hi)
};

// One call to check: `args` go into r3 onwards, and a null `set_up` means the function runs on a
// fresh machine as it stands. Empty `slots` allow nothing but the back chain.
struct FrameCase {
  const char* name;
  u32 addr;
  u32 size;
  std::vector<Range> slots;  // written besides the back chain
  std::function<void(DriverMachine&)> set_up;
  std::vector<u32> args;
};

// The back chain at the new r1 holds the old one, and every other store
// into the frame falls in the function's own slots (callees' frames lie
// below it).
void expect_frame(DriverMachine& m, const FrameCase& c) {
  // ASSERT_TRUE returns from this helper at once, so the log is not dereferenced below when there
  // is none.
  ASSERT_TRUE(m.stores());
  // The expected size fixes where the new r1 must be. If the port opens a larger frame, its back
  // chain lands below `sp`, is skipped, and `chain` stays false.
  const u32 sp = testing::kStackTop - c.size;
  bool chain = false;
  for (const mem::WriteLogEntry& e : *m.stores()) {
    // Stores below `sp` belong to callees and those from kStackTop up to the caller's side or to
    // ordinary data. Neither says anything about this frame.
    if (e.addr < sp || e.addr >= testing::kStackTop) continue;
    const u32 offset = e.addr - sp;
    // Only a whole word at offset 0 counts as the back chain; a narrower store there goes on to
    // the slot check. The last such word decides the result.
    if (offset == 0 && e.data.size() == 4) {
      // Guest words are big-endian, so the first byte is the highest. It is widened to u32 first
      // because shifting a byte of 0x80 or more by 24 would overflow a signed int.
      chain = (u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3]) == testing::kStackTop;
      continue;
    }
    bool inside = false;
    for (const Range& r : c.slots) inside |= offset >= r.lo && offset + e.data.size() <= r.hi;
    EXPECT_TRUE(inside) << fmt::format("a store of {} bytes at sp + {}", e.data.size(), offset);
  }
  EXPECT_TRUE(chain) << "the back chain";
}

TEST(CodecFrames, SnapshotFunctionsWriteOnlyTheirFramesSlots) {
  using namespace snapshot;
  // The writers use these words without setting them, so they are prepared here when a writer is
  // called on its own. Encode stores its own and takes no set-up.
  auto buffer = [](DriverMachine& m) {
    m.set_u32(kStart, kStream);
    m.set_u32(kCursor, kStream);
    m.set_u32(kSize, 0x1000);
  };
  // No byte is 0xFF, so no stuffed zero is involved. Six bytes are ample, as a symbol takes at
  // most 16 bits; running out would jump to a state that no __setjmp has filled.
  auto stream = [](DriverMachine& m) {
    m.set_bytes(kStream, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    m.set_u32(kReadPointer, kStream);
    m.set_u32(kStreamStart, kStream);
    m.set_u32(kStreamSize, 6);
  };
  const FrameCase cases[] = {
      {"tul_803B3344", Put, 8, {}, buffer, {0x42}},
      {"tul_803B3398", PutBytes, 24, {}, buffer, {kPicture, 4}},
      {"tul_803B3408", Colour, 152, {{40, 104}, {108, 152}}, nullptr, {kPicture, 0, 0, 16, 16}},
      {"fn_803B376C", Forward, 216, {}, nullptr, {kEncoderState + 280}},
      {"tul_803B3CD8", Coder, 104, {{64, 104}}, buffer, {0}},
      {"tul_803B46D4", App0, 24, {{8, 13}}, buffer, {}},
      {"tul_803B4A2C", Dqt, 40, {}, buffer, {}},
      {"tul_803B4D64", Sof0, 32, {}, buffer, {16, 16}},
      // +4: the return address its byte writers save in its frame.
      {"tul_803B51C8", Encode, 560, {{4, 8}, {8, 20}, {76, 513}}, nullptr, {kPicture, 0, 0, kStream, 0x1000}},
      {"tul_803B5C4C", Bits, 32, {{4, 32}}, stream, {3}},
      {"tul_803B5D70", Symbol, 40, {{4, 40}}, stream, {0, 0}},
      {"fn_803B61B4", Inverse, 280, {}, nullptr, {kDecoderState + 280}},
      {"fn_803B6820", Output, 176, {{8, 12}, {16, 19}}, nullptr, {kDecoded, 0, 0, 16, 16}},
      {"tul_803B6BE4", Decode, 136, {{8, 28}}, nullptr, {kStream, 0, kDecoded}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    SnapshotMachine m(false);
    if (c.set_up) c.set_up(m);
    // A vector whose length is known only at run time cannot become an initializer_list. The
    // registers are therefore loaded by hand, five arguments filling r3 to r7, and `call` gets an
    // empty list.
    for (std::size_t i = 0; i < c.args.size(); ++i) m.cpu().regs.gpr[3 + i] = c.args[i];
    m.call(c.addr, std::initializer_list<u32>{});
    expect_frame(m, c);
  }
}

TEST(CodecFrames, MovieDecoderFunctionsWriteOnlyTheirFramesSlots) {
  using namespace zmv;
  // The read pointer starts two bytes into the segment, past its marker. SizeTable is instead
  // handed kFrame + 5, which also passes the length and the table's class byte.
  auto huffman = [](DriverMachine& m) {
    m.set_bytes(kFrame, dht_segment({{0x00, dc_luminance()}}));
    m.set_u32(kWork + 0, kFrame + 2);
    m.set_u32(kWork + kWorkCursor, kWork + 2336);
  };
  // A start marker, APP0 and a 16x16 frame header with no scan after it. Sampling 0x22 against
  // 0x11 makes the image a single unit of four luma blocks and one block for each chroma
  // component.
  auto frame = [](DriverMachine& m) {
    std::vector<u8> f = {0xFF, 0xD8};
    for (const u8 b : app0_segment()) f.push_back(b);
    for (const u8 b : sof0_segment(16, 16, {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}})) f.push_back(b);
    m.set_bytes(kFrame, f);
    m.set_u32(kWork + 0, kFrame + 2);
    m.set_u32(kWork + kWorkCursor, kWork + 2336);
  };
  // The three work buffers lie 0x2800 and then 0xA00 bytes apart: 10240 is 16 rows of 640 and 2560
  // is 8 rows of 320.
  auto planes = [](DriverMachine& m) {
    m.set_u32(kWork + 2288, kPlaneY);
    m.set_u32(kWork + 2292, kPlaneU);
    m.set_u32(kWork + 2296, kPlaneV);
    m.set_u32(kLcWork + 0, 0xE0000000);
    m.set_u32(kLcWork + 4, 0xE0002800);
    m.set_u32(kLcWork + 8, 0xE0003200);
  };
  auto reader = [](DriverMachine& m) { m.set_u32(kWork + 0, kFrame); };
  // Block decoding needs its tables ready. The specifications go 0x8000 bytes above the stream at
  // kFrame, 0x200 apart, and bit position 1 stands for the first bit of a word.
  auto blocks = [](DriverMachine& m) {
    const HuffSpec specs[4] = {dc_luminance(), ac_luminance(), dc_chrominance(), ac_chrominance()};
    for (u32 n = 0; n < 4; ++n) place_huff_table(m, slot(n), specs[n], kFrame + 0x8000 + 0x200 * n);
    for (u32 i = 0; i < 3; ++i) {
      // Component 0 takes slots 0 and 1; components 1 and 2 share slots 2 and 3.
      m.set_u32(kYdc + 0x20 * i, slot(i == 0 ? 0 : 2));
      m.set_u32(kYac + 0x20 * i, slot(i == 0 ? 1 : 3));
    }
    m.set_u32(kWork + 0, kFrame);
    m.set_u32(kWork + 8, 1);
  };
  const FrameCase cases[] = {
      {"__ZMVHuffDecodeDCTCompY", BlockY, 32, {{20, 32}}, blocks, {kWork, kWork + 0x1000}},
      {"__ZMVHuffDecodeDCTCompU", BlockU, 24, {{16, 24}}, blocks, {kWork, kWork + 0x1000}},
      {"__ZMVHuffDecodeDCTCompV", BlockV, 24, {{16, 24}}, blocks, {kWork, kWork + 0x1000}},
      {"ZMVDec_80331340", Rows640, 32, {{28, 32}}, reader, {kWork, kPlaneY, kPlaneU, kPlaneV}},
      {"ZMVDec_803313D0", RowsNxN, 40, {{32, 40}}, reader, {kWork, kPlaneY, kPlaneU, kPlaneV, 64}},
      {"ZMVInit", Init, 16, {{12, 16}}, nullptr, {}},
      {"ZMVDec_8032F8D4", ImageInfo, 88, {{8, 88}}, frame, {kFrame, kInfo}},
      {"ZMVVideoDecode", VideoDecode, 56, {{8, 56}}, frame, {kSizeRecord, kStatus, kWork, kFrame}},
      {"ZMVDec_80330158", App0, 32, {{8, 32}}, [](DriverMachine& m) {
         m.set_bytes(kFrame, app0_segment());
         m.set_u32(kWork + 0, kFrame + 2);
         m.set_u32(kWork + 12, kFrame - 2);
       }, {kWork}},
      {"__ZMVReadQuantizationTable", QuantTable, 400, {{8, 400}}, [](DriverMachine& m) {
         m.set_bytes(kFrame, dqt_segment(0, {}));
         m.set_u32(kWork + 0, kFrame + 2);
       }, {kWork}},
      {"__ZMVReadHuffmanTableSpecification", HuffmanSpec, 40, {}, huffman, {kWork}},
      {"__ZMVHuffGenerateSizeTable", SizeTable, 40, {{8, 40}}, huffman, {kWork, 0, kFrame + 5}},
      {"__ZMVDecompressiMCURowNxN", RowNxN, 80, {{16, 80}}, planes, {kWork, 64}},
      {"__ZMVDecompressiMCURow640x480", Row640, 72, {{16, 72}}, planes, {kWork}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case keeps the memory and stores of one call out of the next.
    ZmvMachine m(false);
    if (c.set_up) c.set_up(m);
    for (std::size_t i = 0; i < c.args.size(); ++i) m.cpu().regs.gpr[3 + i] = c.args[i];
    m.call(c.addr, std::initializer_list<u32>{});
    expect_frame(m, c);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
