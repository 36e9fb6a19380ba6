// A gamepad through the game-controller layer itself: a virtual gamepad
// whose buttons and axes are set here becomes, through the window loop's
// events, poll_gamepads and the field's poll_window_pads, the status record
// the game reads. No display is needed.
#include <gtest/gtest.h>

#include <vector>

#include "window/gamepads.h"
#include "window/poll_gamepads.h"
#include "window/testing/virtual_gamepad.h"
#include "window/window_pads.h"

namespace korv::window {
namespace {

using testing::VirtualGamepad;

class PlatformGamepad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

  // What the window loop does: its events to the gamepads, then one
  // wake-up; then the field's pads.
  sdk::Pads wake_up_and_field(Gamepads& gamepads) {
    SDL_JoystickUpdate();
    for (SDL_Event event; SDL_PollEvent(&event);) gamepads.handle_event(event);
    poll_gamepads(keys_, gamepads.take_input(), pad_);
    ::testing::internal::CaptureStderr();
    const sdk::Pads pads = poll_window_pads(source_, pad_, nullptr, {}, {});
    ::testing::internal::GetCapturedStderr();
    return pads;
  }

  KeySets keys_;
  Locked<WindowPad> pad_;
  PadSource source_;
};

std::vector<int> record_of(const sdk::Pad& pad) {
  const auto record = sdk::pad_status_record(pad);
  return {record.begin(), record.end()};
}

TEST_F(PlatformGamepad, ButtonsAndAxesReachTheGamesStatusRecord) {
  VirtualGamepad virtual_pad;
  const std::unique_ptr<Gamepads> gamepads = Gamepads::create();
  ASSERT_TRUE(gamepads);
  EXPECT_EQ(gamepad_notice(gamepads.get()), std::string("window: gamepad ") + VirtualGamepad::kName);

  virtual_pad.button(SDL_CONTROLLER_BUTTON_A, true);  // south: A
  virtual_pad.button(SDL_CONTROLLER_BUTTON_X, true);  // west: B
  virtual_pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  virtual_pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);           // full left: -127
  virtual_pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);           // full up: +127
  virtual_pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);           // half right: 63
  virtual_pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);           // full down: -127
  virtual_pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);   // all the way: clicks
  virtual_pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 31128);  // just under 0.95: no click
  const sdk::Pads pads = wake_up_and_field(*gamepads);
  // Buttons A, B, D-pad up and the clicked L: 0x0348.
  EXPECT_EQ(record_of(pads[0]), (std::vector<int>{0x03, 0x48, 0x81, 0x7F, 0x3F, 0x81, 255, 242, 0, 0, 0, 0}));
  EXPECT_EQ(record_of(pads[1]), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}));
}

TEST_F(PlatformGamepad, APressBetweenTwoWakeUpsStillReachesTheGame) {
  VirtualGamepad virtual_pad;
  const std::unique_ptr<Gamepads> gamepads = Gamepads::create();
  ASSERT_TRUE(gamepads);
  wake_up_and_field(*gamepads);
  virtual_pad.button(SDL_CONTROLLER_BUTTON_START, true);
  SDL_JoystickUpdate();
  virtual_pad.button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(wake_up_and_field(*gamepads)[0].buttons, sdk::pad_button::kStart);
  EXPECT_EQ(wake_up_and_field(*gamepads)[0].buttons, 0);
}

TEST_F(PlatformGamepad, AGamepadUnpluggedLeavesTheKeyboard) {
  VirtualGamepad virtual_pad;
  const std::unique_ptr<Gamepads> gamepads = Gamepads::create();
  ASSERT_TRUE(gamepads);
  virtual_pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_EQ(wake_up_and_field(*gamepads)[0].stick_x, 127);
  virtual_pad.detach();
  const sdk::Pads pads = wake_up_and_field(*gamepads);
  EXPECT_EQ(pads[0].stick_x, 0);
  EXPECT_TRUE(pads[0].connected);
  EXPECT_EQ(gamepad_notice(gamepads.get()), "window: no gamepad found, only the keyboard");
}

TEST_F(PlatformGamepad, NoGamepadAtAll) {
  const std::unique_ptr<Gamepads> gamepads = Gamepads::create();
  ASSERT_TRUE(gamepads);
  EXPECT_EQ(gamepad_notice(gamepads.get()), "window: no gamepad found, only the keyboard");
  EXPECT_EQ(gamepad_notice(nullptr), "window: no gamepad found, only the keyboard");
  EXPECT_EQ(record_of(wake_up_and_field(*gamepads)[0]), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace korv::window
