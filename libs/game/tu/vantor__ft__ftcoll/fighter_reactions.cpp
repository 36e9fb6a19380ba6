// What a fighter attack capsule's contact does: a clash with another attack,
// a stop on a shield, or a full or reduced hit on a body.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// Settles a capsule's contact with another capsule, a shield or a body. The three handlers take
// their arguments from r3 upward, and the clash and body handlers leave an answer there for the
// caller. The shield and body handlers keep running maxima in the fighters, so after several
// contacts the strongest one's values remain. The body handler also fills two damage logs: a
// strong contact empties the second, and an entry in the first shuts weak contacts out.
constexpr u32 kClashEffect = 0x41C;
constexpr u32 kSpecialShieldEffect = 0x1B;
constexpr u32 kSpecialShieldColour = 0x76;
constexpr u32 kSpecialShieldSound = 0x68;
constexpr u32 clash_margin = 0x3CC;  // s32 of ftCommonData

// Attacker fields of a shield stop.
constexpr u32 shield_stop_damage = 0x1924;  // s32
constexpr u32 shield_recoil_speed = 0x1928;
constexpr u32 shield_recoil_side = 0x192C;
constexpr u32 shield_contact_value_copy = 0x1964;
// Defender fields of a shield stop.
constexpr u32 shield_recoil_factor = 0x199C;
constexpr u32 shield_damage = 0x19A0;      // s32
constexpr u32 shield_largest = 0x19A4;     // s32
constexpr u32 shield_largest_by = 0x19A8;  // GObj
constexpr u32 shield_largest_side = f::shield_hit_side;
constexpr u32 shield_largest_element = f::shield_hit_element;
constexpr u32 shield_contact_value = 0x19B4;
constexpr u32 shield_last_slot = 0x19BC;
constexpr FlagBit special_shield{0x221C, 0x20};
constexpr FlagBit shield_source_is_sub{0x221F, 0x02};

constexpr u32 dealt_largest = 0x1914;    // s32 of the attacker
constexpr u32 reduced_largest = 0x1840;  // s32
constexpr u32 reduced_block = 0x189C;    // f32, 0.0 lets reduced hits in

template <u32 Self, u32 K>
void spawn_effect(Cpu& cpu, u32 id, u32 point) {
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn, K>(cpu, {id, 0, point});
}

// Clashes compare whole numbers: a damage of 9.9 counts as 9.
i32 clash_value(Cpu& cpu, u32 h) { return ppc::truncate_to_i32(f32_at(cpu, h + hc::damage)); }

// The fighter whose kind and GObj a log entry names: the credit owner when
// there is one.
u32 logged_source(Cpu& cpu, u32 ap) {
  const u32 owner = rt::read32(cpu, ap + hit::credit_owner);
  return owner != 0 ? gobj_user_data(cpu, owner) : ap;
}

}  // namespace

void ftColl_8007699C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007699C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 mid = r.gpr[1] + 0x30;
  const u32 ap = r.gpr[3];
  const u32 ha = r.gpr[4];
  const u32 dp = r.gpr[5];
  const u32 hd = r.gpr[6];
  store_contact_midpoint(cpu, mid, ha, hd);
  const f64 d_damage = f32_at(cpu, hd + hc::damage);
  // The defender's capsule is stopped unless it leads by at least the margin. With a margin of 9,
  // say, 12 against 5 gives 3 < 5, a stop, while 14 against 5 gives 5 < 5, no stop. The comparison
  // is signed because the difference can be negative.
  if (i32(u32(ppc::truncate_to_i32(d_damage)) - ft_common_word(cpu, clash_margin)) < clash_value(cpu, ha)) {
    enter_group_victim<self, at::lbColl_80008688, 0>(cpu, dp + kAttackCapsules, hc::kFighterSize, hd, 3, ap, true);
    set_clash_recoil(cpu, dp, hd, int_damage(d_damage), ap + f::cur_pos);
    spawn_effect<self, 0>(cpu, kClashEffect, mid);
  }
  const f64 a_damage = f32_at(cpu, ha + hc::damage);
  const u32 margin = ft_common_word(cpu, clash_margin);
  // The same test with the roles swapped. With a positive margin at least one side is stopped, and
  // equal damages stop both. Only this half decides the answer: 0 lets the attacking capsule go on
  // even when the defender's was stopped above.
  if (i32(u32(ppc::truncate_to_i32(a_damage)) - margin) < clash_value(cpu, hd)) {
    enter_group_victim<self, at::lbColl_80008688, 1>(cpu, ap + kAttackCapsules, hc::kFighterSize, ha, 3, dp, false);
    set_clash_recoil(cpu, ap, ha, int_damage(a_damage), dp + f::cur_pos);
    spawn_effect<self, 1>(cpu, kClashEffect, mid);
    call_from<self, at::ftColl_800784B4>(cpu, {dp, ha, hd});
    r.gpr[3] = 1;
    return;
  }
  r.gpr[3] = 0;
}

