#pragma once
// The zone test the wind stages share (no frame): r3 = 1 when the point at
// r3 (x at +0, y at +4, singles) lies strictly inside the box of the x bounds
// f1, f2 and the y bounds f3, f4, each pair in either order; else 0. The
// compares are ordered and stop at the first that fails, so a point on a
// bound, or a NaN anywhere, is outside.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/float_compare.h"

namespace korv::game {

inline void point_in_zone(rt::Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 point = r.gpr[3];
  const f64 x = f32_at(cpu, point), y = f32_at(cpu, point + 4);
  const f64 x1 = r.fpr[1].ps0, x2 = r.fpr[2].ps0, y1 = r.fpr[3].ps0, y2 = r.fpr[4].ps0;
  const bool x_swapped = fcmp_less(r, x2, x1);
  const f64 x_low = x_swapped ? x2 : x1, x_high = x_swapped ? x1 : x2;
  r.gpr[3] = 0;
  if (!fcmp_less(r, x_low, x)) return;
  if (!fcmp_greater(r, x_high, x)) return;
  const bool y_swapped = fcmp_less(r, y2, y1);
  const f64 y_low = y_swapped ? y2 : y1, y_high = y_swapped ? y1 : y2;
  if (!fcmp_less(r, y_low, y)) return;
  r.gpr[3] = fcmp_greater(r, y_high, y) ? 1 : 0;
}

}  // namespace korv::game
