// Pausing and resuming a match: who may pause, the pause display, rumble,
// the pause camera, and the scene manager's debug pause inputs.
#include "game/shared/pad_presses.h"
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
// Switches a match between running and paused. The scene frame calls gm_DoPauseChecksAndRoutine
// while the match runs and gm_DoUnpauseChecksAndRoutine while it is paused, each with the
// controller in r3 and the pause flag to set or clear in r4. Pausing asks a pauser function for a
// port and stores it in pause_port, and only that port can resume. Each routine arms the other's
// delay. The function pointers in the controller's rules replace the default pauser and camera
// steps when they are not 0.
constexpr u32 kUnpauseCamera = mc::rules + 0x38;
constexpr u32 kPauseCamera = mc::rules + 0x3C;
constexpr u32 kGetPauser = mc::rules + 0x40;
// The frame callers run the check before they count down, so it sees 10 down to 1 on ten frames
// and first lets a press through on the eleventh.
constexpr u32 kPauseDelayFrames = 10;
constexpr u32 kHuman = 0;
constexpr u32 kCameraModePort = 3;
constexpr u32 kSinglePlayerScene = 129;

// The delay argument names the field to test, pause_delay or unpause_delay; a stopped clock or bit
// 20 blocks both directions.
bool pausing_blocked(Cpu& cpu, u32 c, u32 delay) {
  return byte_at(cpu, c + delay) != 0 || byte_at(cpu, c + mc::clock_running) == 0 || rules_bit_of(cpu, c, 20) != 0;
}
}  // namespace

void gm_AnyControllerPressedStart(Cpu& cpu) { cpu.regs.gpr[3] = any_working_port_presses(cpu, kStart) ? 1 : 0; }
void gm_AnyControllerPressedZ(Cpu& cpu) { cpu.regs.gpr[3] = any_working_port_presses(cpu, kZ) ? 1 : 0; }

void gm_DefaultVSGetPauser(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_DefaultVSGetPauser>(cpu);
  constexpr u32 self = at::gm_DefaultVSGetPauser;
  u32 m = call_from<self, at::gm_GetCurrentGameMode, 0>(cpu) & 0xFF;
  bool single = single_player_mode(m);
  if (!single) {
    m = call_from<self, at::gm_GetCurrentGameMode, 1>(cpu) & 0xFF;
    single = m == 20;
  }
  if (!single) {
    m = call_from<self, at::gm_GetCurrentGameMode, 2>(cpu) & 0xFF;
    // The scene index matters only for mode 2; the two tests before this one go by the mode alone.
    single = m == 2 && (call_from<self, at::gm_GetCurrentSceneIndex>(cpu) & 0xFF) == kSinglePlayerScene;
  }
  if (single) {
    const u32 p = call_from<self, at::Player_GetPadPort, 0>(cpu, {0});
    const u32 port = p & 0xFF;
    // In the single-player modes only the port of slot 0 can pause, and presses on other ports are
    // ignored.
    cpu.regs.gpr[3] = port_error(cpu, port) || !pause_press(cpu, port) ? kNoPort : p;
    return;
  }
  // Ports are tried in ascending order, so when ports 1 and 2 press in the same frame and both
  // qualify, port 1 becomes the pauser.
  for (u32 p = 0; p < kPorts; ++p) {
    if (port_error(cpu, p) || !pause_press(cpu, p)) continue;
    for (u32 i = 0; i < kSlots; ++i) {
      if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) == kEmptySlot) continue;
      if (call_from<self, at::Player_GetEntity>(cpu, {i}) == 0) continue;
      // Slots with a nonzero answer here cannot pause; they are the ones fn_8016B918 considers for
      // a stock steal on the same button.
      if (call_from<self, at::Player_8003219C>(cpu, {i}) != 0) continue;
      if (call_from<self, at::Player_GetPadPort, 1>(cpu, {i}) == p) {
        cpu.regs.gpr[3] = p;
        return;
      }
    }
  }
  cpu.regs.gpr[3] = kNoPort;
}

void gm_CameraModeVSGetPauser(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_CameraModeVSGetPauser>(cpu);
  constexpr u32 self = at::gm_CameraModeVSGetPauser;
  for (u32 p = 0; p < kPorts; ++p) {
    if (port_error(cpu, p) || !pause_press(cpu, p)) continue;
    // Port 3 may pause without belonging to a player; the other ports need an occupied slot.
    if (p == kCameraModePort) {
      cpu.regs.gpr[3] = kCameraModePort;
      return;
    }
    for (u32 j = 0; j < kSlots; ++j) {
      if (call_from<self, at::Player_GetPadPort>(cpu, {j}) != p) continue;
      if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {j}) != kEmptySlot) {
        cpu.regs.gpr[3] = p;
        return;
      }
    }
  }
  cpu.regs.gpr[3] = kNoPort;
}

