#pragma once
// The input callback of a shooting move whose loop the special button
// repeats: while the action script holds the repeat window open (command
// variable 0 nonzero), a press of the special button this frame asks for
// one more round (state variable 0 = 1). It changes no state itself.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kShotRepeatRequest = 0x2340;  // u32, state variable 0
inline constexpr u32 kSpecialButton = 0x200;

inline void request_repeat_shot(rt::Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + fighter::script_var0) != 0 &&
      (rt::read32(cpu, fp + fighter::buttons_pressed) & kSpecialButton) != 0)
    rt::write32(cpu, fp + kShotRepeatRequest, 1);
}

}  // namespace korv::game
