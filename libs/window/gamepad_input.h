#pragma once
// What the window loop knows of the gamepads at one wake-up: the state of
// the first connected gamepad and the buttons pressed on any gamepad since
// the last wake-up.
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <bitset>
#include <optional>

#include "base/ints.h"

namespace korv::window {

using GamepadButtons = std::bitset<SDL_CONTROLLER_BUTTON_MAX>;

struct GamepadState {
  GamepadButtons down;
  // Sticks in [-1, 1] with up and right positive; triggers in [0, 1].
  std::array<f32, SDL_CONTROLLER_AXIS_MAX> axes{};
};

struct GamepadInput {
  std::optional<GamepadState> first;  // none without a gamepad
  GamepadButtons pressed;
};

}  // namespace korv::window
