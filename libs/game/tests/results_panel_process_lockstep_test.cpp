// The results screen's panel process, its reveal of the players' panels and
// its wait for a press, in lockstep with guest code written from their
// steps, in both floating-point modes: the timed sounds and the winner
// announcement by frame and outcome, each screen step with the model frame
// below, between and past the reveal and end frames, the exit delay, the
// saturating frame count; the reveal's result frames by outcome, team mode,
// order key and team standing through the integer-to-float conversion; and
// the press passes over humans, connected controllers and the other ports.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespaces, so that the name refers to the global
// function and not to one inside the test's namespace.
const korv::testing::GuestCode& guest_code_results_panel_process_lockstep();

namespace korv::game::results_panel_process_lockstep {
namespace {

constexpr u32 kReveal = 0x80177748, kContinue = 0x80177920, kProcess = 0x80179350;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kGObj = 0x80B00000, kRoot = 0x80B10000,
              kJoints = 0x80B20000, kMasterPads = 0x804C1FAC, kCopyPads = 0x804C20BC;
// What the stand-ins answer: the panels-due query and the model's frame.
constexpr u32 kDueAnswer = 0x80B40000, kFrameAnswer = 0x80B40004;

constexpr u32 fn_80174274 = 0x80174274, gm_WasMatchCanceled = 0x801743A4, lb_8000B1CC = 0x8000B1CC,
              lbGetJObjCurrFrame = 0x8000BDB4, gm_80168B34 = 0x80168B34, fn_801791E4 = 0x801791E4;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Fills both halves of the paired register with the same value, so a result does not depend on
// which half is read.
void put_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

// Reads the pointer from the state at the time of the call, so the bench's word at kState + 0x94
// decides which match record is used.
void match_end(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kState + 0x94); }
// Only the low byte of the argument counts, and only end reasons 7 and 8 are a cancel. The cases
// below use both of them, with 0 to 3 as normal ends.
void canceled(rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] & 0xFF) == 7 || (c.regs.gpr[3] & 0xFF) == 8; }
// The joint's world position: its translation, shifted so a copy shows.
void world_position(rt::Cpu& c) {
  // The offset argument in r4 is ignored. The added 0.125 is exact in binary, so the result can be
  // compared for equality, and a plain copy of the translation would differ from it.
  for (u32 w = 0; w < 3; ++w) put(c, c.regs.gpr[5] + 4 * w, get(c, c.regs.gpr[3] + 0x38 + 4 * w) + 0.125f);
}
void current_frame(rt::Cpu& c) { put_f1(c, get(c, kFrameAnswer)); }
// A linear formula gives each argument its own frame, so a wrong argument shows in the result: 3
// gives 10.25 and 4 gives 13.5.
void kind_frame(rt::Cpu& c) { put_f1(c, f32(i32(c.regs.gpr[3])) * 3.25f + 0.5f); }
void panels_due(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kDueAnswer); }
void nothing(rt::Cpu&) {}
using testing::logged_stand_in;

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  // The process's check takes both of its callees here as stand-ins, the
  // wait for a press the reveal only.
  enum class Under { process, reveal, press };
  explicit Bench(Under under) {
    b.load(guest_code_results_panel_process_lockstep());
    b.register_unit("vantor/gm/gmresultplayer");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(fn_80174274, match_end, r3);
    b.register_port(gm_WasMatchCanceled, canceled, r3);
    b.register_port(lb_8000B1CC, world_position, none);
    b.register_port(lbGetJObjCurrFrame, current_frame, f1);
    b.register_port(gm_80168B34, kind_frame, f1);
    b.register_port(fn_801791E4, panels_due, r3);
    // Sounds, announcement, pause flag, set-up, animation, panels, leaving,
    // flags and animation walks.
    for (const u32 a : {0x800237A8u, 0x80168E54u, 0x801A4634u, 0x80178BB4u, 0x80370928u, 0x8000BA0Cu, 0x80178050u,
                        0x801A4B60u, 0x80371F9Cu})
      b.register_port(a, nothing, none);
    b.register_port(0x80364C08, logged_stand_in<6, 5, true>, none);  // each animation
    if (under == Under::process) b.register_port(kContinue, nothing, none);
    if (under != Under::reveal) b.register_port(kReveal, nothing, none);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kState + 0x94, kMatch);
    rt::write32(c, kGObj + 0x28, kRoot);
    // The four frames are distinct and exactly representable, so the cases can sit right on a
    // limit: 61.25 is below the reveal frame, 61.5 equals it, and 87.25 equals the end frame.
    put(c, 0x804DA378, 61.5f);   // reveal frame
    put(c, 0x804DA37C, 87.25f);  // end of the opening
    put(c, 0x804DA380, 12.75f);  // restart frame
    put(c, 0x804DA384, 33.5f);   // frame on a press
    rt::write64(c, 0x804DA368, std::bit_cast<u64>(1.375));
    // This double is 2^52 + 2^31, the usual constant for turning a signed integer into a float on
    // PowerPC. The integer with its sign bit flipped goes in the low word under 0x43300000, and
    // subtracting the constant leaves its value: 5 becomes 0x4330000080000005 and then 5.0.
    rt::write64(c, 0x804DA370, 0x4330000080000000ull);
    // Panels 0..3 carry their joints, each with a translation of its own;
    // panels 4 and 5 have none.
    for (u32 i = 0; i < 6; ++i) {
      const u32 panel = kState + 0x98 + 216 * i, j = kJoints + 0x100 * i;
      // Each joint gets its own translation; panel 1's is 21, 18, 15. A position taken from the
      // wrong panel therefore shows.
      for (u32 w = 0; w < 3; ++w) put(c, j + 0x38 + 4 * w, 10.5f * f32(i + 1) - 3.0f * f32(w));
      // The origins start at a value no joint produces, so a panel that is skipped can be told
      // from one that is written.
      for (u32 w = 0; w < 3; ++w) put(c, panel + 0xCC + 4 * w, -777.0f);
      if (i < 4) {
        rt::write32(c, panel + 0xC0, j);
        rt::write32(c, panel + 0x90, j + 0x10);
        rt::write32(c, panel + 0xA0, j + 0x20);
      }
    }
    for (u32 s = 0; s < 4; ++s) {
      const u32 p = kMatch + 0x58 + 168 * s;
      rt::write8(c, p + 0x01, u8(0x11 + 5 * s));
      rt::write8(c, p + 0x02, u8(3 + s));
      rt::write8(c, p + 0x07, u8(s % 2));
    }
  }
  rt::Cpu& cpu() { return b.cpu(); }
  // Sets the bytes that the reveal cases vary in one 168-byte player record. The bytes at 1 and 2
  // keep what the constructor gave them.
  void player(u32 s, u8 slot_type, u8 standing, u8 order_key, u8 team) {
    const u32 p = kMatch + 0x58 + 168 * s;
    rt::write8(cpu(), p + 0x00, slot_type);
    rt::write8(cpu(), p + 0x05, standing);
    rt::write8(cpu(), p + 0x06, order_key);
    rt::write8(cpu(), p + 0x07, team);
  }
};

