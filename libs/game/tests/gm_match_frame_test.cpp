// One frame of the match scene on the port fixture, as the calls it makes in
// order with their arguments: the state dispatch between the rules'
// callbacks, the running and paused frame, the two pause-screen endings, the
// respawn countdowns, the debug end combination and the training frame.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_match_call_trace.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_frame {
namespace {

using testing::PortFixture;
using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;

// R is the rules copy inside the controller, C + 0x24C8, so R + 3 and C + 0x24CB are the same
// byte.
constexpr u32 C = 0x8046B6A0, R = 0x8046DB68, kPads = 0x804C20BC, kDbLevel = 0x804D4A08;
constexpr u32 kVsFrame = 0x8016D800, kRunning = 0x8016CFE0, kTraining = 0x8016D32C, kPauseEnd = 0x8016CF4C;
constexpr u32 kEndDelay = 0x8016D634, kFollowUp = 0x80180AC0, kLeave = 0x801A4B60, kDebugOn = 0x801A46B8,
              kEndActions = 0x8016C7F0, kRespawn = 0x8016719C, kQueueStep = 0x8016A4C8, kPerFrame = 0x8016758C,
              kGetPause = 0x801A45E8, kTriggered = 0x801A36A0, kPressed = 0x801A3680, kUnpause = 0x8016CBE8,
              kPause = 0x8016CA68, kOutcome = 0x8016C35C, kSteal = 0x8016B918, kClock = 0x8016CD98,
              kStatusEnd = 0x802F7034, kSoundStop = 0x80024D50, kSetPause = 0x801A4634, kClosePause = 0x801A10FC,
              kClearPause = 0x801A4674, kPre = 0x80500000, kPost = 0x80500100;
constexpr u32 kBlrl = 0x4E800021;

// Each entry gives an address, the name it has in a trace and how many arguments the trace prints
// after the name. That is why an expected line reads "pause 8046B6A0 1" but just "steal".
const Stand kStands[] = {
    {kEndDelay, "end_delay", 0},    {kFollowUp, "follow_up", 0},    {kLeave, "leave", 0},
    {kDebugOn, "debug_on", 1},      {kEndActions, "end_actions", 0}, {kRespawn, "respawn", 2},
    {kQueueStep, "queue_step", 0},  {kPerFrame, "per_frame", 0},    {kGetPause, "get_pause", 1},
    {kTriggered, "triggered", 1},   {kPressed, "pressed", 1},       {kUnpause, "unpause", 2},
    {kPause, "pause", 2},           {kOutcome, "outcome", 0},       {kSteal, "steal", 0},
    {kClock, "clock", 1},           {kStatusEnd, "status_end", 1},  {kSoundStop, "sound_stop", 0},
    {kSetPause, "set_pause", 1},    {kClosePause, "close_pause", 1}, {kClearPause, "clear_pause", 1},
    {kPre, "pre", 0},               {kPost, "post", 0},             {kRunning, "running", 0},
    {kPauseEnd, "pause_end", 2},
};

// Holds the fixture together with the answers its stubs give. The stubs read these fields at call
// time, so a test sets them after construction and before run.
struct Frame {
  PortFixture f;
  u32 paused = 0, outcome = 0, follow_up = 0, debug_on = 0;
  u32 triggered = 0, pressed = 0;
  std::vector<u32> outcomes;  // answers of successive outcome checks, then `outcome`
  // The functions listed in real run as ports and the rest of kStands are stubbed. By default a
  // running frame can enter the real pause ending; a test that wants to see the pause_end call
  // itself lists kRunning alone.
  explicit Frame(std::vector<u32> real = {kRunning, kPauseEnd}) {
    f.register_unit("vantor/gm/gmvs");
    // The two calls through the rules' pointers stand first and last.
    f.set_u32(kVsFrame, kBlrl);
    // The branches take the words at +4 to +16, the second callback call follows at +20 and a
    // plain return closes the function at +24.
    plant_calls(f, kVsFrame + 4, {kRunning, kEndDelay, kFollowUp, kLeave});
    f.set_u32(kVsFrame + 20, kBlrl);
    f.set_u32(kVsFrame + 24, 0x4E800020);
    // One entry per call site, in order, with repeats for callees that have several. Entry i
    // returns to kRunning + 4 * (i + 1): the second kEndActions is entry 18 and returns to 4 * 19.
    // Inserting an entry shifts the return addresses the tests check.
    plant_calls(f, kRunning,
                {kDebugOn, kEndActions, kLeave, kRespawn, kQueueStep, kPerFrame, kGetPause, kTriggered, kPressed,
                 kPauseEnd, kTriggered, kPauseEnd, kUnpause, kOutcome, kPause, kSteal, kOutcome, kClock, kEndActions,
                 kStatusEnd, kSoundStop, kSetPause});
    plant_calls(f, kPauseEnd, {kClosePause, kClearPause, kEndActions, kSoundStop, kSetPause, kEndActions, kLeave});
    plant_calls(f, kTraining,
                {kDebugOn, kEndActions, kLeave, kRespawn, kPerFrame, kGetPause, kUnpause, kPause, kClock, kOutcome,
                 kEndActions, kLeave});
    // A null handler records the call and nothing more. The stubs with answers come after this
    // loop, because it would otherwise replace them.
    for (const Stand& s : kStands) {
      bool keep = false;
      for (const u32 r : real) keep = keep || r == s.addr;
      if (!keep) f.stub(s.addr, nullptr);
    }
    f.stub(kGetPause, [this](rt::Cpu& c) { c.regs.gpr[3] = paused; });
    f.stub(kOutcome, [this](rt::Cpu& c) {
      // Queued answers are used up from the front, which lets the two outcome checks of one frame
      // get different results; after that the fixed outcome applies.
      if (!outcomes.empty()) {
        c.regs.gpr[3] = outcomes.front();
        outcomes.erase(outcomes.begin());
      } else {
        c.regs.gpr[3] = outcome;
      }
    });
    f.stub(kFollowUp, [this](rt::Cpu& c) { c.regs.gpr[3] = follow_up; });
    f.stub(kDebugOn, [this](rt::Cpu& c) { c.regs.gpr[3] = debug_on; });
    f.stub(kTriggered, [this](rt::Cpu& c) {
      // The buttons come back as 64 bits in r3 and r4. The high word is all ones as noise, so a
      // port that tested it would see buttons that are not there.
      c.regs.gpr[3] = 0xFFFFFFFF;
      c.regs.gpr[4] = triggered;
    });
    f.stub(kPressed, [this](rt::Cpu& c) {
      c.regs.gpr[3] = 0xFFFFFFFF;
      c.regs.gpr[4] = pressed;
    });
  }
  // Clears the recorded calls first, so a second run on the same frame gives a trace of its own.
  // Memory is kept, which lets countdowns continue between runs.
  Trace run(u32 fn, std::vector<u32> args = {}) {
    f.clear_calls();
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
    return gm_match_call_trace::trace_of(f.calls(), kStands);
  }
  u8 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }
  // Pad records are 68 bytes apart: held buttons at +0, newly pressed ones at +8 and an error byte
  // at +65 that makes the port unusable when set to 1.
  void pad(u32 port, u32 held, u32 newly, u8 error = 0) {
    f.set_u32(kPads + 68 * port, held);
    f.set_u32(kPads + 68 * port + 8, newly);
    f.set_u8(kPads + 68 * port + 65, error);
  }
};

