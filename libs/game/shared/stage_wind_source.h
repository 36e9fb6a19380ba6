#pragma once
// What the stages with a wind source share: the joint-chain dynamics push
// they register at the source (kind 15, half strength, no decay) over a box
// of their own.
#include "game/port.h"
#include "game/shared/float_call.h"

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

}  // namespace korv::game
