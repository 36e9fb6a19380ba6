#pragma once
// The two ways the CPU attack scripts end a pursuit: falling back to the
// resume mode, and dropping the target as well (which also ends the script).
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

inline void fall_back(Cpu& cpu, u32 fp) { set_word(cpu, fp + fighter_cpu::mode, word(cpu, fp + fighter_cpu::resume_mode)); }

// K numbers the caller's call of ftCo_800A0C8C, which appends the end byte.
template <u32 Caller, u32 K>
void drop_target(Cpu& cpu, u32 fp) {
  set_word(cpu, fp + fighter_cpu::target_fighter, 0);
  fall_back(cpu, fp);
  call_from<Caller, at::ftCo_800A0C8C, K>(cpu, {fp});
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
