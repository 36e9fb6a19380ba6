#pragma once
// Reading the trophy data file's id lists and the unit's guest jump tables
// the way the guest code walks them.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ty_toy {

// The s16 entries of a list ended by -1, compared as 32-bit signed values:
// the zero-based position of id, or -1 when it is not there.
inline i32 list_position(Cpu& cpu, u32 list, u32 id) {
  for (i32 k = 0;; ++k, list += 2) {
    const u32 entry = u32(i32(i16(rt::read16(cpu, list))));
    if (entry == 0xFFFFFFFFu) return -1;
    if (entry == id) return k;
  }
}

// Which of a switch's case blocks the entry `index` of its `cases`-word
// jump table names: the blocks lie in the guest code in the order of their
// cases, so the rank of the entry's target among the table's distinct
// targets counts the blocks before it.
inline u32 case_block(Cpu& cpu, u32 table, u32 cases, u32 index) {
  const u32 target = rt::read32(cpu, table + 4 * index);
  u32 rank = 0;
  for (u32 c = 0; c < cases; ++c) {
    const u32 other = rt::read32(cpu, table + 4 * c);
    bool first_time = other < target;
    for (u32 d = 0; d < c && first_time; ++d) first_time = rt::read32(cpu, table + 4 * d) != other;
    if (first_time) ++rank;
  }
  return rank;
}

}  // namespace korv::game::tu::u_vantor_ty_toy
