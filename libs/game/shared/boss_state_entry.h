#pragma once
// The step most boss entries take before their own stores: the state entered
// with the standard arguments (flags 0, start frame 0.0, rate 1.0, blend 0.0)
// and its first animation frame applied at once.
#include "game/shared/one_call_state_callbacks.h"

namespace korv::game::boss_states {

template <u32 Self = kBody, u32 K = rt::kSoleSite>
void enter_and_prime(rt::Cpu& cpu, u32 gobj, u32 state) {
  state_callbacks::change_motion_state<Self, K>(cpu, gobj, state, 0);
  call_from<Self, one_call::at::ftAnim_8006EBA4, K>(cpu, {gobj});
}

}  // namespace korv::game::boss_states
