#pragma once
// The floor probe the CPU player's structured ports share: the stage's floor
// query over a segment that takes no floor on the special lines of four
// stages' moving parts. The out addresses are those the floor query fills:
// hit point, line id, line flags and normal. `site` numbers the caller's
// calls of each callee among its others.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The floor query over (x0, y0)-(x1, y1), the segment's ends rounded to
// single, with no line or joint left out and no filter; 0 when the floor it
// found lies on a stage line, else its r3.
u32 cpu_check_floor_skip_stage_lines(Cpu& cpu, u32 hit, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1,
                                     f64 y1, u32 site = rt::kSoleSite);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
