#pragma once
// Whether a point lies beyond the stage's blast zones pulled in by the
// fighter's two CPU margins (three forms that differ in where the point and
// the margins are read), and whether a grounded fighter stands near the end
// of its island on the side it faces. Each answers 1 or 0. The stage calls
// are made from the carrying guest function; `site` numbers them among its
// calls of each getter (and of the island look-up).
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

u32 cpu_outside_blast_margin(Cpu& cpu, u32 fighter_record, f64 x, f64 y, u32 site = rt::kSoleSite);
// The point's x at +0 and y at +4, each read anew for each of its sides.
u32 cpu_outside_blast_margin_vec(Cpu& cpu, u32 fighter_record, u32 vector, u32 site = rt::kSoleSite);
// The right-side and y margins read through the CPU block (Fighter + 0x1A88).
u32 cpu_outside_blast_margin_cpu_block(Cpu& cpu, u32 fighter_record, u32 cpu_block, f64 x, f64 y,
                                       u32 site = rt::kSoleSite);

// Grounded and less than 5.0 in x from the faced end of its island; guest r3
// keeps the island look-up's answer.
u32 cpu_eval_ground_island(Cpu& cpu, u32 fighter_record, u32 site = rt::kSoleSite);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
