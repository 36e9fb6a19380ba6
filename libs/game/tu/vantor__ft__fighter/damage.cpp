// Damage added to a fighter's percent, capped at 999, counted off the armed
// damage budgets and reported to the player slot.
#include "game/tu/vantor__ft__fighter/damage.h"

#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 pl_8003EC9C = 0x8003EC9C;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 ftCommon_8007EA90 = 0x8007EA90;
constexpr u32 ftCo_800C8C84 = 0x800C8C84;
}  // namespace at

// The percent never shown above this; built into the function as a double.
constexpr f64 kPercentCap = 999.0;

// A budget word counted down by the damage, as the guest truncates it.
void count_down(Cpu& cpu, u32 counter, f64 damage, u32 k) {
  constexpr u32 F = at::Fighter_TakeDamage_8006CC7C;
  // The budget is converted to a single, reduced and cut back to an integer, so fractions cost a
  // whole point: 10 less 3.5 is 6.5 and is stored as 6.
  const f64 left = ppc::frsp(int_to_float<F>(cpu, k, rt::read32(cpu, counter), true));
  rt::write32(cpu, counter, u32(float_to_int<F>(cpu, k, ppc::fsubs(left, damage))));
}

}  // namespace

void Fighter_TakeDamage_8006CC7C(Cpu& cpu) {
  constexpr u32 F = at::Fighter_TakeDamage_8006CC7C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = r.gpr[3];
  const f64 damage = r.fpr[1].ps0;
  // An immune fighter with the gate closed leaves here, so the budgets and the player slot see
  // nothing of the hit either.
  if (flag(cpu, fp, fighter::damage_immune) && !flag(cpu, fp, fighter::damage_gate_open)) return;
  store_f32(cpu, fp + fighter::percent, ppc::fadds(f32_at(cpu, fp + fighter::percent), damage));
  if (rt::read32(cpu, fp + fighter::dmg_countdown_a_on) != 0) count_down(cpu, fp + fighter::dmg_countdown_a, damage, 0);
  if (rt::read32(cpu, fp + fighter::dmg_countdown_b_on) != 0) count_down(cpu, fp + fighter::dmg_countdown_b, damage, 1);
  // Only the percent is capped: 995 plus 10 is stored as 999, while armed budgets have lost the
  // full 10 and pl_8003EC9C still gets 10 in f2.
  if (f32_at(cpu, fp + fighter::percent) > kPercentCap) store_f32(cpu, fp + fighter::percent, kPercentCap);

  const u32 slot = rt::read8(cpu, fp + fighter::player_slot);
  const u32 sub = flag(cpu, fp, fighter::is_sub_fighter) ? 1 : 0;
  const f64 percent = f32_at(cpu, fp + fighter::percent);
  r.gpr[3] = slot;
  r.gpr[4] = sub;
  // The slot gets the capped percent as an integer, so 42.7 is reported as 42; the next call gets
  // it as a float.
  r.gpr[5] = u32(float_to_int<F>(cpu, 2, percent));
  call_guest_at_bl<F, at::Player_SetHPByIndex>(cpu);
  // Slot and sub flag are loaded again because the previous call may have overwritten the argument
  // registers.
  r.gpr[3] = slot;
  r.gpr[4] = sub;
  set_fpr(r, 1, f32_at(cpu, fp + fighter::percent));
  r.fpr[2].ps0 = damage;
  call_guest_at_bl<F, at::pl_8003EC9C>(cpu);
  r.gpr[3] = rt::read32(cpu, fp + fighter::gobj);
  call_guest_at_bl<F, at::ftCo_800C8C84>(cpu);
}

// Record and damage arrive in r3 and f1 and pass on untouched to the first call. Both are kept in
// locals because the second call needs them afterwards. That second call also runs when the first
// returned early for an immune fighter, and it gets the uncapped damage, truncated.
void Fighter_UnkTakeDamage_8006CC30(Cpu& cpu) {
  constexpr u32 F = at::Fighter_UnkTakeDamage_8006CC30;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = r.gpr[3];
  const f64 damage = r.fpr[1].ps0;
  call_guest_at_bl<F, at::Fighter_TakeDamage_8006CC7C>(cpu);
  r.gpr[3] = fp;
  r.gpr[4] = u32(float_to_int<F>(cpu, 0, damage));
  call_guest_at_bl<F, at::ftCommon_8007EA90>(cpu);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
