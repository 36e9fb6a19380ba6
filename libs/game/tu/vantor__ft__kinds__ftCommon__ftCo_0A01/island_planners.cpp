// The movement planners that pick a floor point of the stage's islands: the
// safe island end farthest from a point, the nearest platform above the
// fighter, the nearest other island below it, and the nearest island point
// within 45 degrees of a direction.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;
constexpr f64 kInset = 5.0;
constexpr u32 kPlatformLine = 0x100;

struct PointOut {
  Cpu& cpu;
  u32 out;
  void store(f64 x, f64 y, f64 z) const {
    store_f32(cpu, out, x);
    store_f32(cpu, out + 4, y);
    store_f32(cpu, out + 8, z);
  }
};

f64 fighter_x(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + ft::cur_pos); }
f64 fighter_y(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + ft::cur_pos + 4); }

// Single-precision squared distance, both products rounded.
f64 square_distance(f64 dx, f64 dy) { return ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)); }

// The floor point under the middle of the straight line between an island's
// ends (copied to the frame), probed from 5 above to 20 below it.
template <u32 Self>
bool middle_floor(Cpu& cpu, const ProbeSlots& s, u32 left, u32 right) {
  const u32 sp = cpu.regs.gpr[1];
  const f64 mx = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, sp + right), f32_at(cpu, sp + left)));
  const f64 my = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, sp + right + 4), f32_at(cpu, sp + left + 4)));
  return floor_outside_stage_lines<Self, 0>(cpu, s, mx, ppc::fadds(5.0, my), ppc::fsubs(my, 20.0));
}

// A floor hit inside the blast-zone margins, kept in `out` when it is the
// first or nearer to the fighter than the best so far.
template <u32 Self>
void keep_nearer_hit(Cpu& cpu, u32 fp, u32 out, f64 hx, f64 hy, f64& best) {
  if (near_blast_zone<Self, 0>(cpu, fp, hx, hy)) return;
  const f64 d = square_distance(ppc::fsubs(hx, fighter_x(cpu, fp)), ppc::fsubs(hy, fighter_y(cpu, fp)));
  if (best < 0.0 || best > d) {
    PointOut{cpu, out}.store(hx, hy, 0.0);
    best = d;
  }
}

// --- The farthest safe island end from a point.

namespace away {
constexpr u32 kSelf = at::ftCo_800A6700;
constexpr u32 kFrame = 160;
constexpr ProbeSlots kProbe{40, 24, 20, 28};
constexpr u32 kLeft = 52, kRight = 64;

// One inset end as a candidate: a floor within 5 units of it that no stage
// claims, inside the margins, strictly farther than the best so far.
template <u32 K>
void try_end(Cpu& cpu, u32 fp, u32 point, const PointOut& out, f64& best, u32 copy, f64 x) {
  const u32 sp = cpu.regs.gpr[1];
  const f64 ey = f32_at(cpu, sp + copy + 4);
  if (!floor_outside_stage_lines<kSelf, K>(cpu, kProbe, x, ppc::frsp(ppc::fadd(ey, kInset)),
                                           ppc::frsp(ppc::fsub(ey, kInset))))
    return;
  if (near_blast_zone<kSelf, K>(cpu, fp, x, ey)) return;
  const f64 dx = ppc::fsubs(x, f32_at(cpu, point)), dy = ppc::fsubs(ey, f32_at(cpu, point + 4));
  const f64 d = fused_square_distance(dx, dy);
  if (!(d > best)) return;
  out.store(x, ey, f32_at(cpu, sp + copy + 8));
  best = d;
}

u32 farthest_safe_end(Cpu& cpu, u32 fp, u32 point, u32 out) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 sp = cpu.regs.gpr[1];
  const PointOut o{cpu, out};
  f64 best = -1.0;
  for (u32 island = first_island(cpu); island != 0; island = next_island(cpu, island)) {
    if (call_from<kSelf, at::ftCo_800A2718>(cpu, {island}) != 0) continue;
    copy_end(cpu, sp + kLeft, island + coll_island::leftPos);
    try_end<0>(cpu, fp, point, o, best, kLeft, ppc::frsp(ppc::fadd(f32_at(cpu, sp + kLeft), kInset)));
    copy_end(cpu, sp + kRight, island + coll_island::rightPos);
    try_end<1>(cpu, fp, point, o, best, kRight, ppc::frsp(ppc::fsub(f32_at(cpu, sp + kRight), kInset)));
  }
  return best < 0.0 ? 0 : 1;
}
}  // namespace away

