// The game's six heaps: set-up from the layout table, the per-scene reset,
// allocation and freeing by heap kind, compaction and the report.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <initializer_list>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub14a_fixture.h"
#include "testing/guest_code.h"

// Runs the heap functions at their guest addresses on a simulated CPU and checks results through
// registers, guest memory and the log of outgoing calls. Most tests prepare the arena words and
// the 28-byte heap records by hand, stub the callees, make one call and then compare the records
// or the call sequence. Initialisation fills the same words that the reset, allocation, freeing,
// compaction and report read later, so the tests share one picture of that memory. The lockstep
// tests instead run the allocation beside guest code and require that no mismatch is reported.
const korv::testing::GuestCode& guest_code_sub14a_heap_alloc();
const korv::testing::GuestCode& guest_code_sub14a_heap_callees();
const korv::testing::GuestCode& guest_code_sub14a_compaction_os();

namespace korv::game::sub14a {
namespace {

// Four arena words come first: the low and high bound of main memory at +0 and +4, those of ARAM
// at +8 and +12. The heap records follow at +0x10.
constexpr u32 kSet = 0x80431FA0;
constexpr u32 kLayout = 0x803BA380;
constexpr u32 kNames = 0x803BA448;
// Each record takes seven words: heap(3) is 0x80431FB0 + 84 = 0x80432004. The u32 arithmetic
// wraps, so heap(0xFFFFFFFF) lies one record below heap 0, at 0x80431F94.
constexpr u32 heap(u32 i) { return 0x80431FB0 + 28 * i; }

namespace at {
constexpr u32 SetNotNeeded = 0x800158D0, NotNeeded = 0x800158E8, Reset = 0x80015900, NotCreated = 0x80015BB8;
constexpr u32 Alloc = 0x80015BD0, Free = 0x80015CA8, Compact = 0x80015D6C, Report = 0x80015DF8, Init = 0x80015F3C;
}  // namespace at

constexpr u32 kLo = 0x80500000, kHi = 0x81600000, kAlo = 0x00200000, kAhi = 0x01000000;

// Field order equals guest word order, and record() fills the struct by position, so the two must
// change together. Kind 0 heaps are reached through os, the other kinds through lbm; 0xFFFFFFFF
// stands for no handle. Both flags are negative: zero means needed, and zero means created.
struct Record {
  u32 os, lbm, start, size, kind, not_needed, not_created;
  bool operator==(const Record&) const = default;
};

std::string describe(const Record& r) {
  return fmt::format("{{{:#x} {:#x} {:#x} {:#x} kind {} nn {} nc {}}}", r.os, r.lbm, r.start, r.size, r.kind,
                     r.not_needed, r.not_created);
}

class Heaps : public ::testing::Test {
 protected:
  Heaps() : s({"vantor/lb/lbheap"}) {
    // Callees whose result no test sets are only stubbed here. Those that hand back a handle or a
    // block get their answer in the test that needs it.
    for (const u32 f : {fn::OSReport, fn::assert_, fn::TUL_SetHeap, fn::TUL_Free, fn::lbMemFreeToHeap, fn::lbMemDestroy,
                        fn::OSDestroyHeap, fn::lbMemAramRelease})
      s.stub(f);
    // Both bounds travel through pointers in r3 and r4, not through a return value. Initialisation
    // passes the addresses of its arena words, so the stub's two writes land directly in the set.
    s.fixture.stub(fn::TUL_GetNextArena, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], kLo);
      rt::write32(cpu, cpu.regs.gpr[4], kHi);
    });
    s.fixture.stub(fn::lbMemAramBounds, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], kAlo);
      rt::write32(cpu, cpu.regs.gpr[4], kAhi);
    });
    // A recognisable value stands for the previous interrupt state; it must come back as the
    // argument of OSRestoreInterrupts.
    s.answer(fn::OSDisableInterrupts, 0xC0DE);
    s.stub(fn::OSRestoreInterrupts);
  }
  Record record(u32 i) {
    const u32 h = heap(i);
    return {s.word(h), s.word(h + 4), s.word(h + 8), s.word(h + 12), s.word(h + 16), s.word(h + 20), s.word(h + 24)};
  }
  // All seven words are overwritten, so nothing from an earlier case can remain in the record.
  void set_record(u32 i, const Record& r) {
    const u32 h = heap(i);
    for (const auto& [off, v] : {std::pair{0u, r.os}, {4u, r.lbm}, {8u, r.start}, {12u, r.size}, {16u, r.kind},
                                 {20u, r.not_needed}, {24u, r.not_created}})
      s.fixture.set_u32(h + off, v);
  }
  // Needed by tests that call the reset or the report without running initialisation first, since
  // that is what otherwise fills these words.
  void set_arenas() {
    s.fixture.set_u32(kSet, kLo);
    s.fixture.set_u32(kSet + 4, kHi);
    s.fixture.set_u32(kSet + 8, kAlo);
    s.fixture.set_u32(kSet + 12, kAhi);
  }
  Services s;
};

// ---- initialisation ---------------------------------------------------------

struct LayoutEntry {
  // Four consecutive guest words per entry. The anchor is the index of the heap to place this one
  // next to, or 6 for the edge of the arena; an entry whose index is 6 ends the table.
  u32 index, kind, anchor, size;
};

// Only the heaps listed in expected are compared; the last case, for instance, looks at heap 2
// alone.
struct InitCase {
  const char* what;
  std::vector<LayoutEntry> table;  // the terminator follows
  std::vector<std::pair<u32, Record>> expected;
};

TEST_F(Heaps, InitialisationPlacesTheHeapsOfTheLayoutTable) {
  // State of a heap that no table entry names: no handles, no range, kind 1, and both flags set,
  // so it counts as neither needed nor created.
  constexpr Record fresh{0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 1, 1, 1};
  auto laid = [](u32 start, u32 size, u32 kind) { return Record{0xFFFFFFFF, 0xFFFFFFFF, start, size, kind, 1, 1}; };
  // Kind 2 heaps grow down from the high bound: heap 2 starts at 0x81600000 - 0x100000 =
  // 0x81500000, and heap 3, anchored to it, at 0x81500000 - 0x80000 = 0x81480000. Kinds 1 and 4
  // grow up from the low bound of their arena, so heap 5 anchored to heap 4 starts at 0x80500000 +
  // 0x40000 = 0x80540000. An anchor must precede the heaps that refer to it, because its start has
  // to be known by then.
  const InitCase cases[] = {
      {"an empty table leaves every heap fresh", {}, {{0, fresh}, {1, fresh}, {2, fresh}, {3, fresh}, {4, fresh},
                                                      {5, fresh}}},
      {"edges of the arenas, and a kind-2 heap below its kind-2 anchor",
       {{2, 2, 6, 0x100000}, {3, 2, 2, 0x80000}, {4, 1, 6, 0x40000}, {5, 4, 6, 0x300000}},
       {{0, fresh},
        {1, fresh},
        {2, laid(kHi - 0x100000, 0x100000, 2)},
        {3, laid(kHi - 0x180000, 0x80000, 2)},
        {4, laid(kLo, 0x40000, 1)},
        {5, laid(kAlo, 0x300000, 4)}}},
      {"heaps above their anchors; other kinds keep the start",
       {{4, 1, 6, 0x40000}, {5, 1, 4, 0x20000}, {2, 4, 6, 0x1000}, {3, 4, 2, 0x2000}, {0, 3, 6, 0x77}, {1, 0, 5, 0x99}},
       {{0, laid(0, 0x77, 3)},
        {1, laid(0, 0x99, 0)},
        {2, laid(kAlo, 0x1000, 4)},
        {3, laid(kAlo + 0x1000, 0x2000, 4)},
        {4, laid(kLo, 0x40000, 1)},
        {5, laid(kLo + 0x40000, 0x20000, 1)}}},
      {"a later entry for a heap overrides its size and kind and places it again",
       {{2, 1, 6, 0x100}, {2, 2, 6, 0x200}},
       {{2, laid(kHi - 0x200, 0x200, 2)}}},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every word starts with junk, so a field that initialisation fails to write shows up in the
    // comparison with a fresh record.
    for (u32 i = 0; i < 6; ++i) set_record(i, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77});
    u32 a = kLayout;
    for (const LayoutEntry& e : c.table) {
      for (const u32 v : {e.index, e.kind, e.anchor, e.size}) s.fixture.set_u32(a, v), a += 4;
    }
    // The terminator also cuts off entries that a longer table of an earlier case left behind it.
    s.fixture.set_u32(a, 6);
    s.call(at::Init);
    EXPECT_EQ(s.word(kSet), kLo);
    EXPECT_EQ(s.word(kSet + 12), kAhi);
    for (const auto& [i, r] : c.expected) EXPECT_EQ(record(i), r) << "heap " << i << " " << describe(record(i));
  }
  // The pointers handed out are the four arena words themselves, in the order lo, hi, alo, ahi.
  const auto arena = s.calls_to(fn::TUL_GetNextArena)[0];
  EXPECT_EQ(arena.arg(3), 0x80431FA0u);
  EXPECT_EQ(arena.arg(4), 0x80431FA4u);
  const auto aram = s.calls_to(fn::lbMemAramBounds)[0];
  EXPECT_EQ(aram.arg(3), 0x80431FA8u);
  EXPECT_EQ(aram.arg(4), 0x80431FACu);
}

