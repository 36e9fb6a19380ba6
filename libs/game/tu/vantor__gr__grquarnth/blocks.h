#pragma once
// The blocks' reaction to their swinging part's state.
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

// The animation a block starts when its swing part is struck (state 1) or
// recovers (state 3): start frames and rate from the constant pool where the
// code loads them, else as built in.
struct SwingAnimation {
  u32 joint;
  u32 struck_start_at, rest_start_at, rate_at;  // 0: built in
  f64 struck_start, rest_start, rate;
  f64 value(Cpu& cpu, u32 address, f64 built_in) const { return address != 0 ? f32_at(cpu, address) : built_in; }
};

// Stores a newly reported swing state at `seen` and starts the animation
// that goes with it.
void react_to_swing(Cpu& cpu, u32 gobj, u32 seen, u32 state, const SwingAnimation& anim);

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
