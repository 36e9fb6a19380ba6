// The grab pass: a fighter's element-8 capsules against the grabbable hurt
// capsules of every other fighter, the nearest one along x being caught.
#include "game/records/gobj.h"
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// Finds which fighter the catch capsules take hold of, keeping the nearest. The entry point clears
// the previous partner and sets the distance to its maximum, then offers each fighter that passes
// the grabbable test to the active catch capsules. A touch goes to record_catch, which overwrites
// the result only for a smaller x distance, so the reset must come before the loop.
constexpr u32 self = at::ftColl_80078A2C;
constexpr u32 caught_again = 0x1A5C;  // GObj
constexpr u32 caught_distance = f::caught_distance;
constexpr u32 grab_mask = f::catch_mask;  // u16
constexpr u32 grab_mask_of_victim = 0x1A6A;
constexpr u32 hurt_grab = 0x48;
constexpr u32 kLargestSingle = 0x7F7FFFFF;
constexpr FlagBit grabbed{0x221B, 0x04};
constexpr FlagBit not_grabbable_a{0x2219, 0x40};
constexpr FlagBit not_grabbable_b{0x222A, 0x80};

bool grabbable(Cpu& cpu, u32 gp, u32 vp) {
  if (flag(cpu, vp, not_grabbable_a) || flag(cpu, vp, not_grabbable_b)) return false;
  // Team members are spared only when the first call answers nonzero and the second answers 0.
  if (call_from<self, at::gm_8016B168>(cpu) != 0 && call_from<self, at::gm_8016B0D4>(cpu) == 0 &&
      rt::read8(cpu, vp + hit::team) == rt::read8(cpu, gp + hit::team))
    return false;
  // Any nonzero state bars a grab, whereas the attack pass spares the body only at 2.
  if (rt::read32(cpu, vp + hit::scripted_state) != 0 || rt::read32(cpu, vp + hit::timed_state) != 0 ||
      flag(cpu, vp, hit::item_state_on))
    return false;
  // One shared bit is enough to refuse: 0x0005 and 0x0004 have 0x0004 in common.
  if ((rt::read16(cpu, vp + grab_mask_of_victim) & rt::read16(cpu, gp + grab_mask)) != 0) return false;
  return !flag(cpu, vp, fighter::controller_off);
}

bool touches_body(Cpu& cpu, u32 gp, u32 vp, u32 c) {
  for (u32 j = 0; j < rt::read8(cpu, vp + hit::hurt_count); ++j) {
    const u32 h = vp + hit::hurt_capsules + j * hurt_capsule::kSize;
    if (rt::read32(cpu, h + hurt_grab) == 0) continue;
    const u32 transform = call_from<self, at::ftCommon_8007F804>(cpu, {vp});
    set_fpr(cpu.regs, 1, f32_at(cpu, gp + f::scale));
    set_fpr(cpu.regs, 2, f32_at(cpu, vp + f::scale));
    set_fpr(cpu.regs, 3, f32_at(cpu, vp + f::cur_pos + 8));
    if (call_from<self, at::lbColl_80007ECC>(cpu, {c, h, transform}) != 0) return true;
  }
  return false;
}

void record_catch(Cpu& cpu, u32 gp, u32 vp, u32 c) {
  rt::Regs& r = cpu.regs;
  // Runs before the distance is compared, so also for a victim that does not end up being held.
  call_from<self, at::ftColl_80076808>(cpu, {gp, c, 0, vp, 0});
  f64 d = ppc::fsubs(f32_at(cpu, vp + f::cur_pos), f32_at(cpu, gp + f::cur_pos));
  if (fcmp_less(r, d, 0.0)) d = ppc::fabs(d);
  // Strictly less, so a tie keeps the earlier fighter. From x 10, victims at 4 and then 13 give 6
  // and 3, and the second replaces the first.
  if (!fcmp_less(r, d, f32_at(cpu, gp + caught_distance))) return;
  rt::write32(cpu, gp + caught_again, rt::read32(cpu, vp + f::gobj));
  rt::write32(cpu, gp + hit::bound_partner, rt::read32(cpu, vp + f::gobj));
  set_flag(cpu, gp, grabbed, true);
  store_f32(cpu, gp + caught_distance, d);
}

}  // namespace

void ftColl_80078A2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, g);
  rt::write32(cpu, gp + hit::bound_partner, 0);
  // These are the bits of the largest finite single, so the first ordinary distance is smaller.
  rt::write32(cpu, gp + caught_distance, kLargestSingle);
  for (u32 p = first_of_list(cpu, kFighterList); p != 0; p = rt::read32(cpu, p + tul_gobj::p_next)) {
    if (call_from<self, at::ftLib_IsSamePlayer>(cpu, {g, p}) != 0) continue;
    const u32 vp = gobj_user_data(cpu, p);
    if (!grabbable(cpu, gp, vp)) continue;
    for (u32 i = 0; i < kCapsules; ++i) {
      const u32 c = attack_capsule(gp, i);
      if (rt::read32(cpu, c + hc::state) == 0 || rt::read32(cpu, c + hc::hit_param_b) != kCatchElement) continue;
      if (!reaches(cpu, c, rt::read32(cpu, vp + f::ground_or_air))) continue;
      if (call_from<self, at::lbColl_8000ACFC>(cpu, {vp, c}) != 0) continue;
      if (!touches_body(cpu, gp, vp, c)) continue;
      if (call_from<self, at::ft_80084CE4>(cpu, {gp, vp}) == 0) record_catch(cpu, gp, vp, c);
      // One touching capsule settles a victim: even if ft_80084CE4 refuses the catch, the
      // remaining capsules are not tried.
      break;
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
