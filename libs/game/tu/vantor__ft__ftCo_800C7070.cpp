// The entry into the respawn wait, with the two flag bits of its entries.
#include "game/port.h"
#include "game/shared/kind_state_entry.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C7070 {
namespace {

namespace at {
constexpr u32 ftCo_800C7070 = 0x800C7070;
}  // namespace at

constexpr u32 kRebirthWaitState = 13;

void ftCo_800C7070(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kind_state_entry::kGuestFrame);
  enter_state_setting_flags<at::ftCo_800C7070>(cpu, cpu.regs.gpr[3], kRebirthWaitState);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C7070, ftCo_800C7070, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C7070
