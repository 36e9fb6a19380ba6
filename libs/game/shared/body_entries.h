#pragma once
// The registered entries of guest functions whose work a unit keeps in a
// host body: the entry hands the body the argument registers the guest
// function reads and puts the body's result where its ReturnKind says (an
// f1 result fills both halves, as the guest's single results do). An entry
// opens no frame; the body opens the guest function's own.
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

}  // namespace korv::game::body_entry
