// Routines the screen's guest code repeats inline in several functions.
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"

#include "base/fatal.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

namespace {

constexpr u32 kAnimObjects = 6;

}  // namespace

void css_find_joint(Cpu& cpu, u32 root, u32 index, u32 slot, u32 site) {
  // The word of all ones ends the finder's variadic list, so one joint is looked up; without it
  // the finder would go on reading arguments that were not passed.
  set_args(cpu, {root, slot, index, ~0u});
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::lb_80011E24, site);
}

void css_request_anim(Cpu& cpu, u32 joint, u32 mask, f64 frame, u32 site) {
  set_fpr(cpu.regs, 1, frame);
  set_args(cpu, {joint, kAnimObjects, mask, at::TUL_AObjReqAnim, 1});
  // By the PowerPC convention a variadic caller sets this bit when float registers carry
  // arguments. The frame travels in f1, so the bit must be set here, while the finder and the stop
  // call clear it.
  cpu.regs.cr |= rt::cr_bit(6);
  call_at_site(cpu, at::TUL_ForeachAnim, site);
}

void css_stop_anim(Cpu& cpu, u32 joint, u32 mask, u32 site) {
  set_args(cpu, {joint, kAnimObjects, mask, at::TUL_AObjStopAnim, kAnimObjects, 0, 0});
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::TUL_ForeachAnim, site);
}

// The request sets the frame, the step applies it to the joints, and the stop then freezes the
// pose. Stopping before the step would leave the old pose standing.
u32 css_joint_anim_frame(Cpu& cpu, const AnimSites& sites, u32 root, u32 index, u32 mask, f64 frame, u32 slot) {
  css_find_joint(cpu, root, index, slot, sites.find);
  css_request_anim(cpu, rt::read32(cpu, slot), mask, frame, sites.request);
  call_at_site(cpu, at::TUL_JObjAnimAll, sites.step, {rt::read32(cpu, slot)});
  css_stop_anim(cpu, rt::read32(cpu, slot), mask, sites.stop);
  return rt::read32(cpu, slot);
}

u8 css_player_setting_value(Cpu& cpu, u32 p, u32 rules_site, u32 name_site) {
  const u32 rules = call_at_site(cpu, at::gmMainLib_GetGameRules, rules_site);
  u8 v = 0;
  if (rt::read8(cpu, rules + 5) == 1)
    v = u8(call_at_site(cpu, at::gm_801685D4, name_site,
                        {p, rt::read8(cpu, entry_of(cpu, p) + match_start::player::name_index)}));
  else
    v = rt::read8(cpu, entry_of(cpu, p) + match_start::player::handicap);
  // Both 0 and 1 come out as 1, while 2 and above pass unchanged, so callers can subtract 1
  // without going negative.
  return v >= 2 ? v : 1;
}

bool css_costume_in_use(Cpu& cpu, u32 p, u8 costume) {
  // The partner screen compares its two entries whatever the slot count says.
  const u32 n = screen_mode(cpu) == cs::kScreenModePartner ? 2 : slot_count(cpu);
  const u32 own = cs::port_state_of(p);
  for (u32 i = 0; i < n; ++i) {
    if (i == p) continue;
    const u32 other = cs::port_state_of(i);
    if (rt::read8(cpu, other + cs::port_state::slot_type) == cs::port_state::kNotInPlay) continue;
    const u8 icon = rt::read8(cpu, other + cs::port_state::icon);
    // Ports that show no character are skipped, so two of them with equal icon values do not count
    // as a clash.
    if (icon > cs::icon::kLastCharacter) continue;
    if (icon != rt::read8(cpu, own + cs::port_state::icon)) continue;
    if (rt::read8(cpu, other + cs::port_state::costume) == costume) return true;
  }
  return false;
}

bool css_costume_in_use(Cpu& cpu, u32 p) {
  return css_costume_in_use(cpu, p, rt::read8(cpu, cs::port_state_of(p) + cs::port_state::costume));
}

void require_choosable_icon(Cpu& cpu, const char* message) {
  // One unlocked icon is enough to return; the message is reached after the whole range has been
  // tried.
  for (u32 k = 0; k <= cs::icon::kLastCharacter; ++k)
    if (rt::read8(cpu, cs::icon_of(k) + cs::icon::unlocked) != 0) return;
  vozaz(message);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
