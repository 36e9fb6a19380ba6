// The sound-script interpreter: the wait field of each command, the commands'
// fields, limits, request bits and send gates, when the executor runs, loops
// with a count and endless ones, and the two end commands; on the port
// fixture with the executor as a stand-in.
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_driver.h"

namespace korv::game::sub13 {
namespace {

using namespace drv;
// Guest address where run() lays down the script words; at() measures the voice's script pointer
// from here, so it is command index 0.
constexpr u32 kScriptAt = 0x80890000;

// The command number sits in the top byte, the operand in the 24 bits below. The operand is not
// masked, so negative values are narrowed first, as in u16(-100), or their sign bits would
// overwrite the number. Example: cmd(6, 200 | (10 << 8)) is 0x06000AC8, value 200 with wait 10.
u32 cmd(u32 n, u32 operand) { return (n << 24) | operand; }

TEST(parseWait, GivesTheWaitFieldOfEachCommand) {
  struct Case {
    u32 n, w, wait;
  };
  // The three operand bytes differ, so a wrong shift shows: the 24-bit wait reads 0xABCDEF, the
  // 16-bit one 0xABCD and the 8-bit one 0xAB.
  const u32 w = 0x00ABCDEF;
  std::vector<Case> cases;
  for (u32 n = 0; n < 24; ++n) {
    u32 wait = 0;
    if (n == 0) wait = w & 0xFFFFFF;
    if ((n >= 6 && n <= 11) || (n >= 16 && n <= 19)) wait = (w >> 8) & 0xFFFF;
    if (n == 12 || n == 13) wait = (w >> 16) & 0xFF;
    cases.push_back({n, w | (n << 24), wait});
  }
  // Numbers wider than a byte must give 0 too: cutting 0x100 to its low byte would make it command
  // 0 with wait 0xFFFFFF, and a signed range check could take 0xFFFFFFFF for -1.
  cases.push_back({0xFFFFFFFF, 0x00FFFFFF, 0});
  cases.push_back({0x100, 0x00FFFFFF, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("command {:#x}", c.n));
    Driver d;
    d.cpu().regs.gpr[4] = c.w;
    d.cpu().regs.gpr[5] = 0x5555;
    d.call(parseWait, {c.n, c.w});
    EXPECT_EQ(d.r(3), c.wait);
    EXPECT_EQ(d.r(4), c.w) << "only r3 changes";
  }
}

// Voice 3 at tick 100 with its script at kScriptAt and the executor as a
// stand-in that records the voice's flags and fields when it runs.
struct Script : Driver {
  u32 v = voice(3);
  struct Seen {
    u32 flags, script;
    u8 volume;
  };
  std::vector<Seen> execs;
  Script() {
    started(3, 1, 0xFFFFFFFF);
    set_u32(kTick, 100);
    set_u32(v + kTime, 100);
    set_u32(v + kScript, kScriptAt);
    stub(Exec, "AXDriverExec", 1, [this](rt::Cpu& c) {
      execs.push_back({rt::read32(c, v + kVFlags), rt::read32(c, v + kScript), rt::read8(c, v + kVolume)});
    });
  }
  void run(const std::vector<u32>& words) {
    for (u32 i = 0; i < words.size(); ++i) set_u32(kScriptAt + 4 * i, words[i]);
    call(Interp, {v});
  }
  u32 at() { return (word(v + kScript) - kScriptAt) / 4; }
  u32 requests() { return word(v + kVFlags) & 0x3FFFFFFF; }
};

TEST(AXDriverInterp, RunsCommandsUntilOneWaitsAndExecutesTheRequestsFirst) {
  Script s;
  // Command 0 waits 0 ticks and falls through, and command 1 stores 5 and requests the key-on.
  // Command 6 carries wait 10, which moves the time from 100 to 110; its own request 0x4 comes
  // after the executor ran and stays pending.
  s.run({cmd(0, 0), cmd(1, 5), cmd(6, 200 | (10 << 8)), cmd(8, 30)});
  EXPECT_EQ(s.half(s.v + kSfx), 5u);
  ASSERT_EQ(s.execs.size(), 1u);
  EXPECT_EQ(s.execs[0].flags & 0x3FFFFFFF, 0x1u) << "the key-on requested, the volume not yet";
  EXPECT_EQ(s.execs[0].volume, 255u) << "the executor runs before the waiting command acts";
  EXPECT_EQ(s.byte(s.v + kVolume), 200u);
  EXPECT_EQ(s.requests(), 0x5u);
  EXPECT_EQ(s.word(s.v + kTime), 110u);
  EXPECT_EQ(s.at(), 3u) << "on the command after the wait";
  EXPECT_EQ(s.byte(s.v + kPan), 128u) << "command 8 waits for the tick of its time";
}

TEST(AXDriverInterp, DoesNothingBeforeTheVoicesTime) {
  Script s;
  s.set_u32(s.v + kTime, 101);
  EXPECT_TRUE(s.call(Interp, {s.v}).empty());
  EXPECT_TRUE(s.execs.empty());
}

TEST(AXDriverInterp, SetsAndChangesFieldsWithinTheirLimits) {
  struct Case {
    const char* what;
    u32 word;
    u32 field, width;
    u32 before, after;
    u32 request;
  };
  // Setting the priority stores the low byte unclamped, 0x1FF as 0xFF, while the change commands
  // add a signed operand and clamp: priority to 5..28, volume to 0..255, pitch to -10800..2400. So
  // 20 + 127 gives 28. Negative pitches are listed as 16-bit patterns to match the unsigned value
  // that is read back.
  const Case cases[] = {
      {"set priority", cmd(4, 0x1FF), kPriority, 1, 5, 0xFF, 0x2},
      {"priority -1 from 5", cmd(5, 0xFF), kPriority, 1, 5, 5, 0x2},
      {"priority +127 from 20", cmd(5, 0x7F), kPriority, 1, 20, 28, 0x2},
      {"priority +3 from 10", cmd(5, 0x03), kPriority, 1, 10, 13, 0x2},
      {"priority +1 from 27", cmd(5, 0x01), kPriority, 1, 27, 28, 0x2},
      {"volume -128 from 100", cmd(7, 0x80), kVolume, 1, 100, 0, 0x4},
      {"volume +127 from 200", cmd(7, 0x7F), kVolume, 1, 200, 255, 0x4},
      {"volume +5 from 100", cmd(7, 0x05), kVolume, 1, 100, 105, 0x4},
      {"set pan", cmd(8, 0x17), kPan, 1, 128, 0x17, 0x8},
      {"pan -1 from 0", cmd(9, 0xFF), kPan, 1, 0, 0, 0x8},
      {"set command 10's value", cmd(10, 0x42), kCmd10, 1, 0, 0x42, 0x10},
      {"change it", cmd(11, 0xF0), kCmd10, 1, 0x20, 0x10, 0x10},
      {"set pitch", cmd(12, 0xFC18), kPitch, 2, 0, 0xFC18, 0x20},
      {"pitch -32768 from 0", cmd(13, 0x8000), kPitch, 2, 0, u32(u16(-10800)), 0x20},
      {"pitch +3000 from 0", cmd(13, 3000), kPitch, 2, 0, 2400, 0x20},
      {"pitch -100 from 50", cmd(13, u16(-100)), kPitch, 2, 50, u32(u16(-50)), 0x20},
      {"pitch -1 from -10799", cmd(13, 0xFFFF), kPitch, 2, u32(u16(-10799)), u32(u16(-10800)), 0x20},
      {"set send A", cmd(16, 0x33), kMixA, 1, 0, 0x33, 0x80},
      {"send A +16 from 250", cmd(17, 0x10), kMixA, 1, 250, 255, 0x80},
      {"send B -16 from 5", cmd(19, 0xF0), kMixB, 1, 5, 0, 0x80},
      {"send A scale", cmd(20, 0x44), kMixAScale, 1, 255, 0x44, 0},
      {"send B scale", cmd(21, 0x45), kMixBScale, 1, 255, 0x45, 0},
      {"an unknown command", cmd(22, 0xFFFFFF), kPriority, 1, 5, 5, 0},
      {"another", cmd(255, 0x01), kPriority, 1, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script s;
    if (c.width == 1) s.set_u8(s.v + c.field, u8(c.before));
    if (c.width == 2) s.set_u16(s.v + c.field, u16(c.before));
    // The trailing wait gives the script a place to stop; index 2 then proves that the tested
    // command did not wait itself.
    s.run({c.word, cmd(0, 1)});
    EXPECT_EQ(c.width == 1 ? s.byte(s.v + c.field) : s.half(s.v + c.field), c.after);
    EXPECT_EQ(s.requests(), c.request);
    EXPECT_EQ(s.at(), 2u) << "the next command ran in the same tick";
    EXPECT_EQ(s.execs.size(), 1u) << "at the wait";
  }
}

TEST(AXDriverInterp, TheSendGatesTurnTheSendCommandsIntoWaits) {
  struct Case {
    const char* what;
    u32 gates, word;
    u32 field;
    bool changes;
  };
  const Case cases[] = {
      {"send A gated", 1, cmd(16, 0x33 | (7 << 8)), kMixA, false},
      {"send A change gated", 1, cmd(17, 0x01 | (7 << 8)), kMixA, false},
      {"send A scale gated", 1, cmd(20, 0x33), kMixAScale, false},
      {"send B under gate 0", 1, cmd(18, 0x33 | (7 << 8)), kMixB, true},
      {"send B gated", 2, cmd(18, 0x33 | (7 << 8)), kMixB, false},
      {"send B scale gated", 2, cmd(21, 0x33), kMixBScale, false},
      {"send A under gate 1", 2, cmd(16, 0x33 | (7 << 8)), kMixA, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script s;
    s.set_u32(kFlags, c.gates | 0x1100);
    const u8 before = s.byte(s.v + c.field);
    s.run({c.word, cmd(0, 1)});
    EXPECT_EQ(s.byte(s.v + c.field) != before, c.changes);
    // Commands 16 to 19 carry a wait, here 7, and stop the script at 107. Commands 20 and 21 have
    // no wait and request nothing, so the script reaches the trailing wait and stops at 101.
    const bool sends = (c.word >> 24) <= 19;
    EXPECT_EQ(s.requests(), c.changes && sends ? 0x80u : 0u);
    const bool waits = (c.word >> 24) <= 19;
    EXPECT_EQ(s.word(s.v + kTime), waits ? 107u : 101u) << "a gated command keeps its wait";
    EXPECT_EQ(s.execs.size(), 1u);
  }
}

TEST(AXDriverInterp, TheWaitFieldsSitWhereTheirCommandsHaveThem) {
  struct Case {
    u32 word, time;
  };
  for (const Case& c : {Case{cmd(0, 0x012345), 100 + 0x012345}, Case{cmd(6, 0x123456), 100 + 0x1234},
                        Case{cmd(12, 0x7F1234), 100 + 0x7F}, Case{cmd(4, 0xFFFFFF), 100}}) {
    SCOPED_TRACE(fmt::format("{:#010x}", c.word));
    Script s;
    s.run({c.word, cmd(0, 3)});
    // A table time of 100 marks a command without a wait: the next command runs too, and its wait
    // of 3 gives 103.
    EXPECT_EQ(s.word(s.v + kTime), c.time == 100 ? 103u : c.time);
  }
}

TEST(AXDriverInterp, RunsALoopBodyCountPlusOneTimes) {
  Script s;
  s.set_u8(s.v + kPan, 10);
  // Command 3's operand counts back from the command after it: 4 - 3 is index 1, where the body
  // starts. Two jumps take the count from 2 to 0, and the third pass falls through.
  s.run({cmd(2, 2), cmd(9, 1), cmd(22, 0), cmd(3, 3), cmd(0, 1)});
  EXPECT_EQ(s.byte(s.v + kPan), 13u) << "the body ran three times";
  EXPECT_EQ(s.half(s.v + kLoop), 0u);
  EXPECT_EQ(s.at(), 5u);
  EXPECT_EQ(s.word(s.v + kVFlags) & 0x100000, 0u);
}

TEST(AXDriverInterp, ACountOf0LoopsUntilTheVoiceIsKeyedOff) {
  Script s;
  // Command 8's wait of one tick ends each pass. Every later tick starts at command 3, which
  // lowers the count by one and jumps back, so four ticks take it from 0 to -4.
  s.run({cmd(2, 0), cmd(8, 40 | (1 << 8)), cmd(3, 2), cmd(15, 0)});
  EXPECT_EQ(s.word(s.v + kVFlags) & 0x100000, 0x100000u) << "the endless-loop bit";
  EXPECT_EQ(s.at(), 2u);
  for (u32 tick = 101; tick < 105; ++tick) {
    s.set_u32(kTick, tick);
    s.call(Interp, {s.v});
    EXPECT_EQ(s.at(), 2u) << "back on command 8 each tick";
  }
  EXPECT_EQ(s.half(s.v + kLoop), u16(-4)) << "the count keeps falling";
  EXPECT_EQ(s.execs.size(), 5u);
}

TEST(AXDriverInterp, EndCommandsRequestTheirBitExecuteAndStayPut) {
  for (const u32 n : {14u, 15u}) {
    SCOPED_TRACE(fmt::format("command {}", n));
    Script s;
    // The end bit is set before the executor runs, so a single run sees it together with the pan
    // request 0x8 left by command 8. The operand 0xFFFFFF is not taken as a wait.
    s.run({cmd(8, 50), cmd(n, 0xFFFFFF), cmd(0, 1)});
    ASSERT_EQ(s.execs.size(), 1u);
    EXPECT_EQ(s.execs[0].flags & 0x3FFFFFFF, (n == 14 ? 0x100u : 0x200u) | 0x8);
    EXPECT_EQ(s.at(), 1u) << "the script stays on the end command";
    EXPECT_EQ(s.word(s.v + kTime), 100u);
  }
}

}  // namespace
}  // namespace korv::game::sub13
