// The volley creature's ports on the port fixture: the spawn and the release,
// the flight states and their entries, the launch of one projectile with its
// spawn descriptor, the launch velocity, the aim wander's frame (its saved
// registers, conversion slots and the registers it holds across its calls)
// and the projectile kinds' callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_nevrasi_states_test {
namespace {

// Guest addresses of the fake objects, spaced far enough apart that the field offsets used below
// cannot run from one object into the next.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kJointTable = 0x80650000, kRoot = 0x80670000, kChild = 0x80680000, kJoint25 = 0x80690000;
// This value is compared only as a word in the spawn descriptor and has no object behind it.
constexpr u32 kOwnerRef = 0x806A0123;

// Callees outside the state functions under test. The fixture stubs those that most tests reach.
// kDiff, kCreate, kCos, kSin, kRand, kRandi and kAirStep have no default, so a test that reaches
// one must stub it itself.
constexpr u32 kPoint = 0x8000B1CC, kDiff = 0x8000D4F8, kBlastTop = 0x80224B68, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kUngrab = 0x8026B3A8, kMiddle = 0x8026BB88;
constexpr u32 kAirStep = 0x8026DA08, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670;
constexpr u32 kSpinReset = 0x80274740, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFalling = 0x8027A09C, kLanding = 0x8027A118, kRootMotion = 0x8027A160, kMotionVel = 0x8027A344;
constexpr u32 kEffect = 0x8027ADEC, kForget = 0x8026B894, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kRand = 0x803804F8, kRandi = 0x80380580;

// Entry points of the functions under test. kLaunch, kVelocity and kWander call one another in
// that order, and a test stubs the next one down when it checks a single level.
constexpr u32 kSpawned = 0x802D1438, kEmpty = 0x802D14D0, kEvtUnk = 0x802D14D4, kAnim1 = 0x802D14F4;
constexpr u32 kPhys1 = 0x802D1558, kColl1 = 0x802D1578, kEnter2 = 0x802D1580, kAnim2 = 0x802D15E0;
constexpr u32 kPhys2 = 0x802D1620, kColl2 = 0x802D16CC, kEnter3 = 0x802D16D4, kAnim3 = 0x802D1720;
constexpr u32 kPhys3 = 0x802D17B0, kColl3 = 0x802D1828, kEnter4 = 0x802D1830, kAnim4 = 0x802D1930;
constexpr u32 kPhys4 = 0x802D19C0, kColl4 = 0x802D1A3C, kEnter5 = 0x802D1A44, kAnim5 = 0x802D1B30;
constexpr u32 kPhys5 = 0x802D1B94, kColl5 = 0x802D1BB4, kVolley = 0x802D1BBC, kEnter0 = 0x802D1D40;
constexpr u32 kAnim0 = 0x802D1DB4, kPhys0 = 0x802D1DD8, kColl0 = 0x802D1E64, kLaunch = 0x802D1E8C;
constexpr u32 kVelocity = 0x802D1F64, kWander = 0x802D208C, kShot39 = 0x802D2308, kShot40 = 0x802D234C;
constexpr u32 kShot41 = 0x802D2390, kShotEvtUnk = 0x802D23D4, kShotSetUp = 0x802D23F4, kShotAnim = 0x802D246C;
constexpr u32 kShotPhys = 0x802D24A0, kShotColl = 0x802D24FC;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Builds one creature in guest memory, stubs its callees and runs a single guest function at a
// time. gtest makes a new fixture for each test, so memory, stubs and the three stub controls do
// not carry over. Inside a test they do, which is why loops call clear_calls and rewrite the
// fields they check.
struct NevrasiStates : ::testing::Test {
  NevrasiStates() {
    f.register_unit("vantor/it/kinds/itnevrasi");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJointTable);
    // Joint 25 of a table of 4-byte pointers: 25 * 4 = 0x64.
    f.set_u32(kJointTable + 0x64, kJoint25);
    f.set_u32(kItem + 0x518, kOwnerRef);
    // Attributes +0x00 to +0x40; +0x14 is a frame count.
    const f32 attrs[] = {0.375f, 2.5f,    0.75f, 1.25f,   3.5f,  0.0f, 0.625f, 4.5f,  0.1875f,
                         5.5f,   0.3125f, 6.5f,  0.4375f, 10.0f, 5.0f, 1.0f,   100.0f};
    // Entry i lands at +4 * i, and the values are distinct so that a result shows which attribute
    // was read. The 0.0f at index 5 is a placeholder for the integer count stored next.
    for (u32 i = 0; i < 17; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
    f.set_u32(kAttrs + 0x14, 0x80000007u);
    for (const u32 s : {kEnterState, kSound, kUngrab, kMiddle, kStop, kPose, kSpinReset, kAirborne, kReleaseStart,
                        kGrowIn, kLanding, kRootMotion, kMotionVel, kEffect, kForget, kPoint})
      f.stub(s);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // The lambdas read the members at call time, so a test changes the answer by assigning
    // running, fall_done or top, without stubbing again.
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kFalling, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_done; });
    // A float result goes back in f1, with both halves of the paired register filled.
    f.stub(kBlastTop, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(top), f64(top)}; });
  }
  // Sets r3 alone. A test that needs r4 or f1 must write it before the call, and again before each
  // later call. The value returned is whatever r3 holds at the end, so it means something only for
  // functions that return a result.
  u32 run(u32 fn, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    last = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Reinterprets the stored word. EXPECT_EQ on floats treats -0.0 and 0.0 as equal, so tests that
  // care about the sign of zero compare w() with 0u or compare bit patterns.
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // One state change to `state` with flags 2, then the two effect words.
  void expect_state(u32 state) {
    const auto enter = f.calls_to(kEnterState);
    // Exactly one change since the last clear_calls, so clear the log before a run that is checked
    // here. A failing ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
  }
  // Item stores outside the stack, in order.
  std::vector<u32> item_stores() const {
    // The filter goes by address alone, so a store to the attributes or another fake object would
    // be listed too. Only the writes of the latest run are covered.
    std::vector<u32> out;
    for (const auto& e : last)
      if (e.addr < 0x81000000u) out.push_back(e.addr);
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog last;
  // By default the animation is still running and the release count-down is not over, so a state
  // stays as it is unless a test changes these.
  u32 running = 1, fall_done = 0, draw = 0;
  f32 top = 50.0f;
};

TEST_F(NevrasiStates, SpawnCopiesThePositionFirstAndEntersTheRelease) {
  // The position is (-7.5, -6.5, -5.5). The fields seeded after it start with values other than
  // the expected ones, so that each clear can be seen.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x4C + 4 * i, -7.5f + f32(i));
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xDAC, 9);
  f.set_f32(kItem + 0xE50, 3.0f);
  f.set_u8(kItem + 0xDCC, 0xFF);
  run(kSpawned);
  const auto stores = item_stores();
  ASSERT_GE(stores.size(), 3u);
  // The start point is stored before any other field changes.
  u32 copied = 0;
  // The scan stops at the first store outside the three start point words, and at least one of
  // those words must have come before it.
  for (const u32 a : stores) {
    if (a >= kItem + 0xE38 && a < kItem + 0xE44) {
      ++copied;
      continue;
    }
    EXPECT_GT(copied, 0u);
    break;
  }
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single(kItem + 0xE38 + 4 * i), -7.5f + f32(i));
  // Compared as a word, so the speed must be positive zero and not -0.0.
  EXPECT_EQ(w(kItem + 0x2C), 0u);
  EXPECT_EQ(w(kItem + 0xDAC), 0u);
  EXPECT_EQ(w(kItem + 0xE34), 0x80000007u);
  // Bit 0x10 is cleared and the other seven stay: 0xFF becomes 0xEF. The volley entry sets the
  // same bit again.
  EXPECT_EQ(byte(kItem + 0xDCC), 0xEF);
  EXPECT_EQ(w(kItem + 0xE50), 0u);
  // The release entry: airborne, state 0, the pose; then the common set-up.
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  expect_state(0);
  const auto pose = f.calls_to(kPose);
  ASSERT_EQ(pose.size(), 1u);
  EXPECT_EQ(pose[0].arg(3), kGObj);
  EXPECT_EQ(pose[0].arg(4), 0u);
  EXPECT_EQ(pose[0].farg(1), 0.0);
  const auto start = f.calls_to(kReleaseStart);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), kGObj);
  // 0.375 is the attribute at +0x00.
  EXPECT_EQ(start[0].farg(1), 0.375);
  const auto& calls = f.calls();
  EXPECT_EQ(calls.back().target, kReleaseStart);
  // A later change of the frame count leaves the creature's own count.
  f.set_u32(kAttrs + 0x14, 1);
  EXPECT_EQ(w(kItem + 0xE34), 0x80000007u);
}

