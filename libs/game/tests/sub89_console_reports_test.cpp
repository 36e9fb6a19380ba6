// The crash console's reports of a failed OS context: the floating-point
// registers (as doubles and as pairs of singles, under a context of its own),
// the stack back-chain and the error with its details.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub89_console.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kContext = 0x807B0000;

// The reports made: format and word arguments (r4 onward) as many as asked.
std::vector<std::vector<u32>> reports(Link& l, u32 words) {
  // Each inner vector is the format address followed by the asked number of argument registers.
  // Registers that a call did not set hold leftovers, so a caller asking for more words than the
  // format uses must ignore the surplus.
  std::vector<std::vector<u32>> out;
  for (const testing::StubCall& c : l.fixture().calls_to(os::OSReport)) {
    std::vector<u32> r{c.arg(3)};
    for (u32 i = 0; i < words; ++i) r.push_back(c.arg(4 + i));
    out.push_back(r);
  }
  return out;
}

// ---- floating-point registers ------------------------------------------------------------

TEST(tul_80394950, ReportsNothingWhenTheRegistersWereNotSaved) {
  Console k;
  // Each bit but the lowest is set, which shows that bit 0 alone says whether the floating-point
  // registers were saved. The next test sets just that bit.
  k.l.w16(kContext + 0x1A2, 0xFFFE);
  k.l.call(tul_80394950, {kContext});
  EXPECT_TRUE(k.l.fixture().calls().empty());
}

TEST(tul_80394950, ListsTheRegistersAsDoublesThenAsSinglesUnderAScratchContext) {
  Console k;
  k.l.w16(kContext + 0x1A2, 0x0001);
  // As singles these words include a signalling NaN (0x7F812345), denormals, negative zero and
  // negative infinity, values that a careless conversion would alter.
  const u32 pairs[][2] = {
      {0x7F812345, 0x00000001}, {0x3FF00000, 0x00000000}, {0xC0000000, 0x80000000}, {0x00400000, 0xFF800000}};
  for (u32 r = 0; r < 32; ++r) {
    // Each register takes eight bytes, high word first. Adding r / 4 tells the repeats of a
    // pattern apart: register 5 uses pattern 1 and holds 0x3FF00001.
    k.l.w32(kContext + 0x90 + 8 * r, pairs[r % 4][0] + (r / 4));
    k.l.w32(kContext + 0x94 + 8 * r, pairs[r % 4][1]);
  }
  k.l.answer(os::OSDisableInterrupts, 0x4D);
  k.l.answer(os::OSGetCurrentContext, 0x81234000);
  k.l.stub(os::OSClearContext);
  k.l.stub(os::OSSetCurrentContext);
  // In the PowerPC calling convention this condition bit tells a variadic function that
  // floating-point arguments are in registers. Clearing it first means that the function itself
  // must set it before the reports.
  k.l.cpu().regs.cr &= ~0x02000000u;
  k.l.call(tul_80394950, {kContext});
  // The scratch context lies in the function's own stack frame, at offset 16 of 752 bytes.
  const u32 scratch = kTop - 752 + 16;
  // The scratch context is cleared before it becomes current. At the end the earlier context must
  // be current again before interrupts return, since the scratch one disappears with the stack
  // frame.
  EXPECT_EQ(
      k.l.order({os::OSDisableInterrupts, os::OSGetCurrentContext, os::OSClearContext, os::OSSetCurrentContext,
                 os::OSRestoreInterrupts}),
      (std::vector<u32>{os::OSDisableInterrupts, os::OSGetCurrentContext, os::OSClearContext, os::OSSetCurrentContext,
                        os::OSClearContext, os::OSSetCurrentContext, os::OSRestoreInterrupts}));
  EXPECT_EQ(k.l.calls_to(os::OSClearContext, 1), (Calls{{scratch}, {scratch}}));
  EXPECT_EQ(k.l.calls_to(os::OSSetCurrentContext, 1), (Calls{{scratch}, {0x81234000}}));
  // The value restored is the one that disabling interrupts returned, not a fixed "enabled".
  EXPECT_EQ(k.l.calls_to(os::OSRestoreInterrupts, 1), (Calls{{0x4D}}));
  EXPECT_EQ(k.l.sites(tul_80394950, os::OSClearContext), (std::vector<u32>{0, 1})) << "the scratch record, then again";
  EXPECT_EQ(k.l.sites(tul_80394950, os::OSSetCurrentContext), (std::vector<u32>{0, 1}));
  std::vector<u32> report_sites{0};
  report_sites.insert(report_sites.end(), 32, 1);
  report_sites.push_back(2);
  report_sites.insert(report_sites.end(), 32, 3);
  EXPECT_EQ(k.l.sites(tul_80394950, os::OSReport), report_sites) << "heading, doubles, heading, singles";
  const std::vector<testing::StubCall> r = k.l.fixture().calls_to(os::OSReport);
  // Two headings and twice 32 registers make 66, which puts the doubles at 1 to 32, the second
  // heading at 33 and the singles at 34 to 65.
  ASSERT_EQ(r.size(), 66u);
  EXPECT_EQ(r[0].arg(3), 0x8040B284u);
  EXPECT_EQ(r[33].arg(3), 0x8040B2D4u);
  for (u32 i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    const u32 w0 = pairs[i % 4][0] + i / 4, w1 = pairs[i % 4][1];
    const testing::StubCall& d = r[1 + i];
    EXPECT_EQ((std::vector<u32>{d.arg(3), d.arg(4), d.arg(5), d.arg(6)}), (std::vector<u32>{0x8040B2BC, i, w0, w1}));
    // Bits are compared instead of values because a NaN never equals itself and negative zero
    // equals zero.
    EXPECT_EQ(std::bit_cast<u64>(d.farg(1)), u64(w0) << 32 | w1);
    EXPECT_TRUE(d.float_args());
    const testing::StubCall& s = r[34 + i];
    EXPECT_EQ((std::vector<u32>{s.arg(3), s.arg(4), s.arg(5), s.arg(6)}), (std::vector<u32>{0x8040B30C, i, w0, w1}));
    // Each half is widened as a single by the PowerPC rules, bit for bit, since an ordinary host
    // conversion may turn a signalling NaN into a quiet one.
    EXPECT_EQ(std::bit_cast<u64>(s.farg(1)), std::bit_cast<u64>(ppc::single_to_double(w0)));
    EXPECT_EQ(std::bit_cast<u64>(s.farg(2)), std::bit_cast<u64>(ppc::single_to_double(w1)));
  }
}

