#pragma once
// The joint header's accessors as this unit has them: host helpers that the
// ports call, each asserting its joint (and vector) through __assert with
// the header's texts, storing or loading, and marking the matrix dirty. The
// guest inlined them, so every call site is the calling port's own: AssertK
// numbers the helper's first __assert among the caller's (a vector check
// takes the next), DirtyK its TUL_JObjSetMtxDirtySub.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_accessors.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace joint_line {
constexpr u32 set_scale = 760, set_scale_vector = 761;
constexpr u32 set_translate = 916, set_translate_vector = 917;
constexpr u32 set_translate_x = 932, set_translate_y = 947, set_translate_z = 962;
constexpr u32 get_translate = 979;
constexpr u32 get_translate_x = 993, get_translate_y = 1006;
}  // namespace joint_line

template <u32 AssertK>
inline void assert_helper_joint(Cpu& cpu, u32 joint, u32 line) {
  if (joint == 0) call_from<kBody, at::__assert, AssertK>(cpu, {at::grTw_804D46A8, line, at::grTw_803E2FD8});
}

// The flags are loaded before the joint is tested, as the header's code does.
template <u32 DirtyK>
inline void mark_joint_dirty(Cpu& cpu, u32 joint) {
  const u32 flags = rt::read32(cpu, joint + tul_jobj::flags);
  if (joint == 0 || (flags & tul_jobj::JObjFlagNoSrtDirty) != 0) return;
  if (!jobj_mtx_dirty_flag(cpu, joint)) call_from<kBody, at::TUL_JObjSetMtxDirtySub, DirtyK>(cpu, {joint});
}

template <u32 AssertK, u32 DirtyK>
inline void set_joint_vector(Cpu& cpu, u32 joint, u32 field, u32 vector, u32 line, u32 vector_text) {
  assert_helper_joint<AssertK>(cpu, joint, line);
  if (vector == 0)
    call_from<kBody, at::__assert, AssertK + 1>(cpu, {at::grTw_804D46A8, line + 1, vector_text});
  rt::guest_memmove(cpu, joint + field, vector, 12);
  mark_joint_dirty<DirtyK>(cpu, joint);
}

template <u32 AssertK, u32 DirtyK>
inline void jobj_set_translate(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector<AssertK, DirtyK>(cpu, joint, tul_jobj::translate, vector, joint_line::set_translate,
                                    at::grTw_803E3020);
}

template <u32 AssertK, u32 DirtyK>
inline void jobj_set_scale(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector<AssertK, DirtyK>(cpu, joint, tul_jobj::scale, vector, joint_line::set_scale, at::grTw_803B810C);
}

// One single of the joint; a NaN is stored as it comes, anything else
// rounded to the nearest single.
template <u32 AssertK, u32 DirtyK>
inline void set_joint_component(Cpu& cpu, u32 joint, u32 field, f64 value, u32 line) {
  assert_helper_joint<AssertK>(cpu, joint, line);
  store_f32(cpu, joint + field, value);
  mark_joint_dirty<DirtyK>(cpu, joint);
}

template <u32 AssertK, u32 DirtyK>
inline void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_component<AssertK, DirtyK>(cpu, joint, tul_jobj::translate, x, joint_line::set_translate_x);
}
template <u32 AssertK, u32 DirtyK>
inline void jobj_set_translate_y(Cpu& cpu, u32 joint, f64 y) {
  set_joint_component<AssertK, DirtyK>(cpu, joint, tul_jobj::translate + 4, y, joint_line::set_translate_y);
}
template <u32 AssertK, u32 DirtyK>
inline void jobj_set_translate_z(Cpu& cpu, u32 joint, f64 z) {
  set_joint_component<AssertK, DirtyK>(cpu, joint, tul_jobj::translate + 8, z, joint_line::set_translate_z);
}

template <u32 AssertK>
inline f64 jobj_get_translate_x(Cpu& cpu, u32 joint) {
  assert_helper_joint<AssertK>(cpu, joint, joint_line::get_translate_x);
  return f32_at(cpu, joint + tul_jobj::translate);
}
template <u32 AssertK>
inline f64 jobj_get_translate_y(Cpu& cpu, u32 joint) {
  assert_helper_joint<AssertK>(cpu, joint, joint_line::get_translate_y);
  return f32_at(cpu, joint + tul_jobj::translate + 4);
}

// The header's inline copy of a joint's translation (line 979), expression
// text `text`.
template <u32 AssertK>
inline void copy_joint_translation(Cpu& cpu, u32 joint, u32 to, u32 text) {
  if (joint == 0) call_from<kBody, at::__assert, AssertK>(cpu, {at::grTw_804D46A8, joint_line::get_translate, text});
  rt::guest_memmove(cpu, to, joint + tul_jobj::translate, 12);
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
