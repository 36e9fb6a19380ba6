#pragma once
// What the open-parasol states share: the kind whose own variants replace
// two of them, and the input step that closes the parasol with the stick
// held down or else checks for a jump.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::parasol_states {

namespace at {
constexpr u32 ft_80087988 = 0x80087988;
constexpr u32 ftCo_800CB870 = 0x800CB870;
}  // namespace at

inline constexpr u32 kVariantKind = 9;

// `state`, or the kind's own `variant` of it.
inline u32 state_for(rt::Cpu& cpu, u32 fp, u32 state, u32 variant) {
  if (rt::read32(cpu, fp + fighter::kind) != kVariantKind) return state;
  return rt::read32(cpu, fp + fighter::kind_state_variant) != 0 ? variant : state;
}

// Stick down far enough and a parasol that may close: Exit (gobj);
// otherwise the jump check.
template <u32 Self, u32 Exit>
void close_or_jump(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const f64 stick = f32_at(cpu, fp + fighter::lstick_y);
  if (fcmp_less_or_equal(cpu.regs, stick, ft_common_f32(cpu, ft_common_data::parasol_close_stick_y))) {
    if (call_from<Self, at::ft_80087988>(cpu, {gobj}) != 0)
      call_from<Self, Exit>(cpu, {gobj});
    else
      call_from<Self, at::ftCo_800CB870, 0>(cpu, {gobj});
    return;
  }
  call_from<Self, at::ftCo_800CB870, 1>(cpu, {gobj});
}

}  // namespace korv::game::parasol_states
