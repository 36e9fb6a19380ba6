// The match clock and the player cues on the port fixture: the clock step's
// gates, the frame and second counters with their limits, the countdown
// sounds of the last seconds, the cue countdowns of slots 0 to 3, the timer
// queries and the two saturating counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_match_call_trace.h"
#include "guest_branch.h"
#include "stores_outside_stack.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_clock_cues {
namespace {

using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;
using testing::PortFixture;

constexpr u32 C = 0x8046B6A0;
// A second controller image: the clock step reads its fields through r3,
// all but the countdown table's address.
constexpr u32 X = 0x80600000;
constexpr u32 kClockStep = 0x8016CD98, kGetMatchTimer = 0x8016AF88, kHundredths = 0x8016AF0C,
              kStartCue = 0x8016B8D4, kCounterC = 0x8016B738, kCounter2E = 0x8016B6E8, kCountsUp = 0x8016B110;
constexpr u32 kPauseFlags = 0x801A4624, kDebugOn = 0x801A46B8, kTimerHidden = 0x802F4898, kPlaySfx = 0x800237A8,
              kPlayCue = 0x80023870, kCueStarted = 0x801D3B4C, kAddU8 = 0x8000AF74, kAddU16 = 0x8000AF24;
constexpr u32 kCountdownTable = 0x80610000, kOtherCountdownTable = 0x80610100, kPlayerTable = 0x80610200;

// The count limits the text to registers that carry arguments. A query without any shows as its
// bare name, so leftovers in r3 and up can't disturb a comparison.
const Stand kStands[] = {
    {kPauseFlags, "pause_flags", 0}, {kDebugOn, "debug_on", 1},       {kTimerHidden, "timer_hidden", 0},
    {kPlaySfx, "sfx", 3},            {kPlayCue, "cue", 4},             {kCueStarted, "cue_started", 2},
    {kAddU8, "add_u8", 2},           {kAddU16, "add_u16", 2},
};

// Clock fields at their offsets.
constexpr u32 kRunning = 0x05, kFrameCount = 0x24, kSeconds = 0x28, kFrames = 0x2C, kRules = 0x24C8;

// The stubs capture this and read the answer fields when they are called, so a test can change an
// answer between two steps. For the same reason a Clock has to stay where it was built: a copy
// would still answer from the original.
struct Clock {
  PortFixture f;
  u32 pause_flags = 0, debug_on = 0, hidden = 0, add_result = 0;
  Clock() {
    f.register_unit("vantor/gm/gmvs");
    // kPlayCue is planted twice because the step has two places that play a cue. The position in
    // this list is the k that site() takes.
    plant_calls(f, kClockStep, {kPauseFlags, kDebugOn, kTimerHidden, kPlaySfx, kPlayCue, kPlayCue});
    plant_calls(f, kGetMatchTimer, {kCountsUp});
    plant_calls(f, kHundredths, {kCountsUp});
    plant_calls(f, kStartCue, {kCueStarted});
    plant_calls(f, kCounterC, {kAddU8});
    plant_calls(f, kCounter2E, {kAddU16});
    f.stub(kPauseFlags, [this](rt::Cpu& c) { c.regs.gpr[3] = pause_flags; });
    f.stub(kDebugOn, [this](rt::Cpu& c) { c.regs.gpr[3] = debug_on; });
    f.stub(kTimerHidden, [this](rt::Cpu& c) { c.regs.gpr[3] = hidden; });
    f.stub(kAddU8, [this](rt::Cpu& c) { c.regs.gpr[3] = add_result; });
    f.stub(kAddU16, [this](rt::Cpu& c) { c.regs.gpr[3] = add_result; });
    for (const u32 s : {kPlaySfx, kPlayCue, kCueStarted}) f.stub(s);
    // Countdown ids 1000 + seconds, the entry for 3 seconds negative.
    for (u32 s = 0; s < 8; ++s) {
      // The ids differ by table, 1000 and up against 2000 and up, so a played id tells both which
      // table was read and at which second.
      f.set_u32(kCountdownTable + 4 * s, s == 3 ? 0xFFFFFFFF : 1000 + s);
      f.set_u32(kOtherCountdownTable + 4 * s, 2000 + s);
    }
    for (u32 i = 0; i < 4; ++i) f.set_u32(kPlayerTable + 4 * i, 0x5000 + i);
    for (const u32 c : {C, X}) {
      f.set_u32(c + 0x1C, c == C ? kCountdownTable : kOtherCountdownTable);
      f.set_u32(c + 0x20, kPlayerTable);
      f.set_u8(c + kRunning, 1);
    }
  }
  Trace step(u32 c = C) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = c;
    f.call(kClockStep);
    return gm_match_call_trace::trace_of(f.calls(), kStands);
  }
  // Rules byte 0: bit 6 the clock counts seconds (0x02), bit 7 it counts up (0x01).
  void clock(u32 c, bool seconds, bool up, u32 secs, u16 frames) {
    f.set_u8(c + kRules, u8((seconds ? 0x02 : 0) | (up ? 0x01 : 0)));
    f.set_u32(c + kSeconds, secs);
    f.set_u16(c + kFrames, frames);
  }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  // The return address of the k-th planted call in fn.
  static u32 site(u32 fn, u32 k) { return fn + 4 * k + 4; }
};