// ---- the stack back-chain ----------------------------------------------------------------

TEST(Exception_ReportStackTrace, ListsTheFramesOfTheBackChain) {
  Console k;
  // 0x01800000 bytes of memory place the end of cached RAM at 0x81800000, above the frames used
  // here.
  k.l.answer(os::OSGetPhysicalMemSize, 0x01800000);
  // Offset 4 of the context is the saved r1, where the walk begins. Each frame holds the address
  // of the next at offset 0 and a return address at offset 4.
  k.l.w32(kContext + 4, 0x81000000);
  k.l.w32(0x81000000, 0x81000100);
  k.l.w32(0x81000004, 0x80001111);
  k.l.w32(0x81000100, 0x81000200);
  k.l.w32(0x81000104, 0x80002222);
  k.l.w32(0x81000200, 0);
  k.l.w32(0x81000204, 0x80003333);
  k.l.call(Exception_ReportStackTrace, {kContext, 16});
  const Calls got = reports(k.l, 3);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0][0], 0x8040B3CCu);
  EXPECT_EQ(got[1][0], 0x8040B404u);
  EXPECT_EQ(Calls(got.begin() + 2, got.end()), (Calls{{0x8040B424, 0x81000000, 0x81000100, 0x80001111},
                                                      {0x8040B424, 0x81000100, 0x81000200, 0x80002222},
                                                      {0x8040B424, 0x81000200, 0, 0x80003333}}));
  // The memory size is asked once per listed frame. The closing 0 is turned away before the
  // question, so three frames give three calls and not four.
  EXPECT_EQ(k.l.count(os::OSGetPhysicalMemSize), 3u);
  EXPECT_EQ(k.l.sites(Exception_ReportStackTrace, os::OSReport), (std::vector<u32>{0, 1, 2, 2, 2}))
      << "two headings, then the frame line";
}

