// Fighter common helpers: the stage light entity's render callback, whose
// code this unit shares with the stage core.
#include "game/port.h"
#include "game/shared/stage_light_render.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09F4 {
namespace {

namespace at {
constexpr u32 ftCo_8009F54C = 0x8009F54C;
}  // namespace at

void ftCo_8009F54C(Cpu& cpu) { render_stage_lights(cpu); }

constexpr game::Port kPorts[] = {
    {at::ftCo_8009F54C, ftCo_8009F54C, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09F4
