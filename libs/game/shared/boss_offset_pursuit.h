#pragma once
// A boss steering toward a point at a fixed offset from the nearest
// opponent: the point and the difference to it in two Vec3 slots of the
// caller's frame, the distance by the guest's inline square root, then
// either the whole difference as velocity (within the snap radius) or the
// normalised difference scaled by distance times gain. Only velocity x and y
// are written. The caller names the attribute words it reads.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"
#include "ppc/fp_arith.h"

namespace korv::game::boss_pursuit {

namespace calls {
inline constexpr u32 lbVector_Normalize = 0x8000D2EC;
inline constexpr u32 lbVector_Diff = 0x8000D4F8;
inline constexpr u32 ftBossLib_8015C208 = 0x8015C208;
}  // namespace calls

struct Slots {
  u32 point;       // the pursued point (three f32)
  u32 difference;  // the point minus the boss's position
};

// The attribute words, as guest addresses.
struct Params {
  u32 offset_x;
  u32 offset_y;
  u32 snap_radius;
  u32 gain;
};

inline void steer(rt::Cpu& cpu, u32 gobj, u32 fp, const Slots& at, const Params& p) {
  call_from<kBody, calls::ftBossLib_8015C208>(cpu, {gobj, at.point});
  store_f32(cpu, at.point, ppc::fadds(f32_at(cpu, at.point), f32_at(cpu, p.offset_x)));
  store_f32(cpu, at.point + 4, ppc::fadds(f32_at(cpu, at.point + 4), f32_at(cpu, p.offset_y)));
  store_f32(cpu, at.point + 8, 0.0);
  call_from<kBody, calls::lbVector_Diff>(cpu, {at.point, fp + fighter::cur_pos, at.difference});
  const Vec3f d = load_vec3(cpu, at.difference);
  const f64 squared = ppc::fadds(ppc::fmuls(d.z, d.z), ppc::fadds(ppc::fmuls(d.x, d.x), ppc::fmuls(d.y, d.y)));
  const f64 distance = guest_sqrtf(squared);
  if (fcmp_greater(cpu.regs, f32_at(cpu, p.snap_radius), distance)) {
    store_f32(cpu, fp + fighter::self_vel, d.x);
    store_f32(cpu, fp + fighter::self_vel + 4, d.y);
    return;
  }
  call_from<kBody, calls::lbVector_Normalize>(cpu, {at.difference});
  const f64 k = ppc::fmuls(distance, f32_at(cpu, p.gain));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, at.difference + 4 * i, ppc::fmuls(f32_at(cpu, at.difference + 4 * i), k));
  store_f32(cpu, fp + fighter::self_vel, f32_at(cpu, at.difference));
  store_f32(cpu, fp + fighter::self_vel + 4, f32_at(cpu, at.difference + 4));
}

}  // namespace korv::game::boss_pursuit