void ftColl_80076CBC(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80076CBC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 ap = r.gpr[3];
  const u32 h = r.gpr[4];
  const u32 dp = r.gpr[5];
  enter_group_victim<self, at::lbColl_80008688>(cpu, ap + kAttackCapsules, hc::kFighterSize, h, 1, dp, false);
  const i32 n = int_damage(f32_at(cpu, h + hc::damage));
  // An equal later contact changes nothing. The damage is kept in any case, but recoil is set only
  // while the attacker's ground_or_air is 0.
  if (i32(rt::read32(cpu, ap + shield_stop_damage)) < n) {
    rt::write32(cpu, ap + shield_stop_damage, u32(n));
    if (rt::read32(cpu, ap + f::ground_or_air) == 0) {
      store_f32(cpu, ap + shield_recoil_speed,
                ppc::fmuls(f32_at(cpu, dp + shield_recoil_factor), ppc::to_single(f64(n))));
      // An attacker at x 10 and a defender at 25 give 1.0 here and -1.0 for the defender below; at
      // equal x both signs are reversed.
      const bool right = fcmp_greater(r, f32_at(cpu, dp + f::cur_pos), f32_at(cpu, ap + f::cur_pos));
      store_f32(cpu, ap + shield_recoil_side, right ? 1.0 : -1.0);
    }
  }
  if (i32(rt::read32(cpu, dp + shield_largest)) < n) {
    rt::write32(cpu, dp + shield_largest, u32(n));
    const bool right = fcmp_greater(r, f32_at(cpu, dp + f::cur_pos), f32_at(cpu, ap + f::cur_pos));
    store_f32(cpu, dp + shield_largest_side, right ? -1.0 : 1.0);
    rt::write32(cpu, dp + shield_largest_element, rt::read32(cpu, h + hc::hit_param_b));
    rt::write32(cpu, dp + shield_largest_by, rt::read32(cpu, ap + f::gobj));
  }
  if (!flag(cpu, dp, special_shield)) {
    // A negative sum counts as 0: n = 12 with -15 at 0x34 adds nothing, with 5 there it adds 17.
    // Unlike the maxima, shield_damage accumulates over contacts.
    const i32 s = i32(rt::read32(cpu, h + 0x34) + u32(n));
    rt::write32(cpu, dp + shield_damage, rt::read32(cpu, dp + shield_damage) + u32(s > 0 ? s : 0));
    rt::write32(cpu, dp + shield_last_slot, rt::read8(cpu, ap + f::player_slot));
    set_flag(cpu, dp, shield_source_is_sub, flag(cpu, ap, f::is_sub_fighter));
    spawn_effect<self, 0>(cpu, kClashEffect, h + hc::hit_pos);
  } else {
    // This branch adds no shield damage and records no slot, but the maxima above have been
    // updated for it too.
    call_from<self, at::ftCo_80094138>(cpu, {dp});
    call_from<self, at::ftCo_800BFFD0>(cpu, {dp, kSpecialShieldColour, 0});
    call_from<self, at::ft_PlaySFX>(cpu, {dp, kSpecialShieldSound, 0x7F, 0x40});
    call_from<self, at::pl_8003E150>(cpu, {rt::read8(cpu, dp + f::player_slot), bit_of(cpu, dp, f::is_sub_fighter)});
    spawn_effect<self, 1>(cpu, kSpecialShieldEffect, h + hc::hit_pos);
  }
  const f64 v = f32_at(cpu, dp + shield_contact_value);
  if (!fcmp_equal(r, v, 0.0)) {
    store_f32(cpu, ap + shield_contact_value_copy, v);
    store_f32(cpu, dp + shield_contact_value_copy, v);
  }
}

