#pragma once
// The bosses' steering toward a point on their own stack: the difference to
// the point, its length by the guest's inline square root, and then either the
// whole difference (nearer than the snap distance) or the difference scaled
// to length x gain as the x and y velocity. The z components count in the
// length but never reach the fighter record. The point is either the
// caller's own or one at a fixed offset from the nearest opponent.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/unfused_vector_length.h"
#include "ppc/fp_arith.h"

namespace korv::game::boss_chase {

namespace at {
inline constexpr u32 lbVector_Normalize = 0x8000D2EC;
inline constexpr u32 lbVector_Diff = 0x8000D4F8;
inline constexpr u32 ftBossLib_8015C208 = 0x8015C208;
}  // namespace at

// `point` and `diff` are the caller's stack vectors; the snap distance and the
// gain are read from the attribute block when the steps reach them.
inline void steer_to(rt::Cpu& cpu, u32 fp, u32 point, u32 diff, u32 snap_address, u32 gain_address) {
  call_from<kBody, at::lbVector_Diff>(cpu, {point, fp + fighter::cur_pos, diff});
  const Vec3f d = load_vec3(cpu, diff);
  const f64 dist = unfused_length(d);
  if (fcmp_greater(cpu.regs, f32_at(cpu, snap_address), dist)) {
    store_f32(cpu, fp + fighter::self_vel, d.x);
    store_f32(cpu, fp + fighter::self_vel + 4, d.y);
    return;
  }
  call_from<kBody, at::lbVector_Normalize>(cpu, {diff});
  const f64 k = ppc::fmuls(dist, f32_at(cpu, gain_address));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, diff + 4 * i, ppc::fmuls(f32_at(cpu, diff + 4 * i), k));
  store_f32(cpu, fp + fighter::self_vel, f32_at(cpu, diff));
  store_f32(cpu, fp + fighter::self_vel + 4, f32_at(cpu, diff + 4));
}

// The same toward the nearest opponent's position moved by the two f32 at
// `offset_address` (x, y), with z 0.0.
inline void steer_beside_nearest_opponent(rt::Cpu& cpu, u32 gobj, u32 fp, u32 point, u32 diff, u32 offset_address,
                                          u32 snap_address, u32 gain_address) {
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, point});
  store_f32(cpu, point, ppc::fadds(f32_at(cpu, point), f32_at(cpu, offset_address)));
  store_f32(cpu, point + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, offset_address + 4)));
  store_f32(cpu, point + 8, 0.0);
  steer_to(cpu, fp, point, diff, snap_address, gain_address);
}

// The nearest opponent's position into the three singles at `point`.
inline void nearest_opponent_position(rt::Cpu& cpu, u32 gobj, u32 point) {
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, point});
}

}  // namespace korv::game::boss_chase