// Walks the release through both answers of kFalling: with 0 the physics makes that one call and
// stores nothing, with a nonzero answer it stops the item and enters state 1.
TEST_F(NevrasiStates, ReleaseEndsOnlyWhenTheCountDownIsOver) {
  f.set_u8(kItem + 0xDD1, 0x81);
  f.set_f32(kItem + 0x40, 2.0f);
  run(kPhys0);
  EXPECT_TRUE(item_stores().empty());
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls_to(kFalling).at(0).arg(3), kGObj);
  // Nonzero with a zero low byte, so the answer has to be tested as a whole word.
  fall_done = 0x100;
  f.clear_calls();
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kStop).at(0).arg(3), kGObj);
  expect_state(1);
  // Ending the release sets bit 0x40 and keeps the others: 0x81 becomes 0xC1.
  EXPECT_EQ(byte(kItem + 0xDD1), 0xC1);
  // The animation callback grows the creature in and keeps it.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kGrowIn).at(0).arg(3), kGObj);
  // An arbitrary result, which shows that the collision callback hands back what kLanding returns.
  f.stub(kLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
  EXPECT_EQ(run(kColl0), 0x55u);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(3), kGObj);
  // The do-nothing function is what the release passes on as its landing callback.
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kEmpty);
  f.clear_calls();
  run(kEmpty);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(NevrasiStates, LogicCallbacksForwardBothWords) {
  for (const u32 fn : {kEvtUnk, kShotEvtUnk}) {
    f.clear_calls();
    // run() sets r3 only, so the second argument is placed in r4 here.
    f.cpu().regs.gpr[4] = 0x80777777;
    run(fn);
    const auto forget = f.calls_to(kForget);
    ASSERT_EQ(forget.size(), 1u);
    EXPECT_EQ(forget[0].arg(3), kGObj);
    EXPECT_EQ(forget[0].arg(4), 0x80777777u);
  }
}

// Runs each flight state's animation callback with and without a root joint, and with the
// animation running and ended. State 1 leads to 2, states 3 and 4 enter themselves again, and
// state 5 returns 1 with no state change. State 2 does not test its animation here, since its
// physics decides when it ends.
TEST_F(NevrasiStates, AnimationCallbacksFollowTheMotionJointAndTheirEnds) {
  const struct {
    u32 fn;
    bool tests_end;
    u32 next_state;  // 0: none
    u32 ended_result;
  } cases[] = {
      {kAnim1, true, 2, 0}, {kAnim2, false, 0, 0}, {kAnim3, true, 3, 0}, {kAnim4, true, 4, 0}, {kAnim5, true, 0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fn);
    for (const u32 root : {kRoot, 0u}) {
      for (const u32 ended : {0u, 1u}) {
        f.set_u32(kGObj + 0x28, root);
        f.clear_calls();
        // Cleared so that expect_state cannot pass on the word left by an earlier round.
        f.set_u32(kItem + 0xD28, 0);
        running = ended ? 0 : 1;
        const u32 r = run(k.fn);
        const auto motion = f.calls_to(kRootMotion);
        ASSERT_EQ(motion.size(), 1u);
        // The root's child at +0x10 is the motion joint. Without a root the callback must pass
        // null and not read through it.
        EXPECT_EQ(motion[0].arg(3), root ? kChild : 0u);
        EXPECT_EQ(motion[0].arg(4), kItem);
        EXPECT_EQ(f.calls_to(kAnimRunning).size(), k.tests_end ? 1u : 0u);
        if (ended && k.next_state) {
          expect_state(k.next_state);
        } else {
          EXPECT_TRUE(f.calls_to(kEnterState).empty());
        }
        EXPECT_EQ(r, ended && k.tests_end ? k.ended_result : 0u);
      }
    }
  }
  // The rise begins with the negated speed term.
  EXPECT_EQ(single(kItem + 0xE50), -2.5f);
}

TEST_F(NevrasiStates, PhysicsAndCollisionOfTheAppearanceAndTheVolley) {
  for (const u32 fn : {kPhys1, kPhys5}) {
    f.clear_calls();
    run(fn);
    EXPECT_EQ(f.calls_to(kMotionVel).at(0).arg(3), kGObj);
  }
  for (const u32 fn : {kColl1, kColl2, kColl3, kColl4, kColl5}) {
    f.clear_calls();
    // The argument is not a valid object address: these callbacks must return 0 without reading
    // the object.
    EXPECT_EQ(run(fn, 0x12345678), 0u);
    EXPECT_TRUE(item_stores().empty());
    EXPECT_TRUE(f.calls().empty());
  }
}

