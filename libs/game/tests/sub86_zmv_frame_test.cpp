// The movie decoder's frame walk: the marker loop of ZMVVideoDecode with
// its status byte, and the segment readers it calls (APP0 and APPn, frame
// header, quantisation tables, restart interval, scan header and the MCU
// composition); by the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub86_codec.h"
#include "zigzag_order.h"

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// Puts the start-of-image marker FF D8 before the parts and eight zero bytes after them. The zeros
// are no marker, so a walk that runs past the last part stops there with status 3; where a scan
// header ends the frame, the entropy-coded data begins at size - 8.
std::vector<u8> frame_of(std::initializer_list<std::vector<u8>> parts) {
  std::vector<u8> out = {0xFF, 0xD8};
  for (const std::vector<u8>& p : parts)
    for (const u8 b : p) out.push_back(b);
  for (u32 i = 0; i < 8; ++i) out.push_back(0);
  return out;
}

// One segment defines four tables, the class in the high half of the identifier byte and the
// number in the low half. A scan of sos_420 needs them, and together they set the mask at +120 to
// 0x0F.
std::vector<u8> tables() {
  return dht_segment({{0x00, dc_luminance()}, {0x10, ac_luminance()}, {0x01, dc_chrominance()},
                      {0x11, ac_chrominance()}});
}
std::vector<u8> sof_420(u16 width = 64, u16 height = 32) {
  return sof0_segment(width, height, {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}});
}
std::vector<u8> sos_420() { return sos_segment({{1, 0x00}, {2, 0x11}, {3, 0x11}}); }

// Calls ZMVVideoDecode on a frame at kFrame with a 48x32 size record.
u32 decode_headers(ZmvMachine& m, const std::vector<u8>& frame) {
  m.set_bytes(kFrame, frame);
  m.set_u16(kSizeRecord, 48);
  m.set_u16(kSizeRecord + 2, 32);
  // A status of 0 at the end must have been written by the decoder, as the byte starts at 0xEE.
  m.set_u8(kStatus, 0xEE);
  m.fill(kWork, 2336, 0xC3);  // the clearing leaves nothing of an earlier frame
  return m.call(VideoDecode, {kSizeRecord, kStatus, kWork, kFrame, 0xDEAD});
}

TEST(ZmvVideoDecode, AGoodFrameLeavesTheStateAtTheEntropyCodedData) {
  // The three lone FF bytes stand directly before the scan header's own FF. The walk has to pass
  // over such a run and still find the marker.
  const std::vector<u8> frame =
      frame_of({app0_segment(), dqt_segment(0, {}), tables(), sof_420(64, 32), {0xFF, 0xFF, 0xFF}, sos_420()});
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    // Success returns the state's address; the failing frames further down return 0.
    EXPECT_EQ(decode_headers(m, frame), kWork);
    EXPECT_EQ(m.u8_at(kStatus), 0);
    const u32 data = kFrame + u32(frame.size()) - 8;
    EXPECT_EQ(m.u32_at(kWork + 0), data);
    EXPECT_EQ(m.u32_at(kWork + 108), data);
    // Position 33 is one past the last bit of a word. PrepBitStream turns it into 8 * n + 1, where
    // n is how far the first data byte lies past a word boundary.
    EXPECT_EQ(m.u32_at(kWork + 8), 33u);
    EXPECT_EQ(m.u32_at(kWork + 12), kFrame);
    // The size record's 48x32 lands at +80 and again at +116, although the frame header says
    // 64x32.
    EXPECT_EQ(m.u16_at(kWork + 80), 48);
    EXPECT_EQ(m.u16_at(kWork + 82), 32);
    EXPECT_EQ(m.u16_at(kWork + 116), 48);
    EXPECT_EQ(m.u16_at(kWork + 118), 32);
    EXPECT_EQ(m.u8_at(kWork + 120), 0x0F);
    EXPECT_EQ(m.u8_at(kWork + 121), 0x01);
    EXPECT_EQ(m.u8_at(kWork + 125), 0);
    for (const u32 at : {2258u, 2280u, 2282u, 2284u, 2286u}) EXPECT_EQ(m.u16_at(kWork + at), 0) << at;
    // The coefficient blocks: 2,048 bytes from the cursor rounded up to 32.
    const u32 blocks = (kWork + 2336 + 31) & ~31u;
    // Sixteen blocks of 64 coefficients at 2 bytes take 16 * 128 = 2048 bytes. The cursor they
    // start from lies directly behind the 2336-byte state.
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(m.u32_at(kWork + 16 + 4 * k), blocks + 128 * k) << k;
    // MCU composition: 4 x 2 MCUs of 6 blocks.
    EXPECT_EQ(m.u16_at(kWork + 2252), 4);
    EXPECT_EQ(m.u16_at(kWork + 2254), 6);
    EXPECT_EQ(m.u16_at(kWork + 2256), 2);
    EXPECT_EQ(m.u16_at(kWork + 2260), 16);
    EXPECT_EQ(m.bytes_at(kWork + 2236, 6), (std::vector<u8>{0, 0, 0, 0, 1, 2}));
    // The map has room for 16 blocks; the ten entries behind the six in use stay 0.
    EXPECT_EQ(m.bytes_at(kWork + 2242, 10), std::vector<u8>(10, 0));
    // The components' work buffers follow the Huffman lists.
    const u32 y = m.u32_at(component(0) + 16), u = m.u32_at(component(1) + 16), v = m.u32_at(component(2) + 16);
    // The luma buffer is 64 wide, as the frame is, and not 48 as in the size record. Its 32 lines
    // are exactly two rows of 16, so no extra row is claimed.
    EXPECT_EQ(u - y, 32u * 64);
    EXPECT_EQ(v - u, 16u * 32);
    EXPECT_EQ(m.u32_at(kWork + kWorkCursor) - v, 16u * 32);
    const std::vector<StubCall> clears = m.calls_to(callee::DCZeroRange);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].arg(3), kWork);
    EXPECT_EQ(clears[0].arg(4), 2336u);
  }
}

struct StatusCase {
  const char* what;
  std::vector<u8> frame;
  u8 status;
};

TEST(ZmvVideoDecode, EveryFailureEndsTheWalkWithItsStatus) {
  std::vector<u8> thumb = app0_segment();
  // Bytes 16 and 17 of the segment are the thumbnail's width and height, so 1 and 1 announce a
  // thumbnail of one pixel.
  thumb[16] = 1;
  thumb[17] = 1;
  std::vector<u8> not_jfif = app0_segment();
  not_jfif[6] = 'X';
  std::vector<u8> app0_long = app0_segment();
  // Raises the length field from 16 to 18 while the bytes themselves stay the same, so the status
  // depends on the field alone.
  app0_long[3] = 18;
  std::vector<u8> precision = sof_420();
  precision[4] = 12;
  const std::vector<u8> com = {0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'};
  const std::vector<u8> two = sof0_segment(16, 16, {{1, 0x22, 0}, {2, 0x11, 1}});
  const std::vector<u8> big = sof0_segment(64, 80, {{1, 0x45, 0}, {2, 0x11, 1}, {3, 0x11, 1}});
  // Status 3 covers a missing FF where a marker is due. With length 1 the walk resumes inside the
  // length field and meets 01. The FF at the end of the APP15 case would be found by a walk that
  // resumed behind the field, and with the zero after it would give 11 instead.
  std::vector<StatusCase> cases = {
      {"no marker at the start", {0xD8, 0xFF}, 3},
      {"no marker between segments", frame_of({app0_segment(), {0x00, 0xFF, 0xDB}}), 3},
      {"an identifier other than JFIF", frame_of({not_jfif}), 3},
      {"a thumbnail", frame_of({thumb}), 7},
      {"APP0 longer than its 16 bytes", frame_of({app0_long}), 8},
      {"APP0 after a comment", frame_of({com, app0_segment()}), 8},
      {"12-bit samples", frame_of({app0_segment(), precision}), 10},
      {"two components", frame_of({app0_segment(), two}), 12},
      {"a scan of two components in a frame of three",
       frame_of({app0_segment(), tables(), sof_420(), sos_segment({{1, 0x00}, {2, 0x11}})}), 12},
      {"a scan table that was not defined",
       frame_of({app0_segment(), dht_segment({{0x00, dc_luminance()}, {0x10, ac_luminance()}}), sof_420(),
                 sos_420()}),
       15},
      {"20 blocks per MCU", frame_of({app0_segment(), tables(), big, sos_420()}), 17},
      {"a comment of length 0", frame_of({app0_segment(), {0xFF, 0xFE, 0x00, 0x00}}), 3},
      {"a comment of length 1", frame_of({app0_segment(), {0xFF, 0xFE, 0x00, 0x01}}), 3},
      {"APP5 of length 0", frame_of({app0_segment(), {0xFF, 0xE5, 0x00, 0x00}}), 3},
      {"APP15 of length 1", frame_of({app0_segment(), {0xFF, 0xEF, 0x00, 0x01, 0xFF}}), 3},
  };
  // Here the FF is present and the byte after it has no handler, which gives 11 and not 3. The
  // end-of-image marker D9 and the pair FF 00 are among them.
  for (const u8 marker : {0xC1, 0xC2, 0xC3, 0xC8, 0xCC, 0xD0, 0xD7, 0xD9, 0xDC, 0xDE, 0xF0, 0xFD, 0x01, 0x00})
    cases.push_back({"a marker the loop does not handle", frame_of({app0_segment(), {0xFF, marker}}), 11});
  for (const StatusCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      EXPECT_EQ(decode_headers(m, c.frame), 0u);
      EXPECT_EQ(m.u8_at(kStatus), c.status);
      if (m.stores()) {
        // Nothing outside the stack may be stored after the status byte, so the state stays as the
        // failing reader left it.
        const std::vector<std::string> stores = m.stores_outside_stack();
        EXPECT_EQ(stores.back(), fmt::format("{:08X}: {:02X}", kStatus, c.status));
      }
    }
  }
}

// Where a skipped segment leaves the read pointer, seen by a marker that
// fails right after it.
TEST(ZmvVideoDecode, CommentsAndApplicationSegmentsAreSkippedByTheirLength) {
  struct Case {
    const char* what;
    std::vector<u8> segment;
    // The failing byte is read before it is judged, so the pointer stands one past it. A comment
    // of length 5 takes 2 marker bytes and 5 more, the bad byte has index 7, and the pointer ends
    // at 8.
    u32 read_at;  // the read pointer after the failing marker byte, from the segment's start
  };
  // The payload of the APP1 segment of length 4 is FF DB, which looks like a marker. Ending at 7
  // shows that it was skipped and not taken for one.
  const Case cases[] = {
      {"a comment of length 2", {0xFF, 0xFE, 0x00, 0x02}, 5},
      {"a comment of length 5", {0xFF, 0xFE, 0x00, 0x05, 1, 2, 3}, 8},
      {"APP1 of length 4", {0xFF, 0xE1, 0x00, 0x04, 0xFF, 0xDB}, 7},
      {"APP15 of length 2", {0xFF, 0xEF, 0x00, 0x02}, 5},
      // The skip count wraps: the pointer ends at the length field (0) or
      // one byte past it (1).
      {"a comment of length 0", {0xFF, 0xFE, 0x00, 0x00}, 3},
      {"a comment of length 1", {0xFF, 0xFE, 0x00, 0x01}, 4},
      {"APP1 of length 0", {0xFF, 0xE1, 0x00, 0x00}, 3},
      {"APP1 of length 1", {0xFF, 0xE1, 0x00, 0x01}, 4},
  };
  for (const Case& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      std::vector<u8> frame = {0xFF, 0xD8};
      for (const u8 b : c.segment) frame.push_back(b);
      // 0x5A is not FF, so the walk fails on the first byte behind the skipped segment.
      frame.resize(frame.size() + 8, 0x5A);  // no marker
      ZmvMachine m(way.lockstep);
      EXPECT_EQ(decode_headers(m, frame), 0u);
      EXPECT_EQ(m.u8_at(kStatus), 3);
      EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 2 + c.read_at);
    }
  }
}

TEST(ZmvVideoDecode, ACommentSkipStepsOneByteAtATime) {
  ZmvMachine m(false);
  decode_headers(m, frame_of({{0xFF, 0xFE, 0x00, 0x05, 1, 2, 3}, {0x00}}));
  std::vector<std::string> pointer;
  for (const std::string& s : m.stores_outside_stack())
    if (s.rfind(fmt::format("{:08X}:", kWork), 0) == 0) pointer.push_back(s);
  // SOI (2 stores), the comment's marker (2), its length (1), three bytes, then the failing byte.
  std::vector<std::string> expected;
  // The 0 is the pointer as it is first set. The length field is taken as one step from 4 to 6, so
  // 5 does not occur, while the three payload bytes give a store each: 7, 8 and 9.
  for (const u32 at : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 10u})
    expected.push_back(fmt::format("{:08X}: {:08X}", kWork, kFrame + at));
  // The last ten stores are compared, so any made to this word earlier do not count. The order
  // matters here, not just the final pointer.
  EXPECT_EQ(std::vector<std::string>(pointer.end() - 10, pointer.end()), expected);
}

