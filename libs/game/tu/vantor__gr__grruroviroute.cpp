// The rurovi route, a route stage of the adventure mode: followers of the
// player-1 fighter, scenery, and a route controller with camera easing, one
// encounter per stage, a section count, breakable blocks, a barrier and a
// splash at the water line; the ports by topic in the folder beside this
// file.
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_scaled_effect.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grruroviroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::grRuroviRoute_8020741C, rt::empty_port, rk::none},
    {at::grRuroviRoute_80207420, grRuroviRoute_80207420, rk::none},
    {at::grRuroviRoute_80207490, grRuroviRoute_80207490, rk::none},
    {at::grRuroviRoute_802074D8, grRuroviRoute_802074D8, rk::none},
    {at::grRuroviRoute_80207544, rt::return_zero_port, rk::r3},
    {at::grRuroviRoute_8020754C, grRuroviRoute_8020754C, rk::r3},
    {at::grRuroviRoute_80207634, grRuroviRoute_80207634, rk::none},
    {at::grRuroviRoute_802078E8, rt::return_zero_port, rk::r3},
    {at::grRuroviRoute_802078F0, grRuroviRoute_802078F0, rk::none},
    {at::grRuroviRoute_80207A94, rt::empty_port, rk::none},
    {at::grRuroviRoute_80207A98, grRuroviRoute_80207A98, rk::none},
    {at::grRuroviRoute_80207ACC, rt::return_zero_port, rk::r3},
    {at::grRuroviRoute_80207AD4, rt::empty_port, rk::none},
    {at::grRuroviRoute_80207AD8, rt::empty_port, rk::none},
    {at::grRuroviRoute_80207ADC, first_animation_in_pass<at::grRuroviRoute_80207ADC, 2, 24>, rk::none},
    {at::grRuroviRoute_80207B20, rt::return_zero_port, rk::r3},
    {at::grRuroviRoute_80207B28, rt::empty_port, rk::none},
    {at::grRuroviRoute_80207B2C, rt::empty_port, rk::none},
    {at::grRuroviRoute_80207B30, grRuroviRoute_80207B30, rk::none},
    {at::grRuroviRoute_80207B5C, grRuroviRoute_80207B5C, rk::none},
    {at::grRuroviRoute_80207C80, rt::return_zero_port, rk::r3},
    {at::grRuroviRoute_80207C88, grRuroviRoute_80207C88, rk::none},
    {at::grRuroviRoute_80208368, rt::empty_port, rk::none},
    {at::grRuroviRoute_8020836C, grRuroviRoute_8020836C, rk::none},
    {at::grRuroviRoute_80208480, answer_code_one, rk::r3},
    {at::grRuroviRoute_802084B4, grRuroviRoute_802084B4, rk::none},
    {at::grRuroviRoute_80208564, grRuroviRoute_80208564, rk::none},
    {at::grRuroviRoute_80208660, grRuroviRoute_80208660, rk::r3},
    {at::grRuroviRoute_802086EC, scaled_stage_effect, rk::none},
    {at::grRuroviRoute_80208754, rt::return_zero_port, rk::r3},
    {at::grRuroviRoute_8020875C, point_above_joint<40, 20>, rk::r3},
    {at::grRuroviRoute_802087B0, grRuroviRoute_802087B0, rk::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
