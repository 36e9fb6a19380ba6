// What an item attack capsule's contact with a fighter does: a reflect, a
// stop on the shield, a clash with the fighter's attack, or a hit on its
// body (full, reduced, or the effect of a contact-only item).
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// Effect id given to efSync_Spawn for a stop on the shield, a clash, and a body contact that ends
// without damage being taken.
constexpr u32 kClashEffect = 0x41C;

constexpr u32 item_side_speed = 0xD4;  // f32 of the item common data

// Fighter fields.
constexpr u32 reflect_contact_side = 0x1A2C;  // f32
constexpr u32 reflect_damage_limit = f::reflect_damage_limit;
constexpr u32 reflect_factors = f::reflect_factors;
constexpr u32 too_strong_damage = 0x1A3C;  // s32
constexpr FlagBit reflect_flag{0x2218, 0x04};
constexpr FlagBit reflect_passes{0x2218, 0x08};
constexpr u32 shield_contact_value_copy = 0x1964;
// Running sum over the shield's hits, whereas the four shield_largest fields describe the single
// strongest hit and are replaced together.
constexpr u32 shield_damage = 0x19A0;
constexpr u32 shield_largest = 0x19A4;
constexpr u32 shield_largest_by = 0x19A8;
constexpr u32 shield_largest_side = f::shield_hit_side;
constexpr u32 shield_largest_element = f::shield_hit_element;
constexpr u32 shield_hit_value = 0x19B8;
constexpr u32 shield_last_slot = 0x19BC;
// ftColl_80077688 writes this bit only when the item's owner is a fighter, so read it together
// with shield_last_slot, where 6 marks an owner that is no fighter.
constexpr FlagBit shield_source_is_sub{0x221F, 0x02};
constexpr FlagBit bounce_fixed_angle{0x221B, 0x40};
constexpr FlagBit no_bounce{0x221B, 0x20};
constexpr u32 reduced_largest = 0x1840;
constexpr u32 reduced_block = 0x189C;
// Counts of touched growth and shrink items; ftColl_80077C60 adds one per contact and leaves the
// change of size to whoever reads the counter.
constexpr u32 growth_pending = 0x200C;
constexpr u32 shrink_pending = 0x2010;
constexpr u32 fixed_bounce_angle = 0x2D0;  // f32 of ftCommonData, degrees
constexpr u32 clash_margin = 0x3CC;
// Pi/180 rounded to f32 and then widened, so a product with it equals the one formed from the
// single-precision constant.
constexpr f64 kOneDegree = 0.01745329238474369;  // f32 0x3C8EFA35

// With this bit a capsule reports contact code 5 instead of 0 on a body and 4 instead of 3 in a
// clash, and a reflect that is too strong records its damage in dealt_flag instead of
// dealt_damage.
constexpr FlagBit counted_apart{0x41, 0x04};
constexpr FlagBit shield_code_two{0x41, 0x02};
constexpr FlagBit may_bounce{0x42, 0x10};
constexpr FlagBit hands_shield_value{0x42, 0x08};

constexpr u32 kContactOnlyClass = 4;
constexpr u32 kShrinkKind = 27;
constexpr u32 kGrowthKind = 26;
constexpr u32 kGrantKind = 10;
constexpr u32 kGrantSound = 0xF9;
constexpr u32 kGrantRumble = 0x11;

// K numbers the call site, because ftColl_80077970 can spawn the effect twice in one run. The flag
// is cleared first since a PowerPC variadic call tells its callee in a condition bit whether
// floats are passed in registers.
template <u32 Self, u32 K = rt::kSoleSite>
void spawn_clash_effect(Cpu& cpu, u32 point) {
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn, K>(cpu, {kClashEffect, 0, point});
}

// The side of an item's hit: by position for a slow item, else by its speed.
f64 item_side(Cpu& cpu, u32 ip, u32 fp) {
  rt::Regs& r = cpu.regs;
  const u32 common = rt::read32(cpu, sda_address(cpu, at::it_804D6D28));
  // Both rules agree on the sign: -1.0 for an item that lies right of the fighter or flies left,
  // 1.0 otherwise. A fast item with velocity -2.0 gives -1.0 even if it has already passed the
  // fighter's centre.
  if (fcmp_less(r, ppc::fabs(f32_at(cpu, ip + it::vel)), f32_at(cpu, common + item_side_speed)))
    return fcmp_greater(r, f32_at(cpu, ip + it::pos), f32_at(cpu, fp + f::cur_pos)) ? -1.0 : 1.0;
  return fcmp_less(r, f32_at(cpu, ip + it::vel), 0.0) ? -1.0 : 1.0;
}

// -1.0 when the fighter stands right of the item, 1.0 when it stands left of it or at the same x.
// For the same two positions this is the opposite of the position rule in item_side.
f64 fighter_right_side(Cpu& cpu, u32 fp, u32 ip) {
  return fcmp_greater(cpu.regs, f32_at(cpu, fp + f::cur_pos), f32_at(cpu, ip + it::pos)) ? -1.0 : 1.0;
}

u32 hurt_code(Cpu& cpu, u32 h) { return flag(cpu, h, counted_apart) ? 5 : 0; }

}  // namespace

// Reflect: r3 is the item, r4 its capsule, r5 the fighter. Either the damage exceeds what the
// reflector bears and the fighter notes the excess, or the item is credited to the fighter with
// its stats and damage factors. Both paths store the reflect side.
void ftColl_80077464(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80077464;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 ip = r.gpr[3];
  const u32 h = r.gpr[4];
  const u32 fp = r.gpr[5];
  call_from<self, at::it_8026FAC4>(cpu, {ip, h, 7, fp, 0});
  const i32 d = int_damage(f32_at(cpu, h + hc::damage));
  // The comparison is strict: with a limit of 50, damage 50 is still reflected and 51 is too
  // strong.
  if (i32(rt::read32(cpu, fp + reflect_damage_limit)) < d) {
    const u32 field = flag(cpu, h, counted_apart) ? it::dealt_flag : it::dealt_damage;
    // The field holds a maximum, so a weaker contact leaves the value of a stronger one in place.
    if (i32(rt::read32(cpu, ip + field)) < d) rt::write32(cpu, ip + field, u32(d));
    store_f32(cpu, ip + it::reflect_side, fighter_right_side(cpu, fp, ip));
    rt::write32(cpu, fp + too_strong_damage, u32(d));
  } else {
    rt::write32(cpu, ip + it::last_attacker, rt::read32(cpu, fp + f::gobj));
    // Copies 26 bytes of fighter stats in pieces of 4, 8, 8, 4 and 2, so the item's later hits
    // carry the reflecting fighter's record.
    rt::write32(cpu, ip + it::hit_info, rt::read32(cpu, fp + kFighterStats));
    rt::write64(cpu, ip + it::hit_info + 4, rt::read64(cpu, fp + kFighterStats + 4));
    rt::write64(cpu, ip + it::hit_info + 0xC, rt::read64(cpu, fp + kFighterStats + 0xC));
    rt::write32(cpu, ip + it::hit_info + 0x14, rt::read32(cpu, fp + kFighterStats + 0x14));
    rt::write16(cpu, ip + it::hit_info + 0x18, rt::read16(cpu, fp + kFighterStats + 0x18));
    store_f32(cpu, ip + it::reflect_side, fighter_right_side(cpu, fp, ip));
    store_f32(cpu, ip + it::damage_scale, f32_at(cpu, fp + reflect_factors));
    store_f32(cpu, ip + it::damage_scale + 4, f32_at(cpu, fp + reflect_factors + 4));
    // keeps_owner is written in both directions, but no_takeover is only switched on here; a value
    // set earlier survives a reflect without reflect_passes.
    set_flag(cpu, ip, it::keeps_owner, flag(cpu, fp, reflect_flag));
    if (flag(cpu, fp, reflect_passes)) set_flag(cpu, ip, it::no_takeover, true);
  }
  const f64 speed = f32_at(cpu, ip + it::vel);
  f64 side;
  // Position decides only for a speed of exactly zero, unlike item_side, which falls back to
  // position below a threshold.
  if (fcmp_equal(r, speed, 0.0))
    side = fcmp_greater(r, f32_at(cpu, ip + it::pos), f32_at(cpu, fp + f::cur_pos)) ? -1.0 : 1.0;
  else
    side = fcmp_greater(r, speed, 0.0) ? -1.0 : 1.0;
  store_f32(cpu, fp + reflect_contact_side, side);
}

