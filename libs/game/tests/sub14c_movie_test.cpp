// The movie player: opening (header, sizes, layout and the synchronous
// preload, the pacing alarm), latching, the queries, closing, the frame rule
// and the pacing alarm, the read chain and its completion, decoding the
// latched frame (a rejected frame keeps the work area and converts nothing),
// the sprite and the render callback; on the port fixture.
#include <gtest/gtest.h>

#include <map>

#include "msl_math_fixture.h"
#include "sub14c_movie.h"
#include "testing/fatal_text.h"

namespace korv::game::sub14c::movie {
namespace {

using sub8::assert_text;
using Calls = std::vector<std::vector<u32>>;

// The buffer size is deliberately no multiple of 32: 0x1234 rounds up to 0x1240, so a rounded size
// and a raw stride give different addresses in the checks.
constexpr u32 kEntry = 7, kBufSize = 0x1234, kWidth = 64, kHeight = 48, kFrame0 = 0x800, kWork = 0x1000;
// Where each call of `callee` made from the function at [caller, end)
// returns, as offsets from its start.
std::vector<u32> sites(u32 caller, u32 end, u32 callee, Movie& s) {
  // The offsets are relative to the caller's start but may run past its last instruction, into the
  // functions that follow. Cutting at the next function's start keeps those out; for Open with
  // Latch as the end the limit is 0x168.
  std::vector<u32> out;
  for (const u32 offset : testing::return_offsets(s.fixture(), caller, callee))
    if (offset < end - caller) out.push_back(offset);
  return out;
}

// Sizes grow by 0x10 per frame, so a size taken from the wrong frame shows up, and the odd frames
// need rounding to 32 bytes. Frames lie back to back by raw size: offset_of(2) = 0x800 + 0x200 +
// 0x210 = 0xC10.
constexpr u32 size_of(u32 i) { return 0x200 + 0x10 * i; }
u32 offset_of(u32 i) {
  u32 off = kFrame0;
  for (u32 k = 0; k < i; ++k) off += size_of(k);
  return off;
}

// A movie file of `frames` frames on the stand-in disc.
struct OpenMovie : Movie {
  explicit OpenMovie(u32 frames) {
    stub(ext::DVDConvertPathToEntrynum, [](rt::Cpu& c) { c.regs.gpr[3] = kEntry; });
    stub(ext::ZMVWorkSize, [](rt::Cpu& c) { c.regs.gpr[3] = kWork; });
    // One file routine serves both kinds of read, told apart by the destination: the header goes
    // to P itself, a frame goes to a buffer in the block.
    stub(ext::lbFile_800161C4, [frames](rt::Cpu& c) {
      const u32 dst = c.regs.gpr[5], off = c.regs.gpr[4];
      if (dst == P) {
        // Words are placed by index, so index 3 lands at +0x0C (buffer size), 7 at +0x1C (frame
        // count), 8 at +0x20 (offset of frame 0) and 10 at +0x28 (size of frame 0). The remaining
        // words are zero.
        const u32 header[16] = {0, 0, 2, kBufSize, kWidth, kHeight, 0x18, frames, kFrame0, 0, size_of(0)};
        for (u32 i = 0; i < 16; ++i) rt::write32(c, P + 4 * i, header[i]);
        return;
      }
      // Finds the frame from its file offset. The loop ends only at an offset where a frame
      // starts, so a wrong offset from the player hangs here instead of failing an expectation.
      u32 i = 0;
      while (offset_of(i) != off) ++i;
      // The first word of a frame holds the size of the frame after it. The player follows this
      // chain, which is why the header has to give the size of frame 0.
      rt::write32(c, dst, size_of(i + 1));
    });
    // The alarm period is worked out from this word during opening, so a test wanting another
    // clock must write it before calling open.
    w32(0x800000F8, 162000000);
    // Returns the 64-bit result in r3:r4 with a zero high word. The fraction is cut off, and the
    // value has to fit in 32 bits, as the periods used here do.
    stub(ext::cvt_dbl_usll, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0;
      c.regs.gpr[4] = u32(c.regs.fpr[1].ps0);
    });
  }
  // The guest function takes its arguments in another order than this helper: path, table, block,
  // size, loop. A zero block makes the player allocate its own.
  void open(u32 block = 0, u32 size = 0, u32 loop = 0, u32 table = 0) {
    call(fn::Open, {0x80680000, table, block, size, loop});
  }
  static u32 needed(u32 frames) {
    // Counts the work area, 128 bytes for 32 buffer pointers, a word per frame, 32 buffers and the
    // Y, U and V planes. For 40 frames that is 4096 + 128 + 160 + 149504 + 3072 + 1536 = 158496
    // bytes. With 20 frames the per-frame words take 80 bytes, rounded up to 96.
    return kWork + 128 + ((4 * frames + 31) & ~31u) + ((kBufSize + 31) & ~31u) * 32 + kWidth * kHeight +
           ((kWidth * kHeight) >> 2) * 2;
  }
};

TEST(MovieOpen, PreloadsThirtyTwoFramesAndLaysTheBlockOut) {
  for (const u32 frames : {40u, 32u, 20u}) {
    SCOPED_TRACE(frames);
    OpenMovie s(frames);
    s.open(0, 0, 1);
    ASSERT_EQ(s.blocks().size(), 1u);
    const u32 b = s.blocks()[0].addr;
    EXPECT_EQ(s.blocks()[0].size, OpenMovie::needed(frames));
    EXPECT_EQ(s.f(0x140), b);
    EXPECT_EQ(s.f(0x04C), b);
    const auto reads = s.calls_to(ext::lbFile_800161C4, 6);
    ASSERT_EQ(reads.size(), 33u);
    EXPECT_EQ(reads[0], (std::vector<u32>{kEntry, 0, P, 0x40, 0x21, 1}));
    for (u32 i = 0; i < 32; ++i) {
      SCOPED_TRACE(i);
      // Buffers are spaced by the raw 0x1234, while the block's size counts 0x1240 for each. The
      // read length is the frame size rounded up to 32, so frame 1 with 0x210 bytes is read as
      // 0x220.
      const u32 buffer = b + 128 + i * kBufSize;
      EXPECT_EQ(s.r32(b + 4 * i), buffer);
      EXPECT_EQ(reads[1 + i], (std::vector<u32>{kEntry, offset_of(i), buffer, (size_of(i) + 31) & ~31u, 0x21, 1}));
    }
    // The planes follow the last buffer: Y with width * height bytes, then U and V with a quarter
    // of that each, then the work area at +0x098. With 64 by 48 the steps are 3072, 768 and 768.
    const u32 y = b + 128 + 32 * kBufSize, plane = kWidth * kHeight;
    EXPECT_EQ((std::vector<u32>{s.f(0x050), s.f(0x054), s.f(0x058), s.f(0x098)}),
              (std::vector<u32>{y, y + plane, y + plane + plane / 4, y + plane + plane / 2}));
    EXPECT_EQ(s.calls_to(sub8::os::DCInvalidateRange, 2),
              (Calls{{y, plane}, {y + plane, plane / 4}, {y + plane + plane / 4, plane / 4}}));
    // Y, U and V each from a site of their own, after the preload's calls.
    EXPECT_EQ(sites(fn::Layout, fn::Decode, sub8::os::DCInvalidateRange, s), (std::vector<u32>{72, 76, 80}));
    // Header words, state after opening.
    EXPECT_EQ((std::vector<u32>{s.f(0x040), s.f(0x044), s.f(0x048), s.f(0x100), s.f(0x104), s.f(0x128)}),
              (std::vector<u32>{frames, kWidth, kHeight, kBufSize, 32, kEntry}));
    // Frame 0 is on display, so 32 filled buffers leave 31 ahead (+0x108, +0x10C). The next read
    // is described by +0x120 and +0x124, and +0x094 starts at 0xFFFFFFFF so that ring index 0
    // counts as not yet decoded. The next frame to read (+0x074) is 32, or 0 for a looping movie
    // of 32 frames or fewer.
    std::map<u32, u32> expected{{0x074, frames <= 32 ? 0 : 32},
                                {0x078, 0},
                                {0x07C, 0},
                                {0x080, 0},
                                {0x084, 0},
                                {0x088, 0},
                                {0x08C, 0},
                                {0x090, 0},
                                {0x094, 0xFFFFFFFF},
                                {0x068, 1},
                                {0x06C, 1},
                                {0x11C, 1},
                                {0x070, 1},
                                {0x110, 0},
                                {0x108, 31},
                                {0x10C, 31},
                                {0x144, 0},
                                {0x148, 1},
                                {0x14C, 1},
                                {0x064, 0},
                                {0x120, offset_of(32)},
                                {0x124, size_of(32)},
                                {0x12C, 0},
                                {0x130, 0},
                                {0x134, 0},
                                {0x09C, 0},
                                {0x0A0, kWidth << 16 | kHeight},
                                {0x0A8, kWidth << 16 | kHeight}};
    for (const auto& [off, v] : expected) EXPECT_EQ(s.f(off), v) << std::hex << "+0x" << off;
    EXPECT_EQ(s.r8(P + 0x0A4), 4);
    EXPECT_EQ(s.r8(P + 0x0AC), 0);
  }
}

TEST(MovieOpen, PacesAtSixtyFieldsFromTheBusClock) {
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(int(mode));
    const msl_tests::FpModeScope scope(mode);
    OpenMovie s(40);
    s.open();
    EXPECT_EQ(s.calls_to(ext::OSCreateAlarm, 1), (Calls{{kAlarm}}));
    const auto conversions = s.fixture().calls_to(ext::cvt_dbl_usll);
    ASSERT_EQ(conversions.size(), 2u);
    // 162000000 >> 2 is 40500000 ticks a second. The single-precision 1/60 is slightly high and
    // gives about 675000.035, and floats near there are 0.0625 apart, so the product rounds to
    // 675000.0625. A double-precision product would not match.
    for (const auto& c : conversions) EXPECT_EQ(c.farg(1), 675000.0625);
    EXPECT_EQ(sites(fn::Open, fn::Latch, ext::cvt_dbl_usll, s), (std::vector<u32>{32, 36}));  // start, then period
    const auto alarms = s.fixture().calls_to(ext::OSSetPeriodicAlarm);
    ASSERT_EQ(alarms.size(), 1u);
    const auto& a = alarms[0];
    // The start and the period are 64-bit and travel in r5:r6 and r7:r8. Such a pair begins at an
    // odd register, so r4 is skipped and not compared. The handler in r9 is fn::Pace.
    EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(5), a.arg(6), a.arg(7), a.arg(8), a.arg(9)}),
              (std::vector<u32>{kAlarm, 0, 675000, 0, 675000, 0x8001F2A4}));
  }
}

TEST(MovieOpen, ThePeriodIsSinglePrecisionArithmeticOfTheBusClock) {
  for (const u8 mode : msl_tests::kBothModes) {
    // The clocks include values whose quarter has no exact float, such as 0x7FFFFFC3, where
    // 536870896 rounds to 536870912. 243000001 loses its remainder in the shift, 4 gives a rate of
    // 1 and 0 a period of 0.
    for (const u32 bus : {162000000u, 486000000u, 0xFFFFFFFFu, 0x7FFFFFC3u, 243000001u, 4u, 0u}) {
      SCOPED_TRACE(int(mode));
      SCOPED_TRACE(bus);
      const msl_tests::FpModeScope scope(mode);
      OpenMovie s(40);
      s.w32(0x800000F8, bus);
      s.open();
      // The volatile operands keep the product a run-time single-precision multiplication instead
      // of a constant worked out in advance. The shift comes before the conversion to float, as
      // the remainder must be dropped in integers.
      const volatile f32 sixtieth = 1.0f / 60.0f, rate = f32(bus >> 2);
      const f32 period = sixtieth * rate;
      for (const auto& c : s.fixture().calls_to(ext::cvt_dbl_usll)) EXPECT_EQ(c.farg(1), f64(period));
    }
  }
}

TEST(MovieOpen, CallersBlockAndItsChecks) {
  {
    OpenMovie s(40);  // a block of exactly the size needed passes and is not the player's to free
    s.open(0x80800000, OpenMovie::needed(40));
    EXPECT_TRUE(s.blocks().empty());
    EXPECT_EQ(s.f(0x140), 0u);
    EXPECT_EQ(s.f(0x04C), 0x80800000u);
    // +0x140 records a block the player allocated itself, +0x04C the block in use. Closing frees
    // by +0x140, so with 0 there the caller keeps ownership.
    s.call(fn::Close);
    EXPECT_TRUE(s.calls_to(sub8::fn::TUL_Free, 1).empty());
  }
  {
    // One byte less than needed stops at the second assert_ of fn::Open, after the header and
    // sizes have been worked out; the return offset 16 tells it from the first.
    OpenMovie s(40);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { s.open(0x80800000, OpenMovie::needed(40) - 1); }),
              assert_text(0x803BADB0, 848, 0x803BAFCC));
    EXPECT_EQ(sites(fn::Open, fn::Latch, sub8::fn::assert_, s), (std::vector<u32>{16}));
  }
  {
    // Opening twice without closing stops at the first assert_, before the header is read again.
    OpenMovie s(40);
    s.open();
    EXPECT_EQ(korv::testing::fatal_text_of([&] { s.open(); }), assert_text(0x803BADB0, 833, 0x803BAFB8));
    EXPECT_EQ(sites(fn::Open, fn::Latch, sub8::fn::assert_, s), (std::vector<u32>{4}));
  }
}

