#pragma once
// Steps that the CPU player's ports share, each made at the call sites of
// the function that runs it (Self, and K numbering its sites of the
// callees): a call with the fighter in r3, the vertical floor probe and its
// filter of the stages' special lines, the blast-zone margin test, and the
// target store with its waypoint planner, which the guest code carries
// inline.
#include <initializer_list>

#include "game/port.h"
#include "game/records/coll_island.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/stage_info.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/blast_margin_tests.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_filter.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// Target with the fighter in r3 and `more` from r4; its r3.
template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
u32 call_for_fighter(Cpu& cpu, u32 fp, std::initializer_list<u32> more = {}) {
  cpu.regs.gpr[3] = fp;
  u32 n = 4;
  for (const u32 a : more) cpu.regs.gpr[n++] = a;
  rt::call_guest(cpu, Target, return_after_bl_or_last<Self, Target, block_site(K)>(cpu));
  return cpu.regs.gpr[3];
}

// Frame offsets of the four outputs of a floor probe: the hit point (r3),
// the line id (r4), the word (r5) and the vector (r6).
struct ProbeSlots {
  u32 hit;
  u32 line;
  u32 word;
  u32 vec;
};

// The arguments of mpCheckFloor on the segment from (x, top) down to
// (x, bottom), the line id preset to -1 and the ninth argument 0 in the
// frame's parameter word.
inline void load_floor_probe(Cpu& cpu, const ProbeSlots& s, f64 x, f64 top, f64 bottom, f64 extra) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  rt::write32(cpu, sp + s.line, kNoLine);
  rt::write32(cpu, sp + 8, 0);
  set_fpr(r, 1, x);
  set_fpr(r, 2, top);
  set_fpr(r, 3, x);
  set_fpr(r, 4, bottom);
  set_fpr(r, 5, extra);
  set_args(cpu, {sp + s.hit, sp + s.line, sp + s.word, sp + s.vec, kNoLine, kNoLine, kNoLine, 0});
}

// mpCheckFloor on that segment.
template <u32 Self, u32 K>
u32 check_floor(Cpu& cpu, const ProbeSlots& s, f64 x, f64 top, f64 bottom, f64 extra) {
  load_floor_probe(cpu, s, x, top, bottom, extra);
  return call_from<Self, at::mpCheckFloor, K>(cpu);
}

// The probe whose floor counts only where no stage test claims its line (the
// line id read once after the probe).
template <u32 Self, u32 K>
bool floor_outside_stage_lines(Cpu& cpu, const ProbeSlots& s, f64 x, f64 top, f64 bottom) {
  if (check_floor<Self, K>(cpu, s, x, top, bottom, 0.0) == 0) return false;
  return !stage_claims_line<Self, K>(cpu, rt::read32(cpu, cpu.regs.gpr[1] + s.line));
}

// The same probe with the filter as one guest call of ftCo_800A1B38, f5 as
// `extra`.
template <u32 Self, u32 K>
bool floor_outside_special_lines(Cpu& cpu, const ProbeSlots& s, f64 x, f64 top, f64 bottom, f64 extra = 0.0) {
  if (check_floor<Self, K>(cpu, s, x, top, bottom, extra) == 0) return false;
  return call_from<Self, at::ftCo_800A1B38, K>(cpu, {rt::read32(cpu, cpu.regs.gpr[1] + s.line)}) == 0;
}

// True when (x, y) lies within the fighter's margins of a blast zone; each
// getter from Self's K-th call of it.
template <u32 Self, u32 K>
bool near_blast_zone(Cpu& cpu, u32 fp, f64 x, f64 y) {
  const u32 margin_x = fp + fighter_cpu::blast_margin_x;
  const auto zone = [&](auto getter) {
    call_from<Self, decltype(getter)::value, K>(cpu);
    return cpu.regs.fpr[1].ps0;
  };
  return beyond_blast_margins(
      cpu, margin_x, margin_x, fp + fighter_cpu::blast_margin_y, [&] { return x; }, [&] { return y; }, zone);
}

// The first waypoint node of the current stage, or 0.
inline u32 stage_waypoints(Cpu& cpu) {
  const u32 stage = rt::read32(cpu, at::stage_info + stage_info::stage_id);
  return rt::read32(cpu, at::ftCo_803C6594 + 4 * stage);
}

// The target point (x, y) with its radius stored; the result is the stage's
// first waypoint node, which the waypoint planner takes with them.
inline u32 store_target_point(Cpu& cpu, u32 fp, f64 x, f64 y, f64 radius) {
  namespace cpu_ = fighter_cpu;
  store_f32(cpu, fp + cpu_::target_x, x);
  store_f32(cpu, fp + cpu_::target_y, y);
  store_f32(cpu, fp + cpu_::target_radius, radius);
  return stage_waypoints(cpu);
}

// The target point stored unless a waypoint stands in for it; the stage's
// waypoint planner then sees it.
template <u32 Self, u32 K>
void store_target(Cpu& cpu, u32 fp, f64 x, f64 y, f64 radius) {
  if (rt::read32(cpu, fp + fighter_cpu::waypoint_frames) != 0) return;
  call_from<Self, at::ftCo_800A1CC4, K>(cpu, {fp, store_target_point(cpu, fp, x, y, radius)});
}

// The 12 bytes of an island's end point copied into the frame.
inline void copy_end(Cpu& cpu, u32 to, u32 from) {
  for (u32 n = 0; n < 12; n += 4) rt::write32(cpu, to + n, rt::read32(cpu, from + n));
}

inline u32 first_island(Cpu& cpu) { return rt::read32(cpu, at::mpIsland_80458E88); }
inline u32 next_island(Cpu& cpu, u32 island) { return rt::read32(cpu, island + coll_island::next); }

// dx * dx + dy * dy with the first product fused into the sum.
inline f64 fused_square_distance(f64 dx, f64 dy) { return ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
