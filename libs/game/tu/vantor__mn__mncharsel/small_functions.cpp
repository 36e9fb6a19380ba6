// The screen's looping model processes, the fog's render callback and the
// entry flag the main menu sets before it rebuilds the screen.
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kFirstChild = 0x10;  // TUL_JObj

// Every Period-th frame of the screen the joint's animations start over.
template <u32 Period>
bool restart_frame(Cpu& cpu) {
  return rt::read32(cpu, cs::at::mnCharSel_804D6CEC) % Period == 0;
}

void request_frame_0(Cpu& cpu, u32 joint) {
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {joint});
}

}  // namespace

void fn_8025FAC0(Cpu& cpu) {
  const u32 joint = gobj_object(cpu, cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (restart_frame<40>(cpu)) request_frame_0(cpu, joint != 0 ? rt::read32(cpu, joint + kFirstChild) : 0);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
}

void fn_8025FB2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {gobj_object(cpu, cpu.regs.gpr[3])});
}

void fn_80263354(Cpu& cpu) {
  const u32 joint = gobj_object(cpu, cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (restart_frame<200>(cpu)) request_frame_0(cpu, joint);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
}

void mnCharSel_80264070(Cpu& cpu) { rt::write8(cpu, cs::at::mnCharSel_804D6CF4, 1); }

void fn_8026407C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_FogSet>(cpu, {gobj_object(cpu, cpu.regs.gpr[3])});
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