// ---- The segment readers on their own ----

struct FrameHeaderCase {
  const char* what;
  u16 width, height;
  std::vector<std::array<u8, 3>> components;
  u8 status;
  u8 hmax, vmax;
  u16 row_lines;
  std::vector<std::pair<u32, u32>> sizes;  // per component: width, height
};

TEST(ZmvFrameHeader, ReadsTheSizeTheComponentsAndTheRowGeometry) {
  // Lines per row come from two divisions rounded up, first lines / (8 * vmax) for the rows and
  // then lines / rows. 100 lines at vmax 2 give 7 rows and 100 / 7 = 15. A component's size is
  // scaled by its factor over the largest: 35 lines at 1 of 2 make 18.
  const FrameHeaderCase cases[] = {
      {"4:2:0 640x480", 640, 480, {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}}, 0, 2, 2, 16,
       {{640, 480}, {320, 240}, {320, 240}}},
      {"100 lines give 15 per row", 50, 100, {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}}, 0, 2, 2, 15,
       {{50, 100}, {25, 50}, {25, 50}}},
      {"one component", 17, 9, {{7, 0x13, 2}}, 0, 1, 3, 9, {{17, 9}}},
      {"factors rounded up per component", 33, 35, {{1, 0x31, 0}, {2, 0x12, 0}, {3, 0x11, 0}}, 0, 3, 2, 12,
       {{33, 18}, {11, 35}, {11, 18}}},
      {"zero lines: the guest's division by zero", 16, 0, {{1, 0x11, 0}}, 0, 1, 1, 0xFFFF, {{16, 0}}},
      {"two components", 16, 16, {{1, 0x22, 0}, {2, 0x11, 1}}, 12, 0, 0, 0, {}},
  };
  for (const FrameHeaderCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      const std::vector<u8> segment = sof0_segment(c.width, c.height, c.components);
      m.set_bytes(kFrame, segment);
      // The readers expect the pointer behind the two marker bytes, at the length field, which is
      // where the marker loop leaves it.
      m.set_u32(kWork + 0, kFrame + 2);
      EXPECT_EQ(m.call(FrameHeader, {kWork}), c.status);
      EXPECT_EQ(m.u16_at(kWork + 112), c.width);
      EXPECT_EQ(m.u16_at(kWork + 114), c.height);
      EXPECT_EQ(m.u8_at(kWork + 124), c.components.size());
      if (c.status != 0) {
        // A count of two stops the reader right behind the count byte, before any component: 2
        // marker bytes, 2 of length, 1 of precision, 4 of size and 1 of count make 10. The size
        // and the count are stored by then.
        EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 10);
        continue;
      }
      EXPECT_EQ(m.u32_at(kWork + 0), kFrame + segment.size());
      EXPECT_EQ(m.u8_at(kWork + 122), c.hmax);
      EXPECT_EQ(m.u8_at(kWork + 123), c.vmax);
      EXPECT_EQ(m.u16_at(kWork + 2260), c.row_lines);
      for (std::size_t i = 0; i < c.components.size(); ++i) {
        const u32 at = component(u32(i));
        EXPECT_EQ(m.u8_at(at + 0), c.components[i][0]);
        EXPECT_EQ(m.u8_at(at + 1), c.components[i][1] >> 4);
        EXPECT_EQ(m.u8_at(at + 2), c.components[i][1] & 15);
        EXPECT_EQ(m.u8_at(at + 3), c.components[i][2]);
        EXPECT_EQ(m.u32_at(at + 8), c.sizes[i].first) << i;
        EXPECT_EQ(m.u32_at(at + 12), c.sizes[i].second) << i;
      }
    }
  }
}

TEST(ZmvFrameHeader, APrecisionOtherThan8StopsAfterItsByte) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    std::vector<u8> segment = sof_420();
    segment[4] = 12;
    m.set_bytes(kFrame, segment);
    m.set_u32(kWork + 0, kFrame + 2);
    EXPECT_EQ(m.call(FrameHeader, {kWork}), 10u);
    // The pointer has passed the marker, the length and the precision byte, 2 + 2 + 1 = 5. The
    // height behind them has not been read, so +114 is still 0.
    EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 5);
    EXPECT_EQ(m.u16_at(kWork + 114), 0);
  }
}

