// Bellun's up special: a rise along the animation that the stick may tilt
// until the script's signal, one turn per script flag, the special fall at
// the end and the special landing while descending after the signal.
#include "game/port.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tilted_rise_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialhi {
namespace {

namespace at {
constexpr u32 ftBl_SpecialHi_Enter = 0x800E1A54;
constexpr u32 ftBl_SpecialAirHi_Enter = 0x800E1AB0;
constexpr u32 ftBl_SpecialHi_Anim = 0x800E1B24;
constexpr u32 ftBl_SpecialAirHi_Anim = 0x800E1B84;
constexpr u32 ftBl_SpecialHi_IASA = 0x800E1BE4;
constexpr u32 ftBl_SpecialAirHi_IASA = 0x800E1D2C;
constexpr u32 ftBl_SpecialHi_Phys = 0x800E1E74;
constexpr u32 ftBl_SpecialAirHi_Phys = 0x800E1EAC;
// Both a port of its own and the landing routine whose address the two collision ports pass on, so
// the ground and air states share one landing.
constexpr u32 ftBl_SpecialHi_CheckLanding = 0x800E1F40;
constexpr u32 ftBl_SpecialHi_Coll = 0x800E1F70;
constexpr u32 ftBl_SpecialAirHi_Coll = 0x800E1FE0;

constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

namespace c = ft_callees;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Special attributes.
constexpr u32 fall_drift = 0x18;
// An offset into the special attributes, not the lag itself. The animation end of both states and
// the special landing are all given it, so changing the value there affects each of these ways to
// land.
constexpr u32 landing_lag = 0x1C;
// Entry, steering and the air physics receive only this offset and find the other values from it,
// so the six have to stay together and in order.
constexpr u32 turn_threshold = 0x20;  // the tilted rise's six values from here

constexpr u32 kGround = 347;
constexpr u32 kAir = 348;

// The ground and air states share their templates for entry, steering, ending and collision. Their
// physics differ: the ground state chooses between two routines by whether the fighter is
// airborne, while the air state has the tilted rise's own.
constexpr game::Port kPorts[] = {
    {at::ftBl_SpecialHi_Enter, tilted_rise::enter<at::ftBl_SpecialHi_Enter, kGround, 24, turn_threshold, false>,
     rk::none},
    {at::ftBl_SpecialAirHi_Enter, tilted_rise::enter<at::ftBl_SpecialAirHi_Enter, kAir, 32, turn_threshold, true>,
     rk::none},
    {at::ftBl_SpecialHi_Anim, sm::special_fall_at_end<at::ftBl_SpecialHi_Anim, 32, 0, 1, 0, fall_drift, landing_lag>,
     rk::none},
    {at::ftBl_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftBl_SpecialAirHi_Anim, 40, 0, 1, 0, fall_drift, landing_lag>, rk::none},
    {at::ftBl_SpecialHi_IASA, tilted_rise::steer<at::ftBl_SpecialHi_IASA, 32, turn_threshold>, rk::none},
    {at::ftBl_SpecialAirHi_IASA, tilted_rise::steer<at::ftBl_SpecialAirHi_IASA, 48, turn_threshold>, rk::none},
    {at::ftBl_SpecialHi_Phys, sm::by_airborne<at::ftBl_SpecialHi_Phys, at::ft_80085154, c::ft_80084FA8>, rk::none},
    {at::ftBl_SpecialAirHi_Phys, tilted_rise::air_rise_phys<at::ftBl_SpecialAirHi_Phys, turn_threshold>, rk::none},
    {at::ftBl_SpecialHi_CheckLanding, tilted_rise::special_landing<at::ftBl_SpecialHi_CheckLanding, landing_lag>,
     rk::none},
    {at::ftBl_SpecialHi_Coll, tilted_rise::collide<at::ftBl_SpecialHi_Coll, at::ftBl_SpecialHi_CheckLanding>, rk::none},
    {at::ftBl_SpecialAirHi_Coll, tilted_rise::collide<at::ftBl_SpecialAirHi_Coll, at::ftBl_SpecialHi_CheckLanding>,
     rk::none},
};
// Rows have to follow ascending guest address, not the order of use; one inserted out of place
// stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialhi
