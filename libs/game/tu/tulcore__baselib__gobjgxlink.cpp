// The scheduler's render lists: an entity joins one in ascending order of its
// render priority (after or before its equals), moves to another list or next
// to another entity, and leaves it.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/gobj_lib.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_tulcore_baselib_gobjgxlink {
namespace {

namespace at {
constexpr u32 GObj_GXReorder = 0x8039063C;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 GObj_SetupGXLinkMaxSorted = 0x803907C8;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjGXLink_80390908 = 0x80390908;
constexpr u32 TUL_GObjGXLink_803909D8 = 0x803909D8;
constexpr u32 gobjgxlink_file = 0x804084F0;
constexpr u32 gobjgxlink_link_expression = 0x80408500;
constexpr u32 gobjgxlink_unlinked_expression = 0x8040852C;
constexpr u32 TUL_GObjLibInitData = 0x804CE380;
// Holds a pointer to the array of list tails, indexed by link like the heads behind the next word.
constexpr u32 TUL_GObj_804D7820 = 0x804D7820;
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
}  // namespace at

namespace gobj = tul_gobj;

u32 head_slot(Cpu& cpu, u32 n) { return rt::read32(cpu, at::TUL_GObjGXLinkHead) + 4 * n; }
u32 tail_slot(Cpu& cpu, u32 n) { return rt::read32(cpu, at::TUL_GObj_804D7820) + 4 * n; }
u32 gx_priority(Cpu& cpu, u32 e) { return rt::read8(cpu, e + gobj::gx_priority); }
// Highest link GObj_SetupGXLink accepts; the list after it is filled by setup_last_link.
u32 gx_link_max(Cpu& cpu) { return rt::read8(cpu, at::TUL_GObjLibInitData + tul_gobj_lib_init_data::gx_link_max); }

// The entity after which e goes to follow every entity of equal or lower
// priority: searched from the tail of list n.
u32 after_equals(Cpu& cpu, u32 e, u32 n) {
  // Needs e's priority already stored. In a list of 1, 3, 3, 5 an entity of priority 3 passes the
  // 5 and stops at the second 3.
  u32 q = rt::read32(cpu, tail_slot(cpu, n));
  while (q != 0 && gx_priority(cpu, q) > gx_priority(cpu, e)) q = rt::read32(cpu, q + gobj::gx_prev);
  // Zero when the list is empty or holds only higher priorities, which GObj_GXReorder takes as "at
  // the head".
  return q;
}
// ... to precede every entity of equal or higher priority: from the head.
u32 before_equals(Cpu& cpu, u32 e, u32 n) {
  // In a list of 1, 3, 3, 5 an entity of priority 3 passes the 1 and stops at the first 3, so the
  // 1 is returned.
  u32 q = rt::read32(cpu, head_slot(cpu, n));
  while (q != 0 && gx_priority(cpu, q) < gx_priority(cpu, e)) q = rt::read32(cpu, q + gobj::gx_next);
  // Running off the end means that every entity is lower, so the tail is the predecessor, or 0 in
  // an empty list.
  return q != 0 ? rt::read32(cpu, q + gobj::gx_prev) : rt::read32(cpu, tail_slot(cpu, n));
}

// Passes the arguments in r3 and r4, overwriting what the calling port held there; Caller is that
// port's own address.
template <u32 Caller>
void reorder(Cpu& cpu, u32 e, u32 pred) {
  cpu.regs.gpr[3] = e;
  cpu.regs.gpr[4] = pred;
  call_guest_at_bl_or_last<Caller, at::GObj_GXReorder>(cpu);
}

// Has to run before a search or reorder: the searches compare the stored priority, and
// GObj_GXReorder picks the list from the stored link. Both values are cut to a byte.
void set_link(Cpu& cpu, u32 e, u32 link, u32 priority) {
  rt::write8(cpu, e + gobj::gx_link, u8(link));
  rt::write8(cpu, e + gobj::gx_priority, u8(priority));
}

// Links e into list gx_link directly after pred, at the head when pred is 0.
void GObj_GXReorder(Cpu& cpu) {
  // Expects e to be in no list, with gx_link already set; the priority order is up to the caller's
  // choice of pred.
  const u32 e = cpu.regs.gpr[3];
  const u32 pred = cpu.regs.gpr[4];
  const u32 n = rt::read8(cpu, e + gobj::gx_link);
  rt::write32(cpu, e + gobj::gx_prev, pred);
  if (pred != 0) {
    // e takes over pred's old successor before pred is pointed at e; the other way round the rest
    // of the list would be lost.
    rt::write32(cpu, e + gobj::gx_next, rt::read32(cpu, pred + gobj::gx_next));
    rt::write32(cpu, pred + gobj::gx_next, e);
  } else {
    rt::write32(cpu, e + gobj::gx_next, rt::read32(cpu, head_slot(cpu, n)));
    rt::write32(cpu, head_slot(cpu, n), e);
  }
  // Without a successor e is the new tail. In an empty list both the head and the tail slot end up
  // holding e.
  const u32 next = rt::read32(cpu, e + gobj::gx_next);
  if (next != 0)
    rt::write32(cpu, next + gobj::gx_prev, e);
  else
    rt::write32(cpu, tail_slot(cpu, n), e);
}

// r28 to r31 carry the entity, callback, link and priority across the calls.
void GObj_SetupGXLink(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 48);
  save_gpr(cpu, 31, 44);
  save_gpr(cpu, 30, 40);
  save_gpr(cpu, 29, 36);
  save_gpr(cpu, 28, 32);
  r.gpr[31] = r.gpr[6];
  r.gpr[30] = r.gpr[5];
  r.gpr[29] = r.gpr[4];
  r.gpr[28] = r.gpr[3];
  // Only the low byte is compared, the same part that set_link stores. The extra list at maximum +
  // 1 is not allowed here.
  if ((r.gpr[30] & 0xFF) > gx_link_max(cpu))
    call___assert(cpu, at::gobjgxlink_file, 167, at::gobjgxlink_link_expression);
  const u32 e = r.gpr[28];
  rt::write32(cpu, e + gobj::render_cb, r.gpr[29]);
  set_link(cpu, e, r.gpr[30], r.gpr[31]);
  reorder<at::GObj_SetupGXLink>(cpu, e, after_equals(cpu, e, r.gpr[30] & 0xFF));
  // The return address lies in the caller's frame, 4 bytes above this one: 48 + 4 = 52. The
  // offsets count from r1, so r1 is raised only after the last restore.
  restore_gpr(cpu, 0, 52);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 44);
  restore_gpr(cpu, 30, 40);
  restore_gpr(cpu, 29, 36);
  restore_gpr(cpu, 28, 32);
  r.gpr[1] += 48;
  leave_block_port(cpu, entry_lr);
}

// Into the last render list, after (or, sorted, before) the equals.
template <u32 Caller, bool Sorted>
void setup_last_link(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 priority = cpu.regs.gpr[5];
  rt::write32(cpu, e + gobj::render_cb, callback);
  // With a maximum of 7 this is list 8. The link is computed here, so there is no range check as
  // in GObj_SetupGXLink.
  const u32 last = gx_link_max(cpu) + 1;
  set_link(cpu, e, last, priority);
  const u32 n = last & 0xFF;
  reorder<Caller>(cpu, e, Sorted ? before_equals(cpu, e, n) : after_equals(cpu, e, n));
}

void GObj_SetupGXLinkMax(Cpu& cpu) { setup_last_link<at::GObj_SetupGXLinkMax, false>(cpu); }
void GObj_SetupGXLinkMaxSorted(Cpu& cpu) { setup_last_link<at::GObj_SetupGXLinkMaxSorted, true>(cpu); }

// Takes e out of its list by joining its two neighbours; a missing neighbour means that the head
// or tail slot is updated instead. The render callback stays, so a moved entity keeps it.
void TUL_GObjGXLink_8039084C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = cpu.regs.gpr[3];
  if (rt::read8(cpu, e + gobj::gx_link) == gobj::kNoGxLink)
    call___assert(cpu, at::gobjgxlink_file, 415, at::gobjgxlink_unlinked_expression);
  const u32 prev = rt::read32(cpu, e + gobj::gx_prev);
  if (prev != 0)
    rt::write32(cpu, prev + gobj::gx_next, rt::read32(cpu, e + gobj::gx_next));
  else
    rt::write32(cpu, head_slot(cpu, rt::read8(cpu, e + gobj::gx_link)), rt::read32(cpu, e + gobj::gx_next));
  const u32 next = rt::read32(cpu, e + gobj::gx_next);
  if (next != 0)
    rt::write32(cpu, next + gobj::gx_prev, rt::read32(cpu, e + gobj::gx_prev));
  else
    rt::write32(cpu, tail_slot(cpu, rt::read8(cpu, e + gobj::gx_link)), rt::read32(cpu, e + gobj::gx_prev));
  // Reset only now, since the slot look-ups above need the old link. Whoever links e again must
  // call set_link first.
  rt::write8(cpu, e + gobj::gx_link, gobj::kNoGxLink);
  rt::write8(cpu, e + gobj::gx_priority, 0);
  rt::write32(cpu, e + gobj::gx_prev, 0);
  rt::write32(cpu, e + gobj::gx_next, 0);
}

template <u32 Caller>
void unlink(Cpu& cpu, u32 e) {
  cpu.regs.gpr[3] = e;
  call_guest_at_bl_or_last<Caller, at::TUL_GObjGXLink_8039084C>(cpu);
}

// r29 to r31 carry the entity, link and priority across the calls.
void TUL_GObjGXLink_80390908(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  save_gpr(cpu, 29, 28);
  r.gpr[31] = r.gpr[5];
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[3];
  if ((r.gpr[30] & 0xFF) > gx_link_max(cpu))
    call___assert(cpu, at::gobjgxlink_file, 535, at::gobjgxlink_link_expression);
  const u32 e = r.gpr[29];
  // Unlinking comes first because it finds the old list through gx_link, which set_link
  // overwrites. It also keeps the search below from meeting e itself.
  unlink<at::TUL_GObjGXLink_80390908>(cpu, e);
  set_link(cpu, e, r.gpr[30], r.gpr[31]);
  // A moved entity lands ahead of its equals, whereas GObj_SetupGXLink puts a new one behind them.
  reorder<at::TUL_GObjGXLink_80390908>(cpu, e, before_equals(cpu, e, r.gpr[30] & 0xFF));
  restore_gpr(cpu, 0, 44);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  r.gpr[1] += 40;
  leave_block_port(cpu, entry_lr);
}

// e goes directly before the reference, into its list with its priority.
void TUL_GObjGXLink_803909D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 e = cpu.regs.gpr[3];
  const u32 reference = cpu.regs.gpr[4];
  // Sharing the reference's priority keeps the list in ascending order without a search.
  const u32 priority = rt::read8(cpu, reference + gobj::gx_priority);
  const u32 link = rt::read8(cpu, reference + gobj::gx_link);
  unlink<at::TUL_GObjGXLink_803909D8>(cpu, e);
  set_link(cpu, e, link, priority);
  // Read after the unlink on purpose: in a list A, e, R the reference R first has e as its
  // predecessor, and only afterwards A. The earlier value would link e to itself.
  reorder<at::TUL_GObjGXLink_803909D8>(cpu, e, rt::read32(cpu, reference + gobj::gx_prev));
}

constexpr Port kPorts[] = {
    {at::GObj_GXReorder, GObj_GXReorder, rt::return_kind::none},
    {at::GObj_SetupGXLink, GObj_SetupGXLink, rt::return_kind::none},
    {at::GObj_SetupGXLinkMax, GObj_SetupGXLinkMax, rt::return_kind::none},
    {at::GObj_SetupGXLinkMaxSorted, GObj_SetupGXLinkMaxSorted, rt::return_kind::none},
    {at::TUL_GObjGXLink_8039084C, TUL_GObjGXLink_8039084C, rt::return_kind::none},
    {at::TUL_GObjGXLink_80390908, TUL_GObjGXLink_80390908, rt::return_kind::none},
    {at::TUL_GObjGXLink_803909D8, TUL_GObjGXLink_803909D8, rt::return_kind::none},
};
// Entries stay sorted by address; one out of place fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobjgxlink
