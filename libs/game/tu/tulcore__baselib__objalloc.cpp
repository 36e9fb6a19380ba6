// The engine's fixed-size object pools: a free list per pool chained through
// the objects' first words, grown one object at a time from the object arena
// or the engine heap, with optional ceilings on the count and on heap use.
#include "game/port.h"
#include "game/records/obj_alloc_data.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_tulcore_baselib_objalloc {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 OSCheckHeap = 0x80344168;
constexpr u32 TUL_GetHeap = 0x80375404;
constexpr u32 TUL_ObjSetHeap = 0x8037A94C;
constexpr u32 TUL_ObjAllocAddFree = 0x8037A968;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 _TUL_ObjAllocForgetMemory = 0x8037AE28;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 obj_heap = 0x80406E48;
constexpr u32 objalloc_file = 0x80406E58;
constexpr u32 objalloc_pool_expression = 0x804D5EB0;
constexpr u32 alloc_datas = 0x804D76E0;
}  // namespace at

namespace pool = tul_obj_alloc_data;

// The object arena at obj_heap.
namespace arena {
constexpr u32 start = 0;  // 0: pools grow from the engine heap
constexpr u32 cursor = 4;
constexpr u32 size = 8;
constexpr u32 remain = 12;
}  // namespace arena

u32 arena_word(Cpu& cpu, u32 field) { return rt::read32(cpu, at::obj_heap + field); }
u32 word(Cpu& cpu, u32 p, u32 field) { return rt::read32(cpu, p + field); }
void set_word(Cpu& cpu, u32 p, u32 field, u32 value) { rt::write32(cpu, p + field, value); }

void TUL_ObjSetHeap(Cpu& cpu) {
  const u32 size = cpu.regs.gpr[3];
  const u32 start = cpu.regs.gpr[4];
  rt::write32(cpu, at::obj_heap + arena::cursor, start);
  rt::write32(cpu, at::obj_heap + arena::start, start);
  rt::write32(cpu, at::obj_heap + arena::remain, size);
  rt::write32(cpu, at::obj_heap + arena::size, size);
}

struct Growth {
  u32 base;
  u32 count;  // 0: no room
};

// As many of the n objects as fit between the aligned cursor and the arena's
// end.
Growth grow_from_arena(Cpu& cpu, u32 p, u32 n, u32 size) {
  const u32 end = arena_word(cpu, arena::start) + arena_word(cpu, arena::size);
  const u32 mask = word(cpu, p, pool::align);
  const u32 base = (arena_word(cpu, arena::cursor) + mask) & ~mask;
  if (base > end) return {base, 0};
  u32 total = n * size;
  const u32 avail = end - base;
  if (avail < total) total = ppc::divwu(avail, size) * size;  // the whole objects that fit
  const u32 count = ppc::divwu(total, size);
  if (count == 0) return {base, 0};
  rt::write32(cpu, at::obj_heap + arena::cursor, base + total);
  rt::write32(cpu, at::obj_heap + arena::remain, end - arena_word(cpu, arena::cursor));
  return {base, count};
}

Growth grow_from_heap(Cpu& cpu, u32 n, u32 size) {
  const u32 total = n * size;
  cpu.regs.gpr[3] = total;
  call_guest_at_bl_or_last<at::TUL_ObjAllocAddFree, at::TUL_MemAlloc>(cpu);
  const u32 base = cpu.regs.gpr[3];
  if (base == 0) return {0, 0};
  rt::write32(cpu, at::obj_heap + arena::remain, arena_word(cpu, arena::remain) - total);
  return {base, n};
}

// Chains the new objects in ascending order in front of the free list.
void add_to_free_list(Cpu& cpu, u32 p, Growth g) {
  for (u32 i = 0; i + 1 < g.count; ++i) {
    const u32 size = word(cpu, p, pool::size);
    rt::write32(cpu, g.base + i * size, g.base + (i + 1) * size);
  }
  const u32 size = word(cpu, p, pool::size);
  const u32 head = word(cpu, p, pool::free_head);
  rt::write32(cpu, g.base + (g.count - 1) * size, head);
  set_word(cpu, p, pool::free_head, g.base);
  set_word(cpu, p, pool::free, word(cpu, p, pool::free) + g.count);
}

// r28 to r31 are the guest's registers across the calls.
void TUL_ObjAllocAddFree(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  save_gpr(cpu, 29, 28);
  save_gpr(cpu, 28, 24);
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = r.gpr[4];
  const u32 p = r.gpr[30];
  const u32 n = r.gpr[31];
  if (p == 0) call___assert(cpu, at::objalloc_file, 238, at::objalloc_pool_expression);
  const u32 size = word(cpu, p, pool::size);
  r.gpr[29] = size;
  const Growth g = arena_word(cpu, arena::start) != 0 ? grow_from_arena(cpu, p, n, size) : grow_from_heap(cpu, n, size);
  if (g.count != 0) add_to_free_list(cpu, p, g);
  r.gpr[3] = g.count;
  restore_gpr(cpu, 0, 44);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  restore_gpr(cpu, 28, 24);
  r.gpr[1] += 40;
  leave_block_port(cpu, entry_lr);
}

