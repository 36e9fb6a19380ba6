// The tournament setup scene: the options of the tournament, the entrants
// made from them and edited on a scrolling list, the screen with its
// display updaters; the ports by topic in the folder beside this file.
#include "game/tu/vantor__gm__gmtou_0/addresses.h"
#include "game/tu/vantor__gm__gmtou_0/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {
namespace {

namespace rk = rt::return_kind;
// Each row pairs a guest address with the host function that stands in for it. Rows go in by
// address and not by topic, so the three scene callbacks come last, at 0x8019628C, 0x801963B4 and
// 0x801964A4. A new port belongs between its neighbours in address: one at 0x80191100 would go
// after fn_801910E0 and before fn_80191154.
constexpr Port kPorts[] = {
    {at::fn_80190ABC, fn_80190ABC, rk::none},
    {at::gm_80190EA4, gm_80190EA4, rk::none},
    {at::gm_80190FE4, gm_80190FE4, rk::none},
    {at::fn_801910E0, fn_801910E0, rk::none},
    {at::fn_80191154, fn_80191154, rk::none},
    {at::fn_80191240, fn_80191240, rk::none},
    {at::fn_801913BC, fn_801913BC, rk::none},
    {at::fn_80191678, fn_80191678, rk::none},
    {at::fn_8019175C, fn_8019175C, rk::none},
    {at::fn_801918F0, fn_801918F0, rk::none},
    {at::fn_80191A54, fn_80191A54, rk::none},
    {at::fn_80191B5C, fn_80191B5C, rk::none},
    {at::fn_80191CA4, fn_80191CA4, rk::none},
    {at::fn_80191D38, fn_80191D38, rk::none},
    {at::fn_80191E9C, fn_80191E9C, rk::none},
    {at::fn_80191FD4, fn_80191FD4, rk::none},
    {at::fn_8019237C, fn_8019237C, rk::none},
    {at::fn_8019249C, fn_8019249C, rk::none},
    {at::fn_80192690, fn_80192690, rk::none},
    {at::fn_80192758, fn_80192758, rk::none},
    {at::fn_80192938, fn_80192938, rk::none},
    {at::fn_80192BB0, fn_80192BB0, rk::none},
    {at::fn_80192E6C, fn_80192E6C, rk::none},
    {at::fn_80193230, fn_80193230, rk::none},
    {at::fn_80193308, fn_80193308, rk::none},
    {at::fn_801935B8, fn_801935B8, rk::none},
    {at::fn_801937C4, fn_801937C4, rk::none},
    {at::fn_80193B58, fn_80193B58, rk::none},
    {at::fn_80193FCC, fn_80193FCC, rk::none},
    {at::fn_80194658, fn_80194658, rk::none},
    {at::fn_801949B4, fn_801949B4, rk::none},
    {at::fn_80194BC4, fn_80194BC4, rk::none},
    {at::fn_80194D84, fn_80194D84, rk::none},
    {at::fn_80194F30, fn_80194F30, rk::none},
    {at::fn_801953C8, fn_801953C8, rk::none},
    {at::fn_80195AF0, fn_80195AF0, rk::none},
    {at::fn_80195CCC, fn_80195CCC, rk::none},
    {at::fn_8019610C, fn_8019610C, rk::none},
    {at::gm_Scene_TouSetup_OnFrame, gm_Scene_TouSetup_OnFrame, rk::none},
    {at::gm_Scene_TouSetup_OnEnter, gm_Scene_TouSetup_OnEnter, rk::none},
    {at::gm_Scene_TouSetup_OnExit, gm_Scene_TouSetup_OnExit, rk::none},
};
// Runs while compiling, so a row out of order stops the build. Order alone says nothing about the
// pairing, so a row that joins an address to a different function of the same signature still
// compiles.
static_assert(game::ascending(kPorts));

}  // namespace

// The table has internal linkage, which makes this function its way out to the rest of the
// program. Other units use the same function name, so the enclosing namespace keeps them apart.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
