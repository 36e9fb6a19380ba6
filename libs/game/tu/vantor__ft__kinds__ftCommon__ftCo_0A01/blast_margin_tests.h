#pragma once
// Whether a point lies beyond the stage's blast zones pulled in by the
// fighter's two CPU margins.
#include <type_traits>

#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// Side by side: the side's getter called (zone
// takes it as a std::integral_constant and answers its f1), then its
// margin read, then the coordinate (x() or y()); the first side the point
// lies beyond ends the test. A point on a limit, or a NaN, lies inside.
template <typename Zone, typename X, typename Y>
bool beyond_blast_margins(Cpu& cpu, u32 left_margin, u32 right_margin, u32 y_margin, X x, Y y, Zone zone) {
  using Left = std::integral_constant<u32, at::Stage_GetBlastZoneLeftOffset>;
  using Right = std::integral_constant<u32, at::Stage_GetBlastZoneRightOffset>;
  using Bottom = std::integral_constant<u32, at::Stage_GetBlastZoneBottomOffset>;
  using Top = std::integral_constant<u32, at::Stage_GetBlastZoneTopOffset>;
  const f64 left_zone = zone(Left{});
  if (ppc::fadds(f32_at(cpu, left_margin), left_zone) > x()) return true;
  const f64 right_zone = zone(Right{});
  if (x() > ppc::fsubs(right_zone, f32_at(cpu, right_margin))) return true;
  const f64 bottom_zone = zone(Bottom{});
  if (ppc::fadds(f32_at(cpu, y_margin), bottom_zone) > y()) return true;
  const f64 top_zone = zone(Top{});
  return y() > ppc::fsubs(top_zone, f32_at(cpu, y_margin));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
