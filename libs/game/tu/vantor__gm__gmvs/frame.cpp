// One frame of the in-match scene: the rules' frame callbacks around the
// controller's state machine, the running match with its pause-screen
// endings, and the training scene's frame.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/frame_steps.h"
#include "game/tu/vantor__gm__gmvs/ports.h"
#include "game/tu/vantor__gm__gmvs/scene_frame.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
// Runs a match frame as a small state machine on the controller's state byte. versus_scene_frame
// wraps each state's step between two optional rules callbacks: state 0 is the running match in
// fn_8016CFE0, which sets state 1 once an outcome is stored, and states 1 to 3 carry the ending
// through to gm_801A4B60. A quit from the pause screen goes through fn_8016CF4C, which either
// enters state 1 or ends the scene at once. The training frame leaves the state byte alone and
// ends directly.
constexpr u32 kPreFrame = kRules + 0x48;
constexpr u32 kPostFrame = kRules + 0x4C;
constexpr u32 kTrainingPause = 2;

template <u32 K>
void call_rules_callback(Cpu& cpu, u32 word) {
  const u32 fn = rt::read32(cpu, word);
  if (fn != 0) call_pointer_from<at::gm_Scene_Vs_OnFrame, K>(cpu, fn);
}
}  // namespace

void fn_8016CF4C(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016CF4C>(cpu);
  constexpr u32 self = at::fn_8016CF4C;
  // The reason is taken out of r4 before the first call, because guest calls reuse the argument
  // registers.
  const u32 reason = cpu.regs.gpr[4];
  call_from<self, at::gm_801A10FC>(cpu, {cpu.regs.gpr[3]});
  set_byte(cpu, kC + mc::end_reason, reason);
  if (reason != er::kZOnPause && db_level(cpu) > 2) {
    call_from<self, at::gm_ClearDbPauseFlag>(cpu, {kVersusPause});
    const u32 d = byte_at(cpu, kEndDelay);
    // The delay is shortened only when it is above 1, so 60 is stored as 59, while 0 or 1 leaves
    // end_delay_frames as it was.
    if (d > 1) set_byte(cpu, kC + mc::end_delay_frames, d - 1);
    call_from<self, at::fn_8016C7F0, 0>(cpu);
    call_from<self, at::lbAudioAx_80024D50>(cpu);
    call_from<self, at::gm_SetDbPauseFlag>(cpu, {kEndPause});
    set_byte(cpu, kC + mc::state, 1);
    return;
  }
  call_from<self, at::fn_8016C7F0, 1>(cpu);
  call_from<self, at::gm_801A4B60>(cpu);
}

void fn_8016CFE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::fn_8016CFE0;
  frame_upkeep<self>(cpu);
  call_from<self, at::fn_8016A4C8>(cpu);
  call_from<self, at::fn_8016758C>(cpu);
  bool ended = false;
  if (call_from<self, at::gm_GetDbPauseFlag>(cpu, {kVersusPause}) != 0) {
    // True means fn_8016CF4C has already done the ending, so the steps below must not run a second
    // time.
    if (paused_frame<self>(cpu)) return;
  } else if (outcome_decided<self, 0>(cpu)) {
    ended = true;
  } else {
    call_from<self, at::gm_DoPauseChecksAndRoutine>(cpu, {kC, kVersusPause});
    count_down(cpu, mc::pause_delay);
  }
  if (!ended) {
    call_from<self, at::fn_8016B918>(cpu);
    // Paused frames skip the first outcome test, so this one covers them as well as changes made
    // by fn_8016B918.
    if (!outcome_decided<self, 1>(cpu)) {
      call_from<self, at::fn_8016CD98>(cpu, {kC});
      return;
    }
  }
  call_from<self, at::fn_8016C7F0, 1>(cpu);
  call_from<self, at::ifStatus_802F7034>(cpu, {at::fn_8016B88C});
  call_from<self, at::lbAudioAx_80024D50>(cpu);
  call_from<self, at::gm_SetDbPauseFlag>(cpu, {kEndPause});
  set_byte(cpu, kC + mc::state, 1);
}

void gm_Scene_Training_OnFrame(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_Scene_Training_OnFrame>(cpu);
  constexpr u32 self = at::gm_Scene_Training_OnFrame;
  frame_upkeep<self>(cpu);
  call_from<self, at::fn_8016758C>(cpu);
  if (call_from<self, at::gm_GetDbPauseFlag>(cpu, {kTrainingPause}) != 0) {
    pause_button_scan(cpu);
    call_from<self, at::gm_DoUnpauseChecksAndRoutine>(cpu, {kC, kTrainingPause});
    count_down(cpu, mc::unpause_delay);
  } else {
    call_from<self, at::gm_DoPauseChecksAndRoutine>(cpu, {kC, kTrainingPause});
    count_down(cpu, mc::pause_delay);
  }
  // Runs paused or not and before the outcome test, whereas the versus frame reaches it only while
  // no outcome is stored.
  call_from<self, at::fn_8016CD98>(cpu, {kC});
  if (outcome_decided<self, rt::kSoleSite>(cpu)) {
    call_from<self, at::fn_8016C7F0, 1>(cpu);
    call_from<self, at::gm_801A4B60, 1>(cpu);
  }
}

void gm_Scene_Vs_OnFrame(Cpu& cpu) {
  versus_scene_frame(cpu, [](Cpu& c) { return rt::read32(c, kPostFrame); });
}

// Shared with the playback variant, whose code sends the game-end event
// before the post-frame callback.
void versus_scene_frame(Cpu& cpu, PostFrameSite post_frame) {
  rt::Frame frame = own_frame<at::gm_Scene_Vs_OnFrame>(cpu);
  constexpr u32 self = at::gm_Scene_Vs_OnFrame;
  call_rules_callback<0>(cpu, kPreFrame);
  // The state is read after the pre-frame callback, so a change made there takes effect in the
  // same frame.
  switch (byte_at(cpu, kC + mc::state)) {
    case 0: call_from<self, at::fn_8016CFE0>(cpu); break;
    case 1: call_from<self, at::fn_8016D634>(cpu); break;
    case 2:
      if (call_from<self, at::fn_80180AC0>(cpu) != 0) set_byte(cpu, kC + mc::state, 3);
      break;
    case 3: call_from<self, at::gm_801A4B60>(cpu); break;
    default: break;
  }
  if (const u32 fn = post_frame(cpu); fn != 0) call_pointer_from<at::gm_Scene_Vs_OnFrame, 1>(cpu, fn);
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
