#pragma once
// The fighter's hit-resolution process (priority 14): shield upkeep, delayed
// hits, the knockback hit or the one other outcome that takes precedence,
// hitlag for the fighter and its partner, the shield-contact push, and the
// clearing of every hit record for the next frame's collision passes.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_ft_fighter {

void Fighter_procCollResolve(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_fighter
