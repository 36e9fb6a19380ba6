// The first boss kind's backward glide: its input callback.
#include "game/port.h"
#include "game/shared/boss_player_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane1 {
namespace {

namespace at {
constexpr u32 ftVt_BackAirplane1_IASA = 0x801538A8;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftVt_BackAirplane1_IASA, boss_player_input<at::ftVt_BackAirplane1_IASA>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane1
