#pragma once
// Steps the records grid's functions share: the screen record of the grid
// GObj and its joints, the engine's inline translation getters and setters
// with the unit's assert texts, and the entries of a mode (how many are
// valid, and the one k valid entries on from a display position). K and
// AssertK name each call's site among the calling function's calls.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/records_grid.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__mn__mndiagram/addresses.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace grid_line {
constexpr u32 set_x = 932, set_y = 947, get_x = 993, get_y = 1006, get_z = 1019;
}  // namespace grid_line

constexpr u32 kFighterPositions = 25, kNamePositions = 120;
constexpr u32 kNoFighterEntry = 25, kNoNameEntry = 120;

inline u32 grid_data(Cpu& cpu, u32 grid) { return rt::read32(cpu, grid + tul_gobj::user_data); }
inline u32 grid_joint(Cpu& cpu, u32 data, u32 i) { return rt::read32(cpu, data + records_grid::joint(i)); }

inline u32 screen_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnDiagram_ScreenGObj); }
inline u32 screen_data(Cpu& cpu) { return grid_data(cpu, screen_gobj(cpu)); }
// The view field of the mode the record holds.
inline u32 view_field(Cpu& cpu, u32 data) {
  return data + (rt::read8(cpu, data + records_grid::mode) != 0 ? records_grid::name_view : records_grid::fighter_view);
}

template <u32 AssertK>
inline void check_grid_joint(Cpu& cpu, u32 joint, u32 line) {
  if (joint == 0)
    call_from<kBody, at::__assert, AssertK>(cpu, {at::mnDiagram_JointFile, line, at::mnDiagram_JointCondition});
}

template <u32 AssertK>
inline f64 joint_x(Cpu& cpu, u32 joint) {
  check_grid_joint<AssertK>(cpu, joint, grid_line::get_x);
  return f32_at(cpu, joint + tul_jobj::translate);
}
template <u32 AssertK>
inline f64 joint_y(Cpu& cpu, u32 joint) {
  check_grid_joint<AssertK>(cpu, joint, grid_line::get_y);
  return f32_at(cpu, joint + tul_jobj::translate + 4);
}
template <u32 AssertK>
inline f64 joint_z(Cpu& cpu, u32 joint) {
  check_grid_joint<AssertK>(cpu, joint, grid_line::get_z);
  return f32_at(cpu, joint + tul_jobj::translate + 8);
}

template <u32 AssertK, u32 DirtyK>
inline void set_joint_x(Cpu& cpu, u32 joint, f64 x) {
  check_grid_joint<AssertK>(cpu, joint, grid_line::set_x);
  store_f32(cpu, joint + tul_jobj::translate, x);
  jobj_mark_mtx_dirty_if_clean<kBody, DirtyK>(cpu, joint);
}
template <u32 AssertK, u32 DirtyK>
inline void set_joint_y(Cpu& cpu, u32 joint, f64 y) {
  check_grid_joint<AssertK>(cpu, joint, grid_line::set_y);
  store_f32(cpu, joint + tul_jobj::translate + 4, y);
  jobj_mark_mtx_dirty_if_clean<kBody, DirtyK>(cpu, joint);
}

// Whether entry e of the mode counts: an unlocked fighter (the FighterK-th
// unlocked test of Self), a saved name (its NameK-th name text call).
template <u32 Self, bool Names, u32 FighterK, u32 NameK>
inline bool mode_entry_valid(Cpu& cpu, u32 e) {
  if constexpr (Names)
    return call_from<Self, at::GetNameText, NameK>(cpu, {e}) != 0;
  else
    return call_from<Self, at::mn_IsFighterUnlocked, FighterK>(cpu, {e}) != 0;
}

// The unlocked fighters, tested in id order.
template <u32 Self, u32 K>
inline u32 unlocked_fighter_count(Cpu& cpu) {
  u32 n = 0;
  for (u32 id = 0; id < kFighterPositions; ++id)
    if (call_from<Self, at::mn_IsFighterUnlocked, K>(cpu, {id}) != 0) ++n;
  return n;
}

// The entry count of the mode, counted afresh.
template <u32 Self, u32 FighterK, u32 NameK>
inline u32 grid_entry_count(Cpu& cpu, bool names) {
  if (names) return call_from<Self, at::GetNameCount, NameK>(cpu);
  return unlocked_fighter_count<Self, FighterK>(cpu);
}

// The entry k valid entries on from display position s (the entry at s for
// k = 0, untested), or the mode's sentinel past the last position.
template <u32 Self, bool Names, u32 FighterK, u32 NameK>
inline u32 mode_step(Cpu& cpu, u32 s, u32 k) {
  const u32 order = Names ? at::mnDiagram_NameDisplayOrder : at::mnDiagram_FighterDisplayOrder;
  const u32 positions = Names ? kNamePositions : kFighterPositions;
  if (k == 0) return rt::read8(cpu, order + s);
  u32 counted = 0;
  for (u32 p = s + 1;; ++p) {
    if (p >= positions) return Names ? kNoNameEntry : kNoFighterEntry;
    const u32 e = rt::read8(cpu, order + p);
    if (mode_entry_valid<Self, Names, FighterK, NameK>(cpu, e) && ++counted == k) return e;
  }
}

// The same for a mode the caller holds at run time.
template <u32 Self, u32 FighterK, u32 NameK>
inline bool grid_entry_valid(Cpu& cpu, bool names, u32 e) {
  if (names) return mode_entry_valid<Self, true, FighterK, NameK>(cpu, e);
  return mode_entry_valid<Self, false, FighterK, NameK>(cpu, e);
}
template <u32 Self, u32 FighterK, u32 NameK>
inline u32 grid_step(Cpu& cpu, bool names, u32 s, u32 k) {
  if (names) return mode_step<Self, true, FighterK, NameK>(cpu, s, k);
  return mode_step<Self, false, FighterK, NameK>(cpu, s, k);
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
