// The search half of the engine's hash tables, whose hashing and key
// comparison are methods of the table's class.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_hash {
namespace {

namespace at {
constexpr u32 HashSearchEntry = 0x80382A40;
constexpr u32 TUL_HashSearch = 0x80382B40;
constexpr u32 hash_index_expression = 0x80407720;
constexpr u32 hash_file = 0x804D5FC0;
}  // namespace at

// TUL_Hash and TUL_HashEntry.
namespace hash_table {
constexpr u32 class_info = 0;  // the class record: the hash method at +60, the compare method at +64
constexpr u32 buckets = 4;
constexpr u32 num_buckets = 8;
}  // namespace hash_table
namespace hash_entry {
constexpr u32 next = 0;
constexpr u32 key = 4;
constexpr u32 data = 8;
}  // namespace hash_entry
constexpr u32 kHashMethod = 60;
constexpr u32 kCompareMethod = 64;

u32 method(Cpu& cpu, u32 table, u32 slot) {
  return rt::read32(cpu, rt::read32(cpu, table + hash_table::class_info) + slot) & ~3u;
}

// The compare method: r3 = table, r4 = the entry's key, r5 = the search key.
bool matches(Cpu& cpu, u32 table, u32 e, u32 key) {
  const u32 compare = method(cpu, table, kCompareMethod);
  return rt::call_callback3(cpu, compare, table, rt::read32(cpu, e + hash_entry::key), key) == 0;
}

u32 bucket_slot(Cpu& cpu, u32 table, u32 index) { return rt::read32(cpu, table + hash_table::buckets) + 4 * index; }

// The first entry of the bucket whose key matches; with an out address, the
// address of the word that points to it is stored there.
void HashSearchEntry(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 table = r.gpr[3];
  const u32 index = r.gpr[4];
  const u32 key = r.gpr[5];
  const u32 out = r.gpr[6];
  r.gpr[3] = 0;
  if (rt::read32(cpu, bucket_slot(cpu, table, index)) == 0) return;
  if (out == 0) {
    for (u32 e = rt::read32(cpu, bucket_slot(cpu, table, index)); e != 0; e = rt::read32(cpu, e + hash_entry::next)) {
      if (matches(cpu, table, e, key)) {
        r.gpr[3] = e;
        return;
      }
    }
    r.gpr[3] = 0;
    return;
  }
  for (u32 p = bucket_slot(cpu, table, index); rt::read32(cpu, p) != 0; p = rt::read32(cpu, p) + hash_entry::next) {
    if (matches(cpu, table, rt::read32(cpu, p), key)) {
      rt::write32(cpu, out, p);
      r.gpr[3] = rt::read32(cpu, p);
      return;
    }
  }
  r.gpr[3] = 0;
}

// TUL_HashSearch has no known code range: its calls go by its guest code
// when that is there and without a known return address otherwise.
void TUL_HashSearch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 table = r.gpr[3];
  const u32 key = r.gpr[4];
  const u32 found = r.gpr[5];
  const u32 index = rt::call_callback3(cpu, method(cpu, table, kHashMethod), table, key, found);
  if (index >= rt::read32(cpu, table + hash_table::num_buckets))
    call___assert(cpu, at::hash_file, 113, at::hash_index_expression);
  r.gpr[3] = table;
  r.gpr[4] = index;
  r.gpr[5] = key;
  r.gpr[6] = 0;
  call_from<kBody, at::HashSearchEntry>(cpu);
  const u32 e = r.gpr[3];
  if (found != 0) rt::write32(cpu, found, e != 0 ? 1 : 0);
  r.gpr[3] = e != 0 ? rt::read32(cpu, e + hash_entry::data) : 0;
}

constexpr Port kPorts[] = {
    {at::HashSearchEntry, HashSearchEntry, rt::return_kind::r3},
    {at::TUL_HashSearch, TUL_HashSearch, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_hash
