// The second boss kind's backward exit: its input callback.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackdisappear {
namespace {

namespace at {
constexpr u32 ftSr_BackDisappear_IASA = 0x80159A08;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftSr_BackDisappear_IASA, boss_states::player_input, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackdisappear
