#pragma once
// The interrupts that the run and the run-direct state share, in their
// order: specials, attacks, the dash grab, the dash attack, the guard, the
// taunt and the jump. True when one of them changed the state.
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/state_callbacks.h"

namespace korv::game {

namespace run_interrupt_calls {
inline constexpr u32 ftCo_AttackDash_CheckInput = 0x8008B3E4;
inline constexpr u32 ftCo_AttackDash_SetMv0 = 0x8008B584;
inline constexpr u32 ftCo_80091B90 = 0x80091B90;
inline constexpr u32 ftCo_80091B9C = 0x80091B9C;
inline constexpr u32 fn_800CAF78 = 0x800CAF78;
inline constexpr u32 ftCo_800D8A38 = 0x800D8A38;
inline constexpr u32 guard_argument = 0x410;  // of ftCommonData
}  // namespace run_interrupt_calls

template <u32 Self>
bool run_interrupts(rt::Cpu& cpu, u32 gobj) {
  namespace c = ft_callees;
  namespace r = run_interrupt_calls;
  if (state_callbacks::first_of<Self, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824,
                                c::ftCo_800D68C0, r::ftCo_800D8A38>(cpu, gobj))
    return true;
  if (call_from<Self, r::ftCo_AttackDash_CheckInput>(cpu, {gobj}) != 0) {
    call_from<Self, r::ftCo_AttackDash_SetMv0>(cpu, {gobj});
    return true;
  }
  if (call_from<Self, c::ftCo_80091A4C>(cpu, {gobj}) != 0) {
    call_from<Self, r::ftCo_80091B90>(cpu, {gobj, ft_common_word(cpu, r::guard_argument)});
    call_from<Self, r::ftCo_80091B9C>(cpu, {gobj});
    return true;
  }
  return state_callbacks::first_of<Self, c::ftCo_800DE9D8, r::fn_800CAF78>(cpu, gobj);
}

}  // namespace korv::game
