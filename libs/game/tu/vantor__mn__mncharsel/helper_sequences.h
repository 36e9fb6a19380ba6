#pragma once
// Routines the screen's guest code repeats inline in several functions.
#include "game/port.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

// Poses joint `index` of the tree under `root` at `frame` of the animations
// selected by `mask` and stops them there, through the guest word at `slot`.
// The guest repeats the four calls inline: copy K makes the K-th call to the
// finder and to the tree step, and the 2K-th and (2K + 1)-th to the walker.
// Gives the posed joint.
template <u32 K>
u32 css_joint_anim_frame(Cpu& cpu, u32 root, u32 index, u32 mask, f64 frame, u32 slot);

// True when another port in play shows port p's character in p's costume.
bool css_costume_in_use(Cpu& cpu, u32 p);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
