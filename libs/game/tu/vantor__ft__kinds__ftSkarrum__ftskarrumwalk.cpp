// The second boss kind's walking states: the input callback of the walk
// loop, the walk wait and the walking shot.
#include "game/port.h"
#include "game/shared/boss_player_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwalk {
namespace {

namespace at {
constexpr u32 ftSr_WalkLoop_IASA = 0x8015798C;
constexpr u32 ftSr_WalkWait_IASA = 0x80157ABC;
constexpr u32 ftSr_WalkShoot_IASA = 0x80157BE8;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftSr_WalkLoop_IASA, boss_player_input<at::ftSr_WalkLoop_IASA>, rt::return_kind::none},
    {at::ftSr_WalkWait_IASA, boss_player_input<at::ftSr_WalkWait_IASA>, rt::return_kind::none},
    {at::ftSr_WalkShoot_IASA, boss_player_input<at::ftSr_WalkShoot_IASA>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwalk
