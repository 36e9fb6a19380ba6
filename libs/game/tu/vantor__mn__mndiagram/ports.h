#pragma once
// The ports of the records grid unit, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

// Totals, ratios, stepping, ranks and the sorts (statistics.cpp).
void mnDiagram_GetFighterByIndex(Cpu& cpu);
void mnDiagram_GetNameByIndex(Cpu& cpu);
void mnDiagram_GetHitPercentage(Cpu& cpu);
void mnDiagram_GetPlayPercentage(Cpu& cpu);
void mnDiagram_GetAveragePlayerCount(Cpu& cpu);
void mnDiagram_GetNameTotalKOs(Cpu& cpu);
void mnDiagram_GetNameTotalFalls(Cpu& cpu);
void mnDiagram_GetFighterTotalKOs(Cpu& cpu);
void mnDiagram_GetFighterTotalFalls(Cpu& cpu);
void mnDiagram_GetPrevNameIndex(Cpu& cpu);
void mnDiagram_GetNextNameIndex(Cpu& cpu);
void mnDiagram_GetPrevFighterIndex(Cpu& cpu);
void mnDiagram_GetNextFighterIndex(Cpu& cpu);
void mnDiagram_GetNamePlayTimeByFighter(Cpu& cpu);
void mnDiagram_GetRankedFighterForName(Cpu& cpu);
void mnDiagram_GetLeastPlayedFighter(Cpu& cpu);
void mnDiagram_SortFightersByKOs(Cpu& cpu);
void mnDiagram_SortNamesByKOs(Cpu& cpu);
void mnDiagram_CountUnlockedFighters(Cpu& cpu);

// Numbers, times and distances as text (number_text.cpp).
void mnDiagram_IsDistanceOverflow(Cpu& cpu);
void mnDiagram_ConvertDistanceForDisplay(Cpu& cpu);
void mnDiagram_FormatDecimalNumber(Cpu& cpu);
void mnDiagram_FormatTime(Cpu& cpu);
void mnDiagram_IntToStr(Cpu& cpu);

// The grid's digits (grid_values.cpp).
void mnDiagram_ClearGrid(Cpu& cpu);
void mnDiagram_RefreshGrid(Cpu& cpu);
void mnDiagram_DrawCellValue(Cpu& cpu);
void mnDiagram_DrawGridValues(Cpu& cpu);

// The row and column headers and the fighter icon (grid_headers.cpp).
void mnDiagram_DrawNameHeaders(Cpu& cpu);
void mnDiagram_CreateFighterIcon(Cpu& cpu);
void mnDiagram_DrawFighterHeaders(Cpu& cpu);

// The entry and the screen (grid_screen.cpp).
void mnDiagram_CreateScreen(Cpu& cpu);
void mnDiagram_Init(Cpu& cpu);

// The grid's input processes (grid_input.cpp).
void mnDiagram_PopupInputProc(Cpu& cpu);
void mnDiagram_InputProc(Cpu& cpu);

// The statistics popup (grid_popup.cpp).
void mnDiagram_PopupCleanup(Cpu& cpu);
void mnDiagram_PopupAnimProc(Cpu& cpu);
void mnDiagram_CreatePopupTexts(Cpu& cpu);
void mnDiagram_CreatePopup(Cpu& cpu);

// The cursor and the scroll arrows (grid_cursor.cpp).
void mnDiagram_UpdateScrollArrows(Cpu& cpu);
void mnDiagram_UpdateScrollArrowVisibility(Cpu& cpu);
void mnDiagram_CursorProc(Cpu& cpu);
void mnDiagram_CreateCursor(Cpu& cpu);

// The grid's frame and exit (grid_frame.cpp).
void mnDiagram_ExitAnimProc(Cpu& cpu);
void mnDiagram_OnFrame(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