TEST(MovieOpen, HeaderReportsAndAZeroFrameSize) {
  OpenMovie s(40);
  // This header has 3 at +0x08 and 1 at +0x24, which draws both header reports. The other stub
  // cannot be reused, as the chain of frame sizes has to break early.
  s.stub(ext::lbFile_800161C4, [](rt::Cpu& c) {
    if (c.regs.gpr[5] == P) {
      const u32 header[16] = {0, 0, 3, kBufSize, kWidth, kHeight, 0x18, 40, kFrame0, 1, size_of(0)};
      for (u32 i = 0; i < 16; ++i) rt::write32(c, P + 4 * i, header[i]);
    } else {
      // Frame 0 announces 0x300 bytes for frame 1, and frame 1 announces 0 for frame 2. Layout
      // therefore fails on index 2, with two buffers already filled.
      rt::write32(c, c.regs.gpr[5], c.regs.gpr[4] == kFrame0 ? 0x300 : 0);  // frame 2 has size 0
    }
  });
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.open(); }), assert_text(0x803BADB0, 266, 0x804D3830));
  const auto reports = s.calls_to(sub8::os::OSReport, 2);
  // Two header reports, six lines on the failing frame and nine on the header words: 17 in total.
  // The check must be fatal, since the lines below index into the list.
  ASSERT_GE(reports.size(), 2u + 6 + 9);
  EXPECT_EQ(reports[0][0], 0x803BAE14u);
  EXPECT_EQ(reports[1][0], 0x803BAE3Cu);
  const u32 b = s.blocks()[0].addr;
  // The first line is compared with its own argument, so only its text address is tested. The next
  // ones give the failing buffer, its size 0, index 2, the buffer before it and P; the last nine
  // are the words from +0x08 to +0x28.
  const Calls dump{{0x803BAE68, reports[2][1]},
                   {0x803BAE80, b + 128 + 2 * kBufSize},
                   {0x803BAE8C, 0},
                   {0x803BAE98, 2},
                   {0x803BAEA4, b + 128 + kBufSize},
                   {0x803BAEB0, P},
                   {0x803BAEC8, 3},
                   {0x803BAEE0, kBufSize},
                   {0x803BAEF8, kWidth},
                   {0x803BAF10, kHeight},
                   {0x803BAF28, 0x18},
                   {0x803BAF44, 40},
                   {0x803BAF60, kFrame0},
                   {0x803BAF7C, 1},
                   {0x803BAF98, size_of(0)}};
  EXPECT_EQ(Calls(reports.begin() + 2, reports.end()), dump);
  EXPECT_EQ(sites(fn::Header, fn::Sizes, sub8::os::OSReport, s), (std::vector<u32>{16, 20}));
  std::vector<u32> dump_sites;  // one site per line of the dump, in its order
  for (u32 k = 1; k <= 15; ++k) dump_sites.push_back(4 * k);
  EXPECT_EQ(sites(fn::Layout, fn::Decode, sub8::os::OSReport, s), dump_sites);
}

