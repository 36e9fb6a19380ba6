#pragma once
// What the copying kind's units of copied neutral specials share: the copied
// kind read afresh through the GObj, and the state id (or attribute) it picks
// where one unit serves two kinds: one value selects its own, every other
// value the other; and the ground/air switch of their states.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/access.h"

namespace korv::game::copied_ability {

inline u32 copied_kind_of(rt::Cpu& cpu, u32 gobj) {
  return rt::read32(cpu, gobj_user_data(cpu, gobj) + puvel::copied_kind);
}

inline constexpr u32 pick(u32 kind, u32 match, u32 when_match, u32 otherwise) {
  return kind == match ? when_match : otherwise;
}

namespace switch_calls {
inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
}  // namespace switch_calls

// The state a two-kind switch enters: Own for the kind Match, Other else.
struct SwitchTarget {
  u32 match;
  u32 own;
  u32 other;
};

// Inside the caller's frame: the fighter made airborne (ToAir) or landed,
// then the target state entered at the animation frame reached, the frame
// and the copied kind read afresh through the GObj.
template <u32 Self, bool ToAir>
void switch_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, SwitchTarget target, u32 flags) {
  call_from<Self, ToAir ? switch_calls::ftCommon_8007D5D4 : switch_calls::ftCommon_8007D7FC>(cpu, {fp});
  const u32 record = gobj_user_data(cpu, gobj);
  const f64 frame = f32_at(cpu, record + fighter::anim_frame);
  const u32 state = pick(rt::read32(cpu, record + puvel::copied_kind), target.match, target.own, target.other);
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, flags, frame);
}

// The same for a one-kind move.
template <u32 Self, bool ToAir>
void switch_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  call_from<Self, ToAir ? switch_calls::ftCommon_8007D5D4 : switch_calls::ftCommon_8007D7FC>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, flags, f32_at(cpu, fp + fighter::anim_frame));
}

}  // namespace korv::game::copied_ability
