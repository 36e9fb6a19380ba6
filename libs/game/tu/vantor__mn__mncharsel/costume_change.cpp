// A port's costume stepped past the costumes other ports show, and the test
// of a costume already shown.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kForward = 0x400;
constexpr u32 kBackward = 0x800;
constexpr u32 kCostumeSound = 2;

// The count belongs to the character kind of the icon the port is on, so it is looked up through
// the icon record.
template <u32 K>
u8 costume_count(Cpu& cpu, u32 state) {
  const u32 kind = rt::read8(cpu, cs::icon_of(rt::read8(cpu, state + cs::port_state::icon)) + cs::icon::kind);
  return u8(call_from<kBody, at::gm_GetNumCostumesForCKind, K>(cpu, {kind}));
}

}  // namespace

void mnCharSel_8025DAA0(Cpu& cpu) { cpu.regs.gpr[3] = css_costume_in_use(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

void mnCharSel_CostumeChange(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  const u32 buttons = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 state = cs::port_state_of(p);
  const u8 old = rt::read8(cpu, state + cs::port_state::costume);
  // Both icon numbers must name a character before the costume is touched; costume_count indexes
  // the icon records with one of them.
  if (rt::read8(cpu, state + cs::port_state::icon) > cs::icon::kLastCharacter ||
      rt::read8(cpu, state + cs::port_state::icon_seen) > cs::icon::kLastCharacter)
    return;
  // Forward wins when both buttons are down.
  if ((buttons & kForward) != 0) {
    do {
      const u32 n = costume_count<0>(cpu, state);
      const u32 next = u32(rt::read8(cpu, state + cs::port_state::costume)) + 1;
      // With 4 costumes, 3 steps to 4 % 4 = 0. The test of n avoids a division by zero.
      rt::write8(cpu, state + cs::port_state::costume, u8(n != 0 ? next % n : next));
    } while (css_costume_in_use(cpu, p));
  } else if ((buttons & kBackward) != 0) {
    do {
      const u8 c = rt::read8(cpu, state + cs::port_state::costume);
      // Going down from 0 wraps to the last costume, 3 of 4.
      rt::write8(cpu, state + cs::port_state::costume, c != 0 ? u8(c - 1) : u8(costume_count<1>(cpu, state) - 1));
    } while (css_costume_in_use(cpu, p));
  }
  // The search may come round to the costume it began with; then there is neither a refresh nor a
  // sound.
  if (rt::read8(cpu, state + cs::port_state::costume) == old) return;
  call_from<kBody, at::mnCharSel_8025DB34>(cpu, {p & 0xFF});
  call_from<kBody, at::lbAudioAx_80024030>(cpu, {kCostumeSound});
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
