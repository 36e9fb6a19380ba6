#pragma once
// A joint of a tree by its depth-first index, found with lb_80011E24 into a
// stack word of the caller's frame (the variadic index list closed by -1,
// no floating-point argument), and a joint posed at a frame with an
// animation-kind mask. Caller and the site numbers name the guest calls as
// for call_from.
#include "game/shared/code_address.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/joint_frame_calls.h"

namespace korv::game {

namespace joint_index_calls {
inline constexpr u32 lb_80011E24 = 0x80011E24;
inline constexpr u32 mn_8022F3D8 = 0x8022F3D8;
}  // namespace joint_index_calls

template <u32 Caller, u32 K = rt::kSoleSite>
u32 joint_by_index(rt::Cpu& cpu, u32 root, u32 slot, u32 index) {
  clear_float_args_flag(cpu);
  call_from<Caller, joint_index_calls::lb_80011E24, K>(cpu, {root, slot, index, 0xFFFFFFFF});
  return rt::read32(cpu, slot);
}

// The same where the stack word is one the guest code names itself (addi
// r4, r1, offset before its K-th call).
template <u32 Caller, u32 K = rt::kSoleSite>
u32 joint_by_index_at_code_slot(rt::Cpu& cpu, u32 root, u32 index) {
  const u32 ret = return_after_bl_or_last<Caller, joint_index_calls::lb_80011E24, block_site(K)>(cpu);
  const u32 slot = gpr_before_call(cpu, Caller, ret, 4);
  set_args(cpu, {root, slot, index, 0xFFFFFFFF});
  clear_float_args_flag(cpu);
  // same guest site: the call whose code names the slot above
  rt::call_guest(cpu, joint_index_calls::lb_80011E24, ret);
  return rt::read32(cpu, slot);
}

// The tree shows `frame` and holds it: the request, the animation kinds of
// `mask` set on every node, then the step that applies it.
template <u32 Caller, u32 ReqK = rt::kSoleSite, u32 MaskK = rt::kSoleSite, u32 AnimK = rt::kSoleSite>
void pose_tree(rt::Cpu& cpu, u32 joint, f64 frame, u32 mask) {
  request_tree_frame<Caller, ReqK>(cpu, joint, frame);
  call_from<Caller, joint_index_calls::mn_8022F3D8, MaskK>(cpu, {joint, 0xFF, mask});
  animate_tree<Caller, AnimK>(cpu, joint);
}

}  // namespace korv::game
