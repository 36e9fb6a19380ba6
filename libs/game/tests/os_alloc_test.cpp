// Heap cells of the guest OS: first-fit allocation with splits, insertion
// into the address-ordered free list with merges, and freeing through it; by
// the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_heap.h"
#include "rt/access.h"

namespace korv::game::heap_testing {
namespace {

// The tables place cells by their offset from kBase. A cell starts with a 32-byte header, so the
// memory handed out for the cell at(0x100) starts at at(0x120).
constexpr u32 at(u32 offset) { return kBase + offset; }

// The heap of a scene; its size word does not matter to these functions.
Heap heap_of(const std::vector<Span>& free, const std::vector<Span>& allocated, std::vector<Cell> loose = {}) {
  // The spans give only addresses and sizes, and chain() makes linked cells of them in the order
  // listed. That order matters: free lists are written by rising address, allocated lists with the
  // newest cell first. The loose cells are headers that belong to neither list.
  return Heap{0x8000, chain(free), chain(allocated), std::move(loose)};
}

// The scene of one case, written into the machine.
Scene place(HeapMachine& machine, const Way& way, Heap heap) {
  // The scene is returned because the checks after the call still need its slot and the heap as it
  // was before.
  Scene scene;
  scene.heap = std::move(heap);
  scene.r13 = way.r13;
  place_scene(machine.cpu(), scene);
  return scene;
}

// ---- OSAllocFromHeap ------------------------------------------------------

struct AllocCase {
  // One call of OSAllocFromHeap: the two lists before it, the request in bytes without the header,
  // and the address returned, which is 32 past the chosen cell or 0 when nothing fits.
  const char* what;
  std::vector<Span> free;
  std::vector<Span> allocated;
  u32 request;
  u32 result;
  std::vector<Span> free_after;
  std::vector<Span> allocated_after;
};

// The size needed is the request plus 32, rounded up to a multiple of 32: 0x30 becomes 0x50, then
// 0x60. In the first case that passes over the 0x40 cell and cuts the 0x200 cell at 0x100 into an
// allocated 0x60 and a free 0x1A0 at 0x160. A leftover below 64 bytes stays with the allocated
// cell: 0xA0 less 0x80 leaves 0x20, so all 0xA0 are taken. The new cell goes to the front of the
// allocated list.
const std::vector<AllocCase>& alloc_cases() {
  static const std::vector<AllocCase> cases{
      {"first fit passes over a cell too small",
       {{at(0x000), 0x40}, {at(0x100), 0x200}}, {}, 0x30, at(0x120),
       {{at(0x000), 0x40}, {at(0x160), 0x1A0}}, {{at(0x100), 0x60}}},
      {"the first cell large enough, not the closest fit, and the remainder becomes the head",
       {{at(0x000), 0x200}, {at(0x400), 0x60}}, {}, 0x40, at(0x020),
       {{at(0x060), 0x1A0}, {at(0x400), 0x60}}, {{at(0x000), 0x60}}},
      {"a leftover of exactly 64 bytes splits",
       {{at(0x000), 0xC0}}, {{at(0x800), 0x100}}, 0x60, at(0x020),
       {{at(0x080), 0x40}}, {{at(0x000), 0x80}, {at(0x800), 0x100}}},
      {"a leftover of 32 bytes takes the whole cell from the middle of the list",
       {{at(0x200), 0x60}, {at(0x300), 0xA0}, {at(0x500), 0x100}}, {{at(0x000), 0x200}}, 0x50, at(0x320),
       {{at(0x200), 0x60}, {at(0x500), 0x100}}, {{at(0x300), 0xA0}, {at(0x000), 0x200}}},
      {"an exact fit takes the head",
       {{at(0x000), 0x80}, {at(0x200), 0x100}}, {}, 0x41, at(0x020),
       {{at(0x200), 0x100}}, {{at(0x000), 0x80}}},
      {"a request of 0x1F needs 0x40 bytes",
       {{at(0x000), 0x40}, {at(0x100), 0x100}}, {}, 0x1F, at(0x020),
       {{at(0x100), 0x100}}, {{at(0x000), 0x40}}},
      {"a request of 0x21 needs 0x60 bytes: the whole last cell",
       {{at(0x000), 0x40}, {at(0x200), 0x60}}, {}, 0x21, at(0x220),
       {{at(0x000), 0x40}}, {{at(0x200), 0x60}}},
      {"a request of 0 carves a header-only cell",
       {{at(0x000), 0x100}}, {}, 0, at(0x020),
       {{at(0x020), 0xE0}}, {{at(0x000), 0x20}}},
      {"a split in the middle of the list",
       {{at(0x000), 0x40}, {at(0x100), 0x200}, {at(0x400), 0x40}}, {}, 0x100, at(0x120),
       {{at(0x000), 0x40}, {at(0x220), 0xE0}, {at(0x400), 0x40}}, {{at(0x100), 0x120}}},
      {"a negative cell size is too small (signed comparison)",
       {{at(0x000), 0xFFFFFFE0}, {at(0x100), 0x100}}, {}, 0x40, at(0x120),
       {{at(0x000), 0xFFFFFFE0}, {at(0x160), 0xA0}}, {{at(0x100), 0x60}}},
      {"no cell is large enough",
       {{at(0x000), 0x40}, {at(0x100), 0x60}}, {{at(0x200), 0x40}}, 0x41, 0,
       {{at(0x000), 0x40}, {at(0x100), 0x60}}, {{at(0x200), 0x40}}},
      {"an empty free list", {}, {{at(0x000), 0x100}}, 0, 0, {}, {{at(0x000), 0x100}}},
  };
  return cases;
}

// The lists are checked for every way of running. The individual stores are checked only where the
// machine keeps a log of them.
TEST(OSAllocFromHeap, FirstFitSplitsOrTakesTheWholeCell) {
  for (const AllocCase& c : alloc_cases()) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      // A new machine for each way, so no run sees the heap an earlier one changed.
      HeapMachine machine(way.lockstep);
      const Scene scene = place(machine, way, heap_of(c.free, c.allocated));
      // The heap is named by its slot number, not by an address; descriptor_of gives the address
      // of its descriptor.
      EXPECT_EQ(machine.call(kOSAllocFromHeap, {scene.slot, c.request}), c.result);
      const Heap after = heap_of(c.free_after, c.allocated_after);
      expect_scene(machine.cpu(), scene, after);
      if (!machine.stores()) continue;
      // The heap after the call has to be included, because a split writes a header where none was
      // before, such as the one at 0x160 in the first case.
      expect_stores_within(*machine.stores(), heap_words(descriptor_of(scene, scene.slot), {&scene.heap, &after}));
      // A failed request must leave memory untouched, not merely write back the same values.
      if (c.result == 0) {
        EXPECT_TRUE(machine.stores()->empty());
      }
    }
  }
}

