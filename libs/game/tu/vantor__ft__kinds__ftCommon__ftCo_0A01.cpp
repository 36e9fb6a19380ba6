// The CPU player: its state and command scripts, the analysis of its
// surroundings, its target point and island planners, its behaviours by CPU
// type and its per-frame entry and mode dispatch; the ports by topic in the
// folder beside this file.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ftCo_800A3908, ftCo_800A3908, rk::r3},
    {at::ftCo_800A4038, ftCo_800A4038, rk::r3},
    {at::ftCo_800A4768, ftCo_800A4768, rk::r3},
    {at::ftCo_800A49B4, ftCo_800A49B4, rk::none},
    {at::ftCo_800A5294, ftCo_800A5294, rk::r3},
    {at::ftCo_800A6700, ftCo_800A6700, rk::r3},
    {at::ftCo_800A6A98, ftCo_800A6A98, rk::r3},
    {at::ftCo_800A6D2C, ftCo_800A6D2C, rk::r3},
    {at::ftCo_800A6FC4, ftCo_800A6FC4, rk::r3},
    {at::ftCo_800A75DC, ftCo_800A75DC, rk::none},
    {at::ftCo_800B21C8, ftCo_800B21C8, rk::none},
    {at::ftCo_800B24B8, ftCo_800B24B8, rk::none},
    {at::ftCo_800B2790, ftCo_800B2790, rk::none},
    {at::ftCo_800B2AFC, ftCo_800B2AFC, rk::none},
    {at::ftCo_800B33B0, ftCo_800B33B0, rk::none},
    {at::ftCo_800B3900, ftCo_800B3900, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
