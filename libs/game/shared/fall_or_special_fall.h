#pragma once
// How an air special move hands its fighter over at its end: the plain fall
// when the kind's landing lag is 0.0, else the special fall (r4 1, r5 0,
// r6 1, drift factor 1.0) whose landing takes that lag. Inside the caller's
// frame.
#include "game/shared/float_compare.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_exits.h"

namespace korv::game {

template <u32 Self>
void fall_or_special_fall(rt::Cpu& cpu, u32 gobj, f64 landing_lag) {
  if (fcmp_equal(cpu.regs, landing_lag, 0.0))
    call_from<Self, ft_callees::ftCo_Fall_Enter>(cpu, {gobj});
  else
    special_move::special_fall<Self>(cpu, gobj, 1, 0, 1, 1.0, landing_lag);
}

}  // namespace korv::game
