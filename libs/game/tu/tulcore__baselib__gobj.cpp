// The scheduler's frame runner: every entity process once per frame, priority
// list by priority list, with the requests a process made on itself applied
// when it returns; the render lists walked for drawing; and the per-entity
// switches of its processes.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/gobj_lib.h"
#include "game/records/gobj_proc.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_gobj {
namespace {

namespace at {
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 __shr2u = 0x80322D54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObjPLink_ChangeGObjPri_Unk = 0x8039032C;
constexpr u32 TUL_GObj_80390C5C = 0x80390C5C;
constexpr u32 TUL_GObj_80390C84 = 0x80390C84;
constexpr u32 TUL_GObj_80390CAC = 0x80390CAC;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_GObj_RunProcs = 0x80390CFC;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_80390FC0 = 0x80390FC0;
constexpr u32 TUL_GObj_804085F0 = 0x804085F0;
constexpr u32 TUL_GObjLibInitData = 0x804CE380;
constexpr u32 TUL_GObj_DelayedProcInfo = 0x804CE3E4;
// The entity being drawn by TUL_GObj_80390ED0; the next word serves TUL_GObj_80390FC0 in the same
// way.
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;
constexpr u32 TUL_GObj_804D7818 = 0x804D7818;
constexpr u32 TUL_GObj_CurrentInvokedProcGObj = 0x804D781C;
// Holds a pointer to the array of list heads, so finding a head takes two reads.
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
constexpr u32 TUL_GObj_NextInvokedProc = 0x804D7830;
constexpr u32 TUL_GObj_CurrentInvokedSLink = 0x804D7834;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
// Frame counter that TUL_GObj_RunProcs steps through 0, 1, 2; a process whose run phase equals it
// is passed over for the rest of the frame.
constexpr u32 TUL_GObj_804D783C = 0x804D783C;
constexpr u32 TUL_GObj_GObjProcHead = 0x804D7840;
}  // namespace at

namespace gobj = tul_gobj;
namespace proc = tul_gobj_proc;
namespace init_data = tul_gobj_lib_init_data;
namespace delayed = tul_gobj_delayed_proc_info;

// The flag byte of every process of entity g through `change`.
template <class Change>
void for_each_proc_flags(Cpu& cpu, u32 g, Change change) {
  // The link is read after the flag byte is written, so `change` must leave the list itself alone.
  // An entity without processes is a no-op.
  for (u32 p = rt::read32(cpu, g + gobj::procs); p != 0; p = rt::read32(cpu, p + proc::next_of_gobj))
    rt::write8(cpu, p + proc::flags, change(rt::read8(cpu, p + proc::flags)));
}

// Only kDisabled changes: the pause bit and the run phase survive, so a process enabled again
// after its turn still waits for the next frame.
void set_disabled(Cpu& cpu, u32 first_owner, bool disabled) {
  for_each_proc_flags(cpu, first_owner,
                      [disabled](u8 f) { return disabled ? u8(f | proc::kDisabled) : u8(f & ~proc::kDisabled); });
}

// The phase is cut to two bits so that it cannot spill into the neighbouring flags.
u8 with_run_phase(u8 flags, u32 phase) {
  return u8((flags & ~proc::kRunPhase) | ((phase & 3) << proc::kRunPhaseShift));
}
u32 run_phase(u8 flags) { return (flags & proc::kRunPhase) >> proc::kRunPhaseShift; }

void TUL_GObj_80390C5C(Cpu& cpu) { set_disabled(cpu, cpu.regs.gpr[3], true); }
void TUL_GObj_80390C84(Cpu& cpu) { set_disabled(cpu, cpu.regs.gpr[3], false); }

// Clears the pause only; a process that is also disabled stays held back.
void TUL_GObj_80390CAC(Cpu& cpu) {
  for_each_proc_flags(cpu, cpu.regs.gpr[3], [](u8 f) { return u8(f & ~proc::kPaused); });
}

// None of g's processes runs again in this frame.
void TUL_GObj_80390CD4(Cpu& cpu) {
  // Stamping the current phase makes TUL_GObj_RunProcs take them for processes already run. The
  // counter moves on before the next walk, so the stamp holds for one frame only.
  for_each_proc_flags(cpu, cpu.regs.gpr[3],
                      [&cpu](u8 f) { return with_run_phase(f, rt::read32(cpu, at::TUL_GObj_804D783C)); });
}

// Whether the entity list's bit is set in the frame's skip mask.
bool skipped(Cpu& cpu, u32 g, u64 mask) {
  // Builds 1 << p_link as a 64-bit value in r3 (high) and r4 (low), with the count in r5. List 35
  // gives r3 = 8, r4 = 0.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = 0;
  r.gpr[4] = 1;
  r.gpr[5] = rt::read8(cpu, g + gobj::p_link);
  call_guest_at_bl_or_last<at::TUL_GObj_RunProcs, at::__shl2i>(cpu);
  return (((u64(r.gpr[3]) << 32) | r.gpr[4]) & mask) != 0;
}

// Read from memory on each use, because the guest calls in apply_requests may change the byte.
u8 delayed_flags(Cpu& cpu) { return rt::read8(cpu, at::TUL_GObj_DelayedProcInfo + delayed::flags); }

// What the process asked for itself or its entity while its callback ran.
void apply_requests(Cpu& cpu, u32 p) {
  // The first word of the record says whether there is a request at all; when it is zero the flags
  // are not looked at.
  rt::Regs& r = cpu.regs;
  const u32 info = at::TUL_GObj_DelayedProcInfo;
  if (rt::read32(cpu, info) == 0) return;
  rt::write8(cpu, info + delayed::flags, delayed_flags(cpu) | delayed::kApplying);
  // A free excludes the other two requests, so neither p nor its entity is used here after it.
  if (delayed_flags(cpu) & delayed::kFreePending) {
    r.gpr[3] = rt::read32(cpu, p + proc::gobj);
    call_guest_at_bl_or_last<at::TUL_GObj_RunProcs, at::TUL_GObjFree>(cpu);
  } else {
    // The reorder comes before the removal because it still reads the entity out of p.
    if (delayed_flags(cpu) & delayed::kReorderPending) {
      r.gpr[3] = rt::read32(cpu, info + delayed::mode);
      r.gpr[4] = rt::read32(cpu, p + proc::gobj);
      r.gpr[5] = rt::read8(cpu, info + delayed::p_link);
      r.gpr[6] = rt::read8(cpu, info + delayed::p_priority);
      r.gpr[7] = rt::read32(cpu, info + delayed::reference);
      call_guest_at_bl_or_last<at::TUL_GObj_RunProcs, at::TUL_GObjPLink_ChangeGObjPri_Unk>(cpu);
    }
    if (delayed_flags(cpu) & delayed::kRemovePending) {
      r.gpr[3] = p;
      call_guest_at_bl_or_last<at::TUL_GObj_RunProcs, at::TUL_GObjProc_RemoveProc>(cpu);
    }
  }
  // Cleared last: the next process finds no request unless its own callback makes one.
  rt::write32(cpu, info, 0);
}

// Both "current" words stay set through the callback and the requests that follow it, and are
// zeroed only after that.
void run_proc(Cpu& cpu, u32 p, u32 g) {
  rt::write32(cpu, at::TUL_GObj_CurrentInvokedProcGObj, g);
  rt::write32(cpu, at::TUL_GObj_CurrentInvokedProc, p);
  // The low two bits are dropped because PowerPC instructions are word-aligned.
  const u32 callback = rt::read32(cpu, p + proc::callback);
  rt::call_callback1(cpu, callback & ~3u, rt::read32(cpu, p + proc::gobj));
  // The callback may have changed the list next to its process.
  rt::write32(cpu, at::TUL_GObj_NextInvokedProc, rt::read32(cpu, p + proc::next));
  // Must follow the saving of the next process, since a free or removal may leave p's own link
  // unusable.
  apply_requests(cpu, p);
  rt::write32(cpu, at::TUL_GObj_CurrentInvokedProcGObj, 0);
  rt::write32(cpu, at::TUL_GObj_CurrentInvokedProc, 0);
}

void TUL_GObj_RunProcs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 mask_addr = rt::read32(cpu, at::TUL_GObjLibInitData + init_data::skip_mask);
  // Without a mask address nothing is skipped. The mask is read once, so a change made by a
  // callback counts from the next frame.
  const u64 mask = mask_addr != 0 ? rt::read64(cpu, mask_addr) : 0;
  // Advancing the phase makes the stamps of the previous frame stale without a pass to clear them:
  // a process stamped 1 is due again when the counter reaches 2.
  rt::write32(cpu, at::TUL_GObj_804D783C, rt::read32(cpu, at::TUL_GObj_804D783C) + 1);
  if (i32(rt::read32(cpu, at::TUL_GObj_804D783C)) > 2) rt::write32(cpu, at::TUL_GObj_804D783C, 0);
  // The maximum is itself a valid list: a value of 3 walks lists 0 to 3.
  for (u32 s = 0; s <= rt::read8(cpu, at::TUL_GObjLibInitData + init_data::p_priority_max); ++s) {
    rt::write32(cpu, at::TUL_GObj_CurrentInvokedSLink, s);
    for (u32 p = rt::read32(cpu, rt::read32(cpu, at::TUL_GObj_GObjProcHead) + 4 * s); p != 0;
         p = rt::read32(cpu, at::TUL_GObj_NextInvokedProc)) {
      // Stored before the tests below because the loop steps through this word, even on
      // `continue`; run_proc refreshes it after the callback.
      rt::write32(cpu, at::TUL_GObj_NextInvokedProc, rt::read32(cpu, p + proc::next));
      const u32 phase = rt::read32(cpu, at::TUL_GObj_804D783C);
      const u8 flags = rt::read8(cpu, p + proc::flags);
      // Catches a process met a second time in one frame, for instance after it moved to a later
      // list.
      if (run_phase(flags) == phase) continue;
      // Stamped before the tests and the callback, so a process that is skipped, disabled or
      // paused has also used up its turn for this frame.
      rt::write8(cpu, p + proc::flags, with_run_phase(flags, phase));
      const u32 g = rt::read32(cpu, p + proc::gobj);
      if (skipped(cpu, g, mask)) continue;
      if (rt::read8(cpu, p + proc::flags) & (proc::kDisabled | proc::kPaused)) continue;
      run_proc(cpu, p, g);
    }
  }
}

// r3 is an index, not a byte offset: index 2 reads the word 8 bytes into the table.
void TUL_GObj_80390EB8(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::TUL_GObj_804085F0 + 4 * cpu.regs.gpr[3]); }

// Calls the render callback of every entity of render list `link` with r4 =
// pass, the entity held in `current` meanwhile.
void draw_list(Cpu& cpu, u32 link, u32 pass, u32 current) {
  // The link is followed after the callback returns, so the entity must still be linked then for
  // the walk to go on.
  for (u32 o = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjGXLinkHead) + 4 * link); o != 0;
       o = rt::read32(cpu, o + gobj::gx_next)) {
    if (rt::read32(cpu, o + gobj::render_cb) == 0) continue;
    // Saving the old value lets a callback draw another list and still find its own entity here
    // afterwards.
    const u32 saved = rt::read32(cpu, current);
    rt::write32(cpu, current, o);
    rt::call_callback2(cpu, rt::read32(cpu, o + gobj::render_cb) & ~3u, o, pass);
    rt::write32(cpu, current, saved);
  }
}

// Passes in ascending bit order of the pass mask; in each, the render lists
// that the entity's link mask selects, in ascending order.
void TUL_GObj_80390ED0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  u32 passes = r.gpr[4];
  for (u32 pass = 0; passes != 0; ++pass, passes >>= 1) {
    if (!(passes & 1)) continue;
    // Read afresh for each pass, as the loop below shifts its copy down to zero.
    u64 lists = rt::read64(cpu, c + gobj::gx_link_mask);
    for (u32 link = 0; lists != 0; ++link) {
      if (lists & 1) draw_list(cpu, link, pass, at::TUL_GObj_804D7814);
      // A 64-bit shift right by one, high word in r3 and low word in r4: 1:00000000 becomes
      // 0:80000000. r3 and r4 are overwritten, which is why c and passes live in locals.
      r.gpr[3] = u32(lists >> 32);
      r.gpr[4] = u32(lists);
      r.gpr[5] = 1;
      call_guest_at_bl_or_last<at::TUL_GObj_80390ED0, at::__shr2u>(cpu);
      lists = (u64(r.gpr[3]) << 32) | r.gpr[4];
    }
  }
}

void TUL_GObj_80390FC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The list one past the ordinary maximum, drawn once with pass 0 and without consulting a link
  // mask.
  const u32 last = rt::read8(cpu, at::TUL_GObjLibInitData + init_data::gx_link_max) + 1;
  draw_list(cpu, last, 0, at::TUL_GObj_804D7818);
}

constexpr Port kPorts[] = {
    {at::TUL_GObj_80390C5C, TUL_GObj_80390C5C, rt::return_kind::none},
    {at::TUL_GObj_80390C84, TUL_GObj_80390C84, rt::return_kind::none},
    {at::TUL_GObj_80390CAC, TUL_GObj_80390CAC, rt::return_kind::none},
    {at::TUL_GObj_80390CD4, TUL_GObj_80390CD4, rt::return_kind::none},
    {at::TUL_GObj_RunProcs, TUL_GObj_RunProcs, rt::return_kind::none},
    {at::TUL_GObj_80390EB8, TUL_GObj_80390EB8, rt::return_kind::r3},
    {at::TUL_GObj_80390ED0, TUL_GObj_80390ED0, rt::return_kind::none},
    {at::TUL_GObj_80390FC0, TUL_GObj_80390FC0, rt::return_kind::none},
};
// A new port has to be inserted by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobj
