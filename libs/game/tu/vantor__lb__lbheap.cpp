// The game's six heaps: the engine's main heap, the heap over the ARAM arena
// and four optional heaps laid out from a table, re-created per scene as the
// scene needs them, with allocation and freeing by heap index.
#include <algorithm>

#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lbheap {
namespace {

namespace at {
constexpr u32 lbMemory_80014E24 = 0x80014E24;
constexpr u32 lbMemory_80014EEC = 0x80014EEC;
constexpr u32 lbMemory_80014F7C = 0x80014F7C;
constexpr u32 lbMemory_80014FC8 = 0x80014FC8;
constexpr u32 lbMemFreeToHeap = 0x800150F0;
constexpr u32 lbMemory_8001529C = 0x8001529C;
constexpr u32 lbMemory_800154BC = 0x800154BC;
constexpr u32 lbMemory_800154D4 = 0x800154D4;
constexpr u32 lbMemory_800155A4 = 0x800155A4;
constexpr u32 lbHeap_800158D0 = 0x800158D0;
constexpr u32 lbHeap_800158E8 = 0x800158E8;
constexpr u32 lbHeap_80015900 = 0x80015900;
constexpr u32 lbHeap_80015BB8 = 0x80015BB8;
constexpr u32 lbHeap_80015BD0 = 0x80015BD0;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbHeap_80015D6C = 0x80015D6C;
constexpr u32 lbHeap_80015DF8 = 0x80015DF8;
constexpr u32 lbHeap_80015F3C = 0x80015F3C;
constexpr u32 OSCreateHeap = 0x803440E8;
constexpr u32 OSDestroyHeap = 0x80344154;
constexpr u32 OSCheckHeap = 0x80344168;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_GetHeap = 0x80375404;
constexpr u32 TUL_SetHeap = 0x8037540C;
constexpr u32 TUL_GetNextArena = 0x80375414;
constexpr u32 TUL_CreateMainHeap = 0x80375428;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbHeap_803BA380 = 0x803BA380;  // the layout table
constexpr u32 lbHeap_803BA448 = 0x803BA448;  // the heap names
}  // namespace at

// GameHeapSet: the arena bounds, then six 28-byte GameHeap records.
namespace game_heap {
constexpr u32 kSet = 0x80431FA0;
constexpr u32 main_low = kSet + 0;
constexpr u32 main_high = kSet + 4;
constexpr u32 aram_low = kSet + 8;
constexpr u32 aram_high = kSet + 12;
constexpr u32 kRecords = 16;
constexpr u32 kBytes = 28;
// Holds the handle of a kOsHeap record. The other kinds keep theirs in region, so kind decides
// which of the two words is valid.
constexpr u32 os_heap = 0;  // -1: none
constexpr u32 region = 4;   // the lbMemory region; -1: none
constexpr u32 start = 8;
constexpr u32 size = 12;
constexpr u32 kind = 16;
// Both flags are negative: 0 here means the heap is wanted, and 0 in not_created means it exists.
// lbHeap_800158D0 changes only this one; lbHeap_80015900 later brings not_created into line with
// it.
constexpr u32 not_needed = 20;
constexpr u32 not_created = 24;
// The records follow the four bound words, so record(2) is 0x80431FA0 + 16 + 2 * 28 = 0x80431FE8.
// The index is not checked and must stay below kHeaps.
constexpr u32 record(u32 index) { return kSet + kRecords + kBytes * index; }

constexpr u32 kMain = 0;
constexpr u32 kAram = 1;
constexpr u32 kFirstOptional = 2;
constexpr u32 kHeaps = 6;
constexpr u32 kNoHeap = 6;  // ends the layout table; as an anchor: the arena's edge

// Kinds.
constexpr u32 kOsHeap = 0;
// This kind and those below are served by lbMemory regions. Bottom heaps stack upwards from the
// low edge of their arena and top heaps downwards from the high edge, which leaves one unbroken
// span for heap 0 or heap 1.
constexpr u32 kMainBottom = 1;
constexpr u32 kMainTop = 2;
constexpr u32 kAramRest = 3;
constexpr u32 kAramBottom = 4;
}  // namespace game_heap

// HeapLayoutEntry, 16 bytes; heap index 6 ends the table.
namespace heap_layout {
constexpr u32 heap = 0;
constexpr u32 kind = 4;
// Index of the heap this one is placed against, or kNoHeap to start at the arena's edge.
constexpr u32 anchor = 8;
constexpr u32 size = 12;
constexpr u32 kBytes = 16;
}  // namespace heap_layout

// These are guest addresses of strings, handed on as plain words to __assert and OSReport.
constexpr u32 kFreeFile = 0x803BA3D0;
constexpr u32 kFreeCondition = 0x803BA3DC;
constexpr u32 kFreeLine = 323;
constexpr u32 kReportTitle = 0x803BA460;
constexpr u32 kReportName = 0x804D37A0;
constexpr u32 kReportUsed = 0x803BA478;
constexpr u32 kReportFree = 0x803BA484;
constexpr u32 kReportAbsent = 0x803BA494;
constexpr u32 kReportSize = 0x803BA4B8;
constexpr u32 kReportMainArena = 0x803BA4C4;
constexpr u32 kReportAramArena = 0x803BA4E4;

using game_heap::record;
u32 heap_word(Cpu& cpu, u32 index, u32 field) { return rt::read32(cpu, record(index) + field); }
void set_heap_word(Cpu& cpu, u32 index, u32 field, u32 value) { rt::write32(cpu, record(index) + field, value); }

// Heaps 0 and 1 as every reset makes them anew over [low, high).
void set_fixed_heap(Cpu& cpu, u32 index, u32 handle_field, u32 handle, u32 low, u32 high, u32 kind) {
  // The handle goes to os_heap for heap 0 and to region for heap 1. The record keeps a length
  // rather than an end, hence high - low.
  set_heap_word(cpu, index, handle_field, handle);
  set_heap_word(cpu, index, game_heap::start, low);
  set_heap_word(cpu, index, game_heap::size, high - low);
  set_heap_word(cpu, index, game_heap::not_created, 0);
  set_heap_word(cpu, index, game_heap::kind, kind);
}

// Only notes the wish. No heap is made or destroyed until lbHeap_80015900 runs, so a caller can
// set several flags first and then reset once.
void lbHeap_800158D0(Cpu& cpu) { set_heap_word(cpu, cpu.regs.gpr[3], game_heap::not_needed, cpu.regs.gpr[4]); }
void lbHeap_800158E8(Cpu& cpu) { cpu.regs.gpr[3] = heap_word(cpu, cpu.regs.gpr[3], game_heap::not_needed); }

// Brings the heaps into line with the not_needed flags in a fixed order: drop unwanted optional
// heaps, measure what the wanted ones leave free, remake heaps 0 and 1 over that, then create the
// wanted heaps that are missing. Dropping comes first so that heaps 0 and 1 can take over the
// space. An optional heap that is wanted and already exists is left alone and keeps its contents.
void lbHeap_80015900(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  for (u32 i = game_heap::kFirstOptional; i < game_heap::kHeaps; ++i) {
    if (heap_word(cpu, i, game_heap::not_needed) != 1 || heap_word(cpu, i, game_heap::not_created) != 0) continue;
    if (heap_word(cpu, i, game_heap::kind) != game_heap::kOsHeap) {
      // Releasing the region also returns its blocks to the shared pool, so blocks still allocated
      // in this heap end here.
      call_args<at::lbHeap_80015900, at::lbMemory_80014EEC>(cpu, heap_word(cpu, i, game_heap::region));
      set_heap_word(cpu, i, game_heap::region, 0xFFFFFFFF);
    } else {
      call_args<at::lbHeap_80015900, at::OSDestroyHeap>(cpu, heap_word(cpu, i, game_heap::os_heap));
      set_heap_word(cpu, i, game_heap::os_heap, 0xFFFFFFFF);
    }
    set_heap_word(cpu, i, game_heap::not_created, 1);
  }
  // The bounds start as the whole arenas and are narrowed by the wanted heaps. With a main arena
  // of 0x80500000 to 0x81700000, a bottom heap of 0x100000 raises lo to 0x80600000 and a top heap
  // of 0x200000 lowers hi to 0x81500000; heap 0 then gets what lies between.
  u32 lo = rt::read32(cpu, game_heap::main_low);
  u32 hi = rt::read32(cpu, game_heap::main_high);
  u32 alo = rt::read32(cpu, game_heap::aram_low);
  // Constant because no kind is placed at the top of ARAM; only the low bound can move.
  const u32 ahi = rt::read32(cpu, game_heap::aram_high);
  for (u32 i = game_heap::kFirstOptional; i < game_heap::kHeaps; ++i) {
    if (heap_word(cpu, i, game_heap::not_needed) != 0) continue;
    const u32 start = heap_word(cpu, i, game_heap::start);
    const u32 end = start + heap_word(cpu, i, game_heap::size);
    switch (heap_word(cpu, i, game_heap::kind)) {
      // Taking the outermost edge makes the loop independent of heap order. It also means that an
      // unwanted heap lying between the arena's edge and a wanted one does not add its space to
      // heap 0 or 1.
      case game_heap::kAramBottom: alo = std::max(alo, end); break;
      case game_heap::kMainTop: hi = start < hi ? start : hi; break;
      case game_heap::kMainBottom: lo = std::max(lo, end); break;
      default: break;
    }
  }
  const u32 main = call_args<at::lbHeap_80015900, at::TUL_CreateMainHeap>(cpu, lo, hi);
  set_fixed_heap(cpu, game_heap::kMain, game_heap::os_heap, main, lo, hi, game_heap::kOsHeap);
  // The old ARAM region has to go back to the pool before lbMemory_800154D4 takes a new one, since
  // that call overwrites the only record of it. The blocks of heap 1 go with it, so addresses
  // allocated there do not outlive a reset.
  call_from<at::lbHeap_80015900, at::lbMemory_800155A4>(cpu);
  const u32 aram = call_args<at::lbHeap_80015900, at::lbMemory_800154D4>(cpu, alo, ahi);
  set_fixed_heap(cpu, game_heap::kAram, game_heap::region, aram, alo, ahi, game_heap::kAramRest);
  // Missing heaps are created at the place fixed by lbHeap_80015F3C, which the bounds above have
  // already kept clear of heaps 0 and 1.
  for (u32 i = game_heap::kFirstOptional; i < game_heap::kHeaps; ++i) {
    if (heap_word(cpu, i, game_heap::not_needed) != 0 || heap_word(cpu, i, game_heap::not_created) != 1) continue;
    const u32 start = heap_word(cpu, i, game_heap::start);
    const u32 end = start + heap_word(cpu, i, game_heap::size);
    if (heap_word(cpu, i, game_heap::kind) != game_heap::kOsHeap) {
      set_heap_word(cpu, i, game_heap::region, call_args<at::lbHeap_80015900, at::lbMemory_80014E24>(cpu, start, end));
    } else {
      set_heap_word(cpu, i, game_heap::os_heap, call_args<at::lbHeap_80015900, at::OSCreateHeap>(cpu, start, end));
    }
    set_heap_word(cpu, i, game_heap::not_created, 0);
  }
}

// Returns 0 when the heap exists and nonzero when it does not.
void lbHeap_80015BB8(Cpu& cpu) { cpu.regs.gpr[3] = heap_word(cpu, cpu.regs.gpr[3], game_heap::not_created); }

// Kept as the guest keeps them: r28 the size, r29 the index and then the
// engine's heap, r30 the interrupt state, r31 the record and then the result.
void lbHeap_80015BD0(Cpu& cpu) {
  // Allocates r4 bytes from heap r3 and returns 0 if that heap is not created. What comes back
  // otherwise depends on the kind: TUL_MemAlloc's result for kOsHeap, the block's address for
  // kAramRest, and the MemBlock record for the other region kinds. A record stays valid when
  // compaction moves its block, while heap 1, which lbHeap_80015D6C does not compact, can give out
  // the bare address.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  // Saves r31, r30, r29 and r28 at offsets 28, 24, 20 and 16; the loop near the end must use the
  // same offsets.
  for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, 28 - 4 * (31 - n));
  r.gpr[29] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  // Interrupts stay off until the result is ready, so that no handler sees the engine's current
  // heap switched or a block list half changed.
  call_guest_at_bl<at::lbHeap_80015BD0, os_interrupts::OSDisableInterrupts>(cpu);
  r.gpr[5] = r.gpr[29] * game_heap::kBytes;
  r.gpr[4] = game_heap::kSet + r.gpr[5];
  r.gpr[0] = rt::read32(cpu, r.gpr[4] + game_heap::kRecords + game_heap::not_created);
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = r.gpr[4] + game_heap::kRecords;
  // The compare leaves the condition register as the guest would have it; the C++ test below does
  // the branching.
  ppc::cmpw(r, 0, r.gpr[0], 0);
  if (r.gpr[0] != 0) {
    r.gpr[31] = 0;
  } else {
    r.gpr[0] = rt::read32(cpu, r.gpr[31] + game_heap::kind);
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (r.gpr[0] == game_heap::kOsHeap) {
      // The engine allocates from its current heap, so that heap is remembered, replaced by this
      // record's and put back after the allocation.
      call_guest_at_bl<at::lbHeap_80015BD0, at::TUL_GetHeap>(cpu);
      r.gpr[29] = r.gpr[3];
      r.gpr[3] = rt::read32(cpu, r.gpr[31] + game_heap::os_heap);
      call_guest_at_bl<at::lbHeap_80015BD0, at::TUL_SetHeap, 0>(cpu);
      r.gpr[3] = r.gpr[28];
      call_guest_at_bl<at::lbHeap_80015BD0, at::TUL_MemAlloc>(cpu);
      r.gpr[31] = r.gpr[3];
      r.gpr[3] = r.gpr[29];
      call_guest_at_bl<at::lbHeap_80015BD0, at::TUL_SetHeap, 1>(cpu);
    } else {
      r.gpr[3] = rt::read32(cpu, r.gpr[31] + game_heap::region);
      r.gpr[4] = r.gpr[28];
      call_guest_at_bl<at::lbHeap_80015BD0, at::lbMemory_80014FC8>(cpu);
      // The kind must be read before r31 changes from the heap record to the new block.
      r.gpr[0] = rt::read32(cpu, r.gpr[31] + game_heap::kind);
      r.gpr[31] = r.gpr[3];
      ppc::cmpw(r, 0, r.gpr[0], game_heap::kAramRest);
      if (r.gpr[0] == game_heap::kAramRest) r.gpr[31] = rt::read32(cpu, r.gpr[31] + 4);
    }
  }
  r.gpr[3] = r.gpr[30];
  call_guest_at_bl<at::lbHeap_80015BD0, os_interrupts::OSRestoreInterrupts>(cpu);
  r.gpr[3] = r.gpr[31];
  // The saved link register lies at offset 36, just above this 32-byte frame, so it is read while
  // r1 still points to the frame.
  r.gpr[0] = rt::read32(cpu, r.gpr[1] + 36);
  for (u32 n = 31; n >= 28; --n) restore_gpr(cpu, n, 28 - 4 * (31 - n));
  r.gpr[1] += 32;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// Frees r4 in heap r3. For region kinds r4 must be the block's current address, because
// lbMemFreeToHeap searches by address and not by MemBlock record.
void lbHeap_80015CA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 index = cpu.regs.gpr[3];
  const u32 address = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<at::lbHeap_80015CA8>(cpu);
  if (heap_word(cpu, index, game_heap::not_created) != 0)
    call_args<at::lbHeap_80015CA8, at::__assert>(cpu, kFreeFile, kFreeLine, kFreeCondition);
  if (heap_word(cpu, index, game_heap::kind) != game_heap::kOsHeap) {
    call_args<at::lbHeap_80015CA8, at::lbMemFreeToHeap>(cpu, heap_word(cpu, index, game_heap::region), address);
  } else {
    const u32 engine_heap = call_from<at::lbHeap_80015CA8, at::TUL_GetHeap>(cpu);
    call_args<at::lbHeap_80015CA8, at::TUL_SetHeap, 0>(cpu, heap_word(cpu, index, game_heap::os_heap));
    call_args<at::lbHeap_80015CA8, at::TUL_Free>(cpu, address);
    call_args<at::lbHeap_80015CA8, at::TUL_SetHeap, 1>(cpu, engine_heap);
  }
  restore_interrupts_from<at::lbHeap_80015CA8>(cpu, level);
}

// Starts compaction of an optional heap and returns 1 if a move was begun; the callback then runs
// with its argument once the last block is in place. A result of 0 means that nothing had to move
// or that the index was 0 or 1, and the callback is not called. The heap must exist and be of a
// region kind, since its region word is used directly.
void lbHeap_80015D6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 index = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 argument = cpu.regs.gpr[5];
  const u32 level = disable_interrupts_from<at::lbHeap_80015D6C>(cpu);
  u32 result = 0;
  if (index >= game_heap::kFirstOptional)
    result = call_args<at::lbHeap_80015D6C, at::lbMemory_8001529C>(cpu, heap_word(cpu, index, game_heap::region),
                                                                   callback, argument);
  restore_interrupts_from<at::lbHeap_80015D6C>(cpu, level);
  cpu.regs.gpr[3] = result;
}

template <u32 K, class... Args>
void report(Cpu& cpu, u32 format, Args... args) {
  // OSReport takes variable arguments, and under the PowerPC calling convention a condition bit
  // tells such a callee whether floating-point registers carry any. Here none do.
  clear_float_args_flag(cpu);
  call_args<at::lbHeap_80015DF8, at::OSReport, K>(cpu, format, args...);
}

void lbHeap_80015DF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  report<0>(cpu, kReportTitle);
  for (u32 i = 0; i < game_heap::kHeaps; ++i) {
    report<1>(cpu, kReportName, rt::read32(cpu, at::lbHeap_803BA448 + 4 * i));
    if (heap_word(cpu, i, game_heap::not_created) != 0) {
      report<2>(cpu, kReportAbsent);
    } else {
      // For regions this is the sum of the gaps, not the largest piece that can be allocated.
      const u32 free =
          heap_word(cpu, i, game_heap::kind) != game_heap::kOsHeap
              ? call_args<at::lbHeap_80015DF8, at::lbMemory_80014F7C>(cpu, heap_word(cpu, i, game_heap::region))
              : call_args<at::lbHeap_80015DF8, at::OSCheckHeap>(cpu, heap_word(cpu, i, game_heap::os_heap));
      report<3>(cpu, kReportUsed, (heap_word(cpu, i, game_heap::size) - free) >> 10);
      // Signed division rounds towards zero, unlike the shift used for the size: a free count of
      // -1 prints as 0 KiB here.
      report<4>(cpu, kReportFree, u32(i32(free) / 1024), free);
    }
    // Printed for absent heaps too, since their size comes from the layout table and not from a
    // live heap.
    report<5>(cpu, kReportSize, heap_word(cpu, i, game_heap::size) >> 10, heap_word(cpu, i, game_heap::size));
  }
  const u32 m = rt::read32(cpu, game_heap::main_high) - rt::read32(cpu, game_heap::main_low);
  report<6>(cpu, kReportMainArena, u32(i32(m) / 1024), m);
  const u32 a = rt::read32(cpu, game_heap::aram_high) - rt::read32(cpu, game_heap::aram_low);
  report<7>(cpu, kReportAramArena, u32(i32(a) / 1024), a);
}

