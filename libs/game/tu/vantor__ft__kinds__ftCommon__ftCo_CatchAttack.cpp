// The holder's pummel: entered from the hold on the attack button, back to
// the hold when its animation ends.
#include "game/port.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/grab_holder_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchAttack {
namespace {

namespace at {
constexpr u32 fn_800DA4FC = 0x800DA4FC;
constexpr u32 ftCo_CatchAttack_Anim = 0x800DA568;
constexpr u32 ftCo_CatchAttack_IASA = 0x800DA5A4;
constexpr u32 ftCo_CatchAttack_Phys = 0x800DA5A8;
constexpr u32 ftCo_CatchAttack_Coll = 0x800DA5F0;
constexpr u32 fn_800DA618 = 0x800DA618;
constexpr u32 fn_800DA668 = 0x800DA668;
constexpr u32 fn_800DA678 = 0x800DA678;

// Targets outside the pummel: the ground check shared with the grab states, the routine behind
// fn_800DA678, and the one run at the animation's end.
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 fn_800DA054 = 0x800DA054;
constexpr u32 fn_800DA2B0 = 0x800DA2B0;
}  // namespace at

namespace sc = state_callbacks;

// The motion state id that the entry below passes on; the grab and the dash grab use 212 and 214.
constexpr u32 kCatchAttack = 217;

// Three ports here are reached through other entries of the table. The entry names fn_800DA678 and
// fn_800DA668 as its callbacks, and the collision port passes fn_800DA618 to the ground check.
// Since they are named by guest address, each needs its own row. The interrupt port is empty, so
// no input is read there to cut the pummel short.
constexpr game::Port kPorts[] = {
    {at::fn_800DA4FC,
     grab_holder::enter_holding_state<at::fn_800DA4FC, kCatchAttack, at::fn_800DA678, at::fn_800DA668, true>,
     rt::return_kind::none},
    {at::ftCo_CatchAttack_Anim, sc::on_animation_end<at::ftCo_CatchAttack_Anim, at::fn_800DA2B0>,
     rt::return_kind::none},
    {at::ftCo_CatchAttack_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CatchAttack_Phys, grab_holder::hold_physics<at::ftCo_CatchAttack_Phys>, rt::return_kind::none},
    {at::ftCo_CatchAttack_Coll, sc::forward_with<at::ftCo_CatchAttack_Coll, at::ft_800841B8, at::fn_800DA618>,
     rt::return_kind::none},
    {at::fn_800DA618, grab_holder::release_and_fall_both<at::fn_800DA618>, rt::return_kind::none},
    {at::fn_800DA668, grab_holder::clear_release_callback, rt::return_kind::none},
    {at::fn_800DA678, sc::forward<at::fn_800DA678, at::fn_800DA054>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

// The one function visible outside; the table and its addresses stay private to the unnamed
// namespace.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchAttack
