#pragma once
// The ports of the race-track stage, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The centre-stop runner (centre_runner.cpp).
void grTremlow_801E93D8(Cpu& cpu);

// The crossing map object (crossing.cpp).
void grTremlow_801EA05C(Cpu& cpu);

// The track's per-frame update (track_update.cpp).
void grTremlow_801EBAF8(Cpu& cpu);

// The platform slots: next mode, acceleration, spacing (platform_slots.cpp).
void grTremlow_801EDF44(Cpu& cpu);
void grTremlow_801EEF00(Cpu& cpu);
void grTremlow_801EF424(Cpu& cpu);

// The ground drift vector (drift.cpp).
void grTremlow_801EF7D8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
