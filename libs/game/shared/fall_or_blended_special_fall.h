#pragma once
// How an air special move hands its fighter over at its end when the
// special fall blends in: the plain fall when the kind's landing value is
// 0.0 (of either sign), else ftCo_800969D8 (gobj, r4 1, r5 0, r6 1, f1 1.0,
// f2 the landing value, f3 the blend). Inside the caller's frame.
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace blended_special_fall {
inline constexpr u32 ftCo_800969D8 = 0x800969D8;
}  // namespace blended_special_fall

template <u32 Self>
void fall_or_blended_special_fall(rt::Cpu& cpu, u32 gobj, f64 landing, f64 blend) {
  if (fcmp_equal(cpu.regs, landing, 0.0)) {
    call_from<Self, ft_callees::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, 1.0);
  set_fpr(cpu.regs, 2, landing);
  set_fpr(cpu.regs, 3, blend);
  call_from<Self, blended_special_fall::ftCo_800969D8>(cpu, {gobj, 1, 0, 1});
}

}  // namespace korv::game
