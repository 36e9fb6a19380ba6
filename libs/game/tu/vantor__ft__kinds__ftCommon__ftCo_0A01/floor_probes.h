#pragma once
// The floor probes the CPU player's structured ports share: the stage's
// floor query over a segment, and the two probes that take no floor on the
// special lines of four stages' moving parts. The out addresses are those
// the floor query fills: hit point, line id, line flags and normal.
// `site` numbers the caller's calls of each callee among its others.
#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_filter.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// mpCheckFloor over (x0, y0)-(x1, y1) with no line or joint left out and no
// filter; the floats go in as given (first halves), f5 = +0.0. Its r3.
u32 check_floor_segment(Cpu& cpu, u32 hit, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1, f64 y1,
                        u32 site = rt::kSoleSite);

// The floor query over the segment, the segment's ends rounded to single;
// 0 when the floor it found lies on a stage line.
u32 cpu_check_floor_skip_stage_lines(Cpu& cpu, u32 hit, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1,
                                     f64 y1, u32 site = rt::kSoleSite);

// The floor query straight down through (x, y) from 5 above to 5 below; 0
// when ftCo_800A1B38 flags the line it found.
u32 cpu_check_floor_below_point(Cpu& cpu, f64 x, f64 y, u32 hit, u32 normal, u32 line, u32 flags,
                                u32 site = rt::kSoleSite);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
