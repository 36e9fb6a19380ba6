// Jaskel's down special: a spin that rises on presses of the special
// button while the script's window is open, steered by the stick under a
// speed limit that the script can make shrink, tilted to the floor on the
// ground, and ended in the idle state, the fall or the special fall.
#include "game/port.h"
#include "game/shared/rising_spin_states.h"
#include "game/shared/tilt_reset_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspeciallw {
namespace {

namespace at {
constexpr u32 ftJk_SpecialLw_UpdateRot = 0x801445C4;
constexpr u32 ftJk_SpecialLw_Enter = 0x801445F0;
constexpr u32 ftJk_SpecialAirLw_Enter = 0x80144708;
constexpr u32 ftJk_SpecialLw_Anim = 0x80144830;
constexpr u32 ftJk_SpecialAirLw_Anim = 0x8014487C;
constexpr u32 ftJk_SpecialLw_IASA = 0x80144950;
constexpr u32 ftJk_SpecialAirLw_IASA = 0x80144954;
constexpr u32 ftJk_SpecialLw_Phys = 0x80144958;
constexpr u32 ftJk_SpecialAirLw_Phys = 0x80144A7C;
constexpr u32 ftJk_SpecialLw_Coll = 0x80144B38;
constexpr u32 ftJk_SpecialAirLw_Coll = 0x80144CEC;

constexpr u32 ftJk_SpecialLw_CollisionBox = 0x803D0AE8;
}  // namespace at

namespace rs = rising_spin;
namespace rk = rt::return_kind;

// Kind variable: the rise used in this stay in the air.
constexpr u32 rise_used = 0x222C;
constexpr u32 kSpinAttributes = 0x70;
constexpr u32 kSpinEffect = 1289;

constexpr rs::Spin kSpin{
    357, 358, kSpinEffect, at::ftJk_SpecialLw_CollisionBox, rise_used, kSpinAttributes, at::ftJk_SpecialLw_UpdateRot};

constexpr game::Port kPorts[] = {
    {at::ftJk_SpecialLw_UpdateRot, upright_part<kBody>, rk::none},
    {at::ftJk_SpecialLw_Enter, rs::enter<at::ftJk_SpecialLw_Enter, kSpin, false>, rk::none},
    {at::ftJk_SpecialAirLw_Enter, rs::enter<at::ftJk_SpecialAirLw_Enter, kSpin, true>, rk::none},
    {at::ftJk_SpecialLw_Anim, idle_at_end_upright<kBody>, rk::none},
    {at::ftJk_SpecialAirLw_Anim, rs::air_anim<at::ftJk_SpecialAirLw_Anim, kSpin>, rk::none},
    {at::ftJk_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftJk_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftJk_SpecialLw_Phys, rs::ground_phys<at::ftJk_SpecialLw_Phys, kSpin>, rk::none},
    {at::ftJk_SpecialAirLw_Phys, rs::air_phys<at::ftJk_SpecialAirLw_Phys, kSpin>, rk::none},
    {at::ftJk_SpecialLw_Coll, rs::ground_coll<at::ftJk_SpecialLw_Coll, kSpin>, rk::none},
    {at::ftJk_SpecialAirLw_Coll, rs::air_coll<at::ftJk_SpecialAirLw_Coll, kSpin>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspeciallw
