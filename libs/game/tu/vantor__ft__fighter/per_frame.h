#pragma once
// The three largest per-frame processes of a fighter: the animation process
// with its timed conditions, the motion update and the input process.
#include "game/tu/vantor__ft__fighter/fighter_steps.h"

namespace korv::game::tu::u_vantor_ft_fighter {

void Fighter_procAnim(Cpu& cpu);
void Fighter_procInput(Cpu& cpu);
void Fighter_procUpdate(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_fighter
