// The match clock's step in lockstep with guest code written from its steps:
// the gates, the counters at their limits, the countdown sounds and the cue
// countdowns, each sound from its own site, over a table and a sweep of
// clock states.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the match clock's step once per prepared state under the lockstep bench and expects no
// difference from the guest code. states() gives hand-written rows for the gates and limits, then
// a pseudo-random sweep from a fixed seed. For each State the test writes the clock's fields and
// the stubs' answers into guest memory, sets the registers and only then starts the check. The
// callees behind the registered ports read their results from that memory, or return 0 for sounds.
const korv::testing::GuestCode& guest_code_gm_match_clock_step_lockstep();

namespace korv::game::gm_match_clock_step_lockstep {
namespace {

constexpr u32 kClockStep = 0x8016CD98, C = 0x8046B6A0;
// The stand-ins' answers in guest memory, so both runs of a check see the same.
constexpr u32 kAnswers = 0x80A20000, kCountdownTable = 0x80A20100, kPlayerTable = 0x80A20200;

void pause_flags(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void debug_on(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void timer_hidden(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
void sound(rt::Cpu& c) { c.regs.gpr[3] = 0; }

struct State {
  std::string what;
  u8 running;
  u32 pause, debug, hidden;
  u8 rules0, rules3;
  u32 frame_count, seconds;
  u16 frames;
  u8 countdown[6], fixed[6];
};

std::vector<State> states() {
  std::vector<State> out = {
      {"stopped", 0, 0, 0, 0, 0x03, 0, 5, 5, 59, {1, 81, 0, 0, 0, 0}, {0}},
      {"paused", 1, 1, 0, 0, 0x02, 0xFE, 5, 5, 59, {1, 81, 0, 0, 0, 0}, {0}},
      {"paused, debug", 1, 1, 1, 0, 0x02, 0, 5, 5, 59, {1, 81, 0, 0, 0, 0}, {0}},
      {"paused, runs on", 1, 0x100, 0, 0, 0x02, 0x01, 5, 5, 59, {1, 81, 0, 0, 0, 0}, {0}},
      {"count down from 5", 1, 0, 0, 0, 0x02, 0, 0, 5, 59, {0}, {0}},
      {"count down from 3, negative entry", 1, 0, 0, 0, 0x02, 0, 0, 3, 59, {0}, {0}},
      {"count down from 6", 1, 0, 0, 0, 0x02, 0, 0, 6, 59, {0}, {0}},
      {"count down hidden", 1, 0, 0, 1, 0x02, 0, 0, 2, 59, {0}, {0}},
      {"count down at 0", 1, 0, 0, 0, 0x02, 0, 0, 0, 59, {0}, {0}},
      {"count up, saturated", 1, 0, 0, 0, 0x03, 0, 0xFFFFFFFF, 0xFFFFFFFF, 59, {0}, {0}},
      {"count up", 1, 0, 0, 0, 0x03, 0, 0xFFFFFFFE, 41, 200, {0}, {0}},
      {"within a second", 1, 0, 0, 0, 0x02, 0, 7, 4, 10, {0}, {0}},
      {"no seconds", 1, 0, 0, 0, 0xFD, 0, 7, 4, 59, {0}, {0}},
      {"cues", 1, 0, 0, 0, 0, 0, 7, 4, 59, {81, 81, 1, 50, 1, 81}, {0, 7, 0, 0, 0, 0}},
      {"cues wrap", 1, 0, 0, 0, 0, 0, 7, 4, 59, {0, 255, 130, 80, 0, 0}, {1, 0, 0, 9, 0, 0}},
  };
  u32 seed = 0xC10C;
  // The fixed seed and unsigned wraparound give the same 40 states on each run, so a failing sweep
  // number can be reproduced.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (u32 n = 0; n < 40; ++n) {
    // Braces evaluate left to right, so the draws keep their order on every compiler. The frame
    // count draws a second time only if its first draw is no multiple of 4; adding or moving a
    // draw changes the states after it.
    State s{fmt::format("sweep {}", n), u8(next() % 6 != 0), next() % 3 == 0 ? 1u : 0u, next() % 2, next() % 2,
            u8(next()), u8(next()), next() % 4 == 0 ? 0xFFFFFFFF : next(), next() % 8, u16(next() % 64), {}, {}};
    for (u32 i = 0; i < 6; ++i) {
      s.countdown[i] = u8(next() % 3 == 0 ? 81 : next() % 4);
      s.fixed[i] = u8(next() % 2);
    }
    out.push_back(s);
  }
  return out;
}

TEST(GmMatchClockStepLockstep, ClockStates) {
  for (const State& s : states()) {
    SCOPED_TRACE(s.what);
    testing::LockstepBench b;
    b.load(guest_code_gm_match_clock_step_lockstep());
    b.register_unit("vantor/gm/gmvs");
    b.register_port(0x801A4624, pause_flags, rt::return_kind::r3);
    b.register_port(0x801A46B8, debug_on, rt::return_kind::r3);
    b.register_port(0x802F4898, timer_hidden, rt::return_kind::r3);
    b.register_port(0x800237A8, sound, rt::return_kind::r3);
    b.register_port(0x80023870, sound, rt::return_kind::r3);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kAnswers, s.pause);
    rt::write32(c, kAnswers + 4, s.debug);
    rt::write32(c, kAnswers + 8, s.hidden);
    // Entry 3 is -16 when read as signed; the others are 1000 + k, so an entry taken from a wrong
    // index has a different value.
    for (u32 k = 0; k < 8; ++k) rt::write32(c, kCountdownTable + 4 * k, k == 3 ? 0xFFFFFFF0 : 1000 + k);
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kPlayerTable + 4 * i, 0x5000 + i);
    rt::write32(c, C + 0x1C, kCountdownTable);
    rt::write32(c, C + 0x20, kPlayerTable);
    rt::write8(c, C + 0x05, s.running);
    rt::write8(c, C + 0x24C8, s.rules0);
    rt::write8(c, C + 0x24CB, s.rules3);
    rt::write32(c, C + 0x24, s.frame_count);
    rt::write32(c, C + 0x28, s.seconds);
    rt::write16(c, C + 0x2C, s.frames);
    // Cue records are 14 bytes apart: cue 2 has its countdown at C + 0x55 and its fixed byte at C
    // + 0x56.
    for (u32 i = 0; i < 6; ++i) {
      rt::write8(c, C + 0x39 + 14 * i, s.countdown[i]);
      rt::write8(c, C + 0x3A + 14 * i, s.fixed[i]);
    }
    // r14 to r31 must survive a call in the PowerPC convention; distinct values, 0xE01 in r14 up
    // to 0x1F01 in r31, make a lost or swapped one show.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x100 * r + 1;
    c.regs.gpr[3] = C;
    // Puts 4 in cr2 and 8 in cr3, fields that a callee must preserve as well.
    c.regs.cr = 0x00480000;
    const testing::CheckResult r = b.check(kClockStep);
    // Without this, an empty mismatch list could also mean that nothing was compared.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_clock_step_lockstep
