#pragma once
// The release of a fighter a boss holds, at the moment its state's flag
// word is raised: the flag lowered, the held fighter put into its thrown
// state, then, if the boss still holds it, the grab mask cleared, the throw
// applied and the fighter sent into damage; the hold flag then cleared
// either way, except where the state keeps it. A boss that holds nobody
// makes no call into the held fighter. Some throws also turn the victim's
// knockback direction about between the throw and the knockback (`Turn`,
// given the victim's record, which is read before the throw: the release
// clears the boss's hold on it).
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"

namespace korv::game::boss_release {

namespace calls {
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCo_800DE2A8 = 0x800DE2A8;
inline constexpr u32 ftCo_800DE7C0 = 0x800DE7C0;
}  // namespace calls

using Turn = void (*)(rt::Cpu&, u32 victim_fp);

// The knockback direction the throw has set, reversed (times -1.0).
inline void reverse_knockback(rt::Cpu& cpu, u32 victim_fp) {
  store_f32(cpu, victim_fp + fighter::damage_direction,
            ppc::fmuls(f32_at(cpu, victim_fp + fighter::damage_direction), -1.0));
}

enum class HoldFlag : bool { keep, clear };

namespace detail {

// Turns: whether TurnVictim runs (a flag of its own, since comparing a
// function's address with null is not a constant in every build).
template <u32 Thrown, u32 ThrownState, HoldFlag Hold, bool Turns, Turn TurnVictim>
inline void release_from_hold(rt::Cpu& cpu, u32 gobj, u32 fp) {
  if (rt::read32(cpu, fp + fighter::script_var0) == 0) return;
  rt::write32(cpu, fp + fighter::script_var0, 0);
  const u32 held = rt::read32(cpu, fp + fighter::grab_holder);
  if (held != 0) call_from<kBody, Thrown>(cpu, {held, ThrownState});
  if (const u32 victim = rt::read32(cpu, fp + fighter::grab_holder); victim != 0) {
    u32 victim_fp = 0;
    if constexpr (Turns) victim_fp = gobj_user_data(cpu, victim);
    call_from<kBody, calls::ftCommon_8007E2F4>(cpu, {fp, 0});
    call_from<kBody, calls::ftCo_800DE2A8>(cpu, {gobj, victim});
    if constexpr (Turns) TurnVictim(cpu, victim_fp);
    call_from<kBody, calls::ftCo_800DE7C0>(cpu, {victim, 0, 0});
  }
  if constexpr (Hold == HoldFlag::clear) rt::write32(cpu, fp + boss_fighter::holding, 0);
}

}  // namespace detail

// Thrown: the held fighter's entry into its thrown state (r3 the held GObj,
// r4 the state).
template <u32 Thrown, u32 ThrownState, HoldFlag Hold = HoldFlag::clear>
inline void release_on_flag(rt::Cpu& cpu, u32 gobj, u32 fp) {
  detail::release_from_hold<Thrown, ThrownState, Hold, false, nullptr>(cpu, gobj, fp);
}

// The same with TurnVictim run between the throw and the knockback.
template <u32 Thrown, u32 ThrownState, HoldFlag Hold, Turn TurnVictim>
inline void release_on_flag(rt::Cpu& cpu, u32 gobj, u32 fp) {
  detail::release_from_hold<Thrown, ThrownState, Hold, true, TurnVictim>(cpu, gobj, fp);
}

}  // namespace korv::game::boss_release
