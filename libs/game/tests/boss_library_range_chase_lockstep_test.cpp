// The boss library's random value in a range, its chases along x, the turn
// and the floor bounds in lockstep against guest code written from their
// steps, in both floating-point modes: divisions by zero and the overflowing
// one, truncation toward zero, sums beyond single precision, empty ranges,
// zero and infinite float divisors; distances at, inside and beyond the step,
// negative and NaN steps and positions, infinities; facings that are no
// single, NaNs and zeros, the joint's flags; positions on, beyond and between
// the floor's ends, NaN ends.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest instructions that the port is run against. The fixture loads them before it
// registers the unit and the callees.
const korv::testing::GuestCode& guest_code_boss_library_range_chase();

namespace korv::game::boss_library_range_chase_lockstep_test {
namespace boss_library_range_chase_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kRange = 0x8015BD24, kAddChase = 0x8015BF74, kSetChase = 0x8015C010;
constexpr u32 kTurn = 0x8015C09C, kFloorBounds = 0x8015C190;
constexpr u32 kRandi = 0x80380580, kNearest = 0x8008627C, kGetPos = 0x80086644;
constexpr u32 kMark = 0x803732E8, kRight = 0x80053FF4, kLeft = 0x80054158, kJoint = 0x80A40000;
// Each block has its own 64 KiB, clear of the others. The constructor ties the GObj to the record
// at +0x2C and to the joint at +0x28.
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kOpponentGObj = 0x80A30000, kOut = 0x80A20000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The draw answers the word at kAnswers.
void randi(rt::Cpu& c) { si::answering<kRandi, 1, 0>(c); }
// The nearest opponent is always there.
void nearest(rt::Cpu& c) {
  si::logged<kNearest, 2, 0>(c);
  c.regs.gpr[3] = kOpponentGObj;
}
// The opponent's position from the answers at +4.
void get_pos(rt::Cpu& c) {
  si::logged<kGetPos, 2, 0>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, si::kAnswers + 4 + i));
  // The float registers are clobbered after the answer is written, so code that kept a value such
  // as the step in a register a callee may change would go wrong here.
  si::clobber_floats(c);
}

void mark(rt::Cpu& c) { si::logged<kMark, 1, 0>(c); }
// The floor's ends from the answers at +0x10 (right) and +0x20 (left).
template <u32 Target, u32 At>
void floor_end(rt::Cpu& c) {
  si::logged<Target, 2, 0>(c);
  // Three words are copied per end, so the right end takes +0x10 to +0x1B and the left end +0x20
  // to +0x2B. The draw at +0 and the opponent's position at +4 to +0xF lie below them, and no
  // answer overlaps another.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, si::kAnswers + At + i));
  si::clobber_floats(c);
}

struct RangeChaseLockstep : ::testing::Test {
  RangeChaseLockstep() {
    bench.load(guest_code_boss_library_range_chase());
    bench.register_unit("vantor/ft/ftbosslib");
    bench.register_port(kRandi, randi, rt::return_kind::r3);
    bench.register_port(kNearest, nearest, rt::return_kind::r3);
    bench.register_port(kGetPos, get_pos, rt::return_kind::none);
    bench.register_port(kMark, mark, rt::return_kind::none);
    bench.register_port(kRight, floor_end<kRight, 0x10>, rt::return_kind::none);
    bench.register_port(kLeft, floor_end<kLeft, 0x20>, rt::return_kind::none);
    rt::write32(cpu(), kGObj + 0x2C, kFighter);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Gives r14 to r31 and f14 to f31 a distinct pattern each, such as 0x0E0E0E0E in r14, so a
  // register restored from the wrong place shows. The two halves of each float register differ as
  // well, so saving just one half is not enough. It also clears fpscr and the call log, and has to
  // run before every check because the last run left its state behind.
  void callee_saved() {
    rt::Cpu& c = cpu();
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 14; r < 32; ++r) c.regs.fpr[r] = {-0.5 * r, 0.25 * r};
    c.regs.fpscr = 0;
    rt::write32(c, si::kLog, 0);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(RangeChaseLockstep, RandomRangeDividesConvertsAndShares) {
  struct Case {
    const char* what;
    u32 divisor, dividend, high, low, drawn;
    f32 fdiv;
  };
  // The cases carry inputs only, since the expected result comes from the guest code. In the case
  // called a share, 10 / 4 gives 2 and (5 + 0 + 2) / 3 is 7 / 3. Dividing 5 + 1 + 0 = 6 by -0.0
  // gives a negative infinity, and 7 over 1e-40 exceeds the largest single.
  const Case cases[] = {
      {"whole frames", 1, 0, 20, 5, 3, 1.0f},
      {"a share", 4, 10, 20, 5, 0, 3.0f},
      {"no divisor, dividend positive", 0, 7, 10, 2, 3, 1.0f},
      {"no divisor, dividend negative", 0, 0xFFFFFFF0, 10, 2, 3, 1.0f},
      {"the overflowing divide", 0xFFFFFFFF, 0x80000000, 10, 2, 3, 0.5f},
      {"truncated toward zero", 7, 0xFFFFFFEC, 10, 2, 1, 1.0f},
      {"a sum beyond single precision", 1, 16777215, 2, 0, 2, 1.0f},
      {"a large negative sum", 1, 0x80000001, 2, 0, 0, 7.0f},
      {"an empty range", 1, 0, 2, 5, 0, 1.0f},
      {"zero over zero", 1, 0xFFFFFFFF, 3, 1, 0, 0.0f},
      {"over zero", 1, 5, 3, 1, 0, -0.0f},
      {"over an infinity", 1, 5, 3, 1, 1, kInf},
      {"over a NaN", 1, 5, 3, 1, 1, kNaN},
      {"over a denormal", 1, 5, 3, 1, 1, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    callee_saved();
    rt::write32(c, si::kAnswers, k.drawn);
    rt::write32(c, kOut, 0xDEADBEEF);
    c.regs.fpr[1] = {k.fdiv, k.fdiv};
    c.regs.gpr[6] = k.high;
    c.regs.gpr[7] = k.low;
    // The braces fill r3 to r5 in order: divisor, output address, dividend. The other two integers
    // and the float divisor are set by hand just above, after callee_saved.
    testing::expect_clean_check(bench, counts, k.what, kRange, {k.divisor, kOut, k.dividend});
  });
}

TEST_F(RangeChaseLockstep, ChasesAlongXBoundedByTheStep) {
  struct Case {
    const char* what;
    f32 x, opponent_x, step, velocity;
  };
  // A distance of 0 with step -1 counts as beyond the step, and zero takes the left branch, so the
  // bounded distance is -(-1) = 1. An infinite step against an infinite distance is not beyond it,
  // and the distance passes unchanged.
  const Case cases[] = {
      {"within the step", 10, 13, 5, 2},
      {"at the step", 10, 15, 5, 2},
      {"beyond the step", 10, 20.5f, 5, 2},
      {"left beyond the step", 10, -20, 5, 2},
      {"on the opponent with a negative step", 10, 10, -1, 2},
      {"left with a negative step", 10, 9, -1, 2},
      {"a NaN step", 10, 30, kNaN, 2},
      {"a NaN position", kNaN, 30, 5, 2},
      {"an infinite opponent", 10, kInf, 5, 2},
      {"an infinite step", 10, -kInf, kInf, 2},
      {"odd values", 0.1f, 0.30000001f, 0.2f, 1e-7f},
      {"an infinite velocity", 10, 30, 5, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    for (const u32 fn : {kSetChase, kAddChase}) {
      // Everything is set up again for each function, because the one that ran first has already
      // changed the velocity at +0x80.
      callee_saved();
      si::put_single(c, kFighter + 0xB0, k.x);
      si::put_single(c, kFighter + 0xB4, 3.0f);
      si::put_single(c, kFighter + 0x80, k.velocity);
      si::put_single(c, kFighter + 0x84, -4.0f);
      si::put_single(c, si::kAnswers + 4, k.opponent_x);
      si::put_single(c, si::kAnswers + 8, 11.0f);
      si::put_single(c, si::kAnswers + 12, -12.0f);
      c.regs.fpr[1] = {k.step, k.step};
      testing::expect_clean_check(bench, counts, k.what, fn, {kGObj});
    }
  });
}

TEST_F(RangeChaseLockstep, TurnSetsTheFacingAndTheRotation) {
  struct Case {
    const char* what;
    f64 facing;
    u32 flags;
  };
  // A facing of 3.0e38 still fits a single, but times half pi it is about 4.7e38 and does not, so
  // the store of the rotation overflows while the store of the facing does not. With 1.0e300 the
  // facing itself is already out of range.
  const Case cases[] = {
      {"left", -1.0, 0},
      {"right, matrix in use", 1.0, 0x00800000},
      {"a facing no single holds", 0.1, 0},
      {"a large facing", 3.0e38, 0x00800040},
      {"beyond single range", 1.0e300, 0},
      {"a NaN facing", std::numeric_limits<f64>::quiet_NaN(), 0x40},
      {"negative zero", -0.0, 0x02000000},
      {"a denormal", 1e-40, 0xFFFFFFFF},
      {"every flag but the three", -0.7, 0xFD7FFFBF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    callee_saved();
    rt::write32(c, kJoint + 0x14, k.flags);
    for (u32 o = 0x1C; o < 0x2C; o += 4) rt::write32(c, kJoint + o, 0xDEADBEEF);
    // The second half holds the negated facing, so code that read or kept the wrong half of the
    // register would turn the other way.
    c.regs.fpr[1] = {k.facing, -k.facing};
    testing::expect_clean_check(bench, counts, k.what, kTurn, {kGObj});
  });
}

TEST_F(RangeChaseLockstep, FloorBoundsClampBetweenTheEnds) {
  struct Case {
    const char* what;
    f32 x, right, left;
  };
  // Crossed ends take 10 to -60 and then to -50. Negative zero equals zero in both comparisons, so
  // the position must keep its sign bit instead of being rewritten with the end.
  const Case cases[] = {
      {"between", 10, 50, -50},
      {"right of the right end", 60, 50, -50},
      {"left of the left end", -60.5f, 50, -50},
      {"on either end", 50, 50, 50},
      {"ends crossed", 10, -60, -50},
      {"a NaN position", kNaN, 50, -50},
      {"a NaN right end", 60, kNaN, -50},
      {"infinities", -kInf, kInf, -kInf},
      {"negative zero against zero", -0.0f, 0.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    callee_saved();
    si::put_single(c, kFighter + 0xB0, k.x);
    si::put_single(c, kFighter + 0x80, 3.5f);
    si::put_single(c, si::kAnswers + 0x10, k.right);
    // The word after each end differs from the end itself, so a port that took the wrong component
    // of the answer would disagree with the guest.
    si::put_single(c, si::kAnswers + 0x14, 1.0f);
    si::put_single(c, si::kAnswers + 0x20, k.left);
    si::put_single(c, si::kAnswers + 0x24, 2.0f);
    testing::expect_clean_check(bench, counts, k.what, kFloorBounds, {kGObj});
  });
}

}  // namespace
}  // namespace boss_library_range_chase_lockstep_test
}  // namespace korv::game::boss_library_range_chase_lockstep_test
