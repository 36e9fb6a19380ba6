// The first boss kind's slam: its input callback.
#include "game/port.h"
#include "game/shared/boss_player_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumslam {
namespace {

namespace at {
constexpr u32 ftVt_Slam_IASA = 0x8015512C;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftVt_Slam_IASA, boss_player_input<at::ftVt_Slam_IASA>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumslam
