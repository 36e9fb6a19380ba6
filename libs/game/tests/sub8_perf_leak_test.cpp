// Frame-time counters on the time base, the envelope-blending histogram,
// and the report of registered blocks no word of memory refers to.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

// Two guest units are driven here by address. The performance tests go through a small fixture
// with a settable clock: the start time is stored first, then a set function writes elapsed time
// into the current record, which the init function later moves to the last one. The leak tests
// plant blocks, a table and references in guest memory, run the report and compare its prints as
// format addresses with their arguments.
constexpr u32 InitStat = 0x8037E1BC, SetStart = 0x8037E214, SetCPU = 0x8037E23C, SetDraw = 0x8037E2B0;
constexpr u32 SetTotal = 0x8037E328, CountBlending = 0x8037E3A0, Leak = 0x80387DF8;
// Current lies 0x90 bytes after Last, the 144 bytes or 36 words of one record, so the two are
// adjacent.
constexpr u32 start_time = 0x804D76F8, Current = 0x80407218, Last = 0x80407188, kClock = 0x800000F8;

struct Perf {
  Engine e{{"tulcore/baselib/perf"}};
  u64 now = 0;
  Perf() {
    // Returns the 64-bit time as PowerPC does, high word in r3 and low word in r4.
    e.stub(os::OSGetTime, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(now >> 32);
      c.regs.gpr[4] = u32(now);
    });
    // Converts the signed 64-bit value straight to single precision, so it is rounded once, and
    // leaves it in f1.
    e.stub(os::cvt_sll_flt,
           [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]))); });
    e.w32(kClock, 162000000);
  }
};

TEST(TUL_PerfInitStat, KeepsTheFrameAndClearsTheCurrentRecord) {
  Perf w;
  for (u32 i = 0; i < 36; ++i) w.e.w32(Current + 4 * i, 0x1000 + i);
  w.e.call(InitStat);
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(w.e.r32(Last + 4 * i), 0x1000 + i);
  EXPECT_EQ(w.e.calls_to(os::memset, 3), (std::vector<std::vector<u32>>{{Current, 0, 144}}));
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(w.e.r32(Current + 4 * i), 0u);
  // The current record is zero by now, so a second run must carry those zeros into the last one.
  w.e.call(InitStat);
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(w.e.r32(Last + 4 * i), 0u) << "twice: both zero";
}

TEST(TUL_PerfSetTimes, DivideTheTicksSinceTheStartByTheClockOver240) {
  struct Case {
    u32 fn, off;
    u32 clock;
    u64 start, now;
  };
  // A clock of 162000000 over 240 is 675000 ticks, a sixtieth of a second when the time base runs
  // at a quarter of the bus clock. The cases give 1.0, 0.5 across a start that needs the high
  // word, 3000 / 1000 = 3.0, and a negative time when the clock runs backwards.
  const Case cases[] = {
      {SetCPU, 0, 162000000, 1000, 1000 + 675000},
      {SetDraw, 4, 162000000, 0x100000000ull, 0x100000000ull + 337500},
      {SetTotal, 8, 240000, 5, 5 + 3000},
      {SetCPU, 0, 162000000, 2000000, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} from {} to {}", c.fn, c.start, c.now));
    Perf w;
    w.e.w32(kClock, c.clock);
    w.now = c.start;
    w.e.call(SetStart);
    EXPECT_EQ(rt::read64(w.e.cpu(), start_time), c.start);
    w.now = c.now;
    w.e.call(c.fn);
    // The clock is divided as an integer before it is converted.
    const f32 t = f32(i64(c.now - c.start)), q = f32(c.clock / 240);
    EXPECT_EQ(w.e.r32(Current + c.off), std::bit_cast<u32>(t / q));
  }
}

TEST(TUL_PerfCountEnvelopeBlending, CountsUpToThirtyOneAndAssertsAbove) {
  Perf w;
  // The 32 counters start at offset 0x10, so number 31 is at 0x8C, the last word of the record. An
  // index of 32 would write past it.
  w.e.w32(Current + 0x10 + 4 * 31, 41);
  w.e.call(CountBlending, {31});
  EXPECT_EQ(w.e.r32(Current + 0x8C), 42u);
  w.e.call(CountBlending, {0});
  EXPECT_EQ(w.e.r32(Current + 0x10), 1u);
  EXPECT_EQ(w.e.stop_of(CountBlending, {32}), assert_text(0x804D5F38, 164, 0x804D5F40));
}

constexpr u32 kDesc = 0x80407B58, kTable = 0x803BF000;

struct Reports {
  std::vector<std::string> lines;
  explicit Reports(Engine& e) {
    for (const testing::StubCall& c : e.fixture().calls_to(os::OSReport)) {
      std::string line = fmt::format("{:08X}", c.r[0]);
      // The number of arguments follows from the format string's address. Registers beyond it may
      // hold leftovers and are not compared.
      const u32 n = c.r[0] == 0x80407CA4 || c.r[0] == 0x80407CD4   ? 3
                    : c.r[0] == 0x80407D00 || c.r[0] == 0x80407D28 ? 1
                                                                   : 0;
      for (u32 i = 0; i < n; ++i) line += fmt::format(" {:X}", c.r[1 + i]);
      if (c.float_args()) line += " +fp";
      lines.push_back(line);
    }
  }
};

std::vector<std::string> units(u32 n) { return std::vector<std::string>(n, "804D6000"); }

TEST(TUL_Leak_80387DF8, WithoutATablePrintsOneLine) {
  Engine e({"tulcore/baselib/leak"});
  e.answer(os::OSGetConsoleSimulatedMemSize, 0x01800000);
  e.answer(os::OSGetPhysicalMemSize, 0x01800000);
  e.w32(kDesc, 0);
  // This is condition register bit 6, by which a PowerPC caller tells a variadic function that
  // floats were passed. It is set beforehand, so the absence of "+fp" shows that it gets cleared.
  e.cpu().regs.cr |= 0x02000000;
  EXPECT_EQ(e.call(Leak, {2}), 0u);
  std::vector<std::string> expected = units(2);
  expected.push_back("80407C60");
  EXPECT_EQ(Reports(e).lines, expected);
  EXPECT_EQ(e.fixture().calls().size(), 5u) << "the two size queries and the prints";
}

TEST(TUL_Leak_80387DF8, MarksReferencedBlocksAndReportsTheOthers) {
  Engine e({"tulcore/baselib/leak"});
  // Memory of 0x003C0000 bytes ends at 0x803C0000, just above the blocks, the table and the
  // planted references.
  e.answer(os::OSGetConsoleSimulatedMemSize, 0x003C0000);
  e.answer(os::OSGetPhysicalMemSize, 0x01800000);
  const u32 h0 = 0x803BD000, h1 = 0x803BD100, h2 = 0x803BD200, h3 = 0x803BD300;
  for (const u32 h : {h0, h1, h3}) e.w32(h, 0x01234567);
  // A block's second word is its index in the table: 0, 1 and 5 for the three blocks with the
  // magic word.
  e.w32(h0 + 4, 0);
  e.w32(h1 + 4, 1);
  e.w32(h1 + 8, 0xAAAA);
  e.w32(h1 + 12, 0xBBBB);
  e.w32(h3 + 4, 5);
  e.w32(h2, 0x11111111);  // no magic
  // Besides real blocks the table holds an address inside itself, an empty slot and an entry with
  // its mark, bit 0, already set. None of these three is reported.
  const std::vector<u32> entries{h0, h1, h2, kTable + 8, 0, h3 | 1, h3};
  for (u32 i = 0; i < entries.size(); ++i) e.w32(kTable + 4 * i, entries[i]);
  e.w32(kDesc, kTable);
  e.w32(kDesc + 8, 0x88);
  e.w32(kDesc + 0x0C, u32(entries.size()));
  e.w32(kDesc + 0x18, 0x1818);
  e.w32(0x803BA000, h0 + 32);  // the only reference, to block 0
  e.w32(0x803BA004, h1 + 33);  // not word-aligned: no reference
  EXPECT_EQ(e.call(Leak, {1}), 3u);
  std::vector<std::string> expected;
  auto add = [&](u32 n, std::string line) {
    for (const std::string& u : units(n)) expected.push_back(u);
    expected.push_back(std::move(line));
  };
  add(1, "80407C84");
  add(3, fmt::format("80407CA4 88 {:X} 1818", entries.size()));
  // Addresses are printed 32 bytes past the header, which is also the address a reference must
  // hold. Only a block with the magic word prints its words at +8 and +12.
  add(3, fmt::format("80407CD4 {:X} AAAA BBBB", h1 + 32));
  add(3, fmt::format("80407D00 {:X}", h2 + 32));
  // Block 3's index names entry 5, whose mark the report pass has just cleared: it matches.
  add(3, fmt::format("80407CD4 {:X} 0 0", h3 + 32));
  add(3, "80407D28 3");
  add(1, "804D6004");
  EXPECT_EQ(Reports(e).lines, expected);
  for (u32 i = 0; i < entries.size(); ++i)
    EXPECT_EQ(e.r32(kTable + 4 * i), entries[i] & ~1u) << "every mark cleared, entry " << i;
}

TEST(TUL_Leak_80387DF8, WithNoLeaksSaysSo) {
  Engine e({"tulcore/baselib/leak"});
  e.answer(os::OSGetConsoleSimulatedMemSize, 0x003C0000);
  e.answer(os::OSGetPhysicalMemSize, 0x01800000);
  // The single entry is 0, an empty slot, so there is no block that could leak.
  e.w32(kTable, 0);
  e.w32(kDesc, kTable);
  e.w32(kDesc + 0x0C, 1);
  EXPECT_EQ(e.call(Leak, {0}), 0u);
  const std::vector<std::string> lines = Reports(e).lines;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "80407D48");
  EXPECT_EQ(lines.back(), "804D6004");
}

}  // namespace
}  // namespace korv::game::sub8
