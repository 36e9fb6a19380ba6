#pragma once
// The versus scene's frame as the unit's port and the playback variant
// share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// The load of the post-frame callback (0 for none) after the state's work.
using PostFrameSite = u32 (*)(rt::Cpu& cpu);

// gm_Scene_Vs_OnFrame with the site at its load of the post-frame callback.
void versus_scene_frame(rt::Cpu& cpu, PostFrameSite post_frame);

}  // namespace korv::game::tu::u_vantor_gm_gmvs
