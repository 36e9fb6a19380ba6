// The staff roll's advance, finish, speed, pause and cues on the port
// fixture: the meter and needle, the joint animations by speed, the counter,
// the finish (panel freed, result line with the hit count, markers, speed
// back to 1), the fade and flash, the marker's column; START's speed toggle,
// the extra effect steps, the cool-down, pause and resume, one cue a frame.
#include <array>

#include "gm_staffroll_roll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

constexpr u32 kEffects = 0x80C9A000;

struct StaffRollAdvance : ::testing::Test, RollFixture {
  StaffRollAdvance() { pad(0, 0); }
  std::vector<u32> stepped() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kAnimAll)) out.push_back(c.arg(3));
    return out;
  }
};

// The target loses 0.25 a frame and stops at 0. The shown value then moves towards the new target,
// by at most 1.5 upwards but in one step downwards: from 10 and 2 the frame makes 9.75 and 3.5.
TEST_F(StaffRollAdvance, TheMeterDecaysAndTheShownValueRisesOrDrops) {
  struct Case {
    f32 target, shown;
    f32 new_target, new_shown;
  };
  const Case cases[] = {
      {10.0f, 2.0f, 9.75f, 3.5f},   // rises by at most 1.5
      {3.0f, 2.0f, 2.75f, 2.75f},   // reaches the target
      {1.0f, 5.0f, 0.75f, 0.75f},   // drops at once
      {0.125f, 0.0f, 0.0f, 0.0f},   // the target stops at 0
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kMeterTarget, c.target);
    f.set_f32(kMeter, c.shown);
    // Clears the flag word so that the needle can be turned by an angle; with 0x00020000 set there
    // the frame stops on an assertion, as the next test shows.
    f.set_u32(joint(24) + 0x14, 0);
    frame();
    EXPECT_EQ(f32_at(kMeterTarget), c.new_target) << c.target;
    EXPECT_EQ(f32_at(kMeter), c.new_shown) << c.target;
    // The needle turns to -shown - 45.
    EXPECT_EQ(f32_at(joint(24) + 0x24), -c.new_shown - 45.0f) << c.target;
  }
}

TEST_F(StaffRollAdvance, ANeedleHeldAsAQuaternionStops) {
  f.set_u32(joint(24) + 0x14, 0x00020000);
  // frame() must not return here: the assertion surfaces as an AssertStop exception, and
  // ADD_FAILURE is reached only if none was thrown.
  try {
    frame();
    ADD_FAILURE();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 682u);
  }
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x803DD214u);
}

TEST_F(StaffRollAdvance, TheRollAdvancesBySpeedUnlessPaused) {
  struct Case {
    u32 paused, speed, counter;
    u32 new_counter;
    std::vector<u32> stepped;
  };
  // An empty list means that just the number of steps is compared, not their sequence. Unpaused it
  // is 1 + 2 * speed, so 3 at speed 1 and 13 at speed 6. Paused, one joint is still animated while
  // the counter stands.
  const Case cases[] = {
      {0, 1, 100, 101, {0x80C40500, 0x80C40200, 0x80C41400}},
      {0, 6, 100, 106, {}},
      {1, 6, 100, 100, {0x80C40500}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kPaused, c.paused);
    f.set_u32(kSpeed, c.speed);
    f.set_u32(kCounter, c.counter);
    frame();
    EXPECT_EQ(rt::read32(f.cpu(), kCounter), c.new_counter);
    const auto s = stepped();
    if (!c.stepped.empty()) {
      EXPECT_EQ(s, c.stepped);
    }
    EXPECT_EQ(s.size(), c.paused ? 1u : 1u + 2 * c.speed);
    // The marker follows the last panel's column even while paused.
    EXPECT_EQ(rt::read32(f.cpu(), joint(28) + 0x38), 0u);
  }
}