// Sets up the records without creating a heap. lbMemory_8001564C must have run before, because the
// ARAM bounds fetched here are the ones it stores.
void lbHeap_80015F3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<at::lbHeap_80015F3C, at::TUL_GetNextArena>(cpu, game_heap::main_low, game_heap::main_high);
  call_args<at::lbHeap_80015F3C, at::lbMemory_800154BC>(cpu, game_heap::aram_low, game_heap::aram_high);
  for (u32 i = 0; i < game_heap::kHeaps; ++i) {
    set_heap_word(cpu, i, game_heap::os_heap, 0xFFFFFFFF);
    set_heap_word(cpu, i, game_heap::region, 0xFFFFFFFF);
    set_heap_word(cpu, i, game_heap::start, 0);
    set_heap_word(cpu, i, game_heap::size, 0);
    set_heap_word(cpu, i, game_heap::kind, 1);
    // With both flags at 1 the first lbHeap_80015900 finds nothing to destroy, and leaves out each
    // optional heap that lbHeap_800158D0 has not asked for.
    set_heap_word(cpu, i, game_heap::not_needed, 1);
    set_heap_word(cpu, i, game_heap::not_created, 1);
  }
  for (u32 e = at::lbHeap_803BA380;; e += heap_layout::kBytes) {
    const u32 l = rt::read32(cpu, e + heap_layout::heap);
    if (l == game_heap::kNoHeap) break;
    set_heap_word(cpu, l, game_heap::kind, rt::read32(cpu, e + heap_layout::kind));
    set_heap_word(cpu, l, game_heap::size, rt::read32(cpu, e + heap_layout::size));
    const u32 g = rt::read32(cpu, e + heap_layout::anchor);
    const u32 kind = heap_word(cpu, l, game_heap::kind);
    const u32 size = heap_word(cpu, l, game_heap::size);
    // Placed against the arena itself. A top heap of 0x200000 under a main_high of 0x81700000
    // starts at 0x81500000.
    if (g == game_heap::kNoHeap) {
      if (kind == game_heap::kAramBottom)
        set_heap_word(cpu, l, game_heap::start, rt::read32(cpu, game_heap::aram_low));
      else if (kind == game_heap::kMainTop)
        set_heap_word(cpu, l, game_heap::start, rt::read32(cpu, game_heap::main_high) - size);
      else if (kind == game_heap::kMainBottom)
        set_heap_word(cpu, l, game_heap::start, rt::read32(cpu, game_heap::main_low));
      continue;
    }
    // The anchor's start must already be known, so its entry has to come earlier in the table.
    // Continuing the example, a top heap of 0x100000 anchored to the one at 0x81500000 starts at
    // 0x81400000.
    const u32 anchor_start = heap_word(cpu, g, game_heap::start);
    if (kind == game_heap::kAramBottom || kind == game_heap::kMainBottom)
      set_heap_word(cpu, l, game_heap::start, anchor_start + heap_word(cpu, g, game_heap::size));
    else if (kind == game_heap::kMainTop)
      set_heap_word(cpu, l, game_heap::start, anchor_start - size);
  }
}

constexpr Port kPorts[] = {
    {at::lbHeap_800158D0, lbHeap_800158D0, rt::return_kind::none},
    {at::lbHeap_800158E8, lbHeap_800158E8, rt::return_kind::r3},
    {at::lbHeap_80015900, lbHeap_80015900, rt::return_kind::none},
    {at::lbHeap_80015BB8, lbHeap_80015BB8, rt::return_kind::r3},
    {at::lbHeap_80015BD0, lbHeap_80015BD0, rt::return_kind::r3},
    {at::lbHeap_80015CA8, lbHeap_80015CA8, rt::return_kind::none},
    {at::lbHeap_80015D6C, lbHeap_80015D6C, rt::return_kind::r3},
    {at::lbHeap_80015DF8, lbHeap_80015DF8, rt::return_kind::none},
    {at::lbHeap_80015F3C, lbHeap_80015F3C, rt::return_kind::none},
};
// Entries must stay in ascending order of guest address; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbheap
