// The character select screen: its scene entry, frame and exit, the screen's
// processes, the cursor and the costume change; the ports by topic in the
// folder beside this file.
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

// Ties the guest addresses of this screen to their host functions, with the register that carries
// the result. Code elsewhere reaches these ports by address: mn_8022F4CC calls mnCharSel_802640A0
// to go back to character select, and the costume change calls mnCharSel_8025DB34. The return kind
// has to agree with what the function leaves behind, as with mnCharSel_8025DAA0, which puts its 1
// or 0 in r3.
constexpr Port kPorts[] = {
    {at::mnCharSel_8025BC20, mnCharSel_8025BC20, rt::return_kind::r3},
    {at::mnCharSel_8025BD30, mnCharSel_8025BD30, rt::return_kind::none},
    {at::mnCharSel_8025C020, mnCharSel_8025C020, rt::return_kind::none},
    {at::mnCharSel_8025D1C4, mnCharSel_8025D1C4, rt::return_kind::none},
    {at::mnCharSel_8025D5AC, mnCharSel_8025D5AC, rt::return_kind::none},
    {at::mnCharSel_8025DAA0, mnCharSel_8025DAA0, rt::return_kind::r3},
    {at::mnCharSel_8025DB34, mnCharSel_8025DB34, rt::return_kind::none},
    {at::mnCharSel_8025EE8C, mnCharSel_8025EE8C, rt::return_kind::none},
    {at::fn_8025F0E0, fn_8025F0E0, rt::return_kind::none},
    {at::fn_8025FAC0, fn_8025FAC0, rt::return_kind::none},
    {at::fn_8025FB2C, fn_8025FB2C, rt::return_kind::none},
    {at::mnCharSel_8025FB50, mnCharSel_8025FB50, rt::return_kind::none},
    {at::mnCharSel_8025FDEC, mnCharSel_8025FDEC, rt::return_kind::r3},
    {at::mnCharSel_CostumeChange, mnCharSel_CostumeChange, rt::return_kind::none},
    {at::mnCharSel_CursorThink, cursor::mnCharSel_CursorThink, rt::return_kind::none},
    {at::fn_80262648, fn_80262648, rt::return_kind::none},
    {at::fn_80262F44, fn_80262F44, rt::return_kind::none},
    {at::fn_80263354, fn_80263354, rt::return_kind::none},
    {at::fn_802633B0, fn_802633B0, rt::return_kind::none},
    {at::mnCharSel_80264070, mnCharSel_80264070, rt::return_kind::none},
    {at::fn_8026407C, fn_8026407C, rt::return_kind::none},
    {at::mnCharSel_802640A0, mnCharSel_802640A0, rt::return_kind::r3},
    {at::mnCharSel_Scene_OnEnter, mnCharSel_Scene_OnEnter, rt::return_kind::none},
    {at::mnCharSel_Scene_OnFrame, mnCharSel_Scene_OnFrame, rt::return_kind::none},
    {at::mnCharSel_Scene_OnExit, mnCharSel_Scene_OnExit, rt::return_kind::none},
};
// Checked while compiling, so an entry added out of address order fails the build rather than
// being noticed at run time.
static_assert(ascending(kPorts));

}  // namespace

// Hands the whole table over at once; a port left out of kPorts is not registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
