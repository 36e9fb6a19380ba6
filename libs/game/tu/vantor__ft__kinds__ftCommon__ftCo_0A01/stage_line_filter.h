#pragma once
// The floor lines that the CPU player's floor tests count as no floor: the
// moving or unreliable parts of four stages, each stage's own line test
// asked in turn (each answers only while its stage is loaded), stopping at
// the first that claims the line.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

inline bool cpu_line_is_special(Cpu& cpu, u32 line) {
  for (const u32 test : {at::grTremlow_801EF844, at::grBramwick1_801FCAAC, at::grPelvorn_801E2D90, at::grDrennic_80206D10})
    if (call_at_site(cpu, test, rt::kSoleSite, {line}) != 0) return true;
  return false;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
