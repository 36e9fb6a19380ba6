// The options menu's five entries posed with the selected one lit, the
// menu's resting look, and the message window's two answers shown, hidden
// or arranged with one of them preselected.
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

constexpr u32 kOptions = 5;
constexpr u32 kFirstAnswer = 4, kSecondAnswer = 5;  // message_joints
constexpr f64 kAnswerX = 3.5;

}  // namespace

void mnSnap_80253AE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 confirm = cpu.regs.gpr[3];
  for (u32 i = 0; i < kOptions; ++i) {
    f64 x = ppc::fmuls(5.0, f64(i));
    // The last entry rests further on while the first slot is in use.
    if (i == 4 && field(cpu, album::slot) == 0) x = 25.0;
    if (i32(i) == signed_field(cpu, album::option_cursor)) x = ppc::fadds(x, confirm != 0 ? 4.0 : 1.0);
    set_fpr(cpu.regs, 1, x);
    call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {joint_of(cpu, album::option_joints, i)});
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint_of(cpu, album::option_joints, i)});
  }
  set_field(cpu, album::wait_frames, confirm != 0 ? 0 : 3);
}

void mnSnap_80254014(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {joint_of(cpu, album::options_joints, 1)});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint_of(cpu, album::options_joints, 1)});
  // The guest unrolls the five entries: one call site each.
  for (u32 i = 0; i < kOptions; ++i)
    call_at_site(cpu, at::TUL_JObjClearFlagsAll, i, {joint_of(cpu, album::option_joints, i), album::kHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {field(cpu, album::move_cursor_joint), album::kHidden});
}

void mnSnap_8025409C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 mode = cpu.regs.gpr[3];
  set_field(cpu, album::prompt_mode, mode);
  if (mode == 0) {
    call_from<kBody, at::TUL_JObjSetFlags, 0>(cpu, {joint_of(cpu, album::message_joints, kFirstAnswer), album::kHidden});
    call_from<kBody, at::TUL_JObjSetFlags, 1>(cpu,
                                             {joint_of(cpu, album::message_joints, kSecondAnswer), album::kHidden});
    return;
  }
  call_from<kBody, at::TUL_JObjClearFlags, 0>(cpu, {joint_of(cpu, album::message_joints, kFirstAnswer), album::kHidden});
  call_from<kBody, at::TUL_JObjClearFlags, 1>(cpu,
                                             {joint_of(cpu, album::message_joints, kSecondAnswer), album::kHidden});
  set_field(cpu, album::prompt_cursor, 0);
  u32 left = joint_of(cpu, album::message_joints, kFirstAnswer);
  u32 right = joint_of(cpu, album::message_joints, kSecondAnswer);
  if (mode != 1) {
    // The declining answer is preselected: on the left under the Japanese
    // setting, on the right otherwise.
    if (call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0) {
      left = joint_of(cpu, album::message_joints, kSecondAnswer);
      right = joint_of(cpu, album::message_joints, kFirstAnswer);
    } else {
      set_field(cpu, album::prompt_cursor, 1);
    }
  }
  jobj_set_translate_x<kBody, 0, 0>(cpu, left, -kAnswerX);
  jobj_set_translate_x<kBody, 1, 1>(cpu, right, kAnswerX);
  set_fpr(cpu.regs, 1, field(cpu, album::prompt_cursor) == 0 ? 1.0 : 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 0>(cpu, {left});
  set_fpr(cpu.regs, 1, field(cpu, album::prompt_cursor) == 1 ? 1.0 : 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 1>(cpu, {right});
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {left});
  call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {right});
  set_field(cpu, album::prompt_joints, left);
  set_field(cpu, album::word_at(album::prompt_joints, 1), right);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
