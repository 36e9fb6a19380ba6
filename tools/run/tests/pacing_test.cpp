// Real-time pacing of the window's fields on a clock the test drives, and
// the field event on console services of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "bare_sdk.h"
#include "run/field_tick.h"
#include "run/inputs.h"
#include "run/pacing.h"
#include "scoped_env.h"
#include "sdk/events.h"
#include "testing/fatal_text.h"

namespace korv::run {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// Sleeps take exactly their time; each yield passes 1 ms.
class FakeClock final : public PacingClock {
 public:
  PacingInstant now() override { return time; }
  void sleep_for(nanoseconds duration) override {
    sleeps.push_back(duration);
    time += duration;
  }
  void yield() override {
    ++yields;
    time += 1ms;
  }

  PacingInstant time{std::chrono::hours(1)};
  std::vector<nanoseconds> sleeps;
  int yields = 0;
};

constexpr u64 kField = 600;  // ten seconds and ten milliseconds in
const PacingInstant kBase{std::chrono::minutes(30)};

TEST(Pacing, DeadlinesFollowTheFieldRateFromTheBase) {
  EXPECT_EQ(field_deadline(kBase, 0), kBase);
  EXPECT_EQ(field_deadline(kBase, 60), kBase + 1001ms);  // 60 fields at 60000/1001 per second
  EXPECT_EQ(field_deadline(kBase, kField), kBase + 10010ms);
  EXPECT_NEAR(double((field_deadline(kBase, 1) - kBase).count()), 1e9 * 1001 / 60000, 1);
}

TEST(Pacing, AFieldSleepsYieldsOrMovesItsBaseByHowFarItsDeadlineIs) {
  const PacingInstant deadline = field_deadline(kBase, kField);
  const struct {
    const char* name;
    nanoseconds found;  // now, relative to the deadline
    std::vector<nanoseconds> sleeps;
    int yields;
    bool rebased;
  } cases[] = {
      {"25 ms early: one sleep of 7 ms, then yields", -25ms, {7ms}, 18, false},
      {"21 ms early: a sleep of 3 ms", -21ms, {3ms}, 18, false},
      {"15 ms early: only yields", -15ms, {}, 15, false},
      {"on time", 0ms, {}, 0, false},
      {"50 ms late: later fields catch up", 50ms, {}, 0, false},
      {"100 ms late", 100ms, {}, 0, false},
      {"150 ms late: the base moves", 150ms, {}, 0, true},
      {"a stall of seconds", 7s, {}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    clock.time = deadline + c.found;
    const PacingInstant found = clock.time;
    const PacingInstant base = pace_field(kBase, kField, clock);
    EXPECT_EQ(clock.sleeps, c.sleeps);
    EXPECT_EQ(clock.yields, c.yields);
    EXPECT_EQ(clock.time, std::max(found, deadline));  // never past the deadline when early
    if (c.rebased) {
      EXPECT_EQ(field_deadline(base, kField), found);  // this field's deadline became now
      EXPECT_NEAR(double((field_deadline(base, kField + 1) - found).count()), 1e9 * 1001 / 60000, 1);
    } else {
      EXPECT_EQ(base, kBase);
    }
  }
}

TEST(Pacing, KorvUnpacedTurnsItOffEvenWithAnEmptyValue) {
  ScopedEnv unpaced(std::vector<std::pair<std::string, std::string>>{{"KORV_UNPACED", ""}});
  FakeClock clock;
  clock.time = field_deadline(kBase, kField) - 25ms;
  EXPECT_EQ(pace_field(kBase, kField, clock), kBase);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(clock.yields, 0);
}

TEST(Pacing, ADeadlineBeyondTheClockIsFatal) {
  EXPECT_EQ(testing::fatal_text_of([] { field_deadline(PacingInstant::max() - 1s, 600); }),
            "the field's deadline lies beyond the clock");
  EXPECT_EQ(testing::fatal_text_of([] { field_deadline(kBase, ~u64(0)); }),
            "the field's deadline lies beyond the clock");
}

// The field event runs its successor at every field boundary.
class FieldTickTest : public ::testing::Test {
 protected:
  FieldTickState first_field(WindowPadSource pads) { return {clock.time, shared, 0, std::move(pads), &clock}; }

  // Runs the one field event in the queue, checking it is due at `field`.
  void run_field(u64 field) {
    const std::vector<sdk::SdkEvent> events = bare.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].due, field * sdk::kFieldTicks);
    bare.sdk->event_queue.borrow_mut()->clear();
    events[0].action(*bare.cpu);
  }

  BareSdk bare;
  FakeClock clock;
  std::shared_ptr<window::WindowShared> shared = std::make_shared<window::WindowShared>();
};

TEST_F(FieldTickTest, WithoutAPadSourceTheSdksPadsStayAndFieldsStillCountAndPace) {
  bare.sdk->pads.borrow_mut()->at(0).buttons = 0x1234;
  const PacingInstant attached = clock.time;
  schedule_field_tick(*bare.sdk, first_field(nullptr));
  run_field(0);
  EXPECT_EQ(clock.time, attached);  // field 0's deadline is the base itself
  run_field(1);
  run_field(2);
  // Fields 1 and 2 waited for theirs (yields of 1 ms end less than 1 ms late).
  EXPECT_GE(clock.time, field_deadline(attached, 2));
  EXPECT_LT(clock.time, field_deadline(attached, 2) + 1ms);
  EXPECT_EQ(shared->fields.load(), 3u);
  EXPECT_EQ(bare.sdk->pads.borrow()->at(0).buttons, 0x1234);
  EXPECT_EQ(bare.events().size(), 1u);
  EXPECT_EQ(bare.events()[0].due, 3 * sdk::kFieldTicks);
}

TEST_F(FieldTickTest, APadSourceFeedsTheSdkEachFieldAndKeepsItsOwnState) {
  bare.sdk->rumble = {1, 0, 2, 1};
  std::vector<std::array<u32, 4>> rumbles;
  u16 calls = 0;
  WindowPadSource source = [&rumbles, calls](window::WindowShared&, const std::array<u32, 4>& rumble) mutable {
    rumbles.push_back(rumble);
    sdk::Pads pads{};
    pads[1].buttons = ++calls;  // its state travels from field to field
    return pads;
  };
  schedule_field_tick(*bare.sdk, first_field(std::move(source)));
  run_field(0);
  EXPECT_EQ(bare.sdk->pads.borrow()->at(1).buttons, 1);
  run_field(1);
  EXPECT_EQ(bare.sdk->pads.borrow()->at(1).buttons, 2);
  EXPECT_EQ(rumbles, (std::vector<std::array<u32, 4>>{{1, 0, 2, 1}, {1, 0, 2, 1}}));
}

TEST_F(FieldTickTest, AClosingWindowEndsTheProcessWithZero) {
  shared->closing.store(true);
  schedule_field_tick(*bare.sdk, first_field(nullptr));
  EXPECT_EXIT(run_field(0), ::testing::ExitedWithCode(0), "");
}

#ifdef __linux__
// The close of a window whose recording the system does not take says so,
// as a run that ends by itself does, and ends with 1.
TEST_F(FieldTickTest, AClosingWindowWithARecordingLeftShortEndsWithOne) {
  shared->closing.store(true);
  schedule_field_tick(*bare.sdk, first_field(nullptr));
  EXPECT_EXIT(
      {
        create_recording_file("/dev/full", std::nullopt, false);
        run_field(0);
      },
      ::testing::ExitedWithCode(1), "^stopped: writing the recording\n$");
}
#endif

}  // namespace
}  // namespace korv::run
