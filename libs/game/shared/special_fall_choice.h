#pragma once
// How an air special move hands its fighter over at its end: the plain fall
// when the kind's landing lag is 0.0, else the special fall (r4 1, r5 0,
// r6 1, drift factor 1.0) whose landing takes that lag. Inside the caller's
// frame.
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace special_fall_calls {
inline constexpr u32 ftCo_80096900 = 0x80096900;
}  // namespace special_fall_calls

template <u32 Self>
void fall_or_special_fall(rt::Cpu& cpu, u32 gobj, f64 landing_lag) {
  if (fcmp_equal(cpu.regs, landing_lag, 0.0)) {
    call_from<Self, ft_callees::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, 1.0);
  set_fpr(cpu.regs, 2, landing_lag);
  call_from<Self, special_fall_calls::ftCo_80096900>(cpu, {gobj, 1, 0, 1});
}

}  // namespace korv::game
