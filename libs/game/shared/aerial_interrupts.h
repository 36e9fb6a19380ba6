#pragma once
// The checks with which the aerial states' input chains begin, in their
// order: the aerial special, the item throw (r4 = 0), the aerial rapid
// attack, the air grab, the air dodge, the aerial item throw and the item
// swing, or the first two and a state's own choice of the rest. True when
// one of them changed the state.
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game {

namespace aerial_interrupt_calls {
inline constexpr u32 ftCo_AttackAir_CheckItemThrowInput = 0x8008CD68;
inline constexpr u32 ftCo_80095328 = 0x80095328;
inline constexpr u32 ftCo_SpecialAir_CheckInput = 0x8009665C;
inline constexpr u32 ftCo_80099A58 = 0x80099A58;
inline constexpr u32 ftCo_800C3B10 = 0x800C3B10;
inline constexpr u32 ftCo_800D705C = 0x800D705C;
inline constexpr u32 ftCo_800D7100 = 0x800D7100;
}  // namespace aerial_interrupt_calls

// The aerial special and the item throw, then Rest in order.
template <u32 Self, u32... Rest>
bool aerial_interrupts_then(rt::Cpu& cpu, u32 gobj) {
  namespace a = aerial_interrupt_calls;
  return state_callbacks::first_of<Self, a::ftCo_SpecialAir_CheckInput>(cpu, gobj) ||
         call_from<Self, a::ftCo_80095328>(cpu, {gobj, 0}) != 0 || state_callbacks::first_of<Self, Rest...>(cpu, gobj);
}

template <u32 Self>
bool aerial_interrupts(rt::Cpu& cpu, u32 gobj) {
  namespace a = aerial_interrupt_calls;
  return aerial_interrupts_then<Self, a::ftCo_800D7100, a::ftCo_800C3B10, a::ftCo_80099A58,
                                a::ftCo_AttackAir_CheckItemThrowInput, a::ftCo_800D705C>(cpu, gobj);
}

}  // namespace korv::game
