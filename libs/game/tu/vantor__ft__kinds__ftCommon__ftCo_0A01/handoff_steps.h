#pragma once
// The target hand-off as the unit's block-dispatched ports carry it inline,
// once the waypoint timer was found 0: the point and radius stored through
// the CPU block in r5, and the waypoint step's arguments loaded (r3 the
// fighter, r4 the stage's entry of the waypoint chains); the caller then
// makes the call.
#include "game/records/fighter_cpu.h"
#include "game/records/stage_info.h"
#include "game/port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

inline void hand_off_stores(Cpu& cpu, u32 fighter, f64 x, f64 y, f64 radius) {
  constexpr u32 kTableHigh = 0x803C0000;
  constexpr u32 kStageInfoHigh = 0x804A0000;
  rt::Regs& r = cpu.regs;
  const u32 block = r.gpr[5];
  store_f32(cpu, block + (fighter_cpu::target_x - fighter_cpu::block), x);
  r.gpr[3] = kTableHigh;
  r.gpr[4] = kStageInfoHigh;
  store_f32(cpu, block + (fighter_cpu::target_y - fighter_cpu::block), y);
  r.gpr[4] = at::stage_info;
  r.gpr[0] = at::ftCo_803C6594;
  store_f32(cpu, block + (fighter_cpu::target_radius - fighter_cpu::block), radius);
  r.gpr[3] = fighter;
  r.gpr[4] = word(cpu, r.gpr[4] + stage_info::stage_id);
  r.gpr[4] = word(cpu, r.gpr[0] + 4 * r.gpr[4]);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