struct ScanCase {
  const char* what;
  u8 mask;
  std::vector<std::array<u8, 2>> selectors;
  u8 status;
};

TEST(ZmvScanHeader, TestsTheTableBitsAsTheGuestDoes) {
  // The mask has the DC and AC bits of table 0 in bits 0 and 1 and those of table 1 in bits 2 and
  // 3, but the reader tests bit Td and bit Ta + 1. Td = 1 and Ta = 0 therefore look at bits 1 and
  // 1, and 0x03 passes; Ta = 1 looks at bit 2, which 0x0B lacks.
  const ScanCase cases[] = {
      {"tables 0/0 and 1/1 all defined", 0x0F, {{1, 0x00}, {2, 0x11}, {3, 0x11}}, 0},
      {"Td = 1 passes on AC table 0's bit", 0x03, {{1, 0x10}, {2, 0x10}, {3, 0x10}}, 0},
      {"Ta = 1 passes on DC table 1's bit", 0x05, {{1, 0x01}, {2, 0x01}, {3, 0x01}}, 0},
      {"Ta = 1 fails without it", 0x0B, {{1, 0x00}, {2, 0x01}, {3, 0x00}}, 15},
      {"Td = 0 fails without DC table 0", 0x0E, {{1, 0x00}, {2, 0x00}, {3, 0x00}}, 15},
      {"identifiers of any value change nothing", 0x0F, {{9, 0x00}, {9, 0x11}, {0, 0x11}}, 0},
  };
  for (const ScanCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      m.set_bytes(kFrame, sof_420(640, 480));
      m.set_u32(kWork + 0, kFrame + 2);
      // The frame header has to be read first: the scan header sizes the work buffers from the
      // component sizes and factors it leaves in the state.
      m.call(FrameHeader, {kWork});
      const std::vector<u8> sos = sos_segment(c.selectors);
      m.set_bytes(kFrame + 0x100, sos);
      m.set_u32(kWork + 0, kFrame + 0x102);
      m.set_u8(kWork + 120, c.mask);
      m.set_u16(kWork + 80, 640);
      m.set_u16(kWork + 82, 480);
      m.set_u32(kWork + kWorkCursor, kWork + 0x4000);
      EXPECT_EQ(m.call(ScanHeader, {kWork}), c.status);
      for (std::size_t j = 0; j < c.selectors.size() && c.status == 0; ++j) {
        // Selectors go to the components by their place in the scan. That is why the case with
        // identifiers 9, 9 and 0 passes like the first one.
        EXPECT_EQ(m.u8_at(component(u32(j)) + 4), c.selectors[j][1] >> 4);
        EXPECT_EQ(m.u8_at(component(u32(j)) + 5), c.selectors[j][1] & 15);
      }
      if (c.status != 0) continue;
      EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 0x100 + sos.size());
      // Rows: 480 for the luma (Vj = Vmax), 240 for the chroma.
      EXPECT_EQ(m.u32_at(component(0) + 16), kWork + 0x4000);
      EXPECT_EQ(m.u32_at(component(1) + 16), kWork + 0x4000 + 480 * 640);
      EXPECT_EQ(m.u32_at(component(2) + 16), kWork + 0x4000 + 480 * 640 + 240 * 320);
      // The three buffers lie back to back and the cursor ends behind the last: 307200 bytes of
      // luma and twice 76800 of chroma.
      EXPECT_EQ(m.u32_at(kWork + kWorkCursor), kWork + 0x4000 + 480 * 640 + 2 * 240 * 320);
      EXPECT_EQ(m.u16_at(kWork + 2254), 6);
    }
  }
}

