// The records grid: KO counts of fighters against fighters or of saved
// names against saved names, with headers, cursor, scroll arrows and a
// statistics popup, and the statistics and number texts that every records
// screen uses; the ports by topic in the folder beside this file.
#include "game/tu/vantor__mn__mndiagram/addresses.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {
namespace {

namespace rk = rt::return_kind;
// Each row ties a guest address to its host body and says how the result goes back to guest code.
// Routines that yield a fighter or name index mostly use r3_byte, while
// mnDiagram_GetRankedFighterForName returns through the whole of r3, as do the totals, percentages
// and counts. Procs and drawing routines return nothing, but mnDiagram_CreateFighterIcon does hand
// back a value in r3. The kind has to agree with what guest callers read: a full-width total
// marked r3_byte would be treated as a byte. Rows follow guest addresses rather than topics, so a
// new port goes where its address falls.
constexpr Port kPorts[] = {
    {at::mnDiagram_GetFighterByIndex, mnDiagram_GetFighterByIndex, rk::r3_byte},
    {at::mnDiagram_GetNameByIndex, mnDiagram_GetNameByIndex, rk::r3_byte},
    {at::mnDiagram_IsDistanceOverflow, mnDiagram_IsDistanceOverflow, rk::r3},
    {at::mnDiagram_ConvertDistanceForDisplay, mnDiagram_ConvertDistanceForDisplay, rk::r3},
    {at::mnDiagram_GetHitPercentage, mnDiagram_GetHitPercentage, rk::r3},
    {at::mnDiagram_GetPlayPercentage, mnDiagram_GetPlayPercentage, rk::r3},
    {at::mnDiagram_GetAveragePlayerCount, mnDiagram_GetAveragePlayerCount, rk::r3},
    {at::mnDiagram_GetNameTotalKOs, mnDiagram_GetNameTotalKOs, rk::r3},
    {at::mnDiagram_GetNameTotalFalls, mnDiagram_GetNameTotalFalls, rk::r3},
    {at::mnDiagram_GetFighterTotalKOs, mnDiagram_GetFighterTotalKOs, rk::r3},
    {at::mnDiagram_GetFighterTotalFalls, mnDiagram_GetFighterTotalFalls, rk::r3},
    {at::mnDiagram_FormatDecimalNumber, mnDiagram_FormatDecimalNumber, rk::none},
    {at::mnDiagram_FormatTime, mnDiagram_FormatTime, rk::none},
    {at::mnDiagram_IntToStr, mnDiagram_IntToStr, rk::none},
    {at::mnDiagram_GetPrevNameIndex, mnDiagram_GetPrevNameIndex, rk::r3_byte},
    {at::mnDiagram_GetNextNameIndex, mnDiagram_GetNextNameIndex, rk::r3_byte},
    {at::mnDiagram_GetPrevFighterIndex, mnDiagram_GetPrevFighterIndex, rk::r3_byte},
    {at::mnDiagram_GetNextFighterIndex, mnDiagram_GetNextFighterIndex, rk::r3_byte},
    {at::mnDiagram_GetNamePlayTimeByFighter, mnDiagram_GetNamePlayTimeByFighter, rk::r3},
    {at::mnDiagram_GetRankedFighterForName, mnDiagram_GetRankedFighterForName, rk::r3},
    {at::mnDiagram_GetLeastPlayedFighter, mnDiagram_GetLeastPlayedFighter, rk::r3_byte},
    {at::mnDiagram_SortFightersByKOs, mnDiagram_SortFightersByKOs, rk::none},
    {at::mnDiagram_SortNamesByKOs, mnDiagram_SortNamesByKOs, rk::none},
    {at::mnDiagram_CountUnlockedFighters, mnDiagram_CountUnlockedFighters, rk::r3},
    {at::mnDiagram_PopupInputProc, mnDiagram_PopupInputProc, rk::none},
    {at::mnDiagram_InputProc, mnDiagram_InputProc, rk::none},
    {at::mnDiagram_PopupCleanup, mnDiagram_PopupCleanup, rk::none},
    {at::mnDiagram_PopupAnimProc, mnDiagram_PopupAnimProc, rk::none},
    {at::mnDiagram_CreatePopupTexts, mnDiagram_CreatePopupTexts, rk::none},
    {at::mnDiagram_CreatePopup, mnDiagram_CreatePopup, rk::none},
    {at::mnDiagram_ClearGrid, mnDiagram_ClearGrid, rk::none},
    {at::mnDiagram_RefreshGrid, mnDiagram_RefreshGrid, rk::none},
    {at::mnDiagram_UpdateScrollArrows, mnDiagram_UpdateScrollArrows, rk::none},
    {at::mnDiagram_ExitAnimProc, mnDiagram_ExitAnimProc, rk::none},
    {at::mnDiagram_UpdateScrollArrowVisibility, mnDiagram_UpdateScrollArrowVisibility, rk::none},
    {at::mnDiagram_OnFrame, mnDiagram_OnFrame, rk::none},
    {at::mnDiagram_DrawCellValue, mnDiagram_DrawCellValue, rk::none},
    {at::mnDiagram_DrawGridValues, mnDiagram_DrawGridValues, rk::none},
    {at::mnDiagram_DrawNameHeaders, mnDiagram_DrawNameHeaders, rk::none},
    {at::mnDiagram_CreateFighterIcon, mnDiagram_CreateFighterIcon, rk::r3},
    {at::mnDiagram_DrawFighterHeaders, mnDiagram_DrawFighterHeaders, rk::none},
    {at::mnDiagram_CursorProc, mnDiagram_CursorProc, rk::none},
    {at::mnDiagram_CreateCursor, mnDiagram_CreateCursor, rk::none},
    {at::mnDiagram_CreateScreen, mnDiagram_CreateScreen, rk::none},
    {at::mnDiagram_Init, mnDiagram_Init, rk::none},
};
// Checks the row order at compile time, so a row put in the wrong place stops the build instead of
// reaching register_ports. The addresses come from the included header, which means a changed
// value there can trip this check without any edit to the table.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function here with external linkage; the table stays private to the file. Other units
// use the same function name, and the enclosing namespace keeps them apart. The ports become known
// to the given Cpu only through this call, so it has to come before guest code relies on them.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
