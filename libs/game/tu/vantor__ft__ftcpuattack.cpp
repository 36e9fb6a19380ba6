// The CPU player's attack choice: the exclusions and choosers of one attack
// decision, the attack-phase steps that queue the chosen attack's script,
// the threat scan, the upward attack test and the steering of a guided
// object, with the command scripts behind them; the ports by topic in the
// folder beside this file.
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ftCo_800B4AB0, ftCo_800B4AB0, rk::r3},
    {at::ftCo_800B52AC, ftCo_800B52AC, rk::r3},
    {at::ftCo_800B5AB0, ftCo_800B5AB0, rk::r3},
    {at::ftCo_800B6208, ftCo_800B6208, rk::r3},
    {at::ftCo_800B630C, ftCo_800B630C, rk::r3},
    {at::ftCo_800B63D8, ftCo_800B63D8, rk::none},
    {at::ftCo_800B658C, ftCo_800B658C, rk::none},
    {at::ftCo_800B683C, ftCo_800B683C, rk::none},
    {at::ftCo_800B7180, ftCo_800B7180, rk::none},
    {at::ftCo_800B732C, ftCo_800B732C, rk::r3},
    {at::ftCo_800B7638, ftCo_800B7638, rk::r3},
    {at::ftCo_800B77E8, ftCo_800B77E8, rk::none},
    {at::ftCo_800B885C, ftCo_800B885C, rk::r3},
    {at::ftCo_800B89CC, ftCo_800B89CC, rk::r3},
    {at::ftCo_800B8A9C, ftCo_800B8A9C, rk::r3},
    {at::ftCo_800B9020, ftCo_800B9020, rk::none},
    {at::ftCo_800B920C, ftCo_800B920C, rk::none},
    {at::ftCo_800B92D4, ftCo_800B92D4, rk::none},
    {at::ftCo_800B9340, ftCo_800B9340, rk::none},
    {at::ftCo_800B9504, ftCo_800B9504, rk::none},
    {at::ftCo_800B9704, ftCo_800B9704, rk::none},
    {at::ftCo_800B9790, ftCo_800B9790, rk::r3},
    {at::ftCo_800B98C8, ftCo_800B98C8, rk::r3},
    {at::ftCo_800B9A04, ftCo_800B9A04, rk::r3},
    {at::ftCo_800B9CBC, ftCo_800B9CBC, rk::r3},
    {at::ftCo_800B9F6C, ftCo_800B9F6C, rk::r3},
    {at::ftCo_800B9F90, ftCo_800B9F90, rk::none},
    {at::ftCo_800BA080, ftCo_800BA080, rk::none},
    {at::ftCo_800BA160, ftCo_800BA160, rk::none},
    {at::ftCo_800BA224, ftCo_800BA224, rk::none},
    {at::ftCo_800BA2E8, ftCo_800BA2E8, rk::r3},
    {at::ftCo_800BA674, ftCo_800BA674, rk::none},
    {at::ftCo_800BA9A0, ftCo_800BA9A0, rk::none},
    {at::ftCo_800BB104, ftCo_800BB104, rk::r3},
    {at::ftCo_800BB220, ftCo_800BB220, rk::r3},
    {at::ftCo_800BB768, ftCo_800BB768, rk::r3},
    {at::ftCo_800BB9B4, ftCo_800BB9B4, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
