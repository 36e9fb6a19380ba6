#pragma once
// The target hand-off that the unit's planners share: while no waypoint
// detour runs, a point and a radius become the CPU target point, and the
// stage's waypoint step may then put one of its waypoints in its place.
// `site` numbers the caller's call of the waypoint step among its others.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The fighter's waypoint timer nonzero: nothing is stored or called, and the
// timer is returned; otherwise r3 of the waypoint step.
u32 cpu_set_target_xy_radius(Cpu& cpu, u32 fighter, f64 x, f64 y, f64 radius, u32 site = rt::kSoleSite);
// The point's y at +4 is read before its x at +0; the radius 5.0.
u32 cpu_set_target_from_point(Cpu& cpu, u32 fighter, u32 point, u32 site = rt::kSoleSite);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
