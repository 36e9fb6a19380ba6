// The island end an airborne CPU player steers for: the first end it can
// still reach by the predicted fall, or the nearest end, on one side of it,
// made the target point; and the distance to the target point.
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;

// What tells the two searches apart: the islands left of the fighter by
// their right ends, or those right of it by their left ends.
struct EndSide {
  u32 self;
  u32 frame;
  u32 end_copy;  // the frame's copy of the end point
  u32 end;       // the island's end point used
  bool right_end;
};
constexpr EndSide kLeftIslands{at::ftCo_800A3908, 0x148, 0x84, coll_island::rightPos, true};
constexpr EndSide kRightIslands{at::ftCo_800A4038, 0x138, 0x78, coll_island::leftPos, false};

constexpr ProbeSlots kFirstReachableProbe{0x50, 0x68, 0x6C, 0x5C};
constexpr ProbeSlots kNearestProbe{0x30, 0x48, 0x4C, 0x3C};
constexpr u32 kRootBeforeTerminal = 0x74, kRootAtTerminal = 0x70, kDistanceRoot = 0x2C;
constexpr u32 kStillGravity = 0x3727C5AC;  // a single just below 1e-5
constexpr i32 kFramesWithoutGravity = 1000;
constexpr f64 kInset = 5.0, kProbeReach = 5.0, kRadius = 5.0;

i32 truncated(f64 x) { return i32(u32(ppc::bits_of(ppc::fctiwz(x)))); }
f64 to_single(i32 n) { return ppc::frsp(f64(n)); }

// The frames until the fall speed reaches terminal velocity.
i32 frames_to_terminal_velocity(Cpu& cpu, u32 fp) {
  const f64 g = f32_at(cpu, fp + ft::attr_gravity);
  if (ppc::fabs(g) < ppc::single_to_double(kStillGravity)) return kFramesWithoutGravity;
  const f64 s = ppc::fsubs(ppc::fneg(f32_at(cpu, fp + ft::attr_terminal_fall_speed)),
                           f32_at(cpu, fp + ft::pos_delta + 4));
  return truncated(ppc::fdivs(ppc::fneg(s), g));
}

// The height of the fighter after k frames of its fall, terminal velocity
// reached after n.
f64 predicted_height(Cpu& cpu, u32 fp, i32 k, i32 n, f64 nf) {
  const u32 sp = cpu.regs.gpr[1];
  const f64 kf = to_single(k);
  const f64 dy = f32_at(cpu, fp + ft::pos_delta + 4);
  if (n < 1) return ppc::fmadds(dy, kf, f32_at(cpu, fp + ft::cur_pos + 4));
  if (k < n) {
    const f64 root = guest_sqrtf_to_slot(cpu, kf, sp + kRootBeforeTerminal);
    const f64 t = ppc::fmuls(f32_at(cpu, fp + ft::attr_gravity), root);
    const f64 v = ppc::fnmsub(0.5, t, ppc::fmuls(dy, kf));
    return ppc::frsp(ppc::fadd(f32_at(cpu, fp + ft::cur_pos + 4), v));
  }
  const f64 w = ppc::fmuls(f32_at(cpu, fp + ft::attr_terminal_fall_speed), to_single(i32(u32(k) - u32(n))));
  const f64 root = guest_sqrtf_to_slot(cpu, nf, sp + kRootAtTerminal);
  const f64 t = ppc::fmuls(f32_at(cpu, fp + ft::attr_gravity), root);
  const f64 v = ppc::fnmsub(0.5, t, ppc::fmuls(dy, nf));
  return ppc::frsp(ppc::fadd(f32_at(cpu, fp + ft::cur_pos + 4), ppc::fsub(v, w)));
}

template <const EndSide& S>
f64 aim_x(f64 end_x) {
  return S.right_end ? ppc::frsp(ppc::fsub(end_x, kInset)) : ppc::frsp(ppc::fadd(kInset, end_x));
}

// Mode nonzero: the first island in list order whose end the fall still
// reaches becomes the target (result 1). Mode 0: every island competes
// against target_distance by the distance to its aim point (result 0).
template <const EndSide& S>
u32 island_end_target(Cpu& cpu, u32 fp, u32 mode) {
  rt::Frame frame = rt::frame_enter(cpu, S.frame);
  const u32 sp = cpu.regs.gpr[1];
  const i32 n = frames_to_terminal_velocity(cpu, fp);
  const f64 nf = to_single(n);
  for (u32 island = first_island(cpu); island != 0; island = next_island(cpu, island)) {
    copy_end(cpu, sp + S.end_copy, island + S.end);
    const f64 px = f32_at(cpu, sp + S.end_copy), py = f32_at(cpu, sp + S.end_copy + 4);
    if (near_blast_zone<S.self, 0>(cpu, fp, px, py)) continue;
    // The island's first halfword after its link is handed on as a floor
    // line, zero-extended as the guest loads it: an index of 0xFFFF reaches
    // the stage test as 0xFFFF, never as its "no line" -1.
    const u32 line = rt::read16(cpu, island + coll_island::leftVtx);
    if (call_from<S.self, at::grPelvorn_801E2E50>(cpu, {line}) != 0) continue;
    const f64 x = f32_at(cpu, fp + ft::cur_pos);
    const f64 dx = S.right_end ? ppc::fsubs(x, px) : ppc::fsubs(px, x);
    if (!(dx > 0.0)) continue;
    const i32 k = truncated(ppc::fdivs(dx, f32_at(cpu, fp + ft::attr_air_speed_max)));
    const f64 yp = predicted_height(cpu, fp, k, n, nf);
    const f64 ax = aim_x<S>(px);
    if (mode != 0) {
      if (py > ppc::fadds(yp, f32_at(cpu, fp + cpu_::jump_height))) continue;
      if (!floor_outside_special_lines<S.self, 0>(cpu, kFirstReachableProbe, ax, ppc::fadds(kProbeReach, py),
                                                   ppc::fsubs(py, kProbeReach)))
        continue;
      if (near_blast_zone<S.self, 1>(cpu, fp, ax, py)) continue;
      store_target<S.self, 0>(cpu, fp, ax, py, kRadius);
      call_from<S.self, at::ftCo_800A49B4, 0>(cpu, {fp});
      return 1;
    }
    const f64 ddx = ppc::fsubs(ax, f32_at(cpu, fp + ft::cur_pos));
    const f64 ddy = ppc::fsubs(py, f32_at(cpu, fp + ft::cur_pos + 4));
    if (!floor_outside_special_lines<S.self, 1>(cpu, kNearestProbe, ax, ppc::fadds(kProbeReach, py),
                                                 ppc::fsubs(py, kProbeReach)))
      continue;
    if (near_blast_zone<S.self, 2>(cpu, fp, ax, py)) continue;
    const f64 d = guest_sqrtf_to_slot(cpu, fused_square_distance(ddx, ddy), sp + kDistanceRoot);
    if (f32_at(cpu, fp + cpu_::target_distance) > d) {
      store_target<S.self, 1>(cpu, fp, ax, py, kRadius);
      call_from<S.self, at::ftCo_800A49B4, 1>(cpu, {fp});
    }
  }
  return 0;
}

}  // namespace

void ftCo_800A3908(Cpu& cpu) {
  cpu.regs.gpr[3] = island_end_target<kLeftIslands>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void ftCo_800A4038(Cpu& cpu) {
  cpu.regs.gpr[3] = island_end_target<kRightIslands>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void ftCo_800A49B4(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos), f32_at(cpu, fp + cpu_::target_x));
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos + 4), f32_at(cpu, fp + cpu_::target_y));
  store_f32(cpu, fp + cpu_::target_distance, guest_sqrtf(fused_square_distance(dx, dy)));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
