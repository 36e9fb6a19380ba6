/*
 * Builds heap scenes in guest memory, runs allocator calls on them and checks the words left
 * behind. A test places a scene, makes its call through the machine, then compares descriptors,
 * cells and decoys with the heap it expects. The machine holds either a port fixture or a lockstep
 * bench, and every accessor picks its source by which of the two is set. Place and expect
 * functions mirror each other, so a change to one layout needs the same change in its twin.
 */
#include "guest_heap.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/bytes.h"

// Declared at global scope; inside the namespace below it would name a different function and fail
// to link.
const korv::testing::GuestCode& guest_code_os_alloc_guest();

namespace korv::game::heap_testing {

namespace {

constexpr u32 kDecoySize = 0x1000;
constexpr u32 kShadowArray = 0x80490000;

// Stands at the game's fixed addresses when r13 is moved, so code that ignores r13 reaches decoys
// instead of the heap under test.
const Globals kShadowGlobals{kShadowArray, kSlots, kDecoyCell, kDecoyCell + kDecoySize};

void place_descriptor(rt::Cpu& cpu, u32 at, u32 size, u32 free, u32 allocated) {
  rt::write32(cpu, at, size);
  rt::write32(cpu, at + 4, free);
  rt::write32(cpu, at + 8, allocated);
}

// Compares as hex text so that a failure prints both words in hex.
void expect_word(rt::Cpu& cpu, u32 addr, u32 value, const char* what) {
  EXPECT_EQ(fmt::format("{:08X}", rt::read32(cpu, addr)), fmt::format("{:08X}", value))
      << fmt::format("{} at {:08X}", what, addr);
}

void expect_descriptor(rt::Cpu& cpu, u32 at, u32 size, u32 free, u32 allocated) {
  expect_word(cpu, at, size, "descriptor size");
  expect_word(cpu, at + 4, free, "descriptor free");
  expect_word(cpu, at + 8, allocated, "descriptor allocated");
}

// An empty list gives 0, the null link a descriptor holds for it.
u32 head(const std::vector<Cell>& list) { return list.empty() ? 0 : list.front().addr; }

// The four words lie in a row from r13 - 0x4340; with kMovedR13 that is 0x804DDCC0.
void place_globals(rt::Cpu& cpu, u32 r13, const Globals& g) {
  const u32 at = r13 - kHeapArrayBelowR13;
  rt::write32(cpu, at, g.heap_array);
  rt::write32(cpu, at + 4, g.num_heaps);
  rt::write32(cpu, at + 8, g.arena_start);
  rt::write32(cpu, at + 12, g.arena_end);
}

void expect_globals(rt::Cpu& cpu, u32 r13, const Globals& g) {
  const u32 at = r13 - kHeapArrayBelowR13;
  expect_word(cpu, at, g.heap_array, "HeapArray");
  expect_word(cpu, at + 4, g.num_heaps, "NumHeaps");
  expect_word(cpu, at + 8, g.arena_start, "ArenaStart");
  expect_word(cpu, at + 12, g.arena_end, "ArenaEnd");
}

bool moved(const Scene& scene) { return scene.r13 != kSdaBase; }

}  // namespace

// Neighbours come from the order of the spans, not their addresses, so a test can link cells out
// of address order. Spans A, B, C give B prev A and next C; a single span gets 0 for both.
std::vector<Cell> chain(const std::vector<Span>& spans) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const u32 prev = i == 0 ? 0 : spans[i - 1].addr;
    const u32 next = i + 1 == spans.size() ? 0 : spans[i + 1].addr;
    cells.push_back({spans[i].addr, prev, next, spans[i].size});
  }
  return cells;
}

// A descriptor is three words, so slot 1 of the default array is at 0x8048000C. It goes by
// scene.array, which lets a scene put another value in HeapArray.
u32 descriptor_of(const Scene& scene, u32 slot) { return scene.array + 12 * slot; }

void place_cells(rt::Cpu& cpu, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    rt::write32(cpu, c.addr, c.prev);
    rt::write32(cpu, c.addr + 4, c.next);
    rt::write32(cpu, c.addr + 8, c.size);
  }
}

void expect_cells(rt::Cpu& cpu, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    expect_word(cpu, c.addr, c.prev, "prev");
    expect_word(cpu, c.addr + 4, c.next, "next");
    expect_word(cpu, c.addr + 8, c.size, "size");
  }
}

// Sets r13 in the Cpu as well as memory, so it has to run before the call under test.
void place_scene(rt::Cpu& cpu, const Scene& scene) {
  cpu.regs.gpr[13] = scene.r13;
  place_globals(cpu, scene.r13, scene.globals);
  place_cells(cpu, {{kDecoyCell, 0, 0, kDecoySize}});
  if (moved(scene)) {
    place_globals(cpu, kSdaBase, kShadowGlobals);
    for (u32 s = 0; s < kSlots; ++s) place_descriptor(cpu, kShadowArray + 12 * s, kDecoySize, kDecoyCell, 0);
  }
  // The slot under test is skipped here and gets its own descriptor below.
  for (u32 s = 0; s < kSlots; ++s)
    if (s != scene.slot) place_descriptor(cpu, descriptor_of(scene, s), kDecoySize, kDecoyCell, 0);
  const Heap& heap = scene.heap;
  place_descriptor(cpu, descriptor_of(scene, scene.slot), heap.size, head(heap.free), head(heap.allocated));
  place_cells(cpu, heap.free);
  place_cells(cpu, heap.allocated);
  place_cells(cpu, heap.loose);
}

