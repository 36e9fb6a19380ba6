// Caches and the locked cache of the guest OS: the enable bits, block
// zeroing, the locked cache and its DMA to main memory, the L2 invalidation,
// the start-up and the machine-check report.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/sprs.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

// Runs the cache functions on a fixture whose special-register accessors are traced stubs that
// really read and write the registers. A function therefore sees the effect of its own earlier
// writes, while the trace keeps their order. The tests compare register values, the stores to
// memory and, where the same call appears more than once, the place each call came from. The
// machine-check tests cover both outcomes of the error handler: a report that returns and a dump
// that halts.
constexpr u32 kDCEnable = 0x803447C8;
constexpr u32 kDCInvalidateRange = 0x803447DC;
constexpr u32 kDCFlushRange = 0x8034480C;
constexpr u32 kDCStoreRange = 0x80344840;
constexpr u32 kDCFlushRangeNoSync = 0x80344874;
constexpr u32 kDCZeroRange = 0x803448A4;
constexpr u32 kICInvalidateRange = 0x803448D4;
constexpr u32 kICFlashInvalidate = 0x8034490C;
constexpr u32 kICEnable = 0x8034491C;
constexpr u32 kLCEnableInternal = 0x80344930;  // __LCEnable
constexpr u32 kLCEnable = 0x803449FC;
constexpr u32 kLCDisable = 0x80344A34;
constexpr u32 kLCStoreBlocks = 0x80344A5C;
constexpr u32 kLCStoreData = 0x80344A80;
constexpr u32 kLCQueueWait = 0x80344B2C;
constexpr u32 kL2GlobalInvalidate = 0x80344B44;
constexpr u32 kDMAErrorHandler = 0x80344BDC;
constexpr u32 kOSCacheInit = 0x80344D3C;

constexpr u32 kPPCMfmsr = 0x80335E5C;
constexpr u32 kPPCMtmsr = 0x80335E64;
constexpr u32 kPPCMfhid0 = 0x80335E6C;
constexpr u32 kPPCMfl2cr = 0x80335E74;
constexpr u32 kPPCMtl2cr = 0x80335E7C;
constexpr u32 kPPCMfhid2 = 0x80335EA8;
constexpr u32 kPPCMthid2 = 0x80335EB0;
constexpr u32 kPPCHalt = 0x80335E94;
constexpr u32 kDBPrintf = 0x80335F78;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kOSDumpContext = 0x80345334;
constexpr u32 kOSSetErrorHandler = 0x80345854;

// Decimal numbers of the special registers, as rt::mfspr and rt::mtspr take them.
constexpr u32 kHid0 = 1008, kHid2 = 920, kL2cr = 1017, kDbat3u = 542, kDbat3l = 543, kDmaU = 922, kDmaL = 923;

// Each call's site: the index of its bl in the guest listing of the
// function (the steps' order).
std::vector<u32> cache_sites(Os& os, u32 function) {
  std::vector<u32> out;
  // The place is worked out from the link register: function + 8 gives 0, function + 12 gives 1,
  // and so on by words.
  for (const testing::StubCall& c : os.fx.calls()) out.push_back((c.lr - function - 8) / 4);
  return out;
}

