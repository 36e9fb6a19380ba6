// Items against items: the pass that settles one item's clashes with and
// hits by the other items, and the resolution of the item's logged hits
// into its strongest hit, its hit effects and the damage statistics.
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

constexpr u32 kItemHitSound = 400007;
constexpr u32 kElementTable = at::it_803F1384;
constexpr u32 kHitEventSize = 16;

// Whether the pass skips the pair of self and other: no owners and no
// override, the same player, or the same group byte in a team match.
bool pair_skipped(Cpu& cpu, u32 self_item, u32 other) {
  constexpr u32 self = at::it_802706D0;
  const bool same_owner_ok = flag(cpu, other, it::same_owner_interacts) || flag(cpu, self_item, it::xDCE_20);
  if (word(cpu, self_item + it::owner) == 0 && word(cpu, other + it::owner) == 0 && !same_owner_ok) return true;
  if (call_from<self, at::ftLib_IsFighter, 0>(cpu, {word(cpu, other + it::owner)}) != 0 &&
      call_from<self, at::ftLib_IsFighter, 1>(cpu, {word(cpu, self_item + it::owner)}) != 0 &&
      call_from<self, at::ftLib_IsSamePlayer>(cpu, {word(cpu, self_item + it::owner), word(cpu, other + it::owner)}) != 0 &&
      !(flag(cpu, other, it::same_owner_interacts) || flag(cpu, self_item, it::xDCE_20)))
    return true;
  if (!team_rule_applies<self>(cpu)) return false;
  if (flag(cpu, other, it::detect_option_b) || flag(cpu, self_item, it::hit_by_b)) return false;
  return rt::read8(cpu, other + it::team) == rt::read8(cpu, self_item + it::team);
}

// Marks the owner of an element-11 capsule with the item it met.
void mark_marking(Cpu& cpu, u32 owner_item, u32 met_gobj) {
  rt::write8(cpu, owner_item + 0xDCE, u8(rt::read8(cpu, owner_item + 0xDCE) | 0x02));
  set_word(cpu, owner_item + it::detect_only_fighter, met_gobj);
}

// The clash of the other item's capsule with self's candidates; true when
// it clashed.
bool clash_pass(Cpu& cpu, u32 self_gobj, u32 self_item, u32 other, u32 oc) {
  constexpr u32 self = at::it_802706D0;
  for (u32 k = 0; k < it::kHitboxCount; ++k) {
    if (rt::read8(cpu, candidate_flag(k)) == 0) continue;
    const u32 sc = hitbox(self_item, k);
    const u32 oe = word(cpu, oc + hc::hit_param_b);
    const auto meet = [&](auto site) {
      set_args(cpu, {oc, sc});
      set_fpr(cpu.regs, 1, f32_at(cpu, other + it::scale));
      set_fpr(cpu.regs, 2, f32_at(cpu, self_item + it::scale));
      return call_from<self, at::lbColl_80007AFC, decltype(site)::value>(cpu) != 0;
    };
    if (oe == kElementMarking || word(cpu, sc + hc::hit_param_b) == kElementMarking) {
      if (oe == word(cpu, sc + hc::hit_param_b)) continue;
      if (!meet(std::integral_constant<u32, 0>{})) continue;
      if (word(cpu, oc + hc::hit_param_b) == kElementMarking)
        mark_marking(cpu, other, self_gobj);
      else
        mark_marking(cpu, self_item, word(cpu, other + it::gobj));
      return true;
    }
    if (!(rt::read8(cpu, oc + 0x40) & 0x80) || !(rt::read8(cpu, sc + 0x40) & 0x80)) continue;
    if (!meet(std::integral_constant<u32, 1>{})) continue;
    call_from<self, at::it_8026FE68>(cpu, {other, oc, self_item, sc});
    return true;
  }
  return false;
}

// The direction value A or B of an attacker against a position x.
f64 attacker_direction(Cpu& cpu, u32 attacker, f64 target_x, u32 threshold_field, bool slow_a_when_ahead,
                       bool fast_b_when_negative) {
  rt::Regs& r = cpu.regs;
  const f64 zero = sda2_f32(cpu, data::kSignThreshold);
  const f64 v = f32_at(cpu, attacker + it::vel);
  const f64 speed = fcmp_less(r, v, zero) ? ppc::fneg(v) : v;
  const f64 slow = f32_at(cpu, common_data(cpu) + threshold_field);
  const f64 a = sda2_f32(cpu, data::kDirectionA);
  const f64 b = sda2_f32(cpu, data::kDirectionB);
  if (fcmp_less(r, speed, slow)) {
    const bool ahead = slow_a_when_ahead ? fcmp_greater(r, f32_at(cpu, attacker + it::pos), target_x)
                                         : fcmp_greater(r, target_x, f32_at(cpu, attacker + it::pos));
    return ahead ? a : b;
  }
  const bool negative = fcmp_less(r, v, zero);
  return fast_b_when_negative ? (negative ? b : a) : (negative ? a : b);
}

// An ordinary capsule of the other item against self's hurt capsules;
// the first touched takes the hit.
void hurt_pass(Cpu& cpu, u32 self_item, u32 other, u32 oc) {
  constexpr u32 self = at::it_802706D0;
  rt::Regs& r = cpu.regs;
  if (word(cpu, self_item + it::hurt_mode) == 2) return;
  for (u32 i = 0; i < rt::read8(cpu, self_item + it::hurtbox_count); ++i) {
    set_args(cpu, {oc, hurtbox(self_item, i), 0, 0});
    set_fpr(r, 1, f32_at(cpu, other + it::scale));
    set_fpr(r, 2, f32_at(cpu, self_item + it::scale));
    set_fpr(r, 3, sda2_f32(cpu, data::kSignThreshold));
    if (call_from<self, at::lbColl_8000805C>(cpu) == 0) continue;
    const u32 kind = (rt::read8(cpu, oc + 0x41) & 0x08) ? 8 : 0;
    call_from<self, at::it_8026FAC4>(cpu, {other, oc, kind, self_item, 0});
    store_f32(cpu, other + it::clank_dir,
              attacker_direction(cpu, other, f32_at(cpu, self_item + it::pos), 0xD4, true, false));
    const u32 slot = r.gpr[1] + 32;
    store_f64(cpu, slot, ppc::fctiwz(f32_at(cpu, oc + hc::damage)));
    const u32 d = word(cpu, slot + 4);
    set_word(cpu, other + it::dealt_damage, d);
    set_word(cpu, other + it::last_hit_fighter, 0);
    set_word(cpu, other + it::clank_kind, word(cpu, self_item + it::kind));
    copy_words(cpu, other + it::clank_pos, self_item + it::pos, 12);
    set_word(cpu, self_item + it::hit_damage_sum, word(cpu, self_item + it::hit_damage_sum) + d);
    if (i32(d) > i32(word(cpu, self_item + it::hit_damage_max))) set_word(cpu, self_item + it::hit_damage_max, d);
    call_from<self, at::it_8026F9AC>(cpu, {2, other, oc, self_item, hurtbox(self_item, i)});
    set_args(cpu, {word(cpu, other + it::gobj), word(cpu, self_item + it::gobj)});
    set_word(cpu, slot + 4, d ^ 0x80000000u);
    set_word(cpu, slot, 0x43300000);
    set_fpr(r, 1, ppc::fsubs(f64_at(cpu, slot), r.fpr[31].ps0));
    call_from<self, at::it_8027B408>(cpu);
    const u32 sound = word(cpu, oc + hc::hit_sound_kind);
    const bool soft = sound == 1 || sound == 2;
    if (i32(word(cpu, self_item + it::kind)) == 160 && i16(rt::read16(cpu, self_item + it::xDD4)) == 7 && soft) {
      call_from<self, at::lbAudioAx_800237A8>(cpu, {kItemHitSound, 127, 64});
    } else if (!(i32(word(cpu, self_item + it::kind)) == 160 && i16(rt::read16(cpu, self_item + it::xDD4)) == 8 &&
                 soft)) {
      call_from<self, at::lbColl_80005BB0>(cpu, {oc, 0xFFFFFFFF});
    }
    return;
  }
}

}  // namespace

void it_802706D0(Cpu& cpu) {
  constexpr u32 self = at::it_802706D0;
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 120, 30, 112, 16, 40);
  const u32 self_gobj = r.gpr[3];
  const u32 self_item = item_of(cpu, self_gobj);
  set_fpr(r, 30, sda2_f32(cpu, data::kSignThreshold));
  r.fpr[31].ps0 = sda2_f64(cpu, data::kSignedBias);
  bool passed_self = false;
  for (u32 g = list_head(cpu, kItemLink); g != 0; g = next_gobj(cpu, g)) {
    const u32 other = item_of(cpu, g);
    if (g == self_gobj) {
      passed_self = true;
      continue;
    }
    if (pair_skipped(cpu, self_item, other)) continue;
    u32 candidates = 0;
    if (passed_self && !flag(cpu, self_item, it::fighter_detected)) {
      for (u32 i = 0; i < it::kHitboxCount; ++i) {
        const u32 sc = hitbox(self_item, i);
        const bool eligible = word(cpu, sc + hc::state) != 0 && word(cpu, sc + hc::hit_param_b) != kElementNoClash &&
                              reaches(cpu, sc, word(cpu, other + it::coll_mode)) &&
                              call_from<self, at::lbColl_8000ACFC, 0>(cpu, {other, sc}) == 0;
        rt::write8(cpu, candidate_flag(i), eligible ? 1 : 0);
        if (eligible) ++candidates;
      }
    }
    for (u32 j = 0; j < it::kHitboxCount; ++j) {
      const u32 oc = hitbox(other, j);
      if (word(cpu, oc + hc::state) == 0 || !(rt::read8(cpu, oc + 0x42) & 0x01)) continue;
      if (!reaches(cpu, oc, word(cpu, self_item + it::coll_mode))) continue;
      if (call_from<self, at::lbColl_8000ACFC, 1>(cpu, {self_item, oc}) != 0) continue;
      if (passed_self && !flag(cpu, self_item, it::fighter_detected) && candidates != 0 &&
          clash_pass(cpu, self_gobj, self_item, other, oc))
        continue;
      if (rt::read8(cpu, self_item + it::hurtbox_count) == 0) continue;
      if (word(cpu, oc + hc::hit_param_b) != kElementMarking) {
        hurt_pass(cpu, self_item, other, oc);
        continue;
      }
      for (u32 i = 0; i < rt::read8(cpu, self_item + it::hurtbox_count); ++i) {
        set_args(cpu, {oc, hurtbox(self_item, i), 0});
        set_fpr(r, 1, f32_at(cpu, other + it::scale));
        set_fpr(r, 2, f32_at(cpu, self_item + it::scale));
        set_fpr(r, 3, sda2_f32(cpu, data::kSignThreshold));
        if (call_from<self, at::lbColl_80008248>(cpu) != 0) mark_marking(cpu, other, self_gobj);
      }
    }
  }
  leave_float_saved_frame(cpu, frame);
}

namespace {

// The knockback of an attacking capsule against the item, in the guest's
// operand order; `item` gives the damage terms and the attribute factor.
f64 event_knockback(Cpu& cpu, u32 item, u32 capsule) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = common_data(cpu);
  const u32 attrs = word(cpu, item + it::attrs);
  const f64 f29 = sda2_f32(cpu, data::kGrowthScale);
  const f64 f30 = sda2_f64(cpu, data::kUnsignedBias);
  const f64 f31 = sda2_f64(cpu, data::kSignedBias);
  const auto as_single = [&](u32 slot, u32 low, f64 bias) {
    return ppc::fsubs(magic_double(cpu, sp + slot, low, WordOrder::low_first), bias);
  };
  const u32 set = word(cpu, capsule + hc::fixed_strength);
  if (set != 0) {
    const f64 s = as_single(80, set, f30);
    const f64 g = as_single(88, word(cpu, capsule + hc::growth_percent), f30);
    const f64 b = as_single(72, word(cpu, capsule + hc::base_strength), f30);
    const f64 inner = ppc::fmuls(f32_at(cpu, c + 0xA4), ppc::fmuls(f32_at(cpu, c + 0xA8), s));
    const f64 sum = ppc::fmadds(f32_at(cpu, c + 0xA8), f32_at(cpu, c + 0xA0), inner);
    const f64 scaled = ppc::fmuls(f32_at(cpu, attrs + 0x1C), sum);
    const f64 k = ppc::fmadds(f32_at(cpu, c + 0xAC), scaled, f32_at(cpu, c + 0xB0));
    return ppc::fmadds(ppc::fmuls(f29, g), k, b);
  }
  const f64 p0 = as_single(80, word(cpu, item + it::damage_total) ^ 0x80000000u, f31);
  const f64 p1 = as_single(88, word(cpu, item + it::hit_damage_sum) ^ 0x80000000u, f31);
  const f64 d = f32_at(cpu, capsule + hc::damage);
  const f64 p = ppc::fadds(p0, p1);
  const f64 g = as_single(72, word(cpu, capsule + hc::growth_percent), f30);
  const f64 b = as_single(64, word(cpu, capsule + hc::base_strength), f30);
  const f64 inner = ppc::fmuls(f32_at(cpu, c + 0xA4), ppc::fmuls(d, p));
  const f64 sum = ppc::fmadds(f32_at(cpu, c + 0xA0), p, inner);
  const f64 scaled = ppc::fmuls(f32_at(cpu, attrs + 0x1C), sum);
  const f64 k = ppc::fmadds(f32_at(cpu, c + 0xAC), scaled, f32_at(cpu, c + 0xB0));
  return ppc::fmadds(ppc::fmuls(f29, g), k, b);
}

// The hit effect of one event.
void hit_effect(Cpu& cpu, u32 gobj, u32 item, u32 capsule) {
  constexpr u32 self = at::it_80270E30;
  const u32 sp = cpu.regs.gpr[1];
  const i32 c = i32(word(cpu, item + it::item_class));
  clear_float_args_flag(cpu);
  if (c == 4 || c == 6) {
    store_f32(cpu, sp + 24, f32_at(cpu, capsule + hc::damage));
    const i32 id = i32(word(cpu, kElementTable + 4 * word(cpu, capsule + hc::hit_param_b)));
    const u32 pos = capsule + hc::hit_pos;
    if (id == 1000)
      call_from<self, at::efSync_Spawn, 0>(cpu, {1000, gobj, pos, sp + 24});
    else if (id == 1001 || id == 1002 || id == 1004 || id == 1046 || id == 1145)
      call_from<self, at::efSync_Spawn, 1>(cpu, {u32(id), gobj, pos, item});
    else if (id == 1005)
      call_from<self, at::efSync_Spawn, 2>(cpu, {1005, gobj, pos, item + it::facing});
    return;
  }
  copy_words(cpu, sp + 44, capsule + hc::hit_pos, 12);
  call_from<self, at::efSync_Spawn, 3>(cpu, {1000, gobj, sp + 44, capsule + hc::damage});
}

}  // namespace

