#pragma once
// The walks over a mode's display order: fighters through the fighter
// order (valid when unlocked, 25 positions), names through the name order
// (valid when the slot holds a name, 120 positions); the count of the
// fighters' list. Self names the calling function and KF, KN its call
// sites of the fighters' and the names' validity test, as for call_from.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__mn__mndiagram/addresses.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

template <bool Names>
struct DisplayOrder {
  static constexpr u32 order = Names ? at::mnDiagram_NameDisplayOrder : at::mnDiagram_FighterDisplayOrder;
  static constexpr u32 positions = Names ? 120 : 25;  // also the sentinel
};

template <u32 Self, bool Names, u32 KF, u32 KN>
bool valid_entry(rt::Cpu& cpu, u32 e) {
  if constexpr (Names)
    return call_from<Self, at::GetNameText, KN>(cpu, {e}) != 0;
  else
    return call_from<Self, at::mn_IsFighterUnlocked, KF>(cpu, {e}) != 0;
}

template <bool Names>
u32 entry_at(rt::Cpu& cpu, u32 p) {
  return rt::read8(cpu, DisplayOrder<Names>::order + p);
}

// The entry k valid entries after position v (v's own entry for k = 0),
// the sentinel when the list ends first.
template <u32 Self, bool Names, u32 KF, u32 KN>
u32 entry_after(rt::Cpu& cpu, u32 v, u32 k) {
  u32 p = v;
  while (k != 0) {
    ++p;
    if (p >= DisplayOrder<Names>::positions) return DisplayOrder<Names>::positions;
    if (valid_entry<Self, Names, KF, KN>(cpu, entry_at<Names>(cpu, p))) --k;
  }
  return entry_at<Names>(cpu, p);
}

// The nearest valid position before or after v, else v. Names test the
// position itself, fighters the entry there.
template <u32 Self, bool Names, u32 KF, u32 KN>
bool valid_position(rt::Cpu& cpu, u32 p) {
  if constexpr (Names)
    return valid_entry<Self, Names, KF, KN>(cpu, p);
  else
    return valid_entry<Self, Names, KF, KN>(cpu, entry_at<Names>(cpu, p));
}
template <u32 Self, bool Names, u32 KF, u32 KN>
u32 previous_position(rt::Cpu& cpu, u32 v) {
  for (i32 p = i32(v) - 1; p >= 0; --p)
    if (valid_position<Self, Names, KF, KN>(cpu, u32(p))) return u32(p);
  return v;
}
template <u32 Self, bool Names, u32 KF, u32 KN>
u32 next_position(rt::Cpu& cpu, u32 v) {
  for (u32 p = v + 1; p < DisplayOrder<Names>::positions; ++p)
    if (valid_position<Self, Names, KF, KN>(cpu, p)) return p;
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
