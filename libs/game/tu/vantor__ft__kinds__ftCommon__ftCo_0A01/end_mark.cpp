// The function that ends the fighter's command script: appends the end mark
// for the fighter in r3.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "rt/frame.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A0C8C(Cpu& cpu) {
  constexpr u32 kEnd = 0x7F;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[4] = kEnd;
  call_through(cpu, at::ftCo_800B463C, 2);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