// Shield stop: r3 is the item, r4 its capsule, r5 the fighter, r6 a contact vector and f1 the
// bounce angle. The item's reaction is set up first, then the shield's damage, the source's slot
// and the record of the strongest hit.
void ftColl_80077688(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80077688;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 ip = r.gpr[3];
  const u32 h = r.gpr[4];
  const u32 fp = r.gpr[5];
  const u32 v = r.gpr[6];
  const f64 value = r.fpr[1].ps0;
  call_from<self, at::it_8026FAC4>(cpu, {ip, h, flag(cpu, h, shield_code_two) ? 2u : 1u, fp, 0});
  const i32 d = int_damage(f32_at(cpu, h + hc::damage));
  if (i32(rt::read32(cpu, ip + it::dealt_damage)) < d) {
    rt::write32(cpu, ip + it::shield_hit, u32(d));
    // The fighter's no_bounce overrules the capsule; without it the capsule's may_bounce decides.
    set_flag(cpu, ip, it::bounce_reaction, flag(cpu, fp, no_bounce) ? false : flag(cpu, h, may_bounce));
    rt::write32(cpu, ip + it::last_hit_fighter, rt::read32(cpu, fp + f::gobj));
    store_f32(cpu, ip + it::clank_dir, item_side(cpu, ip, fp));
    if (flag(cpu, ip, it::bounce_reaction)) {
      if (flag(cpu, fp, bounce_fixed_angle)) {
        // The common angle is in degrees: 90 becomes about 1.5708 radians.
        const f64 theta = ppc::fmuls(kOneDegree, ft_common_f32(cpu, fixed_bounce_angle));
        store_f32(cpu, ip + it::bounce_angle, 0.0);
        set_fpr(r, 1, theta);
        call_from<self, at::cosf>(cpu);
        const f64 c = r.fpr[1].ps0;
        set_fpr(r, 1, theta);
        call_from<self, at::sinf>(cpu);
        const f64 s = r.fpr[1].ps0;
        // Just the sign of the contact vector's x is used, so the item leaves at the fixed angle
        // towards that side; x equal to 0 counts as positive.
        store_f32(cpu, ip + it::bounce_dir, fcmp_greater_or_equal(r, f32_at(cpu, v), 0.0) ? c : ppc::fneg(c));
        store_f32(cpu, ip + it::bounce_dir + 4, s);
        store_f32(cpu, ip + it::bounce_dir + 8, 0.0);
        set_flag(cpu, ip, it::skips_bounce_angle, true);
      } else {
        store_f32(cpu, ip + it::bounce_angle, ppc::frsp(value));
        rt::guest_memmove(cpu, ip + it::bounce_dir, v, 12);
      }
    }
    if (!fcmp_equal(r, f32_at(cpu, fp + shield_hit_value), 0.0))
      store_f32(cpu, ip + it::hit_pause_fixed, f32_at(cpu, fp + shield_hit_value));
  }
  // The capsule's word at 0x34 adjusts the shield damage and may be negative. Damage 10 with a
  // word of 3 adds 13; with -12 the sum is -2 and nothing is added.
  const i32 s = i32(rt::read32(cpu, h + 0x34) + u32(d));
  rt::write32(cpu, fp + shield_damage, rt::read32(cpu, fp + shield_damage) + u32(s > 0 ? s : 0));
  const u32 owner = rt::read32(cpu, ip + it::owner);
  if (call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0) {
    const u32 op = gobj_user_data(cpu, rt::read32(cpu, ip + it::owner));
    rt::write32(cpu, fp + shield_last_slot, rt::read8(cpu, op + f::player_slot));
    set_flag(cpu, fp, shield_source_is_sub, flag(cpu, op, f::is_sub_fighter));
  } else {
    // Slot 6 stands for an owner that is no fighter; shield_source_is_sub keeps its former value
    // on this path.
    rt::write32(cpu, fp + shield_last_slot, 6);
  }
  // Strictly greater, so among equal hits the first one stays recorded with its side, element and
  // item.
  if (i32(rt::read32(cpu, fp + shield_largest)) < d) {
    rt::write32(cpu, fp + shield_largest, u32(d));
    store_f32(cpu, fp + shield_largest_side, fighter_right_side(cpu, fp, ip));
    rt::write32(cpu, fp + shield_largest_element, rt::read32(cpu, h + hc::hit_param_b));
    rt::write32(cpu, fp + shield_largest_by, rt::read32(cpu, ip + it::gobj));
  }
  if (!fcmp_equal(r, f32_at(cpu, fp + shield_hit_value), 0.0) && flag(cpu, h, hands_shield_value))
    store_f32(cpu, fp + shield_contact_value_copy, f32_at(cpu, fp + shield_hit_value));
  spawn_clash_effect<self>(cpu, h + hc::hit_pos);
}

