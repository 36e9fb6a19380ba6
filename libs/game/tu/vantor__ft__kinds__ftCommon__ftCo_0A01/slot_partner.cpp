// The other fighter of a fighter's player slot (its partner), from the
// fighter objects' list; none while the partner sleeps.
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/process_list_walk.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;

constexpr u32 kFighterList = 8;  // the fighter objects' process list

}  // namespace

u32 cpu_slot_partner(Cpu& cpu, u32 fp) {
  if (fp == 0) return 0;
  const u32 head = rt::read32(cpu, kProcessListHeads) + 4 * kFighterList;
  for (u32 g = rt::read32(cpu, head); g != 0; g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (g == rt::read32(cpu, fp + f::gobj)) continue;
    const u32 other = rt::read32(cpu, g + tul_gobj::user_data);
    if (rt::read8(cpu, other + f::player_slot) != rt::read8(cpu, fp + f::player_slot)) continue;
    return flag(cpu, other, f::is_sleeping) ? 0 : other;
  }
  return 0;
}

void ftCo_800A589C(Cpu& cpu) { cpu.regs.gpr[3] = cpu_slot_partner(cpu, cpu.regs.gpr[3]); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
