#pragma once
// Damage added to a fighter's percent: the cap, the two damage budgets, the
// player-slot report, and the variant that adds the common bookkeeping.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_ft_fighter {

void Fighter_UnkTakeDamage_8006CC30(rt::Cpu& cpu);
void Fighter_TakeDamage_8006CC7C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_fighter
