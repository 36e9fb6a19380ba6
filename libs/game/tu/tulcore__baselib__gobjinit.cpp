// The engine scheduler's set-up: its size record, the entity, render and
// process list tables from the engine heap, the entity and process pools, the
// kind table, and the run-state words.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/gobj_lib.h"
#include "game/records/gobj_proc.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_gobjinit {
namespace {

namespace at {
// Builds, in guest memory, the tables and pools that the scheduler's other units work on, from a
// size record whose address arrives in r3. One entry fills such a record with defaults; the other
// copies it to a global, then allocates the tables at the sizes it gives. A table's address goes
// into its global word before its entries are cleared or filled, because those writes find the
// table through that word. Both entries are reached by guest address through the port table.
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_GObj_80391260 = 0x80391260;
constexpr u32 TUL_GObjSetInitDefaults = 0x803912E0;
constexpr u32 TUL_GObjInit = 0x80391304;
constexpr u32 init_defaults = 0x80408620;
constexpr u32 TUL_GObjLibInitData = 0x804CE380;
constexpr u32 gobj_alloc_data = 0x804CE38C;
constexpr u32 gobjproc_alloc_data = 0x804CE3B8;
constexpr u32 TUL_GObj_DelayedProcInfo = 0x804CE3E4;
constexpr u32 TUL_GObj_804D7810 = 0x804D7810;
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;
constexpr u32 TUL_GObj_804D7818 = 0x804D7818;
constexpr u32 TUL_GObj_CurrentInvokedProcGObj = 0x804D781C;
constexpr u32 TUL_GObj_804D7820 = 0x804D7820;
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
constexpr u32 plinklow_gobjs = 0x804D7828;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_804D783C = 0x804D783C;
constexpr u32 TUL_GObj_GObjProcHead = 0x804D7840;
constexpr u32 TUL_GObj_ProcList = 0x804D7844;
}  // namespace at

namespace init_data = tul_gobj_lib_init_data;
namespace kind_node = tul_gobj_kind_node;

// TUL_GObjInit has no known code range to find its call sites in: its calls
// go with their arguments in registers (game/shared/call_thunks.h).

// `site` numbers the call among TUL_GObjInit's calls of the callee.
u32 mem_alloc(Cpu& cpu, u32 size, u32 site) {
  cpu.regs.gpr[3] = size;
  return call_at_site(cpu, at::TUL_MemAlloc, site);
}

void obj_alloc_init(Cpu& cpu, u32 pool, u32 size, u32 align, u32 site) {
  cpu.regs.gpr[3] = pool;
  cpu.regs.gpr[4] = size;
  cpu.regs.gpr[5] = align;
  call_at_site(cpu, at::TUL_ObjAllocInit, site);
}

// Word i of the table whose address the global holds, read afresh.
void clear_entry(Cpu& cpu, u32 table_global, u32 i) { rt::write32(cpu, rt::read32(cpu, table_global) + 4 * i, 0); }

// r3 is the destination, which must have room for init_data::kSize bytes, the same size
// TUL_GObjInit copies.
void TUL_GObjSetInitDefaults(Cpu& cpu) { rt::guest_memmove(cpu, cpu.regs.gpr[3], at::init_defaults, init_data::kSize); }

// The kind table: every node's entries, node after node.
void build_kind_table(Cpu& cpu, u32 record) {
  // The entries are counted first because one block holds those of all nodes: counts of 3 and 2
  // give n = 5 and a block of 20 bytes.
  u32 n = 0;
  for (u32 node = rt::read32(cpu, record + init_data::obj_kind_list); node != 0;
       node = rt::read32(cpu, node + kind_node::next))
    n += rt::read8(cpu, node + kind_node::count);
  // An empty list, or nodes that all count 0, leaves no table. The release in gobjobject reads the
  // table for an entity that has a kind, so entities must then stay at kNoKind.
  if (n == 0) {
    rt::write32(cpu, at::TUL_GObj_804D7810, 0);
    return;
  }
  rt::write32(cpu, at::TUL_GObj_804D7810, mem_alloc(cpu, n * 4, 6));
  // k runs on across nodes, so a kind's number is its place in the joined table: after a first
  // node of 3 entries, the second node's entry 0 lands at index 3. Reordering the nodes renumbers
  // the kinds stored in entities.
  u32 k = 0;
  for (u32 node = rt::read32(cpu, record + init_data::obj_kind_list); node != 0;
       node = rt::read32(cpu, node + kind_node::next)) {
    for (u32 i = 0; i < rt::read8(cpu, node + kind_node::count); ++i, ++k) {
      const u32 entry = rt::read32(cpu, rt::read32(cpu, node + kind_node::entries) + 4 * i);
      rt::write32(cpu, rt::read32(cpu, at::TUL_GObj_804D7810) + 4 * k, entry);
    }
  }
}

void TUL_GObjInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Kept in a local because r3 is overwritten by the arguments of the calls below.
  const u32 record = cpu.regs.gpr[3];
  call_from<kBody, at::TUL_GObj_80391260>(cpu);
  // The global copy outlives the caller's record: gobjplink checks list numbers against it and
  // gobjproc takes the row length of its table from it.
  rt::guest_memmove(cpu, at::TUL_GObjLibInitData, record, init_data::kSize);

  // The limits are highest valid numbers, not counts, and are read from the caller's record at
  // each use. Widening the byte to u32 keeps limit + 1 from wrapping: 255 gives 256 entries.
  const auto p_link_max = [&] { return u32(rt::read8(cpu, record + init_data::p_link_max)); };
  const auto gx_link_max = [&] { return u32(rt::read8(cpu, record + init_data::gx_link_max)); };
  const auto p_priority_max = [&] { return u32(rt::read8(cpu, record + init_data::p_priority_max)); };

  // Heads here and tails in plinklow_gobjs share one index, the entity list number, so both tables
  // need the same length and both start empty.
  rt::write32(cpu, at::TUL_GObjPLinkHead, mem_alloc(cpu, (p_link_max() + 1) * 4, 0));
  rt::write32(cpu, at::plinklow_gobjs, mem_alloc(cpu, (p_link_max() + 1) * 4, 1));
  for (u32 i = 0; i <= p_link_max(); ++i) {
    clear_entry(cpu, at::plinklow_gobjs, i);
    clear_entry(cpu, at::TUL_GObjPLinkHead, i);
  }

  // These two tables have one entry more than the limit + 1 of the entity lists: a limit of 3
  // gives 20 bytes, indices 0 to 4, which is why the loop runs to limit + 1 inclusive.
  rt::write32(cpu, at::TUL_GObjGXLinkHead, mem_alloc(cpu, gx_link_max() * 4 + 8, 2));
  rt::write32(cpu, at::TUL_GObj_804D7820, mem_alloc(cpu, gx_link_max() * 4 + 8, 3));
  for (u32 i = 0; i <= gx_link_max() + 1; ++i) {
    clear_entry(cpu, at::TUL_GObj_804D7820, i);
    clear_entry(cpu, at::TUL_GObjGXLinkHead, i);
  }

  rt::write32(cpu, at::TUL_GObj_GObjProcHead, mem_alloc(cpu, (p_priority_max() + 1) * 4, 4));
  for (u32 i = 0; i <= p_priority_max(); ++i) clear_entry(cpu, at::TUL_GObj_GObjProcHead, i);

  // One word for each pair of priority and entity list. With p_priority_max 2 and p_link_max 3
  // that is 4 * 12 = 48 bytes, or 3 * 4 = 12 slots in the clearing loop.
  rt::write32(cpu, at::TUL_GObj_ProcList, mem_alloc(cpu, (p_link_max() + 1) * (p_priority_max() * 4 + 4), 5));
  const u32 slots = (p_priority_max() + 1) * (p_link_max() + 1);
  for (u32 i = 0; i < slots; ++i) clear_entry(cpu, at::TUL_GObj_ProcList, i);

  // gobjplink takes entities from the first pool and gobjproc takes processes from the second, so
  // both must be set up before anything is created.
  obj_alloc_init(cpu, at::gobj_alloc_data, tul_gobj::kSize, 4, 0);
  obj_alloc_init(cpu, at::gobjproc_alloc_data, tul_gobj_proc::kSize, 4, 1);
  build_kind_table(cpu, record);

  // Zero in the two CurrentInvoked words means that nothing is running, so no free or removal is
  // put off. TUL_GObj_804D783C is the phase that gobjplink compares with a process's run phase.
  rt::write32(cpu, at::TUL_GObj_804D783C, 0);
  rt::write32(cpu, at::TUL_GObj_CurrentInvokedProcGObj, 0);
  rt::write32(cpu, at::TUL_GObj_CurrentInvokedProc, 0);
  rt::write32(cpu, at::TUL_GObj_DelayedProcInfo, 0);
  rt::write32(cpu, at::TUL_GObj_804D7818, 0);
  rt::write32(cpu, at::TUL_GObj_804D7814, 0);
}

constexpr Port kPorts[] = {
    {at::TUL_GObjSetInitDefaults, TUL_GObjSetInitDefaults, rt::return_kind::none},
    {at::TUL_GObjInit, TUL_GObjInit, rt::return_kind::none},
};
// A new port has to go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobjinit
