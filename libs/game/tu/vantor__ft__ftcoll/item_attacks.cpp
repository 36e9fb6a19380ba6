// The pass of every item's attack capsules against one fighter: its reflect
// and absorb bubbles, its attack capsules (clashes), its shield and its hurt
// capsules, each contact handed to its reaction handler.
#include "game/records/gobj.h"
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// The helpers below make their calls in the name of ftColl_8007925C. The trailing number in
// call_from tells apart several calls to the same target.
constexpr u32 self = at::ftColl_8007925C;
constexpr u32 kNoTouchKind = 158;
constexpr u32 absorb_side = 0x1A40;    // f32
constexpr u32 absorb_amount = 0x1A44;  // s32
constexpr u32 absorb_count = 0x1A48;   // s32
constexpr u32 hurt_grab = 0x48;
constexpr u32 kAbsorbCode = 6;

// The first five offsets lie in fighter data, reached through dp; the three after them belong to
// the item.
constexpr FlagBit reflect_on{0x2218, 0x10};
constexpr FlagBit absorb_on{0x2218, 0x02};
constexpr FlagBit absorb_takes_reflectable{0x2218, 0x01};
constexpr FlagBit shield_point_never{0x221B, 0x20};
constexpr FlagBit shield_point_always{0x221B, 0x40};
constexpr FlagBit hits_own_player{0xDCD, 0x04};
constexpr FlagBit ignores_teams{0xDCD, 0x02};
constexpr FlagBit detected{0xDCE, 0x02};

// These offsets are relative to the item's attack capsule.
constexpr FlagBit reflectable{0x41, 0x01};
constexpr FlagBit absorbable{0x42, 0x80};
constexpr FlagBit shield_stops{0x42, 0x40};
constexpr FlagBit spares_same_facing{0x42, 0x20};
constexpr FlagBit shield_point{0x42, 0x10};
constexpr FlagBit bubble_capable{0x42, 0x08};
constexpr FlagBit grab_capsules_only{0x42, 0x02};
constexpr FlagBit attacks_under_rule{0x138, 0x80};

// Loads the floating-point arguments of the geometry tests: item scale in f1, fighter scale in f2
// and optionally the fighter's z in f3. Calls may overwrite these registers, so this must run
// again before each test and after the transform has been fetched.
void set_scales(Cpu& cpu, u32 ip, u32 dp, bool with_z) {
  set_fpr(cpu.regs, 1, f32_at(cpu, ip + it::scale));
  set_fpr(cpu.regs, 2, f32_at(cpu, dp + f::scale));
  if (with_z) set_fpr(cpu.regs, 3, f32_at(cpu, dp + f::cur_pos + 8));
}

// True when contacts between members of one team are to be skipped. The second query is made only
// if the first returns nonzero.
template <u32 K>
bool rules_allow_teams(Cpu& cpu) {
  return call_from<self, at::gm_8016B168, K>(cpu) != 0 && call_from<self, at::gm_8016B0D4, K>(cpu) == 0;
}

// Marks which of the fighter's attack capsules may clash with this item, one byte each in a shared
// table that clash() reads, and returns how many. Capsules that fail get an explicit 0, so no mark
// from the previous item survives.
u32 build_clash_flags(Cpu& cpu, u32 dp, u32 ip) {
  u32 count = 0;
  const u32 flags = sda_address(cpu, at::ftColl_804D6560);
  for (u32 j = 0; j < kCapsules; ++j) {
    const u32 c = attack_capsule(dp, j);
    const bool ok = rt::read32(cpu, c + hc::state) != 0 && !flag(cpu, c, capsule_flag::no_geometry) &&
                    rt::read32(cpu, c + hc::hit_param_b) != kCatchElement &&
                    flag(cpu, c, capsule_flag::touches_fighters) &&
                    reaches(cpu, c, rt::read32(cpu, ip + it::coll_mode)) &&
                    call_from<self, at::lbColl_8000ACFC, 0>(cpu, {ip, c}) == 0;
    rt::write8(cpu, flags + j, ok ? 1 : 0);
    if (ok) ++count;
  }
  return count;
}

// The item remembers one fighter only, so a later detection replaces an earlier one.
void mark_detected(Cpu& cpu, u32 ip, u32 g) {
  set_flag(cpu, ip, detected, true);
  rt::write32(cpu, ip + it::detect_only_fighter, g);
}

// Tests the item capsule against the reflect bubble, then the absorb bubble. True means a bubble
// took the contact and the capsule needs no further test; missing the reflect bubble still leaves
// absorption possible.
bool reflect_or_absorb(Cpu& cpu, u32 dp, u32 ip, u32 h, f64 zero) {
  if (flag(cpu, dp, reflect_on) && flag(cpu, h, reflectable)) {
    const u32 transform = call_from<self, at::ftCommon_8007F804, 0>(cpu, {dp});
    set_scales(cpu, ip, dp, true);
    if (call_from<self, at::lbColl_80007BCC, 0>(cpu, {h, dp + hit::reflect_bubble, transform, 0}) != 0) {
      call_from<self, at::ftColl_80077464>(cpu, {ip, h, dp});
      return true;
    }
  }
  if (!flag(cpu, dp, absorb_on)) return false;
  // A capsule that is only reflectable can still be absorbed if the fighter's flag allows it.
  if (!flag(cpu, h, absorbable) && !(flag(cpu, dp, absorb_takes_reflectable) && flag(cpu, h, reflectable)))
    return false;
  const u32 transform = call_from<self, at::ftCommon_8007F804, 1>(cpu, {dp});
  set_scales(cpu, ip, dp, true);
  if (call_from<self, at::lbColl_80007BCC, 1>(cpu, {h, dp + hit::absorb_bubble, transform, 0}) == 0) return false;
  call_from<self, at::it_8026FAC4>(cpu, {ip, h, kAbsorbCode, dp, 0});
  const u32 n = whole_through_slot(cpu, cpu.regs.gpr[1] + 0x38, f32_at(cpu, h + hc::damage), zero);
  rt::write32(cpu, ip + it::absorber, rt::read32(cpu, dp));
  // Compares x positions: a fighter at 10 and an item at 4 store the left side, where the item is.
  // Equal positions store the right side.
  const bool right = fcmp_greater(cpu.regs, f32_at(cpu, dp + f::cur_pos), f32_at(cpu, ip + it::pos));
  store_f32(cpu, dp + absorb_side, sda2_f32(cpu, right ? data::kSideLeft : data::kSideRight));
  // A capsule let in only by absorb_takes_reflectable is swallowed without adding to the amount or
  // the count.
  if (flag(cpu, h, absorbable)) {
    rt::write32(cpu, dp + absorb_amount, rt::read32(cpu, dp + absorb_amount) + n);
    rt::write32(cpu, dp + absorb_count, rt::read32(cpu, dp + absorb_count) + 1);
  }
  return true;
}

// The clash step; true when it ended the capsule's tests.
bool clash(Cpu& cpu, u32 g, u32 dp, u32 ip, u32 h) {
  const u32 flags = sda_address(cpu, at::ftColl_804D6560);
  for (u32 j = 0; j < kCapsules; ++j) {
    // The table must have been filled for this same item by build_clash_flags.
    if (rt::read8(cpu, flags + j) == 0) continue;
    const u32 c = attack_capsule(dp, j);
    const u32 he = rt::read32(cpu, h + hc::hit_param_b);
    const u32 ce = rt::read32(cpu, c + hc::hit_param_b);
    // If exactly one of the two capsules is a detector, a touch is noted on the item and nobody
    // clashes; the may_clash flags are not consulted. Two detectors ignore each other.
    if (he == kDetectElement || ce == kDetectElement) {
      if (he == ce) continue;
      set_scales(cpu, ip, dp, false);
      if (call_from<self, at::lbColl_80007AFC, 0>(cpu, {h, c}) == 0) continue;
      mark_detected(cpu, ip, g);
      return true;
    }
    // An ordinary clash needs consent from both capsules. The first touching pair is handed over,
    // and the fighter's remaining capsules are not tried.
    if (!flag(cpu, h, capsule_flag::may_clash) || !flag(cpu, c, capsule_flag::may_clash)) continue;
    set_scales(cpu, ip, dp, false);
    if (call_from<self, at::lbColl_80007AFC, 1>(cpu, {h, c}) == 0) continue;
    call_from<self, at::ftColl_80077970>(cpu, {ip, h, dp, c});
    return true;
  }
  return false;
}

// Values read once per pass and shared by every capsule test.
struct PassConstants {
  f64 facing;
  f64 zero;
};

// Runs one item capsule against one fighter in a fixed order: bubbles, the fighter's attacks,
// shield, hurt capsules. The first contact ends the test, so a reflected or shielded capsule
// cannot also hit the body.
void test_capsule(Cpu& cpu, u32 g, u32 dp, u32 ip, u32 h, u32 clash_count, const PassConstants& k) {
  rt::Regs& r = cpu.regs;
  if (rt::read32(cpu, h + hc::state) == 0 || !flag(cpu, h, capsule_flag::touches_fighters)) return;
  if (!reaches(cpu, h, rt::read32(cpu, dp + f::ground_or_air))) return;
  // With this flag the capsule affects only fighters whose facing differs from the item's.
  if (flag(cpu, h, spares_same_facing) && fcmp_equal(r, f32_at(cpu, dp + f::facing_dir), f32_at(cpu, ip + it::facing)))
    return;
  if (call_from<self, at::gm_8016B1C4>(cpu) != 0 && !flag(cpu, h, attacks_under_rule)) return;
  if (call_from<self, at::lbColl_8000ACFC, 1>(cpu, {dp, h}) != 0) return;
  // A capsule without geometry skips the bubbles and the clash step. The shield and hurt capsule
  // tests still run and receive this value as an argument.
  const u32 no_geometry = flag(cpu, h, capsule_flag::no_geometry) ? 1 : 0;
  const u32 element = rt::read32(cpu, h + hc::hit_param_b);
  if (element != kDetectElement && no_geometry == 0 && flag(cpu, h, bubble_capable) &&
      reflect_or_absorb(cpu, dp, ip, h, k.zero))
    return;
  // The clash table is rebuilt only for a fighter that holds no partner, so the same condition is
  // checked before the count is used.
  if (!flag(cpu, dp, hit::holds_partner) && no_geometry == 0 && clash_count != 0 && clash(cpu, g, dp, ip, h)) return;
  if (element != kDetectElement && flag(cpu, dp, hit::shield_on) && flag(cpu, h, shield_stops) &&
      shield_faces(cpu, dp, ip + it::pos, h, k.facing)) {
    const u32 transform = call_from<self, at::ftCommon_8007F804, 2>(cpu, {dp});
    set_scales(cpu, ip, dp, true);
    if (call_from<self, at::lbColl_80007BCC, 2>(cpu, {h, dp + hit::shield_bubble, transform, no_geometry}) != 0) {
      const u32 point = r.gpr[1] + 0x2C;
      const u32 value = r.gpr[1] + 0x28;
      // The fighter's never flag wins over everything. Otherwise the contact point is worked out
      // if either the capsule or the fighter asks for it.
      if (!flag(cpu, dp, shield_point_never) && (flag(cpu, h, shield_point) || flag(cpu, dp, shield_point_always))) {
        const u32 t = call_from<self, at::ftCommon_8007F804, 3>(cpu, {dp});
        set_fpr(r, 1, f32_at(cpu, ip + it::scale));
        call_from<self, at::lbColl_80007DD8>(cpu, {h, dp + hit::shield_bubble, t, point, value});
      }
      set_fpr(r, 1, f32_at(cpu, value));
      call_from<self, at::ftColl_80077688>(cpu, {ip, h, dp, point});
      return;
    }
  }
  // A detector only needs to touch one hurt capsule. It never reaches the hit handler, and the
  // fighter's hurt states do not hide the fighter from it.
  if (element == kDetectElement) {
    for (u32 n = 0; n < rt::read8(cpu, dp + hit::hurt_count); ++n) {
      const u32 hurt = dp + hit::hurt_capsules + n * hurt_capsule::kSize;
      const u32 transform = call_from<self, at::ftCommon_8007F804, 4>(cpu, {dp});
      set_scales(cpu, ip, dp, true);
      if (call_from<self, at::lbColl_80008248>(cpu, {h, hurt, transform}) != 0) {
        mark_detected(cpu, ip, g);
        return;
      }
    }
    return;
  }
  // State 2, whether scripted or timed, keeps the hit from being tested against the body at all.
  // State 1 does not stop it here; the contact still goes to the handler.
  if (rt::read32(cpu, dp + hit::scripted_state) == 2 || rt::read32(cpu, dp + hit::timed_state) == 2 ||
      !flag(cpu, h, capsule_flag::touches_fighters))
    return;
  for (u32 n = 0; n < rt::read8(cpu, dp + hit::hurt_count); ++n) {
    const u32 hurt = dp + hit::hurt_capsules + n * hurt_capsule::kSize;
    if (flag(cpu, h, grab_capsules_only) && rt::read32(cpu, hurt + hurt_grab) == 0) continue;
    const u32 transform = call_from<self, at::ftCommon_8007F804, 5>(cpu, {dp});
    set_scales(cpu, ip, dp, true);
    if (call_from<self, at::lbColl_8000805C>(cpu, {h, hurt, transform, no_geometry}) == 0) continue;
    // The sound depends on the handler's nonzero answer, but the loop ends either way. One attack
    // capsule therefore reports at most one hurt capsule per pass, the first it touches.
    if (call_from<self, at::ftColl_80077C60>(cpu, {ip, h, dp, hurt}) != 0)
      play_accepted_hit_sound<self>(cpu, dp, h, hurt);
    return;
  }
}

}  // namespace

// Tests every item in the list against the fighter GObj in r3. Whole items are filtered out first
// by kind, owner and team, then the clash table is prepared, and only then are the item's capsules
// tried.
void ftColl_8007925C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 g = cpu.regs.gpr[3];
  const u32 dp = gobj_user_data(cpu, g);
  const PassConstants k{sda2_f32(cpu, data::kSideLeft), sda2_f32(cpu, data::kZero)};
  u32 clash_count = 0;
  for (u32 o = first_of_list(cpu, kItemList); o != 0; o = rt::read32(cpu, o + tul_gobj::p_next)) {
    const u32 ip = gobj_user_data(cpu, o);
    if (rt::read32(cpu, ip + it::kind) == kNoTouchKind) continue;
    // A player's own items pass by unless the item's flag says they hit their owner too.
    if (call_from<self, at::ftLib_IsSamePlayer, 0>(cpu, {g, rt::read32(cpu, ip + it::owner)}) != 0 &&
        !flag(cpu, ip, hits_own_player))
      continue;
    if (rules_allow_teams<0>(cpu) && !flag(cpu, ip, ignores_teams) &&
        rt::read8(cpu, ip + it::team) == rt::read8(cpu, dp + hit::team))
      continue;
    if (!flag(cpu, dp, hit::holds_partner)) {
      // Starting from 0 for each item means that a rejected build leaves no clash possible.
      clash_count = 0;
      bool build = true;
      // While another fighter is credited with this one's hits, its attacks count as that
      // fighter's. They do not clash with items of the credited player or team, under the same
      // exceptions as above.
      if (rt::read32(cpu, dp + hit::credit_owner) != 0) {
        if (call_from<self, at::ftLib_IsSamePlayer, 1>(
                cpu, {rt::read32(cpu, dp + hit::credit_owner), rt::read32(cpu, ip + it::owner)}) != 0 &&
            !flag(cpu, ip, hits_own_player))
          build = false;
        else if (rules_allow_teams<1>(cpu) &&
                 !flag(cpu, ip, ignores_teams) &&
                 rt::read8(cpu, ip + it::team) == rt::read8(cpu, dp + hit::credit_team))
          build = false;
      }
      if (build) clash_count = build_clash_flags(cpu, dp, ip);
    }
    for (u32 i = 0; i < kCapsules; ++i)
      test_capsule(cpu, g, dp, ip, ip + it::hitboxes + i * hc::kItemSize, clash_count, k);
  }
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
