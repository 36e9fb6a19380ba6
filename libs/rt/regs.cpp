#include "rt/regs.h"

namespace korv::rt {

namespace {

// Index of the first entry whose key is not below `key`.
u32 lower_bound(const Regs& regs, u32 key) {
  u32 lo = 0, hi = regs.rare_sprs.size();
  while (lo < hi) {
    const u32 mid = lo + (hi - lo) / 2;
    if (regs.rare_sprs[mid].key < key) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

}  // namespace

u32 rare_spr(const Regs& regs, u32 key) {
  const u32 i = lower_bound(regs, key);
  return i < regs.rare_sprs.size() && regs.rare_sprs[i].key == key ? regs.rare_sprs[i].value : 0;
}

// Kept sorted, and a value of 0 leaves no entry: it reads as never written.
void set_rare_spr(Regs& regs, u32 key, u32 value) {
  LightVector<SprEntry>& rare = regs.rare_sprs;
  const u32 i = lower_bound(regs, key);
  const bool present = i < rare.size() && rare[i].key == key;
  if (present && value != 0) {
    rare[i].value = value;
  } else if (present) {
    for (u32 j = i; j + 1 < rare.size(); ++j) rare[j] = rare[j + 1];
    rare.pop_back();
  } else if (value != 0) {
    rare.push_back({});
    for (u32 j = rare.size() - 1; j > i; --j) rare[j] = rare[j - 1];
    rare[i] = {key, value};
  }
}

}  // namespace korv::rt
