#pragma once
// The bosses' steering toward a point on their own stack: the difference to
// the point, its length by the guest's inline square root, and then either the
// whole difference (nearer than the snap distance) or the difference scaled
// to length x gain as the x and y velocity. The z components count in the
// length but never reach the fighter record.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"

namespace korv::game::boss_chase {

namespace at {
inline constexpr u32 lbVector_Normalize = 0x8000D2EC;
inline constexpr u32 lbVector_Diff = 0x8000D4F8;
}  // namespace at

// `point` and `diff` are the caller's stack vectors; the snap distance and the
// gain are read from the attribute block when the steps reach them.
inline void steer_to(rt::Cpu& cpu, u32 fp, u32 point, u32 diff, u32 snap_address, u32 gain_address) {
  call_from<kBody, at::lbVector_Diff>(cpu, {point, fp + fighter::cur_pos, diff});
  const f64 dx = f32_at(cpu, diff);
  const f64 dy = f32_at(cpu, diff + 4);
  const f64 dz = f32_at(cpu, diff + 8);
  const f64 s = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
  const f64 dist = guest_sqrtf(s);
  if (fcmp_greater(cpu.regs, f32_at(cpu, snap_address), dist)) {
    store_f32(cpu, fp + fighter::self_vel, dx);
    store_f32(cpu, fp + fighter::self_vel + 4, dy);
    return;
  }
  call_from<kBody, at::lbVector_Normalize>(cpu, {diff});
  const f64 k = ppc::fmuls(dist, f32_at(cpu, gain_address));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, diff + 4 * i, ppc::fmuls(f32_at(cpu, diff + 4 * i), k));
  store_f32(cpu, fp + fighter::self_vel, f32_at(cpu, diff));
  store_f32(cpu, fp + fighter::self_vel + 4, f32_at(cpu, diff + 4));
}

}  // namespace korv::game::boss_chase
