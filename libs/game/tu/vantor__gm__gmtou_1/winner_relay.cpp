// The winner display's two models: the lead model records where its first
// child joint stands and whether it is hidden, and the following model takes
// that place and size while it plays its own frame range. Out of the winner
// display both are moved out of sight.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

constexpr f64 kAway = 10000.0;

bool in_winner_display(Cpu& cpu, u32 td) {
  return !(state_of(cpu, td) < state::result_ready || state_of(cpu, td) > state::decide);
}

// The inline whole-vector setter: the 12 bytes at `source` into the joint's
// field, after the null-joint assert, then the matrix marking.
void set_vector(Cpu& cpu, u32 joint, u32 field, u32 source, u32 line, u32 site) {
  if (joint == 0) call_at_site(cpu, at::__assert, site, {kJointTexts.file, line, kJointTexts.null_joint});
  rt::guest_memmove(cpu, joint + field, source, 12);
  if (jobj_marking_calls(cpu, joint)) call_at_site(cpu, at::TUL_JObjSetMtxDirtySub, site, {joint});
}

// The inline getter: the joint's 12 bytes into `dest` after the assert.
void get_vector(Cpu& cpu, u32 joint, u32 field, u32 dest, u32 line, u32 site) {
  if (joint == 0) call_at_site(cpu, at::__assert, site, {kJointTexts.file, line, kJointTexts.null_joint});
  rt::guest_memmove(cpu, dest, joint + field, 12);
}

}  // namespace

void fn_801985D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = element_joint(cpu, cpu.regs.gpr[3]);
  tou_data(cpu, 0);
  const u32 td = tou_data(cpu, 1);
  if (!in_winner_display(cpu, td)) {
    set_translate_z(cpu, j, kAway, 0, 0);
    return;
  }
  set_translate_z(cpu, j, 0.0, 1, 1);
  if (scene_word(cpu, bscene::counter) < 10) {
    rt::write32(cpu, at::lbl_804D667C, 1);
    return;
  }
  call_at_site(cpu, at::TUL_JObjAnimAll, kSole, {j});
  const u32 c = child_or_null(cpu, j);
  const u32 dobj = call_at_site(cpu, at::TUL_JObjGetDObj, kSole, {c});
  const u32 flags = call_at_site(cpu, at::TUL_DObjGetFlags, kSole, {dobj});
  rt::write32(cpu, at::lbl_804D667C, (flags & 1) != 0 ? 1 : 0);
  get_vector(cpu, c, tul_jobj::translate, at::lbl_804799D8 + bscene::lead_translate, joint_line::get_translate, 2);
  get_vector(cpu, c, tul_jobj::scale, at::lbl_804799D8 + bscene::lead_scale, joint_line::get_scale, 3);
}

void fn_80198824(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = element_joint(cpu, cpu.regs.gpr[3]);
  tou_data(cpu, 0);
  const u32 td = tou_data(cpu, 1);
  if (!in_winner_display(cpu, td)) {
    set_translate_z(cpu, j, kAway, 0, 0);
    return;
  }
  set_translate_z(cpu, j, 0.0, 1, 1);
  if (rt::read32(cpu, at::lbl_804D667C) != 0) {
    set_translate_z(cpu, j, kAway, 2, 2);
    return;
  }
  if (scene_word(cpu, bscene::follow_frame) < scene_word(cpu, bscene::follow_first))
    set_scene_word(cpu, bscene::follow_frame, scene_word(cpu, bscene::follow_first));
  if (scene_word(cpu, bscene::follow_frame) < scene_word(cpu, bscene::follow_last))
    set_scene_word(cpu, bscene::follow_frame, scene_word(cpu, bscene::follow_frame) + 1);
  call_with(cpu, at::TUL_JObjReqAnimAll, kSole, {j}, {single_of(scene_word(cpu, bscene::follow_frame))});
  call_at_site(cpu, at::TUL_JObjAnimAll, kSole, {j});
  set_vector(cpu, j, tul_jobj::translate, at::lbl_804799D8 + bscene::lead_translate, joint_line::translate, 3);
  set_vector(cpu, j, tul_jobj::scale, at::lbl_804799D8 + bscene::lead_scale, joint_line::scale, 4);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