// The scene says where things lie and `heap` what they must hold now; passing scene.heap itself
// checks that nothing changed.
void expect_scene(rt::Cpu& cpu, const Scene& scene, const Heap& heap) {
  expect_globals(cpu, scene.r13, scene.globals);
  expect_cells(cpu, {{kDecoyCell, 0, 0, kDecoySize}});
  if (moved(scene)) {
    expect_globals(cpu, kSdaBase, kShadowGlobals);
    for (u32 s = 0; s < kSlots; ++s) expect_descriptor(cpu, kShadowArray + 12 * s, kDecoySize, kDecoyCell, 0);
  }
  for (u32 s = 0; s < kSlots; ++s)
    if (s != scene.slot) expect_descriptor(cpu, descriptor_of(scene, s), kDecoySize, kDecoyCell, 0);
  expect_descriptor(cpu, descriptor_of(scene, scene.slot), heap.size, head(heap.free), head(heap.allocated));
  expect_cells(cpu, heap.free);
  expect_cells(cpu, heap.allocated);
  expect_cells(cpu, heap.loose);
}

// The descriptor's size word is left out on purpose: a store to it then fails
// expect_stores_within.
std::set<u32> heap_words(std::optional<u32> descriptor, const std::vector<const Heap*>& heaps) {
  std::set<u32> words;
  if (descriptor) words.insert({*descriptor + 4, *descriptor + 8});
  for (const Heap* heap : heaps)
    for (const std::vector<Cell>* list : {&heap->free, &heap->allocated, &heap->loose})
      for (const Cell& c : *list) words.insert({c.addr, c.addr + 4, c.addr + 8});
  return words;
}

void expect_stores_within(const mem::WriteLog& log, const std::set<u32>& words) {
  for (const mem::WriteLogEntry& entry : log)
    for (u32 i = 0; i < entry.data.size(); ++i) {
      // Every byte is rounded down to its word, so a store that spans words needs all of them in
      // the set: 8 bytes at an address ending in 4 cover the words ending in 4 and 8.
      const u32 word = (entry.addr + i) & ~3u;
      EXPECT_TRUE(words.count(word)) << fmt::format("a store of {} bytes at {:08X}", entry.data.size(), entry.addr);
      // One failure per store is enough; the remaining bytes would repeat it.
      if (!words.count(word)) break;
    }
}

HeapMachine::HeapMachine(bool lockstep) {
  const korv::testing::GuestCode& code = guest_code_os_alloc_guest();
  if (lockstep) {
    bench_ = std::make_unique<testing::LockstepBench>();
    bench_->load(code);
    bench_->register_unit("vessark/os/OSAlloc");
    return;
  }
  // The guest code is there for the ports to find their call sites in, as on
  // the disc; OSReport is a stand-in.
  fixture_ = std::make_unique<testing::PortFixture>();
  rt::write_bytes(fixture_->cpu(), code.base, code.bytes);
  fixture_->register_unit("vessark/os/OSAlloc");
  fixture_->stub(kOSReport);
}

HeapMachine::~HeapMachine() = default;

rt::Cpu& HeapMachine::cpu() { return fixture_ ? fixture_->cpu() : bench_->cpu(); }

// Arguments fill r3, r4 and so on in order; registers past the last one keep what they held.
u32 HeapMachine::call(u32 addr, std::initializer_list<u32> args) {
  u32 r = 3;
  for (const u32 arg : args) cpu().regs.gpr[r++] = arg;
  // Cleared first so that a lockstep call leaves no stores from before.
  stores_.reset();
  if (fixture_) {
    stores_ = fixture_->call(addr);
  } else {
    const testing::CheckResult check = bench_->check(addr);
    // Exactly one check shows that addr itself was compared and that no other comparison was
    // counted.
    EXPECT_EQ(check.checks, 1u);
    EXPECT_EQ(check.uninitialized, 0u);
    EXPECT_TRUE(check.mismatches.empty()) << fmt::format("{}", fmt::join(check.mismatches, "\n"));
  }
  // The callee must have popped its frame, in either way of running.
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop) << "r1 after the call";
  return cpu().regs.gpr[3];
}

u32 HeapMachine::report_count() {
  if (fixture_) return u32(fixture_->calls_to(kOSReport).size());
  return rt::read32(cpu(), kReportLog + 12);
}

// With no call yet the fixture path gives zeros, while the lockstep path returns whatever the log
// words hold, so look at report_count first.
Report HeapMachine::last_report() {
  if (fixture_) {
    const std::vector<testing::StubCall> calls = fixture_->calls_to(kOSReport);
    if (calls.empty()) return {};
    return {calls.back().arg(3), calls.back().arg(4), calls.back().float_args()};
  }
  return {rt::read32(cpu(), kReportLog), rt::read32(cpu(), kReportLog + 4), rt::read32(cpu(), kReportLog + 8) != 0};
}

}  // namespace korv::game::heap_testing
