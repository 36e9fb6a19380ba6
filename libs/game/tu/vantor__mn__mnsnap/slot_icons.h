#pragma once
// The frame each slot icon rests at: 2.0 with no card, else 1.0 for the
// slot in use and 0.0 for the other (a card error counts as a card).
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

inline f64 slot_icon_frame(Cpu& cpu, u32 i) {
  if (card_status_of(cpu, i) == 0) return 2.0;
  return signed_field(cpu, album::slot) == i32(i) ? 1.0 : 0.0;
}

// Slot i's icon posed at Caller's sites KReq and KAnim.
template <u32 Caller, u32 KReq, u32 KAnim>
inline void pose_slot_icon(Cpu& cpu, u32 i) {
  set_fpr(cpu.regs, 1, slot_icon_frame(cpu, i));
  call_from<kBody, at::TUL_JObjReqAnimAll, KReq>(cpu, {joint_of(cpu, album::slot_joints, 2 * i + 1)});
  call_from<kBody, at::TUL_JObjAnimAll, KAnim>(cpu, {joint_of(cpu, album::slot_joints, 2 * i + 1)});
}

// Both icons, slot 0's first, at sites KReq, KReq + 1 and KAnim, KAnim + 1.
template <u32 Caller, u32 KReq, u32 KAnim>
inline void pose_slot_icons(Cpu& cpu) {
  pose_slot_icon<Caller, KReq, KAnim>(cpu, 0);
  pose_slot_icon<Caller, KReq + 1, KAnim + 1>(cpu, 1);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
