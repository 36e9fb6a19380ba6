#pragma once
// The joint setters of the engine header in the form that calls the
// matrix-dirty routine instead of testing inline: the null assert, the
// single stored, then `TUL_JObjSetMtxDirty` whenever the joint does not keep
// its matrix on transform changes (that routine makes the dirty test). The
// rotation setters also refuse a joint that holds a quaternion. K numbers the
// dirty call among the caller's, AssertK the first of the setter's asserts
// (the ports are in the body form).
#include "game/guest_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game {

namespace joint_setter_calls {
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
}  // namespace joint_setter_calls

template <u32 K, u32 AssertK>
void set_joint_single_calling(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value,
                              u32 line) {
  if (joint == 0) call_from<kBody, joint_step_calls::__assert, AssertK>(cpu, {texts.file, line, texts.null_joint});
  store_f32(cpu, joint + field, value);
  if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_from<kBody, joint_setter_calls::TUL_JObjSetMtxDirty, K>(cpu, {joint});
}

// Rotation about `axis` (0..2), asserting at `line` on a null joint and at
// `line` + 1 on a quaternion one.
template <u32 K, u32 AssertK>
void set_joint_euler_calling(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 axis, f64 value, u32 line) {
  if (joint == 0) call_from<kBody, joint_step_calls::__assert, AssertK>(cpu, {texts.file, line, texts.null_joint});
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_from<kBody, joint_step_calls::__assert, AssertK + 1>(cpu, {texts.file, line + 1, texts.quaternion});
  store_f32(cpu, joint + tul_jobj::rotate + 4 * axis, value);
  if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_from<kBody, joint_setter_calls::TUL_JObjSetMtxDirty, K>(cpu, {joint});
}

}  // namespace korv::game