// Each frame adds to the term first and then adds the new term to the vertical speed. The step is
// the attribute at +0x08 (0.75) while the animation runs and +0x0C (1.25) afterwards: 1.5 + 0.75 =
// 2.25, then 2.0 + 2.25 = 4.25. The state ends only when the height is strictly above the blast
// zone, so equality and NaN on either side carry on.
TEST_F(NevrasiStates, RiseAddsItsTermAndEndsAboveTheBlastZone) {
  const struct {
    const char* what;
    u32 running;
    f32 term, vy, y, top;
    f32 want_term, want_vy;
    bool ends;
  } cases[] = {
      {"while the animation runs", 1, 1.5f, 2.0f, 10.0f, 50.0f, 2.25f, 4.25f, false},
      {"after the animation", 0, 1.5f, 2.0f, 10.0f, 50.0f, 2.75f, 4.75f, false},
      {"above the blast zone", 1, 0.0f, 1.0f, 50.5f, 50.0f, 0.75f, 0.0f, true},
      {"exactly at the blast zone", 1, 0.0f, 1.0f, 50.0f, 50.0f, 0.75f, 1.75f, false},
      {"NaN height", 1, 0.0f, 1.0f, kNaN, 50.0f, 0.75f, 1.75f, false},
      {"NaN blast zone", 1, 0.0f, 1.0f, 80.0f, kNaN, 0.75f, 1.75f, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    running = k.running;
    top = k.top;
    f.set_f32(kItem + 0xE50, k.term);
    f.set_f32(kItem + 0x44, k.vy);
    f.set_f32(kItem + 0x50, k.y);
    run(kPhys2);
    // The default stub for the motion velocity writes nothing, so the speed set above is what the
    // term is added to.
    EXPECT_EQ(f.calls_to(kMotionVel).size(), 1u);
    EXPECT_EQ(f.calls_to(kAnimRunning).size(), 1u);
    EXPECT_EQ(f.calls_to(kBlastTop).size(), 1u);
    EXPECT_EQ(single(kItem + 0xE50), k.want_term);
    EXPECT_EQ(single(kItem + 0x44), k.want_vy);
    if (k.ends)
      expect_state(3);
    else
      EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
}

// The count is tested before it is decremented. A count of 1 becomes 0 and still flies on; the
// next run finds 0, wraps to 0xFFFFFFFF and starts the descent. A count of n therefore gives n
// crossing frames before the frame that ends it.
TEST_F(NevrasiStates, CrossingCountsItsFramesThenStartsTheDescent) {
  // Height and start height are equal, so the descent entry at the end of this test works with a
  // distance of zero.
  f.set_f32(kItem + 0x50, 10.0f);
  f.set_f32(kItem + 0xE3C, 10.0f);
  // 0x80000000 would be negative as a signed number; it must still count down to 0x7FFFFFFF and
  // not end the crossing.
  for (const u32 count : {5u, 1u, 0x80000000u}) {
    f.clear_calls();
    f.set_u32(kItem + 0xE34, count);
    f.set_f32(kItem + 0x48, -1.0f);
    run(kPhys3);
    EXPECT_EQ(w(kItem + 0xE34), count - 1);
    // 3.5 is the attribute at +0x10. It replaces the old depth speed and is not added to it.
    EXPECT_EQ(single(kItem + 0x48), 3.5f);
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
  f.clear_calls();
  f.set_u32(kItem + 0xE34, 0);
  run(kPhys3);
  EXPECT_EQ(w(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(w(kItem + 0x48), 0u);
  expect_state(4);
  // At the start height: -(-a + sqrt(a * a)) / 2 = 0.
  EXPECT_EQ(single(kItem + 0xE50), -0.0f);
  f.clear_calls();
  run(kEnter3);
  expect_state(3);
}

// With d the height above the start and a the attribute at +0x18, r is 8 * a * d + a * a and the
// term is -(-a + sqrt(r)) / 2. For positive r its magnitude v satisfies v * v + a * v = 2 * a * d:
// with a = 0.5 and d = 4, v is about 1.766 and both sides are 4. When r is zero or less, the root
// step is skipped and r itself takes the root's place.
TEST_F(NevrasiStates, DescentEntrySkipsTheRootWhenItsArgumentIsNotPositive) {
  const struct {
    f32 y, start_y, a, want;
  } cases[] = {
      // a = 0.5, d = 4: r = 8 * 0.5 * 4 + 0.25 = 16.25.
      {14.0f, 10.0f, 0.5f, -((-0.5f + std::sqrt(16.25f)) / 2.0f)},
      // d = -1/16 with a = 0.5: r = 0, used as it is.
      {9.9375f, 10.0f, 0.5f, 0.25f},
      // d = -1: r = -3.75, used as it is: -(-0.5 - 3.75) / 2.
      {9.0f, 10.0f, 0.5f, 2.125f},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_f32(kItem + 0x50, k.y);
    f.set_f32(kItem + 0xE3C, k.start_y);
    f.set_f32(kAttrs + 0x18, k.a);
    run(kEnter4);
    expect_state(4);
    // Compared with a tolerance of a few units in the last place, because the expected root comes
    // from the host's sqrt.
    EXPECT_FLOAT_EQ(single(kItem + 0xE50), k.want);
  }
}

// The term grows by 0.625 (attribute +0x18) each frame, and the state ends once the sum is above
// zero. From -1.0 it gives -0.375 and goes on, from -0.625 it gives exactly 0 and goes on, and
// from -0.5 it gives 0.125 and ends. NaN fails the comparison and goes on.
TEST_F(NevrasiStates, DescentEndsWhenItsSpeedTurnsUpward) {
  const struct {
    f32 term;
    bool ends;
  } cases[] = {{-1.0f, false}, {-0.625f, false}, {-0.5f, true}, {kNaN, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.term);
    f.clear_calls();
    f.set_f32(kItem + 0xE50, k.term);
    // A stale speed: unlike the rise, the descent overwrites the vertical speed with the term.
    f.set_f32(kItem + 0x44, 9.0f);
    run(kPhys4);
    EXPECT_EQ(f.calls_to(kMotionVel).size(), 1u);
    const f32 want = k.term + 0.625f;
    if (k.ends) {
      EXPECT_EQ(w(kItem + 0x44), 0u);
      expect_state(5);
    } else {
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(single(kItem + 0x44)));
      else
        EXPECT_EQ(single(kItem + 0x44), want);
      EXPECT_TRUE(f.calls_to(kEnterState).empty());
    }
  }
}

TEST_F(NevrasiStates, VolleyEntryFixesTheLaunchAndFirstAimPoints) {
  // Writes (0.5, 1.5, 2.5) through the output pointer in r5. The entry must copy it from its stack
  // buffer into the launch point at +0xE44.
  f.stub(kPoint, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(i) + 0.5f));
  });
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0xE38 + 4 * i, 2.0f * f32(i) - 3.0f);
  f.set_u32(kItem + 0xE78, 0xDEADBEEF);
  f.set_u8(kItem + 0xDCC, 0x81);
  run(kEnter5);
  expect_state(5);
  EXPECT_EQ(single(kItem + 0xE54), 1.0f);
  // The bit images of 0.7f and 0.4f. The three accumulators start unequal, so the kinds do not
  // fire in step: with this fixture's rates the first volley frame gives 1.1875, 1.0125 and
  // 0.8375, and the third kind has to wait.
  EXPECT_EQ(w(kItem + 0xE58), 0x3F333333u);
  EXPECT_EQ(w(kItem + 0xE5C), 0x3ECCCCCDu);
  const auto point = f.calls_to(kPoint);
  ASSERT_EQ(point.size(), 1u);
  EXPECT_EQ(point[0].arg(3), kJoint25);
  EXPECT_EQ(point[0].arg(4), 0u);
  EXPECT_EQ(point[0].arg(5), point[0].sp + 0x10);
  EXPECT_EQ(single(kItem + 0xE60), -3.0f);
  // The first aim point is the start point raised by the attribute at +0x40: -1 + 100 = 99. The
  // other two components are copied unchanged.
  EXPECT_EQ(single(kItem + 0xE64), -1.0f + 100.0f);
  EXPECT_EQ(single(kItem + 0xE68), 1.0f);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single(kItem + 0xE44 + 4 * i), f32(i) + 0.5f);
  EXPECT_EQ(w(kItem + 0xE78), 0u);
  EXPECT_EQ(w(kItem + 0xD20), kVolley);
  // The entry sets bit 0x10 and keeps the rest: 0x81 becomes 0x91.
  EXPECT_EQ(byte(kItem + 0xDCC), 0x91);
}

// Each kind has an accumulator, a speed and a rate: 200 uses +0xE54 with attributes +0x1C and
// +0x20, 201 uses +0xE58 with +0x24 and +0x28, and 202 uses +0xE5C with +0x2C and +0x30. A frame
// adds the rate, and an accumulator that reaches 1.0 launches its kind and keeps the remainder.
TEST_F(NevrasiStates, VolleyLaunchesInKindOrderWithTheirSpeedsAndSounds) {
  f.stub(kLaunch, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = draw; });
  // With this word zero the volley is off: nothing is called and the accumulators stand still.
  f.set_u32(kItem + 0xDAC, 0);
  f.set_f32(kItem + 0xE54, 5.0f);
  run(kVolley);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(single(kItem + 0xE54), 5.0f);
  const u32 sounds[] = {10061, 10062, 10063};
  // Draws 0 to 2 each select a sound. Draw 3 lies outside the requested range of 3 and must play
  // nothing.
  for (u32 d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    draw = d;
    f.clear_calls();
    // Nonzero only above the low byte, so the switch is read as a full word.
    f.set_u32(kItem + 0xDAC, 0x100);
    f.set_f32(kItem + 0xE54, 1.0f);
    f.set_f32(kItem + 0xE58, 0.5f);
    f.set_f32(kItem + 0xE5C, 0.75f);
    run(kVolley);
    // 1.0 + 0.1875 fires; 0.5 + 0.3125 does not; 0.75 + 0.4375 fires.
    EXPECT_EQ(single(kItem + 0xE54), 0.1875f);
    EXPECT_EQ(single(kItem + 0xE58), 0.8125f);
    EXPECT_EQ(single(kItem + 0xE5C), 0.1875f);
    const auto launches = f.calls_to(kLaunch);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].arg(3), kGObj);
    EXPECT_EQ(launches[0].arg(4), 200u);
    EXPECT_EQ(launches[0].farg(1), 4.5);
    EXPECT_EQ(launches[1].arg(4), 202u);
    EXPECT_EQ(launches[1].farg(1), 6.5);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
    const auto sound = f.calls_to(kSound);
    if (d < 3) {
      // One sound for the two launches of this frame.
      ASSERT_EQ(sound.size(), 1u);
      EXPECT_EQ(sound[0].arg(3), kItem);
      EXPECT_EQ(sound[0].arg(4), sounds[d]);
      EXPECT_EQ(sound[0].arg(5), 127u);
      EXPECT_EQ(sound[0].arg(6), 64u);
    } else {
      EXPECT_TRUE(sound.empty());
    }
  }
}

// NaN enters once through the accumulator (kind 200) and once through the rate (kind 202). Neither
// sum compares as having reached 1.0, so both kinds stay silent and keep the NaN. Kind 201 lands
// on 1.0 exactly, which is enough to fire.
TEST_F(NevrasiStates, VolleyNeverFiresANaNAccumulator) {
  f.stub(kLaunch, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kItem + 0xDAC, 1);
  f.set_f32(kItem + 0xE54, kNaN);
  f.set_f32(kItem + 0xE58, 0.6875f);
  f.set_f32(kAttrs + 0x30, kNaN);
  f.set_f32(kItem + 0xE5C, 5.0f);
  run(kVolley);
  // Only kind 201 reaches 1.0 (0.6875 + 0.3125) and drops to 0.0.
  const auto launches = f.calls_to(kLaunch);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].arg(4), 201u);
  EXPECT_EQ(launches[0].farg(1), 5.5);
  // The stubbed draw of 0 would select a sound if it were used, so the lone launch of kind 201
  // plays none.
  EXPECT_TRUE(f.calls_to(kSound).empty());
  EXPECT_TRUE(std::isnan(single(kItem + 0xE54)));
  EXPECT_EQ(w(kItem + 0xE58), 0u);
  EXPECT_TRUE(std::isnan(single(kItem + 0xE5C)));
}

TEST_F(NevrasiStates, LaunchFillsTheSpawnDescriptor) {
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0xE44 + 4 * i, 11.0f + f32(i));
  // Negative zero shows that the sign bit survives the copy into the descriptor, where the word is
  // checked as 0x80000000.
  f.set_f32(kItem + 0x2C, -0.0f);
  f.stub(kVelocity, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(f32(i) - 7.25f));
  });
  f.stub(kMiddle, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0xA0A0A0A0u + i);
  });
  std::vector<u8> desc;
  // The descriptor lives in the launch's stack frame, so its bytes are copied during the call,
  // before the frame is released.
  f.stub(kCreate, [&desc](rt::Cpu& c) {
    desc.clear();
    for (u32 i = 0; i < 0x48; ++i) desc.push_back(rt::read8(c, c.regs.gpr[3] + i));
    c.regs.gpr[3] = 0x80999999;
  });
  // Stack bytes the descriptor's flag byte keeps.
  const u32 sp = f.cpu().regs.gpr[1] - 136;
  f.set_u8(sp + 0x68, 0x25);
  f.cpu().regs.fpr[1] = {9.5, 9.5};
  f.cpu().regs.gpr[4] = 201;
  EXPECT_EQ(run(kLaunch), 0x80999999u);
  const auto create = f.calls_to(kCreate);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), create[0].sp + 0x24);
  const auto vel = f.calls_to(kVelocity);
  ASSERT_EQ(vel.size(), 1u);
  EXPECT_EQ(vel[0].arg(3), vel[0].sp + 0x08);
  EXPECT_EQ(vel[0].arg(4), kGObj);
  EXPECT_EQ(vel[0].farg(1), 9.5);
  const auto middle = f.calls_to(kMiddle);
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_EQ(middle[0].arg(3), kGObj);
  // 0x24 + 0x14 = 0x38: the creature's middle is written straight into the descriptor. The
  // velocity goes through a separate buffer at sp + 8 and is copied in.
  EXPECT_EQ(middle[0].arg(4), middle[0].sp + 0x38);
  // Guest words are big-endian, so the first byte is the highest.
  auto word = [&desc](u32 off) {
    return u32(desc[off]) << 24 | u32(desc[off + 1]) << 16 | u32(desc[off + 2]) << 8 | desc[off + 3];
  };
  ASSERT_EQ(desc.size(), 0x48u);
  EXPECT_EQ(word(0x00), kOwnerRef);
  EXPECT_EQ(word(0x04), kGObj);
  EXPECT_EQ(word(0x08), 201u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(word(0x14 + 4 * i), 0xA0A0A0A0u + i);
    EXPECT_EQ(std::bit_cast<f32>(word(0x20 + 4 * i)), 11.0f + f32(i));
    EXPECT_EQ(std::bit_cast<f32>(word(0x2C + 4 * i)), f32(i) - 7.25f);
  }
  EXPECT_EQ(word(0x38), 0x80000000u);
  EXPECT_EQ(desc[0x3C], 0);
  EXPECT_EQ(desc[0x3D], 0);
  EXPECT_EQ(word(0x40), 0u);
  // Only bit 0x80 is set and the bits already on the stack stay: 0x25 becomes 0xA5.
  EXPECT_EQ(desc[0x44], 0xA5);
}

