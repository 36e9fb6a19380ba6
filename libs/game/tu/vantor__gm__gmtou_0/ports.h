#pragma once
// The ports of the tournament setup scene, defined by topic in this folder
// and registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

// Scene entry, frame, exit and the setup texts (scene.cpp).
void fn_80193308(Cpu& cpu);
void gm_Scene_TouSetup_OnFrame(Cpu& cpu);
void gm_Scene_TouSetup_OnEnter(Cpu& cpu);
void gm_Scene_TouSetup_OnExit(Cpu& cpu);

// Text refresh and backdrop processes (texts_backdrops.cpp).
void fn_80190ABC(Cpu& cpu);
void fn_801910E0(Cpu& cpu);
void fn_80191154(Cpu& cpu);

// Option-row displays (option_displays.cpp).
void fn_80191240(Cpu& cpu);
void fn_801913BC(Cpu& cpu);
void fn_80191678(Cpu& cpu);
void fn_8019175C(Cpu& cpu);

// Entrant-list and fighter-grid displays (list_displays.cpp).
void fn_80191A54(Cpu& cpu);
void fn_80191D38(Cpu& cpu);
void fn_80191E9C(Cpu& cpu);
void fn_80191FD4(Cpu& cpu);
void fn_80192758(Cpu& cpu);

// Phase indicators (phase_displays.cpp).
void fn_801918F0(Cpu& cpu);
void fn_80191B5C(Cpu& cpu);
void fn_80191CA4(Cpu& cpu);
void fn_8019237C(Cpu& cpu);
void fn_8019249C(Cpu& cpu);
void fn_80192690(Cpu& cpu);

// Entrant generation (entrant_generation.cpp).
void fn_80192938(Cpu& cpu);

// Screen construction (screen_build.cpp).
void fn_80192BB0(Cpu& cpu);
void fn_80192E6C(Cpu& cpu);
void fn_80193230(Cpu& cpu);
void fn_801935B8(Cpu& cpu);

// Option rows 0, 3-5 and the confirm row (option_rows.cpp); rows 1 and 2 (rows_1_2.cpp).
void fn_801937C4(Cpu& cpu);
void fn_80193B58(Cpu& cpu);
void fn_80193FCC(Cpu& cpu);
void fn_80194658(Cpu& cpu);
void fn_801949B4(Cpu& cpu);
void fn_80194BC4(Cpu& cpu);
void fn_80194D84(Cpu& cpu);

// Entrant list and fighter choice (entrant_list_input.cpp); names (name_choice.cpp).
void fn_80194F30(Cpu& cpu);
void fn_801953C8(Cpu& cpu);
void fn_80195AF0(Cpu& cpu);
void fn_80195CCC(Cpu& cpu);

// Start confirmation and the returns from other menus (start_and_return.cpp).
void gm_80190EA4(Cpu& cpu);
void gm_80190FE4(Cpu& cpu);
void fn_8019610C(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
