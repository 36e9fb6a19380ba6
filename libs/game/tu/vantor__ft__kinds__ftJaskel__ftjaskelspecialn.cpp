// Jaskel's neutral special: one fireball with its throw effect per request
// of the action script, on the ground and in the air, with switches between
// the two that keep the animation frame and the shot callback.
#include "game/port.h"
#include "game/shared/fireball_throw_states.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspecialn {
namespace {

namespace at {
// These addresses key the port table and also go into the templates as their own identity.
// FireSpawn's goes into kThrow too, so the callback named there and the table row for ft::shoot
// stay the same number.
constexpr u32 ftJk_SpecialN_Enter = 0x8014267C;
constexpr u32 ftJk_SpecialAirN_Enter = 0x801426EC;
constexpr u32 ftJk_SpecialN_Anim = 0x8014275C;
constexpr u32 ftJk_SpecialAirN_Anim = 0x80142798;
constexpr u32 ftJk_SpecialN_IASA = 0x801427D4;
constexpr u32 ftJk_SpecialAirN_IASA = 0x80142804;
constexpr u32 ftJk_SpecialN_Phys = 0x80142834;
constexpr u32 ftJk_SpecialAirN_Phys = 0x80142854;
constexpr u32 ftJk_SpecialN_Coll = 0x80142874;
constexpr u32 ftJk_SpecialAirN_Coll = 0x801428E8;
constexpr u32 ftJk_SpecialN_FireSpawn = 0x8014295C;

constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 it_802C01AC = 0x802C01AC;
}  // namespace at

namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace ft = fireball_throw;
namespace rk = rt::return_kind;

// Shared by both entries, both collision switches and the shot, so ground and air can't drift
// apart in their states or callback. The spawn address is a guest address and reaches ft::shoot
// through its row in kPorts.
constexpr ft::Throw kThrow{341, 342, at::ftJk_SpecialN_FireSpawn, at::it_802C01AC, 23, 105, 1287};

// The closing flag has opposite senses in two templates: ft::enter takes true for the air form,
// while ft::switch_on_collision takes true for the ground form. Copying a row from one to the
// other needs the flag turned round.
constexpr game::Port kPorts[] = {
    {at::ftJk_SpecialN_Enter, ft::enter<at::ftJk_SpecialN_Enter, kThrow, false>, rk::none},
    {at::ftJk_SpecialAirN_Enter, ft::enter<at::ftJk_SpecialAirN_Enter, kThrow, true>, rk::none},
    {at::ftJk_SpecialN_Anim, sc::on_animation_end<kBody, c::ft_8008A2BC>, rk::none},
    {at::ftJk_SpecialAirN_Anim, sc::on_animation_end<kBody, c::ftCo_Fall_Enter>, rk::none},
    {at::ftJk_SpecialN_IASA, sm::when_script_signalled<kBody, at::ftCo_Wait_IASA>, rk::none},
    {at::ftJk_SpecialAirN_IASA, sm::when_script_signalled<kBody, at::ftCo_Fall_IASA_Inner>, rk::none},
    {at::ftJk_SpecialN_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftJk_SpecialAirN_Phys, sc::forward<kBody, c::ft_80084DB0>, rk::none},
    {at::ftJk_SpecialN_Coll, ft::switch_on_collision<at::ftJk_SpecialN_Coll, kThrow, true>, rk::none},
    {at::ftJk_SpecialAirN_Coll, ft::switch_on_collision<at::ftJk_SpecialAirN_Coll, kThrow, false>, rk::none},
    {at::ftJk_SpecialN_FireSpawn, ft::shoot<kThrow>, rk::none},
};
// A new row belongs at its place by address, not at the end; otherwise the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspecialn
