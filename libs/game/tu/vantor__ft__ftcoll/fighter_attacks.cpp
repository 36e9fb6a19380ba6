// The pass of every other fighter's attack capsules against one fighter: its
// attack capsules (clashes), its shield and its hurt capsules, each contact
// handed to its reaction handler.
#include "game/records/gobj.h"
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// Tests the attack capsules of other fighters against one defender, whose GObj arrives in r3. The
// entry point walks the fighter list, drops attackers on the defender's side or team, and hands
// the remaining capsules to a test that tries clash, shield and body in that order. The defender's
// clash candidates are marked in a byte array in guest memory, so the marks must be rebuilt for an
// attacker before its capsules are tested. Clashes are tried only for attackers that come after
// the defender in the list.
constexpr u32 self = at::ftColl_80078C70;
constexpr FlagBit binds_to_held{0x134, 0x80};
constexpr FlagBit detected_shield{0x221C, 0x04};

// The attacker's team as the pass compares it.
bool same_side(Cpu& cpu, u32 dp, u32 ap) {
  // With a credit owner set, the credited slot replaces the attacker's own: an attacker in slot 2
  // credited to slot 0 spares a defender in slot 0, but this test no longer spares one in slot 2.
  const bool credited = rt::read32(cpu, ap + hit::credit_owner) != 0;
  const u32 slot = rt::read8(cpu, ap + (credited ? hit::credit_slot : f::player_slot));
  return rt::read8(cpu, dp + f::player_slot) == slot;
}

bool same_team(Cpu& cpu, u32 dp, u32 ap) {
  if (call_from<self, at::gm_8016B168>(cpu) == 0) return false;
  if (call_from<self, at::gm_8016B0D4>(cpu) != 0 || flag(cpu, ap, hit::ignores_teams)) return false;
  const u32 team = rt::read8(cpu, ap + (rt::read32(cpu, ap + hit::credit_owner) != 0 ? hit::credit_team : hit::team));
  return rt::read8(cpu, dp + hit::team) == team;
}

// Builds the defender's clash flags for one attacker; gives their count.
u32 build_clash_flags(Cpu& cpu, u32 dp, u32 ap) {
  u32 count = 0;
  const u32 flags = sda_address(cpu, at::ftColl_804D6560);
  // A byte is written for every slot, 0 as well as 1, so no mark from the previous attacker
  // survives. Catch and detect capsules do not clash.
  for (u32 j = 0; j < kCapsules; ++j) {
    const u32 c = attack_capsule(dp, j);
    const u32 element = rt::read32(cpu, c + hc::hit_param_b);
    const bool ok = rt::read32(cpu, c + hc::state) != 0 && !flag(cpu, c, capsule_flag::no_geometry) &&
                    element != kCatchElement && element != kDetectElement && flag(cpu, c, capsule_flag::may_clash) &&
                    flag(cpu, c, capsule_flag::touches_fighters) &&
                    reaches(cpu, c, rt::read32(cpu, ap + f::ground_or_air)) &&
                    call_from<self, at::lbColl_8000ACFC, 0>(cpu, {ap, c}) == 0;
    rt::write8(cpu, flags + j, ok ? 1 : 0);
    if (ok) ++count;
  }
  return count;
}

void set_scales(Cpu& cpu, u32 ap, u32 dp, bool with_z) {
  set_fpr(cpu.regs, 1, f32_at(cpu, ap + f::scale));
  set_fpr(cpu.regs, 2, f32_at(cpu, dp + f::scale));
  if (with_z) set_fpr(cpu.regs, 3, f32_at(cpu, dp + f::cur_pos + 8));
}

