#pragma once
// The versus scene's enter steps as the unit's port and the playback variant
// share them.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// gm_Scene_Vs_OnEnter's work inside its frame, for the scene's start record
// `s`: the match set-up, the start display, the timers and the player
// status displays.
void versus_scene_enter_steps(rt::Cpu& cpu, u32 s);

}  // namespace korv::game::tu::u_vantor_gm_gmvs
