// The window's controllers from a snapshot of keys, gamepad buttons and axes
// and of the adapter's report: the main thread's poll_gamepads at each
// wake-up, then the game thread's poll_window_pads at the field, with the
// ports they land in and the message that tells them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "adapter/tests/adapter_reports.h"
#include "window/poll_gamepads.h"
#include "window/window_pads.h"

namespace korv::window {
namespace {

namespace button = sdk::pad_button;
using adapter::testing::Block;
using adapter::testing::kEmptyPort;
using adapter::testing::make_report;

// Drives the window's two polling steps with hand-built input and checks the four pads and the
// text on stderr. poll_gamepads folds keys and gamepad input into a Locked<WindowPad>, and
// poll_window_pads then combines that with the adapter's report. A button press outlives the
// wake-up that saw it, until a field gives it to the game. Successive fields that share one
// PadSource are compared with each other, so a test of changes must keep the same source. Tests
// that read the text wrap each field in its own stderr capture.
const adapter::MonotonicTime kNow{};
constexpr std::array<u32, 4> kNoRumble{};

// Widens each field to int, so that a failed comparison prints all ten values as numbers and two
// pads are equal only if every field is, connected included.
std::string describe(const sdk::Pad& p) {
  return ::testing::PrintToString(std::vector<int>{p.buttons, p.stick_x, p.stick_y, p.substick_x, p.substick_y,
                                                   p.trigger_l, p.trigger_r, p.analog_a, p.analog_b, p.connected});
}

// Takes ints so that the cases can write -127 or 255 without casts. The casts wrap silently: a
// stick value must lie in -128..127 and a trigger in 0..255, or the expectation itself is wrong.
// The pad is always connected with its analog buttons at 0, so an empty port has to come from
// kNone instead.
sdk::Pad pad_of(u16 buttons, int sx = 0, int sy = 0, int cx = 0, int cy = 0, int l = 0, int r = 0) {
  return {buttons, i8(sx), i8(sy), i8(cx), i8(cy), u8(l), u8(r), 0, 0, true};
}

// Axes are given as the fractions GamepadState holds, not as SDL's 16-bit values. Buttons in down
// are held during the wake-up; a press already let go belongs in GamepadInput's pressed set
// instead.
GamepadState gamepad_with(std::initializer_list<std::pair<SDL_GameControllerAxis, f32>> axes,
                          std::initializer_list<SDL_GameControllerButton> down = {}) {
  GamepadState g;
  for (auto [axis, value] : axes) g.axes[axis] = value;
  for (SDL_GameControllerButton b : down) g.down.set(b);
  return g;
}

// One row of the table below. The defaults describe no input and the keyboard in port 1, so a row
// names only what differs. Designated initialisers must follow the order of declaration, so moving
// a field here means reordering the rows.
struct Case {
  const char* what;
  std::vector<SDL_Scancode> held = {};
  std::vector<SDL_Scancode> tapped = {};  // down and up again before the wake-up
  // Empty means no gamepad at all, whereas GamepadState{} is one at rest; the table has a row for
  // each.
  std::optional<GamepadState> gamepad = {};
  // Handed over with the first wake-up only, as presses are events and not a state.
  std::vector<SDL_GameControllerButton> gamepad_presses = {};
  int later_wakeups = 0;                        // wake-ups with nothing new before the field
  std::optional<adapter::Report> adapter = {};  // none: no adapter thread
  sdk::Pads expected = {};
  std::string message = "window: port 1 the gamepad and keyboard\n";
};

// The pads of the field after the case's wake-ups, and what was printed.
std::pair<sdk::Pads, std::string> run_case(const Case& c) {
  KeySets keys;
  for (SDL_Scancode k : c.held) keys.press(k);
  // Press before release: the key ends up, but its press stays in the set until the next
  // poll_gamepads. The other order would leave it held.
  for (SDL_Scancode k : c.tapped) {
    keys.press(k);
    keys.release(k);
  }
  GamepadInput input{c.gamepad, {}};
  for (SDL_GameControllerButton b : c.gamepad_presses) input.pressed.set(b);
  Locked<WindowPad> shared;
  poll_gamepads(keys, input, shared);
  // The same KeySets goes in again: held keys still count, while the taps were used up by the
  // first call. The gamepad keeps its state but brings no new presses.
  for (int i = 0; i < c.later_wakeups; ++i) poll_gamepads(keys, GamepadInput{c.gamepad, {}}, shared);

  adapter::AdapterShared adapter;
  adapter.report = c.adapter;
  PadSource source;
  ::testing::internal::CaptureStderr();
  // A null pointer stands for no adapter thread, which is a different path from an adapter whose
  // report shows empty ports.
  const sdk::Pads pads = poll_window_pads(source, shared, c.adapter ? &adapter : nullptr, kNoRumble, kNow);
  return {pads, ::testing::internal::GetCapturedStderr()};
}

// A connected controller with nothing touched, unlike kNone. It is built at run time, so it must
// stay above kKeyboardAlone, which copies it during initialisation.
const sdk::Pad kRest = pad_of(0);
constexpr sdk::Pad kNone = PadSource::kNoPad;
const sdk::Pads kKeyboardAlone{kRest, kNone, kNone, kNone};
sdk::Pads keyboard(const sdk::Pad& pad) { return {pad, kNone, kNone, kNone}; }

// Scaling drops the fraction towards zero: 0.5 * 127 = 63.5 gives 63, -0.999 * 127 = -126.9 gives
// -126, and a trigger at 0.95 * 255 = 242.25 gives 242. The click needs more than 0.95 and then
// lifts the analog value to 255, so 0.96 does not read 244. Up is positive on the sticks, so the
// down arrow gives -127 where the gamepad's 0.5 would give 63.
TEST(WindowPads, KeysGamepadAndAdapterMakeTheFieldsPads) {
  // The keyboard and gamepad share the lowest port without an adapter controller. With ports 1 and
  // 3 taken that is port 2, and with all four taken there is none. Ports not passed to make_report
  // are empty. The row with ten gamepad buttons expects only eight: the left shoulder and Back map
  // to nothing.
  const Case cases[] = {
      {.what = "no keys, no gamepad: port 1 is a connected controller at rest", .expected = kKeyboardAlone},
      {.what = "a gamepad at rest changes nothing", .gamepad = GamepadState{}, .expected = kKeyboardAlone},
      {.what = "every button key",
       .held = {SDL_SCANCODE_X, SDL_SCANCODE_Z, SDL_SCANCODE_C, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_RETURN},
       .expected = keyboard(pad_of(button::kA | button::kB | button::kX | button::kY | button::kZ | button::kStart))},
      {.what = "arrow keys and the c-stick keys give full deflection",
       .held = {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_L, SDL_SCANCODE_K},
       .expected = keyboard(pad_of(0, -127, 127, 127, -127))},
      {.what = "both arrows held: the gamepad's stick (0 without one)",
       .held = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT},
       .expected = kKeyboardAlone},
      {.what = "both arrows held: the gamepad's stick",
       .held = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT},
       .gamepad = gamepad_with({{SDL_CONTROLLER_AXIS_LEFTX, 0.5f}}),
       .expected = keyboard(pad_of(0, 63))},
      {.what = "one arrow beats the gamepad's stick",
       .held = {SDL_SCANCODE_DOWN},
       .gamepad = gamepad_with({{SDL_CONTROLLER_AXIS_LEFTY, 0.5f}}),
       .expected = keyboard(pad_of(0, 0, -127))},
      {.what = "KeyQ and KeyW pull the triggers all the way, whatever the gamepad's say",
       .held = {SDL_SCANCODE_Q, SDL_SCANCODE_W},
       .gamepad = gamepad_with({{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.2f}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f}}),
       .expected = keyboard(pad_of(button::kL | button::kR, 0, 0, 0, 0, 255, 255))},
      {.what = "a trigger at 0.96 also clicks, which forces full analog",
       .gamepad = gamepad_with({{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.96f}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.96f}}),
       .expected = keyboard(pad_of(button::kL | button::kR, 0, 0, 0, 0, 255, 255))},
      {.what = "a trigger at exactly 0.95 does not click",
       .gamepad = gamepad_with({{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.95f}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f}}),
       .expected = keyboard(pad_of(button::kR, 0, 0, 0, 0, 242, 255))},
      {.what = "axes at -1.0 give -127, not -128; 0.5 gives 63; past the ends clamps",
       .gamepad = gamepad_with({{SDL_CONTROLLER_AXIS_LEFTX, -1.0f},
                                {SDL_CONTROLLER_AXIS_LEFTY, 0.5f},
                                {SDL_CONTROLLER_AXIS_RIGHTX, 1.5f},
                                {SDL_CONTROLLER_AXIS_RIGHTY, -0.999f}}),
       .expected = keyboard(pad_of(0, -127, 63, 127, -126))},
      {.what = "gamepad buttons by their place, and the D-pad",
       .gamepad = gamepad_with(
           {}, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_Y,
                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_BACK}),
       .expected = keyboard(pad_of(button::kA | button::kB | button::kX | button::kY | button::kZ | button::kStart |
                                   button::kDpadLeft | button::kDpadUp))},
      {.what = "KeyX tapped between two wake-ups is down in that wake-up's pad",
       .tapped = {SDL_SCANCODE_X},
       .expected = keyboard(pad_of(button::kA))},
      {.what = "and reaches the game at the next field even after a wake-up without it",
       .tapped = {SDL_SCANCODE_X},
       .later_wakeups = 1,
       .expected = keyboard(pad_of(button::kA))},
      {.what = "a gamepad button pressed and let go between wake-ups, likewise",
       .gamepad = GamepadState{},
       .gamepad_presses = {SDL_CONTROLLER_BUTTON_START},
       .later_wakeups = 1,
       .expected = keyboard(pad_of(button::kStart))},
      {.what = "a tapped arrow moves the stick for its one wake-up only",
       .tapped = {SDL_SCANCODE_RIGHT},
       .later_wakeups = 1,
       .expected = kKeyboardAlone},
      {.what = "adapter controllers in ports 1 and 3: the keyboard is port 2",
       .held = {SDL_SCANCODE_X},
       .adapter = make_report({.buttons2 = 0x01}, kEmptyPort, {.buttons1 = 0x02}),
       .expected = {pad_of(button::kStart), pad_of(button::kA), pad_of(button::kB), kNone},
       .message = "window: port 1 the Ovrix controller on the adapter, port 2 the gamepad and keyboard, port 3 the "
                  "Ovrix controller on the adapter\n"},
      {.what = "four adapter controllers leave no port for the keyboard",
       .held = {SDL_SCANCODE_X},
       .adapter = make_report(Block{}, Block{}, Block{}, Block{}),
       .expected = {kRest, kRest, kRest, kRest},
       .message = "window: port 1 the Ovrix controller on the adapter, port 2 the Ovrix controller on the adapter, "
                  "port 3 the Ovrix controller on the adapter, port 4 the Ovrix controller on the adapter\n"},
      {.what = "an adapter without controllers: the keyboard is port 1",
       .adapter = make_report(kEmptyPort),
       .expected = kKeyboardAlone},
  };
  // run_case builds fresh state for each row, so the rows do not depend on their order and each
  // one sees the first field's message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [pads, printed] = run_case(c);
    for (u32 port = 0; port < 4; ++port)
      EXPECT_EQ(describe(pads[port]), describe(c.expected[port])) << "port " << port + 1;
    // Compares the whole output, so an extra line fails as well as a missing one.
    EXPECT_EQ(printed, c.message);
  }
}