// --- The nearest platform above the fighter.

namespace above {
constexpr u32 kSelf = at::ftCo_800A6A98;
constexpr u32 kFrame = 184;
constexpr ProbeSlots kProbe{36, 20, 16, 24};
constexpr u32 kLeft = 48, kRight = 60;

u32 nearest_platform_above(Cpu& cpu, u32 fp, u32 out) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 sp = cpu.regs.gpr[1];
  f64 best = -1.0;
  for (u32 island = first_island(cpu); island != 0; island = next_island(cpu, island)) {
    if (call_from<kSelf, at::ftCo_800A2718>(cpu, {island}) != 0) continue;
    copy_end(cpu, sp + kLeft, island + coll_island::leftPos);
    copy_end(cpu, sp + kRight, island + coll_island::rightPos);
    if (!middle_floor<kSelf>(cpu, kProbe, kLeft, kRight)) continue;
    const u32 line = rt::read32(cpu, sp + kProbe.line);
    if (line == kNoLine) continue;
    if ((call_from<kSelf, at::mpLineGetFlags>(cpu, {line}) & kPlatformLine) == 0) continue;
    const f64 hx = f32_at(cpu, sp + kProbe.hit), hy = f32_at(cpu, sp + kProbe.hit + 4);
    if (ppc::fadds(fighter_y(cpu, fp), f32_at(cpu, fp + cpu_::body_height)) > hy) continue;
    keep_nearer_hit<kSelf>(cpu, fp, out, hx, hy, best);
  }
  return best < 0.0 ? 0 : 1;
}
}  // namespace above

// --- The nearest other island more than a jump below the fighter.

namespace below {
constexpr u32 kSelf = at::ftCo_800A6D2C;
constexpr u32 kFrame = 184;
constexpr ProbeSlots kProbe{40, 24, 20, 28};
constexpr u32 kLeft = 52, kRight = 64;

u32 nearest_island_below(Cpu& cpu, u32 fp, u32 out) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 own = call_from<kSelf, at::mpIsland_8005AB54>(cpu, {rt::read32(cpu, fp + ft::coll_floor_line)});
  f64 best = -1.0;
  for (u32 island = first_island(cpu); island != 0; island = next_island(cpu, island)) {
    const u32 avoided = call_from<kSelf, at::ftCo_800A2718>(cpu, {island});
    if (island == own || avoided != 0) continue;
    copy_end(cpu, sp + kLeft, island + coll_island::leftPos);
    copy_end(cpu, sp + kRight, island + coll_island::rightPos);
    // The draw is discarded; it keeps the generator where the game has it.
    call_from<kSelf, at::TUL_Randf>(cpu);
    if (!middle_floor<kSelf>(cpu, kProbe, kLeft, kRight)) continue;
    const f64 hx = f32_at(cpu, sp + kProbe.hit), hy = f32_at(cpu, sp + kProbe.hit + 4);
    if (hy >= ppc::fsubs(fighter_y(cpu, fp), f32_at(cpu, fp + cpu_::jump_height))) continue;
    keep_nearer_hit<kSelf>(cpu, fp, out, hx, hy, best);
  }
  return best < 0.0 ? 0 : 1;
}
}  // namespace below

// --- The nearest island point in a direction.

namespace toward {
constexpr u32 kSelf = at::ftCo_800A6FC4;
constexpr u32 kFrame = 264;
constexpr u32 kToHit = 40;  // the direction from the fighter to a hit, x y z
constexpr ProbeSlots kProbe{72, 56, 52, 60};
constexpr u32 kLeft = 84, kRight = 96;
constexpr u32 kQuarterTurn = 0x3F490FDB;  // the single nearest pi/4

struct Search {
  Cpu& cpu;
  u32 fp, out, dir;
  f64 best = -1.0;

  u32 sp() const { return cpu.regs.gpr[1]; }
  f64 hx() const { return f32_at(cpu, sp() + kProbe.hit); }
  f64 hy() const { return f32_at(cpu, sp() + kProbe.hit + 4); }

  // A floor within 10 units of (x, y) that no stage claims.
  template <u32 K>
  bool floor_near(f64 x, f64 y) {
    return floor_outside_stage_lines<kSelf, K>(cpu, kProbe, x, ppc::frsp(ppc::fadd(y, 10.0)),
                                               ppc::frsp(ppc::fsub(y, 10.0)));
  }
  // The hit lies within 45 degrees of the direction; an angle of exactly
  // the constant and a NaN angle pass.
  template <u32 K>
  bool within_angle() {
    const u32 v = sp() + kToHit;
    store_f32(cpu, v, ppc::fsubs(hx(), fighter_x(cpu, fp)));
    store_f32(cpu, v + 4, ppc::fsubs(hy(), fighter_y(cpu, fp)));
    store_f32(cpu, v + 8, 0.0);
    call_from<kSelf, at::lbVector_Normalize, K + 1>(cpu, {v});
    call_from<kSelf, at::lbVector_Angle, K>(cpu, {dir, v});
    return !(cpu.regs.fpr[1].ps0 > ppc::single_to_double(kQuarterTurn));
  }
  // The hit taken when it lies inside the margins and is nearer; an end only
  // replaces a best already taken.
  template <u32 K>
  void take_if_nearer(bool first_allowed) {
    const f64 x = hx(), y = hy();
    const f64 d = square_distance(ppc::fsubs(x, fighter_x(cpu, fp)), ppc::fsubs(y, fighter_y(cpu, fp)));
    if (near_blast_zone<kSelf, K>(cpu, fp, x, y)) return;
    if (!((first_allowed && best < 0.0) || best > d)) return;
    PointOut{cpu, out}.store(x, y, 0.0);
    best = d;
  }

  void island(u32 island) {
    copy_end(cpu, sp() + kRight, island + coll_island::rightPos);
    copy_end(cpu, sp() + kLeft, island + coll_island::leftPos);
    // The draw is discarded; it keeps the generator where the game has it.
    call_from<kSelf, at::TUL_Randf>(cpu);
    const f64 lx = f32_at(cpu, sp() + kLeft), ly = f32_at(cpu, sp() + kLeft + 4);
    const f64 rx = f32_at(cpu, sp() + kRight), ry = f32_at(cpu, sp() + kRight + 4);
    const f64 mx = ppc::fmuls(0.5, ppc::fadds(lx, rx)), my = ppc::fmuls(0.5, ppc::fadds(ly, ry));
    if (!floor_near<0>(mx, my)) return;
    if (call_from<kSelf, at::grGildwater_80201988>(cpu, {rt::read32(cpu, sp() + kProbe.line)}) != 0) return;
    if (!within_angle<0>()) return;
    take_if_nearer<0>(true);
    if (!floor_near<1>(ppc::frsp(ppc::fadd(lx, kInset)), ly) || !within_angle<1>()) return;
    take_if_nearer<1>(false);
    if (!floor_near<2>(ppc::frsp(ppc::fsub(rx, kInset)), ry) || !within_angle<2>()) return;
    take_if_nearer<2>(false);
  }
};

u32 nearest_point_toward(Cpu& cpu, u32 fp, u32 out, u32 dir) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 own = call_from<kSelf, at::mpIsland_8005AB54>(cpu, {rt::read32(cpu, fp + ft::coll_floor_line)});
  call_from<kSelf, at::lbVector_Normalize, 0>(cpu, {dir});
  Search s{cpu, fp, out, dir};
  for (u32 island = first_island(cpu); island != 0; island = next_island(cpu, island))
    if (island != own) s.island(island);
  return s.best < 0.0 ? 0 : 1;
}
}  // namespace toward

}  // namespace

void ftCo_800A6700(Cpu& cpu) {
  cpu.regs.gpr[3] = away::farthest_safe_end(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

void ftCo_800A6A98(Cpu& cpu) {
  cpu.regs.gpr[3] = above::nearest_platform_above(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void ftCo_800A6D2C(Cpu& cpu) {
  cpu.regs.gpr[3] = below::nearest_island_below(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void ftCo_800A6FC4(Cpu& cpu) {
  cpu.regs.gpr[3] = toward::nearest_point_toward(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
