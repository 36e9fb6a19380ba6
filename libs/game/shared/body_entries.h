#pragma once
// The registered entries of guest functions whose work a unit keeps in a
// host body: the entry hands the body the argument registers the guest
// function reads and puts the body's result where its ReturnKind says (an
// f1 result fills both halves, as the guest's single results do, except in
// the *_f1_first_half form, which leaves the second half as it was). An
// entry opens no frame; the body opens the guest function's own.
// Narrow forms: "half" and "byte" after a register take its low 16 or 8
// bits zero-extended; "r3_low_half" as a result writes the body's low 16
// bits sign-extended.
#include "game/shared/fpr_value.h"
#include "rt/cpu.h"

namespace korv::game::body_entry {

template <void (*Body)(rt::Cpu&, u32)>
void r3(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3]);
}

// The entry of a guest function that always returns 0.
template <void (*Body)(rt::Cpu&, u32)>
void r3_then_zero(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

template <void (*Body)(rt::Cpu&, u32, u32)>
void r3_r4(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

template <void (*Body)(rt::Cpu&, u32, f64)>
void r3_f1(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3], cpu.regs.fpr[1].ps0);
}

template <u32 (*Body)(rt::Cpu&, u32)>
void r3_to_r3(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = Body(cpu, cpu.regs.gpr[3]);
}

template <f64 (*Body)(rt::Cpu&, u32)>
void r3_to_f1(rt::Cpu& cpu) {
  set_fpr(cpu.regs, 1, Body(cpu, cpu.regs.gpr[3]));
}

template <f64 (*Body)(rt::Cpu&)>
void to_f1(rt::Cpu& cpu) {
  set_fpr(cpu.regs, 1, Body(cpu));
}

template <f64 (*Body)(rt::Cpu&, u32, u32, f64)>
void r3_r4_f1_to_f1(rt::Cpu& cpu) {
  set_fpr(cpu.regs, 1, Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0));
}

template <u32 (*Body)(rt::Cpu&, u32, u32)>
void r3_r4_to_r3(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

template <u32 (*Body)(rt::Cpu&, u32, u32, u32)>
void r3_r4_r5_to_r3(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

template <void (*Body)(rt::Cpu&, u32, u32, u32, u32, u32)>
void r3_to_r7(rt::Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  Body(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
}

template <void (*Body)(rt::Cpu&, u32, f64, f64)>
void r3_f1_f2(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3], cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0);
}

template <void (*Body)(rt::Cpu&, u32, u32, u32, f64)>
void r3_r4_r5_f1(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.fpr[1].ps0);
}

template <u32 (*Body)(rt::Cpu&)>
void to_r3(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = Body(cpu);
}

template <void (*Body)(rt::Cpu&, u32, u32, u32)>
void r3_r4_r5(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

template <void (*Body)(rt::Cpu&, u32, u32, f64)>
void r3_r4_f1(rt::Cpu& cpu) {
  Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

template <u32 (*Body)(rt::Cpu&, u32, u32, u32, u32)>
void r3_to_r6_to_r3(rt::Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = Body(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]);
}

template <u32 (*Body)(rt::Cpu&, u32)>
void r3_half_to_r3(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = Body(cpu, cpu.regs.gpr[3] & 0xFFFF);
}

inline u32 low_half_sign_extended(u32 value) { return u32(i32(i16(u16(value)))); }

template <u32 (*Body)(rt::Cpu&, u32)>
void r3_to_r3_low_half(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = low_half_sign_extended(Body(cpu, cpu.regs.gpr[3]));
}

template <u32 (*Body)(rt::Cpu&, u32, u32)>
void r3_half_r4_byte_to_r3_low_half(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = low_half_sign_extended(Body(cpu, cpu.regs.gpr[3] & 0xFFFF, cpu.regs.gpr[4] & 0xFF));
}

template <f64 (*Body)(rt::Cpu&, u32, u32)>
void r3_r4_to_f1_first_half(rt::Cpu& cpu) {
  cpu.regs.fpr[1].ps0 = Body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

}  // namespace korv::game::body_entry
