#pragma once
// The ranking tables of the records screens: 25 RankEntry records on the
// guest stack (+0 u8 fighter id, +1..+3 never written, +4 u32 value), built
// from one value per fighter id, then sorted stably by descending value
// with 8-byte moves through a temporary entry, as the guest code does.
#include "game/shared/word_copy.h"
#include "rt/access.h"

namespace korv::game::rank_entries {

constexpr u32 kEntries = 25;
constexpr u32 kSize = 8;
constexpr u32 id = 0;     // u8
constexpr u32 value = 4;  // u32

constexpr u32 entry(u32 table, u32 k) { return table + kSize * k; }
inline u32 id_of(rt::Cpu& cpu, u32 table, u32 k) { return rt::read8(cpu, entry(table, k) + id); }
inline u32 value_of(rt::Cpu& cpu, u32 table, u32 k) { return rt::read32(cpu, entry(table, k) + value); }

// Each id's byte goes out before its value is asked for.
template <class ValueOf>
inline void build(rt::Cpu& cpu, u32 table, ValueOf&& value_of) {
  for (u32 k = 0; k < kEntries; ++k) {
    rt::write8(cpu, entry(table, k) + id, u8(k));
    const u32 v = value_of(k);
    rt::write32(cpu, entry(table, k) + value, v);
  }
}

// A selection of the largest value (the first of equals) for each place,
// the entries between moved up one place.
inline void sort(rt::Cpu& cpu, u32 table, u32 temp) {
  for (u32 d = 0; d < kEntries; ++d) {
    u32 best = d;
    for (u32 j = d + 1; j < kEntries; ++j) {
      const u32 top = value_of(cpu, table, best);
      if (value_of(cpu, table, j) > top) best = j;
    }
    if (best == d) continue;
    copy_words(cpu, temp, entry(table, best), kSize);
    for (u32 k = best; k > d; --k) copy_words(cpu, entry(table, k), entry(table, k - 1), kSize);
    copy_words(cpu, entry(table, d), temp, kSize);
  }
}

}  // namespace korv::game::rank_entries
