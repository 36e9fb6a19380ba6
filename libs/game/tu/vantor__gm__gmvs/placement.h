#pragma once
// The players' placement at match start as the unit's port and the playback
// variant share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

// The load of the teams flag in the loop over the slots, once slot `slot`'s
// start position is stored (r28 the slot, r31 the controller).
using TeamsFlagSite = void (*)(rt::Cpu& cpu, u32 slot);

// fn_8016E2BC with the site in its loop.
void place_players(rt::Cpu& cpu, TeamsFlagSite teams_flag);

}  // namespace korv::game::tu::u_vantor_gm_gmvs
