#pragma once
// The ports of the trophy display unit, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

// Sorting helpers of the arrangements (sorting.cpp).
void _tyDisplay_8031830C(Cpu& cpu);
void _tyDisplay_80318714(Cpu& cpu);

// Choice of the slots' trophies (slot_choice.cpp).
void _tyDisplay_80318B1C(Cpu& cpu);

// Ring arrangement (ring_arrangement.cpp).
void _tyDisplay_80318CB4(Cpu& cpu);

// Grid arrangement (grid_arrangement.cpp).
void _tyDisplay_80319540(Cpu& cpu);

// Display model set-up and tear-down (scene_model.cpp).
void _tyDisplay_8031B1FC(Cpu& cpu);
void _tyDisplay_8031B850(Cpu& cpu);

// Display tables and small lookups (lookups.cpp).
void tyDisplay_8031B9DC(Cpu& cpu);
void tyDisplay_8031BB34(Cpu& cpu);
void tyDisplay_8031BB94(Cpu& cpu);
void _tyDisplay_8031BBF4(Cpu& cpu);
void tyDisplay_8031C2EC(Cpu& cpu);

// Debug text (debug_text.cpp).
void _tyDisplay_8031BA78(Cpu& cpu);
void _tyDisplay_8031C1D0(Cpu& cpu);

// Entry points for other scenes (pedestal_entries.cpp).
void tyDisplay_8031C354(Cpu& cpu);
void tyDisplay_8031C454(Cpu& cpu);
void tyDisplay_8031C5E4(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
