#pragma once
// The records menus' ranking table on the guest stack: 25 entries of 8
// bytes (+0 fighter id byte, +4 value word), filled by a value function
// called through its guest address and sorted stably by descending value
// with an 8-byte temporary, every move an 8-byte guest copy.
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::ranking_table {

inline constexpr u32 kEntries = 25;
inline constexpr u32 kEntrySize = 8;
inline constexpr u32 kValue = 4;

inline u32 entry(u32 table, u32 i) { return table + kEntrySize * i; }
inline u32 id_of(rt::Cpu& cpu, u32 table, u32 i) { return rt::read8(cpu, entry(table, i)); }
inline u32 value_of(rt::Cpu& cpu, u32 table, u32 i) { return rt::read32(cpu, entry(table, i) + kValue); }

// The value of fighter k: the function at `value_fn` with r3 = k, through
// the caller's blrl number `site`.
inline u32 value_for(rt::Cpu& cpu, u32 value_fn, u32 k, u32 site) {
  cpu.regs.gpr[3] = k;
  call_through_pointer(cpu, value_fn & ~3u, 1, site);
  return cpu.regs.gpr[3];
}

// Fills the table (the id byte before each value call) and sorts it.
inline void build_and_sort(rt::Cpu& cpu, u32 table, u32 temporary, u32 value_fn, u32 site) {
  for (u32 k = 0; k < kEntries; ++k) {
    rt::write8(cpu, entry(table, k), u8(k));
    const u32 v = value_for(cpu, value_fn, k, site);
    rt::write32(cpu, entry(table, k) + kValue, v);
  }
  for (u32 d = 0; d < kEntries; ++d) {
    u32 best = d;
    for (u32 j = d + 1; j < kEntries; ++j) {
      const u32 held = value_of(cpu, table, best);
      if (value_of(cpu, table, j) > held) best = j;
    }
    if (best == d) continue;
    rt::guest_memmove(cpu, temporary, entry(table, best), kEntrySize);
    for (u32 k = best; k > d; --k) rt::guest_memmove(cpu, entry(table, k), entry(table, k - 1), kEntrySize);
    rt::guest_memmove(cpu, entry(table, d), temporary, kEntrySize);
  }
}

}  // namespace korv::game::ranking_table
