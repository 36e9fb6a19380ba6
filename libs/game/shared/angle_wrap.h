#pragma once
// An angle kept in range in its f32 slot as the beams' guest code does it in
// place: each step adds or takes off 2pi in double precision, rounds the sum
// to single and stores it, and the slot is read again for the next test. A
// step that leaves the slot as it was (an infinite angle, or one too large
// for 2pi to change) would repeat for ever in the guest: the run stops there
// with the text of an endless loop instead.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_stops.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"

namespace korv::game {

inline constexpr f64 kAnglePi = 3.141592653589793;
inline constexpr f64 kAngleTwoPi = 6.283185307179586;

// While the slot holds a value that `beyond` accepts, `step` of it; a step
// that changes nothing stops the run in the port running it.
template <class Beyond, class Step>
inline void step_angle_slot(rt::Cpu& cpu, u32 slot, Beyond beyond, Step step) {
  while (beyond(f32_at(cpu, slot))) {
    const u32 before = rt::read32(cpu, slot);
    store_f32(cpu, slot, ppc::frsp(step(f32_at(cpu, slot))));
    if (rt::read32(cpu, slot) == before) [[unlikely]]
      stop_in_endless_loop(cpu.fn_stack.empty() ? 0 : cpu.fn_stack.back());
  }
}

// Into [-pi, pi]: first up while below -pi, then down while above pi.
inline void wrap_angle_slot(rt::Cpu& cpu, u32 slot) {
  step_angle_slot(
      cpu, slot, [&](f64 v) { return fcmp_less(cpu.regs, v, -kAnglePi); },
      [](f64 v) { return ppc::fadd(v, kAngleTwoPi); });
  step_angle_slot(
      cpu, slot, [&](f64 v) { return fcmp_greater(cpu.regs, v, kAnglePi); },
      [](f64 v) { return ppc::fsub(v, kAngleTwoPi); });
}

// Into [0, 2pi]: first up while below 0.0, then down while above 2pi.
inline void wrap_angle_slot_positive(rt::Cpu& cpu, u32 slot) {
  step_angle_slot(
      cpu, slot, [&](f64 v) { return fcmp_less(cpu.regs, v, 0.0); }, [](f64 v) { return ppc::fadd(v, kAngleTwoPi); });
  step_angle_slot(
      cpu, slot, [&](f64 v) { return fcmp_greater(cpu.regs, v, kAngleTwoPi); },
      [](f64 v) { return ppc::fsub(v, kAngleTwoPi); });
}

// The same for an angle the guest code keeps in a register: each step's sum
// rounded to single; a step that changes nothing stops the run in
// `function`.
inline f64 wrap_angle_positive(rt::Cpu& cpu, f64 angle, u32 function) {
  const auto step = [&](f64 next) {
    if (next == angle) [[unlikely]]
      stop_in_endless_loop(function);
    angle = next;
  };
  while (fcmp_less(cpu.regs, angle, 0.0)) step(ppc::frsp(ppc::fadd(angle, kAngleTwoPi)));
  while (fcmp_greater(cpu.regs, angle, kAngleTwoPi)) step(ppc::frsp(ppc::fsub(angle, kAngleTwoPi)));
  return angle;
}

}  // namespace korv::game
