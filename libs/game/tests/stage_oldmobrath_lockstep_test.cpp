// The launcher stage in lockstep against guest code written from its steps
// at its guest addresses, in both floating-point modes: the background
// figure's process (its fused height, the view's edges against +-200, the
// setters' dirty rule, the wait draw from signed halfwords and its two
// TUL_Randi sites), the capture test (the squared distance in its order,
// the radius, the hold time through fctiwz to 16 bits) and the heading draw
// (the 32-bit sum of signed weights, the pick, the table's singles).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared before the korv namespaces open, so that the name means the global function and not one
// inside the test's namespace.
const korv::testing::GuestCode& guest_code_stage_oldmobrath_lockstep();

namespace korv::game::stage_oldmobrath_lockstep_test {
namespace stage_oldmobrath_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kFigure = 0x802100FC, kCapture = 0x80210454, kHeadingDraw = 0x80210650;
// The objects lie 0x10000 bytes or more apart, so a field offset of one cannot reach into the
// next. kAnswers holds the floats that the callees below return.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoint = 0x80A20000, kParams = 0x80A30000,
              kFighter = 0x80A40000, kAnswers = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D6A90;
constexpr u32 kDraw = 1, kPart = 2, kEnded = 3;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kAnswers)));
  c.regs.fpr[1] = {x, x};
}
// The view's edges: left to r3, centre to r4, right to r5.
void view_edges(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kAnswers + 0x10));
  rt::write32(c, c.regs.gpr[3], rt::read32(c, kAnswers + 0x14));
  rt::write32(c, c.regs.gpr[5], rt::read32(c, kAnswers + 0x18));
  lk::stand_in<0x800307D0, 3>(c);
}
void published(rt::Cpu& c) {
  const u32 pos = c.regs.gpr[3], heading = c.regs.gpr[4];
  lk::stand_in<0x801C4DA0, 2>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, pos + k, rt::read32(c, kAnswers + 0x20 + k));
  rt::write32(c, heading, rt::read32(c, kAnswers + 0x2C));
  c.regs.gpr[3] = 1;
}
void fighter_pos(rt::Cpu& c) {
  const u32 pos = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, pos + k, rt::read32(c, kAnswers + 0x30 + k));
}

struct OldMobrathLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  OldMobrathLockstep() {
    bench.load(guest_code_stage_oldmobrath_lockstep());
    bench.register_unit("vantor/gr/groldmobrath");
    // The last argument tells which register carries the callee's result, if there is one: r3, f1
    // or none.
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x800307D0, view_edges, rk::r3);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kPart>, rk::r3);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C4DA0, published, rk::r3);
    bench.register_port(0x80086644, fighter_pos, rk::none);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x801C9604, lk::stand_in<0x801C9604, 3>, rk::none);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3>, rk::r3);
    bench.register_port(0x80086C18, lk::stand_in<0x80086C18, 3>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGround + 0x14, 0x92);
    lk::set_answer(cpu(), kPart, 0x80A28000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  // The log is cleared before a check, so calls from an earlier case cannot enter the comparison.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(OldMobrathLockstep, BackgroundFigure) {
  // The rows hold inputs and no results: the guest code gives the expected outcome, so a new row
  // needs nothing worked out by hand.
  struct Case {
    std::string what;
    u32 timer;
    f32 rnd, h, left, right;
    u32 side, ended, flags;
    u16 p0, p2;
  };
  std::vector<Case> cases;
  // Twenty rows cross the timer with the side and the ended answer. 0xFFFFFFFF and 0x80000000 are
  // -1 and the lowest signed word, where a decrement wraps around.
  for (const u32 timer : {5u, 1u, 0u, 0xFFFFFFFFu, 0x80000000u})
    for (const u32 side : {0u, 1u})
      for (const u32 ended : {0u, 1u})
        cases.push_back({"timer " + std::to_string(i32(timer)) + " side " + std::to_string(side) + " ended " +
                             std::to_string(ended),
                         timer, 0.25f, 12.5f, -350.0f, 350.0f, side, ended, 0, 30, 10});
  // 0.99999994 is the largest single below 1, the top of a random number that excludes 1. The
  // other pairs take the height through a negative, a very large and a NaN parameter.
  const f32 spreads[][2] = {{0.0f, 12.5f}, {0.99999994f, 12.5f}, {0.1f, -3.3f}, {0.7f, 1e30f}, {0.5f, kNaN}};
  for (const auto& s : spreads)
    cases.push_back({"height " + std::to_string(s[0]) + " " + std::to_string(s[1]), 1, s[0], s[1], -350.0f, 350.0f,
                     1, 0, 0, 30, 10});
  // The pairs lie on the limits of 200, inside them and just beyond, so a comparison that is
  // strict on one side and not on the other shows up. NaN fails an ordered comparison either way.
  const f32 edges[][2] = {{-200.0f, 200.0f}, {-100.0f, 120.0f}, {kNaN, kNaN}, {-kInf, kInf}, {-200.1f, 200.1f}};
  for (const auto& e : edges)
    for (const u32 side : {0u, 1u})
      cases.push_back({"edges " + std::to_string(e[0]) + " " + std::to_string(e[1]) + " side " + std::to_string(side),
                       1, 0.25f, 12.5f, e[0], e[1], side, 0, 0, 30, 10});
  for (const u32 flags : {0x40u, 0x00800040u, 0x02000000u, 0x00800000u})
    cases.push_back({"flags " + std::to_string(flags), 1, 0.25f, 12.5f, -350.0f, 350.0f, 1, 0, flags, 30, 10});
  // The halfwords are signed: 5 and 0xFFF6 are 5 and -10, a span of 15. 0x7FFF and 0x8000 span
  // 65535, which no signed halfword holds, so the difference has to be taken in 32 bits. These
  // rows use timer 0 with the ended answer set.
  const u16 bounds[][2] = {{10, 30}, {25, 25}, {5, 0xFFF6}, {0x7FFF, 0x8000}, {0x8000, 0x8000}};
  for (const auto& b : bounds)
    cases.push_back({"wait " + std::to_string(b[0]) + " " + std::to_string(b[1]), 0, 0.25f, 12.5f, -350.0f, 350.0f, 1,
                     1, 0, b[0], b[1]});
  // The inputs are written again for each case, so a field that an earlier run changed, such as
  // the timer, does not carry over.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGround + 0xC4, k.timer);
    put(kAnswers, k.rnd);
    put(kParams + 4, k.h);
    put(kAnswers + 0x10, 11.0f);
    put(kAnswers + 0x14, k.left);
    put(kAnswers + 0x18, k.right);
    lk::set_answer(cpu(), kDraw, k.side);
    lk::set_answer(cpu(), kEnded, k.ended);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    rt::write16(cpu(), kParams + 0, k.p0);
    rt::write16(cpu(), kParams + 2, k.p2);
    check(k.what, kFigure, {kGObj});
  });
}

