/*
 * Ports that write at most r3, the guest's return register.
 */
#include "rt/stand_ins.h"

namespace korv::rt {

void empty_port(Cpu&) {}

void return_zero_port(Cpu& cpu) { cpu.regs.gpr[3] = 0; }

void return_one_port(Cpu& cpu) { cpu.regs.gpr[3] = 1; }

}  // namespace korv::rt
