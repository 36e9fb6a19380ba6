#pragma once
// A menu screen's closing proc: one step of the closing animation on its
// joint; the screen's GObj goes once the frame reached is the range's last.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game {

// range: the guest address of the {first, last, loop} frames of the closing
// animation that the menu stepper takes.
template <u32 Caller>
inline void step_closing_then_free(rt::Cpu& cpu, u32 gobj, u32 joint, u32 range) {
  constexpr u32 kMenuStepper = 0x8022ED6C;  // mn_8022ED6C
  constexpr u32 kGObjFree = 0x80390228;     // TUL_GObjFree
  const f64 now = call_for_float<Caller, kMenuStepper>(cpu, {joint, range});
  if (fcmp_greater_or_equal(cpu.regs, now, f32_at(cpu, range + 4))) call_from<Caller, kGObjFree>(cpu, {gobj});
}

}  // namespace korv::game