TEST_F(OldMobrathLockstep, CaptureTest) {
  struct Case {
    std::string what;
    u16 state;
    f32 l[3], q[3];
    f32 radius, lo, hi, rnd;
  };
  // The points 0 and (3, 4, 0) are 5 apart, so radius 5.5 holds the fighter and 5.0 is the case of
  // equality. -5.5 has the same square as 5.5 and shows whether the sign matters. 3e38 minus -3e38
  // exceeds the largest single, which brings infinity against an infinite radius.
  std::vector<Case> cases = {
      {"occupied", 1, {0, 0, 0}, {0, 0, 0}, 5.5f, 30, 90, 0.5f},
      {"inside", 0, {0, 0, 0}, {3, 4, 0}, 5.5f, 30, 90, 0.5f},
      {"on the radius", 0, {0, 0, 0}, {3, 4, 0}, 5.0f, 30, 90, 0.5f},
      {"in z", 0, {1, 1, 12.9f}, {1, 1, 0}, 13.0f, 30, 90, 0.5f},
      {"rounding", 0, {1e4f, 0.1f, -7.3f}, {1e4f + 1, 0.3f, -7.0f}, 1.05f, 30, 90, 0.3f},
      {"negative radius", 0, {0, 0, 0}, {3, 4, 0}, -5.5f, 30, 90, 0.5f},
      {"NaN radius", 0, {0, 0, 0}, {3, 4, 0}, kNaN, 30, 90, 0.5f},
      {"NaN position", 0, {0, 0, 0}, {kNaN, 4, 0}, 5.5f, 30, 90, 0.5f},
      {"overflowing distance", 0, {3e38f, 0, 0}, {-3e38f, 0, 0}, kInf, 30, 90, 0.5f},
      {"equal bounds", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, 45.7f, 45.7f, 0.99999994f},
      {"reversed bounds", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, 90, 30, 0.25f},
      {"beyond 16 bits", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, 70000, 70000, 0.5f},
      {"NaN bound", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, kNaN, 10, 0.5f},
      {"huge bounds", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, 3e9f, 4e9f, 0.5f},
      {"huge negative bounds", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, -3e9f, -4e9f, 0.5f},
      {"negative fraction", 0, {0, 0, 0}, {1, 1, 1}, 5.5f, -5.5f, -5.5f, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGround + 0xC6, k.state);
    for (u32 i = 0; i < 3; ++i) {
      put(kAnswers + 0x20 + 4 * i, k.l[i]);
      put(kAnswers + 0x30 + 4 * i, k.q[i]);
    }
    // The hold bounds reach past 32 bits as well: fctiwz holds 3e9 at 0x7FFFFFFF and -3e9 at
    // 0x80000000, where a plain C++ cast would be undefined.
    put(kAnswers + 0x2C, 0.5f);
    put(kParams + 16, k.radius);
    put(kParams + 8, k.lo);
    put(kParams + 12, k.hi);
    put(kAnswers, k.rnd);
    rt::write32(cpu(), kParams + 108, 0x6C);
    check(k.what, kCapture, {kGObj, kFighter});
  });
}

TEST_F(OldMobrathLockstep, HeadingDraw) {
  struct Case {
    std::string what;
    std::vector<u16> weights;
    u32 answer;
  };
  // The weights 0x8000, 0x8000 and 1 sum to -65535 in 32 bits, while 16 bits would leave 1 and
  // look like a valid total. Answer 8 to a sum of 8 lies past the last weight, so the search runs
  // through all eight without a pick.
  const std::vector<Case> cases = {
      {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"only pi/4", {0, 0, 5, 0, 0, 0, 0, 0}, 4},
      {"first", {1, 1, 1, 1, 1, 1, 1, 1}, 0},
      {"last", {1, 1, 1, 1, 1, 1, 1, 1}, 7},
      {"past the weights", {1, 1, 1, 1, 1, 1, 1, 1}, 8},
      {"zero heading", {2, 1, 0, 3, 0, 0, 0, 0}, 5},
      {"sum beyond 16 bits", {30000, 30000, 0, 0, 0, 0, 0, 0}, 59999},
      {"negative sum", {0x8000, 0x8000, 0, 0, 0, 0, 0, 1}, 0},
      {"negative weights sum to 0", {5, 0xFFFB, 0, 0, 0, 0, 0, 0}, 0},
      {"negative weight skipped", {0xFFFF, 0, 0, 0, 0, 2, 0, 0}, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 8; ++i) rt::write16(cpu(), kParams + 44 + 2 * i, k.weights[i]);
    // The answer is given whatever the sum is, which lets a row hold a value that the weights do
    // not cover.
    lk::set_answer(cpu(), kDraw, k.answer);
    check(k.what, kHeadingDraw, {});
  });
}

}  // namespace
}  // namespace stage_oldmobrath_lockstep_test
}  // namespace korv::game::stage_oldmobrath_lockstep_test
