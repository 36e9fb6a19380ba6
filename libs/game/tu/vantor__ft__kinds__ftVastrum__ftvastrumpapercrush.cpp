// The first boss kind's crushing states: the input callback of the crush
// down and of the paper crush.
#include "game/port.h"
#include "game/shared/boss_player_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumpapercrush {
namespace {

namespace at {
constexpr u32 ftVt_RockCrushDown_IASA = 0x80152670;
constexpr u32 ftVt_PaperCrush_IASA = 0x80152774;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftVt_RockCrushDown_IASA, boss_player_input<at::ftVt_RockCrushDown_IASA>, rt::return_kind::none},
    {at::ftVt_PaperCrush_IASA, boss_player_input<at::ftVt_PaperCrush_IASA>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumpapercrush
