// The CPU player's target point: set with its reach radius, replaced by a
// stage waypoint while the target lies beyond the fighter's own island, and
// tested for being reached, which brings the put-aside target back.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

constexpr u32 kAirborne = 1;
// Written to waypoint_frames when a detour starts. While that word is nonzero, ftCo_800A1CC4
// starts no other detour.
constexpr u32 kWaypointFrames = 300;
constexpr f64 kProbeDrop = -10.0;

// CpuWaypointNode, static guest data.
namespace node {
// The four waypoints are 12 bytes each and fill 0x0C up to 0x3C. The node's own point comes before
// them: the island probe is given the node's address itself.
constexpr u32 waypoint_a = 0x0C;  // x, y, then the enable value: >= 0 enabled
constexpr u32 waypoint_b = 0x18;
constexpr u32 waypoint_c = 0x24;
constexpr u32 waypoint_d = 0x30;
constexpr u32 enable = 0x08;  // of a waypoint
// An angle above upper_angle selects waypoint_a and one below lower_angle selects waypoint_b. An
// angle equal to a bound is left to the facing.
constexpr u32 upper_angle = 0x3C;
constexpr u32 lower_angle = 0x40;
constexpr u32 x_range_only = 0x44;  // u8
constexpr u32 x_min = 0x48;
constexpr u32 x_max = 0x4C;
// Guest address of the next node; 0 ends the chain.
constexpr u32 next = 0x50;
}  // namespace node


bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) == kAirborne; }

// Whether the floor within 10 below the target point raised by 5 belongs to
// `island`; the point is built in the caller's frame at `slot`.
template <u32 Self>
bool target_over_island(Cpu& cpu, u32 fp, u32 island, u32 slot) {
  // The point is scratch space in the guest stack frame, so the caller must have entered its frame
  // already and the 12 bytes from `slot` must fit in it: 40 to 51 of 72 in ftCo_800A21FC, 12 to 23
  // of 56 in ftCo_800A3554.
  const u32 point = cpu.regs.gpr[1] + slot;
  rt::write32(cpu, point, rt::read32(cpu, fp + cpu_f::target_x));
  // Raising the point lets a target slightly below the floor still find it: for a target y of 20
  // the probe starts at 25 and goes down to 15.
  store_f32(cpu, point + 4, ppc::frsp(ppc::fadd(f32_at(cpu, fp + cpu_f::target_y), 5.0)));
  store_f32(cpu, point + 8, 0.0);
  call_with_singles<Self, at::mpIsland_8005AC14>(cpu, {point}, {kProbeDrop});
  // The caller has to rule out an island of 0 beforehand, or a probe result of 0 would count as a
  // match.
  return cpu.regs.gpr[3] == island;
}

}  // namespace

// Takes the first node of the chain that lies on the fighter's island, admits the fighter's x and
// has its selected waypoint enabled. If no node passes, the target and the timer stay as they
// were.
void ftCo_800A1CC4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A1CC4;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  u32 n = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // A nonzero answer of ftCo_800A21FC means that the target is already over the fighter's own
  // island, so no detour is needed.
  if (n == 0 || rt::read32(cpu, fp + cpu_f::waypoint_frames) != 0 || rt::read32(cpu, fp + cpu_f::cpu_type) == 0 ||
      airborne(cpu, fp) || call_from<self, at::ftCo_800A21FC>(cpu, {fp}) != 0)
    return;
  const u32 island = call_mpIsland_8005AB54(cpu, rt::read32(cpu, fp + f::coll_floor_line));
  if (island == 0) return;
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_y), f32_at(cpu, fp + f::cur_pos + 4));
  f64 dx = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_x), f32_at(cpu, fp + f::cur_pos));
  // With the size of dx the angle no longer depends on the side: targets 30 to the left and 30 to
  // the right at the same height give the same angle, and the node's two bounds serve for both.
  if (fcmp_less(r, dx, 0.0)) dx = ppc::fneg(dx);
  call_with_singles<self, at::lb_8000D008>(cpu, {}, {dy, dx});
  const f64 angle = r.fpr[1].ps0;
  for (; n != 0; n = rt::read32(cpu, n + node::next)) {
    call_with_singles<self, at::mpIsland_8005AC14>(cpu, {n}, {kProbeDrop});
    if (r.gpr[3] != island) continue;
    if (rt::read8(cpu, n + node::x_range_only) != 0) {
      const f64 x = f32_at(cpu, fp + f::cur_pos);
      // Both bounds are exclusive: a fighter standing exactly at x_min or x_max is turned away.
      if (!fcmp_less(r, f32_at(cpu, n + node::x_min), x) || !fcmp_less(r, x, f32_at(cpu, n + node::x_max))) continue;
    }
    u32 waypoint;
    if (fcmp_greater(r, angle, f32_at(cpu, n + node::upper_angle)))
      waypoint = n + node::waypoint_a;
    else if (fcmp_greater(r, f32_at(cpu, n + node::lower_angle), angle))
      waypoint = n + node::waypoint_b;
    else if (fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0))
      waypoint = n + node::waypoint_c;
    else
      waypoint = n + node::waypoint_d;
    // Only the selected waypoint is looked at. If its enable value is negative, the walk goes on
    // to the next node and does not try the other three of this one.
    if (!fcmp_greater_or_equal(r, f32_at(cpu, waypoint + node::enable), 0.0)) continue;
    rt::write32(cpu, fp + cpu_f::waypoint_frames, kWaypointFrames);
    // The target must be saved before it is overwritten, because ftCo_800A3554 brings it back from
    // this pair. The radius is not saved, so the 5.0 below stays in force after the return.
    rt::write32(cpu, fp + cpu_f::saved_target_x, rt::read32(cpu, fp + cpu_f::target_x));
    rt::write32(cpu, fp + cpu_f::saved_target_y, rt::read32(cpu, fp + cpu_f::target_y));
    rt::write32(cpu, fp + cpu_f::target_x, rt::read32(cpu, waypoint));
    rt::write32(cpu, fp + cpu_f::target_y, rt::read32(cpu, waypoint + 4));
    store_f32(cpu, fp + cpu_f::target_radius, 5.0);
    return;
  }
}

// New targets wait while a waypoint is followed.
void ftCo_800A1F3C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A1F3C;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  store_target<self, rt::kSoleSite>(cpu, fp, r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0);
}

// Answers in r3 whether the target lies over the island the fighter stands on. An airborne fighter
// gets 0 before its floor line is even read.
void ftCo_800A21FC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A21FC;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  if (airborne(cpu, fp)) {
    r.gpr[3] = 0;
    return;
  }
  const u32 island = call_mpIsland_8005AB54(cpu, rt::read32(cpu, fp + f::coll_floor_line));
  r.gpr[3] = island != 0 && target_over_island<self>(cpu, fp, island, 40) ? 1 : 0;
}

// Reaching a waypoint answers 0: the put-aside target comes back and the
// planner may pick the next waypoint at once.
void ftCo_800A3554(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A3554;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  // Added to the target radius below. It is taken out of f1 at the start because the island probe
  // puts its own argument there.
  const f64 extra = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  r.gpr[3] = 0;
  if (airborne(cpu, fp) || airborne(cpu, fp)) return;
  const u32 island = call_mpIsland_8005AB54(cpu, rt::read32(cpu, fp + f::coll_floor_line));
  // Closeness alone is not enough: a target over another island, or over none, does not count as
  // reached however near it is.
  if (island == 0 || !target_over_island<self>(cpu, fp, island, 12)) {
    r.gpr[3] = 0;
    return;
  }
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_x), f32_at(cpu, fp + f::cur_pos));
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_y), f32_at(cpu, fp + f::cur_pos + 4));
  const f64 distance = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
  // The comparison is strict: with dx 3 and dy 4 the distance is 5, which a radius of 5 with an
  // extra of 0 does not reach, but an extra of 1 does.
  if (!fcmp_less(r, distance, ppc::fadds(f32_at(cpu, fp + cpu_f::target_radius), extra))) {
    r.gpr[3] = 0;
    return;
  }
  if (rt::read32(cpu, fp + cpu_f::waypoint_frames) == 0) {
    r.gpr[3] = 1;
    return;
  }
  // The timer has to be cleared and the old target put back before the call, since ftCo_800A1CC4
  // returns at once on a nonzero timer and measures from the stored target.
  rt::write32(cpu, fp + cpu_f::waypoint_frames, 0);
  rt::write32(cpu, fp + cpu_f::target_x, rt::read32(cpu, fp + cpu_f::saved_target_x));
  rt::write32(cpu, fp + cpu_f::target_y, rt::read32(cpu, fp + cpu_f::saved_target_y));
  call_from<self, at::ftCo_800A1CC4>(cpu, {fp, stage_waypoints(cpu)});
  r.gpr[3] = 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
