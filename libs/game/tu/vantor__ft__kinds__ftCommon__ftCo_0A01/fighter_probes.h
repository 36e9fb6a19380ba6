#pragma once
// The geometric questions the CPU player keeps asking about itself and its
// target: how far apart two fighters are, and whether the target fighter or
// the target point lies ahead. The inline single-precision root that two
// distance computations of the unit use is guest_sqrtf_to_slot
// (game/shared/square_root.h).
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The guest's sqrtf of the squared distance in the x-y plane; `site` numbers
// the call among the carrying function's calls of sqrtf.
f64 cpu_fighter_distance(Cpu& cpu, u32 a, u32 b, u32 site = rt::kSoleSite);

// No target, a target within 1.0 in x, or one on the facing side.
bool cpu_target_fighter_ahead(Cpu& cpu, u32 fighter_record);

struct TargetPointAhead {
  bool ahead;
  f64 product;  // facing * (target x - x): the guest keeps it for later use
};
TargetPointAhead cpu_target_x_ahead(Cpu& cpu, u32 fighter_record);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