// ---- DLInsert ---------------------------------------------------------------

struct InsertCase {
  // One call of DLInsert. The result is the head of the list afterwards, which is the inserted
  // cell only when that cell is the lowest.
  const char* what;
  std::vector<Span> list;
  Span cell;
  u32 result;
  std::vector<Span> list_after;
  std::vector<Cell> merged_away;  // headers of cells another absorbed, as they must read
};

// Two cells merge when the address of one plus its size is the address of the next. In the case of
// three, the cell at 0x160 with 0x40 bytes ends at 0x1A0 and first absorbs the next one, growing
// to 0xA0; then the cell at 0x100 with 0x60 bytes ends at 0x160 and absorbs that, growing to
// 0x100. The headers left behind show this order: the one at 0x160 still reads 0xA0, and the one
// at 0x1A0 points back to 0x160.
const std::vector<InsertCase>& insert_cases() {
  static const std::vector<InsertCase> cases{
      {"into an empty list", {}, {at(0x100), 0x80}, at(0x100), {{at(0x100), 0x80}}, {}},
      {"a new lowest cell becomes the head",
       {{at(0x200), 0x80}}, {at(0x000), 0x100}, at(0x000),
       {{at(0x000), 0x100}, {at(0x200), 0x80}}, {}},
      {"a new lowest cell that touches the head merges forward",
       {{at(0x100), 0x80}, {at(0x400), 0x40}}, {at(0x000), 0x100}, at(0x000),
       {{at(0x000), 0x180}, {at(0x400), 0x40}}, {{at(0x100), at(0x000), at(0x400), 0x80}}},
      {"a merge forward with the last cell",
       {{at(0x100), 0x80}}, {at(0x000), 0x100}, at(0x000),
       {{at(0x000), 0x180}}, {{at(0x100), at(0x000), 0, 0x80}}},
      {"after the last cell", {{at(0x000), 0x80}}, {at(0x200), 0x40}, at(0x000),
       {{at(0x000), 0x80}, {at(0x200), 0x40}}, {}},
      {"after the last cell, touching it, merges backward",
       {{at(0x000), 0x80}, {at(0x100), 0x80}}, {at(0x180), 0x40}, at(0x000),
       {{at(0x000), 0x80}, {at(0x100), 0xC0}}, {{at(0x180), at(0x100), 0, 0x40}}},
      {"between two it touches: the three become the lower one",
       {{at(0x000), 0x80}, {at(0x100), 0x60}, {at(0x1A0), 0x60}, {at(0x300), 0x40}}, {at(0x160), 0x40}, at(0x000),
       {{at(0x000), 0x80}, {at(0x100), 0x100}, {at(0x300), 0x40}},
       {{at(0x160), at(0x100), at(0x300), 0xA0}, {at(0x1A0), at(0x160), at(0x300), 0x60}}},
      {"between two, touching only the next",
       {{at(0x000), 0x80}, {at(0x200), 0x40}}, {at(0x100), 0x100}, at(0x000),
       {{at(0x000), 0x80}, {at(0x100), 0x140}}, {{at(0x200), at(0x100), 0, 0x40}}},
      {"between two, touching only the previous",
       {{at(0x000), 0x80}, {at(0x200), 0x40}}, {at(0x080), 0x40}, at(0x000),
       {{at(0x000), 0xC0}, {at(0x200), 0x40}}, {{at(0x080), at(0x000), at(0x200), 0x40}}},
      {"between two, touching neither",
       {{at(0x000), 0x80}, {at(0x200), 0x40}}, {at(0x100), 0x80}, at(0x000),
       {{at(0x000), 0x80}, {at(0x100), 0x80}, {at(0x200), 0x40}}, {}},
  };
  return cases;
}