TEST_F(StaffRollAdvance, TheFinishShowsTheCountOfEntriesHitAndDropsTheMarkers) {
  const u32 old = 0x80EE0000;
  f.set_u32(kPanel + 8, old);
  f.set_u32(kColumn, 3);
  // The hit counts are 1, 8, 101 and 198, yet the printed number is 4: entries with a positive
  // count are counted, not hits. 0x80000000 is negative as a signed word, so entry 50 does not
  // count.
  for (const u32 n : {0u, 7u, 100u, 197u}) f.set_u32(info(n) + 8, 1 + n);
  f.set_u32(info(50) + 8, 0x80000000);
  // At speed 6 the counter goes from 4736 to 4742 without ever equalling 4741, so the finish has
  // to react to passing that value too. The old speed still drives this frame before it falls back
  // to 1.
  f.set_u32(kCounter, 4736);
  f.set_u32(kSpeed, 6);
  answers[kPrint] = {0x3C};
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), kCounter), 4742u);
  EXPECT_EQ(rt::read32(f.cpu(), kSpeed), 1u);
  std::vector<u32> freed;
  for (const auto& c : f.calls_to(kFreeText)) freed.push_back(c.arg(3));
  // The six slots go to the free function in order, the empty ones included.
  EXPECT_EQ(freed, (std::vector<u32>{0, 0, old, 0, 0, 0}));
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(f.cpu(), kPanel + 4 * i), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kColumn), 0u);
  const u32 text = rt::read32(f.cpu(), kResult);
  EXPECT_EQ(text, kTexts);
  EXPECT_EQ(rt::read8(f.cpu(), text + 0x49), 1u);
  EXPECT_EQ((std::array<f32, 3>{f32_at(text), f32_at(text + 4), f32_at(text + 8)}),
            (std::array<f32, 3>{11.0f, 12.0f, 13.0f}));
  const auto print = f.calls_to(kPrint).at(0);
  EXPECT_EQ((std::array<u32, 3>{print.arg(3), print.arg(4), print.arg(5)}), (std::array<u32, 3>{text, 0x803DD23C, 4}));
  EXPECT_TRUE(print.float_args());
  EXPECT_EQ(print.farg(1), 0.0);
  EXPECT_EQ(print.farg(2), 0.0);
  const auto range = f.calls_to(kColourRange).at(0);
  EXPECT_EQ(range.arg(3), text);
  EXPECT_EQ(range.arg(4), 0x3Cu);
  EXPECT_EQ(rt::read32(f.cpu(), range.arg(5)), 0x11223344u);
  EXPECT_EQ(f32_at(0x80C4F000 + 0x3C), -30.0f);
  EXPECT_EQ(f32_at(0x80C4F100 + 0x3C), -30.0f);

  // Once only.
  f.clear_calls();
  frame();
  EXPECT_EQ(calls_of(kNewTextAt), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kCounter), 4743u);
}

TEST_F(StaffRollAdvance, NoEntryHitFormatsZeroAndASpeedOfOneFinishesAt4741) {
  f.set_u32(kCounter, 4739);
  frame();
  EXPECT_EQ(calls_of(kNewTextAt), 0u);
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), kCounter), 4741u);
  EXPECT_EQ(f.calls_to(kPrint).at(0).arg(5), 0u);
}

TEST_F(StaffRollAdvance, TheVolumeFadesFrom4821AndTheFlashComesAt4881) {
  struct Case {
    u32 before;
    u32 fast;
    bool fade;
    u32 flash_from;
  };
  // The first number is the counter ahead of the frame, which adds one: 4820 becomes 4821, the
  // first frame with a fade, and 4880 becomes 4881, the single frame with the flash. kFast picks
  // the address the flash starts from.
  const Case cases[] = {
      {4819, 0, false, 0}, {4820, 0, true, 0}, {4879, 0, true, 0},
      {4880, 0, true, 0x804D42B8}, {4880, 1, true, 0x804D42BC}, {4881, 0, true, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // Marks the finish as done, since these counters lie beyond 4741 and it would otherwise run
    // here as well.
    f.set_u32(kResult, 0x80E0F000);
    f.set_u32(kCounter, c.before);
    f.set_u32(kFast, c.fast);
    frame();
    EXPECT_EQ(calls_of(kFade), c.fade ? 1u : 0u) << c.before;
    const auto flash = f.calls_to(kFlash);
    if (c.flash_from == 0) {
      EXPECT_TRUE(flash.empty()) << c.before;
      EXPECT_EQ(calls_of(kStopEffects), 0u);
    } else {
      ASSERT_EQ(flash.size(), 1u);
      EXPECT_EQ((std::array<u32, 3>{flash[0].arg(3), flash[0].arg(4), flash[0].arg(5)}),
                (std::array<u32, 3>{c.flash_from, 0x804D42C0, 60}));
      EXPECT_EQ(calls_of(kStopEffects), 1u);
    }
  }
  // Paused: neither.
  f.clear_calls();
  f.set_u32(kPaused, 1);
  // Paused, the counter stays at 4881, the very value that brings both fade and flash in a running
  // roll, so the pause itself has to hold them back.
  f.set_u32(kCounter, 4881);
  frame();
  EXPECT_EQ(calls_of(kFade), 0u);
  EXPECT_EQ(calls_of(kFlash), 0u);
}

TEST_F(StaffRollAdvance, TheMarkerStandsAtTheLastPanelsColumn) {
  f.set_f32(kColumns + 4, -8.5f);
  f.set_u32(kColumn, 1);
  f.set_u32(kPaused, 1);
  frame();
  EXPECT_EQ(f32_at(joint(28) + 0x38), -8.5f);
  const auto marks = f.calls_to(kMtxDirty);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.back().arg(3), joint(28));
  EXPECT_EQ(marks.back().arg(4), 0u);
}

