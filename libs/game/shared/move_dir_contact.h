#pragma once
// The projectiles' test, after their stage collision, whether they touched a
// surface on the side they move towards: the ceiling or the floor by the sign
// of the vertical speed, the wall on the +x or the -x side by the horizontal.
// One host function for the guest functions of that code in several units.
#include "rt/cpu.h"

namespace korv::game {

// r3 = item GObj, r4 = its collision record; r3 = 1 on such a contact, else 0.
void it_coll_hit_in_move_dir(rt::Cpu& cpu);

}  // namespace korv::game
