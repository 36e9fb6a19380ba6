#pragma once
// The Decide of the modes that always go back to the main menu, one host
// function registered at each guest address whose code it is.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

inline constexpr u32 kMainMenuMode = 1;

inline void return_to_main_menu(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, 0x801A42E8>(cpu, {kMainMenuMode});  // gm_SetPendingGameMode
  call_from<kBody, 0x801A42D4>(cpu);                   // gm_SetNewGameModePending
}

}  // namespace korv::game
