#pragma once
// The collision callback of a thrown enemy that vanishes on touching the
// stage: the airborne step with the wall and ceiling tests, and when any of
// its four contact bits is set, the kind's vanishing function; returns 0.
// Registered under the guest address of every kind function of that shape.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace vanish_calls {
constexpr u32 it_8026DAA8 = 0x8026DAA8;
}  // namespace vanish_calls

inline constexpr u32 kVanishOnContactFrame = 24;

template <u32 Vanish>
void vanish_on_stage_contact(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kVanishOnContactFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, vanish_calls::it_8026DAA8>(cpu, {gobj}) & 0xF) call_from<kBody, Vanish>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::item_kind
