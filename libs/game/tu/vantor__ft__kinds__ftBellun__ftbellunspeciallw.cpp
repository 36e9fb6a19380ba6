// Bellun's down special: a spin that rises on presses of the special
// button while the script's window is open, steered by the stick under a
// speed limit that the script can make shrink, tilted to the floor on the
// ground, and ended in the idle state, the fall or the special fall.
#include "game/port.h"
#include "game/shared/rising_spin_states.h"
#include "game/shared/tilt_reset_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspeciallw {
namespace {

namespace at {
constexpr u32 updateRot = 0x800E2050;
constexpr u32 ftBl_SpecialLw_Enter = 0x800E207C;
constexpr u32 ftBl_SpecialAirLw_Enter = 0x800E2194;
constexpr u32 ftBl_SpecialLw_Anim = 0x800E22BC;
constexpr u32 ftBl_SpecialAirLw_Anim = 0x800E2308;
constexpr u32 ftBl_SpecialLw_IASA = 0x800E23DC;
constexpr u32 ftBl_SpecialAirLw_IASA = 0x800E23E0;
constexpr u32 ftBl_SpecialLw_Phys = 0x800E23E4;
constexpr u32 ftBl_SpecialAirLw_Phys = 0x800E2508;
constexpr u32 ftBl_SpecialLw_Coll = 0x800E25C4;
constexpr u32 ftBl_SpecialAirLw_Coll = 0x800E2778;

constexpr u32 coll_box = 0x803C72A0;
}  // namespace at

namespace rs = rising_spin;
namespace rk = rt::return_kind;

constexpr rs::Spin kSpin{349, 350, 1148, at::coll_box, 0x2234, 0x38, at::updateRot};

constexpr game::Port kPorts[] = {
    {at::updateRot, upright_part<kBody>, rk::none},
    {at::ftBl_SpecialLw_Enter, rs::enter<at::ftBl_SpecialLw_Enter, kSpin, false>, rk::none},
    {at::ftBl_SpecialAirLw_Enter, rs::enter<at::ftBl_SpecialAirLw_Enter, kSpin, true>, rk::none},
    {at::ftBl_SpecialLw_Anim, idle_at_end_upright<kBody>, rk::none},
    {at::ftBl_SpecialAirLw_Anim, rs::air_anim<at::ftBl_SpecialAirLw_Anim, kSpin>, rk::none},
    {at::ftBl_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftBl_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftBl_SpecialLw_Phys, rs::ground_phys<at::ftBl_SpecialLw_Phys, kSpin>, rk::none},
    {at::ftBl_SpecialAirLw_Phys, rs::air_phys<at::ftBl_SpecialAirLw_Phys, kSpin>, rk::none},
    {at::ftBl_SpecialLw_Coll, rs::ground_coll<at::ftBl_SpecialLw_Coll, kSpin>, rk::none},
    {at::ftBl_SpecialAirLw_Coll, rs::air_coll<at::ftBl_SpecialAirLw_Coll, kSpin>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspeciallw
