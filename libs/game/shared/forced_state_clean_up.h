#pragma once
// What the entries of forced states (asleep, bound, screwed, buried) do
// first, in this order: the fighter's looping sounds stopped and its exit
// callbacks run, a heavy held item dropped, its holds released.
#include "game/shared/state_callbacks.h"

namespace korv::game {

namespace forced_state_calls {
inline constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
inline constexpr u32 ftCo_8009750C = 0x8009750C;
inline constexpr u32 ftCo_800DD168 = 0x800DD168;
}  // namespace forced_state_calls

template <u32 Self>
void clean_up_for_forced_state(rt::Cpu& cpu, u32 gobj) {
  namespace c = forced_state_calls;
  state_callbacks::call_each<Self, c::ftCommon_8007DB58, c::ftCo_8009750C, c::ftCo_800DD168>(cpu, gobj);
}

}  // namespace korv::game