TEST(MovieOpen, EachHeaderReportHasItsSite) {
  // The two conditions are independent: 3 rather than 2 at +0x08 reports from offset 16, and a
  // nonzero word at +0x24 reports from offset 20. Running all four combinations shows that neither
  // report hides the other.
  struct Case {
    u32 version, word_24;
    std::vector<u32> sites;
  } const cases[] = {{3, 1, {16, 20}}, {3, 0, {20}}, {2, 1, {16}}, {2, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 16 + c.word_24);
    OpenMovie s(40);
    const u32 version = c.version, word_24 = c.word_24;
    s.stub(ext::lbFile_800161C4, [version, word_24](rt::Cpu& cpu) {
      rt::write32(cpu, P + 0x08, version);
      rt::write32(cpu, P + 0x24, word_24);
    });
    s.call(fn::Header, {P, 0x80680000});
    EXPECT_EQ(sites(fn::Header, fn::Sizes, sub8::os::OSReport, s), c.sites);
  }
}

TEST(MovieQueries, EachReadsOrWritesOneWord) {
  struct Case {
    u32 fn, off;
  } const reads[] = {{fn::InFlight, 0x110}, {fn::Fields, 0x084},   {fn::Duration, 0x134},
                     {fn::Ahead, 0x108},    {fn::LowWater, 0x10C}, {fn::Ended, 0x144}};
  for (const Case& c : reads) {
    Movie s;
    // The value carries its own offset, so a query that reads a neighbouring word returns a
    // visibly different number.
    s.set(c.off, 0xC0DE0000 + c.off);
    EXPECT_TRUE(s.stores(c.fn).empty());
    EXPECT_EQ(s.r(3), 0xC0DE0000 + c.off);
  }
  Movie s;
  EXPECT_EQ(s.stores(fn::Display, {0}), (std::vector<std::string>{w32(P + 0x148, 0)}));
  s.set(0x14C, 1);
  // Closed must clear the open flag and nothing else. The alarm word is filled to show that it
  // stays, and the empty call list shows that neither the alarm nor the memory is touched, unlike
  // fn::Close.
  s.set(0x150, 0x8001F2A4);
  EXPECT_EQ(s.stores(fn::Closed), (std::vector<std::string>{w32(P + 0x14C, 0)}));
  EXPECT_TRUE(s.fixture().calls().empty());
}

TEST(MovieLatch, CopiesThreePairsWithInterruptsOff) {
  Movie s;
  // These three words are stepped by the pacing alarm: ring index, frame and field count. Copying
  // them with interrupts off keeps the alarm from running between two copies and leaving a ring
  // index that belongs to another frame.
  s.set(0x088, 5);
  s.set(0x078, 77);
  s.set(0x080, 150);
  EXPECT_EQ(sub8::off_stack(s.stores(fn::Latch)),
            (std::vector<std::string>{w32(P + 0x090, 5), w32(P + 0x07C, 77), w32(P + 0x084, 150)}));
  EXPECT_EQ(s.order({sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts}),
            (std::vector<u32>{sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts}));
}

TEST(MovieClose, WaitsForTheReadCancelsAndFreesOnlyWhenOpen) {
  {
    // Without the open flag at +0x14C closing must do nothing, so it can be called on a player
    // that was never opened.
    Movie s;
    EXPECT_TRUE(sub8::off_stack(s.stores(fn::Close)).empty());
    EXPECT_TRUE(s.fixture().calls().empty());
  }
  Movie s;
  // The order matters: the alarm is cancelled and the video flush awaited before the block goes
  // back, so the pacing step cannot run on a player whose memory is gone. Clearing +0x070 keeps
  // new reads from starting.
  s.set(0x14C, 1);
  s.set(0x070, 1);
  s.set(0x140, 0x81000040);
  s.call(fn::Close);
  EXPECT_EQ(s.f(0x070), 0u);
  EXPECT_EQ(s.f(0x14C), 0u);
  EXPECT_EQ(s.order({ext::OSCancelAlarm, ext::VIWaitXFBFlush, sub8::fn::TUL_Free}),
            (std::vector<u32>{ext::OSCancelAlarm, ext::VIWaitXFBFlush, sub8::fn::TUL_Free}));
  EXPECT_EQ(s.calls_to(ext::OSCancelAlarm, 1), (Calls{{kAlarm}}));
  EXPECT_EQ(s.calls_to(sub8::fn::TUL_Free, 1), (Calls{{0x81000040}}));
}

// The pacing alarm from a state; the frame on display after it, the field count, ended.
struct Pace {
  const char* what;
  u32 table;  // 0, or index into kTables
  u32 fields, shown, frames, loop, ahead;
  u32 fields_after, shown_after, ended;
};
constexpr u32 kTableAddr = 0x80690000;
// Pairs of a frame count and the fields each of those frames takes. With {30, 2} the first 30
// frames use 60 fields; field 61 is one past them, so F(61) = 30 + 1 = 31. The count 0xFFFFFFFF
// makes the last pair cover the rest. Index 0 is unused, as 0 stands for no table.
const std::vector<std::vector<u32>> kTables = {
    {}, {30, 2, 0xFFFFFFFF, 1}, {5, 0, 0xFFFFFFFF, 1}, {2, 3, 2, 0x80000000, 0xFFFFFFFF, 1}};