void gm_DoPauseChecksAndRoutine(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_DoPauseChecksAndRoutine>(cpu);
  constexpr u32 self = at::gm_DoPauseChecksAndRoutine;
  const u32 c = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  if (pausing_blocked(cpu, c, mc::pause_delay)) return;
  if (rt::read32(cpu, c + kGetPauser) != 0)
    call_pointer_from<self, 0>(cpu, rt::read32(cpu, c + kGetPauser));
  else
    call_from<self, at::gm_DefaultVSGetPauser>(cpu);
  // Either pauser function leaves its port in r3, so it has to be read before the next call.
  const u32 e = cpu.regs.gpr[3];
  if (e == kNoPort) return;
  call_from<self, at::lbAudioAx_80024E84>(cpu, {1});
  call_from<self, at::lbAudioAx_80024030>(cpu, {5});
  call_from<self, at::ifAll_802F3394>(cpu);
  if (rules_bit_of(cpu, c, 31) != 0) call_from<self, at::ifTime_ShowTimers>(cpu);
  if (rules_bit_of(cpu, c, 30) == 0) {
    const u32 b29 = rules_bit_of(cpu, c, 29);
    const u32 b27 = rules_bit_of(cpu, c, 27);
    const u32 b25 = rules_bit_of(cpu, c, 25);
    // Packs three rule bits into one argument: bits 29 and 25 set with 27 clear give 1 + 4 = 5.
    call_from<self, at::gm_801A0FEC>(cpu, {e, b29 + 2 * b27 + 4 * b25});
  }
  call_from<self, at::gm_SetDbPauseFlag>(cpu, {n});
  if (rules_bit_of(cpu, c, 32) != 0) {
    // Stays kNoPort when no human slot uses the pausing port, which can happen with port 3 in
    // camera mode; the camera step receives it as it is.
    u32 s = kNoPort;
    for (u32 j = 0; j < kSlots; ++j) {
      if (call_from<self, at::Player_GetPadPort>(cpu, {j}) != e) continue;
      if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {j}) == kHuman) {
        s = j;
        break;
      }
    }
    const u32 camera = rt::read32(cpu, c + kPauseCamera);
    if (camera != 0) {
      // The pause camera callback takes the player's slot in r3, while the unpause one below takes
      // the port.
      cpu.regs.gpr[3] = s;
      call_pointer_from<self, 1>(cpu, camera);
    } else {
      call_from<self, at::gm_EnablePlayerPauseCamera>(cpu, {s, e});
    }
  }
  call_from<self, at::TUL_PadRumblePauseAll>(cpu);
  // Remembered for the quit combinations in paused_frame and for the resume check, which both go
  // by this port.
  set_byte(cpu, c + mc::pause_port, e);
  set_byte(cpu, c + mc::unpause_delay, kPauseDelayFrames);
}

void gm_DoUnpauseChecksAndRoutine(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_DoUnpauseChecksAndRoutine>(cpu);
  constexpr u32 self = at::gm_DoUnpauseChecksAndRoutine;
  const u32 c = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  if (pausing_blocked(cpu, c, mc::unpause_delay)) return;
  const u32 h = pause_button_scan(cpu);
  // A press from another port than the one that paused does not resume the match.
  if (h == kNoPort || h != byte_at(cpu, c + mc::pause_port)) return;
  call_from<self, at::lbAudioAx_80024E84>(cpu, {0});
  call_from<self, at::gm_ClearDbPauseFlag>(cpu, {n});
  call_from<self, at::ifAll_802F33CC>(cpu);
  call_from<self, at::gm_801A10FC>(cpu, {h});
  call_from<self, at::TUL_PadRumbleUnpauseAll>(cpu);
  if (rules_bit_of(cpu, c, 32) != 0) {
    if (rt::read32(cpu, c + kUnpauseCamera) != 0) {
      cpu.regs.gpr[3] = h;
      call_pointer_from<self>(cpu, rt::read32(cpu, c + kUnpauseCamera));
    } else {
      call_from<self, at::Ground_EnableMatchCamera>(cpu);
    }
  }
  set_byte(cpu, c + mc::pause_delay, kPauseDelayFrames);
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
