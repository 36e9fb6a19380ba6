// The game's memory books: start-up over the free ARAM, regions, best-fit
// blocks in address order, freeing, free bytes, and compaction with its two
// movers; the best fit and the free-byte sum also in lockstep with guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub14a_fixture.h"
#include "testing/guest_code.h"

// Guest code for the two functions that the lockstep test checks: the free-byte sum and the
// best-fit allocation.
const korv::testing::GuestCode& guest_code_sub14a_free_bytes();
const korv::testing::GuestCode& guest_code_sub14a_best_fit();

namespace korv::game::sub14a {
namespace {

// The unit's data begins with the low ARAM bound and has the high one at +4; the block records
// follow at +8.
constexpr u32 kBooks = 0x804318B0;
// These words sit right behind the two record pools. 131 block records of 12 bytes end at
// 0x804318B8 + 0x624 = 0x80431EDC, and six region records of 16 bytes end at 0x80431EE8 + 0x60 =
// 0x80431F48.
constexpr u32 kFreeBlocks = 0x80431EDC, kInUse = 0x80431EE0, kPeak = 0x80431EE4, kFreeRegions = 0x80431F48;
constexpr u32 kCurrent = 0x80431F4C, kAlarm = 0x80431F50;
// The mover's record also holds the destination at +4, the next block at +16 and the completion
// function at +20.
constexpr u32 kMoverSource = 0x80431F78, kMoverLength = 0x80431F80, kMoverCopied = 0x80431F84;
constexpr u32 kFinishArg = 0x80431F90, kCursor = 0x80431F94, kFinish = 0x80431F98;
// Valid for i from 0 to 130. The link is the first word, so a record's address is also the address
// of its link.
constexpr u32 block(u32 i) { return 0x804318B8 + 12 * i; }
constexpr u32 region(u32 j) { return 0x80431EE8 + 16 * j; }
constexpr u32 kStartUp = 0x8001564C, kStep = 0x80015320, kMover = 0x80015184;
constexpr u32 kFinishFn = 0x80540000;
constexpr u32 kS = 0x80500000;

// Thrown from the assertion stub so that guest code stops at the failed check instead of running
// on. Guest memory keeps what was written up to then.
struct AssertStop {
  u32 line;
};

struct Span {
  u32 addr, size;
  bool operator==(const Span&) const = default;
};

// The memory unit after start-up over ARAM [0x4000, 0x1000000).
struct Books {
  // The answers must be in place before kStartUp runs at the end, because start-up itself asks for
  // the ARAM range.
  Books() : s({"vantor/lb/lbmemory"}) {
    s.answer(fn::ARAlloc, 0x4000);
    s.stub(fn::ARFree);
    s.answer(fn::ARGetSize, 0x1000000);
    // 0x2D is the saved interrupt state; the main memory move must hand the same value back to
    // OSRestoreInterrupts.
    s.answer(fn::OSDisableInterrupts, 0x2D);
    for (const u32 f : {fn::OSRestoreInterrupts, fn::OSReport, fn::OSCreateAlarm, fn::OSSetAlarm, fn::memcpy,
                        fn::TUL_DevComRequest, kFinishFn})
      s.stub(f);
    s.fixture.stub(fn::assert_, [](rt::Cpu& cpu) { throw AssertStop{cpu.regs.gpr[4]}; });
    // The bus clock in Hz, kept in the console's low memory. Timer ticks run at a quarter of it,
    // so the mover's delay of 162000000 / 4000 * 3 = 121500 ticks is 3 ms.
    s.fixture.set_u32(0x800000F8, 162000000);
    s.call(kStartUp);
  }
  // A region in main memory with blocks taken from the end of the pool.
  u32 region_with(u32 start, u32 end, const std::vector<Span>& blocks) {
    s.call(fn::lbMemCreate, {start, end});
    const u32 r = s.r3();
    // The address of the word that will point to the next block: first the region's word at +12,
    // then each block's link.
    u32 slot = r + 12;
    u32 i = 130;
    for (const Span& b : blocks) {
      s.fixture.set_u32(block(i) + 4, b.addr);
      s.fixture.set_u32(block(i) + 8, b.size);
      s.fixture.set_u32(slot, block(i));
      slot = block(i);
      --i;
    }
    // Ends the chain; with no spans it clears the region's own first-block word.
    s.fixture.set_u32(slot, 0);
    return r;
  }
  std::vector<Span> blocks_of(u32 r) {
    std::vector<Span> out;
    // The cap of 140 is above the 131 records that exist, so a chain that loops ends in a failed
    // comparison and not in an endless test.
    for (u32 b = s.word(r + 12); b != 0 && out.size() < 140; b = s.word(b)) out.push_back({s.word(b + 4), s.word(b + 8)});
    return out;
  }
  // Gives the line of the assertion that stopped the call, or 0 when the call returned. On 0,
  // last_message keeps its earlier value.
  u32 assert_line(u32 addr, std::initializer_list<u32> args) {
    try {
      s.call(addr, args);
    } catch (const AssertStop& a) {
      // The newest record is the right one, as a test may provoke several assertions on the same
      // Books.
      const auto call = s.calls_to(fn::assert_).back();
      EXPECT_EQ(call.arg(3), 0x803BA2C0u);
      last_message = call.arg(5);
      return a.line;
    }
    return 0;
  }
  Services s;
  u32 last_message = 0;
};

// Start-up learns the low ARAM bound by allocating 32 bytes and freeing them again.
TEST(MemoryBooks, StartUpBuildsThePoolsAndTheAramRegion) {
  Books b;
  EXPECT_EQ(b.s.word(kBooks), 0x4000u);
  EXPECT_EQ(b.s.word(kBooks + 4), 0x1000000u);
  EXPECT_EQ(b.s.calls_to(fn::ARAlloc).at(0).arg(3), 32u);
  // ARFree gets a pointer to a local word, 20 bytes into start-up's 40-byte stack frame.
  EXPECT_EQ(b.s.calls_to(fn::ARFree).at(0).arg(3), testing::kStackTop - 40 + 20);
  EXPECT_EQ(b.s.calls_to(fn::ARGetSize).size(), 2u);
  EXPECT_EQ(b.s.word(kFreeBlocks), block(0));
  for (u32 i = 0; i < 130; ++i) ASSERT_EQ(b.s.word(block(i)), block(i + 1)) << i;
  EXPECT_EQ(b.s.word(block(130)), 0u);
  EXPECT_EQ(b.s.word(kInUse), 0u);
  EXPECT_EQ(b.s.word(kPeak), 0u);
  // Region 0 became the ARAM region; the free list goes on from region 1.
  EXPECT_EQ(b.s.word(kCurrent), region(0));
  EXPECT_EQ(b.s.word(kFreeRegions), region(1));
  for (u32 j = 1; j < 5; ++j) EXPECT_EQ(b.s.word(region(j)), region(j + 1)) << j;
  EXPECT_EQ(b.s.word(region(5)), 0u);
  EXPECT_EQ(b.s.word(region(0) + 4), 0x4000u);
  EXPECT_EQ(b.s.word(region(0) + 8), 0x1000000u);
  EXPECT_EQ(b.s.word(region(0) + 12), 0u);
  EXPECT_EQ(b.s.word(kMoverLength), 0u);
}

// Above the limit one query is enough: 0x1000001 is stored as 0x1000000. Otherwise the size is
// asked for again and the second answer counts, so 0x800000 followed by 0x7FFFE0 stores 0x7FFFE0.
TEST(MemoryBooks, StartUpBoundsTheAramSize) {
  struct Case {
    std::vector<u32> sizes;
    u32 high, calls;
  };
  for (const Case& k : {Case{{0x1000001}, 0x1000000, 1}, Case{{0x800000, 0x7FFFE0}, 0x7FFFE0, 2},
                        Case{{0x1000000, 0x1000000}, 0x1000000, 2}}) {
    SCOPED_TRACE(fmt::format("size {:#x}", k.sizes[0]));
    // A bare Services, because Books would already have run start-up with its own fixed size.
    Services t({"vantor/lb/lbmemory"});
    t.answer(fn::ARAlloc, 0x4000);
    t.stub(fn::ARFree);
    t.answers(fn::ARGetSize, k.sizes);
    t.call(kStartUp);
    EXPECT_EQ(t.word(kBooks + 4), k.high);
    EXPECT_EQ(t.calls_to(fn::ARGetSize).size(), k.calls);
  }
}

TEST(MemoryBooks, RegionChecks) {
  struct Case {
    const char* what;
    u32 start, end, line;
  };
  const Case cases[] = {
      {"ARAM inside the bounds", 0x4000, 0x1000000, 0},
      {"ARAM below the low bound", 0x3FE0, 0x8000, 128},
      {"ARAM above the high bound", 0x4000, 0x1000020, 128},
      {"main memory is not checked", 0x80000000, 0x2000000, 0},
      {"an end with bit 31 is not checked either", 0x0, 0x80000000, 0},
      {"start above end is not checked", 0x9000, 0x8000, 0},
  };
  // Both functions make the same checks with the same line numbers; lbMemAramRegion also makes the
  // new region the current one.
  for (const u32 fn_addr : {fn::lbMemCreate, fn::lbMemAramRegion}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", fn_addr, k.what));
      Books b;
      EXPECT_EQ(b.assert_line(fn_addr, {k.start, k.end}), k.line);
      if (k.line) {
        EXPECT_EQ(b.last_message, 0x803BA2DCu);
        continue;
      }
      const u32 r = b.s.r3();
      EXPECT_EQ(r, region(1));
      EXPECT_EQ(b.s.word(r), 0u);
      EXPECT_EQ(b.s.word(r + 4), k.start);
      EXPECT_EQ(b.s.word(r + 8), k.end);
      EXPECT_EQ(b.s.word(r + 12), 0u);
      EXPECT_EQ(b.s.word(kCurrent), fn_addr == fn::lbMemAramRegion ? r : region(0));
    }
  }
  // A seventh region.
  Books b;
  // Start-up holds region 0 and these five calls take 1 to 5, so the next call finds the free list
  // empty.
  for (u32 j = 1; j < 6; ++j) b.s.call(fn::lbMemCreate, {0x80000000, 0x80001000});
  EXPECT_EQ(b.assert_line(fn::lbMemCreate, {0x80000000, 0x80001000}), 123u);
  EXPECT_EQ(b.last_message, 0x803BA2CCu);
}

// One allocation in a prepared region, used by the direct test and the lockstep test. after is the
// whole expected chain and stays empty in rows that assert.
struct FitCase {
  const char* what;
  u32 start, end;
  std::vector<Span> blocks;
  u32 size;
  u32 line;  // 0: no assertion
  std::vector<Span> after;
};

const std::vector<FitCase>& fit_cases() {
  // The size is rounded up to 32, then the gap with the least room left over wins, the later one
  // on a tie. In the tie row the gaps are 0x100, 0x100 and 0xC00, so 0x100 bytes go to kS + 0x200.
  // 0xFFFFFFF0 + 31 wraps to 0xF and rounds down to 0, which picks the empty gap at the region's
  // end. Left-over room may be at most 0x40000000: 0x40000020 - 0x20 just passes, 0x40000100 -
  // 0x20 does not.
  static const std::vector<FitCase> cases{
      {"an empty region", kS, kS + 0x1000, {}, 0, 0, {{kS, 0}}},
      {"equal room: the later gap", kS, kS + 0x1000, {{kS + 0x100, 0x100}, {kS + 0x300, 0x100}}, 0x100, 0,
       {{kS + 0x100, 0x100}, {kS + 0x200, 0x100}, {kS + 0x300, 0x100}}},
      {"one byte takes 32, in the least room", kS, kS + 0x1000, {{kS + 0x40, 0x100}, {kS + 0x300, 0xD00}}, 1, 0,
       {{kS, 0x20}, {kS + 0x40, 0x100}, {kS + 0x300, 0xD00}}},
      {"33 bytes take 64", kS, kS + 0x1000, {{kS + 0x40, 0xFC0}}, 33, 0, {{kS, 0x40}, {kS + 0x40, 0xFC0}}},
      {"only the last gap holds it", kS, kS + 0x1000, {{kS + 0x100, 0x100}, {kS + 0x300, 0x100}}, 0x200, 0,
       {{kS + 0x100, 0x100}, {kS + 0x300, 0x100}, {kS + 0x400, 0x200}}},
      {"zero bytes take the fullest gap", kS, kS + 0x1000, {{kS, 0x100}, {kS + 0x100, 0xF00}}, 0, 0,
       {{kS, 0x100}, {kS + 0x100, 0xF00}, {kS + 0x1000, 0}}},
      {"a size that wraps to zero", kS, kS + 0x1000, {{kS + 0x20, 0xFE0}}, 0xFFFFFFF0, 0,
       {{kS + 0x20, 0xFE0}, {kS + 0x1000, 0}}},
      {"nothing fits", kS, kS + 0x1000, {{kS + 0x100, 0xE00}}, 0x200, 233, {}},
      {"room above 0x40000000 is never chosen", 0x80000000, 0xC0000100, {}, 0x20, 233, {}},
      {"room of exactly 0x40000000 is", 0x80000000, 0xC0000020, {}, 0x20, 0, {{0x80000000, 0x20}}},
  };
  return cases;
}

TEST(MemoryBooks, BestFitAllocation) {
  for (const FitCase& k : fit_cases()) {
    SCOPED_TRACE(k.what);
    Books b;
    const u32 r = b.region_with(k.start, k.end, k.blocks);
    // With 5 in use and a peak of 3, one allocation must bring both to 6: the peak takes over the
    // new count and is not just raised by one.
    b.s.fixture.set_u32(kInUse, 5);
    b.s.fixture.set_u32(kPeak, 3);
    EXPECT_EQ(b.assert_line(fn::lbMemAlloc, {r, k.size}), k.line);
    if (k.line) {
      EXPECT_EQ(b.last_message, 0x803BA338u);
      continue;
    }
    EXPECT_EQ(b.s.r3(), block(0));
    EXPECT_EQ(b.s.word(kFreeBlocks), block(1));
    EXPECT_EQ(b.blocks_of(r), k.after);
    EXPECT_EQ(b.s.word(kInUse), 6u);
    EXPECT_EQ(b.s.word(kPeak), 6u);
  }
}

// 0x7FFFFFFF + 1 is 0x80000000, negative as a signed number, so it does not exceed the peak of 0.
// An unsigned comparison would store it.
TEST(MemoryBooks, PeakIsASignedMaximum) {
  Books b;
  const u32 r = b.region_with(kS, kS + 0x1000, {});
  b.s.fixture.set_u32(kInUse, 0x7FFFFFFF);
  b.s.fixture.set_u32(kPeak, 0);
  b.s.call(fn::lbMemAlloc, {r, 0x20});
  EXPECT_EQ(b.s.word(kInUse), 0x80000000u);
  EXPECT_EQ(b.s.word(kPeak), 0u);
  // With every record in use.
  b.s.fixture.set_u32(kFreeBlocks, 0);
  EXPECT_EQ(b.assert_line(fn::lbMemAlloc, {r, 0x20}), 204u);
  EXPECT_EQ(b.last_message, 0x803BA328u);
}

TEST(MemoryBooks, BestFitAndFreeBytesInLockstep) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_free_bytes());
  bench.load(guest_code_sub14a_best_fit());
  bench.register_unit("vantor/lb/lbmemory");
  std::map<u32, u64> checks;
  for (const FitCase& k : fit_cases()) {
    // Rows that assert are left out, as this test installs no stub that could stop the guest code.
    if (k.line) continue;
    SCOPED_TRACE(k.what);
    rt::Cpu& cpu = bench.cpu();
    // A region and its blocks from the pool's end; the free list from record 0.
    const u32 r = region(2);
    rt::write32(cpu, r + 4, k.start);
    rt::write32(cpu, r + 8, k.end);
    u32 slot = r + 12, i = 130;
    for (const Span& s : k.blocks) {
      rt::write32(cpu, block(i) + 4, s.addr);
      rt::write32(cpu, block(i) + 8, s.size);
      rt::write32(cpu, slot, block(i));
      slot = block(i--);
    }
    rt::write32(cpu, slot, 0);
    rt::write32(cpu, kFreeBlocks, block(0));
    // One allocation takes one record, so a single link behind the head is enough.
    rt::write32(cpu, block(0), block(1));
    rt::write32(cpu, kInUse, 2);
    rt::write32(cpu, kPeak, 2);
    // The sum goes first so that it sees the row's own chain, before the allocation adds a block
    // to it.
    for (const u32 addr : {fn::lbMemFree, fn::lbMemAlloc}) {
      cpu.regs.gpr[3] = r;
      cpu.regs.gpr[4] = k.size;
      const testing::CheckResult c = bench.check(addr);
      // The running count must rise by exactly one per call, which shows that a comparison took
      // place.
      EXPECT_EQ(c.checks, ++checks[addr]);
      EXPECT_EQ(c.uninitialized, 0u);
      EXPECT_TRUE(c.mismatches.empty()) << fmt::format("{:#x}: {}", addr, fmt::join(c.mismatches, "\n"));
    }
  }
}

