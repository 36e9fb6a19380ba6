#pragma once
// An item state's animation callback that enters a state again (itself,
// mostly) once the model's animations have ended, in the frame size of its
// guest code; r3 = 0 in every frame. Registered under the guest address of
// every kind function of that shape.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace restart_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_80272C6C = 0x80272C6C;
}  // namespace restart_calls

template <u32 State, u32 Options, u32 Frame>
void restart_at_animation_end(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, restart_calls::it_80272C6C>(cpu, {gobj}) == 0)
    call_from<kBody, restart_calls::Item_80268E5C>(cpu, {gobj, State, Options});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::item_kind
