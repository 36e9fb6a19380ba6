// Item hitboxes against fighters: the detection of the first fighter a
// detector hitbox touches, and the fighters' hitboxes against the item's
// hurtboxes.
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

// The largest finite single. it_802701BC starts the stored distance here, so the first ordinary
// distance it meets passes the less-than test.
constexpr f64 kFltMax = 3.4028234663852886e38;
constexpr u32 kHurtboxActive = 0x48;
constexpr u32 kItemHitSound = 400007;

// A fighter whose state keeps it out of item detection.
bool detection_blocked(Cpu& cpu, u32 f, u32 item) {
  if (flag(cpu, f, ft::coll_interactions_off) || flag(cpu, f, ft::load_flag_e)) return true;
  if (word(cpu, f + ft::x1988) != 0 || word(cpu, f + ft::body_state) != 0) return true;
  if (flag(cpu, f, ft::item_effect_active)) return true;
  // Only the low eight bits of the halfword can meet the item's byte: 0x0104 against a mask of
  // 0x04 blocks the fighter, while 0x0100 passes under every mask.
  return (rt::read16(cpu, f + ft::x1A6A) & rt::read8(cpu, item + it::detect_ignore_mask)) != 0;
}

}  // namespace

// Clears the item's last result, then walks the fighters and returns at the first contact, so list
// order and not distance decides who is recorded. Only capsules with hit_param_b 8 take part. A
// walk without contact leaves detected_fighter at 0, while last_detected_fighter and the
// fighter_detected flag are not reset here.
void it_802701BC(Cpu& cpu) {
  constexpr u32 self = at::it_802701BC;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 item = item_of(cpu, r.gpr[3]);
  set_word(cpu, item + it::detected_fighter, 0);
  store_f32(cpu, item + it::detected_dist, kFltMax);
  for (u32 g = list_head(cpu, kFighterLink); g != 0; g = next_gobj(cpu, g)) {
    const u32 f = gobj_user_data(cpu, g);
    // The player test stands first in the condition, so the guest call is made for each fighter
    // reached, even when detect_option_a lets the owner's side through.
    if (call_from<self, at::ftLib_IsSamePlayer>(cpu, {g, word(cpu, item + it::owner)}) != 0 &&
        !flag(cpu, item, it::detect_option_a))
      continue;
    if (team_rule_applies<self>(cpu) && !flag(cpu, item, it::detect_option_b) &&
        rt::read8(cpu, item + it::team) == rt::read8(cpu, f + ft::team))
      continue;
    if (detection_blocked(cpu, f, item)) continue;
    for (u32 v = 0; v < it::kHitboxCount; ++v) {
      const u32 h = hitbox(item, v);
      if (word(cpu, h + hc::state) == 0 || word(cpu, h + hc::hit_param_b) != kElementNoClash) continue;
      if (!reaches(cpu, h, word(cpu, f + ft::ground_or_air))) continue;
      if (call_from<self, at::lbColl_8000ACFC>(cpu, {f, h}) != 0) continue;
      for (u32 i = 0; i < rt::read8(cpu, f + ft::hurtbox_count); ++i) {
        const u32 b = f + ft::hurtboxes + kFighterHurtboxSize * i;
        if (word(cpu, b + kHurtboxActive) == 0) continue;
        const u32 part = call_from<self, at::ftCommon_8007F804>(cpu, {f});
        // The arguments are loaded after the call above because that call takes its own argument
        // in r3.
        set_args(cpu, {h, b, part});
        set_fpr(r, 1, f32_at(cpu, item + it::scale));
        set_fpr(r, 2, f32_at(cpu, f + ft::scale));
        set_fpr(r, 3, f32_at(cpu, f + ft::cur_pos + 8));
        if (call_from<self, at::lbColl_80007ECC>(cpu) == 0) continue;
        call_from<self, at::it_8026FAC4>(cpu, {item, h, 0, f, 0});
        f64 d = ppc::fsubs(f32_at(cpu, f + ft::cur_pos), f32_at(cpu, item + it::pos));
        // Distance along the first axis only: a fighter at 12 and an item at 20 give -8, turned
        // into 8 here.
        if (fcmp_less(r, d, 0.0)) d = ppc::fneg(d);
        if (fcmp_less(r, d, f32_at(cpu, item + it::detected_dist))) {
          set_word(cpu, item + it::last_detected_fighter, word(cpu, f + ft::gobj));
          set_word(cpu, item + it::detected_fighter, word(cpu, f + ft::gobj));
          set_flag(cpu, item, it::fighter_detected, true);
          store_f32(cpu, item + it::detected_dist, d);
        }
        return;
      }
    }
  }
}

