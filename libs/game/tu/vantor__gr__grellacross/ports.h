#pragma once
// The ports of the race-track stage, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

// Stage init, map objects and the main object's queries (setup.cpp).
void grEllacross_801EFC6C(Cpu& cpu);
void grEllacross_801EFD0C(Cpu& cpu);
void grEllacross_801EFDF8(Cpu& cpu);
void grEllacross_801F0120(Cpu& cpu);
void grEllacross_801F01B4(Cpu& cpu);
void grEllacross_801F0290(Cpu& cpu);
void grEllacross_801F044C(Cpu& cpu);
void grEllacross_801F28A8(Cpu& cpu);
void grEllacross_801F290C(Cpu& cpu);
void fn_801F2B58(Cpu& cpu);
void grEllacross_801F2C10(Cpu& cpu);

// The main object's timeline (timeline.cpp).
void grEllacross_801F04B8(Cpu& cpu);

// The track crossing search and the platform's lines (platform.cpp).
void grEllacross_801F094C(Cpu& cpu);
void grEllacross_801F0D20(Cpu& cpu);

// The cars' start state and traffic (traffic.cpp).
void grEllacross_801F0F4C(Cpu& cpu);
void grEllacross_801F106C(Cpu& cpu);
void grEllacross_801F1328(Cpu& cpu);

// The hazard item's sound, the effect starter and the line values
// (effects.cpp); the damage adders are in damage_adders.h.
void grEllacross_801F1A0C(Cpu& cpu);
void grEllacross_801F2AB0(Cpu& cpu);
void grEllacross_801F2BBC(Cpu& cpu);

// The car mover (car_mover.cpp).
void grEllacross_801F1A34(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grellacross
