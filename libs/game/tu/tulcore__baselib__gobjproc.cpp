// Per-frame processes of scheduler entities: set-up from their pool, the
// priority lists the frame runner walks (ordered by entity list, then entity,
// then age), the entity's own chain, and removal, deferred for the process
// whose callback is running.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/gobj_lib.h"
#include "game/records/gobj_proc.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_tulcore_baselib_gobjproc {
namespace {

namespace at {
// Keeps every process in two structures at once: a doubly linked list for its priority, and a
// singly linked chain from its entity. Set-up takes a process from the pool, fills it and queues
// it, which links it into both. Removal unqueues it from the priority list, cuts it from the chain
// and gives it back to the pool. The process now running is only flagged for removal, unless
// deferred requests are being applied. Queueing and unqueueing also keep the runner's saved next
// process right during that phase.
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_GObjProc_QueueProc = 0x8038FAA8;
constexpr u32 TUL_GObjProc_UnqueueProc = 0x8038FC18;
constexpr u32 TUL_GObjProc_UnlinkProcFromGObj = 0x8038FCE4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjProc_RemoveAllProcs = 0x8038FED4;
constexpr u32 gobjproc_file = 0x80408480;
constexpr u32 gobjproc_priority_expression = 0x8040848C;
constexpr u32 TUL_GObjLibInitData = 0x804CE380;
constexpr u32 gobjproc_alloc_data = 0x804CE3B8;
constexpr u32 TUL_GObj_DelayedProcInfo = 0x804CE3E4;
constexpr u32 gobjproc_alloc_expression = 0x804D6060;
constexpr u32 TUL_GObj_NextInvokedProc = 0x804D7830;
constexpr u32 TUL_GObj_CurrentInvokedSLink = 0x804D7834;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_GObjProcHead = 0x804D7840;
constexpr u32 TUL_GObj_ProcList = 0x804D7844;
}  // namespace at

namespace gobj = tul_gobj;
namespace proc = tul_gobj_proc;
namespace delayed = tul_gobj_delayed_proc_info;

u32 field(Cpu& cpu, u32 process, u32 offset) { return rt::read32(cpu, process + offset); }

// The slot of TUL_GObj_ProcList for priority p and entity list l.
u32 last_slot(Cpu& cpu, u32 p, u32 l) {
  // Row p holds one word for each entity list: with p_link_max 3, lists is 4, and priority 2 with
  // list 1 is slot 2 * 4 + 1 = 9. The slot holds the last process of that pair, or 0.
  const u32 lists = rt::read8(cpu, at::TUL_GObjLibInitData + tul_gobj_lib_init_data::p_link_max) + 1;
  return rt::read32(cpu, at::TUL_GObj_ProcList) + 4 * (p * lists + l);
}
u32 head_slot(Cpu& cpu, u32 p) { return rt::read32(cpu, at::TUL_GObj_GObjProcHead) + 4 * p; }

// While this flag is set the running process counts as finished, so requests against it are
// carried out at once instead of being recorded again.
bool applying(Cpu& cpu) {
  return (rt::read8(cpu, at::TUL_GObj_DelayedProcInfo + delayed::flags) & delayed::kApplying) != 0;
}

// The running process is removed only after its callback returns.
bool removal_deferred(Cpu& cpu, u32 process) {
  return !applying(cpu) && rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc) == process;
}
void defer_removal(Cpu& cpu) {
  // The flag alone is enough, with no process recorded, because only the current process is ever
  // deferred.
  const u32 addr = at::TUL_GObj_DelayedProcInfo + delayed::flags;
  rt::write8(cpu, addr, rt::read8(cpu, addr) | delayed::kRemovePending);
}

// The first process of g's chain with priority p, or 0.
u32 first_of_priority(Cpu& cpu, u32 g, u32 p) {
  // The chain has the newest process at its head, so the first match is the entity's latest at
  // this priority, which is also its last in the priority list.
  for (u32 q = rt::read32(cpu, g + gobj::procs); q != 0; q = field(cpu, q, proc::next_of_gobj))
    if (rt::read8(cpu, q + proc::s_link) == p) return q;
  return 0;
}

// The old successor's prev still points at q afterwards; TUL_GObjProc_QueueProc repairs it once
// enqueue returns.
void insert_after(Cpu& cpu, u32 process, u32 q) {
  rt::write32(cpu, process + proc::next, field(cpu, q, proc::next));
  rt::write32(cpu, q + proc::next, process);
  rt::write32(cpu, process + proc::prev, q);
}

