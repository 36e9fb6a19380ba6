#pragma once
// The inline joint steps of units whose assert texts and lines no record
// places: a null joint calls `__assert` with the file, line and expression
// that the guest code sets up before that call, read from the code; then the
// single is stored and the joint marked dirty. Caller and the site numbers
// name the calls as for call_from.
#include "game/guest_data.h"
#include "game/shared/code_address.h"
#include "game/shared/jobj_matrix_calls.h"
#include "ppc/fp_arith.h"

namespace korv::game {

inline constexpr u32 kAssertFunction = 0x80388220;  // `__assert`

template <u32 Caller, u32 K>
void assert_from_code(rt::Cpu& cpu) {
  const u32 ret = return_after_bl_or_last<Caller, kAssertFunction, block_site(K)>(cpu);
  const u32 file = gpr_before_call(cpu, Caller, ret, 3);
  const u32 line = gpr_before_call(cpu, Caller, ret, 4);
  const u32 expression = gpr_before_call(cpu, Caller, ret, 5);
  set_args(cpu, {file, line, expression});
  rt::call_guest(cpu, kAssertFunction, ret);
}

template <u32 Caller, u32 AssertK, u32 DirtyK>
void set_joint_single_checked(rt::Cpu& cpu, u32 joint, u32 field, f64 value) {
  if (joint == 0) assert_from_code<Caller, AssertK>(cpu);
  store_f32(cpu, joint + field, value);
  jobj_mark_mtx_dirty_if_clean<Caller, DirtyK>(cpu, joint);
}

// Rotation x, y or z (axis 0..2) of a joint: the null assert from the code's
// AssertK-th __assert, the quaternion assert from the next, then the store
// and the marking.
template <u32 Caller, u32 AssertK, u32 DirtyK>
void set_joint_euler_from_code(rt::Cpu& cpu, u32 joint, u32 axis, f64 value) {
  if (joint == 0) assert_from_code<Caller, AssertK>(cpu);
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    assert_from_code<Caller, AssertK + 1>(cpu);
  store_f32(cpu, joint + tul_jobj::rotate + 4 * axis, value);
  jobj_mark_mtx_dirty_if_clean<Caller, DirtyK>(cpu, joint);
}

// The step that lowers a joint's single field by a distance: the joint is
// checked before its field is read.
template <u32 Caller, u32 AssertK, u32 DirtyK>
void lower_joint_single_checked(rt::Cpu& cpu, u32 joint, u32 field, f64 distance) {
  if (joint == 0) assert_from_code<Caller, AssertK>(cpu);
  store_f32(cpu, joint + field, ppc::fsubs(f32_at(cpu, joint + field), distance));
  jobj_mark_mtx_dirty_if_clean<Caller, DirtyK>(cpu, joint);
}

}  // namespace korv::game
