// The target hand-off of the CPU player's planners.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/target_handoff.h"

#include "game/records/fighter_cpu.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {
// The radius of the hand-offs that name none.
constexpr f64 kNearRadius = 5.0;
}  // namespace

u32 cpu_set_target_xy_radius(Cpu& cpu, u32 fighter, f64 x, f64 y, f64 radius, u32 site) {
  const u32 frames = word(cpu, fighter + fighter_cpu::waypoint_frames);
  if (frames != 0) return frames;
  // The waypoint step takes only the fighter and the chain and reads the point back from the
  // fighter, so the store has to come first. A chain of 0 makes the step return at once.
  const u32 chain = store_target_point(cpu, fighter, x, y, radius);
  return call_at_site(cpu, at::ftCo_800A1CC4, site, {fighter, chain});
}

// Both coordinates are read before the hand-off writes anything, so the point may even lie in the
// fighter's own record.
u32 cpu_set_target_from_point(Cpu& cpu, u32 fighter, u32 point, u32 site) {
  const f64 y = f32_at(cpu, point + 4);
  const f64 x = f32_at(cpu, point);
  return cpu_set_target_xy_radius(cpu, fighter, x, y, kNearRadius, site);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
