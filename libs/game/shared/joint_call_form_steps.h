#pragma once
// The joint header's setters in the form that marks the matrix through
// TUL_JObjSetMtxDirty (which makes the dirty test itself) whenever the joint
// does not keep its matrix: the null assert, for a rotation the quaternion
// assert on the next line, the store. Caller names the call sites as for
// call_from; AssertK the first __assert of the step, MarkK its marking.
#include "game/guest_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game {

namespace joint_call_form {
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
}  // namespace joint_call_form

template <u32 Caller, u32 MarkK, u32 AssertK>
void set_joint_single_by_call(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value,
                              u32 line) {
  if (joint == 0) call_from<Caller, joint_step_calls::__assert, AssertK>(cpu, {texts.file, line, texts.null_joint});
  store_f32(cpu, joint + field, value);
  if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_from<Caller, joint_call_form::TUL_JObjSetMtxDirty, MarkK>(cpu, {joint});
}

// Rotation about the axis at `field`; its two asserts are AssertK and the next.
template <u32 Caller, u32 MarkK, u32 AssertK>
void set_joint_euler_by_call(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 field, f64 value, u32 line) {
  if (joint == 0) call_from<Caller, joint_step_calls::__assert, AssertK>(cpu, {texts.file, line, texts.null_joint});
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_from<Caller, joint_step_calls::__assert, AssertK + 1>(cpu, {texts.file, line + 1, texts.quaternion});
  store_f32(cpu, joint + field, value);
  if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_from<Caller, joint_call_form::TUL_JObjSetMtxDirty, MarkK>(cpu, {joint});
}

}  // namespace korv::game