TEST_F(Heaps, AccessorsReadAndWriteTheFlags) {
  // Flag values other than 0 and 1 show that the accessors return the stored word as it is and do
  // not reduce it to a truth value.
  set_record(3, {0, 0, 0, 0, 0, 0x5, 0x9});
  s.call(at::NotNeeded, {3});
  EXPECT_EQ(s.r3(), 5u);
  s.call(at::NotCreated, {3});
  EXPECT_EQ(s.r3(), 9u);
  const auto log = s.call(at::SetNotNeeded, {3, 0xABCD});
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"80432018: 0000ABCD"}));
  // No bound check: index 6 is the word behind heap 5.
  s.call(at::SetNotNeeded, {6, 0x42});
  // The address works out as 0x80431FB0 + 168 + 20 = 0x8043206C, past the last record, which ends
  // at 0x80432058.
  EXPECT_EQ(s.word(0x80431FB0 + 28 * 6 + 20), 0x42u);
}

// ---- per-scene reset ----------------------------------------------------------

TEST_F(Heaps, ResetDestroysUnneededHeapsShrinksTheArenasAndCreatesNeededOnes) {
  set_arenas();
  // Heaps 0 and 1 are rebuilt by each reset whatever their flags say. Their odd starting words
  // reveal which fields survive: heap 0 keeps its lbm word 0x2, heap 1 its os word 0x5, and both
  // keep not_needed at 1.
  set_record(0, {0x1, 0x2, 0x3, 0x4, 1, 1, 1});
  set_record(1, {0x5, 0x6, 0x7, 0x8, 1, 1, 1});
  set_record(2, {0xFFFFFFFF, 0x80700000, kLo, 0x40000, 1, 0, 0});        // needed, stays: lifts lo
  set_record(3, {0xFFFFFFFF, 0xFFFFFFFF, 0x81500000, 0x100000, 2, 0, 1});  // needed, made: lowers hi
  set_record(4, {0xFFFFFFFF, 0x80710000, kAlo, 0x300000, 4, 1, 0});       // not needed: destroyed
  set_record(5, {0x80720000, 0xFFFFFFFF, 0x80480000, 0x10000, 0, 1, 0});  // not needed, OS heap
  // Every creating call answers with a different handle, so a handle stored in the wrong record or
  // field is noticed.
  s.answer(fn::TUL_CreateMainHeap, 0x80600000);
  s.answer(fn::lbMemAramRegion, 0x80610000);
  s.answer(fn::lbMemCreate, 0x80620000);
  s.answer(fn::OSCreateHeap, 0x80630000);
  const auto log = s.call(at::Reset);
  // Unneeded heaps go first, then the main heap and the ARAM region are made from the space left,
  // and only then the missing needed heaps. OSCreateHeap has an answer but must not be called, as
  // no needed heap here is of kind 0.
  EXPECT_EQ(s.targets(), (std::vector<u32>{fn::lbMemDestroy, fn::OSDestroyHeap, fn::TUL_CreateMainHeap,
                                           fn::lbMemAramRelease, fn::lbMemAramRegion, fn::lbMemCreate}));
  EXPECT_EQ(s.calls_to(fn::lbMemDestroy)[0].arg(3), 0x80710000u);
  EXPECT_EQ(s.calls_to(fn::OSDestroyHeap)[0].arg(3), 0x80720000u);
  const auto main = s.calls_to(fn::TUL_CreateMainHeap)[0];
  // Needed heap 2 ends at 0x80500000 + 0x40000 = 0x80540000, which becomes the low bound. Heap 3
  // lowers the high bound to its start even though it has not been created yet; otherwise the main
  // heap would cover its range.
  EXPECT_EQ(main.arg(3), kLo + 0x40000);
  EXPECT_EQ(main.arg(4), 0x81500000u);
  EXPECT_EQ(s.calls_to(fn::lbMemAramRelease)[0].arg(3), 0x80600000u);  // r3 still the main heap
  const auto aram = s.calls_to(fn::lbMemAramRegion)[0];
  EXPECT_EQ(aram.arg(3), kAlo);  // the destroyed kind-4 heap frees its ARAM
  EXPECT_EQ(aram.arg(4), kAhi);
  const auto made = s.calls_to(fn::lbMemCreate)[0];
  EXPECT_EQ(made.arg(3), 0x81500000u);
  // The second argument is the end address, start plus size, and not the size.
  EXPECT_EQ(made.arg(4), 0x81600000u);
  // Heap 0 receives the remaining main memory, 0x81500000 - 0x80540000 = 0xFC0000 bytes, and
  // becomes kind 0.
  EXPECT_EQ(record(0), (Record{0x80600000, 0x2, kLo + 0x40000, 0x81500000 - kLo - 0x40000, 0, 1, 0}));
  EXPECT_EQ(record(1), (Record{0x5, 0x80610000, kAlo, kAhi - kAlo, 3, 1, 0}));
  EXPECT_EQ(record(2), (Record{0xFFFFFFFF, 0x80700000, kLo, 0x40000, 1, 0, 0}));
  EXPECT_EQ(record(3), (Record{0xFFFFFFFF, 0x80620000, 0x81500000, 0x100000, 2, 0, 0}));
  // Destroying a heap clears its handle and sets not_created, but keeps start, size and kind, so a
  // later scene can create it again at the same place.
  EXPECT_EQ(record(4), (Record{0xFFFFFFFF, 0xFFFFFFFF, kAlo, 0x300000, 4, 1, 1}));
  EXPECT_EQ(record(5), (Record{0xFFFFFFFF, 0xFFFFFFFF, 0x80480000, 0x10000, 0, 1, 1}));
  // Heap 0's fields in the order of the steps.
  EXPECT_EQ(stores_in(log, heap(0), heap(1)),
            (std::vector<std::string>{"80431FB0: 80600000", "80431FB8: 80540000", "80431FBC: 00FC0000",
                                      "80431FC8: 00000000", "80431FC0: 00000000"}));
  EXPECT_EQ(stores_in(log, heap(1), heap(2)),
            (std::vector<std::string>{"80431FD0: 80610000", "80431FD4: 00200000", "80431FD8: 00E00000",
                                      "80431FE4: 00000000", "80431FDC: 00000003"}));
}

