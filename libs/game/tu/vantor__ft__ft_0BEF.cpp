// Entry of common state 9: the state started with the flag bits of +0x2219.
#include "game/port.h"
#include "game/shared/kind_state_entry.h"

namespace korv::game::tu::u_vantor_ft_ft_0BEF {
namespace {

namespace at {
constexpr u32 ftCo_800BEFD4 = 0x800BEFD4;
}  // namespace at

void ftCo_800BEFD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  enter_state_setting_flags<at::ftCo_800BEFD4>(cpu, cpu.regs.gpr[3], 9);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800BEFD4, ftCo_800BEFD4, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0BEF