TEST_F(NevrasiStates, LaunchVelocityScalesTheAimDirectionToTheSpeed) {
  // The wander would move the aim point; the empty stub keeps the one set below.
  f.stub(kWander);
  // Stores the vector at r3 minus the vector at r4 to r5. The operand order decides the direction:
  // aim minus launch point flies toward the aim.
  f.stub(kDiff, [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; i += 4) {
      const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
      const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
      rt::write32(c, c.regs.gpr[5] + i, std::bit_cast<u32>(a - b));
    }
  });
  constexpr u32 kOut = 0x80700000;
  const f32 aim[] = {4.0f, 7.0f, -2.0f}, launch[] = {1.0f, 3.0f, -2.0f};
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kItem + 0xE60 + 4 * i, aim[i]);
    f.set_f32(kItem + 0xE44 + 4 * i, launch[i]);
  }
  f.cpu().regs.gpr[4] = kGObj;
  f.cpu().regs.fpr[1] = {10.0, 10.0};
  run(kVelocity, kOut);
  EXPECT_EQ(f.calls_to(kWander).at(0).arg(3), kGObj);
  const auto diff = f.calls_to(kDiff);
  ASSERT_EQ(diff.size(), 1u);
  EXPECT_EQ(diff[0].arg(3), kItem + 0xE60);
  EXPECT_EQ(diff[0].arg(4), kItem + 0xE44);
  EXPECT_EQ(diff[0].arg(5), diff[0].sp + 8);
  // Distance 5, so t = 0.5: (3, 4, 0) / 0.5.
  EXPECT_EQ(single(kOut), 6.0f);
  EXPECT_EQ(single(kOut + 4), 8.0f);
  EXPECT_EQ(single(kOut + 8), 0.0f);
  // On the launch point: 0 / 0 in every component.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0xE60 + 4 * i, launch[i]);
  // r4 and f1 carry arguments and need not survive a call, so both are set again.
  f.cpu().regs.gpr[4] = kGObj;
  f.cpu().regs.fpr[1] = {10.0, 10.0};
  run(kVelocity, kOut);
  for (u32 i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(single(kOut + 4 * i)));
}

