#pragma once
// The engine header's inline joint steps as game units expand them: checked
// copies of a joint's vectors and singles, each set followed by the dirty
// marking. Every unit compiled its own copy of the header, so the assert
// texts (and the call sites of the marking and the asserts) are the unit's
// own: Caller and K name the marking's call site as for call_from, AssertK the
// first of the step's __assert call sites in Caller (the second check's is
// the next); without AssertK the asserts go through the body form.
#include "game/guest_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game {

// The unit's assert texts of its copy of the joint header.
struct JointHeaderTexts {
  u32 file;
  u32 null_joint;
  u32 quaternion;
};

namespace joint_step_calls {
constexpr u32 __assert = 0x80388220;
}  // namespace joint_step_calls

inline constexpr u32 kAssertFromBody = rt::kSoleSite;
constexpr u32 next_assert(u32 k) { return k == kAssertFromBody ? k : k + 1; }

// The step's K-th assert of Caller (r3 file, r4 line, r5 expression).
template <u32 Caller, u32 K>
inline void joint_step_assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression) {
  if constexpr (Caller == kBody)
    call_from<kBody, joint_step_calls::__assert, K>(cpu, {file, line, expression});
  else if constexpr (K == kAssertFromBody)
    call___assert(cpu, file, line, expression);
  else
    call_from<Caller, joint_step_calls::__assert, K>(cpu, {file, line, expression});
}

// The null checks of a step: the joint at `line`, the vector at `vector_line`
// (0: the unit's code has no vector check there).
template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline void check_joint_step(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 line, u32 vector,
                             u32 vector_line, u32 vector_expression) {
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, line, texts.null_joint);
  if (vector_line != 0 && vector == 0)
    joint_step_assert<Caller, next_assert(AssertK)>(cpu, texts.file, vector_line, vector_expression);
}

// The bytes at `vector` into the joint's field, then the marking.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_words(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, u32 vector, u32 bytes,
                            u32 line, u32 vector_line, u32 vector_expression) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, line, vector, vector_line, vector_expression);
  copy_words(cpu, joint + field, vector, bytes);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

// A scale or translation (three singles).
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_vector3(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, u32 vector, u32 line,
                              u32 vector_line, u32 vector_expression) {
  set_joint_words<Caller, K, AssertK>(cpu, texts, joint, field, vector, 12, line, vector_line, vector_expression);
}

// The whole rotation: four singles (Euler angles and w, or a quaternion).
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_rotation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 vector, u32 line,
                               u32 vector_line, u32 vector_expression) {
  set_joint_words<Caller, K, AssertK>(cpu, texts, joint, tul_jobj::rotate, vector, 16, line, vector_line,
                                      vector_expression);
}

template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline void get_joint_vector3(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, u32 vector, u32 line,
                              u32 vector_line, u32 vector_expression) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, line, vector, vector_line, vector_expression);
  copy_words(cpu, vector, joint + field, 12);
}

template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline f64 get_joint_single(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, u32 line) {
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, line, texts.null_joint);
  return f32_at(cpu, joint + field);
}

// stfs of `value` into the joint's field, then the marking.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_single(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value, u32 line) {
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, line, texts.null_joint);
  store_f32(cpu, joint + field, value);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

// Rotation x, y or z (axis 0..2): asserts at `line` for a null joint and at
// `line` + 1 for one that holds its rotation as a quaternion.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_euler(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 axis, f64 value, u32 line) {
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, line, texts.null_joint);
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    joint_step_assert<Caller, next_assert(AssertK)>(cpu, texts.file, line + 1, texts.quaternion);
  store_f32(cpu, joint + tul_jobj::rotate + 4 * axis, value);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

// ---- The named steps the item units expand inline ----
// Each asserts as the joint header does (its line, the unit's texts), stores,
// then marks the matrix. A component is rounded to the nearest single before
// the store; a NaN goes to the store as it is. Records move with
// guest_memmove, bit patterns and all.

namespace joint_header_line {
constexpr u32 set_rotation = 618;                                                // and 619, the source
constexpr u32 set_rotation_x = 639, set_rotation_y = 660, set_rotation_z = 681;  // and the next, the quaternion
constexpr u32 get_rotation = 699;                                                // and 700, the destination
constexpr u32 get_rotation_x = 715, get_rotation_z = 745;
constexpr u32 set_scale_z = 806;
constexpr u32 set_translation = 917;  // the source only
constexpr u32 set_translation_y = 947;
constexpr u32 get_translation_y = 1006;
constexpr u32 add_rotation_x = 1029, add_rotation_z = 1053, add_translation_y = 1114;
}  // namespace joint_header_line

inline f64 joint_component(f64 value) { return ppc::is_nan(value) ? value : ppc::frsp(value); }

// The 16 rotation bytes at `source`.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_rotation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 source, u32 source_text) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, joint_header_line::set_rotation, source,
                                    joint_header_line::set_rotation + 1, source_text);
  rt::guest_memmove(cpu, joint + tul_jobj::rotate, source, 16);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_rotation_x(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_euler<Caller, K, AssertK>(cpu, texts, joint, 0, joint_component(value), joint_header_line::set_rotation_x);
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_rotation_y(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_euler<Caller, K, AssertK>(cpu, texts, joint, 1, joint_component(value), joint_header_line::set_rotation_y);
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_rotation_z(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_euler<Caller, K, AssertK>(cpu, texts, joint, 2, joint_component(value), joint_header_line::set_rotation_z);
}

// The forms of a caller that has already tested the joint: only the
// quaternion assert (the line after the null one), no null test before the
// marking.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_euler_nonnull(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 axis, f64 value,
                                    u32 line) {
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    joint_step_assert<Caller, AssertK>(cpu, texts.file, line + 1, texts.quaternion);
  store_f32(cpu, joint + tul_jobj::rotate + 4 * axis, joint_component(value));
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_rotation_x_nonnull(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_euler_nonnull<Caller, K, AssertK>(cpu, texts, joint, 0, value, joint_header_line::set_rotation_x);
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_rotation_y_nonnull(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_euler_nonnull<Caller, K, AssertK>(cpu, texts, joint, 1, value, joint_header_line::set_rotation_y);
}

// The 16 rotation bytes into the record at `dest`; no marking.
template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline void jobj_get_rotation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 dest, u32 dest_text) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, joint_header_line::get_rotation, dest,
                                    joint_header_line::get_rotation + 1, dest_text);
  rt::guest_memmove(cpu, dest, joint + tul_jobj::rotate, 16);
}

template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline f64 jobj_get_rotation_x(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint) {
  return get_joint_single<Caller, AssertK>(cpu, texts, joint, tul_jobj::rotate, joint_header_line::get_rotation_x);
}
template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline f64 jobj_get_rotation_z(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint) {
  return get_joint_single<Caller, AssertK>(cpu, texts, joint, tul_jobj::rotate + 8, joint_header_line::get_rotation_z);
}
template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline f64 jobj_get_translation_y(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint) {
  return get_joint_single<Caller, AssertK>(cpu, texts, joint, tul_jobj::translate + 4,
                                           joint_header_line::get_translation_y);
}

template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_scale_z(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_single<Caller, K, AssertK>(cpu, texts, joint, tul_jobj::scale + 8, joint_component(value),
                                       joint_header_line::set_scale_z);
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_translation_y(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, f64 value) {
  set_joint_single<Caller, K, AssertK>(cpu, texts, joint, tul_jobj::translate + 4, joint_component(value),
                                       joint_header_line::set_translation_y);
}

// The 12 translation bytes at `source`; the joint is the caller's to test
// (a null one faults on the copy before any marking).
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_translation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 source, u32 source_text) {
  if (source == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, joint_header_line::set_translation, source_text);
  rt::guest_memmove(cpu, joint + tul_jobj::translate, source, 12);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

// fadds of `value` onto the joint's single at `field` after the null assert
// at `line`; the caller marks the matrix (most through the step below).
template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline void jobj_add_single(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value, u32 line) {
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, line, texts.null_joint);
  store_f32(cpu, joint + field, ppc::fadds(f32_at(cpu, joint + field), value));
}
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_add_single_marked(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value,
                                   u32 line) {
  jobj_add_single<Caller, AssertK>(cpu, texts, joint, field, value, line);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

}  // namespace korv::game
