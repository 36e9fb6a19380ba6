#pragma once
// The tests that the CPU player's ground moves repeat inline: whether the
// fighter stands within 5 units of its island's end ahead, whether the
// target or the goal point lies ahead, and the floor query that treats the
// special lines of four stages as no floor.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/port.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_filter.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

inline constexpr u32 kAirborne = 1;
// Contact bits of the collision record: the fighter touches stage geometry.
inline constexpr u32 kTouching = 0xFFF;

inline bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::ground_or_air) == kAirborne; }
inline bool touching(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + fighter::coll_contact_flags) & kTouching) != 0; }

// |a - b| as the guest forms it: the single difference, then both values
// loaded again and the difference formed once more, negated when the first
// was negative.
inline f64 single_distance(Cpu& cpu, u32 a, u32 b) {
  const bool negative = fcmp_less(cpu.regs, ppc::fsubs(f32_at(cpu, a), f32_at(cpu, b)), 0.0);
  const f64 d = ppc::fsubs(f32_at(cpu, a), f32_at(cpu, b));
  return negative ? -d : d;
}

// The fighter stands on an island and within 5 units of its end in the
// facing direction; the island look-up is Self's K-th call of it.
template <u32 Self, u32 K>
bool edge_ahead(Cpu& cpu, u32 fp) {
  if (airborne(cpu, fp)) return false;
  const u32 island = call_from<Self, at::mpIsland_8005AB54, K>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)});
  if (island == 0) return false;
  const u32 end = fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::facing_dir), 0.0) ? island + 0x14 : island + 0x8;
  const f64 d = single_distance(cpu, end, fp + fighter::cur_pos);
  return fcmp_less(cpu.regs, d, ppc::fmul(5.0, 1.0));
}

// No target, the target within 1.0 horizontally, or in front of the fighter.
inline bool target_ahead(Cpu& cpu, u32 fp) {
  const u32 t = rt::read32(cpu, fp + fighter_cpu::target_fighter);
  if (t == 0) return true;
  const f64 dx = ppc::fsubs(f32_at(cpu, t + fighter::cur_pos), f32_at(cpu, fp + fighter::cur_pos));
  if (fcmp_less(cpu.regs, fcmp_less(cpu.regs, dx, 0.0) ? -dx : dx, 1.0)) return true;
  return fcmp_greater_or_equal(cpu.regs, ppc::fmuls(dx, f32_at(cpu, fp + fighter::facing_dir)), 0.0);
}

// The goal point in front of the fighter or at its x.
inline bool goal_ahead(Cpu& cpu, u32 fp) {
  const f64 facing = f32_at(cpu, fp + fighter::facing_dir);
  const f64 d = ppc::fsubs(f32_at(cpu, fp + fighter_cpu::target_x), f32_at(cpu, fp + fighter::cur_pos));
  return fcmp_greater_or_equal(cpu.regs, ppc::fmuls(facing, d), 0.0);
}

// A floor straight along (x0, y0)-(x1, y1) that none of the four stages
// claims: the query's line slot `line` preset to none, its stacked argument
// 0, no line left out, no filter; the query from Self's K-th call of it.
template <u32 Self, u32 K>
bool floor_not_claimed(Cpu& cpu, u32 point, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1, f64 y1,
                       f64 tolerance);

template <u32 Self, u32 K>
bool floor_not_claimed(Cpu& cpu, u32 point, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1, f64 y1,
                       f64 tolerance) {
  rt::write32(cpu, line, kNoLine);
  rt::write32(cpu, cpu.regs.gpr[1] + 8, 0);
  call_with_singles<Self, at::mpCheckFloor, K>(cpu, {point, line, flags, normal, kNoLine, kNoLine, kNoLine, 0},
                                               {x0, y0, x1, y1, tolerance});
  if (cpu.regs.gpr[3] == 0) return false;
  return !stage_claims_line<Self, K>(cpu, rt::read32(cpu, line));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
