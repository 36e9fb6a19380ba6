#pragma once
// What the stages with a wind source share: the joint-chain dynamics push
// they register at the source (kind 15, half strength, no decay) over a box
// of their own, and the open-box test of a point that decides whether a
// fighter stands in the wind.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"

namespace korv::game {

namespace stage_wind_source_calls {
constexpr u32 lb_80011A50 = 0x80011A50;
}  // namespace stage_wind_source_calls

// lb_80011A50(v, 15, 0.5, 0.0, 0.0, a, b, c, d): the box bounds go to f4..f7
// rounded to single (a NaN as it comes); the callee's results stay in the
// registers. `site` numbers the caller's call of it.
inline void call_lb_80011A50(rt::Cpu& cpu, u32 v, f64 a, f64 b, f64 c, f64 d, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, stage_wind_source_calls::lb_80011A50, {v, 15}, {0.5, 0.0, 0.0, a, b, c, d}, site);
}

// The zone test (no frame): r3 = the point (x, y singles), f1 and f2 the x
// bounds, f3 and f4 the y bounds, each pair in either order. r3 = 1 when the
// point lies strictly inside on both axes; the four tests stop at the first
// that fails, so a point on a bound, or a NaN, gives 0.
inline void point_in_wind_zone(rt::Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  const u32 point = regs.gpr[3];
  const auto inside = [&](f64 value, f64 a, f64 b) {
    const bool ordered = fcmp_less(regs, a, b);
    const f64 low = ordered ? a : b, high = ordered ? b : a;
    return fcmp_less(regs, low, value) && fcmp_less(regs, value, high);
  };
  const f64 x1 = regs.fpr[1].ps0, x2 = regs.fpr[2].ps0, y1 = regs.fpr[3].ps0, y2 = regs.fpr[4].ps0;
  regs.gpr[3] = inside(f32_at(cpu, point), x1, x2) && inside(f32_at(cpu, point + 4), y1, y2) ? 1 : 0;
}

}  // namespace korv::game
