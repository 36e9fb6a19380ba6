// The snapshot encoder's output: the two out-of-line byte writers and their
// error exit, the APP0, DQT and SOF0 writers with their inline appends, and
// the quality setting; by the ports alone and in lockstep with the guest
// code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub86_codec.h"
#include "zigzag_order.h"

namespace korv::game::codec_testing {
namespace {

using namespace snapshot;

// Copy sources lie 0x10000 bytes above the output buffer, far beyond the few hundred bytes written
// here, so no run overlaps its source.
constexpr u32 kBuffer = kStream;
constexpr u32 kSource = kStream + 0x10000;

// Sets the state the byte writers share. The cursor is an address, not an offset, so size - used
// bytes are left. Each test that appends must call this first.
void set_buffer(SnapshotMachine& m, u32 size, u32 used = 0) {
  m.set_u32(kStart, kBuffer);
  m.set_u32(kSize, size);
  m.set_u32(kCursor, kBuffer + used);
}

TEST(SnapshotPut, FillsTheBufferToItsLastByteThenLeaves) {
  SnapshotMachine m(false);
  catch_longjmps(m);
  set_buffer(m, 4);
  m.fill(kBuffer, 8, 0xEE);
  // 0x1FF shows that just the low byte of the argument is stored. The expected log also fixes the
  // order: the advanced cursor first, then the byte at the old position.
  for (const u32 byte : {0x1FFu, 0x12u, 0x34u, 0x56u}) {
    m.call(Put, {byte});
    EXPECT_EQ(m.stores_outside_stack(),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kCursor, m.u32_at(kCursor)),
                                        fmt::format("{:08X}: {:02X}", m.u32_at(kCursor) - 1, byte & 0xFF)}));
  }
  EXPECT_EQ(m.u32_at(kCursor), kBuffer + 4);
  try {
    // Four bytes have filled the buffer of 4, so this call must leave through the error exit with
    // the cursor and the guard bytes untouched.
    m.call(Put, {0x78});
    ADD_FAILURE() << "no error exit";
  } catch (const GuestLongjmp& j) {
    EXPECT_EQ(j.buf, kEncoderState);
    EXPECT_EQ(j.value, 1u);
  }
  EXPECT_EQ(m.u32_at(kCursor), kBuffer + 4);
  EXPECT_EQ(m.bytes_at(kBuffer, 8), (std::vector<u8>{0xFF, 0x12, 0x34, 0x56, 0xEE, 0xEE, 0xEE, 0xEE}));
}

struct RunCase {
  const char* what;
  u32 size, used, n;
  bool fits;
};

// The bound is strict, unlike the single-byte writer's: used + n must stay below size. With 4 of 8
// used, 3 more pass (7 < 8) but 4 fail (8 < 8), and even an empty run fails once the buffer is
// full. In the wrapping case the limit becomes kBuffer - 116, below the cursor.
TEST(SnapshotPutBytes, TakesARunOnlyIfItEndsBeforeTheLastByte) {
  const RunCase cases[] = {
      {"4 into 4 left", 8, 4, 4, false},
      {"3 into 4 left", 8, 4, 3, true},
      {"0 with room", 8, 4, 0, true},
      {"0 without room", 8, 8, 0, false},
      {"a size that wraps start + size - n fails", 0xFFFFFFF0, 0, 100, false},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    SnapshotMachine m(false);
    catch_longjmps(m);
    set_buffer(m, c.size, c.used);
    m.set_bytes(kSource, {1, 2, 3, 4, 5, 6, 7, 8});
    try {
      m.call(PutBytes, {kSource, c.n});
      // Reached just when the call returns; the handler asserts the opposite, so a case with the
      // wrong outcome fails either way.
      EXPECT_TRUE(c.fits);
      const std::vector<StubCall> copies = m.calls_to(callee::memcpy);
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(copies[0].arg(3), kBuffer + c.used);
      EXPECT_EQ(copies[0].arg(4), kSource);
      EXPECT_EQ(copies[0].arg(5), c.n);
      EXPECT_EQ(m.u32_at(kCursor), kBuffer + c.used + c.n);
      EXPECT_EQ(m.stores_outside_stack().back(), fmt::format("{:08X}: {:08X}", kCursor, kBuffer + c.used + c.n));
    } catch (const GuestLongjmp& j) {
      EXPECT_FALSE(c.fits);
      EXPECT_EQ(j.buf, kEncoderState);
      EXPECT_EQ(j.value, 1u);
      // A refused run is refused whole: nothing is copied and the cursor stays.
      EXPECT_TRUE(m.calls_to(callee::memcpy).empty());
      EXPECT_EQ(m.u32_at(kCursor), kBuffer + c.used);
    }
  }
}

TEST(SnapshotPutBytes, CopiesInLockstep) {
  SnapshotMachine m(true);
  set_buffer(m, 64, 10);
  m.set_bytes(kSource, {9, 8, 7, 6, 5});
  m.call(PutBytes, {kSource, 5});
  EXPECT_EQ(m.bytes_at(kBuffer + 10, 5), (std::vector<u8>{9, 8, 7, 6, 5}));
  EXPECT_EQ(m.u32_at(kCursor), kBuffer + 15);
  // The single-byte writer continues at the cursor the run left, 10 + 5 = 15.
  m.call(Put, {0xAB});
  EXPECT_EQ(m.u8_at(kBuffer + 15), 0xAB);
}

// ---- The header writers ----