// Answers 1 for every strong contact, even a protected one, and 0 only for a weak one that is
// refused. The attack pass plays the hit sound on a nonzero answer.
void ftColl_80076ED8(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80076ED8;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x98);
  const u32 sp = r.gpr[1];
  const u32 ap = r.gpr[3];
  const u32 h = r.gpr[4];
  const u32 vp = r.gpr[5];
  const u32 hurt = r.gpr[6];
  f64 d = scaled_damage(cpu, vp, rt::read32(cpu, ap + f::gobj), f32_at(cpu, h + hc::damage));
  if (!is_weak_contact(cpu, h)) {
    const u32 index = sp + 0x8;
    rt::write32(cpu, index, 0);
    rt::write32(cpu, sp + 0xC, u32(int_damage(d)));
    rt::write32(cpu, index, 0);
    // A strong contact discards the reduced hits logged so far, even if it then turns out to be
    // protected.
    rt::write32(cpu, sda_address(cpu, at::dmg_log1_idx), 0);
    while (rt::read32(cpu, index) < kCapsules) {
      const u32 c = attack_capsule(ap, rt::read32(cpu, index));
      // Capsules sharing the x04 word are treated as one set: each active one is given the victim,
      // not only the one that touched.
      if (rt::read32(cpu, c + hc::state) != 0 && rt::read32(cpu, c + hc::x04) == rt::read32(cpu, h + hc::x04))
        call_from<self, at::lbColl_80008688>(cpu, {c, 0, vp});
      rt::write32(cpu, index, rt::read32(cpu, index) + 1);
    }
    // This maximum includes protected contacts, because it is updated before the protection test.
    if (i32(rt::read32(cpu, ap + dealt_largest)) < i32(rt::read32(cpu, sp + 0xC)))
      rt::write32(cpu, ap + dealt_largest, rt::read32(cpu, sp + 0xC));
    if (!contact_protected(cpu, vp, hurt)) {
      const i32 whole = int_damage(d);
      rt::write32(cpu, sp + 0x10, u32(whole));
      const bool taken = take_contact_damage<self>(cpu, vp, d, whole);
      if (taken) {
        const u32 q = logged_source(cpu, ap);
        // The entry carries the capsule's unscaled damage, while the victim took the scaled d. Its
        // source is the credit owner when there is one, yet the call below still names the
        // attacker itself.
        append_log<self, 1>(cpu, at::dmg_log0, at::dmg_log0_idx, texts::kLog0Full, 227,
                            {1, rt::read32(cpu, q + f::kind), rt::read32(cpu, q + f::gobj), h, hurt, h + hc::hit_pos,
                             f32_at(cpu, h + hc::damage), rt::read32(cpu, h + hc::damage_int)});
      }
      set_fpr(r, 1, d);
      call_from<self, at::ftColl_8007891C>(cpu, {rt::read32(cpu, ap + f::gobj), rt::read32(cpu, vp + f::gobj)});
      if (taken) {
        r.gpr[3] = 1;
        return;
      }
    }
    // Reached when the contact was protected or its damage was not taken; a hit that was taken has
    // already returned without this effect.
    spawn_effect<self, 0>(cpu, kClashEffect, h + hc::hit_pos);
    r.gpr[3] = 1;
    return;
  }
  if (rt::read32(cpu, sda_address(cpu, at::dmg_log0_idx)) != 0 ||
      !fcmp_equal(r, f32_at(cpu, vp + reduced_block), 0.0) || in_second_victim_table(cpu, vp, h)) {
    r.gpr[3] = 0;
    return;
  }
  const f64 e = reduced_hit_damage(cpu, d);
  enter_group_victim<self, at::lbColl_80008820>(cpu, ap + kAttackCapsules, hc::kFighterSize, h, 0, vp, false);
  if (!contact_protected(cpu, vp, hurt)) {
    const u32 w = rt::read32(cpu, h + hc::damage_int);
    u32 half = w >> 1;
    // Halving rounds down but must not turn a nonzero value into 0: 7 gives 3, 1 gives 1, and 0
    // stays 0.
    if (w != 0 && half == 0) half = 1;
    const i32 n = ppc::truncate_to_i32(e);
    if (i32(rt::read32(cpu, vp + reduced_largest)) < n) rt::write32(cpu, vp + reduced_largest, u32(n));
    const u32 q = logged_source(cpu, ap);
    append_log<self, 2>(
        cpu, at::dmg_log1, at::dmg_log1_idx, texts::kLog1Full, 272,
        {1, rt::read32(cpu, q + f::kind), rt::read32(cpu, q + f::gobj), h, hurt, h + hc::hit_pos, e, half});
  }
  // Runs for a protected contact too, and the answer is still 1.
  call_from<self, at::ftColl_80078488>(cpu, {vp});
  r.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
