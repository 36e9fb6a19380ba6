// Routines the screen's guest code repeats inline in several functions.
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"

#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

bool css_costume_in_use(Cpu& cpu, u32 p) {
  // The partner screen compares its two entries whatever the slot count says.
  const u32 n = screen_mode(cpu) == cs::kScreenModePartner ? 2 : slot_count(cpu);
  const u32 own = cs::port_state_of(p);
  for (u32 i = 0; i < n; ++i) {
    if (i == p) continue;
    const u32 other = cs::port_state_of(i);
    if (rt::read8(cpu, other + cs::port_state::slot_type) == cs::port_state::kNotInPlay) continue;
    const u8 icon = rt::read8(cpu, other + cs::port_state::icon);
    if (icon > cs::icon::kLastCharacter) continue;
    if (icon != rt::read8(cpu, own + cs::port_state::icon)) continue;
    if (rt::read8(cpu, other + cs::port_state::costume) == rt::read8(cpu, own + cs::port_state::costume)) return true;
  }
  return false;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
