#pragma once
// The engine calls the menus make on a joint and its whole tree: an
// animation frame requested and stepped to at once, and the hidden flag set
// or cleared. Caller and K name the guest call site as for call_from.
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace joint_tree_calls {
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace joint_tree_calls

template <u32 Caller, u32 K = rt::kSoleSite>
void request_tree_frame(rt::Cpu& cpu, u32 joint, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<Caller, joint_tree_calls::TUL_JObjReqAnimAll, K>(cpu, {joint});
}
template <u32 Caller, u32 K = rt::kSoleSite>
void step_tree(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_tree_calls::TUL_JObjAnimAll, K>(cpu, {joint});
}
// The request and the step from the K-th site of each.
template <u32 Caller, u32 K = rt::kSoleSite>
void show_tree_frame(rt::Cpu& cpu, u32 joint, f64 frame) {
  request_tree_frame<Caller, K>(cpu, joint, frame);
  step_tree<Caller, K>(cpu, joint);
}
template <u32 Caller, u32 K = rt::kSoleSite>
void hide_tree(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_tree_calls::TUL_JObjSetFlagsAll, K>(cpu, {joint, tul_jobj::JObjFlagHidden});
}
template <u32 Caller, u32 K = rt::kSoleSite>
void show_tree(rt::Cpu& cpu, u32 joint) {
  call_from<Caller, joint_tree_calls::TUL_JObjClearFlagsAll, K>(cpu, {joint, tul_jobj::JObjFlagHidden});
}

}  // namespace korv::game
