#pragma once
// The per-frame solver of one joint chain (lb_8001044C): the records'
// directions after animation, gravity, wind, swing, limits, spheres and the
// floor, and the joints turned to follow them.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_lb_lb_00F9 {

void lb_8001044C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_lb_lb_00F9
