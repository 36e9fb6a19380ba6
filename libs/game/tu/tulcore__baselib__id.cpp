// Identifier tables: 101 buckets of 12-byte entries from a pool, mapping a
// 32-bit identifier to a data word; a table of 0 is the engine's default.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_id {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_IDGetAllocData = 0x8037CD80;
constexpr u32 TUL_IDInitAllocData = 0x8037CD8C;
constexpr u32 TUL_IDSetup = 0x8037CDBC;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 TUL_IDRemoveByIDFromTable = 0x8037CEE8;
constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98;
constexpr u32 _TUL_IDForgetMemory = 0x8037D020;
// The pool header of the entries; the default table starts 44 bytes after it, at 0x804C23EC.
constexpr u32 tul_iddata = 0x804C23C0;
constexpr u32 default_table = 0x804C23EC;
constexpr u32 id_file = 0x804D5EE8;
constexpr u32 id_entry_expression = 0x804D5EF0;
}  // namespace at

// TUL_IDEntry.
namespace id_entry {
constexpr u32 next = 0;
constexpr u32 id = 4;
constexpr u32 data = 8;
constexpr u32 kSize = 12;
}  // namespace id_entry

// A table is nothing but 101 words, 404 bytes, each the address of a chain's first entry or 0.
constexpr u32 kBuckets = 101;

// Gives the address of the bucket's head word, not of an entry, so callers can also write it. Id
// 205 in a given table: 205 % 101 = 3, the word at table + 12.
u32 bucket(u32 table, u32 id) { return (table != 0 ? table : at::default_table) + 4 * (id % kBuckets); }

// The entry of id in its bucket's chain, or 0.
u32 find(Cpu& cpu, u32 table, u32 id) {
  u32 e = rt::read32(cpu, bucket(table, id));
  while (e != 0 && rt::read32(cpu, e + id_entry::id) != id) e = rt::read32(cpu, e + id_entry::next);
  return e;
}

void TUL_IDGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::tul_iddata; }

// The header must be set up before the first insert, which takes its entry from this pool.
// TUL_ObjInit runs this among its pool set-ups.
void TUL_IDInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = at::tul_iddata;
  cpu.regs.gpr[4] = id_entry::kSize;
  cpu.regs.gpr[5] = 4;
  call_guest_at_bl_or_last<at::TUL_IDInitAllocData, at::TUL_ObjAllocInit>(cpu);
}

// TUL_IDSetup and _TUL_IDForgetMemory: the default table is cleared; its
// entries are abandoned, not freed. One host function serves both
// addresses, so the call goes by the running function's guest code.
void clear_default_table(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = at::default_table;
  cpu.regs.gpr[4] = 0;
  // 4 * 101 = 404 bytes, the head words alone; the pool is not touched.
  cpu.regs.gpr[5] = 4 * kBuckets;
  call_from<kBody, at::memset>(cpu);
}

void TUL_IDInsertToTable(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 table = r.gpr[3];
  const u32 id = r.gpr[4];
  const u32 data = r.gpr[5];
  // A known id gets its new data in place. An id therefore has one entry at most in its chain,
  // which lets the removal stop at its first match.
  if (const u32 e = find(cpu, table, id); e != 0) {
    rt::write32(cpu, e + id_entry::id, id);
    rt::write32(cpu, e + id_entry::data, data);
    return;
  }
  r.gpr[3] = at::tul_iddata;
  call_guest_at_bl_or_last<at::TUL_IDInsertToTable, at::TUL_ObjAlloc>(cpu);
  // The calls overwrite the argument registers, so table, id and data are used from the locals
  // from here on.
  const u32 e = r.gpr[3];
  if (e == 0) call___assert(cpu, at::id_file, 67, at::id_entry_expression);
  r.gpr[3] = e;
  r.gpr[4] = 0;
  r.gpr[5] = id_entry::kSize;
  call_guest_at_bl_or_last<at::TUL_IDInsertToTable, at::memset>(cpu);
  rt::write32(cpu, e + id_entry::id, id);
  rt::write32(cpu, e + id_entry::data, data);
  const u32 slot = bucket(table, id);
  // The new entry goes to the front of the chain. Its link must be taken from the head word before
  // that word is overwritten, or the older entries would be lost.
  rt::write32(cpu, e + id_entry::next, rt::read32(cpu, slot));
  rt::write32(cpu, slot, e);
}

void TUL_IDRemoveByIDFromTable(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = bucket(cpu.regs.gpr[3], cpu.regs.gpr[4]);
  const u32 id = cpu.regs.gpr[4];
  u32 prev = 0;
  // prev trails one entry behind e and is 0 at the head. In a chain A, B, C, removing B writes C
  // into A's link, while removing A writes B into the bucket's head word. An absent id changes
  // nothing.
  for (u32 e = rt::read32(cpu, slot); e != 0; prev = e, e = rt::read32(cpu, e + id_entry::next)) {
    if (rt::read32(cpu, e + id_entry::id) != id) continue;
    const u32 next = rt::read32(cpu, e + id_entry::next);
    rt::write32(cpu, prev != 0 ? prev + id_entry::next : slot, next);
    // The entry goes back to the pool only once its link is read and no chain leads to it.
    cpu.regs.gpr[3] = at::tul_iddata;
    cpu.regs.gpr[4] = e;
    call_guest_at_bl_or_last<at::TUL_IDRemoveByIDFromTable, at::TUL_ObjFree>(cpu);
    return;
  }
}

// r3 = the data of id, 0 when absent; the found word (when given) tells the
// two apart.
void TUL_IDGetDataFromTable(Cpu& cpu) {
  const u32 found = cpu.regs.gpr[5];
  const u32 e = find(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  if (found != 0) rt::write32(cpu, found, e != 0 ? 1 : 0);
  cpu.regs.gpr[3] = e != 0 ? rt::read32(cpu, e + id_entry::data) : 0;
}

constexpr Port kPorts[] = {
    {at::TUL_IDGetAllocData, TUL_IDGetAllocData, rt::return_kind::r3},
    {at::TUL_IDInitAllocData, TUL_IDInitAllocData, rt::return_kind::none},
    {at::TUL_IDSetup, clear_default_table, rt::return_kind::none},
    {at::TUL_IDInsertToTable, TUL_IDInsertToTable, rt::return_kind::none},
    {at::TUL_IDRemoveByIDFromTable, TUL_IDRemoveByIDFromTable, rt::return_kind::none},
    {at::TUL_IDGetDataFromTable, TUL_IDGetDataFromTable, rt::return_kind::r3},
    {at::_TUL_IDForgetMemory, clear_default_table, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_id
