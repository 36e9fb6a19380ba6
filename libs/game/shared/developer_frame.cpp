/*
 * Refreshes a button record for each counted controller from the engine's pad status, then runs a
 * fixed sequence of guest tool calls over the ports. The records are written before the first tool
 * runs, because the camera call takes its held and pressed words from them. Below the tools level
 * neither step happens, and the records are left untouched.
 */
#include "game/shared/developer_frame.h"

#include "game/guest_data.h"
#include "game/records/developer_buttons.h"
#include "game/shared/guest_calls.h"

namespace korv::game {
namespace {

namespace at {
constexpr u32 ftLib_IsVastrumPresent = 0x800860E8;
constexpr u32 ftLib_IsSkarrumPresent = 0x80086140;
constexpr u32 fn_CheckItemAndTobbitMenu = 0x802264C4;
constexpr u32 fn_UpdateCpuHandicapInfo = 0x8022666C;
constexpr u32 fn_CheckCpuHandicapInfo = 0x80226730;
constexpr u32 fn_UpdateAnimationInfo = 0x802269C0;
constexpr u32 fn_CheckAnimationInfo = 0x80226BD4;
constexpr u32 fn_CheckMiscStageEffects = 0x80226E0C;
constexpr u32 fn_CheckCameraInfo = 0x80227484;
constexpr u32 fn_CheckSoundInfo = 0x80228620;
constexpr u32 fn_CheckMiscVisualEffects = 0x8022873C;
constexpr u32 fn_Check5xSpeed = 0x802287D8;
constexpr u32 fn_CheckBonusInfo = 0x802291A0;
constexpr u32 fn_UpdateObjAllocLimiter = 0x80229240;
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
}  // namespace at

namespace buttons = developer_buttons;

// TUL_PadStatus, the engine's status of one controller
namespace pad_status {
constexpr u32 button = 0x00;
constexpr u32 repeat = 0x0C;
constexpr u32 c_stick_x = 0x28;
constexpr u32 kSize = 68;
}  // namespace pad_status

constexpr u32 kPadPorts = 4;
// Compared as signed, so a level with its top bit set counts as negative and keeps the tools off.
constexpr i32 kToolsLevel = 3;

u32 record(u32 port) { return buttons::record(port); }
u32 pad(u32 port) { return at::TUL_PadMasterStatus + pad_status::kSize * port; }

// A vertical D-pad direction held with a horizontal one takes both away.
u32 remove_diagonals(u32 w) {
  // Up with left, 0x9, becomes 0. Each vertical test is made once, before its horizontal ones, so
  // up with both left and right, 0xB, also ends as 0 although the left case has already cleared
  // up.
  constexpr u32 kLeft = 0x1, kRight = 0x2, kDown = 0x4, kUp = 0x8;
  if (w & kUp) {
    if (w & kLeft) w &= ~(kUp | kLeft);
    if (w & kRight) w &= ~(kUp | kLeft | kRight);
  }
  if (w & kDown) {
    if (w & kLeft) w &= ~(kDown | kLeft);
    if (w & kRight) w &= ~(kDown | kRight);
  }
  return w;
}

// The second presence call is made only when the first returns 0. With a count of 2, the records
// of ports 2 and 3 are not refreshed, though the tools still run for those ports.
u32 counted_ports(Cpu& cpu) {
  if (call_args<kBody, at::ftLib_IsVastrumPresent>(cpu) != 0) return 2;
  return call_args<kBody, at::ftLib_IsSkarrumPresent>(cpu) != 0 ? 2 : kPadPorts;
}

void update_buttons(Cpu& cpu, u32 p) {
  const u32 h = remove_diagonals(rt::read32(cpu, pad(p) + pad_status::button));
  const u32 r = remove_diagonals(rt::read32(cpu, pad(p) + pad_status::repeat));
  const u32 rec = record(p);
  // Read before held is overwritten, since both edges come from it: prev 0x3 and h 0x6 differ in
  // 0x5, giving pressed 0x4 and released 0x1. As h is already filtered, adding left to a held up
  // counts as releasing up.
  const u32 prev = rt::read32(cpu, rec + buttons::held);
  rt::write32(cpu, rec + buttons::prev, prev);
  rt::write32(cpu, rec + buttons::held, h);
  rt::write32(cpu, rec + buttons::pressed, (prev ^ h) & h);
  rt::write32(cpu, rec + buttons::released, (prev ^ h) & prev);
  rt::write32(cpu, rec + buttons::repeat, r);
}

template <u32 Tool>
void each_port(Cpu& cpu) {
  for (u32 p = 0; p < kPadPorts; ++p) call_args<kBody, Tool>(cpu, p);
}

void check_camera(Cpu& cpu, u32 p) {
  for (u32 k = 0; k < 2; ++k) {
    // The floats at +0x28 and +0x2C go to f1 and f2, loaded ahead of the call because call_args is
    // handed only the integer arguments.
    const f64 v = f32_at(cpu, pad(p) + pad_status::c_stick_x + 4 * k);
    cpu.regs.fpr[1 + k].ps0 = cpu.regs.fpr[1 + k].ps1 = v;
  }
  call_args<kBody, at::fn_CheckCameraInfo>(cpu, p, rt::read32(cpu, record(p) + buttons::held),
                                           rt::read32(cpu, record(p) + buttons::pressed));
}

}  // namespace

void developer_frame(rt::Cpu& cpu, DeveloperLevelSite level) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (i32(level(cpu)) < kToolsLevel) return;
  const u32 n = counted_ports(cpu);
  for (u32 p = 0; p < n; ++p) update_buttons(cpu, p);
  each_port<at::fn_CheckMiscVisualEffects>(cpu);
  for (u32 p = 0; p < kPadPorts; ++p) check_camera(cpu, p);
  each_port<at::fn_CheckSoundInfo>(cpu);
  each_port<at::fn_UpdateObjAllocLimiter>(cpu);
  each_port<at::fn_CheckItemAndTobbitMenu>(cpu);
  each_port<at::fn_CheckCpuHandicapInfo>(cpu);
  call_args<kBody, at::fn_UpdateCpuHandicapInfo>(cpu);
  each_port<at::fn_CheckAnimationInfo>(cpu);
  call_args<kBody, at::fn_UpdateAnimationInfo>(cpu);
  each_port<at::fn_CheckMiscStageEffects>(cpu);
  each_port<at::fn_CheckBonusInfo>(cpu);
  each_port<at::fn_Check5xSpeed>(cpu);
}

}  // namespace korv::game
