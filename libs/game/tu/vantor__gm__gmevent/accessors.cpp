// What other parts of the game read and set of the event mode: the current
// event, its rules' lower-is-better bit, its slot-1 CPU type, the event
// numbering of the menu and the candidates word.
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

constexpr u32 kEvents = 51;

// Player_SetPlayerAndEntityCpuType for `slot` with the current event's
// slot-1 CPU type.
void set_cpu_type_from_event(Cpu& cpu, u32 slot) {
  const u32 s1 = rt::read32(cpu, current_event(cpu) + em::desc::slot1);
  call_from<kBody, at::Player_SetPlayerAndEntityCpuType>(cpu, {slot, rt::read8(cpu, s1 + em::slot1_desc::cpu_type)});
}

// The first position of `value` in the menu's event order, 51 when absent.
u32 menu_position(Cpu& cpu, u8 value) {
  u32 i = 0;
  while (i < kEvents && rt::read8(cpu, at::gm_803DF918 + i) != value) ++i;
  return i;
}

}  // namespace

// Also the port of gm_801BEA4C, gm_801BEAF0 and gm_801BEB2C, the same code.
void gm_801BEA10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_cpu_type_from_event(cpu, cpu.regs.gpr[3]);
}

void gm_801BEA88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 keep_scale = cpu.regs.gpr[4];
  set_cpu_type_from_event(cpu, slot);
  if (keep_scale == 0) {
    cpu.regs.fpr[1] = {2.0, 2.0};
    call_from<kBody, at::Player_SetModelScale>(cpu, {slot});
  }
}

void gm_801BEB68(Cpu& cpu) { rt::write32(cpu, event_data(cpu) + em::work_18, cpu.regs.gpr[3]); }

void gm_801BEB74(Cpu& cpu) { rt::write8(cpu, event_data(cpu) + em::event_id, u8(cpu.regs.gpr[3])); }

void gm_801BEB80(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, event_data(cpu) + em::event_id); }

void gm_801BEB8C(Cpu& cpu) {
  const u32 i = cpu.regs.gpr[3] & 0xFF;
  const u32 rules = rt::read32(cpu, event_entry(cpu, event_table(cpu), i) + em::desc::rules);
  cpu.regs.gpr[3] = flag(cpu, rules, em::event_rules::lower_better) ? 1 : 0;
}

void gm_801BEBA8(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::gm_803DF918 + (cpu.regs.gpr[3] & 0xFF)); }

void gm_801BEBC0(Cpu& cpu) { cpu.regs.gpr[3] = menu_position(cpu, u8(cpu.regs.gpr[3])); }

void gm_801BEBF8(Cpu& cpu) {
  const u8 value = u8(cpu.regs.gpr[3]);
  const u32 table = event_table(cpu);
  // An absent value reads the word just past the 51 entries.
  const u32 entry = event_entry(cpu, table, menu_position(cpu, value));
  cpu.regs.gpr[3] = entry == 0 ? em::kNoKind : rt::read8(cpu, rt::read32(cpu, entry + em::desc::players));
}

void gm_801BEC54(Cpu& cpu) {
  const u32 entry = current_event(cpu);
  cpu.regs.gpr[3] = entry == 0 ? 0 : rt::read32(cpu, entry + em::desc::candidates);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
