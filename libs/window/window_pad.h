#pragma once
// The controller the window makes from the PC's keyboard and gamepad, as the
// main thread leaves it for the game thread.
#include "base/ints.h"
#include "sdk/pads.h"

namespace korv::window {

struct WindowPad {
  // Connected from the start and for ever: the keyboard port always reads
  // as a controller.
  sdk::Pad pad;
  // The digital buttons pressed since the game thread last took the pad.
  u16 pressed = 0;
};

}  // namespace korv::window