// Blocks are subtracted from the region: 0x1000 - 0x40 - 0x20 = 0xFA0. In the last row the block
// ends 0x800 past the region, so the final gap wraps to 0xFFFFF800 and cancels the 0x800 before
// the block.
TEST(MemoryBooks, FreeBytes) {
  struct Case {
    std::vector<Span> blocks;
    u32 free;
  };
  for (const Case& k : {Case{{}, 0x1000}, Case{{{kS, 0x1000}}, 0}, Case{{{kS + 0x20, 0x40}, {kS + 0x100, 0x20}}, 0xFA0},
                        Case{{{kS + 0x800, 0x1000}}, 0xFFFFF800 + 0x800}}) {
    Books b;
    const u32 r = b.region_with(kS, kS + 0x1000, k.blocks);
    b.s.call(fn::lbMemFree, {r});
    EXPECT_EQ(b.s.r3(), k.free) << k.blocks.size();
  }
}

// A freed record goes to the front of the free list. The block is named by its data address, which
// must match exactly.
TEST(MemoryBooks, FreeingABlock) {
  Books b;
  const u32 r = b.region_with(kS, kS + 0x1000, {{kS, 0x20}, {kS + 0x40, 0x20}, {kS + 0x80, 0x20}});
  b.s.fixture.set_u32(kInUse, 3);
  const u32 middle = b.s.word(b.s.word(r + 12));
  b.s.call(fn::lbMemFreeToHeap, {r, kS + 0x40});
  EXPECT_EQ(b.blocks_of(r), (std::vector<Span>{{kS, 0x20}, {kS + 0x80, 0x20}}));
  EXPECT_EQ(b.s.word(kFreeBlocks), middle);
  EXPECT_EQ(b.s.word(middle), block(0));
  EXPECT_EQ(b.s.word(kInUse), 2u);
  // An address no block has.
  EXPECT_EQ(b.assert_line(fn::lbMemFreeToHeap, {r, kS + 0x41}), 283u);
  EXPECT_EQ(b.last_message, 0x804D3790u);
  const auto report = b.s.calls_to(fn::OSReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803BA344u);
  EXPECT_EQ(report.arg(4), kS + 0x41);
  EXPECT_FALSE(report.float_args());
}

