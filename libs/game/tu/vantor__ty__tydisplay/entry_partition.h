#pragma once
// The partition step of the display's quicksorts over 8-byte entries (a
// payload word and a key at +4): the middle entry as pivot, moved to the
// front, the entries before it gathered behind it, the pivot put in its
// place. The exchanges go through temporaries of the caller's frame (offsets
// from r1), as one 8-byte block copy each in the sort functions, as word
// pairs in the arrangement functions.
#include "game/port.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

inline constexpr u32 kSortEntry = 8;
inline constexpr u32 kSortKey = 4;

// The frame offsets of a partition's pivot, loop and final exchanges.
struct Temporaries {
  u32 pivot, loop, last;
};

// By single key ascending (an ordered compare: a NaN is never before), by
// signed integer key descending.
inline bool single_key_before(Cpu& cpu, u32 a, u32 b) { return f32_at(cpu, a + kSortKey) < f32_at(cpu, b + kSortKey); }
inline bool integer_key_before(Cpu& cpu, u32 a, u32 b) {
  return i32(rt::read32(cpu, a + kSortKey)) > i32(rt::read32(cpu, b + kSortKey));
}

// Entry a to the temporary, entry b to entry a, the temporary to entry b.
inline void exchange_by_blocks(Cpu& cpu, u32 ea, u32 eb, u32 temporary) {
  rt::guest_memmove(cpu, temporary, ea, kSortEntry);
  rt::guest_memmove(cpu, ea, eb, kSortEntry);
  rt::guest_memmove(cpu, eb, temporary, kSortEntry);
}
inline void exchange_by_words(Cpu& cpu, u32 ea, u32 eb, u32 temporary) {
  const auto copy = [&](u32 to, u32 from) {
    rt::write32(cpu, to, rt::read32(cpu, from));
    rt::write32(cpu, to + 4, rt::read32(cpu, from + 4));
  };
  copy(temporary, ea);
  copy(ea, eb);
  copy(eb, temporary);
}

// Partition of entries lo..hi (lo < hi) of the array at v; the pivot's
// final index.
template <bool (*Before)(Cpu&, u32, u32), void (*Exchange)(Cpu&, u32, u32, u32)>
inline i32 partition(Cpu& cpu, u32 v, i32 lo, i32 hi, const Temporaries& t) {
  const auto entry = [&](i32 k) { return v + kSortEntry * u32(k); };
  const auto swap = [&](i32 a, i32 b, u32 temporary) { Exchange(cpu, entry(a), entry(b), cpu.regs.gpr[1] + temporary); };
  const i32 mid = i32(ppc::divw(u32(lo) + u32(hi), 2));
  if (mid != lo) swap(lo, mid, t.pivot);
  i32 last = lo;
  for (i32 i = lo + 1; i <= hi; ++i) {
    if (!Before(cpu, entry(i), entry(lo))) continue;
    ++last;
    if (i != last) swap(last, i, t.loop);
  }
  if (last != lo) swap(lo, last, t.last);
  return last;
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
