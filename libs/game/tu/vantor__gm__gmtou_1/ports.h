#pragma once
// The ports of the tournament bracket scene, defined by topic in this folder
// and registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

// Scene entry, frame and exit, and the small entries (scene.cpp).
void fn_8019655C(Cpu& cpu);
void gm_8019A828(Cpu& cpu);
void gm_Scene_TouBracket_OnFrame(Cpu& cpu);
void fn_8019B81C(Cpu& cpu);
void gm_Scene_TouBracket_OnEnter(Cpu& cpu);
void gm_Scene_TouBracket_OnExit(Cpu& cpu);
void fn_8019BA04(Cpu& cpu);

// Stage rule and hand-over (stage_rule.cpp).
void fn_80196510(Cpu& cpu);
void fn_80196564(Cpu& cpu);
void fn_80196594(Cpu& cpu);
void fn_801965C4(Cpu& cpu);

// Match results (match_results.cpp).
void fn_80196684(Cpu& cpu);
void fn_801967E0(Cpu& cpu);
void fn_8019A158(Cpu& cpu);

// Match preparation and presentation (match_preparation.cpp).
void fn_8019A71C(Cpu& cpu);
void fn_8019B458(Cpu& cpu);
void fn_8019B860(Cpu& cpu);

// Display counter reset (display_reset.cpp).
void fn_80198BA0(Cpu& cpu);

// Round, banner and scene animations (round_animations.cpp).
void fn_80196CF8(Cpu& cpu);
void fn_80196DBC(Cpu& cpu);
void fn_80196E30(Cpu& cpu);
void fn_80196EEC(Cpu& cpu);
void fn_801976D4(Cpu& cpu);
void fn_80197D4C(Cpu& cpu);
void fn_80198584(Cpu& cpu);

// Match-up player displays (player_displays.cpp).
void fn_80196FFC(Cpu& cpu);
void fn_801973F8(Cpu& cpu);
void fn_801975C8(Cpu& cpu);
void fn_801977AC(Cpu& cpu);
void fn_80197AF0(Cpu& cpu);
void fn_80197E18(Cpu& cpu);
void fn_80197FD8(Cpu& cpu);
void fn_801981A0(Cpu& cpu);
void fn_801983E4(Cpu& cpu);

// Winner display relay (winner_relay.cpp).
void fn_801985D4(Cpu& cpu);
void fn_80198824(Cpu& cpu);

// Presentation screen and bracket texts (presentation.cpp).
void fn_80198C60(Cpu& cpu);
void fn_80198D18(Cpu& cpu);

// Screen building (screen_build.cpp).
void fn_80198EBC(Cpu& cpu);
void fn_80199AF0(Cpu& cpu);

// Match-up input (matchup_input.cpp) and result input (result_input.cpp).
void fn_8019A86C(Cpu& cpu);
void fn_8019AF50(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
