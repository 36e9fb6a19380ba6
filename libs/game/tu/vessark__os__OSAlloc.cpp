// The guest OS's heaps: first-fit heaps of 32-byte-aligned cells inside the
// arena region taken at start-up, each with an address-ordered free list that
// merges neighbours and a most-recent-first list of allocated cells.
#include <array>
#include <cstddef>
#include <utility>

#include "game/port.h"
#include "game/shared/align.h"

namespace korv::game::tu::u_vessark_os_OSAlloc {
namespace {

namespace at {
constexpr u32 DLInsert = 0x80343E44;
constexpr u32 OSAllocFromHeap = 0x80343EF0;
constexpr u32 OSFreeToHeap = 0x80343FEC;
constexpr u32 OSSetCurrentHeap = 0x80344068;
constexpr u32 OSInitAlloc = 0x80344078;
constexpr u32 OSCreateHeap = 0x803440E8;
constexpr u32 OSDestroyHeap = 0x80344154;
constexpr u32 OSCheckHeap = 0x80344168;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __OSCurrHeap = 0x804D5C08;
constexpr u32 HeapArray = 0x804D7360;
constexpr u32 NumHeaps = 0x804D7364;
constexpr u32 ArenaStart = 0x804D7368;
constexpr u32 ArenaEnd = 0x804D736C;
}  // namespace at

// HeapDescriptor: heap handle h is the descriptor at HeapArray + 12 h.
namespace heap_descriptor {
constexpr u32 size = 0;  // negative: the slot is unused
constexpr u32 free = 4;
constexpr u32 allocated = 8;
constexpr u32 kBytes = 12;
}  // namespace heap_descriptor

// HeapCell: the header of every block; the caller's memory follows it.
namespace heap_cell {
constexpr u32 prev = 0;
constexpr u32 next = 4;
constexpr u32 size = 8;  // the whole cell, header included
constexpr u32 kHeader = 32;
}  // namespace heap_cell

// Where OSFreeToHeap continues after its call of DLInsert.
constexpr u32 kFreeAfterDLInsert = 0x80344050;

// The tests of OSCheckHeap in the order they run, with the line each reports
// and the game's format string it reports it with. The k-th test's report is
// the k-th call of OSReport in the guest code.
enum HeapCheck : u32 {
  kHeapArraySet,
  kHandleInRange,
  kSizeNotNegative,
  kAllocatedHeadFirst,
  kAllocatedInArena,  // the five tests of each allocated cell, in this order
  kAllocatedAligned,
  kAllocatedLinked,
  kAllocatedLarge,
  kAllocatedWholeLines,
  kAllocatedTotal,
  kFreeHeadFirst,
  kFreeInArena,  // the same five tests of each free cell
  kFreeAligned,
  kFreeLinked,
  kFreeLarge,
  kFreeWholeLines,
  kFreeApart,
  kFreeTotal,
  kTotalIsSize,
  kHeapPasses,
};

struct HeapReport {
  u32 line;
  u32 format;
};
constexpr HeapReport kHeapReports[] = {
    {893, 0x804017D8}, {894, 0x804017FC}, {897, 0x80401834}, {899, 0x8040185C}, {902, 0x804018AC},
    {903, 0x804018EC}, {904, 0x80401924}, {905, 0x80401970}, {906, 0x804019A4}, {909, 0x804019E4},
    {917, 0x80401A20}, {920, 0x804018AC}, {921, 0x804018EC}, {922, 0x80401924}, {923, 0x80401970},
    {924, 0x804019A4}, {925, 0x80401A68}, {929, 0x804019E4}, {936, 0x80401AC8},
};
static_assert(std::size(kHeapReports) == kHeapPasses);

template <std::size_t... K>
constexpr std::array<u32 (*)(Cpu&), sizeof...(K)> report_returns(std::index_sequence<K...>) {
  return {&return_after_bl<at::OSCheckHeap, at::OSReport, u32(K)>...};
}
constexpr auto kReportReturns = report_returns(std::make_index_sequence<kHeapPasses>());

// Takes cell c out of the list that begins at head and gives the list's new
// first cell. Fields are read again after every store, which may overlap
// them in a damaged list.
u32 unlinked(Cpu& cpu, u32 head, u32 c) {
  const u32 next = rt::read32(cpu, c + heap_cell::next);
  if (next != 0) rt::write32(cpu, next + heap_cell::prev, rt::read32(cpu, c + heap_cell::prev));
  const u32 prev = rt::read32(cpu, c + heap_cell::prev);
  if (prev == 0) return rt::read32(cpu, c + heap_cell::next);
  rt::write32(cpu, prev + heap_cell::next, rt::read32(cpu, c + heap_cell::next));
  return head;
}

// Inserts cell (r4) into the free list beginning at r3 by address, merging
// it with the neighbours it touches; r3 = the list's first cell.
void DLInsert(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 list = r.gpr[3];
  const u32 c = r.gpr[4];
  u32 prev = 0;
  u32 next = list;
  while (next != 0 && next < c) {
    prev = next;
    next = rt::read32(cpu, next + heap_cell::next);
  }
  rt::write32(cpu, c + heap_cell::next, next);
  rt::write32(cpu, c + heap_cell::prev, prev);
  if (next != 0) {
    rt::write32(cpu, next + heap_cell::prev, c);
    const u32 size = rt::read32(cpu, c + heap_cell::size);
    if (c + size == next) {
      rt::write32(cpu, c + heap_cell::size, size + rt::read32(cpu, next + heap_cell::size));
      next = rt::read32(cpu, next + heap_cell::next);
      rt::write32(cpu, c + heap_cell::next, next);
      if (next != 0) rt::write32(cpu, next + heap_cell::prev, c);
    }
  }
  if (prev == 0) {
    r.gpr[3] = c;
    return;
  }
  rt::write32(cpu, prev + heap_cell::next, c);
  const u32 prev_size = rt::read32(cpu, prev + heap_cell::size);
  if (prev + prev_size == c) {
    rt::write32(cpu, prev + heap_cell::size, prev_size + rt::read32(cpu, c + heap_cell::size));
    rt::write32(cpu, prev + heap_cell::next, next);
    if (next != 0) rt::write32(cpu, next + heap_cell::prev, prev);
  }
  r.gpr[3] = list;
}

// First fit from the free list of heap r3 for r4 bytes; r3 = the memory
// after the chosen cell's header, or 0. The handle is not checked.
void OSAllocFromHeap(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = rt::read32(cpu, sda_address(cpu, at::HeapArray)) + heap_descriptor::kBytes * r.gpr[3];
  const u32 need = (r.gpr[4] + heap_cell::kHeader + 31) & ~31u;
  u32 c = rt::read32(cpu, d + heap_descriptor::free);
  while (c != 0 && i32(need) > i32(rt::read32(cpu, c + heap_cell::size))) c = rt::read32(cpu, c + heap_cell::next);
  if (c == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 leftover = rt::read32(cpu, c + heap_cell::size) - need;
  if (leftover < 2 * heap_cell::kHeader) {
    // Too little for a cell of its own: the whole cell is handed out.
    rt::write32(cpu, d + heap_descriptor::free, unlinked(cpu, rt::read32(cpu, d + heap_descriptor::free), c));
  } else {
    // The caller gets the low part; the remainder takes the cell's place in
    // the free list.
    rt::write32(cpu, c + heap_cell::size, need);
    const u32 rest = c + need;
    rt::write32(cpu, rest + heap_cell::size, leftover);
    rt::write32(cpu, rest + heap_cell::prev, rt::read32(cpu, c + heap_cell::prev));
    const u32 next = rt::read32(cpu, c + heap_cell::next);
    rt::write32(cpu, rest + heap_cell::next, next);
    if (next != 0) rt::write32(cpu, next + heap_cell::prev, rest);
    const u32 prev = rt::read32(cpu, rest + heap_cell::prev);
    if (prev != 0) {
      rt::write32(cpu, prev + heap_cell::next, rest);
    } else {
      rt::write32(cpu, d + heap_descriptor::free, rest);
    }
  }
  const u32 head = rt::read32(cpu, d + heap_descriptor::allocated);
  rt::write32(cpu, c + heap_cell::next, head);
  rt::write32(cpu, c + heap_cell::prev, 0);
  if (head != 0) rt::write32(cpu, head + heap_cell::prev, c);
  rt::write32(cpu, d + heap_descriptor::allocated, c);
  r.gpr[3] = c + heap_cell::kHeader;
}

// Returns the block at r4 to heap r3; nothing is checked. r31 keeps the
// descriptor across the guest call of DLInsert.
void OSFreeToHeap(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  const u32 sp = r.gpr[1];
  const u32 c = r.gpr[4] - heap_cell::kHeader;
  r.gpr[31] = rt::read32(cpu, sda_address(cpu, at::HeapArray)) + heap_descriptor::kBytes * r.gpr[3];
  const u32 d = r.gpr[31];
  rt::write32(cpu, d + heap_descriptor::allocated, unlinked(cpu, rt::read32(cpu, d + heap_descriptor::allocated), c));
  r.gpr[3] = rt::read32(cpu, d + heap_descriptor::free);
  r.gpr[4] = c;
  rt::call_guest(cpu, at::DLInsert, kFreeAfterDLInsert);

  rt::write32(cpu, r.gpr[31] + heap_descriptor::free, r.gpr[3]);
  restore_gpr(cpu, 0, 28);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 20);
  r.gpr[1] = sp + 24;
  leave_block_port(cpu, entry_lr);
}

void OSSetCurrentHeap(Cpu& cpu) {
  const u32 previous = rt::read32(cpu, at::__OSCurrHeap);
  rt::write32(cpu, at::__OSCurrHeap, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = previous;
}

// Takes the descriptor array from the start of the arena and marks every
// slot unused; r3 = where heaps may begin.
void OSInitAlloc(Cpu& cpu) {
  const u32 start = cpu.regs.gpr[3];
  const u32 end = cpu.regs.gpr[4];
  const u32 max_heaps = cpu.regs.gpr[5];
  rt::write32(cpu, at::HeapArray, start);
  rt::write32(cpu, at::NumHeaps, max_heaps);
  for (u32 h = 0; i32(h) < i32(rt::read32(cpu, at::NumHeaps)); ++h) {
    const u32 d = rt::read32(cpu, at::HeapArray) + heap_descriptor::kBytes * h;
    rt::write32(cpu, d + heap_descriptor::size, u32(-1));
    rt::write32(cpu, d + heap_descriptor::allocated, 0);
    rt::write32(cpu, d + heap_descriptor::free, 0);
  }
  rt::write32(cpu, at::__OSCurrHeap, u32(-1));
  const u32 arena_start = round_up(rt::read32(cpu, at::HeapArray) + heap_descriptor::kBytes * max_heaps, 32);
  rt::write32(cpu, at::ArenaStart, arena_start);
  rt::write32(cpu, at::ArenaEnd, round_down(end, 32));
  cpu.regs.gpr[3] = arena_start;
}

// A heap of one free cell over [r3, r4) rounded inward to 32 bytes, in the
// lowest unused slot; r3 = its handle, or -1 when every slot is in use.
// An empty or reversed range is not refused.
void OSCreateHeap(Cpu& cpu) {
  const u32 start = cpu.regs.gpr[3];
  const u32 end = cpu.regs.gpr[4];
  for (u32 h = 0; i32(h) < i32(rt::read32(cpu, at::NumHeaps)); ++h) {
    const u32 d = rt::read32(cpu, at::HeapArray) + heap_descriptor::kBytes * h;
    if (i32(rt::read32(cpu, d + heap_descriptor::size)) >= 0) continue;
    const u32 first = round_up(start, 32);
    rt::write32(cpu, d + heap_descriptor::size, round_down(end, 32) - first);
    rt::write32(cpu, first + heap_cell::prev, 0);
    rt::write32(cpu, first + heap_cell::next, 0);
    rt::write32(cpu, first + heap_cell::size, rt::read32(cpu, d + heap_descriptor::size));
    rt::write32(cpu, d + heap_descriptor::free, first);
    rt::write32(cpu, d + heap_descriptor::allocated, 0);
    cpu.regs.gpr[3] = h;
    return;
  }
  cpu.regs.gpr[3] = u32(-1);
}

// Marks the slot unused; its lists stay as they are.
void OSDestroyHeap(Cpu& cpu) {
  const u32 d = rt::read32(cpu, at::HeapArray) + heap_descriptor::kBytes * cpu.regs.gpr[3];
  rt::write32(cpu, d + heap_descriptor::size, u32(-1));
}

// The five tests every cell of either list passes, from the list's first.
HeapCheck failed_cell_check(Cpu& cpu, u32 c, HeapCheck first) {
  const u32 arena_start = rt::read32(cpu, sda_address(cpu, at::ArenaStart));
  const u32 arena_end = rt::read32(cpu, sda_address(cpu, at::ArenaEnd));
  if (c < arena_start || c >= arena_end) return first;
  if (c & 31) return HeapCheck(first + 1);
  const u32 next = rt::read32(cpu, c + heap_cell::next);
  if (next != 0 && rt::read32(cpu, next + heap_cell::prev) != c) return HeapCheck(first + 2);
  const u32 size = rt::read32(cpu, c + heap_cell::size);
  if (size < 2 * heap_cell::kHeader) return HeapCheck(first + 3);
  if (size & 31) return HeapCheck(first + 4);
  return kHeapPasses;
}

struct HeapWalk {
  HeapCheck failed;
  u32 free_bytes;  // the free cells' sizes less their headers
};

// Both lists of heap h against the descriptor and the arena, stopping at the
// first failed test.
HeapWalk walk_heap(Cpu& cpu, u32 h) {
  const u32 heap_array = rt::read32(cpu, sda_address(cpu, at::HeapArray));
  if (heap_array == 0) return {kHeapArraySet, 0};
  if (i32(h) < 0 || i32(h) >= i32(rt::read32(cpu, sda_address(cpu, at::NumHeaps)))) return {kHandleInRange, 0};
  const u32 d = heap_array + heap_descriptor::kBytes * h;
  const i32 heap_size = i32(rt::read32(cpu, d + heap_descriptor::size));
  if (heap_size < 0) return {kSizeNotNegative, 0};
  u32 total = 0;
  u32 free_bytes = 0;
  const auto total_fits = [&] { return i32(total) > 0 && i32(total) <= heap_size; };

  const u32 allocated = rt::read32(cpu, d + heap_descriptor::allocated);
  if (allocated != 0 && rt::read32(cpu, allocated + heap_cell::prev) != 0) return {kAllocatedHeadFirst, 0};
  for (u32 c = allocated; c != 0; c = rt::read32(cpu, c + heap_cell::next)) {
    const HeapCheck failed = failed_cell_check(cpu, c, kAllocatedInArena);
    if (failed != kHeapPasses) return {failed, 0};
    total += rt::read32(cpu, c + heap_cell::size);
    if (!total_fits()) return {kAllocatedTotal, 0};
  }

  const u32 free_head = rt::read32(cpu, d + heap_descriptor::free);
  if (free_head != 0 && rt::read32(cpu, free_head + heap_cell::prev) != 0) return {kFreeHeadFirst, 0};
  for (u32 c = free_head; c != 0; c = rt::read32(cpu, c + heap_cell::next)) {
    const HeapCheck failed = failed_cell_check(cpu, c, kFreeInArena);
    if (failed != kHeapPasses) return {failed, 0};
    const u32 next = rt::read32(cpu, c + heap_cell::next);
    const u32 size = rt::read32(cpu, c + heap_cell::size);
    if (next != 0 && c + size >= next) return {kFreeApart, 0};
    total += size;
    free_bytes += size - heap_cell::kHeader;
    if (!total_fits()) return {kFreeTotal, 0};
  }
  if (i32(total) != heap_size) return {kTotalIsSize, 0};
  return {kHeapPasses, free_bytes};
}

// r3 = the free bytes of heap r3, or -1 after reporting the first failed
// test with OSReport.
void OSCheckHeap(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  const HeapWalk walk = walk_heap(cpu, r.gpr[3]);
  if (walk.failed == kHeapPasses) {
    r.gpr[3] = walk.free_bytes;
  } else {
    r.gpr[3] = kHeapReports[walk.failed].format;
    r.gpr[4] = kHeapReports[walk.failed].line;
    r.cr &= ~rt::cr_bit(6);  // no floating-point arguments
    rt::call_guest(cpu, at::OSReport, kReportReturns[walk.failed](cpu));
    r.gpr[3] = u32(-1);
  }
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::DLInsert, DLInsert, rt::return_kind::r3},
    {at::OSAllocFromHeap, OSAllocFromHeap, rt::return_kind::r3},
    {at::OSFreeToHeap, OSFreeToHeap, rt::return_kind::none},
    {at::OSSetCurrentHeap, OSSetCurrentHeap, rt::return_kind::r3},
    {at::OSInitAlloc, OSInitAlloc, rt::return_kind::r3},
    {at::OSCreateHeap, OSCreateHeap, rt::return_kind::r3},
    {at::OSDestroyHeap, OSDestroyHeap, rt::return_kind::none},
    {at::OSCheckHeap, OSCheckHeap, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSAlloc
