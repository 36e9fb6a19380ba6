#pragma once
// The engine's single-component joint setters as this unit's code expands
// them: the assertion for a null joint (with the unit's copy of the joint
// header's texts), the store of the single, then the dirty marking unless the
// joint keeps its matrix or is marked already. Self names the caller, AssertK
// and MarkK its __assert and TUL_JObjSetMtxDirtySub sites.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace joint_line {
constexpr u32 scale_x = 776, scale_y = 791, scale_z = 806;
constexpr u32 translate_x = 932, translate_y = 947, translate_z = 962;
}  // namespace joint_line

template <u32 Self, u32 AssertK, u32 MarkK>
inline void set_joint_component(Cpu& cpu, u32 joint, u32 field, f64 value, u32 line) {
  if (joint == 0) call_from<Self, at::__assert, AssertK>(cpu, {at::joint_file_804D4158, line, at::joint_condition_804D4160});
  store_f32(cpu, joint + field, value);
  jobj_mark_mtx_dirty_if_clean<Self, MarkK>(cpu, joint);
}

template <u32 Self, u32 AssertK, u32 MarkK>
inline void set_joint_x(Cpu& cpu, u32 joint, f64 value) {
  set_joint_component<Self, AssertK, MarkK>(cpu, joint, tul_jobj::translate, value, joint_line::translate_x);
}

template <u32 Self, u32 AssertK, u32 MarkK>
inline void set_joint_y(Cpu& cpu, u32 joint, f64 value) {
  set_joint_component<Self, AssertK, MarkK>(cpu, joint, tul_jobj::translate + 4, value, joint_line::translate_y);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
