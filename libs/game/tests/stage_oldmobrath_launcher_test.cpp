// The launcher stage's rotating launcher on the port fixture: its on-init,
// the heading controller (braking, pause, speed-up, cruise, the wrap against
// the double 2pi), the heading draw, the animation-rate cycle and the launch
// sequence with its record, direction and call sites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_oldmobrath_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_oldmobrath_fixture {
namespace stage_oldmobrath_launcher_test {
namespace {

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kInit = 0x8020F6E4, kProcess = 0x8020F888;
// These limits are doubles while the headings are singles. The single nearest 2pi, 0x40C90FDB,
// lies about 1.75e-7 above kTwoPi and so counts as past the limit; a single constant in its place
// would not wrap it.
constexpr f64 kTwoPi = 6.283185307179586, kHalfPi = 1.5707963267948966;

// K, degrees to radians, as the guest's single.
f32 k_rad() { return single(0x3C8EFA35); }
// fmuls(a, c) of two singles: the product rounded once.
f32 mul(f32 a, f32 c) { return f32(f64(a) * f64(c)); }

// The constructor leaves a launcher with no state change under way: the turn, the rate cycle and
// the launch each get a state that does no work. A test overrides the fields it studies and runs
// frames with process(). All three run in the same process, so one left active would add its own
// draws and calls to those a test counts.
struct OldMobrathLauncher : OldMobrathFixture {
  const u32 gp = ground(1), j1 = joint(1, 1);
  // The list gives a call site its number, counted from 0 per target. For TUL_Randi, 0 and 1
  // belong to the end of the pause, 2 to the end of the speed-up, 3 to the start of the rate's
  // hold and 4 to the start of its rest. For kAssert, 0 is the zero-speed report, 1 the null joint
  // and 2 the quaternion joint. The tests pass these numbers to sites(), so a changed count here
  // must be followed there.
  const std::vector<u32> planted = layout({{Ground_801C3FA4, 1},
                                           {kAssert, 3},
                                           {TUL_Randi, 5},
                                           {kHeadingDraw, 1},
                                           {TUL_JObjSetMtxDirtySub, 1},
                                           {lb_8000B1CC, 1},
                                           {Ground_801C4D70, 1},
                                           {grAnime_801C7A04, 1},
                                           {grAnime_801C7FF8, 1},
                                           {grMaterial_801C95C4, 1},
                                           {ftCo_8009EC70, 1},
                                           {Ground_801C5440, 1}});
  // Filled by the ftCo_8009EC70 stub during the call, because the record lies in the stack frame
  // of the process and that frame is given up when the process returns.
  std::vector<u32> record_at_throw;
  OldMobrathLauncher() {
    plant_calls(f, kProcess, planted);
    // The draw has its own sites, so a TUL_Randi call made inside it is not one of the five
    // planted in the process.
    plant_calls(f, kHeadingDraw, {TUL_Randi, kAssert});
    watch(kHeadingDraw);
    f.set_f32(kParams + 28, 2.0f);   // acceleration, degrees
    f.set_f32(kParams + 32, 10.0f);  // top speed, degrees
    // The bounds of a range are equal here and in the pairs below. At on-init equal bounds make no
    // TUL_Randi call; a test that studies a range draw sets bounds of its own.
    f.set_f32(kParams + 20, 40.0f);
    f.set_f32(kParams + 24, 40.0f);
    f.set_f32(kParams + 36, 8.0f);
    f.set_f32(kParams + 40, 8.0f);
    // This is the one weight that counts, so the sum is 5 and an answer from 0 to 4 gives the same
    // heading.
    f.set_u16(kParams + 44 + 2 * 2, 5);  // the draw gives pi/4
    // 0.25 and 1.5 are exact in binary, so the rate can land on its limit without rounding: 1.25 +
    // 0.25 is 1.5 to the bit.
    f.set_f32(kParams + 68, 0.25f);
    f.set_f32(kParams + 72, 1.5f);
    f.set_u32(kParams + 60, 100);
    f.set_u32(kParams + 64, 100);
    f.set_u32(kParams + 76, 200);
    f.set_u32(kParams + 80, 200);
    // Six different words, so that a swapped or shifted parameter shows in the throw's record.
    for (u32 w = 0; w < 6; ++w) f.set_u32(kParams + 84 + 4 * w, 0x1000 + w);
    // Idle: resting, empty, rate held.
    f.set_u16(gp + kTurnState, 0xFF);
    f.set_u16(gp + kSpinState, 0xFF);
    f.set_u16(gp + kLaunchState, 0);
    // Register 5 holds the record's address, and nine words are its 36 bytes. The copy is emptied
    // first, so after several throws it holds the last one.
    f.stub(ftCo_8009EC70, [this](rt::Cpu& c) {
      record_at_throw.clear();
      for (u32 k = 0; k < 9; ++k) record_at_throw.push_back(rt::read32(c, c.regs.gpr[5] + 4 * k));
    });
  }
  // One call is one frame. The tests count calls per case inside loops, which relies on a run
  // starting with an empty call list; where call_and_log is used instead, f.clear_calls() comes
  // first.
  void process() { run(kProcess, {gobj(1)}); }
  // The result is in the same form as offsets(kProcess, target), which tells the sites the calls
  // really came from.
  std::vector<u32> sites(u32 target, std::vector<u32> numbers) { return site_offsets(planted, target, numbers); }
};

// Stores are compared as text of offset and bytes, so order and width count as well as value:
// C4=0000 is a halfword, D8=00000000 a word. The field at EC is written twice, first with 1.0 and
// later with the parameter at P+72; losing the first store would fail here although the final
// state is the same.
TEST_F(OldMobrathLauncher, OnInitStoresItsFieldsInOrder) {
  // The constructor plants calls for the process and the heading draw. This test also checks where
  // on-init calls from, so it needs a layout for that function too.
  plant_calls(f, kInit, layout({{grAnime_801C8138, 1}, {grMaterial_801C94D8, 1}, {TUL_Randi, 2},
                                {Ground_801C3FA4, 1}, {lb_8000B1CC, 1}, {Ground_801C4D70, 1}}));
  f.set_u32(ground(1) + 0x14, 0x91);
  f.set_u32(kParams + 72, 0x7F800001);  // a signalling NaN keeps its bits
  f.set_f32(kParams + 20, 10.9f);
  f.set_f32(kParams + 24, 40.2f);
  f.set_u32(kParams + 76, 300);
  f.set_u32(kParams + 80, 100);
  for (u32 o = 0xC4; o < 0xF0; o += 4) f.set_u32(gp + o, 0x5A5A5A5A);
  positions[j1] = {1.0f, 2.0f, 3.0f};
  draws = {7, 9};
  f.clear_calls();
  const auto log = call_and_log(kInit, {gobj(1)});
  std::vector<std::string> stores;
  // The window of 0x204 bytes from gp leaves out writes elsewhere, such as those to the guest's
  // stack.
  for (const auto& e : log)
    if (e.addr >= gp && e.addr < gp + 0x204) {
      std::string v;
      for (const u8 b : e.data) v += fmt::format("{:02X}", b);
      stores.push_back(fmt::format("{:02X}={}", e.addr - gp, v));
    }
  // The last two entries are the timers: 10 + 7 = 17 is 0x11 and 100 + 9 = 109 is 0x6D, a lower
  // bound plus a draw each time. EC=7F800001 demands a copy of the bits, since a conversion that
  // quiets the NaN would leave 7FC00001.
  EXPECT_EQ(stores, (std::vector<std::string>{"E8=3F800000", "EC=3F800000", "D8=00000000", "DC=00000000", "C4=0000",
                                              "C6=0000", "C8=0002", "D4=00000000", "E0=00000000", "E4=00000000",
                                              "EC=7F800001", "CC=0011", "CE=006D"}));
  const auto anim = f.calls_to(grAnime_801C8138);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), gobj(1));
  EXPECT_EQ(anim[0].arg(4), 0x91u);
  EXPECT_EQ(anim[0].arg(5), 0u);
  EXPECT_EQ(args_of(grMaterial_801C94D8), (std::vector<u32>{root(1)}));
  // int(P+24) = 40 first, int(P+20) = 10: 10 + TUL_Randi(30); then 100 + TUL_Randi(200).
  EXPECT_EQ(args_of(TUL_Randi), (std::vector<u32>{30, 200}));
  // The shorter layout is enough because the calls planted after TUL_Randi do not move its sites.
  EXPECT_EQ(offsets(kInit, TUL_Randi),
            site_offsets(layout({{grAnime_801C8138, 1}, {grMaterial_801C94D8, 1}, {TUL_Randi, 2}}), TUL_Randi, {0, 1}));
  const auto numbered = f.calls_to(Ground_801C3FA4);
  ASSERT_EQ(numbered.size(), 1u);
  EXPECT_EQ(numbered[0].arg(3), gobj(1));
  EXPECT_EQ(numbered[0].arg(4), 1u);
  const auto where = f.calls_to(lb_8000B1CC);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0].arg(3), j1);
  EXPECT_EQ(where[0].arg(4), 0u);
  // The position buffer is at sp + 20, and the same address has to reach Ground_801C4D70 below,
  // together with a heading of 0.
  EXPECT_EQ(where[0].arg(5) - where[0].sp, 20u);
  const auto pub = f.calls_to(Ground_801C4D70);
  ASSERT_EQ(pub.size(), 1u);
  EXPECT_EQ(pub[0].arg(3), gobj(1));
  EXPECT_EQ(pub[0].arg(4), where[0].arg(5));
  EXPECT_EQ(pub[0].farg(1), 0.0);
}

TEST_F(OldMobrathLauncher, OnInitTimerDraws) {
  struct Case {
    std::string what;
    f32 p20, p24;
    u32 p76, p80;
    std::vector<u32> n;
    u16 turn, spin;
  };
  // The turn bounds are floats cut toward zero before they are compared: 40.9 and 40.1 both become
  // 40 and draw nothing, -3.7 and -3.2 both become -3, stored as 0xFFFD. The timers keep 16 bits,
  // so 70000 is stored as 4464 and 0x12345 as 0x2345. Reversed bounds still count up from the
  // smaller one: 40 and 10 give 10 + TUL_Randi(30).
  const std::vector<Case> cases = {
      {"equal bounds draw nothing", 40.9f, 40.1f, 77, 77, {}, 40, 77},
      {"reversed bounds", 40.0f, 10.0f, 100, 300, {30, 200}, 10, 100},
      {"beyond 16 bits", 70000.0f, 70000.0f, 0x12345, 0x12345, {}, u16(70000), 0x2345},
      {"negative", -3.7f, -3.2f, 0xFFFFFFF0, 0xFFFFFFF0, {}, 0xFFFD, 0xFFF0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kParams + 20, k.p20);
    f.set_f32(kParams + 24, k.p24);
    f.set_u32(kParams + 76, k.p76);
    f.set_u32(kParams + 80, k.p80);
    // An answer of 0 makes the stored timer the lower bound itself, so the rows can name it
    // directly.
    draws = {0, 0};
    run(kInit, {gobj(1)});
    EXPECT_EQ(args_of(TUL_Randi), k.n);
    EXPECT_EQ(half(gp + kTurnTimer), k.turn);
    EXPECT_EQ(half(gp + kSpinTimer), k.spin);
  }
}

// The weights are signed halfwords for eight headings that fall from 3pi/4 in steps of pi/4 to
// -pi. The pick is the first index whose running sum exceeds the answer: weights 2, 1, 0, 3 with
// answer 5 give sums 2, 3, 3, 6, hence index 3 and heading 0. A total of 0 makes no TUL_Randi call
// and picks as answer 0 would.
TEST_F(OldMobrathLauncher, HeadingDraw) {
  struct Case {
    std::string what;
    std::vector<u16> weights;
    u32 answer;
    std::vector<u32> n;
    u32 heading;  // the single whose value f1 carries
    bool asserts;
  };
  // In the row with -1 at index 0 and 2 at index 5 the total is 1. The running sum stays at -1
  // until index 5 lifts it to 1, so answer 0 skips the negative weight. With all weights zero no
  // index fits, which brings the report and a heading of 0.
  const std::vector<Case> cases = {
      {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, 0, {}, 0, true},
      {"only pi/4", {0, 0, 5, 0, 0, 0, 0, 0}, 4, {5}, 0x3F490FDB, false},
      {"first", {1, 1, 1, 1, 1, 1, 1, 1}, 0, {8}, 0x4016CBE4, false},
      {"last", {1, 1, 1, 1, 1, 1, 1, 1}, 7, {8}, 0xC0490FDB, false},
      {"zero heading", {2, 1, 0, 3, 0, 0, 0, 0}, 5, {6}, 0x00000000, false},
      {"sum beyond 16 bits", {30000, 30000, 0, 0, 0, 0, 0, 0}, 59999, {60000}, 0x3FC90FDB, false},
      {"negative weights sum to 0", {5, 0xFFFB, 0, 0, 0, 0, 0, 0}, 0, {}, 0x4016CBE4, false},
      {"negative weight never chosen", {0xFFFF, 0, 0, 0, 0, 2, 0, 0}, 0, {1}, 0xBFC90FDB, false},
      {"-pi/2", {0, 0, 0, 0, 0, 4, 0, 0}, 3, {4}, 0xBFC90FDB, false},
      {"-3pi/4", {0, 0, 0, 0, 0, 0, 4, 1}, 3, {5}, 0xC016CBE4, false},
      {"-pi/4", {0, 0, 0, 0, 9, 0, 0, 0}, 0, {9}, 0xBF490FDB, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 i = 0; i < 8; ++i) f.set_u16(kParams + 44 + 2 * i, k.weights[i]);
    draws = {k.answer};
    // No row expects 99.0, so the all-zero case passes only if the draw itself puts 0 into f1.
    f.cpu().regs.fpr[1] = {99.0, 99.0};
    run(kHeadingDraw);
    EXPECT_EQ(args_of(TUL_Randi), k.n);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(single(k.heading)));
    const auto fail = f.calls_to(kAssert);
    if (k.asserts) {
      ASSERT_EQ(fail.size(), 1u);
      EXPECT_EQ(fail[0].arg(3), kUnitFile);
      EXPECT_EQ(fail[0].arg(4), 786u);
      EXPECT_EQ(fail[0].arg(5), kCondition);
    } else {
      EXPECT_TRUE(fail.empty());
    }
  }
}

// State 0 brakes and counts its timer in the same frame. The speed moves one step toward zero,
// then the heading moves by the new speed, not the old one: from speed 0.1 and heading 1.0 it
// reaches about 1.0651.
TEST_F(OldMobrathLauncher, BrakeThenPause) {
  const f32 step = mul(k_rad(), 2.0f);
  struct Case {
    std::string what;
    f32 speed;
    f32 speed_after;
    bool snapped;
  };
  // One step is about 0.0349. From 0.01 the speed would pass zero, so it becomes 0 and the heading
  // jumps to the target. From exactly one step it lands on 0 without passing it, and the heading
  // stays at 1.0: the snap depends on crossing zero, not on reaching it.
  const std::vector<Case> cases = {
      {"braking forwards", 0.1f, f32(0.1f - step), false},
      {"braking backwards", -0.1f, f32(-0.1f + step), false},
      {"overshoot forwards", 0.01f, 0.0f, true},
      {"overshoot backwards", -0.01f, 0.0f, true},
      {"exactly one step forwards", step, 0.0f, false},
      {"exactly one step backwards", -step, 0.0f, false},
      {"at rest", 0.0f, 0.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kTurnState, 0);
    f.set_u16(gp + kTurnTimer, 20);
    f.set_f32(gp + kSpeed, k.speed);
    f.set_f32(gp + kHeading, 1.0f);
    f.set_f32(gp + kTarget, 0.7853982f);
    process();
    // Comparing bits also tells 0.0 from -0.0 and catches a step that was rounded differently.
    EXPECT_EQ(word(gp + kSpeed), bits(k.speed_after));
    // The heading is snapped to the target, else moved by the new speed.
    const f32 heading = k.snapped ? 0.7853982f : f32(1.0f + k.speed_after);
    EXPECT_EQ(word(gp + kHeading), bits(heading));
    EXPECT_EQ(half(gp + kTurnTimer), 19u);
    EXPECT_EQ(half(gp + kTurnState), 0u);
    EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
  }
  f.set_u16(gp + kTurnState, 0);
  f.set_u16(gp + kTurnTimer, 20);
  // A NaN speed fails the comparisons on both sides of zero, so it is not clamped to 0 and comes
  // through with its bits unchanged.
  f.set_u32(gp + kSpeed, 0x7FC00000);
  f.set_f32(gp + kHeading, 1.0f);
  process();
  EXPECT_EQ(word(gp + kSpeed), 0x7FC00000u);
}

