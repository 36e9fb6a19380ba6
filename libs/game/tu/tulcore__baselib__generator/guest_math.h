#pragma once
// The float idioms the generator code inlines: the square root from the
// estimate with the game's two Newton constants, kept in a stack slot, and
// the pole angle that stands in for an arctangent of a tiny denominator.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__generator/addresses.h"

namespace korv::game::tu::u_tulcore_baselib_generator {

// x when it is not above zero (the slot is left alone); else its root,
// stored to the slot as a single and loaded back.
inline f64 sqrt_through_slot(rt::Cpu& cpu, f64 x, f64 zero, f64 c1, f64 c2, u32 slot) {
  if (!(x > zero)) return x;
  store_f32(cpu, slot, refine_sqrtf(x, 3, c1, c2));
  return f32_at(cpu, slot);
}

// The same with the constants read from the game's data.
inline f64 sqrt_through_slot(rt::Cpu& cpu, f64 x, u32 slot) {
  return sqrt_through_slot(cpu, x, f32_at(cpu, sda2_address(cpu, kS_E9A8)), f64_at(cpu, sda2_address(cpu, kD_E9B0)),
                           f64_at(cpu, sda2_address(cpu, kD_E9B8)), slot);
}

// The angle of a point on the axis: one value for a non-negative numerator,
// another for the rest (NaN included).
inline f64 pole_angle(rt::Cpu& cpu, f64 numerator) {
  const bool non_negative = fcmp_greater_or_equal(cpu.regs, numerator, f32_at(cpu, sda2_address(cpu, kS_E9A8)));
  return f32_at(cpu, sda2_address(cpu, non_negative ? kS_E9C8 : kS_E9CC));
}

}  // namespace korv::game::tu::u_tulcore_baselib_generator
