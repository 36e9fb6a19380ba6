// The castle's fighter-area callback (below the surface height, with an
// effect where a fighter comes down through it), the effect itself and the
// stage's position test against a joint.
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

// Takes the fighter in r4 and the address of a three-single push vector in r5. Returns 1 with the
// push filled in when the fighter is below the surface, or 0 with the push untouched. The surface
// lies at 14 times the stage scale.
void grCastle_801D09B8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801D09B8;
  const u32 fighter = cpu.regs.gpr[4], push = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 now = sp + 36, before = sp + 24, delta = sp + 12;
  const f64 h = ppc::fmuls(14.0, call_for_float<F, at::Ground_801C0498>(cpu));
  call_from<F, at::ftLib_GetPos>(cpu, {fighter, now});
  call_from<F, at::ftLib_GetPrevPos>(cpu, {fighter, before});
  // A fighter exactly at the surface height counts as not below it.
  if (!(h > f32_at(cpu, now + 4))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // True just when the surface was crossed downwards since the previous position: at height 14,
  // moving from 15 to 13 triggers the effect, while 13 to 12 does not.
  if (h < f32_at(cpu, before + 4)) {
    const f64 k = ppc::fdivs(call_for_float<F, at::ftLib_80086B80>(cpu, {fighter}), 10.0);
    // Moves the effect up to the surface while keeping the fighter's current x and z.
    store_f32(cpu, now + 4, h);
    set_fpr(cpu.regs, 1, k);
    call_from<F, at::grCastle_801D0A9C>(cpu, {now});
  }
  call_from<F, at::ftLib_GetPosDelta>(cpu, {fighter, delta});
  // A fall faster than 0.5 gets an upward push: a y change of -0.8 gives (0, 0.1, 0), while -0.5
  // gives zeros.
  if (f32_at(cpu, delta + 4) < -0.5) {
    store_f32(cpu, push, 0.0);
    rt::write32(cpu, push + 4, 0x3DCCCCCD);  // 0.1
    store_f32(cpu, push + 8, 0.0);
  } else {
    store_f32(cpu, push + 8, 0.0);
    store_f32(cpu, push + 4, 0.0);
    store_f32(cpu, push, 0.0);
  }
  cpu.regs.gpr[3] = 1;
}

void grCastle_801D0A9C(Cpu& cpu) {
  const u32 position = cpu.regs.gpr[3];
  // Read before the generator call, which may overwrite f1.
  const f64 k = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 generator = call_from<at::grCastle_801D0A9C, at::grLib_801C96F8>(cpu, {30000, 30, position});
  // No generator was made, so there is nothing to scale.
  if (generator == 0) return;
  const u32 transform = rt::read32(cpu, generator + 0x54);
  // Scales three consecutive singles, at 0x24, 0x28 and 0x2C, by the same factor.
  for (u32 off = 0x24; off <= 0x2C; off += 4)
    store_f32(cpu, transform + off, ppc::fmuls(f32_at(cpu, transform + off), k));
}

// Takes the position in r3 and the joint in r5. At scale 1, the point (200, 100) is refused
// because x is above 192 and y below 137. Elsewhere the answer is 1 if y + 1 exceeds the joint's
// height, so y = 50 passes against a joint at 50.5.
void grCastle_801D0B0C(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801D0B0C;
  const u32 position = cpu.regs.gpr[3], joint = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 at_joint = cpu.regs.gpr[1] + 12;
  const f64 x0 = ppc::fmuls(192.0, call_for_float<F, at::Ground_801C0498, 0>(cpu));
  const f64 y0 = ppc::fmuls(137.0, call_for_float<F, at::Ground_801C0498, 1>(cpu));
  if (x0 < f32_at(cpu, position) && y0 > f32_at(cpu, position + 4)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<F, at::lb_8000B1CC>(cpu, {joint, 0, at_joint});
  cpu.regs.gpr[3] = ppc::fadds(1.0, f32_at(cpu, position + 4)) > f32_at(cpu, at_joint + 4) ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
