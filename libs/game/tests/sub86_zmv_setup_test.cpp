// The movie decoder's set-up: the locked cache and its pointer table with
// the quantisation registers, the stream probe that classifies a frame's
// sampling, and the work size; by the ports alone and in lockstep with the
// guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub86_codec.h"

namespace korv::game::codec_testing {
namespace {

using namespace zmv;

// ---- ZMVInit ----

TEST(ZmvInit, EnablesTheLockedCacheOnlyWhenItIsOff) {
  struct Case {
    u32 hid2;
    bool enables;
  };
  // Bit 0x10000000 alone decides: 0x0F000000 sets the four bits just beneath it and the cache is
  // still enabled.
  for (const Case c : {Case{0x0F000000, true}, Case{0x10000000, false}, Case{0xFFFFFFFF, false}, Case{0, true}}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("HID2 {:#x} ({})", c.hid2, way.name));
      ZmvMachine m(way.lockstep);
      m.hid2 = c.hid2;
      m.call(Init);
      const std::vector<u32> expected = c.enables ? std::vector<u32>{callee::PPCMfhid2, callee::DCInvalidateRange,
                                                                     callee::LCEnable}
                                                  : std::vector<u32>{callee::PPCMfhid2};
      EXPECT_EQ(m.call_targets(), expected);
      if (c.enables) {
        const StubCall invalidate = m.calls_to(callee::DCInvalidateRange).at(0);
        // The range invalidated before LCEnable is the 16 KiB that starts at 0xE0000000, the base
        // of the pointers checked in the next test.
        EXPECT_EQ(invalidate.arg(3), 0xE0000000u);
        EXPECT_EQ(invalidate.arg(4), 0x4000u);
      }
    }
  }
}

TEST(ZmvInit, FillsThePointerTableFromTheSizeTablesAndLoadsTheQuantisationRegisters) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    ZmvMachine m(way.lockstep);
    // A size that wraps the 32-bit sum.
    m.set_u32(kSizeTableB + 8 * 8 + 4, 0x30000000);
    m.call(Init);
    auto a = [&](u32 j) { return m.u32_at(kSizeTableA + 8 * j + 4); };
    auto b = [&](u32 j) { return m.u32_at(kSizeTableB + 8 * j + 4); };
    u32 p = 0xE0000000;
    EXPECT_EQ(m.u32_at(kLc), p);
    // p is a running sum kept inside the check. Table A's five sizes are used in a cycle, so k = 6
    // adds entry 0 again.
    for (u32 k = 1; k <= 9; ++k) EXPECT_EQ(m.u32_at(kLc + 4 * k), p += a((k - 1) % 5)) << k;
    p = 0xE0000000;
    // The second run starts over from the base, with table B's nine sizes in a cycle. At k = 19 it
    // adds entry 8, the 0x30000000 set above, and the sum passes 2^32; the later pointers must go
    // on from the wrapped value.
    EXPECT_EQ(m.u32_at(kLc + 40), p);
    for (u32 k = 11; k <= 27; ++k) EXPECT_EQ(m.u32_at(kLc + 4 * k), p += b((k - 11) % 9)) << k;
    EXPECT_EQ(m.u32_at(kLc + 112), 0xE0000000u);
    EXPECT_EQ(m.u32_at(kLc + 116), 0xE0002000u);
    EXPECT_EQ(m.u32_at(kLc + 120), 0xE0002800u);
    // Three big-endian words: 0xE0000000, 0xE0002800 and 0xE0003200.
    EXPECT_EQ(m.bytes_at(kLcWork, 12),
              (std::vector<u8>{0xE0, 0x00, 0x00, 0x00, 0xE0, 0x00, 0x28, 0x00, 0xE0, 0x00, 0x32, 0x00}));
    // The quantisation registers are read back only in the run of the ports alone. Each holds the
    // same type number in its load half and its store half, with both scales zero.
    if (!way.lockstep) {
      const auto& gqr = m.cpu().regs.gqr;
      EXPECT_EQ(gqr[2], 0x00040004u);
      EXPECT_EQ(gqr[3], 0x00050005u);
      EXPECT_EQ(gqr[4], 0x00060006u);
      EXPECT_EQ(gqr[5], 0x00070007u);
    }
  }
}

