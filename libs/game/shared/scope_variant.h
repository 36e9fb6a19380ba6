#pragma once
// The scope states' variants: each state has an out-of-shots twin 8 ids on,
// and every entry and switch after the first keeps the fighter in the
// variant it is in by asking fn_800D769C (a guest call) for the id.
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::scope_variant {

inline constexpr u32 fn_800D769C = 0x800D769C;
inline constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;

// The variant of state Id, as a keep_frame_rate_switch StateOf.
template <u32 Id>
struct Of {
  template <u32 Self>
  static u32 of(rt::Cpu& cpu, u32 fp) {
    return call_from<Self, fn_800D769C>(cpu, {fp, Id});
  }
};

// An entry's state change: the variant of Id from frame 0.0 at rate 1.0 with
// no blend; in the air the drift is clamped after it.
template <u32 Self, u32 Id, bool Air, u32 Flags>
void enter(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const u32 state = Of<Id>::template of<Self>(cpu, fp);
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, Flags);
  if constexpr (Air) call_from<Self, ftCommon_ClampAirDrift>(cpu, {fp});
}

}  // namespace korv::game::scope_variant
