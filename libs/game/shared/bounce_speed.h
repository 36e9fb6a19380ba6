#pragma once
// The speed a bouncing projectile keeps after a bounce off the stage, which
// decides whether it flies on: the guest's inline single-precision root (four
// refining steps) of vx*vx + vy*vy, the sum itself when it is not positive.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "ppc/fp_arith.h"

namespace korv::game {

inline f64 bounced_planar_speed(rt::Cpu& cpu, u32 ip) {
  const f64 vx = f32_at(cpu, ip + item::vel), vy = f32_at(cpu, ip + item::vel + 4);
  const f64 sq = ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy));
  return fcmp_greater(cpu.regs, sq, 0.0) ? refine_sqrtf(sq, 4, 0.5, 3.0) : sq;
}

}  // namespace korv::game