TEST(ZmvInit, LeavesTheRegistersOfItsLastSteps) {
  for (const u32 hid2 : {0u, 0x10000000u}) {
    SCOPED_TRACE(fmt::format("HID2 {:#x}", hid2));
    ZmvMachine m(false);
    m.hid2 = hid2;
    // CR0 takes its lowest bit from the summary overflow bit in XER, so a leftover there would
    // turn the 4 or 2 expected below into 5 or 3.
    m.cpu().regs.xer = 0;
    m.call(Init);
    const rt::Regs& r = m.cpu().regs;
    // The last size added is table B's entry 7, because the run ends at k = 27 and (27 - 11) % 9 =
    // 7.
    EXPECT_EQ(r.gpr[0], m.u32_at(kSizeTableB + 8 * 7 + 4));
    EXPECT_EQ(r.gpr[3], 0x00070007u);
    EXPECT_EQ(r.gpr[4], 0x80400000u);
    EXPECT_EQ(r.gpr[5], kSizeTableB);
    EXPECT_EQ(r.gpr[7], kLc + 36);
    EXPECT_EQ(r.gpr[9], kSizeTableA);
    // A set bit leaves a positive result, which gives GT (4); a clear bit leaves zero, which gives
    // EQ (2).
    EXPECT_EQ(r.cr >> 28, hid2 ? 0x4u : 0x2u);  // CR0 of the enable bit's test
  }
}

// ---- The stream probe ----

std::vector<u8> sof(u8 s0, u8 s1, u8 s2, u16 width = 0x140, u16 height = 0xF0) {
  // Each sampling byte holds the horizontal factor in its upper four bits and the vertical one in
  // its lower four, so 0x21 is 2 x 1. The default size is the one the probe test expects in the
  // info record.
  return sof0_segment(width, height, {{1, s0, 0}, {2, s1, 1}, {3, s2, 1}});
}

std::vector<u8> join(std::initializer_list<std::vector<u8>> parts) {
  // Every joined stream starts with the two bytes the probe demands first; the case that lacks
  // them is written out by hand.
  std::vector<u8> out = {0xFF, 0xD8};
  for (const std::vector<u8>& p : parts)
    for (const u8 b : p) out.push_back(b);
  return out;
}

struct ProbeCase {
  const char* what;
  std::vector<u8> stream;
  u32 result;
  u8 format;
  bool size;  // the frame header's size was stored
};