// The timer is decremented first and its new signed 16-bit value tested: 1 becomes 0 and stays, 0
// becomes -1 and leaves, while 0x8000 wraps to 0x7FFF and goes on counting. On leaving,
// TUL_Randi(2) picks the direction and a second draw the new timer, 9 + 4 = 13, with 13.9 cut to
// 13.
TEST_F(OldMobrathLauncher, PauseEndsIntoTheSpeedUp) {
  const f32 step = mul(k_rad(), 2.0f);
  struct Case {
    std::string what;
    u16 timer, timer_after;
    u32 side;  // TUL_Randi(2)
    bool leaves;
  };
  const std::vector<Case> cases = {
      {"counting", 1, 0, 0, false},
      {"last frame", 0, 0x0D, 1, true},
      {"below zero", 0xFFF0, 0x0D, 0, true},
      {"-32768 wraps to positive", 0x8000, 0x7FFF, 0, false},
  };
  f.set_f32(kParams + 36, 9.0f);
  f.set_f32(kParams + 40, 13.9f);  // read first
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kTurnState, 0);
    f.set_u16(gp + kTurnTimer, k.timer);
    f.set_f32(gp + kSpeed, 0.0f);
    // The marker shows that the acceleration is not written while the pause is still counting.
    f.set_u32(gp + kAccel, 0x5A5A5A5A);
    draws = {k.side, 4};
    process();
    EXPECT_EQ(half(gp + kTurnState), k.leaves ? 1u : 0u);
    if (k.leaves) {
      EXPECT_EQ(args_of(TUL_Randi), (std::vector<u32>{2, 4}));
      EXPECT_EQ(offsets(kProcess, TUL_Randi), sites(TUL_Randi, {0, 1}));
      // Flipping the top bit negates the single, so answer 0 turns the launcher backwards with the
      // same step.
      EXPECT_EQ(word(gp + kAccel), k.side != 0 ? bits(step) : bits(step) ^ 0x80000000u);
      EXPECT_EQ(half(gp + kTurnTimer), k.timer_after);
    } else {
      EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
      EXPECT_EQ(word(gp + kAccel), 0x5A5A5A5Au);
      EXPECT_EQ(half(gp + kTurnTimer), k.timer_after);
    }
  }
}

// In state 1 the acceleration is added each frame and the result held within plus or minus the top
// speed, about 0.1745. From 0.17 the sum 0.2049 is cut to the top. Reaching the top does not end
// the state; the timer does.
TEST_F(OldMobrathLauncher, SpeedUpToTheTopSpeed) {
  const f32 top = mul(k_rad(), 10.0f), accel = mul(k_rad(), 2.0f);
  struct Case {
    std::string what;
    f32 speed, accel;
    f32 after;
  };
  const std::vector<Case> cases = {
      {"below the top", 0.1f, accel, f32(0.1f + accel)},
      {"clamped above", 0.17f, accel, top},
      {"clamped below", -0.17f, -accel, -top},
      {"exactly the top", top - accel, accel, std::min(f32((top - accel) + accel), top)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kTurnState, 1);
    f.set_u16(gp + kTurnTimer, 3);
    f.set_f32(gp + kSpeed, k.speed);
    f.set_f32(gp + kAccel, k.accel);
    f.set_f32(gp + kHeading, 0.0f);
    process();
    EXPECT_EQ(word(gp + kSpeed), bits(k.after));
    EXPECT_EQ(half(gp + kTurnTimer), 2u);
    EXPECT_EQ(half(gp + kTurnState), 1u);
    EXPECT_TRUE(watched.empty());
  }
}

// Here the timer is tested before it is decremented, unlike in the pause. A timer of 0 still stays
// for a frame and leaves 0xFFFF behind; the frame that finds this negative value leaves the state.
TEST_F(OldMobrathLauncher, SpeedUpEndsWithANewTarget) {
  f.set_f32(kParams + 20, 30.0f);
  f.set_f32(kParams + 24, 50.5f);
  for (const u16 timer : {u16(0), u16(0xFFFF)}) {
    SCOPED_TRACE(timer);
    f.set_u16(gp + kTurnState, 1);
    f.set_u16(gp + kTurnTimer, timer);
    f.set_f32(gp + kSpeed, 0.0f);
    f.set_f32(gp + kAccel, 0.0f);
    f.set_u32(gp + kTarget, 0x5A5A5A5A);
    draws = {6, 2};  // the pause, then the heading draw
    process();
    if (timer == 0) {
      EXPECT_EQ(half(gp + kTurnState), 1u);
      EXPECT_EQ(half(gp + kTurnTimer), 0xFFFFu);
      EXPECT_TRUE(watched.empty());
      continue;
    }
    EXPECT_EQ(half(gp + kTurnState), 2u);
    // The bounds 30 and 50.5 give TUL_Randi(20), and the answer 6 makes the timer 36. The 5 is the
    // sum of the weights, asked for inside the heading draw.
    EXPECT_EQ(args_of(TUL_Randi), (std::vector<u32>{20, 5}));
    // The second TUL_Randi call comes from inside kHeadingDraw, so its offset from kProcess is not
    // a site of the process and is left out.
    EXPECT_EQ(offsets(kProcess, TUL_Randi)[0], sites(TUL_Randi, {2})[0]);
    EXPECT_EQ(half(gp + kTurnTimer), 36u);
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].lr - kProcess, sites(kHeadingDraw, {0})[0]);
    EXPECT_EQ(word(gp + kTarget), 0x3F490FDBu);
  }
}

// State 2 waits until the target lies beyond the braking distance and then becomes 3; state 3
// waits until it comes within that distance and then becomes 0, where braking starts. Without
// state 2, a new target close ahead would stop the launcher at once.
TEST_F(OldMobrathLauncher, CruiseLeavesThenApproachesTheTarget) {
  struct Case {
    std::string what;
    u16 state;
    f32 speed, heading, target;
    u16 after;
    bool asserts;
  };
  // The distance is measured in the direction of travel. At heading 1.0 and moving forwards, a
  // target of 0.99 is almost a full turn away, so state 2 moves on to 3. A speed of 0 has no
  // direction and is reported, yet the state still ends at 3. States outside the known ones change
  // nothing.
  const std::vector<Case> cases = {
      {"2, far from the target", 2, 0.1f, 0.0f, 2.0f, 3, false},
      {"2, still near", 2, 0.1f, 1.95f, 2.0f, 2, false},
      {"3, far", 3, 0.1f, 0.0f, 2.0f, 3, false},
      {"3, within the braking distance", 3, 0.1f, 1.95f, 2.0f, 0, false},
      {"3, within one step", 3, 0.02f, 1.99f, 2.0f, 0, false},
      {"3, backwards, far", 3, -0.1f, 2.0f, 0.0f, 3, false},
      {"3, backwards, near", 3, -0.1f, 0.05f, 0.0f, 0, false},
      {"2, target just behind: once round", 2, 0.1f, 1.0f, 0.99f, 3, false},
      {"2, zero speed", 2, 0.0f, 1.0f, 2.0f, 3, true},
      {"3, zero speed", 3, 0.0f, 1.0f, 2.0f, 3, true},
      {"other state", 4, 0.1f, 1.0f, 2.0f, 4, false},
      {"state 0xFFFF", 0xFFFF, 0.1f, 1.0f, 2.0f, 0xFFFF, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kTurnState, k.state);
    f.set_u16(gp + kTurnTimer, 9);
    f.set_f32(gp + kSpeed, k.speed);
    f.set_f32(gp + kHeading, k.heading);
    f.set_f32(gp + kTarget, k.target);
    process();
    EXPECT_EQ(half(gp + kTurnState), k.after);
    // The cruise does not count the timer. The value drawn at the end of the speed-up is kept for
    // the pause, which counts it in state 0.
    EXPECT_EQ(half(gp + kTurnTimer), 9u);
    EXPECT_EQ(word(gp + kSpeed), bits(k.speed));
    const auto fail = f.calls_to(kAssert);
    if (k.asserts) {
      ASSERT_EQ(fail.size(), 1u);
      EXPECT_EQ(fail[0].arg(3), kUnitFile);
      EXPECT_EQ(fail[0].arg(4), 396u);
      EXPECT_EQ(fail[0].arg(5), kCondition);
    } else {
      EXPECT_TRUE(fail.empty());
    }
  }
}

// The expected values are worked out on the host in double and rounded once to a single. The
// comparisons are strict and correct by a single turn: 20 becomes about 13.72, still past 2pi. A
// NaN fails both comparisons and is passed on as it is.
TEST_F(OldMobrathLauncher, HeadingIntegrationAndWrap) {
  auto wrap = [](f32 h) {
    const f64 x = f64(h);
    if (x > kTwoPi) return f32(x - kTwoPi);
    if (x < -kTwoPi) return f32(x + kTwoPi);
    return h;
  };
  struct Case {
    std::string what;
    u32 heading, speed;
    u32 after;
  };
  const std::vector<Case> cases = {
      {"single nearest 2pi", 0x40C90FDB, 0, bits(wrap(single(0x40C90FDB)))},
      {"its negative", 0xC0C90FDB, 0, bits(wrap(single(0xC0C90FDB)))},
      {"past 2pi", bits(6.0f), bits(0.5f), bits(wrap(6.5f))},
      {"below -2pi", bits(-6.0f), bits(-0.5f), bits(wrap(-6.5f))},
      {"inside", bits(3.0f), bits(0.25f), bits(3.25f)},
      {"far past: one correction a frame", bits(20.0f), 0, bits(f32(20.0 - kTwoPi))},
      {"NaN", 0x7FC00000, 0, 0x7FC00000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A state without work keeps the speed as the row gives it, so the heading changes by that
    // speed and the wrap alone.
    f.set_u16(gp + kTurnState, 0xFF);
    f.set_u32(gp + kHeading, k.heading);
    f.set_u32(gp + kSpeed, k.speed);
    positions[j1] = {4.0f, 5.0f, 6.0f};
    process();
    EXPECT_EQ(word(gp + kHeading), k.after);
    EXPECT_EQ(word(j1 + 0x24), k.after);
    const auto where = f.calls_to(lb_8000B1CC);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0].arg(3), j1);
    EXPECT_EQ(where[0].arg(4), 0u);
    EXPECT_EQ(where[0].arg(5) - where[0].sp, 60u);
    const auto pub = f.calls_to(Ground_801C4D70);
    ASSERT_EQ(pub.size(), 1u);
    EXPECT_EQ(pub[0].arg(3), gobj(1));
    EXPECT_EQ(pub[0].arg(4), where[0].arg(5));
    // What is published is the heading after the wrap, the same as in the field and in the joint.
    // It is compared as bits because a NaN is not equal to itself.
    EXPECT_EQ(bits(f32(pub[0].farg(1))), k.after);
  }
  // This pins the helper itself: the single nearest 2pi has to be wrapped to a tiny positive
  // value, not left at 6.28.
  EXPECT_NEAR(wrap(single(0x40C90FDB)), 1.7484555e-7, 1e-13);
}

TEST_F(OldMobrathLauncher, JointOneTakesTheHeadingByTheDirtyRule) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The rows show the rule: 0x02000000 suppresses the call, and so does 0x40 unless 0x00800000 is
  // set with it. With neither 0x02000000 nor 0x40 set, the call is made.
  for (const Case k : {Case{0, true}, {0x40, false}, {0x00800040, true}, {0x02000000, false}, {0x00800000, true}}) {
    f.set_u32(j1 + 0x14, k.flags);
    f.set_f32(gp + kHeading, 0.5f);
    f.set_f32(gp + kSpeed, 0.0f);
    process();
    EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub), k.dirty ? std::vector<u32>{j1} : std::vector<u32>{}) << k.flags;
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// The states go from rest (0) through speeding up (1) and hold (2) to slowing (3) and back to
// rest. Rest and hold test their timer before decrementing it, so 0xFFFF ends the state and is
// stored as 0xFFFE. The two ramps leave the timer alone until they end and draw a new one.
TEST_F(OldMobrathLauncher, AnimationRateCycle) {
  struct Case {
    std::string what;
    u16 state, timer;
    f32 rate;
    u16 state_after, timer_after;
    f32 rate_after;
    std::vector<u32> n;
    std::vector<u32> draw_sites;
  };
  // A ramp ends when the rate passes its limit, not when it meets it. 1.25 + 0.25 gives exactly
  // 1.5 and stays in state 1; the next frame would give 1.75, which is cut to 1.5 and starts the
  // hold. In the same way 0.25 slows to 0 and stays in state 3 for one more frame.
  const std::vector<Case> cases = {
      {"rest counting", 0, 0, 0.0f, 0, 0xFFFF, 0.0f, {}, {}},
      {"rest ends", 0, 0xFFFF, 0.0f, 1, 0xFFFE, 0.0f, {}, {}},
      {"speeding up", 1, 7, 1.0f, 1, 7, 1.25f, {}, {}},
      {"reaching the top exactly", 1, 7, 1.25f, 1, 7, 1.5f, {}, {}},
      {"overshoot clamped", 1, 7, 1.3f, 2, 200 + 9, 1.5f, {200}, {3}},
      {"holding", 2, 5, 1.5f, 2, 4, 1.5f, {}, {}},
      {"hold ends", 2, 0x8001, 1.5f, 3, 0x8000, 1.5f, {}, {}},
      {"slowing", 3, 5, 1.0f, 3, 5, 0.75f, {}, {}},
      {"reaching 0 exactly", 3, 5, 0.25f, 3, 5, 0.0f, {}, {}},
      {"undershoot clamped", 3, 5, 0.2f, 0, 100 + 9, 0.0f, {100}, {4}},
      {"other state", 4, 5, 0.7f, 4, 5, 0.7f, {}, {}},
  };
  f.set_u32(kParams + 76, 400);  // read second
  f.set_u32(kParams + 80, 200);  // read first
  f.set_u32(kParams + 60, 100);
  f.set_u32(kParams + 64, 200);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kSpinState, k.state);
    f.set_u16(gp + kSpinTimer, k.timer);
    f.set_f32(gp + kSpinRate, k.rate);
    draws = {9};
    process();
    EXPECT_EQ(half(gp + kSpinState), k.state_after);
    EXPECT_EQ(half(gp + kSpinTimer), k.timer_after);
    EXPECT_EQ(word(gp + kSpinRate), bits(k.rate_after));
    EXPECT_EQ(args_of(TUL_Randi), k.n);
    EXPECT_EQ(offsets(kProcess, TUL_Randi), sites(TUL_Randi, k.draw_sites));
    // The rate is handed on in every row, even when it did not change, and with the value it has
    // after this frame's step.
    const auto rate = f.calls_to(grAnime_801C7A04);
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_EQ(rate[0].arg(3), gobj(1));
    EXPECT_EQ(rate[0].arg(4), 0u);
    EXPECT_EQ(rate[0].arg(5), 7u);
    EXPECT_EQ(rate[0].farg(1), f64(k.rate_after));
  }
}

TEST_F(OldMobrathLauncher, LaunchSequenceStates) {
  struct Case {
    std::string what;
    u16 state, hold, count;
    u32 occupant;
    u16 state_after, hold_after, count_after;
    bool fire_actions;
  };
  // The hold timer is tested before it is decremented, so 0 stays in state 1 and 0xFFFF fires.
  // Without an occupant the launcher fires at once and leaves the timer at 3. Firing passes
  // through to state 3 within the same frame, which is why the count is already 1 there.
  const std::vector<Case> cases = {
      {"empty", 0, 5, 5, kFighter, 0, 5, 5, false},
      {"holding", 1, 3, 5, kFighter, 1, 2, 5, false},
      {"last holding frame", 1, 0, 5, kFighter, 1, 0xFFFF, 5, false},
      {"hold runs out", 1, 0xFFFF, 5, kFighter, 3, 0xFFFE, 1, true},
      {"holding nobody", 1, 3, 5, 0, 3, 3, 1, true},
      {"fire", 2, 3, 5, kFighter, 3, 3, 1, true},
      {"firing", 3, 3, 4, kFighter, 3, 3, 5, false},
      {"firing, last frame before the throw", 3, 3, 10, kFighter, 3, 3, 11, false},
      {"after the throw", 4, 3, 12, kFighter, 0, 3, 12, false},
      {"other state", 5, 3, 12, kFighter, 5, 3, 12, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kLaunchState, k.state);
    f.set_u16(gp + kHoldTimer, k.hold);
    f.set_u16(gp + kFireCount, k.count);
    f.set_u32(gp + kOccupant, k.occupant);
    f.set_u8(kFighter + 2, 8);
    process();
    EXPECT_EQ(half(gp + kLaunchState), k.state_after);
    EXPECT_EQ(half(gp + kHoldTimer), k.hold_after);
    EXPECT_EQ(half(gp + kFireCount), k.count_after);
    const auto anim = f.calls_to(grAnime_801C7FF8);
    EXPECT_EQ(anim.size(), k.fire_actions ? 1u : 0u);
    // The fire actions belong to the frame that enters state 3; the rows that start in state 3
    // must not repeat them.
    if (k.fire_actions) {
      EXPECT_EQ(anim[0].arg(3), gobj(1));
      EXPECT_EQ(anim[0].arg(4), 2u);
      EXPECT_EQ(anim[0].arg(5), 7u);
      EXPECT_EQ(anim[0].arg(6), 2u);
      EXPECT_EQ(anim[0].farg(1), 0.0);
      EXPECT_EQ(anim[0].farg(2), 1.0);
      EXPECT_EQ(args_of(grMaterial_801C95C4), (std::vector<u32>{gobj(1)}));
      EXPECT_EQ(order_of({grAnime_801C7FF8, grMaterial_801C95C4}),
                (std::vector<u32>{grAnime_801C7FF8, grMaterial_801C95C4}));
    }
    EXPECT_TRUE(f.calls_to(ftCo_8009EC70).empty());
    EXPECT_TRUE(f.calls_to(Ground_801C5440).empty());
    EXPECT_EQ(word(gp + kOccupant), k.occupant);
  }
}

TEST_F(OldMobrathLauncher, ThrowBuildsItsRecordAndDirection) {
  // The sum is rounded to a single before the range test and again after the correction, so the
  // order of roundings matters. Heading 5 gives 6.5708, past 2pi, and becomes 0.2876. For the
  // single -pi/2 the sum is just below 0, so it gains a turn and comes out near 2pi instead of 0.
  auto direction = [](f32 heading) {
    f64 b = f64(f32(kHalfPi + f64(heading)));
    if (b < 0) {
      b = f64(f32(b + kTwoPi));
    } else if (b > kTwoPi) {
      b = f64(f32(b - kTwoPi));
    }
    return f32(f64(single(0x42652EE1)) * b);
  };
  struct Case {
    std::string what;
    u32 heading;
    u8 list;
    bool thrown;
  };
  const std::vector<Case> cases = {
      {"heading 0", 0, 8, true},
      {"heading -pi/2", 0xBFC90FDB, 8, true},
      {"heading 3", bits(3.0f), 8, true},
      {"heading 5 passes 2pi", bits(5.0f), 8, true},
      {"heading -2", bits(-2.0f), 8, true},
      {"occupant left list 8", bits(1.0f), 9, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(gp + kLaunchState, 3);
    // The count rises to 12 in this frame, which is the value that throws; the row with 10 in the
    // state test rises to 11 and does not.
    f.set_u16(gp + kFireCount, 11);
    f.set_u32(gp + kOccupant, kFighter);
    f.set_u8(kFighter + 2, k.list);
    f.set_u32(gp + kHeading, k.heading);
    f.set_f32(gp + kSpeed, 0.0f);
    positions[j1] = {7.0f, 8.0f, 9.0f};
    record_at_throw.clear();
    f.clear_calls();
    const auto log = call_and_log(kProcess, {gobj(1)});
    EXPECT_EQ(half(gp + kLaunchState), 4u);
    EXPECT_EQ(half(gp + kFireCount), 12u);
    const auto sound = f.calls_to(Ground_801C5440);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), gp);
    EXPECT_EQ(sound[0].arg(4), 0u);
    EXPECT_EQ(sound[0].arg(5), 298u);
    const auto thrown = f.calls_to(ftCo_8009EC70);
    // An occupant whose byte at offset 2 is no longer 8 is not thrown, but the sound, the state
    // change and the record's stores are the same as for a throw.
    ASSERT_EQ(thrown.size(), k.thrown ? 1u : 0u);
    if (k.thrown) {
      EXPECT_EQ(thrown[0].arg(3), kFighter);
      EXPECT_EQ(thrown[0].arg(4) - thrown[0].sp, 60u);
      EXPECT_EQ(thrown[0].arg(5) - thrown[0].sp, 16u);
      EXPECT_EQ(thrown[0].farg(1), f64(direction(single(k.heading))));
      EXPECT_EQ(record_at_throw, (std::vector<u32>{1, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0, 0}));
      EXPECT_EQ(order_of({ftCo_8009EC70, Ground_801C5440}), (std::vector<u32>{ftCo_8009EC70, Ground_801C5440}));
    }
    // The record's stores: cleared byte by byte, the defaults, then the parameters.
    const u32 record = testing::kStackTop - 144 + 16;
    std::vector<std::string> stores;
    for (const auto& e : log)
      if (e.addr >= record && e.addr < record + 36) {
        std::string v;
        for (const u8 b : e.data) v += fmt::format("{:02X}", b);
        stores.push_back(fmt::format("{}={}", e.addr - record, v));
      }
    std::vector<std::string> want;
    // The clearing shows as 36 single-byte stores. The word 0 is then written twice with 1, and
    // the defaults at 4 to 20 are overwritten by the parameters from P+84 on. Nothing follows at
    // 28 and 32, so the record ends in two zero words.
    for (u32 i = 0; i < 36; ++i) want.push_back(fmt::format("{}=00", i));
    for (const char* s : {"0=00000001", "4=00000001", "8=00000169", "12=00000000", "16=00000000", "20=000000B4",
                          "0=00000001", "4=00001000", "8=00001001", "12=00001002", "16=00001003", "20=00001004",
                          "24=00001005"})
      want.push_back(s);
    EXPECT_EQ(stores, want);
  }
}

// A count of 30 is far past 12 and still throws, so the test is for at least 12 rather than for
// equality.
TEST_F(OldMobrathLauncher, ThrowWithoutOccupantStillEnds) {
  f.set_u16(gp + kLaunchState, 3);
  f.set_u16(gp + kFireCount, 30);
  f.set_u32(gp + kOccupant, 0);
  process();
  EXPECT_TRUE(f.calls_to(ftCo_8009EC70).empty());
  EXPECT_EQ(args_of(Ground_801C5440, 5), (std::vector<u32>{298}));
  EXPECT_EQ(half(gp + kLaunchState), 4u);
}

TEST_F(OldMobrathLauncher, HoldToThrowTimeline) {
  // Hold 2 at capture: the fire actions on the 4th frame of state 1, the
  // throw 11 frames later, on the 12th frame from that one, then back to 0.
  f.set_u16(gp + kLaunchState, 1);
  f.set_u16(gp + kHoldTimer, 2);
  f.set_u32(gp + kOccupant, kFighter);
  f.set_u8(kFighter + 2, 8);
  u32 fired = 0, thrown = 0, empty = 0;
  // The limit of 20 frames ends the loop if the sequence gets stuck; empty then stays 0 and the
  // last expectation fails.
  for (u32 frame = 1; frame <= 20 && empty == 0; ++frame) {
    process();
    if (!f.calls_to(grAnime_801C7FF8).empty()) fired = frame;
    if (!f.calls_to(ftCo_8009EC70).empty()) thrown = frame;
    if (thrown != 0 && half(gp + kLaunchState) == 0) empty = frame;
  }
  EXPECT_EQ(fired, 4u);
  EXPECT_EQ(thrown, 15u);
  EXPECT_EQ(empty, 16u);
}

TEST_F(OldMobrathLauncher, JointOneRotationReports) {
  // A quaternion joint 1: the report at the setter's second site, then the store.
  f.set_u32(j1 + 0x14, 0x00020000);
  f.set_f32(gp + kHeading, 0.5f);
  f.set_f32(gp + kSpeed, 0.0f);
  process();
  auto fail = f.calls_to(kAssert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), kJointFile);
  EXPECT_EQ(fail[0].arg(4), 682u);
  EXPECT_EQ(fail[0].arg(5), kQuaternion);
  EXPECT_EQ(offsets(kProcess, kAssert), sites(kAssert, {2}));
  // The report does not stop the setter: the angle is stored in the joint all the same.
  EXPECT_EQ(word(j1 + 0x24), bits(0.5f));
  // No joint 1: the report at the first site; the guest stops at the joint's flags.
  f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  EXPECT_ANY_THROW(call_and_log(kProcess, {gobj(1)}));
  fail = f.calls_to(kAssert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), kJointFile);
  EXPECT_EQ(fail[0].arg(4), 681u);
  EXPECT_EQ(fail[0].arg(5), kNullJoint);
  EXPECT_EQ(offsets(kProcess, kAssert), sites(kAssert, {1}));
}

TEST_F(OldMobrathLauncher, ZeroSpeedReportIsTheFirstSite) {
  f.set_u16(gp + kTurnState, 2);
  f.set_f32(gp + kSpeed, 0.0f);
  process();
  EXPECT_EQ(offsets(kProcess, kAssert), sites(kAssert, {0}));
}

// The capture's hold time, cut to 16 bits, is read back signed by the
// process: a negative or 16-bit-negative time fires in the first frame.
TEST_F(OldMobrathLauncher, CapturedHoldTimeAsTheProcessReadsIt) {
  // Both stubs answer with a position of zeros, so the distance is 0 and the capture succeeds
  // within the radius of 10 set below.
  f.stub(Ground_801C4DA0, [](rt::Cpu& c) {
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[3] + k, 0);
  });
  f.stub(ftLib_GetPos, [](rt::Cpu& c) {
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, 0);
  });
  f.set_f32(kParams + 16, 10.0f);
  f.set_u8(kFighter + 2, 8);
  struct Case {
    f32 hold;
    u16 stored;
    bool fires_at_once;
  };
  // 40000 is 0x9C40, which read as signed is -25536, so it fires at once. 70000 loses its upper
  // bits and becomes 4464, a positive hold. -5.5 is cut toward zero to -5, or 0xFFFB.
  for (const Case k : {Case{3.0f, 3, false}, {-5.5f, 0xFFFB, true}, {40000.0f, 0x9C40, true},
                       {70000.0f, 4464, false}, {0.0f, 0, false}}) {
    SCOPED_TRACE(k.hold);
    // The process of the row before leaves state 1 or 3, and a launcher that is not empty would
    // refuse the next capture.
    f.set_u16(gp + kLaunchState, 0);
    f.set_f32(kParams + 8, k.hold);
    f.set_f32(kParams + 12, k.hold);
    run(0x80210454, {gobj(1), kFighter});
    ASSERT_EQ(r3(), 1u);
    EXPECT_EQ(half(gp + kHoldTimer), k.stored);
    process();
    EXPECT_EQ(half(gp + kLaunchState), k.fires_at_once ? 3u : 1u);
    EXPECT_EQ(f.calls_to(grAnime_801C7FF8).size(), k.fires_at_once ? 1u : 0u);
    EXPECT_EQ(half(gp + kHoldTimer), u16(k.stored - 1));
  }
}

// A turn timer of n ends the pause on its (n + 1)-th frame and the speed-up
// on its (n + 2)-th.
TEST_F(OldMobrathLauncher, TurnTimersByFrames) {
  for (const u16 n : {u16(0), u16(1), u16(4)}) {
    SCOPED_TRACE(n);
    for (const u16 state : {u16(0), u16(1)}) {
      f.set_u16(gp + kTurnState, state);
      f.set_u16(gp + kTurnTimer, n);
      f.set_f32(gp + kSpeed, 0.0f);
      f.set_f32(gp + kAccel, 0.0f);
      u32 frames = 0;
      // The timer is counted down by the process itself. For n = 4 the pause sees 3, 2, 1, 0, -1
      // and leaves on the fifth frame; the speed-up needs a sixth to find the -1.
      while (half(gp + kTurnState) == state && frames < 20) {
        // The answers are laid out again for each frame because the frame that leaves the state
        // draws from them.
        draws = {0, 0};
        process();
        ++frames;
      }
      EXPECT_EQ(frames, state == 0 ? n + 1u : n + 2u) << state;
    }
  }
}

}  // namespace
}  // namespace stage_oldmobrath_launcher_test
}  // namespace korv::game::stage_oldmobrath_fixture
