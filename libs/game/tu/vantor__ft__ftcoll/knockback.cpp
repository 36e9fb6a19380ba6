// The knockback of a hit on a fighter: one formula over the capsule's three
// knockback words, the victim's weight and percent, the damage and three
// multipliers, limited by the common maximum.
#include "game/tu/vantor__ft__ftcoll/knockback.h"

#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

constexpr u32 damage_percent = 0x1830;  // f32
// Swaps the fighter's own percent for a constant of the common data in knockback_percent.
constexpr FlagBit fixed_percent_on{0x2225, 0x01};

// ftCommonData
constexpr u32 weight_scale = 0xF4;
constexpr u32 weight_term = 0xF8;
constexpr u32 knockback_max = 0x108;
constexpr u32 percent_factor = 0x110;
constexpr u32 damage_percent_factor = 0x114;
constexpr u32 fixed_knockback_percent = 0x118;
constexpr u32 knockback_scale = 0x11C;
constexpr u32 knockback_offset = 0x120;
constexpr u32 first_fixed_percent = 0x6D4;
constexpr u32 other_fixed_percent = 0x6D8;

// The f32 nearest to 0.01: a growth word of 100 becomes a factor of about 1.0.
constexpr f64 kGrowthScale = 0.009999999776482582;  // f32 0x3C23D70A
constexpr KnockbackConstants kBuiltIn{};

u32 knockback_percent(Cpu& cpu, u32 victim) {
  // The percent is either one of two common constants, chosen by controller_off, or the fighter's
  // percent cut to a whole number: 37.9 counts as 37.
  if (flag(cpu, victim, fixed_percent_on))
    return ft_common_word(cpu, flag(cpu, victim, fighter::controller_off) ? other_fixed_percent : first_fixed_percent);
  return u32(ppc::truncate_to_i32(f32_at(cpu, victim + damage_percent)));
}

// The guest's conversions of unsigned and signed words, through the bias
// doubles of the game's data when the caller reads its constants there.
f64 from_unsigned(Cpu& cpu, const KnockbackConstants& c, u32 v) {
  if (!c.from_data) return unsigned_to_single(v);
  // Under the high word 0x43300000 the value v forms the double 2^52 + v, and subtracting the bias
  // leaves v exactly. Rounding to single comes last.
  return ppc::frsp(ppc::fsub(ppc::double_of((u64(0x43300000) << 32) | v), sda2_f64(cpu, data::kUnsignedBias)));
}
f64 from_signed(Cpu& cpu, const KnockbackConstants& c, u32 v) {
  if (!c.from_data) return signed_to_single(v);
  // Flipping the sign bit adds 2^31, so a negative word becomes a valid unsigned one; this path
  // needs the signed bias, which takes that 2^31 off again.
  return ppc::frsp(
      ppc::fsub(ppc::double_of((u64(0x43300000) << 32) | (v ^ 0x80000000u)), sda2_f64(cpu, data::kSignedBias)));
}

}  // namespace

// Computes growth x (scale x weight part x strength part + offset) + base, then applies m1, m2 and
// m3 in that order. Each step rounds to single, so regrouping the operations can change the
// result's last bits.
f64 knockback(Cpu& cpu, u32 victim, u32 capsule, u32 damage, f64 m1, f64 m2, f64 m3, f64 weight,
              const KnockbackConstants& c) {
  const auto cd = [&](u32 offset) { return ft_common_f32(cpu, offset); };
  const f64 one = c.from_data ? sda2_f32(cpu, data::kSideRight) : 1.0;
  const f64 a = ppc::fmuls(weight, cd(weight_scale));
  const f64 t1 = ppc::fmuls(a, cd(weight_term));
  const f64 t2 = ppc::fadds(one, a);
  const f64 t3 = ppc::fdivs(t1, t2);
  // Algebraically weight_term / (1 + a): a of 0 keeps the whole term, a of 1 halves it, so a
  // heavier victim flies less.
  const f64 w = ppc::fsubs(cd(weight_term), t3);
  f64 s;
  const u32 fixed = rt::read32(cpu, capsule + hc::fixed_strength);
  // A non-zero fixed strength replaces the damage and puts a common constant in place of the
  // victim's percent, so the result no longer depends on either.
  if (fixed != 0) {
    const f64 u = ppc::fmuls(cd(fixed_knockback_percent), from_unsigned(cpu, c, fixed));
    const f64 v = ppc::fmuls(cd(damage_percent_factor), u);
    s = ppc::fmadds(cd(fixed_knockback_percent), cd(percent_factor), v);
  } else {
    // The victim's percent plus the damage_sum already collected on it. With p = 50 and damage 10
    // the strength part is 50 x percent_factor + 500 x damage_percent_factor.
    const f64 p =
        ppc::fadds(from_signed(cpu, c, knockback_percent(cpu, victim)), f32_at(cpu, victim + hit::damage_sum));
    const f64 u = ppc::fmuls(from_unsigned(cpu, c, damage), p);
    const f64 v = ppc::fmuls(cd(damage_percent_factor), u);
    s = ppc::fmadds(cd(percent_factor), p, v);
  }
  const f64 m = ppc::fmuls(w, s);
  const f64 k = ppc::fmadds(cd(knockback_scale), m, cd(knockback_offset));
  const f64 growth_scale = c.from_data ? sda2_f32(cpu, data::kGrowthScale) : kGrowthScale;
  const f64 g = ppc::fmuls(growth_scale, from_unsigned(cpu, c, rt::read32(cpu, capsule + hc::growth_percent)));
  const f64 kb = ppc::fmadds(g, k, from_unsigned(cpu, c, rt::read32(cpu, capsule + hc::base_strength)));
  f64 r = ppc::fmuls(m1, kb);
  r = ppc::fmuls(m2, r);
  r = ppc::fmuls(m3, r);
  // A NaN fails this test and is returned as it is.
  if (fcmp_greater_or_equal(cpu.regs, r, cd(knockback_max))) return cd(knockback_max);
  return r;
}

// Takes the multipliers from f1 to f3 and the weight from f4.
void ftColl_80079AB0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  set_fpr(
      r, 1,
      knockback(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0, r.fpr[4].ps0, kBuiltIn));
}

// Fetches the multipliers itself: m1 from gm_8016B248, m2 the attacker's attack ratio, m3 the
// victim's defense ratio. Each is saved at once because the next call returns in f1 too.
void ftColl_80079C70(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80079C70;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 victim = r.gpr[3];
  const u32 attacker = r.gpr[4];
  const u32 capsule = r.gpr[5];
  const u32 damage = r.gpr[6];
  call_from<self, at::Player_GetDefenseRatio>(cpu, {rt::read8(cpu, victim + f::player_slot)});
  const f64 m3 = r.fpr[1].ps0;
  call_from<self, at::Player_GetAttackRatio>(cpu, {rt::read8(cpu, attacker + f::player_slot)});
  const f64 m2 = r.fpr[1].ps0;
  call_from<self, at::gm_8016B248>(cpu);
  const f64 m1 = r.fpr[1].ps0;
  set_fpr(r, 1, knockback(cpu, victim, capsule, damage, m1, m2, m3, f32_at(cpu, victim + f::attr_push_mass), kBuiltIn));
}

// Leaves out the ratios and uses the victim's own weight.
void ftColl_80079EA8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 victim = r.gpr[3];
  set_fpr(r, 1,
          knockback(cpu, victim, r.gpr[4], r.gpr[5], 1.0, 1.0, 1.0, f32_at(cpu, victim + f::attr_push_mass), kBuiltIn));
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