TEST(ZmvScanHeader, AHeightOffTheRowGridClaimsOneRowMore) {
  struct Case {
    u16 frame_lines, out_lines;
    u32 luma_rows, chroma_rows;
  };
  // 100 lines: 15 per row, 7 rows + 1 = 120; 480 lines: exactly 30 rows;
  // 470 of 480: 30 rows + 1.
  for (const Case c : {Case{100, 100, 120, 60}, Case{480, 480, 480, 240}, Case{480, 470, 496, 248}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} lines, {} out ({})", c.frame_lines, c.out_lines, way.name));
      ZmvMachine m(way.lockstep);
      m.set_bytes(kFrame, sof_420(96, c.frame_lines));
      m.set_u32(kWork + 0, kFrame + 2);
      m.call(FrameHeader, {kWork});
      m.set_bytes(kFrame + 0x100, sos_420());
      m.set_u32(kWork + 0, kFrame + 0x102);
      m.set_u8(kWork + 120, 0x0F);
      m.set_u16(kWork + 80, 96);
      // The lines per row come from the frame's height, but the rows claimed come from this output
      // height. 470 lines at 16 per row need 30 rows and are no multiple of 16, so 31 * 16 = 496
      // lines are claimed.
      m.set_u16(kWork + 82, c.out_lines);
      m.set_u32(kWork + kWorkCursor, kWork + 0x4000);
      EXPECT_EQ(m.call(ScanHeader, {kWork}), 0u);
      EXPECT_EQ(m.u32_at(component(1) + 16) - m.u32_at(component(0) + 16), c.luma_rows * 96);
      EXPECT_EQ(m.u32_at(component(2) + 16) - m.u32_at(component(1) + 16), c.chroma_rows * 48);
    }
  }
}

struct CompositionCase {
  const char* what;
  std::vector<u8> factors;  // H << 4 | V per component
  u8 status;
  u16 blocks;
  std::vector<u8> map;
  bool reported;
  // An index, not a count of untouched components: 2 means that components 0 and 1 were filled in
  // and the third was not reached.
  u32 untouched;  // components from which +20 to +40 stay 0
};

TEST(ZmvComposition, CountsTheBlocksOfAnMcuAndStopsBeyond16) {
  // The blocks are summed component by component. A sum of 6 passes silently. Sums of 8 and 16 are
  // reported once, return 0 and leave the later components alone. A sum of 20 returns 17 with the
  // count still at its value before that component, 4 for 2x2 then 4x4.
  const CompositionCase cases[] = {
      {"4:2:0", {0x22, 0x11, 0x11}, 0, 6, {0, 0, 0, 0, 1, 2}, false, 3},
      {"8 blocks at the second component", {0x22, 0x22, 0x11}, 0, 8, {0, 0, 0, 0, 1, 1, 1, 1}, true, 2},
      {"4x5 at once", {0x45, 0x11, 0x11}, 17, 0, {}, false, 1},
      {"2x2 then 4x4", {0x22, 0x44, 0x11}, 17, 4, {0, 0, 0, 0}, false, 2},
      {"16 blocks pass, reported", {0x44, 0x11, 0x11}, 0, 16,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 1},
      {"one component of one block", {0x11}, 0, 1, {0}, false, 1},
  };
  for (const CompositionCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      std::vector<std::array<u8, 3>> comps;
      for (std::size_t i = 0; i < c.factors.size(); ++i) comps.push_back({u8(i + 1), c.factors[i], 0});
      m.set_bytes(kFrame, sof0_segment(100, 60, comps));
      m.set_u32(kWork + 0, kFrame + 2);
      m.call(FrameHeader, {kWork});
      for (u32 i = 0; i < 3; ++i) m.set_u16(component(i) + 6, 0x7777);
      EXPECT_EQ(m.call(Composition, {kWork}), c.status);
      EXPECT_EQ(m.u16_at(kWork + 2254), c.blocks);
      EXPECT_EQ(m.bytes_at(kWork + 2236, u32(c.map.size())), c.map);
      const u32 hmax = m.u8_at(kWork + 122), vmax = m.u8_at(kWork + 123);
      // The MCU counts are in place even when the status is 17. For 4:2:0 they are (100 + 15) / 16
      // = 7 across and (60 + 15) / 16 = 4 down.
      EXPECT_EQ(m.u16_at(kWork + 2252), (100 + 8 * hmax - 1) / (8 * hmax));
      EXPECT_EQ(m.u16_at(kWork + 2256), (60 + 8 * vmax - 1) / (8 * vmax));
      for (u32 i = 0; i < c.factors.size(); ++i) {
        const u32 at = component(i);
        if (i >= c.untouched) {
          for (u32 off = 20; off <= 40; off += 4) EXPECT_EQ(m.u32_at(at + off), 0u) << i << " +" << off;
          continue;
        }
        const u32 h = c.factors[i] >> 4, v = c.factors[i] & 15;
        EXPECT_EQ(m.u32_at(at + 20), h);
        EXPECT_EQ(m.u32_at(at + 24), v);
        EXPECT_EQ(m.u32_at(at + 28), h * v);
        EXPECT_EQ(m.u32_at(at + 32), h * 8);
        // The component's height in blocks, rounded up once at the end: for 4:2:0 the luma has
        // (120 + 15) / 16 = 8 and a chroma component (60 + 15) / 16 = 4. The next word does the
        // same for the width, giving 13 and 7.
        EXPECT_EQ(m.u32_at(at + 36), (v * 60 + 8 * vmax - 1) / (8 * vmax));
        EXPECT_EQ(m.u32_at(at + 40), (8 * hmax + h * 100 - 1) / (8 * hmax));
      }
      const std::vector<StubCall> reports = m.calls_to(callee::OSReport);
      ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
      if (c.reported) {
        EXPECT_EQ(reports[0].arg(3), kMessageBlocks);
        EXPECT_FALSE(reports[0].float_args());
      }
    }
  }
}

