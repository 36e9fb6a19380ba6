// The window's controllers in a run: a virtual gamepad set here and a
// controller on the adapter reach, through the window loop's wake-up and the
// field event, the status records the game's controller read writes into
// guest memory; the game's motor command reaches the adapter's rumble.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "adapter/adapter_shared.h"
#include "adapter/tests/adapter_reports.h"
#include "bare_sdk.h"
#include "rt/bytes.h"
#include "run/field_tick.h"
#include "run/window_controls.h"
#include "sdk/pads.h"
#include "window/gamepads.h"
#include "window/poll_gamepads.h"
#include "window/testing/virtual_gamepad.h"
#include "window/window_shared.h"

namespace korv::run {
namespace {

using window::testing::VirtualGamepad;

constexpr u32 kRecords = 0x80100000;

// Real time stands still: no field waits.
class StillClock final : public PacingClock {
 public:
  PacingInstant now() override { return {}; }
  void sleep_for(std::chrono::nanoseconds) override {}
  void yield() override {}
};

std::vector<int> guest_record(rt::Cpu& cpu, u32 port) {
  const std::vector<u8> bytes = rt::read_guest_bytes(cpu, kRecords + sdk::kPadStatusSize * port, 0, sdk::kPadStatusSize);
  return {bytes.begin(), bytes.end()};
}

TEST(WindowPadsInARun, AGamepadAndAnAdapterControllerReachTheGameAndItsRumbleTheAdapter) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  {
    VirtualGamepad pad;
    const std::unique_ptr<window::Gamepads> gamepads = window::Gamepads::create();
    ASSERT_TRUE(gamepads);
    BareSdk run;
    auto shared = std::make_shared<window::WindowShared>();
    auto adapter = std::make_shared<adapter::AdapterShared>();
    adapter->report = adapter::testing::make_report(adapter::testing::kEmptyPort, adapter::testing::kEmptyPort,
                                                    {.buttons1 = 0x01, .stick_x = 100, .trigger_r = 40});
    shared->adapter.set(adapter);

    // The game asks port 3 to rumble.
    run.cpu->regs.gpr[3] = 2;
    run.cpu->regs.gpr[4] = 1;
    sdk::hle_pad_control_motor(*run.cpu);

    // The player pushes the stick up and left and holds B (west) and R.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickUpdate();
    window::KeySets keys;
    for (SDL_Event event; SDL_PollEvent(&event);) gamepads->handle_event(event);
    window::poll_gamepads(keys, gamepads->take_input(), shared->pad);

    StillClock clock;
    ::testing::internal::CaptureStderr();
    window_field_tick(*run.cpu, FieldTickState{clock.now(), shared, 0, window_pad_source(), &clock});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "window: port 1 the gamepad and keyboard, port 3 the Ovrix controller on the adapter\n");

    run.cpu->regs.gpr[3] = kRecords;
    sdk::hle_pad_read(*run.cpu);
    // B and the clicked R: 0x0220; stick -127, +127; R all the way.
    EXPECT_EQ(guest_record(*run.cpu, 0), (std::vector<int>{0x02, 0x20, 0x81, 0x7F, 0, 0, 0, 255, 0, 0, 0, 0}));
    EXPECT_EQ(guest_record(*run.cpu, 1), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}));
    // The adapter's controller: A, at rest against its own origins.
    EXPECT_EQ(guest_record(*run.cpu, 2), (std::vector<int>{0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(guest_record(*run.cpu, 3), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}));
    EXPECT_EQ(adapter->rumble_request, 0x00010000u);
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace korv::run
