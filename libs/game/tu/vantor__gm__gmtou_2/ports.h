#pragma once
// The ports of the alternate bracket scene, defined by topic in this folder
// and registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

// The slot icons and the portrait (slot_icons.cpp).
void fn_8019BA08(Cpu& cpu);
void fn_8019C3EC(Cpu& cpu);
void fn_8019C570(Cpu& cpu);

// The looping scene elements (scene_counters.cpp).
void fn_8019BF18(Cpu& cpu);
void fn_8019BF8C(Cpu& cpu);
void fn_8019C6AC(Cpu& cpu);
void fn_8019CBFC(Cpu& cpu);
void fn_8019CFA4(Cpu& cpu);

// The slot's pose figure (slot_pose.cpp).
void fn_8019C048(Cpu& cpu);

// The slot panels (slot_panels.cpp).
void fn_8019C744(Cpu& cpu);
void fn_8019CA38(Cpu& cpu);
void fn_8019CC74(Cpu& cpu);
void fn_8019D074(Cpu& cpu);

// The entrant markers (entrant_markers.cpp).
void fn_8019CDBC(Cpu& cpu);

// The element builder (element_builder.cpp).
void fn_8019D1BC(Cpu& cpu);

// The scene's set-up (scene_setup.cpp).
void fn_8019DD60(Cpu& cpu);

// The players' input and the ready countdown (scene_frame.cpp).
void gm_Scene_TouAlt_OnFrame(Cpu& cpu);

// The rotation of the line after a match (rotation.cpp).
void gm_8019E634(Cpu& cpu);

// Entry, exit and the preload hand-offs (scene_entry.cpp).
void gm_Scene_TouAlt_OnEnter(Cpu& cpu);
void gm_Scene_TouAlt_OnExit(Cpu& cpu);
void fn_8019EE80(Cpu& cpu);
void fn_8019EF08(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
