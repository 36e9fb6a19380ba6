/*
 * Turns controller events and polling into one input snapshot per call. create opens what is
 * connected, handle_event then keeps the open handles in step with plugging and collects presses
 * from every open gamepad, and take_input joins those presses with the polled state of the first
 * attached one. Presses reach take_input only through handle_event, so waiting events have to be
 * handed over before it is called.
 */
#include "window/gamepads.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>

namespace korv::window {
namespace {

// The game-controller layer's own HID drivers must not open the controller
// adapter: its thread could not claim it then.
constexpr char kAdapterDevice[] = "0x057e/0x0337";

// SDL's axis range is lopsided: -32768 / 32767 comes to just below -1, which the clamp brings back
// to -1.
f32 unit_axis(Sint16 value) { return std::clamp(f32(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

std::unique_ptr<Gamepads> Gamepads::create() {
  // Set before the subsystem starts, since starting it already looks for devices.
  SDL_SetHint(SDL_HINT_HIDAPI_IGNORE_DEVICES, kAdapterDevice);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  std::unique_ptr<Gamepads> gamepads(new Gamepads);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) gamepads->open(i);
  return gamepads;
}

Gamepads::~Gamepads() {
  for (SDL_GameController* g : open_) SDL_GameControllerClose(g);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  // A device index shifts as gamepads come and go, while the instance id stays with one
  // connection, so duplicates are found by id. SDL also announces gamepads that create has already
  // opened.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (SDL_GameController* g : open_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g)) == id) return;  // told twice
  if (SDL_GameController* g = SDL_GameControllerOpen(device_index)) open_.push_back(g);
}

void Gamepads::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is an instance id, whereas for an added gamepad it is a device index.
      std::erase_if(open_, [&](SDL_GameController* g) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g)) != event.cdevice.which) return false;
        SDL_GameControllerClose(g);
        return true;
      });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) pressed_.set(event.cbutton.button);
      break;
    default: break;
  }
}

SDL_GameController* Gamepads::first() const {
  // Passes over a gamepad that is unplugged but whose removal event has not been handled yet.
  for (SDL_GameController* g : open_)
    if (SDL_GameControllerGetAttached(g)) return g;
  return nullptr;
}

std::optional<std::string> Gamepads::first_name() const {
  SDL_GameController* g = first();
  if (!g) return std::nullopt;
  const char* name = SDL_GameControllerName(g);
  return std::string(name ? name : "");
}

GamepadInput Gamepads::take_input() {
  // Brings the gamepads' state up to date when no event pump has since.
  SDL_GameControllerUpdate();
  GamepadInput input;
  // Taken before looking for a gamepad, so a press is still reported if its gamepad has gone
  // since.
  input.pressed = pressed_;
  pressed_.reset();
  SDL_GameController* g = first();
  if (!g) return input;
  GamepadState& state = input.first.emplace();
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    state.down.set(b, SDL_GameControllerGetButton(g, SDL_GameControllerButton(b)) != 0);
  const auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(g, a); };
  state.axes[SDL_CONTROLLER_AXIS_LEFTX] = unit_axis(axis(SDL_CONTROLLER_AXIS_LEFTX));
  state.axes[SDL_CONTROLLER_AXIS_RIGHTX] = unit_axis(axis(SDL_CONTROLLER_AXIS_RIGHTX));
  // The layer counts its vertical axes downwards; the console's go up.
  state.axes[SDL_CONTROLLER_AXIS_LEFTY] = -unit_axis(axis(SDL_CONTROLLER_AXIS_LEFTY));
  state.axes[SDL_CONTROLLER_AXIS_RIGHTY] = -unit_axis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
  // Triggers rest at 0 and run to 32767, so these come out from 0 to 1.
  state.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = unit_axis(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = unit_axis(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  return input;
}

std::string gamepad_notice(const Gamepads* gamepads) {
  if (const auto name = gamepads ? gamepads->first_name() : std::nullopt)
    return fmt::format("window: gamepad {}", *name);
  return "window: no gamepad found, only the keyboard";
}

}  // namespace korv::window
