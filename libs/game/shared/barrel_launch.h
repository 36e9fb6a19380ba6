#pragma once
// What the item barrel and the stage barrel share: the entry into the
// barrel state (the forced state's clean-up, the state change) and the launch's current hit, stored from the barrel's
// hit record and the launch angle in degrees, mirrored for a fighter that
// does not face left.
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/fpr_value.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::barrel {

namespace calls {
inline constexpr u32 ftColl_80079EA8 = 0x80079EA8;
}  // namespace calls

inline constexpr u32 kHitCapsuleKnockbackWord = 0x08;  // u32
inline constexpr u32 kHitCapsuleDamage = 0x0C;         // f32
inline constexpr u32 kHitCapsuleAttribute = 0x30;      // u32

template <u32 Self>
inline void enter_barrel_state(rt::Cpu& cpu, u32 gobj, u32 state) {
  clean_up_for_forced_state<Self>(cpu, gobj);
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, state_callbacks::at::ftAnim_8006EBA4>(cpu, {gobj});
}

template <u32 Self>
inline void store_launch_hit(rt::Cpu& cpu, u32 fp, u32 hit, f64 degrees) {
  namespace f = fighter;
  rt::Regs& r = cpu.regs;
  f64 a = degrees;
  if (fcmp_less(r, a, 0.0)) a = ppc::fadds(a, 360.0);
  if (!fcmp_less(r, f32_at(cpu, fp + f::facing_dir), 0.0)) a = ppc::fsubs(180.0, a);
  call_from<Self, calls::ftColl_80079EA8>(cpu, {fp, hit, rt::read32(cpu, hit + kHitCapsuleKnockbackWord)});
  store_f32(cpu, fp + f::hit_knockback, r.fpr[1].ps0);
  rt::write32(cpu, fp + f::hit_angle, u32(float_to_int<Self>(cpu, 0, a)));
  store_f32(cpu, fp + f::damage_direction, f32_at(cpu, fp + f::facing_dir));
  rt::write32(cpu, fp + f::hit_state_column, 0);
  copy_words(cpu, fp + f::damage_pos, fp + f::cur_pos, 12);
  rt::write32(cpu, fp + f::hit_attribute, rt::read32(cpu, hit + kHitCapsuleAttribute));
}

}  // namespace korv::game::barrel
