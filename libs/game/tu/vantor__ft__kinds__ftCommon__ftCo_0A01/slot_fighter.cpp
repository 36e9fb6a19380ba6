// Another fighter of a player slot that is alive, awake and inside the
// searching CPU player's blast-zone margins, the first in the fighter list.
#include "game/records/gobj.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
constexpr u32 kSelf = at::ftCo_800A5294;
constexpr u32 kFrame = 0x48;
constexpr u32 kFirstFighterList = 0x20;  // the fighters' head in the process-list table

u32 live_fighter_of_slot(Cpu& cpu, u32 fp, u32 slot) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  if (fp == 0) return 0;
  for (u32 gobj = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFirstFighterList); gobj != 0;
       gobj = rt::read32(cpu, gobj + tul_gobj::p_next)) {
    if (gobj == rt::read32(cpu, fp + ft::gobj)) continue;
    const u32 other = rt::read32(cpu, gobj + tul_gobj::user_data);
    const f64 y = f32_at(cpu, other + ft::cur_pos + 4), x = f32_at(cpu, other + ft::cur_pos);
    if (near_blast_zone<kSelf, 0>(cpu, fp, x, y)) continue;
    if (flag(cpu, other, ft::is_sleeping) || flag(cpu, other, ft::controller_off)) continue;
    if (call_from<kSelf, at::ftCo_800A0F00>(cpu, {rt::read32(cpu, other + ft::gobj)}) != 0) continue;
    if (call_from<kSelf, at::ftLib_IsDead>(cpu, {rt::read32(cpu, other + ft::gobj)}) != 0) continue;
    if (slot == rt::read8(cpu, other + ft::player_slot)) return other;
  }
  return 0;
}

}  // namespace

void ftCo_800A5294(Cpu& cpu) { cpu.regs.gpr[3] = live_fighter_of_slot(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
