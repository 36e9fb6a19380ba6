// The CPU player: its input block, command sequences, probes of fighters,
// items and the stage, the choice of target and item, the planning of its
// target point, its decisions and behaviour modes; the ports by topic in the
// folder beside this file.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ftCo_800A229C, ftCo_800A229C, rk::r3},
    {at::ftCo_800A2C80, ftCo_800A2C80, rk::r3},
    {at::ftCo_800A5F4C, ftCo_800A5F4C, rk::r3},
    {at::ftCo_800A61D8, ftCo_800A61D8, rk::r3},
    {at::ftCo_800A648C, ftCo_800A648C, rk::r3},
    {at::ftCo_800A7AAC, ftCo_800A7AAC, rk::none},
    {at::ftCo_800A80E4, ftCo_800A80E4, rk::none},
    {at::ftCo_800A8210, ftCo_800A8210, rk::r3},
    {at::ftCo_800A866C, ftCo_800A866C, rk::none},
    {at::ftCo_800A8940, ftCo_800A8940, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
