#pragma once
// A holder's release hit (its release_hit capsule, filled by its action
// script) made the held fighter's pending hit: the knockback it gives, its
// angle and attribute, the direction against the holder's facing, and the
// point of the held fighter's grip joint.
#include "game/records/fighter.h"
#include "game/records/hit_capsule.h"
#include "game/shared/grip_joint.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_bits.h"
#include "rt/bytes.h"

namespace korv::game {

namespace release_hit_calls {
inline constexpr u32 ftColl_80079C70 = 0x80079C70;
}  // namespace release_hit_calls

// The grip point is found into the three singles at `point` (Self's frame).
template <u32 Self>
void take_release_hit(rt::Cpu& cpu, u32 fp, u32 gp, u32 point) {
  namespace f = fighter;
  namespace hc = hit_capsule;
  const u32 hit = gp + f::release_hit;
  grip_point<Self>(cpu, fp, point);
  call_from<Self, release_hit_calls::ftColl_80079C70>(cpu, {fp, gp, hit, rt::read32(cpu, hit + hc::damage_int)});
  store_f32(cpu, fp + f::hit_knockback, cpu.regs.fpr[1].ps0);
  rt::write32(cpu, fp + f::hit_angle, rt::read32(cpu, hit + hc::hit_param_a));
  store_f32(cpu, fp + f::damage_direction, ppc::fneg(f32_at(cpu, gp + f::facing_dir)));
  rt::write32(cpu, fp + f::hit_state_column, 1);
  rt::guest_memmove(cpu, fp + f::damage_pos, point, 12);
  rt::write32(cpu, fp + f::hit_attribute, rt::read32(cpu, hit + hc::hit_param_b));
}

// The hit's damage (f32 of the capsule).
inline f64 release_hit_damage(rt::Cpu& cpu, u32 gp) {
  return f32_at(cpu, gp + fighter::release_hit + hit_capsule::damage);
}

}  // namespace korv::game
