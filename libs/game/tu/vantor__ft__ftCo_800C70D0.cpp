// The standing wait for fighter kinds 0 and 17 in place of the respawn wait,
// and the self velocity from the root joint.
#include "game/port.h"
#include "game/shared/kind_state_entry.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C70D0 {
namespace {

namespace at {
constexpr u32 ftCo_800C70D0 = 0x800C70D0;
constexpr u32 ftCo_800C7158 = 0x800C7158;
constexpr u32 ft_8008521C = 0x8008521C;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftCo_800C70D0, enter_state_for_kinds<at::ftCo_800C70D0, 14, 0, 17>, rt::return_kind::none},
    {at::ftCo_800C7158, state_callbacks::forward<at::ftCo_800C7158, at::ft_8008521C>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C70D0
