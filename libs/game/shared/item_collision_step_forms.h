#pragma once
// The collision callbacks of the walking enemies that hand one stage step
// the entry to run on its event (a landing, a lost floor, a contact) and then
// report through it_8027C794, which returns 0; in the frame size of the
// kind's guest code. Registered under the guest address of every kind
// function of that shape.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace collision_step_calls {
constexpr u32 it_8027C794 = 0x8027C794;
}  // namespace collision_step_calls

// Step (gobj, OnEvent); r3 = it_8027C794 (gobj).
template <u32 Step, u32 OnEvent, u32 Frame>
void step_then_report(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, Step>(cpu, {gobj, OnEvent});
  call_from<kBody, collision_step_calls::it_8027C794>(cpu, {gobj});
}

}  // namespace korv::game::item_kind
