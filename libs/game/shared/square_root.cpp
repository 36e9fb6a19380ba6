/*
 * The root forms pass zero, negatives and NaN through and send the rest to one shared Newton loop;
 * the slot forms wrap the plain ones and also leave that root in guest memory.
 */
#include "game/shared/square_root.h"

#include "game/guest_data.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"

namespace korv::game {

f64 refine_sqrtf(f64 x, u32 steps, f64 half, f64 three) {
  // +infinity has the estimate 0, so its root is a NaN.
  f64 g = ppc::frsqrte_estimate(x);
  // The reciprocal root is the fixed point: x = 4, g = 0.5 gives 0.5 * 0.5 * (3 - 4 * 0.25) = 0.5.
  for (u32 step = 0; step < steps; ++step) g = ppc::fmul(ppc::fmul(half, g), ppc::fnmsub(x, ppc::fmul(g, g), three));
  return ppc::to_single(ppc::fmul(x, g));
}

f64 guest_sqrtf(f64 x) { return x > 0.0 ? refine_sqrtf(x, 3, 0.5, 3.0) : x; }

f64 guest_sqrtf_accurate(f64 x) { return x > 0.0 ? refine_sqrtf(x, 4, 0.5, 3.0) : x; }

f64 guest_sqrtf_to_slot(rt::Cpu& cpu, f64 x, u32 slot) {
  // Written as a negation so that NaN returns here too; x <= 0.0 would let it reach the store.
  if (!(x > 0.0)) return x;
  store_f32(cpu, slot, guest_sqrtf(x));
  return f32_at(cpu, slot);
}

f64 guest_sqrtf_accurate_to_slot(rt::Cpu& cpu, f64 x, u32 slot) {
  if (!(x > 0.0)) return x;
  store_f32(cpu, slot, guest_sqrtf_accurate(x));
  return f32_at(cpu, slot);
}

f64 fabsf_in_slot(rt::Cpu& cpu, f64 x, u32 slot) {
  store_f32(cpu, slot, x);
  // An integer mask, so -0.0 (0x80000000) becomes +0.0.
  rt::write32(cpu, slot, rt::read32(cpu, slot) & 0x7FFFFFFF);
  return f32_at(cpu, slot);
}

}  // namespace korv::game
