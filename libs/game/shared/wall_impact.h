#pragma once
// A fighter (or its ice block) bouncing off a wall: the contact point and
// the impact effect turned to the wall with the camera quake, and the
// placement off the wall afterwards. `offset` is the guest address of the
// contact's offset from the position, `normal` that of the wall's normal.
#include "game/guest_data.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_fused.h"

namespace korv::game {

namespace wall_impact_calls {
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 Camera_RequestQuake = 0x80030E44;
inline constexpr u32 efAsync_Spawn = 0x800676F0;
inline constexpr u32 kImpactEffect = 1030;
}  // namespace wall_impact_calls

// P = position + offset into `point`, the wall's angle into `angle`, the
// effect at P and the quake there.
template <u32 Self>
void wall_impact_effect(rt::Cpu& cpu, u32 gobj, u32 fp, u32 normal, u32 offset, u32 point, u32 angle) {
  namespace w = wall_impact_calls;
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, point + i, ppc::fadds(f32_at(cpu, fp + fighter::cur_pos + i), f32_at(cpu, offset + i)));
  set_fpr(cpu.regs, 1, ppc::fneg(f32_at(cpu, normal)));
  set_fpr(cpu.regs, 2, f32_at(cpu, normal + 4));
  call_from<Self, w::atan2f>(cpu);
  store_f32(cpu, angle, cpu.regs.fpr[1].ps0);
  clear_float_args_flag(cpu);
  call_from<Self, w::efAsync_Spawn>(cpu, {gobj, fp + fighter::effect_queue, 5, w::kImpactEffect, 0, point, angle});
  call_from<Self, w::Camera_RequestQuake>(cpu, {2, point});
}

// After a bounce off a wall on the -x side the position moves along x by the
// x offset the fighter keeps (times the facing); otherwise along y by its y
// offset. Both are read afresh.
inline void place_after_wall_bounce(rt::Cpu& cpu, u32 fp, u32 offset) {
  constexpr u32 contact_flags = fighter::coll_data + coll_data::env_flags;
  constexpr u32 offset_y = fighter::anim_motion_a_origin + 4;
  constexpr u32 offset_x = fighter::anim_motion_a_origin + 8;
  if (rt::read32(cpu, fp + contact_flags) & 0x800) {
    const f64 x = ppc::fadds(f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, offset));
    store_f32(cpu, fp + fighter::cur_pos,
              ppc::fnmsubs(f32_at(cpu, fp + offset_x), ppc::fneg(f32_at(cpu, fp + fighter::facing_dir)), x));
  } else {
    const f64 y = ppc::fadds(f32_at(cpu, fp + fighter::cur_pos + 4), f32_at(cpu, offset + 4));
    store_f32(cpu, fp + fighter::cur_pos + 4, ppc::fadds(f32_at(cpu, fp + offset_y), y));
  }
}

}  // namespace korv::game
