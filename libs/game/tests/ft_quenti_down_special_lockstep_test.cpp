// Quenti's down special in lockstep against guest code written from its
// steps, in both floating-point modes: the air entry's quotient and the hold
// time's truncation, the turn step's converted counter, its half-turn
// quotient and fused turn around N of zero, one, a fraction and not a number,
// the turn states' Anim with the hold tick, the turn check's truncated frames
// and first step, and the hit reaction's spark with pi/3 rounded once.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

// Runs the same entry point as ported code and as guest code from identical starting memory, so
// that a difference in rounding, conversion or store order shows up where a list of expected
// values might miss it. The fixture replaces the callees with functions that log their arguments
// and give prepared answers, and each test fills in the fighter's fields before it calls check.
// Inputs are written again before each check because the entries change them. The suite runs once
// per floating-point mode, and the mode is set for the length of one test.
const korv::testing::GuestCode& guest_code_ft_quenti_down_special_lockstep();

namespace korv::game::ft_quenti_down_special_lockstep_test {
namespace {

using ft_quenti_lockstep::stand_in;

constexpr u32 kAirEnter = 0x800E85EC, kTurn = 0x800E8F20, kTurnAnim = 0x800E8FDC, kTurnCheck = 0x800E942C;
constexpr u32 kHitEnter = 0x800E9A68;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// The point is copied to a fixed address, where it can still be compared after the caller's stack
// frame is gone.
constexpr u32 kPointCopy = 0x80910000;

// The first three slots hold answers that the tests prepare; kNone goes to callees for which no
// test sets one.
enum Slot : u32 { kBone, kRotZ, kStickBack, kNone };

// lb_8000B1CC: logs its call and writes a point at r5.
void joint_position(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000B1CC, 3, 0);
  // The third coordinate is a denormal f32, so moving the point through float registers is tried
  // with a value that a flush to zero would change.
  const f32 p[3] = {1.5f, -2.25f, 1e-39f};
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, ft_quenti_lockstep::bits(p[k]));
}

// lb_800119DC: logs its call and the point it was handed.
void spark(rt::Cpu& c) {
  testing::log_damage_call(c, 0x800119DC, 2, 3);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, kPointCopy + 4 * k, rt::read32(c, c.regs.gpr[3] + 4 * k));
}

struct QuentiDownSpecialLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  QuentiDownSpecialLockstep()
      : Bench(guest_code_ft_quenti_down_special_lockstep(), "vantor/ft/kinds/ftQuenti/ftquentispeciallw") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    // The state change is wrapped so that it also changes the fighter's state; fields the port
    // writes before and after it are not interchangeable.
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8006EBA4, stand_in<0x8006EBA4, kNone, 1, 0>, none);
    port(0x80075F48, stand_in<0x80075F48, kRotZ, 2, 0>, f1);
    port(0x80075AF0, stand_in<0x80075AF0, kNone, 2, 1>, none);
    port(0x800E9564, stand_in<0x800E9564, kNone, 1, 0>, r3);  // the decision has its own tests
    port(0x800C97A8, stand_in<0x800C97A8, kStickBack, 1, 0>, r3);
    port(0x8007500C, stand_in<0x8007500C, kBone, 2, 0>, r3);
    port(0x8000B1CC, joint_position, none);
    port(0x800119DC, spark, none);
    answer(kBone, 7);
    attr(0x98, 12.7f);
    attr(0x9C, 6.0f);
    // Read as signed this is -3. The move copies it as a plain word, so it must not pass through a
    // float.
    attr_word(0xA4, 0xFFFFFFFD);
    attr(0xA8, 3.0f);
  }
  // The mode is set through a free function and outlives the fixture, so it is put back here;
  // otherwise host semantics would carry over into whatever test runs next.
  ~QuentiDownSpecialLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, QuentiDownSpecialLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

