#pragma once
// The versus scene's enter steps and the match start's steps between its
// patch sites, as the unit's ports and the playback variants share them.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// gm_Scene_Vs_OnEnter's work inside its frame, for the scene's start record
// `s`: the match set-up, the start display, the timers and the player
// status displays.
void versus_scene_enter_steps(rt::Cpu& cpu, u32 s);

// fn_8016E730's work for the start record `s` after its debug set-up and
// the first half of the pause handler's address: the pause and per-frame
// hooks, the frame period, the cameras, effects, players, stage, items,
// sounds and HUD, up to the background flash.
void match_start_services(rt::Cpu& cpu, u32 s);
// And after its load of the match-start callback `set_up` (0 for none):
// that callback, the scene process and, unless the record says not to, the
// stage's start flag (CR0 left by that test, as the guest leaves it).
void match_start_callbacks(rt::Cpu& cpu, u32 s, u32 set_up);

}  // namespace korv::game::tu::u_vantor_gm_gmvs
