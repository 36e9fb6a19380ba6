#pragma once
// Guest calls that several ports of the CPU player make: each takes its
// arguments as host values, puts them into the guest argument registers and
// calls through the dispatcher, the result read back from the result
// register. `site` numbers the call among the caller's calls of the target.
#include "game/port.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The island of a floor line, 0 for none.
inline u32 call_mpIsland_8005AB54(Cpu& cpu, u32 line, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, at::mpIsland_8005AB54, site, {line});
}

// A floor search along the segment (x0, y0)-(x1, y1) over every collision
// joint: the four out addresses in r3-r6, no joint left out or picked
// (r7-r9 = -1), r10 = 0 and the one stack word 0, f5 = 0.0.
inline u32 call_mpCheckFloor(Cpu& cpu, f64 x0, f64 y0, f64 x1, f64 y1, u32 hit, u32 line, u32 out_c, u32 out_d,
                             u32 site = rt::kSoleSite) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, float_argument(x0));
  set_fpr(r, 2, float_argument(y0));
  set_fpr(r, 3, float_argument(x1));
  set_fpr(r, 4, float_argument(y1));
  set_fpr(r, 5, 0.0);
  rt::write32(cpu, r.gpr[1] + 8, 0);
  constexpr u32 kAny = 0xFFFFFFFF;
  return call_at_site(cpu, at::mpCheckFloor, site, {hit, line, out_c, out_d, kAny, kAny, kAny, 0});
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
