#pragma once
// The debug-menu scene's enter steps as the unit's port and the playback
// variant share them.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmmovieend {

// gm_Scene_DebugMenu_OnEnter's first steps: the scene's camera and light
// objects.
void debug_scene_objects(rt::Cpu& cpu);

// Its last steps: the debug menu made from its description and set up with
// the value at +0x4 of the scene's enter record `enter`.
void debug_menu(rt::Cpu& cpu, u32 description, u32 enter);

}  // namespace korv::game::tu::u_vantor_gm_gmmovieend
