#pragma once
// The bosses' ordinary change of action state inside a larger function:
// state N with flags 0, start frame 0.0, rate 1.0 and blend 0.0, then the
// new state's animation primed.
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_states {

namespace change_calls {
inline constexpr u32 ftBossLib_8015C208 = 0x8015C208;
}  // namespace change_calls

inline void enter_boss_state(rt::Cpu& cpu, u32 gobj, u32 state) {
  state_callbacks::change_motion_state<kBody>(cpu, gobj, state, 0);
  call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The nearest opponent's position into the three singles at `point`.
inline void nearest_opponent_position(rt::Cpu& cpu, u32 gobj, u32 point) {
  call_from<kBody, change_calls::ftBossLib_8015C208>(cpu, {gobj, point});
}

}  // namespace korv::game::boss_states
