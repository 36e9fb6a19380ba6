// One-way lists of 8-byte cells from a pool, each carrying a data word; and
// the pool of 12-byte cells for two-way lists, set up and reported only.
#include "game/port.h"
#include "game/records/slist.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_list {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_ListInitAllocData = 0x8037E3FC;
constexpr u32 TUL_SListGetAllocData = 0x8037E440;
constexpr u32 TUL_DListGetAllocData = 0x8037E44C;
constexpr u32 TUL_SListAlloc = 0x8037E458;
constexpr u32 TUL_SListAllocAndAppend = 0x8037E4B4;
constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
constexpr u32 TUL_SListAppendList = 0x8037E5BC;
constexpr u32 TUL_SListPrependList = 0x8037E62C;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 slist_alloc_data = 0x804C2580;
constexpr u32 dlist_alloc_data = 0x804C25AC;
constexpr u32 list_file = 0x804D5F48;
constexpr u32 list_alloc_expression = 0x804D5F50;
constexpr u32 list_append_expression = 0x804D5F58;
constexpr u32 list_prepend_expression = 0x804D5F60;
}  // namespace at

namespace cell = tul_slist;

constexpr u32 kTwoWayCellSize = 12;

template <u32 K>
void init_pool(Cpu& cpu, u32 pool, u32 size) {
  cpu.regs.gpr[3] = pool;
  cpu.regs.gpr[4] = size;
  cpu.regs.gpr[5] = 4;
  call_guest_at_bl_or_last<at::TUL_ListInitAllocData, at::TUL_ObjAllocInit, K>(cpu);
}

void TUL_ListInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  init_pool<0>(cpu, at::slist_alloc_data, cell::kSize);
  init_pool<1>(cpu, at::dlist_alloc_data, kTwoWayCellSize);
}

void TUL_SListGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::slist_alloc_data; }
void TUL_DListGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::dlist_alloc_data; }

// A cleared cell from the pool, as the allocating functions of Caller take
// it; an exhausted pool asserts.
template <u32 Caller>
u32 new_cell(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = at::slist_alloc_data;
  call_guest_at_bl_or_last<Caller, at::TUL_ObjAlloc>(cpu);
  const u32 c = r.gpr[3];
  if (c == 0) call___assert(cpu, at::list_file, 76, at::list_alloc_expression);
  r.gpr[3] = c;
  r.gpr[4] = 0;
  r.gpr[5] = cell::kSize;
  call_guest_at_bl_or_last<Caller, at::memset>(cpu);
  return c;
}

void TUL_SListAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = new_cell<at::TUL_SListAlloc>(cpu);
}

// A new cell with the data word, put into the list by Insert (a guest call).
template <u32 Caller, u32 Insert>
void alloc_and_insert(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 list = cpu.regs.gpr[3];
  const u32 data = cpu.regs.gpr[4];
  const u32 c = new_cell<Caller>(cpu);
  rt::write32(cpu, c + cell::data, data);
  cpu.regs.gpr[3] = list;
  cpu.regs.gpr[4] = c;
  call_guest_at_bl_or_last<Caller, Insert>(cpu);
}

void TUL_SListAllocAndAppend(Cpu& cpu) { alloc_and_insert<at::TUL_SListAllocAndAppend, at::TUL_SListAppendList>(cpu); }
void TUL_SListAllocAndPrepend(Cpu& cpu) {
  alloc_and_insert<at::TUL_SListAllocAndPrepend, at::TUL_SListPrependList>(cpu);
}

// The cell becomes the list's second cell; the rest is not walked.
void TUL_SListAppendList(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 list = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  if (c == 0) call___assert(cpu, at::list_file, 179, at::list_append_expression);
  if (list != 0) {
    rt::write32(cpu, c + cell::next, rt::read32(cpu, list + cell::next));
    rt::write32(cpu, list + cell::next, c);
    cpu.regs.gpr[3] = list;
  } else {
    rt::write32(cpu, c + cell::next, 0);
    cpu.regs.gpr[3] = c;
  }
}

void TUL_SListPrependList(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 list = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  if (c == 0) call___assert(cpu, at::list_file, 202, at::list_prepend_expression);
  rt::write32(cpu, c + cell::next, list);
  cpu.regs.gpr[3] = c;
}

// The first cell goes back to the pool; r3 = the rest. TUL_SListRemove has
// no known code range, so its call goes by its guest code when that is there.
void TUL_SListRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 list = cpu.regs.gpr[3];
  if (list == 0) return;
  const u32 rest = rt::read32(cpu, list + cell::next);
  cpu.regs.gpr[3] = at::slist_alloc_data;
  cpu.regs.gpr[4] = list;
  call_from<kBody, at::TUL_ObjFree>(cpu);
  cpu.regs.gpr[3] = rest;
}

constexpr Port kPorts[] = {
    {at::TUL_ListInitAllocData, TUL_ListInitAllocData, rt::return_kind::none},
    {at::TUL_SListGetAllocData, TUL_SListGetAllocData, rt::return_kind::r3},
    {at::TUL_DListGetAllocData, TUL_DListGetAllocData, rt::return_kind::r3},
    {at::TUL_SListAlloc, TUL_SListAlloc, rt::return_kind::r3},
    {at::TUL_SListAllocAndAppend, TUL_SListAllocAndAppend, rt::return_kind::r3},
    {at::TUL_SListAllocAndPrepend, TUL_SListAllocAndPrepend, rt::return_kind::r3},
    {at::TUL_SListAppendList, TUL_SListAppendList, rt::return_kind::r3},
    {at::TUL_SListPrependList, TUL_SListPrependList, rt::return_kind::r3},
    {at::TUL_SListRemove, TUL_SListRemove, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_list
