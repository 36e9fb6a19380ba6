#pragma once
// The versus scene's exit as the unit's port and the playback variant share
// it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// The instruction after the frame is opened (r3 the exit record), before the
// exit's work.
using ExitStartSite = void (*)(rt::Cpu& cpu);

// gm_Scene_Vs_OnExit with the site after its frame is opened.
void versus_scene_exit(rt::Cpu& cpu, ExitStartSite start);

}  // namespace korv::game::tu::u_vantor_gm_gmvs
