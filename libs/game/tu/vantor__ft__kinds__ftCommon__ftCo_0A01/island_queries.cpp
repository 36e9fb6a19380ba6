// Questions about the island under a grounded fighter: whether two fighters
// share it, how near the fighter is to its ends, and how far one end is.
#include "game/records/coll_island.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;

constexpr u32 kAirborne = 1;
constexpr f64 kEndSteps = 5.0;

bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) == kAirborne; }

// The island the grounded fighter stands on, 0 in the air or off any island.
u32 own_island(Cpu& cpu, u32 fp) {
  if (airborne(cpu, fp)) return 0;
  return call_mpIsland_8005AB54(cpu, rt::read32(cpu, fp + f::coll_floor_line));
}

// |end x - position x|, the difference taken again for the negation.
f64 distance_to_end_x(Cpu& cpu, u32 fp, u32 end) {
  const f64 d = ppc::fsubs(f32_at(cpu, end), f32_at(cpu, fp + f::cur_pos));
  if (!fcmp_less(cpu.regs, d, 0.0)) return d;
  return ppc::fneg(ppc::fsubs(f32_at(cpu, end), f32_at(cpu, fp + f::cur_pos)));
}

}  // namespace

void ftCo_800A2170(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3], b = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  r.gpr[3] = 0;
  if (airborne(cpu, a) || airborne(cpu, b)) return;
  const u32 island = call_mpIsland_8005AB54(cpu, rt::read32(cpu, a + f::coll_floor_line), 0);
  if (island == 0) {
    r.gpr[3] = 0;
    return;
  }
  r.gpr[3] = call_mpIsland_8005AB54(cpu, rt::read32(cpu, b + f::coll_floor_line), 1) == island ? 1 : 0;
}

// The island's end in front of the fighter within five steps.
void ftCo_800A28D0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const f64 step = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 island = own_island(cpu, fp);
  if (island == 0) {
    r.gpr[3] = 0;
    return;
  }
  const bool faces_right = fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0);
  const f64 d = distance_to_end_x(cpu, fp, island + (faces_right ? coll_island::rightPos : coll_island::leftPos));
  r.gpr[3] = fcmp_less(r, d, ppc::fmul(kEndSteps, step)) ? 1 : 0;
}

// Either end of the island within five steps.
void ftCo_800A2998(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const f64 step = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 island = own_island(cpu, fp);
  if (island == 0) {
    r.gpr[3] = 0;
    return;
  }
  const f64 to_right = distance_to_end_x(cpu, fp, island + coll_island::rightPos);
  const f64 to_left = distance_to_end_x(cpu, fp, island + coll_island::leftPos);
  const f64 d = fcmp_less(r, to_right, to_left) ? to_right : to_left;
  r.gpr[3] = fcmp_less(r, d, ppc::fmul(kEndSteps, step)) ? 1 : 0;
}

// The distance to the island's left end (r4 nonzero) or right end; -1.0
// without an island. Only the first half of f1 is written.
void ftCo_800A2A70(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3], left = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 island = own_island(cpu, fp);
  if (island == 0) {
    r.fpr[1].ps0 = -1.0;
    return;
  }
  const u32 end = island + (left != 0 ? coll_island::leftPos : coll_island::rightPos);
  const f64 dx = ppc::fsubs(f32_at(cpu, end), f32_at(cpu, fp + f::cur_pos));
  const f64 dy = ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, fp + f::cur_pos + 4));
  r.fpr[1].ps0 = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
