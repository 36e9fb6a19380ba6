#pragma once
// The choice among the angled variants of a grounded attack by the stick
// angle: each threshold read when it is tested, a variant taken only when
// the kind's motion table has its animation, the straight one otherwise.
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/guest_calls.h"

namespace korv::game::angled_variant {

// A variant tried when the angle is past its ftCommonData threshold, with
// the motion entry that must be present and its action state.
struct Variant {
  u32 threshold;
  u32 motion_entry;
  u32 state;
};

// Highest and high are tried when the angle is above their thresholds,
// lowest and low when below; Straight when none is taken.
struct Variants {
  Variant highest, high, lowest, low;
  u32 straight;
};

template <u32 Self, u32 K>
bool present(rt::Cpu& cpu, u32 fp, u32 entry) {
  const u32 e = call_from<Self, ft_callees::ftData_80085FD4, K>(cpu, {fp, entry});
  return rt::read32(cpu, e + 8) != 0;
}

template <u32 Self>
u32 choose(rt::Cpu& cpu, u32 fp, f64 angle, const Variants& v) {
  rt::Regs& r = cpu.regs;
  if (fcmp_greater(r, angle, ft_common_f32(cpu, v.highest.threshold)) && present<Self, 0>(cpu, fp, v.highest.motion_entry))
    return v.highest.state;
  if (fcmp_greater(r, angle, ft_common_f32(cpu, v.high.threshold)) && present<Self, 1>(cpu, fp, v.high.motion_entry))
    return v.high.state;
  if (fcmp_less(r, angle, ft_common_f32(cpu, v.lowest.threshold)) && present<Self, 2>(cpu, fp, v.lowest.motion_entry))
    return v.lowest.state;
  if (fcmp_less(r, angle, ft_common_f32(cpu, v.low.threshold)) && present<Self, 3>(cpu, fp, v.low.motion_entry))
    return v.low.state;
  return v.straight;
}

}  // namespace korv::game::angled_variant