// All fields here share one source, as the message depends on how the ports differ from those of
// the field before.
TEST(WindowPads, TheKeyboardMovesAsAdapterControllersComeAndGoAndEachChangeIsTold) {
  adapter::AdapterShared adapter;
  Locked<WindowPad> shared;
  PadSource source;
  // Captures a single field, so that text from one step cannot be taken for that of the next.
  const auto field = [&] {
    ::testing::internal::CaptureStderr();
    const sdk::Pads pads = poll_window_pads(source, shared, &adapter, kNoRumble, kNow);
    return std::pair{pads, ::testing::internal::GetCapturedStderr()};
  };
  EXPECT_EQ(field().second, "window: port 1 the gamepad and keyboard\n");  // the first field always tells
  EXPECT_EQ(field().second, "");
  adapter.report = make_report(Block{});
  EXPECT_EQ(field().second, "window: port 1 the Ovrix controller on the adapter, port 2 the gamepad and keyboard\n");
  EXPECT_EQ(field().second, "");
  // With no report at all the keyboard moves back to port 1, and port 2 must read as disconnected
  // rather than keep its last pad.
  adapter.report.reset();  // the adapter is unplugged
  const auto [pads, printed] = field();
  EXPECT_EQ(printed, "window: port 1 the gamepad and keyboard\n");
  EXPECT_EQ(describe(pads[0]), describe(kRest));
  EXPECT_EQ(describe(pads[1]), describe(kNone));
}

// A field that has no port for the keyboard must not use up its stored presses.
TEST(WindowPads, FourAdapterControllersLeaveTheKeyboardsPressesForLater) {
  adapter::AdapterShared adapter;
  adapter.report = make_report(Block{}, Block{}, Block{}, Block{});
  Locked<WindowPad> shared;
  KeySets keys;
  keys.press(SDL_SCANCODE_X);
  keys.release(SDL_SCANCODE_X);
  poll_gamepads(keys, {}, shared);
  // This second wake-up clears the tap from the pad itself, so kA can reach the game only through
  // the stored presses.
  poll_gamepads(keys, {}, shared);
  PadSource source;
  ::testing::internal::CaptureStderr();
  // Its pads are ignored; it runs to show that a field with four adapter controllers leaves the
  // stored press alone.
  poll_window_pads(source, shared, &adapter, kNoRumble, kNow);
  adapter.report->at(1) = 0;  // port 1 unplugged: the keyboard takes it, with the tap
  const sdk::Pads pads = poll_window_pads(source, shared, &adapter, kNoRumble, kNow);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(pads[0].buttons, button::kA);
}

// Port 1 is the lowest byte of the request and port 4 the highest: commands 1, 2, 0, 1 give
// 0x01000001, the 2 counting as off. The request is written although the adapter has no report
// yet.
TEST(WindowPads, RumbleGoesToTheAdapterOnlyForAMotorCommandOfExactlyOne) {
  adapter::AdapterShared adapter;
  Locked<WindowPad> shared;
  PadSource source;
  ::testing::internal::CaptureStderr();
  poll_window_pads(source, shared, &adapter, {1, 2, 0, 1}, kNow);
  EXPECT_EQ(adapter.rumble_request, 0x01000001u);
  // 0x101 has a low byte of 1, so a comparison cut to eight bits would wrongly turn port 2 on.
  // Only port 3 remains, at bit 16, and the bits of the request before are gone.
  poll_window_pads(source, shared, &adapter, {0, 0x101, 1, 0}, kNow);
  EXPECT_EQ(adapter.rumble_request, 0x00010000u);
  // Without an adapter the requests go nowhere (and nothing breaks).
  poll_window_pads(source, shared, nullptr, {1, 1, 1, 1}, kNow);
  ::testing::internal::GetCapturedStderr();
}