// Runs one wander step with inputs chosen so that the first candidate is accepted, then checks the
// stack frame, the scratch slots and the registers visible to each callee. Changing the order of
// the callee calls breaks the checks on held.
TEST_F(NevrasiStates, AimWanderKeepsItsFrameAsTheGuestLaysItOut) {
  // Constants: bias, 1 heading unit per bound unit, 0 radians per unit (so the
  // heading is the plain x axis), the root threshold, the root's terms.
  f.set_u32(0x804DD488, 0x43300000);
  f.set_u32(0x804DD48C, 0x80000000);
  f.set_f32(0x804DD468, 4.0f);
  f.set_f32(0x804DD480, 0.0f);
  f.set_f32(0x804DD450, 0.5f);
  f.set_f64(0x804DD458, 0.5);
  f.set_f64(0x804DD460, 3.0);
  f.set_f32(kAttrs + 0x34, 2.0f);
  f.set_f32(kAttrs + 0x38, 0.75f);
  f.set_f32(kAttrs + 0x3C, 3.0f);
  f.set_f32(kAttrs + 0x40, 5.0f);
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kItem + 0xE38 + 4 * i, 0.0f);
    f.set_f32(kItem + 0xE60 + 4 * i, 0.0f);
  }
  f.set_f32(kItem + 0xE64, 4.0f);
  f.set_u32(kItem + 0xE78, 10);
  rt::Cpu& c = f.cpu();
  // Callee-saved registers get recognisable values, so the saved copies in the frame can be
  // matched to their register. The second half of each pair is -1.0, while the frame check covers
  // the first half only.
  for (u32 n = 25; n < 32; ++n) c.regs.fpr[n] = {f64(n) * 1.5, -1.0};
  for (u32 n = 28; n < 32; ++n) c.regs.gpr[n] = 0x5A5A0000u + n;
  struct Held {
    u32 r28, r29, r30, r31;
    f64 f25, f26, f27, f28, f29, f30, f31;
  };
  std::vector<Held> held;
  // Each stub takes its snapshot before it writes a result, so an entry shows the registers as the
  // wander left them at that call.
  auto keep = [&held](rt::Cpu& k) {
    held.push_back({k.regs.gpr[28], k.regs.gpr[29], k.regs.gpr[30], k.regs.gpr[31], k.regs.fpr[25].ps0,
                    k.regs.fpr[26].ps0, k.regs.fpr[27].ps0, k.regs.fpr[28].ps0, k.regs.fpr[29].ps0, k.regs.fpr[30].ps0,
                    k.regs.fpr[31].ps0});
  };
  f.stub(kRandi, [&keep](rt::Cpu& k) {
    keep(k);
    k.regs.gpr[3] = 2;
  });
  // Odd draws: the step along x is accepted at distance 5 from the start.
  f.stub(kRand, [&keep](rt::Cpu& k) {
    keep(k);
    k.regs.gpr[3] = 0xFFFFFFF5u;
  });
  f.stub(kCos, [&keep](rt::Cpu& k) {
    keep(k);
    k.regs.fpr[1] = {1.0, 1.0};
  });
  f.stub(kSin, [&keep](rt::Cpu& k) {
    keep(k);
    k.regs.fpr[1] = {0.0, 0.0};
  });
  const u32 r1 = c.regs.gpr[1];
  // The wander's frame is 136 bytes: r28 to r31 are saved from +64 and f25 to f31 from +80, and 80
  // + 7 * 8 = 136 reaches its end.
  const u32 sp = r1 - 136;
  run(kWander);
  EXPECT_EQ(c.regs.gpr[1], r1);
  // The candidate (3, 4, 0) is accepted.
  EXPECT_EQ(single(kItem + 0xE60), 3.0f);
  EXPECT_EQ(single(kItem + 0xE64), 4.0f);
  EXPECT_EQ(w(kItem + 0xE68), 0u);
  EXPECT_EQ(w(kItem + 0xE78), 10u);
  // Randi's range: fctiwz((2.0 - 0.75) * 4) = 5.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
  // The frame: back chain, LR in the caller's frame, saved registers.
  EXPECT_EQ(w(sp), r1);
  EXPECT_EQ(w(r1 + 4), testing::kReturnAddress);
  for (u32 n = 28; n < 32; ++n) EXPECT_EQ(w(sp + 64 + 4 * (n - 28)), 0x5A5A0000u + n) << "r" << n;
  for (u32 n = 25; n < 32; ++n) {
    const u64 image = u64(w(sp + 80 + 8 * (n - 25))) << 32 | w(sp + 84 + 8 * (n - 25));
    EXPECT_EQ(std::bit_cast<f64>(image), f64(n) * 1.5) << "f" << n;
  }
  // The conversion slots: the heading at +48, the draw at +56 (odd side),
  // the new heading's image at +40 and its conversion at +40 again.
  EXPECT_EQ(w(sp + 48), 0x43300000u);
  EXPECT_EQ(w(sp + 52), 10u ^ 0x80000000u);
  EXPECT_EQ(w(sp + 56), 0x43300000u);
  EXPECT_EQ(w(sp + 60), 2u ^ 0x80000000u);
  EXPECT_EQ(w(sp + 40), 0x43300000u);
  // a = fctiwz(2 + (10 - 2 * 4)) = 4; its conversion slot holds it.
  EXPECT_EQ(w(sp + 44), 4u ^ 0x80000000u);
  // The candidate point is built at +24 on the stack and matches the aim point stored in the item.
  EXPECT_EQ(single(sp + 24), 3.0f);
  EXPECT_EQ(single(sp + 28), 4.0f);
  EXPECT_EQ(w(sp + 32), 0u);
  // d2 = 25 is above the threshold: the root is kept at +20.
  EXPECT_FLOAT_EQ(single(sp + 20), 5.0f);
  // Registers held across the calls: the attributes, the draw, the
  // conversion word, the record; the constants and the heading angle.
  ASSERT_EQ(held.size(), 4u);
  for (const Held& h : held) {
    EXPECT_EQ(h.r28, kAttrs);
    EXPECT_EQ(h.r30, 0x43300000u);
    EXPECT_EQ(h.r31, kItem);
    EXPECT_EQ(h.f26, 3.0);
    EXPECT_EQ(h.f27, std::bit_cast<f64>(0x4330000080000000ull));
    EXPECT_EQ(h.f28, 4.0);
    EXPECT_EQ(h.f29, 0.0);
    EXPECT_EQ(h.f30, 0.5);
    EXPECT_EQ(h.f31, 0.5);
  }
  // The first snapshot is taken inside the first draw, before its result exists, so r29 is checked
  // from the second call on. By the third call f25 holds the heading angle, 4 * 0 = 0.
  EXPECT_EQ(held[1].r29, 2u);
  EXPECT_EQ(held[2].r29, 2u);
  EXPECT_EQ(held[2].f25, 0.0);
}

// The three kinds differ only in the effect number. The order is fixed: effect, spin reset, state
// change, then release from the holder. The life comes from the attribute at +0x00.
TEST_F(NevrasiStates, ProjectileSpawnedCallbacksAttachTheirEffectsAndEnterStateZero) {
  const struct { u32 fn, effect; } cases[] = {{kShot39, 1125}, {kShot40, 1126}, {kShot41, 1127}};
  f.set_f32(kAttrs, 42.5f);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.effect);
    f.clear_calls();
    f.set_u32(kItem + 0xD44, 0);
    run(k.fn);
    const auto& calls = f.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].target, kEffect);
    EXPECT_EQ(calls[0].arg(3), k.effect);
    EXPECT_EQ(calls[0].arg(4), kGObj);
    EXPECT_EQ(calls[0].arg(5), kRoot);
    // The constant is single precision, so the expected value is 0.8f widened and not the double
    // 0.8.
    EXPECT_EQ(calls[0].farg(1), f64(0.8f));
    EXPECT_EQ(calls[1].target, kSpinReset);
    EXPECT_EQ(calls[1].arg(3), kGObj);
    EXPECT_EQ(calls[2].target, kEnterState);
    EXPECT_EQ(calls[3].target, kUngrab);
    EXPECT_EQ(calls[3].arg(3), kGObj);
    expect_state(0);
    EXPECT_EQ(single(kItem + 0xD44), 42.5f);
  }
}

// A life of zero or less returns 1 and is left unchanged; otherwise 1.0 is taken off and 0
// returned. A life of 0.5 drops to -0.5 and still survives that frame, ending on the next one. NaN
// fails the test and so does not end the projectile.
TEST_F(NevrasiStates, ProjectileLifeIsTestedBeforeItIsCounted) {
  const struct {
    f32 life;
    u32 result;
  } cases[] = {{2.5f, 0}, {1.0f, 0}, {0.5f, 0}, {0.0f, 1}, {-0.0f, 1}, {-3.0f, 1}, {kNaN, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.life);
    f.set_f32(kItem + 0xD44, k.life);
    EXPECT_EQ(run(kShotAnim), k.result);
    const f32 now = single(kItem + 0xD44);
    if (std::isnan(k.life))
      EXPECT_TRUE(std::isnan(now));
    else
      EXPECT_EQ(std::bit_cast<u32>(now), std::bit_cast<u32>(k.result ? k.life : k.life - 1.0f));
  }
}

// Kind 200 takes the factor at +0x04, 201 the one at +0x08 and 202 the one at +0x0C. Other kinds
// are multiplied by 0, which keeps the sign of the speed: -3.0 gives -0.0. Kind 0xC8 + 0x100
// shares its low byte with 200 and must not match it.
TEST_F(NevrasiStates, ProjectileDepthSpeedTakesItsKindsFactor) {
  f.set_f32(kAttrs + 0x04, 0.5f);
  f.set_f32(kAttrs + 0x08, 1.5f);
  f.set_f32(kAttrs + 0x0C, -2.0f);
  const struct {
    u32 kind;
    f32 vz, want;
  } cases[] = {
      {200, 3.0f, 1.5f},   {201, 3.0f, 4.5f},          {202, 3.0f, -6.0f}, {199, 3.0f, 0.0f},
      {203, -3.0f, -0.0f}, {0xC8 + 0x100, 3.0f, 0.0f}, {202, 0.0f, -0.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_f32(kItem + 0x48, k.vz);
    f.set_f32(kItem + 0x40, 7.0f);
    run(kShotPhys);
    // Compared as bits, because 0.0 and -0.0 are equal as floats.
    EXPECT_EQ(std::bit_cast<u32>(single(kItem + 0x48)), std::bit_cast<u32>(k.want));
    EXPECT_EQ(single(kItem + 0x40), 7.0f);
  }
  f.set_f32(kAttrs + 0x04, kNaN);
  f.set_u32(kItem + 0x10, 200);
  f.set_f32(kItem + 0x48, 0.0f);
  run(kShotPhys);
  EXPECT_TRUE(std::isnan(single(kItem + 0x48)));
  // Velocity z is the first operand: of two NaNs its own comes out, quieted.
  const struct {
    const char* what;
    u32 vz, factor, want;
  } nans[] = {
      {"two quiet NaNs", 0x7FC00123, 0xFFC00456, 0x7FC00123},
      {"a signalling velocity, a quiet factor", 0xFF800123, 0x7FC00456, 0xFFC00123},
      {"a quiet velocity, a signalling factor", 0x7FC00123, 0x7F800456, 0x7FC00123},
      {"a number times a NaN factor", 0x40400000, 0xFFC00456, 0xFFC00456},
  };
  for (const auto& k : nans) {
    SCOPED_TRACE(k.what);
    // Set as words, because passing a signalling NaN through a host float could quiet it.
    f.set_u32(kAttrs + 0x04, k.factor);
    f.set_u32(kItem + 0x48, k.vz);
    run(kShotPhys);
    const u32 got = rt::read32(f.cpu(), kItem + 0x48);
    // Quieting sets bit 0x00400000 and keeps sign and payload: 0xFF800123 becomes 0xFFC00123.
    EXPECT_EQ(got, k.want);
    EXPECT_EQ(got, ppc::stfs_bits(ppc::fmuls(ppc::single_to_double(k.vz), ppc::single_to_double(k.factor))));
  }
}

// The result of the air step is returned as a full word, so 0x80000000 must come back intact and
// not reduced to 0 or 1.
TEST_F(NevrasiStates, ProjectileCollisionEndsOnStageGeometry) {
  for (const u32 result : {0u, 1u, 0x80000000u}) {
    f.clear_calls();
    f.stub(kAirStep, [result](rt::Cpu& c) { c.regs.gpr[3] = result; });
    EXPECT_EQ(run(kShotColl), result);
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::item_nevrasi_states_test