// Links the process into its priority list behind the processes of the
// entities ahead of its own and of the lower entity lists.
void enqueue(Cpu& cpu, u32 process, u32 e, u32 p, u32 l) {
  // An empty slot means that no process of this priority belongs to list l, so the new one is the
  // last of its pair and only the lower lists are left to search.
  const u32 slot = last_slot(cpu, p, l);
  if (rt::read32(cpu, slot) == 0) {
    rt::write32(cpu, slot, process);
  } else {
    // The walk goes from the entity itself towards the head of its list, so the entity must
    // already be linked there. If entities A, B, C are in order and only A and C have processes at
    // p, one for B goes after A's latest and the slot keeps C's.
    for (u32 g = e; g != 0; g = rt::read32(cpu, g + gobj::p_prev)) {
      const u32 q = first_of_priority(cpu, g, p);
      if (q == 0) continue;
      if (rt::read32(cpu, slot) == q) rt::write32(cpu, slot, process);
      insert_after(cpu, process, q);
      return;
    }
  }
  // Reached when nothing in list l comes before the process. The nearest lower list with a process
  // supplies the predecessor; testing k before the decrement lets l = 0 skip the loop without
  // wrapping.
  for (u32 k = l; k-- > 0;) {
    const u32 q = rt::read32(cpu, last_slot(cpu, p, k));
    if (q != 0) {
      insert_after(cpu, process, q);
      return;
    }
  }
  // With no predecessor at all the process becomes the head. This also holds when the slot was
  // taken, by a process of an entity further down the list.
  rt::write32(cpu, process + proc::next, rt::read32(cpu, head_slot(cpu, p)));
  rt::write32(cpu, head_slot(cpu, p), process);
  rt::write32(cpu, process + proc::prev, 0);
}

void TUL_GObjProc_QueueProc(Cpu& cpu) {
  const u32 process = cpu.regs.gpr[3];
  const u32 e = field(cpu, process, proc::gobj);
  const u32 p = rt::read8(cpu, process + proc::s_link);
  const u32 l = rt::read8(cpu, e + gobj::p_link);
  // This has to come before the process joins the entity's chain: otherwise first_of_priority
  // could return the process itself and it would be linked after itself.
  enqueue(cpu, process, e, p, l);
  const u32 next = field(cpu, process, proc::next);
  if (next != 0) rt::write32(cpu, next + proc::prev, process);
  // Pushing at the head keeps the chain newest first, the order first_of_priority relies on.
  rt::write32(cpu, process + proc::next_of_gobj, rt::read32(cpu, e + gobj::procs));
  rt::write32(cpu, e + gobj::procs, process);
  // Queued right after the running process while the runner applies deferred
  // requests: it is the one the runner calls next.
  if (applying(cpu) && field(cpu, process, proc::prev) == rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc) &&
      field(cpu, process, proc::next) == rt::read32(cpu, at::TUL_GObj_NextInvokedProc) &&
      p == rt::read32(cpu, at::TUL_GObj_CurrentInvokedSLink))
    rt::write32(cpu, at::TUL_GObj_NextInvokedProc, process);
}

// Leaves the entity's chain and the process's own links untouched; gobjplink reads next_of_gobj
// after this call to move on to the next process. The entity's p_link must still be the one it was
// queued under, or the wrong slot is checked.
void TUL_GObjProc_UnqueueProc(Cpu& cpu) {
  const u32 process = cpu.regs.gpr[3];
  // The runner's saved next would otherwise be a process that is no longer in the list.
  if (applying(cpu) && rt::read32(cpu, at::TUL_GObj_NextInvokedProc) == process)
    rt::write32(cpu, at::TUL_GObj_NextInvokedProc, field(cpu, process, proc::next));
  const u32 e = field(cpu, process, proc::gobj);
  const u32 p = rt::read8(cpu, process + proc::s_link);
  const u32 l = rt::read8(cpu, e + gobj::p_link);
  const u32 slot = last_slot(cpu, p, l);
  // The last of its pair hands the slot to its predecessor only if that belongs to the same entity
  // list. If A of list 1 is followed by B of list 2, removing B clears the slot for list 2 and
  // does not store A there.
  if (rt::read32(cpu, slot) == process) {
    const u32 prev = field(cpu, process, proc::prev);
    const bool same_list = prev != 0 && rt::read8(cpu, field(cpu, prev, proc::gobj) + gobj::p_link) == l;
    rt::write32(cpu, slot, same_list ? prev : 0);
  }
  const u32 prev = field(cpu, process, proc::prev);
  if (prev != 0)
    rt::write32(cpu, prev + proc::next, field(cpu, process, proc::next));
  else
    rt::write32(cpu, head_slot(cpu, p), field(cpu, process, proc::next));
  const u32 next = field(cpu, process, proc::next);
  if (next != 0) rt::write32(cpu, next + proc::prev, field(cpu, process, proc::prev));
}

// Unqueues the process (a guest call from Caller) and takes it out of its
// entity's chain, which must hold it.
template <u32 Caller>
void unlink_from_gobj(Cpu& cpu, u32 process) {
  const u32 e = field(cpu, process, proc::gobj);
  cpu.regs.gpr[3] = process;
  call_guest_at_bl_or_last<Caller, at::TUL_GObjProc_UnqueueProc>(cpu);
  // link is the address of the word that points at the current process, so the chain's head needs
  // no case of its own. In C, B, A, removing B stops at C's next_of_gobj and stores A there.
  u32 link = e + gobj::procs;
  while (rt::read32(cpu, link) != process) link = rt::read32(cpu, link) + proc::next_of_gobj;
  rt::write32(cpu, link, field(cpu, process, proc::next_of_gobj));
}