struct Cache : Os {
  Cache() : Os({"vessark/os/OSCache"}, &guest_code_sub5_cache()) {
    interrupts();
    stub(kDBPrintf, "DBPrintf", 1);
    stub(kOSReport, "OSReport", 1);
    stub(kOSDumpContext, "OSDumpContext", 1);
    stub(kOSSetErrorHandler, "OSSetErrorHandler", 2);
    // Halting does not return, so the stub ends the run with a text that the test catches.
    stub(kPPCHalt, "PPCHalt", 0, [](rt::Cpu&) { vozaz("PPCHalt"); });
    // The accessors on the special registers, traced.
    const auto getter = [this](u32 addr, const char* name, u32 spr) {
      // The register number is captured by value because the stub runs long after this constructor
      // has ended.
      stub(addr, name, 0, [spr](rt::Cpu& c) { c.regs.gpr[3] = rt::mfspr(c.regs, spr); });
    };
    const auto setter = [this](u32 addr, const char* name, u32 spr) {
      stub(addr, name, 1, [spr](rt::Cpu& c) { rt::mtspr(c.regs, spr, c.regs.gpr[3]); });
    };
    getter(kPPCMfhid0, "PPCMfhid0", kHid0);
    getter(kPPCMfl2cr, "PPCMfl2cr", kL2cr);
    setter(kPPCMtl2cr, "PPCMtl2cr", kL2cr);
    getter(kPPCMfhid2, "PPCMfhid2", kHid2);
    setter(kPPCMthid2, "PPCMthid2", kHid2);
    // The machine state register has no special-register number, so the getter and setter helpers
    // can't serve it.
    stub(kPPCMfmsr, "PPCMfmsr", 0, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.msr; });
    stub(kPPCMtmsr, "PPCMtmsr", 1, [](rt::Cpu& c) { c.regs.msr = c.regs.gpr[3]; });
  }
  u32 spr(u32 n) { return rt::mfspr(cpu().regs, n); }
  void set_spr(u32 n, u32 v) { rt::mtspr(cpu().regs, n, v); }
};

