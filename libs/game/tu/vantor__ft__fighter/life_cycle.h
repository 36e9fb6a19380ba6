#pragma once
// The fighter's creation, load-time initialisation, spawn and per-life
// reset: the unit's largest functions of its life cycle.
#include "game/tu/vantor__ft__fighter/fighter_steps.h"

namespace korv::game::tu::u_vantor_ft_fighter {

void Fighter_UnkInitReset_80067C98(Cpu& cpu);
void Fighter_Spawn(Cpu& cpu);
void Fighter_UnkInitLoad_80068914(Cpu& cpu);
void Fighter_Create(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_fighter
