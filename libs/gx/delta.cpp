/*
 * Carries register and texture-memory changes from one GX state to another. Taking a delta empties
 * the change lists, so each delta holds only what changed since the last one, and deltas must be
 * applied in the order they were taken.
 */
#include "gx/delta.h"

#include <algorithm>
#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::gx {

namespace {
// Clears an entry's bit in its 64-bit word: index 71 is bit 7 of word 1.
template <std::size_t N>
void unlist(std::array<u64, N>& set, u32 index) {
  set[index >> 6] &= ~(u64(1) << (index & 63));
}
}  // namespace

RegisterDelta take_register_delta(GxState& state) {
  auto c = state.changes.borrow_mut();
  RegisterDelta delta;
  delta.bp.reserve(c->bp.size());
  for (u8 r : c->bp) {
    // The bit goes together with the list entry, so set and list still agree once the lists are
    // cleared below.
    unlist(c->bp_set, r);
    delta.bp.emplace_back(r, state.bp[r]);
  }
  delta.cp.reserve(c->cp.size());
  for (u8 r : c->cp) {
    unlist(c->cp_set, r);
    delta.cp.emplace_back(r, state.cp[r]);
  }
  delta.xf.reserve(c->xf.size());
  for (u16 a : c->xf) {
    unlist(c->xf_set, a);
    delta.xf.emplace_back(a, state.xf[a]);
  }
  if (c->tev_colors_changed) {
    delta.tev_colors = state.tev_colors;
    c->tev_colors_changed = false;
  }
  delta.tmem.reserve(c->tmem.size());
  for (const TmemRange& range : c->tmem) {
    const auto first = state.tmem.begin() + range.offset;
    // Bytes are copied as they stand now, so overlapping ranges agree and their order does not
    // matter.
    delta.tmem.push_back({range.offset, std::vector<u8>(first, first + range.length)});
  }
  c->bp.clear();
  c->cp.clear();
  c->xf.clear();
  c->tmem.clear();
  return delta;
}

void apply_register_delta(GxState& target, const RegisterDelta& delta) {
  for (auto [r, v] : delta.bp) target.bp[r] = v;
  for (auto [r, v] : delta.cp) target.cp[r] = v;
  for (auto [a, v] : delta.xf) {
    if (a >= kXfWords) vozaz(fmt::format("register delta names XF address 0x{:04X}", a));
    target.xf[a] = v;
  }
  if (delta.tev_colors) target.tev_colors = *delta.tev_colors;
  for (const TmemBytes& t : delta.tmem) {
    // Widened to 64 bits so that a large offset cannot wrap past the check.
    if (u64(t.offset) + t.bytes.size() > target.tmem.size())
      vozaz(fmt::format("register delta writes {} bytes of texture memory at 0x{:X}", t.bytes.size(), t.offset));
    std::copy(t.bytes.begin(), t.bytes.end(), target.tmem.begin() + t.offset);
  }
}

}  // namespace korv::gx