TEST_F(Heaps, ResetKeepsBoundsThatNeededHeapsDoNotCross) {
  // Bounds only ever tighten. Heap 2 ends at 0x804FF000 + 0x800 = 0x804FF800, which is below the
  // low bound, so taking it over would widen the arena.
  set_arenas();
  set_record(2, {0xFFFFFFFF, 0x1, kLo - 0x1000, 0x800, 1, 0, 0});         // ends below lo: no lift
  set_record(3, {0xFFFFFFFF, 0x2, kHi + 0x100, 0x100, 2, 0, 0});          // starts above hi: no drop
  set_record(4, {0xFFFFFFFF, 0x3, kAlo + 0x100, 0x1000, 4, 0, 0});        // lifts alo
  set_record(5, {0xFFFFFFFF, 0xFFFFFFFF, 0x80480000, 0x10000, 0, 0, 1});  // OS heap made
  s.answer(fn::TUL_CreateMainHeap, 0x80600000);
  s.answer(fn::lbMemAramRegion, 0x80610000);
  s.answer(fn::OSCreateHeap, 0x80630000);
  s.call(at::Reset);
  EXPECT_EQ(s.targets(), (std::vector<u32>{fn::TUL_CreateMainHeap, fn::lbMemAramRelease, fn::lbMemAramRegion,
                                           fn::OSCreateHeap}));
  EXPECT_EQ(s.calls_to(fn::TUL_CreateMainHeap)[0].arg(3), kLo);
  EXPECT_EQ(s.calls_to(fn::TUL_CreateMainHeap)[0].arg(4), kHi);
  // Heap 4 ends at 0x200100 + 0x1000 = 0x201100, so the ARAM region starts there.
  EXPECT_EQ(s.calls_to(fn::lbMemAramRegion)[0].arg(3), kAlo + 0x1100);
  EXPECT_EQ(s.calls_to(fn::lbMemAramRegion)[0].arg(4), kAhi);
  EXPECT_EQ(s.calls_to(fn::OSCreateHeap)[0].arg(3), 0x80480000u);
  EXPECT_EQ(s.calls_to(fn::OSCreateHeap)[0].arg(4), 0x80490000u);
  EXPECT_EQ(record(5), (Record{0x80630000, 0xFFFFFFFF, 0x80480000, 0x10000, 0, 0, 0}));
  // A second reset with the same flags touches none of heaps 2 to 5 but makes 0 and 1 again.
  const std::size_t before = s.fixture.calls().size();
  s.call(at::Reset);
  std::vector<u32> second;
  for (std::size_t i = before; i < s.fixture.calls().size(); ++i) second.push_back(s.fixture.calls()[i].target);
  EXPECT_EQ(second, (std::vector<u32>{fn::TUL_CreateMainHeap, fn::lbMemAramRelease, fn::lbMemAramRegion}));
}

// ---- allocation and freeing ---------------------------------------------------

TEST_F(Heaps, AllocationByKind) {
  // For a heap that exists, calls lists the path of its kind; a missing heap yields 0 with only
  // the interrupt pair around it.
  struct Case {
    u32 kind, not_created, result;
    std::vector<u32> calls;
  };
  constexpr u32 kBlock = 0x80650000;
  const Case cases[] = {
      {0, 0, 0x80660020,
       {fn::OSDisableInterrupts, fn::TUL_GetHeap, fn::TUL_SetHeap, fn::TUL_MemAlloc, fn::TUL_SetHeap,
        fn::OSRestoreInterrupts}},
      {1, 0, kBlock, {fn::OSDisableInterrupts, fn::lbMemAlloc, fn::OSRestoreInterrupts}},
      {2, 0, kBlock, {fn::OSDisableInterrupts, fn::lbMemAlloc, fn::OSRestoreInterrupts}},
      {4, 0, kBlock, {fn::OSDisableInterrupts, fn::lbMemAlloc, fn::OSRestoreInterrupts}},
      {3, 0, 0x00345600, {fn::OSDisableInterrupts, fn::lbMemAlloc, fn::OSRestoreInterrupts}},
      {0, 1, 0, {fn::OSDisableInterrupts, fn::OSRestoreInterrupts}},
      {3, 7, 0, {fn::OSDisableInterrupts, fn::OSRestoreInterrupts}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} not created {}", c.kind, c.not_created));
    // The expected list is compared with the whole call log, so each case needs a Services object
    // whose log starts empty.
    Services t({"vantor/lb/lbheap"});
    t.answer(fn::OSDisableInterrupts, 0xC0DE);
    t.stub(fn::OSRestoreInterrupts);
    t.answer(fn::TUL_GetHeap, 0x80670000);
    t.stub(fn::TUL_SetHeap);
    t.answer(fn::TUL_MemAlloc, 0x80660020);
    t.answer(fn::lbMemAlloc, kBlock);
    // For kind 3 the caller gets the word at +4 of the returned block rather than the block's own
    // address; the other lbMemAlloc kinds return the block itself.
    t.fixture.set_u32(kBlock + 4, 0x00345600);
    const u32 h = heap(4);
    t.fixture.set_u32(h + 0, 0x80680000);
    t.fixture.set_u32(h + 4, 0x80690000);
    t.fixture.set_u32(h + 16, c.kind);
    t.fixture.set_u32(h + 24, c.not_created);
    t.call(at::Alloc, {4, 0x1234});
    EXPECT_EQ(t.r3(), c.result);
    EXPECT_EQ(t.targets(), c.calls);
    EXPECT_EQ(t.calls_to(fn::OSRestoreInterrupts)[0].arg(3), 0xC0DEu);
    if (c.kind == 0 && c.not_created == 0) {
      // Kind 0 allocates from the current heap, so the function switches to the record's os handle
      // and afterwards puts back the one TUL_GetHeap reported. Leaving out the second switch would
      // redirect later allocations.
      const auto sets = t.calls_to(fn::TUL_SetHeap);
      EXPECT_EQ(sets[0].arg(3), 0x80680000u);
      EXPECT_EQ(sets[1].arg(3), 0x80670000u);
      EXPECT_EQ(t.calls_to(fn::TUL_MemAlloc)[0].arg(3), 0x1234u);
    } else if (c.not_created == 0) {
      EXPECT_EQ(t.calls_to(fn::lbMemAlloc)[0].arg(3), 0x80690000u);
      EXPECT_EQ(t.calls_to(fn::lbMemAlloc)[0].arg(4), 0x1234u);
    }
  }
}

// The allocation's stand-ins' log; the interrupt stand-ins log the restored
// state at +0x20.
constexpr u32 kLog = 0x80560000;

struct AllocCase {
  u32 index, kind, not_created;
};

// One lockstep check of the allocation per case, its stand-ins' log cleared
// first; the record's handles and the size carry the heap index, so that a
// mixed-up heap shows.
void check_allocations(testing::LockstepBench& bench, std::initializer_list<AllocCase> cases) {
  u64 checks = 0;
  for (const AllocCase k : cases) {
    SCOPED_TRACE(fmt::format("heap {} kind {} not created {}", k.index, k.kind, k.not_created));
    rt::Cpu& cpu = bench.cpu();
    // Clears 40 words, up to and including the last log slot at +0x9C. This also returns the slot
    // counter of set_heap at +0x88 to zero.
    for (u32 w = 0; w < 0xA0; w += 4) rt::write32(cpu, kLog + w, 0);
    const u32 h = heap(k.index);
    rt::write32(cpu, h + 0, 0x80680000 + k.index);
    rt::write32(cpu, h + 4, 0x80690000 + k.index);
    rt::write32(cpu, h + 16, k.kind);
    rt::write32(cpu, h + 24, k.not_created);
    // The PowerPC calling convention makes a callee preserve r28 to r31, so they get known,
    // distinct values before the run.
    for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x28280000 + r;
    cpu.regs.gpr[3] = k.index;
    // Heap 4, for example, is asked for 0x1238 bytes and has the handles 0x80680004 and
    // 0x80690004.
    cpu.regs.gpr[4] = 0x1234 + k.index;
    const testing::CheckResult r = bench.check(at::Alloc);
    // The count must go up by one per case, which proves that a comparison really took place and
    // an empty mismatch list means something.
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

TEST(HeapsLockstep, AllocationMatchesTheGuestBlocks) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_heap_callees());  // its gaps span the allocation's address
  bench.load(guest_code_sub14a_heap_alloc());
  bench.register_unit("vantor/lb/lbheap");
  // Covers both existing-heap paths, the +4 result of kind 3, and missing heaps whose flag is 1 or
  // 0x80, since any nonzero value counts as not created.
  check_allocations(bench, {{4, 0, 0}, {4, 1, 0}, {1, 3, 0}, {5, 4, 0}, {2, 2, 1}, {0, 0, 0x80}});
}

// Callees of the allocation that log their arguments to memory, so that a
// wrong argument shows as a store in lockstep.
constexpr u32 kBlock = 0x80650000;
namespace callee {
constexpr u32 BlockAlloc = 0x80014FC8, GetHeap = 0x80375404, SetHeap = 0x8037540C, MemAlloc = 0x8037F1E4;
}
// Stores both arguments, then fills the +4 word that a kind 3 allocation reads back from the
// block.
void block_alloc(rt::Cpu& cpu) {
  rt::write32(cpu, kLog + 0x80, cpu.regs.gpr[3]);
  rt::write32(cpu, kLog + 0x84, cpu.regs.gpr[4]);
  rt::write32(cpu, kBlock + 4, 0x00345600);
  cpu.regs.gpr[3] = kBlock;
}
void get_heap(rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80670000; }
// Each call logs at the next slot.
void set_heap(rt::Cpu& cpu) {
  // The counter picks the slot: in a kind 0 allocation the switch to the heap's handle lands at
  // +0x8C and the switch back at +0x90. Masking with 3 keeps further calls from running into the
  // slot at +0x9C.
  const u32 n = rt::read32(cpu, kLog + 0x88);
  rt::write32(cpu, kLog + 0x88, n + 1);
  rt::write32(cpu, kLog + 0x8C + 4 * (n & 3), cpu.regs.gpr[3]);
}
void mem_alloc(rt::Cpu& cpu) {
  rt::write32(cpu, kLog + 0x9C, cpu.regs.gpr[3]);
  // The result depends on the size, so a wrong size shows in r3 as well: 0x1238 gives 0x80661238.
  cpu.regs.gpr[3] = 0x80660000 + cpu.regs.gpr[3];
}

TEST(HeapsLockstep, AllocationPassesTheGuestArgumentsOn) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_heap_alloc());
  bench.load(guest_code_sub14a_compaction_os());
  bench.register_unit("vantor/lb/lbheap");
  // Each port is registered with the kind of result it has, r3 or none; set_heap leaves no result
  // to compare.
  bench.register_port(callee::BlockAlloc, block_alloc, rt::return_kind::r3);
  bench.register_port(callee::GetHeap, get_heap, rt::return_kind::r3);
  bench.register_port(callee::SetHeap, set_heap, rt::return_kind::none);
  bench.register_port(callee::MemAlloc, mem_alloc, rt::return_kind::r3);
  check_allocations(bench, {{4, 0, 0}, {3, 1, 0}, {1, 3, 0}, {5, 4, 0}, {2, 2, 1}, {0, 3, 0}});
}

TEST_F(Heaps, FreeingByKindAndToAMissingHeap) {
  struct Case {
    u32 kind, not_created;
    std::vector<u32> calls;
  };
  // Unlike allocation, freeing does not stop at a missing heap: it calls assert_, and since the
  // stub returns, the normal path for the kind follows. Hence the last two lists equal the first
  // two plus one call.
  const Case cases[] = {
      {2, 0, {fn::OSDisableInterrupts, fn::lbMemFreeToHeap, fn::OSRestoreInterrupts}},
      {0, 0,
       {fn::OSDisableInterrupts, fn::TUL_GetHeap, fn::TUL_SetHeap, fn::TUL_Free, fn::TUL_SetHeap,
        fn::OSRestoreInterrupts}},
      {3, 1, {fn::OSDisableInterrupts, fn::assert_, fn::lbMemFreeToHeap, fn::OSRestoreInterrupts}},
      {0, 1,
       {fn::OSDisableInterrupts, fn::assert_, fn::TUL_GetHeap, fn::TUL_SetHeap, fn::TUL_Free, fn::TUL_SetHeap,
        fn::OSRestoreInterrupts}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} not created {}", c.kind, c.not_created));
    Services t({"vantor/lb/lbheap"});
    t.answer(fn::OSDisableInterrupts, 0xBEEF);
    for (const u32 f : {fn::OSRestoreInterrupts, fn::assert_, fn::lbMemFreeToHeap, fn::TUL_SetHeap, fn::TUL_Free})
      t.stub(f);
    t.answer(fn::TUL_GetHeap, 0x80670000);
    const u32 h = heap(2);
    t.fixture.set_u32(h + 0, 0x80680000);
    t.fixture.set_u32(h + 4, 0x80690000);
    t.fixture.set_u32(h + 16, c.kind);
    t.fixture.set_u32(h + 24, c.not_created);
    t.call(at::Free, {2, 0x806A0040});
    EXPECT_EQ(t.targets(), c.calls);
    EXPECT_EQ(t.calls_to(fn::OSRestoreInterrupts)[0].arg(3), 0xBEEFu);
    if (c.not_created) {
      const auto a = t.calls_to(fn::assert_)[0];
      EXPECT_EQ(a.arg(3), 0x803BA3D0u);
      EXPECT_EQ(a.arg(4), 323u);
      EXPECT_EQ(a.arg(5), 0x803BA3DCu);
    }
    if (c.kind != 0) {
      EXPECT_EQ(t.calls_to(fn::lbMemFreeToHeap)[0].arg(3), 0x80690000u);
      EXPECT_EQ(t.calls_to(fn::lbMemFreeToHeap)[0].arg(4), 0x806A0040u);
    } else {
      // The block goes back while the record's heap is current, and the heap that was current
      // before is restored afterwards.
      EXPECT_EQ(t.calls_to(fn::TUL_SetHeap)[0].arg(3), 0x80680000u);
      EXPECT_EQ(t.calls_to(fn::TUL_Free)[0].arg(3), 0x806A0040u);
      EXPECT_EQ(t.calls_to(fn::TUL_SetHeap)[1].arg(3), 0x80670000u);
    }
  }
}