// The chain is walked from its front and each record pushed on the free list: 130 goes before 0,
// then 129 before 130. The region itself is pushed on its own list in the same way.
TEST(MemoryBooks, ReleasingARegionReturnsItsBlocksInReverse) {
  Books b;
  const u32 r = b.region_with(kS, kS + 0x1000, {{kS, 0x20}, {kS + 0x40, 0x20}});
  b.s.fixture.set_u32(kInUse, 2);
  b.s.call(fn::lbMemDestroy, {r});
  EXPECT_EQ(b.s.word(kFreeBlocks), block(129));  // the region's last block is the new head
  EXPECT_EQ(b.s.word(block(129)), block(130));
  EXPECT_EQ(b.s.word(block(130)), block(0));
  EXPECT_EQ(b.s.word(kInUse), 0u);
  EXPECT_EQ(b.s.word(kFreeRegions), r);
  EXPECT_EQ(b.s.word(r), region(2));
  EXPECT_EQ(b.s.word(r + 12), block(130));  // left as it was
  EXPECT_EQ(b.assert_line(fn::lbMemDestroy, {0}), 149u);
  EXPECT_EQ(b.last_message, 0x804D3788u);
  // The current ARAM region.
  Books c;
  c.s.call(fn::lbMemAramRelease);
  EXPECT_EQ(c.s.word(kCurrent), 0u);
  EXPECT_EQ(c.s.word(kFreeRegions), region(0));
  EXPECT_EQ(c.assert_line(fn::lbMemAramRelease, {}), 149u);
}