// Call only after the process is out of both its priority list and its entity's chain, since the
// block goes back to the pool.
template <u32 Caller>
void free_proc(Cpu& cpu, u32 process) {
  cpu.regs.gpr[3] = at::gobjproc_alloc_data;
  cpu.regs.gpr[4] = process;
  call_guest_at_bl_or_last<Caller, at::TUL_ObjFree>(cpu);
}

void TUL_GObjProc_UnlinkProcFromGObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  unlink_from_gobj<at::TUL_GObjProc_UnlinkProcFromGObj>(cpu, cpu.regs.gpr[3]);
}

void TUL_GObj_SetupProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The arguments are saved before the allocation call reuses r3. The priority is cut to its low
  // byte, the width of s_link.
  const u32 e = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 p = cpu.regs.gpr[5] & 0xFF;
  cpu.regs.gpr[3] = at::gobjproc_alloc_data;
  call_guest_at_bl_or_last<at::TUL_GObj_SetupProc, at::TUL_ObjAlloc>(cpu);
  const u32 process = cpu.regs.gpr[3];
  if (process == 0) call___assert(cpu, at::gobjproc_file, 31, at::gobjproc_alloc_expression, 0);
  // A priority above the limit would index past the ends of both the head table and the
  // last-process table.
  if (p > rt::read8(cpu, at::TUL_GObjLibInitData + tul_gobj_lib_init_data::p_priority_max))
    call___assert(cpu, at::gobjproc_file, 216, at::gobjproc_priority_expression, 1);
  rt::write8(cpu, process + proc::s_link, u8(p));
  const u32 flags = process + proc::flags;
  rt::write8(cpu, flags, rt::read8(cpu, flags) & ~proc::kPaused);
  rt::write8(cpu, flags, rt::read8(cpu, flags) & ~proc::kDisabled);
  // Setting every bit of the run phase gives a value outside 0 to 2, the phases gobjplink steps
  // through, so a new process does not match any of them.
  rt::write8(cpu, flags, rt::read8(cpu, flags) | proc::kRunPhase);
  // The entity and s_link must be stored before queueing, which reads both to find the place.
  // next, prev and next_of_gobj are left for it to fill.
  rt::write32(cpu, process + proc::gobj, e);
  rt::write32(cpu, process + proc::callback, callback);
  cpu.regs.gpr[3] = process;
  call_guest_at_bl_or_last<at::TUL_GObj_SetupProc, at::TUL_GObjProc_QueueProc>(cpu);
  // The new process is the result, set again because the queueing call returns nothing in r3.
  cpu.regs.gpr[3] = process;
}

void TUL_GObjProc_RemoveProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 process = cpu.regs.gpr[3];
  // A deferred process stays linked and allocated, so its callback can go on using it.
  if (removal_deferred(cpu, process)) {
    defer_removal(cpu);
    return;
  }
  unlink_from_gobj<at::TUL_GObjProc_RemoveProc>(cpu, process);
  free_proc<at::TUL_GObjProc_RemoveProc>(cpu, process);
}

void TUL_GObjProc_RemoveAllProcs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 e = cpu.regs.gpr[3];
  for (u32 d = rt::read32(cpu, e + gobj::procs); d != 0;) {
    // Read before the process is unlinked and freed, after which its fields can no longer be
    // relied on.
    const u32 next = field(cpu, d, proc::next_of_gobj);
    if (removal_deferred(cpu, d)) {
      // The running process stays in the chain and the loop goes on past it, so the chain may not
      // be empty on return.
      defer_removal(cpu);
    } else {
      cpu.regs.gpr[3] = d;
      call_guest_at_bl_or_last<at::TUL_GObjProc_RemoveAllProcs, at::TUL_GObjProc_UnlinkProcFromGObj>(cpu);
      free_proc<at::TUL_GObjProc_RemoveAllProcs>(cpu, d);
    }
    d = next;
  }
}

constexpr Port kPorts[] = {
    {at::TUL_GObjProc_QueueProc, TUL_GObjProc_QueueProc, rt::return_kind::none},
    {at::TUL_GObjProc_UnqueueProc, TUL_GObjProc_UnqueueProc, rt::return_kind::none},
    {at::TUL_GObjProc_UnlinkProcFromGObj, TUL_GObjProc_UnlinkProcFromGObj, rt::return_kind::none},
    {at::TUL_GObj_SetupProc, TUL_GObj_SetupProc, rt::return_kind::r3},
    {at::TUL_GObjProc_RemoveProc, TUL_GObjProc_RemoveProc, rt::return_kind::none},
    {at::TUL_GObjProc_RemoveAllProcs, TUL_GObjProc_RemoveAllProcs, rt::return_kind::none},
};
// The addresses must rise from entry to entry, which is checked at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobjproc
