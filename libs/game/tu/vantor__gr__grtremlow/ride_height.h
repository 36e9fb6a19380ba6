#pragma once
// How the centre-stop runner and the crossing object ride above the floor:
// the height they aim for and the bounded step toward it each frame.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace ride_k {
constexpr u32 kZero = 0x804DB2F4, kNoFloor = 0x804DB310, kDeadZone = 0x804DB350;
}  // namespace ride_k

// `lift()` above the box's top where that is at or above the floor, else
// above the floor; the fallback height where no floor was found.
template <class Lift>
inline f64 riding_target(Cpu& cpu, f64 box_top, f64 floor, u32 fallback_y, Lift lift) {
  rt::Regs& r = cpu.regs;
  if (fcmp_less_or_equal(r, box_top, floor))
    return fcmp_equal(r, floor, sda2_f32(cpu, ride_k::kNoFloor)) ? f32_at(cpu, fallback_y) : ppc::fadds(floor, lift());
  return ppc::fadds(box_top, lift());
}

// The height step from y toward t: none inside the dead zone, else the
// distance over the parameter block's divisor, bounded by its limit.
template <u32 RiseDivisor, u32 RiseLimit, u32 FallDivisor, u32 FallLimit>
inline f64 height_step(Cpu& cpu, f64 y, f64 t) {
  rt::Regs& r = cpu.regs;
  const auto k = [&](u32 constant) { return sda2_f32(cpu, constant); };
  f64 d = ppc::fsubs(y, t);
  if (fcmp_less(r, d, k(ride_k::kZero))) d = ppc::fneg(d);
  if (fcmp_less(r, d, k(ride_k::kDeadZone))) return k(ride_k::kZero);
  if (fcmp_less(r, y, t)) {
    const f64 q = ppc::fdivs(ppc::fsubs(t, y), param_single(cpu, RiseDivisor));
    return fcmp_greater(r, q, param_single(cpu, RiseLimit)) ? param_single(cpu, RiseLimit) : q;
  }
  const f64 q = ppc::fdivs(ppc::fsubs(t, y), param_single(cpu, FallDivisor));
  const f64 m = ppc::fneg(param_single(cpu, FallLimit));
  return fcmp_less(r, q, m) ? m : q;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
