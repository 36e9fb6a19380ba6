// The first boss kind's poke: a pursuit of a point beside the nearest
// opponent (state 359) for a random number of animation ends, then the
// strike (state 360).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_pursuit_attack.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumpoke {
namespace {

namespace at {
constexpr u32 ftVt_PaperCrush_Coll = 0x8015287C;
constexpr u32 ftVt_MS_358_80152880 = 0x80152880;
constexpr u32 ftVt_Poke1_Anim = 0x80152928;
constexpr u32 ftVt_Poke2_Anim = 0x801529D0;
constexpr u32 ftVt_Poke1_IASA = 0x80152A0C;
constexpr u32 ftVt_Poke1_Phys = 0x80152A50;
}  // namespace at

namespace va = vastrum_attributes;

constexpr boss_pursuit::Params kPoke{
    359, 360, va::poke_countdown_high, va::poke_countdown_low, va::poke_offset, va::snap_radius, va::approach_factor};

constexpr game::Port kPorts[] = {
    {at::ftVt_PaperCrush_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_358_80152880, boss_pursuit::pursuit_entry<kPoke>, rt::return_kind::none},
    {at::ftVt_Poke1_Anim, boss_pursuit::pursuit_animation<kPoke>, rt::return_kind::none},
    {at::ftVt_Poke2_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_Poke1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Poke1_Phys, boss_pursuit::pursuit_physics<kPoke>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumpoke
