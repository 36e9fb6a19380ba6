#pragma once
// The walks over a mode's display order: fighters through the fighter
// order (valid when unlocked, 25 positions), names through the name order
// (valid when the slot holds a name, 120 positions). Self names the calling
// function and KF, KN its call sites of the fighters' and the names'
// validity test, as for call_from.
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

template <bool Names>
struct DisplayOrder {
  static constexpr u32 order = Names ? at::mnDiagram_NameDisplayOrder : at::mnDiagram_FighterDisplayOrder;
  static constexpr u32 positions = Names ? 120 : 25;  // also the sentinel
};

template <bool Names>
u32 entry_at(rt::Cpu& cpu, u32 p) {
  return rt::read8(cpu, DisplayOrder<Names>::order + p);
}

// The nearest valid position before or after v, else v. Names test the
// position itself, fighters the entry there.
template <u32 Self, bool Names, u32 KF, u32 KN>
bool valid_position(rt::Cpu& cpu, u32 p) {
  if constexpr (Names)
    return mode_entry_valid<Self, Names, KF, KN>(cpu, p);
  else
    return mode_entry_valid<Self, Names, KF, KN>(cpu, entry_at<Names>(cpu, p));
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

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
