#pragma once
// The walks over a mode's display order: fighters through the fighter
// order (valid when unlocked, 25 positions), names through the name order
// (valid when the slot holds a name, 120 positions); the count of either
// list. Self names the calling function and KF, KN its call sites of the
// fighters' and the names' validity test, as for call_from.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__mn__mndiagram/addresses.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

struct DisplayOrder {
  bool names;
  u32 order;
  u32 positions;  // also the sentinel
};

inline DisplayOrder display_order(bool names) {
  return names ? DisplayOrder{true, at::mnDiagram_NameDisplayOrder, 120}
               : DisplayOrder{false, at::mnDiagram_FighterDisplayOrder, 25};
}

template <u32 Self, u32 KF, u32 KN>
bool valid_entry(rt::Cpu& cpu, const DisplayOrder& list, u32 e) {
  if (list.names) return call_from<Self, at::GetNameText, KN>(cpu, {e}) != 0;
  return call_from<Self, at::mn_IsFighterUnlocked, KF>(cpu, {e}) != 0;
}

inline u32 entry_at(rt::Cpu& cpu, const DisplayOrder& list, u32 p) { return rt::read8(cpu, list.order + p); }

// The entry k valid entries after position v (v's own entry for k = 0),
// the sentinel when the list ends first.
template <u32 Self, u32 KF, u32 KN>
u32 entry_after(rt::Cpu& cpu, const DisplayOrder& list, u32 v, u32 k) {
  u32 p = v;
  while (k != 0) {
    ++p;
    if (p >= list.positions) return list.positions;
    if (valid_entry<Self, KF, KN>(cpu, list, entry_at(cpu, list, p))) --k;
  }
  return entry_at(cpu, list, p);
}

// The nearest valid position before or after v, else v. Names test the
// position itself, fighters the entry there.
template <u32 Self, u32 KF, u32 KN>
bool valid_position(rt::Cpu& cpu, const DisplayOrder& list, u32 p) {
  return valid_entry<Self, KF, KN>(cpu, list, list.names ? p : entry_at(cpu, list, p));
}
template <u32 Self, u32 KF, u32 KN>
u32 previous_position(rt::Cpu& cpu, const DisplayOrder& list, u32 v) {
  for (i32 p = i32(v) - 1; p >= 0; --p)
    if (valid_position<Self, KF, KN>(cpu, list, u32(p))) return u32(p);
  return v;
}
template <u32 Self, u32 KF, u32 KN>
u32 next_position(rt::Cpu& cpu, const DisplayOrder& list, u32 v) {
  for (u32 p = v + 1; p < list.positions; ++p)
    if (valid_position<Self, KF, KN>(cpu, list, p)) return p;
  return v;
}

// The fighters' entry count: the unlocked ids 0..24, in id order.
template <u32 Self, u32 K>
u32 unlocked_fighter_count(rt::Cpu& cpu) {
  u32 count = 0;
  for (u32 id = 0; id < 25; ++id)
    if (call_from<Self, at::mn_IsFighterUnlocked, K>(cpu, {id}) != 0) ++count;
  return count;
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