struct StaffRollSpeed : ::testing::Test, RollFixture {
  StaffRollSpeed() { pad(0, 0); }
};

TEST_F(StaffRollSpeed, StartTogglesTheSpeedAndTheBackgroundBeforeTheFinish) {
  struct Case {
    u32 speed, counter, fast;
    u32 new_speed, new_fast, flash;
  };
  // Before the finish START swaps the speeds 1 and 6, flips kFast and changes the background at
  // once. After it the speed ends at 1 whether it was 6 or 1, kFast stays and no flash is
  // requested.
  const Case cases[] = {
      {1, 100, 0, 6, 1, 0x804D42BC},
      {6, 100, 1, 1, 0, 0x804D42B8},
      {6, 4741, 1, 1, 1, 0},
      {1, 4800, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kSpeed, c.speed);
    f.set_u32(kCounter, c.counter);
    f.set_u32(kFast, c.fast);
    f.set_u32(kResult, c.counter >= 4741 ? 0x80E0F000 : 0);
    pad(0, 0, 0x1000);
    frame();
    EXPECT_EQ(rt::read32(f.cpu(), kSpeed), c.new_speed) << c.speed << " " << c.counter;
    EXPECT_EQ(rt::read32(f.cpu(), kFast), c.new_fast) << c.speed << " " << c.counter;
    std::vector<u32> flashes;
    for (const auto& fl : f.calls_to(kFlash)) {
      flashes.push_back(fl.arg(3));
      EXPECT_EQ(fl.arg(4), fl.arg(3));
      EXPECT_EQ(fl.arg(5), 1u);
    }
    EXPECT_EQ(flashes, c.flash ? std::vector<u32>{c.flash} : std::vector<u32>{});
    // One extra particle step for each unit of speed above 1: five at speed 6, none at speed 1.
    // The speed that counts is the one after this frame's toggle.
    EXPECT_EQ(calls_of(kParticles), c.new_speed - 1);
  }
}

