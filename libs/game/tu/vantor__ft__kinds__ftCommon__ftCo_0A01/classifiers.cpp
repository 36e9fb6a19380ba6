// Small classifiers for the CPU player's decisions: a fighter by its action
// state, an item by its kind or by the class in its attribute block.
#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

i32 action_state(Cpu& cpu) { return i32(rt::read32(cpu, cpu.regs.gpr[3] + fighter::motion_state_id)); }
i32 item_kind(Cpu& cpu) { return i32(rt::read32(cpu, cpu.regs.gpr[3] + item::kind)); }
void answer(Cpu& cpu, u32 value) { cpu.regs.gpr[3] = value; }

}  // namespace

void ftCo_800A3134(Cpu& cpu) {
  const i32 s = action_state(cpu);
  answer(cpu, s == 183 || s == 191 ? 1 : s == 184 || s == 192 ? 2 : 0);
}

void ftCo_800A3200(Cpu& cpu) {
  const i32 s = action_state(cpu);
  answer(cpu, s == 252 ? 1 : s == 253 ? 2 : 0);
}

void ftCo_800A5908(Cpu& cpu) {
  const i32 k = item_kind(cpu);
  answer(cpu, k == 8 || k == 9 || k == 18 ? 1 : 0);
}

void ftCo_800A5944(Cpu& cpu) {
  const i32 k = item_kind(cpu);
  answer(cpu, k == 6 || k == 14 || k == 15 ? 1 : 0);
}

void ftCo_800A5980(Cpu& cpu) {
  const i32 k = item_kind(cpu);
  answer(cpu, (k >= 43 && k < 47) || k == 211 || k == 212 || k == 213 || k == 217 ? 1 : 0);
}

// The 4-bit class in bits 0x78 of the attribute block's first byte.
void ftCo_800A59C0(Cpu& cpu) {
  const u32 attrs = rt::read32(cpu, cpu.regs.gpr[3] + item::attrs);
  answer(cpu, ((rt::read8(cpu, attrs) >> 3) & 0xF) == 3 ? 1 : 0);
}

void ftCo_800A59E4(Cpu& cpu) {
  if (cpu.regs.gpr[3] == 0) return answer(cpu, 0);
  const i32 k = item_kind(cpu);
  answer(cpu, k == 24 || k == 22 || k == 23 || k == 11 || k == 12 || k == 13 ? 1 : 0);
}

// Kinds 0, 6, 7, 14, 15, 17, 19, 20 and 34, as bits of one mask.
void ftCo_800A5A28(Cpu& cpu) {
  const u32 k = u32(item_kind(cpu));
  answer(cpu, k <= 34 && ((0x4001AC0C1ull >> k) & 1) != 0 ? 1 : 0);
}

void ftCo_800A5A5C(Cpu& cpu) {
  const u32 index = u32(item_kind(cpu)) - 1;
  answer(cpu, index <= 4 && index != 2 ? 1 : 0);
}

void ftCo_800A5A90(Cpu& cpu) {
  const i32 s = action_state(cpu);
  answer(cpu, (s >= 120 && s < 140) || (s >= 148 && s < 174) ? 1 : 0);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
