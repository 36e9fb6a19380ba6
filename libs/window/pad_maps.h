#pragma once
// Which keys and gamepad buttons make which console controls. Keys are
// physical key positions (scancodes), gamepad buttons positions on a standard
// gamepad.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>

#include "base/ints.h"
#include "sdk/pads.h"

namespace korv::window {

enum class PadAxis : u8 { stick_x, stick_y, substick_x, substick_y };

struct KeyButton {
  SDL_Scancode key;
  u16 button;  // L and R also pull their trigger all the way
};

struct KeyAxis {
  SDL_Scancode negative, positive;  // -127 and +127
  PadAxis axis;
};

struct KeyMap {
  std::array<KeyButton, 8> buttons;
  std::array<KeyAxis, 4> axes;
};

// There is no key for the D-pad.
inline constexpr KeyMap KEY_MAP{
    {{
        {SDL_SCANCODE_X, sdk::pad_button::kA},
        {SDL_SCANCODE_Z, sdk::pad_button::kB},
        {SDL_SCANCODE_C, sdk::pad_button::kX},
        {SDL_SCANCODE_S, sdk::pad_button::kY},
        {SDL_SCANCODE_D, sdk::pad_button::kZ},
        {SDL_SCANCODE_RETURN, sdk::pad_button::kStart},
        {SDL_SCANCODE_Q, sdk::pad_button::kL},
        {SDL_SCANCODE_W, sdk::pad_button::kR},
    }},
    {{
        {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, PadAxis::stick_x},
        {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, PadAxis::stick_y},
        {SDL_SCANCODE_J, SDL_SCANCODE_L, PadAxis::substick_x},
        {SDL_SCANCODE_K, SDL_SCANCODE_I, PadAxis::substick_y},
    }},
};

struct GamepadButton {
  SDL_GameControllerButton gamepad;
  u16 button;
};

// Face buttons by their place: south, west, east, north.
inline constexpr std::array<GamepadButton, 10> GAMEPAD_BUTTON_MAP{{
    {SDL_CONTROLLER_BUTTON_A, sdk::pad_button::kA},
    {SDL_CONTROLLER_BUTTON_X, sdk::pad_button::kB},
    {SDL_CONTROLLER_BUTTON_B, sdk::pad_button::kX},
    {SDL_CONTROLLER_BUTTON_Y, sdk::pad_button::kY},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, sdk::pad_button::kZ},
    {SDL_CONTROLLER_BUTTON_START, sdk::pad_button::kStart},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, sdk::pad_button::kDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, sdk::pad_button::kDpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, sdk::pad_button::kDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, sdk::pad_button::kDpadUp},
}};

}  // namespace korv::window
