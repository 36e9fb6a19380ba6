// The heap descriptor array: its formatting at start-up, heap creation and
// destruction in its slots, the current heap, and a heap's whole life through
// the unit's ports.
#include <gtest/gtest.h>

#include <array>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_heap.h"
#include "rt/access.h"

namespace korv::game::heap_testing {
namespace {

// These tests place descriptors and globals directly in guest memory, call one function, and
// compare the result with the exact words stored. A descriptor is 12 bytes: the size at +0, the
// free list at +4 and the allocated list at +8, with a negative size marking an unused slot. The
// later tests chain the functions in the order a program needs: OSInitAlloc builds the array,
// OSCreateHeap fills a slot, and only then can blocks be allocated, freed and checked by handle.
constexpr u32 kArray = 0x80480000;
constexpr u32 kNone = 0xFFFFFFFF;

std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

// The arena starts after the array, rounded up to 32, and its end is rounded down. Three slots
// from 0x80480004 end at 0x80480028, which gives 0x80480040; the end 0x8157FFFF gives 0x8157FFE0.
TEST(OSInitAlloc, FormatsEverySlotThenTakesTheArenaAfterTheArray) {
  struct Case {
    const char* what;
    u32 start, end, max_heaps;
    u32 arena_start, arena_end;
  };
  const Case cases[] = {
      {"three slots from an unaligned start", 0x80480004, 0x8157FFFF, 3, 0x80480040, 0x8157FFE0},
      {"one slot", 0x80480000, 0x80600000, 1, 0x80480020, 0x80600000},
      {"no slots", 0x80480020, 0x81000000, 0, 0x80480020, 0x81000000},
      {"a negative count formats nothing", 0x80480020, 0x81000010, 0xFFFFFFFF, 0x80480020, 0x81000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeapMachine machine(false);
    EXPECT_EQ(machine.call(kOSInitAlloc, {c.start, c.end, c.max_heaps}), c.arena_start);
    std::vector<std::string> expected{store(kHeapArray, c.start), store(kNumHeaps, c.max_heaps)};
    // The signed cast matters: a count of 0xFFFFFFFF becomes -1 and expects no slot stores.
    for (i32 h = 0; h < i32(c.max_heaps); ++h) {
      const u32 d = c.start + 12 * u32(h);
      // The lists are compared in order, so this pins the sequence too: size, then the word at +8,
      // then the one at +4.
      expected.insert(expected.end(), {store(d, kNone), store(d + 8, 0), store(d + 4, 0)});
    }
    expected.insert(expected.end(),
                    {store(kCurrHeap, kNone), store(kArenaStart, c.arena_start), store(kArenaEnd, c.arena_end)});
    EXPECT_EQ(testing::store_texts(*machine.stores()), expected);
  }
}

// The bounds are rounded inward to 32 before the size is taken: 0x80510004 becomes 0x80510020 and
// 0x8051FFF0 becomes 0x8051FFE0, which leaves 0xFFC0. That size covers the whole region, the
// cell's header included.
TEST(OSCreateHeap, TakesTheLowestUnusedSlotAndMakesOneFreeCell) {
  // Leftover list heads: creation must replace them in the slot it takes and leave them alone in
  // the others.
  constexpr u32 kStaleFree = 0x8051ABC0;
  constexpr u32 kStaleAllocated = 0x8051DEE0;
  struct Case {
    const char* what;
    u32 num_heaps;
    std::array<u32, 4> sizes;
    u32 start, end;
    u32 result;
    u32 cell, size;  // the heap's one cell
  };
  const Case cases[] = {
      {"the lowest unused slot, bounds rounded inward", 4, {0x100, kNone, kNone, kNone}, 0x80510004, 0x8051FFF0, 1,
       0x80510020, 0xFFC0},
      {"any negative size marks a slot unused", 4, {0x80000000, 0x40, kNone, kNone}, 0x80510000, 0x80520000, 0,
       0x80510000, 0x10000},
      {"a slot of size 0 is in use", 4, {0, 0xFFFFFFF9, kNone, kNone}, 0x80510000, 0x80520000, 1, 0x80510000,
       0x10000},
      {"no check that the end lies above the start", 4, {kNone, kNone, kNone, kNone}, 0x80510010, 0x80510010, 0,
       0x80510020, 0xFFFFFFE0},
      {"every slot in use", 4, {0, 0x20, 0x40, 0x60}, 0x80510000, 0x80520000, kNone, 0, 0},
      {"only the first NumHeaps slots are searched", 2, {0x20, 0x40, kNone, kNone}, 0x80510000, 0x80520000, kNone,
       0, 0},
      {"no slots", 0, {kNone, kNone, kNone, kNone}, 0x80510000, 0x80520000, kNone, 0, 0},
      {"the slot count compares signed", 0xFFFFFFFF, {kNone, kNone, kNone, kNone}, 0x80510000, 0x80520000, kNone,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeapMachine machine(false);
    rt::Cpu& cpu = machine.cpu();
    rt::write32(cpu, kHeapArray, kArray);
    rt::write32(cpu, kNumHeaps, c.num_heaps);
    // All four descriptors are placed whatever the count is, so a search that ran past NumHeaps
    // would find an unused slot and give the wrong result.
    for (u32 h = 0; h < 4; ++h) place_cells(cpu, {{kArray + 12 * h, c.sizes[h], kStaleFree, kStaleAllocated}});
    EXPECT_EQ(machine.call(kOSCreateHeap, {c.start, c.end}), c.result);
    // A failed creation must not store anything.
    if (c.result == kNone) {
      EXPECT_TRUE(machine.stores()->empty());
      continue;
    }
    // A descriptor reads as a cell: size, free, allocated.
    for (u32 h = 0; h < 4; ++h) {
      const u32 d = kArray + 12 * h;
      if (h == c.result) expect_cells(cpu, {{d, c.size, c.cell, 0}});
      else expect_cells(cpu, {{d, c.sizes[h], kStaleFree, kStaleAllocated}});
    }
    // A cell's header holds prev, next and size in that order; the only cell has no neighbours.
    expect_cells(cpu, {{c.cell, 0, 0, c.size}});
    const u32 d = kArray + 12 * c.result;
    expect_stores_within(*machine.stores(), {d, d + 4, d + 8, c.cell, c.cell + 4, c.cell + 8});
  }
}

// Slot 2 lies at 2 * 12 = 24 bytes into the array. Only its size word is written, which is enough
// for a later creation to take the slot and replace the lists.
TEST(OSDestroyHeap, MarksTheSlotUnusedAndLeavesItsLists) {
  HeapMachine machine(false);
  rt::write32(machine.cpu(), kHeapArray, kArray);
  place_cells(machine.cpu(), {{kArray + 24, 0x100, 0x80510000, 0x80510100}});
  machine.call(kOSDestroyHeap, {2});
  EXPECT_EQ(testing::store_texts(*machine.stores()), std::vector<std::string>{store(kArray + 24, kNone)});
}

// The handle is stored unchecked: no array or count is set up here, and both 5 and -1 are
// accepted.
TEST(OSSetCurrentHeap, StoresTheHandleAndGivesThePreviousOne) {
  const std::array<u32, 2> cases[] = {{kNone, 2}, {5, kNone}};
  for (const auto& [old_heap, new_heap] : cases) {
    SCOPED_TRACE(new_heap);
    HeapMachine machine(false);
    rt::write32(machine.cpu(), kCurrHeap, old_heap);
    EXPECT_EQ(machine.call(kOSSetCurrentHeap, {new_heap}), old_heap);
    EXPECT_EQ(testing::store_texts(*machine.stores()), std::vector<std::string>{store(kCurrHeap, new_heap)});
  }
}

// Only the block-dispatched functions go through r13; the others keep to the
// globals' fixed addresses whatever r13 holds.
TEST(OSAlloc, TheOtherFunctionsUseTheFixedAddresses) {
  HeapMachine machine(false);
  rt::Cpu& cpu = machine.cpu();
  // r13 leads to other globals: an array of one slot, in use.
  const u32 moved = kMovedR13 - kHeapArrayBelowR13;
  cpu.regs.gpr[13] = kMovedR13;
  rt::write32(cpu, moved, 0x80490000);
  rt::write32(cpu, moved + 4, 1);
  place_cells(cpu, {{0x80490000, 0x40, 0, 0}});
  rt::write32(cpu, kHeapArray, kArray);
  rt::write32(cpu, kNumHeaps, 2);
  place_cells(cpu, {{kArray, kNone, 0, 0}, {kArray + 12, kNone, 0, 0}});

  // Through r13 the only slot is in use and the result would be -1, so 0 shows that the fixed
  // globals were read.
  EXPECT_EQ(machine.call(kOSCreateHeap, {0x80510000, 0x80510400}), 0u);
  expect_cells(cpu, {{kArray, 0x400, 0x80510000, 0}});
  machine.call(kOSDestroyHeap, {0});
  EXPECT_EQ(rt::read32(cpu, kArray), kNone);
  EXPECT_EQ(machine.call(kOSInitAlloc, {0x80470000, 0x80500000, 1}), 0x80470020u);
  EXPECT_EQ(rt::read32(cpu, kHeapArray), 0x80470000u);
  EXPECT_EQ(rt::read32(cpu, kArenaStart), 0x80470020u);
  EXPECT_EQ(rt::read32(cpu, kArenaEnd), 0x80500000u);
  // The globals r13 leads to, and their one descriptor, must come through all three calls
  // unchanged.
  expect_cells(cpu, {{moved, 0x80490000, 1, 0}, {0x80490000, 0x40, 0, 0}});
  EXPECT_EQ(rt::read32(cpu, moved + 12), 0u);
}

// From start-up to the last free: each allocation splits the one free cell,
// each free merges back, and the check follows the free bytes throughout.
TEST(OSAlloc, AHeapLivesFromItsCreationToItsLastFree) {
  HeapMachine machine(false);
  rt::Cpu& cpu = machine.cpu();
  EXPECT_EQ(machine.call(kOSInitAlloc, {0x80480004, 0x80560010, 2}), 0x80480020u);
  EXPECT_EQ(machine.call(kOSCreateHeap, {0x80500010, 0x80500810}), 0u);
  EXPECT_EQ(machine.call(kOSCheckHeap, {0}), 0x7C0u);

  // Each request gains a 0x20-byte header and is rounded up to 32, so the cells take 0x120, 0x60
  // and 0x220 bytes of the 0x7E0. The remaining cell at 0x805003C0 has 0x440 bytes, 0x420 of them
  // free.
  const u32 p1 = machine.call(kOSAllocFromHeap, {0, 0x100});
  const u32 p2 = machine.call(kOSAllocFromHeap, {0, 0x40});
  const u32 p3 = machine.call(kOSAllocFromHeap, {0, 0x200});
  EXPECT_EQ(p1, 0x80500040u);
  EXPECT_EQ(p2, 0x80500160u);
  EXPECT_EQ(p3, 0x805001C0u);
  EXPECT_EQ(machine.call(kOSCheckHeap, {0}), 0x420u);

  // This cell touches no free neighbour, so it stays separate and adds just its 0x40 bytes without
  // the header.
  machine.call(kOSFreeToHeap, {0, p2});
  EXPECT_EQ(machine.call(kOSCheckHeap, {0}), 0x460u);
  // This cell touches the one just freed, so they merge into 0x180 bytes and one header becomes
  // free space: the gain is 0x120, not 0x100.
  machine.call(kOSFreeToHeap, {0, p1});
  EXPECT_EQ(machine.call(kOSCheckHeap, {0}), 0x580u);
  expect_cells(cpu, {{0x80500020, 0, 0x805003C0, 0x180}, {0x805003C0, 0x80500020, 0, 0x440}});
  // The last block fills the gap between the two free cells, so all three join and the heap is one
  // 0x7E0-byte cell again.
  machine.call(kOSFreeToHeap, {0, p3});
  EXPECT_EQ(machine.call(kOSCheckHeap, {0}), 0x7C0u);
  expect_cells(cpu, {{0x80480004, 0x7E0, 0x80500020, 0}, {0x80500020, 0, 0, 0x7E0}});

  // A destroyed slot is created again; two slots hold two heaps.
  machine.call(kOSDestroyHeap, {0});
  // Slot 0 is the lowest unused one again. The next heap takes slot 1, and a third finds both
  // slots in use.
  EXPECT_EQ(machine.call(kOSCreateHeap, {0x80500000, 0x80500400}), 0u);
  EXPECT_EQ(machine.call(kOSCreateHeap, {0x80500400, 0x80500800}), 1u);
  EXPECT_EQ(machine.call(kOSCreateHeap, {0x80500800, 0x80500C00}), kNone);
  EXPECT_EQ(machine.report_count(), 0u);
}

// A request of 0 makes a header-only cell, which the check then reports.
TEST(OSAlloc, AHeaderOnlyCellFailsTheCheck) {
  HeapMachine machine(false);
  machine.call(kOSInitAlloc, {0x80480000, 0x80560000, 1});
  machine.call(kOSCreateHeap, {0x80500000, 0x80500400});
  // The cell is the 0x20-byte header alone, so the returned address is already the start of the
  // next free cell. The check accepts a cell of 0x40 bytes but not one of 0x20.
  EXPECT_EQ(machine.call(kOSAllocFromHeap, {0, 0}), 0x80500020u);
  expect_cells(machine.cpu(), {{0x80500000, 0, 0, 0x20}, {0x80500020, 0, 0, 0x3E0}});
  EXPECT_EQ(machine.call(kOSCheckHeap, {0}), kNone);
  // An assertion that stops the test, since without a report there would be no last one to read.
  ASSERT_EQ(machine.report_count(), 1u);
  EXPECT_EQ(machine.last_report().line, 905u);
  EXPECT_EQ(machine.last_report().format, 0x80401970u);
}

}  // namespace
}  // namespace korv::game::heap_testing
