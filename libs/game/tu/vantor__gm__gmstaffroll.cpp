// The staff roll: interactive credits in which the entries move through an
// animated scene while the player aims, shoots, opens their panels, pauses
// and speeds the roll up; the ports by topic in the folder beside this file.
#include "game/tu/vantor__gm__gmstaffroll/addresses.h"
#include "game/tu/vantor__gm__gmstaffroll/ports.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::gm_801AA644, gm_801AA644, rk::r3},
    {at::gm_801AA664, gm_801AA664, rk::r3},
    {at::gm_801AA688, gm_801AA688, rk::r3},
    {at::gm_801AA6D8, gm_801AA6D8, rk::r3},
    {at::gm_801AA6FC, gm_801AA6FC, rk::r3},
    {at::gm_801AA774, gm_801AA774, rk::r3},
    {at::gm_Scene_StaffRoll_OnFrame, gm_Scene_StaffRoll_OnFrame, rk::none},
    {at::fn_801AA7F8, fn_801AA7F8, rk::none},
    {at::fn_801AA854, fn_801AA854, rk::none},
    {at::fn_801AAA28, fn_801AAA28, rk::none},
    {at::fn_801AAABC, fn_801AAABC, rk::none},
    {at::fn_801AAB18, fn_801AAB18, rk::none},
    {at::fn_801AAB74, fn_801AAB74, rk::none},
    {at::fn_801AB200, fn_801AB200, rk::none},
    {at::fn_801AC67C, fn_801AC67C, rk::none},
    {at::gm_Scene_StaffRoll_OnEnter, gm_Scene_StaffRoll_OnEnter, rk::none},
    {at::gm_Scene_StaffRoll_OnExit, rt::empty_port, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
