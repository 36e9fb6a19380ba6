// The tremlow route, a route stage of the adventure mode: a route controller
// that follows the player-1 fighter and counts route sections, scenery
// models, and race cars on spline paths with their spawner; the ports by
// topic in the folder beside this file.
#include "game/shared/stage_map_object_steps.h"
#include "game/tu/vantor__gr__grtremlowroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {
namespace {

namespace rk = rt::return_kind;
// Each row ties a guest address to the host routine that answers it and names the guest register
// that carries the result: r3 for a word, f1 for the float of 8020DD64, none where the caller gets
// nothing back. Routines that only answer zero or return at once share rt::return_zero_port and
// rt::empty_port instead of having bodies of their own. The row of 8020BABC gives its own address
// to the shared template as an argument, so the two addresses in that row must stay the same.
constexpr Port kPorts[] = {
    {at::grTremlowRoute_8020B864, grTremlowRoute_8020B864, rk::none},
    {at::grTremlowRoute_8020B89C, grTremlowRoute_8020B89C, rk::none},
    {at::grTremlowRoute_8020B920, grTremlowRoute_8020B920, rk::none},
    {at::grTremlowRoute_8020B95C, grTremlowRoute_8020B95C, rk::none},
    {at::grTremlowRoute_8020B9CC, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020B9D4, grTremlowRoute_8020B9D4, rk::r3},
    {at::grTremlowRoute_8020BABC, first_animation_in_pass<at::grTremlowRoute_8020BABC, 2, 24>, rk::none},
    {at::grTremlowRoute_8020BB00, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020BB08, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020BB0C, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020BB10, grTremlowRoute_8020BB10, rk::none},
    {at::grTremlowRoute_8020BB58, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020BB60, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020BB64, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020BB68, grTremlowRoute_8020BB68, rk::none},
    {at::grTremlowRoute_8020BC24, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020BC2C, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020BC30, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020BC34, grTremlowRoute_8020BC34, rk::none},
    {at::grTremlowRoute_8020BC68, grTremlowRoute_8020BC68, rk::none},
    {at::grTremlowRoute_8020BF30, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020BF38, grTremlowRoute_8020BF38, rk::none},
    {at::grTremlowRoute_8020C13C, rt::empty_port, rk::none},
    {at::grTremlowRoute_8020C140, grTremlowRoute_8020C140, rk::none},
    {at::grTremlowRoute_8020C1D4, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020C1DC, grTremlowRoute_8020C1DC, rk::none},
    {at::grTremlowRoute_8020C210, grTremlowRoute_8020C210, rk::none},
    {at::grTremlowRoute_8020C238, grTremlowRoute_8020C238, rk::none},
    {at::grTremlowRoute_8020C530, grTremlowRoute_8020C530, rk::r3},
    {at::grTremlowRoute_8020C85C, grTremlowRoute_8020C85C, rk::none},
    {at::grTremlowRoute_8020CD20, grTremlowRoute_8020CD20, rk::none},
    {at::grTremlowRoute_8020DA9C, grTremlowRoute_8020DA9C, rk::r3},
    {at::grTremlowRoute_8020DAB4, grTremlowRoute_8020DAB4, rk::none},
    {at::grTremlowRoute_8020DD64, grTremlowRoute_8020DD64, rk::f1},
    {at::grTremlowRoute_8020DE48, grTremlowRoute_8020DE48, rk::r3},
    {at::fn_8020DEAC, fn_8020DEAC, rk::none},
    {at::grTremlowRoute_8020DED4, grTremlowRoute_8020DED4, rk::none},
    {at::grTremlowRoute_8020DF78, rt::return_zero_port, rk::r3},
    {at::grTremlowRoute_8020DF80, grTremlowRoute_8020DF80, rk::r3},
};
// Checked while compiling, so a row put in out of address order stops the build. A new port goes
// between its neighbours by address, not at the end of the list.
static_assert(ascending(kPorts));

}  // namespace

// The table has internal linkage, so this call is the way its rows get out of this unit: a port
// without a row above is not registered here, even if its function is declared in ports.h.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute
