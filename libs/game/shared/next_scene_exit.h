#pragma once
// The Decide of a scene that always goes on to one minor scene of its mode
// (8-byte frame): gm_SetNextGameModeStateId(Id). One host function per
// scene id, registered at each guest address whose code it is.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

template <u32 Id>
void exit_to_scene(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, 0x801A42A0>(cpu, {Id});  // gm_SetNextGameModeStateId
}

}  // namespace korv::game
