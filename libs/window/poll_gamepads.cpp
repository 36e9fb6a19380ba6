/*
 * Merges keyboard and gamepad into one controller state and publishes it. compose_window_pad first
 * lays down the gamepad's axes, then lets keys override them, and derives the triggers last from
 * the merged buttons. poll_gamepads composes without the lock and holds it only to store the
 * result.
 */
#include "window/poll_gamepads.h"

#include <algorithm>
#include <cmath>

#include "window/pad_maps.h"

namespace korv::window {
namespace {

namespace button = sdk::pad_button;

// Full deflection either way gives ±127.
i8 stick_value(f32 v) { return i8(std::trunc(std::clamp(std::clamp(v, -1.0f, 1.0f) * 127.0f, -128.0f, 127.0f))); }
// Fractions are cut off: 0.5 gives 127.5 and so 127.
u8 trigger_value(f32 t) { return u8(std::trunc(std::clamp(t * 255.0f, 0.0f, 255.0f))); }
// A trigger pressed this far also presses its digital button.
constexpr f32 kTriggerClick = 0.95f;

i8& axis_of(sdk::Pad& pad, PadAxis axis) {
  switch (axis) {
    case PadAxis::stick_x: return pad.stick_x;
    case PadAxis::stick_y: return pad.stick_y;
    case PadAxis::substick_x: return pad.substick_x;
    case PadAxis::substick_y: break;
  }
  return pad.substick_y;
}

}  // namespace

ComposedPad compose_window_pad(const KeySets& keys, const GamepadInput& gamepad) {
  ComposedPad out;
  sdk::Pad& pad = out.pad;
  u16 gamepad_down = 0;
  for (const GamepadButton& row : GAMEPAD_BUTTON_MAP) {
    // A tap that ended before this wake-up is no longer in `down`, so a press alone also counts as
    // down this once.
    const bool pressed = gamepad.pressed.test(row.gamepad);
    if (pressed || (gamepad.first && gamepad.first->down.test(row.gamepad))) gamepad_down |= row.button;
    if (pressed) out.newly_pressed |= row.button;
  }
  u8 gamepad_l = 0, gamepad_r = 0;
  if (const GamepadState* g = gamepad.first ? &*gamepad.first : nullptr) {
    pad.stick_x = stick_value(g->axes[SDL_CONTROLLER_AXIS_LEFTX]);
    pad.stick_y = stick_value(g->axes[SDL_CONTROLLER_AXIS_LEFTY]);
    pad.substick_x = stick_value(g->axes[SDL_CONTROLLER_AXIS_RIGHTX]);
    pad.substick_y = stick_value(g->axes[SDL_CONTROLLER_AXIS_RIGHTY]);
    const f32 l = g->axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT], r = g->axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT];
    gamepad_l = trigger_value(l);
    gamepad_r = trigger_value(r);
    if (l > kTriggerClick) gamepad_down |= button::kL;
    if (r > kTriggerClick) gamepad_down |= button::kR;
  }

  u16 keyboard_down = 0;
  for (const KeyButton& row : KEY_MAP.buttons) {
    if (keys.down(row.key)) keyboard_down |= row.button;
    if (keys.latched(row.key)) out.newly_pressed |= row.button;
  }
  for (const KeyAxis& row : KEY_MAP.axes) {
    const bool negative = keys.down(row.negative), positive = keys.down(row.positive);
    // With both keys down the axis keeps the value it already had.
    if (negative != positive) axis_of(pad, row.axis) = negative ? -127 : 127;
  }

  pad.buttons = keyboard_down | gamepad_down;
  // A digital L or R from either source forces the full value: a gamepad trigger at 0.96 converts
  // to 244, but it is past the click point and so ends as 255.
  pad.trigger_l = pad.buttons & button::kL ? 255 : gamepad_l;
  pad.trigger_r = pad.buttons & button::kR ? 255 : gamepad_r;
  pad.analog_a = 0;
  pad.analog_b = 0;
  pad.connected = true;
  return out;
}

void poll_gamepads(KeySets& keys, const GamepadInput& gamepad, Locked<WindowPad>& shared) {
  const ComposedPad composed = compose_window_pad(keys, gamepad);
  // Only after composing, which still reads the latched keys.
  keys.clear_latched();
  shared.with([&](WindowPad& pad) {
    pad.pad = composed.pad;
    pad.pressed |= composed.newly_pressed;
  });
}

}  // namespace korv::window
