// The copying kind's copy of the fireball neutral special of the kind with
// the one fireball: one shot with its launch effect per request of the
// script, on the ground and in the air, with switches between the two that
// keep the animation frame and the shot callback.
#include "game/port.h"
#include "game/shared/fireball_throw_states.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialjaskel {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNJk_800F9614 = 0x800F9614;
constexpr u32 ftPv_SpecialNJk_800F9684 = 0x800F9684;
constexpr u32 ftPv_JkSpecialN_Anim = 0x800F96F4;
constexpr u32 ftPv_JkSpecialAirN_Anim = 0x800F9730;
constexpr u32 ftPv_JkSpecialN_IASA = 0x800F976C;
constexpr u32 ftPv_JkSpecialAirN_IASA = 0x800F979C;
constexpr u32 ftPv_JkSpecialN_Phys = 0x800F97CC;
constexpr u32 ftPv_JkSpecialAirN_Phys = 0x800F97EC;
constexpr u32 ftPv_JkSpecialN_Coll = 0x800F980C;
constexpr u32 ftPv_JkSpecialAirN_Coll = 0x800F9880;
constexpr u32 fn_800F98F4 = 0x800F98F4;

constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 it_802C01AC = 0x802C01AC;
}  // namespace at

namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace ft = fireball_throw;
namespace rk = rt::return_kind;

constexpr fireball_throw::Throw kThrow{431, 432, at::fn_800F98F4, at::it_802C01AC, 21, 132, 1201};

constexpr rt::HostFn kGroundEnd = sc::on_animation_end<kBody, c::ft_8008A2BC>;
constexpr rt::HostFn kAirEnd = sc::on_animation_end<kBody, c::ftCo_Fall_Enter>;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;
constexpr rt::HostFn kAirPhys = sc::forward<kBody, c::ft_80084DB0>;

constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialNJk_800F9614, ft::enter<at::ftPv_SpecialNJk_800F9614, kThrow, false>, rk::none},
    {at::ftPv_SpecialNJk_800F9684, ft::enter<at::ftPv_SpecialNJk_800F9684, kThrow, true>, rk::none},
    {at::ftPv_JkSpecialN_Anim, kGroundEnd, rk::none},
    {at::ftPv_JkSpecialAirN_Anim, kAirEnd, rk::none},
    {at::ftPv_JkSpecialN_IASA, sm::when_script_signalled<at::ftPv_JkSpecialN_IASA, at::ftCo_Wait_IASA>, rk::none},
    {at::ftPv_JkSpecialAirN_IASA, sm::when_script_signalled<at::ftPv_JkSpecialAirN_IASA, at::ftCo_Fall_IASA_Inner>,
     rk::none},
    {at::ftPv_JkSpecialN_Phys, kGroundPhys, rk::none},
    {at::ftPv_JkSpecialAirN_Phys, kAirPhys, rk::none},
    {at::ftPv_JkSpecialN_Coll, ft::switch_on_collision<at::ftPv_JkSpecialN_Coll, kThrow, true>, rk::none},
    {at::ftPv_JkSpecialAirN_Coll, ft::switch_on_collision<at::ftPv_JkSpecialAirN_Coll, kThrow, false>, rk::none},
    {at::fn_800F98F4, ft::shoot<kThrow>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialjaskel
