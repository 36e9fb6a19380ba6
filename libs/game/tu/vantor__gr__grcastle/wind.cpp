// The castle's wind: its direction swings within sixty degrees either way,
// its strength is drawn from a weak or, in a strong phase, a strong range,
// and the controller's chain joints turn about y toward the wind.
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {

namespace source {
constexpr u32 kX = 0x04, kZ = 0x0C, kStrength = 0x20, kFrames = 0x30;
}  // namespace source

// The pointer is read anew at each use and not tested for 0, so the wind record must exist before
// the functions that use it run.
u32 wind(Cpu& cpu) { return rt::read32(cpu, at::grCs_804D6974); }

// The strength of this frame from the Caller's K-th random draw.
template <u32 Caller, u32 K>
void draw_strength(Cpu& cpu) {
  const f64 r = call_for_float<Caller, at::TUL_Randf, K>(cpu);
  // A draw of 0.5 gives 0.35 in the strong phase and 0.025 otherwise.
  const f64 s = rt::read8(cpu, at::grCs_804D45E4) != 0 ? ppc::fmadd(0.3, r, 0.2) : ppc::fmul(0.05, r);
  store_f32(cpu, wind(cpu) + source::kStrength, ppc::frsp(s));
}

}  // namespace

void grCastle_801D0BBC(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801D0BBC;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  set_fpr(cpu.regs, 1, f32_at(cpu, wind(cpu) + source::kZ));
  set_fpr(cpu.regs, 2, f32_at(cpu, wind(cpu) + source::kX));
  f64 a = call_for_float<F, at::atan2f>(cpu);
  a = ppc::fadds(a, f32_at(cpu, at::grCs_804D45E0));
  // The limit lies just under the single nearest to sixty degrees, so an angle already clamped
  // compares as past it and is set to the same value again.
  constexpr f64 kLimit = 1.0471975430846214;
  if (a > kLimit)
    a = 1.0471975803375244;
  else if (a < -kLimit)
    a = -1.0471975803375244;
  a = ppc::frsp(a);
  set_fpr(cpu.regs, 1, a);
  const f64 x = call_for_float<F, at::cosf>(cpu);
  store_f32(cpu, wind(cpu) + source::kX, x);
  // The cosine call leaves its result in f1, so the angle has to be loaded again. Cosine and sine
  // together make the stored direction a unit vector.
  set_fpr(cpu.regs, 1, a);
  const f64 z = call_for_float<F, at::sinf>(cpu);
  store_f32(cpu, wind(cpu) + source::kZ, z);
  if (i32(rt::read32(cpu, wind(cpu) + source::kFrames)) % 30 == 0) {
    if (call_for_float<F, at::TUL_Randf, 0>(cpu) > 0.5)
      store_f32(cpu, at::grCs_804D45E0, ppc::fneg(f32_at(cpu, at::grCs_804D45E0)));
  }
  // A strong phase ends at the next multiple of 300 without a draw; a weak one has to draw above
  // 0.5 to turn strong. The phase is settled before the strength is drawn, so a change counts in
  // the same frame.
  if (i32(rt::read32(cpu, wind(cpu) + source::kFrames)) % 300 == 0) {
    if (rt::read8(cpu, at::grCs_804D45E4) != 0)
      rt::write8(cpu, at::grCs_804D45E4, 0);
    else if (call_for_float<F, at::TUL_Randf, 1>(cpu) > 0.5)
      rt::write8(cpu, at::grCs_804D45E4, 1);
  }
  draw_strength<F, 2>(cpu);
}

void grCastle_801D0D24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  draw_strength<at::grCastle_801D0D24, rt::kSoleSite>(cpu);
}

void grCastle_801D0D84(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801D0D84;
  const u32 joint = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  if (joint == 0) return;
  const u32 sp = cpu.regs.gpr[1];
  const u32 rotation = sp + 4, cross = sp + 20, facing = sp + 32, direction = sp + 44, position = sp + 56;
  jobj_setup_matrix_if_dirty<F>(cpu, joint);
  // The fourth column of the three-by-four matrix, 16 bytes from row to row, is the joint's
  // position; it is current only after the set-up above.
  rt::write32(cpu, position, rt::read32(cpu, joint + tul_jobj::mtx + 0x0C));
  rt::write32(cpu, position + 4, rt::read32(cpu, joint + tul_jobj::mtx + 0x1C));
  rt::write32(cpu, position + 8, rt::read32(cpu, joint + tul_jobj::mtx + 0x2C));
  rt::guest_memmove(cpu, rotation, joint + tul_jobj::rotate, 16);
  const f64 ry = f32_at(cpu, rotation + 4);
  const f64 m = call_for_float<F, at::lb_800103B8>(cpu, {position, direction});
  store_f32(cpu, direction + 4, 0.0);
  const f64 n = call_for_float<F, at::lbVector_Normalize>(cpu, {direction});
  set_fpr(cpu.regs, 1, ry);
  // The x axis turned by ry about y: (cos ry, 0, -sin ry).
  store_f32(cpu, facing, call_for_float<F, at::cosf>(cpu));
  store_f32(cpu, facing + 4, 0.0);
  set_fpr(cpu.regs, 1, ry);
  store_f32(cpu, facing + 8, ppc::fneg(call_for_float<F, at::sinf, 0>(cpu)));
  const f64 t = call_for_float<F, at::lbVector_Angle>(cpu, {facing, direction});
  if (!(ppc::fabs(t) < 9.999999747378752e-6)) {
    set_fpr(cpu.regs, 1, t);
    // The sine makes the turn largest with the joint at right angles to the wind and lets it fade
    // as the two line up.
    const f64 k = ppc::fabs(ppc::fmuls(n, ppc::fmuls(m, call_for_float<F, at::sinf, 1>(cpu))));
    call_from<F, at::PSVECCrossProduct>(cpu, {facing, direction, cross});
    // The sign of the cross product's y gives the shorter way round: facing (1, 0, 0) with a wind
    // of (0, 0, -1) gives 1, so the angle grows.
    store_f32(cpu, rotation + 4, f32_at(cpu, cross + 4) > 0.0 ? ppc::fadds(ry, k) : ppc::fsubs(ry, k));
  }
  const f64 y = f32_at(cpu, rotation + 4);
  constexpr f64 kHalfTurn = 3.1415926292538643, kTurn = 6.283185258507729;
  // Takes off one turn at most: 3.5 becomes about -2.78.
  if (y > kHalfTurn)
    store_f32(cpu, rotation + 4, ppc::fsub(y, kTurn));
  else if (y < -kHalfTurn)
    store_f32(cpu, rotation + 4, ppc::fadd(y, kTurn));
  set_rotation<F, 0, 0>(cpu, joint, rotation);
  call_from<F, at::TUL_JObjClearFlagsAll>(cpu, {joint, 0x20000});
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
