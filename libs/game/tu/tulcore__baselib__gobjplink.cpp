// Scheduler entities: creation from their pool, placement in an entity list by
// priority or next to another entity, moves to another list or priority, and
// freeing; a running process's own entity is freed or moved only after the
// process returns.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/gobj_lib.h"
#include "game/records/gobj_proc.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_tulcore_baselib_gobjplink {
namespace {

namespace at {
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_GObjProc_QueueProc = 0x8038FAA8;
constexpr u32 TUL_GObjProc_UnqueueProc = 0x8038FC18;
constexpr u32 TUL_GObjProc_RemoveAllProcs = 0x8038FED4;
constexpr u32 GObj_PReorder = 0x8038FF5C;
constexpr u32 CreateGObj = 0x8038FFB8;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObjPLink_ChangeGObjPri_Unk = 0x8039032C;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390B0C = 0x80390B0C;
constexpr u32 GObj_RemoveUserData = 0x80390BE4;
constexpr u32 gobjplink_file = 0x804084B8;
constexpr u32 gobjplink_link_expression = 0x804084C4;
constexpr u32 TUL_GObjLibInitData = 0x804CE380;
constexpr u32 gobj_alloc_data = 0x804CE38C;
constexpr u32 TUL_GObj_DelayedProcInfo = 0x804CE3E4;
constexpr u32 gobjplink_gobj_expression = 0x804D6068;
constexpr u32 TUL_GObj_CurrentInvokedProcGObj = 0x804D781C;
constexpr u32 plinklow_gobjs = 0x804D7828;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 TUL_GObj_804D783C = 0x804D783C;
}  // namespace at

namespace gobj = tul_gobj;
namespace proc = tul_gobj_proc;
namespace delayed = tul_gobj_delayed_proc_info;

// The insertion modes of CreateGObj and the move.
enum : u32 { kLastAmongEquals = 0, kFirstAmongEquals = 1, kAfterReference = 2, kBeforeReference = 3 };

u32 head_slot(Cpu& cpu, u32 p) { return rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * p; }
u32 tail_slot(Cpu& cpu, u32 p) { return rt::read32(cpu, at::plinklow_gobjs) + 4 * p; }
u32 priority(Cpu& cpu, u32 g) { return rt::read8(cpu, g + gobj::p_priority); }

// Links g into its list directly after a, at the head when a is 0.
void link_after(Cpu& cpu, u32 g, u32 a) {
  const u32 p = rt::read8(cpu, g + gobj::p_link);
  rt::write32(cpu, g + gobj::p_prev, a);
  if (a != 0) {
    rt::write32(cpu, g + gobj::p_next, rt::read32(cpu, a + gobj::p_next));
    rt::write32(cpu, a + gobj::p_next, g);
  } else {
    rt::write32(cpu, g + gobj::p_next, rt::read32(cpu, head_slot(cpu, p)));
    rt::write32(cpu, head_slot(cpu, p), g);
  }
  const u32 next = rt::read32(cpu, g + gobj::p_next);
  if (next != 0)
    rt::write32(cpu, next + gobj::p_prev, g);
  else
    rt::write32(cpu, tail_slot(cpu, p), g);
}

// Takes g out of its list; its own links keep their values.
void unlink(Cpu& cpu, u32 g) {
  const u32 p = rt::read8(cpu, g + gobj::p_link);
  const u32 prev = rt::read32(cpu, g + gobj::p_prev);
  if (prev != 0)
    rt::write32(cpu, prev + gobj::p_next, rt::read32(cpu, g + gobj::p_next));
  else
    rt::write32(cpu, head_slot(cpu, p), rt::read32(cpu, g + gobj::p_next));
  const u32 next = rt::read32(cpu, g + gobj::p_next);
  if (next != 0)
    rt::write32(cpu, next + gobj::p_prev, rt::read32(cpu, g + gobj::p_prev));
  else
    rt::write32(cpu, tail_slot(cpu, p), rt::read32(cpu, g + gobj::p_prev));
}

// GObj_PReorder as a guest call from the K-th of Caller's calls to it.
template <u32 Caller, u32 K>
void reorder(Cpu& cpu, u32 g, u32 a) {
  cpu.regs.gpr[3] = g;
  cpu.regs.gpr[4] = a;
  call_guest_at_bl_or_last<Caller, at::GObj_PReorder, K>(cpu);
}

// Places g in the list its p_link names by the insertion mode: by priority
// through GObj_PReorder, next to the reference inline, or nowhere.
template <u32 Caller>
void place(Cpu& cpu, u32 g, u32 mode, u32 reference) {
  const u32 p = rt::read8(cpu, g + gobj::p_link);
  switch (mode) {
    case kLastAmongEquals: {
      u32 x = rt::read32(cpu, tail_slot(cpu, p));
      while (x != 0 && priority(cpu, g) < priority(cpu, x)) x = rt::read32(cpu, x + gobj::p_prev);
      reorder<Caller, 0>(cpu, g, x);
      break;
    }
    case kFirstAmongEquals: {
      u32 x = rt::read32(cpu, head_slot(cpu, p));
      while (x != 0 && priority(cpu, x) < priority(cpu, g)) x = rt::read32(cpu, x + gobj::p_next);
      if (x != 0)
        reorder<Caller, 1>(cpu, g, rt::read32(cpu, x + gobj::p_prev));
      else
        reorder<Caller, 2>(cpu, g, rt::read32(cpu, tail_slot(cpu, p)));
      break;
    }
    case kAfterReference: link_after(cpu, g, reference); break;
    case kBeforeReference: link_after(cpu, g, rt::read32(cpu, reference + gobj::p_prev)); break;
    default: break;
  }
}

bool link_above_max(Cpu& cpu, u32 link) { return (link & 0xFF) > rt::read8(cpu, at::TUL_GObjLibInitData); }

// Whether g's own process is running and not in its deferred phase: then a
// free or a move of g is only recorded.
bool deferred(Cpu& cpu, u32 g) {
  const u8 flags = rt::read8(cpu, at::TUL_GObj_DelayedProcInfo + delayed::flags);
  return !(flags & delayed::kApplying) && rt::read32(cpu, at::TUL_GObj_CurrentInvokedProcGObj) == g;
}

void set_delayed_flag(Cpu& cpu, u8 bit) {
  const u32 addr = at::TUL_GObj_DelayedProcInfo + delayed::flags;
  rt::write8(cpu, addr, rt::read8(cpu, addr) | bit);
}

void GObj_PReorder(Cpu& cpu) { link_after(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

void CreateGObj(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 48);
  save_gprs(cpu, 26, 24);
  r.gpr[27] = r.gpr[3];  // mode
  r.gpr[28] = r.gpr[4];  // classifier
  r.gpr[29] = r.gpr[5];  // link
  r.gpr[30] = r.gpr[6];  // priority
  r.gpr[31] = r.gpr[7];  // reference
  if (link_above_max(cpu, r.gpr[29])) call___assert(cpu, at::gobjplink_file, 168, at::gobjplink_link_expression);
  r.gpr[3] = at::gobj_alloc_data;
  call_guest_at_bl_or_last<at::CreateGObj, at::TUL_ObjAlloc>(cpu);
  const u32 g = r.gpr[3];
  if (g != 0) {
    r.gpr[26] = g;
    rt::write16(cpu, g + gobj::classifier, u16(r.gpr[28]));
    rt::write8(cpu, g + gobj::p_link, u8(r.gpr[29]));
    rt::write8(cpu, g + gobj::gx_link, gobj::kNoGxLink);
    rt::write8(cpu, g + gobj::p_priority, u8(r.gpr[30]));
    rt::write8(cpu, g + gobj::gx_priority, 0);
    rt::write8(cpu, g + gobj::obj_kind, gobj::kNoKind);
    rt::write8(cpu, g + gobj::user_data_kind, gobj::kNoKind);
    for (const u32 field : {gobj::gx_prev, gobj::gx_next, gobj::procs, gobj::render_cb, gobj::gx_link_mask_low,
                            gobj::gx_link_mask, gobj::object, gobj::user_data, gobj::user_data_remove})
      rt::write32(cpu, g + field, 0);
    place<at::CreateGObj>(cpu, g, r.gpr[27], r.gpr[31]);
    r.gpr[3] = g;
  }
  restore_gprs(cpu, 26, 24);
  leave_frame(cpu, 48);
  leave_block_port(cpu, entry_lr);
}

void GObj_Create(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  const u32 classifier = r.gpr[3] & 0xFFFF;
  const u32 link = r.gpr[4] & 0xFF;
  const u32 priority = r.gpr[5] & 0xFF;
  r.gpr[3] = kLastAmongEquals;
  r.gpr[4] = classifier;
  r.gpr[5] = link;
  r.gpr[6] = priority;
  r.gpr[7] = 0;
  call_guest_at_bl_or_last<at::GObj_Create, at::CreateGObj>(cpu);
}

template <u32 Callee>
void call_with_gobj(Cpu& cpu, u32 g) {
  cpu.regs.gpr[3] = g;
  call_guest_at_bl_or_last<at::TUL_GObjFree, Callee>(cpu);
}

void TUL_GObjFree(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  r.gpr[31] = r.gpr[3];
  const u32 g = r.gpr[31];
  if (g == 0) call___assert(cpu, at::gobjplink_file, 369, at::gobjplink_gobj_expression);
  if (deferred(cpu, g)) {
    set_delayed_flag(cpu, delayed::kFreePending);
  } else {
    call_with_gobj<at::GObj_RemoveUserData>(cpu, g);
    call_with_gobj<at::TUL_GObjObject_80390B0C>(cpu, g);
    call_with_gobj<at::TUL_GObjProc_RemoveAllProcs>(cpu, g);
    if (rt::read8(cpu, g + gobj::gx_link) != gobj::kNoGxLink) call_with_gobj<at::TUL_GObjGXLink_8039084C>(cpu, g);
    unlink(cpu, g);
    r.gpr[3] = at::gobj_alloc_data;
    r.gpr[4] = g;
    call_guest_at_bl_or_last<at::TUL_GObjFree, at::TUL_ObjFree>(cpu);
  }
  restore_gpr(cpu, 0, 28);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 20);
  r.gpr[1] += 24;
  leave_block_port(cpu, entry_lr);
}

// The processes of g leave their priority lists before g moves and are queued
// again for its new place; the chain is reversed on the way out so that
// queueing, which puts each at the chain's head, restores its order.
u32 unqueue_procs(Cpu& cpu, u32 g) {
  u32 reversed = 0;
  for (u32 p = rt::read32(cpu, g + gobj::procs); p != 0;) {
    cpu.regs.gpr[3] = p;
    call_guest_at_bl_or_last<at::TUL_GObjPLink_ChangeGObjPri_Unk, at::TUL_GObjProc_UnqueueProc>(cpu);
    const u32 next = rt::read32(cpu, p + proc::next_of_gobj);
    rt::write32(cpu, p + proc::next_of_gobj, reversed);
    reversed = p;
    p = next;
  }
  rt::write32(cpu, g + gobj::procs, 0);
  return reversed;
}

// A process whose phase was left behind two frames ago counts as run in the
// previous frame, so that the next frame does not take it for one run already.
void requeue_procs(Cpu& cpu, u32 reversed) {
  const u32 phase = rt::read32(cpu, at::TUL_GObj_804D783C);
  const u32 stale = phase == 0 ? 1 : phase == 1 ? 2 : phase - 2;
  const u32 previous = phase == 0 ? 2 : phase == 1 ? 0 : phase - 1;
  for (u32 p = reversed; p != 0;) {
    const u32 next = rt::read32(cpu, p + proc::next_of_gobj);
    cpu.regs.gpr[3] = p;
    call_guest_at_bl_or_last<at::TUL_GObjPLink_ChangeGObjPri_Unk, at::TUL_GObjProc_QueueProc>(cpu);
    const u8 flags = rt::read8(cpu, p + proc::flags);
    if (u32((flags & proc::kRunPhase) >> proc::kRunPhaseShift) == stale)
      rt::write8(cpu, p + proc::flags, u8((flags & ~proc::kRunPhase) | ((previous & 3) << proc::kRunPhaseShift)));
    p = next;
  }
}

void TUL_GObjPLink_ChangeGObjPri_Unk(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 mode = cpu.regs.gpr[3];
  const u32 g = cpu.regs.gpr[4];
  const u32 link = cpu.regs.gpr[5];
  const u32 prio = cpu.regs.gpr[6];
  const u32 reference = cpu.regs.gpr[7];
  if (link_above_max(cpu, link)) call___assert(cpu, at::gobjplink_file, 419, at::gobjplink_link_expression);
  if (deferred(cpu, g)) {
    set_delayed_flag(cpu, delayed::kReorderPending);
    rt::write32(cpu, at::TUL_GObj_DelayedProcInfo + delayed::mode, mode);
    rt::write8(cpu, at::TUL_GObj_DelayedProcInfo + delayed::p_link, u8(link));
    rt::write8(cpu, at::TUL_GObj_DelayedProcInfo + delayed::p_priority, u8(prio));
    rt::write32(cpu, at::TUL_GObj_DelayedProcInfo + delayed::reference, reference);
    return;
  }
  const u32 reversed = unqueue_procs(cpu, g);
  unlink(cpu, g);
  rt::write8(cpu, g + gobj::p_link, u8(link));
  rt::write8(cpu, g + gobj::p_priority, u8(prio));
  place<at::TUL_GObjPLink_ChangeGObjPri_Unk>(cpu, g, mode, reference);
  requeue_procs(cpu, reversed);
}

constexpr Port kPorts[] = {
    {at::GObj_PReorder, GObj_PReorder, rt::return_kind::none},
    {at::CreateGObj, CreateGObj, rt::return_kind::r3},
    {at::GObj_Create, GObj_Create, rt::return_kind::r3},
    {at::TUL_GObjFree, TUL_GObjFree, rt::return_kind::none},
    {at::TUL_GObjPLink_ChangeGObjPri_Unk, TUL_GObjPLink_ChangeGObjPri_Unk, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobjplink
