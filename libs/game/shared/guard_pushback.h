#pragma once
// The hit callback of a fighter's guarding area (installed by the kind's
// idle guard): the push back of the hit's strength scaled by the kind's
// factor (from the kind data's own attributes) and the common factor, away
// from the side that was hit, then the kind's sound.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_loaders.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::guard_pushback {

namespace at {
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 ftCo_80092ED8 = 0x80092ED8;
}  // namespace at

inline constexpr u32 kFrame = 24;
inline constexpr u32 kFactor = 0xD8;         // f32, the kind data's attributes
inline constexpr u32 kCommonFactor = 0x294;  // f32, ftCommonData
inline constexpr u32 kVolume = 127, kPan = 64;

// r3 = GObj. A hit side that is not below 0.0 (a NaN included) reverses the
// push; the ground velocity is stored a second time either way.
template <u32 Self, u32 Sound>
void on_guard_hit(rt::Cpu& cpu) {
  namespace f = fighter;
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 template_attrs = rt::read32(cpu, kind_loaders::kind_data(cpu, fp) + fighter_kind_data::special_attributes);
  set_fpr(cpu.regs, 1, f32_at(cpu, template_attrs + kFactor));
  call_from<Self, at::ftCo_80092ED8>(cpu, {rt::read32(cpu, fp + f::shield_hit_lag_damage)});
  store_f32(cpu, fp + f::ground_vel, ppc::fmuls(cpu.regs.fpr[1].ps0, ft_common_f32(cpu, kCommonFactor)));
  const f64 stored = f32_at(cpu, fp + f::ground_vel);
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + f::shield_hit_side), 0.0))
    store_f32(cpu, fp + f::ground_vel, stored);
  else
    store_f32(cpu, fp + f::ground_vel, ppc::fneg(stored));
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, Sound, kVolume, kPan});
}

}  // namespace korv::game::guard_pushback
