#pragma once
// Fighter_ChangeMotionState: a fighter leaves its action state and enters
// another, releasing what the old state left behind, resetting the per-state
// fields, starting the new state's animation and action script and
// installing its per-frame callbacks.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_ft_fighter {

void Fighter_ChangeMotionState(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_fighter
