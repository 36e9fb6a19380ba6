#pragma once
// Recording of changed entries for register deltas. Every recorder is a no-op
// while tracking is off.
#include "gx/state.h"

namespace korv::gx {

namespace detail {
template <std::size_t N, class T>
inline void list_once(std::vector<T>& list, std::array<u64, N>& set, u32 index) {
  u64& word = set[index >> 6];
  const u64 bit = u64(1) << (index & 63);
  if (word & bit) return;
  word |= bit;
  list.push_back(T(index));
}
}  // namespace detail

inline void mark_bp(GxState& state, u32 reg) {
  if (!state.tracking) return;
  auto c = state.changes.borrow_mut();
  detail::list_once(c->bp, c->bp_set, reg);
}

inline void mark_cp(GxState& state, u32 reg) {
  if (!state.tracking) return;
  auto c = state.changes.borrow_mut();
  detail::list_once(c->cp, c->cp_set, reg);
}

inline void mark_xf(GxState& state, u32 address) {
  if (!state.tracking) return;
  auto c = state.changes.borrow_mut();
  detail::list_once(c->xf, c->xf_set, address);
}

inline void mark_tmem(GxState& state, u32 offset, u32 length) {
  if (!state.tracking) return;
  state.changes.borrow_mut()->tmem.push_back({offset, length});
}

inline void mark_tev_colors(GxState& state) {
  if (!state.tracking) return;
  state.changes.borrow_mut()->tev_colors_changed = true;
}

// Turns tracking on and records everything, so that the next delta carries
// the whole state.
void mark_all_dirty(GxState& state);

}  // namespace korv::gx