TEST(MoviePacing, TheFrameRuleAndTheAlarmStep) {
  // In the late row the count goes from 5 to 6 and F(6) = 6, but the display only reaches 5, so
  // the count is put back to 5. In the wrapping row 2 * 0x80000000 is 0 in 32 bits, so the pair is
  // passed without using a field: F(6) = 2 + 2 = 4.
  const Pace cases[] = {
      {"no table: field n shows frame n", 0, 5, 5, 100, 0, 3, 6, 6, 0},
      {"a late frame holds the timeline", 0, 5, 4, 100, 0, 3, 5, 5, 0},
      {"no frame read ahead: nothing moves", 0, 5, 5, 100, 0, 0, 6, 5, 0},
      {"two fields per frame: no change at odd fields", 1, 10, 5, 100, 0, 3, 11, 5, 0},
      {"two fields per frame: next frame at even fields", 1, 11, 5, 100, 0, 3, 12, 6, 0},
      {"past the first entry: F(61) = 31", 1, 60, 30, 100, 0, 3, 61, 31, 0},
      {"fields per frame 0: its frames take no field, F(0) = 5", 2, 0, 4, 100, 0, 3, 0, 5, 0},
      {"F(3) = 8", 2, 2, 7, 100, 0, 3, 3, 8, 0},
      {"a product wrapping to 0 is passed: F(6) = 4", 3, 6, 2, 100, 0, 3, 6, 3, 0},
      {"non-looping end: the timeline steps back, ended", 0, 9, 9, 10, 0, 3, 9, 9, 1},
      {"looping end: timeline and frame wrap to 0", 0, 9, 9, 10, 1, 3, 0, 0, 0},
  };
  for (const Pace& c : cases) {
    SCOPED_TRACE(c.what);
    Movie s;
    if (c.table) {
      for (u32 i = 0; i < kTables[c.table].size(); ++i) s.w32(kTableAddr + 4 * i, kTables[c.table][i]);
      s.set(0x12C, kTableAddr);
    }
    s.set(0x080, c.fields);
    s.set(0x078, c.shown);
    s.set(0x040, c.frames);
    s.set(0x068, c.loop);
    s.set(0x108, c.ahead);
    s.set(0x10C, c.ahead);
    s.set(0x06C, 1);
    s.set(0x104, 32);
    // Starting at the last of 32 ring slots makes a single advance wrap to 0, which is checked
    // below for the rows that move.
    s.set(0x088, 31);
    const auto stores = s.stores(fn::Pace);
    EXPECT_EQ(s.f(0x080), c.fields_after);
    EXPECT_EQ(s.f(0x078), c.shown_after);
    EXPECT_EQ(s.f(0x144), c.ended);
    // The function's frame is 16 bytes below the stack top, and it keeps two pointers there. The
    // order is checked too: P at sp + 12 first, then the table field's address at sp + 8.
    const u32 sp = testing::kStackTop - 16;
    EXPECT_EQ(Services::within(stores, sp + 8, 8), (std::vector<std::string>{w32(sp + 12, P), w32(sp + 8, P + 0x12C)}));
    const bool advanced = c.shown_after != c.shown || (c.loop && c.frames == c.shown + 1);
    if (advanced) {
      EXPECT_EQ(s.f(0x088), 0u);  // ring index wraps at 32
      EXPECT_EQ(s.f(0x108), c.ahead - 1);
    }
  }
}

TEST(MoviePacing, NonLoopingEndIsNotAdvancedAgain) {
  Movie s;
  s.set(0x080, 9);
  s.set(0x078, 9);
  s.set(0x040, 10);
  s.set(0x108, 5);
  const auto stores = sub8::off_stack(s.stores(fn::Pace));
  // The count is first raised to 10, found to be past the last frame 9, and put back before the
  // end flag is set. No call that disables interrupts means fn::Advance was not entered.
  EXPECT_EQ(stores, (std::vector<std::string>{w32(P + 0x080, 10), w32(P + 0x080, 9), w32(P + 0x144, 1)}));
  EXPECT_TRUE(s.calls_to(sub8::os::OSDisableInterrupts, 1).empty());
}

TEST(MovieAdvance, TheDisplayedFrameAndTheReadAhead) {
  // The low-water mark takes the smaller of itself and the new read-ahead: 4 and 3 give 3, while 2
  // and 3 stay 2. The comparison is signed, because 0 - 1 = 0xFFFFFFFF replaces a mark of 2. With
  // the preload switch on, a read-ahead of 0 blocks the advance but still lowers the mark.
  struct Case {
    const char* what;
    u32 ahead, preload, shown, frames, loop, ring, low;
    u32 shown_after, ring_after, ahead_after, low_after;
  } const cases[] = {
      {"advance", 4, 1, 3, 50, 0, 7, 4, 4, 8, 3, 3},
      {"ring index wraps", 4, 1, 3, 50, 0, 31, 2, 4, 0, 3, 2},
      {"nothing ahead: only the low-water mark", 0, 1, 3, 50, 0, 7, 2, 3, 7, 0, 0},
      {"nothing ahead without the preload switch still advances", 0, 0, 3, 50, 0, 7, 2, 4, 8, 0xFFFFFFFF, 0xFFFFFFFF},
      {"last frame of a non-looping movie stays; the mark is not updated", 2, 1, 9, 10, 0, 7, 5, 9, 7, 2, 5},
      {"last frame of a looping movie wraps", 2, 1, 9, 10, 1, 7, 5, 0, 8, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Movie s;
    s.set(0x108, c.ahead);
    s.set(0x06C, c.preload);
    s.set(0x078, c.shown);
    s.set(0x040, c.frames);
    s.set(0x068, c.loop);
    s.set(0x088, c.ring);
    s.set(0x104, 32);
    s.set(0x10C, c.low);
    s.call(fn::Advance);
    EXPECT_EQ(s.r(3), 1u);
    EXPECT_EQ((std::vector<u32>{s.f(0x078), s.f(0x088), s.f(0x108), s.f(0x10C)}),
              (std::vector<u32>{c.shown_after, c.ring_after, c.ahead_after, c.low_after}));
    EXPECT_EQ(s.calls_to(sub8::os::OSRestoreInterrupts, 1), (Calls{{1}}));
  }
}

// A player in the middle of a movie, ring buffers at kRing + 0x1000 k.
constexpr u32 kArray = 0x806A0000, kRing = 0x806B0000;
// Ring slots 4 to 8 are filled and waiting: the latched index is 3 and the next fill goes to 9.
// Each buffer starts with its own number added to 0x400, so the size taken for the next read shows
// which buffer it came from. The pending size 0x3F1 needs rounding, to 0x400.
void playing(Movie& s) {
  s.set(0x04C, kArray);
  for (u32 k = 0; k < 32; ++k) {
    s.w32(kArray + 4 * k, kRing + 0x1000 * k);
    s.w32(kRing + 0x1000 * k, 0x400 + k);
  }
  s.set(0x104, 32);
  s.set(0x040, 100);
  s.set(0x128, kEntry);
  s.set(0x120, 0x50000);
  s.set(0x124, 0x3F1);
  s.set(0x070, 1);
  s.set(0x074, 40);
  s.set(0x08C, 9);
  s.set(0x090, 3);
  s.set(0x020, kFrame0);
  s.stub(ext::OSGetTick, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00ABCDEF; });
}

TEST(MovieReads, StartingTheChainIssuesOneRead) {
  // Three conditions are tested before the clock is read: a full ring, a read in flight and
  // stopped reading. Having no frames left is tested after it, so that row stores a tick but sends
  // no request. The ring counts as full when the fill index equals the latched one, which protects
  // the buffer being shown.
  struct Case {
    const char* what;
    u32 latched, in_flight, enabled, next, loop, fill;
    bool tick, read;
    u32 next_after, fill_after;
  } const cases[] = {
      {"a read", 3, 0, 1, 40, 0, 9, true, true, 41, 10},
      {"fill index wraps", 3, 0, 1, 40, 0, 31, true, true, 41, 0},
      {"last frame of a looping movie: next frame wraps", 3, 0, 1, 99, 1, 9, true, true, 0, 10},
      {"last frame of a non-looping movie", 3, 0, 1, 99, 0, 9, true, true, 100, 10},
      {"all frames read", 3, 0, 1, 100, 0, 9, true, false, 100, 9},
      {"ring full", 9, 0, 1, 40, 0, 9, false, false, 40, 9},
      {"a read in flight", 3, 1, 1, 40, 0, 9, false, false, 40, 9},
      {"reading stopped", 3, 0, 0, 40, 0, 9, false, false, 40, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Movie s;
    playing(s);
    s.set(0x090, c.latched);
    s.set(0x110, c.in_flight);
    s.set(0x070, c.enabled);
    s.set(0x074, c.next);
    s.set(0x068, c.loop);
    s.set(0x08C, c.fill);
    s.call(fn::StartReads);
    EXPECT_EQ(s.r(3), 1u);  // the saved level
    EXPECT_EQ(s.f(0x13C), c.tick ? 0x00ABCDEFu : 0u);
    const auto reads = s.calls_to(ext::DevComRequest, 8);
    if (!c.read) {
      EXPECT_TRUE(reads.empty());
      EXPECT_EQ(s.f(0x110), c.in_flight);
    } else {
      // The destination uses the fill index from before the call, as the index moves on once the
      // request is made. The seventh argument is fn::ReadDone, which continues the chain.
      EXPECT_EQ(reads, (Calls{{kEntry, 0x50000, kRing + 0x1000 * c.fill, 0x400, 0x21, 1, 0x8001E910, 0}}));
      EXPECT_EQ(s.f(0x110), 1u);
    }
    EXPECT_EQ(s.f(0x074), c.next_after);
    EXPECT_EQ(s.f(0x08C), c.fill_after);
  }
}

TEST(MovieReads, ZeroSizeReportsAndAsserts) {
  Movie s;
  playing(s);
  // A size of 0 would break the chain of sizes, so the player reports the entry and offset and
  // stops rather than sending an empty read.
  s.set(0x124, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(fn::StartReads); }), assert_text(0x803BADB0, 289, 0x803BADEC));
  EXPECT_EQ(s.calls_to(sub8::os::OSReport, 3), (Calls{{0x803BADC8, kEntry, 0x50000}}));
}

TEST(MovieReads, CompletionTimesTheReadAndChainsTheNext) {
  // The offset moves on by the raw size, 0x50000 + 0x3F1, not by the rounded read length. The new
  // size comes from the buffer just filled, one before the fill index: 9 gives buffer 8 and 0x408,
  // and 0 goes back to buffer 31 and 0x41F. A next frame of 0 means the movie wrapped, so the
  // offset returns to the header's frame 0.
  struct Case {
    const char* what;
    u32 issued, next, fill, latched;
    u32 duration_hi, offset_after, size_after, in_flight;
    bool read;
  } const cases[] = {
      {"the next read", 0x00ABCD00, 40, 9, 3, 0, 0x50000 + 0x3F1, 0x408, 1, true},
      {"negative duration", 0x00ABCDF0, 40, 9, 3, 0xFFFFFFFF, 0x50000 + 0x3F1, 0x408, 1, true},
      {"after the last frame of a loop the offset is frame 0's", 0x00ABCD00, 0, 9, 3, 0, kFrame0, 0x408, 1, true},
      {"fill index 0: the buffer filled was 31", 0x00ABCD00, 40, 0, 3, 0, 0x50000 + 0x3F1, 0x41F, 1, true},
      {"ring full: the chain stops", 0x00ABCD00, 40, 3, 3, 0, 0x50000 + 0x3F1, 0x402, 0, false},
      {"all frames read: the chain stops", 0x00ABCD00, 100, 9, 3, 0, 0x50000 + 0x3F1, 0x408, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Movie s;
    playing(s);
    s.set(0x13C, c.issued);
    s.set(0x074, c.next);
    s.set(0x08C, c.fill);
    s.set(0x090, c.latched);
    s.set(0x108, 6);
    s.set(0x110, 1);
    s.call(fn::ReadDone, {5, 0, 0, 0});
    // The duration is a 64-bit difference. In the second row the tick is one below the issue time,
    // so the low word is 0xFFFFFFFF and the sign fills the high word as well.
    EXPECT_EQ(s.f(0x134), 0x00ABCDEF - c.issued);
    EXPECT_EQ(s.f(0x130), c.duration_hi);
    EXPECT_EQ(s.f(0x108), 7u);
    // When another read goes out this compares the word with itself; the size is then checked by
    // the length of the request below.
    EXPECT_EQ(s.f(0x124), c.read ? s.f(0x124) : c.size_after);
    EXPECT_EQ(s.f(0x110), c.in_flight);
    const auto reads = s.calls_to(ext::DevComRequest, 6);
    if (c.read) {
      ASSERT_EQ(reads.size(), 1u);
      EXPECT_EQ(reads[0], (std::vector<u32>{kEntry, c.offset_after, kRing + 0x1000 * c.fill, (c.size_after + 31) & ~31u,
                                            0x21, 1}));
      EXPECT_EQ(s.f(0x13C), 0x00ABCDEFu);
    } else {
      EXPECT_TRUE(reads.empty());
      EXPECT_EQ(s.f(0x120), c.offset_after);
    }
  }
  Movie s;
  playing(s);
  // The fourth argument is the only one that differs from the calls above: a nonzero value there
  // stops at an assert.
  EXPECT_EQ(korv::testing::fatal_text_of([&] {
              s.call(fn::ReadDone, {5, 0, 0, 1});
            }),
            assert_text(0x803BADB0, 328, 0x803BADBC));
}

TEST(MovieDecode, TheLatchedFrameOnceThenTheReadChain) {
  // The answer of ZMVVideoDecode becomes the new work area, and 0 means the frame was rejected.
  // The width then selects the conversion: 640 has its own routine followed by three cache stores,
  // other widths pass the width along.
  struct Case {
    const char* what;
    u32 width, decoded;  // decoded: what ZMVVideoDecode answers
  } const cases[] = {{"640 wide: rows and cache stores", 640, 0x806C0000},
                     {"other width: rows with the width, no cache stores", 560, 0x806C0000},
                     {"rejected frame: the work area stays, nothing converted", 640, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Movie s;
    playing(s);
    s.set(0x044, c.width);
    s.set(0x048, 480);
    s.set(0x050, 0x80700000);
    s.set(0x054, 0x80750000);
    s.set(0x058, 0x80760000);
    s.set(0x098, 0x806D0000);
    s.set(0x094, 2);
    const u32 answer = c.decoded;
    s.stub(ext::ZMVVideoDecode, [answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
    s.call(fn::Decode);
    // The source is buffer 3, the latched one, plus 4 to skip the word holding the next frame's
    // size. The second argument points into the function's own stack frame.
    EXPECT_EQ(s.calls_to(ext::ZMVVideoDecode, 5),
              (Calls{{P + 0xA8, testing::kStackTop - 24 + 12, 0x806D0000, kRing + 0x3000 + 4, P + 0x9C}}));
    const u32 work = c.decoded ? c.decoded : 0x806D0000;
    EXPECT_EQ(s.f(0x098), work);
    const auto stores = s.calls_to(sub8::os::DCStoreRange, 2);
    if (!c.decoded) {
      EXPECT_TRUE(s.calls_to(ext::ZMVRows640, 1).empty());
      EXPECT_TRUE(s.calls_to(ext::ZMVRows, 1).empty());
      EXPECT_TRUE(stores.empty());
    } else if (c.width == 640) {
      EXPECT_EQ(s.calls_to(ext::ZMVRows640, 4), (Calls{{work, 0x80700000, 0x80750000, 0x80760000}}));
      const u32 plane = 640 * 480;
      EXPECT_EQ(stores, (Calls{{0x80700000, plane}, {0x80750000, plane / 4}, {0x80760000, plane / 4}}));
      EXPECT_EQ(sites(fn::Decode, fn::Advance, sub8::os::DCStoreRange, s), (std::vector<u32>{20, 24, 28}));
    } else {
      EXPECT_EQ(s.calls_to(ext::ZMVRows, 5), (Calls{{work, 0x80700000, 0x80750000, 0x80760000, 560}}));
      EXPECT_TRUE(stores.empty());
    }
    // The index is taken over even for a rejected frame, so the same frame is not tried again on
    // the next call.
    EXPECT_EQ(s.f(0x094), 3u);
    EXPECT_EQ(s.calls_to(ext::DevComRequest, 1).size(), 1u);  // the chain restarted
    // Around the decoding, then around the latch.
    EXPECT_EQ(sites(fn::Decode, fn::Advance, sub8::os::OSDisableInterrupts, s), (std::vector<u32>{4, 36}));
    EXPECT_EQ(sites(fn::Decode, fn::Advance, sub8::os::OSRestoreInterrupts, s), (std::vector<u32>{12, 40}));
    EXPECT_EQ(s.r(3), 1u);
  }
  Movie s;
  // With the decoded index equal to the latched one the function returns that index and does
  // nothing else; this is what limits decoding to once per frame.
  s.set(0x094, 3);
  s.set(0x090, 3);
  EXPECT_TRUE(sub8::off_stack(s.stores(fn::Decode)).empty());
  EXPECT_EQ(s.r(3), 3u);
  EXPECT_TRUE(s.fixture().calls().empty());
}

TEST(MovieSprite, ImageDescriptorAndFlag) {
  Movie s;
  s.stub(ext::SObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806E0000; });
  // The flag word starts with other bits set, to show that 0x10 is added and the rest is kept. The
  // height 0x101E0 has a high half that must be dropped, as the descriptor stores 16-bit sizes.
  s.w32(0x806E0040, 0x01000001);
  const auto stores = sub8::off_stack(s.stores(fn::Sprite, {0x806F0000, 640, 0x101E0}));
  EXPECT_EQ(s.r(3), 0x806E0000u);
  EXPECT_EQ(s.calls_to(ext::SObjCreate, 6), (Calls{{0x806F0000, 0x804D3834, 0, 0, 0x80, 0}}));
  EXPECT_EQ(stores, (std::vector<std::string>{w32(0x803BAFE8, 0), w16(0x803BAFEC, 640), w16(0x803BAFEE, 0x01E0),
                                              w32(0x806E0040, 0x01000011)}));
}

TEST(MovieRender, LoadsThePlanesOnlyWithTheDisplaySwitch) {
  for (const u32 display : {1u, 0u}) {
    SCOPED_TRACE(display);
    Movie s;
    playing(s);
    s.set(0x094, 2);
    s.set(0x148, display);
    s.set(0x044, 0x10281);  // only the low half-words go to the textures
    s.set(0x048, 0x101E1);
    s.set(0x050, 0x80700000);
    s.set(0x054, 0x80750000);
    s.set(0x058, 0x80760000);
    s.call(fn::Render, {0x806F0000, 2});
    // The display switch hides the picture but must not stall the movie: the frame is still
    // decoded and the next read still started.
    if (!display) {
      EXPECT_EQ(s.calls_to(ext::ZMVVideoDecode, 1).size(), 1u);
      EXPECT_EQ(s.calls_to(ext::DevComRequest, 1).size(), 1u);
      EXPECT_TRUE(s.calls_to(ext::GXInitTexObj, 1).empty());
      EXPECT_TRUE(s.calls_to(ext::SObjDraw, 1).empty());
      continue;
    }
    // U and V sizes are halved as full words and cut to 16 bits afterwards: 0x10281 >> 1 = 0x8140.
    // Cutting first would give 0x0140. The three texture objects lie 0x20 bytes apart.
    EXPECT_EQ(s.calls_to(ext::GXInitTexObj, 8), (Calls{{0x80433558, 0x80700000, 0x0281, 0x01E1, 1, 0, 0, 0},
                                                       {0x80433578, 0x80750000, 0x8140, 0x80F0, 1, 0, 0, 0},
                                                       {0x80433598, 0x80760000, 0x8140, 0x80F0, 1, 0, 0, 0}}));
    const auto lods = s.fixture().calls_to(ext::GXInitTexObjLOD);
    ASSERT_EQ(lods.size(), 3u);
    for (const auto& l : lods) {
      // The floating-point arguments use f1 to f3 and take up no general registers, so the integer
      // arguments after the object run from r4 to r8 without a gap.
      EXPECT_EQ((std::vector<u32>{l.arg(4), l.arg(5), l.arg(6), l.arg(7), l.arg(8)}),
                (std::vector<u32>{0, 0, 0, 0, 0}));
      EXPECT_EQ((std::vector<f64>{l.farg(1), l.farg(2), l.farg(3)}), (std::vector<f64>{0, 0, 0}));
    }
    EXPECT_EQ(s.calls_to(ext::GXLoadTexObj, 2), (Calls{{0x80433558, 0}, {0x80433578, 1}, {0x80433598, 2}}));
    EXPECT_EQ(s.calls_to(ext::SObjDraw, 2), (Calls{{0x806F0000, 2}}));
  }
}

TEST(MoviePlaying, TheFirstFrameDecodesWithAFullRingThenTheChainStarts) {
  OpenMovie s(40);
  s.open();
  const u32 b = s.blocks()[0].addr;
  const auto buffer = [b](u32 k) { return b + 128 + k * kBufSize; };
  s.call(fn::Render, {0x806F0000, 0});
  EXPECT_EQ(s.calls_to(ext::ZMVVideoDecode, 4)[0][3], buffer(0) + 4);
  EXPECT_TRUE(s.calls_to(ext::DevComRequest, 1).empty());  // fill index 0 = latched index 0
  EXPECT_EQ(s.f(0x094), 0u);
  // The latched index has not moved since the first render, so this one must not decode again.
  s.call(fn::Render, {0x806F0000, 0});
  EXPECT_EQ(s.calls_to(ext::ZMVVideoDecode, 1).size(), 1u);  // decoded once
  // One field without a table makes frame 1 due, moving frame and ring index to 1 and the
  // read-ahead from 31 to 30. Rendering would not see this yet, since it works from the latched
  // copies.
  s.call(fn::Pace);
  EXPECT_EQ((std::vector<u32>{s.f(0x080), s.f(0x078), s.f(0x088), s.f(0x108)}), (std::vector<u32>{1, 1, 1, 30}));
  // Latching index 1 releases buffer 0. The fill index 0 now differs from the latched one, so the
  // render that decodes buffer 1 can also send the first asynchronous read.
  s.call(fn::Latch);
  s.call(fn::Render, {0x806F0000, 0});
  EXPECT_EQ(s.calls_to(ext::ZMVVideoDecode, 4)[1][3], buffer(1) + 4);
  // The preload covered frames 0 to 31, so frame 32 is read next, into the buffer just released.
  // Its size 0x400 came from the first word of frame 31 and needs no rounding.
  EXPECT_EQ(s.calls_to(ext::DevComRequest, 6),
            (Calls{{kEntry, offset_of(32), buffer(0), (size_of(32) + 31) & ~31u, 0x21, 1}}));
  EXPECT_EQ((std::vector<u32>{s.f(0x074), s.f(0x08C), s.f(0x110)}), (std::vector<u32>{33, 1, 1}));
}

}  // namespace
}  // namespace korv::game::sub14c::movie