// DLInsert works on a bare list, so only cells are placed here, without a heap descriptor.
TEST(DLInsert, InsertsInAddressOrderAndMergesNeighbours) {
  constexpr u32 kStale = 0xA5A5A5A5;  // links the insertion must overwrite
  for (const InsertCase& c : insert_cases()) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      HeapMachine machine(way.lockstep);
      machine.cpu().regs.gpr[13] = way.r13;
      const std::vector<Cell> before = chain(c.list);
      place_cells(machine.cpu(), before);
      // Only the links are stale. The size must be real, since the merges are worked out from it.
      place_cells(machine.cpu(), {{c.cell.addr, kStale, kStale, c.cell.size}});
      // An empty list is passed as a null head.
      EXPECT_EQ(machine.call(kDLInsert, {before.empty() ? 0 : before[0].addr, c.cell.addr}), c.result);
      const Heap after{0, chain(c.list_after), {}, c.merged_away};
      expect_cells(machine.cpu(), after.free);
      expect_cells(machine.cpu(), after.loose);
      if (!machine.stores()) continue;
      // The inserted cell stands in the allocated place only so that its header words count as
      // allowed; its zero fields are not compared with anything. With no descriptor given, a store
      // to one would fail the check.
      const Heap touched{0, before, {{c.cell.addr, 0, 0, 0}}, {}};
      expect_stores_within(*machine.stores(), heap_words(std::nullopt, {&touched, &after}));
    }
  }
}

// ---- OSFreeToHeap -------------------------------------------------------------

struct FreeCase {
  // One call of OSFreeToHeap: both lists before and after it, and the headers of cells that a
  // merge absorbed.
  const char* what;
  std::vector<Span> free;
  std::vector<Span> allocated;
  u32 cell;  // the one freed
  std::vector<Span> free_after;
  std::vector<Span> allocated_after;
  std::vector<Cell> merged_away;
};

// In the first case the freed cell at 0x080 with 0x60 bytes ends at 0x0E0 and absorbs the free
// 0x40 there, making 0xA0; the free cell at 0x000 ends at 0x080 and absorbs that, making 0x120.
// The result touches the cell at 0x120 but does not merge with it, because that one is still
// allocated. The remaining allocated cells keep their order.
const std::vector<FreeCase>& free_cases() {
  static const std::vector<FreeCase> cases{
      {"the last allocated cell, between two free neighbours: the three merge into the lower",
       {{at(0x000), 0x80}, {at(0x0E0), 0x40}}, {{at(0x120), 0x100}, {at(0x080), 0x60}}, at(0x080),
       {{at(0x000), 0x120}}, {{at(0x120), 0x100}},
       {{at(0x080), at(0x000), 0, 0xA0}, {at(0x0E0), at(0x080), 0, 0x40}}},
      {"the only allocated cell becomes the lowest free cell",
       {{at(0x200), 0x80}}, {{at(0x000), 0x100}}, at(0x000),
       {{at(0x000), 0x100}, {at(0x200), 0x80}}, {}, {}},
      {"the head of the allocated list, into an empty free list",
       {}, {{at(0x100), 0x40}, {at(0x000), 0x100}}, at(0x100),
       {{at(0x100), 0x40}}, {{at(0x000), 0x100}}, {}},
      {"the middle of the allocated list, after the last free cell",
       {{at(0x000), 0x40}}, {{at(0x300), 0x40}, {at(0x200), 0x80}, {at(0x100), 0x60}}, at(0x200),
       {{at(0x000), 0x40}, {at(0x200), 0x80}}, {{at(0x300), 0x40}, {at(0x100), 0x60}}, {}},
  };
  return cases;
}

TEST(OSFreeToHeap, UnlinksTheCellAndInsertsItIntoTheFreeList) {
  for (const FreeCase& c : free_cases()) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      HeapMachine machine(way.lockstep);
      const Scene scene = place(machine, way, heap_of(c.free, c.allocated));
      // r31 belongs to the caller, and OSFreeToHeap uses it, so a marker shows whether it is
      // restored.
      machine.cpu().regs.gpr[31] = 0x5EED1E55;
      // The argument is the address an allocation returned, 32 bytes past the cell's header.
      machine.call(kOSFreeToHeap, {scene.slot, c.cell + 32});
      EXPECT_EQ(machine.cpu().regs.gpr[31], 0x5EED1E55u);
      const Heap after = heap_of(c.free_after, c.allocated_after, c.merged_away);
      expect_scene(machine.cpu(), scene, after);
      if (!machine.stores()) continue;
      std::set<u32> words = heap_words(descriptor_of(scene, scene.slot), {&scene.heap, &after});
      // The words of the call's frame: the back chain at its bottom, the saved r31 at its top, and
      // LR in the caller's frame, 4 above the old r1.
      words.insert({testing::kStackTop - 24, testing::kStackTop - 4, testing::kStackTop + 4});
      expect_stores_within(*machine.stores(), words);
    }
  }
}

// With DLInsert a stand-in: the allocated list is mended before the call,
// DLInsert gets the free list and the cell and returns after its bl at
// 0x8034404C, its result is the new free list, the freed cell's own header is
// DLInsert's to write, and the 24-byte frame holds LR, r31 and the back chain
// where the guest keeps them.
TEST(OSFreeToHeap, CallsDLInsertFromItsFrame) {
  constexpr u32 kInserted = 0x8051F0A0;  // the stand-in's answer
  constexpr u32 kCallerR31 = 0x0DDBA11F;
  const std::vector<Span> free{{at(0x300), 0x100}};
  // Listed by falling address, so the first, middle and last positions each exercise a different
  // unlinking.
  const std::vector<Span> three{{at(0x200), 0x40}, {at(0x100), 0x80}, {at(0x000), 0x60}};
  struct Case {
    const char* what;
    std::vector<Span> allocated;
    std::size_t freed;  // index in the list
    std::vector<Span> allocated_after;
  };
  const Case cases[] = {
      {"the head", three, 0, {{at(0x100), 0x80}, {at(0x000), 0x60}}},
      {"the middle", three, 1, {{at(0x200), 0x40}, {at(0x000), 0x60}}},
      {"the last", three, 2, {{at(0x200), 0x40}, {at(0x100), 0x80}}},
      {"the only one", {{at(0x100), 0x80}}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PortFixture fixture;
    fixture.register_unit("vessark/os/OSAlloc");
    rt::Cpu& cpu = fixture.cpu();
    Scene scene;
    scene.heap = heap_of(free, c.allocated);
    place_scene(cpu, scene);
    const u32 d = descriptor_of(scene, scene.slot);
    const u32 head_after = c.allocated_after.empty() ? 0 : c.allocated_after[0].addr;
    u32 allocated_at_call = 0;
    // The allocated head is read during the call. Read afterwards, it could not tell whether the
    // cell was unlinked before or after DLInsert ran.
    fixture.stub(kDLInsert, [&](rt::Cpu& inner) {
      allocated_at_call = rt::read32(inner, d + 8);
      inner.regs.gpr[3] = kInserted;
    });
    // Taken before the call, as the header must still read the same afterwards.
    const Cell freed = scene.heap.allocated[c.freed];
    cpu.regs.gpr[3] = scene.slot;
    cpu.regs.gpr[4] = freed.addr + 32;
    cpu.regs.gpr[31] = kCallerR31;
    const mem::WriteLog log = fixture.call(kOSFreeToHeap);

    const std::vector<testing::StubCall> calls = fixture.calls_to(kDLInsert);
    // Stops the test here if the count is wrong, as calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), at(0x300));
    EXPECT_EQ(calls[0].arg(4), freed.addr);
    EXPECT_EQ(calls[0].lr, 0x80344050u);
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(allocated_at_call, head_after);

    EXPECT_EQ(rt::read32(cpu, d), scene.heap.size);
    // The descriptor holds the size word, the free head at 4 and the allocated head at 8. The free
    // head must be exactly what the stub returned.
    EXPECT_EQ(rt::read32(cpu, d + 4), kInserted);
    EXPECT_EQ(rt::read32(cpu, d + 8), head_after);
    expect_cells(cpu, chain(c.allocated_after));
    // The stub writes no memory, so a change to the freed header or to the free cells could only
    // come from OSFreeToHeap itself.
    expect_cells(cpu, {freed});
    expect_cells(cpu, scene.heap.free);

    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(cpu.regs.gpr[31], kCallerR31);
    // The frame is already released, but its saved words can still be read from memory.
    EXPECT_EQ(rt::read32(cpu, testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(rt::read32(cpu, testing::kStackTop - 24), testing::kStackTop);
    EXPECT_EQ(rt::read32(cpu, testing::kStackTop - 4), kCallerR31);
    // The heap before the call is enough here: with DLInsert stubbed, no header appears at a new
    // address.
    std::set<u32> words = heap_words(d, {&scene.heap});
    words.insert({testing::kStackTop - 24, testing::kStackTop - 4, testing::kStackTop + 4});
    expect_stores_within(log, words);
  }
}

}  // namespace
}  // namespace korv::game::heap_testing