TEST_F(StaffRollSpeed, PauseAndResumeFollowTheButtonAndTheTarget) {
  struct Case {
    const char* what;
    u32 paused, buttons, counter;
    bool on_target;
    u32 new_paused;
    bool suspended, resumed;
  };
  // B has two uses while paused: on a target it shows the panel, so the pause stays; with nothing
  // aimed at, it resumes. After the finish it no longer pauses.
  const Case cases[] = {
      {"B pauses", 0, 0x200, 100, false, 1, true, false},
      {"B after the finish", 0, 0x200, 4741, false, 0, false, false},
      {"A resumes", 1, 0x100, 100, false, 0, false, true},
      {"Z resumes", 1, 0x10, 100, true, 0, false, true},
      {"START resumes", 1, 0x1000, 100, false, 0, false, true},
      {"B with no target resumes", 1, 0x200, 100, false, 0, false, true},
      {"B on a target stays", 1, 0x200, 100, true, 1, false, false},
      {"nothing", 1, 0, 100, false, 1, false, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kCount, 0);
    f.set_u32(kPaused, c.paused);
    f.set_u32(kCounter, c.counter);
    f.set_u32(kResult, c.counter >= 4741 ? 0x80E0F000 : 0);
    f.set_u32(kCoolDown, 0);
    f.set_u32(kSpeed, 1);
    pad(0, 0, c.buttons);
    if (c.on_target) list(0, 40, 0.0f, 0.0f, -1.0f);
    frame();
    EXPECT_EQ(rt::read32(f.cpu(), kPaused), c.new_paused) << c.what;
    EXPECT_EQ(calls_of(kSuspend), c.suspended ? 1u : 0u) << c.what;
    EXPECT_EQ(calls_of(kResume), c.resumed ? 1u : 0u) << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), kCoolDown), c.resumed ? 60u : 0u) << c.what;
    for (const auto& s : f.calls_to(kSuspend)) EXPECT_EQ(s.arg(3), kEffects);
    for (const auto& s : f.calls_to(kFirstOfClass)) {
      EXPECT_EQ(s.arg(3), 8u);
      EXPECT_EQ(s.arg(4), 11u);
    }
  }
}

TEST_F(StaffRollSpeed, WithoutTheEffectsObjectPauseAndResumeStop) {
  effects[kFirstOfClass] = [](rt::Cpu& c) { c.regs.gpr[3] = 0; };
  // The same B press takes both paths: unpaused it tries to pause, paused and without a target it
  // tries to resume. Both need the effects object, and the null answer stops them at different
  // assertion lines.
  for (const u32 paused : {0u, 1u}) {
    f.clear_calls();
    f.set_u32(kPaused, paused);
    pad(0, 0, 0x200);
    try {
      frame();
      ADD_FAILURE();
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, paused ? 310u : 298u);
    }
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x803DD128u);
    EXPECT_EQ(a.arg(5), 0x804D42E0u);
  }
}

TEST_F(StaffRollSpeed, AfterAResumeAIsIgnoredFor60Frames) {
  effects[kGenerator] = [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C9C000; };
  f.set_u32(0x80C9C000 + 84, 0x80C9D000);
  f.set_u32(kPaused, 1);
  list(0, 40, 0.0f, 0.0f, -1.0f);
  pad(0, 0, 0x10);
  frame();  // Z resumes: the cool-down is 60 after this frame
  // Counts the presses of A that had no effect. The loop ends at the first hit, expected after 60
  // of them, or at 100, so that a cool-down that does not end fails the check instead of hanging
  // the test.
  u32 frames = 0;
  for (; frames < 100; ++frames) {
    f.clear_calls();
    pad(0, 0, 0x100);
    frame();
    if (rt::read32(f.cpu(), info(40) + 8) != 0) break;
  }
  EXPECT_EQ(frames, 60u);
}

TEST_F(StaffRollSpeed, OneCueFallsDueAFrameAndTheCounterHoldsItWhilePaused) {
  // Pairs of due counter and sound, in ascending order, closed by a counter that this test does
  // not reach. Two cues are due at 101, so the second has to wait until 102.
  const u32 cues[][2] = {{101, 7001}, {101, 7002}, {103, 7003}, {0x7FFFFFFF, 0}};
  for (u32 k = 0; k < 4; ++k) {
    f.set_u32(kCues + 8 * k, cues[k][0]);
    f.set_u32(kCues + 8 * k + 4, cues[k][1]);
  }
  f.set_u32(kCounter, 99);
  std::vector<u32> played;
  for (u32 i = 0; i < 5; ++i) {
    f.clear_calls();
    f.set_u32(kPaused, i == 3 ? 1 : 0);
    frame();
    // Packs sound and counter into one number: 7001 played at counter 101 gives 7001101.
    for (const auto& s : f.calls_to(kSound)) played.push_back(s.arg(3) * 1000 + rt::read32(f.cpu(), kCounter));
  }
  // Counters 100, 101, 102, 102 (paused), 103.
  EXPECT_EQ(played, (std::vector<u32>{7001 * 1000 + 101, 7002 * 1000 + 102, 7003 * 1000 + 103}));
  EXPECT_EQ(rt::read32(f.cpu(), kCueIndex), 3u);
}

}  // namespace
}  // namespace korv::game::gm_staffroll
