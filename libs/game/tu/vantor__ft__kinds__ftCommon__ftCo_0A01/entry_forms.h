#pragma once
// The registered host functions of ports written as bodies: each takes the
// argument registers out of the Cpu, calls the body with their values and
// writes the body's result where the function's ReturnKind puts it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// r3 in, the r3 word out.
template <u32 (*Body)(Cpu&, u32)>
void r3_to_r3(Cpu& cpu) {
  cpu.regs.gpr[3] = Body(cpu, cpu.regs.gpr[3]);
}

// r3 in, the first half of f1 out (the second half stays as it was).
template <f64 (*Body)(Cpu&, u32)>
void r3_to_f1(Cpu& cpu) {
  cpu.regs.fpr[1].ps0 = Body(cpu, cpu.regs.gpr[3]);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
