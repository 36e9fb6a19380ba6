#pragma once
// Item-kind functions that are one call of the item core: a state entry
// (the state change with its state and option bits) and a collision step
// handed the entries that follow it, which reports 0. Each is registered
// under the guest address of every kind function of that shape.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace step_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
}  // namespace step_calls

inline constexpr u32 kOneCallFrame = 8;

// Item_80268E5C (gobj, State, Options).
template <u32 State, u32 Options>
void enter_state(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_from<kBody, step_calls::Item_80268E5C>(cpu, {cpu.regs.gpr[3], State, Options});
}

// Step (gobj, Next...); returns 0.
template <u32 Step, u32... Next>
void step_then(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_from<kBody, Step>(cpu, {cpu.regs.gpr[3], Next...});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::item_kind