// One attacking capsule against the defender: clash, shield, then body.
void test_capsule(Cpu& cpu, u32 g, u32 dp, u32 ap, u32 h, bool passed, u32 clash_count, f64 facing_constant) {
  if (rt::read32(cpu, h + hc::state) == 0 || rt::read32(cpu, h + hc::hit_param_b) == kCatchElement ||
      !flag(cpu, h, capsule_flag::touches_fighters))
    return;
  if (!reaches(cpu, h, rt::read32(cpu, dp + f::ground_or_air))) return;
  const u32 held = rt::read32(cpu, ap + hit::bound_partner);
  // While the attacker holds a partner, such a capsule can reach that partner alone; with nobody
  // held it acts like the others.
  if (flag(cpu, h, binds_to_held) && held != 0 && flag(cpu, ap, hit::holds_partner) && held != g) return;
  if (call_from<self, at::lbColl_8000ACFC, 1>(cpu, {dp, h}) != 0) return;
  const u32 no_geometry = flag(cpu, h, capsule_flag::no_geometry) ? 1 : 0;
  const u32 element = rt::read32(cpu, h + hc::hit_param_b);
  // A clash needs ground_or_air at 0 on both sides, a defender who holds nobody and is not the
  // attacker's bound partner, and at least one marked capsule.
  if (passed && no_geometry == 0 && held != g && rt::read32(cpu, dp + f::ground_or_air) == 0 &&
      rt::read32(cpu, ap + f::ground_or_air) == 0 && !flag(cpu, dp, hit::holds_partner) && element != kDetectElement &&
      flag(cpu, h, capsule_flag::may_clash) && clash_count != 0) {
    const u32 flags = sda_address(cpu, at::ftColl_804D6560);
    for (u32 j = 0; j < kCapsules; ++j) {
      if (rt::read8(cpu, flags + j) == 0) continue;
      const u32 c = attack_capsule(dp, j);
      set_scales(cpu, ap, dp, false);
      if (call_from<self, at::lbColl_80007AFC>(cpu, {h, c}) == 0) continue;
      // A nonzero answer means the attacking capsule was stopped. On 0 it goes on to the remaining
      // marked capsules, then to shield and body.
      if (call_from<self, at::ftColl_8007699C>(cpu, {ap, h, dp, c}) != 0) return;
    }
  }
  if (flag(cpu, dp, hit::shield_on) && shield_faces(cpu, dp, ap + f::cur_pos, h, facing_constant)) {
    const u32 transform = call_from<self, at::ftCommon_8007F804, 0>(cpu, {dp});
    set_scales(cpu, ap, dp, true);
    if (call_from<self, at::lbColl_80007BCC>(cpu, {h, dp + hit::shield_bubble, transform, no_geometry}) != 0) {
      // A detect capsule is not stopped by the shield: it notes the defender and still goes on to
      // the hurt capsules.
      if (element != kDetectElement) {
        call_from<self, at::ftColl_80076CBC>(cpu, {ap, h, dp});
        return;
      }
      set_flag(cpu, ap, detected_shield, true);
      rt::write32(cpu, ap + hit::detected_by, g);
    }
  }
  if (rt::read32(cpu, dp + hit::scripted_state) == 2 || rt::read32(cpu, dp + hit::timed_state) == 2) return;
  for (u32 k = 0; k < rt::read8(cpu, dp + hit::hurt_count); ++k) {
    const u32 hurt = dp + hit::hurt_capsules + k * hurt_capsule::kSize;
    const u32 transform = call_from<self, at::ftCommon_8007F804, 1>(cpu, {dp});
    set_scales(cpu, ap, dp, true);
    if (call_from<self, at::lbColl_8000805C>(cpu, {h, hurt, transform, no_geometry}) == 0) continue;
    if (element == kDetectElement) {
      rt::write32(cpu, ap + hit::detected_by, g);
      return;
    }
    if (call_from<self, at::ftColl_80076ED8>(cpu, {ap, h, dp, hurt}) != 0)
      play_accepted_hit_sound<self>(cpu, dp, h, hurt);
    // The first hurt capsule touched ends the search even if the hit was refused, so overlapping
    // several of them gives one hit per attacking capsule, not several.
    return;
  }
}

}  // namespace

void ftColl_80078C70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 g = cpu.regs.gpr[3];
  const u32 dp = gobj_user_data(cpu, g);
  if (call_from<self, at::gm_8016B1C4>(cpu) != 0) return;
  bool passed = false;
  const f64 facing_constant = sda2_f32(cpu, data::kSideLeft);
  u32 clash_count = 0;
  for (u32 o = first_of_list(cpu, kFighterList); o != 0; o = rt::read32(cpu, o + tul_gobj::p_next)) {
    if (o == g) {
      passed = true;
      continue;
    }
    const u32 ap = gobj_user_data(cpu, o);
    if (same_side(cpu, dp, ap)) continue;
    if (same_team(cpu, dp, ap)) continue;
    if (rt::read32(cpu, ap + hit::credit_owner) == g) continue;
    // An attacker earlier in the list gets no marks; that pair can only clash in a pass with the
    // roles swapped, where this defender comes later.
    if (passed && !flag(cpu, dp, hit::holds_partner)) clash_count = build_clash_flags(cpu, dp, ap);
    for (u32 i = 0; i < kCapsules; ++i)
      test_capsule(cpu, g, dp, ap, attack_capsule(ap, i), passed, clash_count, facing_constant);
  }
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