TEST(CacheEnables, SetOrClearTheirBitsOnly) {
  struct Case {
    u32 function, spr, before, after;
  };
  // The other bits in the start values must survive. For example 0x11 becomes 0x4011 for the data
  // cache, and 0xF00F0000 loses just 0x10000000 when the locked cache is disabled.
  const Case cases[] = {
      {kDCEnable, kHid0, 0x00000011, 0x00004011},
      {kICEnable, kHid0, 0x00000011, 0x00008011},
      {kICFlashInvalidate, kHid0, 0x0000C000, 0x0000C800},
      {kLCDisable, kHid2, 0xF00F0000, 0xE00F0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    Cache os;
    os.set_spr(c.spr, c.before);
    EXPECT_TRUE(os.call(c.function).empty());
    EXPECT_EQ(os.spr(c.spr), c.after);
  }
  // The range functions do nothing at all.
  for (u32 function : {kDCInvalidateRange, kDCFlushRange, kDCStoreRange, kDCFlushRangeNoSync, kICInvalidateRange}) {
    SCOPED_TRACE(fmt::format("{:#x}", function));
    Cache os;
    const rt::Regs before = rt::clone_regs(os.cpu().regs);
    EXPECT_TRUE(os.call(function, {0x80400000, 0x100}).empty());
    // With the stack pointer and link register unchanged and no stores made, the functions have
    // left no frame behind.
    EXPECT_EQ(os.cpu().regs.gpr[1], before.gpr[1]);
    EXPECT_EQ(os.cpu().regs.lr, testing::kReturnAddress);
  }
}

// The start is rounded down to a 32-byte block and the length up to whole blocks, with one more
// block if the address is not aligned. For 0x80500037 and 1 byte that makes 1 + 1 = 2 blocks from
// 0x80500020, though the byte lies in the first. A length of 0 must return before this sum, which
// would otherwise give a block.
TEST(DCZeroRange, ZeroesWholeBlocksCoveringTheRange) {
  struct Case {
    const char* what;
    u32 address, length, from, to;
  };
  const Case cases[] = {
      {"16 past a boundary, 32 bytes: two blocks", 0x80500010, 32, 0x80500000, 0x80500040},
      {"aligned, 32 bytes: one block", 0x80500020, 32, 0x80500020, 0x80500040},
      {"aligned, 33 bytes", 0x80500020, 33, 0x80500020, 0x80500060},
      {"1 byte in the middle of a block: the count still adds a block", 0x80500037, 1, 0x80500020, 0x80500060},
      {"nothing", 0x80500010, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cache os;
    // Ones are written from a block before the lowest range to beyond the highest, so zeroing
    // outside the range shows as well.
    for (u32 a = 0x804FFFE0; a < 0x805000A0; a += 4) os.fx.set_u32(a, 0xFFFFFFFF);
    const Lines stores = os.call(kDCZeroRange, {c.address, c.length});
    for (u32 a = 0x804FFFE0; a < 0x805000A0; a += 4)
      EXPECT_EQ(os.word(a), a >= c.from && a < c.to ? 0u : 0xFFFFFFFFu) << std::hex << a;
    EXPECT_EQ(stores.size(), c.to - c.from);  // single-byte stores
    // The caller's address and length are still in r3 and r4 afterwards.
    EXPECT_EQ(os.r(3), c.address);
    EXPECT_EQ(os.r(4), c.length);
  }
}

TEST(LCEnable, TurnsTheLockedCacheOnAndZeroesIt) {
  Cache os;
  os.set_spr(kHid2, 0x00000003);
  os.cpu().regs.msr = 0x8000;
  // One non-zero word in each 0x1000 bytes of the locked cache gives the zeroing something to
  // remove.
  for (u32 a = 0xE0000000; a < 0xE0004000; a += 0x1000) rt::write32(os.cpu(), a, 0x5A5A5A5A);
  const Lines stores = os.call(kLCEnable);
  // Zeroing goes byte by byte over 0x4000 bytes, and the first and last stores pin both ends.
  EXPECT_EQ(stores.size(), 0x4000u);
  EXPECT_EQ(stores.front(), w8(0xE0000000, 0));
  EXPECT_EQ(stores.back(), w8(0xE0003FFF, 0));
  // The bits 0x100F0000 are added and the 3 that was there stays.
  EXPECT_EQ(os.spr(kHid2), 0x100F0003u);
  EXPECT_EQ(os.spr(kDbat3l), 0xE0000002u);
  EXPECT_EQ(os.spr(kDbat3u), 0xE00001FEu);
  // The machine state gains 0x1000 and keeps the 0x8000 it had before.
  EXPECT_EQ(os.cpu().regs.msr, 0x9000u);
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

// The count of 5 lines is split over the two registers: 5 / 4 = 1 goes into the low bits of the
// upper one, and the remainder 1, shifted left by two, gives the 4 in the lower one. The memory
// address appears in the upper register without its top bit.
TEST(LCStoreBlocks, ProgramsTheDMAAndMovesTheLinesAtOnce) {
  Cache os;
  for (u32 i = 0; i < 5 * 32; i += 4) rt::write32(os.cpu(), 0xE0000100 + i, 0xA0000000 + i);
  os.call(kLCStoreBlocks, {0x80700000, 0xE0000100, 5});
  EXPECT_EQ(os.spr(kDmaU), 0x00700001u);
  // Bit 2 is masked out, so the test holds whether or not that bit is still set after the move.
  EXPECT_EQ(os.spr(kDmaL) & ~2u, 0xE0000104u);
  // Each word carries its own offset, so a swapped or repeated line would show.
  for (u32 i = 0; i < 5 * 32; i += 4) EXPECT_EQ(os.word(0x80700000 + i), 0xA0000000 + i);
  // The word just past the fifth line must stay untouched.
  EXPECT_EQ(os.word(0x80700000 + 5 * 32), 0u);
}

TEST(LCStoreData, SplitsIntoTransactionsOf128Lines) {
  struct Case {
    u32 length, result;
    Lines calls;
  };
  // The length is rounded up to 32-byte lines and r3 returns the number of transactions. A full
  // 128 lines are passed as 0. 4097 bytes make 129 lines, so a second transaction moves the last
  // line with both addresses 0x1000 further on.
  const Case cases[] = {
      {4096, 1, {"LCStoreBlocks(80700000, E0000000, 0)"}},
      {4097, 2, {"LCStoreBlocks(80700000, E0000000, 0)", "LCStoreBlocks(80701000, E0001000, 1)"}},
      {33, 1, {"LCStoreBlocks(80700000, E0000000, 2)"}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Cache os;
    // The block function belongs to the same unit; stubbing it leaves just the splitting to test,
    // with no data moved.
    os.stub(kLCStoreBlocks, "LCStoreBlocks", 3);
    os.call(kLCStoreData, {0x80700000, 0xE0000000, c.length});
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.trace(), c.calls);
  }
}

TEST(LCQueueWait, EndsWhenTheQueueIsShortEnough) {
  Cache os;
  // Nothing in this test changes the register during the call, so a wrong comparison would show up
  // as a hang.
  os.set_spr(kHid2, 0x03000000);
  os.call(kLCQueueWait, {3});  // a queue of 3 is below 3 + 1: no wait
  SUCCEED();
}

TEST(L2GlobalInvalidate, DisablesInvalidatesAndWaits) {
  Cache os;
  os.set_spr(kL2cr, 0x80000100);
  os.call(kL2GlobalInvalidate);
  // Starting from 0x80000100, the writes clear the enable bit, set 0x00200000 and clear it again.
  // The fifth and last reads have no write after them: they are the waits, which end after one
  // look because the stubbed register shows nothing pending.
  EXPECT_EQ(os.trace(), (Lines{"PPCMfl2cr()", "PPCMtl2cr(100)", "PPCMfl2cr()", "PPCMtl2cr(200100)", "PPCMfl2cr()",
                               "PPCMfl2cr()", "PPCMtl2cr(100)", "PPCMfl2cr()"}));
  EXPECT_EQ(cache_sites(os, kL2GlobalInvalidate), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7}))
      << "each read and write from its own step";
}

TEST(OSCacheInit, EnablesWhatIsOffAndInstallsTheErrorHandler) {
  {
    SCOPED_TRACE("everything on already");
    Cache os;
    // These are the two bits that ICEnable and DCEnable set, 0x8000 and 0x4000; with both on,
    // neither is called and neither message is printed.
    os.set_spr(kHid0, 0xC000);
    os.set_spr(kL2cr, 0x80000000);
    os.call(kOSCacheInit);
    EXPECT_EQ(os.trace(), (Lines{"PPCMfhid0()", "PPCMfhid0()", "PPCMfl2cr()", "OSSetErrorHandler(1, 80344BDC)",
                                 "DBPrintf(80401DEC)"}));
  }
  {
    SCOPED_TRACE("everything off");
    Cache os;
    // The enabling functions are stubbed so that their place in the order shows up in the trace.
    os.stub(kICEnable, "ICEnable", 0);
    os.stub(kDCEnable, "DCEnable", 0);
    os.stub(kL2GlobalInvalidate, "L2GlobalInvalidate", 0);
    os.set_spr(kL2cr, 0x00200001);
    os.cpu().regs.msr = 0xB032;
    os.call(kOSCacheInit);
    // The machine state is cut to 0x30 around the L2 work and put back to 0xB032 before the cache
    // is enabled. The last L2 write adds 0x80000000 and drops 0x00200000, so the 0x00200001 from
    // above ends as 0x80000001.
    EXPECT_EQ(os.trace(), (Lines{"PPCMfhid0()", "ICEnable()", "DBPrintf(80401D9C)", "PPCMfhid0()", "DCEnable()",
                                 "DBPrintf(80401DB8)", "PPCMfl2cr()", "PPCMfmsr()", "PPCMtmsr(30)", "PPCMfl2cr()",
                                 "PPCMtl2cr(200001)", "L2GlobalInvalidate()", "PPCMtmsr(B032)", "PPCMfl2cr()",
                                 "PPCMtl2cr(80000001)", "DBPrintf(80401DD4)", "OSSetErrorHandler(1, 80344BDC)",
                                 "DBPrintf(80401DEC)"}));
    // A caller of a variadic function marks in a condition bit whether floating-point arguments
    // are passed; these calls must mark none.
    for (const testing::StubCall& call : os.fx.calls_to(kDBPrintf)) EXPECT_FALSE(call.float_args());
  }
}

TEST(DMAErrorHandler, ReportsALockedCacheDMAErrorAndGoesOn) {
  Cache os;
  const u32 context = 0x80620000;
  os.set_spr(kHid2, 0x00200000);
  // Offset 412 of the context holds the saved SRR1. Its bit 0x00200000 and an error bit in HID2
  // must both be set for the handler to report and go on.
  os.fx.set_u32(context + 412, 0x00200000);
  os.cpu().regs.cr = 0;
  os.call(kDMAErrorHandler, {1, context});
  // The last call writes the value that was read back to HID2, after the reports.
  EXPECT_EQ(os.trace(), (Lines{"PPCMfhid2()", "OSReport(80401C1C)", "OSReport(80401C34)", "OSReport(80401C80)",
                               "OSReport(80401CBC)", "OSReport(80401D60)", "PPCMthid2(200000)"}));
  // The second report carries the two values the decision rests on, HID2 and then the saved SRR1.
  const testing::StubCall report = os.fx.calls_to(kOSReport).at(1);
  EXPECT_EQ(report.arg(4), 0x00200000u);
  EXPECT_EQ(report.arg(5), 0x00200000u);
  EXPECT_FALSE(report.float_args());
  // The missing places 3 to 5 belong to the path that dumps and halts; 8, 9 and 11 are the reports
  // of the other causes.
  EXPECT_EQ(cache_sites(os, kDMAErrorHandler), (std::vector<u32>{0, 1, 2, 6, 7, 10, 12}))
      << "the two heads, the DMA error's two reports, its cause's own report";
}

TEST(DMAErrorHandler, EachErrorBitIsReportedFromItsOwnSite) {
  struct Case {
    u32 hid2;
    std::vector<u32> causes;  // the reports after the two DMA error reports
    std::vector<u32> sites;   // their bl in the listing
  };
  // The bits from 0x00800000 down to 0x00100000 use places 8 to 11 in that order, so 0x00900000
  // reports at 8 and 11. The causes are tested independently, and several can be reported in one
  // call.
  const Case cases[] = {
      {0x00F00000, {0x80401CF4, 0x80401D34, 0x80401D60, 0x80401D80}, {8, 9, 10, 11}},
      {0x00900000, {0x80401CF4, 0x80401D80}, {8, 11}},
      {0x00400000, {0x80401D34}, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("hid2 {:08X}", c.hid2));
    Cache os;
    const u32 context = 0x80620000;
    os.set_spr(kHid2, c.hid2);
    os.fx.set_u32(context + 412, 0x00200000);
    os.call(kDMAErrorHandler, {1, context});
    std::vector<u32> formats;
    for (const testing::StubCall& call : os.fx.calls_to(kOSReport)) formats.push_back(call.arg(3));
    // This check must stop the test on failure, since the slice below starts at the fifth element.
    ASSERT_EQ(formats.size(), 4 + c.causes.size());
    EXPECT_EQ(std::vector<u32>(formats.begin() + 4, formats.end()), c.causes);
    std::vector<u32> expected{0, 1, 2, 6, 7};
    expected.insert(expected.end(), c.sites.begin(), c.sites.end());
    expected.push_back(12);
    EXPECT_EQ(cache_sites(os, kDMAErrorHandler), expected);
  }
}

TEST(DMAErrorHandler, AnyOtherMachineCheckDumpsAndHalts) {
  struct Case {
    const char* what;
    u32 hid2, srr1;
  };
  // Each case breaks one of the two conditions. The first has the error bits but no DMA mark in
  // SRR1; the second has the mark, but 0x000F0000 lies just below the error bits.
  const Case cases[] = {{"not caused by DMA", 0x00F00000, 0x00000000}, {"no error bit", 0x000F0000, 0x00200000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cache os;
    const u32 context = 0x80620000;
    os.set_spr(kHid2, c.hid2);
    os.fx.set_u32(context + 412, c.srr1);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kDMAErrorHandler, {1, context}); }), "PPCHalt");
    // HID2 is not written back here because the halt ends the run first.
    EXPECT_EQ(os.trace(), (Lines{"PPCMfhid2()", "OSReport(80401C1C)", "OSReport(80401C34)", "OSReport(80401C50)",
                                 fmt::format("OSDumpContext({:X})", context), "PPCHalt()"}));
    EXPECT_EQ(os.fx.calls_to(kOSReport).at(1).arg(4), c.hid2);
    EXPECT_EQ(os.fx.calls_to(kOSReport).at(1).arg(5), c.srr1);
    EXPECT_EQ(cache_sites(os, kDMAErrorHandler), (std::vector<u32>{0, 1, 2, 3, 4, 5}));
  }
}

}  // namespace
}  // namespace korv::game::sub5
