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

// The rotation (four singles, as they are) into the record at `record`; the
// joint is only read, so no marking.
template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline void get_joint_rotation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 record, u32 line,
                               u32 record_line, u32 record_expression) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, line, record, record_line, record_expression);
  copy_words(cpu, record, joint + tul_jobj::rotate, 16);
}

// The translation from the record at `source`: the caller has checked the
// joint, so only the source is (line 917), then the marking.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void jobj_set_translation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 source,
                                 u32 source_expression) {
  if (source == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, 917, source_expression);
  copy_words(cpu, joint + tul_jobj::translate, source, 12);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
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

// fadds of `value` to the joint's single, then the marking.
template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void add_joint_single(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value, u32 line) {
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, texts.file, line, texts.null_joint);
  store_f32(cpu, joint + field, ppc::fadds(f32_at(cpu, joint + field), value));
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

}  // namespace korv::game