TEST(ZmvImageInfo, ClassifiesTheSamplingOfAJfifFrame) {
  const std::vector<u8> sos = sos_segment({{1, 0}, {2, 0x11}, {3, 0x11}});
  const std::vector<u8> bad = {0x12, 0x34};  // no marker: looked at only when the probe goes on
  std::vector<u8> long_sof = sof(0x22, 0x11, 0x11);
  long_sof[3] = 40;  // a length field that says 38 more bytes
  std::vector<u8> app0_wrong = app0_segment();
  // Where bad follows a pair that should succeed, a result of 1 proves the probe returned before
  // reading on, since it gives 0 on bytes that are not a marker.
  std::vector<ProbeCase> cases = {
      {"not FF D8", {0xFF, 0xD9, 0xFF, 0xD8}, 0, 0, false},
      {"APP0 then 4:2:0, nothing more read", join({app0_segment(), sof(0x22, 0x11, 0x11), bad}), 1, 4, true},
      {"4:2:0 then APP0", join({sof(0x22, 0x11, 0x11), app0_segment(), bad}), 1, 4, true},
      {"4:2:2", join({app0_segment(), sof(0x21, 0x11, 0x11), bad}), 1, 2, true},
      {"4:4:4", join({app0_segment(), sof(0x11, 0x11, 0x11), bad}), 1, 1, true},
      {"3x1 against 1x1 fails", join({app0_segment(), sof(0x31, 0x11, 0x11)}), 0, 0, true},
      {"5x2 against 2x1 truncates to 4:2:0", join({app0_segment(), sof(0x52, 0x21, 0x21), bad}), 1, 4, true},
      {"1x2 gives no format; the scan marker ends the walk",
       join({app0_segment(), sof(0x12, 0x11, 0x11), dqt_segment(0, {}), sos}), 1, 0, true},
      {"a zero divisor fails the 4:2:0 test", join({app0_segment(), sof(0x22, 0x01, 0x11)}), 0, 0, true},
      {"two components fail", join({app0_segment(), sof0_segment(16, 16, {{1, 0x22, 0}, {2, 0x11, 1}})}), 0, 0,
       true},
      {"a frame header is 19 bytes whatever its length says",
       join({long_sof, app0_segment(), bad}), 1, 4, true},
      {"no marker where one must be", join({app0_segment(), bad}), 0, 0, false},
      {"segments without a format are passed by their length",
       join({dqt_segment(0, {}), {0xFF, 0xFE, 0x00, 0x04, 0xFF, 0xD9}, {0xFF, 0x01}, app0_segment(), sos}), 1, 0,
       false},
      {"a scan marker first", join({sos}), 1, 0, false},
  };
  // Each of the five identifier bytes is changed in turn, the closing zero included. The probe
  // fails before it reaches the frame header, so no size is expected.
  for (u32 j = 0; j < 5; ++j) {
    std::vector<u8> app0 = app0_segment();
    app0[4 + j] ^= 0x20;
    cases.push_back({"an identifier that differs", join({app0, sof(0x22, 0x11, 0x11)}), 0, 0, false});
  }
  for (const ProbeCase& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ZmvMachine m(way.lockstep);
      // 16 bytes are filled although the record has 12, so that the last four show whether
      // anything is written past its end.
      m.fill(kInfo, 16, 0xEE);
      m.set_bytes(kFrame, c.stream);
      EXPECT_EQ(m.call(ImageInfo, {kFrame, kInfo}), c.result);
      std::vector<u8> info(12, 0);
      // The size is stored before the component count and the sampling are checked, so a probe
      // that fails on those still leaves 0x0140 x 0x00F0 behind.
      if (c.size) info = {0, 0, 0, 0, 0x01, 0x40, 0x00, 0xF0, 0, 0, 0, 0};
      if (std::string(c.what) == "two components fail") info = {0, 0, 0, 0, 0, 16, 0, 16, 0, 0, 0, 0};
      info[8] = c.format;
      EXPECT_EQ(m.bytes_at(kInfo, 12), info);
      EXPECT_EQ(m.bytes_at(kInfo + 12, 4), std::vector<u8>(4, 0xEE));
      const std::vector<StubCall> clears = m.calls_to(callee::memset);
      ASSERT_EQ(clears.size(), 1u);
      EXPECT_EQ(clears[0].arg(3), kInfo);
      EXPECT_EQ(clears[0].arg(4), 0u);
      EXPECT_EQ(clears[0].arg(5), 12u);
    }
  }
}

// ---- The work size ----

TEST(ZmvWorkSize, CountsTheFrameBuffersOf420AndReportsAnyOtherFormat) {
  struct Case {
    u32 extra;
    u16 width;
    u32 lines;  // r4
    u8 format;
    u32 size;
  };
  // Only the low 16 bits of the line count are used: 0x00012345 counts as 0x2345, and 0x2344 for
  // the half-width part. An extra of 0xFFFFFFF0 wraps the sum and so takes 16 off.
  const Case cases[] = {
      {0, 640, 480, 4, 477224},
      {0, 640, 481, 4, 640 * 481 + 320 * 480 + 16424},
      {100, 640, 480, 4, 477324},
      {0, 0x3F1, 0x00012345, 4, 0x3F1 * 0x2345 + 0x1F8 * 0x2344 + 16424},
      {0xFFFFFFF0, 1, 1, 4, 16424 - 16 + 1},
      {0, 640, 480, 1, 0},
      {7, 640, 480, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("format {} {}x{:#x} ({})", c.format, c.width, c.lines, way.name));
      ZmvMachine m(way.lockstep);
      m.set_u32(kInfo, c.extra);
      m.set_u16(kInfo + 4, c.width);
      // A height that fits none of the cases shows that the lines come from the second argument
      // and not from the record.
      m.set_u16(kInfo + 6, 0xBEEF);
      m.set_u8(kInfo + 8, c.format);
      EXPECT_EQ(m.call(WorkSize, {kInfo, c.lines}), c.size);
      const std::vector<StubCall> reports = m.calls_to(callee::OSReport);
      if (c.format == 4) {
        EXPECT_TRUE(reports.empty());
      } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].arg(3), kMessage420);
        // OSReport takes variable arguments, so the call also has to signal that no floating-point
        // ones are passed.
        EXPECT_FALSE(reports[0].float_args());
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::codec_testing