// Trace lines follow the port message and appear only for ports whose pad differs from the field
// before. In the first field ports 2 to 4 are silent, as they have no controller to begin with.
TEST(WindowPads, TracingTellsEachPortThatChangesAndNothingWhileNothingDoes) {
  adapter::AdapterShared adapter;
  Locked<WindowPad> shared;
  PadSource source;
  source.trace = true;
  const auto field = [&] {
    ::testing::internal::CaptureStderr();
    poll_window_pads(source, shared, &adapter, kNoRumble, kNow);
    return ::testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(field(),
            "window: port 1 the gamepad and keyboard\n"
            "pad 1: buttons 0000, stick 0 0, c-stick 0 0, triggers 0 0\n");
  EXPECT_EQ(field(), "");
  EXPECT_EQ(field(), "");
  // Writes the pad directly, without poll_gamepads, to get values that no key combination gives.
  // It stays in place over the following fields, which is why port 1 is not traced again when port
  // 2 changes.
  shared.with([](WindowPad& p) { p.pad = pad_of(0x1234, -5, 127, -128, 1, 255, 7); });
  EXPECT_EQ(field(), "pad 1: buttons 1234, stick -5 127, c-stick -128 1, triggers 255 7\n");
  // A controller on port 2 arrives: port 2 changes, the keyboard stays.
  adapter.report = make_report(kEmptyPort, Block{});
  EXPECT_EQ(field(),
            "window: port 1 the gamepad and keyboard, port 2 the Ovrix controller on the adapter\n"
            "pad 2: buttons 0000, stick 0 0, c-stick 0 0, triggers 0 0\n");
  // It goes again: its port reads as no controller.
  adapter.report.reset();
  EXPECT_EQ(field(),
            "window: port 1 the gamepad and keyboard\n"
            "pad 2: buttons 0000, stick 0 0, c-stick 0 0, triggers 0 0 (none)\n");
  // Only the analog buttons change: compared, not printed.
  sdk::Pad analog = pad_of(0x1234, -5, 127, -128, 1, 255, 7);
  // The one field that differs from the last pad, so the line expected below has the same text as
  // before and yet must be printed again.
  analog.analog_a = 9;
  shared.with([&](WindowPad& p) { p.pad = analog; });
  EXPECT_EQ(field(), "pad 1: buttons 1234, stick -5 127, c-stick -128 1, triggers 255 7\n");
}

// Empty ports are left out, so each entry has to carry its own number, counted from 1: indexes 1
// and 3 become ports 2 and 4.
TEST(WindowPads, DescribesEachPortWithAController) {
  EXPECT_EQ(
      describe_ports({PortKind::none, PortKind::adapter, PortKind::none, PortKind::keyboard}),
      (std::vector<std::string>{"port 2 the Ovrix controller on the adapter", "port 4 the gamepad and keyboard"}));
  EXPECT_TRUE(describe_ports({}).empty());
}

// The main thread writes at every wake-up while the game thread takes the
// pad every field (built with ThreadSanitizer by scripts/tsan): the taps
// reach the game, and the field after the last wake-up leaves nothing over.
TEST(WindowPads, WakeUpsAndFieldsOnTheirOwnThreads) {
  constexpr int kTaps = 5000;
  Locked<WindowPad> shared;
  std::atomic<bool> done{false};
  // The key sets belong to this thread alone; only shared and done cross between the two.
  std::thread main_thread([&] {
    KeySets keys;
    for (int tap = 0; tap < kTaps; ++tap) {
      keys.press(SDL_SCANCODE_RETURN);
      keys.release(SDL_SCANCODE_RETURN);
      poll_gamepads(keys, {}, shared);
      poll_gamepads(keys, {}, shared);  // the tap is gone from the pad itself
    }
    // Set after the last wake-up, so a reader that sees true knows that no more presses will come.
    done = true;
  });
  int fields_with_start = 0;
  PadSource source;
  ::testing::internal::CaptureStderr();
  for (bool last = false; !last;) {
    // done must be read before the field is taken. If it is already true, this field runs after
    // the last wake-up and collects whatever is left; read afterwards, a tap arriving in between
    // could be left behind.
    last = done;
    if (poll_window_pads(source, shared, nullptr, kNoRumble, kNow)[0].buttons & button::kStart) ++fields_with_start;
  }
  ::testing::internal::GetCapturedStderr();
  main_thread.join();
  // Taps that fall between two fields merge into one press, so the count may be far below kTaps.
  // One is certain, because the last field takes any tap that no earlier field took.
  EXPECT_GE(fields_with_start, 1);
  EXPECT_EQ(shared.with([](WindowPad& p) { return p.pressed; }), 0);  // nothing left over
}

}  // namespace
}  // namespace korv::window
