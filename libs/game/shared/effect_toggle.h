#pragma once
// The effect toggle of a move's action script: on each request (bit 0x40 of
// the script's flag byte, consumed here) the move's effect is shown when
// the state's effect flag is clear, and every effect of the fighter is
// removed (ftCommon_8007DB24, which also clears the flag) when it is set.
// The flag is set after a show whether or not the kind had an effect to
// spawn. Runs inside the caller's frame.
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace effect_toggle_calls {
inline constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
}  // namespace effect_toggle_calls

inline constexpr FlagBit kEffectToggleRequest{0x2210, 0x40};

// Show (), the move's own spawn, runs on a request that finds the flag clear.
template <u32 Self, class Show>
void toggle_effect(rt::Cpu& cpu, u32 gobj, u32 fp, Show show) {
  if (!flag(cpu, fp, kEffectToggleRequest)) return;
  set_flag(cpu, fp, kEffectToggleRequest, false);
  if (flag(cpu, fp, fighter::state_effects_active)) {
    call_from<Self, effect_toggle_calls::ftCommon_8007DB24>(cpu, {gobj});
    return;
  }
  show();
  set_flag(cpu, fp, fighter::state_effects_active, true);
}

}  // namespace korv::game