TEST(GmMatchClock, StoppedClockOrPauseMovesNothing) {
  struct Case {
    u8 running;
    u32 pause_flags, debug_on;
    u8 rules_byte3;  // bit 31 (0x01): the clock runs on through a pause
    bool moves;
    Trace calls;
  };
  // The gates are passed in order. A stopped clock asks nothing; the debug query is made only when
  // pause flags are set; and the rule bit counts only after that query, which still shows in the
  // last row. The 0xFE row sets the other seven bits to show that 0x01 alone decides.
  const Case cases[] = {
      {0, 0, 0, 0, false, {}},
      {0, 1, 1, 1, false, {}},
      {1, 0, 0, 0, true, {"pause_flags"}},
      {1, 2, 0, 0, false, {"pause_flags", "debug_on 0"}},
      {1, 2, 0, 0xFE, false, {"pause_flags", "debug_on 0"}},
      {1, 2, 1, 0, true, {"pause_flags", "debug_on 0"}},
      {1, 2, 0, 0x01, true, {"pause_flags", "debug_on 0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.running) << " " << k.pause_flags << " " << k.debug_on << " "
                                      << int(k.rules_byte3));
    Clock t;
    t.pause_flags = k.pause_flags;
    t.debug_on = k.debug_on;
    t.f.set_u8(C + kRunning, k.running);
    t.f.set_u8(C + kRules + 3, k.rules_byte3);
    // One frame before the second rolls over, with a cue on its last count: a single step that
    // moves changes the seconds, the frame count and the cue together, and a blocked one must
    // leave all of them alone.
    t.clock(C, true, false, 30, 59);
    t.f.set_u32(C + kFrameCount, 0x1234);
    t.f.set_u8(C + 0x39, 1);  // a cue about to end
    const Trace calls = t.step();
    if (k.moves) {
      EXPECT_EQ(t.u32_at(C + kFrameCount), 0x1235u);
      EXPECT_EQ(t.u32_at(C + kSeconds), 29u);
      EXPECT_EQ(t.u8_at(C + 0x39), 0u);
      ASSERT_FALSE(calls.empty());
      // The cue plays after the clock's own queries, so it is taken off the end before the rest is
      // compared with the expected gates.
      EXPECT_EQ(calls.back(), "cue 7C852 7F 40 19");
      EXPECT_EQ(Trace(calls.begin(), calls.end() - 1), k.calls);
    } else {
      EXPECT_EQ(t.u32_at(C + kFrameCount), 0x1234u);
      EXPECT_EQ(t.u32_at(C + kSeconds), 30u);
      EXPECT_EQ(t.u16_at(C + kFrames), 59u);
      EXPECT_EQ(t.u8_at(C + 0x39), 1u);
      EXPECT_EQ(calls, k.calls);
    }
  }
}

TEST(GmMatchClock, FramesAndSecondsWithTheirLimits) {
  // A step adds one to the frames, and at 60 or more they return to 0 and the second changes. With
  // 200 the result is still 0 frames and a single second, so the surplus is dropped and not
  // carried over.
  struct Case {
    bool seconds, up;
    u32 secs;
    u16 frames;
    u32 frame_count;
    u32 want_secs;
    u16 want_frames;
    u32 want_frame_count;
    u32 hidden;
    Trace calls;  // after the pause-flag query
  };
  const Case cases[] = {
      // Within a second: only the frame counters move.
      {true, false, 5, 10, 7, 5, 11, 8, 0, {}},
      {true, true, 5, 58, 7, 5, 59, 8, 0, {}},
      // Counting up: the seconds stop at 0xFFFFFFFF, the frame count too.
      {true, true, 41, 59, 0xFFFFFFFE, 42, 0, 0xFFFFFFFF, 0, {}},
      {true, true, 0xFFFFFFFF, 59, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, {}},
      // Frames beyond 59 roll over too.
      {true, true, 3, 200, 0, 4, 0, 1, 0, {}},
      // Counting down: sounds from 5 to 1, by the seconds before the step.
      {true, false, 6, 59, 0, 5, 0, 1, 0, {}},
      {true, false, 5, 59, 0, 4, 0, 1, 0, {"timer_hidden", "sfx 3ED 7F 40"}},
      {true, false, 4, 59, 0, 3, 0, 1, 0, {"timer_hidden", "sfx 3EC 7F 40"}},
      {true, false, 3, 59, 0, 2, 0, 1, 0, {"timer_hidden"}},  // a negative entry plays nothing
      {true, false, 1, 59, 0, 0, 0, 1, 0, {"timer_hidden", "sfx 3E9 7F 40"}},
      {true, false, 2, 59, 0, 1, 0, 1, 1, {"timer_hidden"}},  // hidden timer
      {true, false, 0, 59, 0, 0, 0, 1, 0, {}},                // stops at 0
      // Without seconds the clock fields stay, whatever they hold.
      {false, false, 5, 59, 9, 5, 59, 10, 0, {}},
      {false, true, 5, 200, 9, 5, 200, 10, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.seconds << k.up << " " << k.secs << " " << k.frames);
    Clock t;
    t.hidden = k.hidden;
    // A fresh Clock per row keeps the sounds and counters of one row out of the next.
    t.clock(C, k.seconds, k.up, k.secs, k.frames);
    t.f.set_u32(C + kFrameCount, k.frame_count);
    Trace want{"pause_flags"};
    want.insert(want.end(), k.calls.begin(), k.calls.end());
    EXPECT_EQ(t.step(), want);
    EXPECT_EQ(t.u32_at(C + kSeconds), k.want_secs);
    EXPECT_EQ(t.u16_at(C + kFrames), k.want_frames);
    EXPECT_EQ(t.u32_at(C + kFrameCount), k.want_frame_count);
  }
}

TEST(GmMatchClock, SecondStepStoresInOrderThroughR3) {
  // Through r3 but for the countdown table, which is read at its absolute address.
  Clock t;
  t.clock(X, true, false, 4, 59);
  t.f.set_u32(X + kFrameCount, 0x10);
  // The image at C gets a frame count that must not move and rules that say the clock doesn't
  // count seconds. If the step read its rules there instead of through r3, no second would pass.
  t.f.set_u32(C + kFrameCount, 0x99);
  t.f.set_u8(C + kRules, 0);
  t.f.clear_calls();
  t.f.cpu().regs.gpr[3] = X;
  // The call is made by hand because step() discards the write log, and the order of the stores is
  // what is being checked.
  const auto log = t.f.call(kClockStep);
  EXPECT_EQ(stores_outside_stack(log),
            (std::vector<std::string>{"80600024: 00000011", "8060002C: 003C", "8060002C: 0000", "80600028: 00000003"}));
  const auto sfx = t.f.calls_to(kPlaySfx);
  ASSERT_EQ(sfx.size(), 1u);
  // The id is 1004, not 2004: the table address comes from the image at C although r3 points to X.
  // The index is 4, the seconds before the step.
  EXPECT_EQ(sfx[0].arg(3), 1004u);
  EXPECT_EQ(sfx[0].arg(4), 127u) << "volume";
  EXPECT_EQ(sfx[0].arg(5), 64u) << "pan";
  EXPECT_EQ(sfx[0].lr, Clock::site(kClockStep, 3));
  EXPECT_EQ(t.u32_at(C + kFrameCount), 0x99u);
}

TEST(GmMatchCues, CountdownsOfSlotsZeroToThree) {
  Clock t;
  t.clock(C, false, false, 0, 0);
  // Slot: countdown, fixed flag.
  const u8 countdown[6] = {81, 81, 1, 50, 1, 81};
  const u8 fixed[6] = {0, 7, 0, 0, 0, 0};
  for (u32 i = 0; i < 6; ++i) {
    t.f.set_u8(C + 0x39 + 14 * i, countdown[i]);
    t.f.set_u8(C + 0x3A + 14 * i, fixed[i]);
  }
  EXPECT_EQ(t.step(), (Trace{"pause_flags", "cue 5000 7F 40 19", "cue 7C865 7F 40 19", "cue 7C852 7F 40 19"}));
  // Slots 4 and 5 hold values that would play a cue, yet they keep them: the step ends at slot 3.
  const u8 after[6] = {80, 80, 0, 49, 1, 81};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.u8_at(C + 0x39 + 14 * i), after[i]) << i;
  const auto cues = t.f.calls_to(kPlayCue);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].lr, Clock::site(kClockStep, 5));
  EXPECT_EQ(cues[1].lr, Clock::site(kClockStep, 5));
  EXPECT_EQ(cues[2].lr, Clock::site(kClockStep, 4));
  // An idle cue stays at 0 and plays nothing.
  t.step();
  t.f.clear_calls();
  t.f.set_u8(C + 0x39 + 28, 0);
  EXPECT_EQ(t.step(), (Trace{"pause_flags"}));
  EXPECT_EQ(t.u8_at(C + 0x39 + 28), 0u);
}

TEST(GmMatchCues, StartingACueArmsItAndTellsTheStage) {
  Clock t;
  t.f.cpu().regs.gpr[3] = 2;
  t.f.cpu().regs.gpr[4] = 0x3C01;
  const auto log = t.f.call(kStartCue);
  // Slot 2 begins at 0x39 + 28 = 0x55. The countdown is set to 0x82, which is 130, so the start
  // cue comes 50 steps later and the end cue after 130. Only the low byte of 0x3C01 is kept as the
  // flag, and it is passed on as 1.
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"8046B6F5: 82", "8046B6F6: 01"}));
  EXPECT_EQ(gm_match_call_trace::trace_of(t.f.calls(), kStands), (Trace{"cue_started 2 1"}));
}

TEST(GmMatchTimer, SecondsShownToTheStage) {
  struct Case {
    u32 out;
    bool seconds, up;
    u32 limit, secs;
    u32 result, stored;
  };
  constexpr u32 kOut = 0x80620000;
  // The query reports 0 and writes nothing for a null output or a clock that doesn't count
  // seconds. Counting down, it gives the seconds as they are; counting up, the limit minus the
  // seconds, 100 - 30 = 70. Past the limit this goes negative without a clamp: 100 - 130 is stored
  // as 0xFFFFFFE2.
  const Case cases[] = {
      {0, true, false, 100, 30, 0, 0xA5A5A5A5},
      {kOut, false, true, 100, 30, 0, 0xA5A5A5A5},
      {kOut, true, false, 100, 30, 1, 30},
      {kOut, true, true, 100, 30, 1, 70},
      {kOut, true, true, 100, 130, 1, 0xFFFFFFE2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.out << k.seconds << k.up << " " << k.secs);
    Clock t;
    t.clock(C, k.seconds, k.up, k.secs, 0);
    t.f.set_u32(C + kRules + 0x10, k.limit);
    t.f.set_u32(kOut, 0xA5A5A5A5);
    t.f.cpu().regs.gpr[3] = k.out;
    t.f.call(kGetMatchTimer);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(t.u32_at(kOut), k.stored);
  }
}