// Tests four hitboxes of each admitted fighter against the item's hurtboxes. A capsule counts
// once, at the first hurtbox it touches, but later capsules of the same fighter are still tried
// and can add damage in the same pass. Each damaging hit is logged as kind 1, which it_80270E30
// reads as a fighter.
void it_802703E8(Cpu& cpu) {
  constexpr u32 self = at::it_802703E8;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 item = item_of(cpu, gobj);
  if (rt::read8(cpu, item + it::hurtbox_count) == 0) return;
  for (u32 g = list_head(cpu, kFighterLink); g != 0; g = next_gobj(cpu, g)) {
    const bool owner_may_hit = flag(cpu, item, it::hit_by_a);
    if (g == word(cpu, item + it::owner) && !owner_may_hit) continue;
    const u32 f = gobj_user_data(cpu, g);
    // A nonzero word here is a GObj that answers for the fighter: it is checked against the item's
    // owner, and its team replaces the fighter's own byte.
    const u32 shared = word(cpu, f + ft::x1198);
    if (shared != 0 && shared == word(cpu, item + it::owner) && !flag(cpu, item, it::hit_by_a)) continue;
    const u8 team = shared == 0 ? rt::read8(cpu, f + ft::team) : u8(call_from<self, at::ftLib_GetTeam>(cpu, {shared}));
    if (team_rule_applies<self>(cpu) && !flag(cpu, item, it::hit_by_b) && rt::read8(cpu, item + it::team) == team)
      continue;
    for (u32 p = 0; p < 4; ++p) {
      const u32 h = f + ft::hitboxes + kFighterHitboxSize * p;
      if (word(cpu, h + hc::state) == 0 || word(cpu, h + hc::hit_param_b) == kElementNoClash) continue;
      if (!(rt::read8(cpu, h + 0x42) & 0x01)) continue;
      if (!reaches(cpu, h, word(cpu, item + it::coll_mode))) continue;
      if (call_from<self, at::lbColl_8000ACFC>(cpu, {item, h}) != 0) continue;
      if (word(cpu, item + it::hurt_mode) == 2) continue;
      u32 hit = 0xFFFFFFFF;
      for (u32 i = 0; i < rt::read8(cpu, item + it::hurtbox_count); ++i) {
        set_args(cpu, {h, hurtbox(item, i), 0, 0});
        set_fpr(r, 1, f32_at(cpu, f + ft::scale));
        set_fpr(r, 2, f32_at(cpu, item + it::scale));
        set_fpr(r, 3, 0.0);
        if (call_from<self, at::lbColl_8000805C>(cpu) != 0) {
          hit = i;
          break;
        }
      }
      if (hit == 0xFFFFFFFF) continue;
      // A marking capsule only leaves the item's GObj in the fighter; it brings no damage, log
      // entry or sound.
      if (word(cpu, h + hc::hit_param_b) == kElementMarking) {
        set_word(cpu, f + ft::detect_hit, gobj);
        continue;
      }
      call_from<self, at::ftColl_80076808>(cpu, {f, h, 0, item, 0});
      const i32 d = whole_damage(cpu, h);
      set_word(cpu, f + ft::attack_hit_lag_damage, u32(d));
      // Whole damages of 7 and 12 in one pass, starting from zero, end with a sum of 19 and a
      // maximum of 12.
      set_word(cpu, item + it::hit_damage_sum, word(cpu, item + it::hit_damage_sum) + u32(d));
      if (i32(word(cpu, item + it::hit_damage_max)) < d) set_word(cpu, item + it::hit_damage_max, u32(d));
      call_from<self, at::it_8026F9AC>(cpu, {1, f, h, item, hurtbox(item, hit)});
      set_args(cpu, {word(cpu, f + ft::gobj), word(cpu, item + it::gobj)});
      set_fpr(r, 1, ppc::to_single(f64(d)));
      call_from<self, at::it_8027B378>(cpu);
      const u32 sound = word(cpu, h + hc::hit_sound_kind);
      const bool soft = sound == 1 || sound == 2;
      // For kind 160 and sound kinds 1 and 2, a 7 in xDD4 swaps the capsule's sound for
      // kItemHitSound and an 8 drops it. Other cases reach the ordinary call below.
      if (word(cpu, item + it::kind) == 160) {
        if (i16(rt::read16(cpu, item + it::xDD4)) == 7 && soft) {
          call_from<self, at::lbAudioAx_800237A8>(cpu, {kItemHitSound, 127, 64});
          continue;
        }
        if (i16(rt::read16(cpu, item + it::xDD4)) == 8 && soft) continue;
      }
      call_from<self, at::lbColl_80005BB0>(cpu, {h, 0xFFFFFFFF});
    }
  }
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
