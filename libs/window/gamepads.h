#pragma once
// The PC's gamepads through the platform's game-controller layer: which are
// connected, the first one's state, and the buttons pressed on any of them
// since the last look. Main thread only, beside the window loop that hands
// it the gamepad events.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/gamepad_input.h"

namespace korv::window {

class Gamepads {
 public:
  // Null when the game-controller layer cannot start. Opens the gamepads
  // connected now; the controller adapter is left to its own thread.
  static std::unique_ptr<Gamepads> create();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Gamepads plugged in or out and button presses; other events are passed
  // over.
  void handle_event(const SDL_Event& event);
  // The first connected gamepad's name.
  std::optional<std::string> first_name() const;
  // The first gamepad's state now and the presses since the last call, which
  // are then forgotten.
  GamepadInput take_input();

 private:
  Gamepads() = default;
  void open(int device_index);
  SDL_GameController* first() const;

  std::vector<SDL_GameController*> open_;  // in the order they came
  GamepadButtons pressed_;
};

// "window: gamepad {name}" for the first gamepad, else (also without the
// game-controller layer) "window: no gamepad found, only the keyboard".
std::string gamepad_notice(const Gamepads* gamepads);

}  // namespace korv::window