TEST(GmMatchTimer, HundredthsUpAndDown) {
  struct Case {
    u16 frames;
    u16 up, down;
  };
  // 99 * 65535 / 59 = 109965.5: the low halfword of 109965 and of 99 - 109965.
  const Case cases[] = {{0, 0, 99}, {59, 99, 0}, {30, 50, 49}, {1, 1, 98}, {65535, 0xAD8D, u16(99 - 109965)}};
  // The value is 99 * frames / 59, rounded down, and a clock counting down takes it from 99. For
  // 30 frames that is 50.3, so 50 up and 49 down; frame 59 gives exactly 99 and 0.
  for (const Case& k : cases) {
    for (const bool up : {true, false}) {
      SCOPED_TRACE(::testing::Message() << k.frames << " up " << up);
      Clock t;
      t.clock(C, true, up, 0, k.frames);
      t.f.call(kHundredths);
      EXPECT_EQ(u16(t.f.cpu().regs.gpr[3]), up ? k.up : k.down);
    }
  }
}

TEST(GmMatchCounters, SaturatingAddsThroughTheTimeLibrary) {
  Clock t;
  t.f.set_u8(C + 0x0C, 200);
  // The library's answer fills the whole register, but only its low byte, FF, may reach the
  // counter at +0x0C. The old value goes in as 0xC8 without sign extension, and the -7 keeps all
  // its 32 bits. The limit itself is left to the library.
  t.add_result = 0x123456FF;
  t.f.cpu().regs.gpr[3] = 0xFFFFFFF9;  // -7
  auto log = t.f.call(kCounterC);
  EXPECT_EQ(gm_match_call_trace::trace_of(t.f.calls(), kStands), (Trace{"add_u8 C8 FFFFFFF9"}));
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"8046B6AC: FF"}));

  t.f.clear_calls();
  t.f.set_u16(C + 0x2E, 0xFFF0);
  t.add_result = 0xABCDEF12;
  // Here r3 is the skip flag and the amount comes in r4. The counter is the halfword at +0x2E,
  // directly behind the frames at +0x2C, so a wider store would overwrite its neighbour.
  t.f.cpu().regs.gpr[3] = 0;
  t.f.cpu().regs.gpr[4] = 0x25;
  log = t.f.call(kCounter2E);
  EXPECT_EQ(gm_match_call_trace::trace_of(t.f.calls(), kStands), (Trace{"add_u16 FFF0 25"}));
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"8046B6CE: EF12"}));

  // A nonzero skip flag adds nothing.
  t.f.clear_calls();
  // The low byte of 0x100 is zero, so this also shows that the flag is tested as a full word.
  t.f.cpu().regs.gpr[3] = 0x100;
  log = t.f.call(kCounter2E);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_TRUE(stores_outside_stack(log).empty());
}

}  // namespace
}  // namespace korv::game::gm_match_clock_cues
