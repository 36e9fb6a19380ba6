// The tournament bracket scene: each match prepared, presented, confirmed
// on the match-up screen, handed to the stage select or the versus match,
// resolved into placements and shown with its winner, until the last; the
// ports by topic in the folder beside this file.
#include "game/tu/vantor__gm__gmtou_1/addresses.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {
namespace {

namespace rk = rt::return_kind;
// Each row ties a guest address to the host function that stands for it and to where its result is
// left: four ports return a value in r3, the others none. Rows follow the address, not the name or
// topic, so gm_Scene_TouBracket_OnFrame (0x8019B2DC) sits between fn_8019AF50 and fn_8019B458. A
// new port must be inserted at its address in the same way.
constexpr Port kPorts[] = {
    {at::fn_80196510, fn_80196510, rk::none},
    {at::fn_8019655C, fn_8019655C, rk::r3},
    {at::fn_80196564, fn_80196564, rk::r3},
    {at::fn_80196594, fn_80196594, rk::r3},
    {at::fn_801965C4, fn_801965C4, rk::none},
    {at::fn_80196684, fn_80196684, rk::none},
    {at::fn_801967E0, fn_801967E0, rk::none},
    {at::fn_80196CF8, fn_80196CF8, rk::r3},
    {at::fn_80196DBC, fn_80196DBC, rk::none},
    {at::fn_80196E30, fn_80196E30, rk::none},
    {at::fn_80196EEC, fn_80196EEC, rk::none},
    {at::fn_80196FFC, fn_80196FFC, rk::none},
    {at::fn_801973F8, fn_801973F8, rk::none},
    {at::fn_801975C8, fn_801975C8, rk::none},
    {at::fn_801976D4, fn_801976D4, rk::none},
    {at::fn_801977AC, fn_801977AC, rk::none},
    {at::fn_80197AF0, fn_80197AF0, rk::none},
    {at::fn_80197D4C, fn_80197D4C, rk::none},
    {at::fn_80197E18, fn_80197E18, rk::none},
    {at::fn_80197FD8, fn_80197FD8, rk::none},
    {at::fn_801981A0, fn_801981A0, rk::none},
    {at::fn_801983E4, fn_801983E4, rk::none},
    {at::fn_80198584, fn_80198584, rk::none},
    {at::fn_801985D4, fn_801985D4, rk::none},
    {at::fn_80198824, fn_80198824, rk::none},
    {at::fn_80198BA0, fn_80198BA0, rk::none},
    {at::fn_80198C60, fn_80198C60, rk::none},
    {at::fn_80198D18, fn_80198D18, rk::none},
    {at::fn_80198EBC, fn_80198EBC, rk::none},
    {at::fn_80199AF0, fn_80199AF0, rk::none},
    {at::fn_8019A158, fn_8019A158, rk::none},
    {at::fn_8019A71C, fn_8019A71C, rk::none},
    {at::gm_8019A828, gm_8019A828, rk::none},
    {at::fn_8019A86C, fn_8019A86C, rk::none},
    {at::fn_8019AF50, fn_8019AF50, rk::none},
    {at::gm_Scene_TouBracket_OnFrame, gm_Scene_TouBracket_OnFrame, rk::none},
    {at::fn_8019B458, fn_8019B458, rk::none},
    {at::fn_8019B81C, fn_8019B81C, rk::none},
    {at::fn_8019B860, fn_8019B860, rk::none},
    {at::gm_Scene_TouBracket_OnEnter, gm_Scene_TouBracket_OnEnter, rk::none},
    {at::gm_Scene_TouBracket_OnExit, gm_Scene_TouBracket_OnExit, rk::none},
    {at::fn_8019BA04, fn_8019BA04, rk::none},
};
// Checked while compiling, so a row out of order stops the build. The check sees only the table's
// order; that each address stands beside its own function has to be kept by hand.
static_assert(game::ascending(kPorts));

}  // namespace

// kPorts is local to this source file, so this call is how its ports reach the Cpu; a function
// defined in the folder but left out of the table is not registered here.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