// One starting state for the process. In flags, 0x08 concerns the pause flag on the first frame
// and 0x40 marks the panels as already revealed. The due field is the query's whole answer word,
// because any nonzero value counts, including 2 and the lone sign bit.
struct ProcessCase {
  const char* what;
  u32 frames;
  u8 flags, step, exit_delay, end_reason, team_mode, shown_winner;
  f32 model_frame;
  u32 due;
};

TEST(ResultsPanelProcessLockstep, StepsSoundsAndFrameCount) {
  const ProcessCase cases[] = {
      {"first frame, pause flag cleared, panels not due", 0, 0x08, 0, 0, 0, 0, 0, 0.0f, 0},
      {"first frame without the flag, panels due", 0, 0x00, 0, 0, 0, 0, 0, 0.0f, 1},
      {"panels due, answered 2", 3, 0x00, 0, 0, 0, 0, 0, 0.0f, 2},
      {"panels due, answered the sign bit", 4, 0x00, 0, 0, 0, 0, 0, 0.0f, 0x80000000},
      {"later frame: the flag is not read again", 5, 0x08, 0, 0, 0, 0, 0, 0.0f, 0},
      {"frame 162 after a normal end", 162, 0, 5, 0, 2, 0, 1, 0.0f, 0},
      {"frame 162 after a quit: silent", 162, 0, 5, 0, 7, 0, 1, 0.0f, 0},
      {"frame 2 after a normal end: two sounds", 2, 0, 0, 0, 1, 0, 0, 0.0f, 0},
      {"frame 2 after a quit", 2, 0, 0, 0, 8, 0, 0, 0.0f, 0},
      {"frame 154 after a quit", 154, 0, 6, 0, 7, 1, 2, 0.0f, 0},
      {"frame 154: the team winner announced", 154, 0, 6, 0, 3, 1, 2, 0.0f, 0},
      {"frame 154: the free-for-all winner announced", 154, 0, 6, 0, 2, 0, 3, 0.0f, 0},
      {"opening below the reveal frame", 40, 0, 1, 0, 0, 0, 0, 61.25f, 0},
      {"opening at the reveal frame", 41, 0, 1, 0, 0, 0, 0, 61.5f, 0},
      {"opening past the reveal, already revealed", 42, 0x40, 1, 0, 0, 0, 0, 70.0f, 0},
      {"opening past both frames: reveal, restart, wait", 43, 0, 1, 0, 0, 0, 0, 90.0f, 0},
      {"opening past both frames, already revealed", 44, 0x40, 1, 0, 0, 0, 0, 87.25f, 0},
      {"waiting for a press", 300, 0x40, 2, 0, 0, 0, 0, 0.0f, 0},
      {"panels running", 301, 0x40, 3, 0, 0, 0, 0, 0.0f, 0},
      {"leaving, delay still running", 302, 0x40, 4, 3, 0, 0, 0, 0.0f, 0},
      {"leaving, delay over", 303, 0x40, 4, 0, 0, 0, 0, 0.0f, 0},
      {"past the last step: only the model", 304, 0x40, 9, 0, 0, 0, 0, 0.0f, 0},
      {"the frame count saturates", 0xFFFFFFFF, 0x40, 5, 0, 0, 0, 0, 0.0f, 0},
      {"the count below saturation", 0xFFFFFFFE, 0x40, 5, 0, 0, 0, 0, 0.0f, 0},
  };
  // Every case builds a new bench, so no state leaks from one case or floating-point mode into the
  // next.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ProcessCase& k) {
    Bench bench(Bench::Under::process);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kState + 0x08, k.frames);
    rt::write8(c, kState + 0x00, k.flags);
    rt::write8(c, kState + 0x01, k.step);
    rt::write8(c, kState + 0x03, k.exit_delay);
    rt::write8(c, kState + 0x06, k.shown_winner);
    rt::write8(c, kMatch + 0x04, k.end_reason);
    rt::write8(c, kMatch + 0x06, k.team_mode);
    put(c, kFrameAnswer, k.model_frame);
    rt::write32(c, kDueAnswer, k.due);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kProcess, {kGObj});
    // Panels without a row-origin joint keep their origin.
    EXPECT_EQ(get(c, kState + 0x98 + 216 * 4 + 0xCC), -777.0f);
    EXPECT_EQ(get(c, kState + 0x98 + 0xCC), 10.5f + 0.125f);
  });
}

