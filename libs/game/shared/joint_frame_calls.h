#pragma once
// The joint calls the menu screens make over and over: a joint tree or one
// joint put at a frame (the request, then the step that applies it) and a
// tree hidden or shown through its hidden flag. Caller and site numbers name
// the calls as for call_from.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace joint_calls {
inline constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 TUL_JObjReqAnim = 0x8036F934;
inline constexpr u32 TUL_JObjAnim = 0x80370780;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
inline constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace joint_calls

inline constexpr u32 kJointHidden = 0x10;

// MenuAnimRange: three singles.
inline constexpr u32 kRangeStart = 0;
inline constexpr u32 kRangeEnd = 4;

template <u32 Caller, u32 K = rt::kSoleSite>
void request_tree_frame(rt::Cpu& cpu, u32 joint, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<Caller, joint_calls::TUL_JObjReqAnimAll, K>(cpu, {joint});
}
template <u32 Caller, u32 K = rt::kSoleSite>
void animate_tree(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_calls::TUL_JObjAnimAll, K>(cpu, {joint});
}
template <u32 Caller, u32 ReqK = rt::kSoleSite, u32 AnimK = rt::kSoleSite>
void set_tree_frame(rt::Cpu& cpu, u32 joint, f64 frame) {
  request_tree_frame<Caller, ReqK>(cpu, joint, frame);
  animate_tree<Caller, AnimK>(cpu, joint);
}

template <u32 Caller, u32 K = rt::kSoleSite>
void animate_joint(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_calls::TUL_JObjAnim, K>(cpu, {joint});
}
template <u32 Caller, u32 ReqK = rt::kSoleSite, u32 AnimK = rt::kSoleSite>
void set_joint_frame(rt::Cpu& cpu, u32 joint, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<Caller, joint_calls::TUL_JObjReqAnim, ReqK>(cpu, {joint});
  animate_joint<Caller, AnimK>(cpu, joint);
}

template <u32 Caller, u32 K = rt::kSoleSite>
void hide_tree(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_calls::TUL_JObjSetFlagsAll, K>(cpu, {joint, kJointHidden});
}
template <u32 Caller, u32 K = rt::kSoleSite>
void show_tree(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_calls::TUL_JObjClearFlagsAll, K>(cpu, {joint, kJointHidden});
}

// The first of `ranges` whose frames hold `frame` (both bounds in; a NaN
// frame is in none), else `fallback`.
template <u32 N>
u32 first_range_holding(rt::Cpu& cpu, f64 frame, const u32 (&ranges)[N], u32 fallback) {
  for (const u32 range : ranges) {
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, range + kRangeStart), frame) &&
        fcmp_less_or_equal(cpu.regs, frame, f32_at(cpu, range + kRangeEnd)))
      return range;
  }
  return fallback;
}

}  // namespace korv::game
