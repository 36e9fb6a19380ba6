// The visual-effects step of the developer tools: X held with D-pad down
// steps a shared status 0-3, hiding the HUD for every step but 0.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_db_dbeffect {
namespace {

namespace at {
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_CheckMiscVisualEffects = 0x8022873C;
constexpr u32 ifAll_HideHUD = 0x802F3698;
constexpr u32 ifAll_ShowHUD = 0x802F36A4;
constexpr u32 ifAll_IsHUDHidden = 0x802F36B0;
constexpr u32 db_MiscVisualEffectsStatus = 0x804D6B80;
}  // namespace at

constexpr u32 kX = 0x0400, kDown = 0x0004;
constexpr i32 kLastStep = 3;

// The port is copied out of r3 before the button calls overwrite it. X has to be held, while D-pad
// down counts only when newly pressed, so one press gives one step.
void fn_CheckMiscVisualEffects(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kX) == 0) return;
  if ((call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kDown) == 0) return;
  // The raised value is stored first and wrapped afterwards: from 3 the word becomes 4, fails the
  // limit and is rewritten as 0, and step follows it so the choice below sees 0.
  i32 step = i32(rt::read32(cpu, at::db_MiscVisualEffectsStatus)) + 1;
  rt::write32(cpu, at::db_MiscVisualEffectsStatus, u32(step));
  if (step > kLastStep) {
    step = 0;
    rt::write32(cpu, at::db_MiscVisualEffectsStatus, 0);
  }
  // Steps 1 to 3 hide the HUD only if it is not hidden yet, so going from 1 to 2 makes no second
  // hide call.
  if (step == 0) {
    call_args<kBody, at::ifAll_ShowHUD>(cpu);
  } else if (call_args<kBody, at::ifAll_IsHUDHidden>(cpu) == 0) {
    call_args<kBody, at::ifAll_HideHUD>(cpu);
  }
}

constexpr Port kPorts[] = {
    {at::fn_CheckMiscVisualEffects, fn_CheckMiscVisualEffects, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbeffect
