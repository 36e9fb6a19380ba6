// Which of the album's four models is drawn in a frame, from the album's
// state, and the message window's answers read from the frame's input.
#include "game/records/interface_sound.h"
#include "game/records/menu_input.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

// The GObj's joint tree drawn with the scheduler's r3 and r4 when `drawn`.
void draw_if(Cpu& cpu, bool drawn) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (drawn) call_from<kBody, at::TUL_GObj_JObjCallback>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// States 6, 10 and 11, as bits of a mask over the state taken unsigned.
constexpr u32 kOptionsStates = 0xC40;
constexpr u32 kLastOptionsState = 11;

constexpr u32 kDecliningAnswer = 5;  // message_joints: message-model joint 7

template <u32 K>
void move_answer(Cpu& cpu, u32 leaving, u32 to) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {interface_sound::kStep});
  set_fpr(cpu.regs, 1, f32_at(cpu, at::mnSnap_804DC2C0));
  call_from<kBody, at::TUL_JObjReqAnimAll, K>(cpu, {joint_of(cpu, album::prompt_joints, leaving)});
  set_field(cpu, album::prompt_cursor, to);
  call_from<kBody, at::TUL_JObjAnimAll, 2 * K>(cpu, {joint_of(cpu, album::prompt_joints, 0)});
  call_from<kBody, at::TUL_JObjAnimAll, 2 * K + 1>(cpu, {joint_of(cpu, album::prompt_joints, 1)});
}

void read_answer(Cpu& cpu, u32 input) {
  set_field(cpu, album::message_answer, 0);
  if (input & menu_input::kBack) {
    set_field(cpu, album::message_answer, 2);
    return;
  }
  if (input & menu_input::kA) {
    u32 answer = 1;
    if (field(cpu, album::prompt_mode) == 0) {
      answer = 2;
    } else {
      const u32 chosen = joint_of(cpu, album::prompt_joints, field(cpu, album::prompt_cursor));
      if (chosen == joint_of(cpu, album::message_joints, kDecliningAnswer)) answer = 2;
    }
    set_field(cpu, album::message_answer, answer);
    return;
  }
  if (field(cpu, album::prompt_mode) == 0) return;
  if ((input & menu_input::kRight) && field(cpu, album::prompt_cursor) == 0) {
    move_answer<0>(cpu, 0, 1);
    return;
  }
  if ((input & menu_input::kLeft) && field(cpu, album::prompt_cursor) == 1) move_answer<1>(cpu, 1, 0);
}

}  // namespace

void fn_80253DB4(Cpu& cpu) { draw_if(cpu, signed_field(cpu, album::screen_state) > 3); }

void fn_80253DE8(Cpu& cpu) {
  draw_if(cpu, signed_field(cpu, album::screen_state) == album::state::slot_select);
}

void fn_80253E1C(Cpu& cpu) {
  const u32 s = field(cpu, album::screen_state);
  draw_if(cpu, s <= kLastOptionsState && ((kOptionsStates >> s) & 1) != 0);
}

void fn_80253E5C(Cpu& cpu) { draw_if(cpu, field(cpu, album::message_open) == 1); }

void mnSnap_8025441C(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  // The high word takes part only in tests of bits it never holds.
  read_answer(cpu, cpu.regs.gpr[4]);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