// The free bytes the heap-space ceiling is judged by: the arena's remainder,
// or what OSCheckHeap finds in the engine heap.
u32 heap_free_bytes(Cpu& cpu) {
  if (arena_word(cpu, arena::start) != 0) return arena_word(cpu, arena::remain);
  call_guest_at_bl_or_last<at::TUL_ObjAlloc, at::TUL_GetHeap>(cpu);
  call_guest_at_bl_or_last<at::TUL_ObjAlloc, at::OSCheckHeap>(cpu);
  return cpu.regs.gpr[3];
}

// Whether the pool may hand out another object.
bool within_limits(Cpu& cpu, u32 p) {
  if ((word(cpu, p, pool::flags) & pool::kNumLimitOn) && word(cpu, p, pool::used) >= word(cpu, p, pool::num_limit))
    return false;
  if (!(word(cpu, p, pool::flags) & pool::kHeapLimitOn)) return true;
  const u32 limit_num = word(cpu, p, pool::heap_limit_num);
  const u32 free_bytes = heap_free_bytes(cpu);
  const u32 limit_size = word(cpu, p, pool::heap_limit_size);
  if (limit_num == pool::kNoLimit) {
    // The pool may still hand out what it holds, but grows no more.
    if (free_bytes <= limit_size)
      set_word(cpu, p, pool::heap_limit_num, word(cpu, p, pool::used) + word(cpu, p, pool::free));
  } else if (free_bytes > limit_size) {
    set_word(cpu, p, pool::heap_limit_num, pool::kNoLimit);
  }
  return word(cpu, p, pool::used) < word(cpu, p, pool::heap_limit_num);
}

void TUL_ObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  // The heap-space check may have called OSCheckHeap, whose r3 is not ours.
  if (!within_limits(cpu, p)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (word(cpu, p, pool::free) == 0) {
    cpu.regs.gpr[3] = p;
    cpu.regs.gpr[4] = 1;
    call_guest_at_bl_or_last<at::TUL_ObjAlloc, at::TUL_ObjAllocAddFree>(cpu);
    cpu.regs.gpr[3] = 0;
    if (word(cpu, p, pool::free) == 0) return;
  }
  const u32 obj = word(cpu, p, pool::free_head);
  set_word(cpu, p, pool::free_head, rt::read32(cpu, obj));
  set_word(cpu, p, pool::used, word(cpu, p, pool::used) + 1);
  set_word(cpu, p, pool::free, word(cpu, p, pool::free) - 1);
  if (word(cpu, p, pool::peak) < word(cpu, p, pool::used)) set_word(cpu, p, pool::peak, word(cpu, p, pool::used));
  cpu.regs.gpr[3] = obj;
}

void TUL_ObjFree(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  const u32 obj = cpu.regs.gpr[4];
  rt::write32(cpu, obj, word(cpu, p, pool::free_head));
  set_word(cpu, p, pool::free_head, obj);
  set_word(cpu, p, pool::free, word(cpu, p, pool::free) + 1);
  set_word(cpu, p, pool::used, word(cpu, p, pool::used) - 1);
}

// Clears the pool and registers it at the head of the pool list, once.
void TUL_ObjAllocInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  const u32 size = cpu.regs.gpr[4];
  const u32 align = cpu.regs.gpr[5];
  if (p == 0) call___assert(cpu, at::objalloc_file, 389, at::objalloc_pool_expression);
  for (u32 link = at::alloc_datas; rt::read32(cpu, link) != 0;) {
    if (rt::read32(cpu, link) == p)
      rt::write32(cpu, link, word(cpu, p, pool::next));
    else
      link = rt::read32(cpu, link) + pool::next;
  }
  cpu.regs.gpr[3] = p;
  cpu.regs.gpr[4] = 0;
  cpu.regs.gpr[5] = pool::kSize;
  call_guest_at_bl_or_last<at::TUL_ObjAllocInit, at::memset>(cpu);
  set_word(cpu, p, pool::num_limit, pool::kNoLimit);
  set_word(cpu, p, pool::heap_limit_size, 0);
  set_word(cpu, p, pool::heap_limit_num, pool::kNoLimit);
  set_word(cpu, p, pool::align, align - 1);
  const u32 mask = word(cpu, p, pool::align);
  set_word(cpu, p, pool::size, (size + mask) & ~mask);
  set_word(cpu, p, pool::next, rt::read32(cpu, at::alloc_datas));
  rt::write32(cpu, at::alloc_datas, p);
}

void _TUL_ObjAllocForgetMemory(Cpu& cpu) { rt::write32(cpu, at::alloc_datas, 0); }

constexpr Port kPorts[] = {
    {at::TUL_ObjSetHeap, TUL_ObjSetHeap, rt::return_kind::none},
    {at::TUL_ObjAllocAddFree, TUL_ObjAllocAddFree, rt::return_kind::r3},
    {at::TUL_ObjAlloc, TUL_ObjAlloc, rt::return_kind::r3},
    {at::TUL_ObjFree, TUL_ObjFree, rt::return_kind::none},
    {at::TUL_ObjAllocInit, TUL_ObjAllocInit, rt::return_kind::none},
    {at::_TUL_ObjAllocForgetMemory, _TUL_ObjAllocForgetMemory, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_objalloc