void it_80270E30(Cpu& cpu) {
  constexpr u32 self = at::it_80270E30;
  rt::Regs& r = cpu.regs;
  const u32 entry_r26 = r.gpr[26];
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 168, 27, 160, 24, 96);
  const u32 gobj = r.gpr[3];
  if (word(cpu, at::it_804D6D18) == 0) {
    leave_float_saved_frame(cpu, frame);
    return;
  }
  const u32 item = item_of(cpu, gobj);
  f64 largest = sda2_f32(cpu, data::kDirectionA);
  bool strongest_set = false;
  u32 strongest = 0;
  for (u32 n = 0; n < word(cpu, at::it_804D6D18); ++n) {
    const u32 event = at::it_804A0E70 + kHitEventSize * n;
    const u32 capsule = word(cpu, event + 8);
    f64 kb = event_knockback(cpu, item, capsule);
    const f64 cap = f32_at(cpu, common_data(cpu) + 0x9C);
    if (fcmp_greater_or_equal(r, kb, cap)) kb = cap;
    if (!flag(cpu, item, it::xDCF_40)) hit_effect(cpu, gobj, item, word(cpu, event + 8));
    if (fcmp_greater(r, kb, largest)) {
      largest = kb;
      strongest = n;
      strongest_set = true;
    }
  }
  if (!strongest_set) {
    // No event beat the starting value: the guest indexes with the
    // caller's r26.
    rt::check_unset_register(cpu);
    strongest = entry_r26;
  }
  const u32 event = at::it_804A0E70 + kHitEventSize * strongest;
  const i32 kind = i32(word(cpu, event));
  if (kind == 1) {
    const u32 f = word(cpu, event + 4);
    set_word(cpu, item + it::fighter_slot, rt::read8(cpu, f + ft::player_slot));
    set_word(cpu, item + it::owner_candidate, word(cpu, f + ft::gobj));
    set_word(cpu, item + it::second_owner_candidate, 0);
    const bool ahead = fcmp_greater(r, f32_at(cpu, item + it::pos), f32_at(cpu, f + ft::cur_pos));
    store_f32(cpu, item + it::xCCC, sda2_f32(cpu, ahead ? data::kDirectionA : data::kDirectionB));
    call_from<self, at::it_8027B4A4>(cpu, {word(cpu, f + ft::gobj), gobj});
  } else if (kind == 2) {
    const u32 attacker = word(cpu, event + 4);
    const u32 owner = word(cpu, attacker + it::owner);
    if (owner != 0 && call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0) {
      set_word(cpu, item + it::fighter_slot, rt::read8(cpu, gobj_user_data(cpu, owner) + ft::player_slot));
      set_word(cpu, item + it::owner_candidate, 0);
      set_word(cpu, item + it::second_owner_candidate, owner);
    } else {
      set_word(cpu, item + it::fighter_slot, 6);
      set_word(cpu, item + it::owner_candidate, 0);
      set_word(cpu, item + it::second_owner_candidate, 0);
    }
    set_word(cpu, item + it::xCB4, word(cpu, attacker + it::kind));
    copy_words(cpu, item + it::xCE0, attacker + it::pos, 12);
    store_f32(cpu, item + it::xCCC,
              attacker_direction(cpu, attacker, f32_at(cpu, item + it::pos), 0x78, false, true));
    call_from<self, at::it_8027B508>(cpu, {word(cpu, attacker + it::gobj), gobj});
  }
  const u32 capsule = word(cpu, event + 8);
  set_word(cpu, item + it::xCAC, word(cpu, capsule + hc::hit_param_a));
  store_f32(cpu, item + it::hit_strength, largest);
  set_word(cpu, item + it::xCC4, word(cpu, word(cpu, event + 8) + hc::hit_param_b));
  const u8 mark = u8(((rt::read8(cpu, word(cpu, event + 8) + 0x43) >> 7) & 1) << 1);
  rt::write8(cpu, item + 0xDCF, u8((rt::read8(cpu, item + 0xDCF) & 0xFD) | mark));
  leave_float_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