TEST(ZmvComposition, ClearsTheDcPredictorsOfTheComponentsItCompletes) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    m.set_bytes(kFrame, sof0_segment(32, 32, {{1, 0x22, 0}, {2, 0x22, 0}, {3, 0x11, 0}}));
    m.set_u32(kWork + 0, kFrame + 2);
    m.call(FrameHeader, {kWork});
    // The mark shows which predictors the call writes. Factors 2x2 and 2x2 reach 8 blocks at the
    // second component, where the call returns after its report.
    for (u32 i = 0; i < 3; ++i) m.set_u16(component(i) + 6, 0x7777);
    m.call(Composition, {kWork});
    EXPECT_EQ(m.u16_at(component(0) + 6), 0);
    EXPECT_EQ(m.u16_at(component(1) + 6), 0x7777);  // reported before its predictor
    EXPECT_EQ(m.u16_at(component(2) + 6), 0x7777);
  }
}

TEST(ZmvRestartDefinition, StoresTheIntervalAndTheCountdownAndEnablesRestarts) {
  for (const u16 interval : {u16(0), u16(3), u16(0xFFFE)}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", interval, way.name));
      ZmvMachine m(way.lockstep);
      m.set_bytes(kFrame, dri_segment(interval));
      m.set_u32(kWork + 0, kFrame + 2);
      m.cpu().regs.gpr[3] = 0x12345678;
      EXPECT_EQ(m.call(RestartDefinition, {kWork}), 0u);
      // The flag is set whatever the interval is, 0 included.
      EXPECT_EQ(m.u8_at(kWork + 2304), 1);
      EXPECT_EQ(m.u16_at(kWork + 2300), interval);
      EXPECT_EQ(m.u16_at(kWork + 2302), interval);
      EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 6);
    }
  }
}

// The value after which the reader of each segment reports: its status
// byte only (r3 below 256), or 0 whatever r3 held.
TEST(ZmvSegmentReaders, TheShimsPutTheStatusByteOrZeroIntoR3) {
  ZmvMachine m(false);
  // Both readers start at the bytes 00 06. AppN takes them as its length and skips the four bytes
  // behind it; RestartDefinition passes over the length and reads 1, 2 as its interval.
  m.set_bytes(kFrame, {0x00, 0x02, 0x00, 0x06, 1, 2, 3, 4});
  for (const u32 addr : {AppN, RestartDefinition}) {
    m.set_u32(kWork + 0, kFrame + 2);
    m.cpu().regs.gpr[3] = kWork;
    EXPECT_EQ(m.call(addr, {kWork}), 0u) << std::hex << addr;
  }
  std::vector<u8> precision = sof_420();
  precision[4] = 9;
  m.set_bytes(kFrame, precision);
  m.set_u32(kWork + 0, kFrame + 2);
  EXPECT_EQ(m.call(FrameHeader, {kWork}), 10u);
  m.set_bytes(kFrame, dqt_segment(0, {}));
  m.set_u32(kWork + 0, kFrame + 2);
  EXPECT_EQ(m.call(QuantTable, {kWork}), 0u);
}

