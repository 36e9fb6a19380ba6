/*
 * Splits the guest's arena into an audio heap and a main heap, in two halves that share one guest
 * stack frame. The first half opens the frame, fills in part of the memory report and starts the
 * allocator, leaving the arena's top in r28 and the allocator's new low end in r31. The second
 * half reads both registers, creates the heaps and closes the frame. It therefore has to run after
 * the first, with r28 and r31 unchanged in between.
 */
#include "game/shared/os_init.h"

#include "game/shared/guest_calls.h"

namespace korv::game {
namespace {

namespace at {
constexpr u32 OSSetCurrentHeap = 0x80344068;
constexpr u32 OSInitAlloc = 0x80344078;
constexpr u32 OSCreateHeap = 0x803440E8;
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 OSGetArenaLo = 0x803444D0;
constexpr u32 OSSetArenaLo = 0x803444E0;
constexpr u32 OSGetPhysicalMemSize = 0x80347BE4;
constexpr u32 TUL_OSInit = 0x80375304;
constexpr u32 TUL_ObjSetHeap = 0x8037A94C;
constexpr u32 memReport = 0x804C0954;
constexpr u32 current_heap = 0x804D5E00;
constexpr u32 iparam_heap_max_num = 0x804D5E14;
constexpr u32 iparam_audio_heap_size = 0x804D5E18;
constexpr u32 TUL_Synth_804D6018 = 0x804D6018;
constexpr u32 tul_heap_next_arena_lo = 0x804D76B8;
constexpr u32 tul_heap_next_arena_hi = 0x804D76BC;
}  // namespace at

// The engine's memory report.
namespace mem_report {
constexpr u32 total = 0x00;
constexpr u32 system = 0x04;
constexpr u32 xfb = 0x08;
constexpr u32 fifo = 0x0C;
constexpr u32 main_heap = 0x10;
}  // namespace mem_report

constexpr u32 kFrame = 24;
constexpr u32 kFirstSaved = 28;
constexpr u32 kSaves = 8;

// Rounding goes inwards to 32 bytes, keeping the heaps within the arena: 0x1001 goes up to 0x1020,
// 0x103F down to 0x1020.
u32 align_up(u32 x) { return (x + 31) & ~31u; }
u32 align_down(u32 x) { return x & ~31u; }

}  // namespace

SavedFrame os_init_allocator(rt::Cpu& cpu) {
  constexpr u32 self = at::TUL_OSInit;
  auto& r = cpu.regs.gpr;
  const SavedFrame frame = enter_saved_frame(cpu, kFrame, kFirstSaved, kSaves);
  r[30] = at::memReport - 12;
  r[29] = call_from<self, at::OSGetArenaLo, 0>(cpu);
  r[28] = call_from<self, at::OSGetArenaHi, 0>(cpu);
  rt::write32(cpu, at::memReport + mem_report::total, call_from<self, at::OSGetPhysicalMemSize>(cpu));
  const u32 lo2 = call_from<self, at::OSGetArenaLo, 1>(cpu);
  const u32 hi2 = call_from<self, at::OSGetArenaHi, 1>(cpu);
  const u32 carved = word(cpu, at::memReport + mem_report::xfb) + word(cpu, at::memReport + mem_report::fifo);
  // Total less the free arena span and the carved part: 0x1800000 with a span of 0x1300000 and
  // 0x100000 carved leaves 0x400000.
  rt::write32(cpu, at::memReport + mem_report::system,
              word(cpu, at::memReport + mem_report::total) + lo2 - hi2 - carved);
  // Third argument of OSInitAlloc, set by hand because the list below holds only two.
  r[5] = word(cpu, at::iparam_heap_max_num);
  r[31] = call_from<self, at::OSInitAlloc>(cpu, {r[29], r[28]});
  return frame;
}

void os_init_heaps(rt::Cpu& cpu, const SavedFrame& frame) {
  constexpr u32 self = at::TUL_OSInit;
  auto& r = cpu.regs.gpr;
  const u32 hi = align_down(r[28]);
  const u32 lo = align_up(r[31]);
  const u32 audio_size = word(cpu, at::iparam_audio_heap_size);
  rt::write32(cpu, at::TUL_Synth_804D6018, call_from<self, at::OSCreateHeap, 0>(cpu, {lo, lo + audio_size}));
  // The main heap begins exactly where the audio heap ends.
  const u32 main_lo = lo + word(cpu, at::iparam_audio_heap_size);
  rt::write32(cpu, at::tul_heap_next_arena_lo, main_lo);
  rt::write32(cpu, at::tul_heap_next_arena_hi, hi);
  rt::write32(cpu, at::current_heap, call_from<self, at::OSCreateHeap, 1>(cpu, {main_lo, hi}));
  call_from<self, at::OSSetCurrentHeap>(cpu, {word(cpu, at::current_heap)});
  const u32 size = hi - main_lo;
  rt::write32(cpu, at::memReport + mem_report::main_heap, size);
  call_from<self, at::TUL_ObjSetHeap>(cpu, {size, 0});
  // The last of its calls of OSSetArenaLo, whether or not the one before
  // still stands at its site.
  call_from<self, at::OSSetArenaLo, 1>(cpu, {hi});
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game