TEST(Exception_ReportStackTrace, StopsAtTheFrameLimitAndAtNonRamWords) {
  struct Case {
    u32 sp, max;
    u32 frames;
  };
  // A frame pointing to itself is listed max times; 0, -1 and addresses below
  // 0x80000000 end the walk at once.
  for (const Case c : {Case{0x81000000, 5, 5}, Case{0x81000000, 0, 0}, Case{0, 16, 0}, Case{0xFFFFFFFF, 16, 0},
                       Case{0x7FFFFFFF, 16, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x} max {}", c.sp, c.max));
    Console k;
    k.l.answer(os::OSGetPhysicalMemSize, 0x01800000);
    k.l.w32(kContext + 4, c.sp);
    k.l.w32(0x81000000, 0x81000000);
    k.l.call(Exception_ReportStackTrace, {kContext, c.max});
    // Both headings appear even when no frame follows, whether through a limit of 0 or a bad stack
    // pointer.
    EXPECT_EQ(k.l.count(os::OSReport), 2u + c.frames);
    EXPECT_EQ(k.l.count(os::OSGetPhysicalMemSize), c.frames);
  }
}

// ---- the error ------------------------------------------------------------------------------

TEST(Exception_ReportCodeline, NamesTheErrorAndReportsItsDetails) {
  struct Case {
    u32 error, status, srr1;
    Calls details;  // after the three heading reports: format and up to three words
  };
  constexpr u32 srr0 = 0x80345678, addr = 0x80ABCDE0;
  // For errors 2 and 3 the set bits choose the closing lines: 0x4A400000 has four and gives four,
  // 0x58000000 three. Error 6 takes the first match of 0x100000, 0x80000, 0x40000 and 0x20000 in
  // SRR1, so 0x000E0000 reports 0x8040B748 despite its lower bits, and 0xFFE1FFFF, with none of
  // them, gets 0x8040B78C. Bit 0x10000 then picks 0x804D62C0 if set and 0x804D62C8 if clear.
  // Errors of 15 and up share a last message.
  const Case cases[] = {
      {0, 0, 0, {{0x8040B498}}},
      {1, 0, 0, {{0x8040B4A8}}},
      {2,
       0x4A400000,
       0,
       {{0x804D62B0}, {0x8040B4BC, srr0, addr}, {0x8040B51C}, {0x8040B544}, {0x8040B570}, {0x8040B5A8}}},
      {0x00010002, 0, 0, {{0x804D62B0}, {0x8040B4BC, srr0, addr}, {0x8040B530}}},
      {3, 0, 0x58000000, {{0x804D62B8}, {0x8040B5BC, srr0}, {0x8040B608}, {0x8040B634}, {0x8040B648}}},
      {3, 0, 0x10000000, {{0x804D62B8}, {0x8040B5BC, srr0}, {0x8040B634}}},
      {4, 0, 0, {{0x8040B680}}},
      {5, 0, 0, {{0x8040B698}, {0x8040B6A8, srr0, addr}}},
      {6, 0, 0x00130000, {{0x8040B70C}, {0x8040B7B0, 0x8040B718, 0x804D62C0, srr0}}},
      {6, 0, 0x000E0000, {{0x8040B70C}, {0x8040B7B0, 0x8040B748, 0x804D62C8, srr0}}},
      {6, 0, 0x00040000, {{0x8040B70C}, {0x8040B7B0, 0x8040B75C, 0x804D62C8, srr0}}},
      {6, 0, 0x00030000, {{0x8040B70C}, {0x8040B7B0, 0x8040B774, 0x804D62C0, srr0}}},
      {6, 0, 0xFFE1FFFF, {{0x8040B70C}, {0x8040B7B0, 0x8040B78C, 0x804D62C0, srr0}}},
      {7, 0, 0, {{0x8040B7D0}}},
      {8, 0, 0, {{0x8040B7E4}}},
      {9, 0, 0, {{0x8040B7F4}}},
      {10, 0, 0, {{0x8040B804}}},
      {11, 0, 0, {{0x8040B810}}},
      {12, 0, 0, {{0x8040B828}}},
      {13, 0, 0, {{0x8040B838}}},
      {14, 0, 0, {{0x8040B84C}}},
      {15, 0, 0, {{0x8040B864}}},
      {0xFFFF, 0, 0, {{0x8040B864}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("error {:#x} status {:#x} srr1 {:#x}", c.error, c.status, c.srr1));
    Console k;
    // The two words at 0x198 and 0x19C are the saved SRR0 and SRR1, which several of the detail
    // reports print or test.
    k.l.w32(kContext + 0x198, srr0);
    k.l.w32(kContext + 0x19C, c.srr1);
    k.l.call(Exception_ReportCodeline, {c.error, c.status, addr, kContext});
    const Calls got = reports(k.l, 3);
    ASSERT_EQ(got.size(), 3 + c.details.size());
    EXPECT_EQ(got[0][0], 0x8040B43Cu);
    // Comparing got with itself in the surplus positions leaves out argument registers that these
    // two formats do not use. Only the low half of the error is reported, so 0x00010002 counts as
    // error 2.
    EXPECT_EQ(Calls(got.begin() + 1, got.begin() + 3),
              (Calls{{0x8040B474, c.status, addr, got[1][3]}, {0x8040B48C, c.error & 0xFFFF, got[2][2], got[2][3]}}));
    for (std::size_t i = 0; i < c.details.size(); ++i) {
      const std::vector<u32>& want = c.details[i];
      // Just as many words are compared as the case lists, because the rest are leftovers.
      EXPECT_EQ(std::vector<u32>(got[3 + i].begin(), got[3 + i].begin() + std::ptrdiff_t(want.size())), want)
          << "report " << 3 + i;
    }
  }
}

}  // namespace
}  // namespace korv::game::sub89