// Clash of item capsule r4 with fighter capsule r6. Two separate tests decide who gives way, so
// both sides can recoil in one call, each with its own effect at the midpoint.
void ftColl_80077970(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80077970;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 mid = r.gpr[1] + 0x28;
  const u32 ip = r.gpr[3];
  const u32 a = r.gpr[4];
  const u32 fp = r.gpr[5];
  const u32 c = r.gpr[6];
  store_contact_midpoint(cpu, mid, a, c);
  const auto truncated = [&](u32 capsule) { return ppc::truncate_to_i32(f32_at(cpu, capsule + hc::damage)); };
  // The fighter's attack recoils unless it beats the item by the margin or more. With a margin of
  // 9, 12 against 5 makes both recoil (3 < 5 and -4 < 12), while 20 against 5 stops only the item,
  // since 11 < 5 fails.
  if (i32(u32(truncated(c)) - ft_common_word(cpu, clash_margin)) < truncated(a)) {
    const i32 damage = int_damage(f32_at(cpu, c + hc::damage));
    enter_group_victim<self, at::lbColl_80008688>(cpu, fp + kAttackCapsules, hc::kFighterSize, c, 3, ip, true);
    set_clash_recoil(cpu, fp, c, damage, ip + it::pos);
    spawn_clash_effect<self, 0>(cpu, mid);
  }
  if (i32(u32(truncated(a)) - ft_common_word(cpu, clash_margin)) < truncated(c)) {
    const i32 damage = int_damage(f32_at(cpu, a + hc::damage));
    call_from<self, at::it_8026FAC4>(cpu, {ip, a, flag(cpu, a, counted_apart) ? 4u : 3u, fp, 0});
    if (i32(rt::read32(cpu, ip + it::clank_damage)) < damage) {
      rt::write32(cpu, ip + it::last_hit_fighter, rt::read32(cpu, fp + f::gobj));
      rt::write32(cpu, ip + it::clank_damage, u32(damage));
      store_f32(cpu, ip + it::clank_dir, item_side(cpu, ip, fp));
    }
    spawn_clash_effect<self, 1>(cpu, mid);
  }
}

// Body contact: r3 is the item, r4 its capsule, r5 the fighter, r6 the hurt capsule. It returns 0
// in r3 for a contact-only item or a refused reduced hit, and 1 otherwise.
void ftColl_80077C60(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80077C60;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 ip = r.gpr[3];
  const u32 h = r.gpr[4];
  const u32 fp = r.gpr[5];
  const u32 hurt = r.gpr[6];
  // Bits 3 to 6 of the first attribute byte hold the class: 0x20 gives 4, the contact-only class.
  const u32 item_class = (rt::read8(cpu, rt::read32(cpu, ip + it::attrs)) & 0x78) >> 3;
  if (item_class == kContactOnlyClass) {
    call_from<self, at::it_8026FAC4, 0>(cpu, {ip, h, hurt_code(cpu, h), fp, 0});
    if (!flag(cpu, fp, fighter::controller_off)) {
      const u32 kind = rt::read32(cpu, ip + it::kind);
      if (kind == kShrinkKind || kind == kGrowthKind) {
        // Clearing the capsule's state ends it, so one item does not trigger its effect again on
        // the next contact test.
        rt::write32(cpu, h + hc::state, 0);
        const u32 counter = fp + (kind == kShrinkKind ? shrink_pending : growth_pending);
        rt::write32(cpu, counter, rt::read32(cpu, counter) + 1);
        rt::write32(cpu, ip + it::dealt_damage, 1);
      } else if (kind == kGrantKind) {
        rt::write32(cpu, h + hc::state, 0);
        rt::write32(cpu, ip + it::dealt_damage, 1);
        const u32 frames = call_from<self, at::it_80272818>(cpu, {ip});
        call_from<self, at::ftColl_8007B7FC>(cpu, {fp, frames});
        call_from<self, at::ft_PlaySFX>(cpu, {fp, kGrantSound, 0x7F, 0x40});
        call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kGrantRumble, 0});
      }
      call_from<self, at::pl_8003E17C>(cpu, {rt::read8(cpu, fp + f::player_slot), bit_of(cpu, fp, f::is_sub_fighter),
                                             rt::read32(cpu, ip + it::gobj)});
    }
    r.gpr[3] = 0;
    return;
  }
  call_from<self, at::it_8026B1D4>(cpu, {rt::read32(cpu, ip + it::gobj), h});
  const f64 m = r.fpr[1].ps0;
  f64 x = scaled_damage(cpu, fp, 0, m);
  // A reduced hit counts only while no full hit is logged, reduced_block is zero and the second
  // victim table lacks this capsule's entry.
  if (is_weak_contact(cpu, h)) {
    if (rt::read32(cpu, sda_address(cpu, at::dmg_log0_idx)) != 0 ||
        !fcmp_equal(r, f32_at(cpu, fp + reduced_block), 0.0) || in_second_victim_table(cpu, fp, h)) {
      r.gpr[3] = 0;
      return;
    }
    call_from<self, at::it_8026FC00>(cpu, {ip, h, hurt_code(cpu, h), fp});
    if (!contact_protected(cpu, fp, hurt)) {
      const i32 a = ppc::truncate_to_i32(x);
      const i32 q = ppc::truncate_to_i32(m);
      // Half of the truncated damage, but a damage of 1 is not halved: 7 gives 3.5 and n becomes
      // 3, 1 stays 1.
      const f64 half = (a == 1 || a == -1) ? 1.0 : ppc::fmuls(0.5, signed_to_single(u32(a)));
      const i32 n = ppc::truncate_to_i32(half);
      if (i32(rt::read32(cpu, fp + reduced_largest)) < n) rt::write32(cpu, fp + reduced_largest, u32(n));
      // The entry's last word is converted only when the log has room for it.
      if (log_has_room<self, 0>(cpu, at::dmg_log1_idx, texts::kLog1Full, 272)) {
        set_fpr(r, 1, (q == 1 || q == -1) ? 1.0 : signed_to_single(u32(q / 2)));
        const u32 word = call_from<self, at::__cvt_fp2unsigned, 0>(cpu);
        write_log_entry(
            cpu, at::dmg_log1, at::dmg_log1_idx,
            {2, rt::read32(cpu, ip + it::kind), rt::read32(cpu, ip + it::gobj), h, hurt, h + hc::hit_pos, half, word});
      }
    }
    // Runs for a protected contact too; protection skips the damage and the log entry but not this
    // call.
    call_from<self, at::ftColl_80078488>(cpu, {fp});
    r.gpr[3] = 1;
    return;
  }
  // A full hit empties the log of reduced hits, so entries gathered earlier no longer count beside
  // it.
  rt::write32(cpu, sda_address(cpu, at::dmg_log1_idx), 0);
  call_from<self, at::it_8026FAC4, 1>(cpu, {ip, h, hurt_code(cpu, h), fp, 0});
  if (fcmp_greater(r, x, signed_to_single(rt::read32(cpu, ip + it::dealt_damage)))) {
    rt::write32(cpu, ip + it::dealt_damage, u32(ppc::truncate_to_i32(x)));
    rt::write32(cpu, ip + it::last_hit_fighter, rt::read32(cpu, fp + f::gobj));
    store_f32(cpu, ip + it::clank_dir, item_side(cpu, ip, fp));
  }
  if (!contact_protected(cpu, fp, hurt)) {
    const bool taken = take_contact_damage<self, 1>(cpu, fp, x, int_damage(x));
    if (taken && log_has_room<self, 2>(cpu, at::dmg_log0_idx, texts::kLog0Full, 227)) {
      set_fpr(r, 1, m);
      const u32 word = call_from<self, at::__cvt_fp2unsigned, 1>(cpu);
      write_log_entry(cpu, at::dmg_log0, at::dmg_log0_idx,
                      {2, rt::read32(cpu, ip + it::kind), rt::read32(cpu, ip + it::gobj), h, hurt, h + hc::hit_pos,
                       f32_at(cpu, h + hc::damage), word});
    }
    // f1 is loaded again because the conversion for the log entry goes through the same register.
    set_fpr(r, 1, x);
    call_from<self, at::ftColl_80078998>(cpu, {rt::read32(cpu, ip + it::gobj), rt::read32(cpu, fp + f::gobj)});
    if (taken) {
      r.gpr[3] = 1;
      return;
    }
  }
  spawn_clash_effect<self>(cpu, h + hc::hit_pos);
  r.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