// The rows leave the comfortable range on purpose: 3e38 / 1e-38 overflows an f32, and holds of
// 2.2e9 and -2.2e9 lie outside a signed 32-bit word.
TEST_P(QuentiDownSpecialLockstep, AirEntryDividesTheDriftAndTruncatesTheHold) {
  struct Case {
    const char* what;
    f32 vx, divisor, hold;
  } const cases[] = {
      {"plain", 5.0f, 3.0f, 12.7f},    {"a zero divisor", -1.0f, 0.0f, -0.5f}, {"not a number", kNaN, 2.0f, kNaN},
      {"huge", 3e38f, 1e-38f, 2.2e9f}, {"denormal", 1e-39f, 3.0f, -2.2e9f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Both speeds are set again for each row, because the entry zeroes the one at 0x84 and divides
    // the one at 0x80 in place.
    f_at(0x80, k.vx);
    f_at(0x84, 4.0f);
    attr(0xA8, k.divisor);
    attr(0x98, k.hold);
    check(kAirEnter, k.what);
  }
}

// The step lowers the counter first and compares it with N afterwards, so 7 against 6 is the case
// of equality. The counter 0x80000000 wraps to 0x7FFFFFFF.
TEST_P(QuentiDownSpecialLockstep, TurnStepAndTurnAnimation) {
  struct Case {
    const char* what;
    u32 counter, flipped, held, timer;
    f32 n, angle, facing;
  } const cases[] = {
      {"first step", 6, 0, 0x200, 5, 6.0f, 0.5f, 1.0f},
      {"flipped already", 4, 1, 0, 0, 6.0f, -1.25f, -1.0f},
      {"counter above N", 9, 0, 0, 0xFFFFFFFF, 6.0f, 3.0f, 1.0f},
      {"counter equal to N", 7, 0, 0x200, 1, 6.0f, 0.0f, -1.0f},
      {"a fractional N", 3, 0, 0, 2, 2.5f, 1.0e-3f, 1.0f},
      {"N of zero", 1, 0, 0, 2, 0.0f, 1.0f, 1.0f},
      {"N of minus zero", 1, 0, 0, 2, -0.0f, 1.0f, 1.0f},
      {"N not a number", 1, 0, 0, 2, kNaN, 1.0f, 1.0f},
      {"an infinite angle", 2, 0, 0, 2, 1.0f, kInf, -1.0f},
      {"a counter wrapping", 0x80000000, 0, 0, 2, 6.0f, 0.25f, 1.0f},
      {"a fused step that rounds", 2, 1, 0, 2, 7.0f, 0.33333334f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The bare step and the turn's Anim get the same inputs. The first run changes the counter,
    // the flip mark and the facing, so they are set inside this loop.
    for (const u32 fn : {kTurn, kTurnAnim}) {
      attr(0x9C, k.n);
      answer(kRotZ, 0, k.angle);
      w_at(0x2344, k.counter);
      w_at(0x2200, k.flipped);
      w_at(0x65C, k.held);
      w_at(0x2340, k.timer);
      w_at(0x2348, 0);
      f_at(0x2C, k.facing);
      check(fn, k.what);
    }
  }
}

TEST_P(QuentiDownSpecialLockstep, TurnCheckStartsWithOneStep) {
  struct Case {
    const char* what;
    u32 back, airborne;
    f32 n;
  } const cases[] = {
      {"not back", 0, 0, 6.0f}, {"on the ground", 1, 0, 6.9f},  {"in the air", 0x80, 1, 6.0f},
      {"N of one", 1, 2, 1.0f}, {"N not a number", 1, 0, kNaN}, {"a huge N", 1, 1, 3e9f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kStickBack, k.back);
    answer(kRotZ, 0, 0.75f);
    attr(0x9C, k.n);
    w_at(0xE0, k.airborne);
    // The mark starts as 5 and the byte below has bit 0x10 clear, so clearing the one and arming
    // the other both change memory.
    w_at(0x2200, 5);
    b_at(0x2218, 0x21);
    f_at(0x2C, -1.0f);
    check(kTurnCheck, k.what);
  }
}

TEST_P(QuentiDownSpecialLockstep, HitReactionSparksAtPartFour) {
  for (const u32 airborne : {0u, 1u}) {
    for (const f32 side : {-1.0f, 1.0f, kNaN}) {
      SCOPED_TRACE(::testing::Message() << airborne << " " << side);
      w_at(0xE0, airborne);
      // The facing starts at 1, so the three sides cover a change, no change, and a value that
      // compares equal to nothing.
      f_at(0x1A2C, side);
      f_at(0x2C, 1.0f);
      b_at(0x2218, 0x00);
      check(kHitEnter, "hit reaction");
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_down_special_lockstep_test
