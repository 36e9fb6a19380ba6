#pragma once
// The ports of the records grid, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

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