TEST(MemoryBooks, AramBounds) {
  Books b;
  b.s.call(fn::lbMemAramBounds, {0x80470000, 0x80470010});
  EXPECT_EQ(b.s.word(0x80470000), 0x4000u);
  EXPECT_EQ(b.s.word(0x80470010), 0x1000000u);
}

// ---- compaction ------------------------------------------------------------------

TEST(MemoryCompaction, ACompactRegionNeedsNoMove) {
  for (const std::vector<Span>& blocks : {std::vector<Span>{}, std::vector<Span>{{kS, 0x20}, {kS + 0x20, 0x40}}}) {
    Books b;
    const u32 r = b.region_with(kS, kS + 0x1000, blocks);
    b.s.call(fn::lbMemCompact, {r, kFinishFn, 0x77});
    EXPECT_EQ(b.s.r3(), 0u);
    EXPECT_EQ(b.s.word(kFinish), kFinishFn);
    EXPECT_EQ(b.s.word(kFinishArg), 0x77u);
    EXPECT_EQ(b.s.word(kCursor), blocks.empty() ? kS : kS + 0x60);
    EXPECT_TRUE(b.s.calls_to(kFinishFn).empty());
    EXPECT_TRUE(b.s.calls_to(fn::OSSetAlarm).empty());
  }
}

// For ARAM each move is one queued request, with the step function as completion and the next
// block as its argument. In the first row the size 0x21 is rounded up to a transfer of 0x40, while
// the cursor moves on by just 0x21.
TEST(MemoryCompaction, AramBlocksMoveThroughTheTransferQueue) {
  struct Case {
    const char* what;
    std::vector<Span> blocks;
    u32 moved_from, moved_to, length;
  };
  constexpr u32 a = 0x100000;
  const Case cases[] = {
      {"the first block lies above the start", {{a + 0x40, 0x21}, {a + 0x100, 0x20}}, a + 0x40, a, 0x40},
      {"one block in place, then a gap", {{a, 0x20}, {a + 0x100, 0x20}}, a + 0x100, a + 0x20, 0x20},
      {"two in place, then a gap", {{a, 0x20}, {a + 0x20, 0x20}, {a + 0x200, 0x40}}, a + 0x200, a + 0x40, 0x40},
      {"three in place, then a gap", {{a, 0x20}, {a + 0x20, 0x20}, {a + 0x40, 0x20}, {a + 0x300, 0x20}}, a + 0x300,
       a + 0x60, 0x20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Books b;
    const u32 r = b.region_with(a, a + 0x10000, k.blocks);
    // The processor ignores the low two bits of a branch target, so the call still arrives at
    // kFinishFn.
    b.s.call(fn::lbMemCompact, {r, kFinishFn | 2, 0x77});
    EXPECT_EQ(b.s.r3(), 1u);
    ASSERT_EQ(b.s.calls_to(fn::TUL_DevComRequest).size(), 1u);
    const auto req = b.s.calls_to(fn::TUL_DevComRequest)[0];
    EXPECT_EQ(req.arg(3), 0u);
    EXPECT_EQ(req.arg(4), k.moved_from);
    EXPECT_EQ(req.arg(5), k.moved_to);
    EXPECT_EQ(req.arg(6), k.length);
    EXPECT_EQ(req.arg(7), 0x1Bu);
    EXPECT_EQ(req.arg(8), 1u);
    EXPECT_EQ(req.arg(9), 0x80015320u);
    // The moved block's address word already holds the new address; the cursor lies behind it.
    u32 moved = 0;
    for (u32 blk = b.s.word(r + 12); blk; blk = b.s.word(blk))
      if (b.s.word(blk + 4) == k.moved_to) moved = blk;
    ASSERT_NE(moved, 0u);
    EXPECT_EQ(req.arg(10), b.s.word(moved));
    EXPECT_EQ(b.s.word(kCursor), k.moved_to + b.s.word(moved + 8));
    // Each transfer's completion continues the walk; the last one calls the finish function.
    for (int moves = 1; b.s.calls_to(kFinishFn).empty() && moves < 5; ++moves)
      b.s.call(kStep, {0, b.s.calls_to(fn::TUL_DevComRequest).back().arg(10), 0, 0});
    EXPECT_EQ(b.s.calls_to(kFinishFn).size(), 1u);
    u32 cursor = 0x100000;
    for (const Span& blk : b.blocks_of(r)) {
      EXPECT_EQ(blk.addr, cursor);
      cursor += blk.size;
    }
    EXPECT_EQ(b.s.calls_to(kFinishFn).at(0).arg(3), 0x77u);
  }
}

// A main memory block is copied in pieces of at most 102400 bytes, one per alarm: 245760 = 102400
// + 102400 + 40960. The run with the last piece sets no new alarm; it continues with the
// completion, which finds no further block and calls the finish function.
TEST(MemoryCompaction, MainMemoryBlocksMoveInPiecesOnAnAlarm) {
  Books b;
  const u32 r = b.region_with(kS, kS + 0x100000, {{kS + 0x1000, 245760}});
  b.s.call(fn::lbMemCompact, {r, kFinishFn, 0x5A});
  EXPECT_EQ(b.s.r3(), 1u);
  EXPECT_EQ(b.s.word(kMoverSource), kS + 0x1000);
  EXPECT_EQ(b.s.word(kMoverSource + 4), kS);
  EXPECT_EQ(b.s.word(kMoverLength), 245760u);
  EXPECT_EQ(b.s.word(kMoverCopied), 0u);
  EXPECT_EQ(b.s.word(kMoverSource + 16), 0u);  // the block's chain word: no further block
  EXPECT_EQ(b.s.word(kMoverSource + 20), 0x80015320u);
  EXPECT_EQ(b.s.calls_to(fn::OSCreateAlarm).at(0).arg(3), kAlarm);
  const auto set = b.s.calls_to(fn::OSSetAlarm).at(0);
  EXPECT_EQ(set.arg(3), kAlarm);
  // The 64-bit delay takes r5 and r6, since the calling convention starts such a pair at an odd
  // register and skips r4.
  EXPECT_EQ(set.arg(5), 0u);
  EXPECT_EQ(set.arg(6), (162000000u / 4000) * 3);
  EXPECT_EQ(set.arg(7), 0x80015184u);
  EXPECT_EQ(b.s.calls_to(fn::OSRestoreInterrupts).at(0).arg(3), 0x2Du);
  std::vector<std::tuple<u32, u32, u32>> pieces;
  for (int run = 0; run < 3; ++run) b.s.call(kMover, {kAlarm, 0});
  for (const auto& c : b.s.calls_to(fn::memcpy)) pieces.push_back({c.arg(3), c.arg(4), c.arg(5)});
  EXPECT_EQ(pieces, (std::vector<std::tuple<u32, u32, u32>>{{kS, kS + 0x1000, 102400},
                                                             {kS + 102400, kS + 0x1000 + 102400, 102400},
                                                             {kS + 204800, kS + 0x1000 + 204800, 40960}}));
  EXPECT_EQ(b.s.calls_to(fn::OSSetAlarm).size(), 3u);  // the start and two re-arms
  EXPECT_EQ(b.s.word(kMoverLength), 0u);
  ASSERT_EQ(b.s.calls_to(kFinishFn).size(), 1u);
  EXPECT_EQ(b.s.calls_to(kFinishFn)[0].arg(3), 0x5Au);
}

// Three refusals: a completion whose fourth argument is not 0 (392), an alarm while the mover's
// length is 0 (295), and a compaction while that length is not 0, so with a move still pending
// (335).
TEST(MemoryCompaction, Failures) {
  Books b;
  const u32 r = b.region_with(kS, kS + 0x100000, {{kS + 0x1000, 0x20}, {kS + 0x2000, 0x20}});
  b.s.fixture.set_u32(kFinish, kFinishFn);
  EXPECT_EQ(b.assert_line(kStep, {0, 0, 0, 3}), 392u);
  EXPECT_EQ(b.last_message, 0x803BA374u);
  EXPECT_EQ(b.assert_line(kMover, {kAlarm, 0}), 295u);
  EXPECT_EQ(b.last_message, 0x804D3794u);
  b.s.fixture.set_u32(kMoverLength, 0x40);
  EXPECT_EQ(b.assert_line(fn::lbMemCompact, {r, kFinishFn, 0}), 335u);
  EXPECT_EQ(b.last_message, 0x803BA368u);
}

}  // namespace
}  // namespace korv::game::sub14a