std::vector<u8> dqt_bytes(u8 id, const std::array<u8, 64>& table, i32 quality) {
  // The length 0x43 is 67: two length bytes, the id and 64 entries. With the marker a segment
  // takes 69 bytes.
  std::vector<u8> out = {0xFF, 0xDB, 0x00, 0x43, id};
  for (u32 i = 0; i < 64; ++i) {
    const i32 t = table[testing::kZigZag[i]];
    // Division truncates towards zero and the cast keeps the low byte, so an entry of 16 at
    // quality -2 gives -8, stored as 0xF8. Quality 0 is handled apart because dividing by zero is
    // undefined in C++.
    out.push_back(u8(quality == 0 ? 0 : t / quality));
  }
  return out;
}

TEST(SnapshotHeaders, App0IsTheJfifSegmentWithoutThumbnail) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    SnapshotMachine m(way.lockstep);
    set_buffer(m, 0x100, 3);
    m.call(App0);
    EXPECT_EQ(m.bytes_at(kBuffer + 3, 18), (std::vector<u8>{0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 0x01,
                                                            0x02, 0x01, 0x00, 0x48, 0x00, 0x48, 0x00, 0x00}));
    EXPECT_EQ(m.u32_at(kCursor), kBuffer + 21);
    const std::vector<StubCall> copies = m.calls_to(callee::memcpy);
    ASSERT_EQ(copies.size(), 1u);
    // The copy starts after the 3 used bytes, the marker and the length: 3 + 4 = 7. Its 5 bytes
    // are the identifier with its zero; the remaining fields don't go through memcpy.
    EXPECT_EQ(copies[0].arg(3), kBuffer + 7);
    EXPECT_EQ(copies[0].arg(5), 5u);
  }
}

TEST(SnapshotHeaders, TheIdentifierNeedsOneByteToSpareAfterIt) {
  for (const u32 size : {9u, 10u}) {
    SCOPED_TRACE(size);
    SnapshotMachine m(false);
    catch_longjmps(m);
    set_buffer(m, size);
    // Both sizes are too small for the 18-byte segment, so the cursor tells which append failed.
    EXPECT_THROW(m.call(App0), GuestLongjmp);
    // 9: five left before the identifier, the copy fails; 10: it succeeds and
    // the next one-byte append fills the last byte.
    EXPECT_EQ(m.u32_at(kCursor), kBuffer + (size == 9 ? 4 : 10));
  }
}

TEST(SnapshotHeaders, DqtDividesBothTablesByTheQualityInZigZagOrder) {
  for (const i32 quality : {1, 3, 10, 0, -2}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("quality {} ({})", quality, way.name));
      SnapshotMachine m(way.lockstep);
      // Written directly, since the quality setter would turn 0 and -2 into 3.
      m.set_u32(kQuality, u32(quality));
      set_buffer(m, 0x200);
      m.call(Dqt);
      std::vector<u8> expected = dqt_bytes(0, luminance_quant(), quality);
      const std::vector<u8> chroma = dqt_bytes(1, chrominance_quant(), quality);
      expected.insert(expected.end(), chroma.begin(), chroma.end());
      // Two segments of 69 bytes, luminance first.
      EXPECT_EQ(m.bytes_at(kBuffer, 138), expected);
      EXPECT_EQ(m.u32_at(kCursor), kBuffer + 138);
    }
  }
}

TEST(SnapshotHeaders, Sof0CarriesTheSizeAndThe420Components) {
  struct Case {
    u32 width, height;
  };
  // The last case exceeds 16 bits: just the low halves, 0x2345 and 0x0102, reach the header.
  for (const Case c : {Case{640, 480}, Case{17, 17}, Case{0x12345, 0xFFFF0102}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{}x{} ({})", c.width, c.height, way.name));
      SnapshotMachine m(way.lockstep);
      set_buffer(m, 0x100);
      m.call(Sof0, {c.width, c.height});
      // Height precedes width here, the reverse of the argument order. The sampling bytes 0x22,
      // 0x11 and 0x11 give the first component twice the resolution of the others in both
      // directions.
      EXPECT_EQ(m.bytes_at(kBuffer, 19),
                (std::vector<u8>{0xFF, 0xC0, 0x00, 0x11, 0x08, u8(c.height >> 8), u8(c.height), u8(c.width >> 8),
                                 u8(c.width), 0x03, 0x00, 0x22, 0x00, 0x01, 0x11, 0x01, 0x02, 0x11, 0x01}));
    }
  }
}

TEST(SnapshotQuality, ValuesOutside1To10BecomeThree) {
  struct Case {
    i32 q;
    u32 stored;
  };
  for (const Case c : {Case{0, 3}, Case{11, 3}, Case{-1, 3}, Case{1, 1}, Case{10, 10}, Case{5, 5}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.q, way.name));
      SnapshotMachine m(way.lockstep);
      m.call(SetQuality, {u32(c.q)});
      EXPECT_EQ(m.u32_at(kQuality), c.stored);
      if (m.stores()) {
        // The raw value is stored first and then overwritten with 3 if out of range, so a rejected
        // value leaves two stores in the log.
        std::vector<std::string> expected = {fmt::format("{:08X}: {:08X}", kQuality, u32(c.q))};
        if (c.stored != u32(c.q)) expected.push_back(fmt::format("{:08X}: 00000003", kQuality));
        EXPECT_EQ(m.stores_outside_stack(), expected);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
