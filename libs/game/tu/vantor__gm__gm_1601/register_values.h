#pragma once
// Result and argument register values the helpers share: byte results,
// sign-extended bytes and single results in both halves of a register.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

inline void set_byte_result(Cpu& cpu, u32 value) { cpu.regs.gpr[3] = value & 0xFF; }
inline u32 sign_extend8(u32 v) { return u32(i32(i8(u8(v)))); }
inline void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = value; }
inline void set_f2(Cpu& cpu, f64 value) { cpu.regs.fpr[2].ps0 = cpu.regs.fpr[2].ps1 = value; }
constexpr u32 kOne = 0x3F800000;  // 1.0f

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
