// The card slots: one slot's card probed into card_status and snap_count,
// the two slot icons posed, and the album put back to the slot choice after
// a card problem.
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/slot_icons.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

// The card status a probe result stands for (0 is a usable card).
i16 probed_status(u32 s) {
  switch (s) {
    case 9: return -1;
    case 12: return -2;
    case 15: return 0;
    default: return -3;
  }
}

}  // namespace

void mnSnap_80253E90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3];
  const u32 s = call_from<kBody, at::lbSnap_8001D40C>(cpu, {k});
  if (s == 0) {
    set_field(cpu, album::word_at(album::snap_count, k), call_from<kBody, at::lbSnap_8001D394>(cpu, {k}));
    rt::write16(cpu, album::half_at(album::card_status, k), 1);
    return;
  }
  rt::write16(cpu, album::half_at(album::card_status, k), u16(probed_status(s)));
}

void mnSnap_80253F60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  pose_slot_icons<at::mnSnap_80253F60, 0, 0>(cpu);
}

void mnSnap_80254298(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  set_field(cpu, album::wait_frames, 11);
  set_field(cpu, album::slot, 0);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnim, 0>(cpu, {joint_of(cpu, album::slot_joints, 0)});
  call_from<kBody, at::TUL_JObjAnim, 0>(cpu, {joint_of(cpu, album::slot_joints, 0)});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnim, 1>(cpu, {joint_of(cpu, album::slot_joints, 2)});
  call_from<kBody, at::TUL_JObjAnim, 1>(cpu, {joint_of(cpu, album::slot_joints, 2)});
  set_field(cpu, album::thumbs_left, 0);
  set_field(cpu, album::screen_state, u32(album::state::slot_select));
  call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {field(cpu, album::picture_joint), album::kHidden});
  set_field(cpu, album::message_open, 0);
  set_field(cpu, album::message_timer, 0);
  if (field(cpu, album::message_text) != 0) {
    call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {field(cpu, album::message_text)});
    set_field(cpu, album::message_text, 0);
  }
  // The options menu's resting pose, as mnSnap_80254014 has it.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 0>(cpu, {joint_of(cpu, album::options_joints, 1)});
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {joint_of(cpu, album::options_joints, 1)});
  // The guest unrolls the five entries: one call site each.
  for (u32 i = 0; i < 5; ++i)
    call_at_site(cpu, at::TUL_JObjClearFlagsAll, i, {joint_of(cpu, album::option_joints, i), album::kHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {field(cpu, album::move_cursor_joint), album::kHidden});
  call_from<kBody, at::mnSnap_80253964>(cpu);
  call_from<kBody, at::mnSnap_80253E90, 0>(cpu, {0});
  call_from<kBody, at::mnSnap_80253E90, 1>(cpu, {1});
  pose_slot_icons<kBody, 1, 1>(cpu);
  set_field(cpu, album::thumbs_left, 0);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
