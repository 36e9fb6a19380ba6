#pragma once
// Steps of the match frame that its port and its playback variant share:
// the debug end combination and the respawn countdowns, the controller's
// countdowns, the outcome test that stores the frame's outcome, and the
// paused frame.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

constexpr u32 kStartALR = 0x1160;
constexpr u32 kALR = 0x160;
constexpr u32 kVersusPause = 1;
constexpr u32 kEndPause = 4;

// The debug end combination on port 0, then the slots' respawn countdowns.
template <u32 Self>
inline void frame_upkeep(Cpu& cpu) {
  if (db_level(cpu) > 2 && call_from<Self, at::gm_801A46B8>(cpu, {0}) != 0 &&
      (rt::read32(cpu, pad_copy(0) + tul_pad_status::held) & kStartALR) == kStartALR) {
    call_from<Self, at::fn_8016C7F0, 0>(cpu);
    call_from<Self, at::gm_801A4B60, 0>(cpu);
  }
  for (u32 i = 0; i < kSlots; ++i) {
    const u32 q = cue(i);
    const u32 n = byte_at(cpu, q + mc::cue::respawn_countdown);
    if (n == 0) continue;
    set_byte(cpu, q + mc::cue::respawn_countdown, n - 1);
    if (byte_at(cpu, q + mc::cue::respawn_countdown) == 0)
      call_from<Self, at::fn_8016719C>(cpu, {i, byte_at(cpu, q + mc::cue::respawn_arg)});
  }
}

inline void count_down(Cpu& cpu, u32 field) {
  const u32 v = byte_at(cpu, kC + field);
  if (v != 0) set_byte(cpu, kC + field, v - 1);
}

template <u32 Self, u32 K>
inline bool outcome_decided(Cpu& cpu) {
  set_byte(cpu, kC + mc::end_reason, call_from<Self, at::gm_GetMatchOutcome, K>(cpu));
  return byte_at(cpu, kC + mc::end_reason) != 0;
}

// A paused frame: the pause screen's quit combinations (true: the match was
// quit), else the unpause checks and the unpause delay.
template <u32 Self>
inline bool paused_frame(Cpu& cpu) {
  const u32 p = pause_button_scan(cpu);
  const u32 mask = db_level(cpu) < 3 ? kStartALR : kALR;
  // The pause screen's own endings wait for the unpause delay and the menu.
  const auto open = [&cpu] {
    return byte_at(cpu, kC + mc::unpause_delay) == 0 && byte_at(cpu, kC + mc::pause_menu_block) == 0;
  };
  if (rules_bit(cpu, 28) != 0 && open()) {
    const u32 port = byte_at(cpu, kC + mc::pause_port);
    call_from<Self, at::gm_GetButtonsTriggered, 0>(cpu, {port});
    if ((cpu.regs.gpr[4] & mask) != 0) {
      call_from<Self, at::gm_GetButtonsPressed>(cpu, {byte_at(cpu, kC + mc::pause_port)});
      if ((cpu.regs.gpr[4] & mask) == mask) {
        call_from<Self, at::fn_8016CF4C, 0>(cpu, {p, er::kQuit});
        return true;
      }
    }
  }
  if (rules_bit(cpu, 26) != 0 && open()) {
    call_from<Self, at::gm_GetButtonsTriggered, 1>(cpu, {byte_at(cpu, kC + mc::pause_port)});
    if ((cpu.regs.gpr[4] & kZ) != 0) {
      call_from<Self, at::fn_8016CF4C, 1>(cpu, {p, er::kZOnPause});
      return true;
    }
  }
  call_from<Self, at::gm_DoUnpauseChecksAndRoutine>(cpu, {kC, kVersusPause});
  count_down(cpu, mc::unpause_delay);
  return false;
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
