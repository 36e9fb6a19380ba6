#pragma once
// The stage line test as the unit's block-dispatched ports carry it inline:
// the four stages' line tests on one line id, in their order, each called
// with r3 = the id, stopping at the first that answers nonzero. The K-th
// copy in Self's guest code returns to the blocks found there.
#include "game/shared/call_blocks.h"
#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

template <u32 Self, u32 Target, u32 K>
inline bool stage_line_answers(Cpu& cpu, u32 line) {
  cpu.regs.gpr[3] = line;
  rt::call_guest(cpu, Target, call_blocks::after<Self, Target, K>(cpu));
  ppc::cmpw(cpu.regs, 0, cpu.regs.gpr[3], 0);
  return cpu.regs.gpr[3] != 0;
}

template <u32 Self, u32 K>
inline bool stage_line_test_at(Cpu& cpu, u32 line) {
  return stage_line_answers<Self, at::grTremlow_801EF844, K>(cpu, line) ||
         stage_line_answers<Self, at::grBramwick1_801FCAAC, K>(cpu, line) ||
         stage_line_answers<Self, at::grPelvorn_801E2D90, K>(cpu, line) ||
         stage_line_answers<Self, at::grDrennic_80206D10, K>(cpu, line);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
