// Decoding the adapter's report: controllers measured against their rest
// values from when they appeared, the held-stick rule for stick x, the
// re-centring combination, buttons in the console's layout, and ports that
// come and go.
#include <gtest/gtest.h>

#include "adapter/adapter_pads.h"
#include "adapter_reports.h"

namespace korv::adapter {
namespace {

using testing::Block;
using testing::make_report;
using namespace std::chrono_literals;

// The decoder is given the time as an argument, so the tests add offsets to this and let seconds
// pass without waiting.
const MonotonicTime kStart{};

// Decodes `first` (which calibrates) and then `then`, both on port 1.
sdk::Pad decode_after(const Block& first, const Block& then) {
  // Fresh state for each call, so no calibration carries over from one case to the next.
  AdapterShared shared;
  shared.report = make_report(first);
  // Only the effect on shared.calibration matters here, so the returned pads are dropped.
  decode_adapter_pads(shared, kStart);
  shared.report = make_report(then);
  const AdapterPads pads = decode_adapter_pads(shared, kStart + 16ms);
  // An ASSERT cannot be used in a function that returns a value. If the port is absent, this
  // records the failure and the default pad lets the caller's checks go on.
  EXPECT_TRUE(pads[0]);
  return pads[0].value_or(sdk::Pad{});
}

TEST(DecodeAdapterPads, AxesAndTriggersAgainstTheirOrigins) {
  // Fields that a row leaves out of a block keep their defaults: sticks at 128, triggers at 0, no
  // buttons.
  struct Case {
    const char* what;
    Block plugged_in, now;
    int stick_x, stick_y, substick_x, substick_y, trigger_l, trigger_r;
  };
  // Sticks expect the raw value minus the origin, limited to -128..127: the c-stick's x goes from
  // 250 to 0, and -250 becomes -128; its y goes from 10 to 255, and 245 becomes 127. Triggers
  // expect the same difference but never below 0: 100 - 30 is 70, while 20 - 30 gives 0. The rows
  // at 192 and 200 lie on either side of the held-stick limit for x; y has no such limit at 200,
  // so 128 - 200 is -72.
  const Case cases[] = {
      {"stick resting at x 100 reads 0", {.stick_x = 100}, {.stick_x = 100}, 0, 0, 0, 0, 0, 0},
      {"and saturates at a raw 255 (155, not wrapped)", {.stick_x = 100}, {.stick_x = 255}, 127, 0, 0, 0, 0, 0},
      {"and the low end", {.stick_x = 100}, {.stick_x = 0}, -100, 0, 0, 0, 0, 0},
      {"stick x held right at plug-in: its origin is not used", {.stick_x = 200}, {.stick_x = 128}, 0, 0, 0, 0, 0, 0},
      {"  and reads raw - 128", {.stick_x = 200}, {.stick_x = 255}, 127, 0, 0, 0, 0, 0},
      {"x origin 192 is still used", {.stick_x = 192}, {.stick_x = 128}, -64, 0, 0, 0, 0, 0},
      {"stick y held at 200 is centred on 200", {.stick_y = 200}, {.stick_y = 128}, 0, -72, 0, 0, 0, 0},
      {"c-stick from a low origin saturates low",
       {.substick_x = 250, .substick_y = 10},
       {.substick_x = 0, .substick_y = 255},
       0,
       0,
       -128,
       127,
       0,
       0},
      {"triggers above their rest",
       {.trigger_l = 30, .trigger_r = 5},
       {.trigger_l = 100, .trigger_r = 255},
       0,
       0,
       0,
       0,
       70,
       250},
      {"and 0 below it", {.trigger_l = 30, .trigger_r = 5}, {.trigger_l = 20, .trigger_r = 0}, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const sdk::Pad pad = decode_after(c.plugged_in, c.now);
    EXPECT_EQ(pad.stick_x, c.stick_x);
    EXPECT_EQ(pad.stick_y, c.stick_y);
    EXPECT_EQ(pad.substick_x, c.substick_x);
    EXPECT_EQ(pad.substick_y, c.substick_y);
    EXPECT_EQ(pad.trigger_l, c.trigger_l);
    EXPECT_EQ(pad.trigger_r, c.trigger_r);
    // The adapter's block has no bytes for analog A and B, so they are expected to stay 0.
    EXPECT_EQ(pad.analog_a, 0);
    EXPECT_EQ(pad.analog_b, 0);
    EXPECT_TRUE(pad.connected);
  }
}

TEST(DecodeAdapterPads, ButtonsInTheConsoleLayout) {
  namespace b = sdk::pad_button;
  // One button per row, then the unused bits, then both bytes full. 0x1F7F has twelve bits set,
  // for the eight buttons of the first byte and the four of the second.
  const std::pair<Block, u16> cases[] = {
      {{.buttons1 = 0x01}, b::kA},
      {{.buttons1 = 0x02}, b::kB},
      {{.buttons1 = 0x04}, b::kX},
      {{.buttons1 = 0x08}, b::kY},
      {{.buttons1 = 0x10}, b::kDpadLeft},
      {{.buttons1 = 0x20}, b::kDpadRight},
      {{.buttons1 = 0x40}, b::kDpadDown},
      {{.buttons1 = 0x80}, b::kDpadUp},
      {{.buttons2 = 0x01}, b::kStart},
      {{.buttons2 = 0x02}, b::kZ},
      {{.buttons2 = 0x04}, b::kR},
      {{.buttons2 = 0x08}, b::kL},
      {{.buttons2 = 0xF0}, 0},  // the high bits of the second byte mean nothing
      {{.buttons1 = 0xFF, .buttons2 = 0xFF}, 0x1F7F},
  };
  for (const auto& [block, buttons] : cases) {
    SCOPED_TRACE(::testing::Message() << "buttons " << int(block.buttons1) << " " << int(block.buttons2));
    EXPECT_EQ(decode_after(Block{}, block).buttons, buttons);
  }
}

TEST(DecodeAdapterPads, PortsComeAndGoAndCalibrateAnewEachTime) {
  AdapterShared shared;
  // With no report every port is absent, which differs from a port that is present and at rest.
  const AdapterPads none = decode_adapter_pads(shared, kStart);  // no report yet
  for (const auto& pad : none) EXPECT_FALSE(pad);

  // Port 1 wired at rest x 100, port 2 wireless, port 3 a controller whose
  // four axes all read 0 (as a controller being plugged in does), port 4
  // empty.
  const Block zero_axes{.stick_x = 0, .stick_y = 0, .substick_x = 0, .substick_y = 0, .trigger_l = 9};
  // Port 4 is left to make_report's default, the empty port.
  shared.report = make_report({.stick_x = 100}, {.status = 0x20}, zero_axes);
  AdapterPads pads = decode_adapter_pads(shared, kStart);
  // Has to stop the test on failure, because the checks below rely on both ports having been
  // calibrated.
  ASSERT_TRUE(pads[0] && pads[1]);
  EXPECT_FALSE(pads[2]);
  EXPECT_FALSE(pads[3]);
  EXPECT_TRUE(shared.calibration[0].calibrated && !shared.calibration[0].wireless);
  EXPECT_TRUE(shared.calibration[1].calibrated && shared.calibration[1].wireless);
  EXPECT_FALSE(shared.calibration[2].calibrated);

  // Port 1 unplugged, then plugged in again resting at x 140: a new origin.
  shared.report = make_report(testing::kEmptyPort, {.status = 0x20});
  // A single report without port 1 is enough to drop its calibration; port 2 stays plugged in
  // throughout.
  pads = decode_adapter_pads(shared, kStart + 1s);
  EXPECT_FALSE(pads[0]);
  EXPECT_FALSE(shared.calibration[0].calibrated);
  shared.report = make_report({.stick_x = 140}, {.status = 0x20});
  pads = decode_adapter_pads(shared, kStart + 2s);
  ASSERT_TRUE(pads[0]);
  // 140 - 140 is 0; with the old origin of 100 this would read 40.
  EXPECT_EQ(pads[0]->stick_x, 0);
  EXPECT_EQ(shared.calibration[0].stick_x, 140);

  // The adapter goes: every port is absent and every calibration forgotten.
  shared.report.reset();
  pads = decode_adapter_pads(shared, kStart + 3s);
  for (u32 port = 0; port < kAdapterPorts; ++port) {
    EXPECT_FALSE(pads[port]);
    EXPECT_FALSE(shared.calibration[port].calibrated);
    EXPECT_FALSE(shared.calibration[port].wireless);
    // Port 1 had 140 here, so this shows that the stored origin is cleared as well as the flag.
    EXPECT_EQ(shared.calibration[port].stick_x, 0);
  }
}

TEST(DecodeAdapterPads, HoldingXYAndStartForThreeSecondsRecentres) {
  // Start and A are both 0x01 but sit in different bytes: Start in buttons2, A in buttons1. 0x0C
  // is X (0x04) and Y (0x08) together.
  constexpr u8 kXY = 0x0C, kStartButton = 0x01, kA = 0x01;
  struct Case {
    const char* what;
    Block held;
    std::chrono::milliseconds for_how_long;
    bool recentred;
  };
  // The first two rows pin the limit to the millisecond, with 3000 ms included. The last adds A to
  // the combination, which must not recentre however long it is held.
  const Case cases[] = {
      {"X + Y + Start for 3 seconds", {.buttons1 = kXY, .buttons2 = kStartButton}, 3000ms, true},
      {"for a little less", {.buttons1 = kXY, .buttons2 = kStartButton}, 2999ms, false},
      {"X + Y + Start + A never", {.buttons1 = kXY | kA, .buttons2 = kStartButton}, 10000ms, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdapterShared shared;
    shared.report = make_report({.stick_x = 100, .trigger_l = 20});
    // Sets the origins that the final checks measure against: stick x 100, left trigger 20.
    decode_adapter_pads(shared, kStart);
    // The stick and trigger drift while the combination is held.
    Block held = c.held;
    held.stick_x = 110;
    held.trigger_l = 40;
    shared.report = make_report(held);
    // Decodes every 100 ms, as repeated reports would. The first pass, at 1 s, is where the hold
    // begins.
    for (auto t = 0ms; t <= c.for_how_long; t += 100ms) decode_adapter_pads(shared, kStart + 1s + t);
    // The loop's last step can fall short of the wanted time: for 2999 ms it stops at 2900. This
    // call lands exactly on the end.
    decode_adapter_pads(shared, kStart + 1s + c.for_how_long);
    shared.report = make_report({.stick_x = 110, .trigger_l = 40});
    // Read after letting go, with the drifted values unchanged. Without recentring they still show
    // the drift: 110 - 100 is 10 and 40 - 20 is 20. With it, both are the new origins and read 0.
    const sdk::Pad pad = decode_adapter_pads(shared, kStart + 20s)[0].value();
    EXPECT_EQ(pad.stick_x, c.recentred ? 0 : 10);
    EXPECT_EQ(pad.trigger_l, c.recentred ? 0 : 20);
  }
}

// Holds for the first time from 1 s, lets go by 2 s and holds again from 3 s, so only the second
// hold may count towards the three seconds.
TEST(DecodeAdapterPads, LettingGoOfTheCombinationRestartsItsClock) {
  AdapterShared shared;
  shared.report = make_report({.stick_x = 100});
  decode_adapter_pads(shared, kStart);
  const Block combination{.buttons1 = 0x0C, .buttons2 = 0x01, .stick_x = 120};
  shared.report = make_report(combination);
  decode_adapter_pads(shared, kStart + 1s);
  shared.report = make_report({.stick_x = 120});  // let go
  decode_adapter_pads(shared, kStart + 2s);
  shared.report = make_report(combination);
  decode_adapter_pads(shared, kStart + 3s);
  // Already 4 s after the first hold began, so a clock that had kept running would have recentred
  // by now; instead 120 - 100 still reads 20.
  EXPECT_EQ(decode_adapter_pads(shared, kStart + 5s)[0]->stick_x, 20);  // 2 s since it was taken again
  // Three seconds into the second hold, 120 becomes the new origin.
  EXPECT_EQ(decode_adapter_pads(shared, kStart + 6s)[0]->stick_x, 0);
}

}  // namespace
}  // namespace korv::adapter
