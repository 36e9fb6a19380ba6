// The second boss kind's drill: its input callback.
#include "game/port.h"
#include "game/shared/boss_player_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumdrill {
namespace {

namespace at {
constexpr u32 ftSr_Drill_IASA = 0x80157CEC;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftSr_Drill_IASA, boss_player_input<at::ftSr_Drill_IASA>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumdrill
