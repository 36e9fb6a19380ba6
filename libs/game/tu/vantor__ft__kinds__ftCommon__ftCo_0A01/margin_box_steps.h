#pragma once
// The blast-zone margin test as the unit's block-dispatched ports carry it
// inline: each side's blast-zone getter is called just before its compare,
// the first side the point lies beyond ends the test with r0 = 1 (the later
// getters are not called), else r0 = 0; then r0 is compared with 0. A point
// on a limit, or a NaN, lies inside.
#include "game/records/fighter_cpu.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The blocks the four getters return to.
struct MarginReturns {
  u32 left, right, bottom, top;
};

inline bool outside_margin_box(Cpu& cpu, u32 fighter, f64 x, f64 y, const MarginReturns& returns) {
  rt::Regs& r = cpu.regs;
  const auto beyond = [&](u32 getter, u32 next, u32 margin, bool low_side, f64 v) {
    rt::call_guest(cpu, getter, next);
    set_fpr(r, 0, f32_at(cpu, fighter + margin));
    set_fpr(r, 0, low_side ? ppc::fadds(r.fpr[0].ps0, r.fpr[1].ps0) : ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
    return low_side ? fcmp_less(r, v, r.fpr[0].ps0) : fcmp_greater(r, v, r.fpr[0].ps0);
  };
  const bool outside =
      beyond(at::Stage_GetBlastZoneLeftOffset, returns.left, fighter_cpu::blast_margin_x, true, x) ||
      beyond(at::Stage_GetBlastZoneRightOffset, returns.right, fighter_cpu::blast_margin_x, false, x) ||
      beyond(at::Stage_GetBlastZoneBottomOffset, returns.bottom, fighter_cpu::blast_margin_y, true, y) ||
      beyond(at::Stage_GetBlastZoneTopOffset, returns.top, fighter_cpu::blast_margin_y, false, y);
  r.gpr[0] = outside ? 1 : 0;
  ppc::cmpw(r, 0, r.gpr[0], 0);
  return outside;
}

// The K-th copy of the test in Self's guest code, its return blocks found
// there.
template <u32 Self, u32 K>
inline MarginReturns margin_returns(Cpu& cpu) {
  namespace cb = call_blocks;
  return {cb::after<Self, at::Stage_GetBlastZoneLeftOffset, K>(cpu),
          cb::after<Self, at::Stage_GetBlastZoneRightOffset, K>(cpu),
          cb::after<Self, at::Stage_GetBlastZoneBottomOffset, K>(cpu),
          cb::after<Self, at::Stage_GetBlastZoneTopOffset, K>(cpu)};
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
