#pragma once
// A joint of a tree by its depth-first index, found with lb_80011E24 into a
// stack word of the caller's frame (the variadic index list closed by -1,
// no floating-point argument), and a joint posed at a frame with an
// animation-kind mask. Caller and the site numbers name the guest calls as
// for call_from.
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

// The tree shows `frame` and holds it: the request, the animation kinds of
// `mask` set on every node, then the step that applies it.
template <u32 Caller, u32 ReqK = rt::kSoleSite, u32 MaskK = rt::kSoleSite, u32 AnimK = rt::kSoleSite>
void pose_tree(rt::Cpu& cpu, u32 joint, f64 frame, u32 mask) {
  request_tree_frame<Caller, ReqK>(cpu, joint, frame);
  call_from<Caller, joint_index_calls::mn_8022F3D8, MaskK>(cpu, {joint, 0xFF, mask});
  animate_tree<Caller, AnimK>(cpu, joint);
}

}  // namespace korv::game
