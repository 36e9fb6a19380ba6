// The CPU player's floor probe: the stage's floor query, with the lines of
// the four stages' moving parts counted as no floor.
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_filter.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A0FB0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0FB0;
  rt::Regs& r = cpu.regs;
  const u32 line_out = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::write32(cpu, line_out, 0xFFFFFFFF);
  for (u32 n = 1; n <= 5; ++n) set_fpr(r, n, ppc::frsp(r.fpr[n].ps0));
  r.gpr[10] = 0;
  rt::write32(cpu, r.gpr[1] + 8, 0);
  const u32 found = call_from<self, at::mpCheckFloor>(cpu);
  if (found == 0) {
    r.gpr[3] = 0;
    return;
  }
  r.gpr[3] = call_from<self, at::ftCo_800A1B38>(cpu, {rt::read32(cpu, line_out)}) != 0 ? 0 : found;
}

void ftCo_800A1B38(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 line = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  r.gpr[3] = is_stage_line(cpu, line) ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
