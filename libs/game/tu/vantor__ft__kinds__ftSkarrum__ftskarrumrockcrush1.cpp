// The second boss kind's crush down: its input callback.
#include "game/port.h"
#include "game/shared/boss_player_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumrockcrush1 {
namespace {

namespace at {
constexpr u32 ftSr_RockCrushDown_IASA = 0x801581E0;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftSr_RockCrushDown_IASA, boss_player_input<at::ftSr_RockCrushDown_IASA>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumrockcrush1
