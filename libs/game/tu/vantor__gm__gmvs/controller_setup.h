#pragma once
// The match controller's set-up from a start record as the unit's port and
// the playback variant share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// The epilogue's first instruction, run in the function's frame once every
// player is set up.
using EpilogueSite = void (*)(rt::Cpu& cpu);

// fn_8016DCC0 with the site at its epilogue.
void set_up_match_controller(rt::Cpu& cpu, EpilogueSite epilogue);

}  // namespace korv::game::tu::u_vantor_gm_gmvs
