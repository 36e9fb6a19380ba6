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

// The triangular arrangement (triangle_arrangement.cpp).
void _tyDisplay_80319994(Cpu& cpu);

// The camera framed to the layout (camera_framing.cpp).
void _tyDisplay_80319EF0(Cpu& cpu);

// The camera procs of the display and of its debug viewing (camera_procs.cpp).
void _tyDisplay_8031A4EC(Cpu& cpu);
void _tyDisplay_8031A94C(Cpu& cpu);

// Lights and fog (lights.cpp).
void _tyDisplay_8031B328(Cpu& cpu);

// The scene's entry and frame (scene.cpp).
void tyDisplay_Scene_OnEnter(Cpu& cpu);
void tyDisplay_Scene_OnFrame(Cpu& cpu);

// The trophy models and the small entry points (model_builders.cpp).
void _tyDisplay_8031BC54(Cpu& cpu);
void _tyDisplay_8031BF34(Cpu& cpu);
void tyDisplay_8031C2CC(Cpu& cpu);
void tyDisplay_8031C8B8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
