#pragma once
// What the copying kind's units of copied neutral specials share: the copied
// kind read afresh through the GObj, and the state id (or attribute) it picks
// where one unit serves two kinds: one value selects its own, every other
// value the other; and the ground/air switch of their states at the frame
// reached.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "rt/access.h"

namespace korv::game::copied_ability {

inline u32 copied_kind_of(rt::Cpu& cpu, u32 gobj) {
  return rt::read32(cpu, gobj_user_data(cpu, gobj) + puvel::copied_kind);
}

inline constexpr u32 pick(u32 kind, u32 match, u32 when_match, u32 otherwise) {
  return kind == match ? when_match : otherwise;
}

// The state a two-kind switch enters: Own for the kind Match, Other else.
struct SwitchTarget {
  u32 match;
  u32 own;
  u32 other;
};

// Inside the caller's frame: the fighter made airborne (ToAir) or landed,
// then the target state entered at the animation frame reached.
template <bool ToAir>
void switch_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, state, flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, state, flags);
}
template <bool ToAir>
void switch_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, SwitchTarget target, u32 flags) {
  switch_keep_frame<ToAir>(cpu, gobj, fp, pick(copied_kind_of(cpu, gobj), target.match, target.own, target.other),
                           flags);
}

}  // namespace korv::game::copied_ability
