#pragma once
// The floor lines that the CPU player's floor tests count as no floor: the
// moving or unreliable parts of four stages, each stage's own line test
// asked in turn (each answers only while its stage is loaded), stopping at
// the first that claims the line.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The line id a floor probe finds no line under.
inline constexpr u32 kNoLine = 0xFFFFFFFF;

// Each test from Self's K-th call of it.
template <u32 Self, u32 K>
inline bool stage_claims_line(Cpu& cpu, u32 line) {
  return call_from<Self, at::grTremlow_801EF844, K>(cpu, {line}) != 0 ||
         call_from<Self, at::grBramwick1_801FCAAC, K>(cpu, {line}) != 0 ||
         call_from<Self, at::grPelvorn_801E2D90, K>(cpu, {line}) != 0 ||
         call_from<Self, at::grDrennic_80206D10, K>(cpu, {line}) != 0;
}

// The same from a port in the body form, each test from the caller's
// `site`-th call of it.
inline bool is_stage_line(Cpu& cpu, u32 line, u32 site = rt::kSoleSite) {
  for (const u32 test : {at::grTremlow_801EF844, at::grBramwick1_801FCAAC, at::grPelvorn_801E2D90, at::grDrennic_80206D10})
    if (call_at_site(cpu, test, site, {line}) != 0) return true;
  return false;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