// The first four arrays are indexed by player slot, but team_standing is indexed by team. A
// player's own team byte selects the entry.
struct RevealCase {
  const char* what;
  u8 end_reason, team_mode, shown_winner;
  std::array<u8, 4> slot_type, standing, order_key, team;
  std::array<u8, 4> team_standing;
  u64 bias;
};

constexpr u64 kBias = 0x4330000080000000ull;

TEST(ResultsPanelProcessLockstep, RevealResultFrames) {
  // In the free-for-all case, slot 0 gets its standing 2, slot 1 gets 5 for order key 0, slot 2
  // gets 0 and the empty slot 3 nothing. In the team match, slot 2 is the shown winner and gets 5,
  // while slots 0, 1 and 3 take the standings of teams 1, 0 and 2, which are 2, 6 and 1. The
  // standings of 9 there must not be used.
  const RevealCase cases[] = {
      {"free-for-all: standings, order key 0 gives 5", 0, 0, 1, {0, 1, 0, 3}, {2, 1, 0, 3}, {4, 0, 1, 2}, {0, 1, 2, 3},
       {1, 2, 3, 0}, kBias},
      {"after a quit every present player gets 4", 7, 0, 1, {0, 0, 3, 1}, {2, 1, 0, 3}, {4, 3, 1, 2}, {0, 1, 2, 3},
       {1, 2, 3, 0}, kBias},
      {"team match: the shown winner 5, the others their team's place", 3, 1, 2, {0, 1, 0, 0}, {9, 9, 9, 9},
       {1, 2, 3, 4}, {1, 0, 1, 2}, {6, 2, 1, 0}, kBias},
      {"empty slots keep their joints", 2, 0, 0, {3, 3, 0, 3}, {0, 0, 200, 0}, {0, 0, 7, 0}, {0, 0, 0, 0},
       {0, 0, 0, 0}, kBias},
      {"the conversion constant is read from guest memory", 2, 0, 0, {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 1, 1, 1},
       {0, 0, 0, 0}, {0, 0, 0, 0}, kBias + 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const RevealCase& k) {
    Bench bench(Bench::Under::reveal);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kMatch + 0x04, k.end_reason);
    rt::write8(c, kMatch + 0x06, k.team_mode);
    rt::write8(c, kState + 0x06, k.shown_winner);
    // Replaces the bench's constant. With 7 added to it every converted integer comes out 7 lower,
    // 3 becoming -4, so a port with a built-in conversion would part from the guest code.
    rt::write64(c, 0x804DA370, k.bias);
    for (u32 t = 0; t < 4; ++t) rt::write8(c, kMatch + 0x24 + 12 * t, k.team_standing[t]);
    for (u32 s = 0; s < 4; ++s) bench.player(s, k.slot_type[s], k.standing[s], k.order_key[s], k.team[s]);
    // The argument is not the address of anything planted, so the result frames have to come from
    // the match record and the state.
    testing::expect_clean_check(bench.b, bench.checked, k.what, kReveal, {0x12345678});
  });
}

struct ContinueCase {
  const char* what;
  std::array<u8, 4> slot_type;
  std::array<i8, 4> error;
  std::array<u32, 4> pressed;
  bool moves_on;
};

TEST(ResultsPanelProcessLockstep, PressPasses) {
  // Slot type 0 is a human, 1 a computer and 3 empty; a negative error takes the port out. In the
  // fifth case the only human is on port 0 with error -1, so all connected ports count. Port 2
  // also has an error, which leaves port 3's press of 0x40 to move the screen on.
  const ContinueCase cases[] = {
      {"nobody presses", {0, 1, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
      {"a human presses", {1, 0, 0, 3}, {0, 0, 0, 0}, {0, 0, 0x200, 0}, true},
      {"a computer's press does not count beside a connected human", {1, 0, 1, 3}, {0, 0, 0, 0}, {0x100, 0, 0, 0}, false},
      {"a human whose port reports an error", {0, 1, 1, 1}, {-1, 0, 0, 0}, {0x1000, 0, 0, 0}, false},
      {"no connected human: any connected port", {0, 1, 3, 1}, {-1, 0, -3, 0}, {0x1000, 0, 8, 0x40}, true},
      {"no connected human: error ports ignored", {1, 1, 1, 1}, {-2, -1, -1, -1}, {1, 2, 3, 4}, false},
      {"several humans pressing", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0x100, 0x100, 0x1000}, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ContinueCase& k) {
    Bench bench(Bench::Under::press);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kState + 0x01, 2);
    for (u32 i = 0; i < 4; ++i) {
      rt::write8(c, kMatch + 0x58 + 168 * i, k.slot_type[i]);
      // The error and the pressed buttons come from two different tables with the same 68-byte
      // stride: the error byte from the master pads, the button word from the copy.
      rt::write8(c, kMasterPads + 68 * i + 0x41, u8(k.error[i]));
      rt::write32(c, kCopyPads + 68 * i + 0x08, k.pressed[i]);
    }
    testing::expect_clean_check(bench.b, bench.checked, k.what, kContinue, {kGObj});
    // The lockstep check shows only that both sides agree, so the step is also compared with a
    // fixed expectation: 2 keeps waiting, 3 moves on.
    EXPECT_EQ(rt::read8(c, kState + 0x01), k.moves_on ? 3 : 2);
  });
}

}  // namespace
}  // namespace korv::game::results_panel_process_lockstep
