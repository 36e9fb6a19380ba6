#pragma once
// The moment a boss lets go of the fighter it holds at the end of a throw:
// the held fighter is put into its thrown state, and, while the boss still
// holds it, the boss's collision mask is cleared, the common throw release
// runs and the fighter goes into its knockback reaction; the boss holds
// nothing afterwards. A throw that flings the fighter backwards reverses the
// knockback direction the release has set. No fighter held (GObj 0): the
// thrown state is not entered either.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"

namespace korv::game::boss_states {

namespace throw_calls {
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCo_800DE2A8 = 0x800DE2A8;
inline constexpr u32 ftCo_800DE7C0 = 0x800DE7C0;
}  // namespace throw_calls

template <u32 ThrownEntry, u32 ThrownState, bool ReverseKnockback>
void throw_held_fighter(rt::Cpu& cpu, u32 gobj, u32 fp) {
  if (const u32 held = word(cpu, fp + fighter::grab_holder); held != 0)
    call_from<kBody, ThrownEntry>(cpu, {held, ThrownState});
  if (word(cpu, fp + fighter::grab_holder) != 0) {
    const u32 held = word(cpu, fp + fighter::grab_holder);
    const u32 hp = gobj_user_data(cpu, held);
    call_from<kBody, throw_calls::ftCommon_8007E2F4>(cpu, {fp, 0});
    call_from<kBody, throw_calls::ftCo_800DE2A8>(cpu, {gobj, held});
    if constexpr (ReverseKnockback)
      store_f32(cpu, hp + fighter::damage_direction, ppc::fmuls(f32_at(cpu, hp + fighter::damage_direction), -1.0));
    call_from<kBody, throw_calls::ftCo_800DE7C0>(cpu, {held, 0, 0});
  }
  set_word(cpu, fp + boss_fighter::holding, 0);
}

}  // namespace korv::game::boss_states
