#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bare_sdk.h"
#include "base/payloads.h"
#include "ppc/interp.h"
#include "replay/device.h"
#include "run/field_time.h"
#include "run/options.h"
#include "run/stops.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::run {
namespace {

TEST(FieldLimitTest, StopsQuietlyAtItsField) {
  const struct {
    std::uint64_t fields;
    std::uint64_t due;
  } cases[] = {
      {600, 405'405'000},
      {5, 3'378'375},
      {0, 0},
      // Far past any run, never wrapped round to an early tick.
      {kNoFieldLimit, ~std::uint64_t(0)},
      {std::uint64_t(1) << 63, ~std::uint64_t(0)},
  };
  for (const auto& c : cases) {
    BareSdk bare;
    schedule_field_limit(*bare.sdk, c.fields);
    ASSERT_EQ(bare.events().size(), 1u);
    EXPECT_EQ(bare.events()[0].due, c.due) << c.fields;
    EXPECT_THROW(bare.events()[0].action(*bare.cpu), QuietStop);
  }
}

// The event of the queue due last (the one an event body just scheduled).
sdk::SdkEvent latest_event(const BareSdk& bare) {
  const std::vector<sdk::SdkEvent> events = bare.events();
  return *std::max_element(events.begin(), events.end(),
                           [](const sdk::SdkEvent& a, const sdk::SdkEvent& b) { return a.sequence < b.sequence; });
}

TEST(ReplayEndWatchTest, LooksEverySixtyFieldsAndStopsASecondAfterTheEnd) {
  // Either flag ends the replay: its stream terminated, or its game ended.
  for (const bool terminated : {true, false}) {
    BareSdk bare;
    auto device = std::make_shared<replay::Device>();
    schedule_replay_end_watch(*bare.sdk, device);
    ASSERT_EQ(bare.events().size(), 1u);
    EXPECT_EQ(bare.events()[0].due, 40'540'500u);
    bare.events()[0].action(*bare.cpu);
    sdk::SdkEvent next = latest_event(bare);
    EXPECT_EQ(next.due, field_tick(120));
    // The replay ends at field 100; the watch at field 120 sees it.
    (terminated ? device->terminated : device->game_ended) = true;
    bare.cpu->regs.timebase = field_tick(120);
    next.action(*bare.cpu);
    const sdk::SdkEvent stop = latest_event(bare);
    EXPECT_EQ(stop.due, field_tick(120) + 40'500'000);
    EXPECT_EQ(bare.events().size(), 3u);  // the watch is not scheduled again
    EXPECT_THROW(stop.action(*bare.cpu), QuietStop);
  }
}

class WatchdogTest : public ::testing::Test {
 protected:
  // One beat at `pc`; its standard error.
  std::string beat(korv::u32 pc = 0x80003100) {
    ::testing::internal::CaptureStderr();
    try {
      watchdog_.beat(*bare_.cpu, pc);
    } catch (...) {
      ::testing::internal::GetCapturedStderr();
      throw;
    }
    return ::testing::internal::GetCapturedStderr();
  }

  // A beat that must stop the run with a fatal text; its text.
  std::string fatal_beat() {
    ::testing::internal::CaptureStderr();
    std::string text = fatal_text_of([&] { watchdog_.beat(*bare_.cpu, 0x80003100); });
    ::testing::internal::GetCapturedStderr();
    return text;
  }

  BareSdk bare_;
  std::shared_ptr<const ppc::Interpreter> interp_ = std::make_shared<ppc::Interpreter>();
  StuckWatchdog watchdog_{*bare_.cpu, interp_, WatchdogSettings{.stall_beats = 2, .stalls = 2}};
};

TEST_F(WatchdogTest, EveryBeatPrintsTheProgressLine) {
  bare_.sdk->hw.field_count = 1234567;  // something new: no stall
  EXPECT_EQ(beat(), "field 1234567       0 M instructions  0 draws  at 0x80003100\n");
  EXPECT_EQ(beat(0x80003104), "field 1234567       0 M instructions  0 draws  at 0x80003104\n");
}

TEST_F(WatchdogTest, StallsCountUntilTheLastStopsQuietly) {
  beat();
  EXPECT_EQ(fatal_beat(), "stuck: no video field for 33554432 instructions");
  // Inside a lockstep check the fatal stall drops the check and the game
  // goes on; the next stall is the last.
  beat(0x80003104);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(watchdog_.beat(*bare_.cpu, 0x80003100), QuietStop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "     1 x 0x80003104\n     1 x 0x80003100\nstopping: 2 stalls without a video field\n");
}

TEST_F(WatchdogTest, NewFieldStartsTheStallCountAgain) {
  beat();
  EXPECT_EQ(fatal_beat(), "stuck: no video field for 33554432 instructions");
  bare_.sdk->hw.field_count = 1;
  beat();  // something new
  beat();
  EXPECT_EQ(fatal_beat(), "stuck: no video field for 33554432 instructions");
}

TEST_F(WatchdogTest, StallPlacesMostVisitedFirstThenHigherAddress) {
  StuckWatchdog watchdog(*bare_.cpu, interp_, WatchdogSettings{.stall_beats = 12, .stalls = 1});
  const korv::u32 places[] = {0x80400000, 0x80400010, 0x80400010, 0x80400020, 0x80400030, 0x80400040,
                              0x80400050, 0x80400060, 0x80400070, 0x80400080, 0x80400010, 0x80400090};
  ::testing::internal::CaptureStderr();
  try {
    for (const korv::u32 pc : places) watchdog.beat(*bare_.cpu, pc);
  } catch (const QuietStop&) {
  }
  const std::string out = ::testing::internal::GetCapturedStderr();
  const std::string report = out.substr(out.find("     3 x"));
  EXPECT_EQ(report,
            "     3 x 0x80400010\n     1 x 0x80400090\n     1 x 0x80400080\n     1 x 0x80400070\n"
            "     1 x 0x80400060\n     1 x 0x80400050\n     1 x 0x80400040\n     1 x 0x80400030\n"
            "stopping: 1 stalls without a video field\n");
}

TEST_F(WatchdogTest, SavedCallReRunCountsNoStalls) {
  call_deadline = 50'000'000;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(beat(), "");
  call_deadline = 0;
  beat();
  EXPECT_EQ(fatal_beat(), "stuck: no video field for 33554432 instructions");
}

TEST_F(WatchdogTest, InterpretedSideOfACheckMustEndInTime) {
  bare_.cpu->lockstep_side = 1;
  bare_.cpu->strict = 1;
  EXPECT_THROW(
      {
        try {
          beat();
        } catch (const CheckStop& stop) {
          EXPECT_STREQ(stop.message, "ran too long");
          throw;
        }
      },
      CheckStop);
  bare_.cpu->strict = 0;
  call_deadline = 1;  // the interpreter has run nothing, so the deadline holds
  EXPECT_EQ(beat(), "");
  bare_.cpu->lockstep_side = 0;
  call_deadline = 0;
}

}  // namespace
}  // namespace korv::run