TEST(GmMatchFrame, DispatchesOnStateBetweenTheRulesCallbacks) {
  struct Case {
    u8 state;
    u32 follow_up;
    Trace calls;
    u8 after;
  };
  // States 0 to 3 each have one callee, and other values run just the callbacks. The follow-up's
  // answer 0x100 has an empty low byte but still moves state 2 to 3, so the whole word is tested.
  const Case cases[] = {
      {0, 0, {"pre", "running", "post"}, 0},   {1, 0, {"pre", "end_delay", "post"}, 1},
      {2, 0, {"pre", "follow_up", "post"}, 2}, {2, 0x100, {"pre", "follow_up", "post"}, 3},
      {3, 0, {"pre", "leave", "post"}, 3},     {4, 0, {"pre", "post"}, 4},
      {0xFF, 1, {"pre", "post"}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {}", c.state));
    // With nothing listed as real, the running frame is a stub too and appears as a single call.
    Frame fr(std::vector<u32>{});
    // The low bits 3 and 1 must be cleared before the jump, since the stubs stand at the aligned
    // addresses.
    fr.f.set_u32(C + 0x2510, kPre | 3);
    fr.f.set_u32(C + 0x2514, kPost | 1);
    fr.f.set_u8(C, c.state);
    fr.follow_up = c.follow_up;
    EXPECT_EQ(fr.run(kVsFrame), c.calls);
    EXPECT_EQ(fr.u8_at(C), c.after);
  }
  Frame fr(std::vector<u32>{});
  fr.f.set_u8(C, 1);
  EXPECT_EQ(fr.run(kVsFrame), Trace{"end_delay"}) << "without callbacks";
}

TEST(GmMatchFrame, RunningFrameWithoutAnOutcome) {
  Frame fr;
  fr.f.set_u8(C + 4, 3);
  // The outcome is asked twice in an unpaused frame: before the pause checks, and again after the
  // stock steal, which may have changed it. The clock runs last, and only if both answers are 0.
  EXPECT_EQ(fr.run(kRunning), (Trace{"queue_step", "per_frame", "get_pause 1", "outcome", "pause 8046B6A0 1", "steal",
                                     "outcome", "clock 8046B6A0"}));
  EXPECT_EQ(fr.u8_at(C + 4), 2) << "pause_delay counts down";
  EXPECT_EQ(fr.u8_at(C), 0);
  fr.f.set_u8(C + 4, 0);
  fr.run(kRunning);
  EXPECT_EQ(fr.u8_at(C + 4), 0) << "and stops at 0";
}

TEST(GmMatchFrame, AnOutcomeEndsTheMatch) {
  const Trace end{"end_actions", "status_end 8016B88C", "sound_stop", "set_pause 4"};
  {
    Frame fr;
    // 0x102 ends the match as a nonzero word, but one byte is stored as the reason, 2.
    fr.outcome = 0x102;
    Trace expect{"queue_step", "per_frame", "get_pause 1", "outcome"};
    expect.insert(expect.end(), end.begin(), end.end());
    EXPECT_EQ(fr.run(kRunning), expect) << "decided before the pause checks";
    EXPECT_EQ(fr.u8_at(C + 8), 2) << "the low byte";
    EXPECT_EQ(fr.u8_at(C), 1);
    const auto ends = fr.f.calls_to(kEndActions);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].lr, kRunning + 4 * 19) << "the second site";
  }
  {
    Frame fr;
    // The first check says no and the second gives 6, so the end is reached after the pause checks
    // and the steal, and the clock step is left out.
    fr.outcomes = {0, 6};
    Trace expect{"queue_step", "per_frame", "get_pause 1", "outcome", "pause 8046B6A0 1", "steal", "outcome"};
    expect.insert(expect.end(), end.begin(), end.end());
    EXPECT_EQ(fr.run(kRunning), expect) << "decided after the stock steal";
    EXPECT_EQ(fr.u8_at(C + 8), 6);
    const auto checks = fr.f.calls_to(kOutcome);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].lr, kRunning + 4 * 14);
    EXPECT_EQ(checks[1].lr, kRunning + 4 * 17);
  }
  {
    Frame fr;
    // A paused frame skips the check before the pause routines, so the outcome is first asked
    // after the steal.
    fr.paused = 1;
    fr.outcome = 1;
    Trace expect{"queue_step", "per_frame", "get_pause 1", "unpause 8046B6A0 1", "steal", "outcome"};
    expect.insert(expect.end(), end.begin(), end.end());
    EXPECT_EQ(fr.run(kRunning), expect) << "an outcome found while paused";
  }
}

TEST(GmMatchFrame, PauseScreenEndings) {
  struct Case {
    const char* what;
    i32 db_level;
    u8 bits;  // rules byte +3: 0x20 Z ends, 0x08 quit ends
    u8 unpause_delay, block;
    u32 triggered, pressed;
    u32 scan_port;  // the port that newly pressed the pause button, or 4 for none
    Trace calls;
  };
  // The rest of a paused frame when no pause ending is taken: the unpause check, the steal, one
  // outcome check and the clock.
  const std::vector<std::string> tail{"unpause 8046B6A0 1", "steal", "outcome", "clock 8046B6A0"};
  const Trace quit_asked{"queue_step", "per_frame", "get_pause 1", "triggered 2", "pressed 2"};
  // Takes the trace by value and returns the longer copy, so the shared pieces can be used again
  // in other rows.
  const auto with = [](Trace t, std::vector<std::string> more) {
    t.insert(t.end(), more.begin(), more.end());
    return t;
  };
  const Trace plain = with({"queue_step", "per_frame", "get_pause 1"}, tail);
  // A quit needs all of 0x1160 held: 0x1060 lacks 0x0100 and fails. At level 3 the start bit
  // 0x1000 is not needed, so 0x0160 is enough. The held buttons are not asked for when the newly
  // pressed ones have nothing of the combination. Z is 0x0010 newly pressed. A running unpause
  // delay or a nonzero block skips both questions, and pause_end gets reason 7 for a quit and 8
  // for Z.
  const Case cases[] = {
      {"quit", 0, 0x08, 0, 0, 0x1000, 0x1160, 1, with(quit_asked, {"pause_end 1 7"})},
      {"quit, not all held", 0, 0x08, 0, 0, 0x1000, 0x1060, 1, with(quit_asked, tail)},
      {"quit at level 3 without start", 3, 0x08, 0, 0, 0x0100, 0x0160, 4,
       with(with({"debug_on 0"}, quit_asked), {"pause_end FFFFFFFF 7"})},
      {"quit, nothing newly pressed", 0, 0x08, 0, 0, 0x0010, 0x1160, 1,
       with({"queue_step", "per_frame", "get_pause 1", "triggered 2"}, tail)},
      {"quit while the unpause delay runs", 0, 0x08, 1, 0, 0x1000, 0x1160, 1, plain},
      {"quit while blocked", 0, 0x08, 0, 1, 0x1000, 0x1160, 1, plain},
      {"quit not allowed", 0, 0x00, 0, 0, 0x1000, 0x1160, 1, plain},
      {"z", 0, 0x20, 0, 0, 0x0010, 0, 3, {"queue_step", "per_frame", "get_pause 1", "triggered 2", "pause_end 3 8"}},
      {"z, no port found", 0, 0x20, 0, 0, 0x0010, 0, 4,
       {"queue_step", "per_frame", "get_pause 1", "triggered 2", "pause_end FFFFFFFF 8"}},
      {"z not allowed", 0, 0x08, 0, 0, 0x0010, 0, 1,
       with({"queue_step", "per_frame", "get_pause 1", "triggered 2"}, tail)},
      {"z while blocked", 0, 0x20, 0, 2, 0x0010, 0, 1, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame fr({kRunning});
    fr.paused = 1;
    fr.f.set_u32(kDbLevel, u32(c.db_level));
    fr.f.set_u8(R + 3, c.bits);
    // The port that paused; it is the 2 in the "triggered 2" and "pressed 2" lines.
    fr.f.set_u8(C + 1, 2);
    fr.f.set_u8(C + 2, c.unpause_delay);
    fr.f.set_u8(C + 3, c.block);
    fr.triggered = c.triggered;
    fr.pressed = c.pressed;
    // Port 0 is unusable though it pressed everything; the scan finds the first other.
    fr.pad(0, 0xFFFF, 0xFFFF, 1);
    // Below level 3 the scan looks for a newly pressed 0x1000; from level 3 it is 0x0008 with
    // 0x0400 held. A scan_port of 4 matches no pad, and the port is then passed on as FFFFFFFF.
    for (u32 p = 1; p < 4; ++p)
      fr.pad(p, c.db_level < 3 ? 0 : 0x0400, p == c.scan_port ? (c.db_level < 3 ? 0x1000 : 0x0008) : 0);
    EXPECT_EQ(fr.run(kRunning), c.calls);
    // The delay loses one frame even though it held the quit back in this one.
    if (c.unpause_delay) {
      EXPECT_EQ(fr.u8_at(C + 2), c.unpause_delay - 1);
    }
  }
}

TEST(GmMatchFrame, RespawnCountdowns) {
  Frame fr;
  // A count of 1 reaches 0 in this frame and triggers the respawn, while 0 means idle and must not
  // wrap to 0xFF. The 0xFF entry becomes 0xFE, so the byte is counted as unsigned.
  const u8 counts[6] = {0, 1, 2, 0xFF, 1, 0};
  for (u32 i = 0; i < 6; ++i) {
    fr.f.set_u8(C + 0x38 + 14 * i + 0xA, counts[i]);
    // The second argument of the respawn call is this byte, different for each slot, which gives
    // "respawn 1 91" for slot 1.
    fr.f.set_u8(C + 0x38 + 14 * i + 0xB, u8(0x90 + i));
  }
  const Trace t = fr.run(kRunning);
  EXPECT_EQ(Trace(t.begin(), t.begin() + 2), (Trace{"respawn 1 91", "respawn 4 94"}));
  const u8 after[6] = {0, 0, 1, 0xFE, 0, 0};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(fr.u8_at(C + 0x38 + 14 * i + 0xA), after[i]) << i;
  EXPECT_EQ(fr.f.calls_to(kRespawn)[1].lr, kRunning + 16) << "one site in the loop";
}

TEST(GmMatchFrame, DebugEndCombinationOnPortZero) {
  struct Case {
    i32 level;
    u32 on, held;
    bool ends;
  };
  // It takes a level above 2, a nonzero debug answer and all of 0x1160 held; extra buttons do no
  // harm. The level is signed, so -1 must not pass as a large number.
  const Case cases[] = {{3, 1, 0x1160, true}, {3, 1, 0xFFFF, true}, {3, 1, 0x1060, false}, {3, 0, 0x1160, false},
                        {2, 1, 0x1160, false}, {-1, 1, 0x1160, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("level {} on {} held {:#x}", c.level, c.on, c.held));
    Frame fr;
    fr.f.set_u32(kDbLevel, u32(c.level));
    fr.debug_on = c.on;
    fr.pad(0, c.held, 0);
    Trace expect;
    // Above level 2 the question is asked whatever port 0 holds, so it appears in rows that do not
    // end the match as well.
    if (c.level > 2) expect.push_back("debug_on 0");
    if (c.ends) expect.insert(expect.end(), {"end_actions", "leave"});
    expect.insert(expect.end(), {"queue_step", "per_frame", "get_pause 1", "outcome", "pause 8046B6A0 1", "steal",
                                 "outcome", "clock 8046B6A0"});
    EXPECT_EQ(fr.run(kRunning), expect) << "the frame goes on";
    if (c.ends) {
      EXPECT_EQ(fr.f.calls_to(kEndActions)[0].lr, kRunning + 8) << "the first site";
    }
  }
}

TEST(GmMatchFrame, PauseScreenEndingWithOrWithoutTheEndDelay) {
  struct Case {
    const char* what;
    i32 level;
    u32 port, reason;
    u8 delay;
    Trace calls;
    u8 state, delay_frames;
  };
  // The delayed ending takes both reason 7 and level 3, and 0x307 counts as 7 because the low byte
  // decides. The other rows end the scene at once. A delay of 30 is stored as 29, while a delay of
  // 1 leaves the counter alone although the state still becomes 1.
  const Case cases[] = {
      {"quit at level 3", 3, 2, 0x307, 30,
       {"close_pause 2", "clear_pause 1", "end_actions", "sound_stop", "set_pause 4"}, 1, 29},
      {"quit at level 3, delay 1", 3, 2, 7, 1,
       {"close_pause 2", "clear_pause 1", "end_actions", "sound_stop", "set_pause 4"}, 1, 0x55},
      {"z at level 3", 3, 0xFFFFFFFF, 8, 30, {"close_pause FFFFFFFF", "end_actions", "leave"}, 0, 0x55},
      {"quit at level 2", 2, 1, 7, 30, {"close_pause 1", "end_actions", "leave"}, 0, 0x55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame fr;
    fr.f.set_u32(kDbLevel, u32(c.level));
    fr.f.set_u8(C + 0x24D5, c.delay);
    // 0x55 marks the counter, so a row that expects it back shows that the ending did not write
    // it.
    fr.f.set_u8(C + 0x30, 0x55);
    EXPECT_EQ(fr.run(kPauseEnd, {c.port, c.reason}), c.calls);
    EXPECT_EQ(fr.u8_at(C + 8), u8(c.reason));
    EXPECT_EQ(fr.u8_at(C), c.state);
    EXPECT_EQ(fr.u8_at(C + 0x30), c.delay_frames);
    // The delayed ending uses the third call site of kPauseEnd and the immediate one the sixth.
    EXPECT_EQ(fr.f.calls_to(kEndActions)[0].lr, kPauseEnd + 4 * (c.state == 1 ? 3 : 6));
  }
}

TEST(GmMatchFrame, TrainingFrame) {
  struct Case {
    u32 paused, outcome;
    Trace calls;
  };
  // Here the clock runs before the outcome check, also while paused, and the outcome is asked
  // once. An outcome leaves the scene in the same frame, without an end delay.
  const Case cases[] = {
      {0, 0, {"per_frame", "get_pause 2", "pause 8046B6A0 2", "clock 8046B6A0", "outcome"}},
      {1, 0, {"per_frame", "get_pause 2", "unpause 8046B6A0 2", "clock 8046B6A0", "outcome"}},
      {0, 0x201, {"per_frame", "get_pause 2", "pause 8046B6A0 2", "clock 8046B6A0", "outcome", "end_actions", "leave"}},
  };
  for (const Case& c : cases) {
    Frame fr;
    fr.paused = c.paused;
    fr.outcome = c.outcome;
    fr.f.set_u8(C + 2, 2);
    fr.f.set_u8(C + 4, 5);
    EXPECT_EQ(fr.run(kTraining), c.calls);
    EXPECT_EQ(fr.u8_at(C + 8), u8(c.outcome));
    EXPECT_EQ(fr.u8_at(C), 0) << "the state is not touched";
    // Each frame counts down one delay: the unpause delay at 2 while paused, the pause delay at 4
    // otherwise.
    EXPECT_EQ(fr.u8_at(C + 2), c.paused ? 1 : 2);
    EXPECT_EQ(fr.u8_at(C + 4), c.paused ? 5 : 4);
    // The end of the match from step 5's sites, not the frame upkeep's.
    const std::vector<u32> none;
    // The debug combination has its own end_actions and leave sites at entries 1 and 2. The
    // outcome uses entries 10 and 11, which return to 4 * 11 = 44 and 4 * 12 = 48.
    EXPECT_EQ(testing::return_offsets(fr.f, kTraining, kEndActions), c.outcome ? std::vector<u32>{44} : none);
    EXPECT_EQ(testing::return_offsets(fr.f, kTraining, kLeave), c.outcome ? std::vector<u32>{48} : none);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_frame
