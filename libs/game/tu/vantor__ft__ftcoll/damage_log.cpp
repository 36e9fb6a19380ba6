// The two damage logs of the attack-collision step, and damage that reaches
// a fighter from outside its attack capsules: its multipliers, the armour
// that soaks it, and its entry in the first log.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

constexpr f64 kDamageLimit = 500.0;

// Resets only the counts. Old entries stay in memory, but ftColl_8007BBCC reads no further than
// the count.
void ftColl_800765E0(Cpu& cpu) {
  rt::write32(cpu, sda_address(cpu, at::dmg_log0_idx), 0);
  rt::write32(cpu, sda_address(cpu, at::dmg_log1_idx), 0);
}

// The damage comes in and goes back out in f1.
void ftColl_800765F0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 source = r.gpr[4];
  set_fpr(r, 1, scaled_damage(cpu, fp, source, r.fpr[1].ps0));
}

// r4 points at the caller's damage, which is overwritten with the remainder when the armour
// breaks. Returns 1 in r3 if damage got through, 0 if the armour took it all.
void ftColl_80076640(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80076640;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = r.gpr[3];
  const u32 damage = r.gpr[4];
  // Measured before the armour, so with a pool of 5 a hit of 8 adds 3 to the sum but is compared
  // as the full 8.
  const i32 whole = int_damage(f32_at(cpu, damage));
  if (flag(cpu, fp, hit::armour_on)) {
    store_f32(cpu, fp + hit::armour_pool, ppc::fsubs(f32_at(cpu, fp + hit::armour_pool), f32_at(cpu, damage)));
    if (fcmp_less(r, f32_at(cpu, fp + hit::armour_pool), 0.0)) {
      store_f32(cpu, damage, ppc::fneg(f32_at(cpu, fp + hit::armour_pool)));
      set_flag(cpu, fp, hit::armour_on, false);
    }
  }
  if (flag(cpu, fp, hit::armour_on)) {
    r.gpr[3] = 0;
    return;
  }
  // Strictly greater, so exactly 500 passes without a report.
  if (fcmp_greater(r, f32_at(cpu, damage), kDamageLimit)) {
    set_fpr(r, 1, f32_at(cpu, damage));
    r.cr |= rt::cr_bit(6);
    call_from<self, at::OSReport>(cpu, {texts::kDamageLimit});
    call_from<self, at::__assert>(cpu, {texts::kFile, 183, texts::kNever});
  }
  store_f32(cpu, fp + hit::damage_sum, ppc::fadds(f32_at(cpu, fp + hit::damage_sum), f32_at(cpu, damage)));
  if (i32(rt::read32(cpu, fp + hit::largest_damage)) < whole) rt::write32(cpu, fp + hit::largest_damage, u32(whole));
  r.gpr[3] = 1;
}

void ftColl_80076764(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80076764;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 args[6] = {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.gpr[8]};
  const u32 count = rt::read32(cpu, sda_address(cpu, at::dmg_log0_idx));
  // The count doubles as the next free index, so kLogCapacity - 1 is the last usable one. A full
  // log reports and drops the new entry.
  if (count > kLogCapacity - 1) {
    report_and_assert<self>(cpu, texts::kLog0Full, kLogCapacity, 249);
    return;
  }
  const u32 e = at::dmg_log0 + count * kLogEntrySize;
  rt::write32(cpu, e + log_entry::kind, args[0]);
  rt::write32(cpu, e + log_entry::kind_number, args[1]);
  rt::write32(cpu, e + log_entry::source, args[2]);
  rt::write32(cpu, e + log_entry::hit, args[3]);
  rt::write32(cpu, e + log_entry::hurt, args[5]);
  // The position is copied, 12 bytes for three floats, so later movement does not change the
  // entry; the hit and hurt arguments are stored as plain words.
  rt::guest_memmove(cpu, e + log_entry::position, args[4] + f::cur_pos, 12);
  rt::write32(cpu, e + log_entry::damage_word, rt::read32(cpu, args[3] + hc::x04));
  // Counted last, once the entry is completely filled.
  const u32 idx = sda_address(cpu, at::dmg_log0_idx);
  rt::write32(cpu, idx, rt::read32(cpu, idx) + 1);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