TEST_F(Heaps, CompactionOnlyOfOptionalHeaps) {
  // Indices 0 and 1 are refused, everything from 2 upwards goes through. 0xFFFFFFFF tells an
  // unsigned comparison from a signed one, which would see -1 and refuse it.
  for (const u32 index : {0u, 1u, 2u, 5u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(fmt::format("heap {}", i32(index)));
    Services t({"vantor/lb/lbheap"});
    t.answer(fn::OSDisableInterrupts, 0xAB);
    t.stub(fn::OSRestoreInterrupts);
    t.answer(fn::lbMemCompact, 1);
    // Index 0xFFFFFFFF has no record of its own, so no handle is planted and the arguments of its
    // call are not compared below.
    if (index < 6) t.fixture.set_u32(heap(index) + 4, 0x80690000 + index);
    t.fixture.set_u32(heap(index) + 24, 1);  // the not-created flag is not looked at
    t.call(at::Compact, {index, 0x80017A80, 0x77});
    const bool optional = index >= 2;
    EXPECT_EQ(t.r3(), optional ? 1u : 0u);
    EXPECT_EQ(t.calls_to(fn::lbMemCompact).size(), optional ? 1u : 0u);
    // Interrupts are restored on the refusing path too.
    EXPECT_EQ(t.calls_to(fn::OSRestoreInterrupts).at(0).arg(3), 0xABu);
    if (optional && index < 6) {
      const auto c = t.calls_to(fn::lbMemCompact)[0];
      EXPECT_EQ(c.arg(3), 0x80690000 + index);
      EXPECT_EQ(c.arg(4), 0x80017A80u);
      EXPECT_EQ(c.arg(5), 0x77u);
    }
  }
}

// ---- report -------------------------------------------------------------------

TEST_F(Heaps, ReportPrintsEveryHeap) {
  set_arenas();
  for (u32 i = 0; i < 6; ++i) {
    s.fixture.set_u32(kNames + 4 * i, 0x803BB000 + 0x10 * i);
    // Handles end in the heap's index and sizes rise by 1 KiB per heap, so swapped heaps give
    // different lines. Only heap 0 is of kind 0, and only heap 3 is missing.
    set_record(i, {0x80680000 + i, 0x80690000 + i, 0, 0x5000 + 0x400 * i, i == 0 ? 0u : 1u, 0, i == 3 ? 1u : 0u});
  }
  s.answer(fn::OSCheckHeap, 0x1C00);     // heap 0: 7 KiB free
  // Answers are used up in call order; heap 3 is missing and asks for none, so the third answer
  // belongs to heap 4.
  s.answers(fn::lbMemFree, {u32(-1), 0x800, 0x1801, 0x7FF});  // heaps 1, 2, 4, 5
  s.call(at::Report);
  std::vector<std::string> lines;
  for (const auto& c : s.calls_to(fn::OSReport)) {
    EXPECT_FALSE(c.float_args());
    lines.push_back(fmt::format("{:08X} {:X} {:X}", c.arg(3), c.arg(4), c.arg(5)));
  }
  auto line = [](u32 f, u32 a, u32 b) { return fmt::format("{:08X} {:X} {:X}", f, a, b); };
  std::vector<std::string> want{line(0x803BA460, 0, 0)};
  // The same free sizes, now by heap index, with an unused 0 in heap 3's place.
  const u32 frees[6] = {0x1C00, u32(-1), 0x800, 0, 0x1801, 0x7FF};
  for (u32 i = 0; i < 6; ++i) {
    const u32 size = 0x5000 + 0x400 * i;
    want.push_back(line(0x804D37A0, 0x803BB000 + 0x10 * i, 0));
    if (i == 3) {
      want.push_back(line(0x803BA494, 0, 0));
    } else {
      // Used space is size minus free space, shifted down to KiB: for heap 0, (0x5000 - 0x1C00) >>
      // 10 = 13. With -1 free, heap 1 gives (0x5400 + 1) >> 10 = 21.
      want.push_back(line(0x803BA478, (size - frees[i]) >> 10, 0));
      // Free KiB comes from a signed division that rounds toward zero, so -1 gives 0, where an
      // arithmetic shift would give -1. For heap 5, 0x7FF gives 1.
      want.push_back(line(0x803BA484, u32(i32(frees[i]) / 1024), frees[i]));
    }
    want.push_back(line(0x803BA4B8, size >> 10, size));
  }
  want.push_back(line(0x803BA4C4, (kHi - kLo) / 1024, kHi - kLo));
  want.push_back(line(0x803BA4E4, (kAhi - kAlo) / 1024, kAhi - kAlo));
  // Only the arguments each format takes are compared.
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i]);
    const std::string& got = lines[i];
    const u32 format = u32(std::stoul(got.substr(0, 8), nullptr, 16));
    EXPECT_EQ(format, u32(std::stoul(want[i].substr(0, 8), nullptr, 16)));
    // Number of arguments to compare for each format; registers beyond that may hold leftovers
    // from earlier work and prove nothing.
    const std::size_t words = (format == 0x803BA460 || format == 0x803BA494) ? 0
                              : (format == 0x804D37A0 || format == 0x803BA478) ? 1 : 2;
    const auto tokens = [](const std::string& t) {
      std::vector<std::string> out;
      std::size_t p = 0;
      while (p < t.size()) {
        const std::size_t q = t.find(' ', p);
        out.push_back(t.substr(p, q - p));
        if (q == std::string::npos) break;
        p = q + 1;
      }
      return out;
    };
    const auto g = tokens(got), w = tokens(want[i]);
    // Token 0 is the format address, already compared above, so the arguments start at 1.
    for (std::size_t k = 1; k <= words; ++k) EXPECT_EQ(g[k], w[k]) << "argument " << k;
  }
  EXPECT_EQ(s.calls_to(fn::OSCheckHeap)[0].arg(3), 0x80680000u);
  // Heap 1 is the first one asked through lbMemFree, as heap 0 goes to OSCheckHeap with its os
  // handle.
  EXPECT_EQ(s.calls_to(fn::lbMemFree)[0].arg(3), 0x80690001u);
}

}  // namespace
}  // namespace korv::game::sub14a
