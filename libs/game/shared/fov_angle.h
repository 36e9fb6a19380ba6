#pragma once
// The perspective builders' scale from a vertical field of view in degrees:
// 1 / tanf of half the angle, the angle times the single nearest pi/180 and
// rounded to single before the guest's tanf gets it.
#include "game/call_site.h"
#include "game/shared/float_argument.h"
#include "ppc/fp_arith.h"

namespace korv::game {

namespace fov_angle {
namespace at {
constexpr u32 tanf = 0x803261BC;
}  // namespace at
}  // namespace fov_angle

// The call of tanf is Function's own bl.
template <u32 Function>
f64 fov_cotangent(rt::Cpu& cpu, f64 fovy) {
  constexpr f64 kRadiansPerDegree = 0.01745329238474369;
  cpu.regs.fpr[1].ps0 = float_argument(ppc::fmuls(kRadiansPerDegree, ppc::fmuls(0.5, fovy)));
  call_guest_at_bl<Function, fov_angle::at::tanf>(cpu);
  return ppc::fdivs(1.0, cpu.regs.fpr[1].ps0);
}

}  // namespace korv::game
