#pragma once
// The setters and getters of one byte of a fixed guest record: the store
// takes the low byte of r3, the load returns the byte zero-extended in r3.
#include "rt/access.h"

namespace korv::game {

template <u32 Record, u32 Field>
void store_record_byte(rt::Cpu& cpu) {
  rt::write8(cpu, Record + Field, u8(cpu.regs.gpr[3]));
}

template <u32 Record, u32 Field>
void load_record_byte(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, Record + Field);
}

}  // namespace korv::game
