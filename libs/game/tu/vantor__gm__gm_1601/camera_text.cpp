// Match camera set-ups and the debug text of the frame counter.
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Hands the slot and value to a camera set-up when the slot holds a human
// or computer player with an entity.
template <u32 Self, u32 Camera, u32 K = rt::kSoleSite>
inline void camera_on_player(Cpu& cpu, u32 slot, u32 value) {
  // The type is asked for up to twice: type 0 passes on the first answer, and a nonzero answer
  // leads to a second call that must give 1. The site numbers 0 and 1 keep the two calls apart.
  if (call_from<Self, at::Player_GetPlayerSlotType, 0>(cpu, {slot}) != 0 &&
      call_from<Self, at::Player_GetPlayerSlotType, 1>(cpu, {slot}) != 1)
    return;
  if (call_from<Self, at::Player_GetEntity>(cpu, {slot}) == 0) return;
  // Both arguments go out as sign-extended bytes, so a slot of 0xFF reaches the camera routine as
  // 0xFFFFFFFF.
  call_from<Self, Camera, K>(cpu, {sign_extend8(slot), sign_extend8(value)});
}
template <u32 Self, u32 Camera>
inline void camera_on_player_port(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  camera_on_player<Self, Camera>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}
// The debug text records: two lines, the video frame count and a scene value.
namespace debug_text {
constexpr u32 kNext = 0x0;
constexpr u32 kKind = 0x4;
constexpr u32 kText = 0x8;
constexpr u32 kRecordSize = 0x88;
constexpr u32 kFirst = at::lbl_8046B378;
constexpr u32 kSecond = kFirst + kRecordSize;
constexpr u32 kEnd = kSecond + kRecordSize;
constexpr u32 kVideoFrameCount = 0x1F0;  // u32 in TUL_VIData
}  // namespace debug_text
template <u32 K>
inline void format_line(Cpu& cpu, u32 text, u32 format, u32 value) {
  // In the PowerPC convention the caller of a variadic function flags whether floating-point
  // arguments are passed. Here sprintf gets integers only, so the flag has to be clear before the
  // call.
  clear_float_args_flag(cpu);
  call_from<at::fn_801652D8, at::sprintf, K>(cpu, {text, format, value});
}

void fn_801650E8(Cpu& cpu) { state_callbacks::forward<at::fn_801650E8, at::Ground_EnableMatchCamera>(cpu); }
void gm_EnablePlayerPauseCamera(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_EnablePlayerPauseCamera;
  constexpr u32 kNoSlot = 0xFFFFFFFF;
  const u32 slot = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  // Slot -1 names no player, so the slot type and entity checks are skipped and the camera gets
  // the fixed pair 11 and 5 in place of the caller's values.
  if (slot == kNoSlot) {
    call_from<self, at::Camera_SetUpPauseCameraWithDefaultZoom, 0>(cpu, {11, 5});
    return;
  }
  camera_on_player<self, at::Camera_SetUpPauseCameraWithDefaultZoom, 1>(cpu, slot, value);
}
void fn_80165190(Cpu& cpu) { camera_on_player_port<at::fn_80165190, at::Camera_8002F760>(cpu); }
void fn_801651FC(Cpu& cpu) { camera_on_player_port<at::fn_801651FC, at::Camera_8002F784>(cpu); }
void gm_80165268(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_80165268, at::Camera_8002FC7C>(cpu, {4, 3});
}
void gm_80165290(Cpu& cpu) { state_callbacks::forward<at::gm_80165290, at::Camera_SetModeToFixed>(cpu); }
void fn_801652B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_801652B0, at::Camera_8002F9E4>(cpu, {sign_extend8(cpu.regs.gpr[3]), sign_extend8(cpu.regs.gpr[4])});
}
void fn_801652D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace dt = debug_text;
  rt::write32(cpu, dt::kFirst + dt::kKind, 0);
  format_line<0>(cpu, dt::kFirst + dt::kText, at::lbl_803D5590, rt::read32(cpu, at::TUL_VIData + dt::kVideoFrameCount));
  rt::write32(cpu, dt::kFirst + dt::kNext, dt::kSecond);
  // The value argument is evaluated before format_line's body runs, so the scene call comes ahead
  // of the flag clearing and the sprintf call.
  format_line<1>(cpu, dt::kSecond + dt::kText, at::lbl_803D559C, call_from<at::fn_801652D8, at::gm_801A4BB8>(cpu));
  rt::write32(cpu, dt::kSecond + dt::kNext, dt::kEnd);
  // The final store must be this zero: it replaces the link to kEnd and ends the list after two
  // records.
  rt::write32(cpu, dt::kSecond + dt::kNext, 0);
  // The head of the list is the result, and a caller follows kNext from there.
  cpu.regs.gpr[3] = dt::kFirst;
}
void gm_80165388(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_80165388;
  // The first three arguments are cut to 16, 8 and 8 bits, while the fourth passes whole.
  const u32 gobj = call_from<self, at::tul_80398310>(
      cpu, {cpu.regs.gpr[3] & 0xFFFF, cpu.regs.gpr[4] & 0xFF, cpu.regs.gpr[5] & 0xFF, cpu.regs.gpr[6]});
  // The text routine is handed over by its guest address, and only when an object was created.
  if (gobj != 0) call_from<self, at::tul_80392528>(cpu, {at::fn_801652D8});
  // The second call may overwrite r3, so the object is put back as the result.
  cpu.regs.gpr[3] = gobj;
}
void gm_801653C8(Cpu& cpu) { state_callbacks::forward<at::gm_801653C8, at::TUL_GObjFree>(cpu); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
