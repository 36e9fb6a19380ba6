#pragma once
// The push onto one of the CPU player's two attack lists (the allow list and
// the exclusion list of one decision) that the guest code writes inline at
// every site: a full list of 8 drops the code.
#include "game/port.h"
#include "game/records/fighter_cpu.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

inline void push_attack(Cpu& cpu, u32 fp, u32 list, u32 count_byte, u32 code) {
  const u32 count = rt::read8(cpu, fp + count_byte);
  if (count >= 8) return;
  set_word(cpu, fp + list + 4 * count, code);
  rt::write8(cpu, fp + count_byte, u8(rt::read8(cpu, fp + count_byte) + 1));
}

inline void exclude_attack(Cpu& cpu, u32 fp, u32 code) {
  push_attack(cpu, fp, fighter_cpu::excluded_attacks, fighter_cpu::excluded_attack_count, code);
}
inline void allow_attack(Cpu& cpu, u32 fp, u32 code) {
  push_attack(cpu, fp, fighter_cpu::allowed_attacks, fighter_cpu::allowed_attack_count, code);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
