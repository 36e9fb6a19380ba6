// Jaskel's up special: a rise along the animation that the stick may tilt
// until the script's signal, one turn per script flag, the special fall at
// the end and the special landing while descending after the signal.
#include "game/port.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tilted_rise_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspecialhi {
namespace {

namespace at {
// Each of these addresses keys a row of kPorts. ftJk_SpecialHi_CheckLanding is also passed to both
// collision rows as their landing callback, so it has two uses to keep in step.
constexpr u32 ftJk_SpecialHi_Enter = 0x80143FC8;
constexpr u32 ftJk_SpecialAirHi_Enter = 0x80144024;
constexpr u32 ftJk_SpecialHi_Anim = 0x80144098;
constexpr u32 ftJk_SpecialAirHi_Anim = 0x801440F8;
constexpr u32 ftJk_SpecialHi_IASA = 0x80144158;
constexpr u32 ftJk_SpecialAirHi_IASA = 0x801442A0;
constexpr u32 ftJk_SpecialHi_Phys = 0x801443E8;
constexpr u32 ftJk_SpecialAirHi_Phys = 0x80144420;
constexpr u32 ftJk_SpecialHi_CheckLanding = 0x801444B4;
constexpr u32 ftJk_SpecialHi_Coll = 0x801444E4;
constexpr u32 ftJk_SpecialAirHi_Coll = 0x80144554;

constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

namespace c = ft_callees;
namespace sm = special_move;
namespace tr = tilted_rise;
namespace rk = rt::return_kind;

// Special attributes.
constexpr u32 fall_drift = 0x50;
// Shared by two ways down: the special fall entered at the animation's end and the direct special
// landing both take their lag from here.
constexpr u32 landing_lag = 0x54;
// Six four-byte values fill 0x58 to 0x6F. The down special's attributes begin right after them, at
// 0x70, so this run cannot grow without moving those.
constexpr u32 turn_threshold = 0x58;  // the tilted rise's six values from here

// The grounded and airborne entries start these two states; the false and true at the end of their
// rows mark which is which.
constexpr u32 kGround = 355;
constexpr u32 kAir = 356;

// No handler has a body of its own here: behaviour is set by template arguments, so a changed
// attribute offset or state number must be followed through every row that uses it.
constexpr game::Port kPorts[] = {
    {at::ftJk_SpecialHi_Enter, tr::enter<at::ftJk_SpecialHi_Enter, kGround, 24, turn_threshold, false>, rk::none},
    {at::ftJk_SpecialAirHi_Enter, tr::enter<at::ftJk_SpecialAirHi_Enter, kAir, 32, turn_threshold, true>, rk::none},
    {at::ftJk_SpecialHi_Anim, sm::special_fall_at_end<at::ftJk_SpecialHi_Anim, 32, 0, 1, 0, fall_drift, landing_lag>,
     rk::none},
    {at::ftJk_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftJk_SpecialAirHi_Anim, 40, 0, 1, 0, fall_drift, landing_lag>, rk::none},
    {at::ftJk_SpecialHi_IASA, tr::steer<at::ftJk_SpecialHi_IASA, 32, turn_threshold>, rk::none},
    {at::ftJk_SpecialAirHi_IASA, tr::steer<at::ftJk_SpecialAirHi_IASA, 48, turn_threshold>, rk::none},
    {at::ftJk_SpecialHi_Phys, sm::by_airborne<at::ftJk_SpecialHi_Phys, at::ft_80085154, c::ft_80084FA8>, rk::none},
    {at::ftJk_SpecialAirHi_Phys, tr::air_rise_phys<at::ftJk_SpecialAirHi_Phys, turn_threshold>, rk::none},
    {at::ftJk_SpecialHi_CheckLanding, tr::special_landing<at::ftJk_SpecialHi_CheckLanding, landing_lag>, rk::none},
    {at::ftJk_SpecialHi_Coll, tr::collide<kBody, at::ftJk_SpecialHi_CheckLanding>, rk::none},
    {at::ftJk_SpecialAirHi_Coll, tr::collide<kBody, at::ftJk_SpecialHi_CheckLanding>, rk::none},
};
// Rows must follow ascending addresses, or the build fails.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskelspecialhi
