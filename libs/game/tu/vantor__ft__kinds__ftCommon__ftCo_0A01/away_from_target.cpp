// A grounded CPU fighter close to its target fighter moves away from it: to
// the island edge point farthest from the target, radius 5.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/target_handoff.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

constexpr u32 kFrame = 40;
constexpr u32 kPointSlot = 16;  // the planner's 12-byte point
constexpr f64 kCloseDistance = 50.0;
constexpr f64 kRadius = 5.0;
constexpr u32 kAirborne = 1;

}  // namespace

// Every early return leaves the present goal as it was. A missing target is caught first, before
// its position is read.
void ftCo_800A80E4(Cpu& cpu) {
  const u32 self = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 target = word(cpu, self + fighter_cpu::target_fighter);
  if (target == 0) return;
  if (word(cpu, self + fighter::ground_or_air) == kAirborne) return;
  const f64 own_x = f32_at(cpu, self + fighter::cur_pos);
  const f64 target_x = f32_at(cpu, target + fighter::cur_pos);
  const f64 dx = ppc::fsubs(own_x, target_x);
  const f64 own_y = f32_at(cpu, self + fighter::cur_pos + 4);
  const f64 target_y = f32_at(cpu, target + fighter::cur_pos + 4);
  const f64 dy = ppc::fsubs(own_y, target_y);
  // Straight-line distance from both axes. A dx of 30 and a dy of 40 give exactly 50, which is not
  // beyond the limit, so the fighter still moves away.
  const f64 distance = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
  if (distance > kCloseDistance) return;
  const u32 point = cpu.regs.gpr[1] + kPointSlot;
  // Takes the address of the target's position and a frame slot for the point. The slot is read
  // after a nonzero answer, and just its x and y are used.
  if (call_from<kBody, at::ftCo_800A6700>(cpu, {self, target + fighter::cur_pos, point}) == 0) return;
  const f64 x = f32_at(cpu, point);
  const f64 y = f32_at(cpu, point + 4);
  cpu_set_target_xy_radius(cpu, self, x, y, kRadius);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