TEST(ZmvBlockBuffers, TakesSixteenBlocksFromTheCursorRoundedUpTo32) {
  // The first and last cursors are multiples of 32 already and stay where they are. kWork + 2337
  // moves up to kWork + 2368, and kWork + 0x1001F by one byte.
  for (const u32 cursor : {kWork + 2336, kWork + 2337, kWork + 0x1001F, kWork + 0x10020}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{:#x} ({})", cursor, way.name));
      ZmvMachine m(way.lockstep);
      m.set_u32(kWork + kWorkCursor, cursor);
      m.call(BlockBuffers, {kWork});
      const u32 g = (cursor + 31) & ~31u;
      EXPECT_EQ(m.u32_at(kWork + kWorkCursor), g + 2048);
      for (u32 k = 0; k < 16; ++k) EXPECT_EQ(m.u32_at(kWork + 16 + 4 * k), g + 128 * k);
    }
  }
}

// ---- Quantisation tables ----

TEST(ZmvQuantizationTable, ScalesEachValueByTheRowAndColumnFactorsInNaturalOrder) {
  std::array<u8, 64> values{};
  // As 37 and 255 share no factor, the 64 values differ from one another and lie in 1 to 255, so a
  // value put in the wrong place shows.
  for (u32 j = 0; j < 64; ++j) values[j] = u8(1 + (j * 37) % 255);
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    m.set_bytes(kFrame, dqt_segment(2, values));
    m.set_u32(kWork + 0, kFrame + 2);
    // A bit set beforehand must survive: table 2 adds 0x04 to 0x10 and gives 0x14.
    m.set_u8(kWork + 121, 0x10);
    EXPECT_EQ(m.call(QuantTable, {kWork}), 0u);
    EXPECT_EQ(m.u32_at(kWork + 0), kFrame + 69);
    EXPECT_EQ(m.u8_at(kWork + 121), 0x14);
    for (u32 j = 0; j < 64; ++j) {
      // The segment lists its values in zig-zag order, while the table is stored in natural order.
      // Value 2 belongs to k = 8, which is row 1 and column 0.
      const u32 k = testing::kZigZag[j];
      const f64 row = std::bit_cast<f64>(rt::read64(m.cpu(), kAanScale + 8 * (k / 8)));
      const f64 col = std::bit_cast<f64>(rt::read64(m.cpu(), kAanScale + 8 * (k % 8)));
      // The bits are compared, so the order of the rounding counts: value times row first, then
      // the column, both in double precision, and one rounding to single at the end. Table 2
      // starts 2 * 256 = 512 bytes in.
      const f32 expected = f32(col * (f64(values[j]) * row));
      EXPECT_EQ(m.u32_at(kWork + kQuantTables + 512 + 4 * k), std::bit_cast<u32>(expected)) << k;
    }
  }
}

TEST(ZmvQuantizationTable, OneSegmentOfFourTablesEqualsFourSegmentsOfOne) {
  std::array<u8, 64> values[4];
  for (u32 t = 0; t < 4; ++t)
    for (u32 j = 0; j < 64; ++j) values[t][j] = u8(1 + (j * (t + 3) + t) % 200);
  // The length 0x0106 is 262: its own 2 bytes and four tables of 1 + 64 bytes.
  std::vector<u8> one = {0xFF, 0xDB, 0x01, 0x06};
  std::vector<u8> four;
  for (u32 t = 0; t < 4; ++t) {
    one.push_back(u8(t));
    one.insert(one.end(), values[t].begin(), values[t].end());
    const std::vector<u8> single = dqt_segment(u8(t), values[t]);
    four.insert(four.end(), single.begin(), single.end());
  }
  std::vector<u8> tables[2];
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    for (u32 form = 0; form < 2; ++form) {
      ZmvMachine m(way.lockstep);
      m.set_bytes(kFrame, form == 0 ? one : four);
      m.set_u32(kWork + 0, kFrame + 2);
      // One call reads the four tables of the long segment, while the separate segments need a
      // call each. The reader stops at the end of its segment, so 2 is added to step over the next
      // marker.
      for (u32 t = 0; t < (form == 0 ? 1u : 4u); ++t) {
        m.call(QuantTable, {kWork});
        m.set_u32(kWork + 0, m.u32_at(kWork + 0) + 2);
      }
      EXPECT_EQ(m.u8_at(kWork + 121), 0x0F);
      tables[form] = m.bytes_at(kWork + kQuantTables, 1024);
    }
    EXPECT_EQ(tables[0], tables[1]);
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
