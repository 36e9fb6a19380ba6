// The records grid: a table of KO counts of fighters against fighters or of
// saved names against saved names, with its cursor, scroll arrows and
// statistics popup; the ports by topic in the folder beside this file.
#include "game/tu/vantor__mn__mndiagram/addresses.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::mnDiagram_PopupInputProc, mnDiagram_PopupInputProc, rk::none},
    {at::mnDiagram_InputProc, mnDiagram_InputProc, rk::none},
    {at::mnDiagram_PopupCleanup, mnDiagram_PopupCleanup, rk::none},
    {at::mnDiagram_PopupAnimProc, mnDiagram_PopupAnimProc, rk::none},
    {at::mnDiagram_CreatePopupTexts, mnDiagram_CreatePopupTexts, rk::none},
    {at::mnDiagram_CreatePopup, mnDiagram_CreatePopup, rk::none},
    {at::mnDiagram_UpdateScrollArrows, mnDiagram_UpdateScrollArrows, rk::none},
    {at::mnDiagram_ExitAnimProc, mnDiagram_ExitAnimProc, rk::none},
    {at::mnDiagram_UpdateScrollArrowVisibility, mnDiagram_UpdateScrollArrowVisibility, rk::none},
    {at::mnDiagram_OnFrame, mnDiagram_OnFrame, rk::none},
    {at::mnDiagram_CursorProc, mnDiagram_CursorProc, rk::none},
    {at::mnDiagram_CreateCursor, mnDiagram_CreateCursor, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
