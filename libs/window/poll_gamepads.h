#pragma once
// The main thread's half of the keyboard and gamepad controller: at each
// wake-up of the window loop, the keys and the first gamepad become one
// console controller in the shared pad.
#include "sdk/pads.h"
#include "window/gamepad_input.h"
#include "window/key_sets.h"
#include "window/locked.h"
#include "window/window_pad.h"

namespace korv::window {

struct ComposedPad {
  sdk::Pad pad;
  u16 newly_pressed = 0;  // buttons whose key or gamepad button went down since the last wake-up
};

// A key that pushes an axis one way (but not both ways) beats the gamepad's
// stick; every other control is the keyboard's or the gamepad's.
ComposedPad compose_window_pad(const KeySets& keys, const GamepadInput& gamepad);

// Writes the composed controller into `shared`, adding its new presses to
// those the game thread has not taken yet, and forgets the keys tapped since
// the last wake-up.
void poll_gamepads(KeySets& keys, const GamepadInput& gamepad, Locked<WindowPad>& shared);

}  // namespace korv::window
